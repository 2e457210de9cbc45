/*
 * Writes MasterClass settings by number, compares the raw blocks DAT_M, DAT_E, DAT_F and DAT_MESS
 * with bytes worked out by hand, and reads the values back through the numbered maps. Whole dumps
 * go in packed, as they would arrive over MIDI, and outgoing edits are caught by an
 * OutboundRecorder instead of being sent. Some results land in the globals of Declaration_Module
 * (CUR_MULTI, CUR_Prg) and not in the object, so they outlive the MasterClass that set them.
 */
#include "model/MasterClass.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "midi/MIDI_codec_Module.h"
#include "support/OutboundRecorder.h"
#include "windows/main/ProgramPanelPresenter.h"

#include <gtest/gtest.h>

namespace {

QByteArray packed(const MemoryBlock& block) {
    return MIDI_codec_Module::Data_Pack(block).toByteArray();
}

// Returns a reference into m, so the same call gives the block before and after a write. A letter
// other than M, E or F selects DAT_MESS.
MemoryBlock& blockOf(MasterClass& m, char b) {
    return b == 'M' ? m.DAT_M : b == 'E' ? m.DAT_E : b == 'F' ? m.DAT_F : m.DAT_MESS;
}

// A setting written by number lands in exactly these bytes and reads back as read.
struct NumberCase {
    int number;
    int64_t value;
    char block;
    int offset;
    // High byte first: 300 is 0x012C and is listed as {0x01, 0x2C}.
    std::vector<int> bytes;
    // Differs from value where the read narrows or the write rejects. Number 191 stores 300 whole
    // but reads its low byte less 256: 44 - 256 = -212.
    int64_t read;
};

} // namespace

TEST(MasterMap, SettingsStoreTheirBytesAndReadBack) {
    const NumberCase cases[] = {
        {4, -100, 'M', 3, {0xFF, 0x9C}, -100},   // tune
        {4, 300, 'M', 3, {0x01, 0x2C}, 44},      // tune keeps only the low byte's range
        {6, -1, 'M', 7, {0xFF, 0xFF}, -1},       // transpose
        {12, 2048, 'M', 15, {0x08, 0x00}, 2048}, // intonation
        {106, 3, 'M', 79, {0x00, 120}, 3},       // power-off index 3 is 120 minutes
        {106, 6, 'M', 79, {0x00, 0x00}, 0},
        {206, 7, 'M', 94, {0x00, 147}, 7}, // switch pedal 1: arpeggiator on/off
        {206, -1, 'M', 94, {0xFF, 0xFF}, -1},
        {206, 9, 'M', 94, {0x00, 0x00}, 0},
        {209, 4, 'M', 86, {0x00, 132}, 4}, // continuous pedal 1: pressure
        {210, -1, 'M', 88, {0xFF, 0xFF}, -1},
        {400, 121, 'M', 25, {0x2F, 0x44}, 121}, // 12100
        {205, 1, 'E', 889, {1}, 1},             // user type
        {103, 2, 'E', 857, {2}, 2},
        {3115, 2, 'F', 129, {2}, 2}, // second three-state of channel 16
        {3215, 1, 'F', 161, {1}, 1},
        {3315, -1, 'F', 64, {0xFF, 0xFF}, -1}, // AUX 1 send of channel 16
        {3415, 100, 'F', 96, {0x00, 100}, 100},
        {191, -5, 'F', 190, {0xFF, 0xFB}, -5},
        {191, 300, 'F', 190, {0x01, 0x2C}, -212},
        {3162, 8191, 'F', 162, {0x1F, 0xFF}, 8191},
        {3174, 200, 'F', 174, {200}, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "number " << c.number << " value " << c.value);
        MasterClass m;
        // A copy of the untouched block. Comparing whole blocks later also catches a write that
        // strays outside the listed bytes.
        const MemoryBlock before = blockOf(m, c.block);
        m.write_Master(c.number, c.value);
        MemoryBlock expected = before;
        for (size_t i = 0; i < c.bytes.size(); ++i)
            expected.setByte(c.offset + int64_t(i), c.bytes[i]);
        EXPECT_EQ(blockOf(m, c.block), expected);
        EXPECT_EQ(m.read_Master(c.number), c.read);
    }
}

