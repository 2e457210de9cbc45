#include "ui/widgets/grids/VtxPrgGridControl.h"

#include "state/MacModule.h"
#include "support/CanvasEvents.h"
#include "support/ScopedValue.h"
#include "support/WaitFor.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/skin/Speech_Module.h"

#include <QMimeData>
#include <QSignalSpy>

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace CanvasEvents;

namespace {

// The grid as both windows set it up: 400 x 424, heading 24, rows 20,
// columns 40, 46, 144 and 120, all programs listed.
struct Grid {
    VtxPrgGridControl grid;
    int64_t clock = 1000;
    int captions = 0;
    Grid(int rows = 128, int height = 424) {
        grid.resize(400, height);
        grid.RowHeight = 20;
        grid.HeadHeight = 24;
        grid.TextSize = 12;
        grid.Initialize(40, 46, 144, 120, 4, qRgb(3, 4, 5));
        grid.SetCustomColors(1, false);
        grid.Clock = [this] { return clock; };
        grid.GetCaption = [this](int value, int index) {
            ++captions;
            return index == 0 ? QString::number(value) : QStringLiteral("Program %1").arg(value);
        };
        grid.ChangeMode(0, {}, rows, QString());
    }
    // The y of a row's middle while it is shown.
    int yOf(int row) const { return 24 + (row - grid.IndexTop) * 20 + 10; }
};

void pressWith(QWidget& w, int x, int y, Qt::KeyboardModifiers mods,
               Qt::MouseButton button = Qt::LeftButton) {
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(x, y), w.mapToGlobal(QPointF(x, y)), button, button,
                  mods);
    QApplication::sendEvent(&w, &e);
}

void dragWith(QWidget& w, int x, int y, Qt::KeyboardModifiers mods) {
    QMouseEvent e(QEvent::MouseMove, QPointF(x, y), w.mapToGlobal(QPointF(x, y)), Qt::NoButton,
                  Qt::LeftButton, mods);
    QApplication::sendEvent(&w, &e);
}

