/*
 * Exercises the decoding, collecting, editing and sending of a program's control map and of the
 * info tables that describe its controls. Helpers build byte blocks, which are decoded into a
 * VPTClass; the tests then read its arrays and counts, collect blocks back from it, or send
 * entries through a recorder. A count bounds each table, since array content past it may be left
 * from an earlier block. Lookups join the tables: an entry's subsystem and control number lead to
 * the record that describes it.
 */
#include "params/VPTClass.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "model/InstrumentPresence.h"
#include "model/NQ1ProgClass.h"
#include "model/ObjFXChainClass.h"
#include "midi/MidiOutbound.h"
#include "support/OutboundRecorder.h"
#include "support/ProgramFixtures.h"
#include "support/ScopedValue.h"
#include "support/SentMidi.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

// One control-map entry, its fields in the order of the four bytes it takes in the block.
struct Entry {
    int subsystem, control, value, cc;
};

// Builds a block of a two-byte version, a two-byte count, both high byte first, and four bytes per
// entry. Version 0x102 with three entries starts 01 02 00 03 and is 16 bytes long. A count of -1
// states the real number of entries; another value lets the header disagree with the content.
MemoryBlock ControlMap(int version, const std::vector<Entry>& entries, int count = -1) {
    MemoryBlock b;
    b.append(uint8_t(version >> 8));
    b.append(uint8_t(version & 0xFF));
    const int n = count < 0 ? int(entries.size()) : count;
    b.append(uint8_t(n >> 8));
    b.append(uint8_t(n & 0xFF));
    for (const Entry& e : entries)
        for (int v : {e.subsystem, e.control, e.value, e.cc})
            b.append(uint8_t(v));
    return b;
}

// One info record, used both to build blocks and to state what is expected after reading, where
// value may be -1.
struct Record {
    int control;
    int value; // as written: 0..65535
    QByteArray name;
};

// Has the same header as a control map, but each record is a head of four big-endian words (lead,
// control, value, name length) followed by the name without padding. One record with a seven-byte
// name therefore takes 4 + 8 + 7 = 19 bytes. The lead word is the same in each record.
MemoryBlock InfoBlock(int version, const std::vector<Record>& records, int count = -1, int lead = 0) {
    MemoryBlock b;
    b.append(uint8_t(version >> 8));
    b.append(uint8_t(version & 0xFF));
    const int n = count < 0 ? int(records.size()) : count;
    b.append(uint8_t(n >> 8));
    b.append(uint8_t(n & 0xFF));
    for (const Record& r : records) {
        MemoryBlock head(8);
        head.setUInt16BE(0, lead);
        head.setUInt16BE(2, r.control);
        head.setUInt16BE(4, r.value);
        head.setUInt16BE(6, int(r.name.size()));
        b.append(head);
        b.append(r.name);
    }
    return b;
}

} // namespace

// Real and damaged control-map blocks: the count is held to the entries the
// block holds and to the page's rows; short valid blocks keep their header.
TEST(ControlMapBlock, DecodesWholeEntriesOnly) {
    // 150 entries are more than the table takes, so the last case must stop at kMaxEntries instead
    // of writing past the rows. The remainders keep subsystem and value within what a byte can
    // carry.
    std::vector<Entry> many;
    for (int i = 0; i < 150; ++i)
        many.push_back({i % 13, i, i % 128, 255});
    const struct {
        const char* label;
        MemoryBlock block;
        int version;
        int count;
    } cases[] = {
        {"empty table as collected: too short to read", MemoryBlock{0, 3, 0, 0}, 0, 0},
        {"header and two stray bytes", MemoryBlock{0, 5, 0, 0, 9, 9}, 5, 0},
        {"three entries", ControlMap(0x102, {{4, 6, 100, 7}, {1, 13, 255, 255}, {2, 22, 0, 74}}), 0x102, 3},
        {"count beyond the block", ControlMap(1, {{4, 6, 100, 7}, {1, 13, 5, 255}}, 5), 1, 2},
        {"count beyond the block, cut entry",
         [] {
             // The header promises two entries, but after its four bytes only six remain: one
             // whole entry and half of another, so the count becomes 1.
             MemoryBlock b = ControlMap(1, {{4, 6, 100, 7}}, 2);
             b.append(MemoryBlock{1, 2});
             return b;
         }(),
         1, 1},
        {"more entries than the page has rows", ControlMap(3, many), 3, VPTClass::kMaxEntries},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        VPTClass t;
        t.Decode_VP(c.block);
        // The four-byte case expects 0 although its header says 3: a block under six bytes leaves
        // the version alone, and this table is new.
        EXPECT_EQ(t.PVP.Version_VP, c.version);
        EXPECT_EQ(t.PVP.Item_Count_VP, c.count);
        ASSERT_TRUE(t.Data_VP.has_value());
        // The raw copy keeps the whole block, including stray bytes and entries that were not
        // decoded.
        EXPECT_EQ(*t.Data_VP, c.block);
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(t.PVP.vp_subsystem[i], c.block.byteAt(4 + 4 * i));
            EXPECT_EQ(t.PVP.vp_control_id[i], c.block.byteAt(5 + 4 * i));
            EXPECT_EQ(t.PVP.vp_value[i], c.block.byteAt(6 + 4 * i));
            EXPECT_EQ(t.PVP.vp_midi_cc[i], c.block.byteAt(7 + 4 * i));
        }
        // What was decoded is what goes back, whole entries only.
        const MemoryBlock back = t.Collect_VP();
        // The size follows the decoded count, not the block that came in. The ten-byte block with
        // the cut entry goes back as eight bytes.
        EXPECT_EQ(back.size(), 4 + 4 * c.count);
        VPTClass again;
        again.Decode_VP(back);
        EXPECT_EQ(again.PVP.Item_Count_VP, c.count);
    }
}

