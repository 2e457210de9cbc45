/*
 * Drives the side panels of the main window on their own, with no main window and no instrument
 * behind them. The first test builds the category buttons and the two view bars and compares their
 * places with fixed rectangles; the other two put the channel picker and the zone strip on a plain
 * host widget. Clicks are synthetic, and signal spies catch what a panel reports, so a test reads
 * the number handed on and not its effect. The category names are shared state and are kept for
 * the length of the first test.
 */
#include "windows/frame/CategoryControl.h"
#include "windows/main/ChannelCon.h"
#include "windows/main/FrameViewPrgControl.h"
#include "windows/main/FrameViewStpControl.h"
#include "windows/main/ZoneArrayCont.h"

#include "windows/frame/YOXSearchCombo.h"
#include "model/NQ1_Program_Setup_Module.h"
#include "model/Program_Banks_Module.h"
#include "support/CanvasEvents.h"
#include "support/ScopedValue.h"
#include "ui/widgets/canvas/ZoneSummaryClass.h"
#include "ui/widgets/grids/LscrollClass.h"
#include "ui/widgets/values/ButtonChanClass.h"
#include "ui/widgets/values/Button_Class.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(SidePanels, ButtonsStandInTwoOrThreeColumnsAndReportWhatTheyStandFor) {
    ScopedValue keep(Program_Banks_Module::CategoryPrg_M);
    NQ1_Program_Setup_Module::Category_NQS_Load();
    CategoryControl cats;
    EXPECT_EQ(cats.size(), QSize(316, 168));
    struct Placed {
        int index;
        const char* caption;
        QRect at;
    };
    // Numbers 1 to 9 run three to a row: columns at x 12, 112 and 212, rows 36 pixels apart from y
    // 24. Button 9 is in column (9 - 1) % 3 = 2 and row (9 - 1) / 3 = 2, so at 212, 96. Numbers 10
    // and 14 leave this rule and share the fourth row.
    const Placed buttons[] = {
        {1, "PIANO", {12, 24, 92, 25}},   {3, "CLAV", {212, 24, 92, 25}},
        {4, "ORGAN", {12, 60, 92, 25}},   {9, "DRUM / PERC", {212, 96, 92, 25}},
        {10, "MISC", {112, 132, 92, 25}}, {14, "FM", {212, 132, 88, 25}},
    };
    for (const Placed& b : buttons) {
        SCOPED_TRACE(b.caption);
        EXPECT_EQ(cats.BCat(b.index)->Caption, b.caption);
        EXPECT_EQ(cats.BCat(b.index)->geometry(), b.at);
        EXPECT_FALSE(cats.BCat(b.index)->isHidden());
    }
    for (int hidden : {11, 12, 13, 15, 20})
        EXPECT_TRUE(cats.BCat(hidden)->isHidden()) << hidden;
    // The hidden numbers above still have a button, while 0 has none, so a caller must test the
    // pointer before using it.
    EXPECT_EQ(cats.BCat(0), nullptr);
    QSignalSpy chosen(&cats, &CategoryControl::CategoryChosen);
    CanvasEvents::click(*cats.BCat(14), 5, 5);
    // Disabling the parent disables its buttons, so the click on button 4 must report nothing and
    // 14 stays the single choice.
    cats.setEnabled(false); // the channel picker is over it
    CanvasEvents::click(*cats.BCat(4), 5, 5);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0][0].toInt(), 14);

    FrameViewStpControl multis;
    EXPECT_EQ(multis.size(), QSize(316, 96));
    EXPECT_EQ(multis.BOrg(4)->geometry(), QRect(212, 60, 92, 25));
    EXPECT_EQ(multis.BUser->geometry(), QRect(12, 24, 92, 25));
    EXPECT_EQ(multis.SearchBox_mlt->pos(), QPoint(212, 60)) << "over the By ID button";
    QSignalSpy views(&multis, &FrameViewStpControl::ViewChosen);
    CanvasEvents::click(*multis.BOrg(3), 5, 5);
    ASSERT_EQ(views.size(), 1);
    EXPECT_EQ(views[0][0].toInt(), 3);

    FrameViewPrgControl programs;
    EXPECT_EQ(programs.ButSEARCHID->geometry(), QRect(212, 60, 92, 25));
    EXPECT_EQ(programs.ButSEARCHID->toolTip(), "Search by ID#");
    EXPECT_EQ(programs.SearchBox_prg->geometry(), QRect(96, -2, 191, 20));
}

