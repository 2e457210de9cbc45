#include "editors/multi/ControllerPageFactory.h"
#include "editors/multi/MLT_Key_Class.h"
#include "editors/multi/MLT_Slider_Class.h"
#include "editors/multi/MLT_Switch_Class.h"
#include "editors/multi/MultiControllerPage.h"
#include "editors/multi/MultiRibCon.h"
#include "editors/multi/Multi_PadsCon.h"
#include "editors/multi/Setup_Module.h"

#include "state/Declaration_Module.h"
#include "midi/MIDI_codec_Module.h"
#include "midi/NRPN_Module.h"
#include "model/ModelNotifications.h"
#include "model/MultiClass.h"
#include "model/Program_Banks_Module.h"
#include "params/New_SetupModule.h"
#include "support/CanvasEvents.h"
#include "support/DumpInstrument.h"
#include "support/InstrumentRig.h"
#include "support/MultiFixture.h"
#include "support/OutboundRecorder.h"
#include "support/ScopedValue.h"
#include "ui/widgets/LabelFamilies.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace New_SetupModule;

namespace {

// An edit multi of four zones whose controllers and switches are all in use,
// and the multi rows made as at start-up.
class ControllerPages : public testing::Test {
protected:
    ScopedValue<std::shared_ptr<MultiClass>> m_multi{Program_Banks_Module::NQ1SET,
                                                     std::make_shared<MultiClass>()};
    ScopedValue<int> m_zone{Declaration_Module::CUR_CHANNEL, 0};

    // Zone 0 has "Switch 2" and "Key 3" off (short items), zones 2 and 3 have
    // them in "Chord"; "Knob 1" is off in zone 2; everything else is in "MIDI CC".
    void SetUp() override {
        std::vector<MemoryBlock> zones;
        for (int z = 0; z < 4; ++z) {
            MultiFixture::ZoneSpec spec;
            spec.controls = std::vector<bool>(28, true);
            spec.controls[19] = z != 2;
            // 46 switch entries (up to the last pad); those the tests use in full.
            spec.switches = std::vector<bool>(46, false);
            for (int used : {1, 3, 4, 5, 6, 7, 8, 9, 10, 12, 17, 18, 20, 29, 30, 36, 45})
                spec.switches[size_t(used)] = !(z == 0 && (used == 9 || used == 20));
            spec.entryCount = 1;
            spec.channel = z + 1;
            MultiFixture::ZonePlaces places;
            zones.push_back(MultiFixture::buildZone(spec, &places));
            if (z >= 2)
                for (int chord : {9, 20})
                    zones.back().setByte(places.switchItems[size_t(chord)] + 4, 1);
        }
        ASSERT_TRUE(multi().OBJ_Set_Multi_Data(MultiFixture::buildImage(zones)));
        Initialize_VTXSTP();
    }

    static MultiClass& multi() { return *Program_Banks_Module::NQ1SET; }

    static std::unique_ptr<MultiControllerPage> page(int number) {
        return std::unique_ptr<MultiControllerPage>(
            static_cast<MultiControllerPage*>(MakeControllerPage(number, nullptr)));
    }

    static ControllerBlock* blockNamed(MultiControllerPage& p, const QString& caption) {
        for (int k = 0; k < p.BlockCount(); ++k)
            if (p.Block(k)->SW_Name == caption)
                return p.Block(k);
        return nullptr;
    }
};

// Picks row of the pop-up menu once it is up; -1 dismisses it.
void answerMenu(int row) {
    QTimer::singleShot(0, [row] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        if (row < 0) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(menu, &esc);
            return;
        }
        menu->setActiveAction(menu->actions().at(row));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(menu, &enter);
    });
}

} // namespace

