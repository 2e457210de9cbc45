/*
 * Holds the raw setting blocks an instrument sends and gives typed access to them by fixed byte
 * offset. Named accessors pairing a block, an offset and a codec go through readField and
 * writeField, so one stored byte can serve several settings. Access by parameter number goes
 * through per-model functions instead, with readMap behind the reads and sendXpm behind the sends.
 * Effect settings have two address forms, the parameter number and the byte offset, with
 * FxOffsetOf converting the first to the second. A block must be filled from a received dump
 * before its fields mean anything.
 */
#pragma once

#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "platform/MemoryBlock.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The instrument's global settings as it last sent them: the main and MIDI
// block (part 0), the effect block (part 1), the edit block (part 2), the
// mixer volume dump (part 3) and a block of the sibling models (part 5).
// Settings are read, stored and sent by master parameter number. A field
// that a short dump left outside its block reads 0 and is never written.
class MasterClass {
public:
    // The senders of master edit messages (MstMIDI to MstCERoute). A message
    // carries the parameter number or effect byte offset, and for MstFX the
    // group, index and item in a2, a3 and a4.
    using Sender = ModelOutbound::Sender;
    using EditMessage = ModelOutbound::EditMessage;

    // Tells readMap which number-to-field map to use. The same parameter number may stand for a
    // different field under another model, so a number is meaningful only together with its model.
    enum class Model { NQE, NQ2, TVO, TVL, TK3, W51 };

    MasterClass();

    // MidiArrived tests nothing but whether this is empty, so putting any bytes here makes the
    // main block count as received, and clearing it undoes that.
    QByteArray Master_MIDI;
    // set_M_Int16 and set_M_uInt16 write straight into this block at a raw byte offset.
    MemoryBlock DAT_M;
    MemoryBlock DAT_F;
    QByteArray FXData;
    std::vector<int> V;
    MemoryBlock DAT_E;
    QByteArray VolpData;
    // Each array has 17 slots, one more than the 16 records UnpackVolp asks for, so valid indexes
    // run from 0 to 16. All slots start at 0, so a zero here does not prove that a mixer dump was
    // unpacked.
    std::array<int64_t, 17> MasterVolume{}, Pan{}, Enable{}, MasterPan{}, MasterEnable{}, MasterAux1FX{},
        MasterAux1Out{}, MasterAux1pp{}, MasterAux2FX{}, MasterAux2pp{}, MasterAux2Out{}, MasterAux1Lev{},
        MasterAux2Lev{};
    // Kept as a plain member and not as a byte in a dump block, so it has a usable value of 32
    // before anything is received.
    int64_t ContrastValue = 32;
    MemoryBlock DAT_MESS;

    // Received dumps (the payload after the status byte, F7 included).
    void SetMM(const QByteArray& payload);
    // Whether the instrument has sent its main and MIDI block.
    bool MidiArrived() const { return !Master_MIDI.isEmpty(); }
    void SetFX(const QByteArray& payload);
    void setEDIT(const QByteArray& payload);
    void SetMESS(const QByteArray& payload);
    // Spreads VolpData over the channels; false (nothing changed) when it holds fewer than 16 records.
    bool UnpackVolp();
    // The program the channel's button names: its number and stored name.
    static ModelNotifications::ChannelProgram ChannelProgramOf(int channel);
    // Const, so packing leaves the stored effect data as it is, and the caller gets a QByteArray
    // of its own.
    QByteArray PackFX() const;

    // These six setters take a raw byte offset, not a parameter number, and skip the Read and
    // Write codecs. The caller picks the signed or unsigned form to suit the field. There is no
    // such setter for the S block, which is reached through the named accessors.
    void set_F_Int16(int64_t off, int64_t v) { setInt16(DAT_F, off, v); }
    void set_M_Int16(int64_t off, int64_t v) { setInt16(DAT_M, off, v); }
    void set_E_Int16(int64_t off, int64_t v) { setInt16(DAT_E, off, v); }
    void set_F_uInt16(int64_t off, int64_t v) { setUInt16(DAT_F, off, v); }
    void set_M_uInt16(int64_t off, int64_t v) { setUInt16(DAT_M, off, v); }
    void set_E_uInt16(int64_t off, int64_t v) { setUInt16(DAT_E, off, v); }

