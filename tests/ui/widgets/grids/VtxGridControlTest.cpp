#include "ui/widgets/grids/VtxGridControl.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "support/CanvasEvents.h"
#include "support/GridEvents.h"
#include "support/ManualTime.h"
#include "support/ScopedValue.h"
#include "support/WaitFor.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/skin/Speech_Module.h"

#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A grid whose drag-outs are recorded instead of run.
struct Grid : VtxGridControl {
    struct DragOut {
        QByteArray payload;
        QRect band;
    };
    std::vector<DragOut> drags;
    void runDrag(std::unique_ptr<QMimeData> data, const QRect& band) override {
        drags.push_back({data->data(QString::fromLatin1(kDragType)), band});
    }
};

// A bank list as the librarian lays it out: 400 x 404 at (10, 30), a 24-pixel
// heading, 20-pixel rows (19 whole rows in view), columns 40, 160 and 100.
struct Bank {
    QWidget window;
    Grid* grid;
    std::vector<std::pair<int, int>> asked; // cells the paint asked for
    explicit Bank(int rows = 100, bool multi = false) {
        grid = new Grid;
        grid->setParent(&window);
        grid->setGeometry(10, 30, 400, 404);
        grid->HeadHeight = 24;
        grid->RowHeight = 20;
        grid->DisplayType = 2;
        grid->MultiSelect = multi;
        grid->Initialize(40, 160, 100, 3, qRgb(0x14, 0x16, 0x18));
        grid->SetCustomColors(1, false);
        grid->ChangeMode(0, {}, rows, QStringLiteral("Bank A"));
        grid->GetCaption = [this](int value, int column) {
            asked.emplace_back(value, column);
            return column == 1 ? QStringLiteral("Name %1").arg(value) : QString::number(value);
        };
        grid->GetDragType = [] { return QStringLiteral("Program"); };
    }
    Grid& g() { return *grid; }
    static int slotY(int slot) { return 24 + 20 * slot + 10; }
};

std::vector<std::pair<int, int>> changes(const QSignalSpy& spy) {
    std::vector<std::pair<int, int>> out;
    for (const auto& args : spy)
        out.emplace_back(args.at(0).toInt(), args.at(1).toInt());
    return out;
}

using Pairs = std::vector<std::pair<int, int>>;

void contextClick(QWidget& w, int x, int y) {
    CanvasEvents::press(w, x, y, Qt::RightButton);
    CanvasEvents::release(w, x, y, Qt::RightButton);
}

} // namespace

TEST(VtxGridControl, RowValuesAndSetValue) {
    Bank bank(10);
    Grid& g = bank.g();
    EXPECT_EQ(g.GetValue(), -1);
    const std::pair<int, int> mode0[] = {{0, -1}, {11, -1}, {10, 9}, {1, 0}, {-5, -1}};
    for (const auto& [value, row] : mode0) {
        g.SetValue(value, false);
        EXPECT_EQ(g.Row, row) << value;
        EXPECT_EQ(g.GetValue(), row < 0 ? -1 : value) << value;
    }
    // A value list, duplicates included: the first row holding the value.
    g.ChangeMode(1, {4096, 4100, 4100, 4097}, 4, QStringLiteral("Bank B"));
    g.SetValue(4100, false);
    EXPECT_EQ(g.Row, 1);
    EXPECT_EQ(g.GetValue(), 4100);
    g.SetValue(5000, false);
    EXPECT_EQ(g.GetValue(), -1);
    // More rows asked than values given: the rows are the values.
    g.ChangeMode(1, {7, 8}, 5, QString());
    EXPECT_EQ(g.getRows(), 2);
    // Another value-list mode keeps the list; rows it doesn't reach have no value.
    g.ChangeMode(2, {}, 4, QString());
    g.setRow(3);
    EXPECT_EQ(g.rowValue(1), 8);
    EXPECT_EQ(g.GetValue(), -1);
}

TEST(VtxGridControl, HitTestsFollowThePaintedColumnsAndRows) {
    Bank bank(30);
    Grid& g = bank.g();
    // The body starts 3 pixels in: column 0 is x 3..42, 1 is 43..202, 2 is 203..302.
    const std::pair<int, int> columns[] = {{0, -1},  {2, -1},  {3, 0},   {42, 0},   {43, 1},
                                           {202, 1}, {203, 2}, {302, 2}, {303, -1}, {380, -1}};
    for (const auto& [x, column] : columns)
        EXPECT_EQ(g.GetCurCol(x), column) << x;
    g.ColWidth[1] = 0; // a hidden column takes no pixel
    EXPECT_EQ(g.GetCurCol(43), 2);
    const std::pair<int, int> rows[] = {{24, 0}, {43, 0}, {44, 1}, {403, 18}, {2000, 29}};
    for (const auto& [y, row] : rows)
        EXPECT_EQ(g.GetCurRow(y), row) << y;
    Bank empty(0);
    EXPECT_EQ(empty.g().GetCurRow(50), -1);
}

