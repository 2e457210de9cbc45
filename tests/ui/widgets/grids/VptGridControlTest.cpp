#include "ui/widgets/grids/VptGridControl.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "support/CanvasEvents.h"
#include "support/GridEvents.h"
#include "ui/widgets/skin/Pictures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The virtual-parameter table as its window lays it out: 36-pixel rows, nine
// columns of which 0, 7 and 8 are hidden and 6 is the slider column, ten rows
// in view. Column lefts: 0, 0, 40, 380, 465, 585, 635, 835.
struct Table {
    VptGridControl g;
    std::vector<std::pair<int, int>> captions; // (row, column) asked for
    std::vector<std::pair<int, int>> sliders;  // (row, column) asked for
    explicit Table(int rows = 30) {
        g.RowHeight = 36;
        g.Initialize({0, 40, 340, 85, 120, 50, 200, 0, 0}, 9);
        g.resize(835 + 24, 400);
        g.ResizeMe(397, 0);
        g.Rows = rows;
        g.ColType[6] = 1;
        for (size_t c = 0; c < 9; ++c) {
            g.Color_Back[c] = qRgb(0, 0, 0);
            g.Color_BackSel[c] = qRgb(0x40, 0x40, 0x40);
            g.Color_Fore[c] = g.Color_ForeSel[c] = qRgb(0xEA, 0xEA, 0xEA);
            g.ColCentred[c] = true;
        }
        g.Color_Back[0] = qRgb(0x40, 0x40, 0x40);
        g.ColCentred[2] = g.ColCentred[4] = false;
        g.Color_Fore[3] = g.Color_ForeSel[3] = qRgb(0x81, 0x81, 0x81);
        g.Color_BackGrd = qRgb(0, 0, 0);
        g.SetRow(0);
        g.GetVPCaption = [this](int row, int column) {
            captions.emplace_back(row, column);
            return QStringLiteral("P%1").arg(row);
        };
        g.GetPicture = [this](Graphics& p, int column, int row) {
            sliders.emplace_back(row, column);
            p.setForeColor(qRgb(0x30, 0x60, 0x90));
            p.fillRect(10, 8, 180, 10);
        };
    }
    static int slotY(int slot) { return slot * 36 + 18; }
};

std::vector<int> firsts(const QSignalSpy& spy) {
    std::vector<int> out;
    for (const auto& args : spy)
        out.push_back(args.at(0).toInt());
    return out;
}

void contextClick(QWidget& w, int x, int y) {
    CanvasEvents::press(w, x, y, Qt::RightButton);
    CanvasEvents::release(w, x, y, Qt::RightButton);
}

} // namespace

TEST(VptGridControl, SetUpAndSelection) {
    Table t;
    EXPECT_EQ(t.g.height(), 360);
    EXPECT_EQ(t.g.ColLeft[6], 635);
    EXPECT_EQ(t.g.ColLeft[9], 835);
    EXPECT_EQ(t.g.GetValue(), 0);
    t.g.SetValue(30, false);
    EXPECT_EQ(t.g.GetValue(), -1);
    t.g.SetValue(29, true);
    EXPECT_EQ(t.g.GetValue(), 29);
    EXPECT_EQ(t.g.IndexTop, 20);
    // A row set without a check, or left behind by fewer rows, is no selection.
    t.g.SetRow(30);
    EXPECT_EQ(t.g.GetValue(), -1);
    t.g.SetRow(12);
    t.g.Rows = 10;
    EXPECT_EQ(t.g.GetValue(), -1);
    // No more columns than widths given.
    VptGridControl short_;
    short_.Initialize({10, 20}, 5);
    EXPECT_EQ(short_.Cols, 2);
    EXPECT_EQ(short_.GetValue(), -1);
}

TEST(VptGridControl, ColumnHitTest) {
    Table t;
    const std::pair<int, int> cases[] = {{0, 1},   {39, 1},  {40, 2},  {379, 2},  {380, 3},
                                         {634, 5}, {635, 6}, {834, 6}, {835, -1}, {-1, -1}};
    for (const auto& [x, column] : cases)
        EXPECT_EQ(t.g.columnAt(x), column) << x;
}

