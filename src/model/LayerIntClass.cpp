/*
 * Holds one layer's byte block and translates between its bytes and parameter values, and does the
 * same for a 24-byte algorithm record and its tables. SETLayer takes a block, and decode fills
 * DAT_L and PED_VALUE from it through kFields, with readField and writeField as the two directions
 * of each rule. UnPackAlg and PackAlg move a record through A, AlgType, NoIns, NoOuts and
 * ConnectIN. Their connection codes go through lookup, which depends on the outputs flags, so
 * NoOuts has to be filled before any code is converted.
 */
#include "model/LayerIntClass.h"

#include "state/Declaration_Module.h"
#include "state/MacModule.h"
#include "midi/MIDI_codec_Module.h"
#include "model/AlgFunctionCodes.h"
#include "model/EditPath.h"
#include "model/ModBoxRows.h"
#include "model/StoredObjectLookup.h"
#include "platform/ErrorPolicy.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// readField and writeField both switch over these, so a new rule needs a case in each; without
// one, reading gives 0 and writing does nothing.
enum class Rule {
    Unsigned,    // the byte
    Signed,      // two's complement byte
    Bits,        // bits lo..hi
    InvertedBit, // 1 when bit lo is clear
    Word,        // offset high, offset2 low
    SevenMinus,  // 7 - bits lo..hi
    Rule19,      // byte 1: 0..63 -> +64, 64..128 -> -191, 129..255 -> -192
    Rule20,      // byte 9: 0 -> 127, 1..127 -> -128, 128 -> 0, 129..255 -> -129
    Rate,        // LFO minimum rate: 185..255 -> -189
    Transpose,   // signed byte plus parameter 7
    Pitch,       // signed byte minus parameter 7
};

// lo and hi count from the low end of the byte and matter to the bit rules alone. offset2 belongs
// to Word; its default of 0 lets SetParameterValue take the larger of both offsets as the last
// byte the field needs.
struct Field {
    int parameter;
    int offset;
    Rule rule;
    int lo = 0;
    int hi = 7;
    int offset2 = 0;
};

// This is the byte of parameter 7. Parameters 2 and 218 are stored relative to it: reading adds it
// to the first and subtracts it from the second, and writing does the reverse.
constexpr int kTimbreShiftByte = 146;

