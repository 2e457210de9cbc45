/*
 * Holds the master settings as decoded dump blocks and reaches each setting by a parameter number.
 * An incoming payload is unpacked into its block, readMap looks a number up in the model's own
 * table, then in the common one, then among the effect settings, and readField turns the raw bytes
 * into the value. The way back runs through write_Master_NQE, w_MASTER_FX and writeField, which
 * change the blocks only at offsets that exist. Sending is a separate step: sendXpm and SendFX
 * build messages from their arguments and store nothing, and UpdFX joins storing and sending for
 * effects. Effect functions take either a parameter number or a block offset, and FxOffsetOf
 * converts the first into the second.
 */
#include "model/MasterClass.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "midi/MIDI_codec_Module.h"
#include "model/ChannelPrograms.h"
#include "model/ModelNotifications.h"
#include "model/NQ1_Program_Setup_Module.h"
#include "model/ObjProgramClass.h"
#include "model/StoredObjectLookup.h"
#include "platform/ErrorPolicy.h"

#include <algorithm>
#include <optional>

namespace {

using M = MasterClass;
using Reader = int64_t (M::*)() const;
using Writer = void (M::*)(int64_t);

// Switch-pedal codes by index 0..8; -1 is 65535 (none).
constexpr int kSwitchCodes[] = {64, 66, 67, 96, 97, 2000, 2001, 147, 157};
// Continuous-pedal codes by index 0..4.
constexpr int kContCodes[] = {1, 4, 7, 11, 132};
// Power-off minutes by index 0..5.
constexpr int kPowerCodes[] = {15, 30, 60, 120, 240, 480};

// Returns -2 for a code that is not in the table, because the callers already use -1 for "none"
// (65535).
template <size_t N> int indexOf(const int (&codes)[N], int64_t code) {
    for (size_t i = 0; i < N; ++i)
        if (codes[i] == code)
            return int(i);
    return -2;
}

// The way back from indexOf: for the switch table, index 1 gives 66 and -1 gives 65535. An index
// outside the table gives 0, so a raw code must not be passed here.
template <size_t N> int64_t codeOf(const int (&codes)[N], int64_t index) {
    if (index == -1)
        return 65535;
    return index >= 0 && index < int64_t(N) ? codes[index] : 0;
}

struct ReadRow {
    int number;
    Reader read;
};

// Read by every model's map with the same reader.
constexpr ReadRow kCommonReads[] = {
    {4, &M::r_MASTER_MAIN_1_tune},
    {6, &M::r_MASTER_MAIN_1_transpose},
    {8, &M::r_MASTER_MAIN_2_VelocityMap},
    {10, &M::r_MASTER_MAIN_2_PressureMap},
    {12, &M::r_MASTER_MAIN_2_Intonation},
    {14, &M::r_MASTER_MAIN_2_IntonationKey},
    {43, &M::r_MASTER_MIDI_Destination},
    {53, &M::r_MASTER_MIDI_ProgramChangeMode},
    {58, &M::r_MASTER_MIDI_SysexID},
    {59, &M::r_MASTER_MIDI_BankSelect},
    {60, &M::r_MASTER_MIDI_LocalKeyboard},
    {70, &M::r_MASTER_MAIN_1_FXMode},
    {104, &M::r_MASTER_EDIT_ShowControllers},
    {105, &M::r_MASTER_POWER_AutoPowerOff},
    {106, &M::r_MASTER_POWER_PowerOfftime},
    {107, &M::r_MASTER_EDIT_AudioInput},
    {109, &M::r_MASTER_MAIN_1_OutpairBmode},
    {110, &M::r_MASTER_MAIN_1_AudioOutSM},
    {111, &M::r_MASTER_MAIN_1_Multicontrollers},
    {206, &M::r_MASTER_MAIN_2_SW1A},
    {207, &M::r_MASTER_MAIN_2_SW2A},
    {209, &M::r_MASTER_MAIN_2_p209},
    {210, &M::r_MASTER_MAIN_2_p210},
    {211, &M::r_MASTER_MAIN_2_RotaryOverride},
    {301, &M::r_MASTER_MIDI_ChangeMultis},
    {400, &M::r_MASTER_TEMPO_bpm},
    {401, &M::r_MASTER_TEMPO_Fraction},
};

// The NQ2 SE, the NQ2 and the Tarvo.
constexpr ReadRow kNqReads[] = {
    {20, &M::r_MASTER_MAIN_2_DrumRemap}, {24, &M::r_MASTER_MAIN_1_ClockSource},
    {103, &M::r_MASTER_EDIT_Display},    {204, &M::r_MASTER_MAIN_2_PedalNoise},
    {205, &M::r_MASTER_EDIT_UserType},   {208, &M::r_MASTER_MAIN_2_p208},
};

// The Tarvo SE; the TK3 reads 103 as the contrast and adds 112.
#define TARVO_SE_READS(DISPLAY)                                                                              \
    {20, &M::r_MASTER_MAIN_2_DrumRemap}, {24, &M::r_MASTER_MAIN_1_ClockSource},                              \
        {32, &M::r_MASTER_TVL_DefaultSong}, {80, &M::r_MASTER_TVL_OutClock},                                 \
        {81, &M::r_MASTER_TVL_ProgramTempo}, {82, &M::r_MASTER_TVL_SoundSel},                                \
        {83, &M::r_MASTER_TVL_SButtons}, {85, &M::r_MASTER_TVL_RQ8Trig}, {86, &M::r_MASTER_TVL_MultiContr},  \
        {87, &M::r_MASTER_TVL_AU_Level}, {88, &M::r_MASTER_TVL_AU_FX}, {89, &M::r_MASTER_TVL_AU_FXChain},    \
        {90, &M::r_MASTER_TVL_AU_Control}, {103, DISPLAY}, {205, &M::r_MASTER_EDIT_UserType}, {              \
        208, &M::r_MASTER_MAIN_2_p208                                                                        \
    }
constexpr ReadRow kTvlReads[] = {TARVO_SE_READS(&M::r_MASTER_EDIT_Display)};
// The macro's argument replaces the reader of 103, the one row of the shared list that differs
// between the two models.
constexpr ReadRow kTk3Reads[] = {TARVO_SE_READS(&M::r_MASTER_EDIT_Contrast),
                                 {112, &M::r_MASTER_POWER_ShowParameter}};
#undef TARVO_SE_READS

// Numbers differ from the other models even where the reader is the same: tempo from program is
// 147 here and 81 on the Tarvo SE. The same number can also mean another setting, as 205 does,
// which is the pad velocity map here and the user type elsewhere.
constexpr ReadRow kW51Reads[] = {
    {103, &M::r_MASTER_EDIT_Display},
    {140, &M::r_MASTER_W_ShowZoneInfo},
    {141, &M::r_MASTER_TVL_SoundSel},
    {142, &M::r_MASTER_W_FM_Velocity},
    {143, &M::r_MASTER_TVL_DefaultSong},
    {144, &M::r_MASTER_W_LoadPadsProg},
    {145, &M::r_MASTER_W_SongReChannel},
    {146, &M::r_MASTER_W_BlinkTempo},
    {147, &M::r_MASTER_TVL_ProgramTempo},
    {148, &M::r_MASTER_MAIN_2_DrumRemap},
    {149, &M::r_MASTER_MAIN_2_PedalNoise},
    {205, &M::r_MASTER_MAIN_2_PadVelocityMap},
    {240, &M::r_MASTER_MAIN_2_PressureOverride},
    {241, &M::r_MASTER_MAIN_2_KeyVelocityMap},
    {242, &M::r_MASTER_MAIN_2_W51_SW1B},
    {243, &M::r_MASTER_MAIN_2_W51_SW2B},
    {340, &M::r_MASTER_MIDI_W51_ProgramChange},
    {341, &M::r_MASTER_MAIN_1_ClockSource},
    {342, &M::r_MASTER_MIDI_W51_OutputClock},
    {343, &M::r_MASTER_MIDI_W51_ReceiveTransport},
    {344, &M::r_MASTER_MIDI_W51_XmitTransport},
    {345, &M::r_MASTER_MIDI_W51_XmitVelocityMap},
    {500, &M::r_MASTER_AUDIO_Synth_A_Dest},
    {501, &M::r_MASTER_AUDIO_Synth_B_Dest},
    {502, &M::r_MASTER_AUDIO_USB_Input_Dest},
    {503, &M::r_MASTER_AUDIO_USB_Input_Level},
    {504, &M::r_MASTER_AUDIO_Analog_In_Dest},
    {505, &M::r_MASTER_AUDIO_Analog_In_Level},
    {506, &M::r_MASTER_AUDIO_Analog_In_Mode},
    {507, &M::r_MASTER_AUDIO_Analog_In_Ns_Gate},
    {508, &M::r_MASTER_AUDIO_Analog_In_FX},
    {509, &M::r_MASTER_AUDIO_Analog_In_FX_Chain},
    {510, &M::r_MASTER_AUDIO_Analog_In_FX_Ctl},
    {511, &M::r_MASTER_AUDIO_Analog_In_FX_Dest},
    {512, &M::r_MASTER_AUDIO_Out_Pair_B_Mode},
    {513, &M::r_MASTER_AUDIO_Audio_Out_SM},
};

struct WriteRow {
    int number;
    Writer write;
};
// The NQ2 SE's write map; 80 to 90 store Tarvo SE fields and are read by no map of this model.
constexpr WriteRow kNqeWrites[] = {
    {4, &M::w_MASTER_MAIN_1_tune},
    {6, &M::w_MASTER_MAIN_1_transpose},
    {8, &M::w_MASTER_MAIN_2_VelocityMap},
    {10, &M::w_MASTER_MAIN_2_PressureMap},
    {12, &M::w_MASTER_MAIN_2_Intonation},
    {14, &M::w_MASTER_MAIN_2_IntonationKey},
    {20, &M::w_MASTER_MAIN_2_DrumRemap},
    {24, &M::w_MASTER_MAIN_1_ClockSource},
    {43, &M::w_MASTER_MIDI_Destination},
    {53, &M::w_MASTER_MIDI_ProgramChangeMode},
    {58, &M::w_MASTER_MIDI_SysexID},
    {59, &M::w_MASTER_MIDI_BankSelect},
    {60, &M::w_MASTER_MIDI_LocalKeyboard},
    {70, &M::w_MASTER_MAIN_1_FXMode},
    {80, &M::w_MASTER_TVL_OutClock},
    {81, &M::w_MASTER_TVL_ProgramTempo},
    {82, &M::w_MASTER_TVL_SoundSel},
    {83, &M::w_MASTER_TVL_SButtons},
    {84, &M::w_MASTER_TVL_DefaultSong},
    {85, &M::w_MASTER_TVL_RQ8Trig},
    {86, &M::w_MASTER_TVL_MultiContr},
    {87, &M::w_MASTER_TVL_AU_Level},
    {88, &M::w_MASTER_TVL_AU_FX},
    {89, &M::w_MASTER_TVL_AU_FXChain},
    {90, &M::w_MASTER_TVL_AU_Control},
    {103, &M::w_MASTER_EDIT_Display},
    {104, &M::w_MASTER_EDIT_ShowControllers},
    {105, &M::w_MASTER_POWER_AutoPowerOff},
    {106, &M::w_MASTER_POWER_PowerOfftime},
    {107, &M::w_MASTER_EDIT_AudioInput},
    {109, &M::w_MASTER_MAIN_1_OutpairBmode},
    {110, &M::w_MASTER_MAIN_1_AudioOutSM},
    {111, &M::w_MASTER_MAIN_1_Multicontrollers},
    {204, &M::w_MASTER_MAIN_2_PedalNoise},
    {205, &M::w_MASTER_EDIT_UserType},
    {206, &M::w_MASTER_MAIN_2_SW1A},
    {207, &M::w_MASTER_MAIN_2_SW2A},
    {208, &M::w_MASTER_MAIN_2_p208},
    {209, &M::w_MASTER_MAIN_2_p209},
    {210, &M::w_MASTER_MAIN_2_p210},
    {211, &M::w_MASTER_MAIN_2_RotaryOverride},
    {301, &M::w_MASTER_MIDI_ChangeMultis},
    {400, &M::w_MASTER_TEMPO_bpm},
    {401, &M::w_MASTER_TEMPO_fraction},
};

// Linear search that returns the first match, so a number should stand once per table. Null tells
// the caller to try the next source.
template <typename Row, size_t N> const Row* findRow(const Row (&rows)[N], int number) {
    for (const auto& r : rows)
        if (r.number == number)
            return &r;
    return nullptr;
}

// Both ends belong to the run.
bool inRun(int n, int first, int last) {
    return n >= first && n <= last;
}

// Effect settings reached by parameter number in every model's map.
bool isEffectNumber(int n) {
    // The odd numbers 205 to 211 are left out of the run because the maps use them for master
    // settings, such as 207 for the second switch.
    if (n == 189 || (inRun(n, 191, 203) && n % 2) || n == 213 || n == 215 || n == 217)
        return true;
    if ((inRun(n, 231, 279) && n % 2) || inRun(n, 282, 284))
        return true;
    // Five groups of 16 consecutive numbers, one number per channel: 3305 is channel index 5 of
    // the 3300 group.
    for (int first : {3000, 3100, 3200, 3300, 3400})
        if (inRun(n, first, first + 15))
            return true;
    switch (n) {
    case 3162:
    case 3164:
    case 3167:
    case 3169:
    case 3171:
    case 3173:
    case 3174:
    case 3175:
        return true;
    default:
        return false;
    }
}

// Signed words of the effect block; the parameter is the offset of the low byte.
bool isEffectWord(int n) {
    // Takes a block offset as well as a parameter number, since StoreFX calls it with offsets. The
    // odd numbers 231, 233, 235 and 239 are missing because they are single bytes.
    return (inRun(n, 191, 217) && n % 2) || n == 237 || (inRun(n, 241, 279) && n % 2);
}

// Takes only the sign from the high byte, so the result lies between -256 and 255. The bytes FF F6
// give 246 - 256 = -10.
int64_t signedByHigh(int high, int low) {
    return high < 128 ? low : low - 256;
}

} // namespace

