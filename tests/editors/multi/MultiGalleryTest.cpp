// The multi editor and the key zones window drawn after the real start-up,
// so their controls carry the texts the program gives them.

#include "app/App.h"
#include "state/Declaration_Module.h"
#include "editors/multi/KeyZones.h"
#include "editors/multi/MultiRibCon.h"
#include "editors/multi/Multi_RibbonCon.h"
#include "editors/multi/SetupCommonCon.h"
#include "editors/multi/SetupWin.h"
#include "editors/multi/SetupZoneCon.h"
#include "files/NQ1_File_Module.h"
#include "model/MultiClass.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "params/New_SetupModule.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "support/MidiRig.h"
#include "support/MultiFixture.h"
#include "support/ProgramFixtures.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "support/StartedProgramFixture.h"
#include "ui/widgets/canvas/KeyZoneClass.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

namespace D = Declaration_Module;
using New_SetupModule::MLT_COMM;
using New_SetupModule::MLT_ZONE;
using New_SetupModule::Row;

// Draws the editor windows from fixed data: fourZones replaces the current multi first, then a
// test opens the window through its command, renders it and checks that no text is cut. Many
// expected texts and positions follow from the values fourZones writes, so changing those values
// means changing the checks too.
class MultiGallery : public StartedProgram::Fixture {
protected:
    // A test opens just one of the two windows; ifOpen gives null for the other, so the list can
    // hold a null entry.
    std::vector<QWidget*> WindowsToClose() override { return {SetupWin::ifOpen(), KeyZones::ifOpen()}; }

    // Four zones on channels 1 to 4 over the keyboard's quarters, active,
    // at full velocity range; tempo 120.05 on the internal clock.
    static void fourZones() {
        // One spec serves all four zones; only its channel changes between the calls to buildZone.
        MultiFixture::ZoneSpec spec;
        spec.controls = std::vector<bool>(28, true);
        spec.switches = std::vector<bool>(4, true);
        spec.entryCount = 2;
        std::vector<MemoryBlock> zones;
        for (int z = 0; z < 4; ++z) {
            spec.channel = z + 1;
            zones.push_back(MultiFixture::buildZone(spec));
        }
        auto multi = std::make_shared<MultiClass>();
        // ASSERT_TRUE returns from the enclosing function on failure, so this helper has to return
        // void. It stands before NQ1SET is assigned, so a refused image never becomes the current
        // multi.
        ASSERT_TRUE(multi->OBJ_Set_Multi_Data(MultiFixture::buildImage(zones, "GALLERY")));
        Program_Banks_Module::NQ1SET = multi;
        // NQ1SET and the local pointer share one object, so these writes reach the multi the
        // editor will show.
        for (int z = 0; z < 4; ++z) {
            multi->w_MULTI_PAR_VALUE(43, z, 2, 2);
            multi->w_MULTI_PAR_VALUE(43, z, 3, z + 1);
            // Each zone takes 32 keys: zone index 0 gets 0 to 31, index 1 gets 32 to 63, and index
            // 3 gets 96 to 127, with no gap or overlap.
            multi->w_MULTI_PAR_VALUE(43, z, 17, 32 * z);
            multi->w_MULTI_PAR_VALUE(43, z, 18, 32 * z + 31);
            multi->w_MULTI_PAR_VALUE(43, z, 34, 1);
            multi->w_MULTI_PAR_VALUE(43, z, 35, 127);
            multi->w_MULTI_PAR_VALUE(43, z, 26, 100);
            multi->w_MULTI_PAR_VALUE(43, z, 28, 64);
        }
        multi->write_TEMPO_ClockSource(0);
        multi->write_TEMPO_BPM(120);
        // The fraction counts hundredths: 120 and 5 are shown as "120.05", not "120.5".
        multi->write_TEMPO_Fract(5);
    }

};

} // namespace

TEST_F(MultiGallery, MultiWithItsZonePaneAndCommonPage) {
    fourZones();
    // Call returns an optional, so value_or(false) makes a command without a result fail like one
    // that returned false.
    ASSERT_TRUE(Commands::Call(Commands::Names::SETUPEDITZones).value_or(false));
    SetupWin* w = SetupWin::ifOpen();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->size(), QSize(970, 722));
    Gallery::Render(*w, QStringLiteral("Multi"));
    ExpectNoTextCut(w);
    // All sixteen zone buttons exist whatever the multi holds; just the first four may be visible
    // here.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(w->ButZ(i)->isVisible(), i < 4) << i;
    EXPECT_EQ(w->ButZ(3)->geometry(), QRect(264, 26, 40, 25));
    EXPECT_EQ(w->ZonePanel()->geometry(), QRect(110, 55, 850, 200));
    // The zone rows show zone 1's values with the program's texts.
    VtXVirPRGCont& channel = Row(MLT_ZONE, 3);
    // Entry 3 was written as z + 1, so zone index 0 reads "1".
    channel.ImageX(0, 0);
    EXPECT_EQ(channel.ValueLabel, "1");
    VtXVirPRGCont& transpose = Row(MLT_ZONE, 21);
    // fourZones does not write entry 21 itself; the zero comes from the zone image.
    transpose.ImageX(0, 0);
    EXPECT_EQ(transpose.ValueLabel, "0 ST");

    w->Butt_Click(SetupWin::kCommon);
    SetupCommonCon* common = w->SetupCommon();
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(common->geometry(), QRect(110, 250, 786, 400));
    Gallery::Render(*w, QStringLiteral("Multi_COMMON"));
    ExpectNoTextCut(w);
    VtXVirPRGCont& rq8 = Row(MLT_COMM, 1024);
    rq8.ImageX(0, 0);
    EXPECT_EQ(rq8.ValueLabel, "Channel 1");
    VtXVirPRGCont& clock = Row(MLT_COMM, 1026);
    // "Internal" is the text of the clock source 0 written by fourZones.
    clock.ImageX(0, 0);
    EXPECT_EQ(clock.ValueLabel, "Internal");
    EXPECT_EQ(SetupCommonCon::TempoText(Program_Banks_Module::NQ1SET->read_TEMPO_BPM(),
                                        Program_Banks_Module::NQ1SET->read_TEMPO_Fract()),
              "120.05");
}