TEST(VptGridControl, PressesSelectRowsAndOpenTheSelectedRowsCells) {
    Table t;
    VptGridControl& g = t.g;
    QSignalSpy changed(&g, &VptGridControl::ValueChanged), pops(&g, &VptGridControl::Pop);
    QSignalSpy cells(&g, &VptGridControl::PopCell);

    CanvasEvents::click(g, 100, Table::slotY(2)); // another row: selects it
    EXPECT_EQ(firsts(changed), std::vector<int>{2});
    EXPECT_EQ(cells.count(), 0);
    CanvasEvents::click(g, 380, Table::slotY(2)); // the selected row, on column 3's first pixel
    ASSERT_EQ(cells.count(), 1);
    EXPECT_EQ(cells.at(0), (QVariantList{2, 3, 72}));
    CanvasEvents::click(g, 840, Table::slotY(2)); // right of the last column: no cell
    EXPECT_EQ(cells.count(), 1);

    contextClick(g, 500, Table::slotY(4));
    EXPECT_EQ(firsts(changed), (std::vector<int>{2, 4}));
    ASSERT_EQ(pops.count(), 1);
    EXPECT_EQ(pops.at(0), (QVariantList{4, 4, 500, Table::slotY(4)}));
    contextClick(g, 500, Table::slotY(4)); // on the selected row: its cell, no menu
    EXPECT_EQ(pops.count(), 1);
    EXPECT_EQ(cells.count(), 2);

    // Below the last row: the last row, reported again when it is already selected.
    Table few(3);
    QSignalSpy fewChanged(&few.g, &VptGridControl::ValueChanged), fewCells(&few.g, &VptGridControl::PopCell);
    CanvasEvents::click(few.g, 100, Table::slotY(7));
    CanvasEvents::click(few.g, 100, Table::slotY(7));
    EXPECT_EQ(firsts(fewChanged), (std::vector<int>{2, 2}));
    EXPECT_EQ(fewCells.count(), 0);
}

TEST(VptGridControl, SliderCellsHandTheirPressDragAndReleaseToTheHost) {
    Table t;
    VptGridControl& g = t.g;
    g.IndexTop = 3;
    QSignalSpy downs(&g, &VptGridControl::Mouse_Down), drags(&g, &VptGridControl::Mouse_Drag);
    QSignalSpy ups(&g, &VptGridControl::Mouse_Up), changed(&g, &VptGridControl::ValueChanged);

    CanvasEvents::press(g, 635 + 50, 80);
    ASSERT_EQ(downs.count(), 1);
    EXPECT_EQ(downs.at(0), (QVariantList{5, 6, 50, 8}));
    CanvasEvents::drag(g, 635 + 50, 95); // up and down alone: nothing
    CanvasEvents::drag(g, 635 + 100, 95);
    CanvasEvents::drag(g, 635 + 400, 10); // beyond the cell still reports
    CanvasEvents::release(g, 635 + 400, 10);
    ASSERT_EQ(drags.count(), 2);
    EXPECT_EQ(drags.at(0), (QVariantList{5, 6, 100, 23}));
    EXPECT_EQ(drags.at(1), (QVariantList{5, 6, 400, -62}));
    ASSERT_EQ(ups.count(), 1);
    EXPECT_EQ(ups.at(0), (QVariantList{5, 6, 400, -62}));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(g.GetValue(), 0);

    // The next press starts from its own place: a move back to where the last drag ended is news.
    drags.clear();
    CanvasEvents::press(g, 635 + 50, 80);
    CanvasEvents::drag(g, 635 + 400, 80);
    CanvasEvents::release(g, 635 + 400, 80);
    EXPECT_EQ(drags.count(), 1);

    // No slider below the last row: the press selects the last row instead.
    Table few(3);
    QSignalSpy fewDowns(&few.g, &VptGridControl::Mouse_Down);
    CanvasEvents::click(few.g, 635 + 50, Table::slotY(5));
    EXPECT_EQ(fewDowns.count(), 0);
    EXPECT_EQ(few.g.GetValue(), 2);
}