// These sizes hold until a dump replaces the whole block with one of its own length, which is why
// readField and writeField check the size on each access.
MasterClass::MasterClass() : DAT_M(200), DAT_F(500), V(201, 0), DAT_E(1000), DAT_MESS(200) {}

// ---------------------------------------------------------------- dumps

namespace {

MemoryBlock unpackPayload(const QByteArray& payload) {
    return MIDI_codec_Module::Data_Unpack(MemoryBlock::fromByteArray(payload));
}

} // namespace

void MasterClass::SetMM(const QByteArray& payload) {
    Master_MIDI = payload;
    DAT_M = unpackPayload(payload);
}

void MasterClass::SetFX(const QByteArray& payload) {
    FXData = payload;
    DAT_F = unpackPayload(payload);
    emit ModelNotifications::instance().masterBlockChanged(ModelNotifications::MasterBlock::Effects);
}

void MasterClass::setEDIT(const QByteArray& payload) {
    DAT_E = unpackPayload(payload);
    // Bytes 2 and 3 hold the number of the current multi. A shorter block leaves CUR_MULTI as it
    // was.
    if (DAT_E.size() >= 4)
        Declaration_Module::CUR_MULTI = DAT_E.uint16BE(2);
}

void MasterClass::SetMESS(const QByteArray& payload) {
    DAT_MESS = unpackPayload(payload);
}