    // By parameter number; this build forwards to the NQ2 SE's maps.
    int64_t read_Master(int number) const { return read_Master_NQE(number); }
    // read_Master, write_Master and Upd_XPM must forward to the same model. If only one were
    // switched, a number would be read from one map and stored or sent by another.
    void write_Master(int number, int64_t v) { write_Master_NQE(number, v); }
    // Passes on the result of sendXpm unchanged, so the caller can tell from it how the send went.
    bool Upd_XPM(int number, int64_t v) { return Upd_XPM_NQE(number, v); }
    // The six readers differ only in the Model they hand to readMap, so a change to how numbers
    // are looked up belongs there and not here.
    int64_t read_Master_NQE(int number) const { return readMap(Model::NQE, number); }
    int64_t read_Master_NQ2(int number) const { return readMap(Model::NQ2, number); }
    int64_t read_Master_TVO(int number) const { return readMap(Model::TVO, number); }
    int64_t read_Master_TVL(int number) const { return readMap(Model::TVL, number); }
    int64_t read_Master_TK3(int number) const { return readMap(Model::TK3, number); }
    int64_t read_Master_W51(int number) const { return readMap(Model::W51, number); }
    // The one per-model writer with work to do, and the one write_Master reaches. It returns
    // nothing, so a caller gets no sign of whether a number was accepted.
    void write_Master_NQE(int number, int64_t v);
    // The sibling models store nothing by number.
    void write_Master_NQ2(int, int64_t) {}
    // The empty body drops the value without a report, so read_Master_TVO gives the same answer
    // after this call as before it.
    void write_Master_TVO(int, int64_t) {}
    void write_Master_TVL(int, int64_t) {}
    void write_Master_TK3(int, int64_t) {}
    void write_Master_W51(int, int64_t) {}
    // NQE, NQ2, TVO and W51 all hand the same last-step sender to sendXpm, so these four calls do
    // the same thing for the same number and value.
    bool Upd_XPM_NQE(int number, int64_t v) { return sendXpm(Sender::MstTarvoTVO, number, v); }
    bool Upd_XPM_NQ2(int number, int64_t v) { return sendXpm(Sender::MstTarvoTVO, number, v); }
    bool Upd_XPM_TVO(int number, int64_t v) { return sendXpm(Sender::MstTarvoTVO, number, v); }
    bool Upd_XPM_W51(int number, int64_t v) { return sendXpm(Sender::MstTarvoTVO, number, v); }
    // TVL and TK3 each bring a last-step sender of their own. The difference shows only for
    // numbers that XPM_Route does not assign to another sender.
    bool Upd_XPM_TVL(int number, int64_t v) { return sendXpm(Sender::MstTarvoTVL, number, v); }
    bool Upd_XPM_TK3(int number, int64_t v) { return sendXpm(Sender::MstTarvoTK3, number, v); }
    // The sender a number goes to, the model's last-step sender for the rest.
    static Sender XPM_Route(int number, Sender lastStep);

    // Effect settings by parameter number, and by byte offset with sending.
    int64_t r_MASTER_FX(int number) const;
    // Takes a parameter number, while UpdFX, StoreFX and SendFX take a byte offset. Both are plain
    // integers, so the compiler will not catch one passed in place of the other.
    void w_MASTER_FX(int number, int64_t v);
    // To store and send a setting known by number, call FxOffsetOf first and go on only if the
    // optional holds a value. An empty result means there is no offset to pass here.
    bool UpdFX(int offset, int64_t v);
    // Its two halves: the bytes at the offset, and the offset's edit message.
    void StoreFX(int offset, int64_t v);
    // Use this alone when the bytes are already stored and only the message is needed, and StoreFX
    // alone when the instrument should not be told.
    bool SendFX(int offset, int64_t v);
    // The byte offset UpdFX takes for effect setting `number`: a channel
    // row's word at its even offset (a send point's value is its low byte),
    // a chain row's or an effect value's own byte. Nothing for other numbers.
    static std::optional<int> FxOffsetOf(int number);

