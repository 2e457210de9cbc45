/*
 * Builds a small effect chain image byte by byte and checks how the chain object parses, edits,
 * saves and sends it. The parse starts from a marker byte: the chain block, the boxes and the info
 * block are located from there, and box parameters are then decoded with a shared algorithm
 * catalogue that the fixture installs. Modulation routings go into global tables of FX_Module, so
 * a test sees what the last decode left there. The later tests run against an instrument rig and
 * compare the live edits, the written object and the local store with the image.
 */
#include "model/ObjFXChainClass.h"

#include "state/Declaration_Module.h"
#include "model/FXALGModule.h"
#include "model/FX_Alg_Class.h"
#include "files/NQ1Class.h"
#include "midi/MIDI_codec_Module.h"
#include "midi/NRPN_Module.h"
#include "midi/ObjectModule.h"
#include "midi/SpoolClass.h"
#include "midi/Write_Module.h"
#include "params/FX_Module.h"
#include "support/DumpInstrument.h"
#include "support/FakeTransferWindow.h"
#include "support/InstrumentRig.h"
#include "support/ScopedValue.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// One box as the tests describe it. In the image it takes 8 head bytes and two bytes per word, all
// big-endian, so a box of three words is 14 bytes long.
struct Box {
    int preset;
    int alg;
    std::vector<int> words;
};

// A stored chain: name, two head bytes, a stretch of filler, the base marker,
// the chain block, the boxes and an info block of two items.
MemoryBlock ChainImage(const std::vector<Box>& boxes) {
    // The name field is 20 bytes wide, ten letters and ten zeros, which puts the head bytes 0x11
    // and 0x22 at offsets 20 and 21.
    MemoryBlock image = MemoryBlock::fromByteArray(QByteArray("Hall Chain") + QByteArray(10, '\0'));
    image.append(MemoryBlock{0x11, 0x22, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0});
    // chain-block byte k lies at image offset 30 + k; byte 2 is the marker 20
    MemoryBlock block(350);
    // The block is appended at image offset 32, so its byte 0 is the marker and counts as
    // chain-block byte 2. That is why the loop below writes at k - 2: each of these bytes then
    // holds its own chain-block number.
    block.setByte(0, 20);
    for (int k = 4; k < 50; ++k)
        block.setByte(k - 2, k);
    // Thirty routings of ten bytes fill chain-block bytes 50 to 349. Bytes of 255 make each 16-bit
    // field read as -1, the value of an unused routing.
    for (int i = 0; i < 30; ++i)
        for (int f = 0; f < 10; ++f)
            block.setByte(48 + 10 * i + f, 255);
    // The box count is chain-block byte 351, the last of the block, so the first box begins at
    // image offset 32 + 350 = 382.
    block.setByte(349, static_cast<int>(boxes.size()));
    image.append(block);
    for (const Box& b : boxes) {
        MemoryBlock box(8 + 2 * b.words.size());
        box.setUInt16BE(0, b.preset);
        box.setUInt16BE(4, b.alg);
        box.setUInt16BE(6, static_cast<int>(b.words.size()));
        for (size_t w = 0; w < b.words.size(); ++w)
            box.setUInt16BE(8 + 2 * static_cast<int64_t>(w), b.words[w]);
        image.append(box);
    }
    // The info block opens with version 3 and an item count of 2, two bytes each.
    image.append(MemoryBlock{0, 3, 0, 2});
    // An item has 8 head bytes: its number in bytes 2 and 3, its value in 4 and 5, and the length
    // of the name that follows in 6 and 7. The length 7 includes the closing zero of "Reverb".
    image.append(MemoryBlock{0, 0, 0, 7, 0, 127, 0, 7});
    image.append(MemoryBlock::fromByteArray(QByteArray("Reverb\0", 7)));
    // The second item has the value 128, which is read back as -1, and a name length of 0, so no
    // name bytes follow it.
    image.append(MemoryBlock{0, 0, 0, 9, 0, 128, 0, 0});
    return image;
}