TEST(VtxGridControl, PressesSelectAndReport) {
    Bank bank(30);
    Grid& g = bank.g();
    QSignalSpy changed(&g, &VtxGridControl::ValueChanged), pops(&g, &VtxGridControl::Pop);
    QSignalSpy header(&g, &VtxGridControl::PopHeader);

    CanvasEvents::click(g, 100, Bank::slotY(3));
    EXPECT_EQ(changes(changed), (Pairs{{4, 1}}));
    contextClick(g, 250, Bank::slotY(5));
    EXPECT_EQ(changes(changed), (Pairs{{4, 1}, {6, 2}}));
    ASSERT_EQ(pops.count(), 1);
    EXPECT_EQ(pops.at(0), (QVariantList{6, 2, 250, Bank::slotY(5)}));
    // The heading reports the selected row index and selects nothing.
    CanvasEvents::click(g, 100, 10);
    EXPECT_EQ(header.count(), 1);
    EXPECT_EQ(header.at(0).at(0).toInt(), 5);
    EXPECT_EQ(changed.count(), 2);
    // Below the last row: the last row.
    Bank small(3);
    QSignalSpy smallChanged(&small.g(), &VtxGridControl::ValueChanged);
    CanvasEvents::click(small.g(), 100, Bank::slotY(10));
    EXPECT_EQ(changes(smallChanged), (Pairs{{3, 1}}));
    // An empty grid selects nothing and says so.
    Bank empty(0);
    QSignalSpy emptyChanged(&empty.g(), &VtxGridControl::ValueChanged);
    CanvasEvents::click(empty.g(), 100, Bank::slotY(0));
    EXPECT_EQ(changes(emptyChanged), (Pairs{{-1, 1}}));
}

TEST(VtxGridControl, DoubleClicksAreCloseQuickPressesOnTheRowsOfOneGrid) {
    struct Case {
        const char* what;
        int dx, dy;
        bool doubleClick;
    } cases[] = {
        {"4 pixels apart", 4, -4, true},
        {"5 pixels across", 5, 0, false},
        {"5 pixels down", 0, 5, false},
    };
    for (const Case& c : cases) {
        Bank bank(30);
        QSignalSpy doubles(&bank.g(), &VtxGridControl::Double_Click);
        QSignalSpy changed(&bank.g(), &VtxGridControl::ValueChanged);
        CanvasEvents::click(bank.g(), 100, 100);
        CanvasEvents::click(bank.g(), 100 + c.dx, 100 + c.dy);
        EXPECT_EQ(doubles.count(), c.doubleClick ? 1 : 0) << c.what;
        EXPECT_EQ(changed.count(), c.doubleClick ? 1 : 2) << c.what;
    }

    // A wheel step between the presses moves the rows: no double click.
    Bank bank(100);
    Grid& g = bank.g();
    QSignalSpy doubles(&g, &VtxGridControl::Double_Click);
    CanvasEvents::click(g, 100, 100);
    GridEvents::hover(g, 100, 100);
    GridEvents::wheelAt(g, 100, 100, true);
    CanvasEvents::click(g, 100, 100);
    EXPECT_EQ(doubles.count(), 0);

    // Two quick presses on the scroll strip open nothing.
    CanvasEvents::click(g, 390, 300);
    CanvasEvents::click(g, 390, 300);
    EXPECT_EQ(doubles.count(), 0);

    // Each grid times its own presses.
    Bank other(100);
    QSignalSpy otherDoubles(&other.g(), &VtxGridControl::Double_Click);
    CanvasEvents::click(g, 100, 200);
    CanvasEvents::click(other.g(), 100, 200);
    EXPECT_EQ(otherDoubles.count(), 0);
    CanvasEvents::click(g, 101, 201);
    EXPECT_EQ(doubles.count(), 1);
}