TEST(VptGridControl, ArrowKeysStepTheSelection) {
    Table t;
    VptGridControl& g = t.g;
    QSignalSpy changed(&g, &VptGridControl::ValueChanged);
    EXPECT_TRUE(CanvasEvents::key(g, Qt::Key_Up)); // row 0: nothing
    EXPECT_EQ(changed.count(), 0);
    for (int i = 0; i < 10; ++i)
        CanvasEvents::key(g, Qt::Key_Down);
    EXPECT_EQ(g.GetValue(), 10);
    EXPECT_EQ(g.IndexTop, 10) << "a page of ten rows";
    EXPECT_EQ(g.thumbValue(), 10) << "the thumb follows";
    g.SetValue(29, false);
    changed.clear();
    CanvasEvents::key(g, Qt::Key_Right);
    EXPECT_EQ(firsts(changed), std::vector<int>{29});
    EXPECT_FALSE(CanvasEvents::key(g, Qt::Key_A, QStringLiteral("a")));

    g.SetValue(-1, false);
    changed.clear();
    CanvasEvents::key(g, Qt::Key_Down);
    EXPECT_EQ(firsts(changed), std::vector<int>{0});

    Table empty(0);
    QSignalSpy emptyChanged(&empty.g, &VptGridControl::ValueChanged);
    empty.g.SetValue(-1, false);
    CanvasEvents::key(empty.g, Qt::Key_Up);
    CanvasEvents::key(empty.g, Qt::Key_Down);
    EXPECT_EQ(firsts(emptyChanged), std::vector<int>{-1});
}

TEST(VptGridControl, WheelAndThumbStopWithTheLastRowInView) {
    Table t;
    VptGridControl& g = t.g;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(GridEvents::wheelAt(g, 100, 100, false));
    EXPECT_EQ(g.IndexTop, 0);
    for (int i = 0; i < 40; ++i)
        GridEvents::wheelAt(g, 100, 100, true);
    EXPECT_EQ(g.IndexTop, 20);
    EXPECT_EQ(g.thumbValue(), 20);

    // Dragged to the top after the wheel moved the list: the list follows.
    const int w = g.width();
    CanvasEvents::press(g, w - 10, 100);
    CanvasEvents::drag(g, w - 10, 0);
    EXPECT_EQ(g.IndexTop, 0);
    EXPECT_EQ(g.thumbValue(), 0);
    CanvasEvents::drag(g, w - 10, 360);
    EXPECT_EQ(g.IndexTop, 20);
    EXPECT_EQ(g.thumbValue(), 30);
    CanvasEvents::drag(g, w - 10, 2000);
    EXPECT_EQ(g.IndexTop, 20);
    CanvasEvents::release(g, w - 10, 2000);
    // A drag back to the top after the wheel, again.
    GridEvents::wheelAt(g, 100, 100, false);
    CanvasEvents::press(g, w - 10, 100);
    CanvasEvents::drag(g, w - 10, 0);
    EXPECT_EQ(g.IndexTop, 0);
    CanvasEvents::release(g, w - 10, 0);

    // All rows fit: the thumb moves, the list does not.
    Table few(5);
    CanvasEvents::press(few.g, w - 10, 100);
    CanvasEvents::drag(few.g, w - 10, 300);
    EXPECT_GT(few.g.thumbValue(), 0);
    EXPECT_EQ(few.g.IndexTop, 0);
    CanvasEvents::release(few.g, w - 10, 300);

    // A control no taller than the thumb divides by nothing.
    Table tiny;
    tiny.g.resize(w, 20);
    CanvasEvents::press(tiny.g, w - 10, 5);
    CanvasEvents::drag(tiny.g, w - 10, 19);
    CanvasEvents::release(tiny.g, w - 10, 19);
    EXPECT_EQ(tiny.g.IndexTop, 0);
    CanvasEvents::render(tiny.g);
}