// The words sit around the sign limit of the decoder: 32000 stays as it is, while 32001 and 65535
// have 65536 subtracted. The last box has no words at all, so it is the bare 8-byte head.
const std::vector<Box> kBoxes = {
    {300, 3, {10, 65535, 32001, 7}},
    {5, 0, {32000, 65535, 9}},
    {1000, 3, {}},
};

ObjFXChainClass Chain(const MemoryBlock& image) {
    ObjFXChainClass c;
    c.CopyFrom(image);
    return c;
}

// Installs a catalogue for algorithms 0 to 3 before each test and drops it afterwards, because the
// chain code finds it through a global pointer. An algorithm has four category letters, one byte
// of parameter count and a two-byte start word. Algorithm 3 therefore reads as "Rvrb", 4
// parameters, starting at word 1.
class StoredChain : public testing::Test {
protected:
    void SetUp() override {
        auto catalogue = std::make_shared<FX_Alg_Class>();
        catalogue->fx_alg_catehories = QByteArray("EQ  ") + QByteArray(8, ' ') + "Rvrb";
        // fromRawData does not copy; it is valid here because string literals live as long as the
        // program. The explicit lengths are needed since the data contains zero bytes.
        catalogue->fx_alg_param_count = QByteArray::fromRawData("\x02\x00\x00\x04", 4);
        catalogue->fx_alg_param_pOffset = QByteArray::fromRawData("\x00\x00\x00\x00\x00\x00\x00\x01", 8);
        FXALGModule::FX_Alg_Obj = catalogue;
    }
    void TearDown() override { FXALGModule::FX_Alg_Obj.reset(); }
};

} // namespace

TEST_F(StoredChain, BoxesAndParametersOfAChain) {
    ObjFXChainClass c = Chain(ChainImage(kBoxes));
    EXPECT_EQ(c.Name(), "Hall Chain");
    EXPECT_EQ(c.OFS_BASE(), 32);
    EXPECT_EQ(c.FUN_Box_Count(), 3);

    const MemoryBlock base = c.GET_BASE();
    // 384 bytes are the 352 of the chain block followed by sixteen 2-byte slots for the preset
    // numbers of the boxes. Three slots are used here and the other 26 bytes stay zero.
    ASSERT_EQ(base.size(), 384);
    // Bytes 0 and 1 come from the head bytes behind the name, at offsets 20 and 21, and not from
    // the two zeros that stand directly before the marker.
    EXPECT_EQ(base.mid(0, 3), (MemoryBlock{0x11, 0x22, 20}));
    EXPECT_EQ(base.byteAt(7), 7);
    EXPECT_EQ(base.byteAt(351), 3);
    EXPECT_EQ(base.mid(352, 6), (MemoryBlock{1, 44, 0, 5, 3, 232}));
    EXPECT_EQ(base.mid(358, 26), MemoryBlock(26));
    EXPECT_EQ(c.GET_MODS(), base.mid(50, 300));

    // Box 0: algorithm 3 starts at word 1; the box's last word is not a value.
    c.Set_Par_Box(0);
    EXPECT_EQ(c.Boxes().FXAlg[0], 3);
    EXPECT_EQ(c.Boxes().NoOfBoxParam[0], 4);
    EXPECT_EQ(c.Boxes().AlgCat[0], "RVRB");
    EXPECT_EQ(c.Boxes().ChainMap_Caption[0], "RVRB");
    // Word 0, holding 10, is skipped because algorithm 3 starts at word 1. The words 65535 and
    // 32001 become -1 and -33535, and the closing 7 is left out, so the third entry is 0.
    EXPECT_EQ(c.Boxes().FBX_PAR[0][0], -1);
    EXPECT_EQ(c.Boxes().FBX_PAR[0][1], 32001 - 65536);
    EXPECT_EQ(c.Boxes().FBX_PAR[0][2], 0);
    // Box 1: algorithm 0 from word 0; 32000 stays positive.
    c.Set_Par_Box(1);
    EXPECT_EQ(c.Boxes().AlgCat[1], "EQ  ");
    EXPECT_EQ(c.Boxes().FBX_PAR[1][0], 32000);
    EXPECT_EQ(c.Boxes().FBX_PAR[1][1], -1);
    // A box is returned without its two preset bytes: 14 bytes in the image give 12 here, and the
    // box without words gives 6.
    EXPECT_EQ(c.GET_BOX(1), (MemoryBlock{0, 0, 0, 0, 0, 3, 125, 0, 255, 255, 0, 9}));
    // The preset number of box 2 is known although Set_Par_Box was called for boxes 0 and 1 only.
    EXPECT_EQ(c.Boxes().Box_IDno[2], 1000);

    EXPECT_EQ(c.VP_Version(), 3);
    EXPECT_EQ(c.VP_Item_Count_FX(), 2);
    EXPECT_EQ(c.VP_fx_String(0), "Reverb");
    EXPECT_EQ(c.VP_fx_Cnt_No(0), 7);
    EXPECT_EQ(c.VP_fx_Cnt_Val(0), 127);
    EXPECT_EQ(c.VP_fx_Cnt_Val(1), -1);
    EXPECT_EQ(c.VP_fx_String(1), QByteArray());
    EXPECT_EQ(c.VP_fx_String(2), QByteArray());
    EXPECT_EQ(c.VP_fx_Cnt_No(2), 0);
    EXPECT_EQ(c.GET_INFO().size(), 4 + 15 + 8);
    EXPECT_EQ(c.z_Len_Info(), 27);
}

