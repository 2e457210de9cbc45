/*
 * Checks the edit program by passing sets of ready-made parts into it and comparing what comes out
 * again. Received parts land in raw blocks for the common data, layers, organ, info pages and
 * control map, and from these the tests produce a text record, a rendered image, a property report
 * or a list of messages to send. The common block also has an expanded form, so tests that change
 * expanded values must collect them into the bytes before packing, and expand again to see what
 * the bytes hold. The last group runs against a fake instrument and shares module-level state such
 * as the current channel, the receive hook and the edit programs, which its fixture sets up and
 * clears around each test.
 */
#include "model/NQ1ProgClass.h"
#include "model/NQ1ProgClassFields.h"

#include "state/Declaration_Module.h"
#include "platform/STCollection.h"
#include "model/FM_Class.h"
#include "midi/FIFOClass.h"
#include "midi/MIDI_codec_Module.h"
#include "midi/Model_Module.h"
#include "midi/NQ1_MIDI_Declarations_Module.h"
#include "midi/NQ1_MIDI_Module.h"
#include "midi/SpoolClass.h"
#include "midi/Write_Module.h"
#include "model/InfoRecordReader.h"
#include "model/LayerIntClass.h"
#include "model/NQ1_Program_Setup_Module.h"
#include "model/ObjProgramClass.h"
#include "model/Program_Banks_Module.h"
#include "params/VP_Module.h"
#include "platform/Bytes.h"
#include "support/SettledLog.h"
#include "support/DumpInstrument.h"
#include "support/FakeTransferWindow.h"
#include "support/MidiRig.h"
#include "support/ProgramFixtures.h"

#include <gtest/gtest.h>

using ProgramFixtures::ProgramParts;
using ProgramFixtures::Receive;

namespace {

// The label names the failing case in the trace. The maker is a plain function pointer, so the
// lambdas in the table must not capture anything.
struct FixtureCase {
    const char* label;
    ProgramParts (*make)();
};

// These are the ends of the layer range plus the organ. 32 is the highest layer count a common
// block may announce, and the image drops its end-of-layers byte there, so that case takes a
// different path from the one-layer program.
const FixtureCase kFixtures[] = {
    {"one layer", [] { return ProgramFixtures::LayerProgram(1); }},
    {"32 layers", [] { return ProgramFixtures::LayerProgram(32); }},
    {"organ", [] { return ProgramFixtures::OrganProgram(); }},
};

} // namespace

// receive -> object -> record -> object -> render: every part the record
// carries comes back byte for byte, and the two renders agree.
TEST(ProgramRecord, RoundTripKeepsEveryCarriedPartByteForByte) {
    for (const auto& f : kFixtures) {
        SCOPED_TRACE(f.label);
        const ProgramParts parts = f.make();
        NQ1ProgClass received;
        Receive(received, parts);
        const QByteArray record = received.Format_PRG(0);

        // A fresh object is used so that a section the reader skipped shows up as an empty block,
        // and is not hidden by data left from the first receive.
        NQ1ProgClass reread;
        ASSERT_TRUE(reread.U_Format_PRG(record));
        EXPECT_EQ(reread.PackCommon(), parts.commonPart());
        EXPECT_EQ(reread.ProgramName(), parts.name);
        // The count is asserted, not just expected, because the loop below packs as many layers as
        // the source parts hold and would add a string of follow-up failures.
        ASSERT_EQ(reread.ProgramLayerNo, static_cast<int64_t>(parts.layers.size()));
        for (size_t i = 0; i < parts.layers.size(); ++i)
            EXPECT_EQ(reread.PackLayer(static_cast<int64_t>(i)), parts.layerPart(i)) << "layer " << i;
        EXPECT_EQ(reread.DAT_K, parts.organ);
        EXPECT_EQ(reread.Pack_Info(), parts.infoPart());
        EXPECT_EQ(reread.Pack_VPS(), parts.controlMapPart());
        EXPECT_EQ(reread.Format_PRG(0), record);
        EXPECT_EQ(reread.Render_Obj(), received.Render_Obj());
    }
}

// Pins the record text byte for byte, including the order common, layers, info pages, control map.
// The program number is written as four digits, so 7 becomes 0007, and layer numbers as three.
TEST(ProgramRecord, LayoutOfAWrittenRecord) {
    const ProgramParts parts = ProgramFixtures::LayerProgram(2);
    NQ1ProgClass p;
    Receive(p, parts);
    const QByteArray record = p.Format_PRG(7);

    // Opening and closing markers are not built alike: a layer opens with Layer*Dat>000 and closes
    // with <Layer*Dat000, while the info pages open with <InfoPages and close with InfoPages>. A
    // reader depends on these exact spellings.
    QByteArray expected = "Prog*Dat*>0007Prog*Comm>" + parts.commonPart() + "<Prog*Comm";
    for (int i = 0; i < 2; ++i)
        expected += "Layer*Dat>00" + QByteArray::number(i) + parts.layerPart(i) + "<Layer*Dat00" +
                    QByteArray::number(i);
    expected += "<InfoPages" + parts.infoPart() + "InfoPages>";
    expected += "<VirParTab" + parts.controlMapPart() + "VirParTab>";
    expected += "<Prog*Dat*0007";
    EXPECT_EQ(record, expected);
}

// The section is written according to the contents of the organ block. A layer program with RQ8on
// forced to true still gets none.
TEST(ProgramRecord, OrganSectionOnlyWhenTheOrganBlockHoldsBytes) {
    NQ1ProgClass organ;
    Receive(organ, ProgramFixtures::OrganProgram());
    EXPECT_TRUE(organ.Format_PRG(0).contains("RQ8**Data>000"));

    NQ1ProgClass layered;
    Receive(layered, ProgramFixtures::LayerProgram(1));
    layered.RQ8on = true; // the flag plays no part in the test
    EXPECT_FALSE(layered.Format_PRG(0).contains("RQ8**Data>"));
}

TEST(ProgramRecord, ReadingFindsTheRecordByIdAndReadsOnlyTheAnnouncedLayers) {
    const ProgramParts five = ProgramFixtures::LayerProgram(5);
    NQ1ProgClass source;
    Receive(source, five);
    // A common block that announces 3 layers in front of five layer sections.
    NQ1ProgClass three;
    // The count is changed in the expanded field, and CollectCommon must run before PackCommon, or
    // the packed bytes would still announce 5 layers.
    Receive(three, five);
    three.ProgramLayerNo = 3;
    three.CollectCommon();
    QByteArray record = source.Format_PRG(0);
    const qsizetype from = record.indexOf("Prog*Comm>");
    // The closing marker <Prog*Comm is 10 characters long, so the range ends just behind it and
    // the replacement has to supply both markers again.
    const qsizetype to = record.indexOf("<Prog*Comm") + 10;
    record.replace(from, to - from, "Prog*Comm>" + three.PackCommon() + "<Prog*Comm");
    const QByteArray text = "junk before" + record + "junk after";

    NQ1ProgClass other;
    // The text holds record 0, so asking for number 1 fails and must leave the object as it was,
    // here with an empty common block.
    EXPECT_FALSE(other.U_Format_PRG_no(text, 1));
    EXPECT_TRUE(other.DAT_C.isEmpty());

    NQ1ProgClass p;
    ASSERT_TRUE(p.U_Format_PRG_no(text, 0));
    EXPECT_EQ(p.ProgramLayerNo, 3);
    EXPECT_EQ(p.LAY_X[2]->MLbL, five.layers[2]);
    // The text does contain a section for index 3, but the common block announces 3 layers, so
    // reading stops after index 2 and this slot stays empty.
    EXPECT_TRUE(p.LAY_X[3]->MLbL.isEmpty());
}

