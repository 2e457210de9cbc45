// The connection as the MIDI layer owns it, with no window at all: its state
// and words after each change (ports appearing one side at a time, the
// instrument answering, its ports going), the port policy (each side wired by
// name when its port appears, the instrument asked who it is once), and each
// start-up request sent once.
#include "midi/Connection.h"

#include "midi/FIFOClass.h"
#include "midi/MIDI_IO.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/NQ1_MIDI_Declarations_Module.h"
#include "midi/StartUpHandshake.h"
#include "model/MasterClass.h"
#include "platform/Bytes.h"
#include "state/Declaration_Module.h"
#include "support/DumpInstrument.h"
#include "support/MidiRig.h"
#include "support/MultiMasterParts.h"
#include "support/PowerCycle.h"
#include "support/ScopedValue.h"
#include "support/SettledLog.h"
#include "ui/widgets/Global_Module.h"

#include <gtest/gtest.h>

namespace {

namespace M = MIDI_Module;
using State = Connection::State;

const QString kIdentity = QStringLiteral("Vantrell NQ2 SE OS Software version: 2.10");
const QByteArray kIdentityRequest = MidiRig::bytes({0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7});
const QByteArray kMasterMidiRequest =
    MidiRig::bytes({0xF0, 0x07, 0x46, 0x03, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF7});

class ConnectionWithoutWindows : public ::testing::Test {
protected:
    void SetUp() override {
        rig.loop.setIdentity(LoopbackBackend::Identity::Names); // as RtMidi lists ports
        Declaration_Module::NQ1MASTER = std::make_shared<MasterClass>();
        NQ1_MIDI_Declarations_Module::Reset_FIFO();
        NQ1_MIDI_Module::FIFO_Receive = [](const MemoryBlock& message) {
            auto fifo = NQ1_MIDI_Declarations_Module::FIFO;
            fifo->Receive(message);
        };
        device = rig.loop.createClient("device");
        synth = std::make_unique<DumpInstrument>(*device, QStringLiteral("Vantrell Tarvo"));
        MultiMasterParts::PutMaster(*synth, 0, MemoryBlock(120));
        MultiMasterParts::PutMaster(*synth, 2, MemoryBlock(902));
        MultiMasterParts::PutMaster(*synth, 3, MultiMasterParts::MixerBlock({{4096, 1, 10, 100}}));
        QObject::connect(&Connection::instance(), &Connection::changed, &context,
                         [this](const QString& text) { told << text; });
    }
    void TearDown() override {
        synth.reset();
        NQ1_MIDI_Module::FIFO_Receive = nullptr;
        Declaration_Module::NQ1MASTER.reset();
    }
    int received(const QByteArray& message) const {
        return static_cast<int>(std::count(synth->received().begin(), synth->received().end(), message));
    }
    // The port watch's look, without its two seconds.
    static bool follow(const std::function<bool()>& until) {
        return MidiRig::waitFor([&] {
            MIDI_OSX_Module::FollowPortChanges();
            return until();
        });
    }

