/*
 * Checks a scrolling list of algorithms in which each row shows an id and a small diagram. While
 * painting, the grid asks AlgorithmRecord for each visible id and hands the records to its
 * thumbnail renderer, so the tests learn which rows were painted from the ids asked for. The first
 * visible row is IndexTop + 1, and a row's id is its number plus StartAlg. Mouse, wheel, keys and
 * thumb all change Row or IndexTop, which stay within the ends of the list.
 */
#include "ui/widgets/grids/AlgGridClass.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "support/CanvasEvents.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace CanvasEvents;

namespace {

constexpr QRgb kThumbnail = qRgb(0x10, 0xC0, 0x60);

// Fills the diagram with one colour, so a single pixel tells whether a row has one, and keeps the
// records it was given in order.
class FlatThumbnail : public AlgThumbnailRenderer {
public:
    FlatThumbnail() : picture(110, 22) {}
    void SetMe(const QByteArray& record) override {
        decoded << record;
        picture.graphics().setForeColor(kThumbnail);
        picture.graphics().fillRect(0, 0, 110, 22);
    }
    Picture* GG() override { return &picture; }
    Picture picture;
    QList<QByteArray> decoded;
};

// A grid as the algorithm windows place it; ids divisible by 3 hold no algorithm.
struct GridFixture {
    AlgGridClass grid;
    QList<int> asked;
    FlatThumbnail* thumbnails = nullptr;

    GridFixture(int height, int rows, int startAlg) {
        grid.resize(185, height);
        grid.Rows = rows;
        grid.RowHeight = 30;
        grid.StartAlg = startAlg;
        grid.ColorBack = qRgb(0x0F, 0x0F, 0x0F);
        grid.ColorSel = qRgb(0x88, 0x60, 0x3E);
        grid.ColorGrid = qRgb(0x4E, 0x4E, 0x4E);
        grid.ColorFixBack = qRgb(0x41, 0x41, 0x41);
        grid.ColorFixFore = qRgb(0xF9, 0xF9, 0x00);
        grid.Open();
        auto renderer = std::make_unique<FlatThumbnail>();
        // The grid takes ownership in the call below, so the plain pointer must be fetched before
        // the move. It stays usable only while the grid keeps this renderer.
        thumbnails = renderer.get();
        grid.SetThumbnailRenderer(std::move(renderer));
        // The callback holds on to this, so a fixture must not be copied or moved once built.
        grid.AlgorithmRecord = [this](int id) {
            asked << id;
            return id % 3 == 0 ? QByteArray() : QByteArray("alg ") + QByteArray::number(id);
        };
    }

    // The ids the next paint looks up.
    QList<int> paintedIds() {
        // Ids from earlier paints are dropped first, so the list holds those of a single paint.
        asked.clear();
        render(grid);
        return asked;
    }
};

QList<int> range(int first, int last) {
    QList<int> ids;
    for (int id = first; id <= last; ++id)
        ids << id;
    return ids;
}

} // namespace

TEST(AlgGridClass, RowsFromIndexTopPlusOneWithTheirDiagrams) {
    GridFixture editor(240, 2560, 0);
    // 240 pixels hold eight rows of 30.
    EXPECT_EQ(editor.paintedIds(), range(1, 8));
    EXPECT_EQ(editor.thumbnails->decoded.first(), QByteArray("alg 1"));
    const QImage image = render(editor.grid);
    EXPECT_EQ(image.pixel(3 + 44 + 5, 0 * 30 + 4 + 5), kThumbnail);             // row 1 holds an algorithm
    EXPECT_EQ(image.pixel(3 + 44 + 5, 2 * 30 + 4 + 5), qRgb(0x0F, 0x0F, 0x0F)); // row 3 holds none
    EXPECT_EQ(image.pixel(3 + 34, 25), qRgb(0x41, 0x41, 0x41));                 // the id column
    EXPECT_EQ(image.pixel(3 + 20, 30), qRgb(0x4E, 0x4E, 0x4E));                 // row line
    QSignalSpy changed(&editor.grid, &AlgGridClass::ValueChanged);
    // y 75 falls in the third visible row, which is row 3 while IndexTop is 0.
    press(editor.grid, 60, 75);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 3);
    EXPECT_EQ(render(editor.grid).pixel(3 + 158, 2 * 30 + 15), qRgb(0x88, 0x60, 0x3E));

    // StartAlg 1 shifts the ids by one against the rows: the first visible row is still row 1 but
    // shows id 2.
    GridFixture write(150, 2560, 1);
    EXPECT_EQ(write.paintedIds(), range(2, 6));
    press(write.grid, 60, 5);
    EXPECT_EQ(write.grid.Row, 1);
}

