/*
 * Checks how MIDI ports are listed, named, chosen, wired and followed as they come and go. A test
 * puts ports into rig.loop, calls rig.start with the saved names of input, output and keyboard in
 * that order, then looks at the resulting numbers, names and listener counts. Port numbers count
 * from 0 with -1 for none, while the name arrays count from 1, so output number 1 is
 * MIDIPORT_OUT_NAME[2]. Ports are found again by saved name, so a name has to outlive its port
 * while the number does not. Replies from the fake instrument arrive later, hence the waitFor
 * calls.
 */
#include "midi/MIDI_OSX_Module.h"

#include "midi/Connection.h"
#include "midi/MIDI_IO.h"

#include "support/FakeInstrument.h"
#include "support/ManualTime.h"
#include "support/MidiRig.h"

#include <gtest/gtest.h>

namespace {

using B = MidiRig;
namespace M = MIDI_Module;
namespace O = MIDI_OSX_Module;

TEST(MidiPortNames, ModelNameAndWiredDeviceMakeTheDisplayName) {
    MidiRig rig;
    // Objects that a port can name as wired to it, by number.
    rig.loop.addObject(900, QString("Box"));
    rig.loop.addObject(901, QString("Other"));
    rig.loop.addDestination("N", "M");
    // The first number that leads to an object supplies the third part of the name: 900 gives
    // "M:N:Box", and 901 is not added after it.
    rig.loop.addDestination("N", "M", {0, 12345, 900, 901}); // 0 skipped, 12345 names nothing
    // Without maker and name the colon is still there, so the display name is ":" and not empty.
    rig.loop.addDestination("", "");
    rig.loop.addSource("In", "", {0});
    rig.start();
    ASSERT_EQ(M::MIDIPORT_OUT_COUNT, 3);
    EXPECT_EQ(M::MIDIPORT_OUT_NAME[1], "M:N");
    EXPECT_EQ(M::MIDIPORT_OUT_NAME[2], "M:N:Box");
    EXPECT_EQ(M::MIDIPORT_OUT_NAME[3], ":");
    EXPECT_EQ(M::MIDIPORT_IN_NAME[1], ":In");
    // start has listed the ports once already, so a list that was not emptied first would hold six
    // here.
    O::GetDeviceNamesOSX();
    EXPECT_EQ(O::realDestinations.size(), 3u) << "listing again does not pile up";
}

TEST(MidiReconnect, SavedNamesReconnectIgnoringCaseAndTheLastEqualNameWins) {
    MidiRig rig;
    // Takes number 0, so the two equal names are 1 and 2 and the result shows which of them was
    // taken.
    rig.loop.addSource("Keys", "Maker");
    const int32_t synthA = rig.loop.addSource("Synth", "Vantrell");
    const int32_t synthB = rig.loop.addSource("Synth", "Vantrell");
    rig.loop.addDestination("Synth", "Vantrell");
    rig.start("VANTRELL:synth", "vantrell:Synth", "Maker:Keys");
    EXPECT_EQ(M::MIDI_IN_NUMBER, 2);
    EXPECT_EQ(M::MIDI_OUT_NUMBER, 0);
    EXPECT_EQ(M::MIDI_KBD_NUMBER, 0);
    // The listener counts show which of the two ports was really opened, which the equal names
    // cannot tell.
    EXPECT_EQ(rig.loop.listenersOf(synthA), 0);
    EXPECT_EQ(rig.loop.listenersOf(synthB), 1);
    EXPECT_EQ(M::MIDI_IN_STRING, "Vantrell:Synth") << "the listed spelling is kept from now on";
    EXPECT_TRUE(O::currentDest.isValid());
}

TEST(MidiReconnect, AMissingDeviceLeavesItsPortUnconnectedButItsNameSaved) {
    MidiRig rig;
    // One port is listed, so the names fail to match a real list, not an empty one.
    rig.loop.addSource("Other");
    rig.start("Vantrell:Gone", "Vantrell:Gone too");
    EXPECT_EQ(M::MIDI_IN_NUMBER, -1);
    EXPECT_EQ(M::MIDI_OUT_NUMBER, -1);
    EXPECT_FALSE(O::currentDest.isValid());
    O::KillMIDI_OSX();
    // Emptied in memory, so the name checked below can only come from the settings file.
    M::MIDI_IN_STRING.clear();
    M::ReadWriteMIDI("R");
    EXPECT_EQ(M::MIDI_IN_STRING, "Vantrell:Gone") << "it reconnects once the device is back";
    EXPECT_EQ(M::MIDI_OUT_STRING, "Vantrell:Gone too");
}

TEST(MidiReconnect, TheInstrumentsInputIsNeverAlsoTheControllerKeyboard) {
    MidiRig rig;
    const int32_t synth = rig.loop.addSource("Synth", "Vantrell");
    // The same saved name is asked for twice, and the input wins. One listener, not two, shows
    // that the port was opened once.
    rig.start("Vantrell:Synth", {}, "Vantrell:Synth");
    EXPECT_EQ(M::MIDI_IN_NUMBER, 0);
    EXPECT_EQ(M::MIDI_KBD_NUMBER, -1);
    EXPECT_EQ(rig.loop.listenersOf(synth), 1);
    EXPECT_EQ(M::MIDI_KBD_STRING, "Vantrell:Synth") << "the saved name stays";
}

// The output port the user chose by hand outlives a MIDI server stopped: an
// activation that finds no ports listed neither forgets its name nor wires a
// port, and the chosen port, not the instrument's, is wired
// again once the server is back.
TEST(MidiActivation, TheHandChosenOutputOutlivesAnActivationWithTheServerStopped) {
    MidiRig rig;
    rig.loop.addSource("Synth", "Vantrell");
    rig.loop.addDestination("Synth", "Vantrell");
    const int32_t other = rig.loop.addDestination("Thru", "Patchbay");
    rig.start("Vantrell:Synth", "Vantrell:Synth");
    ASSERT_EQ(M::MIDIPORT_OUT_NAME[2], "Patchbay:Thru");
    // Number 1 is the second output; the instrument's own port is number 0. Falling back to the
    // instrument's port would therefore show in both name and number.
    Connection::instance().ChooseOutput(1);
    ASSERT_EQ(M::MIDI_OUT_STRING, "Patchbay:Thru");

    // The activation has to cope with the stopped server both before the program has noticed the
    // stop and after FollowPortChanges has seen the empty list.
    for (const bool looked : {false, true}) {
        SCOPED_TRACE(looked ? "after the stop was followed" : "before the stop was followed");
        rig.loop.setServiceRunning(false);
        if (looked)
            O::FollowPortChanges();
        // Keeps what the activation prints to stderr out of the test output; the text itself is
        // not checked.
        testing::internal::CaptureStderr();
        O::MIDI_OUT_OSX_ACTIVATE();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(M::MIDI_OUT_STRING, "Patchbay:Thru");
        if (looked) {
            EXPECT_FALSE(O::currentDest.isValid()) << "no port is wired while none is listed";
        }

        rig.loop.setServiceRunning(true);
        O::FollowPortChanges();
        EXPECT_EQ(M::MIDI_OUT_STRING, "Patchbay:Thru");
        EXPECT_EQ(M::MIDI_OUT_NUMBER, 1) << "the hand-chosen port is wired again";
        // Emptied in each round, so the one message counted below is proof that the output really
        // leads to the chosen port.
        rig.loop.clearSent(other);
        M::Send_sysex(QByteArray::fromHex("F07D0109F7"));
        EXPECT_EQ(rig.loop.sentTo(other).size(), 1u);
    }
}

TEST(MidiActivation, ChoosingNoneEmptiesTheNameAndAnUnknownNumberIsAbsorbed) {
    MidiRig rig;
    const int32_t synth = rig.loop.addSource("Synth", "Vantrell");
    rig.loop.addDestination("Synth", "Vantrell");
    rig.start("Vantrell:Synth", "Vantrell:Synth");
    // Choosing none also empties the saved name, unlike a port that is merely missing, whose name
    // is kept.
    M::MIDI_IN_NUMBER = -1;
    O::MIDI_IN_OSX_ACTIVATE();
    EXPECT_EQ(rig.loop.listenersOf(synth), 0);
    EXPECT_TRUE(M::MIDI_IN_STRING.isEmpty());

    // Each list holds one port, so 7 and 3 lie beyond the end.
    M::MIDI_OUT_NUMBER = 7;
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(O::MIDI_OUT_OSX_ACTIVATE());
    M::MIDI_IN_NUMBER = 3;
    EXPECT_NO_THROW(O::MIDI_IN_OSX_ACTIVATE());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(rig.loop.listenersOf(synth), 0);
}

TEST(MidiWithFakeInstrument, IdentityReplyReachesTheDispatcherHook) {
    MidiRig rig;
    auto device = rig.loop.createClient("device");
    // Lives on a client of its own and is created before start, so its ports are already listed
    // when the saved names are looked up.
    FakeInstrument synth(*device);
    std::vector<QByteArray> dispatched;
    NQ1_MIDI_Module::FIFO_Receive = [&](const MemoryBlock& m) { dispatched.push_back(m.toByteArray()); };
    rig.start(":NQ2 SE", ":NQ2 SE");
    ASSERT_EQ(M::MIDI_IN_NUMBER, 0);
    ASSERT_EQ(M::MIDI_OUT_NUMBER, 0);

    MIDI_Module::POLL();
    // Reaches the instrument without an answer, so two messages received still leave only one
    // dispatched.
    MIDI_Module::Send_sysex(B::bytes({0xF0, 0x07, 0x46, 0x03, 0x00, 0x01, 0xF7})); // not answered
    ASSERT_TRUE(B::waitFor([&] { return !dispatched.empty() && synth.received().size() == 2; }));
    EXPECT_EQ(dispatched, std::vector<QByteArray>{FakeInstrument::IdentityReply()});
    // The standard identity reply: after 06 02 come the maker 07, then family 46 00 and model 03
    // 00 with the low byte first, and the version as the four characters "2.10".
    EXPECT_EQ(FakeInstrument::IdentityReply(), B::bytes({0xF0, 0x7E, 0x00, 0x06, 0x02, 0x07, 0x46, 0x00, 0x03,
                                                         0x00, '2', '.', '1', '0', 0xF7}));
}

TEST(MidiWithFakeInstrument, KeyboardSysexIsPassedOnButNeverDispatched) {
    MidiRig rig;
    auto device = rig.loop.createClient("device");
    FakeInstrument synth(*device);
    const int32_t keys = rig.loop.addSource("Keys", "Maker");
    std::vector<QByteArray> dispatched;
    NQ1_MIDI_Module::FIFO_Receive = [&](const MemoryBlock& m) { dispatched.push_back(m.toByteArray()); };
    rig.start(":NQ2 SE", ":NQ2 SE", "Maker:Keys");
    // The instrument's source was added first and is number 0.
    ASSERT_EQ(M::MIDI_KBD_NUMBER, 1);
    M::MC_SysexOn = true;

    // An identity reply from the keyboard is not the instrument's answer.
    const QByteArray fromKeys = FakeInstrument::IdentityReply();
    // The SysEx is split over the first and third packets with a note and a program change between
    // them. Those two go on at once, and the SysEx follows whole when its F7 has come. The last
    // packet holds a pitch bend and a clock byte, of which only the clock is passed on.
    rig.loop.sendFromSource(keys, {{fromKeys.left(5), 0},
                                   {B::bytes({0x90, 0x3C, 0x64, 0xC5, 0x07})},
                                   {fromKeys.mid(5), 0},
                                   {B::bytes({0xE0, 0x00, 0x40, 0xF8})}});
    ASSERT_TRUE(B::waitFor([&] { return synth.received().size() == 4; }));
    EXPECT_EQ(synth.received()[0], B::bytes({0x90, 0x3C, 0x64}));
    EXPECT_EQ(synth.received()[1], B::bytes({0xC5, 0x07}));
    EXPECT_EQ(synth.received()[2], fromKeys);
    EXPECT_EQ(synth.received()[3], B::bytes({0xF8})) << "pitch bend stays at the keyboard";
    EXPECT_TRUE(dispatched.empty());
    EXPECT_EQ(NQ1_MIDI_Module::MIDI_Pr[5], 7) << "the editor follows the keyboard's program change";

    M::MC_SysexOn = false;
    // The note is sent after the SysEx and so marks the end: once it has arrived as the fifth
    // message, the SysEx was held back and is not just late.
    rig.loop.sendFromSource(keys, {{fromKeys, 0}, {B::bytes({0x91, 0x40, 0x40})}});
    ASSERT_TRUE(B::waitFor([&] { return synth.received().size() == 5; }));
    EXPECT_EQ(synth.received()[4], B::bytes({0x91, 0x40, 0x40}))
        << "held-back SysEx does not take the note with it";
}

} // namespace