TEST_F(StoredChain, ReadsChangeNothingAndBoxesFollowEveryChangeOfTheImage) {
    ObjFXChainClass c = Chain(ChainImage(kBoxes));
    const MemoryBlock image = c.DATA;
    EXPECT_EQ(c.GET_BOX(2).size(), 6);
    EXPECT_EQ(c.VP_fx_String(0), "Reverb");
    EXPECT_EQ(c.PAR_GET_Chain(4), 4);
    EXPECT_EQ(c.GET_BOX(2).size(), 6);
    EXPECT_EQ(c.DATA, image);

    struct Path {
        const char* what;
        std::function<void(ObjFXChainClass&)> change;
    };
    const Path paths[] = {
        {"copied",
         [](ObjFXChainClass& x) {
             // The four changes reach the image by different routes, two of them by writing DATA
             // directly with no call on the chain object. A parse kept from before would show in
             // each case.
             x.CopyFrom(ChainImage({kBoxes[2], kBoxes[0]}));
         }},
        {"record read",
         [](ObjFXChainClass& x) { x.U_Format_FXC(Chain(ChainImage({kBoxes[1]})).Format_FXC(7)); }},
        {"edited in place", [](ObjFXChainClass& x) { x.DATA.setByte(32 + 349, 1); }},
        {"name moved the marker", [](ObjFXChainClass& x) { x.DATA.setByte(31, 5); }},
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.what);
        ObjFXChainClass x = Chain(ChainImage(kBoxes));
        // Parses the three boxes first, so that there is an older result which the change has to
        // make invalid.
        x.Set_Par_Obj();
        path.change(x);
        // A new object given the same bytes has no earlier parse and serves as the reference.
        ObjFXChainClass fresh = Chain(x.DATA);
        fresh.Set_Par_Obj();
        x.Set_Par_Obj();
        // Makes sure the change really altered the box count; otherwise a stale parse could pass
        // the comparisons below.
        EXPECT_NE(x.Box_Count, 3);
        EXPECT_EQ(x.Box_Count, fresh.Box_Count);
        EXPECT_EQ(x.OFS_BASE(), fresh.OFS_BASE());
        EXPECT_EQ(x.OFF_INFO, fresh.OFF_INFO);
        EXPECT_EQ(x.GET_BOX(0), fresh.GET_BOX(0));
    }
}

