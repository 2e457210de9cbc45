/*
 * Drives a skinned scroll bar through direct calls and synthetic mouse and wheel events, then
 * checks its value, its signals and its pixels. Positions map to pixels along the track between
 * two 16-pixel end buttons, and presses, drags and painting share that geometry. A bar can also be
 * tied to a list box, which then supplies its range, visibility and height and is scrolled by it.
 */
#include "ui/widgets/grids/LscrollClass.h"

#include "support/CanvasEvents.h"
#include "ui/widgets/skin/Pictures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace CanvasEvents;

namespace {

// A panel's bar: vertical, 16 x 200, positions 0 to 100; a step is 1.26 pixels.
struct Bar {
    // The panel is declared before the bar because members are initialised in that order and the
    // bar takes the panel's address.
    QWidget panel;
    LscrollClass* bar = new LscrollClass(&panel);
    explicit Bar(int64_t orient = 0) {
        // Either way the long side is 200: less two 16-pixel buttons that leaves a track of 168,
        // and less the thumb's 42 a travel of 126 pixels for 100 positions.
        bar->Orient = orient;
        if (orient == 0)
            bar->setGeometry(0, 0, 16, 200);
        else
            bar->setGeometry(0, 0, 200, 16);
    }
};

bool wheelSideways(QWidget& w) {
    QWheelEvent e(QPointF(5, 5), w.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(-120, 0), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers before it returns, so the accepted flag can be read from this local
    // event.
    QApplication::sendEvent(&w, &e);
    return e.isAccepted();
}

} // namespace

TEST(LscrollClass, SetPositionLimitsAndReportsRealChangesOnly) {
    Bar b;
    QSignalSpy changed(b.bar, &LscrollClass::Changed);
    struct Case {
        int64_t from, to, value;
        int reports;
    };
    const Case cases[] = {{0, 0, 0, 0},     {0, -5, 0, 0},      {3, -5, 0, 1},
                          {0, 107, 100, 1}, {100, 500, 100, 0}, {40, 41, 41, 1}};
    for (const Case& c : cases) {
        // The start value is written straight to the field, and the spy is cleared after it, so
        // the count covers the SetPosition call alone. From 0, a request for -5 is limited to 0
        // and reports nothing; from 3 it reports once.
        b.bar->Value = c.from;
        changed.clear();
        b.bar->SetPosition(c.to, true);
        EXPECT_EQ(b.bar->Value, c.value) << c.from << " -> " << c.to;
        EXPECT_EQ(changed.count(), c.reports) << c.from << " -> " << c.to;
    }
}

// The vertical bar's end buttons move by 10, the horizontal bar's by 1, and a press on the track
// beside the thumb moves by 10 in both. A press on the thumb itself leaves the value alone.
TEST(LscrollClass, PressesStepOrGrabTheThumb) {
    struct Case {
        int64_t orient;
        int x, y;
        int64_t value;
    };
    // From 50 the thumb's top T is 78: 50 times the single-precision step
    // 1.26 is just under 63. End buttons first, then T - 1, T, T + 42, T + 43.
    const Case cases[] = {
        {0, 8, 5, 40}, {0, 8, 190, 60}, {0, 8, 77, 40}, {0, 8, 78, 50},  {0, 8, 120, 50}, {0, 8, 121, 60},
        {1, 5, 8, 49}, {1, 190, 8, 51}, {1, 77, 8, 40}, {1, 100, 8, 50}, {1, 121, 8, 60},
    };
    for (const Case& c : cases) {
        Bar b(c.orient);
        b.bar->Value = 50;
        press(*b.bar, c.x, c.y);
        EXPECT_EQ(b.bar->Value, c.value) << c.orient << " " << c.x << "," << c.y;
        release(*b.bar, c.x, c.y);
    }
}

TEST(LscrollClass, ThumbDragFollowsThePointerCentre) {
    Bar b;
    press(*b.bar, 8, 20); // on the thumb at 0
    // The thumb's centre jumps to the pointer, wherever it was grabbed: 87 less the button's 16
    // and half the thumb, 21, is 50 pixels, and 39.68 is cut to 39.
    drag(*b.bar, 8, 16 + 21 + 50);
    EXPECT_EQ(b.bar->Value, 39); // 50 / 1.26
    drag(*b.bar, 8, -400);
    EXPECT_EQ(b.bar->Value, 0);
    drag(*b.bar, 8, 4000);
    EXPECT_EQ(b.bar->Value, 100);
    release(*b.bar, 8, 4000);
    EXPECT_EQ(b.bar->CalculateTop(), 16 + 125); // 100 x 1.26f is just under 126

    // No range: the thumb stays at the start and a drag gives 0.
    Bar none;
    // With Max at 0 there are no positions to divide the travel by, so this range needs its own
    // answer.
    none.bar->Max = 0;
    EXPECT_EQ(none.bar->CalculateTop(), 16);
    press(*none.bar, 8, 20);
    drag(*none.bar, 8, 150);
    EXPECT_EQ(none.bar->Value, 0);
}

TEST(LscrollClass, WheelStepsOneAndIsNotTaken) {
    Bar b;
    b.bar->Value = 5;
    // An event left unaccepted goes on to the parent widget in Qt, even though the bar has already
    // moved.
    EXPECT_FALSE(wheel(*b.bar, true));
    EXPECT_EQ(b.bar->Value, 6);
    wheel(*b.bar, false);
    wheel(*b.bar, false);
    EXPECT_EQ(b.bar->Value, 4);
    // The vertical delta is 0 here and must not count as a step in either direction.
    wheelSideways(*b.bar);
    EXPECT_EQ(b.bar->Value, 4);
}

TEST(LscrollClass, LinkedListBoxGivesRangeVisibilityAndScroll) {
    QWidget window;
    auto* list = new QListWidget(&window);
    list->setUniformItemSizes(true);
    auto* bar = new LscrollClass(&window);
    bar->setGeometry(0, 0, 16, 50);
    bar->LSB = list;
    struct Case {
        int items;
        bool shown;
        int64_t max;
    };
    // Max is the number of items less the 10 that fit, plus 1: 30 items give 21. With 10 items Max
    // is still 1, yet the bar is hidden.
    const Case cases[] = {{10, false, 1}, {11, true, 2}, {30, true, 21}};
    for (const Case& c : cases) {
        list->clear();
        for (int i = 0; i < c.items; ++i)
            list->addItem(QStringLiteral("Row %1").arg(i));
        // The items must be added first, since the size hint is taken from row 0.
        list->resize(100, 10 * list->sizeHintForRow(0)); // room for 10 rows
        bar->SetMax(false);
        // isHidden is used because the window is never shown, so isVisible would be false in every
        // case.
        EXPECT_EQ(!bar->isHidden(), c.shown) << c.items;
        EXPECT_EQ(bar->Max, c.max) << c.items;
        EXPECT_EQ(bar->height(), list->height());
    }
    // The last case is still in force, with 30 items and Max 21, so 5 is in range and row 5
    // becomes the top row.
    bar->SetPosition(5, false);
    EXPECT_EQ(list->indexAt(QPoint(5, 2)).row(), 5);
}

TEST(LscrollClass, TrackPictures) {
    Bar b;
    b.bar->Value = 0;
    const QImage image = render(*b.bar);
    EXPECT_EQ(image.pixel(8, 150), qRgb(0x53, 0x53, 0x53));
    EXPECT_NE(image.pixel(8, 30), qRgb(0x53, 0x53, 0x53)) << "the thumb at the top";

    Bar shortBar;
    // Two 16-pixel buttons do not fit into 20, yet the vertical track picture keeps a height of
    // 10.
    shortBar.bar->resize(16, 20);
    EXPECT_EQ(shortBar.bar->Scroll_Ver()->height(), 10);

    Bar across(1);
    QString asked;
    across.bar->GetCaption = [] { return QStringLiteral("12"); };
    EXPECT_EQ(across.bar->Scroll_Hor()->width(), 168);
    across.bar->resize(30, 16);
    // A width of 30 less 32 for the buttons is negative, and the horizontal form then gives no
    // picture, so painting has to cope with null.
    EXPECT_EQ(across.bar->Scroll_Hor(), nullptr);
    render(*across.bar); // no track, no failure
}
