/*
 * Checks how LayerIntClass turns the 318 bytes of a layer block into values and back. The block
 * lives in MLbL: accessors and ParameterValue read it directly, writers and SetParameterValue
 * change it, and SETLayer decodes a whole block into DAT_L, PED_VALUE and the box tables shared
 * through ModToVP_module. Algorithms take a path of their own, from a 24-byte record through
 * UnPackAlg into tables and through PackAlg or MakeAlg back into a message of 7-bit bytes. Layer
 * names and FM values sit in the layer block too; an unnamed layer borrows its name from a keymap
 * found through Declaration_Module.
 */
#include "model/LayerIntClass.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "midi/MIDI_codec_Module.h"
#include "params/ModToVP_module.h"
#include "support/ProgramFixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One reading: the listed bytes go into an otherwise zero block, and read must then give expected.
// The wide result type lets signed, unsigned and two-byte fields share one table.
struct AccessorCase {
    const char* label;
    std::vector<std::pair<int, int>> bytes; // offset, value
    std::function<int64_t(const LayerIntClass&)> read;
    int64_t expected;
};

// Wraps an accessor without arguments in a lambda; those that take an index, such as the boxes,
// are written out in the table.
#define ACC(name) [](const LayerIntClass& l) { return l.name(); }

// Transpose adds the signed byte 146 and pitch subtracts it: 254 is -2, plus 3 gives 1, and 5
// minus -1 gives 6. Words are high byte first, so 18 and 52 give 18 * 256 + 52 = 4660. Parameter
// 19 jumps from 127 at byte 63 to -127 at byte 64, and bytes 128 and 129 both read -63. A rate
// byte of 184 reads as it is, while 185 and above read as the byte minus 189, so 255 gives 66. In
// box A index 14 is the function byte, stored just before entry 0.
const AccessorCase kAccessors[] = {
    {"xpose", {{132, 254}, {146, 3}}, ACC(lprm_002_xpose), 1},
    {"pitch", {{148, 5}, {146, 255}}, ACC(lprm_218_Pitch), 6},
    {"keymap 1", {{142, 18}, {143, 52}}, ACC(lprm_000_KeyMap1), 4660},
    {"keymap 2", {{138, 1}, {139, 2}}, ACC(lprm_001_Keymap2), 258},
    {"19 from 64", {{1, 64}}, ACC(lprm_019), -127},
    {"19 from 128", {{1, 128}}, ACC(lprm_019), -63},
    {"19 from 129", {{1, 129}}, ACC(lprm_019), -63},
    {"19 from 255", {{1, 255}}, ACC(lprm_019), 63},
    {"19 from 0", {{1, 0}}, ACC(lprm_019), 64},
    {"19 from 63", {{1, 63}}, ACC(lprm_019), 127},
    {"20 from 0", {{9, 0}}, ACC(lprm_020), 127},
    {"20 from 1", {{9, 1}}, ACC(lprm_020), -127},
    {"20 from 127", {{9, 127}}, ACC(lprm_020), -1},
    {"20 from 128", {{9, 128}}, ACC(lprm_020), 0},
    {"20 from 255", {{9, 255}}, ACC(lprm_020), 126},
    {"10 low bits clear", {{4, 0xF8}}, ACC(lprm_010), 7},
    {"10 low bits set", {{4, 0x07}}, ACC(lprm_010), 0},
    {"11", {{4, 255}}, ACC(lprm_011), 7},
    {"stereo", {{7, 32}}, ACC(lprm_006_KM_Stereo), 1},
    {"pb mode", {{7, 0xFE}}, ACC(lprm_012_PBmode), 2},
    {"22 inverted", {{6, 0}}, ACC(lprm_022), 1},
    {"23 inverted", {{6, 12}}, ACC(lprm_023), 0},
    {"24 inverted", {{6, 0}}, ACC(lprm_024), 1},
    {"25", {{6, 0}}, ACC(lprm_025), 0},
    {"pan 2", {{209, 200}}, ACC(lprm_080_Pan2), -56},
    {"level 127", {{208, 127}}, ACC(lprm_076_Level), 127},
    {"level 128", {{208, 128}}, ACC(lprm_076_Level), -128},
    {"rate 184", {{43, 184}}, ACC(lprm_096), 184},
    {"rate 185", {{43, 185}}, ACC(lprm_096), -4},
    {"rate 188", {{43, 188}}, ACC(lprm_096), -1},
    {"rate 189", {{43, 189}}, ACC(lprm_096), 0},
    {"rate 255", {{49, 255}}, ACC(lprm_101), 66},
    {"amp loop", {{83, 255}}, ACC(lprm_042_AMPENV), 7},
    {"amp loop x", {{83, 255}}, ACC(lprm_043_AMPENV), 31},
    {"alg id skips 159", {{158, 1}, {159, 255}, {160, 2}}, ACC(lprm_300), 258},
    {"insert chain", {{276, 18}, {277, 52}}, ACC(lprm_277_LFX_Insert), 4660},
    {"aux 2 send", {{279, 133}}, ACC(lprm_279_LFX_Aux2), 5},
    {"aux 2 pre/post", {{279, 133}}, ACC(lprm_295_LFX_PP), 1},
    {"env source 137", {{70, 9}}, ACC(lprm_137_EnvCnt), 9},
    {"env source 138", {{74, 33}}, ACC(lprm_138_EnvCnt), 33},
    {"env source unsigned", {{66, 200}}, ACC(lprm_136_EnvCnt), 200},
    {"env adjust signed", {{63, 200}}, ACC(lprm_124_EnvCntl), -56},
    {"box A function", {{163, 5}}, [](const LayerIntClass& l) { return l.lprm_164_Mod_A_Box(14); }, 2},
    {"box A entry 0", {{164, 255}}, [](const LayerIntClass& l) { return l.lprm_164_Mod_A_Box(0); }, -1},
    {"box A entry 13", {{177, 128}}, [](const LayerIntClass& l) { return l.lprm_164_Mod_A_Box(13); }, -128},
    {"box A entry 11", {{175, 3}}, [](const LayerIntClass& l) { return l.lprm_164_Mod_A_Box(11); }, 3},
    {"box D function 0", {{251, 0}}, [](const LayerIntClass& l) { return l.lprm_252_Mod_D_Box(14); }, 60},
    {"env 3 arg ignored", {{121, 77}}, [](const LayerIntClass& l) { return l.lprm_062_ENV3(999); }, 77},
    {"fm level unsigned", {{164, 160}}, ACC(lprm_FM_164_Lev_Adjust), 160},
    {"pan mode", {{220, 0x60}}, ACC(lprm_320_PanMode), 3},
    {"out gain", {{223, 0xF0}}, ACC(lprm_323_outgain), -16},
};