TEST(MasterMap, NumbersOutsideTheMapReadZeroAndStoreNothing) {
    MasterClass m;
    const MasterClass fresh;
    for (int n : {3, 84, 3003, 3116, 3500, 3615, 9999}) {
        // The turn for 84 writes to 3116 instead, so 84 is checked as a read and the block
        // comparisons below say nothing about writing it.
        m.write_Master(n == 84 ? 3116 : n, 5);
        EXPECT_EQ(m.read_Master(n), 0) << n;
    }
    EXPECT_EQ(m.DAT_M, fresh.DAT_M);
    EXPECT_EQ(m.DAT_F, fresh.DAT_F);
    m.write_Master(80, 5); // stored in a Tarvo SE field, which this model does not read
    EXPECT_EQ(m.DAT_M.byteAt(30), 5);
    EXPECT_EQ(m.read_Master(80), 0);
}

// One number means different bytes in different maps: 241 is byte 901 of DAT_E for W51 and byte
// 241 of DAT_F for TVL. A value written through one map therefore need not show under the same
// number in another.
TEST(MasterMap, SiblingMapsReadTheirOwnNumbering) {
    MasterClass m;
    m.DAT_E.setByte(901, 9); // W5160 key velocity map
    m.DAT_M.setByte(24, 1);  // drum remap
    m.DAT_M.setByte(105, 1); // pedal noise
    m.DAT_F.setByte(240, 0);
    m.DAT_F.setByte(241, 6);
    EXPECT_EQ(m.read_Master_W51(241), 9);
    EXPECT_EQ(m.read_Master_TVL(241), 6);
    EXPECT_EQ(m.read_Master_W51(20), 0);
    EXPECT_EQ(m.read_Master_W51(148), 1);
    EXPECT_EQ(m.read_Master_TVL(204), 0);
    EXPECT_EQ(m.read_Master_NQ2(204), 1);
    EXPECT_EQ(m.read_Master_TK3(103), 32);
    m.write_Master_TVL(205, 1);
    m.write_Master_W51(3300, 1);
    EXPECT_EQ(m.read_Master_TK3(205), 0);
    EXPECT_EQ(m.read_Master_TVO(3315), 0);
}

TEST(MasterFields, SharedBytesAndPackedFields) {
    MasterClass m;
    m.w_MASTER_TVL_AU_Level(-1);
    EXPECT_EQ(m.r_MASTER_TVL_AU_Level(), -1);
    // Same stored level through a second reader, unsigned this time: -1 and 255 are both 0xFF.
    EXPECT_EQ(m.r_MASTER_EDIT_AudioInput(), 255);
    m.w_MASTER_TVL_AU_Level(300);
    EXPECT_EQ(m.r_MASTER_TVL_AU_Level(), 44);
    // The destinations are bit fields in the 16 bits at 72. This one starts at bit 6, so 5 becomes
    // 5 * 64 = 0x0140.
    m.w_MASTER_AUDIO_Analog_In_Dest(5);
    EXPECT_EQ(m.DAT_MESS.mid(72, 2), (MemoryBlock{0x01, 0x40}));
    // Starts at bit 2: 2 * 4 = 0x08 joins the 0x40 already in the low byte.
    m.w_MASTER_AUDIO_Synth_B_Dest(2);
    EXPECT_EQ(m.DAT_MESS.mid(72, 2), (MemoryBlock{0x01, 0x48}));
    // Bit 9 of the pair, so the high byte goes from 0x01 to 0x03.
    m.w_MASTER_AUDIO_Analog_In_FX_Dest(1);
    EXPECT_EQ(m.DAT_MESS.mid(72, 2), (MemoryBlock{0x03, 0x48}));
    // A destination write keeps the effect destination that shares its byte.
    m.w_MASTER_AUDIO_Synth_A_Dest(3);
    EXPECT_EQ(m.r_MASTER_AUDIO_Analog_In_FX_Dest(), 1);
    EXPECT_EQ(m.r_MASTER_AUDIO_Synth_A_Dest(), 3);
    EXPECT_EQ(m.r_MASTER_AUDIO_Analog_In_Dest(), 5);
    m.w_MASTER_MAIN_2_PressureOverride(-5);
    EXPECT_EQ(m.r_MASTER_MAIN_2_PressureOverride(), -1);
    // Reads back as 5 - 256 = -251, the same reading that number 191 gets.
    m.w_MASTER_AUDIO_USB_Input_Level(5);
    EXPECT_EQ(m.r_MASTER_AUDIO_USB_Input_Level(), -251);
    // Tempo is kept in hundredths: 12050 reads as 120 bpm, and 121 bpm with fraction 7 is stored
    // as 121 * 100 + 7 = 12107.
    m.DAT_M.setUInt16BE(25, 12050);
    EXPECT_EQ(m.r_MASTER_TEMPO_bpm(), 120);
    m.w_MASTER_TEMPO_bpm(121);
    m.w_MASTER_TEMPO_fraction(7);
    EXPECT_EQ(m.DAT_M.uint16BE(25), 12107);
}