// A control of each page with buttons, changed as a user's gesture changes
// it: the value lands in the edit multi for the zone being edited, reaches
// the instrument at the control's address, and the block that holds it is
// redrawn while the page's other blocks are not.
TEST_F(ControllerPages, EditsLandInTheMultiAndOnTheInstrument) {
    InstrumentRig rig;
    DumpInstrument& synth = rig.AnswerDumps();
    TestSupport::RealOutbound out;
    NRPN_Module::Reset_NRPNs();
    struct Case {
        int page;
        const char* block;
        RowArray* rows;
        int index, zone;
        int64_t value;
        DumpInstrument::EditKey sent; // channel, class, zone, section, entry, item
    };
    const Case cases[] = {
        {22, "Knob 1", &MLT_CNT, 192, 1, 150, {0, 5, 1, 2, 19, 1}},
        {22, "Knob 5", &MLT_CNT, 236, 0, 9, {0, 5, 0, 2, 23, 7}},
        {2, "Slider 5", &MLT_CNT, 143, 1, -20, {0, 5, 1, 2, 14, 2}},
        {1, "Mod Wheel", &MLT_CNT, 26, 3, 4, {0, 5, 3, 2, 2, 7}},
        {1, "Pitch Up", &MLT_CNT, 7, 1, 0, {0, 5, 1, 2, 0, 14}},
        {5, "CC Pedal ", &MLT_CNT, 85, 0, 100, {0, 5, 0, 2, 8, 6}},
        {3, "Switch 1", &MLT_SW, 802, 2, 64, {0, 5, 2, 3, 8, 2}},
        {3, "Variation", &MLT_SW, 405, 3, -1, {0, 5, 3, 3, 4, 5}},
        {4, "Pedal SW 2b ", &MLT_SW, 1707, 1, 0, {0, 5, 1, 3, 17, 17}},
        {4, "Pedal SW 1a ", &MLT_SW, 500, 2, 7, {0, 5, 2, 3, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.block) + " " + std::to_string(c.index));
        Declaration_Module::CUR_CHANNEL = c.zone;
        auto p = page(c.page);
        ControllerBlock* holder = blockNamed(*p, QString::fromLatin1(c.block));
        ASSERT_NE(holder, nullptr);
        VtXVirPRGCont& control = Row(*c.rows, c.index);
        const int applied = synth.editsApplied();
        control.PutValue(0, c.zone, c.value);
        ASSERT_TRUE(InstrumentRig::WaitFor([&] { return synth.editsApplied() > applied; }));
        EXPECT_EQ(synth.editValue(c.sent), c.value);
        EXPECT_EQ(multi().r_MULTI_PAR_VALUE(int(control.Group), c.zone, c.index), c.value);
        // Another zone keeps its own value.
        if (c.value != 0) {
            EXPECT_NE(multi().r_MULTI_PAR_VALUE(int(control.Group), (c.zone + 1) % 4, c.index), c.value);
        }
        for (int k = 0; k < p->BlockCount(); ++k)
            EXPECT_EQ(p->Block(k)->LastParam() == c.index, p->Block(k) == holder) << k;
    }
}

