#pragma once

#include "platform/MemoryBlock.h"

#include <cstdint>
#include <span>

// The common block of a program as the editors see it: one row per expanded
// value (`CMN_E` entry) with the byte it lives in and its form. NQ1ProgClass
// expands and collects every row through one generic pair.
namespace CommonFields {

enum class Form : uint8_t {
    Byte,       // unsigned byte; a write keeps the value's low 8 bits
    ByteOrFF,   // unsigned byte; a negative value writes 255
    Signed,     // signed byte
    SignedWord, // the signed byte at offset; a write also sets offset - 1 to its sign (00 or FF)
    Word,       // unsigned 16-bit, high byte at offset - 1
    Bit,        // bit `bit` of the byte; a write changes that bit only
    Low7,       // bits 0 to 6; a write changes those bits only
    SwitchByte, // bit 0 read; the whole byte written (255 for a negative value)
};

struct Field {
    int number; // the `CMN_E` index
    int offset;
    Form form;
    int bit = 0;
};

std::span<const Field> All();
// The bytes a row's write may change: first and count.
int FirstByte(const Field& f);
int ByteCount(const Field& f);

int64_t Read(const MemoryBlock& block, const Field& f);
void Write(MemoryBlock& block, const Field& f, int64_t v);

// Byte 83 keeps only its three switches when written back.
constexpr int kRoutingByte = 83;
constexpr int kRoutingBits = 0x07;

} // namespace CommonFields