// Every layer parameter that has a place in the layer block, in parameter order.
constexpr Field kFields[] = {
    {0, 142, Rule::Word, 0, 7, 143},
    {1, 138, Rule::Word, 0, 7, 139},
    {2, 132, Rule::Transpose},
    {3, 134, Rule::Signed},
    {4, 135, Rule::Signed},
    {5, 141, Rule::Bits, 5, 5},
    {6, 7, Rule::Bits, 5, 5},
    {7, 146, Rule::Signed},
    {8, 159, Rule::Bits, 1, 2},
    {9, 145, Rule::Unsigned},
    {10, 4, Rule::SevenMinus, 0, 2},
    {11, 4, Rule::Bits, 3, 5},
    {12, 7, Rule::Bits, 0, 1},
    {13, 7, Rule::Bits, 7, 7},
    {14, 10, Rule::Unsigned},
    {15, 11, Rule::Unsigned},
    {16, 12, Rule::Unsigned},
    {17, 5, Rule::Unsigned},
    {18, 7, Rule::Bits, 2, 2},
    {19, 1, Rule::Rule19},
    {20, 9, Rule::Rule20},
    {21, 7, Rule::Bits, 3, 3},
    {22, 6, Rule::InvertedBit, 1, 1},
    {23, 6, Rule::InvertedBit, 2, 2},
    {24, 6, Rule::InvertedBit, 3, 3},
    {25, 6, Rule::Bits, 0, 0},
    {26, 6, Rule::Bits, 4, 4},
    {27, 6, Rule::Bits, 5, 5},
    // Amplitude envelope: times, levels, mode and loop.
    {28, 85, Rule::Unsigned},
    {29, 87, Rule::Unsigned},
    {30, 89, Rule::Unsigned},
    {31, 91, Rule::Unsigned},
    {32, 93, Rule::Unsigned},
    {33, 95, Rule::Unsigned},
    {34, 97, Rule::Unsigned},
    {35, 84, Rule::Signed},
    {36, 86, Rule::Signed},
    {37, 88, Rule::Signed},
    {38, 90, Rule::Signed},
    {39, 92, Rule::Signed},
    {40, 94, Rule::Signed},
    {41, 62, Rule::Bits, 0, 0},
    {42, 83, Rule::Bits, 0, 2},
    {43, 83, Rule::Bits, 3, 7},
    // Envelope 2.
    {44, 101, Rule::Unsigned},
    {45, 103, Rule::Unsigned},
    {46, 105, Rule::Unsigned},
    {47, 107, Rule::Unsigned},
    {48, 109, Rule::Unsigned},
    {49, 111, Rule::Unsigned},
    {50, 113, Rule::Unsigned},
    {51, 100, Rule::Signed},
    {52, 102, Rule::Signed},
    {53, 104, Rule::Signed},
    {54, 106, Rule::Signed},
    {55, 108, Rule::Signed},
    {56, 110, Rule::Signed},
    {57, 112, Rule::Signed},
    {58, 99, Rule::Bits, 0, 2},
    {59, 99, Rule::Bits, 3, 7},
    // Envelope 3.
    {60, 117, Rule::Unsigned},
    {61, 119, Rule::Unsigned},
    {62, 121, Rule::Unsigned},
    {63, 123, Rule::Unsigned},
    {64, 125, Rule::Unsigned},
    {65, 127, Rule::Unsigned},
    {66, 129, Rule::Unsigned},
    {67, 116, Rule::Signed},
    {68, 118, Rule::Signed},
    {69, 120, Rule::Signed},
    {70, 122, Rule::Signed},
    {71, 124, Rule::Signed},
    {72, 126, Rule::Signed},
    {73, 128, Rule::Signed},
    {74, 115, Rule::Bits, 0, 2},
    {75, 115, Rule::Bits, 3, 7},
    // Level, pan, crossfade.
    {76, 208, Rule::Signed},
    {79, 221, Rule::Signed},
    {80, 209, Rule::Signed},
    {83, 13, Rule::Unsigned},
    {84, 19, Rule::Bits, 0, 3},
    {85, 8, Rule::Bits, 4, 4},
    // ASR 1 and 2.
    {86, 22, Rule::Unsigned},
    {87, 23, Rule::Unsigned},
    {88, 24, Rule::Unsigned},
    {89, 25, Rule::Unsigned},
    {90, 26, Rule::Unsigned},
    {91, 28, Rule::Unsigned},
    {92, 29, Rule::Unsigned},
    {93, 30, Rule::Unsigned},
    {94, 31, Rule::Unsigned},
    {95, 32, Rule::Unsigned},
    // LFO 1 and 2.
    {96, 43, Rule::Rate},
    {97, 44, Rule::Unsigned},
    {98, 42, Rule::Unsigned},
    {99, 46, Rule::Unsigned},
    {100, 45, Rule::Unsigned},
    {101, 49, Rule::Rate},
    {102, 50, Rule::Unsigned},
    {103, 48, Rule::Unsigned},
    {104, 52, Rule::Unsigned},
    {105, 51, Rule::Unsigned},
    {106, 2, Rule::Unsigned},
    {107, 3, Rule::Unsigned},
    // Functions 1 to 4: input a, input b, function.
    {112, 35, Rule::Unsigned},
    {113, 39, Rule::Unsigned},
    {114, 55, Rule::Unsigned},
    {115, 59, Rule::Unsigned},
    {116, 36, Rule::Unsigned},
    {117, 40, Rule::Unsigned},
    {118, 56, Rule::Unsigned},
    {119, 60, Rule::Unsigned},
    {120, 34, Rule::Unsigned},
    {121, 38, Rule::Unsigned},
    {122, 54, Rule::Unsigned},
    {123, 58, Rule::Unsigned},
    // Envelope control.
    {124, 63, Rule::Signed},
    {125, 68, Rule::Signed},
    {126, 72, Rule::Signed},
    {127, 77, Rule::Signed},
    {128, 64, Rule::Signed},
    {129, 69, Rule::Signed},
    {130, 73, Rule::Signed},
    {131, 78, Rule::Signed},
    {132, 65, Rule::Signed},
    {135, 79, Rule::Signed},
    {136, 66, Rule::Unsigned},
    {137, 70, Rule::Unsigned},
    {138, 74, Rule::Unsigned},
    {139, 80, Rule::Unsigned},
    {140, 67, Rule::Signed},
    {141, 71, Rule::Signed},
    {142, 75, Rule::Signed},
    {143, 81, Rule::Signed},
    {144, 96, Rule::Signed},
    // Level and pitch control.
    {210, 210, Rule::Signed},
    {211, 211, Rule::Signed},
    {212, 212, Rule::Unsigned},
    {213, 213, Rule::Signed},
    {214, 214, Rule::Unsigned},
    {215, 215, Rule::Signed},
    {216, 216, Rule::Signed},
    {217, 217, Rule::Unsigned},
    {218, 148, Rule::Pitch},
    {219, 149, Rule::Signed},
    {220, 150, Rule::Signed},
    {221, 151, Rule::Signed},
    {222, 152, Rule::Unsigned},
    {223, 153, Rule::Signed},
    {224, 154, Rule::Unsigned},
    {225, 155, Rule::Signed},
    {226, 156, Rule::Signed},
    {227, 157, Rule::Unsigned},
    {228, 161, Rule::Signed},
    // Layer effects.
    {275, 275, Rule::Bits, 0, 0},
    {277, 276, Rule::Word, 0, 7, 277},
    {278, 278, Rule::Bits, 0, 6},
    {279, 279, Rule::Bits, 0, 6},
    {280, 280, Rule::Unsigned},
    {281, 281, Rule::Unsigned},
    {282, 282, Rule::Unsigned},
    {283, 283, Rule::Unsigned},
    {290, 275, Rule::Bits, 1, 1},
    {291, 275, Rule::Bits, 2, 2},
    {292, 278, Rule::Bits, 7, 7},
    {293, 279, Rule::Bits, 7, 7},
    // Algorithm: byte 159 between the two halves belongs to parameter 8.
    {300, 158, Rule::Word, 0, 7, 160},
    {301, 131, Rule::Unsigned},
    // Output.
    {320, 220, Rule::Bits, 5, 6},
    {323, 223, Rule::Signed},
    {325, 225, Rule::Unsigned},
    {326, 226, Rule::Signed},
};