TEST(ProgramRecord, AbsentInfoAndTableClearThemAbsentLayersKeepTheirs) {
    const ProgramParts parts = ProgramFixtures::LayerProgram(2);
    NQ1ProgClass p;
    Receive(p, parts);
    QByteArray record = p.Format_PRG(0);
    // Changing one letter of the opening marker makes the info section unfindable while the record
    // keeps its length and its other sections stay intact.
    record.replace("<InfoPages", "<InfoPagez");
    const qsizetype layer1 = record.indexOf("Layer*Dat>001");
    // Both markers are 10 characters long, so the digits 001 and the layer data behind them stay
    // where they were.
    record.replace(layer1, 10, "Layer*Xat>");

    NQ1ProgClass target;
    // The target is filled beforehand, because the difference between cleared and kept can only be
    // seen on a program that already holds info pages and layers.
    Receive(target, ProgramFixtures::LayerProgram(3));
    ASSERT_TRUE(target.U_Format_PRG(record));
    EXPECT_TRUE(target.DAT_I.isEmpty());
    EXPECT_EQ(target.DAT_VPS, parts.controlMap);
    EXPECT_EQ(target.LAY_X[1]->MLbL, ProgramFixtures::LayerBlock(1)); // kept from before
}

// A damaged record is refused whole: nothing of the program changes.
TEST(ProgramRecord, DamagedSectionRefusesTheRecordAndChangesNothing) {
    const ProgramParts parts = ProgramFixtures::LayerProgram(2);
    NQ1ProgClass good;
    Receive(good, parts);
    const QByteArray record = good.Format_PRG(0);

    // A damage function takes its own copy of the good record and returns the altered one, so the
    // cases do not build on each other.
    struct Damage {
        const char* label;
        QByteArray (*apply)(QByteArray);
    };
    const Damage damages[] = {
        {"short layer",
         [](QByteArray r) {
             // Removes 19 bytes starting 20 before the closing marker, so the last byte of the
             // section survives. The section still ends as a packed part should, and just the
             // unpacked length gives the damage away.
             const qsizetype at = r.indexOf("<Layer*Dat001");
             return r.remove(at - 20, 19);
         }},
        {"short common", [](QByteArray r) { return r.remove(r.indexOf("<Prog*Comm") - 30, 29); }},
        {"33 layers",
         [](QByteArray r) {
             NQ1ProgClass p;
             p.U_Format_PRG(r);
             // Byte 35 of the common block is the layer count. 33 is one more than allowed, while
             // the block keeps its proper size and packing, so this case is refused for the value
             // alone.
             p.DAT_C.setByte(35, 33);
             const qsizetype from = r.indexOf("Prog*Comm>") + 10;
             return r.replace(from, r.indexOf("<Prog*Comm") - from, p.PackCommon());
         }},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(d.label);
        NQ1ProgClass target;
        // The target holds an organ program, which differs from the layer record in its organ
        // block and layer count, so a partly applied record would change its own record text.
        Receive(target, ProgramFixtures::OrganProgram());
        const QByteArray before = target.Format_PRG(0);
        EXPECT_FALSE(target.U_Format_PRG(d.apply(record)));
        EXPECT_EQ(target.Format_PRG(0), before);
    }
}

// 32 layers: no end-of-layers byte, so the info pages sit where the stored
// program's reader looks for them; every layer at 249 + 318n.
TEST(ProgramRender, LayersAndTrailingBlocksAtTheirPlaces) {
    struct RenderCase {
        int layers;
        int64_t infoAt;
    };
    // The info pages start at 249 + 318n, plus one for the zero byte that ends the layers when n
    // is below 32. For 3 layers that is 249 + 954 + 1 = 1204; for 32 it is 249 + 10176 = 10425
    // with nothing added.
    const RenderCase cases[] = {{1, 568}, {3, 1204}, {31, 10108}, {32, 10425}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layers);
        const ProgramParts parts = ProgramFixtures::LayerProgram(c.layers);
        NQ1ProgClass p;
        Receive(p, parts);
        // Distinct small sizes, 3 and 22 bytes, let the total at the end of the loop show that
        // both trailing blocks were written in full.
        p.DAT_ARP = MemoryBlock{9, 8, 7};
        p.DAT_PAD = MemoryBlock(22);
        const MemoryBlock image = p.Render_Obj();
        // The name field is 20 bytes wide and filled up with zeros. The five bytes after it begin
        // with the ASCII letters NQ1.
        EXPECT_EQ(image.mid(0, 20).toByteArray(), parts.name + QByteArray(20 - parts.name.size(), '\0'));
        EXPECT_EQ(Bytes::hex(image.mid(20, 5).toByteArray()), QByteArray("4E 51 31 04 05"));
        // The common block takes 133 bytes from 25 to 157, and the 91 bytes from 158 bring the
        // image to 249, where the first layer begins.
        EXPECT_EQ(image.mid(25, 133), parts.common);
        EXPECT_EQ(image.mid(158, 91), MemoryBlock(91)); // a layer program's organ block is empty
        for (int n = 0; n < c.layers; ++n)
            EXPECT_EQ(image.mid(249 + 318 * n, 318), parts.layers[n]) << "layer " << n;
        if (c.layers < 32) {
            // This zero sits right behind the last layer. With all 32 slots in use that position
            // is already the first byte of the info pages, so the check does not apply.
            EXPECT_EQ(image.byteAt(c.infoAt - 1), 0);
        }
        EXPECT_EQ(image.mid(c.infoAt, parts.info.size()), parts.info);
        const int64_t tableAt = c.infoAt + parts.info.size();
        EXPECT_EQ(image.mid(tableAt, parts.controlMap.size()), parts.controlMap);
        EXPECT_EQ(image.size(), tableAt + parts.controlMap.size() + 3 + 22);
    }
}

// The common block starts at 25 and its last byte, offset 132, falls on 157. The organ block is 92
// bytes long and starts on that same byte, so it ends at 249 without moving the layers. The shared
// byte is the marker 120, and both blocks must agree on it.
TEST(ProgramRender, OrganBlockSharesItsFirstByteWithTheCommonBlock) {
    const ProgramParts parts = ProgramFixtures::OrganProgram();
    NQ1ProgClass p;
    Receive(p, parts);
    const MemoryBlock image = p.Render_Obj();
    EXPECT_EQ(image.byteAt(157), 120);
    EXPECT_EQ(image.mid(157, 92), parts.organ);
    EXPECT_EQ(image.mid(249, 318), parts.layers[0]);
}