TEST(VtxGridControl, AClosePressAfterTheDoubleClickTimeIsAFirstPress) {
    TestSupport::ManualTime time;
    Bank bank(30);
    Grid& g = bank.g();
    QSignalSpy doubles(&g, &VtxGridControl::Double_Click), changed(&g, &VtxGridControl::ValueChanged);
    CanvasEvents::click(g, 100, Bank::slotY(2));
    EXPECT_TRUE(g.doubleClickArmed());
    time.Advance(VtxGridControl::kDoubleClickMs - 1);
    EXPECT_TRUE(g.doubleClickArmed()) << "still within the time";
    time.Advance(1);
    EXPECT_FALSE(g.doubleClickArmed());
    // Meanwhile the keys moved the selection; the press selects its row again.
    CanvasEvents::key(g, Qt::Key_Down);
    CanvasEvents::click(g, 100, Bank::slotY(2));
    EXPECT_EQ(doubles.count(), 0);
    EXPECT_EQ(changes(changed), (Pairs{{3, 1}, {4, 1}, {3, 1}}));
    // And it starts a double click of its own.
    CanvasEvents::click(g, 100, Bank::slotY(2));
    EXPECT_EQ(doubles.count(), 1);
}

TEST(VtxGridControl, ArrowKeysStepTheSelectionAndPageTheList) {
    Bank bank(40);
    Grid& g = bank.g();
    QSignalSpy changed(&g, &VtxGridControl::ValueChanged);
    EXPECT_TRUE(CanvasEvents::key(g, Qt::Key_Up)); // no selection: nothing
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(CanvasEvents::key(g, Qt::Key_Down));
    EXPECT_TRUE(CanvasEvents::key(g, Qt::Key_Right));
    EXPECT_TRUE(CanvasEvents::key(g, Qt::Key_Left));
    EXPECT_EQ(changes(changed), (Pairs{{1, 1}, {2, 1}, {1, 1}}));
    CanvasEvents::key(g, Qt::Key_Up); // row 0: nothing
    EXPECT_EQ(changed.count(), 3);

    // The list moves by pages of 19 rows.
    g.SetValue(19, false);
    CanvasEvents::key(g, Qt::Key_Down);
    EXPECT_EQ(g.indexTop(), 19);
    EXPECT_EQ(g.Value, 19) << "the thumb follows the list";
    g.SetValue(40, true);
    EXPECT_EQ(g.indexTop(), 38);
    changed.clear();
    CanvasEvents::key(g, Qt::Key_Down); // the last row stays and is reported again
    EXPECT_EQ(changes(changed), (Pairs{{40, 1}}));

    // Other keys go to the host, whose answer counts.
    QStringList keys;
    g.Key_Down = [&](const QString& k) {
        keys << k;
        return k == QStringLiteral("a");
    };
    EXPECT_TRUE(CanvasEvents::key(g, Qt::Key_A, QStringLiteral("a")));
    EXPECT_FALSE(CanvasEvents::key(g, Qt::Key_B, QStringLiteral("b")));
    EXPECT_EQ(keys, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));

    // With no rows, down reports no selection and up does nothing.
    Bank empty(0);
    QSignalSpy emptyChanged(&empty.g(), &VtxGridControl::ValueChanged);
    CanvasEvents::key(empty.g(), Qt::Key_Up);
    CanvasEvents::key(empty.g(), Qt::Key_Down);
    EXPECT_EQ(changes(emptyChanged), (Pairs{{-1, 1}}));
}

TEST(VtxGridControl, ShiftDragSelectsARangeThatDragsOut) {
    Bank bank(30, true);
    Grid& g = bank.g();
    QSignalSpy changed(&g, &VtxGridControl::ValueChanged), pops(&g, &VtxGridControl::Pop);
    GridEvents::press(g, 100, Bank::slotY(9), Qt::ShiftModifier);
    GridEvents::drag(g, 100, Bank::slotY(7), Qt::ShiftModifier);
    GridEvents::drag(g, 100, Bank::slotY(5), Qt::ShiftModifier);
    GridEvents::release(g, 100, Bank::slotY(5), Qt::ShiftModifier);
    EXPECT_EQ(g.Selected(), (std::vector<int>{6, 7, 8, 9, 10}));
    EXPECT_EQ(changed.count(), 0);

    // A contextual press keeps the range and names its anchor.
    contextClick(g, 250, Bank::slotY(15));
    ASSERT_EQ(pops.count(), 1);
    EXPECT_EQ(pops.at(0), (QVariantList{10, 2, 250, Bank::slotY(15)}));
    EXPECT_EQ(g.Selected().size(), 5u);

    // A press inside the range drags it out: a row-high band around the pointer, in the window.
    CanvasEvents::click(g, 100, Bank::slotY(6));
    ASSERT_EQ(g.drags.size(), 1u);
    EXPECT_EQ(g.drags[0].payload, QByteArray("Program"));
    EXPECT_EQ(g.drags[0].band, QRect(10, 30 + Bank::slotY(6) - 10, 400, 20));
    EXPECT_EQ(changed.count(), 0);
    // The next press inside it collapses the range to its row.
    CanvasEvents::click(g, 100, Bank::slotY(6));
    EXPECT_EQ(g.Selected(), (std::vector<int>{7}));
    EXPECT_EQ(changes(changed), (Pairs{{7, 1}}));

    // Arrow keys do nothing in a range grid, and are taken.
    EXPECT_TRUE(CanvasEvents::key(g, Qt::Key_Down));
    EXPECT_EQ(g.Selected(), (std::vector<int>{7}));

    g.SelectAll();
    EXPECT_EQ(g.Selected().size(), 30u);
    EXPECT_EQ(g.Selected().front(), 1);
    EXPECT_EQ(g.Selected().back(), 30);
}