TEST(ChannelPicker, PanelIsCentredButNeverLeftOf320AndClosesOnlyOutsideIt) {
    QWidget host;
    host.resize(1000, 608);
    ChannelCon picker(&host);
    struct Case {
        int width;
        int panelLeft;
    };
    // The panel is 267 wide. For 1000 that gives (1000 - 267) / 2 = 366 and for 909 it gives 321,
    // both rounded down; 906 would give 319, which is raised to 320.
    for (const Case c : {Case{906, 320}, Case{909, 321}, Case{1000, 366}}) {
        SCOPED_TRACE(c.width);
        picker.ShowMe(QSize(c.width, 608));
        EXPECT_EQ(picker.BarCan4->x(), c.panelLeft);
        // OK inside the panel, on the title's line, flush with the buttons' right edge.
        EXPECT_EQ(picker.ExitC->geometry(), QRect(c.panelLeft + 200, 120, 52, 20));
        EXPECT_EQ(picker.size(), QSize(c.width, 608));
    }
    // From button 4 to button 15 there are 281 pixels for 11 steps, which is no whole step, so a
    // top cannot be worked out from one fixed pitch.
    EXPECT_EQ(ChannelCon::ButtonTop(4), 248);
    EXPECT_EQ(ChannelCon::ButtonTop(15), 529);
    // ButtonTop counts from the top of the picker, the button's own y from the panel at 115.
    // Channels run from 0 to 15, and 16 gives null.
    EXPECT_EQ(picker.ChanBut(15)->y(), 529 - 115);
    EXPECT_EQ(picker.ChanBut(16), nullptr);
    // The heading's size is in pixels, as every drawn text of the window.
    picker.Lab->ensurePolished();
    EXPECT_EQ(picker.Lab->font().pixelSize(), 11);
    QSignalSpy chosen(&picker, &ChannelCon::ChannelChosen);
    CanvasEvents::click(*picker.ChanBut(4), 5, 5);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0][0].toInt(), 4);
    // One pixel inside the panel keeps it; its edge line closes it.
    CanvasEvents::press(picker, 367, 116);
    // Still open here also means that choosing channel 4 above did not close the picker.
    EXPECT_TRUE(picker.isVisibleTo(&host));
    CanvasEvents::press(picker, 366, 200);
    EXPECT_FALSE(picker.isVisibleTo(&host));
    picker.ShowMe(QSize(1000, 608));
    CanvasEvents::click(*picker.ExitC, 5, 5);
    EXPECT_FALSE(picker.isVisibleTo(&host));
}

TEST(ZoneStrip, LinesFollowTheZoneCountAndTheScrollBar) {
    QWidget host;
    ZoneArrayCont strip(&host);
    strip.resize(731, 100);
    host.show(); // resizes reach shown widgets
    const auto shown = [&] {
        int n = 0;
        for (int i = 0; i < ZoneArrayCont::kLines; ++i)
            n += strip.ZoneSum(i)->isVisibleTo(&strip) ? 1 : 0;
        return n;
    };
    const int pitch = ZoneArrayCont::kPitch;
    strip.ArrZones(1);
    EXPECT_EQ(shown(), 2);
    EXPECT_FALSE(strip.ScrollZn->isVisibleTo(&strip)) << "the last line's top lies inside the strip";
    strip.ArrZones(3);
    EXPECT_EQ(strip.ZoneSum(3)->y(), 90);
    EXPECT_EQ(strip.ZoneSum(3)->size(), QSize(700, 24));
    EXPECT_FALSE(strip.ScrollZn->isVisibleTo(&strip)) << "90 < 100";
    strip.ArrZones(4);
    EXPECT_TRUE(strip.ScrollZn->isVisibleTo(&strip)) << "120 >= 100";
    EXPECT_EQ(strip.ScrollZn->x(), 703);
    strip.ArrZones(-1);
    EXPECT_EQ(shown(), 0);
    EXPECT_FALSE(strip.ScrollZn->isVisibleTo(&strip));

    // A summary of 16 zones: every line, scrolled by whole lines.
    std::vector<std::array<int64_t, 5>> zones(20, {0, 1, 36, 96, 2});
    strip.ShowSummary(zones);
    EXPECT_EQ(strip.NoOfZones, 15) << "at most 16 zones";
    EXPECT_EQ(strip.ZoneSum(0)->mChan, "Chn: 2");
    strip.ScrollZn->SetPosition(9, false);
    emit strip.ScrollZn->Changed();
    EXPECT_EQ(strip.ZoneSum(9)->y(), 0);
    EXPECT_EQ(strip.ZoneSum(15)->y(), 6 * pitch);
    strip.resize(731, 120);
    EXPECT_EQ(strip.ZoneSum(9)->y(), 9 * pitch) << "a resize puts the lines back at the top";

    QSignalSpy clicked(&strip, &ZoneArrayCont::ZoneClicked);
    CanvasEvents::click(*strip.ZoneSum(2), 10, 10);
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked[0][0].toInt(), 2);
}
