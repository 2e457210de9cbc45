// The master and multi effects windows drawn after the real start-up, so
// their boxes carry the texts the program gives them.

#include "app/App.h"
#include "state/Declaration_Module.h"
#include "ui/widgets/virtual/CMN_MSTfxallocCon.h"
#include "editors/master/Master_AFX.h"
#include "editors/master/New_MasterModule.h"
#include "editors/multi/MFX_MultiFX.h"
#include "files/NQ1_File_Module.h"
#include "model/MasterClass.h"
#include "model/MultiClass.h"
#include "model/Program_Banks_Module.h"
#include "params/New_SetupModule.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "support/MidiRig.h"
#include "support/MultiFixture.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "support/StartedProgramFixture.h"
#include "ui/widgets/values/ParControlRow.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

namespace M = New_MasterModule;

// Writes known effect-routing values straight into the master or a fresh multi, opens the matching
// window by its command, and compares the texts, sizes and visibility it then shows with those
// values. The two helpers change the shared model state, NQ1MASTER and NQ1SET, which the windows
// read, so each must run before the window is opened or updated. The master test changes the model
// under one open window and refreshes it; the multi test builds a new multi and a new window for
// each zone count.
class EffectRoutingGallery : public StartedProgram::Fixture {
protected:
    // Asked for when the fixture needs it, so no pointer outlives its window. The master test
    // leaves its window open and relies on this list; a window that is not open gives a null
    // entry.
    std::vector<QWidget*> WindowsToClose() override { return {Master_AFX::ifOpen(), MultiFX::ifOpen()}; }

    // Channel 1 allocated with its AUX 1 send at the top (24 dB) after the
    // post-fader point, channel 2 at 0 dB before the fader, channel 3 following
    // its program; AUX 1 overridden to the main outputs.
    static void masterRouting(int override1) {
        MasterClass& m = *Declaration_Module::NQ1MASTER;
        m.UpdFX(2, 1); // the allocation of channel 1
        // Levels are stored 96 above their decibels: 120 shows as 24 dB, 96 as 0 dB and 72 as -24
        // dB. The value -1 is no level and shows as PRG. The offset added to the constant is the
        // channel counted from zero.
        m.w_MASTER_FX(M::kAux1Level, 120);
        m.w_MASTER_FX(M::kAux1Level + 1, 96);
        m.w_MASTER_FX(M::kAux1Level + 2, -1);
        m.w_MASTER_FX(M::kAux2Level + 3, 72);
        m.w_MASTER_FX(M::kAux1Point, 1);
        m.w_MASTER_FX(M::kAux1Point + 1, 2);
        m.w_MASTER_FX(3167, override1);
        m.w_MASTER_FX(3169, 0);
        m.w_MASTER_FX(3171, 1);
    }

    // A multi of `zones` zones on channels 1 and up; zone 1 allocated, its
    // AUX 1 send at 100 %, zone 2 following its program, the others at 50 %;
    // AUX 1 overridden to the sub outputs, the AUX effects on channel 3.
    static void multiOf(int zones) {
        // One spec serves every zone; only its channel changes in the loop, so the zones differ in
        // nothing else until the effect values are written.
        MultiFixture::ZoneSpec spec;
        spec.controls = std::vector<bool>(28, true);
        spec.switches = std::vector<bool>(4, true);
        spec.entryCount = 2;
        std::vector<MemoryBlock> blocks;
        for (int z = 0; z < zones; ++z) {
            spec.channel = z + 1;
            blocks.push_back(MultiFixture::buildZone(spec));
        }
        MemoryBlock image = MultiFixture::buildImage(blocks, "GALLERY");
        // Has to come before the image is loaded, since the multi takes its data from it. Bytes 68
        // to 461 are cleared, 394 in all.
        for (int i = 68; i < 462; ++i)
            image.setByte(i, 0); // the effect block holds only what is set below
        auto multi = std::make_shared<MultiClass>();
        // A failed assertion returns from this helper alone, before NQ1SET is replaced; the
        // calling test goes on.
        ASSERT_TRUE(multi->OBJ_Set_Multi_Data(image));
        ASSERT_EQ(multi->Number_Of_Zones(), zones);
        multi->write_FX_Allocation(0, 1);
        for (int z = 0; z < zones; ++z) {
            // Zones count from zero here: with three zones the levels are 100, -1 and 50, and -1
            // shows as PRG.
            multi->write_FX_AUX_1_Lev(z, z == 0 ? 100 : z == 1 ? -1 : 50);
            multi->write_FX_AUX_2_Lev(z, 25);
        }
        multi->write_FX_Override_1_Yes(1);
        multi->write_FX_Override_1_Output(2);
        // Channels are stored from zero, so 2 shows as "Channel 3".
        multi->write_BASE_AUX_FX_Channel(2);
        Program_Banks_Module::NQ1SET = multi;
    }
    static QString text(int index) {
        // The index must name a filled entry of the table, as it is used unchecked; allocations
        // start at 3000, one per zone.
        return New_SetupModule::MLT_MFX[size_t(index)]->ValueText(0, 0);
    }

};

} // namespace

