#pragma once

#include "platform/MemoryBlock.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

// The info pages and the control map of a program or an effect chain, read
// where they start in a block. Both open with a version word and a count
// word. An info record is an 8-byte head (control number, value and name
// length as the words at 2, 4 and 6) and its name; a control-map item is four
// bytes (subsystem, control id, value, MIDI controller).
//
// A record or item cut off by the end of the block is refused whole, with a
// log line naming context; an index outside the count is simply not there.
namespace InfoRecordReader {

struct InfoRecord {
    int control = 0;
    int value = 0;   // -1 for a stored value of 128 or more (no value)
    QByteArray name; // without a closing control byte
};

struct ControlMapItem {
    int subsystem = 0;
    int controlId = 0;
    int value = 0;
    int midiCc = 0;
};

// The version and count words at start; 0 where the block does not hold them.
int Version(const MemoryBlock& block, int64_t start);
int Count(const MemoryBlock& block, int64_t start);

std::optional<InfoRecord> Info(const MemoryBlock& block, int64_t start, int64_t index, const char* context);
std::optional<ControlMapItem> ControlMap(const MemoryBlock& block, int64_t start, int64_t index,
                                         const char* context);

// Every record (item) the count word names, read in one walk and held to
// what the block holds: the first cut one ends the list with one log line.
std::vector<InfoRecord> Infos(const MemoryBlock& block, int64_t start, const char* context);
std::vector<ControlMapItem> ControlMapItems(const MemoryBlock& block, int64_t start, const char* context);

} // namespace InfoRecordReader