TEST(VtxGridControl, TheWheelScrollsOneRowAndStopsWithTheLastRowInView) {
    struct Case {
        int rows;
        int lastTop;
    } cases[] = {{19, 0}, {20, 1}, {21, 2}, {2560, 2541}};
    for (const Case& c : cases) {
        Bank bank(c.rows);
        Grid& g = bank.g();
        EXPECT_EQ(g.i_ScrollON(), c.rows > 19) << c.rows;
        for (int x : {100, 395}) { // over the rows and over the strip alike
            GridEvents::hover(g, x, 200);
            for (int i = 0; i < 3; ++i)
                EXPECT_TRUE(GridEvents::wheelAt(g, x, 200, false));
            EXPECT_EQ(g.indexTop(), 0) << c.rows;
            for (int i = 0; i < c.lastTop + 3 && i < 3000; ++i)
                GridEvents::wheelAt(g, x, 200, true);
            EXPECT_EQ(g.indexTop(), c.lastTop) << c.rows << " at x " << x;
            EXPECT_EQ(g.Value, c.lastTop) << c.rows;
            CanvasEvents::render(g);
            EXPECT_EQ(g.Max, c.lastTop) << c.rows;
            for (int i = 0; i < c.lastTop + 3 && i < 3000; ++i)
                GridEvents::wheelAt(g, x, 200, false);
        }
    }
}

TEST(VtxGridControl, DraggingTheThumbReachesBothEnds) {
    Bank bank(100);
    Grid& g = bank.g();
    const int thumb = Pictures::SuvTmb()->height();
    const int lastTop = 81;
    struct Step {
        int y;
        int top;
    } steps[] = {
        {404, lastTop},                                         // below the track
        {24 + thumb / 2, 0},                                    // the middle of the thumb at the top
        {0, 0},                                                 // above the track
        {404 - thumb / 2, lastTop},                             // at the bottom
        {24 + thumb / 2 + (404 - 24 - thumb) / 2, lastTop / 2}, // half way
    };
    CanvasEvents::press(g, 395, 200);
    for (const Step& s : steps) {
        CanvasEvents::drag(g, 395, s.y);
        EXPECT_EQ(g.indexTop(), s.top) << s.y;
        EXPECT_EQ(g.Value, s.top) << s.y;
    }
    CanvasEvents::release(g, 395, 100);

    // The list scrolled by other means; a new drag to the top still gets there.
    CanvasEvents::press(g, 395, 200);
    CanvasEvents::drag(g, 395, 0);
    CanvasEvents::release(g, 395, 0);
    GridEvents::hover(g, 100, 100);
    GridEvents::wheelAt(g, 100, 100, true);
    EXPECT_EQ(g.indexTop(), 1);
    CanvasEvents::press(g, 395, 200);
    CanvasEvents::drag(g, 395, 0);
    EXPECT_EQ(g.indexTop(), 0);
    CanvasEvents::release(g, 395, 0);

    // A list one row too long, or a control shorter than the thumb, divides by nothing.
    for (int h : {24 + 19 * 20 + 1, 30}) {
        Bank odd(20);
        odd.g().resize(400, h);
        CanvasEvents::press(odd.g(), 395, h - 2);
        CanvasEvents::drag(odd.g(), 395, h - 1);
        CanvasEvents::drag(odd.g(), 395, 5);
        CanvasEvents::release(odd.g(), 395, 5);
        EXPECT_GE(odd.g().indexTop(), 0);
        EXPECT_LE(odd.g().indexTop(), odd.g().lastTop());
        CanvasEvents::render(odd.g());
    }
}