TEST(MasterEffects, UpdFXStoresOnlyTheSettingsBytesAndSendsItsAddress) {
    TestSupport::OutboundRecorder out;
    std::vector<MasterClass::EditMessage>& sent = out.edits;
    struct Case {
        int offset;
        int64_t value;
        // Where the expected bytes begin. This can be one before offset, because an offset may
        // name the low byte of a two-byte setting.
        int first;
        std::vector<int> bytes;
        bool sends;
        MasterClass::Sender sender;
        int group, index, item;
    };
    using S = MasterClass::Sender;
    // For a channel send the index is the channel: offset 64 is 34 + 2 * 15, the sixteenth
    // two-byte entry, hence group 1, index 15, item 2.
    const Case cases[] = {
        {189, 1, 188, {0xAA, 1}, false, S::MstFX, 0, 0, 0}, // the byte before is another setting's
        {231, 1, 230, {0xAA, 1}, true, S::MstCOMP, 0, 0, 0},
        {201, 7, 200, {0x00, 7}, false, S::MstFX, 0, 0, 0},
        {241, -1, 240, {0xFF, 0xFF}, true, S::MstCOMP, 0, 0, 0},
        {98, 2, 98, {0x00, 2}, true, S::MstFX, 1, 0, 4},
        {64, -1, 64, {0xFF, 0xFF}, true, S::MstFX, 1, 15, 2},
        {5, 1, 5, {1}, true, S::MstFX, 1, 3, 0},
        {164, 300, 164, {0x01, 0x2C}, true, S::MstFX, 0, 0, 1},
        {174, 9, 174, {9}, true, S::MstFX, 0, 0, 6},
        {283, 1, 283, {1}, true, S::MstCERoute, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset);
        MasterClass m;
        // A filler that none of the expected bytes uses, so a neighbour overwritten with zero
        // shows up.
        for (int64_t i = 0; i < m.DAT_F.size(); ++i)
            m.DAT_F.setByte(i, 0xAA);
        MemoryBlock expected = m.DAT_F;
        for (size_t i = 0; i < c.bytes.size(); ++i)
            expected.setByte(c.first + int64_t(i), c.bytes[i]);
        // The recorder lives across all cases; emptying it makes the count below belong to this
        // case.
        sent.clear();
        EXPECT_EQ(m.UpdFX(c.offset, c.value), c.sends);
        EXPECT_EQ(m.DAT_F, expected);
        ASSERT_EQ(sent.size(), c.sends ? 1u : 0u);
        if (c.sends) {
            EXPECT_EQ(sent[0].sender, c.sender);
            if (c.sender == S::MstFX) {
                EXPECT_EQ(std::tuple(sent[0].a2, sent[0].a3, sent[0].a4),
                          std::tuple(c.group, c.index, c.item));
            }
            EXPECT_EQ(sent[0].value, c.value);
        }
    }
}

// The second argument of XPM_Route is the answer for numbers without a sender of their own, as 206
// and 103 show. Upd_XPM and Upd_XPM_TVL differ in the sender they pass on.
TEST(MasterMap, EditSendersChooseBySettingNumber) {
    using S = MasterClass::Sender;
    const struct {
        int number;
        S sender;
    } cases[] = {{43, S::MstMIDI},      {4, S::MstComm},       {3, S::MstComm},      {400, S::AnyTempo},
                 {401, S::AnyFraction}, {206, S::MstTarvoTK3}, {103, S::MstTarvoTK3}};
    for (const auto& c : cases)
        EXPECT_EQ(MasterClass::XPM_Route(c.number, S::MstTarvoTK3), c.sender) << c.number;
    TestSupport::OutboundRecorder out;
    const std::vector<MasterClass::EditMessage>& sent = out.edits;
    MasterClass m;
    m.Upd_XPM(206, 0);
    m.Upd_XPM_TVL(204, 1);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].sender, S::MstTarvoTVO);
    EXPECT_EQ(sent[1].sender, S::MstTarvoTVL);
    EXPECT_EQ(m.DAT_M, MasterClass().DAT_M); // sending stores nothing
}

