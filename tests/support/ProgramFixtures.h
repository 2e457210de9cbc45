#pragma once

#include "platform/MemoryBlock.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

class DumpInstrument;
class NQ1ProgClass;

// Programs built from the instrument's layouts, in the form a dump carries
// them: the parts as they arrive (name + packed common, packed layers, packed
// organ block, packed info pages and control map with their part header).
namespace ProgramFixtures {

struct ProgramParts {
    QByteArray name;                 // at most 16 bytes, so the name field round-trips
    MemoryBlock common;              // 133 bytes
    MemoryBlock organ;               // 92 bytes, or empty for a layer program
    std::vector<MemoryBlock> layers; // 318 bytes each
    MemoryBlock info;                // info pages without the part header
    MemoryBlock controlMap;          // control map without the part header
    MemoryBlock arpeggiator;         // 74 bytes, without the part header
    MemoryBlock pads;                // 22 bytes

    QByteArray commonPart() const; // as the common reply's payload
    QByteArray layerPart(size_t i) const;
    QByteArray organPart() const;
    QByteArray infoPart() const;
    QByteArray controlMapPart() const;
    QByteArray arpeggiatorPart() const;
    QByteArray padsPart() const;
    // The layer summary reply's payload: the count, then 52-byte records.
    QByteArray summaryPart() const;
};

// Puts the program's parts on the instrument, at object id (0: the edit
// buffer of channel) so that it answers the requests of every part.
void Hold(DumpInstrument& instrument, int64_t id, int channel, const ProgramParts& parts);

// A layer block whose bytes differ from layer to layer and from byte to byte.
MemoryBlock LayerBlock(int seed);
// Info pages: version 1.2, records with the given names (control n+1, value 10n).
MemoryBlock InfoPages(const std::vector<QByteArray>& names);
// Control map: version 1.2, items (subsystem, control, value, cc).
MemoryBlock ControlMap(int items);

// Arpeggiator blocks with every setting inside its range: classic (mode 0)
// or off (mode -1), and a step sequence of n steps whose lanes differ.
MemoryBlock ClassicArpeggiator(int mode = 0);
MemoryBlock StepArpeggiator(int steps);

ProgramParts LayerProgram(int layers);
ProgramParts OrganProgram();

// The program as it arrives from the instrument, part by part.
void Receive(NQ1ProgClass& p, const ProgramParts& parts);

} // namespace ProgramFixtures