TEST(ControlMapBlock, TooShortForAHeaderIsAnEmptyTableKeepingTheVersion) {
    VPTClass t;
    // Twelve filler entries take rows 0 to 11, so the entry for control 6 lands on row 12 and
    // moves organ parameter 72 there.
    std::vector<Entry> organ(12, Entry{1, 1, 0, 0});
    organ.push_back({1, 6, 0, 0}); // row 12 carries the first drawbar
    t.Decode_VP(ControlMap(7, organ));
    ASSERT_EQ(t.RQ8_Control[72], 12);
    for (const MemoryBlock& shortBlock : {MemoryBlock{0, 9, 0}, MemoryBlock{0, 9, 0, 1}, MemoryBlock{0, 9, 0, 1, 4}}) {
        SCOPED_TRACE(shortBlock.size());
        // Filled again on each pass, so every short block has a full table to empty.
        t.Decode_VP(ControlMap(7, organ));
        t.Decode_VP(shortBlock);
        EXPECT_EQ(t.PVP.Item_Count_VP, 0);
        EXPECT_EQ(t.PVP.Version_VP, 7) << "fewer than six bytes: the version stays";
        EXPECT_EQ(t.PVP.MostCount, 0);
        // Back to the default row: emptying the table must also undo what the earlier entries did
        // to the organ rows.
        EXPECT_EQ(t.RQ8_Control[72], 1);
        EXPECT_EQ(*t.Data_VP, shortBlock);
    }
}

TEST(ControlMapBlock, CollectRaisesTheVersionAndMarksValuesWithoutOne) {
    VPTClass t;
    t.Decode_VP(ControlMap(1, {{4, 6, 100, 7}, {1, 13, 255, 255}, {2, 22, 0, 74}}));
    // Neither -1 nor 128 fits the range 0 to 127, and both must go out as 255, the byte that
    // already marks the second entry as having no value.
    t.PVP.vp_value[0] = -1;
    t.PVP.vp_value[2] = 128;
    EXPECT_EQ(t.Collect_VP(), ControlMap(3, {{4, 6, 255, 7}, {1, 13, 255, 255}, {2, 22, 255, 74}}));
    // Collecting changes the table too: the raised version is stored, not just written to the
    // block.
    EXPECT_EQ(t.PVP.Version_VP, 3);
    // 0x104 is already above 3, so it is kept, and its two bytes go out as 1 and 4.
    t.PVP.Version_VP = 0x104;
    EXPECT_EQ(t.Collect_VP().mid(0, 2), (MemoryBlock{1, 4}));

    // A smaller table over a larger one collects only its own entries.
    t.Decode_VP(ControlMap(3, {{4, 6, 1, 7}}));
    // The three entries decoded first may still lie in the arrays, so the count must decide what
    // is written.
    EXPECT_EQ(t.Collect_VP(), ControlMap(3, {{4, 6, 1, 7}}));
}

TEST(ControlMapBlock, MostCountIsTheLargerTable) {
    VPTClass t;
    t.Decode_IP(InfoBlock(
        1, {{1, 0, "A"}, {2, 0, "B"}, {3, 0, "C"}, {4, 0, "D"}, {5, 0, "E"}, {6, 0, "F"}, {7, 0, "G"}}));
    t.Decode_VP(ControlMap(3, {{1, 1, 0, 0}, {1, 2, 0, 0}, {1, 3, 0, 0}, {1, 4, 0, 0}}));
    EXPECT_EQ(t.PVP.MostCount, 7);
    // The info table shrinks from seven records to two while the control map keeps four. MostCount
    // has to fall from 7 to 4, so it cannot be a maximum that only grows.
    t.Decode_IP(InfoBlock(1, {{1, 0, "A"}, {2, 0, "B"}}));
    t.Decode_VP(ControlMap(3, {{1, 1, 0, 0}, {1, 2, 0, 0}, {1, 3, 0, 0}, {1, 4, 0, 0}}));
    EXPECT_EQ(t.PVP.MostCount, 4);
}

