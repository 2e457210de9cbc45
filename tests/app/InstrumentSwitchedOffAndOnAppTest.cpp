// The program as it starts, with its own look at the ports, against an
// instrument switched off and on while it runs.
#include "app/App.h"
#include "state/Declaration_Module.h"
#include "files/NQ1_File_Module.h"
#include "midi/MIDI_IO.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/NRPN_Module.h"
#include "midi/StartUpHandshake.h"
#include "platform/MenuBar.h"
#include "support/DumpInstrument.h"
#include "support/MidiRig.h"
#include "support/MultiMasterParts.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "ui/widgets/canvas/StatClass.h"
#include "ui/widgets/skin/Speech_Module.h"
#include "support/StartedProgram.h"
#include "support/WaitFor.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kIdentity = QStringLiteral("Vantrell NQ2 SE OS Software version: 2.10");

class InstrumentPowerCycle : public ::testing::Test {
protected:
    void SetUp() override {
        rig.loop.setIdentity(LoopbackBackend::Identity::Names); // as RtMidi lists ports
        device = rig.loop.createClient("device");
        synth = std::make_unique<DumpInstrument>(*device);
        MultiMasterParts::PutMaster(*synth, 0, MemoryBlock(120));
        MultiMasterParts::PutMaster(*synth, 2, MemoryBlock(902));
        MultiMasterParts::PutMaster(*synth, 3, MultiMasterParts::MixerBlock({{4096, 1, 10, 100}}));
        // The ports a user chose in an earlier session.
        MIDI_Module::MIDI_IN_STRING = MIDI_Module::MIDI_OUT_STRING = ":NQ2 SE";
        MIDI_Module::ReadWriteMIDI("W");
        MIDI_Module::MIDI_IN_STRING.clear();
        MIDI_Module::MIDI_OUT_STRING.clear();
    }
    void TearDown() override {
        StartedProgram::Close();
    }
    QString statusLine() const {
        auto* line = App::MainWindow()->findChild<StatClass*>("ConnectionStatus");
        return line ? line->Caption() : QString();
    }
    // An edit of the program's first parameter; true once the instrument applied it.
    bool edit(int value) {
        const int applied = synth->editsApplied();
        NRPN_Module::Send_NRPN_Any(0, 1, 0, 10, 0, 1, value);
        return TestSupport::WaitFor([&] { return synth->editsApplied() > applied; }) &&
               synth->editValue({0, 1, 0, 10, 0, 1}) == value;
    }

    MidiRig rig;
    std::unique_ptr<MidiClient> device;
    std::unique_ptr<DumpInstrument> synth;
    RecordingPrompt user; // keeps the start-up from binding message boxes
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
    ScopedValue<bool> speech{Speech_Module::SpeechON};
    ScopedValue<int> timeout{StartUpHandshake::TimeoutMs, 100};
};

TEST_F(InstrumentPowerCycle, AnInstrumentSwitchedOffAndOnIsFollowedByItsOwnLookAtThePortsAndComesBackWhole) {
    App::Open_Editor();
    ASSERT_TRUE(App::StartupFailures.isEmpty()) << App::StartupFailures.join(", ").toStdString();
    App::OpenMainWindow(); // asks who is there
    ASSERT_TRUE(TestSupport::WaitFor([&] { return statusLine() == kIdentity; }, 5000)) << statusLine().toStdString();
    ASSERT_TRUE(edit(4));

    // The look at the ports comes every two seconds; the test does not wait that long.
    ASSERT_TRUE(MIDI_OSX_Module::portWatch && MIDI_OSX_Module::portWatch->isActive());
    MIDI_OSX_Module::portWatch->setInterval(20);
    synth->switchOff();
    EXPECT_TRUE(TestSupport::WaitFor(
        [&] { return statusLine().startsWith("Not Connected: the instrument's ports are not there"); }, 5000))
        << statusLine().toStdString();
    synth->switchOn();
    ASSERT_TRUE(TestSupport::WaitFor(
        [&] {
            auto* h = StartUpHandshake::current();
            return statusLine() == kIdentity && h && h->state() == StartUpHandshake::State::Done;
        },
        8000))
        << statusLine().toStdString();
    EXPECT_TRUE(edit(7));
    // MIDI Setup's status line says who came back, steadily (the start-up made no window for it).
    MIDI_IO& setup = MIDI_IO::instance();
    EXPECT_EQ(setup.StatC->text().trimmed(), kIdentity);
    EXPECT_TRUE(setup.StatC->isVisibleTo(&setup));
    EXPECT_FALSE(setup.TimerConn.isActive());
}

} // namespace