// The parameter numbers have gaps, 77 and 78 for instance. Those give nullptr, which a caller has
// to test before using the result.
const Field* findField(int parameter) {
    for (const auto& f : kFields)
        if (f.parameter == parameter)
            return &f;
    return nullptr;
}

// 127 stays 127, 128 becomes -128 and 200 becomes -56.
int64_t signedByte(int b) {
    return b > 127 ? b - 256 : b;
}

// Shifts the field down to bit 0 and masks it to its width: byte 180 with lo 3 and hi 5 becomes
// 22, whose low three bits are 6.
int64_t bits(int b, int lo, int hi) {
    return (b >> lo) & ((1 << (hi - lo + 1)) - 1);
}

// Works from the block alone, so parameters 2 and 218 follow the shift byte as it stands at the
// moment of the call.
int64_t readField(const MemoryBlock& block, const Field& f) {
    const int b = block.byteAt(f.offset);
    switch (f.rule) {
    case Rule::Unsigned:
        return b;
    case Rule::Signed:
        return signedByte(b);
    case Rule::Bits:
        return bits(b, f.lo, f.hi);
    case Rule::InvertedBit:
        return 1 - bits(b, f.lo, f.lo);
    case Rule::Word:
        return b * 256 + block.byteAt(f.offset2);
    case Rule::SevenMinus:
        return 7 - bits(b, f.lo, f.hi);
    // Bytes 0 to 63 give 64 to 127, then 64 starts again at -127 and 255 ends at 63. Bytes 128 and
    // 129 both read as -63, so the value does not tell which one was stored.
    case Rule::Rule19:
        if (b <= 63)
            return b + 64;
        return b <= 128 ? b - 191 : b - 192;
    // Byte 1 gives -127, 127 gives -1 and 255 gives 126. Bytes 128 and 129 both read as 0; decode
    // skips 128 before it gets here, ParameterValue does not.
    case Rule::Rule20:
        if (b == 0)
            return 127;
        if (b < 128)
            return b - 128;
        return b == 128 ? 0 : b - 129;
    // Bytes 185 to 188 give -4 to -1. From 189 on the result starts again at 0, so byte 200 reads
    // as 11, just as byte 11 does.
    case Rule::Rate:
        return b <= 184 ? b : b - 189;
    case Rule::Transpose:
        return signedByte(b) + signedByte(block.byteAt(kTimbreShiftByte));
    case Rule::Pitch:
        return signedByte(b) - signedByte(block.byteAt(kTimbreShiftByte));
    }
    return 0;
}

