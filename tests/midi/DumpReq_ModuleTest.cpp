/*
 * Checks dump requests from the caller's arguments down to the exact bytes that go out.
 * Single-part requests are compared with full sysex strings, whole-object requests are caught at
 * the ShowRecR hook, and off-line requests are read from the bytes they return. The last test
 * closes the loop: requests travel over a MIDI loop to a simulated instrument, whose answers come
 * back through FIFO_Receive. Both hooks are globals that capture test locals, so a test that sets
 * one clears it before it returns.
 */
#include "midi/DumpReq_Module.h"
#include "midi/DataReq_Module.h"

#include "midi/Model_Module.h"
#include "midi/NQ1_MIDI_Module.h"
#include "platform/Bytes.h"
#include "support/DumpInstrument.h"
#include "support/SentMidi.h"

#include <gtest/gtest.h>

#include <vector>

using namespace DumpReq_Module;

TEST(DumpRequest, ObjectNumberSplitsIntoBankAndProgram) {
    struct Split {
        int id, bank, program;
    };
    // The number travels as two 7-bit halves: 8191 is 63 * 128 + 127.
    for (const Split& s : {Split{0, 0, 0}, Split{127, 0, 127}, Split{128, 1, 0}, Split{8191, 63, 127}}) {
        EXPECT_EQ(Model_Module::GET_BANK_N(s.id), s.bank) << s.id;
        EXPECT_EQ(Model_Module::GET_PROG_N(s.id), s.program) << s.id;
    }
}

TEST(DumpRequest, NamedRequestsAreExactToTheByte) {
    TestSupport::SentMidi sent;
    // After F0 07 46 03 00 come area, number high, number low, slot, part and index. Number 4100
    // is 32 * 128 + 4, sent as 20 04. A stored object goes out with slot 20 hex whatever channel
    // was passed, while an edit layer keeps its channel. A stored chain or algorithm also drops
    // the index to 0, but a stored layer keeps it. Chain box 3 is asked as part 16 + 3, hex 13. An
    // empty expected string means nothing may be sent.
    TestSupport::ExpectSysex(
        sent,
        {
            {"edit layer", [] { ASK_PROGRAM_LAYER(0, 3, 5); }, "F0 07 46 03 00 02 00 00 03 01 05 00 F7"},
            {"stored layer keeps its index", [] { ASK_PROGRAM_LAYER(4100, 3, 5); },
             "F0 07 46 03 00 02 20 04 20 01 05 00 F7"},
            {"stored chain", [] { ASK_FX_CHAIN(300, 2, 7); }, "F0 07 46 03 00 0D 02 2C 20 00 00 00 F7"},
            {"edit chain", [] { ASK_FX_CHAIN(0, 2, 7); }, "F0 07 46 03 00 0D 00 00 02 00 07 00 F7"},
            {"edit chain box", [] { ASK_FX_CHAINBOX(0, 2, 3, 7); }, "F0 07 46 03 00 0D 00 00 02 13 07 00 F7"},
            {"stored chain VP", [] { ASK_FX_VP(300, 2, 7); }, "F0 07 46 03 00 0D 02 2C 20 04 00 00 F7"},
            {"edit layer algorithm", [] { ASK_ALG(0, 1, 2); }, "F0 07 46 03 00 05 00 00 01 01 02 00 F7"},
            {"stored algorithm", [] { ASK_ALG(200, 1, 2); }, "F0 07 46 03 00 05 01 48 20 00 00 00 F7"},
            {"preset of id 0", [] { ASK_FX_PRESET(0, 1, 0); }, ""},
            {"preset of id 1", [] { ASK_FX_PRESET(1, 1, 0); }, "F0 07 46 03 00 0C 00 01 00 01 00 00 F7"},
            {"multi summary of -1", [] { ASK_SUMMARY_SETUP(-1); }, ""},
            {"edit multi summary", [] { ASK_SUMMARY_SETUP(0); }, "F0 07 46 03 00 0B 00 00 00 03 00 00 F7"},
            {"stored multi summary", [] { ASK_SUMMARY_SETUP(4097); },
             "F0 07 46 03 00 0B 20 01 20 03 00 00 F7"},
            {"master MIDI", [] { ASK_MASTER_MIDI(); }, "F0 07 46 03 00 04 00 00 00 00 00 00 F7"},
            {"master volumes", [] { ASK_MASTER_VOLP(); }, "F0 07 46 03 00 04 00 00 00 03 00 00 F7"},
            {"edit program common", [] { ASK_PROGRAM_COMM(0, 15); },
             "F0 07 46 03 00 02 00 00 0F 00 00 00 F7"},
            {"stored program pads", [] { ASK_PROGRAM_PAD(8191, 15); },
             "F0 07 46 03 00 02 3F 7F 20 0B 00 00 F7"},
            {"edit FM layer", [] { ASK_PROGRAM_FM(0, 1, 31); }, "F0 07 46 03 00 02 00 00 01 09 1F 00 F7"},
            {"edit multi CC sequencer", [] { ASK_SETUP_CCS(0, 4); },
             "F0 07 46 03 00 0B 00 00 00 04 04 00 F7"},
            {"stored multi CC sequencer", [] { ASK_SETUP_CCS(5000, 4); },
             "F0 07 46 03 00 0B 27 08 20 04 00 00 F7"},
            {"edit zone", [] { ASK_SETUP_ZONE(0, 15); }, "F0 07 46 03 00 0B 00 00 00 02 0F 00 F7"},
            {"stored zone additional", [] { ASK_SETUP_ZONE_ADD(130, 2); },
             "F0 07 46 03 00 0B 01 02 20 05 02 00 F7"},
        });
}

