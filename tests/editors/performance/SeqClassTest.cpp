/*
 * Drives a SeqClass grid of step values with synthetic mouse and wheel events and checks stored
 * values, change signals and the scroll position. The fixture builds a fresh window and grid for
 * each test, which then sets the number of steps before it edits or scrolls. With draw mode off,
 * the press decides which step a gesture edits. Draw mode and wheel direction are values shared by
 * the whole program, so they are held in scoped values.
 */
#include "editors/performance/SeqClass.h"

#include "state/Win_Manage_Module.h"
#include "editors/performance/Arp_Module.h"
#include "support/CanvasEvents.h"
#include "support/ScopedValue.h"

#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A grid as the arpeggiator window sets it up: at 6, 115 of an 828-wide window.
class StepGrid : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(828, 700);
        grid = new SeqClass(&window);
        grid->setGeometry(6, 115, 776, 405);
        grid->InitializeMe(1.0f, true, false, true);
        grid->ResizeMe(828, 700);
    }
    // The centre of a step's column in a lane, in the grid's pixels.
    int xOf(int step) const { return (step - grid->Step_Left) * 36 + 18; }

    QWidget window;
    SeqClass* grid = nullptr;
    ScopedValue<bool> draw{Arp_Module::SeqDrawSteps, false};
};

} // namespace

TEST_F(StepGrid, GeometryAndHitTestAtScaleOne) {
    // From index 4 on the entries pair up as a lane's top and bottom edge: notes 30 to 299,
    // velocity 315 to 457, duration 473 to 502, beat 518 to 547, with 16 pixels between lanes. The
    // scroll bar starts at 563 and is 18 high, which gives the height of 581.
    const int tops[] = {0, 0, 0, 28, 30, 299, 315, 457, 473, 502, 518, 547, 563};
    for (int k = 0; k <= 12; ++k)
        EXPECT_EQ(grid->Tops(k), tops[k]) << k;
    EXPECT_EQ(grid->height(), 581);
    EXPECT_EQ(grid->width(), 792); // 22 whole columns of the window's width
    grid->SetStepNum(8);
    EXPECT_EQ(grid->getCol(0), 0);
    // The last pixel of column 7: 287 / 36 is 7, while 288 already belongs to column 8, beyond the
    // steps 0 to 7.
    EXPECT_EQ(grid->getCol(7 * 36 + 35), 7);
    EXPECT_EQ(grid->getCol(8 * 36), -1); // past the last step
    EXPECT_EQ(grid->getRow(30, 0), SeqClass::kNote);
    EXPECT_EQ(grid->getRow(300, 0), SeqClass::kNone);
    EXPECT_EQ(grid->getRow(457, 0), SeqClass::kVel);
    EXPECT_EQ(grid->getRow(520, 0), SeqClass::kBeat);
    EXPECT_EQ(grid->getRow(570, 0), SeqClass::kScroll);
    // Never more than 48 columns, however wide the window.
    grid->ResizeMe(4000, 700);
    EXPECT_EQ(grid->width(), 48 * 36);
}

TEST_F(StepGrid, GesturesEditOneValueEachAndLoadsReportNothing) {
    grid->SetStepNum(8);
    QSignalSpy notes(grid, &SeqClass::Changed_Note);
    QSignalSpy velocities(grid, &SeqClass::Changed_Vel);
    QSignalSpy durations(grid, &SeqClass::Changed_Dur);
    QSignalSpy beats(grid, &SeqClass::Changed_Beat);

    grid->set_NOTE(3, 200);
    grid->set_BEAT(3, 0);
    EXPECT_EQ(grid->Value(SeqClass::kNote, 3), 127);
    EXPECT_EQ(grid->Value(SeqClass::kBeat, 3), 1);
    EXPECT_EQ(notes.count() + beats.count(), 0); // showing a pattern sends nothing

    // Note: 10 pixels up adds 5; the value is kept inside -127..127.
    grid->set_NOTE(1, 10);
    CanvasEvents::press(*grid, xOf(1), 200);
    CanvasEvents::drag(*grid, xOf(1), 190);
    CanvasEvents::release(*grid, xOf(1), 190);
    ASSERT_EQ(notes.count(), 1);
    EXPECT_EQ(notes.last().at(0).toInt(), 1);
    EXPECT_EQ(notes.last().at(1).toLongLong(), 15);
    CanvasEvents::press(*grid, xOf(1), 200);
    // 400 pixels down takes 200 off 15, and -185 stops at -127.
    CanvasEvents::drag(*grid, xOf(1), 200 + 400);
    EXPECT_EQ(grid->Value(SeqClass::kNote, 1), -127);

    // Velocity: a press on the lowest strip sets 0 at once.
    grid->set_VEL(2, 90);
    CanvasEvents::press(*grid, xOf(2), 457 - 3);
    ASSERT_EQ(velocities.count(), 1);
    EXPECT_EQ(grid->Value(SeqClass::kVel, 2), 0);

    // Duration and beat: the pointer's distance from the column's left edge.
    struct Case {
        int row, top, dx;
        int64_t value;
    };
    // Offsets beyond the column show both limits: 0 and 100 for a duration, 1 and 64 for a beat.
    // At 150 the pointer is over column 8 (294 / 36), yet step 4 goes on being edited.
    const Case drags[] = {
        {SeqClass::kDur, 480, 50, 50}, {SeqClass::kDur, 480, 150, 100}, {SeqClass::kDur, 480, -10, 0},
        {SeqClass::kBeat, 525, -5, 1}, {SeqClass::kBeat, 525, 70, 64},
    };
    for (const Case& c : drags) {
        CanvasEvents::press(*grid, xOf(4), c.top);
        CanvasEvents::drag(*grid, 4 * 36 + c.dx, c.top);
        CanvasEvents::release(*grid, 4 * 36 + c.dx, c.top);
        EXPECT_EQ(grid->Value(c.row, 4), c.value) << c.row << " " << c.dx;
    }
    EXPECT_EQ(durations.count(), 3);
    EXPECT_EQ(beats.count(), 2);
}