// The byte that makes readField give value, written over the bits the field
// owns; the rest of the byte stays. Values outside the field keep their low bits.
void writeField(MemoryBlock& block, const Field& f, int64_t value) {
    const int b = block.byteAt(f.offset);
    const auto put = [&](int64_t byte) { block.setByte(f.offset, static_cast<int>(byte & 0xFF)); };
    // The new bits are masked after the shift, so a value too large for the field cannot spill
    // into its neighbours. That matters because bytes are shared: byte 7 alone holds parameters 6,
    // 12, 13, 18 and 21.
    const auto putBits = [&](int lo, int hi, int64_t v) {
        const int mask = ((1 << (hi - lo + 1)) - 1) << lo;
        put((b & ~mask) | ((static_cast<int>(v) << lo) & mask));
    };
    const int64_t shift = signedByte(block.byteAt(kTimbreShiftByte));
    switch (f.rule) {
    case Rule::Unsigned:
    case Rule::Signed:
        put(value);
        break;
    case Rule::Bits:
        putBits(f.lo, f.hi, value);
        break;
    case Rule::InvertedBit:
        putBits(f.lo, f.lo, 1 - value);
        break;
    // 300 is stored as 1 and 44. The two bytes need not be adjacent: parameter 300 uses 158 and
    // 160 and must leave 159 alone.
    case Rule::Word:
        put(value >> 8);
        block.setByte(f.offset2, static_cast<int>(value & 0xFF));
        break;
    case Rule::SevenMinus:
        putBits(f.lo, f.hi, 7 - value);
        break;
    // 64 goes back to byte 0, -127 to 64, -62 to 130 and 63 to 255. For -63, which two bytes can
    // mean, 128 is the one written.
    case Rule::Rule19:
        put(value >= 64 ? value - 64 : (value <= -63 ? value + 191 : value + 192));
        break;
    // 127 goes to byte 0, -1 to 127 and 0 to 129. Values from -127 to 127 thus never produce byte
    // 128, the one decode passes over.
    case Rule::Rule20:
        put(value == 127 ? 0 : (value < 0 ? value + 128 : value + 129));
        break;
    // -4 to -1 go to bytes 185 to 188. From 0 up the value is its own byte, so a stored 200, read
    // as 11, is written back as 11: another byte, the same value.
    case Rule::Rate:
        put(value < 0 ? value + 189 : value);
        break;
    // Takes off the shift that readField adds: value 5 with a shift of 12 stores -7, which is byte
    // 249.
    case Rule::Transpose:
        put(value - shift);
        break;
    case Rule::Pitch:
        put(value + shift);
        break;
    }
}

// Highest offset the decoding reads.
constexpr int kLastDecodedByte = 283;

// Exactly kNameLength characters, so Layer_Name can compare it with a full name field as a whole.
constexpr char kNamePlaceholder[] = "LayerNameHere0123456";
constexpr int kNameOffset = 290;
constexpr int kNameLength = 20;

// FM layer parameter descriptors: range and the FM editor pane group.
using FmDescriptor = LayerIntClass::FmInputField;

// An id here is the offset of the byte in the layer block, not a parameter number: id 148 is the
// byte that parameter 218 is decoded from. The maximum 998 exceeds what one byte holds, so
// FML_Accepts lowers it to 255.
constexpr FmDescriptor kFmDescriptors[] = {
    {131, -1, 31, 802},    {186, -96, 48, 802},   {188, -125, 125, 802}, {189, -127, 127, 802},
    {190, 0, 998, 802},    {192, 0, 998, 802},    {195, 0, 998, 802},    {191, -96, 96, 802},
    {193, -96, 96, 802},   {194, -96, 96, 802},   {148, -128, 127, 801}, {149, -100, 100, 801},
    {161, -100, 100, 801}, {151, -123, 123, 801}, {153, -123, 123, 801}, {155, -123, 123, 801},
    {156, -123, 123, 801}, {152, 0, 998, 801},    {154, 0, 998, 801},    {157, 0, 998, 801},
    {164, -96, 48, 800},   {166, -125, 125, 800}, {167, -127, 127, 800}, {168, 0, 998, 800},
    {170, 0, 998, 800},    {173, 0, 998, 800},    {169, -96, 96, 800},   {171, -96, 96, 800},
    {172, -96, 96, 800}};

// Throws for an unknown id, for use where there is no going on without a range; FmInput does the
// same search but answers nullptr.
const FmDescriptor& fmDescriptor(int64_t id) {
    for (const auto& d : kFmDescriptors)
        if (d.id == id)
            return d;
    throw std::out_of_range("FM layer parameter " + std::to_string(id) + " has no descriptor");
}

constexpr int kSourceLayerParameter = 131;

} // namespace

LayerIntClass::LayerIntClass() = default;

// The argument is ignored, since the object holds a single block. The caller gets a reference to
// that block itself, so a write through it changes the layer without touching DAT_L.
MemoryBlock& LayerIntClass::Collect_Layer(int64_t) {
    return MLbL;
}

QByteArray LayerIntClass::PackLayer(int64_t index) {
    Collect_Layer(index);
    return MIDI_codec_Module::Data_Pack(MLbL).toByteArray();
}

