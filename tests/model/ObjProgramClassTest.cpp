/*
 * Checks a stored program held as one byte image: how segments are found, replaced, exported,
 * written to records and sent to an instrument. The image runs in a fixed order of header, layers,
 * info pages, control map, arpeggiator and pads, so a change of length in one segment moves those
 * behind it. Most tests build such an image with StoredProgramImage, apply one operation and
 * compare either the segments or the whole image. Refused operations are checked by comparing the
 * image with a copy taken before. The last tests use a fixture with a fake instrument and also
 * look at the shared store and send queue, which are global.
 */
#include "model/ObjProgramClass.h"

#include "state/Declaration_Module.h"
#include "platform/STCollection.h"
#include "files/NQ1Class.h"
#include "midi/MIDI_codec_Module.h"
#include "midi/SpoolClass.h"
#include "midi/Write_Module.h"
#include "model/LayerIntClass.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "support/DumpInstrument.h"
#include "support/FakeTransferWindow.h"
#include "support/InstrumentRig.h"
#include "support/ProgramFixtures.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

using ProgramFixtures::ProgramParts;
using ProgramFixtures::Receive;

namespace {

// Builds a 74-byte arpeggiator block whose bytes depend on the marker, so that a segment read from
// the wrong offset shows up. Byte 41 is forced to 0 because a 1 there selects the step sequencer,
// whose block is 64 bytes longer in the test further down.
MemoryBlock Arp(int marker) {
    MemoryBlock a(74);
    for (int i = 0; i < 74; ++i)
        a.setByte(i, (i + marker) & 0x3F);
    a.setByte(41, 0);
    return a;
}

// The values run from 200 to 221, all above 127, so a pad block that lost its top bits on the way
// would not compare equal.
MemoryBlock Pads() {
    MemoryBlock p(22);
    for (int i = 0; i < 22; ++i)
        p.setByte(i, 200 + i);
    return p;
}

// The four segments that follow the layers, in image order. Tests keep the same object they built
// the image from and compare the segments with it afterwards.
struct Image {
    MemoryBlock info = ProgramFixtures::InfoPages({"Cutoff", "Drive"});
    MemoryBlock map = ProgramFixtures::ControlMap(3);
    MemoryBlock arp = Arp(5);
    MemoryBlock pads = Pads();
};

// A stored program of count layers laid out as the instrument stores it.
MemoryBlock StoredProgramImage(int count, const Image& tail = Image()) {
    // Takes the 249 bytes in front of the first layer from the default image, then sets the
    // one-letter name and the layer count at byte 60. The count must agree with the blocks
    // appended below, since the offsets of all later segments are worked out from it.
    MemoryBlock image = ObjProgramClass::DefaultImage().mid(0, ObjProgramClass::kLayersOff);
    image.setByte(0, 'P');
    image.setByte(60, count);
    for (int i = 0; i < count; ++i)
        image.append(ProgramFixtures::LayerBlock(i));
    // Below 32 layers one zero byte separates the layers from the info pages. With 2 layers the
    // info pages start at 249 + 2 * 318 + 1 = 886; with 32 they start at 249 + 32 * 318 = 10425,
    // with no separator.
    if (count < 32)
        image.append(uint8_t(0));
    image.append(tail.info);
    image.append(tail.map);
    image.append(tail.arp);
    image.append(tail.pads);
    return image;
}

ObjProgramClass Program(const MemoryBlock& image) {
    ObjProgramClass p;
    p.CopyFrom(image);
    return p;
}

// Each getter finds its segment by adding up the lengths of those before it, so one wrong length
// spoils all that follow. The last check proves that the pads end exactly where the image ends,
// with no bytes left over.
void ExpectTail(const ObjProgramClass& p, const Image& tail) {
    EXPECT_EQ(p.GET_Info(), tail.info);
    EXPECT_EQ(p.GET_VPS(), tail.map);
    EXPECT_EQ(p.GET_ARP(), tail.arp);
    EXPECT_EQ(p.GET_PAD(), tail.pads);
    EXPECT_EQ(p.OF_PAD() + 22, p.DATA.size());
}

// Every segment of the stored program equals the part the edit program holds.
void ExpectParts(const ObjProgramClass& p, const ProgramParts& parts) {
    EXPECT_EQ(p.Name(), parts.name);
    const MemoryBlock common = p.GET_Common();
    // A failed ASSERT leaves only this helper, not the test that called it. It is needed here
    // because the next line slices the block, and the layer count below guards the loop in the
    // same way.
    ASSERT_EQ(common.size(), 133);
    // The first five bytes are left out of the comparison; only the 128 bytes after them have to
    // match.
    EXPECT_EQ(common.mid(5, 128), parts.common.mid(5, 128));
    ASSERT_EQ(p.FUN_Layer_Count(), static_cast<int>(parts.layers.size()));
    for (size_t i = 0; i < parts.layers.size(); ++i) {
        EXPECT_EQ(p.GET_Layer(static_cast<int64_t>(i)), parts.layers[i]) << "layer " << i;
        EXPECT_EQ(p.EXPORT_Layer(static_cast<int64_t>(i)).toByteArray(), parts.layerPart(i)) << "layer " << i;
    }
    // For programs without an organ block the parts hold an empty one, so the organ segment is
    // compared only where there is something to compare.
    if (!parts.organ.isEmpty()) {
        EXPECT_TRUE(p.RQ8on());
        EXPECT_EQ(p.GET_RQ8(), parts.organ);
    }
    EXPECT_EQ(p.GET_Info(), parts.info);
    EXPECT_EQ(p.GET_VPS(), parts.controlMap);
    EXPECT_EQ(p.PACK_Info_Data().toByteArray(), parts.infoPart());
    EXPECT_EQ(p.PACK_VirTable_Data().toByteArray(), parts.controlMapPart());
}

struct FixtureCase {
    const char* label;
    ProgramParts (*make)();
};

// 31 and 32 layers lie on either side of the separator byte, so both ways of finding the info
// pages are covered. The organ program adds the branch where the organ segment is in use.
const FixtureCase kFixtures[] = {
    {"one layer", [] { return ProgramFixtures::LayerProgram(1); }},
    {"three layers", [] { return ProgramFixtures::LayerProgram(3); }},
    {"31 layers", [] { return ProgramFixtures::LayerProgram(31); }},
    {"32 layers", [] { return ProgramFixtures::LayerProgram(32); }},
    {"organ", [] { return ProgramFixtures::OrganProgram(); }},
};

} // namespace

