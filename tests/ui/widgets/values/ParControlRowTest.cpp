/*
 * Tests a row of sixteen controls handled by a single widget. The pointer's x picks a cell through
 * FindIndex, a press makes that control current in CUR, and keys then act on it; reports carry the
 * control's index and the new value. SetValue stores and shows without reporting, PutValue reports
 * without storing, and Increment does both. SendRow builds the row in its two forms, in decibels
 * or in percent.
 */
#include "ui/widgets/values/ParControlRow.h"

#include "state/Win_Manage_Module.h"
#include "support/CanvasEvents.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "support/GridEvents.h"
#include "support/ScopedValue.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The master effects window's aux send row (multi: caption type 69, Max 100, no effect captions).
struct SendRow {
    ParControlRow row;
    QSignalSpy changed{&row, &ParControlRow::ValueChanged};
    ScopedValue<std::array<int, 11>> prefs{Win_Manage_Module::Pref_Control};
    explicit SendRow(bool multi = false) {
        Win_Manage_Module::Pref_Control[0] = 1;
        Win_Manage_Module::Pref_Control[2] = 0;
        row.resize(multi ? 940 : 944, multi ? 94 : 114);
        // NumbOfControls is the highest index, so 15 means sixteen cells, and 16 times 59 gives
        // the width of 944.
        row.CntType = 3, row.NumbOfControls = 15, row.CWidth = 52, row.Cwspace = 59, row.ValueLabWidth = 50;
        row.Min = -1, row.Max = multi ? 100 : 120, row.ParamType = 3, row.Caption = "Send";
        row.ifAux = 13, row.HadTop = true, row.HasBottom = true, row.hasFx = !multi, row.AuxNo = 1;
        row.Initialize();
        if (multi)
            row.CaptionType = 69;
    }
    // Pairs of control index and value, emptied on reading so that each check sees only what is
    // new.
    QList<QPair<int64_t, int64_t>> reports() {
        QList<QPair<int64_t, int64_t>> r;
        for (const auto& args : changed)
            r << qMakePair(args.at(0).value<int64_t>(), args.at(1).value<int64_t>());
        changed.clear();
        return r;
    }
};

} // namespace

TEST(ParControlRow, SendRowsShowTheirValuesAsTheWindowsRead) {
    SendRow master;
    EXPECT_EQ(master.row.KnLeft, 1);
    EXPECT_EQ(master.row.CapLeft, 16);
    EXPECT_EQ(master.row.Offset, 1);
    struct Case {
        bool multi;
        int64_t value;
        const char* text;
    };
    // A value from outside the range (a 16-bit level the instrument sent)
    // shows as the range's nearer end, as the knob stands.
    const Case cases[] = {{false, -1, "PRG"},    {false, 0, "-96 dB"},  {false, 96, "0 dB"},
                          {false, 120, "24 dB"}, {false, 121, "24 dB"}, {false, -2, "PRG"},
                          {true, -1, "PRG"},     {true, 50, "50%"},     {true, 0, "0%"},
                          {true, 100, "100%"},   {true, 19025, "100%"}, {true, -300, "PRG"}};
    // In the decibel row 96 is the zero point, so 0 reads -96 dB and 120 reads 24 dB; in the
    // percent row the number itself is the text. Min, -1, reads PRG in both.
    for (const Case& c : cases) {
        SendRow r(c.multi);
        r.row.SetValue(3, c.value);
        EXPECT_EQ(r.row.ValueLabel[3], c.text) << c.value;
    }
    master.row.SetValue(3, 96);
    master.row.SetValue(3, 200);
    EXPECT_EQ(master.row.mValue[3], 200) << "the value is kept as it came";
    // Only the shown value is limited to Max.
    EXPECT_EQ(master.row.shownValue(3), 120);
    master.row.SetValue(40, 5); // no such control: nothing
    EXPECT_TRUE(master.reports().isEmpty());
}