// Takes a block of kBlockSize or an empty one. An empty block replaces MLbL but is not decoded, so
// DAT_L and PED_VALUE keep their earlier values. A refused block leaves the object as it was.
bool LayerIntClass::SETLayer(int64_t n, const MemoryBlock& block) {
    if (!block.isEmpty() && block.size() != kBlockSize) {
        Platform::LogError("layer block", ("refused a block of " + std::to_string(block.size()) +
                                           " bytes for layer " + std::to_string(n))
                                              .c_str());
        return false;
    }
    MLbL = block;
    if (!MLbL.isEmpty())
        decode(n);
    return true;
}

// Every layer is decoded into its own values, whichever layer the editor shows.
void LayerIntClass::decode(int64_t n) {
    // Without a channel, or with a number outside the layer range, only the Set_MODS call is left
    // out; the values of this object are still decoded.
    if (Channel >= 0 && n >= 0 && n < ModToVP_module::kLayers)
        ModToVP_module::Set_MODS(Channel, static_cast<int>(n), MLbL);
    LayerTag = MLbL.byteAt(0);
    for (const auto& f : kFields) {
        if (f.offset > kLastDecodedByte)
            continue;
        if (f.rule == Rule::Rule20 && MLbL.byteAt(f.offset) == 128)
            continue; // no rule covers 128: the decoded value stays as it was
        DAT_L[f.parameter] = readField(MLbL, f);
    }
    const int b6 = MLbL.byteAt(6);
    const int b17 = MLbL.byteAt(17);
    // Bit 1 of byte 6 gives 0 whatever the other bits say. Otherwise bit 2 of byte 17 outranks bit
    // 6 of byte 6: the sums 4 and 6 give 3, 2 gives 2 and 0 gives 1.
    if (bits(b6, 1, 1) == 1) {
        PED_VALUE[22] = 0;
    } else {
        const int s = 2 * bits(b6, 6, 6) + 4 * bits(b17, 2, 2);
        PED_VALUE[22] = s > 3 ? 3 : (s == 2 ? 2 : 1);
    }
    // Has to follow the loop over kFields, which fills these DAT_L entries from the new block.
    for (int p = 23; p <= 27; ++p)
        PED_VALUE[p] = DAT_L[p];
}

// Reads the block, not DAT_L, and the two can differ: with byte 9 at 128 this gives 0 for
// parameter 20, while DAT_L keeps its earlier value. A number outside the table throws, so ask
// HasParameter first where that can happen.
int64_t LayerIntClass::ParameterValue(int parameter) const {
    const Field* f = findField(parameter);
    if (f == nullptr)
        throw std::out_of_range("layer parameter " + std::to_string(parameter) + " has no byte");
    return readField(MLbL, *f);
}

// Returns false and changes nothing if the parameter is not in the table or the block ends before
// its bytes, as an empty one does. DAT_L gets the value read back, not the one passed in: 9
// written to the three bits of parameter 11 comes back as 1.
bool LayerIntClass::SetParameterValue(int parameter, int64_t value) {
    const Field* f = findField(parameter);
    if (f == nullptr || f->offset > kLastDecodedByte || MLbL.size() <= std::max(f->offset, f->offset2))
        return false;
    writeField(MLbL, *f, value);
    DAT_L[static_cast<size_t>(parameter)] = readField(MLbL, *f);
    return true;
}

bool LayerIntClass::HasParameter(int parameter) {
    return findField(parameter) != nullptr;
}

// The entries follow their function byte, so entry 0 is at f + 1. Index 14 addresses no entry: it
// asks for the function byte itself, passed through AlgFU.
int64_t LayerIntClass::boxEntry(int box, int64_t i) const {
    const int f = ModToVP_module::kBoxFunctionByte[box];
    if (i == 14)
        return Alg_Fun_Module::AlgFU(MLbL.byteAt(f));
    return signedByte(MLbL.byteAt(f + 1 + i));
}

// The high byte must go in first, because the low byte is worked out from what the block then
// holds: 300 stores 1, then 300 - 256 = 44.
void LayerIntClass::lprm_000s_KeyMap1(int64_t v) {
    MLbL.setByte(142, static_cast<int>(v / 256));
    MLbL.setByte(143, static_cast<int>(v - 256 * MLbL.byteAt(142)));
}

void LayerIntClass::lprm_001s_Keymap2(int64_t v) {
    MLbL.setByte(138, static_cast<int>(v / 256));
    MLbL.setByte(139, static_cast<int>(v - 256 * MLbL.byteAt(138)));
}

// Replaces bit 5 and keeps the bits on either side: 231 with v = 0 gives 7 + 0 + 192 = 199. v has
// to be 0 or 1, as a larger number would add into bits 6 and 7.
void LayerIntClass::lprm_005s(int64_t v) {
    const int b = MLbL.byteAt(141);
    MLbL.setByte(141, static_cast<int>((b % 32) + 32 * v + 64 * (b / 64)));
}