// ---- Common block ----

TEST(ProgramCommon, ExpandsTheFieldsOfAReceivedCommonPart) {
    // The checks compare named fields and table entries filled from the same bytes: the insert id
    // 300 appears both as ID_Insert and as entry 84, so a change to one way of reading must keep
    // the other in step.
    const ProgramParts parts = ProgramFixtures::LayerProgram(3);
    NQ1ProgClass p;
    ASSERT_TRUE(p.Unpack_Common(parts.commonPart()));
    EXPECT_EQ(p.pName, parts.name);
    EXPECT_EQ(p.ProgramLayerNo, 3);
    EXPECT_EQ(p.ProgramCatM, 7);
    EXPECT_EQ(p.ProgramCatS, 2);
    EXPECT_EQ(p.P_VersionMj, 4);
    EXPECT_EQ(p.ID_Insert, 300);
    EXPECT_EQ(p.ID_Aux1, 4097);
    EXPECT_EQ(p.CMN_E[84], 300);
    EXPECT_EQ(p.CMN_E[55], -3);
    // 0x65: monophonic, globals, bits 5 and 6 carried.
    EXPECT_EQ(p.CMN_E[102], 1);
    EXPECT_EQ(p.CMN_E[100], 1);
    EXPECT_TRUE(p.GlobalsON);
    EXPECT_EQ(p.CMN_E[104] + p.CMN_E[105] + p.CMN_E[103] + p.CMN_E[199], 0);
    EXPECT_FALSE(p.RQ8on);
}