// Damaged chains give no boxes instead of reads past the end of the image.
TEST_F(StoredChain, DamagedChainsGiveNoBoxes) {
    MemoryBlock seventeen = ChainImage({});
    // Seventeen is one more than the sixteen preset slots of the chain base.
    seventeen.setByte(32 + 349, 17);
    MemoryBlock boxPastEnd = ChainImage(kBoxes);
    // Offset 388 is the word count of the first box. 5000 words would need 10000 bytes, far more
    // than the image has.
    boxPastEnd.setUInt16BE(32 + 350 + 6, 5000);
    // The chain block runs from offset 32 to 381, so a cut at 200 keeps the marker but loses the
    // box count.
    MemoryBlock cutInBlock = ChainImage(kBoxes).mid(0, 200);
    MemoryBlock noMarker = MemoryBlock::fromByteArray(QByteArray(400, 'x'));
    MemoryBlock shortImage = MemoryBlock::fromByteArray(QByteArray(20, '\0'));
    for (const MemoryBlock& image : {seventeen, boxPastEnd, cutInBlock, noMarker, shortImage}) {
        ObjFXChainClass c = Chain(image);
        c.Set_Par_Obj();
        EXPECT_EQ(c.Box_Count, 0);
        EXPECT_TRUE(c.GET_BOX(0).isEmpty());
        EXPECT_TRUE(c.GET_INFO().isEmpty());
        c.Set_Par_Box(0);
        EXPECT_EQ(c.VP_fx_String(0), QByteArray());
        EXPECT_EQ(c.DATA, image);
    }
    EXPECT_EQ(Chain(seventeen).FUN_Box_Count(), 0);
    EXPECT_TRUE(Chain(noMarker).GET_BASE().isEmpty());
    EXPECT_TRUE(Chain(shortImage).GET_MODS().isEmpty());
}

// The store holds thousands of empty chains: their box tables take memory
// only once a chain holds boxes, read as zeros before, and copies are deep.
TEST_F(StoredChain, BoxTablesTakeMemoryOnlyForAChainThatHoldsBoxes) {
    ObjFXChainClass empty;
    empty.Set_Par_Obj();
    empty.Set_Par_Box(0);
    empty.decodeModulations();
    EXPECT_TRUE(empty.GET_INFO().isEmpty());
    EXPECT_EQ(empty.FXBOXNAME(3), QByteArray());
    EXPECT_EQ(empty.OFS_BASE(), 0);
    // Only const members can be called through this reference, so the zeros have to be readable
    // without a call that may change the chain.
    const ObjFXChainClass& reader = empty;
    EXPECT_EQ(reader.Boxes().FXAlg[0], 0);
    EXPECT_EQ(reader.Boxes().FBX_PAR[32][70], 0);
    // sizeof counts the object itself and not what it allocates. The parameter table alone is
    // indexed up to [32][70], at least 33 x 71 = 2343 entries, so it could not fit within this
    // limit.
    EXPECT_LT(sizeof(ObjFXChainClass), 512u) << "an empty chain carries its tables";

    ObjFXChainClass c = Chain(ChainImage(kBoxes));
    c.Set_Par_Box(0);
    ObjFXChainClass copy = c;
    // Writing through the copy must leave the -1 in the original; a shared table would show 99 in
    // both.
    copy.Boxes().FBX_PAR[0][0] = 99;
    EXPECT_EQ(c.Boxes().FBX_PAR[0][0], -1);
    EXPECT_EQ(copy.Boxes().AlgCat[0], "RVRB");
    copy = empty;
    EXPECT_EQ(copy.Boxes().AlgCat[0], QByteArray());
    EXPECT_EQ(c.GET_BOX(1), Chain(ChainImage(kBoxes)).GET_BOX(1));
}

