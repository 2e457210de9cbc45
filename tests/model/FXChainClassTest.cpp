/*
 * Checks how effect-chain messages are decoded into FXChainClass and how the FX_Alg_Class
 * catalogue of effect algorithms is read and judged. A chain message brings the name, the routings
 * and the box ids; a box message then brings one box's algorithm number and values, and the
 * catalogue supplies that algorithm's category, value count and starting offset. The chain tests
 * therefore run with a fixture catalogue in the shared FXALGModule::FX_Alg_Obj. The catalogue
 * tests build their own objects, from byte arrays or from files written to the data folder.
 */
#include "model/FXChainClass.h"
#include "model/FXALGModule.h"
#include "model/FX_Alg_Class.h"
#include "files/Resource_Data_Module.h"
#include "midi/MIDI_codec_Module.h"
#include "support/ChainFixture.h"
#include "support/ScopedValue.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds a chain message: the name stands unpacked in front, filled with zeros to 20 bytes, and
// the packed block follows. leftJustified does not cut a longer name, so one above 20 bytes would
// push the block out of its place.
QByteArray payloadOf(const MemoryBlock& block, const QByteArray& name = "Chain") {
    return name.leftJustified(20, '\0') + MIDI_codec_Module::Data_Pack(block).toByteArray();
}

// A box message has no name in front; it is the packed block alone.
QByteArray boxOf(const MemoryBlock& block) {
    return MIDI_codec_Module::Data_Pack(block).toByteArray();
}

// Puts the fixture catalogue in place before each test body runs. Decoding a box depends on it:
// the expected offset 2, count 6 and category of algorithm 12 come from there.
class FXChainTest : public ::testing::Test {
protected:
    ScopedValue<std::shared_ptr<FX_Alg_Class>> catalogue{FXALGModule::FX_Alg_Obj, ChainFixture::Catalogue()};
};

} // namespace

TEST_F(FXChainTest, RoutingsDecodeTheirSignedFieldsAndEmptyRecords) {
    struct Case {
        std::array<int, 10> bytes;
        int box, parameter, adjust, source, depth;
    };
    // A routing is five 16-bit words, high byte first, in the order of the fields above. In the
    // first row 0x002A gives parameter 42, 0xFFFE gives adjust -2 and 0xFF80 gives depth -128. The
    // second row has 0xFFFF for box and parameter, which reads as -1, the mark of an empty
    // routing, while its other words are still decoded. In the third row 0x012C gives parameter
    // 300, which needs both bytes.
    const Case cases[] = {
        {{0x00, 0x03, 0x00, 0x2A, 0xFF, 0xFE, 0x00, 0x05, 0xFF, 0x80}, 3, 42, -2, 5, -128},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x05, 0x00, 0x00, 0xFF, 0xFF}, -1, -1, 5, 0, -1},
        {{0x00, 0x0F, 0x01, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, 15, 300, 0, 0, 0},
    };
    MemoryBlock block = ChainFixture::ChainBlock({{}});
    // Routings start at byte 50 and take ten bytes each, so the third one fills bytes 70 to 79.
    for (size_t i = 0; i < std::size(cases); ++i)
        for (int k = 0; k < 10; ++k)
            block.setByte(50 + 10 * int64_t(i) + k, cases[i].bytes[size_t(k)]);
    FXChainClass chain;
    ASSERT_TRUE(chain.SetChain(payloadOf(block), 35));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(chain.ModExists[i], cases[i].box);
        EXPECT_EQ(chain.ModNo[i], cases[i].parameter);
        EXPECT_EQ(chain.ModAdj[i], cases[i].adjust);
        EXPECT_EQ(chain.ModSrc[i], cases[i].source);
        EXPECT_EQ(chain.ModDph[i], cases[i].depth);
    }
    EXPECT_EQ(chain.ModExists[29], -1) << "the fixture's other routings are empty";
    // GET_MOD gives back the routing's ten bytes as received, not the decoded numbers.
    EXPECT_EQ(chain.GET_MOD(0).toByteArray(), QByteArray::fromHex("0003002AFFFE0005FF80"));
    // The zeros that fill the name to 20 bytes are not part of what ChainName returns.
    EXPECT_EQ(chain.ChainName(), QByteArray("Chain"));
}

