/*
 * Maps a pad parameter code to its bytes in the pad part, its edit address and its display text.
 * FieldOf finds the table row, PlaceOf adds the pad and note offsets, and ReadPadValue and
 * WritePadValue check that place against the part's size before touching it. Unknown codes end as
 * an empty optional, false or an empty string, so callers must test the result. Nothing is kept
 * between calls.
 */
#include "editors/program/PadsModule.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "model/NQ1_Program_Setup_Module.h"
#include "model/ObjProgramClass.h"
#include "platform/MemoryBlock.h"

#include <array>

namespace PadsModule {

namespace {

// One row per pad parameter, in code order.
constexpr std::array<PadField, 7> kFields{{
    {kVelocityMode, 287, true, false, 35, false},
    {kPadsChannel, 27, true, false, 34, false},
    {kPadsControl, 19, true, false, 32, false},
    {kPadsProgram, 22, false, true, 33, false},
    {kSingleMode, 291, false, false, 36, false},
    {kNoteVelocity, 156, true, false, 45, true},
    {kNoteKey, 28, true, false, 37, true},
}};

constexpr int kPads = 16;
constexpr int kNotesPerPad = 8;

} // namespace

std::optional<PadField> FieldOf(int64_t param) {
    for (const PadField& f : kFields)
        if (f.param == param)
            return f;
    return std::nullopt;
}

std::optional<PadPlace> PlaceOf(int64_t param, int64_t pad, int64_t slot) {
    const auto field = FieldOf(param);
    if (!field)
        return std::nullopt;
    if (!field->perNote)
        return PadPlace{field->offset, 0, field->a4};
    // Without this test a slot of 8 would land on the next pad's first note instead of being
    // refused.
    if (pad < 0 || pad >= kPads || slot < 0 || slot >= kNotesPerPad)
        return std::nullopt;
    const int p = static_cast<int>(pad);
    const int k = static_cast<int>(slot);
    // Note 5 of pad 3 for kNoteKey gives offset 28 + 24 + 5 = 57, a3 = 3 and a4 = 37 + 5 = 42. The
    // keys fill bytes 28 to 155, so the velocities can start at 156.
    return PadPlace{field->offset + kNotesPerPad * p + k, p, field->a4 + k};
}

std::optional<int64_t> ReadPadValue(const MemoryBlock& part, int64_t param, int64_t pad, int64_t slot) {
    const auto field = FieldOf(param);
    const auto place = PlaceOf(param, pad, slot);
    if (!field || !place)
        return std::nullopt;
    // The last byte touched must lie inside the part: the two-byte program at 22 also needs byte
    // 23, so the part must hold at least 24 bytes.
    const int64_t last = place->offset + (field->twoBytes ? 1 : 0);
    if (last >= part.size())
        return std::nullopt;
    if (field->twoBytes)
        return int64_t{part.uint16BE(place->offset)};
    // A stored 255 in a signed field reads as -1, the value the captions show as PER NOTE,
    // Current, Switch or None.
    const int64_t b = part.byteAt(place->offset);
    // Above 128 a byte stands for a negative value; 128 stays itself.
    return field->isSigned && b > 128 ? b - 256 : b;
}

bool WritePadValue(MemoryBlock& part, int64_t param, int64_t pad, int64_t slot, int64_t value) {
    const auto field = FieldOf(param);
    const auto place = PlaceOf(param, pad, slot);
    if (!field || !place)
        return false;
    const int64_t last = place->offset + (field->twoBytes ? 1 : 0);
    if (last >= part.size())
        return false;
    if (field->twoBytes) {
        // Masked to 16 bits and stored high byte first, so 8191 (0x1FFF) becomes 0x1F, 0xFF.
        part.setUInt16BE(place->offset, static_cast<int>(value & 0xFFFF));
    } else {
        part.setByte(place->offset, static_cast<int>(value));
    }
    return true;
}

QString Pad_Labels(int64_t param, int64_t value) {
    switch (param) {
    case kVelocityMode:
        return capPad_VelMode(value);
    case kPadsChannel:
        return capPad_Channel(value);
    case kPadsControl:
        return capPad_Control(value);
    case kPadsProgram:
        return capPad_Program(value);
    case kSingleMode:
        return capPad_SingleMode(value);
    case kNoteVelocity:
        return capPad_Velocity(value);
    case kNoteKey:
        return capPad_Key(value);
    default:
        return {};
    }
}

QString capPad_VelMode(int64_t value) {
    if (value < 0)
        return QStringLiteral("PER NOTE");
    if (value == 0)
        return QStringLiteral("Auto");
    return QString::number(value);
}

QString capPad_Channel(int64_t value) {
    if (value < 0)
        return QStringLiteral("Current");
    if (value == 0)
        return QStringLiteral("Auto");
    return QStringLiteral("Channel ") + QString::number(value);
}

QString capPad_Control(int64_t value) {
    switch (value) {
    case 0:
        return QStringLiteral("Arp");
    case 1:
        return QStringLiteral("CC Sequencer");
    case 2:
        return QStringLiteral("Note/Chords");
    default:
        return value < 0 ? QStringLiteral("Switch") : QString::number(value - 1);
    }
}

QString capPad_Program(int64_t value) {
    if (value == 0)
        return QStringLiteral("Current Program");
    // The bank and number text stands alone when there is no object store or it has no program at
    // this value.
    QString text = NQ1_Program_Setup_Module::BANKNOPROGNO(value);
    if (const auto& store = Declaration_Module::NQ1OBJ)
        if (const ObjProgramClass* program = NQ1Class::At(store->Program, value))
            text += QString::fromLatin1(program->Name());
    return text;
}

QString capPad_SingleMode(int64_t value) {
    return value == 0 ? QStringLiteral("Off") : QStringLiteral("On");
}

QString capPad_Velocity(int64_t value) {
    return QString::number(value);
}

QString capPad_Key(int64_t value) {
    if (value < 0)
        return QStringLiteral("None");
    // Key 60 gives octave 5 and remainder 0, so it reads "C 4"; key 0 reads "C -1". Negative keys
    // have already left, so the remainder stays within 0 to 11.
    const int64_t octave = value / 12;
    return KeyNumString(value - 12 * octave) + QString::number(octave - 1);
}

QString KeyNumString(int64_t pitchClass) {
    static const char* const kNames[12] = {"C ",  "C# ", "D ",  "D# ", "E ",  "F ",
                                           "F# ", "G ",  "G# ", "A ",  "A# ", "B "};
    if (pitchClass < 0 || pitchClass > 11)
        return {};
    return QString::fromLatin1(kNames[pitchClass]);
}

} // namespace PadsModule