// Only MLbL is filled and nothing is decoded, so DAT_L does not reflect these bytes until SETLayer
// has run. Bytes that are not listed stay 0.
LayerIntClass LayerWith(const std::vector<std::pair<int, int>>& bytes) {
    LayerIntClass l;
    MemoryBlock block(318);
    for (const auto& [offset, value] : bytes)
        block.setByte(offset, value);
    l.MLbL = block;
    return l;
}

} // namespace

TEST(LayerAccessors, ReadTheirFieldsFromTheLayerBlock) {
    for (const auto& c : kAccessors) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.read(LayerWith(c.bytes)), c.expected);
    }
}

TEST(LayerAccessors, FailOnALayerWithoutData) {
    // Reading a layer whose block was never filled throws instead of giving a default, so a caller
    // needs a loaded block first.
    LayerIntClass l;
    EXPECT_THROW(l.lprm_076_Level(), std::out_of_range);
    EXPECT_THROW(l.lprm_164_Mod_A_Box(0), std::out_of_range);
    EXPECT_THROW(l.ParameterValue(77), std::out_of_range); // no byte for 77
}

TEST(LayerAccessors, WritersStoreTheirBytes) {
    // before seeds the byte at offset, so that a writer that disturbs its neighbouring bits is
    // caught. after lists the bytes expected from offset onward, two of them for a word.
    struct WriteCase {
        std::function<void(LayerIntClass&)> write;
        int offset;
        int before;
        std::vector<int> after;
    };
    // 1000 is 3 * 256 + 232, high byte first. lprm_005s changes only the bit worth 32: 197 becomes
    // 229 when it is set, and 255 becomes 223 when it is cleared. -5 is stored as 256 - 5 = 251.
    const WriteCase cases[] = {
        {[](LayerIntClass& l) { l.lprm_000s_KeyMap1(1000); }, 142, 0, {3, 232}},
        {[](LayerIntClass& l) { l.lprm_000s_KeyMap1(255); }, 142, 0, {0, 255}},
        {[](LayerIntClass& l) { l.lprm_001s_Keymap2(256); }, 138, 0, {1, 0}},
        {[](LayerIntClass& l) { l.lprm_005s(1); }, 141, 197, {229}},
        {[](LayerIntClass& l) { l.lprm_005s(0); }, 141, 255, {223}},
        {[](LayerIntClass& l) { l.lprm_005s(1); }, 141, 0, {32}},
        {[](LayerIntClass& l) { l.lprm_003s(-5); }, 134, 0, {251}},
    };
    for (const auto& c : cases) {
        LayerIntClass l = LayerWith({{c.offset, c.before}});
        c.write(l);
        for (size_t k = 0; k < c.after.size(); ++k)
            EXPECT_EQ(l.MLbL.byteAt(c.offset + static_cast<int>(k)), c.after[k]) << c.offset;
    }
    LayerIntClass l = LayerWith({});
    l.lprm_003s(-5);
    EXPECT_EQ(l.lprm_003(), -5);
    l.lprm_000s_KeyMap1(1000);
    EXPECT_EQ(l.lprm_000_KeyMap1(), 1000);
}