TEST(ProgramCommon, CollectWritesExpandedValuesBack) {
    // One expanded value, the bytes it must turn into, and the value those bytes give when
    // expanded again. The two values differ where the bytes cannot hold what was stored.
    struct CollectCase {
        int parameter;
        int64_t value;
        std::vector<std::pair<int, int>> bytes; // offset, expected byte
        int64_t expandsTo;
    };
    // Two-byte entries are stored high byte first: 300 becomes 1 and 44, since 256 + 44 = 300. A
    // signed byte given 200 reads back as 200 - 256 = -56. Entry 186 is the top bit of byte 86,
    // whose low seven bits hold the fixture's pattern (3193 % 128 = 121) and must survive, giving
    // 249.
    const CollectCase cases[] = {
        {55, -3, {{54, 0xFF}, {55, 0xFD}}, -3},
        {37, 200, {{37, 200}}, -56},
        {41, -1, {{41, 255}}, 255},
        {8, 8191, {{7, 31}, {8, 255}}, 8191},
        {84, 300, {{84, 1}, {85, 44}}, 300},
        {103, 2, {{36, 0x65}}, 0}, // only 1 sets the legato bit
        {186, 1, {{86, 0x80 | (86 * 37 + 11) % 128}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameter);
        NQ1ProgClass p;
        // The common part is loaded afresh for each case, so the expected bytes depend on the
        // fixture and one stored value, not on the cases before it.
        ASSERT_TRUE(p.Unpack_Common(ProgramFixtures::LayerProgram(1).commonPart()));
        p.CMN_E[c.parameter] = c.value;
        p.CollectCommon();
        for (const auto& [offset, byte] : c.bytes) {
            EXPECT_EQ(p.DAT_C.byteAt(offset), byte) << "byte " << offset;
        }
        // Expanding again reads from the bytes just written, so the check below sees what was
        // really stored and not the value left in the table.
        p.SetCommonEXP();
        EXPECT_EQ(p.CMN_E[c.parameter], c.expandsTo);
    }
}

namespace {

// Another value the row's form can hold than old.
int64_t otherValue(CommonFields::Form form, int64_t old) {
    using F = CommonFields::Form;
    // The result must differ from the old value and still fit the form, or the round trip would
    // fail for reasons unrelated to the row. Each formula therefore wraps inside its own range.
    switch (form) {
    case F::Byte:
    case F::ByteOrFF:
        return (old + 1) % 256;
    case F::Signed:
    case F::SignedWord:
        // Shifts to 0..255, steps by one, wraps and shifts back: -3 gives 126 - 128 = -2, and 127
        // gives 0 - 128 = -128. The two-byte signed form stays in this range too, because its high
        // byte just repeats the sign.
        return (old + 128 + 1) % 256 - 128;
    case F::Word:
        // Adding 257 changes both bytes at once: 300 is 01 2C and becomes 557, which is 02 2D.
        // Adding 1 would mostly leave the high byte untested.
        return (old + 257) % 65536;
    case F::Low7:
        return (old + 1) % 128;
    case F::Bit:
    case F::SwitchByte:
        // Works for 0 and 1, the two values these forms expand to.
        return 1 - old;
    }
    // The listed forms all return inside the switch. A form added without a case would get 0 here,
    // which fails the test when the old value is 0 already.
    return 0;
}

} // namespace

TEST(ProgramCommon, EveryExpandedValueRoundTripsThroughItsOwnBytesOnly) {
    NQ1ProgClass p;
    ASSERT_TRUE(p.Unpack_Common(ProgramFixtures::LayerProgram(1).commonPart()));
    p.CollectCommon(); // the block as written back, so that only the changed row moves it
    p.SetCommonEXP();
    const auto rows = CommonFields::All();
    for (const auto& f : rows) {
        SCOPED_TRACE(testing::Message() << "entry " << f.number);
        const MemoryBlock before = p.DAT_C;
        // A copy of the whole table, taken before the change, so the other entries can be compared
        // after the bytes are expanded again.
        const auto expanded = p.CMN_E;
        const int64_t value = otherValue(f.form, expanded[f.number]);
        p.CMN_E[f.number] = value;
        p.CollectCommon();
        EXPECT_NE(p.DAT_C, before);
        for (int k = 0; k < NQ1ProgClass::kCommonSize; ++k) {
            // A row owns ByteCount bytes from FirstByte on. Several rows can share a byte, such as
            // the flags in byte 36, so this check cannot notice a row spoiling its neighbour's
            // bits; the comparison of the other entries below does.
            if (k < CommonFields::FirstByte(f) ||
                k >= CommonFields::FirstByte(f) + CommonFields::ByteCount(f)) {
                EXPECT_EQ(p.DAT_C.byteAt(k), before.byteAt(k)) << "byte " << k;
            }
        }
        p.SetCommonEXP();
        EXPECT_EQ(p.CMN_E[f.number], value);
        for (const auto& o : rows) {
            if (o.number != f.number) {
                EXPECT_EQ(p.CMN_E[o.number], expanded[o.number]) << "entry " << o.number;
            }
        }
        // Both the bytes and the table go back to the starting state, so a row's change cannot
        // leak into the test of the next one.
        p.DAT_C = before;
        p.SetCommonEXP();
    }
}

TEST(ProgramCommon, CollectWithNothingChangedDropsOnlyTheUnkeptBits) {
    const ProgramParts parts = ProgramFixtures::LayerProgram(1);
    MemoryBlock common = parts.common;
    common.setByte(52, 0xFF);
    common.setByte(83, 0xFF);
    common.setByte(54, 0x12);
    NQ1ProgClass p;
    ASSERT_TRUE(p.CopyFrom_Common(parts.name, common));
    p.CollectCommon();
    for (int i = 0; i < 133; ++i) {
        // Byte 52 keeps its lowest bit and byte 83 its lowest three, so 0xFF becomes 1 and 7. Byte
        // 54 is the high half of entry 55, which is -3 in this fixture, so it is rewritten as the
        // sign, 0xFF. All other bytes must come back unchanged, including those that no entry
        // covers.
        const int expected = i == 52 ? 1 : i == 83 ? 7 : i == 54 ? 0xFF : common.byteAt(i);
        EXPECT_EQ(p.DAT_C.byteAt(i), expected) << "byte " << i;
    }
}

TEST(ProgramCommon, PackCommonFixesTheNameField) {
    NQ1ProgClass p;
    // A common part is the plain 20-byte name followed by the packed 133-byte block. The name
    // given here fills all 20 places; it is held at that length, but packing writes 16 characters
    // and four zeros.
    ASSERT_TRUE(p.Unpack_Common(QByteArray("ABCDEFGHIJKLMNOPQRST") +
                                MIDI_codec_Module::Data_Pack(MemoryBlock(133)).toByteArray()));
    EXPECT_EQ(p.pName.size(), 20);
    EXPECT_EQ(p.PackCommon().left(20), QByteArray("ABCDEFGHIJKLMNOP") + QByteArray(4, '\0'));
    p.Rename(QByteArray());
    EXPECT_EQ(p.PackCommon().left(20), QByteArray(20, '\0'));
    EXPECT_EQ(p.ProgramName(), QByteArray());
    // The explicit length keeps the two zero bytes in the array; without it the constructor would
    // stop at the first one. ProgramName then has to drop them.
    p.Rename(QByteArray("Abc\0\0", 5));
    EXPECT_EQ(p.ProgramName(), QByteArray("Abc"));
}

TEST(ProgramCommon, OrganMarkerIsExactly120) {
    // 120 is 0x78, so 0x77 and 0x79 are its direct neighbours. 0x79 contains all the bits of 0x78,
    // which makes a comparison by bit mask fail here.
    for (int marker : {120, 0x79, 0x77, 0}) {
        MemoryBlock c(133);
        c.setByte(132, marker);
        NQ1ProgClass p;
        ASSERT_TRUE(p.CopyFrom_Common("x", c));
        EXPECT_EQ(p.RQ8on, marker == 120) << marker;
    }
}

TEST(ProgramCommon, ABadCommonPartIsRefusedAndChangesNothing) {
    const ProgramParts parts = ProgramFixtures::LayerProgram(2);
    MemoryBlock tooMany = parts.common;
    tooMany.setByte(35, 33);
    // Three different reasons to refuse: no data at all, a block cut short but still closed with
    // F7, and a full-sized block that announces 33 layers.
    const QByteArray badParts[] = {
        QByteArray(),
        parts.commonPart().left(60) + char(0xF7),
        parts.name.leftJustified(20, '\0') + MIDI_codec_Module::Data_Pack(tooMany).toByteArray(),
    };
    for (const auto& bad : badParts) {
        NQ1ProgClass p;
        // A good part is loaded first, so a refusal that had already overwritten the name, the
        // bytes or the layer count would be seen.
        ASSERT_TRUE(p.Unpack_Common(parts.commonPart()));
        EXPECT_FALSE(p.Unpack_Common(bad));
        EXPECT_EQ(p.PackCommon(), parts.commonPart());
        EXPECT_EQ(p.ProgramLayerNo, 2);
    }
}

// ---- Layers, organ block, ids ----

TEST(ProgramLayers, LayerIdsFollowTheLayerBlock) {
    MemoryBlock l = ProgramFixtures::LayerBlock(4);
    l.setByte(158, 0x01);
    // The algorithm id takes its high byte from 158 and its low byte from 160: 1 * 256 + 2 = 258.
    // The 0x7F between them would show up in the result if 159 were read by mistake.
    l.setByte(159, 0x7F);
    l.setByte(160, 0x02);
    l.setByte(276, 0);
    l.setByte(277, 5);
    NQ1ProgClass p;
    ASSERT_TRUE(p.Set_Layer(2, l));
    EXPECT_EQ(p.ID_Alg[2], 258);
    EXPECT_EQ(p.ID_LayInsert[2], 5);
}

TEST(ProgramLayers, ALayerBlockOfTheWrongSizeIsRefused) {
    NQ1ProgClass p;
    ASSERT_TRUE(p.Set_Layer(0, ProgramFixtures::LayerBlock(0)));
    // A layer block must have exactly 318 bytes; 317 and 319 test both sides of that limit. The
    // refusal has to leave the earlier block in the slot.
    for (int64_t size : {1, 283, 317, 319}) {
        EXPECT_FALSE(p.Set_Layer(0, MemoryBlock(size))) << size;
        EXPECT_EQ(p.LAY_X[0]->MLbL, ProgramFixtures::LayerBlock(0));
    }
    // A wrong size is answered with false, but a slot number outside the table throws, so callers
    // must check the index themselves.
    EXPECT_THROW(p.Set_Layer(33, ProgramFixtures::LayerBlock(0)), std::out_of_range);
    EXPECT_TRUE(p.PackLayer(5).isEmpty());
}

// Layers are made when first asked for; each one, made before or after the
// program got its channel, fills that channel's tables.
TEST(ProgramLayers, ALayerMadeLaterIsOnItsProgramsChannel) {
    NQ1ProgClass program;
    // Asking for slot 3 creates that layer. The reference must stay valid while other layers are
    // created, which the address comparison further down confirms.
    LayerIntClass& early = *program.LAY_X[3];
    // Asking with made does not create the layer, so slot 4 is still missing when the channel is
    // set and has to pick it up on creation.
    EXPECT_FALSE(program.LAY_X.made(4));
    program.SetChannel(5);
    EXPECT_EQ(early.Channel, 5);
    EXPECT_EQ(program.LAY_X[4]->Channel, 5);
    EXPECT_EQ(program.LAY_X[3].get(), &early);
    EXPECT_THROW(program.LAY_X[33], std::out_of_range);
}

TEST(ProgramOrgan, StoreRQ8StoresByParameter) {
    struct OrganCase {
        int parameter;
        int value;
        int stored; // -1: the block keeps its byte
    };
    // The parameter number is also the offset in the organ block. Some parameters turn their value
    // into 0 or 255, and not in the same direction: 1 gives 0 for parameter 5 but 255 for 9. The
    // others keep the low eight bits, so -5 becomes 251 and 300 becomes 44. Parameter 72 is not
    // stored.
    const OrganCase cases[] = {
        {5, 0, 255},   {5, 1, 0},       {7, 2, 0},     {9, 1, 255},
        {30, -5, 251}, {85, -128, 128}, {40, 300, 44}, {72, 100, -1},
    };
    for (const auto& c : cases) {
        NQ1ProgClass p;
        ASSERT_TRUE(p.Unpack_RQ8(ProgramFixtures::OrganProgram().organPart()));
        const int before = p.DAT_K.byteAt(c.parameter);
        p.StoreRQ8(c.parameter, c.value);
        EXPECT_EQ(p.DAT_K.byteAt(c.parameter), c.stored < 0 ? before : c.stored) << c.parameter;
    }
    NQ1ProgClass empty;
    // With no organ block loaded, a stored parameter has no byte to go to and throws, while 72
    // touches no byte and passes.
    EXPECT_THROW(empty.StoreRQ8(5, 0), std::out_of_range);
    EXPECT_NO_THROW(empty.StoreRQ8(72, 10));
}

// ---- Copies ----

TEST(ProgramCopy, WholeCopyOwnsItsBlocksAndKeepsLayersBeyondTheCount) {
    NQ1ProgClass source;
    Receive(source, ProgramFixtures::LayerProgram(2));
    source.DAT_PAD = MemoryBlock{1, 2, 3};
    source.DAT_ARP = MemoryBlock{4, 5};
    NQ1ProgClass copy;
    // The target starts with five layers and the source has two, so slot 4 shows that the copy
    // leaves layers above the source's count alone. They do not reach the image, because rendering
    // goes by the count.
    Receive(copy, ProgramFixtures::LayerProgram(5));
    ASSERT_TRUE(copy.CopyFrom_NQ1ProgClass(source));
    EXPECT_EQ(copy.ProgramLayerNo, 2);
    EXPECT_EQ(copy.DAT_PAD, source.DAT_PAD);
    EXPECT_EQ(copy.DAT_ARP, source.DAT_ARP);
    EXPECT_EQ(copy.LAY_X[4]->MLbL, ProgramFixtures::LayerBlock(4));
    EXPECT_EQ(copy.Render_Obj(), source.Render_Obj());
    // Changing the copy's blocks must not reach the source; a shared buffer would show here.
    copy.DAT_PAD.setByte(0, 99);
    copy.LAY_X[0]->MLbL.setByte(0, 99);
    EXPECT_EQ(source.DAT_PAD.byteAt(0), 1);
    EXPECT_NE(source.LAY_X[0]->MLbL.byteAt(0), 99);
}

// ---- Part blocks and table access ----

TEST(ProgramParts, HeaderIsDroppedFromInfoMapAndArpeggiatorOnly) {
    // The four nines stand where info, control map and arpeggiator parts carry a header. Those
    // three drop them, while the extra and pad blocks keep all seven bytes.
    const MemoryBlock block{9, 9, 9, 9, 1, 2, 3};
    const QByteArray packed = MIDI_codec_Module::Data_Pack(block).toByteArray();
    NQ1ProgClass p;
    p.Unpack_Info(packed);
    p.Unpack_VPTB(packed.chopped(1)); // without F7 alike
    p.Unpack_Arp(packed);
    p.Unpack_Extra(packed);
    p.Unpack_Pads(packed);
    EXPECT_EQ(p.DAT_I, (MemoryBlock{1, 2, 3}));
    EXPECT_EQ(p.DAT_VPS, (MemoryBlock{1, 2, 3}));
    EXPECT_EQ(p.DAT_ARP, (MemoryBlock{1, 2, 3}));
    EXPECT_EQ(*p.DAT_EX, block);
    EXPECT_EQ(p.DAT_PAD, block);
    // Four bytes are just the header, so nothing remains. Packing an empty info block then yields
    // a header of four zeros, not an empty part.
    p.Unpack_Info(MIDI_codec_Module::Data_Pack(MemoryBlock{1, 2, 3, 4}).toByteArray());
    EXPECT_TRUE(p.DAT_I.isEmpty());
    EXPECT_EQ(p.Pack_Info(), MIDI_codec_Module::Data_Pack(MemoryBlock(4)).toByteArray());
}

TEST(ProgramParts, FmPartReachesOnlyItsLayerAndBadLayersAreRefused) {
    NQ1ProgClass p;
    const QByteArray part = MIDI_codec_Module::Data_Pack(MemoryBlock(120)).toByteArray();
    p.Unpack_FM(0, 3, part);
    // The received block is 120 bytes long while an untouched one has 2000, so the size alone
    // tells whether the part reached this layer.
    EXPECT_EQ(p.L_FM[3]->Block(3).size(), 120);
    EXPECT_TRUE(p.L_FM[3]->Received(3));
    for (int n = 0; n < 8; ++n) {
        if (n != 3) {
            EXPECT_EQ(p.L_FM[n]->Block(n), MemoryBlock(2000));
            EXPECT_FALSE(p.L_FM[n]->Received(n));
        }
    }
    // The layer read again: its FM block is kept but no longer counts as received.
    const auto layers = ProgramFixtures::LayerProgram(4);
    ASSERT_TRUE(p.Unpack_Layer(3, layers.layerPart(3)));
    EXPECT_FALSE(p.L_FM[3]->Received(3));
    EXPECT_EQ(p.L_FM[3]->Block(3).size(), 120);
    // Layer numbers 8 and -1 lie just outside the eight FM layers and are ignored without an
    // exception, unlike a bad slot number in Set_Layer.
    EXPECT_NO_THROW(p.Unpack_FM(0, 8, part));
    EXPECT_NO_THROW(p.Unpack_FM(0, -1, part));
}

TEST(ProgramTables, InfoRecordsAreWalkedByTheirNameLengths) {
    NQ1ProgClass p;
    p.DAT_I =
        ProgramFixtures::InfoPages({"abc", "defgh", QByteArray("sixsix\0", 7), "sixsix", "sixsix\x14", ""});
    // The records start after a 4-byte header, and the one named abc takes 11 bytes, so this
    // writes the word at offset 4 of the second record. A stored 128 there is reported as -1.
    p.DAT_I.setUInt16BE(4 + 11 + 4, 128);
    EXPECT_EQ(p.VP_Version_IP(), 0x0102);
    EXPECT_EQ(p.VP_Item_Count_IP(), 6);
    EXPECT_EQ(p.VP_ip_Cnt_No(1), 2);
    EXPECT_EQ(p.VP_ip_Cnt_Val(1), -1);
    EXPECT_EQ(p.VP_ip_Cnt_Val(2), 20);
    // The third name was given with a zero byte at its end, which is cut off, while the 0x14
    // ending the fifth name is kept. Each record's length still counts its own bytes, so a wrong
    // step would garble the names after it.
    EXPECT_EQ(p.VP_ip_String(2), QByteArray("sixsix"));
    EXPECT_EQ(p.VP_ip_String(3), QByteArray("sixsix"));
    EXPECT_EQ(p.VP_ip_String(4), QByteArray("sixsix\x14"));
    EXPECT_EQ(p.VP_ip_String(5), QByteArray());
    for (int64_t outside : {-1, 6}) {
        EXPECT_EQ(p.VP_ip_Cnt_No(outside), 0);
        EXPECT_EQ(p.VP_ip_String(outside), QByteArray());
    }
    // A count that runs past the block answers as outside, never reads beyond it.
    p.DAT_I.setUInt16BE(2, 40);
    EXPECT_EQ(p.VP_ip_Cnt_No(30), 0);
}

TEST(ProgramTables, ControlMapItemsByIndex) {
    NQ1ProgClass p;
    p.DAT_VPS = ProgramFixtures::ControlMap(5);
    p.DAT_I = ProgramFixtures::InfoPages({"a", "b", "c"});
    EXPECT_EQ(p.VP_Item_Count_VP(), 5);
    EXPECT_EQ(p.VP_vp_subsystem(2), 2);
    EXPECT_EQ(p.VP_vp_control_id(2), 12);
    EXPECT_EQ(p.VP_vp_midi_cc(4), 24);
    EXPECT_EQ(p.VP_vp_midi_cc(5), 0);
    // The larger of the two counts: 5 control-map items against 3 info records.
    EXPECT_EQ(p.VP_MostCount(), 5);
    // After the 4-byte header an item takes four bytes with the MIDI controller last, so byte 7
    // belongs to item 0. It is read unsigned and gives 255, not -1.
    p.DAT_VPS.setByte(7, 255);
    EXPECT_EQ(p.VP_vp_midi_cc(0), 255);
    p.DAT_VPS.setUInt16BE(2, 9); // count beyond the block
    EXPECT_EQ(p.VP_vp_subsystem(8), 0);
}

TEST(ProgramTables, CutRecordsAreRefusedWholeWithALogLine) {
    NQ1ProgClass p;
    p.DAT_I = ProgramFixtures::InfoPages({"Cutoff", "Drive"});
    p.DAT_I.resize(p.DAT_I.size() - 2); // the second name loses its last two bytes
    p.DAT_VPS = ProgramFixtures::ControlMap(3);
    p.DAT_VPS.resize(p.DAT_VPS.size() - 1); // the third item loses its MIDI controller
    // The capture must start before the first table access, because the log lines are written
    // while the cut records are being read.
    testing::internal::CaptureStderr();
    EXPECT_EQ(p.VP_ip_String(0), QByteArray("Cutoff"));
    EXPECT_EQ(p.VP_ip_Cnt_No(0), 1);
    EXPECT_EQ(p.VP_ip_String(1), QByteArray());
    // The number of record 1 is still present in the block, but since its name is cut the whole
    // record answers with 0 or an empty string. The uncut record 0 is still read normally.
    EXPECT_EQ(p.VP_ip_Cnt_No(1), 0);
    EXPECT_EQ(p.VP_ip_Cnt_Val(1), 0);
    EXPECT_EQ(p.VP_vp_control_id(1), 11);
    EXPECT_EQ(p.VP_vp_subsystem(2), 0);
    EXPECT_EQ(p.VP_vp_control_id(2), 0);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("info record 1 is cut off"), std::string::npos) << log;
    EXPECT_NE(log.find("control-map item 2 is cut off"), std::string::npos) << log;
}

