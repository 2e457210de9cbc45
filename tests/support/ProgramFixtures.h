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
    MemoryBlock ccSequencer;         // the CC-sequencer block, without the part's 4 leading bytes

    QByteArray commonPart() const; // as the common reply's payload
    QByteArray layerPart(size_t i) const;
    QByteArray organPart() const;
    QByteArray infoPart() const;
    QByteArray controlMapPart() const;
    QByteArray arpeggiatorPart() const;
    QByteArray padsPart() const;
    QByteArray ccSequencerPart() const; // 4 bytes, then the block
    // The layer summary reply's payload: the count, then 52-byte records.
    QByteArray summaryPart() const;
};

// Puts the program's parts on the instrument, at object id (0: the edit
// buffer of channel) so that it answers the requests of every part.
void Hold(DumpInstrument& instrument, int64_t id, int channel, const ProgramParts& parts);

// A layer block whose bytes differ from layer to layer and from byte to byte.
MemoryBlock LayerBlock(int seed);
// A CC-sequencer block of the given step count, in range: lane L in mode 0
// ("User") on MIDI CC 20 + L, scale 100 + 10 L, add L - 2, step i of lane L
// holding (8 L + 5 i) mod 128; sync "Every Note", note value 1/16, state 1.
MemoryBlock CCSequencer(int steps);
// A CC-sequence preset's image: the name in 20 bytes, then CCSequencer(steps).
MemoryBlock CCSPreset(const QByteArray& name, int steps);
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