// The three roads from an edit program into the store (its sectioned record
// read as such, the same record read by the older reader, its rendered image)
// all give a stored program whose every segment is the edit program's.
TEST(StoredProgram, BuiltFromAnEditProgramReadsBackEverySegment) {
    for (const auto& f : kFixtures) {
        SCOPED_TRACE(f.label);
        const ProgramParts parts = f.make();
        NQ1ProgClass edit;
        Receive(edit, parts);
        // All three ways below start from this edit program, so a difference between their results
        // comes from the reader or renderer and not from the input.
        const QByteArray record = edit.Format_PRG(4100);

        ObjProgramClass sectioned;
        sectioned.U_Format_PRG(record);
        {
            SCOPED_TRACE("sectioned record");
            ExpectParts(sectioned, parts);
            EXPECT_EQ(sectioned.GET_PAD().size(), 22);
        }
        ObjProgramClass older;
        older.U_Format_PRG_Old(record);
        {
            SCOPED_TRACE("older reader");
            ExpectParts(older, parts);
            // The older reader leaves this five-byte stamp in the image directly behind the
            // 20-byte name.
            EXPECT_EQ(older.DATA.mid(20, 5), (MemoryBlock{'N', 'Q', '1', 4, 5}));
        }
        ObjProgramClass rendered = Program(edit.Render_Obj());
        {
            SCOPED_TRACE("rendered image");
            ExpectParts(rendered, parts);
        }
        // And back: the stored program's raw record restores it byte for byte.
        ObjProgramClass reread;
        // Format_PRG of a stored program writes the raw image between tags, unlike the sectioned
        // record of the edit program. U_Format_PRG accepts both forms, which is why the same
        // reader can be used here.
        reread.U_Format_PRG(sectioned.Format_PRG(4100));
        EXPECT_EQ(reread.DATA, sectioned.DATA);
    }
}

// The raw record adds 48 bytes around the image: 24 in front and 24 behind, with the 4-digit
// number in both the first and the last tag. An empty program therefore gives a record of exactly
// 48 bytes, which is too short to be read back.
TEST(StoredProgram, RawRecordFraming) {
    ObjProgramClass empty;
    const QByteArray record = empty.Format_PRG(5);
    EXPECT_EQ(record, "Prog*Dat*>0005Prog_Dat*><Prog_Dat*<Prog*Dat*0005");
    ObjProgramClass p = Program(StoredProgramImage(2));
    const MemoryBlock before = p.DATA;
    p.U_Format_PRG(record); // shorter than 100 bytes
    EXPECT_EQ(p.DATA, before);

    const QByteArray full = p.Format_PRG(4096);
    EXPECT_EQ(full.size(), p.DATA.size() + 48);
    EXPECT_TRUE(full.startsWith("Prog*Dat*>4096Prog_Dat*>"));
    // A raw record cut before its closing tag is refused; the program keeps its image.
    p.U_Format_PRG(full.left(full.size() - 30));
    // Cutting 30 bytes removes the whole 24-byte closing and the last 6 bytes of the image, so the
    // reader has no end tag to stop at.
    EXPECT_EQ(p.DATA, before);
}

// A damaged sectioned record is refused whole: the program keeps its image.
TEST(StoredProgram, DamagedSectionedRecordLeavesTheProgramAlone) {
    const ProgramParts parts = ProgramFixtures::LayerProgram(3);
    NQ1ProgClass edit;
    Receive(edit, parts);
    const QByteArray record = edit.Format_PRG(1);

    QByteArray noLayer2 = record;
    // Renumbering the third layer's tag leaves the record well formed but without layer 002, which
    // the count of three requires.
    noLayer2.replace("Layer*Dat>002", "Layer*Dat>009");
    ProgramParts tooMany = parts;
    // Byte 35 of the common part holds the layer count. 33 is one above the limit of 32, so the
    // record must be refused even though its layer sections are intact.
    tooMany.common.setByte(35, 33);
    const QByteArray tooManyRecord = "Prog*Dat*>0001Prog*Comm>" + tooMany.commonPart() + "<Prog*Comm" +
                                     record.mid(record.indexOf("Layer*Dat>000"));
    QByteArray shortLayer = record;
    // The tag with its number is 13 characters long, so the removal starts at the first data byte
    // of layer 001 and leaves it 40 bytes short.
    shortLayer.replace(record.indexOf("Layer*Dat>001") + 13, 40, "");

    for (const QByteArray& bad : {noLayer2, tooManyRecord, shortLayer}) {
        // Both readers face the same damage, each time on a fresh program of two layers, so a
        // partial write by one cannot hide in the result of the other.
        for (bool older : {false, true}) {
            ObjProgramClass p = Program(StoredProgramImage(2));
            const MemoryBlock before = p.DATA;
            if (older)
                p.U_Format_PRG_Old(bad);
            else
                p.U_Format_PRG(bad);
            EXPECT_EQ(p.DATA, before) << (older ? "older reader" : "sectioned reader");
        }
    }
}

// Layers come and go at every count, and whatever follows the layers stays
// readable in place: the separator byte exists exactly below 32 layers.
TEST(StoredProgram, LayerInsertAndDeleteKeepLaterSegmentsInPlace) {
    // One row is one operation on a program of count layers. The seeds name the layers expected
    // afterwards, in order; since LayerBlock gives each seed its own content, they show which
    // layer ended up where.
    struct Case {
        int count;
        bool insert;
        int position;
        int expectedCount;
        std::vector<int> expectedSeeds; // layer i of the result is LayerBlock(seed)
    };
    auto seq = [](int from, int to) {
        std::vector<int> v;
        for (int i = from; i < to; ++i)
            v.push_back(i);
        return v;
    };
    std::vector<int> insertAt31 = seq(0, 31);
    insertAt31.push_back(0);
    std::vector<int> insertFront31 = seq(0, 31);
    insertFront31.insert(insertFront31.begin(), 0);
    // An inserted layer has the content of layer 0. A position past the end is brought back to the
    // end: inserting at 7 into 2 layers gives {0, 1, 0}, and deleting at 9 from 3 removes the
    // last. Inserting into 32 layers and deleting the only layer both change nothing.
    const Case cases[] = {
        {1, true, 0, 2, {0, 0}},        {1, true, 7, 2, {0, 0}},          {2, true, 7, 3, {0, 1, 0}},
        {31, true, 31, 32, insertAt31}, {31, true, 0, 32, insertFront31}, {32, true, 3, 32, seq(0, 32)},
        {1, false, 0, 1, {0}},          {3, false, 0, 2, {1, 2}},         {3, false, 9, 2, {0, 1}},
        {32, false, 0, 31, seq(1, 32)}, {32, false, 40, 31, seq(0, 31)},
    };
    const Image tail;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.count << (c.insert ? " insert at " : " delete at ") << c.position);
        ObjProgramClass p = Program(StoredProgramImage(c.count, tail));
        if (c.insert)
            p.Layer_Insert(c.position);
        else
            p.Layer_Delete(c.position);
        EXPECT_EQ(p.FUN_Layer_Count(), c.expectedCount);
        // The size does not simply move by one layer of 318 bytes. From 31 to 32 layers the
        // separator byte goes away as well, so the image grows by 317, and the step back shrinks
        // it by 317.
        EXPECT_EQ(p.DATA.size(), StoredProgramImage(c.expectedCount, tail).size());
        for (size_t i = 0; i < c.expectedSeeds.size(); ++i)
            EXPECT_EQ(p.GET_Layer(static_cast<int64_t>(i)), ProgramFixtures::LayerBlock(c.expectedSeeds[i]))
                << "layer " << i;
        ExpectTail(p, tail);
    }
}

