/*
 * Runs the Windows MIDI route over the loopback of MidiRig, with MacModule::MACX switched off for
 * the length of a test. The port lists are read first; a test then sets a port number in
 * MIDI_Module and calls the matching ACTIVATE function, which tries to open that port and, on
 * success, records its name. Results are judged by listeners, by bytes sent and by what the input
 * filter hands on. Numbers, names and handles are globals and outlive a test.
 */
#include "midi/MIDI_PC_Module.h"

#include "support/FakeInstrument.h"
#include "support/MidiRig.h"
#include "support/ScopedCommand.h"

#include <gtest/gtest.h>

namespace {

using B = MidiRig;
namespace M = MIDI_Module;
namespace P = MIDI_PC_Module;

// The Windows path on the loopback: never taken on this platform, but its logic is ours.
class WindowsMidiPath : public ::testing::Test {
protected:
    void SetUp() override {
        MacModule::MACX = false;
        keys = rig.loop.addSource("Keys");
        synthIn = rig.loop.addSource("Synth");
        synthOut = rig.loop.addDestination("Synth");
        P::GetDeviceNamesPC();
    }
    void TearDown() override {
        // The handles are globals, so they are released while the rig and its loopback still
        // exist, the client after the ports.
        P::KillMIDI_PC();
        P::MIDI_PC_INPUT_IN.reset();
        P::MIDI_PC_INPUT_KBD.reset();
        P::MIDI_PC_OUTPUT_OUT.reset();
        P::MIDI_PC_CLIENT.reset();
        MacModule::MACX = true;
    }
    MidiRig rig;
    int32_t keys = 0, synthIn = 0, synthOut = 0;
};

TEST_F(WindowsMidiPath, DevicesAreListedByTheirPlainNames) {
    EXPECT_EQ(M::MIDIPORT_IN_COUNT, 2);
    // Names count from 1 while port numbers count from 0: Synth is name 2 but opens with
    // MIDI_IN_NUMBER = 1.
    EXPECT_EQ(M::MIDIPORT_IN_NAME[2], "Synth");
    EXPECT_EQ(M::MIDIPORT_OUT_NAME[1], "Synth");
}

TEST_F(WindowsMidiPath, ActivationsOpenByNumberAndNameOnlyWhatOpened) {
    M::MIDI_IN_NUMBER = 1;
    P::MIDI_IN_PC_ACTIVATE();
    EXPECT_EQ(rig.loop.listenersOf(synthIn), 1);
    EXPECT_EQ(M::MIDI_IN_STRING, "Synth");
    M::MIDI_IN_NUMBER = -1;
    P::MIDI_IN_PC_ACTIVATE();
    EXPECT_EQ(rig.loop.listenersOf(synthIn), 0);
    EXPECT_EQ(M::MIDI_IN_STRING, "Synth") << "choosing none leaves the name";

    M::MIDI_OUT_NUMBER = 0;
    P::MIDI_OUT_PC_ACTIVATE();
    M::Send_sysex(B::bytes({0xF0, 0x01, 0xF7}));
    // A program change has one data byte, so the third argument must not go out: C1 05, not C1 05
    // 00.
    M::Send_CC(0xC1, 5, 0);
    EXPECT_EQ(rig.loop.sentTo(synthOut),
              (std::vector<QByteArray>{B::bytes({0xF0, 0x01, 0xF7}), B::bytes({0xC1, 0x05})}));

    M::MIDI_IN_NUMBER = 1;
    P::MIDI_IN_PC_ACTIVATE();
    M::MIDI_KBD_NUMBER = 1; // the instrument's input: refused, nothing changes
    M::MIDI_KBD_STRING = "before";
    P::MIDI_KBD_PC_ACTIVATE();
    EXPECT_EQ(M::MIDI_KBD_STRING, "before");
    M::MIDI_KBD_NUMBER = 0;
    P::MIDI_KBD_PC_ACTIVATE();
    EXPECT_EQ(M::MIDI_KBD_STRING, "Keys");
    EXPECT_EQ(rig.loop.listenersOf(keys), 1);
}

TEST_F(WindowsMidiPath, InstrumentInputReachesTheFilterAtTheRealLength) {
    std::vector<QByteArray> dispatched;
    NQ1_MIDI_Module::FIFO_Receive = [&](const MemoryBlock& m) { dispatched.push_back(m.toByteArray()); };
    M::MIDI_IN_NUMBER = 1;
    P::MIDI_IN_PC_ACTIVATE();
    rig.loop.sendFromSource(synthIn, {{B::bytes({0xC2, 0x07}), 0},
                                      {B::bytes({0xF2, 0x01, 0x02, 0x90, 0x40, 0x40}), 0},
                                      {B::bytes({0xF0, 0x05, 0xF7}), 0}});
    // The SysEx is last in the list, so waiting for it also covers the two packets before it.
    ASSERT_TRUE(B::waitFor([&] { return !dispatched.empty(); }));
    EXPECT_EQ(NQ1_MIDI_Module::MIDI_Pr[2], 7) << "no stray third byte read as a second program change";
    EXPECT_EQ(dispatched, std::vector<QByteArray>{B::bytes({0xF0, 0x05, 0xF7})});

    // A program change comes as three values; the filter sees two bytes.
    MyWindowsMIDIInputMBS& in = *P::MIDI_PC_INPUT_IN;
    in.DeviceData(0, 0xC3, 9, 0, 0);
    in.DeviceData(0, 0xC3, 0x7F, 0, 0);
    EXPECT_EQ(NQ1_MIDI_Module::MIDI_Pr[3], 0x7F);
    // System messages other than real time pass only with the clock switch on.
    int selected = -1;
    ScopedCommand select(Commands::Names::ProgramSelectIncoming, [&](int, int p) { selected = p; });
    in.DeviceData(0, 0xF2, 1, 2, 0);
    // The selection starts at -1, which no program change can carry, so 3 can only come from this
    // message.
    in.DeviceData(0, 0xC0, 3, 0, 0);
    EXPECT_EQ(selected, 3);
}

TEST_F(WindowsMidiPath, TheKeyboardIsPassedThroughToTheOpenOutput) {
    auto device = rig.loop.createClient("device");
    FakeInstrument synth(*device, "NQ2 SE");
    // The instrument's ports were added after SetUp read the lists; its output is now number 1,
    // behind Synth at 0.
    P::GetDeviceNamesPC();
    M::MIDI_IN_NUMBER = -1;
    M::MIDI_KBD_NUMBER = 0;
    testing::internal::CaptureStderr();
    P::MIDI_KBD_PC_ACTIVATE();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no MIDI output"), std::string::npos);
    EXPECT_TRUE(M::MIDI_KBD_STRING.isEmpty()) << "no output open yet: refused with a log line";
    M::MIDI_OUT_NUMBER = 1;
    P::MIDI_OUT_PC_ACTIVATE();
    P::MIDI_KBD_PC_ACTIVATE();
    // One packet carries two messages and has to be split at the second status byte, or the
    // instrument would not count two.
    rig.loop.sendFromSource(keys, {{B::bytes({0x90, 0x3C, 0x64, 0xC0, 0x02}), 0}});
    ASSERT_TRUE(B::waitFor([&] { return synth.received().size() == 2; }));
    EXPECT_EQ(synth.received()[1], B::bytes({0xC0, 0x02}));
}

} // namespace