// Fills the mixer state from VolpData, which the caller must have set before. Each channel has a
// record of 8 values: for channel index i, 8i+2 and 8i+3 are the program number, high byte first,
// then come enable, pan and volume. Returns false with nothing changed when the dump is too short.
bool MasterClass::UnpackVolp() {
    // 16 records of 8 bytes must have arrived; the decoder pads with zeros.
    const int64_t septets = VolpData.size() - (VolpData.endsWith('\xF7') ? 1 : 0);
    // Each septet carries 7 bits, so 128 bytes need 147 of them: 147 * 7 / 8 is 128, while 146 * 7
    // / 8 is 127 and is refused. A closing F7 is not data and is not counted.
    if (septets * 7 / 8 < 128) {
        Platform::LogError("master", "mixer volume dump shorter than 16 channels refused");
        return false;
    }
    V = MIDI_codec_Module::Data_DeCode(VolpData, 1);
    // Pan and volume arrive as signed bytes.
    const auto signedAt = [this](int k) { return V[size_t(k)] > 127 ? V[size_t(k)] - 256 : V[size_t(k)]; };
    for (int i = 0; i < 16; ++i) {
        const int64_t program = V[size_t(8 * i + 2)] * 256 + V[size_t(8 * i + 3)];
        // A program number above 8191 leaves the channel's program alone, but the record's enable,
        // pan and volume are still taken over.
        if (program <= 8191) {
            // The old number has to be read before it is overwritten, as ChannelPrograms::Changed
            // is told which program the channel held before.
            const int before = Declaration_Module::CUR_Prg[size_t(i)];
            Declaration_Module::CUR_Prg[size_t(i)] = int(program);
            // The channel's edit program becomes the program the channel holds.
            ChannelPrograms::Changed(i, before);
        } else
            Platform::LogError("master", "mixer volume dump names a program outside the store");
        // Sent for each channel, also when its program number was refused, and after CUR_Prg is
        // set, because ChannelProgramOf reads the number from there.
        emit ModelNotifications::instance().channelCaptionChanged(
            i, ChannelProgramOf(i), ModelNotifications::CaptionChange::MixerDump);
        MasterEnable[size_t(i)] = V[size_t(8 * i + 4)];
        MasterPan[size_t(i)] = signedAt(8 * i + 5);
        MasterVolume[size_t(i)] = signedAt(8 * i + 6);
    }
    // Runs after the loop so that the current channel is selected with the program this dump has
    // just given it. A current channel outside 0 to 15 selects nothing.
    if (Win_Manage_Module::NQ1_Mode == 0) {
        const int channel = Declaration_Module::CUR_CHANNEL;
        if (channel >= 0 && channel < 16)
            NQ1_Program_Setup_Module::Select_Prg_Program(channel,
                                                         Declaration_Module::CUR_Prg[size_t(channel)]);
    }
    // Comes last and once, when the enable, pan and volume values of all 16 channels are in place.
    emit ModelNotifications::instance().masterBlockChanged(ModelNotifications::MasterBlock::Mixer);
    return true;
}