TEST(DumpRequest, OutOfRangeBytesAreRefused) {
    TestSupport::SentMidi sent;
    // The limits come from 7-bit data bytes: 16384 would need a fifteenth bit, and box 112 would
    // give part 16 + 112 = 128.
    TestSupport::ExpectSysex(sent, {
                                       {"id past the 14-bit range", [] { ASK_PROGRAM_COMM(16384, 0); }, ""},
                                       {"negative id", [] { ASK_SETUP_BASE(-5); }, ""},
                                       {"box past 111", [] { ASK_FX_CHAINBOX(0, 0, 112, 0); }, ""},
                                       {"channel 200", [] { ASK_PROGRAM_COMM(0, 200); }, ""},
                                   });
    // Area 128 does not fit a data byte either, and the caller learns of the refusal from the
    // return value.
    EXPECT_FALSE(Dump_Request(0, 128, 0, 0, 0));
}

TEST(DumpRequest, WholeObjectReadsGoThroughTheProgressWindow) {
    std::vector<std::vector<int64_t>> calls;
    ShowRecR = [&](int op, int kind, int ch, int layer, int64_t id) {
        calls.push_back({op, kind, ch, layer, id});
    };
    // Six calls leave four entries: program 0 and multi -1 open no window.
    ASK_ROM_PROGRAM(0);
    ASK_ROM_PROGRAM(4100);
    ASK_ROM_ALG(1025);
    ASK_ROM_FXCHAIN(300);
    ASK_ROM_SETUP(-1);
    ASK_ROM_SETUP(4097);
    ShowRecR = nullptr;
    const std::vector<std::vector<int64_t>> expected = {
        {506, -1, 0, 0, 4100}, {500, -1, 0, 0, 1025}, {501, -1, 0, 0, 300}, {508, -1, 0, 0, 4097}};
    EXPECT_EQ(calls, expected);
}

// The off-line request for a program's common is the dump request's 13 bytes
// (area 2, channel byte 32 for a stored program, part 0, index 0), handed to
// the off-line receiver: nothing reaches the output.
TEST(DumpRequest, OffLineRequestsReachNoOutput) {
    TestSupport::SentMidi sent;
    sent.clear();
    EXPECT_EQ(DataReq_Module::GDT_PROGRAM_COMM(0, 3).toHex(' ').toUpper(),
              "F0 07 46 03 00 02 00 00 03 00 00 00 F7");
    EXPECT_EQ(DataReq_Module::GDT_PROGRAM_COMM(4100, 3).toHex(' ').toUpper(),
              "F0 07 46 03 00 02 20 04 20 00 00 00 F7");
    EXPECT_TRUE(sent.sysex().empty());
}

TEST(DumpRequest, InstrumentAnswersWithThePartItHolds) {
    MidiRig rig;
    auto device = rig.loop.createClient("device");
    DumpInstrument synth(*device);
    std::vector<QByteArray> replies;
    NQ1_MIDI_Module::FIFO_Receive = [&](const MemoryBlock& m) { replies.push_back(m.toByteArray()); };
    rig.start(":NQ2 SE", ":NQ2 SE");
    const QByteArray layer = Bytes::of({0x01, 0x02, 0x7F, 0xF7});
    // The key reads number, area, slot, part, index. The slot must be 32, because that is what the
    // request for a stored program carries, not channel 3.
    synth.setPart(DumpInstrument::Key(4100, 2, 32, 1, 5), layer);

    ASK_PROGRAM_LAYER(4100, 3, 5);
    ASK_PROGRAM_LAYER(0, 3, 5); // the edit buffer holds nothing
    // Replies arrive through the MIDI loop, so the test has to wait for both before it looks at
    // them.
    ASSERT_TRUE(MidiRig::waitFor([&] { return replies.size() == 2; }));
    EXPECT_EQ(replies[0],
              Bytes::of({0xF0, 0x07, 0x46, 0x03, 0x00, 0x02, 0x20, 0x04, 0x20, 0x01, 0x05, 0x01}) + layer);
    // A part that is not held is still answered: status 1, then F7 with no data between.
    EXPECT_EQ(replies[1],
              Bytes::of({0xF0, 0x07, 0x46, 0x03, 0x00, 0x02, 0x00, 0x00, 0x03, 0x01, 0x05, 0x01, 0xF7}));

    // A dump send is stored and acknowledged with status 0.
    replies.clear();
    ASSERT_TRUE(DumpReq_Module::Dump_Send(0, 11, 0, 1, 0, layer, 1));
    ASSERT_TRUE(MidiRig::waitFor([&] { return replies.size() == 1; }));
    EXPECT_EQ(replies[0],
              Bytes::of({0xF0, 0x07, 0x46, 0x03, 0x00, 0x0B, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0xF7}));
    EXPECT_EQ(synth.part(DumpInstrument::Key(0, 11, 0, 1, 0)), layer);
    NQ1_MIDI_Module::FIFO_Receive = nullptr;
}