// ---- Report ----

TEST(ProgramReport, PropertyReportText) {
    NQ1ProgClass p;
    Receive(p, ProgramFixtures::LayerProgram(4));
    p.LAY_X[3]->MLbL = MemoryBlock(); // a layer without data
    STCollection list;
    list.Add("kept");
    p.GetProgramProperty(list);
    // The report is appended, so the earlier entry stays first. A layer with data takes two lines
    // and one without takes a single line, which makes 1 + 3 + 1 + 3 * 2 + 1 + 1 = 13 entries with
    // the closing line break.
    const std::vector<QByteArray> expected = {
        "kept",
        "FX Insert: 300 ",
        "Aux 1: 4097 ",
        "Aux 2: NONE",
        "Layers: 4",
        "Layer 1 FX: PROGRAM",
        "Layer 1 ALG: NONE",
        "Layer 2 FX: 4101 ",
        "Layer 2 ALG: 201",
        "Layer 3 FX: -> Layer FX 1",
        "Layer 3 ALG: 202",
        "Layer 4 NO DATA!",
        Declaration_Module::NL.toLatin1(),
    };
    ASSERT_EQ(list.Count, static_cast<int64_t>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(list.Item[i], expected[i]) << i;

    NQ1ProgClass organ;
    Receive(organ, ProgramFixtures::OrganProgram());
    // With these three ids at zero the effect lines are still written, so the organ report has
    // four entries: three for effects and the RQ8 line. No lines for single layers follow.
    organ.CMN_E[84] = organ.CMN_E[96] = organ.CMN_E[108] = 0;
    STCollection organList;
    organ.GetProgramProperty(organList);
    ASSERT_EQ(organList.Count, 4);
    EXPECT_EQ(organList.Item[3], QByteArray("Layers: RQ8"));
}

TEST(ProgramReport, ReportReadsTheLayerBytesAndChangesNothing) {
    NQ1ProgClass p;
    Receive(p, ProgramFixtures::LayerProgram(2));
    // The expanded table and the bytes now disagree on purpose. The report must follow the bytes
    // and must not bring the two into step in either direction.
    p.LAY_X[0]->DAT_L[280] = 2; // an expanded value not yet in the layer's bytes
    const auto expanded = p.LAY_X[0]->DAT_L;
    const MemoryBlock bytes = p.LAY_X[0]->MLbL;
    STCollection first;
    p.GetProgramProperty(first);
    EXPECT_EQ(p.LAY_X[0]->DAT_L, expanded);
    EXPECT_EQ(p.LAY_X[0]->MLbL, bytes);
    // This list started empty, so index 4 is the first layer line, after three effect lines and
    // the layer count.
    EXPECT_EQ(first.Item[4], QByteArray("Layer 1 FX: PROGRAM"));

    // A layer that arrives afterwards is what the next report shows.
    MemoryBlock layer = ProgramFixtures::LayerBlock(0);
    layer.setByte(280, 2);
    layer.setByte(281, 1);
    ASSERT_TRUE(p.Set_Layer(0, layer));
    STCollection second;
    p.GetProgramProperty(second);
    EXPECT_EQ(second.Item[4], QByteArray("Layer 1 FX: -> Layer FX 1"));
}

TEST(ProgramReport, FmLayerIsBitFiveOfByte17) {
    NQ1ProgClass p;
    // A slot without layer data counts as not FM and must not fail on the missing byte.
    EXPECT_FALSE(p.is_FML(0));
    // 31 sets all bits below bit 5 and 64 the one above it, while 96 is 64 + 32, so the answer
    // must depend on that one bit.
    for (int b : {0, 31, 32, 64, 96}) {
        MemoryBlock l = ProgramFixtures::LayerBlock(0);
        l.setByte(17, b);
        ASSERT_TRUE(p.Set_Layer(0, l));
        EXPECT_EQ(p.is_FML(0), b == 32 || b == 96) << b;
    }
}

// ---- Send sequence ----

TEST(ProgramSend, StoredLayerProgramSequence) {
    Model_Module::Set_Model_NQE(); // the header's identity bytes
    NQ1ProgClass p;
    Receive(p, ProgramFixtures::LayerProgram(3));
    // Number 130 travels as two seven-bit bytes, 1 * 128 + 2, which gives 01 02. In the bytes
    // shown below, the fourth is the part and the fifth its index. Info pages, control map, organ
    // part and layers go out before the common part, which comes last.
    const auto items = p.SpoolItems(130, 0);
    const char* expected[] = {"01 02 20 04 00 03", "01 02 20 05 00 03", "01 02 20 02 00 03",
                              "01 02 20 01 00 03", "01 02 20 01 01 03", "01 02 20 01 02 03",
                              "01 02 20 01 03 03", "01 02 20 00 00 01"};
    ASSERT_EQ(items.size(), std::size(expected));
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(Bytes::hex(items[i].message.mid(6, 6)), QByteArray(expected[i])) << i;
        EXPECT_EQ(items[i].message.left(6), QByteArray::fromHex("F00746030002"));
        EXPECT_EQ(Bytes::at(items[i].message, items[i].message.size() - 1), 0xF7);
    }
    EXPECT_EQ(items[3].description, QString("0130 Strings 3 Layer 1"));
    EXPECT_EQ(items[7].description, QString("0130 Strings 3 Common "));
    // A layer program has no organ data, yet a part 2 message is still sent. Kind -1 marks such
    // filler messages.
    EXPECT_EQ(items[2].kind, -1);
    // Three layers use indexes 0 to 2, so this message with index 3 is the filler behind the last
    // one. It has the size of a real layer: 12 header bytes plus 365, which is 318 bytes, 46 more
    // for the started groups of seven, and F7.
    EXPECT_EQ(items[6].message.size(), 12 + 365);
}