// Without a store, or without a stored program of that number, the number is still returned, with
// an empty name and false for the last field.
ModelNotifications::ChannelProgram MasterClass::ChannelProgramOf(int channel) {
    const int64_t program = Declaration_Module::CUR_Prg.at(size_t(channel));
    auto store = Declaration_Module::NQ1OBJ;
    const ObjProgramClass* stored = store ? StoredObjectLookup::Program(*store, program) : nullptr;
    return {program, stored ? stored->Name() : QByteArray(), stored && stored->RQ8on()};
}

// Packs the decoded block, so the result contains the changes written since the dump arrived.
// FXData still holds the payload as SetFX received it.
QByteArray MasterClass::PackFX() const {
    return MIDI_codec_Module::Data_Pack(DAT_F).toByteArray();
}

// Masking with FFFF stores a negative value in two's complement: -10 becomes FF F6. A word that
// does not fit entirely in the block is skipped without a message.
void MasterClass::setInt16(MemoryBlock& block, int64_t off, int64_t v) {
    if (off >= 0 && off + 2 <= block.size())
        block.setUInt16BE(off, int(v & 0xFFFF));
}

// For values from 0 up this stores the same bytes as setInt16. The division rounds towards zero,
// so a negative value comes out differently: -1 is stored as 00 FF and not as FF FF. Signed values
// therefore go through setInt16.
void MasterClass::setUInt16(MemoryBlock& block, int64_t off, int64_t v) {
    if (off < 0 || off + 2 > block.size())
        return;
    const int64_t high = v / 256;
    block.setByte(off, int(high & 0xFF));
    block.setByte(off + 1, int((v - 256 * high) & 0xFF));
}

