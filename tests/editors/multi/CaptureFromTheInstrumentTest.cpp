// Notes played on the instrument, through the real start-up and the MIDI
// connection, become the zone's ranges on the instrument and in the edit multi.
#include "app/App.h"
#include "state/Declaration_Module.h"
#include "editors/multi/CaptureWindows.h"
#include "editors/multi/SetupWin.h"
#include "editors/multi/SetupZoneCon.h"
#include "files/NQ1_File_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/StartUpHandshake.h"
#include "model/MultiClass.h"
#include "model/Program_Banks_Module.h"
#include "params/New_SetupModule.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "support/DumpInstrument.h"
#include "support/InstrumentFixture.h"
#include "support/MidiRig.h"
#include "support/MultiFixture.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "support/StartedProgram.h"
#include "support/WaitFor.h"
#include "ui/widgets/canvas/ZoneKeyClass.h"
#include "ui/widgets/canvas/ZoneVelClass.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Capture::NoteCatch;
using Capture::VeloCatch;
using New_SetupModule::MLT_ZONE;

// A simulated instrument sits at the far end of a loopback connection, so notes and edits travel
// through MIDI ports in both directions.
class CaptureFromTheInstrument : public ::testing::Test {
protected:
    void SetUp() override {
        rig.loop.setIdentity(LoopbackBackend::Identity::Names);
        device = rig.loop.createClient("device");
        synth = std::make_unique<DumpInstrument>(*device);
        // The device and its instrument are created first, so that they are already there when
        // start-up opens the ports.
        ASSERT_NO_FATAL_FAILURE(StartedProgram::OpenWithInstrumentPorts());
        auto m = std::make_shared<MultiClass>();
        ASSERT_TRUE(m->OBJ_Set_Multi_Data(MultiFixture::buildImage(MultiFixture::usedZones(4))));
        // Gives the upper key limit (18) and the upper velocity limit (35) of each zone a known
        // start of 127, which the values captured later differ from.
        for (int z = 0; z < 4; ++z) {
            m->w_MULTI_PAR_VALUE(43, z, 2, 2);
            m->w_MULTI_PAR_VALUE(43, z, 18, 127);
            m->w_MULTI_PAR_VALUE(43, z, 35, 127);
        }
        Program_Banks_Module::NQ1SET = m;
        ASSERT_TRUE(Commands::Call(Commands::Names::SETUPEDITZones).value_or(false));
        // Counted from zero, so this shows the second zone; the last checks read zone index 1 for
        // the same reason.
        SetupWin::ifOpen()->ButZ_Click(1);
    }
    void TearDown() override {
        for (QWidget* w :
             std::initializer_list<QWidget*>{NoteCatch::ifOpen(), VeloCatch::ifOpen(), SetupWin::ifOpen()})
            if (w)
                w->close();
        // Closed windows may still be waiting for deletion. They are destroyed here, while the
        // program they belong to is still up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StartedProgram::Close();
    }
    // 0x93 is a note-on with 3 in its channel bits. A velocity of 0 makes it a note-off by MIDI
    // convention.
    void play(std::initializer_list<std::pair<int, int>> notes) {
        for (auto [note, velocity] : notes)
            synth->send(MidiRig::bytes({0x93, note, velocity}));
    }
    // Asks the instrument which value it holds for a parameter, using the address from the
    // parameter's own table row. The result is empty if it has no value for it.
    std::optional<int> sent(int index) const {
        const VtXVirPRGCont& row = New_SetupModule::Row(MLT_ZONE, index);
        return synth->editValue({0, 5, 1, int(row.NRPN_s), int(row.NRPN_i), int(row.NRPN_p)});
    }
    // Sends the activation by hand, so the test does not depend on the desktop giving the window
    // the focus.
    static void activate(QWidget& w) {
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(&w, &e);
    }

    // The order of these three matters on destruction: the instrument goes first, then the device
    // it refers to, then the rig.
    MidiRig rig;
    std::unique_ptr<MidiClient> device;
    std::unique_ptr<DumpInstrument> synth;
    RecordingPrompt user;
    ScopedValue<std::shared_ptr<MultiClass>> multi{Program_Banks_Module::NQ1SET};
    // With no load or save function set, start-up and closing leave the working copies on disk
    // alone.
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
    ScopedValue<int> timeout{StartUpHandshake::TimeoutMs, 100};
};

} // namespace

TEST_F(CaptureFromTheInstrument, PlayedNotesBecomeTheZonesRanges) {
    SetupZoneCon& pane = *SetupWin::ifOpen()->ZonePanel();
    emit pane.ZoneKey()->Click();
    NoteCatch* keys = NoteCatch::ifOpen();
    ASSERT_NE(keys, nullptr);
    activate(*keys);
    // The note-off in the middle must not count. If it did, it would complete the pair as 72 to 72
    // and the range would never become 60 to 72.
    play({{72, 100}, {72, 0}, {60, 80}});
    ASSERT_TRUE(TestSupport::WaitFor([&] { return keys->Range.ValueL == 60 && keys->Range.ValueH == 72; }));
    // Read before OK is pressed, because the wait below looks for two more edits, one for each end
    // of the range.
    int applied = synth->editsApplied();
    emit keys->ButOK()->Click();
    ASSERT_TRUE(TestSupport::WaitFor([&] { return synth->editsApplied() >= applied + 2; }));
    EXPECT_EQ(sent(17), 60);
    EXPECT_EQ(sent(18), 72);

    emit pane.VelZone()->Click();
    VeloCatch* velocities = VeloCatch::ifOpen();
    ASSERT_NE(velocities, nullptr);
    activate(*velocities);
    play({{60, 30}, {60, 0}, {64, 110}});
    // Waiting for the upper value is enough: the first velocity sets the lower one, so 30 is
    // already in place when 110 arrives.
    ASSERT_TRUE(TestSupport::WaitFor([&] { return velocities->Range.ValueH == 110; }));
    EXPECT_EQ(velocities->Range.ValueL, 30);
    applied = synth->editsApplied();
    emit velocities->ButOK()->Click();
    ASSERT_TRUE(TestSupport::WaitFor([&] { return synth->editsApplied() >= applied + 2; }));
    EXPECT_EQ(sent(34), 30);
    EXPECT_EQ(sent(35), 110);
    // What was sent is what the edit multi holds.
    EXPECT_EQ(Program_Banks_Module::NQ1SET->r_MULTI_PAR_VALUE(43, 1, 34), 30);
    EXPECT_EQ(Program_Banks_Module::NQ1SET->r_MULTI_PAR_VALUE(43, 1, 35), 110);
}