TEST(MasterDumps, BlocksAreReplacedWholeAndShortBlocksReadZero) {
    MasterClass m;
    EXPECT_EQ(m.PackFX().size(), 573);
    MemoryBlock edit(1000);
    // Bytes 2 and 3 are the current multi number, high byte first: 1 * 256 + 5 = 261.
    edit.setByte(2, 1);
    edit.setByte(3, 5);
    edit.setByte(889, 1);
    m.setEDIT(packed(edit));
    EXPECT_EQ(Declaration_Module::CUR_MULTI, 261);
    EXPECT_EQ(m.read_Master(205), 1);
    // The 20-byte block replaces DAT_M outright. Setting 206 lives at offset 94 and is now out of
    // reach, while setting 4 at offset 3 still works.
    m.SetMM(packed(MemoryBlock(20)));
    EXPECT_EQ(m.DAT_M.size(), 20);
    m.write_Master(206, 1); // past the short block: nothing is written
    EXPECT_EQ(m.DAT_M.size(), 20);
    EXPECT_EQ(m.read_Master(206), 0);
    m.write_Master(4, -3);
    EXPECT_EQ(m.read_Master(4), -3);
}

// The dump is 16 records of 8 bytes: program at +2 in two bytes, pan at +5, volume at +6. Pan and
// volume are signed, so 128 becomes -128 and 255 becomes -1.
TEST(MasterDumps, MixerVolumeDumpFillsTheChannels) {
    MasterClass m;
    MemoryBlock records(128);
    for (int i = 0; i < 16; ++i) {
        records.setUInt16BE(8 * i + 2, 4096 + i);
        records.setByte(8 * i + 4, 1);
        records.setByte(8 * i + 5, i == 0 ? 128 : 127);
        records.setByte(8 * i + 6, i == 0 ? 255 : 0);
    }
    m.VolpData = packed(records);
    ASSERT_TRUE(m.UnpackVolp());
    EXPECT_EQ(Declaration_Module::CUR_Prg[0], 4096);
    EXPECT_EQ(Declaration_Module::CUR_Prg[15], 4111);
    EXPECT_EQ(m.MasterPan[0], -128);
    EXPECT_EQ(m.MasterVolume[0], -1);
    EXPECT_EQ(m.MasterPan[1], 127);
    EXPECT_EQ(m.MasterVolume[1], 0);
    // 100 bytes cannot hold 16 * 8 = 128, so the dump is refused and the programs of the previous
    // one stay.
    m.VolpData = packed(MemoryBlock(100));
    EXPECT_FALSE(m.UnpackVolp());
    EXPECT_EQ(Declaration_Module::CUR_Prg[15], 4111);
}

TEST(MasterVolp, ChannelCaptionsNameTheStoredProgram) {
    Declaration_Module::NQ1OBJ = std::make_shared<NQ1Class>();
    // The name is padded with NUL bytes to 20; the caption must end at the text.
    Declaration_Module::NQ1OBJ->Program[1234]->PUT(
        MemoryBlock(40), MemoryBlock::fromByteArray(QByteArray("Grand Piano").leftJustified(20, '\0')));
    Declaration_Module::CUR_Prg[2] = 1234;
    Declaration_Module::CUR_Prg[15] = 8191;
    // The caption shows the channel counted from one. Program 8191 has no name to show, so its
    // caption ends after the number.
    const auto caption = [](int channel) {
        return ProgramPanelPresenter::ChannelCaption(channel, MasterClass::ChannelProgramOf(channel),
                                                     ModelNotifications::CaptionChange::MixerDump);
    };
    EXPECT_EQ(caption(2), QStringLiteral("03:  1234   Grand Piano"));
    EXPECT_EQ(caption(15), QStringLiteral("16:  8191   "));
    // The program store is global, so it is released here and later tests do not find it.
    Declaration_Module::NQ1OBJ.reset();
}
