// The program as it starts: a second after the main window asked who is there
// and nobody answered, it connects the ports named "Vantrell Tarvo", also in
// place of remembered ports that do not answer; other names are not taken.
#include "app/App.h"
#include "files/NQ1_File_Module.h"
#include "midi/Connection.h"
#include "midi/MIDI_IO.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/StartUpHandshake.h"
#include "platform/WritesBeside.h"
#include "support/DumpInstrument.h"
#include "support/MidiRig.h"
#include "support/MultiMasterParts.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "support/StartedProgram.h"
#include "support/WaitFor.h"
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
        synth = std::make_unique<DumpInstrument>(*device, QStringLiteral("Vantrell Tarvo"));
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
    // A first start with the instrument off: the status line points to MIDI
    // Setup, as nothing could be chosen.
    static inline const QString kNothingChosen =
        "Not Connected: no MIDI port is chosen for the instrument. Choose its ports in MIDI Setup.";
    void startWithTheInstrumentOff() {
        synth->switchOff();
        start();
        ASSERT_TRUE(TestSupport::WaitFor([&] { return statusLine() == kNothingChosen; }, 5000))
            << statusLine().toStdString();
    }
    bool connected(int ms) {
        return TestSupport::WaitFor(
            [&] {
                auto* h = StartUpHandshake::current();
                return statusLine() == kIdentity && h && h->state() == StartUpHandshake::State::Done;
            },
            ms);
    }
    // The settings file's lines, as the program leaves it when it quits.
    static QStringList savedSettings() {
        MIDI_OSX_Module::KillMIDI_OSX();
        EXPECT_TRUE(Platform::WritesBeside::Wait(10000));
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
    ScopedValue<int> search{Connection::SearchMs, 50}; // a second for a user
};

TEST_F(InstrumentFoundByName, AFirstStartConnectsThePortsNamedVantrellTarvo) {
    // The instrument answers every request: a request sent again could only
    // come of an answer that a loaded machine delays past the time-out.
    ScopedValue<int> patient{StartUpHandshake::TimeoutMs, 60000};
    start();
    ASSERT_TRUE(connected(5000)) << statusLine().toStdString();
    EXPECT_EQ(M::MIDI_IN_STRING, ":Vantrell Tarvo");
    EXPECT_EQ(M::MIDI_OUT_STRING, ":Vantrell Tarvo");
    EXPECT_TRUE(M::MIDI_KBD_STRING.isEmpty()) << "the controller keyboard is not chosen by name";
    EXPECT_EQ(rig.loop.listenersOf(otherIn), 0);
    EXPECT_TRUE(rig.loop.sentTo(otherOut).empty());
    EXPECT_EQ(synth->received().front(), kIdentityRequest) << "the identity request reached the instrument";
    // Each start-up request once: the identity reply asks for the master MIDI settings.
    const QByteArray masterMidi =
        MidiRig::bytes({0xF0, 0x07, 0x46, 0x03, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF7});
    const auto& received = synth->received();
    EXPECT_EQ(std::count(received.begin(), received.end(), kIdentityRequest), 1);
    EXPECT_EQ(std::count(received.begin(), received.end(), masterMidi), 1);

    const QStringList lines = savedSettings();
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[3], ":Vantrell Tarvo") << "kept as if chosen in MIDI Setup";
    EXPECT_EQ(lines[5], ":Vantrell Tarvo");
}

TEST_F(InstrumentFoundByName, RememberedPortsThatDoNotAnswerGiveWayToThePortsNamedVantrellTarvo) {
    remember("Other:Synth", "Other:Synth", {});
    start();
    EXPECT_FALSE(rig.loop.sentTo(otherOut).empty()) << "the remembered port was asked first";
    ASSERT_TRUE(connected(5000)) << statusLine().toStdString();
    EXPECT_EQ(M::MIDI_OUT_STRING, ":Vantrell Tarvo");
    EXPECT_EQ(M::MIDI_IN_STRING, ":Vantrell Tarvo");
}