// ---------------------------------------------------------------- fields

const MemoryBlock& MasterClass::block(Block b) const {
    switch (b) {
    case Block::M:
        return DAT_M;
    case Block::E:
        return DAT_E;
    case Block::F:
        return DAT_F;
    case Block::S:
        break;
    }
    // Reached by Block::S, which leaves the switch by break, so the function has a return on every
    // path.
    return DAT_MESS;
}

MemoryBlock& MasterClass::block(Block b) {
    // The cast only removes the const that as_const added one step before; the object itself is
    // not const here.
    return const_cast<MemoryBlock&>(std::as_const(*this).block(b));
}

// Turns one or two raw bytes at off into the value the r parameter describes. A field that does
// not fit in the block reads as 0.
int64_t MasterClass::readField(Block b, int64_t off, Read r) const {
    const MemoryBlock& blk = block(b);
    // Lists the one-byte kinds; everything else is a big-endian word. A new one-byte kind has to
    // be added here, or a field at the last byte of a block would fail the size check and read as
    // 0.
    const bool word = r != Read::Byte && r != Read::FxDest && r != Read::UsbLevel && r != Read::AnalogLevel &&
                      r != Read::Flag && r != Read::Bit1;
    if (off < 0 || off + (word ? 2 : 1) > blk.size())
        return 0; // a short dump left this field out
    const int hi = blk.byteAt(off);
    const int lo = word ? blk.byteAt(off + 1) : 0;
    const int64_t u16 = hi * 256 + lo;
    switch (r) {
    case Read::Byte:
        return hi;
    case Read::LowSigned:
        return signedByHigh(hi, lo);
    case Read::U16:
        return u16;
    case Read::S16:
        return u16 >= 32768 ? u16 - 65536 : u16;
    case Read::Switch: {
        // A word becomes its position in the code table: 66 gives 1 and 65535 gives -1. A code
        // outside the table is returned as it is, so a result above 8 is a raw code.
        const int i = u16 == 65535 ? -1 : indexOf(kSwitchCodes, u16);
        return i == -2 ? u16 : i;
    }
    case Read::Cont1:
    case Read::Cont2: {
        const int i = u16 == 65535 ? -1 : indexOf(kContCodes, u16);
        // The two kinds differ only for a code outside the table: 64 stays 64 for Cont1 and
        // becomes 0 for Cont2, the same result as code 1.
        return i != -2 ? i : (r == Read::Cont1 ? u16 : 0);
    }
    case Read::Power: {
        const int i = indexOf(kPowerCodes, u16);
        // 60 minutes gives index 2. An unknown time gives 0, like 15 minutes.
        return i > 0 ? i : 0;
    }
    case Read::Pressure:
        return hi == 255 ? -1 : u16;
    case Read::DestA:
        // Four destinations share one word: bits 0-1 are A, 2-3 are B, 4-5 are USB and 6-8 are
        // analog. 374 is 2 + 4 * 1 + 16 * 3 + 64 * 5, so the four cases return 2, 1, 3 and 5.
        return u16 % 4;
    case Read::DestB:
        return (u16 % 16) / 4;
    case Read::DestUSB:
        return (u16 % 64) / 16;
    case Read::DestAnalog:
        // The remainder by 512 drops bit 9, which is bit 1 of the high byte and belongs to FxDest.
        return (u16 % 512) / 64;
    case Read::FxDest:
    case Read::Bit1:
        return (hi / 2) % 2;
    case Read::UsbLevel:
        // Any byte but 0 is negative: 250 gives -6.
        return hi == 0 ? 0 : hi - 256;
    case Read::AnalogLevel:
        // Bytes up to 10 are positive levels and all others negative: 10 stays 10, 250 gives -6.
        return hi <= 10 ? hi : hi - 256;
    case Read::Flag:
        return hi != 0 ? 1 : 0;
    }
    return 0;
}