TEST(ProgramSend, OrganProgramToTheEditBuffer) {
    NQ1ProgClass p;
    Receive(p, ProgramFixtures::OrganProgram());
    // Without info pages the part 4 message is left out, so the list starts with the control map.
    // Here the organ part follows the layers, and the third byte is the channel, 5.
    p.DAT_I = MemoryBlock();
    const auto items = p.SpoolItems(0, 5);
    const char* expected[] = {"00 00 05 05 00 03", "00 00 05 01 00 03", "00 00 05 01 01 03",
                              "00 00 05 02 00 03", "00 00 05 00 00 01"};
    ASSERT_EQ(items.size(), std::size(expected));
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(Bytes::hex(items[i].message.mid(6, 6)), QByteArray(expected[i])) << i;

    NQ1ProgClass full;
    Receive(full, ProgramFixtures::LayerProgram(32));
    int layerFillers = 0;
    // Adds 1 for each filler whose part byte, at offset 9, is 1. With all 32 slots used there is
    // no place behind the last layer, so none may appear.
    for (const auto& item : full.SpoolItems(0, 0))
        layerFillers += item.kind == -1 && Bytes::at(item.message, 9) == 1;
    EXPECT_EQ(layerFillers, 0);
}

// ---- Stored programs ----

// render -> stored program -> render: a stored program made from a rendered
// image gives the edit program back whole, 32 layers and organ included.
TEST(ProgramRender, StoredProgramCopiesBackToTheSameImage) {
    for (const auto& f : kFixtures) {
        SCOPED_TRACE(f.label);
        const ProgramParts parts = f.make();
        NQ1ProgClass edited;
        Receive(edited, parts);
        edited.DAT_ARP = parts.arpeggiator;
        edited.DAT_PAD = parts.pads;
        const MemoryBlock image = edited.Render_Obj();

        ObjProgramClass stored;
        stored.DATA = image;
        EXPECT_EQ(stored.FUN_Layer_Count(), static_cast<int>(parts.layers.size()));
        NQ1ProgClass copy;
        // Fills the slots with unrelated layers first, so a layer the copy failed to replace would
        // show up in the image comparison.
        for (int64_t i = 0; i < NQ1ProgClass::kLayerSlots; ++i)
            copy.LAY_X[static_cast<size_t>(i)]->MLbL = ProgramFixtures::LayerBlock(90);
        ASSERT_TRUE(copy.CopyFrom_Obj(stored));
        EXPECT_EQ(copy.Render_Obj(), image);
        EXPECT_EQ(copy.ProgramName(), parts.name);
        EXPECT_EQ(copy.PackCommon(), parts.commonPart());
        EXPECT_EQ(copy.DAT_ARP, parts.arpeggiator);
        EXPECT_EQ(copy.DAT_PAD, parts.pads);
    }
}