    MidiRig rig;
    std::unique_ptr<MidiClient> device;
    std::unique_ptr<DumpInstrument> synth;
    QObject context;
    QStringList told; // every change of the words, in order
};

// A new user (nothing saved) with the instrument's ports appearing one after
// the other: each change of the connection has its own words, and none of
// them is a bare "Not Connected".
TEST_F(ConnectionWithoutWindows, EachChangeOfTheConnectionHasItsStateAndWords) {
    synth->switchOff();
    rig.start();
    Connection& connection = Connection::instance();
    M::POLL(); // the main window's first ask, into no port
    EXPECT_EQ(connection.state(), State::NotWired);
    EXPECT_EQ(connection.text(),
              "Not Connected: no MIDI port is chosen for the instrument. Choose its ports in MIDI Setup.");

    synth->switchOnInput(); // where the program sends
    ASSERT_TRUE(follow([] { return Connection::OutputWired(); }));
    EXPECT_FALSE(Connection::InputWired());
    EXPECT_EQ(connection.state(), State::NotWired);
    const QString inMissing =
        "Not Connected: the instrument's port for MIDI IN is not there. Choose it in MIDI Setup.";
    EXPECT_EQ(connection.text(), inMissing);
    EXPECT_EQ(M::MIDI_OUT_STRING, ":Vantrell Tarvo") << "wired by name as it appeared";

    synth->switchOnOutput();
    ASSERT_TRUE(follow([&] { return connection.state() == State::Answered; }));
    EXPECT_EQ(connection.text(), kIdentity);
    EXPECT_EQ(connection.identity().trimmed(), kIdentity);
    ASSERT_TRUE(MidiRig::waitFor(
        [] { return StartUpHandshake::current()->state() == StartUpHandshake::State::Done; }));
    EXPECT_TRUE(Global_Module::offline) << "a recognised instrument answered";

    synth->switchOff();
    ASSERT_TRUE(follow([&] { return connection.state() == State::Away; }));
    const QString gone =
        "Not Connected: the instrument's ports are not there. Switch it on, or choose them in MIDI Setup.";
    EXPECT_EQ(connection.text(), gone);
    EXPECT_FALSE(Global_Module::offline);

    EXPECT_EQ(told, (QStringList{"Not Connected: no MIDI port is chosen for the instrument. Choose its ports "
                                 "in MIDI Setup.",
                                 inMissing, "Not Connected: waiting for the instrument to answer", kIdentity,
                                 gone}));

    // Back one side at a time: the words name the side still missing, and it
    // is asked who it is once, when both are back.
    ScopedValue<int> gap{MIDI_OSX_Module::ReconnectGapMs, TestSupport::kShortReconnectGapMs};
    const int asked = received(kIdentityRequest);
    synth->switchOnInput();
    ASSERT_TRUE(follow([] { return Connection::OutputWired(); }));
    EXPECT_EQ(connection.text(), inMissing);
    EXPECT_EQ(received(kIdentityRequest), asked) << "nobody to answer yet";
    synth->switchOnOutput();
    ASSERT_TRUE(follow([&] { return connection.state() == State::Answered; }));
    EXPECT_EQ(received(kIdentityRequest), asked + 1);
    EXPECT_FALSE(MIDI_IO::exists()) << "no window was made for the connection";
}

// Wired by name on a first start, the instrument is asked who it is once
// and its master MIDI settings once (its identity reply asks for them); the
// search a second later sends nothing more, answered or not.
TEST_F(ConnectionWithoutWindows, AFirstStartAsksEachStartUpRequestOnce) {
    synth->switchOff();
    rig.start();
    M::POLL();
    synth->switchOn();
    ASSERT_TRUE(follow([] { return StartUpHandshake::current()->state() == StartUpHandshake::State::Done; }));
    EXPECT_EQ(received(kIdentityRequest), 1);
    EXPECT_EQ(received(kMasterMidiRequest), 1);
    const size_t all = synth->received().size();
    Connection::instance().SearchByName();
    EXPECT_EQ(synth->received().size(), all) << "answered: nothing is searched";

    // Wired to its ports and not answering: the search leaves the asking to
    // the start-up's own retries.
    Global_Module::offline = false;
    Connection::instance().SearchByName();
    TestSupport::SettleLog([&] { return synth->received().size(); });
    EXPECT_EQ(synth->received().size(), all);
    EXPECT_FALSE(MIDI_IO::exists());
}

// The search after the start-up's first second: each side takes the port of
// the instrument's name in place of another, and asks who is there once.
TEST(ConnectionSearch, WiresThePortsOfTheInstrumentsNameUnlessItAnswered) {
    MidiRig rig;
    rig.loop.addSource("Keys", "Maker");
    rig.loop.addSource("Synth", "Vantrell");
    const int32_t synthOut = rig.loop.addDestination("Synth", "Vantrell");
    rig.start("Vantrell:Synth", "Vantrell:Synth");
    Connection& connection = Connection::instance();

    Global_Module::offline = true; // it answered
    M::MIDIPORT_OUT_NAME[1] = "Vantrell Tarvo";
    M::MIDI_OUT_NUMBER = -1;
    connection.SearchByName();
    EXPECT_EQ(M::MIDI_OUT_NUMBER, -1);

    Global_Module::offline = false;
    M::MIDIPORT_IN_NAME[1] = "vantrell tarvo";
    M::MIDIPORT_IN_NAME[2] = "VANTRELL TARVO";
    rig.loop.clearSent(synthOut);
    connection.SearchByName();
    EXPECT_EQ(M::MIDI_IN_NUMBER, 1) << "every matching input, the last one stays";
    EXPECT_EQ(M::MIDI_OUT_NUMBER, 0);
    // Who is there, on the port just chosen; its answer asks for the rest.
    EXPECT_EQ(rig.loop.sentTo(synthOut), std::vector<QByteArray>{kIdentityRequest});

    rig.loop.clearSent(synthOut);
    connection.SearchByName();
    EXPECT_TRUE(rig.loop.sentTo(synthOut).empty()) << "already wired to them: not asked again";

    M::MIDIPORT_IN_NAME[1] = "vantrell tarvo 2";
    M::MIDIPORT_IN_NAME[2] = "x";
    M::MIDI_IN_NUMBER = -1;
    connection.SearchByName();
    EXPECT_EQ(M::MIDI_IN_NUMBER, -1) << "names match whole";
    EXPECT_FALSE(MIDI_IO::exists());
}

// Where several clients list ports of the instrument's name, the search
// wires both directions to one client that holds both; a wiring once made to
// such a client stays when another comes. With no client holding both (an
// instrument whose input and output are two clients) each side takes its
// port of the name as before.
TEST(ConnectionSearch, BothDirectionsGoToOneClientHoldingBothPortsOfTheInstrumentsName) {
    const QString name = QStringLiteral("Vantrell Tarvo");
    struct Case {
        const char* what;
        std::vector<QString> sources, destinations; // the clients, in listed order
        QString in, out;                            // the clients wired
    } cases[] = {
        {"two clients each with both", {"A", "B"}, {"A", "B"}, "B", "B"},
        {"one of three clients with both", {"Pair", "SoloIn"}, {"SoloOut", "Pair"}, "Pair", "Pair"},
        {"no client with both", {"FakeIn"}, {"FakeOut"}, "FakeIn", "FakeOut"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MidiRig rig;
        for (const QString& client : c.sources)
            rig.loop.addSource(name, client);
        for (const QString& client : c.destinations)
            rig.loop.addDestination(name, client);
        rig.start();
        Global_Module::offline = false;
        Connection::instance().SearchByName();
        ASSERT_TRUE(MIDI_OSX_Module::currentSource.isValid());
        ASSERT_TRUE(MIDI_OSX_Module::currentDest.isValid());
        EXPECT_EQ(MIDI_OSX_Module::currentSource.model.toStdString(), c.in.toStdString());
        EXPECT_EQ(MIDI_OSX_Module::currentDest.model.toStdString(), c.out.toStdString());
    }

    SCOPED_TRACE("a second client with both comes");
    MidiRig rig;
    rig.loop.addSource(name, "First");
    rig.loop.addDestination(name, "First");
    rig.start();
    Global_Module::offline = false;
    Connection& connection = Connection::instance();
    connection.SearchByName();
    ASSERT_EQ(MIDI_OSX_Module::currentSource.model, "First");
    ASSERT_EQ(MIDI_OSX_Module::currentDest.model, "First");
    rig.loop.addSource(name, "Second");
    rig.loop.addDestination(name, "Second");
    MIDI_OSX_Module::FollowPortChanges();
    connection.SearchByName();
    EXPECT_EQ(MIDI_OSX_Module::currentSource.model.toStdString(), "First");
    EXPECT_EQ(MIDI_OSX_Module::currentDest.model.toStdString(), "First");
}

} // namespace