TEST_F(MultiGallery, KeyZonesOfAFourLayerProgram) {
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    ScopedValue<int> channel{D::CUR_CHANNEL, 4};
    auto p = std::make_shared<NQ1ProgClass>();
    // The program's own channel, its slot in NQ1EDIT and CUR_CHANNEL must agree, here on 4; change
    // them together.
    p->SetChannel(4);
    ProgramFixtures::Receive(*p, ProgramFixtures::LayerProgram(4));
    Program_Banks_Module::NQ1EDIT[4] = p;
    ASSERT_TRUE(Commands::Run(Commands::Names::ProgramKeyZones));
    KeyZones* w = KeyZones::ifOpen();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->size(), QSize(631, 156));
    // The key area starts at 35 and is 596 wide, so it ends exactly at the window's right edge,
    // 631.
    EXPECT_EQ(w->KeyZ()->geometry(), QRect(35, 0, 596, 110));
    EXPECT_EQ(w->ExitC()->geometry(), QRect(515, 124, 52, 20));
    Gallery::Render(*w, QStringLiteral("KeyZones"));
    ExpectNoTextCut(w);
}

// The controller pages as the multi editor shows them over the current zone.
TEST_F(MultiGallery, MultiOnItsControllerPages) {
    fourZones();
    ASSERT_TRUE(Commands::Call(Commands::Names::SETUPEDITZones).value_or(false));
    SetupWin* w = SetupWin::ifOpen();
    ASSERT_NE(w, nullptr);
    // The int casts and the decay of the names to const char* give the three pairs one type, which
    // the braced list needs to be deduced.
    for (const auto& [page, name] : {std::pair{int(SetupWin::kSliders), "Multi_SLIDER"},
                                     std::pair{int(SetupWin::kSwitches), "Multi_SWITCH"},
                                     std::pair{int(SetupWin::kKnobs), "Multi_KNOB"}}) {
        w->Butt_Click(page);
        QWidget* shown = w->PageWidget(page);
        ASSERT_NE(shown, nullptr) << name;
        EXPECT_TRUE(shown->isVisible()) << name;
        Gallery::Render(*w, QString::fromLatin1(name));
        ExpectNoTextCut(w);
    }
}

// The ribbon page, which has no button in this model, with its three sections.
TEST_F(MultiGallery, MultiOnItsRibbonPageWithThreeSections) {
    fourZones();
    // This has to come after fourZones, which replaces the whole multi, and before the command, so
    // that the editor opens with the sections already set.
    Program_Banks_Module::NQ1SET->w_MULTI_PAR_VALUE(372, 0, Multi_RibbonCon::kSections, 1);
    ASSERT_TRUE(Commands::Call(Commands::Names::SETUPEDITZones).value_or(false));
    SetupWin* w = SetupWin::ifOpen();
    ASSERT_NE(w, nullptr);
    // The page is reached through DisplayCon, where the other tests use Butt_Click.
    w->DisplayCon(SetupWin::kRibbon);
    // The cast gives null for a missing page as well as for one of another class, and the next
    // check catches both.
    auto* ribbon = qobject_cast<Multi_RibbonCon*>(w->PageWidget(SetupWin::kRibbon));
    ASSERT_NE(ribbon, nullptr);
    // Sections are numbered from 1, unlike the zone buttons.
    for (int s = 1; s <= 3; ++s)
        EXPECT_TRUE(ribbon->Rib(s)->isVisible()) << s;
    Gallery::Render(*w, QStringLiteral("Multi_RIBBON"));
    ExpectNoTextCut(w);
}

// Every row of the zone pane and of the common page holds the widest text
// any value of its range gives, as the page shows it.
TEST_F(MultiGallery, EveryZoneAndCommonRowTextFitsItsPlaceAtItsWidestValue) {
    fourZones();
    ASSERT_TRUE(Commands::Call(Commands::Names::SETUPEDITZones).value_or(false));
    SetupWin* w = SetupWin::ifOpen();
    ASSERT_NE(w, nullptr);
    int checked = 0;
    // Adds to the shared count just the rows whose check returned true; a failing row is reported
    // under the array's name.
    const auto measure = [&](New_SetupModule::RowArray& rows, const char* name) {
        SCOPED_TRACE(name);
        for (int n = 0; n < int(rows.size()); ++n) {
            VtXVirPRGCont* row = rows[size_t(n)].get();
            // Array entries may be null, and rows that are hidden or placed at a negative Left are
            // not on the page, so they are passed over.
            if (row && row->Visible && row->Left >= 0)
                checked += TextFits::ExpectWidestValueTextFits(*row, n, [](VtXVirPRGCont& c) { c.SetValueSTP(); })
                               ? 1
                               : 0;
        }
    };
    measure(MLT_ZONE, "zone pane");
    // The common page must be shown before its rows are measured, since the filter looks at their
    // state at that moment.
    w->Butt_Click(SetupWin::kCommon);
    measure(MLT_COMM, "common page");
    // Guards against a hollow pass: if the filter skipped every row, no text check would run and
    // none could fail. The count covers both arrays together, so at least 21 rows must have
    // fitted.
    EXPECT_GT(checked, 20) << "the rows were measured";
}