// Inserting at count appends a layer, and deleting at the same index removes it again. From 31 the
// program passes through 32 layers, so the separator byte has to be dropped and then put back for
// the images to be equal.
TEST(StoredProgram, LayerInsertThenDeleteAcrossTheFullCountRestoresTheImage) {
    for (int count : {1, 30, 31}) {
        const MemoryBlock image = StoredProgramImage(count);
        ObjProgramClass p = Program(image);
        p.Layer_Insert(count);
        p.Layer_Delete(count);
        EXPECT_EQ(p.DATA, image) << count;
    }
}

// The sending form carries a 4-byte length header; taking it back in must give
// the same segment, not the segment with the header glued in front.
TEST(StoredProgram, InfoAndControlMapRoundTripExactly) {
    const Image tail;
    ObjProgramClass p = Program(StoredProgramImage(2, tail));
    const MemoryBlock image = p.DATA;
    EXPECT_TRUE(p.IMPORT_Info(p.PACK_Info_Data()));
    EXPECT_TRUE(p.IMPORT_VirPar(p.PACK_VirTable_Data()));
    EXPECT_EQ(p.DATA, image);

    // A block without the header is taken as it is; a longer one moves what follows.
    const MemoryBlock bigger = ProgramFixtures::InfoPages({"Cutoff", "Drive", "Resonance"});
    // Packed directly, the block has no length header in front, so the import must tell the two
    // forms apart. The third name makes the segment longer, and the control map, arpeggiator and
    // pads have to move up by the same amount.
    EXPECT_TRUE(p.IMPORT_Info(MIDI_codec_Module::Data_Pack(bigger)));
    EXPECT_EQ(p.GET_Info(), bigger);
    const MemoryBlock map = ProgramFixtures::ControlMap(5);
    EXPECT_TRUE(p.IMPORT_VirPar(MIDI_codec_Module::Data_Pack(map)));
    EXPECT_EQ(p.GET_VPS(), map);
    EXPECT_EQ(p.GET_ARP(), tail.arp);
    EXPECT_EQ(p.GET_PAD(), tail.pads);

    // A block that does not parse is refused.
    const MemoryBlock before = p.DATA;
    // The third and fourth bytes announce 3 items, but only 2 bytes follow. The control map in the
    // next line fails in the same way, announcing 9 entries with a single byte behind the header.
    EXPECT_FALSE(p.IMPORT_Info(MIDI_codec_Module::Data_Pack(MemoryBlock{1, 2, 0, 3, 0, 0})));
    EXPECT_FALSE(p.IMPORT_VirPar(MIDI_codec_Module::Data_Pack(MemoryBlock{1, 2, 0, 9, 1})));
    EXPECT_EQ(p.DATA, before);
}

TEST(StoredProgram, SegmentExportsImportBackUnchanged) {
    ObjProgramClass p = Program(StoredProgramImage(3));
    p.Stamp_Version();
    const MemoryBlock image = p.DATA;
    // The exports are in transfer form: every 7 bytes become 8 bytes of seven bits, and a closing
    // 0xF7 is added. A layer of 318 bytes becomes 364 + 1 = 365, and the organ segment of 92 bytes
    // becomes 106 + 1 = 107.
    EXPECT_EQ(p.EXPORT_Common().size(), 173);
    EXPECT_EQ(p.EXPORT_Layer(1).size(), 365);
    EXPECT_EQ(p.EXPORT_RQ8().size(), 107);
    EXPECT_TRUE(p.IMPORT_Common(p.EXPORT_Common()));
    EXPECT_TRUE(p.IMPORT_Layer(1, p.EXPORT_Layer(1)));
    EXPECT_TRUE(p.IMPORT_RQ8(p.EXPORT_RQ8()));
    EXPECT_EQ(p.DATA, image);
}