// A marker right behind the name leaves no head bytes: the chain base is refused with a log line.
TEST_F(StoredChain, ChainBaseOfAShortImageIsRefused) {
    MemoryBlock image(21);
    // The image ends with the marker: 20 name bytes and this one. OFS_BASE still finds it, so the
    // refusal has to come from GET_BASE.
    image.setByte(20, 20);
    ObjFXChainClass c = Chain(image);
    ASSERT_EQ(c.OFS_BASE(), 20);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(c.GET_BASE().isEmpty());
    EXPECT_TRUE(c.GET_MODS().isEmpty());
    c.decodeModulations();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("ObjFXChainClass::GET_BASE"), std::string::npos);
    EXPECT_EQ(c.DATA, image);
}

TEST_F(StoredChain, ChainParametersAreStoredAndTheModulationTableFollows) {
    struct Case {
        int param;
        int value;
        std::vector<int> bytes; // chain-block bytes from param on
        std::function<int()> table;
        int tableValue;
    };
    // Routing r starts at parameter 50 + 10 * r, with 16-bit fields at +0, +2, +4, +6 and +8.
    // Parameter 184 is 50 + 130 + 4, the f_Mod_Adj field of routing 13. Parameters 7 and 59 are
    // single bytes: after storing 2 at 7, byte 8 still holds its 8.
    const Case cases[] = {
        {50, -1, {255, 255}, [] { return FX_Module::f_Mod_Exists[0]; }, -1},
        {60, 2, {0, 2}, [] { return FX_Module::f_Mod_Exists[1]; }, 2},
        {184, 5, {0, 5}, [] { return FX_Module::f_Mod_Adj[13]; }, 5},
        {54, -3, {255, 253}, [] { return FX_Module::f_Mod_Adj[0]; }, -3},
        {52, 300, {1, 44}, [] { return FX_Module::f_Mod_No[0]; }, 300},
        {88, -1, {255, 255}, [] { return FX_Module::f_Mod_Dph[3]; }, -1},
        {7, 2, {2, 8}, nullptr, 0},
        {59, 9, {9}, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        ObjFXChainClass chain = Chain(ChainImage(kBoxes));
        ASSERT_TRUE(chain.storeChainParameter(c.param, c.value));
        const MemoryBlock block = chain.GET_BASE();
        for (size_t i = 0; i < c.bytes.size(); ++i)
            EXPECT_EQ(block.byteAt(c.param + static_cast<int64_t>(i)), c.bytes[i]);
        if (c.table) {
            EXPECT_EQ(c.table(), c.tableValue);
        }
    }
    ObjFXChainClass none = Chain(MemoryBlock::fromByteArray(QByteArray(100, 'x')));
    const MemoryBlock before = none.DATA;
    EXPECT_FALSE(none.storeChainParameter(7, 1));
    // The chain block ends at byte 351, so 352 is the first number to be refused.
    EXPECT_FALSE(Chain(ChainImage(kBoxes)).storeChainParameter(352, 1));
    EXPECT_EQ(none.DATA, before);

    const ObjFXChainClass chain = Chain(ChainImage(kBoxes));
    EXPECT_EQ(chain.PAR_GET_Chain(25), 25);
    // Some parameter numbers differ from their byte position: 112, 116 and 123 read bytes 36, 37
    // and 47. As those bytes hold their own number, the result shows which one was read.
    EXPECT_EQ(chain.PAR_GET_Chain(112), 36);
    EXPECT_EQ(chain.PAR_GET_Chain(116), 37);
    EXPECT_EQ(chain.PAR_GET_Chain(123), 47);
    EXPECT_EQ(chain.PAR_GET_Chain(351), 3);
    // Parameters 0 and 50 give 0 although their bytes hold 0x11 and 255.
    EXPECT_EQ(chain.PAR_GET_Chain(0), 0);
    EXPECT_EQ(chain.PAR_GET_Chain(50), 0);
}

// A chain without routings in use empties the table; one without a chain
// base is refused and the table keeps what it held.
TEST_F(StoredChain, DecodingWithoutRoutingsEmptiesTheTableAndWithoutABaseKeepsIt) {
    ObjFXChainClass c = Chain(ChainImage(kBoxes));
    c.Set_Par_Box(1);
    for (int i = 0; i < 30; ++i)
        c.storeChainParameter(50 + 10 * i, -1);
    EXPECT_TRUE(c.decodeModulations());
    for (int j = 0; j < 30; ++j)
        EXPECT_EQ(FX_Module::f_MOD_BoxNum[j], -1) << j;
    c.storeChainParameter(290, 2); // routing 24
    EXPECT_TRUE(c.decodeModulations());
    EXPECT_EQ(FX_Module::f_MOD_BoxNum[24], 2);

    testing::internal::CaptureStderr();
    ObjFXChainClass baseless = Chain(MemoryBlock::fromByteArray(QByteArray(100, 'x')));
    EXPECT_FALSE(baseless.decodeModulations());
    EXPECT_EQ(FX_Module::f_MOD_BoxNum[24], 2) << "the table keeps what it held";
    // Ends the capture and drops the text. GoogleTest allows only one stderr capture at a time, so
    // an open one would break the next test that starts one.
    testing::internal::GetCapturedStderr();
}

TEST_F(StoredChain, ModulationRoutingsDecode) {
    ObjFXChainClass c = Chain(ChainImage(kBoxes));
    c.Set_Par_Box(1);
    c.storeChainParameter(60, 1);
    c.storeChainParameter(62, 300);
    c.storeChainParameter(64, -5);
    c.storeChainParameter(66, 7);
    c.storeChainParameter(68, -128);
    // Fills the table with a value the decode does not produce here, so that the -1 and 1 checked
    // below must have been written by it.
    FX_Module::f_MOD_BoxNum.fill(9);
    c.decodeModulations();
    EXPECT_EQ(FX_Module::f_Mod_Exists[0], -1);
    EXPECT_EQ(FX_Module::f_Mod_No[0], -1);
    EXPECT_EQ(FX_Module::f_MOD_BoxNum[0], -1);
    EXPECT_EQ(FX_Module::f_MOD_BoxFXID[0], 0);
    EXPECT_EQ(FX_Module::f_Mod_Exists[1], 1);
    EXPECT_EQ(FX_Module::f_Mod_No[1], 300);
    EXPECT_EQ(FX_Module::f_Mod_Adj[1], -5);
    EXPECT_EQ(FX_Module::f_Mod_Src[1], 7);
    EXPECT_EQ(FX_Module::f_Mod_Dph[1], -128);
    EXPECT_EQ(FX_Module::f_MOD_BoxNum[1], 1);
    EXPECT_EQ(FX_Module::f_MOD_BoxFXID[1], 0);
}

TEST_F(StoredChain, RecordsAndNames) {
    ObjFXChainClass empty;
    EXPECT_EQ(empty.Format_FXC(7), "FX***Data>0007FX*-*Data><FX*-*Data<FX***Data0007");

    const ObjFXChainClass chain = Chain(ChainImage(kBoxes));
    const QByteArray record = chain.Format_FXC(4100);
    ObjFXChainClass reread;
    // Cuts off the 14-byte outer tags, which leaves the inner FX*-*Data pair that the reader looks
    // for.
    reread.U_Format_FXC(record.mid(14, record.size() - 28));
    EXPECT_EQ(reread.DATA, chain.DATA);

    // Three records that must leave the chain alone: one cut to 99 bytes, one without the inner
    // closing tag and one with a misspelt inner opening tag.
    for (const QByteArray& bad : {record.left(99), record.left(record.indexOf("<FX*-*Data")),
                                  QByteArray(record).replace("FX*-*Data>", "FX*-*Dat_>")}) {
        ObjFXChainClass kept = chain;
        kept.U_Format_FXC(bad);
        EXPECT_EQ(kept.DATA, chain.DATA);
    }

    ObjFXChainClass named = chain;
    named.ReName("ABC");
    EXPECT_EQ(named.DATA.mid(0, 20), MemoryBlock::fromByteArray(QByteArray("ABC") + QByteArray(17, '\0')));
    named.ReName(QByteArray(25, 'Z'));
    EXPECT_EQ(named.Name(), QByteArray(20, 'Z'));
    EXPECT_EQ(named.DATA.mid(20, 100), chain.DATA.mid(20, 100));
    EXPECT_EQ(Chain(MemoryBlock(19)).Name(), QByteArray());
    EXPECT_EQ(Chain(MemoryBlock(30)).Name().size(), 20);
    ObjFXChainClass put;
    // The second argument goes in front of the first, as the name precedes the rest of the image.
    put.PUT(MemoryBlock{1, 2}, MemoryBlock{9});
    EXPECT_EQ(put.DATA, (MemoryBlock{9, 1, 2}));
}

// Each chain parameter is stored, then sent as a live edit addressed by the
// chain being edited; bytes without an address and chains the instrument
// does not edit live are stored and not sent.
TEST_F(StoredChain, ChainParameterEditsReachTheInstrument) {
    InstrumentRig rig;
    DumpInstrument& synth = rig.AnswerDumps();
    NRPN_Module::Reset_NRPNs();
    struct Case {
        int chain, channel, layer, param, value;
        std::optional<DumpInstrument::EditKey> sent; // channel, class, a1, a2, a3, a4
    };
    // Chains 0 and 5 are sent in class 8 with the current layer as a1; chains 32, 33 and 35 in
    // class 7 with the chain number less 32. For a routing field, a2 is 3, a3 the routing and a4
    // the field, so parameter 184 becomes 3, 13, 2.
    const Case cases[] = {
        {5, 0, 2, 50, -1, DumpInstrument::EditKey{0, 8, 2, 3, 0, 0}},
        {32, 3, 0, 184, 5, DumpInstrument::EditKey{3, 7, 0, 3, 13, 2}},
        {32, 3, 0, 7, 2, DumpInstrument::EditKey{3, 7, 0, 0, 0, 4}},
        {0, 1, 4, 13, 9, DumpInstrument::EditKey{1, 8, 4, 0, 1, 0}},
        {33, 2, 0, 25, 4, DumpInstrument::EditKey{2, 7, 1, 1, 0, 4}},
        {35, 2, 0, 41, 6, DumpInstrument::EditKey{2, 7, 3, 2, 1, 2}},
        {32, 0, 0, 24, 9, std::nullopt},
        {32, 0, 0, 59, 9, std::nullopt},
        {34, 0, 0, 7, 3, std::nullopt},
    };
    ObjFXChainClass chain = Chain(ChainImage(kBoxes));
    const int64_t base = chain.OFS_BASE();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        // The address is taken from these globals at the time of the call, so they have to be set
        // before PAR_SET_Chain. They are put back to 0 at the end for the tests that follow.
        ObjectModule::Cur_Chain = c.chain;
        Declaration_Module::CUR_CHANNEL = c.channel;
        Declaration_Module::CUR_LAYER = c.layer;
        const int applied = synth.editsApplied();
        chain.PAR_SET_Chain(c.param, c.value);
        const bool routingWord = c.param >= 50 && c.param <= 348 && c.param % 2 == 0;
        // OFS_BASE points at chain-block byte 2, hence the - 2. Parameter 184 is a two-byte field
        // at 32 + 184 - 2 = 214, with its low byte at 215.
        EXPECT_EQ(chain.DATA.byteAt(base + c.param - 2 + (routingWord ? 1 : 0)),
                  c.value < 0 ? c.value + 256 : c.value); // the low byte of a routing field
        if (!c.sent) {
            // An edit behind it: once that one is there, nothing else came.
            NRPN_Module::Send_NRPN_Any(15, 7, 0, 0, 0, 0, 1);
            ASSERT_TRUE(InstrumentRig::WaitFor([&] { return synth.editsApplied() > applied; }));
            EXPECT_EQ(synth.editsApplied(), applied + 1);
            EXPECT_EQ(synth.editValue({15, 7, 0, 0, 0, 0}), 1);
            continue;
        }
        ASSERT_TRUE(InstrumentRig::WaitFor([&] { return synth.editsApplied() > applied; }));
        EXPECT_EQ(synth.editValue(*c.sent), c.value);
    }
    ObjectModule::Cur_Chain = 0;
    Declaration_Module::CUR_CHANNEL = 0;
    Declaration_Module::CUR_LAYER = 0;
}