TEST(AlgGridClass, ContextualPressReportsTheColumnAfterTheRow) {
    const struct { int x, column; } cases[] = {{5, 0}, {40, 0}, {41, 1}, {160, 1}, {161, 2}, {167, 2}};
    for (const auto& c : cases) {
        GridFixture f(240, 2560, 0);
        QSignalSpy changed(&f.grid, &AlgGridClass::ValueChanged), pops(&f.grid, &AlgGridClass::Pop);
        // y 40 is in the second row, so row 2 is selected and reported first, and Pop then carries
        // that row and the column.
        press(f.grid, c.x, 40, Qt::RightButton);
        EXPECT_EQ(changed.count(), 1);
        ASSERT_EQ(pops.count(), 1) << c.x;
        EXPECT_EQ(pops.at(0), (QList<QVariant>{2, c.column})) << c.x;
    }
}

TEST(AlgGridClass, ScrollingStopsAtBothEndsWithTheLastRowSelectable) {
    GridFixture f(240, 2560, 0);
    wheel(f.grid, false);
    EXPECT_EQ(f.grid.IndexTop, 0);
    wheel(f.grid, true);
    EXPECT_EQ(f.grid.IndexTop, 1);
    EXPECT_EQ(f.grid.Suv_Value, 1); // the thumb follows the wheel
    f.grid.SetListIndex(-5);
    EXPECT_EQ(f.grid.Row, -1);
    f.grid.SetListIndex(5000);
    EXPECT_EQ(f.grid.Row, 2559);
    // Rows run up to Rows - 1 = 2559; with eight visible, 2559 - 8 = 2551 is the furthest the list
    // scrolls.
    EXPECT_EQ(f.grid.IndexTop, 2551);
    EXPECT_EQ(f.paintedIds(), range(2552, 2559));
    EXPECT_TRUE(f.grid.HL);
    wheel(f.grid, true);
    EXPECT_EQ(f.grid.IndexTop, 2551);
    // A press below the last row selects the last row.
    press(f.grid, 60, 239);
    EXPECT_EQ(f.grid.Row, 2559);
}

TEST(AlgGridClass, ArrowKeysMoveTheSelectionAndScrollOnlyWhenItWasNotShown) {
    GridFixture f(240, 2560, 0);
    QSignalSpy changed(&f.grid, &AlgGridClass::ValueChanged);
    f.grid.SetListIndex(1);
    EXPECT_FALSE(key(f.grid, Qt::Key_Up));
    EXPECT_EQ(f.grid.Row, 0);
    key(f.grid, Qt::Key_Left);
    EXPECT_EQ(f.grid.Row, -1);
    f.grid.SetListIndex(8);
    f.grid.TopIndex(0, false);
    // The key handling depends on what the last paint showed, so the paints between the keys are
    // part of the test.
    render(f.grid); // rows 1 to 8 shown, 8 selected
    key(f.grid, Qt::Key_Down);
    EXPECT_EQ(f.grid.Row, 9);
    EXPECT_EQ(f.grid.IndexTop, 0);
    // Row 9 lies just below the eight rows painted here. The next key therefore scrolls and puts
    // the new row 10 at the top, with IndexTop 9.
    render(f.grid);
    key(f.grid, Qt::Key_Right);
    EXPECT_EQ(f.grid.Row, 10);
    EXPECT_EQ(f.grid.IndexTop, 9);
    f.grid.SetListIndex(2559);
    key(f.grid, Qt::Key_Down);
    EXPECT_EQ(f.grid.Row, 2559);
    // Neither the keys nor SetListIndex send ValueChanged.
    EXPECT_TRUE(changed.isEmpty());
}