// Every value a layer block can hold is written back to bytes that read the
// same, touching no other field; a value one field cannot hold keeps its low bits.
TEST(LayerAccessors, EveryParameterIsWrittenBackToItsBlock) {
    // Values are read from one block and written into the other, whose own contents then show
    // whether a write reached too far.
    const MemoryBlock source = ProgramFixtures::LayerBlock(3);
    const MemoryBlock target = ProgramFixtures::LayerBlock(8);
    int written = 0;
    for (int p = 0; p <= 500; ++p) {
        if (!LayerIntClass::HasParameter(p))
            continue;
        // The bytes sit on both sides of the places where encodings jump, such as 63 and 64 for
        // parameter 19, or 0 and 1 for parameter 20.
        for (int b : {0, 1, 63, 64, 127, 128, 129, 200, 255}) {
            LayerIntClass from;
            from.MLbL = source;
            LayerIntClass to;
            to.MLbL = target;
            if (from.MLbL.size() == 0)
                continue;
            // Byte b in every byte the source reads for p (a word reads two).
            for (int k = 0; k < from.MLbL.size(); ++k) {
                LayerIntClass probe;
                probe.MLbL = source;
                // The mask wraps 255 to 0, so the probed byte differs from the source's whatever
                // it held.
                probe.MLbL.setByte(k, (source.byteAt(k) + 1) & 0xFF);
                if (k != 146 && probe.ParameterValue(p) != from.ParameterValue(p))
                    from.MLbL.setByte(k, b);
            }
            // Transpose and pitch count from the timbre shift: the same one on both.
            from.MLbL.setByte(146, target.byteAt(146));
            const int64_t value = from.ParameterValue(p);
            // A refused value is skipped, not counted as a failure; the total after the loops
            // makes sure that enough values were really written.
            if (!to.SetParameterValue(p, value))
                continue;
            ++written;
            EXPECT_EQ(to.ParameterValue(p), value) << "parameter " << p << " byte " << b;
            // A write has to keep both places in step: the byte in MLbL, which ParameterValue
            // reads, and the decoded value in DAT_L.
            EXPECT_EQ(to.DAT_L[size_t(p)], value) << p;
            // Compares the other parameters with a fresh copy of the target, to catch a write that
            // spills into neighbouring bits. Parameters 2 and 218 are left out while 7 is written,
            // because they count from the shift in byte 146 and may move with it.
            for (int q = 0; q <= 500; ++q)
                if (q != p && LayerIntClass::HasParameter(q) && !((p == 7) && (q == 2 || q == 218))) {
                    LayerIntClass untouched;
                    untouched.MLbL = target;
                    EXPECT_EQ(to.ParameterValue(q), untouched.ParameterValue(q)) << p << " changed " << q;
                }
        }
    }
    // Without this floor the test would also pass if every write were refused. The upper bound is
    // 501 parameters times 9 bytes.
    EXPECT_GT(written, 1000);
    LayerIntClass empty;
    // Writing reports failure through its return value where reading throws: false for a layer
    // without a block, and below for a parameter without a byte.
    EXPECT_FALSE(empty.SetParameterValue(76, 1));
    LayerIntClass l;
    l.MLbL = target;
    EXPECT_FALSE(l.SetParameterValue(77, 1)); // no byte for 77
}