namespace {

// MIDI Setup comes into being with the first identity request; it goes with the test.
struct SetupWindowGoes {
    // Tests declare this object before the rig, so the window is deleted after the rig is gone. A
    // test that ended before the window came into being has nothing to delete.
    ~SetupWindowGoes() {
        if (MIDI_IO::exists())
            delete &MIDI_IO::instance();
    }
};

} // namespace

TEST(MidiPortsFollowed, AnInstrumentSwitchedOnLaterIsConnectedAndOneSwitchedOffIsShownGone) {
    TestSupport::ManualTime time;
    SetupWindowGoes cleanUp;
    MidiRig rig;
    const int32_t keys = rig.loop.addSource("Keys", "Maker");
    std::vector<QByteArray> dispatched;
    NQ1_MIDI_Module::FIFO_Receive = [&](const MemoryBlock& m) { dispatched.push_back(m.toByteArray()); };
    // The instrument does not exist yet, so both names are saved but unmatched, and only the port
    // watch can connect it later.
    rig.start(":NQ2 SE", ":NQ2 SE");
    ASSERT_EQ(M::MIDI_OUT_NUMBER, -1);
    ASSERT_TRUE(O::portWatch && O::portWatch->isActive());
    EXPECT_EQ(O::portWatch->interval(), O::kPortWatchMs);
    O::portWatch->setInterval(5); // the test does not wait two seconds per look

    auto device = rig.loop.createClient("device");
    auto synth = std::make_unique<FakeInstrument>(*device);
    ASSERT_TRUE(B::waitFor([&] { return !dispatched.empty(); })) << "asked who it is, and it answered";
    EXPECT_EQ(dispatched.back(), FakeInstrument::IdentityReply());
    // Keys holds number 0 among the inputs, while the instrument's output is the only one listed.
    EXPECT_EQ(M::MIDI_IN_NUMBER, 1) << "after the keyboard";
    EXPECT_EQ(M::MIDI_OUT_NUMBER, 0);
    EXPECT_EQ(rig.loop.listenersOf(keys), 0);

    MIDI_IO& setup = MIDI_IO::instance();
    // Puts the program into a connected state with offline set, so the checks below show that
    // losing the ports changes both.
    Connection::instance().Answered(" Vantrell NQ2 SE OS Software version: 2.10");
    Global_Module::offline = true;
    synth.reset(); // switched off
    ASSERT_TRUE(B::waitFor([&] { return !O::currentDest.isValid(); }));
    EXPECT_EQ(
        setup.StatC->text(),
        "Not Connected: the instrument's ports are not there. Switch it on, or choose them in MIDI Setup.")
        << "says what went";
    EXPECT_FALSE(Global_Module::offline);
    EXPECT_EQ(M::MIDI_OUT_NUMBER, -1);
    EXPECT_EQ(M::MIDI_IN_NUMBER, -1);
    EXPECT_TRUE(setup.Cbo->selectionModel()->selectedRows().isEmpty()) << "no port is shown in use";
    EXPECT_TRUE(setup.cbi->selectionModel()->selectedRows().isEmpty());
    EXPECT_EQ(M::MIDI_OUT_STRING, ":NQ2 SE") << "kept for when it comes back";

    dispatched.clear();
    synth = std::make_unique<FakeInstrument>(*device);
    // Back within the gap after the last reconnection: the ports wait for it to pass.
    ASSERT_TRUE(B::waitFor([&] { return time.Armed(); }));
    EXPECT_TRUE(dispatched.empty());
    time.Advance(O::ReconnectGapMs);
    ASSERT_TRUE(B::waitFor([&] { return !dispatched.empty(); }));
    EXPECT_EQ(M::MIDI_OUT_NUMBER, 0);
    EXPECT_EQ(setup.Cbo->selectionModel()->selectedRows().value(0).row(), 0);
    // The hook holds a reference to dispatched, which ends with this test.
    NQ1_MIDI_Module::FIFO_Receive = nullptr;
}

TEST(MidiPortsFollowed, AFirstStartFindsTheInstrumentByNameWhateverTheSystemsNaming) {
    SetupWindowGoes cleanUp;
    MidiRig rig;
    // Started with no saved names and no ports: what is added below can be found only by a later
    // look, and only by what the ports are called.
    rig.start();
    O::portWatch->setInterval(5);
    // An ALSA instrument: the device is the client, its port has a name of its own.
    rig.loop.addSource("Vantrell Tarvo MIDI 1", "Vantrell Tarvo");
    const int32_t out = rig.loop.addDestination("Vantrell Tarvo MIDI 1", "Vantrell Tarvo");
    // Nothing answers on this port, so the request having been sent is the sign that it was wired.
    ASSERT_TRUE(B::waitFor([&] { return !rig.loop.sentTo(out).empty(); }));
    EXPECT_EQ(rig.loop.sentTo(out).front(), MIDI_Module::IdentityRequest());
    // The names of the found ports are now the saved ones.
    EXPECT_EQ(M::MIDI_OUT_STRING, "Vantrell Tarvo:Vantrell Tarvo MIDI 1");
    EXPECT_EQ(M::MIDI_IN_STRING, "Vantrell Tarvo:Vantrell Tarvo MIDI 1");
}