TEST_F(FXChainTest, ShortOrOutOfRangeMessagesAreRefusedWholeAndChangeNothing) {
    FXChainClass chain;
    // A good chain and a good box come first, so that each refusal below has something to spoil: a
    // name, two boxes, and algorithm 7 with the values 1 and 2 in box 0.
    ASSERT_TRUE(chain.SetChain(ChainFixture::ChainPayload("Kept", {{7, 300, {}}, {12, 301, {}}}), 35));
    ASSERT_TRUE(chain.SetChainBox(ChainFixture::BoxPayload({7, 300, {1, 2}}), 0));
    struct Case {
        const char* what;
        bool chainMessage;
        QByteArray payload;
        int box;
    };
    // Each row falls just outside a limit. The sixteen box ids start at byte 352 with two bytes
    // each, so a chain block needs 384 bytes and 383 cut the last id. A box block has its
    // algorithm number in bytes 2 and 3, so 3 bytes cut that too. Boxes run from 0 to 15.
    const Case cases[] = {
        {"a chain block of 383 bytes", true, payloadOf(MemoryBlock(383)), 0},
        {"a chain shorter than its name", true, QByteArray(12, 'x'), 0},
        {"a box block of 3 bytes", false, boxOf(MemoryBlock(3)), 1},
        {"box 16", false, ChainFixture::BoxPayload({12, 0, {}}), 16},
        {"box -1", false, ChainFixture::BoxPayload({12, 0, {}}), -1},
    };
    // The same object takes all the bad messages in turn, so the state checked after each one also
    // shows that the earlier ones left nothing behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.chainMessage ? chain.SetChain(c.payload, 35) : chain.SetChainBox(c.payload, c.box));
        EXPECT_EQ(chain.ChainName(), QByteArray("Kept"));
        EXPECT_EQ(chain.NoOfBoxes, 2);
        EXPECT_EQ(chain.FXAlg[0], 7);
        EXPECT_EQ(chain.Values[0][1], 2);
        EXPECT_TRUE(chain.ChainBox[1].isEmpty());
    }
}

// The count is held to 16 before the ids are read. With 40 taken as it stands, the ids would be
// read from beyond byte 383 and stored past the sixteen boxes.
TEST_F(FXChainTest, ABoxCountAbove16IndexesOnlySixteenBoxes) {
    MemoryBlock block = ChainFixture::ChainBlock({});
    block.setByte(351, 40);
    for (int j = 0; j < 16; ++j)
        block.setUInt16BE(352 + 2 * j, 1000 + j);
    FXChainClass chain;
    ASSERT_TRUE(chain.SetChain(payloadOf(block), 3));
    EXPECT_EQ(chain.NoOfBoxes, 16);
    EXPECT_EQ(chain.FXID[15], 1015);
    EXPECT_EQ(chain.FXID[16], 0) << "the spare entry is never filled";
}

