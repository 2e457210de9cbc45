// The program as it starts with no ports remembered: it takes the ports that
// name the instrument, also when the instrument is switched on after it, and
// keeps them as a user's choice; ports a user chose keep priority.
#include "app/App.h"
#include "files/NQ1_File_Module.h"
#include "midi/MIDI_IO.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/StartUpHandshake.h"
#include "support/DumpInstrument.h"
#include "support/MidiRig.h"
#include "support/MultiMasterParts.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "support/StartedProgram.h"
#include "ui/widgets/canvas/StatClass.h"
#include "ui/widgets/skin/Speech_Module.h"

#include <QFile>
#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace M = MIDI_Module;

const QString kIdentity = QStringLiteral("Vantrell NQ2 SE OS Software version: 2.10");
const QByteArray kIdentityRequest = MidiRig::bytes({0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7});

class InstrumentFoundByName : public ::testing::Test {
protected:
    void SetUp() override {
        rig.loop.setIdentity(LoopbackBackend::Identity::Names); // as RtMidi lists ports
        // Another device and a controller keyboard are listed before the instrument.
        otherIn = rig.loop.addSource("Synth", "Other");
        otherOut = rig.loop.addDestination("Synth", "Other");
        keys = rig.loop.addSource("Keys", "Maker");
        device = rig.loop.createClient("device");
        synth = std::make_unique<DumpInstrument>(*device);
        MultiMasterParts::PutMaster(*synth, 0, MemoryBlock(120));
        MultiMasterParts::PutMaster(*synth, 2, MemoryBlock(902));
        MultiMasterParts::PutMaster(*synth, 3, MultiMasterParts::MixerBlock({{4096, 1, 10, 100}}));
        QFile::remove(M::SettingsFilePath());
    }
    void TearDown() override { StartedProgram::Close(); }
    // Settings of an earlier session with these port names (input, output, keyboard).
    static void remember(const QString& in, const QString& out, const QString& kbd) {
        M::MIDI_IN_STRING = in;
        M::MIDI_OUT_STRING = out;
        M::MIDI_KBD_STRING = kbd;
        M::ReadWriteMIDI("W");
        M::MIDI_IN_STRING.clear();
        M::MIDI_OUT_STRING.clear();
        M::MIDI_KBD_STRING.clear();
    }
    void start() {
        App::Open_Editor();
        ASSERT_TRUE(App::StartupFailures.isEmpty()) << App::StartupFailures.join(", ").toStdString();
        App::OpenMainWindow(); // asks who is there
    }
    QString statusLine() const {
        auto* line = App::MainWindow()->findChild<StatClass*>("ConnectionStatus");
        return line ? line->Caption() : QString();
    }
    bool connected(int ms) {
        return QTest::qWaitFor(
            [&] {
                auto* h = StartUpHandshake::current();
                return statusLine() == kIdentity && h && h->state() == StartUpHandshake::State::Done;
            },
            ms);
    }
    // The settings file's lines, as the program leaves it when it quits.
    static QStringList savedSettings() {
        MIDI_OSX_Module::KillMIDI_OSX();
        QFile file(M::SettingsFilePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    }

    MidiRig rig;
    int32_t otherIn = 0, otherOut = 0, keys = 0;
    std::unique_ptr<MidiClient> device;
    std::unique_ptr<DumpInstrument> synth;
    RecordingPrompt user; // keeps the start-up from binding message boxes
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
    ScopedValue<bool> speech{Speech_Module::SpeechON};
    ScopedValue<int> timeout{StartUpHandshake::TimeoutMs, 100};
};

TEST_F(InstrumentFoundByName, AFirstStartConnectsThePortsThatNameTheInstrumentAndKeepsThemAsChosen) {
    start();
    ASSERT_TRUE(connected(5000)) << statusLine().toStdString();
    EXPECT_EQ(M::MIDI_IN_STRING, ":NQ2 SE");
    EXPECT_EQ(M::MIDI_OUT_STRING, ":NQ2 SE");
    EXPECT_TRUE(M::MIDI_KBD_STRING.isEmpty()) << "the controller keyboard is never chosen by name";
    EXPECT_EQ(rig.loop.listenersOf(keys), 0);
    EXPECT_EQ(rig.loop.listenersOf(otherIn), 0);
    EXPECT_TRUE(rig.loop.sentTo(otherOut).empty());
    EXPECT_EQ(synth->received().front(), kIdentityRequest) << "the first request reached the instrument";

    const QStringList lines = savedSettings();
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[3], ":NQ2 SE");
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], ":NQ2 SE");
}

TEST_F(InstrumentFoundByName, AnInstrumentSwitchedOnAfterTheProgramIsFoundWhenItsPortsAppear) {
    // A keyboard remembered alone leaves the instrument's ports to be found.
    remember({}, {}, "Maker:Keys");
    synth->switchOff();
    start();
    EXPECT_NE(statusLine(), kIdentity);
    EXPECT_TRUE(M::MIDI_OUT_STRING.isEmpty());
    EXPECT_EQ(rig.loop.listenersOf(keys), 1);

    synth->switchOn(); // the look at the ports comes every two seconds
    ASSERT_TRUE(connected(8000)) << statusLine().toStdString();
    EXPECT_EQ(M::MIDI_IN_STRING, ":NQ2 SE");
    EXPECT_EQ(M::MIDI_OUT_STRING, ":NQ2 SE");
    EXPECT_EQ(M::MIDI_KBD_STRING, "Maker:Keys");
    EXPECT_EQ(rig.loop.listenersOf(keys), 1);
}

TEST_F(InstrumentFoundByName, PortsAUserChoseKeepPriorityOverThePortsThatNameTheInstrument) {
    remember("Other:Synth", "Other:Synth", {});
    start();
    // The other device does not answer; the auto-connect has its turn a second later.
    ASSERT_TRUE(MIDI_IO::instance().SearchForIF.isActive());
    ASSERT_TRUE(QTest::qWaitFor([] { return !MIDI_IO::instance().SearchForIF.isActive(); }, 3000));
    EXPECT_EQ(M::MIDI_IN_STRING, "Other:Synth");
    EXPECT_EQ(M::MIDI_OUT_STRING, "Other:Synth");
    EXPECT_EQ(rig.loop.listenersOf(otherIn), 1);
    EXPECT_FALSE(rig.loop.sentTo(otherOut).empty());
    EXPECT_TRUE(synth->received().empty()) << "nothing was sent to the instrument";
}

} // namespace