void MasterClass::writeField(Block b, int64_t off, Write w, int64_t v) {
    MemoryBlock& blk = block(b);
    // The one-byte kinds of writing; the rest need two bytes. A field that does not fit is left
    // out silently, so callers are not told.
    const bool word = w != Write::Byte && w != Write::FxDest && w != Write::Flag && w != Write::Times2;
    if (off < 0 || off + (word ? 2 : 1) > blk.size())
        return;
    switch (w) {
    case Write::Byte:
        blk.setByte(off, int(v & 0xFF));
        break;
    case Write::SInt16:
        setInt16(blk, off, v);
        break;
    case Write::UInt16:
        setUInt16(blk, off, v);
        break;
    case Write::Switch:
        // v is an index, not a code: 1 stores 66, -1 stores 65535, and other values outside 0 to 8
        // store 0.
        setUInt16(blk, off, codeOf(kSwitchCodes, v));
        break;
    case Write::Cont:
        setUInt16(blk, off, codeOf(kContCodes, v));
        break;
    case Write::Power:
        setUInt16(blk, off, v >= 0 && v <= 5 ? kPowerCodes[v] : 0);
        break;
    case Write::SignFill:
        // Low byte first by value, then a high byte that only repeats the sign: -10 is stored as
        // FF F6, which Read::LowSigned turns back into -10.
        blk.setByte(off + 1, int(v & 0xFF));
        blk.setByte(off, v < 0 ? 255 : 0);
        break;
    case Write::Pressure:
        // Any negative value is stored as FF FF, and Read::Pressure returns -1 for it.
        if (v < 0) {
            blk.setByte(off, 255);
            blk.setByte(off + 1, 255);
        } else {
            setUInt16(blk, off, v);
        }
        break;
    case Write::DestA:
    case Write::DestB:
    case Write::DestUSB:
    case Write::DestAnalog: {
        // Takes the 9 destination bits apart, replaces one part and joins them again. With 374
        // stored, writing 2 to B gives 2 + 4 * 2 + 48 + 320 = 378, or 01 7A. v is not masked to
        // its part, so it must be 0 to 3, or 0 to 7 for analog; a larger one would carry into the
        // next destination.
        const int64_t x = (blk.byteAt(off) % 2) * 256 + blk.byteAt(off + 1);
        int64_t a = x % 4, bb = (x % 16) / 4, usb = (x % 64) / 16, analog = x / 64;
        (w == Write::DestA ? a : w == Write::DestB ? bb : w == Write::DestUSB ? usb : analog) = v;
        const int64_t n = (a + 4 * bb + 16 * usb + 64 * analog) & 0x1FF;
        // Bit 8 only: bit 1 of the same byte is the analog input effect destination.
        blk.setByte(off, (blk.byteAt(off) & 0xFE) | int(n >> 8));
        blk.setByte(off + 1, int(n & 0xFF));
        break;
    }
    case Write::FxDest: {
        const int byte = blk.byteAt(off);
        // Clears bit 1 and adds it again from v, so the other bits, among them bit 8 of the
        // destination word, stay. v must be 0 or 1: with byte 3, writing 0 leaves 1.
        blk.setByte(off, int((byte - 2 * ((byte / 2) % 2) + 2 * v) & 0xFF));
        break;
    }
    case Write::Flag:
        blk.setByte(off, v != 0 ? 1 : 0);
        break;
    case Write::Times2:
        // Stores the doubled value in 8 bits: 3 becomes 6 and -3 becomes 250.
        blk.setByte(off, int((v * 2) & 0xFF));
        break;
    }
}

void MasterClass::w_MASTER_TEMPO_bpm(int64_t v) {
    // The tempo is one word in hundredths, so the stored fraction has to be read and put back: 120
    // over a stored 9875 gives 12000 + 75 = 12075.
    set_M_uInt16(25, v * 100 + readField(Block::M, 25, Read::U16) % 100);
}

void MasterClass::w_MASTER_TEMPO_fraction(int64_t v) {
    // Keeps the whole beats and replaces the last two digits: 50 over 12075 gives 12050. v must be
    // 0 to 99, as more would change the beats.
    set_M_uInt16(25, (readField(Block::M, 25, Read::U16) / 100) * 100 + v);
}

// ---------------------------------------------------------------- maps

int64_t MasterClass::readMap(Model model, int number) const {
    // The model's own table is tried first and the common one only when it has no row for the
    // number.
    const ReadRow* row = nullptr;
    switch (model) {
    case Model::NQE:
    case Model::NQ2:
    case Model::TVO:
        row = findRow(kNqReads, number);
        break;
    case Model::TVL:
        row = findRow(kTvlReads, number);
        break;
    case Model::TK3:
        row = findRow(kTk3Reads, number);
        break;
    case Model::W51:
        row = findRow(kW51Reads, number);
        break;
    }
    if (!row)
        row = findRow(kCommonReads, number);
    if (row)
        return (this->*row->read)();
    // Effect numbers come last because they overlap with table rows: 241 and 243 are effect
    // settings, yet on the W51 they have rows of their own and never get here. An unknown number
    // reads as 0.
    return isEffectNumber(number) ? r_MASTER_FX(number) : 0;
}

