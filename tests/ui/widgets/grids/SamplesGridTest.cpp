#include "ui/widgets/grids/SamplesGrid.h"

#include "support/CanvasEvents.h"
#include "support/ManualTime.h"
#include "support/WaitFor.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The keymap selector's grid: 234 x 378, header 20, rows of 18 (19 whole rows show).
struct Grid {
    SamplesGrid g;
    explicit Grid(int rows) {
        g.resize(234, 378);
        g.RowHeight = 18;
        g.HeadHeight = 20;
        g.Initialize(40, 200, 2);
        for (int i = 0; i < rows; ++i)
            g.AddRow(1000 + i, QStringLiteral("Map %1").arg(i));
    }
    int yOfRow(int shownRow) const { return 20 + shownRow * 18 + 5; }
};

} // namespace

TEST(SamplesGrid, TopIndexKeepsTheLastPageFull) {
    struct Case {
        int rows, index, top;
    };
    for (const Case c : {Case{25, 10, 6}, Case{25, 0, 0}, Case{25, 24, 6}, Case{25, 100, 6}, Case{10, 5, 0},
                         Case{0, 3, 0}}) {
        Grid grid(c.rows);
        grid.g.TopIndex(c.index, false);
        EXPECT_EQ(grid.g.indexTop(), c.top) << c.rows << " rows, index " << c.index;
    }
    Grid grid(25);
    grid.g.TopIndex(3, false);
    grid.g.TopIndex(-1, false);
    EXPECT_EQ(grid.g.indexTop(), 3);
    EXPECT_EQ(grid.g.visibleRows(), 19);
    EXPECT_EQ(grid.g.Cell(2, 0), QStringLiteral("1002"));
    EXPECT_EQ(grid.g.Cell(2, 1), QStringLiteral("Map 2"));
}

// A press selects and reports the row under it; a right click reports the
// row and then the column; an empty grid reports nothing.
TEST(SamplesGrid, PressReportsRowAndContextualColumn) {
    Grid grid(25);
    grid.g.TopIndex(6, false);
    QSignalSpy changed(&grid.g, &SamplesGrid::ValueChanged);
    QSignalSpy pop(&grid.g, &SamplesGrid::Pop);
    CanvasEvents::click(grid.g, 50, grid.yOfRow(2));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 8);
    EXPECT_EQ(grid.g.ListIndex(), 8);
    struct Case {
        int x, column;
    };
    for (const Case c : {Case{40, 0}, Case{41, 1}, Case{200, 1}}) {
        QTest::qWait(0);
        CanvasEvents::press(grid.g, c.x, grid.yOfRow(0), Qt::RightButton);
        CanvasEvents::release(grid.g, c.x, grid.yOfRow(0), Qt::RightButton);
        ASSERT_FALSE(pop.isEmpty());
        EXPECT_EQ(pop.last().at(0).toInt(), 6);
        EXPECT_EQ(pop.last().at(1).toInt(), c.column) << "x " << c.x;
    }
    Grid empty(0);
    QSignalSpy none(&empty.g, &SamplesGrid::ValueChanged);
    QSignalSpy nonePop(&empty.g, &SamplesGrid::Pop);
    CanvasEvents::press(empty.g, 50, empty.yOfRow(1), Qt::RightButton);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_TRUE(nonePop.isEmpty());
    EXPECT_EQ(empty.g.ListIndex(), -1);
}

// A second press at the very same point while the timer runs is a double
// click (no new selection); a third is a plain press; a wheel step between
// two presses prevents it; after 500 ms a second press does nothing.
TEST(SamplesGrid, DoubleClickAtTheSamePointWithinTheTime) {
    TestSupport::ManualTime time;
    Grid grid(25);
    QSignalSpy changed(&grid.g, &SamplesGrid::ValueChanged);
    QSignalSpy twice(&grid.g, &SamplesGrid::Double_Click);
    CanvasEvents::click(grid.g, 60, grid.yOfRow(3));
    CanvasEvents::click(grid.g, 60, grid.yOfRow(3));
    EXPECT_EQ(twice.size(), 1);
    EXPECT_EQ(changed.size(), 1);
    CanvasEvents::click(grid.g, 60, grid.yOfRow(3));
    EXPECT_EQ(twice.size(), 1);
    EXPECT_EQ(changed.size(), 2);
    CanvasEvents::click(grid.g, 60, 5); // the header counts too
    CanvasEvents::click(grid.g, 60, 5);
    EXPECT_EQ(twice.size(), 2);

    CanvasEvents::click(grid.g, 70, grid.yOfRow(4));
    CanvasEvents::wheel(grid.g, true);
    CanvasEvents::click(grid.g, 70, grid.yOfRow(4));
    EXPECT_EQ(twice.size(), 2);

    CanvasEvents::click(grid.g, 80, grid.yOfRow(5));
    time.Advance(SamplesGrid::kDoubleClickMs - 1);
    EXPECT_TRUE(grid.g.doubleClickArmed()) << "still within the time";
    time.Advance(1);
    EXPECT_FALSE(grid.g.doubleClickArmed());
    const qsizetype before = changed.size();
    CanvasEvents::click(grid.g, 80, grid.yOfRow(5));
    EXPECT_EQ(twice.size(), 2);
    EXPECT_EQ(changed.size(), before); // same point, timer over: nothing at all
}