// Every layer block is decoded into its own values, whichever layer is current.
TEST(LayerDecode, EveryLayerIsDecodedWhateverTheCurrentLayer) {
    // The current layer differs from the decoded one, so a decoder that took its row from this
    // static value instead of from SETLayer's argument would fill layer 0 and fail below.
    Declaration_Module::CUR_LAYER = 0;
    LayerIntClass l;
    l.Channel = 3;
    MemoryBlock block(318);
    block.setByte(0, 9);
    block.setByte(208, 250);
    block.setByte(163, 5);
    block.setByte(164, 128);
    // Byte 208 holds 250, which becomes 250 - 256 = -6 in DAT_L[76], and byte 164 holds 128, which
    // becomes -128 in entry 0. The box values go to the shared table under Channel 3 and layer 7.
    ASSERT_TRUE(l.SETLayer(7, block));
    EXPECT_EQ(l.LayerTag, 9);
    EXPECT_EQ(l.DAT_L[76], -6);
    EXPECT_EQ(ModToVP_module::Mod_A_Box[3][7][14], 2);
    EXPECT_EQ(ModToVP_module::Mod_A_Box[3][7][0], -128);
    EXPECT_EQ(ModToVP_module::Mod_A_Box[2][7][14], 0); // another channel's row is untouched
}

TEST(LayerDecode, ZeroBlockGivesTheDocumentedValues) {
    LayerIntClass l;
    l.DAT_L[77] = 55; // not decoded: keeps its value
    ASSERT_TRUE(l.SETLayer(0, MemoryBlock(318)));
    // A zero byte is not a zero value everywhere: parameter 10 is 7 minus the low three bits of
    // its byte, and 22 to 24 are inverted flags, so each of them reads 1.
    EXPECT_EQ(l.DAT_L[19], 64);
    EXPECT_EQ(l.DAT_L[20], 127);
    EXPECT_EQ(l.DAT_L[10], 7);
    EXPECT_EQ(l.DAT_L[22] + l.DAT_L[23] + l.DAT_L[24], 3);
    EXPECT_EQ(l.PED_VALUE[22], 1);
    EXPECT_EQ(l.DAT_L[96], 0);
    EXPECT_EQ(l.DAT_L[77], 55);
    EXPECT_EQ(l.DAT_L[300], 0);
}

TEST(LayerDecode, PedalValueAndParameter20Specials) {
    struct PedalCase {
        int byte6;
        int byte17;
        int64_t pedal;
    };
    // Bytes 6 and 17 decide the pedal value together. With byte 17 at 4, byte 6 gives 0 when it is
    // 2 but 3 when it is 0 or 64; with byte 17 at 0, 64 gives 2, and 0 gives 1 as in the zero
    // block test.
    for (const auto& c : {PedalCase{2, 4, 0}, PedalCase{64, 0, 2}, PedalCase{0, 4, 3}, PedalCase{64, 4, 3}}) {
        LayerIntClass l = LayerWith({{6, c.byte6}, {17, c.byte17}});
        // Passes a copy, so that the argument is not the layer's own MLbL while SETLayer works on
        // that layer.
        ASSERT_TRUE(l.SETLayer(0, MemoryBlock(l.MLbL)));
        EXPECT_EQ(l.PED_VALUE[22], c.pedal) << c.byte6 << "/" << c.byte17;
    }
    LayerIntClass l;
    // For byte 128 the accessor of parameter 20 reads 0, but SETLayer leaves DAT_L[20] at the
    // value it already had, here 42.
    l.DAT_L[20] = 42;
    ASSERT_TRUE(l.SETLayer(0, LayerWith({{9, 128}}).MLbL));
    EXPECT_EQ(l.DAT_L[20], 42);
}