// A number with neither a row nor an effect setting is ignored. The channel allocations 3000 to
// 3015 pass to w_MASTER_FX, which does not store them.
void MasterClass::write_Master_NQE(int number, int64_t v) {
    if (const auto* row = findRow(kNqeWrites, number))
        (this->*row->write)(v);
    else if (isEffectNumber(number))
        w_MASTER_FX(number, v);
}

// Chooses the message type by parameter number. The two tempo halves, 400 and 401, each have a
// type of their own, and a number in none of the groups uses the type the caller gives as
// lastStep.
MasterClass::Sender MasterClass::XPM_Route(int n, Sender lastStep) {
    if (n == 42 || n == 43 || n == 45 || inRun(n, 47, 53) || n == 55 || inRun(n, 57, 60) || n == 62)
        return Sender::MstMIDI;
    if (inRun(n, 2, 6) || n == 8 || n == 10 || n == 12 || n == 14 || n == 16 || inRun(n, 18, 22) || n == 24 ||
        n == 26 || inRun(n, 29, 34) || n == 36 || n == 40 || n == 70)
        return Sender::MstComm;
    if (n == 400)
        return Sender::AnyTempo;
    if (n == 401)
        return Sender::AnyFraction;
    return lastStep;
}

namespace {

bool sendMaster(const MasterClass::EditMessage& m) {
    return ModelOutbound::current().sendEdit(m);
}

} // namespace

bool MasterClass::sendXpm(Sender lastStep, int number, int64_t v) {
    EditMessage m;
    m.sender = XPM_Route(number, lastStep);
    m.number = number;
    m.value = v;
    return sendMaster(m);
}

// ---------------------------------------------------------------- effects

namespace {

// Effect settings kept at one place of the block: a byte, or an unsigned word.
struct FxPlace {
    int64_t off;
    bool word;
};

// Finds settings that need no sign handling; nullopt sends the caller on to the signed words and
// allocations. For the send points only the low byte is the value: 3105 has its word at 98 + 10 =
// 108, so the place is byte 109.
std::optional<FxPlace> fxPlace(int n) {
    switch (n) {
    case 189:
    case 231:
    case 233:
    case 235:
    case 239:
    case 282:
    case 283:
    case 284:
        return FxPlace{n, false};
    case 3162:
    case 3164:
        return FxPlace{n - 3000, true};
    case 3167:
    case 3169:
    case 3171:
    case 3173:
    case 3174:
    case 3175:
        return FxPlace{n - 3000, false};
    default:
        break;
    }
    // The send points: the low byte of the channel's word.
    if (inRun(n, 3100, 3115) || inRun(n, 3200, 3215))
        return FxPlace{*MasterClass::FxOffsetOf(n) + 1, false};
    return std::nullopt;
}

// The signed channel words of 3300 to 3315 and 3400 to 3415; -1 for other numbers.
int64_t channelWordOffset(int n) {
    // The dereference is sound because FxOffsetOf has a result for all numbers of both runs.
    if (inRun(n, 3300, 3315) || inRun(n, 3400, 3415))
        return *MasterClass::FxOffsetOf(n);
    return -1;
}

} // namespace

// Maps a parameter number to its place in the effect block. The channel groups do not lie in
// number order: the 3300 and 3400 words come before those of 3100 and 3200. 3305 gives 34 + 10 =
// 44. Channel words give the offset of the high byte, while the signed words between 191 and 279
// give that of the low byte, and StoreFX expects exactly this.
std::optional<int> MasterClass::FxOffsetOf(int n) {
    if (inRun(n, 3000, 3015))
        return 2 + n - 3000;
    if (inRun(n, 3300, 3315))
        return 34 + 2 * (n - 3300);
    if (inRun(n, 3400, 3415))
        return 66 + 2 * (n - 3400);
    if (inRun(n, 3100, 3115))
        return 98 + 2 * (n - 3100);
    if (inRun(n, 3200, 3215))
        return 130 + 2 * (n - 3200);
    if (n == 3162 || n == 3164 || n == 3167 || n == 3169 || n == 3171 || inRun(n, 3173, 3175))
        return n - 3000;
    if (inRun(n, 189, 284) && isEffectNumber(n))
        return n;
    return std::nullopt;
}