// The loop reads kNameLength characters without looking at the length, so it relies on NameStrN
// having brought the copy to that size.
void LayerIntClass::RenameLayer(const QByteArray& name) {
    QByteArray field = name;
    MacModule::NameStrN(field, kNameLength);
    for (int k = 0; k < kNameLength; ++k)
        MLbL.setByte(kNameOffset + k, static_cast<uint8_t>(field[k]));
}

QByteArray LayerIntClass::Layer_Name() const {
    QByteArray name;
    if (MLbL.size() < 100)
        return name;
    for (int k = 0; k < kNameLength; ++k) {
        if (kNameOffset + k >= MLbL.size())
            return name; // the block ends inside the name: what was read so far
        const int b = MLbL.byteAt(kNameOffset + k);
        // A byte below 21 ends the name. A space is 32 and passes, which keeps a leading blank for
        // the test further down.
        if (b < 21)
            break;
        name.append(static_cast<char>(b));
    }
    const bool placeholder = name.compare(QByteArray(kNamePlaceholder), Qt::CaseInsensitive) == 0;
    const bool startsBlank = name.startsWith(' ');
    if (!placeholder && !startsBlank)
        return name;
    // The keymap name stands in for a layer that was never named; without the
    // store or that keymap the stored name is shown.
    const auto keymapName = StoredObjectLookup::KeyMapName(static_cast<int>(lprm_000_KeyMap1()));
    if (!keymapName)
        return name;
    QByteArray fallback = *keymapName;
    MacModule::NameStrN(fallback, kNameLength);
    return fallback;
}

// Bytes 1 to 3 carry the joints, 5 to 14 two connection codes for each of five stages, 15 to 19
// NoIns and 20 to 23 NoOuts. A short record is refused before any member changes.
bool LayerIntClass::UnPackAlg(const MemoryBlock& record) {
    if (record.size() < 24) {
        Platform::LogError("algorithm record",
                           ("refused a record of " + std::to_string(record.size()) + " bytes").c_str());
        return false;
    }
    for (int i = 0; i < 24; ++i)
        A[i] = record.byteAt(i);
    // Each of the three bytes tells by its upper part whether a slot is joined to the next: 3, 0
    // and 2 give 1 + 0 + 4 = 5, which joins slot 0 with 1 and slot 2 with 3.
    AlgType = (A[1] / 2) + 2 * (A[2] / 2) + 4 * (A[3] / 2);
    for (int i = 0; i < 4; ++i) {
        NoIns[i] = A[15 + i];
        NoOuts[i] = A[20 + i];
    }
    NoIns[4] = A[19];
    for (int s = 0; s < 5; ++s)
        for (int k = 0; k < 2; ++k) {
            const int64_t code = A[5 + 2 * s + k];
            // No connection is 10 in the record and 0 in the tables. The 0 survives AdjConUnpk and
            // AdjConPk, because the codes they convert start at 2.
            ConnectIN[s][k] = code == 10 ? 0 : code;
        }
    // Joined blocks: the record keeps the outputs flag at the last slot, the
    // tables at the first.
    switch (AlgType) {
    case 1:
        NoOuts[0] = NoOuts[1];
        break;
    case 2:
        NoOuts[1] = NoOuts[2];
        break;
    case 3:
        NoOuts[0] = NoOuts[2];
        break;
    case 4:
        NoOuts[2] = NoOuts[3];
        break;
    case 5:
        NoOuts[0] = NoOuts[1];
        NoOuts[2] = NoOuts[3];
        break;
    case 6:
        NoOuts[1] = NoOuts[3];
        break;
    case 7:
        NoOuts[0] = NoOuts[3];
        break;
    default:
        break;
    }
    AdjConUnpk();
    return true;
}

// Works on the members in place and leaves record codes in ConnectIN, so a second call without
// loading the tables again would convert them twice. Bytes 0 and 4, and the low bit of bytes 1 to
// 3, are carried over from what A already held.
QByteArray LayerIntClass::PackAlg() {
    for (int k = 1; k <= 3; ++k) {
        A[k] = A[k] % 2;
        if (AlgType >= 0 && AlgType <= 7 && ((AlgType >> (k - 1)) & 1))
            A[k] += 2;
    }
    // Copies the flag from the first slot of a joined block to its last. This has to come before
    // AdjConPk, since lookup reads the flags at the last slots.
    switch (AlgType) {
    case 1:
        NoOuts[1] = NoOuts[0];
        break;
    case 2:
        NoOuts[2] = NoOuts[1];
        break;
    case 3:
        NoOuts[2] = NoOuts[0];
        break;
    case 4:
        NoOuts[3] = NoOuts[2];
        break;
    case 5:
        NoOuts[1] = NoOuts[0];
        NoOuts[3] = NoOuts[2];
        break;
    case 6:
        NoOuts[3] = NoOuts[1];
        break;
    case 7:
        NoOuts[3] = NoOuts[0];
        break;
    default:
        break;
    }
    AdjConPk();
    for (int i = 0; i < 4; ++i) {
        A[15 + i] = NoIns[i];
        A[20 + i] = NoOuts[i];
    }
    A[19] = NoIns[4];
    for (int s = 0; s < 5; ++s)
        for (int k = 0; k < 2; ++k)
            A[5 + 2 * s + k] = ConnectIN[s][k] == 0 ? 10 : ConnectIN[s][k];
    std::vector<int> values(A.begin(), A.end());
    return MIDI_codec_Module::Data_EnCode(values, 28);
}