TEST(LayerName, NameBytesUpToTheFirstControlByte) {
    struct NameCase {
        QByteArray stored;
        int blockSize;
        QByteArray shown;
    };
    // The name begins at byte 290 and takes at most 20 bytes. A byte such as 0, 5 or 0x14 cuts it
    // off, a 300-byte block leaves room for 10 letters, and a 99-byte block has no name at all.
    // The explicit lengths are needed where a zero is embedded, since QByteArray would otherwise
    // stop there.
    const NameCase cases[] = {
        {QByteArray("abc\0", 4), 318, "abc"},
        {QByteArray("abc\x14xyz", 7), 318, "abc"},
        {"ABCDEFGHIJKLMNOPQRST", 318, "ABCDEFGHIJKLMNOPQRST"},
        {QByteArray("\x05zzz", 4), 318, ""},
        {"abcdefghij", 300, "abcdefghij"},
        {"abc", 99, ""},
    };
    for (const auto& c : cases) {
        LayerIntClass l;
        l.MLbL = MemoryBlock(c.blockSize);
        // Letters past the end of the block are dropped, so with 99 bytes nothing is written.
        for (int k = 0; k < c.stored.size() && 290 + k < c.blockSize; ++k)
            l.MLbL.setByte(290 + k, static_cast<uint8_t>(c.stored[k]));
        if (c.blockSize == 300)
            for (int k = 0; k < 10; ++k)
                l.MLbL.setByte(290 + k, 'a' + k);
        EXPECT_EQ(l.Layer_Name(), c.shown) << c.stored.constData();
    }
    LayerIntClass l;
    l.MLbL = MemoryBlock(318);
    l.RenameLayer("Seven77");
    // Renaming fills the whole 20-byte field, here 7 letters and 13 zeros, so no tail of a longer
    // old name can show. The 25 characters below are cut to 20.
    EXPECT_EQ(l.MLbL.mid(290, 20).toByteArray(), QByteArray("Seven77") + QByteArray(13, '\0'));
    EXPECT_EQ(l.Layer_Name(), QByteArray("Seven77"));
    l.RenameLayer("0123456789012345678901234");
    EXPECT_EQ(l.Layer_Name(), QByteArray("01234567890123456789"));
}

// ---- Algorithm ----

namespace {

// Builds a 24-byte record whose connections, bytes 5 to 14, start at 10 for not connected; left at
// 0 they would name an output. The given pairs are applied last and can replace them.
MemoryBlock AlgRecord(std::initializer_list<std::pair<int, int>> bytes) {
    MemoryBlock r(24);
    for (int s = 5; s <= 14; ++s)
        r.setByte(s, 10);
    for (const auto& [offset, value] : bytes)
        r.setByte(offset, value);
    return r;
}

} // namespace

TEST(LayerAlgorithm, TypeBitsAndOutputFlagsMoveBetweenRecordAndTables) {
    LayerIntClass l;
    // The type is spread over bytes 1 to 3, whose bits worth 2 count 1, 2 and 4: 3, 0, 2 gives 1 +
    // 4 = 5, and 2, 2, 0 further down gives 1 + 2 = 3. The low bit of byte 1 is not part of the
    // type and has to survive packing.
    ASSERT_TRUE(l.UnPackAlg(AlgRecord({{1, 3}, {2, 0}, {3, 2}})));
    EXPECT_EQ(l.AlgType, 5);
    const MemoryBlock packed = MIDI_codec_Module::Data_Unpack(MemoryBlock::fromByteArray(l.PackAlg()));
    EXPECT_EQ(packed.byteAt(1), 3);
    EXPECT_EQ(packed.byteAt(2), 0);
    EXPECT_EQ(packed.byteAt(3), 2);

    LayerIntClass t;
    // Bytes 20 to 23 are the output flags. Only byte 22 is set, yet slot 0 is switched on as well,
    // and byte 20 is therefore packed as 1.
    ASSERT_TRUE(t.UnPackAlg(AlgRecord({{1, 2}, {2, 2}, {22, 1}})));
    EXPECT_EQ(t.AlgType, 3);
    EXPECT_EQ(t.NoOuts, (std::array<int64_t, 4>{1, 0, 1, 0}));
    const QByteArray sysex = t.PackAlg();
    // 24 bytes are 192 bits, which need 28 bytes of 7 bits each; the closing 0xF7 makes 29.
    ASSERT_EQ(sysex.size(), 29);
    EXPECT_EQ(static_cast<uint8_t>(sysex.back()), 0xF7);
    for (int i = 0; i < 28; ++i)
        EXPECT_LT(static_cast<uint8_t>(sysex[i]), 128);
    const MemoryBlock back = MIDI_codec_Module::Data_Unpack(MemoryBlock::fromByteArray(sysex));
    EXPECT_EQ(back.byteAt(20), 1);
    EXPECT_EQ(back.byteAt(22), 1);
    for (int s = 5; s <= 14; ++s)
        EXPECT_EQ(back.byteAt(s), 10) << s; // not connected stays 10

    // A record one byte short is refused and changes nothing in the type, which stays 5 from the
    // first unpack.
    EXPECT_FALSE(l.UnPackAlg(MemoryBlock(23)));
    EXPECT_EQ(l.AlgType, 5);
}