TEST(ProgramRender, AnEmptyStoredProgramIsRefusedAndChangesNothing) {
    NQ1ProgClass p;
    Receive(p, ProgramFixtures::LayerProgram(2));
    const MemoryBlock before = p.Render_Obj();
    EXPECT_FALSE(p.CopyFrom_Obj(ObjProgramClass()));
    ObjProgramClass cut;
    // 100 bytes end inside the common block, well before the first layer at 249, so there is data
    // but not a whole program.
    cut.DATA = before.mid(0, 100);
    EXPECT_FALSE(p.CopyFrom_Obj(cut));
    EXPECT_EQ(p.Render_Obj(), before);
}

// ---- On the instrument ----

namespace {

// The edit programs, the dispatcher and the request hooks as at start-up,
// talking to a fake instrument that holds programs.
class ProgramOnInstrument : public ::testing::Test {
protected:
    void SetUp() override {
        rig.start(":NQ2 SE", ":NQ2 SE");
        NQ1_Program_Setup_Module::InitializeNQ1Class();
        NQ1_MIDI_Declarations_Module::Reset_FIFO();
        // The hook looks up the receiver when a message arrives, so it keeps working after
        // Reset_FIFO has put a new one in place.
        NQ1_MIDI_Module::FIFO_Receive = [](const MemoryBlock& message) {
            auto fifo = NQ1_MIDI_Declarations_Module::FIFO;
            fifo->Receive(message);
        };
        // The lambda holds a pointer to this fixture, so TearDown has to clear it before the
        // fixture and its window are gone.
        SpoolClass::SmallWindow = [this] { return &sendWindow; };
        Declaration_Module::CUR_CHANNEL = 3;
    }
    // These are module-level objects that outlive the fixture. Left in place, the hooks would
    // refer to a destroyed window, and the programs and channel would carry over into later tests.
    void TearDown() override {
        SpoolClass::SmallWindow = nullptr;
        Write_Module::SendSpool.reset();
        NQ1_MIDI_Module::FIFO_Receive = nullptr;
        Declaration_Module::CUR_CHANNEL = 0;
        Program_Banks_Module::NQ1EDIT.fill(nullptr);
        Declaration_Module::NQ1OBJ.reset();
        Declaration_Module::NQ1Chain.fill(nullptr);
    }

    // Reads the current channel's edit program from the instrument; true once
    // the receive has ended.
    bool ReceiveWhole(FakeTransferWindow& window) {
        auto fifo = NQ1_MIDI_Declarations_Module::FIFO;
        // The receiver is given a pointer to the caller's window, so the window has to live until
        // the receive has ended. A timeout returns false, and the callers stop the test on it.
        fifo->StartRec(205, 0, Declaration_Module::CUR_CHANNEL, &window);
        return MidiRig::waitFor([&] { return window.CloseFired > 0; }, 10000);
    }