// A chain is written without its name bytes under type 156; the store mirrors
// what was sent, an empty chain is never sent and an unchanged one not again.
TEST_F(StoredChain, ChainIsWrittenToTheInstrumentAndMirroredInTheStore) {
    InstrumentRig rig;
    FakeTransferWindow window;
    SpoolClass::SmallWindow = [&] { return &window; };
    const ObjFXChainClass chain = Chain(ChainImage(kBoxes));
    NQ1Class& store = *Declaration_Module::NQ1OBJ;

    ObjFXChainClass(chain).SendMe(70);
    EXPECT_EQ(Write_Module::SendSpool->Outcome(), SpoolClass::Result::Done);
    const auto* written = rig.Objects().Find(156, 70);
    ASSERT_NE(written, nullptr);
    // The image is 447 bytes long: 382 up to the boxes, 38 for the boxes and 27 of info. Without
    // the 20 name bytes 427 are written, and the name travels separately.
    EXPECT_EQ(written->data, chain.DATA.mid(20, chain.DATA.size() - 20).toByteArray());
    EXPECT_TRUE(written->name.startsWith("Hall Chain"));
    EXPECT_EQ(store.FXXChain[70]->DATA, chain.DATA);

    const auto spool = Write_Module::SendSpool;
    ObjFXChainClass().SendMe(71);
    EXPECT_EQ(Write_Module::SendSpool, spool) << "an empty chain replaced the queue";

    Write_Module::SendSpool = std::make_shared<SpoolClass>();
    ObjFXChainClass copy = chain;
    copy.Spool_Object(70, true);
    EXPECT_EQ(Write_Module::SendSpool->Count, 0);
    // Flipping one bit guarantees a difference from the stored image, so the same call that queued
    // nothing before now adds an item.
    copy.DATA.setByte(100, copy.DATA.byteAt(100) ^ 1);
    copy.Spool_Object(70, true);
    EXPECT_EQ(Write_Module::SendSpool->ItemDesc.last(), "FX Chain: 0070 Hall Chain");
    EXPECT_NE(store.FXXChain[70]->DATA, copy.DATA) << "recorded before the instrument saved it";
    copy.Spool_Object_USER(72);
    EXPECT_NE(store.FXXChain[72]->mDATA.get(), copy.DATA) << "recorded before the instrument saved it";
    EXPECT_FALSE(store.FXXChain[72]->OK());

    // The whole image as one dump send of the effect chain area.
    const int queued = Write_Module::SendSpool->Count;
    copy.Spool_Edit(72, 0);
    ASSERT_EQ(Write_Module::SendSpool->Count, queued + 1);
    const QByteArray edit = Write_Module::SendSpool->Item.last();
    EXPECT_EQ(static_cast<uint8_t>(edit.at(5)), 13);
    // The packed image starts behind 12 head bytes. Unlike the object write above, it includes the
    // name.
    EXPECT_EQ(MIDI_codec_Module::Data_Unpack(MemoryBlock::fromByteArray(edit.mid(12))), copy.DATA);
    // The callback holds a reference to the local window and must be cleared before that window
    // goes out of scope.
    SpoolClass::SmallWindow = nullptr;
}