// Reads and writes that do not fit the image are refused and change nothing.
TEST(StoredProgram, OperationsThatDoNotFitTheImageAreRefused) {
    const ObjProgramClass full = Program(StoredProgramImage(2));
    // The parts come from an intact program, so where one is passed on whole, the refusal is due
    // to the target image or the layer index and not to the data.
    const MemoryBlock layerPart = full.EXPORT_Layer(0);
    const MemoryBlock commonPart = full.EXPORT_Common();
    struct Case {
        const char* label;
        // The length the image is cut to before the operation runs; -1 leaves it whole.
        int64_t imageSize;
        std::function<void(ObjProgramClass&)> op;
    };
    // The cut sizes are chosen by segment: 400 falls inside layer 0 (249 to 566), 700 inside layer
    // 1 (567 to 884), and 160 just behind the start of the organ segment at 157. The rows with -1
    // fail because of the argument instead: a block that is too short, or a layer index at or
    // above the count of two.
    const Case cases[] = {
        {"common into a short image", 100, [&](ObjProgramClass& p) { p.IMPORT_Common(commonPart); }},
        {"common from a 15-byte block", -1, [](ObjProgramClass& p) { p.IMPORT_Common(MemoryBlock(15)); }},
        {"common from a short packed block", -1,
         [&](ObjProgramClass& p) { p.IMPORT_Common(commonPart.mid(0, 100)); }},
        {"layer beyond the count", -1, [&](ObjProgramClass& p) { p.IMPORT_Layer(2, layerPart); }},
        {"layer from a short block", -1,
         [&](ObjProgramClass& p) { p.IMPORT_Layer(0, layerPart.mid(0, 200)); }},
        {"layer into a cut image", 400, [&](ObjProgramClass& p) { p.IMPORT_Layer(0, layerPart); }},
        {"organ into a short image", 200, [&](ObjProgramClass& p) { p.IMPORT_RQ8(full.EXPORT_RQ8()); }},
        {"rename a 10-byte image", 10, [](ObjProgramClass& p) { p.ReName("LONGER NAME"); }},
        {"set a layer beyond the count", -1, [](ObjProgramClass& p) { p.SET_Layer(5, MemoryBlock(318)); }},
        {"set the common block from a short one", -1,
         [](ObjProgramClass& p) { p.SET_Common("X", MemoryBlock(50)); }},
        {"aux 2 chain of a short image", 100, [](ObjProgramClass& p) { p.PAR_SET_Common(108, 5); }},
        {"algorithm of a missing layer", -1, [](ObjProgramClass& p) { p.Change_LayAlg(7, 300); }},
        {"organ parameter of a short image", 160, [](ObjProgramClass& p) { p.PAR_SET_RQ8(40, 3, false); }},
        {"layer insert into a cut image", 700, [](ObjProgramClass& p) { p.Layer_Insert(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ObjProgramClass p = full;
        if (c.imageSize >= 0)
            p.DATA.resize(c.imageSize);
        const MemoryBlock before = p.DATA;
        c.op(p);
        EXPECT_EQ(p.DATA, before);
    }
    // Reads follow the same rule as writes: where the image does not reach the segment, they give
    // an empty result.
    EXPECT_EQ(ObjProgramClass().Name_Layer(0), QByteArray());
    EXPECT_TRUE(Program(MemoryBlock(100)).GET_Info().isEmpty());
}

// With one layer the info pages start at 249 + 318 + 1 = 568. Info pages and control map are bare
// 4-byte headers with a count of zero, yet arpeggiator and pads are present in full, so the
// segment offsets work on a new program and a layer can be inserted at once.
TEST(StoredProgram, NewProgramWithoutTemplateIsACompleteInitialProgram) {
    ObjProgramClass p;
    p.NEW_Program();
    EXPECT_EQ(p.Name(), "INITIAL");
    EXPECT_EQ(p.FUN_Layer_Count(), 1);
    EXPECT_EQ(p.OF_Info(), 568);
    EXPECT_EQ(p.GET_Info(), (MemoryBlock{1, 2, 0, 0}));
    EXPECT_EQ(p.Len_VPS(), 4);
    EXPECT_EQ(p.GET_ARP().size(), 74);
    EXPECT_EQ(p.GET_PAD().size(), 22);
    EXPECT_EQ(p.OF_PAD() + 22, p.DATA.size());
    EXPECT_EQ(p.get_ARP_Type(), "CLASSIC");
    p.Layer_Insert(1);
    EXPECT_EQ(p.FUN_Layer_Count(), 2);
}

// The lighter copy into an edit program, on a channel other than the current
// one: name, common block and layers (or the organ segment and layer 0) are
// taken; the info pages and the control map stay as they were.
TEST(StoredProgram, ModProgramObjCopiesCommonAndLayersOnly) {
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    ScopedValue<int> current{Declaration_Module::CUR_CHANNEL, 0};
    struct Case {
        const char* what;
        bool organ;
    };
    for (const Case c : {Case{"layers", false}, Case{"organ", true}}) {
        SCOPED_TRACE(c.what);
        auto edit = std::make_shared<NQ1ProgClass>();
        edit->SetChannel(5);
        Program_Banks_Module::NQ1EDIT[5] = edit;
        const MemoryBlock keptInfo = ProgramFixtures::InfoPages({"Kept"});
        const MemoryBlock keptMap = ProgramFixtures::ControlMap(1);
        // Both blocks differ from those in the stored image, so if the copy took them over, the
        // comparison at the end of the loop would fail.
        edit->DAT_I = keptInfo;
        edit->DAT_VPS = keptMap;
        MemoryBlock image = StoredProgramImage(2);
        // The value 120 at byte 157 is what makes RQ8on report an organ program. The two layers
        // stay in the image, which lets the test show that only the first is copied.
        if (c.organ)
            image.setByte(157, 120);
        const ObjProgramClass stored = Program(image);
        ASSERT_EQ(stored.RQ8on(), c.organ);
        ASSERT_TRUE(stored.Mod_Program_Obj(5, 4100));
        EXPECT_EQ(edit->pName, stored.Name());
        EXPECT_EQ(edit->LAY_X[0]->MLbL, stored.GET_Layer(0));
        if (c.organ) {
            EXPECT_EQ(edit->DAT_K, stored.GET_RQ8());
            EXPECT_NE(edit->LAY_X[1]->MLbL, stored.GET_Layer(1)) << "an organ program takes layer 0 only";
        } else {
            EXPECT_EQ(edit->LAY_X[1]->MLbL, stored.GET_Layer(1));
        }
        EXPECT_EQ(edit->DAT_I, keptInfo);
        EXPECT_EQ(edit->DAT_VPS, keptMap);
    }
    EXPECT_FALSE(ObjProgramClass().Mod_Program_Obj(5, 0)) << "a program without data changes nothing";
}

TEST(StoredProgram, NameAndLayoutAccessors) {
    // The name field is 20 bytes long, and an image of 19 cannot hold it, so the name is empty
    // instead of cut.
    EXPECT_EQ(Program(MemoryBlock(19)).Name(), QByteArray());
    MemoryBlock n(20);
    n.setByte(0, 'A');
    n.setByte(1, 'B');
    n.setByte(2, 'C');
    EXPECT_EQ(Program(n).Name(), "ABC");
    n.setByte(0, 0);
    // A zero ends the name only when something stands before it. With a zero in the first byte all
    // 20 bytes are returned, and a name that fills the field needs no zero at all.
    EXPECT_EQ(Program(n).Name().size(), 20);
    EXPECT_EQ(Program(MemoryBlock::fromByteArray("ABCDEFGHIJKLMNOPQRST")).Name(), "ABCDEFGHIJKLMNOPQRST");

    // The offset is 249 + count * 318, plus 1 for the separator below 32 layers: 249 + 31 * 318 +
    // 1 = 10108, but 249 + 32 * 318 = 10425. Only the count byte matters, so an image of 70 bytes
    // is enough.
    for (auto [count, offset] : {std::pair{32, 10425}, {31, 10108}, {1, 568}, {0, 250}}) {
        MemoryBlock image(70);
        image.setByte(60, count);
        EXPECT_EQ(Program(image).OF_Info(), offset) << count;
    }

    ObjProgramClass p = Program(StoredProgramImage(3));
    p.ReName("ABC");
    // The rest of the field is filled with zeros, so nothing of a longer earlier name stays behind
    // a shorter one.
    EXPECT_EQ(p.DATA.mid(0, 20), MemoryBlock::fromByteArray(QByteArray("ABC") + QByteArray(17, '\0')));
    p.Change_LayAlg(2, 0x1234);
    // Layer 2 starts at 249 + 2 * 318 = 885. The algorithm number is split over two bytes that are
    // not neighbours, high at 158 and low at 160, and the byte between them must keep its value.
    EXPECT_EQ(p.DATA.byteAt(249 + 636 + 158), 0x12);
    EXPECT_EQ(p.DATA.byteAt(249 + 636 + 160), 0x34);
    EXPECT_EQ(p.FUN_Alg_Layer_ID(2), 0x1234);
    EXPECT_EQ(p.DATA.byteAt(249 + 636 + 159), ProgramFixtures::LayerBlock(2).byteAt(159));
    // Seen from the start of layer 2 at 885, these are its bytes 185 and 164. The second is read
    // as signed, so 0xFE comes back as -2.
    p.DATA.setByte(1070, 5);
    p.DATA.setByte(1049, 0xFE);
    EXPECT_EQ(p.get_Mod_B_Box(2, 14), 2); // function 5 reports group 2
    EXPECT_EQ(p.get_Mod_A_Box(2, 0), -2);
    // Item numbers without a box, negative ones included, read as 0.
    for (int item : {11, 12, 15, -1})
        EXPECT_EQ(p.get_Mod_A_Box(2, item), 0) << item;
}

// Layers without a name of their own show their keymap's name; the others keep theirs.
TEST(StoredProgram, LayerNamesCutLikeProgramNames) {
    ObjProgramClass p = Program(StoredProgramImage(2));
    EXPECT_EQ(p.Name_Layer(1), "Layer 2");
    // This name is exactly 20 characters long and fills its field with no zero behind it, so the
    // reader must stop at the field's end.
    p.ReName_Layer(0, "LayerNameHere0123457");
    EXPECT_EQ(p.Name_Layer(0), "LayerNameHere0123457");
    EXPECT_TRUE(p.GET_Layer(5).isEmpty());

    // A layer past the count is refused: its bytes are the info records'.
    const MemoryBlock before = p.DATA;
    testing::internal::CaptureStderr();
    // The program has two layers, so index 2 is the first that must be refused. Writing there
    // would land in the separator and the info pages, which is why the whole image is compared
    // below.
    for (int64_t n : {2, 3, 7})
        p.ReName_Layer(n, "Overwrites the info");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no such layer"), std::string::npos);
    EXPECT_EQ(p.DATA, before);
}

TEST(StoredProgram, CommonParametersByNumber) {
    struct Case {
        int n;
        int v;
        int offset;
        int before;
        std::vector<int> stored; // bytes from offset after the set
        // What the getter returns after the set. It differs from v where a parameter is a flag or
        // where its number is unknown.
        int readBack;
    };
    // Numbers over two bytes are stored high byte first: 1000 becomes 3, 232. Flags share a byte
    // and must leave its other bits alone: 100 turns 0x13 into 0x17, while 186 and 86 change
    // separate parts of byte 111. Parameters 103 and 105 are stored inverted, so setting 1 clears
    // the bit. The unknown number 999 writes nothing, here watched at the layer count, and reads
    // as 0.
    const Case cases[] = {
        {45, -1, 70, 0, {255}, -1},        {52, -1, 77, 0, {255}, 1},      {55, -3, 79, 0, {255, 253}, -3},
        {8, 1000, 32, 0, {3, 232}, 1000},  {103, 1, 61, 0xFF, {0xEF}, 1},  {103, 0, 61, 0x00, {0x10}, 0},
        {105, 1, 61, 0xFF, {0xF7}, 1},     {177, 1, 108, 0xF9, {0x05}, 1}, {186, 1, 111, 0x05, {0x85}, 1},
        {86, 3, 111, 0x85, {0x83}, 3},     {37, -2, 62, 0, {254}, -2},     {100, 1, 61, 0x13, {0x17}, 1},
        {84, 4100, 109, 0, {16, 4}, 4100}, {999, 5, 60, 3, {3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "parameter " << c.n << " = " << c.v);
        ObjProgramClass p = Program(StoredProgramImage(3));
        // The byte is given a known value first, so the expected result also shows which
        // neighbouring bits the set has to keep.
        p.DATA.setByte(c.offset, c.before);
        p.PAR_SET_Common(c.n, c.v);
        for (size_t i = 0; i < c.stored.size(); ++i)
            EXPECT_EQ(p.DATA.byteAt(c.offset + static_cast<int64_t>(i)), c.stored[i]);
        EXPECT_EQ(p.PAR_GET_Common(c.n), c.readBack);
    }
    EXPECT_EQ(Program(StoredProgramImage(3).mid(0, 151)).PAR_GET_Common(35), 0);

    ObjProgramClass organ = Program(StoredProgramImage(1));
    // Parameter 5 is an inverted switch: 0 is stored as 255, and a value other than 0, such as 3,
    // is stored as 0. Parameter 20 keeps the low byte of the value, so -4 reads back as 252.
    organ.PAR_SET_RQ8(5, 0, false);
    EXPECT_EQ(organ.PAR_GET_RQ8(5), 255);
    organ.PAR_SET_RQ8(5, 3, false);
    EXPECT_EQ(organ.PAR_GET_RQ8(5), 0);
    organ.PAR_SET_RQ8(20, -4, false);
    EXPECT_EQ(organ.PAR_GET_RQ8(20), 252);
    const MemoryBlock before = organ.DATA;
    // Parameter 3 is not one that can be set, so the image stays as it is.
    organ.PAR_SET_RQ8(3, 10, false);
    EXPECT_EQ(organ.DATA, before);
}

TEST(StoredProgram, DependenciesListChainsAndUserAlgorithms) {
    ObjProgramClass p = Program(StoredProgramImage(3));
    p.Change_Insert(0);
    p.Change_AUX1(5);
    p.Change_AUX2(5);
    // The effect list takes the program's own chains first and then those of the layers, and keeps
    // duplicates. Values of 0 and the layer value 8192 name no stored chain and are left out, so
    // {0, 5, 5} and {8192, 7, 0} give 5, 5, 7.
    p.Change_LayInsert(0, 8192);
    p.Change_LayInsert(1, 7);
    p.Change_LayInsert(2, 0);
    EXPECT_EQ(p.Get_ObjDep_PrgFX(), (std::vector<int>{5, 5, 7}));
    // Only algorithms above 1024 count as dependencies, so 1024 is left out and 1025 is listed
    // once for each layer that uses it.
    p.Change_LayAlg(0, 1024);
    p.Change_LayAlg(1, 1025);
    p.Change_LayAlg(2, 1025);
    EXPECT_EQ(p.Get_ObjDep_PrgAlg(), (std::vector<int>{1025, 1025}));
    EXPECT_TRUE(ObjProgramClass().Get_ObjDep_PrgFX().empty());
}

TEST(StoredProgram, CutInfoRecordIsRefusedWholeWithALogLine) {
    Image tail;
    tail.info = ProgramFixtures::InfoPages({"Cutoff", "Drive"});
    tail.info.resize(tail.info.size() - 2); // the image ends inside the second name
    // The later segments are emptied so that the image really ends inside the name. With bytes
    // behind it, the record would run on into the next segment and look complete.
    tail.map = tail.arp = tail.pads = MemoryBlock();
    ObjProgramClass p = Program(StoredProgramImage(1, tail));
    const MemoryBlock before = p.DATA;
    testing::internal::CaptureStderr();
    // The first record is whole and stays readable. The second gives an empty name and zeros, and
    // the control map behind it, whose start can no longer be found, reads as 0 too.
    EXPECT_EQ(p.VP_ip_String(0), QByteArray("Cutoff"));
    EXPECT_EQ(p.VP_ip_String(1), QByteArray());
    EXPECT_EQ(p.VP_ip_Cnt_No(1), 0);
    EXPECT_EQ(p.VP_ip_Cnt_Val(1), 0);
    EXPECT_EQ(p.VP_vp_subsystem(0), 0);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("info record 1 is cut off"), std::string::npos) << log;
    EXPECT_EQ(p.DATA, before);
}

TEST(StoredProgram, InfoItemsControlMapAndArpeggiator) {
    Image tail;
    tail.info = ProgramFixtures::InfoPages({QByteArray("Bright\0", 7), "Drive!", ""});
    // The first item takes 15 bytes, 8 fixed ones and its 7-byte name, so the second starts at 4 +
    // 15, and its value field lies 4 bytes further on. 255 * 257 is 65535, both bytes 0xFF, which
    // the getter reports as -1.
    tail.info.setUInt16BE(4 + 15 + 4, 255 * 257); // second item without value
    // Byte 41 selects the step sequencer and byte 51 gives the 16 steps shown in the type text.
    // The block then has to be 74 + 64 = 138 bytes long; without the extra 64 the pads would be
    // looked for in the wrong place.
    tail.arp.setByte(41, 1);
    tail.arp.setByte(51, 16);
    tail.arp.append(MemoryBlock(64));
    ObjProgramClass p = Program(StoredProgramImage(2, tail));
    EXPECT_EQ(p.VP_Item_Count_IP(), 3);
    EXPECT_EQ(p.VP_ip_String(0), "Bright");
    EXPECT_EQ(p.VP_ip_String(1), "Drive!");
    EXPECT_EQ(p.VP_ip_String(2), QByteArray());
    EXPECT_EQ(p.VP_ip_Cnt_No(1), 2);
    EXPECT_EQ(p.VP_ip_Cnt_Val(1), -1);
    EXPECT_EQ(p.VP_ip_Cnt_Val(0), 0);
    EXPECT_EQ(p.VP_ip_Cnt_No(3), 0);
    EXPECT_EQ(p.VP_Item_Count_VP(), 3);
    EXPECT_EQ(p.VP_vp_midi_cc(2), p.DATA.byteAt(p.OF_VPS() + 15));
    EXPECT_EQ(p.VP_vp_midi_cc(3), 0);
    EXPECT_EQ(p.VP_MostCount(), 3);
    EXPECT_EQ(p.Len_ARP(), 138);
    EXPECT_EQ(p.get_ARP_Type(), "STEP SEQ  16");
    EXPECT_EQ(p.GET_PAD(), tail.pads);

    // The packed form starts with the segment's length as four bytes, high byte first, so
    // arpeggiator byte 6 lies at 4 + 6. It is set to 1 in the outgoing copy only; the program
    // keeps its own value of 11.
    const MemoryBlock packed = MIDI_codec_Module::Data_Unpack(p.PACK_Arp_Data(true));
    EXPECT_EQ(packed.mid(0, 4), (MemoryBlock{0, 0, 0, 138}));
    EXPECT_EQ(packed.byteAt(4 + 6), 1);
    EXPECT_EQ(p.GET_ARP().byteAt(6), tail.arp.byteAt(6));
}

TEST(StoredProgram, PropertyReportLines) {
    ObjProgramClass p = Program(StoredProgramImage(2));
    p.Change_Insert(0);
    p.Change_AUX1(0);
    p.Change_AUX2(0);
    // Byte 280 of a layer selects where its effect comes from: 0 gives the program's effect, and 2
    // points to another layer's, whose number is taken from byte 281.
    p.DATA.setByte(ObjProgramClass::OF_Layer(0) + 280, 0);
    p.Change_LayAlg(0, 3);
    p.DATA.setByte(ObjProgramClass::OF_Layer(1) + 280, 2);
    p.DATA.setByte(ObjProgramClass::OF_Layer(1) + 281, 1);
    p.Change_LayAlg(1, 0);
    STCollection lines;
    p.propertyReport(lines);
    const std::vector<QByteArray> expected = {"FX Insert: NONE",
                                              "Aux 1: NONE",
                                              "Aux 2: NONE",
                                              "Layers: 2",
                                              "Layer 1 FX: PROGRAM",
                                              "Layer 1 ALG: 3",
                                              "Layer 2 FX: -> Layer FX 1",
                                              "Layer 2 ALG: NONE"};
    ASSERT_EQ(lines.Count, static_cast<int64_t>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines.Item[i], expected[i]);

    p.DATA.setByte(157, 120);
    STCollection organ;
    p.propertyReport(organ);
    // For an organ program the report has no lines for single layers, so three effect lines and
    // one layer line remain.
    EXPECT_EQ(organ.Count, 4);
    EXPECT_EQ(organ.Item[3], "Layers: RQ8");
    EXPECT_TRUE(p.propertyCaptions(4100).at(0).startsWith("4100   "));
    EXPECT_EQ(p.propertyCaptions(0).at(0), QString::fromLatin1(p.Name()));
}

// Layers (or layer 0 and the organ block) first, a marker that ends the layer
// list, then info pages and control map, and the common part last.
TEST(StoredProgram, PartByPartSendOrder) {
    // The first four numbers are bytes 8 to 11 of the message. Parts are numbered 0 for the common
    // block, 1 for a layer, 2 for the organ segment, 4 for info pages and 5 for the control map.
    // The kind is not sent; it belongs to the queue item.
    struct Expected {
        int slot, part, index, flag, kind;
    };
    auto sequence = [](const std::vector<ObjProgramClass::SpoolItem>& items) {
        std::vector<std::array<int, 5>> out;
        for (const auto& it : items) {
            // QByteArray returns plain char, which may be signed, so without the cast the closing
            // 0xF7 could compare as a negative number.
            const auto b = [&](int i) { return static_cast<uint8_t>(it.message.at(i)); };
            out.push_back({b(8), b(9), b(10), b(11), it.kind});
            EXPECT_EQ(b(it.message.size() - 1), 0xF7);
        }
        return out;
    };
    using Seq = std::vector<std::array<int, 5>>;

    // Object number 0 addresses an edit buffer, and the second argument is its slot. The marker
    // behind the three layers carries index 3 and goes to slot 0, not to slot 5 like the rest.
    const ObjProgramClass three = Program(StoredProgramImage(3));
    EXPECT_EQ(sequence(three.Spool_PRG_Items(0, 5)), (Seq{{5, 2, 0, 3, -1},
                                                          {5, 1, 0, 3, 1},
                                                          {5, 1, 1, 3, 1},
                                                          {5, 1, 2, 3, 1},
                                                          {0, 1, 3, 3, -1},
                                                          {5, 4, 0, 3, 4},
                                                          {5, 5, 0, 3, 5},
                                                          {5, 0, 0, 1, 0}}));
    // For a stored program the slot argument has no effect: byte 8 is 32 in each message, the
    // marker included.
    const auto stored = three.Spool_PRG_Items(4100, 5);
    EXPECT_EQ(sequence(stored), (Seq{{32, 2, 0, 3, -1},
                                     {32, 1, 0, 3, 1},
                                     {32, 1, 1, 3, 1},
                                     {32, 1, 2, 3, 1},
                                     {32, 1, 3, 3, -1},
                                     {32, 4, 0, 3, 4},
                                     {32, 5, 0, 3, 5},
                                     {32, 0, 0, 1, 0}}));
    EXPECT_EQ(stored[1].description, "4100 P Layer 1");
    // The object number is sent as two seven-bit halves: 4100 = 32 * 128 + 4.
    EXPECT_EQ(static_cast<uint8_t>(stored[0].message.at(6)), 4100 / 128);
    EXPECT_EQ(static_cast<uint8_t>(stored[0].message.at(7)), 4100 % 128);

    const auto full = Program(StoredProgramImage(32)).Spool_PRG_Items(0, 1);
    // The total is 1 organ message, 32 layers, then info pages, control map and common part: 36
    // messages.
    EXPECT_EQ(full.size(), 1u + 32u + 3u); // no end-of-list marker at 32 layers

    ObjProgramClass organ = Program(StoredProgramImage(2));
    organ.DATA.setByte(157, 120);
    // An organ program sends layer 0 ahead of the organ segment, and the marker follows at index
    // 1, so its second layer is not sent.
    EXPECT_EQ(sequence(organ.Spool_PRG_Items(0, 2)), (Seq{{2, 1, 0, 3, 1},
                                                          {0, 1, 1, 3, -1},
                                                          {2, 2, 0, 3, 2},
                                                          {2, 4, 0, 3, 4},
                                                          {2, 5, 0, 3, 5},
                                                          {2, 0, 0, 1, 0}}));
    EXPECT_TRUE(ObjProgramClass().Spool_PRG_Items(0, 0).empty());
}

namespace {

// The program's transfer side against the fake instrument, with a transfer
// window that waits for the queue to end and counts grid repaints.
class ProgramTransfer : public testing::Test {
protected:
    void SetUp() override {
        SpoolClass::SmallWindow = [this] { return &window; };
        // The connection is tied to the followers object, so Qt drops it when that object is
        // destroyed. As the last member it is destroyed first, while the counter that the lambda
        // changes still exists.
        QObject::connect(&ModelNotifications::instance(), &ModelNotifications::storedObjectChanged,
                         &followers, [this](int type, int) {
                             if (type == ObjProgramClass::kObjectType)
                                 ++repaints;
                         });
    }
    // TearDown runs before the members are destroyed, so the global hook never hands out a pointer
    // to a window that is gone.
    void TearDown() override { SpoolClass::SmallWindow = nullptr; }
    NQ1Class& store() { return *Declaration_Module::NQ1OBJ; }

    InstrumentRig rig;
    FakeTransferWindow window;
    int repaints = 0;
    RecordingPrompt user;
    QStringList& messages = user.messages;
    QObject followers; // the program list's side of the hub, for this test only; goes first
};

QByteArray Wire(const MemoryBlock& packed) {
    return packed.toByteArray();
}

} // namespace

// A program from a file goes whole into its slot; the store mirrors it under
// that number, and a second queue of the same program is skipped.
TEST_F(ProgramTransfer, WholeProgramIsWrittenAndTheStoreMirrorsIt) {
    ObjProgramClass fromFile = Program(StoredProgramImage(3));
    fromFile.Send_ROM(4100, true);
    EXPECT_EQ(Write_Module::SendSpool->Outcome(), SpoolClass::Result::Done);
    const auto* written = rig.Objects().Find(138, 4100);
    ASSERT_NE(written, nullptr);
    // The first 20 bytes are the name, which travels apart from the data, so the written data
    // starts at image byte 20.
    EXPECT_EQ(written->data, fromFile.DATA.mid(20, fromFile.DATA.size() - 20).toByteArray());
    EXPECT_TRUE(written->name.startsWith("P"));
    EXPECT_EQ(store().Program[4100]->DATA, fromFile.DATA);
    EXPECT_EQ(repaints, 1);

    // A fresh queue makes the count start at 0, so the check below sees only what the next call
    // adds.
    Write_Module::SendSpool = std::make_shared<SpoolClass>();
    fromFile.Spool_Object(4100, true, true);
    EXPECT_EQ(Write_Module::SendSpool->Count, 0) << "an unchanged program queued again";
    EXPECT_EQ(repaints, 2) << "the grid is repainted even when nothing is queued";
    // Byte 300 lies in layer 0. One changed bit is enough for the program to differ from the
    // store's copy and be queued again.
    fromFile.DATA.setByte(300, fromFile.DATA.byteAt(300) ^ 1);
    fromFile.Spool_Object(4100, false, true);
    EXPECT_EQ(Write_Module::SendSpool->ItemDesc.last(), "Program: 4100 P");
    EXPECT_NE(store().Program[4100]->DATA, fromFile.DATA) << "recorded before the instrument saved it";

    fromFile.Spool_Object_USER(4101);
    EXPECT_NE(store().Program[4101]->mDATA.get(), fromFile.DATA) << "recorded before the instrument saved it";
    EXPECT_FALSE(store().Program[4101]->OK()) << "a user-data send changed the store's own image";

    const int queued = Write_Module::SendSpool->Count;
    // Programs without data are skipped by both ways of queueing, so the count does not move.
    ObjProgramClass().Spool_Object(4102, true, false);
    ObjProgramClass().Spool_Object_USER(4102);
    EXPECT_EQ(Write_Module::SendSpool->Count, queued);
    EXPECT_THROW(fromFile.Spool_Object(9000, false, false), std::out_of_range);
}

// Sent part by part into an edit buffer, every part arrives where the
// instrument keeps it, the list ends with its marker and the common comes last.
TEST_F(ProgramTransfer, EditBufferSendArrivesPartByPart) {
    DumpInstrument& synth = rig.AnswerDumps();
    const ObjProgramClass program = Program(StoredProgramImage(3));
    program.Send_EDIT(5);
    EXPECT_EQ(Write_Module::SendSpool->Outcome(), SpoolClass::Result::Done);

    using K = DumpInstrument;
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(synth.part(K::Key(0, 2, 5, 1, n)), Wire(program.EXPORT_Layer(n))) << "layer " << n;
    // The marker is a layer message of zeros sent to slot 0 under the index after the last layer.
    // It has the full packed length of a layer, 364 bytes, before the closing 0xF7.
    EXPECT_EQ(synth.part(K::Key(0, 2, 0, 1, 3)), QByteArray(364, '\0') + char(0xF7));
    // This program is not an organ program, but its organ part is still sent, filled with zeros:
    // 106 packed bytes for the 92 of the segment.
    EXPECT_EQ(synth.part(K::Key(0, 2, 5, 2, 0)), QByteArray(106, '\0') + char(0xF7));
    EXPECT_EQ(synth.part(K::Key(0, 2, 5, 4, 0)), Wire(program.PACK_Info_Data()));
    EXPECT_EQ(synth.part(K::Key(0, 2, 5, 5, 0)), Wire(program.PACK_VirTable_Data()));
    EXPECT_EQ(synth.part(K::Key(0, 2, 5, 0, 0)), Wire(program.EXPORT_Common()));
    EXPECT_EQ(synth.flagOf(K::Key(0, 2, 5, 0, 0)), 1);
    EXPECT_EQ(synth.flagOf(K::Key(0, 2, 5, 1, 0)), 3);
    const QByteArray last = synth.received().back();
    EXPECT_EQ(static_cast<uint8_t>(last.at(9)), 0) << "the common part is not the last message";
}

// Organ segment and info pages go into the slot at once and into the store's
// program of that number; slot 0 and malformed pages are refused whole.
TEST_F(ProgramTransfer, SinglePartWritesReachTheSlotAndTheStore) {
    DumpInstrument& synth = rig.AnswerDumps();
    ObjProgramClass organ = Program(StoredProgramImage(1));
    organ.DATA.setByte(157, 120);
    // Gives the organ segment, bytes 157 to 248, content of its own, so that finding it in the
    // store proves it was copied from this program.
    for (int i = 158; i < 249; ++i)
        organ.DATA.setByte(i, i & 0x7F);
    // The store's program needs an image first, because a single part is written into an existing
    // one. It starts without organ data, so the change can be seen.
    store().Program[4100]->CopyFrom(Program(StoredProgramImage(1)).DATA);

    EXPECT_EQ(organ.Write_RQ8(4100, false), "");
    // The write returns before the instrument has the message, so the test must wait for the part
    // before comparing it.
    ASSERT_TRUE(InstrumentRig::WaitFor(
        [&] { return synth.part(DumpInstrument::Key(4100, 2, 32, 2, 0)).has_value(); }));
    EXPECT_EQ(synth.part(DumpInstrument::Key(4100, 2, 32, 2, 0)), Wire(organ.EXPORT_RQ8()));
    EXPECT_EQ(store().Program[4100]->GET_RQ8(), organ.GET_RQ8());

    Image other;
    other.info = ProgramFixtures::InfoPages({"Attack", "Release", "Body"});
    const MemoryBlock pages = Program(StoredProgramImage(1, other)).PACK_Info_Data();
    ASSERT_TRUE(organ.Write_Prog_Info(4100, pages));
    EXPECT_EQ(organ.GET_Info(), other.info);
    EXPECT_EQ(store().Program[4100]->GET_Info(), other.info);
    ASSERT_TRUE(InstrumentRig::WaitFor(
        [&] { return synth.part(DumpInstrument::Key(4100, 2, 32, 4, 0)).has_value(); }));
    EXPECT_EQ(synth.part(DumpInstrument::Key(4100, 2, 32, 4, 0)), Wire(pages));

    const MemoryBlock before = organ.DATA;
    const MemoryBlock storeBefore = store().Program[4100]->DATA;
    const size_t sent = synth.received().size();
    // The return value is empty here just as for the good write above, so the refusal shows only
    // in the message list and in the unchanged images.
    EXPECT_EQ(organ.Write_RQ8(0, false), "");
    EXPECT_FALSE(organ.Write_Prog_Info(0, pages));
    EXPECT_FALSE(organ.Write_ProgCom(0, false));
    EXPECT_FALSE(organ.Write_Prog_Info(4100, MemoryBlock{1, 2, 3, 0xF7}));
    // Three messages for four refusals: each write to number 0 reports one, and the malformed
    // pages are refused without a message.
    EXPECT_EQ(messages, QStringList(3, "Cannot save object with ID# 0!"));
    EXPECT_EQ(organ.DATA, before);
    EXPECT_EQ(store().Program[4100]->DATA, storeBefore);
    // A good write behind the refused ones: once it is there, nothing else came.
    ASSERT_TRUE(organ.Write_ProgCom(4100, false));
    ASSERT_TRUE(InstrumentRig::WaitFor([&] { return synth.received().size() > sent; }));
    EXPECT_EQ(synth.received().size(), sent + 1);
    // Byte 9 is the part number, and 0 is the common block, so the one new message is the good
    // write.
    EXPECT_EQ(static_cast<uint8_t>(synth.received().back().at(9)), 0);
}