TEST_F(FXChainTest, BoxValuesStartAtTheAlgorithmsOffsetAndAreSigned) {
    FXChainClass chain;
    ASSERT_TRUE(chain.SetChain(ChainFixture::ChainPayload("C", {{}, {}}), 35));
    // Algorithm 12 starts at word 2: its first value lies at bytes 10 and 11.
    MemoryBlock box(64);
    // Value n lies at byte 6 + 2 * (offset + n). With offset 2, value 0 is at byte 10, value 2 at
    // byte 14 and value 24 at byte 58.
    box.setUInt16BE(2, 12);
    box.setUInt16BE(10, 0x7D00);
    box.setUInt16BE(12, 0x7D01);
    box.setUInt16BE(14, 0xFFFF);
    ASSERT_TRUE(chain.SetChainBox(boxOf(box), 1));
    EXPECT_EQ(chain.FXAlg[1], 12);
    EXPECT_EQ(chain.NoOfBoxParam[1], 6);
    EXPECT_EQ(chain.POffset[1], 2);
    EXPECT_EQ(chain.AlgCat[1], QByteArray("CHOR"));
    // The sign does not turn at 0x8000: 32000 stays positive, and a larger word has 65536 taken
    // off. So 0x7D01, which is 32001, becomes -33535, and 0xFFFF becomes -1.
    EXPECT_EQ(chain.Values[1][0], 32000);
    EXPECT_EQ(chain.Values[1][1], -33535);
    EXPECT_EQ(chain.Values[1][2], -1);
    // Values past the block's last whole word read 0; the last byte starts no word.
    EXPECT_EQ(chain.BoxWordAt(1, 24), 58);
    // Value 27 would start at byte 6 + 2 * (2 + 27) = 64, just past the 64-byte block. BoxWordAt
    // answers -1 for a value that has no word, while the value table holds 0 there.
    EXPECT_EQ(chain.BoxWordAt(1, 27), -1);
    EXPECT_EQ(chain.Values[1][27], 0);
    // A box block longer than 71 values from the offset keeps the first 71.
    ASSERT_TRUE(chain.SetChainBox(boxOf(MemoryBlock(600)), 0));
    // This block's algorithm number is 0 and its values start at offset 0, so value 70 lies at 6 +
    // 140 = 146. Value 71 has no word although the block is long enough, because the limit is the
    // table's 71 entries.
    EXPECT_EQ(chain.BoxWordAt(0, 70), 146);
    EXPECT_EQ(chain.BoxWordAt(0, 71), -1);
    // An edit writes the value table and the box block's word.
    ASSERT_TRUE(chain.SetBoxValue(1, 2, -3));
    // Value 2 of box 1 is the word at byte 14, and -3 is stored there as 65536 - 3 = 0xFFFD.
    // Keeping both copies in step matters because the block and the table can each be read on
    // their own.
    EXPECT_EQ(chain.DAT_X[1].uint16BE(14), 0xFFFD);
    EXPECT_FALSE(chain.SetBoxValue(1, 71, 1));
    EXPECT_FALSE(chain.SetBoxValue(16, 0, 1));
}

// Tables are read by position, with the algorithm number as index: 20 bytes for a name, 4 for a
// category. Numbers run from 0 to 1500, so 1501 is the first one outside. Algorithm names lose
// their filling blanks, while categories and preset names keep them.
TEST(FX_Alg_Class, ReadsTheSixTablesByPosition) {
    const auto c = ChainFixture::Catalogue();
    EXPECT_EQ(c->algName(12), QByteArray("Stereo Chorus"));
    EXPECT_EQ(c->algCategory(7), QByteArray("RVRB"));
    EXPECT_EQ(c->algCategory(600), QByteArray("EQ  "));
    EXPECT_EQ(c->algParCount(12), 6);
    EXPECT_EQ(c->algParOffset(12), 2);
    EXPECT_EQ(c->get_Param_Name(12, 3), QByteArray("Par 3"));
    EXPECT_EQ(c->get_Param_Min(12, 1), -100);
    EXPECT_EQ(c->get_Param_Max(12, 1), 100);
    EXPECT_EQ(c->get_Param_Name(13, 0), QByteArray()) << "an algorithm without record";
    EXPECT_EQ(c->algName(1501), QByteArray()) << "beyond the table";
    EXPECT_EQ(c->PresetName(3), QByteArray(20, ' ')) << "preset names keep their blanks";
    EXPECT_TRUE(c->Loaded());
    EXPECT_FALSE(FX_Alg_Class().Loaded());
    EXPECT_EQ(FX_Alg_Class().algParCount(600), 5) << "600 has five parameters without a table";
}