TEST(VptGridControl, PaintsCellsGridAndStrip) {
    Table t;
    VptGridControl& g = t.g;
    g.SetRow(1);
    g.IndexTop = 0;
    const QImage image = CanvasEvents::render(g);
    // Only visible cells of visible columns are asked for: rows 0..9 (and the cut-off tenth slot),
    // columns 1..6.
    for (const auto& [row, column] : t.captions) {
        EXPECT_GE(column, 1);
        EXPECT_LE(column, 6);
        EXPECT_LE(row, 10);
    }
    EXPECT_EQ(t.sliders.size(), 10u);
    // The selected row's text cells on their selected background, the others on black.
    EXPECT_EQ(image.pixel(400, 36 + 3), qRgb(0x40, 0x40, 0x40));
    EXPECT_EQ(image.pixel(400, 72 + 3), qRgb(0, 0, 0));
    // The slider cell looks the same in the selected row: the host's picture on black.
    EXPECT_EQ(image.pixel(635 + 3, 36 + 3), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(635 + 20, 36 + 10), qRgb(0x30, 0x60, 0x90));
    // Grid lines: right of column 2 (x 380), none between columns 0 and 1, the rows' lines, the frame.
    const QRgb line = qRgb(0x72, 0x72, 0x72);
    EXPECT_EQ(image.pixel(380, 20), line);
    EXPECT_EQ(image.pixel(200, 36), line);
    EXPECT_EQ(image.pixel(834, 20), line) << "the frame's right edge";
    // The strip: track and thumb at the top.
    const int w = g.width();
    EXPECT_EQ(image.pixel(w - 18 + 8, 300), qRgb(53 - 24, 53 - 24, 62 - 24));
    EXPECT_EQ(image.pixel(w - 18 + 8, 16), Pictures::SuvTmb()->pixel(8, 16));
}

TEST(VptGridControl, SliderCaptionsNeverShowThroughOtherRows) {
    Table t(2);
    t.g.GetPicture = nullptr;
    t.g.GetVPCaption = [](int row, int) { return row == 0 ? QStringLiteral("WWWWWWWWWWWW") : QString(); };
    const QImage image = CanvasEvents::render(t.g);
    int lit = 0;
    for (int y = 36 + 1; y < 72 - 1; ++y)
        for (int x = 635 + 1; x < 835 - 1; ++x)
            lit += image.pixel(x, y) != qRgb(0, 0, 0);
    EXPECT_EQ(lit, 0);
    int shown = 0;
    for (int y = 1; y < 36 - 1; ++y)
        for (int x = 635 + 1; x < 835 - 1; ++x)
            shown += image.pixel(x, y) != qRgb(0, 0, 0);
    EXPECT_GT(shown, 0) << "row 0 shows its caption";
}

TEST(VptGridControl, EmptyAndScrolledPastTablesAskForNothing) {
    struct Case {
        const char* what;
        int rows, top;
    } cases[] = {{"no rows", 0, 0}, {"scrolled past the rows", 30, 40}};
    for (const Case& c : cases) {
        Table t(c.rows);
        t.g.IndexTop = c.top;
        t.g.Color_Back[0] = qRgb(0x40, 0x40, 0x40);
        t.g.ColWidth[0] = 0;
        const QImage image = CanvasEvents::render(t.g);
        EXPECT_TRUE(t.captions.empty()) << c.what;
        EXPECT_TRUE(t.sliders.empty()) << c.what;
        EXPECT_EQ(image.pixel(380, 20), qRgb(0x72, 0x72, 0x72)) << c.what; // vertical lines stay
        EXPECT_EQ(image.pixel(0, 20), qRgb(0x72, 0x72, 0x72)) << c.what;   // and the frame
    }
    // No rows: no row lines, and a plain strip.
    Table t(0);
    const QImage image = CanvasEvents::render(t.g);
    EXPECT_EQ(image.pixel(200, 36), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(t.g.width() - 10, 100), qRgb(0, 0, 0));
}
