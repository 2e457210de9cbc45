/*
 * Checks that Dump_Print builds a dump message byte for byte, that Dump_Send puts the same bytes
 * on the output and keeps them in SysexSend, and that both refuse fields that do not fit.
 */
#include "midi/DumpReq_Module.h"
#include "midi/Model_Module.h"

#include "platform/Bytes.h"
#include "support/SentMidi.h"

#include <gtest/gtest.h>

TEST(DumpSend, SendsExactlyWhatPrintReturns) {
    TestSupport::SentMidi sent;
    const QByteArray data = QByteArray::fromHex("0102037F7F");
    const QByteArray packedEnd = data + Bytes::of({0xF7});
    const QByteArray printed = Model_Module::Dump_Print(0, 11, 0, 1, 0, packedEnd, 1);
    // Twelve header bytes precede the payload: area 0x0B at offset 5, the id at 6 and 7, then
    // channel, part, index and flag.
    EXPECT_EQ(printed, Bytes::of({0xF0, 0x07, 0x46, 0x03, 0x00, 0x0B, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01,
                                  0x01, 0x02, 0x03, 0x7F, 0x7F, 0xF7}));
    ASSERT_TRUE(DumpReq_Module::Dump_Send(0, 11, 0, 1, 0, packedEnd, 1));
    EXPECT_EQ(sent.all(), std::vector<QByteArray>{printed});
    EXPECT_EQ(MIDI_Module::SysexSend, printed);
}

TEST(DumpSend, RefusesBytesThatAreNotSevenBitOrAnUnclosedPayload) {
    TestSupport::SentMidi sent;
    struct Case {
        const char* what;
        int64_t id, area, channel, part, index, flag;
        QByteArray data;
    };
    // Each row breaks one rule; 16384 is 128 * 128, one more than two 7-bit bytes can hold.
    const Case cases[] = {
        {"data byte 0x80", 0, 2, 0, 0, 0, 1, Bytes::of({0x01, 0x80, 0xF7})},
        {"no closing F7", 0, 2, 0, 0, 0, 1, Bytes::of({0x01, 0x02})},
        {"empty data", 0, 2, 0, 0, 0, 1, {}},
        {"flag 200", 0, 2, 0, 0, 0, 200, Bytes::of({0xF7})},
        {"id 16384", 16384, 2, 32, 0, 0, 3, Bytes::of({0xF7})},
        {"part 130", 0, 13, 0, 130, 0, 1, Bytes::of({0xF7})},
    };
    // May still hold an earlier test's message, so a refusal is checked as no change.
    const QByteArray before = MIDI_Module::SysexSend;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(
            Model_Module::Dump_Print(c.id, c.area, c.channel, c.part, c.index, c.data, c.flag).isEmpty());
        EXPECT_FALSE(DumpReq_Module::Dump_Send(c.id, c.area, c.channel, c.part, c.index, c.data, c.flag));
    }
    EXPECT_TRUE(sent.all().empty());
    EXPECT_EQ(MIDI_Module::SysexSend, before);
}