TEST_F(StepGrid, DrawModeSetsEveryStepUnderThePointerNeverPastTheLast) {
    Arp_Module::SeqDrawSteps = true;
    grid->SetStepNum(3);
    QSignalSpy notes(grid, &SeqClass::Changed_Note);
    CanvasEvents::press(*grid, xOf(0), 200);
    // Six columns are crossed, but the pattern has three steps. The pointer is 20 pixels above the
    // press, worth 10, so steps 0 to 2 report once each and columns 3 to 5 report nothing.
    for (int s = 0; s < 6; ++s)
        CanvasEvents::drag(*grid, xOf(s), 180);
    EXPECT_EQ(notes.count(), 3);
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(grid->Value(SeqClass::kNote, s), 10);
    EXPECT_EQ(grid->Value(SeqClass::kNote, 3), 0);
}

TEST_F(StepGrid, ScrollingStartsFromWhereItWasAndStaysInsideTheSteps) {
    grid->SetStepNum(48);
    EXPECT_EQ(grid->VisibleColumns(), 22);
    // The thumb is the visible share of the bar: 792 * 22 / 48 = 363. The scroll ends at 48 - 22 =
    // 26.
    EXPECT_EQ(grid->ScrollThumbWidth(), 363);
    EXPECT_EQ(grid->LargestScroll(), 26);
    // 16.5 pixels a position; a press without movement keeps it.
    CanvasEvents::press(*grid, 100, 570);
    CanvasEvents::drag(*grid, 100 + 170, 570);
    EXPECT_EQ(grid->Step_Left, 10);
    CanvasEvents::release(*grid, 270, 570);
    CanvasEvents::press(*grid, 300, 570);
    CanvasEvents::drag(*grid, 300, 570);
    EXPECT_EQ(grid->Step_Left, 10);
    CanvasEvents::drag(*grid, 300 + 1000, 570);
    EXPECT_EQ(grid->Step_Left, 26);
    CanvasEvents::release(*grid, 1300, 570);
    // Fewer steps: the first visible step stays inside them.
    grid->SetStepNum(30);
    // 30 steps with 22 visible leave 8 as the largest first step; eight steps all fit, which
    // leaves 0.
    EXPECT_EQ(grid->Step_Left, 8);
    grid->SetStepNum(8);
    EXPECT_EQ(grid->Step_Left, 0);
}

TEST_F(StepGrid, TheWheelStepsTheValueUnderThePointerInThePreferredDirection) {
    ScopedValue<std::array<int, 11>> prefs{Win_Manage_Module::Pref_Control};
    grid->SetStepNum(4);
    grid->set_DUR(2, 40);
    // The wheel call passes no position, so this move without a button tells the grid where the
    // pointer is: step 2 and, at height 490, the duration lane.
    QMouseEvent move(QEvent::MouseMove, QPointF(xOf(2), 490), grid->mapToGlobal(QPointF(xOf(2), 490)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grid, &move);
    Win_Manage_Module::Pref_Control[0] = 1;
    CanvasEvents::wheel(*grid, true);
    EXPECT_EQ(grid->Value(SeqClass::kDur, 2), 41);
    Win_Manage_Module::Pref_Control[0] = -1;
    CanvasEvents::wheel(*grid, true);
    EXPECT_EQ(grid->Value(SeqClass::kDur, 2), 40);
}