TEST(ParControlRow, PressesFindTheirCellAndKeysStepTheControlPressed) {
    SendRow r;
    struct Hit {
        int x;
        int64_t index;
    };
    // Cell 3 starts at x 177 but answers only further in: 184 gives -1 and 185 gives 3. Index 15
    // is the last, so the place where a 16 would be gives -1 too.
    for (const Hit h : {Hit{59 * 3 + 7, -1}, Hit{59 * 3 + 8, 3}, Hit{0, -1}, Hit{8, 0}, Hit{59 * 15 + 20, 15},
                        Hit{59 * 16 + 20, -1}})
        EXPECT_EQ(r.row.FindIndex(h.x), h.index) << h.x;

    r.row.SetValue(2, 50);
    CanvasEvents::press(r.row, 59 * 2 + 20, 40);
    CanvasEvents::release(r.row, 59 * 2 + 20, 40);
    CanvasEvents::key(r.row, Qt::Key_Up);
    CanvasEvents::key(r.row, Qt::Key_Down);
    CanvasEvents::key(r.row, Qt::Key_Down);
    EXPECT_EQ(r.reports(), (QList<QPair<int64_t, int64_t>>{{2, 49}, {2, 50}, {2, 51}}))
        << "up lowers, down raises";

    // After a press in a gap no control is current: keys touch nothing.
    CanvasEvents::press(r.row, 59 * 4 + 2, 40);
    EXPECT_EQ(r.row.CUR, -1);
    CanvasEvents::key(r.row, Qt::Key_Down);
    EXPECT_TRUE(r.reports().isEmpty());

    r.row.dBt[5] = 1;
    r.row.mValue[5] = 99;
    // Starting from 99, the first step stores and reports 100 and the second has nowhere to go,
    // though the row's Max is 120.
    r.row.Increment(5, 1);
    r.row.Increment(5, 1);
    EXPECT_EQ(r.reports(), (QList<QPair<int64_t, int64_t>>{{5, 100}})) << "a percent control stops at 100";
    r.row.PutValue(1, 121);
    EXPECT_TRUE(r.reports().isEmpty());
    r.row.PutValue(1, 7);
    EXPECT_EQ(r.reports(), (QList<QPair<int64_t, int64_t>>{{1, 7}}));
    EXPECT_EQ(r.row.mValue[1], 0) << "PutValue leaves the value to the window's echo";
    EXPECT_FALSE(GridEvents::wheelAt(r.row, 59 + 20, 40, true));
    EXPECT_TRUE(r.reports().isEmpty()) << "the hosts' rows leave the wheel to their window";
}

TEST(ParControlRow, KnobDragsAndEffectCaptionClicks) {
    SendRow r;
    QSignalSpy fx(&r.row, &ParControlRow::Click_FX);
    r.row.SetValue(6, 60);
    const int L = 59 * 6;
    // y 50 is on the knob; further down, y 16 and 20 lie in the effect caption's band and y 30
    // does not.
    CanvasEvents::press(r.row, L + 26, 50);
    CanvasEvents::drag(r.row, L + 29, 46); // 4 up, 3 right: one step per pixel with Max 120
    // The start of 60 plus 4 plus 3.
    EXPECT_EQ(r.reports(), (QList<QPair<int64_t, int64_t>>{{6, 67}}));
    CanvasEvents::release(r.row, L + 29, 46);
    EXPECT_EQ(fx.count(), 0);

    CanvasEvents::press(r.row, L + 20, 16);
    CanvasEvents::drag(r.row, L + 20, 0);
    EXPECT_TRUE(r.reports().isEmpty()) << "the knob does not move under the effect caption";
    CanvasEvents::release(r.row, L + 20, 30);
    EXPECT_EQ(fx.count(), 0) << "released outside the band";
    CanvasEvents::press(r.row, L + 20, 16);
    CanvasEvents::release(r.row, L + 20, 20);
    ASSERT_EQ(fx.count(), 1);
    EXPECT_EQ(fx[0][0].value<int64_t>(), 6);
}

TEST(ParControlRow, GalleryShowsBothSendRows) {
    QWidget panel;
    panel.resize(944, 210);
    // The rows become children of the panel but live on the stack, so they must be destroyed
    // before it. Declared the other way round, the panel would try to delete them itself.
    SendRow master, multi(true);
    master.row.setParent(&panel);
    master.row.move(0, 0);
    multi.row.setParent(&panel);
    multi.row.move(0, 114);
    // Spreads the values from -1 to 119 and from -1 to 89, so PRG and ordinary levels both appear.
    for (int i = 0; i <= 15; ++i) {
        master.row.SetValue(i, i * 8 - 1);
        multi.row.SetValue(i, i * 6 - 1);
    }
    panel.show();
    const QImage image = Gallery::Render(panel, QStringLiteral("ParControlRow"));
    ExpectNoTextCut(&panel);
    EXPECT_EQ(image.size(), QSize(944, 210));
    EXPECT_EQ(image.pixel(59 + 56, 60), qRgb(0, 0, 0)) << "separator after cell 0";
}