TEST(AlgGridClass, ThumbDragReachesBothEndsAndTheStripOnlyWhenRowsOverflow) {
    GridFixture f(240, 2560, 0);
    QSignalSpy changed(&f.grid, &AlgGridClass::ValueChanged);
    press(f.grid, 168, 50); // the strip: no selection, no event
    EXPECT_EQ(f.grid.DragType, 2);
    EXPECT_EQ(f.grid.Row, -1);
    EXPECT_TRUE(changed.isEmpty());
    // Dragging beyond the bar's height is held at the last position, and above it at the first.
    drag(f.grid, 168, 400);
    EXPECT_EQ(f.grid.IndexTop, 2551);
    drag(f.grid, 168, 120);
    EXPECT_GT(f.grid.IndexTop, 0);
    EXPECT_LT(f.grid.IndexTop, 2551);
    drag(f.grid, 168, -50);
    EXPECT_EQ(f.grid.IndexTop, 0);
    release(f.grid, 168, -50);
    // Trough colours from (53, 53, 62) at the left to (5, 5, 14) at the right.
    const QImage image = render(f.grid);
    // Column 8 of the strip is halfway across the gradient: (53 + 5) / 2 = 29 and (62 + 14) / 2 =
    // 38.
    EXPECT_EQ(image.pixel(185 - 18 + 8, 150), qRgb(29, 29, 38));

    // Rows 1 to 4 fit in the height, so no strip is drawn and its place keeps another colour.
    GridFixture few(240, 5, 0);
    EXPECT_EQ(few.paintedIds(), range(1, 4));
    EXPECT_NE(render(few.grid).pixel(185 - 18 + 8, 150), qRgb(29, 29, 38));
}

TEST(AlgGridClass, OddSizesNeitherDivideByZeroNorDrawBeyondTheStore) {
    GridFixture zero(240, 2560, 0);
    // A row height of 0 would be a divisor when rows are counted or a press is turned into a row.
    // Each call only has to return.
    zero.grid.RowHeight = 0;
    render(zero.grid);
    press(zero.grid, 60, 75);
    release(zero.grid, 60, 75);
    press(zero.grid, 170, 10);
    drag(zero.grid, 170, 100);
    SUCCEED();

    GridFixture tiny(20, 2560, 0); // no room for the thumb
    render(tiny.grid);
    press(tiny.grid, 170, 5);
    drag(tiny.grid, 170, 15);
    EXPECT_EQ(tiny.grid.IndexTop, 0);

    GridFixture bank(420, 8192, 0);
    // 9000 is past the end of the 8192 rows; the paint must still stop at the last id, 8191.
    bank.grid.TopIndex(9000, false);
    const QList<int> ids = bank.paintedIds();
    ASSERT_FALSE(ids.isEmpty());
    EXPECT_EQ(ids.last(), 8191);
}

TEST(AlgGridClass, ColDisplayFitsTheWidthToTheFirstColumns) {
    GridFixture f(240, 2560, 0);
    f.grid.ColDisplay(1);
    EXPECT_EQ(f.grid.width(), 124);
    // Neither 3 nor 0 is a column count the grid acts on, so the width set for 1 remains.
    f.grid.ColDisplay(3);
    f.grid.ColDisplay(0);
    EXPECT_EQ(f.grid.width(), 124);
}
