// The multi editor edits the zone it holds, through the real start-up on the
// fake instrument: a reply for another zone changes nothing it shows, even
// when another window moved the current channel there; its pane's edits land
// in its own zone; a zone chosen in the editor is the one whose next reply it
// shows.
#include "editors/multi/SetupWin.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "windows/frame/OperationWindow.h"
#include "editors/multi/SetupZoneCon.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/MultiClass.h"
#include "model/Program_Banks_Module.h"
#include "params/MultiZoneReads.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "support/CanvasEvents.h"
#include "support/InstrumentFixture.h"
#include "support/MultiFixture.h"
#include "support/MultiMasterParts.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/canvas/ZoneKeyClass.h"
#include "ui/widgets/values/Button_Class.h"

#include <QObject>

#include <gtest/gtest.h>

namespace {

namespace D = Declaration_Module;

class MultiEditorZone : public StartedProgram::WithInstrument {
protected:
    void BeforeStart() override {
        const std::vector<MemoryBlock> zones = MultiFixture::usedZones(4);
        MultiMasterParts::PutEditMulti(*synth, MultiFixture::buildImage(zones, "ZONE MULTI"), zones);
    }
    std::vector<QWidget*> WindowsToClose() override { return {SetupWin::ifOpen()}; }

    static MultiClass& multi() { return *Program_Banks_Module::NQ1SET; }
    static int64_t keyLow(int zone) { return New_SetupModule::ZoneValue(43, zone, 17); }

    // Asks the instrument for a zone and waits for its reply to be announced.
    void replyFor(int zone) {
        int arrived = 0;
        QObject context;
        QObject::connect(&ModelNotifications::instance(), &ModelNotifications::multiZoneChanged, &context,
                         [&](int z) { arrived += z == zone; });
        ModelOutbound::current().askPart(ModelOutbound::Part::SetupZone, 0, 0, zone);
        ASSERT_TRUE(MidiRig::waitFor([&] { return arrived > 0; })) << "zone " << zone + 1 << " came";
    }

    ScopedValue<int> mode{Win_Manage_Module::NQ1_Mode, 1};
    ScopedValue<int> channel{D::CUR_CHANNEL};
};

} // namespace

TEST_F(MultiEditorZone, RepliesForOtherZonesLeaveTheEditorAndAChosenZonesReplyIsShown) {
    App::OpenMainWindow();
    ASSERT_TRUE(MidiRig::waitFor([] { return Global_Module::offline; })) << "the instrument answered";
    Commands::Run(Commands::Names::MultiEditZone, 0);
    SetupWin* w = SetupWin::ifOpen();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(MidiRig::waitFor([&] { return multi().WalkedZones() == 4 && !w->Asking()->Running(); }));
    SetupZoneCon& pane = *w->ZonePanel();

    // Zone 1's low key moved on the pane: stored in zone 1, shown on its bar.
    pane.ZoneKey_ValueChangedL(10);
    EXPECT_EQ(keyLow(0), 10);
    EXPECT_EQ(pane.ZoneKey()->mValueL, 10);
    const int64_t zone3 = keyLow(2);
    ASSERT_NE(zone3, 10);

    // Another window moved the current channel to 3 and zone 3 arrives: the
    // editor still shows and edits zone 1.
    D::CUR_CHANNEL = 2;
    replyFor(2);
    EXPECT_EQ(w->Zone(), ZoneRef{0});
    EXPECT_EQ(pane.ZoneKey()->mValueL, 10) << "zone 3's reply did not reach zone 1's pane";
    pane.ZoneKey_ValueChangedL(12);
    EXPECT_EQ(keyLow(0), 12);
    EXPECT_EQ(keyLow(2), zone3) << "the pane's edit went to its own zone";

    // Zone 3 chosen in the editor: its next reply is what the pane shows, and
    // a reply for zone 1 no longer is.
    CanvasEvents::click(*w->ButZ(2), 5, 5);
    EXPECT_EQ(w->Zone(), ZoneRef{2});
    EXPECT_EQ(D::CUR_CHANNEL, 2) << "the other windows still find the zone being edited";
    EXPECT_EQ(pane.ZoneKey()->mValueL, zone3);
    multi().w_MULTI_PAR_VALUE(43, 2, 17, 40); // held here only, not on the instrument
    w->Display_Zone(2);
    ASSERT_EQ(pane.ZoneKey()->mValueL, 40);
    replyFor(2);
    EXPECT_EQ(pane.ZoneKey()->mValueL, zone3) << "the instrument's zone 3";
    replyFor(0);
    EXPECT_EQ(pane.ZoneKey()->mValueL, zone3) << "zone 1's reply left zone 3 shown";
}