// Which block a changed parameter reaches: each block answers for its window
// of parameters from its first index; the key triggers' per-key velocities
// (kept with the pads' group) reach the keys page.
TEST_F(ControllerPages, AChangedParameterRedrawsTheBlockThatHoldsIt) {
    struct Case {
        int page, group, index;
        const char* block; // nullptr: no block
    };
    const Case cases[] = {
        {22, 370, 199, "Knob 1"},     {22, 370, 200, "Knob 2"},  {22, 370, 239, "Knob 5"},
        {22, 370, 189, nullptr},      {22, 370, 240, nullptr},   {22, 37, 199, nullptr},
        {2, 37, 80, nullptr},         {2, 37, 139, nullptr},     {2, 37, 140, "Slider 5"},
        {1, 7, 9, "Pitch Up"},        {1, 7, 29, "Mod Wheel"},   {1, 7, 30, nullptr},
        {21, 70, 35, "Pressure"},     {5, 441, 89, "CC Pedal "}, {5, 441, 90, nullptr},
        {4, 41, 549, "Pedal SW 1a "}, {4, 41, 550, nullptr},     {4, 41, 1700, "Pedal SW 2b "},
        {3, 39, 1249, "Switch 5"},    {3, 39, 1250, nullptr},    {3, 39, 105, "CC Sequencer"},
        {20, 111, 1849, "Key 1"},     {20, 111, 1850, nullptr},  {20, 111, 2905, "Key 12"},
        {20, 45, 1825, "Key 1"},      {20, 45, 3025, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + "/" + std::to_string(c.index));
        auto p = page(c.page);
        p->Update_Param(c.group, c.index);
        for (int k = 0; k < p->BlockCount(); ++k) {
            const bool expected = c.block && p->Block(k)->SW_Name == QString::fromLatin1(c.block);
            EXPECT_EQ(p->Block(k)->LastParam() == c.index, expected) << p->Block(k)->SW_Name.toStdString();
        }
    }
    // Through the grid: a zone edit of the current zone reaches the page, another zone's does not.
    TestSupport::OutboundRecorder out;
    auto knobs = page(22);
    Row(MLT_CNT, 203).PutValue(0, 1, 5);
    EXPECT_EQ(blockNamed(*knobs, QStringLiteral("Knob 2"))->LastParam(), -1);
    Row(MLT_CNT, 203).PutValue(0, 0, 5);
    EXPECT_EQ(blockNamed(*knobs, QStringLiteral("Knob 2"))->LastParam(), 203);
}

// The "Mode" box: a chosen mode is sent and asks the instrument for the zone
// once; a dismissed menu sends and asks nothing; the wheel never changes it.
TEST_F(ControllerPages, ModeBoxAsksForTheZoneOnlyWhenAModeIsChosen) {
    TestSupport::OutboundRecorder out;
    Declaration_Module::CUR_CHANNEL = 2;
    auto p = page(22);
    p->RestoreMe();
    ControllerBlock* knob1 = blockNamed(*p, QStringLiteral("Knob 1"));
    ASSERT_NE(knob1, nullptr);
    EXPECT_EQ(multi().r_MULTI_PAR_VALUE(370, 2, 197), -1);
    EXPECT_FALSE(knob1->At(0).Visible);
    EXPECT_EQ(knob1->HitTest(300, 35), -1);
    out.asked.clear();

    answerMenu(-1);
    CanvasEvents::press(*knob1, 140, 35);
    CanvasEvents::release(*knob1, 140, 35);
    EXPECT_TRUE(out.edits.empty());
    EXPECT_TRUE(out.asked.empty());

    EXPECT_TRUE(CanvasEvents::wheel(*knob1, false));
    EXPECT_TRUE(out.edits.empty());

    answerMenu(1); // "MIDI CC"
    CanvasEvents::press(*knob1, 140, 35);
    CanvasEvents::release(*knob1, 140, 35);
    ASSERT_EQ(out.edits.size(), 1u);
    EXPECT_EQ(out.edits[0].value, 0);
    // The mode changes the zone's layout: the instrument's answer brings it.
    ASSERT_EQ(out.asked.size(), 1u);
    EXPECT_EQ(out.asked[0].part, ModelOutbound::Part::SetupZone);
    EXPECT_EQ(out.asked[0].index, 2);

    // Any other box asks nothing.
    Declaration_Module::CUR_CHANNEL = 1;
    p->SetZone(ZoneRef{1});
    p->Update_Controls();
    out.asked.clear();
    answerMenu(2);
    CanvasEvents::press(*knob1, 600, 35); // "Curve"
    CanvasEvents::release(*knob1, 600, 35);
    EXPECT_EQ(multi().r_MULTI_PAR_VALUE(370, 1, 196), 3);
    EXPECT_TRUE(out.asked.empty());
}