TEST_F(EffectRoutingGallery, MasterEffectsWithTheAux1OverrideOnAndOff) {
    masterRouting(1);
    ASSERT_TRUE(Commands::Run(Commands::Names::EffectsEffectSettings));
    Master_AFX* w = Master_AFX::ifOpen();
    ASSERT_NE(w, nullptr);
    // The window is told to take over the model's values before its labels are read.
    w->UpdateAFX();
    EXPECT_EQ(Gallery::Render(*w, QStringLiteral("Master_AFX")).size(), QSize(952, 405));
    EXPECT_EQ(M::Slot(M::kAllocation)->ValueText(0, 0), "(Y)");
    EXPECT_EQ(M::Slot(M::kAllocation + 1)->ValueText(0, 0), "N ");
    EXPECT_EQ(M::Slot(3167)->ValueText(0, 0), "YES");
    EXPECT_EQ(M::Slot(3174)->ValueText(0, 0), "OFF");
    EXPECT_EQ(w->ParAux1().ValueLabel[0], "24 dB");
    EXPECT_EQ(w->ParAux1().ValueLabel[1], "0 dB");
    EXPECT_EQ(w->ParAux1().ValueLabel[2], "PRG");
    EXPECT_EQ(w->ParAux2().ValueLabel[3], "-24 dB");
    // The box at 3162 is on show only while the override at 3167 is 1; the second half checks that
    // it goes when that turns 0.
    EXPECT_TRUE(M::Slot(3162)->Visible);
    EXPECT_FALSE(M::Slot(3164)->Visible);

    // Only 3167 differs from the first call, so what changes in the window comes from the
    // override.
    masterRouting(0);
    w->UpdateAFX();
    Gallery::Render(*w, QStringLiteral("Master_AFX_OverrideOff"));
    ExpectNoTextCut(w);
    EXPECT_EQ(M::Slot(3167)->ValueText(0, 0), "NO");
    EXPECT_FALSE(M::Slot(3162)->Visible);
}

TEST_F(EffectRoutingGallery, MultiEffectsForThreeAndSixteenZones) {
    const struct {
        int zones;
        const char* name;
        int width;
    } cases[] = {{3, "MultiFX_3zones", 175}, {16, "MultiFX_16zones", 950}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zones);
        multiOf(c.zones);
        ASSERT_TRUE(Commands::Run(Commands::Names::MultiFxWindow));
        MultiFX* w = MultiFX::ifOpen();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(Gallery::Render(*w, QString::fromLatin1(c.name)).size(), QSize(952, 518));
        Multi_FXCon& pane = w->Multi_AFX();
        // A lower bound only: the strip has to grow with its zones, while the window keeps its
        // size for 3 and 16 alike.
        EXPECT_GE(pane.CMN_STPfxalloc().width(), c.width);
        EXPECT_EQ(pane.CMN_STPfxalloc().Controls().size(), size_t(c.zones));
        EXPECT_EQ(text(3000), "(Y)");
        EXPECT_EQ(text(3001), "N ");
        EXPECT_EQ(text(3167), "YES");
        EXPECT_EQ(text(3171), "Sub");
        EXPECT_EQ(text(1022), "Channel 3");
        EXPECT_EQ(pane.ParAux1().ValueLabel[0], "100%");
        EXPECT_EQ(pane.ParAux1().ValueLabel[1], "PRG");
        EXPECT_EQ(pane.ParAux2().ValueLabel[2], "25%");
        w->close();
        // Deferred deletions wait for the event loop, which does not run between rounds.
        // Delivering them here lets the old window go before the next round opens one for the new
        // multi.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