// Real and damaged info blocks.
TEST(InfoBlock, DecodesRecordsThatTheBlockHolds) {
    const struct {
        const char* label;
        MemoryBlock block;
        std::vector<Record> expected; // values as read (-1 none)
    } cases[] = {
        {"one record, seven-byte name (a 19-byte block)",
         InfoBlock(1, {{5, 3, "Cutoffs"}}),
         {{5, 3, "Cutoffs"}}},
        {"values 127, 128, 65535",
         InfoBlock(1, {{1, 127, "A"}, {2, 128, "B"}, {3, 65535, "C"}}),
         {{1, 127, "A"}, {2, -1, "B"}, {3, -1, "C"}}},
        {"one closing byte 0 dropped", InfoBlock(1, {{1, 0, QByteArray("Drive\0", 6)}}), {{1, 0, "Drive"}}},
        {"one closing byte 13 dropped", InfoBlock(1, {{1, 0, "Drive\r"}}), {{1, 0, "Drive"}}},
        {"two closing bytes 0, the filter ends the name",
         InfoBlock(1, {{1, 0, QByteArray("Drive\0\0", 7)}}),
         {{1, 0, "Drive"}}},
        {"count beyond the records", InfoBlock(1, {{1, 0, "A"}, {2, 0, "B"}}, 4), {{1, 0, "A"}, {2, 0, "B"}}},
        {"name running past the block",
         [] {
             // The second record claims a 20-byte name but only three bytes follow. The record
             // still counts, with the name cut to "Bet".
             MemoryBlock b = InfoBlock(1, {{1, 0, "Alpha"}}, 2);
             MemoryBlock head(8);
             // Only the control number and the name length are set; the value of 0 expected for
             // this record comes from the untouched bytes of the head.
             head.setUInt16BE(2, 9);
             head.setUInt16BE(6, 20);
             b.append(head);
             b.append(QByteArray("Bet"));
             return b;
         }(),
         {{1, 0, "Alpha"}, {9, 0, "Bet"}}},
        {"head cut off",
         [] {
             // Three bytes cannot hold an eight-byte head, so the second record is dropped and the
             // count falls to 1.
             MemoryBlock b = InfoBlock(1, {{1, 0, "Alpha"}}, 2);
             b.append(MemoryBlock{0, 0, 0});
             return b;
         }(),
         {{1, 0, "Alpha"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        VPTClass t;
        // Row 50 lies beyond the records of each case, so only clearing the whole name table can
        // remove this text.
        t.ip_String[50] = "left over";
        t.Decode_IP(c.block);
        EXPECT_EQ(t.Data_IP, c.block);
        EXPECT_TRUE(t.OK_IP());
        // Checked with ASSERT because a wrong count would make the row comparisons below
        // meaningless.
        ASSERT_EQ(t.PVP.Item_Count_IP, int(c.expected.size()));
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(t.ip_Cnt_No[i], c.expected[i].control);
            EXPECT_EQ(t.ip_Cnt_Val[i], c.expected[i].value);
            EXPECT_EQ(t.ip_String[i], c.expected[i].name);
        }
        EXPECT_EQ(t.ip_String[50], QByteArray());
        // Valid rows run from 0 to the count less one, so the last record exists and the row after
        // it does not.
        EXPECT_TRUE(t.ItemExists_IP(t.PVP.Item_Count_IP - 1));
        EXPECT_FALSE(t.ItemExists_IP(t.PVP.Item_Count_IP));
    }
}

TEST(InfoBlock, EffectInfoKeepsNamesUnfilteredAndReadsTheInsertSubsystem) {
    VPTClass t;
    // The first name ends in two zero bytes. Dropping one closing byte leaves "Mix" and a zero,
    // four bytes, where the info table's filter would have cut at the first zero. The lead word 4
    // is what arrives as the insert subsystem.
    const MemoryBlock block = InfoBlock(2, {{7, 64, QByteArray("Mix\0\0", 5)}, {8, 0, "Time"}}, -1, 4);
    t.Decode_FX_INS(block);
    t.Decode_FX_AUX1(block);
    t.Decode_FX_AUX2(block);
    EXPECT_EQ(t.PVP.Subsystem_ins, 4);
    EXPECT_EQ(t.PVP.Item_Count_FX_ins, 2);
    EXPECT_EQ(t.PVP.Version_FX_aux1, 2);
    // The length is given because a QByteArray built from the literal alone would stop at the zero
    // byte and compare against three bytes.
    EXPECT_EQ(t.fx_ins_String[0], QByteArray("Mix\0", 4));
    EXPECT_EQ(t.fx_aux1_String[0], QByteArray("Mix\0", 4));
    EXPECT_EQ(t.fx_aux2_String[1], "Time");
    EXPECT_EQ(t.fx_aux2_Cnt_Val[0], 64);
    // The info table is not touched by the effect decoders.
    EXPECT_EQ(t.PVP.Item_Count_IP, 0);
}

// An effect-info block under 20 bytes is an empty table whatever its header
// says: its copy is kept, the count is 0, and the version, the insert
// subsystem and the names read before stay. At 20 bytes its record is read.
TEST(InfoBlock, EffectInfoUnderTwentyBytesIsEmpty) {
    // At 4 + 8 + 12 = 24 bytes this block is long enough to be read, which gives the short ones
    // below something to leave in place.
    const MemoryBlock before = InfoBlock(3, {{4, 10, "Earlier ones"}}, -1, 6);
    const MemoryBlock seven = InfoBlock(2, {{7, 64, "Mixture"}}, -1, 5);  // 19 bytes
    const MemoryBlock eight = InfoBlock(2, {{7, 64, "Mixtures"}}, -1, 5); // 20 bytes
    ASSERT_EQ(seven.size(), 19);
    ASSERT_EQ(eight.size(), 20);
    // The blocks are 19, 4 and 8 bytes long, and each states one record in its header. A new
    // object on each pass keeps the cases apart.
    for (const MemoryBlock& shorter : {seven, MemoryBlock{0, 2, 0, 1}, MemoryBlock{0, 2, 0, 1, 0, 5, 0, 7}}) {
        VPTClass t;
        t.Decode_FX_INS(before);
        t.Decode_FX_AUX1(before);
        t.Decode_FX_AUX2(before);
        t.Decode_FX_INS(shorter);
        t.Decode_FX_AUX1(shorter);
        t.Decode_FX_AUX2(shorter);
        EXPECT_EQ(t.Data_FX_INS, shorter);
        EXPECT_EQ(t.Data_FX_AUX2, shorter);
        EXPECT_EQ(t.PVP.Item_Count_FX_ins, 0);
        EXPECT_EQ(t.PVP.Item_Count_FX_aux1, 0);
        EXPECT_EQ(t.PVP.Item_Count_FX_aux2, 0);
        // Still the 3 and 6 of the earlier block, not the 2 and 5 stated by the short ones.
        EXPECT_EQ(t.PVP.Version_FX_ins, 3);
        EXPECT_EQ(t.PVP.Subsystem_ins, 6);
        // Names outlive the count, so code reading this table must go by the count and not by
        // whether a name is there.
        EXPECT_EQ(t.fx_aux1_String[0], "Earlier ones");
    }
    VPTClass t;
    t.Decode_FX_INS(eight);
    t.Decode_FX_AUX2(eight);
    EXPECT_EQ(t.PVP.Item_Count_FX_ins, 1);
    EXPECT_EQ(t.PVP.Subsystem_ins, 5);
    EXPECT_EQ(t.fx_ins_String[0], "Mixtures");
    EXPECT_EQ(t.fx_aux2_Cnt_No[0], 7);
}

TEST(InfoBlock, CollectRoundTripsAndCutsLongNames) {
    VPTClass t;
    // 65535 is read as no value and must be written as 65535 again for the two blocks to match
    // byte for byte.
    const MemoryBlock block = InfoBlock(2, {{5, 127, "Cutoff"}, {6, 65535, "Drive"}});
    t.Decode_IP(block);
    EXPECT_EQ(t.Collect_IP(), block);

    t.ip_String[0] = QByteArray(200, 'x');
    const MemoryBlock cut = t.Collect_IP();
    // The name length of the first record: four header bytes, then the fourth word of the head at
    // offset 6.
    EXPECT_EQ(cut.uint16BE(4 + 6), 128);
    // Collecting cuts the name in the table as well, so the table and the block agree afterwards.
    EXPECT_EQ(t.ip_String[0].size(), 128);

    VPTClass empty;
    // With no records only the header goes out, and version 2 stays 2; the control map, by
    // contrast, raises its version when collected.
    empty.PVP.Version_IP = 2;
    EXPECT_EQ(empty.Collect_IP(), (MemoryBlock{0, 2, 0, 0}));
}

// The count and the control numbers travel as whole words: a table of more
// than 255 records, or a control number above 255, comes back as it went.
TEST(InfoBlock, CountsAndControlNumbersAboveAByteRoundTrip) {
    std::vector<Record> records;
    // 257 is 0x0101, so a count that lost its high byte would come back as 1. The last control
    // number, 300 + 256 = 556, would come back as 44.
    for (int i = 0; i < 257; ++i)
        records.push_back({300 + i, i % 128, "n" + QByteArray::number(i)});
    VPTClass t;
    t.Decode_IP(InfoBlock(1, records));
    ASSERT_EQ(t.PVP.Item_Count_IP, 257);
    VPTClass back;
    back.Decode_IP(t.Collect_IP());
    ASSERT_EQ(back.PVP.Item_Count_IP, 257);
    EXPECT_EQ(back.ip_Cnt_No[256], 556);
    EXPECT_EQ(back.ip_String[256], "n256");
}

TEST(InfoBlock, AddingEntries) {
    VPTClass t;
    t.Decode_IP(InfoBlock(1, {{5, 3, "Cutoff"}}));
    // An empty name is refused, and so is a control number that already has a record, as 5 has
    // here. Neither attempt changes the count.
    EXPECT_FALSE(t.Add_Parameter("", 9));
    EXPECT_FALSE(t.Add_Parameter("Again", 5));
    EXPECT_EQ(t.PVP.Item_Count_IP, 1);
    // Two limits apply: a name is cut to 256 bytes when added and to 128 when the table is
    // collected, so a long name shortens twice. A new record starts with the value 0.
    EXPECT_TRUE(t.Add_Parameter(QByteArray(300, 'a'), 9));
    EXPECT_EQ(t.PVP.Item_Count_IP, 2);
    EXPECT_EQ(t.ip_String[1].size(), 256);
    EXPECT_EQ(t.Get_ip_Cnt_Val(1), "0");
    EXPECT_FALSE(t.NotAlreadyExist_Cntr_IP(9));
    EXPECT_TRUE(t.NotAlreadyExist_Cntr_IP(10));
    t.Collect_IP();
    EXPECT_EQ(t.ip_String[1].size(), 128);
}

TEST(EntryTexts, ValuesSubsystemsAndFilter) {
    VPTClass t;
    // A stored 255 is shown as dashes, while 0 and 127, the ends of the range, are shown as
    // numbers. Subsystem 0 has a text, and 13 gives an empty one.
    t.Decode_VP(ControlMap(3, {{4, 6, 255, 7}, {13, 13, 0, 255}, {0, 1, 127, 1}}));
    t.Decode_IP(InfoBlock(1, {{1, 65535, "A"}, {2, 5, "B"}}));
    const struct {
        QString value, subsystem;
    } expected[] = {{"----", "Prg Insert"}, {"0", ""}, {"127", "Global"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t.Get_vpValue(i), expected[i].value) << i;
        EXPECT_EQ(t.Get_SubSystem(i), expected[i].subsystem) << i;
    }
    EXPECT_EQ(t.Get_ip_Cnt_Val(0), "----");
    EXPECT_EQ(t.Get_ip_Cnt_Val(1), "5");

    // The filter ends the text at the first byte it rejects and does not skip it: the D after the
    // carriage return is lost, and a rejected first byte leaves nothing. Bytes 0x14 and 0xE9 pass.
    EXPECT_EQ(VPTClass::FilterOut(QByteArray("ABC\rD")), "ABC");
    EXPECT_EQ(VPTClass::FilterOut(QByteArray("\x05Hi")), "");
    EXPECT_EQ(VPTClass::FilterOut(QByteArray()), "");
    EXPECT_EQ(VPTClass::FilterOut(QByteArray("\x14Z\xE9")), QByteArray("\x14Z\xE9"));
}

TEST(EntrySending, AnEntryEditGoesOutAddressedToItsSubsystemAndIndex) {
    TestSupport::OutboundRecorder out;
    VPTClass t;
    t.Decode_VP(ControlMap(
        3, {{1, 1, 0, 0}, {1, 2, 0, 0}, {1, 3, 0, 0}, {4, 6, 0, 0}, {1, 5, 0, 0}, {2, 7, 0, 255}}));
    // The second argument is the row plus 200, so 203 means row 3, whose subsystem is 4. The last
    // argument is the field and goes out as a4.
    EXPECT_TRUE(t.Send_NRPN_VPT(2, 203, 100, 1));
    EXPECT_TRUE(t.Send_NRPN_VPT(0, 205, 74, 2));
    // A value of -1 is sent as it is; nothing turns it into 255 on this path.
    EXPECT_TRUE(t.Send_NRPN_VPT(0, 200, -1, 1));
    // Rows without an entry send nothing.
    EXPECT_FALSE(t.Send_NRPN_VPT(0, 206, 1, 1));
    EXPECT_FALSE(t.Send_NRPN_VPT(0, 199, 1, 1));
    ASSERT_EQ(out.edits.size(), 3u);
    const struct {
        int channel, a1, a3, a4;
        int64_t value;
    } expected[] = {{2, 4, 3, 1, 100}, {0, 2, 5, 2, 74}, {0, 1, 0, 1, -1}};
    for (size_t i = 0; i < 3; ++i) {
        const auto& m = out.edits[i];
        EXPECT_EQ(m.sender, ModelOutbound::Sender::Any);
        EXPECT_EQ(m.channel, expected[i].channel);
        EXPECT_EQ(m.cls, 1);
        EXPECT_EQ(m.a1, expected[i].a1);
        EXPECT_EQ(m.a2, 9);
        EXPECT_EQ(m.a3, expected[i].a3);
        EXPECT_EQ(m.a4, expected[i].a4);
        EXPECT_EQ(m.value, expected[i].value);
    }

    // An edit like every other: held back while sending is suppressed, and
    // noted for the instrument's return while it is away.
    out.edits.clear();
    {
        ScopedValue<bool> gonot{Declaration_Module::GONOT, true};
        // The result is true although nothing leaves: it tells that the row has an entry, not that
        // a message went out.
        EXPECT_TRUE(t.Send_NRPN_VPT(2, 203, 101, 1));
    }
    EXPECT_TRUE(out.edits.empty());
    ScopedValue<bool> away{InstrumentPresence::Away, true};
    // Starts from an empty set, so the bit found below can only come from this edit. The scoped
    // value puts the earlier state back afterwards.
    ScopedValue<std::bitset<16>> edited{InstrumentPresence::EditedWhileAway, std::bitset<16>{}};
    ScopedValue<bool> multiEdited{InstrumentPresence::MultiEditedWhileAway, false};
    EXPECT_TRUE(t.Send_NRPN_VPT(2, 203, 102, 1));
    // Channels are noted by bit, so channel 2 sets bit 2.
    EXPECT_EQ(InstrumentPresence::EditedWhileAway, std::bitset<16>{1u << 2});
    // Sending does not change the table.
    EXPECT_EQ(t.PVP.vp_value[3], 0);
}

// An entry's value goes out as a plain control change on the entry's own
// controller, for field 1 only; an entry without a controller (0, 255) or a
// value outside 0..127 sends nothing.
TEST(EntrySending, AnEntryWithAControllerSendsItsValueAsAControlChange) {
    VPTClass t;
    // The controllers cover the edges: 7 and 127 can be played, while 0, 128 and 255 cannot.
    t.Decode_VP(ControlMap(3, {{1, 1, 0, 7}, {1, 2, 0, 0}, {1, 3, 0, 255}, {4, 6, 0, 127}, {1, 5, 0, 128}}));
    // An empty sent list means the call must stay silent. In the others the first number is the
    // status byte, 0xB0 plus the channel, so channel 15 gives 0xBF.
    const struct {
        int channel, x;
        int64_t value;
        int field;
        std::vector<std::array<int, 3>> sent;
    } cases[] = {
        {0, 200, 100, 1, {{0xB0, 7, 100}}},
        {15, 203, 0, 1, {{0xBF, 127, 0}}},
        {2, 200, 127, 1, {{0xB2, 7, 127}}},
        {0, 200, 100, 2, {}},  // the controller field is not played
        {0, 201, 100, 1, {}},  // controller 0: none
        {0, 202, 100, 1, {}},  // 255: none
        {0, 204, 100, 1, {}},  // 128: no controller
        {0, 200, 128, 1, {}},  // out of range
        {0, 200, -1, 1, {}},
        {0, 199, 100, 1, {}},  // no such row
        {0, 200 + VPTClass::kRows, 100, 1, {}},
        {16, 200, 100, 1, {}}, // no such channel
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channel << " " << c.x << " " << c.value << " " << c.field);
        TestSupport::OutboundRecorder out;
        t.Send_VP_CC(c.channel, c.x, c.value, c.field);
        EXPECT_EQ(out.controlChanges, c.sent);
        // The value must not also go out as an edit, which Send_NRPN_VPT does separately.
        EXPECT_TRUE(out.edits.empty());
    }
}

// The MIDI side sends it as the three bytes, B0 07 64 for controller 7,
// value 100 on channel 1.
TEST(EntrySending, TheControlChangeLeavesAsThreeBytes) {
    TestSupport::SentMidi sent;
    // Routes what the model sends to the real MIDI side instead of a recorder, so the bytes
    // themselves can be checked.
    ModelOutbound::Scope bound(MidiOutbound::instance());
    VPTClass t;
    t.Decode_VP(ControlMap(3, {{1, 1, 0, 7}}));
    // Drops whatever was sent during the setup, leaving only the control change to compare.
    sent.clear();
    t.Send_VP_CC(0, 200, 100, 1);
    EXPECT_EQ(sent.all(), (std::vector<QByteArray>{QByteArray::fromHex("B00764")}));
}

TEST(ControlMapMenus, NumberMenusLeaveOutNumbersInUse) {
    VPTClass empty;
    const auto all = empty.Menu_MidiCC_VP();
    // A heading and a separator come first, then thirteen groups of numbers. The group of a number
    // n is child n / 10 + 2, so 120 to 127 sit at 14.
    ASSERT_EQ(all.children.size(), 15u);
    EXPECT_EQ(all.children[0].text, "MIDII CC#");
    EXPECT_EQ(all.children[0].value, VPTClass::kNone);
    EXPECT_EQ(all.children[1].text, "-");
    EXPECT_EQ(all.children[2].text, "1 - 9");
    // Nine entries and not ten, because the first group starts at 1.
    EXPECT_EQ(all.children[2].children.size(), 9u);
    EXPECT_EQ(all.children[2].children[0].text, "CC# 1");
    EXPECT_EQ(all.children[3].children.size(), 10u);
    EXPECT_EQ(all.children[14].text, "120 - 127");
    EXPECT_EQ(all.children[14].children.size(), 8u);
    EXPECT_EQ(all.children[14].children.back().value, 127);

    VPTClass t;
    std::vector<Entry> entries = {{1, 10, 0, 0}, {1, 12, 0, 255}, {1, 3, 0, 15}};
    // Uses up a whole group, to see what becomes of a submenu with nothing left to offer.
    for (int n = 40; n <= 49; ++n)
        entries.push_back({1, 100, 0, n});
    t.Decode_VP(ControlMap(3, entries));
    const auto cc = t.Menu_MidiCC_VP();
    EXPECT_EQ(cc.children[2].children.size(), 9u); // 0 and 255 hide nothing
    ASSERT_EQ(cc.children[3].children.size(), 9u);
    // With 15 in use the list closes up: 10 to 14 fill places 0 to 4 and 16 follows at place 5.
    EXPECT_EQ(cc.children[3].children[4].text, "CC# 14");
    EXPECT_EQ(cc.children[3].children[5].text, "CC# 16");
    EXPECT_EQ(cc.children[6].text, "40 - 49");
    // The emptied group stays in the menu, which keeps the positions of the groups after it.
    EXPECT_TRUE(cc.children[6].children.empty());

    const auto ids = t.Menu_ControlID_VP();
    EXPECT_EQ(ids.children[0].text, "Control In");
    EXPECT_EQ(ids.children[2].children.size(), 8u); // 3 is used
    EXPECT_EQ(ids.children[3].children.size(), 8u); // 10 and 12 are used
    // This menu goes by the control numbers of the entries, not by their controllers, so the 15
    // that was hidden above is offered here.
    EXPECT_EQ(ids.children[2].children[2].text, "Control 4");

    const auto types = VPTClass::Menu_Add_Parameter_Type();
    ASSERT_EQ(types.children.size(), 12u);
    EXPECT_EQ(types.children[0].text, "Synth");
    EXPECT_EQ(types.children[0].value, 1);
    EXPECT_EQ(types.children[11].text, "Layer Insert 8");
    EXPECT_EQ(types.children[11].value, 12);
}

namespace {

// A table with an entry per row and description records as the cases need.
VPTClass DescribedTable() {
    VPTClass t;
    t.Decode_VP(ControlMap(3, {
                                  {4, 20, 0, 255}, // 0: insert entry, control 20
                                  {1, 21, 0, 126}, // 1: synth entry, control 21
                                  {1, 22, 0, 127}, // 2: synth entry, control 22
                                  {2, 23, 0, 255}, // 3: aux 1 entry
                                  {1, 99, 0, 255}, // 4: described nowhere
                              }));
    t.Decode_IP(InfoBlock(1, {{20, 7, "Info 20"}, {22, 65535, "Info 22"}, {23, 3, "Info 23"}}));
    t.Decode_FX_INS(InfoBlock(1, {{20, 50, "Ins 20"}, {24, 1, "Ins 24"}}));
    t.Decode_FX_AUX1(InfoBlock(1, {{21, 60, "Aux1 21"}, {23, 4, "Aux1 23"}}));
    t.Decode_FX_AUX2(InfoBlock(1, {{24, 2, "Aux2 24"}}));
    return t;
}

} // namespace

TEST(ControlMapDescriptions, EachEntryTakesItsOwnTablesText) {
    const VPTClass t = DescribedTable();
    // Text and value are looked up differently. Row 0 takes its text from the insert table but its
    // value 7 from the info table, not the 50 beside that text. Row 1 has no text, since the info
    // table lacks control 21, yet finds the value 60 in aux 1.
    const struct {
        int row;
        QByteArray description;
        int value;
        QString valueText;
        QString assign;
    } cases[] = {
        {0, "Ins 20", 7, "7", "CONTROLLER #20"},     {1, "", 60, "60", "CONTROLLER #126"},
        {2, "Info 22", -1, "---", "CONTROLLER #22"}, {3, "Aux1 23", 3, "3", "CONTROLLER #23"},
        {4, "", 0, "0", "CONTROLLER #99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(t.Description_Info(c.row), c.description);
        EXPECT_EQ(t.Parameter_Value(c.row), c.value);
        EXPECT_EQ(t.Description_Value(c.row), c.valueText);
        // Row 1 shows its controller, 126. With 127 or 255 the control number is shown instead, as
        // rows 2 and 0 do with 22 and 20.
        EXPECT_EQ(t.Description_CntAssign(c.row), c.assign);
    }
    // Looks up by control number without an entry's subsystem. Control 24 is in both the insert
    // and the aux 2 table, and the insert text wins.
    EXPECT_EQ(t.Control_Description(21), "Aux1 21");
    EXPECT_EQ(t.Control_Description(24), "Ins 24");
    EXPECT_EQ(t.Control_Description(5), "");
    EXPECT_EQ(t.Description_Row_Info(0), 0);
    // The index counts within the table that describes the entry: control 23 is record 1 of aux 1,
    // though it is record 2 of the info table.
    EXPECT_EQ(t.Description_Row_Info(3), 1);
    EXPECT_EQ(VPTClass::ControlName(24), "SLIDER 1");
    // A number without a name of its own falls back to a text made from the number.
    EXPECT_EQ(VPTClass::ControlName(200), "CC# 200");

    // With an empty control map the info record is not reported, and both lookups give their empty
    // results.
    VPTClass none;
    none.Decode_IP(InfoBlock(1, {{20, 7, "Info 20"}}));
    EXPECT_EQ(none.Control_Description(20), "");
    EXPECT_EQ(none.Parameter_Value(0), 0);
}

// A rename reaches only the info record that describes the entry: entries
// described by an effect table, or by nothing, rename nothing.
TEST(ControlMapDescriptions, RenameChangesOnlyTheRecordItNames) {
    VPTClass t = DescribedTable();
    // Row 2 has control 22, which is the second info record, hence index 1 below.
    EXPECT_TRUE(t.Rename_Info(2, "Brightness"));
    EXPECT_EQ(t.ip_String[1], "Brightness");
    EXPECT_EQ(t.Description_Info(2), "Brightness");

    const auto before = t.ip_String;
    // The info table has a record for control 20 too. Matching on the number alone would rename
    // it, so the entry's subsystem has to be respected.
    EXPECT_FALSE(t.Rename_Info(0, "Not mine")); // described by the insert table
    EXPECT_FALSE(t.Rename_Info(4, "Nobody"));   // described nowhere
    EXPECT_EQ(t.ip_String, before);
    EXPECT_EQ(t.fx_ins_String[0], "Ins 20");
}

TEST(OrganControlMap, EntriesMoveTheirOrganParameters) {
    // The cases name organ parameters by their index in RQ8_Control. Control 6 moves parameter 72,
    // control 22 moves 74 and control 72 moves 44; a parameter whose control has no entry keeps
    // its default row. Control 22 stands at rows 3 and 5 in the last case, and 5 remains.
    const struct {
        const char* label;
        std::vector<Entry> entries;
        std::vector<std::pair<int, int>> expected; // organ parameter, row
    } cases[] = {
        {"no entries: default rows", {}, {{72, 1}, {74, 25}, {43, 17}, {12, 19}, {71, 0}, {81, 0}}},
        {"control 6 at row 10", std::vector<Entry>(10, Entry{1, 1, 0, 0}), {{72, 10}, {73, 3}}},
        {"last of two wins",
         {{1, 1, 0, 0}, {1, 1, 0, 0}, {1, 1, 0, 0}, {1, 22, 0, 0}, {1, 72, 0, 0}, {1, 22, 0, 0}},
         {{74, 5}, {44, 4}, {72, 1}}},
    };
    // Taken by copy because one case is extended below and the table of cases is const.
    for (auto c : cases) {
        SCOPED_TRACE(c.label);
        if (std::string(c.label) == "control 6 at row 10")
            c.entries.push_back({1, 6, 0, 0});
        // The ten fillers occupy rows 0 to 9, so the entry just added for control 6 is row 10.
        VPTClass t;
        t.Decode_VP(ControlMap(3, c.entries));
        for (const auto& [parameter, row] : c.expected)
            EXPECT_EQ(t.RQ8_Control[parameter], row) << parameter;
    }
}

namespace {

// A stored chain whose image ends with the given info section.
std::shared_ptr<ObjFXChainClass> ChainWithInfo(const MemoryBlock& info) {
    // The image is laid out as 20 bytes of padded name, 12 bytes and a 350-byte block, so the info
    // section starts at byte 382. The name's length is given by the padding, and a change to any
    // part moves the section.
    MemoryBlock image = MemoryBlock::fromByteArray(QByteArray("Chain") + QByteArray(15, '\0'));
    image.append(MemoryBlock{0x11, 0x22, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0});
    MemoryBlock block(350);
    block.setByte(0, 20);
    image.append(block);
    image.append(info);
    auto c = std::make_shared<ObjFXChainClass>();
    c->CopyFrom(image);
    return c;
}

} // namespace

TEST(ProgramEffectLookup, FillsEachTableFromItsChainAndClearsAMissingOne) {
    NQ1Class store;
    // The position in FXXChain is the id a program refers to. The info sections here are all 20
    // bytes or longer, as a shorter one would decode to an empty table.
    store.FXXChain[5] = ChainWithInfo(InfoBlock(3, {{7, 64, "Aux one send"}}));
    store.FXXChain[6] = ChainWithInfo(InfoBlock(3, {{8, 1, "Aux two"}, {9, 2, "More"}}));
    store.FXXChain[9] = ChainWithInfo(InfoBlock(3, {{1, 1, "Insert gain"}}));

    NQ1ProgClass program;
    VPTClass t;
    program.ID_Insert = 9;
    program.ID_Aux1 = 5;
    program.ID_Aux2 = 6;
    t.Get_Program_FX_Prg(program, store);
    EXPECT_EQ(t.PVP.Item_Count_FX_ins, 1);
    EXPECT_EQ(t.fx_ins_String[0], "Insert gain");
    EXPECT_EQ(t.fx_aux1_String[0], "Aux one send");
    EXPECT_EQ(t.PVP.Item_Count_FX_aux2, 2);

    // The next program has no insert chain and the same chain on both aux
    // sends: the insert records of the one before do not linger.
    program.ID_Insert = 0;
    // The aux 2 table goes from two records to one, and one chain may fill both aux tables.
    program.ID_Aux2 = 5;
    t.Get_Program_FX_Prg(program, store);
    EXPECT_EQ(t.PVP.Item_Count_FX_ins, 0);
    EXPECT_EQ(t.PVP.Item_Count_FX_aux2, 1);
    EXPECT_EQ(t.fx_aux2_String[0], "Aux one send");

    // An id with no stored chain behind it leaves an empty table too.
    program.ID_Insert = 20000;
    // Aux 1 and aux 2 still name stored chains; only the insert lookup fails, and it does so
    // without an error.
    t.Get_Program_FX_Prg(program, store);
    EXPECT_EQ(t.PVP.Item_Count_FX_ins, 0);
}