TEST(LayerAlgorithm, ConnectionCodesRenumberOnlyExistingOutputs) {
    struct ConnCase {
        int type;
        std::array<int64_t, 4> outs;
        std::vector<std::pair<int64_t, int64_t>> recordToTable;
    };
    // The table numbers the existing outputs without gaps, while record codes are fixed. For type
    // 0 with no flags the codes 0, 1, 2, 4, 6, 8, 9 become 0 to 6, so 8 gives 5; with three flags
    // set, 3, 5 and 7 exist too and 8 stays 8. Type 5 has 0, 1, 4, 8, 9, and flag 1 inserts 5,
    // which moves 8 from 3 to 4.
    const ConnCase cases[] = {
        {0, {0, 0, 0, 0}, {{4, 3}, {6, 4}, {8, 5}, {9, 6}, {0, 0}, {1, 1}, {5, 5}}},
        {0, {1, 1, 1, 0}, {{4, 4}, {8, 8}}},
        {7, {0, 0, 0, 0}, {{8, 2}, {9, 3}}},
        {5, {0, 1, 0, 0}, {{4, 2}, {5, 3}, {8, 4}, {9, 5}}},
        {5, {0, 0, 0, 0}, {{4, 2}, {8, 3}, {9, 4}}},
        {2, {1, 0, 1, 0}, {{6, 4}, {7, 5}, {8, 6}, {9, 7}}},
        {4, {1, 1, 0, 0}, {{8, 6}, {9, 7}}},
    };
    for (const auto& c : cases) {
        LayerIntClass l;
        l.NoOuts = c.outs;
        for (const auto& [record, table] : c.recordToTable) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << " code " << record);
            const int64_t got = c.type == 0   ? l.AI00(record)
                                : c.type == 7 ? l.AI07(record)
                                : c.type == 5 ? l.AI05(record)
                                : c.type == 2 ? l.AI02(record)
                                              : l.AI04(record);
            EXPECT_EQ(got, table);
        }
    }
    // Type 0 with all flags 0: a record code 5 names no output and packs as 8.
    LayerIntClass l;
    // Without flags the existing codes are 0, 1, 2, 4, 6, 8 and 9, and position 5 in that list,
    // counted from 0, is 8.
    EXPECT_EQ(l.AO00(5), 8);
    // Table-to-record undoes record-to-table for every existing output.
    for (int64_t key = 0; key < 8; ++key) {
        // Both conversions depend on NoOuts, so it has to be set before either is called. The bits
        // of key run through the eight settings of the first three flags.
        l.NoOuts = {key & 1, (key >> 1) & 1, (key >> 2) & 1, 0};
        std::vector<int64_t> existing = {0, 1, 2, 4, 6, 8, 9};
        // A set flag adds the code 3 + 2 * slot: key 5 has flags 0 and 2 and so adds 3 and 7.
        for (int slot = 0; slot < 3; ++slot)
            if (l.NoOuts[slot] == 1)
                existing.push_back(3 + 2 * slot);
        for (int64_t code : existing)
            EXPECT_EQ(l.AO00(l.AI00(code)), code) << key << "/" << code;
    }
}

TEST(LayerAlgorithm, UnpackThenPackGivesTheRecordBack) {
    const MemoryBlock record = AlgRecord({{0, 77},
                                          {1, 3},
                                          {2, 1},
                                          {3, 0},
                                          {4, 5},
                                          {9, 4},
                                          {10, 5},
                                          {13, 8},
                                          {14, 9},
                                          {15, 1},
                                          {16, 1},
                                          {19, 1},
                                          {21, 1},
                                          {23, 0}});
    LayerIntClass l;
    ASSERT_TRUE(l.UnPackAlg(record));
    const AlgTables diagram = l.Tables(); // the diagram takes the tables over unchanged
    const QByteArray sysex = l.MakeAlg(diagram);
    const MemoryBlock back = MIDI_codec_Module::Data_Unpack(MemoryBlock::fromByteArray(sysex));
    for (int i = 0; i < 24; ++i) {
        // Byte 20 is 0 in the record and comes back as 1, the one byte that may differ from the
        // input.
        const int expected = i == 20 ? 1 /* first slot of block 0-1 carries its flag */ : record.byteAt(i);
        EXPECT_EQ(back.byteAt(i), expected) << i;
    }
    // The layer keeps the diagram's tables, so making it again gives the same record.
    EXPECT_EQ(l.Tables().ConnectIN, diagram.ConnectIN);
    EXPECT_EQ(l.Tables().NoOuts, diagram.NoOuts);
    EXPECT_EQ(l.MakeAlg(l.Tables()), sysex);
}