QByteArray LayerIntClass::MakeAlg(const AlgTables& diagram) {
    const auto load = [&] {
        NoIns = diagram.NoIns;
        NoOuts = diagram.NoOuts;
        ConnectIN = diagram.ConnectIN;
        AlgType = diagram.AlgTypeNo;
    };
    load();
    const QByteArray record = PackAlg();
    // Loaded again because PackAlg turned ConnectIN into record codes; the object is left holding
    // the diagram in table codes.
    load();
    return record;
}

AlgTables LayerIntClass::Tables() const {
    return {AlgType, NoIns, NoOuts, ConnectIN};
}

// Connection codes: the record numbers the two output points of every block
// end whether they exist or not (slot k: 2 + 2k and 3 + 2k, last block 8 and
// 9); the tables number only the outputs that exist, from 2 up in slot order.
namespace {

struct Layout {
    int stages[3];     // stages converted, -1 = none
    int flagSlots[3];  // slots whose outputs flag forms the key, -1 = none
    bool endsBlock[4]; // slot ends a block
};

// Indexed by AlgType. Type 5 joins 0 with 1 and 2 with 3, so its blocks end at slots 1 and 3 and
// the key needs the flag of slot 1 alone: the block ending at slot 3 has two outputs in every
// layout. Keep the -1 entries last, or bit i of the key no longer matches flagCount.
constexpr Layout kLayouts[8] = {
    {{2, 3, 4}, {0, 1, 2}, {true, true, true, true}},
    {{2, 3, 4}, {1, 2, -1}, {false, true, true, true}},
    {{3, 4, -1}, {0, 2, -1}, {true, false, true, true}},
    {{3, 4, -1}, {2, -1, -1}, {false, false, true, true}},
    {{2, 4, -1}, {0, 1, -1}, {true, true, false, true}},
    {{2, 4, -1}, {1, -1, -1}, {false, true, false, true}},
    {{4, -1, -1}, {0, -1, -1}, {true, false, false, true}},
    {{4, -1, -1}, {-1, -1, -1}, {false, false, false, true}},
};

} // namespace

// Walks the existing outputs in slot order and pairs each record number with the next table
// number. Type 1 with flag 0 at slot 1 and 1 at slot 2 pairs 4 with 2, 6 and 7 with 3 and 4, and 8
// and 9 with 5 and 6. A code without a partner comes back unchanged.
int64_t LayerIntClass::lookup(int type, bool toTable, int64_t code) const {
    const Layout& layout = kLayouts[type];
    int64_t key = 0;
    int flagCount = 0;
    for (int i = 0; i < 3; ++i)
        if (layout.flagSlots[i] >= 0) {
            key += NoOuts[layout.flagSlots[i]] * (int64_t{1} << i);
            ++flagCount;
        }
    // A key out of range means that some flag is neither 0 nor 1; the code then passes through
    // unconverted.
    if (key < 0 || key >= (int64_t{1} << flagCount))
        return code;
    // The key's bits stand for the flags of the slots, in the order above.
    int flags[4] = {0, 0, 0, 0};
    for (int i = 0; i < flagCount; ++i)
        flags[layout.flagSlots[i]] = static_cast<int>((key >> i) & 1);
    int next = 2;
    for (int slot = 0; slot < 4; ++slot) {
        if (!layout.endsBlock[slot])
            continue;
        const bool last = slot == 3;
        const int recordA = last ? 8 : 2 + 2 * slot;
        const int outputs = last ? 2 : 1 + flags[slot];
        for (int o = 0; o < outputs; ++o) {
            const int record = recordA + o;
            const int table = next++;
            if (toTable && code == record)
                return table;
            if (!toTable && code == table)
                return record;
        }
    }
    return code;
}