// Arrows move the selection and report it; a selection painted below the view
// moves once without scrolling, then scrolls to the top; the ends do nothing
// but count as handled.
TEST(SamplesGrid, ArrowsMoveTheSelection) {
    Grid grid(25);
    QSignalSpy changed(&grid.g, &SamplesGrid::ValueChanged);
    CanvasEvents::click(grid.g, 60, grid.yOfRow(19)); // the last row, partly shown
    CanvasEvents::render(grid.g);
    EXPECT_TRUE(CanvasEvents::key(grid.g, Qt::Key_Down));
    EXPECT_EQ(grid.g.ListIndex(), 20);
    EXPECT_EQ(grid.g.indexTop(), 0);
    CanvasEvents::render(grid.g); // row 20 lies below the view, painted
    EXPECT_TRUE(CanvasEvents::key(grid.g, Qt::Key_Down));
    EXPECT_EQ(grid.g.ListIndex(), 21);
    EXPECT_EQ(grid.g.indexTop(), 0);
    CanvasEvents::render(grid.g);
    EXPECT_TRUE(CanvasEvents::key(grid.g, Qt::Key_Right));
    EXPECT_EQ(grid.g.ListIndex(), 22);
    EXPECT_EQ(grid.g.indexTop(), 6);
    EXPECT_EQ(changed.size(), 4);
    EXPECT_EQ(changed.last().at(0).toInt(), 22);

    grid.g.SetListIndex(24);
    EXPECT_TRUE(CanvasEvents::key(grid.g, Qt::Key_Down));
    EXPECT_EQ(grid.g.ListIndex(), 24);
    grid.g.SetListIndex(0);
    EXPECT_TRUE(CanvasEvents::key(grid.g, Qt::Key_Up));
    EXPECT_TRUE(CanvasEvents::key(grid.g, Qt::Key_Left));
    EXPECT_EQ(grid.g.ListIndex(), 0);
    EXPECT_EQ(changed.size(), 4);
    EXPECT_FALSE(CanvasEvents::key(grid.g, Qt::Key_PageDown));
    grid.g.SetListIndex(99);
    EXPECT_EQ(grid.g.ListIndex(), 24);
    grid.g.SetListIndex(-7);
    EXPECT_EQ(grid.g.ListIndex(), -1);
}

// The thumb shows where the rows stand whatever scrolled them: the wheel,
// keys, drags past the edges and thumb drags.
TEST(SamplesGrid, ThumbFollowsEveryScroll) {
    Grid grid(200);
    EXPECT_EQ(grid.g.thumbTop(), 0);
    CanvasEvents::wheel(grid.g, true);
    CanvasEvents::wheel(grid.g, true);
    EXPECT_EQ(grid.g.indexTop(), 2);
    const int afterWheel = grid.g.thumbTop();
    EXPECT_GT(afterWheel, 0);

    CanvasEvents::press(grid.g, 60, grid.yOfRow(1));
    CanvasEvents::drag(grid.g, 60, 400); // past the bottom edge: one row per step
    CanvasEvents::drag(grid.g, 60, 401);
    CanvasEvents::release(grid.g, 60, 401);
    EXPECT_EQ(grid.g.indexTop(), 4);
    EXPECT_GT(grid.g.thumbTop(), afterWheel);

    // Thumb drags: to the top shows row 0, below the strip the last full page.
    CanvasEvents::press(grid.g, 230, 100);
    CanvasEvents::drag(grid.g, 230, 20 + 16);
    EXPECT_EQ(grid.g.indexTop(), 0);
    EXPECT_EQ(grid.g.thumbTop(), 0);
    CanvasEvents::drag(grid.g, 230, 2000);
    CanvasEvents::release(grid.g, 230, 2000);
    EXPECT_EQ(grid.g.indexTop(), 200 - 19);

    // A press in the strip selects nothing.
    EXPECT_EQ(grid.g.ListIndex(), 1 + 2);
}