int64_t MasterClass::r_MASTER_FX(int n) const {
    auto byte = [this](int64_t off) { return readField(Block::F, off, Read::Byte); };
    if (const auto place = fxPlace(n))
        return readField(Block::F, place->off, place->word ? Read::U16 : Read::Byte);
    if (isEffectWord(n)) {
        // A signed word of -256 to 255: any high byte but 0 means negative.
        const int64_t high = byte(n - 1), low = byte(n);
        return high == 0 ? low : low - 256;
    }
    if (inRun(n, 3000, 3015)) {
        // The allocation is the sum of two bytes 16 apart, unless the first is 0. For channel
        // index 3 these are bytes 5 and 21: 4 and 2 give 6, 0 and 2 give 0.
        const int64_t a = byte(2 + n - 3000);
        return a == 0 ? 0 : a + byte(18 + n - 3000);
    }
    // Any negative channel word reads as -1 whatever its low byte holds; otherwise the low byte
    // alone is the value.
    if (const int64_t off = channelWordOffset(n); off >= 0)
        return byte(off) < 128 ? byte(off + 1) : -1;
    return 0;
}

void MasterClass::w_MASTER_FX(int n, int64_t v) {
    if (const auto place = fxPlace(n)) {
        if (place->word)
            set_F_uInt16(place->off, v);
        else
            writeField(Block::F, place->off, Write::Byte, v);
        return;
    }
    // n is the offset of the low byte, so the word starts one byte earlier.
    if (isEffectWord(n))
        set_F_Int16(n - 1, v);
    else if (const int64_t off = channelWordOffset(n); off >= 0)
        set_F_Int16(off, v);
    // 3000 + ch: the allocation is stored and sent through UpdFX.
}

// Takes a block offset, not a parameter number. The value is stored before it is sent and stays
// stored when SendFX returns false.
bool MasterClass::UpdFX(int offset, int64_t v) {
    StoreFX(offset, v);
    return SendFX(offset, v);
}

void MasterClass::StoreFX(int offset, int64_t v) {
    auto setByte = [this](int64_t off, int64_t value) { writeField(Block::F, off, Write::Byte, value); };
    if (offset == 162 || offset == 164) {
        set_F_uInt16(offset, v);
    } else if (inRun(offset, 34, 96)) {
        // All negative values become -1, stored as FF FF, the one negative value r_MASTER_FX
        // returns for these words.
        set_F_Int16(offset, v < 0 ? -1 : v);
    } else if (inRun(offset, 98, 160)) {
        // The high byte is cleared so that the word equals its low byte, where the send point is
        // read.
        setByte(offset, 0);
        setByte(offset + 1, v);
    } else if (isEffectWord(offset)) {
        // offset is the low byte here, so the sign goes into the byte before it: -10 stores FF at
        // offset - 1 and 246 at offset.
        setByte(offset - 1, v < 0 ? 0xFF : 0);
        setByte(offset, v < 0 ? v + 256 : v);
    } else {
        // Single-byte settings (189, 231, 233, 235, 239, 282 to 284 and the
        // allocation) change their own byte and never the one before it.
        setByte(offset, v);
    }
}

// Builds the message for one block offset and returns false when the offset has none. The value
// goes out as given, not as StoreFX may have changed it.
bool MasterClass::SendFX(int offset, int64_t v) {
    EditMessage m;
    m.number = offset;
    m.value = v;
    m.sender = Sender::MstFX;
    if (inRun(offset, 2, 17)) {
        m.a2 = 1;
        m.a3 = offset - 2;
        m.a4 = 0;
    } else if (inRun(offset, 34, 160) && !inRun(offset, 65, 65) && !inRun(offset, 97, 97) &&
               !inRun(offset, 129, 129)) {
        static constexpr int firsts[] = {34, 66, 98, 130};
        // Searches from the last group down and stops at the latest at 34, which the range check
        // guarantees. For offset 108, k goes from 3 to 2, so a3 is (108 - 98) / 2 = channel index
        // 5 and a4 is 4.
        int k = 3;
        while (offset < firsts[k])
            --k;
        m.a2 = 1;
        m.a3 = (offset - firsts[k]) / 2;
        m.a4 = 2 + k;
    } else if (offset == 162 || offset == 164) {
        m.a4 = offset == 162 ? 0 : 1;
    } else if (offset == 167 || offset == 169 || offset == 171 || offset == 173 || offset == 174 ||
               offset == 175) {
        static constexpr int offsets[] = {167, 169, 171, 173, 174, 175};
        // The position in the list continues the numbering after 162 and 164, which take 0 and 1:
        // offset 171 is at position 2 and gives 4.
        m.a4 = 2 + int(std::find(std::begin(offsets), std::end(offsets), offset) - std::begin(offsets));
    } else if (inRun(offset, 218, 279)) {
        m.sender = Sender::MstCOMP;
    } else if (inRun(offset, 282, 284)) {
        m.sender = Sender::MstCERoute;
    } else {
        return false; // 189 to 217 and offsets outside the block's settings send nothing
    }
    return sendMaster(m);
}
