/*
 * Checks the packing of 8-bit bytes into 7-bit values for SysEx, and the way back. Data_Pack ends
 * its output with F7 and Data_Pack_NoF7 does not; Data_Unpack has to take both. Data_EnCode and
 * Data_DeCode use the same bit layout on lists of integers, with a length limit on the one side
 * and zero padding on the other.
 */
#include "midi/MIDI_codec_Module.h"

#include "platform/Bytes.h"

#include <gtest/gtest.h>

#include <random>

using namespace MIDI_codec_Module;

namespace {

MemoryBlock fromHex(const char* hex) {
    return MemoryBlock::fromByteArray(QByteArray::fromHex(hex));
}

QByteArray toHex(const MemoryBlock& block) {
    return Bytes::hex(block.toByteArray());
}

// Both fields are hex text, the packed one spaced as toHex writes it. Low bits go first: 61 62 63
// gives 61, then 62 shifted left by one (44, carrying 1), then 63 shifted by two plus that carry
// (0D, carrying 3), and last the carry 03.
struct PackCase {
    const char* source;
    const char* packed;
};

// The format's worked examples.
constexpr PackCase kWorkedExamples[] = {
    {"", "F7"},
    {"80", "00 01 F7"},
    {"616263", "61 44 0D 03 F7"},
    {"01020304050607", "01 04 0C 20 50 40 41 03 F7"},
    {"FFFFFFFFFFFFFF", "7F 7F 7F 7F 7F 7F 7F 7F F7"},
    {"6162636465666768", "61 44 0D 23 56 4C 59 33 68 00 F7"},
};

} // namespace

TEST(Codec, WorkedExamplesPackAndUnpack) {
    for (const auto& c : kWorkedExamples) {
        SCOPED_TRACE(c.source);
        const MemoryBlock source = fromHex(c.source);
        EXPECT_EQ(toHex(Data_Pack(source)), QByteArray(c.packed));

        QByteArray noF7(c.packed);
        // Cuts " F7", three characters; the empty source packs to "F7" alone, which has no space
        // before it.
        noF7.chop(noF7.size() > 2 ? 3 : 2);
        EXPECT_EQ(toHex(Data_Pack_NoF7(source)), noF7);

        EXPECT_EQ(Data_Unpack(Data_Pack(source)), source);
        EXPECT_EQ(Data_Unpack(Data_Pack_NoF7(source)), source);
    }
}

TEST(Codec, RoundTripAndSizesForEveryLengthUpTo64) {
    std::mt19937 rng(7);
    for (int n = 0; n <= 64; ++n) {
        SCOPED_TRACE(n);
        MemoryBlock source(n);
        for (int i = 0; i < n; ++i)
            source.setByte(i, static_cast<int>(rng() & 0xFF));
        const MemoryBlock packed = Data_Pack_NoF7(source);
        EXPECT_EQ(packed.size(), (8 * n + 6) / 7); // ceil(8n / 7)
        // Septets below 0x80 are what lets Data_Unpack tell a closing F7 from data.
        for (int64_t i = 0; i < packed.size(); ++i)
            ASSERT_LT(packed.byteAt(i), 0x80) << "septet " << i;
        EXPECT_EQ(Data_Pack(source).size(), packed.size() + 1);
        EXPECT_EQ(Data_Unpack(packed), source);
        EXPECT_EQ(Data_Unpack(Data_Pack(source)), source);
    }
}

TEST(Codec, UnpackTailRules) {
    struct Case {
        int septets;
        int bytes;
    };
    // A lone left-over septet gives nothing; t septets of a short group give t - 1 bytes.
    for (const Case c :
         {Case{0, 0}, Case{1, 0}, Case{8, 7}, Case{9, 7}, Case{10, 8}, Case{15, 13}, Case{16, 14}}) {
        // For 10 septets, eight give 7 bytes and the two left over give one more, so 8.
        SCOPED_TRACE(c.septets);
        EXPECT_EQ(Data_Unpack(MemoryBlock(c.septets)).size(), c.bytes);
    }
    EXPECT_TRUE(Data_Unpack(MemoryBlock{0xF7}).isEmpty());
    EXPECT_EQ(Data_Pack_NoF7(MemoryBlock(14)).size(), 16);
    EXPECT_EQ(Data_Pack_NoF7(MemoryBlock(15)).size(), 18);
}

TEST(Codec, UnpackDropsOnlyOneFinalF7) {
    // An F7 inside the stream is not a terminator; only the very last byte is dropped.
    const MemoryBlock twoTerminators{0x61, 0x44, 0x0D, 0x03, 0xF7, 0xF7};
    EXPECT_EQ(Data_Unpack(twoTerminators).size(), 4); // five septets left -> 4 bytes
    const MemoryBlock packed = Data_Pack(fromHex("616263"));
    EXPECT_EQ(Data_Unpack(packed), Data_Unpack(packed.mid(0, packed.size() - 1)));
}

TEST(Codec, EnCodePacksOnlyWholeGroupsWithAValueAfterThem) {
    // Eight values contain a whole group, 0 to 6, yet with upper bound 7 nothing is packed and
    // only the terminator comes out.
    EXPECT_EQ(Data_EnCode(std::vector<int>(8, 0x55), 28), Bytes::chr(0xF7)); // upper bound 7
    EXPECT_EQ(Data_EnCode({}, 28), Bytes::chr(0xF7));

    std::vector<int> values(51); // upper bound 50: groups at 0..42, seven groups
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<int>(i * 5);
    const QByteArray encoded = Data_EnCode(values, 28);
    ASSERT_EQ(encoded.size(), 29);
    EXPECT_EQ(Bytes::at(encoded, 28), 0xF7);

    // The limit of 28 septets cuts into the fourth group, so only the first three groups, 21
    // values in 24 septets, are compared.
    MemoryBlock firstGroups(21);
    for (int i = 0; i < 21; ++i)
        firstGroups.setByte(i, values[static_cast<size_t>(i)]);
    EXPECT_EQ(encoded.left(24), Data_Pack_NoF7(firstGroups).toByteArray());
    EXPECT_EQ(Data_EnCode(values, 1000).size(), 7 * 8 + 1);
}

TEST(Codec, DeCodeMatchesUnpackAndPadsWithZeros) {
    const QByteArray bytes = QByteArray::fromHex("0102030405060708090A");
    // Ten bytes pack to 12 septets: a full group of eight, then four for the last three bytes.
    // Position 3 counts from 1, so it is index 2, right after the prefix.
    const QByteArray packed = Data_Pack(MemoryBlock::fromByteArray(bytes)).toByteArray();
    // From position 3, after a two-byte prefix.
    const std::vector<int> values = Data_DeCode(QByteArray("xy") + packed.left(packed.size() - 1), 3);
    for (int i = 0; i < bytes.size(); ++i)
        EXPECT_EQ(values[static_cast<size_t>(i)], Bytes::at(bytes, i)) << i;
    for (size_t i = static_cast<size_t>(bytes.size()); i < values.size(); ++i)
        EXPECT_EQ(values[i], 0) << i;

    const std::vector<int> beyond = Data_DeCode(QByteArray("abc"), 10);
    EXPECT_EQ(beyond, std::vector<int>(17, 0));
}