// The controls each mode shows, read from the edit multi for the zone being
// edited: switch and key blocks alike, with the per-key velocities only for a
// chord whose velocity is "PER NOTE" in that zone.
TEST_F(ControllerPages, ModesShowTheirControlsForTheZoneBeingEdited) {
    struct Case {
        int page;
        const char* block;
        int group, zone;
        int64_t velocity;
        std::vector<int> shown; // offsets
    };
    const Case cases[] = {
        {3, "Switch 2", 39, 0, 0, {6, 7}},
        {3, "Switch 2", 39, 1, -1, {0, 2, 3, 4, 5, 6, 7}},
        {3, "Switch 2", 39, 2, 64, {6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
        {3,
         "Switch 2",
         39,
         3,
         -1,
         {6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23, 24, 25, 26, 27}},
        {20, "Key 3", 111, 0, -1, {6, 7}},
        {20, "Key 3", 111, 1, 0, {0, 2, 3, 4, 5, 6, 7, 8, 9}},
        {20, "Key 3", 111, 2, 0, {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
        {20, "Key 3", 111, 3, -1, {6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                   17, 18, 20, 21, 22, 23, 24, 25, 26, 27}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.block) + " zone " + std::to_string(c.zone));
        Declaration_Module::CUR_CHANNEL = c.zone;
        auto p = page(c.page);
        ControllerBlock* b = blockNamed(*p, QString::fromLatin1(c.block));
        ASSERT_NE(b, nullptr);
        multi().w_MULTI_PAR_VALUE(c.group, c.zone, b->SW_Index + 18, c.velocity);
        b->Update_SW();
        std::vector<int> shown;
        for (int k : b->CntP())
            if (Row(MLT_SW, k).Visible)
                shown.push_back(k - b->SW_Index);
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, c.shown);
        if (c.zone > 0) {
            EXPECT_EQ(b->is_PerKey(), c.velocity < 0);
        }
    }
    // Per key in zone 3, not in zone 2: the block answers for the zone being edited.
    auto p = page(3);
    ControllerBlock* b = blockNamed(*p, QStringLiteral("Switch 2"));
    multi().w_MULTI_PAR_VALUE(39, 2, 918, 64);
    multi().w_MULTI_PAR_VALUE(39, 3, 918, -1);
    p->SetZone(ZoneRef{3});
    EXPECT_TRUE(b->is_PerKey());
    p->SetZone(ZoneRef{2});
    EXPECT_FALSE(b->is_PerKey());
}

// Every control of a key block lies inside its 70-high strip.
TEST_F(ControllerPages, KeyBlockControlsLieInsideTheirStrip) {
    auto p = page(20);
    for (int k = 0; k < p->BlockCount(); ++k) {
        ControllerBlock* b = p->Block(k);
        EXPECT_EQ(b->height(), 70);
        for (int index : b->CntP()) {
            const VtXVirPRGCont& c = Row(MLT_SW, index);
            EXPECT_LE(c.Top + c.Height, 70) << index;
            EXPECT_GE(c.Top, 0) << index;
        }
    }
    const VtXVirPRGCont& perKey = Row(MLT_SW, 1820);
    EXPECT_EQ(perKey.Group, 45);
    EXPECT_EQ(std::tuple(perKey.NRPN_s, perKey.NRPN_i, perKey.NRPN_p),
              std::tuple(int64_t{3}, int64_t{18}, int64_t{31}));
}

// The additional part of the zone: the pages that keep per-key data ask once
// when a block is per key, the CC pedal page on every refresh, the pads page
// once whatever its pads hold.
TEST_F(ControllerPages, RefreshAsksForTheAdditionalPartByThePagesRule) {
    TestSupport::OutboundRecorder out;
    Declaration_Module::CUR_CHANNEL = 3;
    struct Case {
        int page;
        std::vector<int> perKeyFirsts; // blocks whose chord velocity is "PER NOTE" in zone 3
        int group;
        size_t asks;
    };
    const Case cases[] = {
        {4, {}, 41, 0},
        {4, {500, 1700}, 41, 1},
        {3, {}, 39, 0},
        {3, {800, 100}, 39, 1},
        {20, {1800, 2900}, 111, 1},
        {5, {}, 441, 1},
        {1, {}, 7, 0},
        {24, {}, 45, 1},
        {24, {3000, 3600, 4500}, 45, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        for (int first : c.perKeyFirsts)
            multi().w_MULTI_PAR_VALUE(c.group, 3, first + 18, -1);
        std::unique_ptr<QWidget> w(MakeControllerPage(c.page, nullptr));
        auto* p = static_cast<ControllerPage*>(w.get());
        out.asked.clear();
        p->Update_Controls();
        ASSERT_EQ(out.asked.size(), c.asks);
        for (const auto& a : out.asked) {
            EXPECT_EQ(a.part, ModelOutbound::Part::SetupZoneAdd);
            EXPECT_EQ(a.id, 0);
            EXPECT_EQ(a.index, 3);
        }
        for (int first : c.perKeyFirsts)
            multi().w_MULTI_PAR_VALUE(c.group, 3, first + 18, 0);
    }
}

// The per-key velocities that arrive for one zone are that zone's.
TEST_F(ControllerPages, PerKeyVelocitiesArePerZone) {
    MemoryBlock block(19);
    block.append(13);
    for (int i = 1; i <= 12; ++i)
        block.append(uint8_t(i <= 4 ? 0 : i - 4));
    multi().Additional_Zone_Data(2, MIDI_codec_Module::Data_Pack(block));
    EXPECT_EQ(multi().r_MULTI_PAR_VALUE(45, 2, 21), 2);
    EXPECT_EQ(multi().r_MULTI_PAR_VALUE(45, 1, 21), 0);
    multi().w_MULTI_PAR_VALUE(45, 1, 3022, 99);
    EXPECT_EQ(multi().r_MULTI_PAR_VALUE(45, 1, 3022), 99);
    EXPECT_EQ(multi().r_MULTI_PAR_VALUE(45, 0, 3022), 0);
}

// Group buttons show one group of blocks; the group survives hiding the page.
TEST_F(ControllerPages, GroupButtonsShowOneGroupAtATime) {
    struct Case {
        int page, button;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {3, -1, {0}},           {3, 1, {4, 5, 6, 7, 8}}, {3, 2, {1, 2, 3}},     {3, 0, {0}},
        {20, -1, {0, 1, 2, 3}}, {20, 2, {8, 9, 10, 11}}, {20, 1, {4, 5, 6, 7}}, {20, 0, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + "/" + std::to_string(c.button));
        auto p = page(c.page);
        if (c.button >= 0) {
            Button_Class* b = p->GroupButtonAt(c.button);
            ASSERT_NE(b, nullptr);
            CanvasEvents::click(*b, 5, 5);
        }
        p->HideMe();
        p->RestoreMe();
        std::vector<int> shown;
        for (int k = 0; k < p->BlockCount(); ++k)
            if (!p->Block(k)->isHidden())
                shown.push_back(k);
        EXPECT_EQ(shown, c.shown);
    }
    auto switches = page(3);
    EXPECT_EQ(switches->GroupButtonAt(0)->geometry(), QRect(40, 10, 80, 20));
    EXPECT_EQ(switches->GroupButtonAt(1)->Caption, QStringLiteral("Switch 1 - 5"));
    EXPECT_EQ(switches->GroupButtonAt(2)->geometry(), QRect(210, 10, 80, 20));
    EXPECT_EQ(switches->GroupButtonAt(3), nullptr);
    switches->RestoreMe();
    EXPECT_EQ(switches->geometry(), QRect(110, 55, 860, 670));
    auto wheels = page(1);
    wheels->RestoreMe();
    EXPECT_EQ(wheels->geometry(), QRect(110, 250, 860, 420));
}

TEST_F(ControllerPages, PadsPageShowsOneBankAndPassesChangesToIt) {
    Multi_PadsCon pads;
    pads.RestoreMe();
    EXPECT_EQ(pads.geometry(), QRect(110, 55, 860, 670));
    EXPECT_EQ(pads.Pad(0)->geometry(), QRect(0, 40, 860, 670));
    EXPECT_TRUE(pads.Pad(1)->isHidden());
    EXPECT_EQ(pads.Pad(1)->geometry(), QRect(50, -2001, 20, 10));
    CanvasEvents::click(*pads.BankButton(2), 5, 5);
    EXPECT_EQ(pads.PadActive(), 2);
    EXPECT_FALSE(pads.Pad(2)->isHidden());
    EXPECT_TRUE(pads.Pad(0)->isHidden());
    pads.HideMe();
    pads.RestoreMe();
    EXPECT_FALSE(pads.Pad(2)->isHidden());
    EXPECT_EQ(pads.Pad(2)->MLT_Switch(1)->SW_Name, QStringLiteral("Pad 10"));
    EXPECT_EQ(pads.Pad(3)->MLT_Switch(3)->BottomLine, true);
    EXPECT_EQ(pads.Pad(3)->MLT_Switch(4), nullptr);

    struct Case {
        int index, bank, block; // bank -1: none
    };
    const Case cases[] = {{3049, 0, 0}, {3050, -1, 0}, {4000, 2, 2},
                          {4549, 3, 3}, {3707, 1, 3},  {2999, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Multi_PadsCon fresh;
        fresh.Update_Param(45, c.index);
        for (int b = 0; b < 4; ++b)
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(fresh.Pad(b)->MLT_Switch(k)->LastParam() == c.index, b == c.bank && k == c.block);
    }
}

TEST_F(ControllerPages, RibbonSectionsHostTheirBaseAndFirstZoneRows) {
    MultiRibCon s2(2), s3(3);
    EXPECT_EQ(s2.CntP(), (std::vector<int>{1007, 1008, 1009, 120, 122, 123, 124, 125, 126}));
    EXPECT_EQ(s2.geometry(), QRect(3, 174, 863, 100));
    const int hit = s3.HitTest(300, 70);
    ASSERT_GE(hit, 0);
    EXPECT_EQ(s3.Controls()[size_t(hit)]->xIndex, 130);
    EXPECT_EQ(s3.HitTest(300, 35), -1);
    EXPECT_EQ(s3.HitTest(150, 70), -1);
    // Every zone shows the first zone's ribbon row.
    multi().w_MULTI_PAR_VALUE(372, 3, 132, -300);
    EXPECT_EQ(Row(MLT_COMM, 132).getValue(0, 2), -300);
    const QImage one = CanvasEvents::render(s3);
    const QImage two = CanvasEvents::render(s2);
    EXPECT_EQ(QColor(one.pixel(100, 0)), QColor(0x80, 0x80, 0x80));
    EXPECT_NE(QColor(two.pixel(100, 0)), QColor(0x80, 0x80, 0x80));
}

// The page follows the edit multi by itself: shown or a zone arrived, it
// refreshes and asks by its rule; another change of the current zone repaints
// without asking; an edit redraws its own control only.
TEST_F(ControllerPages, PageFollowsTheCurrentZone) {
    TestSupport::OutboundRecorder out;
    Declaration_Module::CUR_CHANNEL = 1;
    std::unique_ptr<QWidget> w(MakeControllerPage(5, nullptr)); // CC pedals: always asks
    auto* p = static_cast<MultiControllerPage*>(w.get());
    EXPECT_TRUE(p->isHidden());
    EXPECT_TRUE(out.asked.empty());
    w->show();
    EXPECT_EQ(w->geometry(), QRect(110, 250, 860, 420));
    ASSERT_EQ(out.asked.size(), 1u);
    EXPECT_EQ(out.asked[0].part, ModelOutbound::Part::SetupZoneAdd);
    EXPECT_EQ(out.asked[0].index, 1);

    auto& hub = ModelNotifications::instance();
    const auto arrived = [&](int zone) {
        emit hub.transferStatus(ModelNotifications::StatusLine::Multi,
                                {ModelNotifications::TransferStep::Kind::ZoneReceived, zone, 100});
    };
    arrived(2);
    EXPECT_EQ(out.asked.size(), 1u);
    arrived(1);
    EXPECT_EQ(out.asked.size(), 2u);

    emit hub.multiZoneChanged(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(out.asked.size(), 2u);

    ControllerBlock* pedal = p->Block(0);
    Row(MLT_CNT, 82).PutValue(0, 1, 33);
    QCoreApplication::processEvents();
    EXPECT_EQ(pedal->LastParam(), 82);
    EXPECT_EQ(out.asked.size(), 2u);

    w->hide();
    arrived(1);
    EXPECT_EQ(out.asked.size(), 2u);
}

// Handed another zone than the current channel, the page follows the zone it
// holds: that zone's additional part is asked for, only its arrival and its
// edits refresh the page, and its blocks read and edit that zone.
TEST_F(ControllerPages, PageFollowsTheZoneItIsHandedNotTheCurrentChannel) {
    TestSupport::OutboundRecorder out;
    Declaration_Module::CUR_CHANNEL = 1;
    std::unique_ptr<QWidget> w(MakeControllerPage(5, nullptr)); // CC pedals: always asks
    auto* p = static_cast<MultiControllerPage*>(w.get());
    p->SetZone(ZoneRef{2});
    w->show();
    ASSERT_EQ(out.asked.size(), 1u);
    EXPECT_EQ(out.asked[0].part, ModelOutbound::Part::SetupZoneAdd);
    EXPECT_EQ(out.asked[0].index, 2);

    auto& hub = ModelNotifications::instance();
    const auto arrived = [&](int zone) {
        emit hub.transferStatus(ModelNotifications::StatusLine::Multi,
                                {ModelNotifications::TransferStep::Kind::ZoneReceived, zone, 100});
    };
    arrived(1);
    EXPECT_EQ(out.asked.size(), 1u) << "the current channel's zone is not the page's";
    arrived(2);
    EXPECT_EQ(out.asked.size(), 2u);

    ControllerBlock* pedal = p->Block(0);
    EXPECT_EQ(pedal->Zone(), 2);
    EXPECT_EQ(pedal->Context(), (std::pair<int64_t, int64_t>{0, 2}));
    const int before = pedal->LastParam();
    ASSERT_NE(before, 82);
    Row(MLT_CNT, 82).PutValue(0, 1, 33);
    EXPECT_EQ(pedal->LastParam(), before);
    Row(MLT_CNT, 82).PutValue(0, 2, 34);
    EXPECT_EQ(pedal->LastParam(), 82);
}

// The modes and per-key velocities a page reads to lay out its blocks are
// read, not drawn: the blocks the page does not show make no pictures, and a
// shown block makes its control's face when it is painted.
TEST_F(ControllerPages, ModeReadsOfBlocksNotShownMakeNoFaces) {
    LabelFamilies::Scoped labels{LabelFamilies::kSetup, [](const LabelFamilies::Query& q) {
                                     return Setup_Module::Let_Setup_Label(q.parameter, q.value);
                                 }};
    const auto faceMade = [](const ControllerBlock& b, int offset) { return b.At(offset).ImageQ != nullptr; };
    auto keys = page(20);
    keys->Update_Controls();
    Multi_PadsCon pads;
    pads.Update_Controls();
    std::vector<ControllerBlock*> hidden;
    for (int k = 4; k < keys->BlockCount(); ++k)
        hidden.push_back(keys->Block(k));
    for (int bank = 1; bank < 4; ++bank)
        for (int k = 0; k < 4; ++k)
            hidden.push_back(pads.Pad(bank)->MLT_Switch(k));
    for (const ControllerBlock* b : hidden) {
        SCOPED_TRACE(b->SW_Name.toStdString());
        EXPECT_FALSE(faceMade(*b, ControllerBlock::kModeOffset));
        EXPECT_FALSE(faceMade(*b, 18));
    }
    ControllerBlock& shown = *keys->Block(0);
    EXPECT_FALSE(faceMade(shown, ControllerBlock::kModeOffset));
    QImage image(shown.size(), QImage::Format_ARGB32_Premultiplied);
    shown.render(&image);
    EXPECT_TRUE(faceMade(shown, ControllerBlock::kModeOffset));
}