    // Part and index of each dump request the instrument received since from.
    std::vector<std::pair<int, int>> RequestsSince(size_t from) const {
        std::vector<std::pair<int, int>> out;
        const auto& all = synth.received();
        // A dump request is 13 bytes long, with a zero at offset 11 before the closing F7. The
        // size and that zero separate requests from the data messages the instrument was also
        // sent.
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].size() == 13 && Bytes::at(all[i], 11) == 0)
                out.emplace_back(Bytes::at(all[i], 9), Bytes::at(all[i], 10));
        return out;
    }

    // The control map is not compared here, because for an organ program its last reply may arrive
    // after the window has closed; callers check it themselves. A failed assertion leaves just
    // this helper, so the calling test goes on.
    static void ExpectHolds(const NQ1ProgClass& p, const ProgramParts& parts) {
        EXPECT_EQ(p.ProgramName(), parts.name);
        EXPECT_EQ(p.PackCommon(), parts.commonPart());
        ASSERT_EQ(p.ProgramLayerNo, static_cast<int64_t>(parts.layers.size()));
        for (size_t i = 0; i < parts.layers.size(); ++i)
            EXPECT_EQ(const_cast<NQ1ProgClass&>(p).PackLayer(static_cast<int64_t>(i)), parts.layerPart(i))
                << "layer " << i;
        EXPECT_EQ(p.Pack_Info(), parts.infoPart());
    }

    // The order of these members matters: the device client is created from the rig's loop and the
    // instrument refers to the client. They are built from top to bottom and destroyed in reverse.
    MidiRig rig;
    std::unique_ptr<MidiClient> device = rig.loop.createClient("device");
    DumpInstrument synth{*device};
    FakeTransferWindow sendWindow;
};

} // namespace

TEST_F(ProgramOnInstrument, WholeProgramReceiveFillsTheEditProgramPartByPart) {
    for (const auto& f : kFixtures) {
        SCOPED_TRACE(f.label);
        const ProgramParts parts = f.make();
        ProgramFixtures::Hold(synth, 0, 3, parts);
        // Clears the control-map tables of the previous round, so the counts checked below must
        // come from this round's replies.
        VP_Module::Initialize_INFOVP();
        // The instrument's log grows over all rounds; the position is noted so that only requests
        // made from here on are counted.
        const size_t from = synth.received().size();
        FakeTransferWindow window;
        ASSERT_TRUE(ReceiveWhole(window));
        const auto& program = *Program_Banks_Module::NQ1EDIT[3];
        if (!parts.organ.isEmpty()) {
            // The organ's control map is asked for after its layer: the last reply.
            ASSERT_TRUE(MidiRig::waitFor([&] { return program.Pack_VPS() == parts.controlMapPart(); }));
            EXPECT_EQ(program.DAT_K, parts.organ);
            EXPECT_TRUE(Declaration_Module::RQ8_MODE[3]);
            EXPECT_EQ(VP_Module::INFOVP[3].PVP.Item_Count_VP, InfoRecordReader::Count(parts.controlMap, 0));
            // The organ's layer asks for the control map again: that answer
            // must not start the layers over (they would ask for it again, endlessly):
            // the requests come to an end.
            TestSupport::SettleLog([&] { return synth.received().size(); });
            const auto asked = RequestsSince(from);
            EXPECT_LE(std::count(asked.begin(), asked.end(), std::make_pair(1, 0)), 2);
            EXPECT_LE(std::count(asked.begin(), asked.end(), std::make_pair(5, 0)), 3);
        }
        ExpectHolds(program, parts);
        // The channel's control-map table follows the replies.
        EXPECT_EQ(VP_Module::INFOVP[3].PVP.Item_Count_IP, InfoRecordReader::Count(parts.info, 0));
        const int n = static_cast<int>(parts.layers.size());
        EXPECT_EQ(window.Maximum, n);
        // The window's maximum is the layer count, but the last value shown trails it by two: 30
        // for 32 layers, and 0 for a single layer, where the difference would be negative.
        EXPECT_EQ(window.Value, std::max(0, n - 2));
        if (parts.organ.isEmpty()) {
            // Common, info, control map, then each layer once: nothing is asked twice.
            std::vector<std::pair<int, int>> expected{{0, 0}, {4, 0}, {5, 0}};
            for (int i = 0; i < n; ++i)
                expected.emplace_back(1, i);
            EXPECT_EQ(RequestsSince(from), expected);
            EXPECT_EQ(program.Pack_VPS(), parts.controlMapPart());
        }
    }
}

TEST_F(ProgramOnInstrument, SingleLayerReceiveEndsAtItsLayer) {
    const ProgramParts parts = ProgramFixtures::LayerProgram(4);
    ProgramFixtures::Hold(synth, 0, 3, parts);
    FakeTransferWindow window;
    auto fifo = NQ1_MIDI_Declarations_Module::FIFO;
    // Asks for one layer of one channel; the checks below look for it at channel 3, layer index 2.
    // The type going back to 0 shows that the receiver is idle again and not waiting for more
    // parts.
    fifo->StartRec(206, 3, 2, &window);
    ASSERT_TRUE(MidiRig::waitFor([&] { return window.CloseFired > 0; }));
    EXPECT_EQ(Program_Banks_Module::NQ1EDIT[3]->PackLayer(2), parts.layerPart(2));
    EXPECT_EQ(fifo->RecType, 0);
}

// A program sent to the instrument's edit buffer and read back is the same
// program, part for part.
TEST_F(ProgramOnInstrument, SentProgramReadsBackTheSame) {
    for (const auto& f : kFixtures) {
        SCOPED_TRACE(f.label);
        const ProgramParts parts = f.make();
        NQ1ProgClass p;
        Receive(p, parts);
        // The same send window serves all rounds, so its closed state has to be reset before the
        // next send.
        sendWindow.Closed = false;
        ASSERT_TRUE(p.Send(3, 0, true));
        EXPECT_EQ(synth.flagOf(DumpInstrument::Key(0, 2, 3, 0, 0)), 1);
        FakeTransferWindow window;
        ASSERT_TRUE(ReceiveWhole(window));
        const auto& back = *Program_Banks_Module::NQ1EDIT[3];
        if (!parts.organ.isEmpty()) {
            ASSERT_TRUE(MidiRig::waitFor([&] { return back.Pack_VPS() == parts.controlMapPart(); }));
        }
        ExpectHolds(back, parts);
    }
}

TEST_F(ProgramOnInstrument, AProgramThatCannotBeAddressedIsNotHalfSent) {
    NQ1ProgClass p;
    Receive(p, ProgramFixtures::LayerProgram(2));
    const size_t before = synth.received().size();
    // Two seven-bit bytes reach 127 * 128 + 127 = 16383, so 20000 cannot be written into the
    // header. The send must be refused before any part is queued, or the instrument would be left
    // with pieces of a program.
    EXPECT_FALSE(p.Send(3, 20000, true)); // beyond the object numbers
    EXPECT_EQ(Write_Module::SendSpool->Count, 0);
    EXPECT_EQ(synth.received().size(), before);
}
