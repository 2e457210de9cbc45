#include "model/NQ1ProgClassFields.h"

namespace CommonFields {
namespace {

using F = Form;

constexpr Field kFields[] = {
    {8, 8, F::Word}, // song
    // Byte 36: voice switches; bits 5 and 6 are carried unchanged.
    {102, 36, F::Bit, 0},  // monophonic
    {104, 36, F::Bit, 1},  // portamento
    {100, 36, F::Bit, 2},  // globals
    {105, 36, F::Bit, 3},  // attack
    {103, 36, F::Bit, 4},  // legato play
    {199, 36, F::Bit, 7},  // mono sample crossfade
    {37, 37, F::Signed},   // pitch bend range up
    {38, 38, F::Byte},     // portamento rate
    {40, 40, F::ByteOrFF}, // drum remap
    {41, 41, F::ByteOrFF}, // controller assignments
    {42, 42, F::ByteOrFF},
    {43, 43, F::ByteOrFF},
    {44, 44, F::ByteOrFF},
    {45, 45, F::ByteOrFF},
    {46, 46, F::ByteOrFF},
    {47, 47, F::ByteOrFF},
    {48, 48, F::ByteOrFF},
    {49, 49, F::ByteOrFF},
    {50, 50, F::ByteOrFF},   // mod wheel
    {51, 51, F::ByteOrFF},   // breath
    {52, 52, F::SwitchByte}, // switch 2
    {53, 53, F::Signed},     // pitch bend range down
    {55, 55, F::SignedWord}, // out gain
    {57, 57, F::Byte},       // out pan mode
    {58, 58, F::Signed},     // out pan
    // Program ASR, functions and LFO.
    {61, 61, F::Byte},
    {62, 62, F::Byte},
    {63, 63, F::Byte},
    {64, 64, F::Byte},
    {65, 65, F::Byte},
    {66, 66, F::Byte},
    {67, 67, F::Byte},
    {68, 68, F::Byte},
    {69, 69, F::Byte},
    {70, 70, F::Byte},
    {71, 71, F::Byte},
    {72, 72, F::Byte},
    {73, 73, F::Byte},
    {74, 74, F::Byte},
    {75, 75, F::Byte},
    {76, 76, F::Byte},
    {77, 77, F::Byte},
    {78, 78, F::Byte},
    {79, 79, F::Byte},
    // Effect routing.
    {83, 83, F::Bit, 0},   // insert output main/sub
    {176, 83, F::Bit, 1},  // aux 1 type
    {177, 83, F::Bit, 2},  // aux 2 type
    {84, 85, F::Word},     // insert chain
    {86, 86, F::Low7},     // aux 1 send
    {186, 86, F::Bit, 7},  // aux 1 output pre/post
    {87, 87, F::Low7},     // aux 2 send
    {187, 87, F::Bit, 7},  // aux 2 output pre/post
    {90, 90, F::Byte},     // aux 1 modulation
    {91, 91, F::Byte},     // aux 2 modulation
    {95, 95, F::Bit, 0},   // aux 1 output main/sub
    {96, 97, F::Word},     // aux 1 chain
    {107, 107, F::Bit, 0}, // aux 2 output main/sub
    {108, 109, F::Word},   // aux 2 chain
};

int64_t signedByte(int b) {
    return b >= 128 ? b - 256 : b;
}

} // namespace

std::span<const Field> All() {
    return kFields;
}

int FirstByte(const Field& f) {
    return f.form == Form::Word || f.form == Form::SignedWord ? f.offset - 1 : f.offset;
}

int ByteCount(const Field& f) {
    return f.form == Form::Word || f.form == Form::SignedWord ? 2 : 1;
}

int64_t Read(const MemoryBlock& block, const Field& f) {
    const int b = block.byteAt(f.offset);
    switch (f.form) {
    case Form::Byte:
    case Form::ByteOrFF:
        return b;
    case Form::Signed:
    case Form::SignedWord:
        return signedByte(b);
    case Form::Word:
        return block.byteAt(f.offset - 1) * 256 + b;
    case Form::Bit:
        return (b >> f.bit) & 1;
    case Form::Low7:
        return b & 0x7F;
    case Form::SwitchByte:
        return b & 1;
    }
    return 0;
}

void Write(MemoryBlock& block, const Field& f, int64_t v) {
    const auto put = [&block](int offset, int64_t value) {
        block.setByte(offset, static_cast<int>(value & 0xFF));
    };
    const int b = block.byteAt(f.offset);
    switch (f.form) {
    case Form::Byte:
    case Form::Signed:
        put(f.offset, v);
        break;
    case Form::ByteOrFF:
    case Form::SwitchByte:
        put(f.offset, v < 0 ? 255 : v);
        break;
    case Form::SignedWord:
        put(f.offset - 1, v < 0 ? 255 : 0);
        put(f.offset, v);
        break;
    case Form::Word: {
        const int64_t high = v / 256;
        put(f.offset - 1, high);
        put(f.offset, v - high * 256);
        break;
    }
    case Form::Bit:
        put(f.offset, (b & ~(1 << f.bit)) | ((v & 1) << f.bit));
        break;
    case Form::Low7:
        put(f.offset, (b & 0x80) | (v & 0x7F));
        break;
    }
}

} // namespace CommonFields