TEST_F(InstrumentFoundByName, PortsWithAnotherNameAreNotTaken) {
    synth.reset();
    synth = std::make_unique<DumpInstrument>(*device, QStringLiteral("Vantrell Tarvo 2"));
    start();
    ASSERT_TRUE(Connection::instance().searchPending());
    ASSERT_TRUE(TestSupport::WaitFor([] { return !Connection::instance().searchPending(); }));
    EXPECT_TRUE(M::MIDI_OUT_STRING.isEmpty());
    EXPECT_TRUE(M::MIDI_IN_STRING.isEmpty());
    EXPECT_TRUE(synth->received().empty()) << "nothing was sent to a port of another name";
}

} // namespace

namespace {

// A first start with the instrument switched on later: while nothing is
// connected the status line and MIDI Setup say so, in the same words, and
// point to MIDI Setup (no instrument was there to not answer); once it is
// switched on it is found by name.
TEST_F(InstrumentFoundByName, AFirstStartBeforeTheInstrumentSaysNothingIsConnectedThenFindsIt) {
    ASSERT_NO_FATAL_FAILURE(startWithTheInstrumentOff());
    const QString& nothing = kNothingChosen;
    EXPECT_EQ(MIDI_IO::instance().StatC->text(), nothing);
    synth->switchOn();
    ASSERT_TRUE(TestSupport::WaitFor(
        [&] {
            MIDI_OSX_Module::FollowPortChanges(); // the port watch's look, without its two seconds
            auto* h = StartUpHandshake::current();
            return statusLine() == kIdentity && h && h->state() == StartUpHandshake::State::Done;
        },
        8000))
        << statusLine().toStdString();
    EXPECT_EQ(M::MIDI_OUT_STRING, ":Vantrell Tarvo");
}

} // namespace

namespace {

// A first start with the instrument's two ports appearing one after the other
// (as a USB interface or a loaded machine may register them), however far
// apart: each side is connected by name when its port appears, meanwhile the
// status line says which side is missing, and once both are there the
// instrument is asked who it is.
class InstrumentPortsApart : public InstrumentFoundByName {
protected:
    void portsOneAfterTheOther(bool outputFirst, const QString& missing) {
        ASSERT_NO_FATAL_FAILURE(startWithTheInstrumentOff());

        outputFirst ? synth->switchOnOutput() : synth->switchOnInput();
        const auto follow = [] { MIDI_OSX_Module::FollowPortChanges(); }; // the port watch's look
        ASSERT_TRUE(TestSupport::WaitFor(
            [&] {
                follow();
                return statusLine() == missing;
            },
            5000))
            << statusLine().toStdString();
        EXPECT_EQ(MIDI_IO::instance().StatC->text(), missing);
        EXPECT_EQ(outputFirst ? M::MIDI_IN_STRING : M::MIDI_OUT_STRING, ":Vantrell Tarvo");
        EXPECT_TRUE((outputFirst ? M::MIDI_OUT_STRING : M::MIDI_IN_STRING).isEmpty());
        // Looks while the other port is still away change nothing.
        for (int look = 0; look < 3; ++look)
            follow();
        EXPECT_EQ(statusLine(), missing);

        outputFirst ? synth->switchOnInput() : synth->switchOnOutput();
        ASSERT_TRUE(TestSupport::WaitFor(
            [&] {
                follow();
                auto* h = StartUpHandshake::current();
                return statusLine() == kIdentity && h && h->state() == StartUpHandshake::State::Done;
            },
            5000))
            << statusLine().toStdString();
        EXPECT_EQ(M::MIDI_IN_STRING, ":Vantrell Tarvo");
        EXPECT_EQ(M::MIDI_OUT_STRING, ":Vantrell Tarvo");
    }
};

TEST_F(InstrumentPortsApart, ItsInputFirstThenItsOutput) {
    portsOneAfterTheOther(
        false, "Not Connected: the instrument's port for MIDI IN is not there. Choose it in MIDI Setup.");
}

TEST_F(InstrumentPortsApart, ItsOutputFirstThenItsInput) {
    portsOneAfterTheOther(
        true, "Not Connected: the instrument's port for MIDI OUT is not there. Choose it in MIDI Setup.");
}

} // namespace