// A cut or damaged copy of a catalogue file is told by its name; the
// program's start-up does not use such a set.
TEST(FX_Alg_Class, DamagedFilesAreToldByName) {
    using Files = ChainFixture::Files;
    const Files whole = ChainFixture::CatalogueFiles();
    const auto check = [](const Files& f) {
        return FX_Alg_Class::Check(f.names, f.categories, f.counts, f.offsets, f.presetNames, f.parameters);
    };
    EXPECT_EQ(check(whole), QStringList());
    // An entirely empty set gives no complaint, but a single empty file among filled ones is
    // reported as missing, as the cases below show.
    EXPECT_EQ(check(Files{}), QStringList()) << "no catalogue at all is told as missing, not damaged";
    // The records stand in the order 7, 12, 600. Cutting exactly at this tag loses two whole
    // records, and cutting 100 bytes later leaves the record of 12 open without its closing tag.
    const qsizetype twelve = whole.parameters.indexOf("<FXP012");
    const struct {
        const char* what;
        std::function<void(Files&)> damage;
        const char* says; // empty: whole
    } cases[] = {
        {"names cut", [](Files& f) { f.names.truncate(3000); }, "FXAlg_Names.bin holds 3000 bytes, not 30020"},
        {"categories one byte long", [](Files& f) { f.categories += ' '; },
         "FXAlg_Categories.bin holds 6005 bytes, not 6004"},
        {"counts cut", [](Files& f) { f.counts.truncate(700); }, "FXAlg_ParamNum.bin holds 700 bytes, not 1501"},
        {"offsets missing", [](Files& f) { f.offsets.clear(); }, "FXAlg_ParOffset.bin is missing"},
        {"offsets of 1501 algorithms", [](Files& f) { f.offsets += QByteArray(2, '\0'); }, ""},
        {"preset names cut", [](Files& f) { f.presetNames.chop(1); },
         "FX_Preset_Names.bin holds 30019 bytes, not 30020"},
        {"parameters cut inside a record", [&](Files& f) { f.parameters.truncate(twelve + 100); },
         "FXAlg_ParametersDat.bin is cut: the record of algorithm 12 has no end"},
        {"parameters cut between records", [&](Files& f) { f.parameters.truncate(twelve); },
         "FXAlg_ParametersDat.bin lacks the parameters of 2 algorithms, the first 12"},
        {"parameters cut before the last record",
         [&](Files& f) { f.parameters.truncate(f.parameters.indexOf("<FXP600")); },
         "FXAlg_ParametersDat.bin lacks the parameters of algorithm 600"},
        {"an entry a byte short", [](Files& f) { f.parameters.remove(f.parameters.indexOf("<FXP007") + 30, 1); },
         "FXAlg_ParametersDat.bin: the record of algorithm 7 holds 167 bytes, not whole 42-byte entries"},
        {"parameters missing", [](Files& f) { f.parameters.clear(); }, "FXAlg_ParametersDat.bin is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages a new copy, so damage does not add up and the positions found in the
        // whole set stay valid.
        Files f = whole;
        c.damage(f);
        const QStringList told = check(f);
        if (*c.says == '\0') {
            EXPECT_EQ(told, QStringList());
            continue;
        }
        // One damaged file may bring more than one complaint, so the expected text has to be among
        // them and need not be the only one.
        EXPECT_TRUE(told.join(" | ").contains(QLatin1String(c.says))) << told.join(" | ").toStdString();
        FX_Alg_Class loaded;
        loaded.Load(f.names, f.categories, f.counts, f.offsets, f.presetNames, f.parameters);
        EXPECT_EQ(loaded.Damage(), told);
    }
}

// The start-up reads the files from the data folder: a damaged set leaves
// the catalogue empty (no name, count or offset from it), with its reasons.
TEST(FX_Alg_Class, ADamagedSetInTheDataFolderIsNotUsed) {
    // Runs before and after the test, so neither files on disk nor contents already read carry
    // over into or out of it.
    const auto clean = [] {
        QDir(Resource_Data_Module::CatalogueFolder()).removeRecursively();
        Resource_Data_Module::ForgetAll();
    };
    clean();
    ChainFixture::WriteCatalogue(Resource_Data_Module::CatalogueFolder());
    FX_Alg_Class sound;
    sound.Constructor();
    EXPECT_TRUE(sound.Loaded());
    EXPECT_EQ(sound.algName(12), QByteArray("Stereo Chorus"));
    EXPECT_TRUE(sound.Damage().isEmpty());

    QFile offsets(Resource_Data_Module::CatalogueFolder() + QStringLiteral("/FXAlg_ParOffset.bin"));
    ASSERT_TRUE(offsets.open(QIODevice::WriteOnly | QIODevice::Truncate));
    offsets.write(QByteArray(1200, '\0'));
    offsets.close();
    // The files have been read once for the first object; forgetting them makes the second
    // Constructor see the shortened one.
    Resource_Data_Module::ForgetAll();
    FX_Alg_Class damaged;
    damaged.Constructor();
    EXPECT_FALSE(damaged.Loaded());
    // The names file is still whole, yet its names are not used either: one damaged file rules out
    // the entire set.
    EXPECT_EQ(damaged.algName(12), QByteArray());
    EXPECT_EQ(damaged.algParCount(12), 0);
    EXPECT_EQ(damaged.Damage(), QStringList{QStringLiteral("FXAlg_ParOffset.bin holds 1200 bytes, not 3000")});
    clean();
}

TEST(FX_Alg_Class, ARecordIsFoundByItsExactTagAndMinimaAreSigned) {
    // Builds one 42-byte entry: two leading characters, a 20-byte name and ten 16-bit words, high
    // byte first. The words begin with minimum, maximum, display type and unit type.
    auto entry = [](const char* name, int min, int max) {
        QByteArray e = "00" + QByteArray(name).leftJustified(20, ' ');
        for (int w : {min, max, 3, 4, 0, 0, 0, 0, 0, 0}) {
            e.append(char((w >> 8) & 0xFF));
            e.append(char(w & 0xFF));
        }
        return e;
    };
    // The record of 1000 stands first: its opening tag begins with the one of 100.
    const QByteArray file = "<FXP1000" + entry("Thousand", 32000, 65535) + ">FXP1000" + "<FXP100" +
                            entry("Hundred", 32001, 10) + entry("Second", 65535, 1) + ">FXP100" + "<FXP007" +
                            entry("Seven", 0, 1) + "<FXP008" + entry("Lost", 0, 1);
    const auto records = FX_Alg_Class::ParseRecords(file);
    FX_Alg_Class c;
    c.FXAPar = records;
    EXPECT_EQ(c.get_Param_Name(1000, 0), QByteArray("Thousand"));
    EXPECT_EQ(c.get_Param_Name(100, 0), QByteArray("Hundred"));
    EXPECT_EQ(c.get_Param_Name(100, 1), QByteArray("Second"));
    // Minima follow the same rule as box values: 32000 stays, 32001 becomes -33535 and 65535
    // becomes -1. Maxima stay unsigned, so 65535 is returned unchanged.
    EXPECT_EQ(c.get_Param_Min(1000, 0), 32000);
    EXPECT_EQ(c.get_Param_Max(1000, 0), 65535);
    EXPECT_EQ(c.get_Param_Min(100, 0), -33535);
    EXPECT_EQ(c.get_Param_Min(100, 1), -1);
    EXPECT_EQ(c.get_Param_DisplayType(100, 0), 3);
    EXPECT_EQ(c.get_Param_UnitType(100, 0), 4);
    EXPECT_TRUE(records[7].isEmpty()) << "a record without its closing tag is absent";
    EXPECT_TRUE(records[8].isEmpty());
    EXPECT_EQ(c.get_Param_Name(2000, 0), QByteArray()) << "ids above 1000 hold no record";
}