    // Tempo word at 25-26 of the main block: BPM x 100 + hundredths.
    int64_t r_MASTER_TEMPO_bpm() const { return readField(Block::M, 25, Read::U16) / 100; }
    // A stored word of 12050 gives 12050 / 100 = 120 BPM and 12050 % 100 = 50 hundredths. The
    // largest 16-bit word, 65535, gives 655 and 35, which is the upper limit of what the field can
    // hold.
    int64_t r_MASTER_TEMPO_Fraction() const { return readField(Block::M, 25, Read::U16) % 100; }
    // Whole BPM and hundredths share one word, so changing one must keep the other. Going from
    // 120.50 to 98 BPM with the hundredths kept means storing 98 x 100 + 50 = 9850.
    void w_MASTER_TEMPO_bpm(int64_t v);
    // Hundredths belong in 0 to 99. In this encoding 120 BPM with 150 hundredths would be 12150,
    // which reads back as 121 BPM and 50 hundredths.
    void w_MASTER_TEMPO_fraction(int64_t v);
    int64_t r_MASTER_EDIT_Contrast() const { return ContrastValue; }
    // Assigns the value as given, with no range check, and neither changes a dump block nor sends
    // a message.
    void w_MASTER_EDIT_Contrast(int64_t v) { ContrastValue = v; }
    // An alias: it returns the same edit block byte, 889, as r_MASTER_EDIT_UserType. It has no
    // setter of its own, so the value changes through the other accessors of that byte.
    int64_t r_MASTER_POWER_ShowParameter() const { return r_MASTER_EDIT_UserType(); }
    void e_XmitVelocityMap(int64_t) {}
    void Untitled1() {}