void hover(QWidget& w, int x, int y) {
    QMouseEvent e(QEvent::MouseMove, QPointF(x, y), w.mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

struct Changes {
    std::vector<std::pair<int, int>> values; // value, column
    int doubles = 0;
    explicit Changes(VtxPrgGridControl& g) {
        QObject::connect(&g, &VtxPrgGridControl::ValueChanged,
                         [this](int v, int c) { values.emplace_back(v, c); });
        QObject::connect(&g, &VtxPrgGridControl::Double_Click, [this] { ++doubles; });
    }
};

} // namespace

TEST(VtxPrgGridControl, ColumnAndRowHitTests) {
    Grid g;
    // The last pixel of a column is that column's; right of the last column is
    // one past it, never column 0.
    const std::pair<int, int> columns[] = {{0, 0},   {38, 0},  {39, 0},  {40, 1},  {85, 1},  {86, 2},
                                           {229, 2}, {230, 3}, {349, 3}, {350, 4}, {400, 4}, {-1, -1}};
    for (const auto& [x, column] : columns)
        EXPECT_EQ(g.grid.GetCurCol(x), column) << x;

    g.grid.TopIndex(10, false);
    const std::pair<int, int> rows[] = {{24, 10}, {43, 10}, {44, 11}, {0, 9}, {5000, 127}};
    for (const auto& [y, row] : rows)
        EXPECT_EQ(g.grid.GetCurRow(y), row) << y;

    Grid empty(0);
    EXPECT_EQ(empty.grid.GetCurRow(30), -1);
}

TEST(VtxPrgGridControl, ListedValuesAndSetValue) {
    Grid g;
    g.grid.ChangeMode(1, {0, 7, 9, 12}, 3, QStringLiteral("Bank A"));
    EXPECT_EQ(g.grid.getRows(), 3);
    EXPECT_EQ(g.grid.valueOf(0), 7);
    EXPECT_EQ(g.grid.valueOf(2), 12);
    EXPECT_EQ(g.grid.GetValue(), -1);
    g.grid.SetValue(9, false);
    EXPECT_EQ(g.grid.Row, 1);
    EXPECT_EQ(g.grid.GetValue(), 9);
    g.grid.SetValue(5, false);
    EXPECT_EQ(g.grid.GetValue(), -1);

    // More rows asked for than values given: only the values become rows.
    g.grid.ChangeMode(1, {0, 7, 9}, 50, QString());
    EXPECT_EQ(g.grid.getRows(), 2);
    g.grid.ChangeMode(1, {}, 5, QString());
    EXPECT_EQ(g.grid.getRows(), 0);
    g.grid.ChangeMode(1, {0, 7, 9}, 50, QString());
    // Rows added later have no value, and no value reaches the host.
    g.grid.setRows(4);
    g.grid.setRow(3);
    EXPECT_EQ(g.grid.GetValue(), -1);
    g.grid.SelectAll();
    EXPECT_EQ(g.grid.Selected(), (std::vector<int>{7, 9}));

    // Numbered rows: the value is the row plus one; paging keeps whole pages.
    g.grid.ChangeMode(0, {}, 128, QString());
    g.grid.SetValue(46, false);
    EXPECT_EQ(g.grid.IndexTop, 0);
    g.grid.SetValue(46, true);
    EXPECT_EQ(g.grid.Row, 45);
    EXPECT_EQ(g.grid.IndexTop, 40);
    g.grid.SetValue(129, true);
    EXPECT_EQ(g.grid.Row, -1);
}

TEST(VtxPrgGridControl, PressSelectsAndDoubleClickIsPerGrid) {
    Grid g;
    Changes seen(g.grid);
    press(g.grid, 100, g.yOf(3));
    press(g.grid, 103, g.yOf(3));
    EXPECT_EQ(seen.values, (std::vector<std::pair<int, int>>{{4, 2}}));
    EXPECT_EQ(seen.doubles, 1);

    // Another grid's press neither arms nor completes this grid's double click.
    Grid other;
    Changes otherSeen(other.grid);
    g.clock += 1000;
    press(g.grid, 100, g.yOf(5));
    press(other.grid, 100, other.yOf(5));
    EXPECT_EQ(otherSeen.doubles, 0);
    press(g.grid, 101, g.yOf(5));
    EXPECT_EQ(seen.doubles, 2);

    // Exactly 5 pixels away is a new first press.
    g.clock += 1000;
    press(g.grid, 100, g.yOf(7));
    press(g.grid, 105, g.yOf(7) - 1);
    EXPECT_EQ(seen.doubles, 2);
    EXPECT_EQ(seen.values.back(), std::make_pair(8, 2));

    // After the 500 ms wait a press at the same spot selects again: the
    // selection may have moved by keys in between.
    g.clock += 1000;
    press(g.grid, 60, g.yOf(9));
    key(g.grid, Qt::Key_Down);
    EXPECT_EQ(g.grid.Row, 10);
    g.clock += 600;
    seen.values.clear();
    press(g.grid, 60, g.yOf(9));
    EXPECT_EQ(seen.values, (std::vector<std::pair<int, int>>{{10, 1}}));
    EXPECT_EQ(seen.doubles, 2);
}

TEST(VtxPrgGridControl, WheelAndStripPressesBreakADoubleClick) {
    Grid g;
    Changes seen(g.grid);
    press(g.grid, 100, g.yOf(2));
    hover(g.grid, 100, g.yOf(2));
    wheel(g.grid, true);
    EXPECT_EQ(g.grid.IndexTop, 1);
    press(g.grid, 100, g.yOf(2) - 20);
    EXPECT_EQ(seen.doubles, 0);

    // Two quick presses on the scroll strip are no double click.
    g.clock += 1000;
    press(g.grid, 390, 200);
    release(g.grid, 390, 200);
    press(g.grid, 390, 200);
    release(g.grid, 390, 200);
    EXPECT_EQ(seen.doubles, 0);
}

TEST(VtxPrgGridControl, HeadingAndContextualPresses) {
    Grid g;
    QSignalSpy header(&g.grid, &VtxPrgGridControl::PopHeader);
    QSignalSpy pops(&g.grid, &VtxPrgGridControl::Pop);
    Changes seen(g.grid);
    press(g.grid, 100, 10);
    ASSERT_EQ(header.count(), 1);
    EXPECT_EQ(header.at(0).at(0).toInt(), -1);
    EXPECT_EQ(g.grid.Row, -1);

    press(g.grid, 300, g.yOf(6), Qt::RightButton);
    ASSERT_EQ(pops.count(), 1);
    EXPECT_EQ(pops.at(0).at(0).toInt(), 7);
    EXPECT_EQ(pops.at(0).at(1).toInt(), 3);
    EXPECT_EQ(pops.at(0).at(2).toInt(), 300);
    EXPECT_EQ(seen.values, (std::vector<std::pair<int, int>>{{7, 3}}));
    press(g.grid, 100, 10);
    EXPECT_EQ(header.at(1).at(0).toInt(), 6);

    // An empty grid reports nothing for a press on its rows.
    Grid empty(0);
    Changes none(empty.grid);
    press(empty.grid, 100, 60);
    press(empty.grid, 100, 60, Qt::RightButton);
    EXPECT_TRUE(none.values.empty());
}

TEST(VtxPrgGridControl, ArrowKeysMoveTheSelection) {
    Grid g(128, 424);
    Changes seen(g.grid);
    std::vector<QString> passed;
    g.grid.Key_Down = [&](const QString& k) {
        passed.push_back(k);
        return k == QStringLiteral("a");
    };
    EXPECT_TRUE(key(g.grid, Qt::Key_Down)); // from nothing to the first row
    EXPECT_TRUE(key(g.grid, Qt::Key_Up));   // row 0: nothing
    EXPECT_EQ(seen.values, (std::vector<std::pair<int, int>>{{1, 1}}));

    g.grid.SetValue(128, false);
    seen.values.clear();
    key(g.grid, Qt::Key_Right); // onto Rows: the last row again
    key(g.grid, Qt::Key_Right);
    EXPECT_EQ(seen.values, (std::vector<std::pair<int, int>>{{128, 1}, {128, 1}}));
    EXPECT_EQ(g.grid.IndexTop, 120); // the page that holds row 127

    EXPECT_TRUE(key(g.grid, Qt::Key_A, QStringLiteral("a")));
    EXPECT_FALSE(key(g.grid, Qt::Key_B, QStringLiteral("b")));
    EXPECT_EQ(passed, (std::vector<QString>{QStringLiteral("a"), QStringLiteral("b")}));

    Grid empty(0);
    Changes none(empty.grid);
    key(empty.grid, Qt::Key_Down);
    EXPECT_TRUE(none.values.empty());
}

TEST(VtxPrgGridControl, ShiftDragSelectsARangeAndASelectedRowDragsOut) {
    ScopedValue macx(MacModule::MACX, true);
    Grid g;
    g.grid.MultiSelect = true;
    Changes seen(g.grid);
    std::vector<std::pair<QByteArray, QRect>> drags;
    g.grid.GetDragType = [] { return QStringLiteral("PRG"); };
    g.grid.RunDrag = [&](std::unique_ptr<QMimeData> data, QRect band) {
        drags.emplace_back(data->data(QString::fromLatin1(VtxPrgGridControl::kPanelDragType)), band);
    };

    pressWith(g.grid, 100, g.yOf(3), Qt::ShiftModifier);
    dragWith(g.grid, 100, g.yOf(5), Qt::ShiftModifier);
    dragWith(g.grid, 100, g.yOf(7), Qt::ShiftModifier);
    release(g.grid, 100, g.yOf(7));
    EXPECT_TRUE(seen.values.empty());
    EXPECT_EQ(g.grid.Selected(), (std::vector<int>{4, 5, 6, 7, 8}));

    // A press on the selection, away from the last press, drags it out.
    g.clock += 1000;
    press(g.grid, 200, g.yOf(5));
    ASSERT_EQ(drags.size(), 1u);
    EXPECT_EQ(drags[0].first, QByteArray("PRG"));
    EXPECT_EQ(drags[0].second, QRect(0, g.yOf(5) - 10, 400, 20));
    EXPECT_TRUE(seen.values.empty());
    EXPECT_EQ(g.grid.Selected().size(), 5u);

    // The next press on the selection selects that row alone.
    g.clock += 1000;
    press(g.grid, 250, g.yOf(6));
    EXPECT_EQ(drags.size(), 1u);
    EXPECT_EQ(seen.values, (std::vector<std::pair<int, int>>{{7, 3}}));
    EXPECT_EQ(g.grid.Selected(), (std::vector<int>{7}));

    // Arrows don't move a multi-selection; they are still taken.
    EXPECT_TRUE(key(g.grid, Qt::Key_Down));
    EXPECT_EQ(g.grid.Row, 6);
}

TEST(VtxPrgGridControl, SelectAllThenAPressSelectsOneRowAgain) {
    Grid g;
    Changes seen(g.grid);
    g.grid.SelectAll();
    EXPECT_EQ(g.grid.Selected().size(), 128u);
    press(g.grid, 100, g.yOf(2));
    EXPECT_EQ(seen.values, (std::vector<std::pair<int, int>>{{3, 2}}));
    EXPECT_EQ(g.grid.Selected(), (std::vector<int>{3}));
}

TEST(VtxPrgGridControl, ScrollRangeReachesTheLastRowAndNoFurther) {
    struct Case {
        int rows, height, max;
    };
    // 424: 20 rows below the heading; 404 (a snapped height): 19; 440: still
    // 20 whole rows; 21 rows in 20 places: one step.
    const Case cases[] = {{128, 424, 108}, {128, 404, 109}, {128, 440, 108}, {21, 424, 1}, {20, 424, 0}};
    for (const Case& c : cases) {
        Grid g(c.rows, c.height);
        g.grid.SetMax(false);
        EXPECT_EQ(g.grid.Max, c.max) << c.rows << " " << c.height;
        hover(g.grid, 100, 100);
        for (int i = 0; i < 200; ++i)
            wheel(g.grid, true);
        EXPECT_EQ(g.grid.IndexTop, c.max);
        EXPECT_EQ(g.grid.Value, c.max);
        EXPECT_EQ(g.grid.GetCurRow(c.height - 1), c.rows - 1) << "last row shown";
    }
}

TEST(VtxPrgGridControl, WheelOverStripAndRows) {
    Grid g;
    EXPECT_EQ(g.grid.height(), 424);
    hover(g.grid, 400 - 19, 100);
    EXPECT_TRUE(wheel(g.grid, false)); // up over the strip: later rows
    EXPECT_EQ(g.grid.Value, 1);
    EXPECT_EQ(g.grid.IndexTop, 1);
    hover(g.grid, 400 - 20, 100);
    wheel(g.grid, false); // up over the rows: earlier rows
    EXPECT_EQ(g.grid.IndexTop, 0);
    wheel(g.grid, false);
    EXPECT_EQ(g.grid.IndexTop, 0);

    g.grid.SetPosition(500, true);
    EXPECT_EQ(g.grid.Value, 108);
    EXPECT_EQ(g.grid.IndexTop, 108);
    g.grid.Increase_n(1);
    EXPECT_EQ(g.grid.Value, 108);
    g.grid.SetPosition(-3, true);
    EXPECT_EQ(g.grid.Value, 0);

    // Rows that exactly fill the space: no scrolling, the wheel is still taken.
    Grid fits(20, 424);
    EXPECT_FALSE(fits.grid.i_ScrollON());
    hover(fits.grid, 100, 100);
    EXPECT_TRUE(wheel(fits.grid, true));
    EXPECT_EQ(fits.grid.IndexTop, 0);
}

TEST(VtxPrgGridControl, ThumbDragFollowsThePointer) {
    Grid g;
    const int thumbH = Pictures::SuvTmb()->height();
    press(g.grid, 400 - 18, 100); // the strip arms a thumb drag
    EXPECT_TRUE(g.grid.DragON);
    drag(g.grid, 400 - 18, 5000);
    EXPECT_EQ(g.grid.Value, 108);
    EXPECT_EQ(g.grid.CalculateTop(), 400 - thumbH);
    drag(g.grid, 400 - 18, 24 + thumbH / 2);
    EXPECT_EQ(g.grid.Value, 0);
    drag(g.grid, 400 - 18, -300);
    EXPECT_EQ(g.grid.Value, 0);
    release(g.grid, 400 - 18, 0);

    press(g.grid, 400 - 19, 100);
    EXPECT_FALSE(g.grid.DragON);
    EXPECT_EQ(g.grid.Row, 3);

    // A single row taller than the space: position 0, no division by zero.
    Grid tall(2, 44);
    tall.grid.RowHeight = 30;
    press(tall.grid, 400 - 10, 40);
    drag(tall.grid, 400 - 10, 200);
    EXPECT_EQ(tall.grid.Value, 0);
    EXPECT_EQ(tall.grid.CalculateTop(), 0);
}

TEST(VtxPrgGridControl, ResizeSnapsToWholeRows) {
    Grid g;
    g.grid.ResizeMe(424, 0);
    EXPECT_EQ(g.grid.height(), 404);
}

TEST(VtxPrgGridControl, CategoryTiles) {
    struct Case {
        int category, sub;
        PictureCatalog::Id strip;
        int top;
    };
    using PictureCatalog::Id;
    const Case cases[] = {
        {0, 5, Id::unassigned_Cat_sm, 0}, {1, 1, Id::Piano_Cat_sm, 0},    {1, 0, Id::Piano_Cat_sm, 0},
        {1, 4, Id::Piano_Cat_sm, 69},     {2, 1, Id::epiano_cat_sm, 23},  {3, 2, Id::clavier_cat_sm, 23},
        {4, 3, Id::Organ_Cat_sm, 46},     {5, 1, Id::strings_Cat_sm, 22}, {5, 2, Id::pads_Cat_sm, 0},
        {6, 2, Id::Winds_Cat_sm, 0},      {6, 0, Id::Brass_Cat_sm, 0},    {7, 1, Id::synth_Cat_sm, 0},
        {7, 0, Id::synth_Cat_sm, 0},      {7, 3, Id::synbass_Cat_sm, 0},  {8, 2, Id::Bass_cat_sm, 22},
        {8, 1, Id::Guitar_Cat_sm, 22},    {9, 2, Id::Perc_Cat_sm, 0},     {9, 9, Id::Drums_Cat_sm, 0},
        {10, 0, Id::Misc_Cat_sm, 0},
    };
    for (const Case& c : cases) {
        const auto tile = VtxPrgGridControl::CategoryTile(c.category, c.sub);
        EXPECT_EQ(tile.strip, Pictures::Get(c.strip)) << c.category << "/" << c.sub;
        EXPECT_EQ(tile.top, c.top) << c.category << "/" << c.sub;
        ASSERT_TRUE(tile.strip);
        EXPECT_LE(tile.top + 22, tile.strip->height());
    }
    for (int category : {11, -1})
        EXPECT_FALSE(VtxPrgGridControl::CategoryTile(category, 0).strip);
}

TEST(VtxPrgGridControl, PaintAsksOnlyForTheShownRows) {
    Grid g(8191);
    int cats = 0;
    g.grid.GetCatM = [&](int) {
        ++cats;
        return 1;
    };
    g.grid.SetValue(4000, true);
    render(g.grid);
    // 22 rows (the last cut by the bottom edge), three captions each.
    EXPECT_EQ(g.captions, 22 * 3);
    EXPECT_EQ(cats, 22);

    Grid empty(0);
    render(empty.grid);
    EXPECT_EQ(empty.captions, 0);
}

TEST(VtxPrgGridControl, CellFacesAndSelectionBars) {
    Grid g; // colour set 1: fixed column 333333, bar 696969, name base 141414, category base 0
    const int area = 3, head = 24;
    auto rowTop = [&](int row) { return head + row * 20; };
    g.grid.setRow(4);
    QImage image = render(g.grid);
    // Raised name and category faces: top edge base + 96; sunken: base - 96 (floored at 0).
    EXPECT_EQ(image.pixel(area + 100, rowTop(3)), qRgb(116, 116, 116));
    EXPECT_EQ(image.pixel(area + 231, rowTop(3)), qRgb(96, 96, 96));
    EXPECT_EQ(image.pixel(area + 100, rowTop(4)), qRgb(0, 0, 0));
    // The bar under the selected row's number; other rows show the fixed column.
    EXPECT_EQ(image.pixel(area + 2, rowTop(4) + 3), qRgb(0x69, 0x69, 0x69));
    EXPECT_EQ(image.pixel(area + 2, rowTop(5) + 3), qRgb(0x33, 0x33, 0x33));

    // A range shows as selected only while it is being extended or shown.
    g.grid.RowSel = 6;
    image = render(g.grid);
    EXPECT_EQ(image.pixel(area + 2, rowTop(5) + 3), qRgb(0x33, 0x33, 0x33));
    g.grid.MultiSelectON = true;
    image = render(g.grid);
    for (int row : {4, 5, 6})
        EXPECT_EQ(image.pixel(area + 2, rowTop(row) + 3), qRgb(0x69, 0x69, 0x69)) << row;
    EXPECT_EQ(image.pixel(area + 2, rowTop(7) + 3), qRgb(0x33, 0x33, 0x33));

    // Near the end the rows stop; the fixed column's lines still run down.
    g.grid.MultiSelectON = false;
    g.grid.TopIndex(120, false);
    image = render(g.grid);
    EXPECT_EQ(image.pixel(area + 150, rowTop(10) + 5), qRgb(0x0F, 0x0F, 0x0F));
    EXPECT_EQ(image.pixel(area + 10, rowTop(12)), qRgb(0x4D, 0x4D, 0x4D));

    // No rows: the fixed column's outline only, no row lines, no faces.
    Grid empty(0);
    image = render(empty.grid);
    EXPECT_EQ(image.pixel(area, rowTop(3)), qRgb(0x4D, 0x4D, 0x4D));
    EXPECT_EQ(image.pixel(area + 10, rowTop(1)), qRgb(0x33, 0x33, 0x33));
    EXPECT_EQ(image.pixel(area + 100, rowTop(0)), qRgb(0x0F, 0x0F, 0x0F));
    // Rows that fit: the strip is the rows' background.
    EXPECT_EQ(image.pixel(400 - 10, 200), qRgb(0x0F, 0x0F, 0x0F));
}

TEST(VtxPrgGridControl, GainingFocusSpeaksItsText) {
    ScopedValue on(Speech_Module::SpeechON, true);
    ScopedValue last(Speech_Module::Texttospeech);
    QStringList spoken;
    ScopedValue speaker(Speech_Module::Speaker, [&](const QString& t) { spoken << t; });
    Grid g;
    g.grid.iTalk = QStringLiteral("Program list");
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&g.grid, &in);
    // Focus changes in a burst end in one utterance, after the talk timer.
    ASSERT_TRUE(TestSupport::WaitFor([] { return !Speech_Module::TalkPending(); }, 5000));
    EXPECT_EQ(spoken, QStringList{QStringLiteral("Program list")});
}