// ---- FM layer values ----

TEST(LayerFm, ValuesReadBackByTheirDescriptorRanges) {
    // id is both the parameter number and the byte offset. stored is the raw byte after the call,
    // and readBack is checked only when the value was taken. Parameter 164 takes -96 but not 49:
    // -96 is stored as 256 - 96 = 160 and reads back as -96, although lprm_FM_164_Lev_Adjust reads
    // that same byte as 160.
    struct FmCase {
        int id;
        int value;
        bool taken;
        int stored;
        int64_t readBack;
    };
    // Out of range is refused, never kept as its low 8 bits.
    const FmCase cases[] = {{131, -1, true, 255, -1},   {131, 31, true, 31, 31}, {131, 32, false, 0, 0},
                            {164, -96, true, 160, -96}, {164, 48, true, 48, 48}, {164, 49, false, 0, 0},
                            {168, 200, true, 200, 200}, {168, 256, false, 0, 0}, {150, 1, false, 0, 0}};
    for (const auto& c : cases) {
        LayerIntClass l = LayerWith({});
        EXPECT_EQ(l.FML_Value_set(0, c.id, c.value), c.taken) << c.id << " " << c.value;
        // After a refusal the byte must still be the 0 it started with.
        EXPECT_EQ(l.MLbL.byteAt(c.id), c.stored) << c.id;
        if (c.taken) {
            EXPECT_EQ(l.FML_Value_get(0, c.id), c.readBack) << c.id;
        }
    }
    // A source-layer byte naming no layer (32 or more) reads as none.
    for (int byte : {32, 33, 254}) {
        LayerIntClass l = LayerWith({});
        l.MLbL.setByte(131, byte);
        EXPECT_EQ(l.FML_Value_get(0, 131), -1) << byte;
    }
    LayerIntClass l = LayerWith({});
    // Reading a number that has no FM value throws, whereas setting one, such as 150 above, only
    // returns false.
    EXPECT_THROW(l.FML_Value_get(0, 100), std::out_of_range);
}

TEST(LayerName, UnnamedLayersShowTheirKeymapsName) {
    // The keymap is looked up through this global object, so it must be in place before the loop
    // asks for names. The reset at the end keeps the keymap from reaching later tests.
    Declaration_Module::NQ1OBJ = std::make_shared<NQ1Class>();
    MemoryBlock keymap(40);
    for (int k = 0; k < 5; ++k)
        keymap.setByte(k, static_cast<uint8_t>("Grand"[k]));
    NQ1Class::At(Declaration_Module::NQ1OBJ->KeyMap, 258)->DATA = keymap;
    struct NameCase {
        QByteArray stored;
        int keymap;
        QByteArray shown;
    };
    // The placeholder name counts as unnamed in either case, and so does a name that starts with a
    // blank; the keymap's name then comes back at its full 20 bytes, zeros included. A real name
    // wins over the keymap, and with no keymap 20000 the stored text is shown after all.
    const NameCase cases[] = {
        {"LayerNameHere0123456", 258, QByteArray("Grand") + QByteArray(15, '\0')},
        {"layernamehere0123456", 258, QByteArray("Grand") + QByteArray(15, '\0')},
        {" Blank start", 258, QByteArray("Grand") + QByteArray(15, '\0')},
        {"Own name", 258, "Own name"},
        {"LayerNameHere0123456", 20000, "LayerNameHere0123456"}, // no such keymap
    };
    for (const auto& c : cases) {
        LayerIntClass l;
        l.MLbL = MemoryBlock(318);
        l.RenameLayer(c.stored);
        // Stores the keymap number high byte first, so 258 becomes 1 and 2 at bytes 142 and 143,
        // the word that lprm_000_KeyMap1 reads.
        l.MLbL.setUInt16BE(142, c.keymap);
        EXPECT_EQ(l.Layer_Name(), c.shown) << c.stored.constData();
    }
    Declaration_Module::NQ1OBJ.reset();
}
