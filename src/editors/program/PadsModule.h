#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class MemoryBlock;

// The pads' data and value texts: where each pad parameter lives in the pad
// part of a program, the address of its edit message and the text each value
// reads as. Pure functions; the program names come from the object store.
namespace PadsModule {

// Pad parameter codes.
enum PadParam : int64_t {
    kVelocityMode = 101,
    kPadsChannel = 102,
    kPadsControl = 103,
    kPadsProgram = 104,
    kSingleMode = 105,
    kNoteVelocity = 106,
    kNoteKey = 107,
};

// One parameter of the pad part: its first byte (for a pad note, that of pad
// 0's first note; pad p's note k is 8p + k further on), whether that byte is
// read signed, whether it is the high byte of a two-byte value, and the a4 of
// its edit message (for a pad note, that of note 0; note k is k further on).
struct PadField {
    int64_t param;
    int offset;
    bool isSigned;
    bool twoBytes;
    int a4;
    bool perNote;
};
// The field of a parameter code, none for a code that is not a pad parameter.
std::optional<PadField> FieldOf(int64_t param);

// Where a control's value lives: byte offset (the first of two for 104), and
// the edit address a3, a4. slot: the note 0..7 for the per-note parameters.
struct PadPlace {
    int offset;
    int a3;
    int a4;
};
std::optional<PadPlace> PlaceOf(int64_t param, int64_t pad, int64_t slot);

// The value the pad part holds for a control; none when the code is not a pad
// parameter or the part is too short for its bytes.
std::optional<int64_t> ReadPadValue(const MemoryBlock& part, int64_t param, int64_t pad, int64_t slot);
// Writes a value into the pad part at its place; false (nothing written) when
// the part is too short or the code is not a pad parameter.
bool WritePadValue(MemoryBlock& part, int64_t param, int64_t pad, int64_t slot, int64_t value);

QString Pad_Labels(int64_t param, int64_t value);
QString capPad_VelMode(int64_t value);
QString capPad_Channel(int64_t value);
QString capPad_Control(int64_t value);
QString capPad_Program(int64_t value);
QString capPad_SingleMode(int64_t value);
QString capPad_Velocity(int64_t value);
QString capPad_Key(int64_t value);
QString KeyNumString(int64_t pitchClass);

} // namespace PadsModule