    // Field accessors.
    int64_t r_MASTER_MAIN_1_tune() const { return readField(Block::M, 3, Read::LowSigned); }
    // A reader and its writer must name the same block and offset, or a stored value would not be
    // read back. Their codecs may differ, as here, where LowSigned reads what SInt16 writes.
    void w_MASTER_MAIN_1_tune(int64_t v) { writeField(Block::M, 3, Write::SInt16, v); }
    int64_t r_MASTER_MAIN_1_transpose() const { return readField(Block::M, 7, Read::LowSigned); }
    void w_MASTER_MAIN_1_transpose(int64_t v) { writeField(Block::M, 7, Write::SInt16, v); }
    int64_t r_MASTER_MAIN_2_VelocityMap() const { return readField(Block::M, 10, Read::Byte); }
    void w_MASTER_MAIN_2_VelocityMap(int64_t v) { writeField(Block::M, 10, Write::Byte, v); }
    int64_t r_MASTER_MAIN_2_PressureMap() const { return readField(Block::M, 14, Read::Byte); }
    void w_MASTER_MAIN_2_PressureMap(int64_t v) { writeField(Block::M, 14, Write::Byte, v); }
    int64_t r_MASTER_MAIN_2_Intonation() const { return readField(Block::M, 15, Read::U16); }
    // A word's offset is that of its first byte, so this one takes bytes 15 and 16. It sits
    // directly after the pressure map at 14, and an offset one lower would overwrite that setting.
    void w_MASTER_MAIN_2_Intonation(int64_t v) { writeField(Block::M, 15, Write::UInt16, v); }
    int64_t r_MASTER_MAIN_2_IntonationKey() const { return readField(Block::M, 18, Read::Byte); }
    void w_MASTER_MAIN_2_IntonationKey(int64_t v) { writeField(Block::M, 18, Write::Byte, v); }
    int64_t r_MASTER_MAIN_2_DrumRemap() const { return readField(Block::M, 24, Read::Byte); }
    void w_MASTER_MAIN_2_DrumRemap(int64_t v) { writeField(Block::M, 24, Write::Byte, v); }
    int64_t r_MASTER_MAIN_1_ClockSource() const { return readField(Block::M, 28, Read::Byte); }
    void w_MASTER_MAIN_1_ClockSource(int64_t v) { writeField(Block::M, 28, Write::Byte, v); }
    int64_t r_MASTER_MAIN_1_OutpairBmode() const { return readField(Block::M, 44, Read::Byte); }
    void w_MASTER_MAIN_1_OutpairBmode(int64_t v) { writeField(Block::M, 44, Write::Byte, v); }
    int64_t r_MASTER_MIDI_Destination() const { return readField(Block::M, 47, Read::Byte); }
    void w_MASTER_MIDI_Destination(int64_t v) { writeField(Block::M, 47, Write::Byte, v); }
    int64_t r_MASTER_MIDI_ChangeMultis() const { return readField(Block::M, 53, Read::Byte); }
    void w_MASTER_MIDI_ChangeMultis(int64_t v) { writeField(Block::M, 53, Write::Byte, v); }
    int64_t r_MASTER_MIDI_ProgramChangeMode() const { return readField(Block::M, 57, Read::Byte); }
    void w_MASTER_MIDI_ProgramChangeMode(int64_t v) { writeField(Block::M, 57, Write::Byte, v); }
    int64_t r_MASTER_MIDI_SysexID() const { return readField(Block::M, 62, Read::Byte); }
    void w_MASTER_MIDI_SysexID(int64_t v) { writeField(Block::M, 62, Write::Byte, v); }
    int64_t r_MASTER_MIDI_BankSelect() const { return readField(Block::M, 63, Read::Byte); }
    void w_MASTER_MIDI_BankSelect(int64_t v) { writeField(Block::M, 63, Write::Byte, v); }
    int64_t r_MASTER_MIDI_LocalKeyboard() const { return readField(Block::M, 64, Read::Byte); }
    void w_MASTER_MIDI_LocalKeyboard(int64_t v) { writeField(Block::M, 64, Write::Byte, v); }
    int64_t r_MASTER_MAIN_1_FXMode() const { return readField(Block::M, 74, Read::Byte); }
    void w_MASTER_MAIN_1_FXMode(int64_t v) { writeField(Block::M, 74, Write::Byte, v); }
    int64_t r_MASTER_MAIN_1_Multicontrollers() const { return readField(Block::M, 78, Read::Byte); }
    void w_MASTER_MAIN_1_Multicontrollers(int64_t v) { writeField(Block::M, 78, Write::Byte, v); }
    // Uses a Power codec of its own in both directions. The automatic power-off byte follows at
    // 81, so this field must stay within bytes 79 and 80.
    int64_t r_MASTER_POWER_PowerOfftime() const { return readField(Block::M, 79, Read::Power); }
    void w_MASTER_POWER_PowerOfftime(int64_t v) { writeField(Block::M, 79, Write::Power, v); }
    int64_t r_MASTER_POWER_AutoPowerOff() const { return readField(Block::M, 81, Read::Byte); }
    void w_MASTER_POWER_AutoPowerOff(int64_t v) { writeField(Block::M, 81, Write::Byte, v); }
    int64_t r_MASTER_MAIN_1_AudioOutSM() const { return readField(Block::M, 82, Read::Byte); }
    void w_MASTER_MAIN_1_AudioOutSM(int64_t v) { writeField(Block::M, 82, Write::Byte, v); }
    // This field and the one at 88 are written with the same Cont codec but read with Cont1 and
    // Cont2. Keep the two readers apart when copying these lines.
    int64_t r_MASTER_MAIN_2_p209() const { return readField(Block::M, 86, Read::Cont1); }
    void w_MASTER_MAIN_2_p209(int64_t v) { writeField(Block::M, 86, Write::Cont, v); }
    int64_t r_MASTER_MAIN_2_p210() const { return readField(Block::M, 88, Read::Cont2); }
    void w_MASTER_MAIN_2_p210(int64_t v) { writeField(Block::M, 88, Write::Cont, v); }
    // The Switch fields lie two bytes apart, at 94, 96, 98 and 100, so an odd offset between them
    // would fall inside a neighbouring field.
    int64_t r_MASTER_MAIN_2_SW1A() const { return readField(Block::M, 94, Read::Switch); }
    void w_MASTER_MAIN_2_SW1A(int64_t v) { writeField(Block::M, 94, Write::Switch, v); }
    int64_t r_MASTER_MAIN_2_SW2A() const { return readField(Block::M, 96, Read::Switch); }
    void w_MASTER_MAIN_2_SW2A(int64_t v) { writeField(Block::M, 96, Write::Switch, v); }
    // Offset 98 is also read and written by the W51_SW1B and W51SW2A accessors with the same
    // codec, so a write through one of them shows up in the others.
    int64_t r_MASTER_MAIN_2_p208() const { return readField(Block::M, 98, Read::Switch); }
    void w_MASTER_MAIN_2_p208(int64_t v) { writeField(Block::M, 98, Write::Switch, v); }
    int64_t r_MASTER_MAIN_2_RotaryOverride() const { return readField(Block::M, 104, Read::Byte); }
    void w_MASTER_MAIN_2_RotaryOverride(int64_t v) { writeField(Block::M, 104, Write::Byte, v); }
    int64_t r_MASTER_MAIN_2_PedalNoise() const { return readField(Block::M, 105, Read::Byte); }
    void w_MASTER_MAIN_2_PedalNoise(int64_t v) { writeField(Block::M, 105, Write::Byte, v); }
    // Edit block fields lie far into the dump, so a short one can hold some and lack others. With
    // 880 bytes, this field at 857 is present, while the audio input at 885 reads 0 and ignores
    // writes.
    int64_t r_MASTER_EDIT_Display() const { return readField(Block::E, 857, Read::Byte); }
    void w_MASTER_EDIT_Display(int64_t v) { writeField(Block::E, 857, Write::Byte, v); }
    int64_t r_MASTER_EDIT_AudioInput() const { return readField(Block::E, 885, Read::Byte); }
    void w_MASTER_EDIT_AudioInput(int64_t v) { writeField(Block::E, 885, Write::Byte, v); }
    int64_t r_MASTER_EDIT_UserType() const { return readField(Block::E, 889, Read::Byte); }
    void w_MASTER_EDIT_UserType(int64_t v) { writeField(Block::E, 889, Write::Byte, v); }
    int64_t r_MASTER_EDIT_ShowControllers() const { return readField(Block::E, 890, Read::Byte); }
    void w_MASTER_EDIT_ShowControllers(int64_t v) { writeField(Block::E, 890, Write::Byte, v); }
    // Shares byte 30 with the W51 output clock accessors, which use the same codec under another
    // name.
    int64_t r_MASTER_TVL_OutClock() const { return readField(Block::M, 30, Read::Byte); }
    void w_MASTER_TVL_OutClock(int64_t v) { writeField(Block::M, 30, Write::Byte, v); }
    int64_t r_MASTER_TVL_DefaultSong() const { return readField(Block::M, 35, Read::U16); }
    void w_MASTER_TVL_DefaultSong(int64_t v) { writeField(Block::M, 35, Write::UInt16, v); }
    // The same byte, 78, as r_MASTER_MAIN_1_Multicontrollers, so the two names cannot hold
    // different values.
    int64_t r_MASTER_TVL_MultiContr() const { return readField(Block::M, 78, Read::Byte); }
    void w_MASTER_TVL_MultiContr(int64_t v) { writeField(Block::M, 78, Write::Byte, v); }
    // The signed word here covers bytes 884 and 885. Byte 885 is also used alone by the AudioInput
    // and Analog_In_Level accessors, so writing through those changes this reading too.
    int64_t r_MASTER_TVL_AU_Level() const { return readField(Block::E, 884, Read::S16); }
    void w_MASTER_TVL_AU_Level(int64_t v) { writeField(Block::E, 884, Write::SignFill, v); }
    int64_t r_MASTER_TVL_SoundSel() const { return readField(Block::E, 891, Read::Byte); }
    void w_MASTER_TVL_SoundSel(int64_t v) { writeField(Block::E, 891, Write::Byte, v); }
    int64_t r_MASTER_TVL_ProgramTempo() const { return readField(Block::E, 892, Read::Byte); }
    void w_MASTER_TVL_ProgramTempo(int64_t v) { writeField(Block::E, 892, Write::Byte, v); }
    int64_t r_MASTER_TVL_SButtons() const { return readField(Block::E, 893, Read::Byte); }
    void w_MASTER_TVL_SButtons(int64_t v) { writeField(Block::E, 893, Write::Byte, v); }
    int64_t r_MASTER_TVL_RQ8Trig() const { return readField(Block::E, 894, Read::Byte); }
    void w_MASTER_TVL_RQ8Trig(int64_t v) { writeField(Block::E, 894, Write::Byte, v); }
    // The effect block fields at 230, 237 and 246 are also reached by the Analog_In_FX accessors.
    // The chain word is read alike in both sets, while the bytes at 237 and 246 are read as Byte
    // here and as Flag there.
    int64_t r_MASTER_TVL_AU_FXChain() const { return readField(Block::F, 230, Read::U16); }
    void w_MASTER_TVL_AU_FXChain(int64_t v) { writeField(Block::F, 230, Write::UInt16, v); }
    int64_t r_MASTER_TVL_AU_FX() const { return readField(Block::F, 237, Read::Byte); }
    void w_MASTER_TVL_AU_FX(int64_t v) { writeField(Block::F, 237, Write::Byte, v); }
    int64_t r_MASTER_TVL_AU_Control() const { return readField(Block::F, 246, Read::Byte); }
    void w_MASTER_TVL_AU_Control(int64_t v) { writeField(Block::F, 246, Write::Byte, v); }
    int64_t r_MASTER_W_ShowZoneInfo() const { return readField(Block::S, 15, Read::Byte); }
    void w_MASTER_W_ShowZoneInfo(int64_t v) { writeField(Block::S, 15, Write::Byte, v); }
    int64_t r_MASTER_W_SongReChannel() const { return readField(Block::S, 39, Read::Byte); }
    void w_MASTER_W_SongReChannel(int64_t v) { writeField(Block::S, 39, Write::Byte, v); }
    int64_t r_MASTER_W_BlinkTempo() const { return readField(Block::S, 56, Read::Byte); }
    void w_MASTER_W_BlinkTempo(int64_t v) { writeField(Block::S, 56, Write::Byte, v); }
    int64_t r_MASTER_W_FM_Velocity() const { return readField(Block::S, 59, Read::Byte); }
    void w_MASTER_W_FM_Velocity(int64_t v) { writeField(Block::S, 59, Write::Byte, v); }
    int64_t r_MASTER_W_LoadPadsProg() const { return readField(Block::S, 74, Read::Byte); }
    void w_MASTER_W_LoadPadsProg(int64_t v) { writeField(Block::S, 74, Write::Byte, v); }
    int64_t r_MASTER_MAIN_2_PadVelocityMap() const { return readField(Block::M, 12, Read::Byte); }
    void w_MASTER_MAIN_2_PadVelocityMap(int64_t v) { writeField(Block::M, 12, Write::Byte, v); }
    int64_t r_MASTER_MIDI_W51_OutputClock() const { return readField(Block::M, 30, Read::Byte); }
    void w_MASTER_MIDI_W51_OutputClock(int64_t v) { writeField(Block::M, 30, Write::Byte, v); }
    int64_t r_MASTER_MIDI_W51_XmitVelocityMap() const { return readField(Block::M, 49, Read::Byte); }
    void w_MASTER_MIDI_W51_XmitVelocityMap(int64_t v) { writeField(Block::M, 49, Write::Byte, v); }
    int64_t r_MASTER_MIDI_W51_ProgramChange() const { return readField(Block::M, 52, Read::Byte); }
    void w_MASTER_MIDI_W51_ProgramChange(int64_t v) { writeField(Block::M, 52, Write::Byte, v); }
    int64_t r_MASTER_MAIN_2_W51_SW1B() const { return readField(Block::M, 98, Read::Switch); }
    void w_MASTER_MAIN_2_W51_SW1B(int64_t v) { writeField(Block::M, 98, Write::Switch, v); }
    int64_t r_MASTER_MAIN_2_W51_SW2B() const { return readField(Block::M, 100, Read::Switch); }
    void w_MASTER_MAIN_2_W51_SW2B(int64_t v) { writeField(Block::M, 100, Write::Switch, v); }
    // Has its own Pressure codec for reading and writing. The rotary override starts at 104, so
    // the field has bytes 102 and 103 at most.
    int64_t r_MASTER_MAIN_2_PressureOverride() const { return readField(Block::M, 102, Read::Pressure); }
    void w_MASTER_MAIN_2_PressureOverride(int64_t v) { writeField(Block::M, 102, Write::Pressure, v); }
    int64_t r_MASTER_MIDI_W51_XmitTransport() const { return readField(Block::E, 888, Read::Byte); }
    void w_MASTER_MIDI_W51_XmitTransport(int64_t v) { writeField(Block::E, 888, Write::Byte, v); }
    int64_t r_MASTER_MIDI_W51_ReceiveTransport() const { return readField(Block::E, 896, Read::Byte); }
    void w_MASTER_MIDI_W51_ReceiveTransport(int64_t v) { writeField(Block::E, 896, Write::Byte, v); }
    int64_t r_MASTER_MAIN_2_KeyVelocityMap() const { return readField(Block::E, 901, Read::Byte); }
    void w_MASTER_MAIN_2_KeyVelocityMap(int64_t v) { writeField(Block::E, 901, Write::Byte, v); }
    // Five destinations share offset 72 of this block: synth A, synth B, USB input, analog input
    // and the analog effect input. The codec alone tells them apart, so each writer has to keep
    // the other four settings intact, and a plain Byte write here would replace them all.
    int64_t r_MASTER_AUDIO_Synth_A_Dest() const { return readField(Block::S, 72, Read::DestA); }
    void w_MASTER_AUDIO_Synth_A_Dest(int64_t v) { writeField(Block::S, 72, Write::DestA, v); }
    int64_t r_MASTER_AUDIO_Synth_B_Dest() const { return readField(Block::S, 72, Read::DestB); }
    void w_MASTER_AUDIO_Synth_B_Dest(int64_t v) { writeField(Block::S, 72, Write::DestB, v); }
    int64_t r_MASTER_AUDIO_USB_Input_Dest() const { return readField(Block::S, 72, Read::DestUSB); }
    void w_MASTER_AUDIO_USB_Input_Dest(int64_t v) { writeField(Block::S, 72, Write::DestUSB, v); }
    int64_t r_MASTER_AUDIO_Analog_In_Dest() const { return readField(Block::S, 72, Read::DestAnalog); }
    void w_MASTER_AUDIO_Analog_In_Dest(int64_t v) { writeField(Block::S, 72, Write::DestAnalog, v); }
    int64_t r_MASTER_AUDIO_Analog_In_FX_Dest() const { return readField(Block::S, 72, Read::FxDest); }
    void w_MASTER_AUDIO_Analog_In_FX_Dest(int64_t v) { writeField(Block::S, 72, Write::FxDest, v); }
    int64_t r_MASTER_AUDIO_Analog_In_Mode() const { return readField(Block::S, 21, Read::Byte); }
    void w_MASTER_AUDIO_Analog_In_Mode(int64_t v) { writeField(Block::S, 21, Write::Byte, v); }
    int64_t r_MASTER_AUDIO_Analog_In_Ns_Gate() const { return readField(Block::S, 75, Read::Byte); }
    void w_MASTER_AUDIO_Analog_In_Ns_Gate(int64_t v) { writeField(Block::S, 75, Write::Byte, v); }
    // Byte 889 is also the one r_MASTER_EDIT_UserType returns undecoded. The UsbLevel codec
    // applies to this reading alone, so the two can give different numbers for one stored byte.
    int64_t r_MASTER_AUDIO_USB_Input_Level() const { return readField(Block::E, 889, Read::UsbLevel); }
    void w_MASTER_AUDIO_USB_Input_Level(int64_t v) { writeField(Block::E, 889, Write::Byte, v); }
    // Reads byte 885 through AnalogLevel, while r_MASTER_EDIT_AudioInput reads the same byte
    // plainly. Compare values only when they come from the same accessor.
    int64_t r_MASTER_AUDIO_Analog_In_Level() const { return readField(Block::E, 885, Read::AnalogLevel); }
    void w_MASTER_AUDIO_Analog_In_Level(int64_t v) { writeField(Block::E, 885, Write::Byte, v); }
    int64_t r_MASTER_AUDIO_Analog_In_FX() const { return readField(Block::F, 237, Read::Flag); }
    void w_MASTER_AUDIO_Analog_In_FX(int64_t v) { writeField(Block::F, 237, Write::Byte, v); }
    int64_t r_MASTER_AUDIO_Analog_In_FX_Chain() const { return readField(Block::F, 230, Read::U16); }
    void w_MASTER_AUDIO_Analog_In_FX_Chain(int64_t v) { writeField(Block::F, 230, Write::UInt16, v); }
    int64_t r_MASTER_AUDIO_Analog_In_FX_Ctl() const { return readField(Block::F, 246, Read::Flag); }
    void w_MASTER_AUDIO_Analog_In_FX_Ctl(int64_t v) { writeField(Block::F, 246, Write::Byte, v); }
    // Uses the same byte, 44, as the OutpairBmode accessors, but through Flag in both directions
    // where those use Byte.
    int64_t r_MASTER_AUDIO_Out_Pair_B_Mode() const { return readField(Block::M, 44, Read::Flag); }
    void w_MASTER_AUDIO_Out_Pair_B_Mode(int64_t v) { writeField(Block::M, 44, Write::Flag, v); }
    // Works on byte 85, apart from r_MASTER_MAIN_1_AudioOutSM, which uses the whole byte at 82.
    // The codecs Bit1 and Times2 match each other: 1 doubled is 2, the number with just bit 1 set.
    int64_t r_MASTER_AUDIO_Audio_Out_SM() const { return readField(Block::M, 85, Read::Bit1); }
    void w_MASTER_AUDIO_Audio_Out_SM(int64_t v) { writeField(Block::M, 85, Write::Times2, v); }
    int64_t r_MASTER_MAIN_2_W51SW2A() const { return readField(Block::M, 98, Read::Switch); }
    void w_MASTER_MAIN_2_W51SW2A(int64_t v) { writeField(Block::M, 98, Write::Switch, v); }
    int64_t r_MASTER_MAIN_2_W51SW2B() const { return readField(Block::M, 100, Read::Switch); }
    void w_MASTER_MAIN_2_W51SW2B(int64_t v) { writeField(Block::M, 100, Write::Switch, v); }
    // A second reader for the word at 96, with no writer under this name. w_MASTER_MAIN_2_SW2A
    // changes what it returns.
    int64_t r_MASTER_MAIN_2_SW2A1() const { return readField(Block::M, 96, Read::Switch); }

private:
    // Names the block an accessor works on, so the accessors need no reference to the member
    // itself. The mixer dump has no entry because its values live in the per-channel arrays.
    enum class Block : uint8_t { M, E, F, S };
    // Says how stored bytes become a number. Offset and codec are chosen separately, so one byte
    // can be read in several ways, as edit byte 885 is with Byte and AnalogLevel. A new entry
    // needs its case in readField.
    enum class Read : uint8_t {
        Byte,
        LowSigned,
        U16,
        S16,
        Switch,
        Cont1,
        Cont2,
        Power,
        Pressure,
        DestA,
        DestB,
        DestUSB,
        DestAnalog,
        FxDest,
        UsbLevel,
        AnalogLevel,
        Flag,
        Bit1
    };
    // Kept apart from Read because the two do not match one to one. Cont stores what Cont1 and
    // Cont2 read, SInt16 stores what LowSigned reads, and SignFill stores what S16 reads. Choose
    // the pair for a field together.
    enum class Write : uint8_t {
        Byte,
        SInt16,
        UInt16,
        Switch,
        Cont,
        Power,
        // Serves one field, the signed level word at edit offset 884, which is read back with S16.
        SignFill,
        Pressure,
        DestA,
        DestB,
        DestUSB,
        DestAnalog,
        FxDest,
        Flag,
        Times2
    };
    // The const overload serves readField, which may not change the object, and the other serves
    // writeField. Both return references, so a write lands in the member itself and not in a copy.
    const MemoryBlock& block(Block b) const;
    MemoryBlock& block(Block b);
    int64_t readField(Block b, int64_t off, Read r) const;
    void writeField(Block b, int64_t off, Write w, int64_t v);
    // Static, so it can change nothing but the block it is given. The signed setters for the F, M
    // and E blocks all rely on it, and a change here reaches all three.
    static void setInt16(MemoryBlock& block, int64_t off, int64_t v);
    static void setUInt16(MemoryBlock& block, int64_t off, int64_t v);
    int64_t readMap(Model model, int number) const;
    // lastStep is the fallback sender that XPM_Route gives back for numbers without a sender of
    // their own. The Upd_XPM functions differ in nothing else, so routing rules belong in
    // XPM_Route.
    bool sendXpm(Sender lastStep, int number, int64_t v);
};