TEST(VtxGridControl, ContentChangesKeepSelectionAndScrollInsideTheRows) {
    Bank bank(100);
    Grid& g = bank.g();
    g.SetValue(90, true);
    EXPECT_EQ(g.indexTop(), 76);
    g.setRows(50);
    EXPECT_EQ(g.GetValue(), -1) << "the selected row is gone";
    EXPECT_EQ(g.indexTop(), 31) << "the last rows are in view";
    g.SetValue(10, false);
    g.setRows(60);
    EXPECT_EQ(g.GetValue(), 10);
    // A host writing Rows directly never gets a value beyond them.
    g.Rows = 5;
    EXPECT_EQ(g.GetValue(), -1);

    g.ChangeMode(0, {}, 200, QStringLiteral("Bank C"));
    EXPECT_EQ(g.indexTop(), 0);
    EXPECT_EQ(g.Value, 0);
    EXPECT_EQ(g.GetValue(), -1);

    g.ResizeMe(400, 0);
    EXPECT_EQ(g.height(), 384);
}

TEST(VtxGridControl, GettingTheFocusSpeaksItsText) {
    QStringList spoken;
    ScopedValue on(Speech_Module::SpeechON, true);
    ScopedValue speaker(Speech_Module::Speaker, [&](const QString& t) { spoken << t; });
    QWidget window;
    auto* g = new VtxGridControl(&window);
    g->iTalk = QStringLiteral("Bank list");
    // Not shown: a window manager's activation would focus the grid a second time.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(g, &in);
    // Focus changes in a burst end in one utterance, after the talk timer.
    ASSERT_TRUE(TestSupport::WaitFor([] { return !Speech_Module::TalkPending(); }, 5000));
    EXPECT_EQ(spoken, QStringList{QStringLiteral("Bank list")});
}