// The AI methods turn record codes into table codes and the AO ones go back. The digit picks the
// layout, whatever AlgType holds, but the flags come from the current NoOuts.
int64_t LayerIntClass::AI00(int64_t code) const {
    return lookup(0, true, code);
}
int64_t LayerIntClass::AI01(int64_t code) const {
    return lookup(1, true, code);
}
int64_t LayerIntClass::AI02(int64_t code) const {
    return lookup(2, true, code);
}
int64_t LayerIntClass::AI03(int64_t code) const {
    return lookup(3, true, code);
}
int64_t LayerIntClass::AI04(int64_t code) const {
    return lookup(4, true, code);
}
int64_t LayerIntClass::AI05(int64_t code) const {
    return lookup(5, true, code);
}
int64_t LayerIntClass::AI06(int64_t code) const {
    return lookup(6, true, code);
}
int64_t LayerIntClass::AI07(int64_t code) const {
    return lookup(7, true, code);
}
int64_t LayerIntClass::AO00(int64_t code) const {
    return lookup(0, false, code);
}
int64_t LayerIntClass::AO01(int64_t code) const {
    return lookup(1, false, code);
}
int64_t LayerIntClass::AO02(int64_t code) const {
    return lookup(2, false, code);
}
int64_t LayerIntClass::AO03(int64_t code) const {
    return lookup(3, false, code);
}
int64_t LayerIntClass::AO04(int64_t code) const {
    return lookup(4, false, code);
}
int64_t LayerIntClass::AO05(int64_t code) const {
    return lookup(5, false, code);
}
int64_t LayerIntClass::AO06(int64_t code) const {
    return lookup(6, false, code);
}
int64_t LayerIntClass::Ao07(int64_t code) const {
    return lookup(7, false, code);
}

// Converts in place, so it may run just once for each load of ConnectIN. Stages 0 and 1 appear in
// no layout and keep their codes, as do all stages when AlgType is outside 0 to 7.
void LayerIntClass::AdjConUnpk() {
    if (AlgType < 0 || AlgType > 7)
        return;
    const int type = static_cast<int>(AlgType);
    for (int stage : kLayouts[type].stages)
        if (stage >= 0)
            for (int k = 0; k < 2; ++k)
                ConnectIN[stage][k] = lookup(type, true, ConnectIN[stage][k]);
}

// Undoes AdjConUnpk only while type and flags are the same, as both decide the numbering.
void LayerIntClass::AdjConPk() {
    if (AlgType < 0 || AlgType > 7)
        return;
    const int type = static_cast<int>(AlgType);
    for (int stage : kLayouts[type].stages)
        if (stage >= 0)
            for (int k = 0; k < 2; ++k)
                ConnectIN[stage][k] = lookup(type, false, ConnectIN[stage][k]);
}

const LayerIntClass::FmInputField* LayerIntClass::FmInput(int64_t id) {
    for (const auto& d : kFmDescriptors)
        if (d.id == id)
            return &d;
    return nullptr;
}

// Writes nothing here: the edit goes to EditPath::Apply, with the layer as index and the id as
// number.
void LayerIntClass::FML_Parameter_set(int64_t channel, int64_t layer, int64_t id, int64_t value, bool send) {
    EditPath::Apply({.kind = EditPath::Kind::FmInput,
                     .channel = int(channel),
                     .index = int(layer),
                     .number = int(id),
                     .value = value,
                     .send = send});
}

// Fields with a negative minimum are read as signed, so byte 200 gives -56, while those with
// maximum 998 give the plain byte. An id without a descriptor throws.
int64_t LayerIntClass::FML_Value_get(int64_t, int64_t id) const {
    const FmDescriptor& d = fmDescriptor(id);
    const int b = MLbL.byteAt(id);
    if (d.min < 0 && d.max < 256) {
        // No layer 33 or above: such a byte names no source layer.
        if (id == kSourceLayerParameter)
            return b >= 32 ? -1 : b;
        return signedByte(b);
    }
    if (d.max > 255)
        return d.max == 998 ? b : b * 256 + MLbL.byteAt(id + 1);
    return b;
}

// An unknown id gives false. Where the descriptor says 998, 255 is accepted and 256 refused, and
// the size check turns down every id on an empty block.
bool LayerIntClass::FML_Accepts(int64_t id, int64_t value) const {
    const FmInputField* d = FmInput(id);
    // A source number is one byte whatever the list offers.
    const int64_t max = d && d->max == 998 ? 255 : d ? d->max : 0;
    return d && value >= d->min && value <= max && id < MLbL.size();
}

// A refused value leaves the block untouched. An accepted one changes the block alone, not DAT_L.
bool LayerIntClass::FML_Value_set(int64_t, int64_t id, int64_t value) {
    if (!FML_Accepts(id, value))
        return false;
    MLbL.setByte(id, static_cast<int>(value));
    return true;
}
