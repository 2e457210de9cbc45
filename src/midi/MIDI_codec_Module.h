#pragma once

#include "platform/MemoryBlock.h"

#include <QByteArray>

#include <vector>

// 7-bit packing of SysEx payloads: seven 8-bit bytes travel as eight septets,
// low bits first (bit 7 of byte k rides in the next septet), with a short
// tail group of r + 1 septets for the last r bytes.
namespace MIDI_codec_Module {

// Packs every byte of source and appends F7: ceil(8n / 7) + 1 bytes.
MemoryBlock Data_Pack(const MemoryBlock& source);
// The same without the closing F7 (the object protocol appends a checksum first).
MemoryBlock Data_Pack_NoF7(const MemoryBlock& source);
// Drops one final F7 if present and unpacks the septets: floor(7m / 8) bytes.
MemoryBlock Data_Unpack(const MemoryBlock& packed);

// Packs values seven at a time, only whole groups that have a value after
// them, keeps the first keep bytes and appends F7 (a layer's algorithm block).
QByteArray Data_EnCode(const std::vector<int>& values, int64_t keep);
// Unpacks the text from its 1-based position to the end into values; the
// result has 7 values per 8 septets plus zero padding (the master's channel block).
std::vector<int> Data_DeCode(const QByteArray& text, int64_t position);

} // namespace MIDI_codec_Module