TEST(VtxGridControl, ButtonCellsShowTheSelectedRangePressed) {
    Bank bank(30, true);
    Grid& g = bank.g();
    GridEvents::press(g, 100, Bank::slotY(2), Qt::ShiftModifier);
    GridEvents::drag(g, 100, Bank::slotY(3), Qt::ShiftModifier);
    GridEvents::release(g, 100, Bank::slotY(3), Qt::ShiftModifier);
    // A key without Shift ends the Shift state; the range is still the selection and still shows.
    CanvasEvents::key(g, Qt::Key_A, QStringLiteral("a"));
    bank.asked.clear();
    const QImage image = CanvasEvents::render(g);

    // Scheme 1: cells of grey 20; column 1's faces start at x 3 + 40.
    const int faceX = 43;
    auto faceTop = [](int slot) { return 24 + 20 * slot; };
    for (int slot : {2, 3})
        EXPECT_EQ(image.pixel(faceX + 30, faceTop(slot) + 5), qRgb(32, 32, 32)) << "pressed " << slot;
    for (int slot : {1, 4}) {
        EXPECT_EQ(image.pixel(faceX + 30, faceTop(slot) + 5), qRgb(37, 37, 37)) << "raised " << slot;
        EXPECT_EQ(image.pixel(faceX + 30, faceTop(slot)), qRgb(116, 116, 116)) << "raised " << slot;
    }
    // The selection bar under column 0, the fixed column's frame in the grid colour.
    EXPECT_EQ(image.pixel(3 + 20, faceTop(2) + 1), QColor(0x69, 0x69, 0x69).rgb());
    EXPECT_EQ(image.pixel(3 + 20, faceTop(1) + 1), QColor(0x33, 0x33, 0x33).rgb());
    EXPECT_EQ(image.pixel(3 + 39, faceTop(6) + 3), QColor(0x4D, 0x4D, 0x4D).rgb());

    // Only the rows in view were asked for, by value.
    ASSERT_FALSE(bank.asked.empty());
    int lowest = 1 << 30, highest = -1;
    for (const auto& [value, column] : bank.asked) {
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_EQ(lowest, 1);
    EXPECT_LE(highest, 21);
}

TEST(VtxGridControl, HeadingBodyAndStripOfEachPaintMode) {
    struct Case {
        int mode;
        bool verticalLine; // between columns 1 and 2
        bool outline;      // at the body's left edge below column 0's frame
    } cases[] = {{0, true, true}, {1, true, true}, {2, false, true}, {3, false, false}};
    for (const Case& c : cases) {
        Bank bank(100);
        Grid& g = bank.g();
        g.DisplayType = c.mode;
        auto up = std::make_shared<Picture>(50, 10), down = std::make_shared<Picture>(50, 10);
        up->graphics().setForeColor(qRgb(0, 200, 0));
        up->graphics().fillRect(0, 0, 50, 10);
        down->graphics().setForeColor(qRgb(200, 0, 0));
        down->graphics().fillRect(0, 0, 50, 10);
        g.GetPicUp = [&](int, int) { return up; };
        g.GetPicDn = [&](int, int) { return down; };
        g.SetValue(2, false);
        const QImage image = CanvasEvents::render(g);
        const QRgb grid = QColor(0x4D, 0x4D, 0x4D).rgb();
        // Heading: grey lines 9 + 5y from y 2.
        EXPECT_EQ(image.pixel(300, 3), qRgb(14, 14, 14)) << c.mode;
        // The vertical line at the right of column 1 (body x 200).
        EXPECT_EQ(image.pixel(203, 24 + 30) == grid, c.verticalLine) << c.mode;
        EXPECT_EQ(image.pixel(203 - 1, 24 + 30) == grid, false) << c.mode;
        if (c.mode == 3) {
            EXPECT_EQ(image.pixel(100, 100), qRgb(0x14, 0x16, 0x18)) << "the buffer's background";
        }
        if (c.mode == 1) {
            // Pictures at column 1's text position (x 3 + 44), pressed for the selected row.
            EXPECT_EQ(image.pixel(3 + 44 + 5, 24 + 25), qRgb(200, 0, 0));
            EXPECT_EQ(image.pixel(3 + 44 + 5, 24 + 45), qRgb(0, 200, 0));
        }
        // The strip: the track's shading and the thumb at the top.
        EXPECT_EQ(image.pixel(400 - 17 + 8, 400), qRgb(53 - 24, 53 - 24, 62 - 24)) << c.mode;
        EXPECT_EQ(image.pixel(400 - 17, 400), qRgb(0x38, 0x3A, 0x41)) << c.mode;
        EXPECT_EQ(image.pixel(400 - 17 + 8, 24 + 16), Pictures::SuvTmb()->pixel(8, 16)) << c.mode;
    }

    // A grid whose rows fit has a plain strip; with no heading the body starts at the top.
    Bank fits(10);
    fits.g().HeadHeight = 0;
    fits.g().DisplayType = 0;
    const QImage image = CanvasEvents::render(fits.g());
    EXPECT_EQ(image.pixel(400 - 10, 300), QColor(0x0F, 0x0F, 0x0F).rgb());
    EXPECT_EQ(image.pixel(3, 0), QColor(0x4D, 0x4D, 0x4D).rgb());
    EXPECT_EQ(image.pixel(3 + 100, 20), QColor(0x4D, 0x4D, 0x4D).rgb()) << "row line";
    EXPECT_NE(image.pixel(3 + 100, 10 * 20 + 20), QColor(0x4D, 0x4D, 0x4D).rgb()) << "no line under no row";
}

TEST(VtxGridControl, ColourSchemes) {
    VtxGridControl g;
    g.SetCustomColors(8, false);
    EXPECT_EQ(g.ColorFixBack, QColor(0x00, 0x00, 0x00).rgb());
    EXPECT_EQ(g.ColorFixFore, QColor(0xDD, 0xBB, 0xFF).rgb());
    EXPECT_EQ(g.ColorBack, QColor(0x0F, 0x0F, 0x0F).rgb());
    EXPECT_EQ(g.ColorFore, QColor(0xD7, 0xFF, 0xFF).rgb());
    EXPECT_EQ(g.ColorForeCatM, QColor(0xD8, 0xD8, 0xD8).rgb());
    EXPECT_EQ(g.ColorGrid, QColor(0x4F, 0x4F, 0x4F).rgb());
    EXPECT_EQ(g.RGB_C[1], (std::array<int, 3>{0x15, 0x17, 0x26}));
    EXPECT_EQ(g.RGB_C[2], (std::array<int, 3>{0x31, 0x31, 0x31}));
    EXPECT_EQ(g.ColorSel, QColor(0x31, 0x38, 0x46).rgb());
    EXPECT_EQ(g.ColorForeSel, QColor(0xFF, 0xFF, 0xD2).rgb());
}
