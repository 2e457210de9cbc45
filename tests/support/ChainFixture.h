#pragma once

#include "platform/MemoryBlock.h"

#include <QByteArray>

#include <memory>
#include <vector>

class DumpInstrument;
class FX_Alg_Class;

// Effect chains as the instrument sends them, and a small effect catalogue:
// algorithm 7 "Plate Reverb" (RVRB, 4 parameters at offset 0), algorithm 12
// "Stereo Chorus" (CHOR, 6 parameters at offset 2), algorithm 600 "EQ 3 Band"
// (EQ, 5 parameters at offset 1). Parameter k of every algorithm is named
// "Par <k>", range 0..200 (parameter 1: -100..100), display type 0, unit 0.
namespace ChainFixture {

struct Box {
    int algorithm = 7;
    int preset = 0;
    std::vector<int> values; // from the algorithm's first parameter on
};

// The unpacked chain block of boxes with their presets and routings none.
MemoryBlock ChainBlock(const std::vector<Box>& boxes);
// The chain reply's payload: 20-byte name, packed block, F7.
QByteArray ChainPayload(const QByteArray& name, const std::vector<Box>& boxes);
// The unpacked box block (64 bytes) and its reply payload (packed, F7).
MemoryBlock BoxBlock(const Box& box);
QByteArray BoxPayload(const Box& box);

// The catalogue's six files, as the effect-catalogue tool writes them.
struct Files {
    QByteArray names, categories, counts, offsets, presetNames, parameters;
};
Files CatalogueFiles();
std::shared_ptr<FX_Alg_Class> Catalogue();
// Writes the six files into folder.
void WriteCatalogue(const QString& folder);

// Teaches the instrument the catalogue as it answers the effect catalogue
// tool: the information and parameter records of the three algorithms, and
// preset names 1 "Big Plate" and 2 "Wide Chorus".
void HoldCatalogue(DumpInstrument& synth);
// The 28-byte information and 40-byte parameter records of the three algorithms.
QByteArray InfoRecord(int algorithm);
QByteArray ParamRecord(int algorithm, int param);

// Puts the chain and its boxes on the instrument as edit chain `chain` of channel.
void Hold(DumpInstrument& synth, int channel, int chain, const QByteArray& name,
          const std::vector<Box>& boxes);
// A stored chain's image as the object store holds it: the 20-byte name,
// the chain base and one record per box (its preset and algorithm).
MemoryBlock StoredChainImage(const QByteArray& name, const std::vector<Box>& boxes);
// A stored preset's image: its name, then a box of the algorithm.
MemoryBlock StoredPresetImage(const QByteArray& name, int algorithm);

// A modulation routing of a chain block: row, box (from 0, -1 none), parameter, adjust, source, depth.
struct Routing {
    int row = 0;
    int box = -1;
    int parameter = 0;
    int adjust = 0;
    int source = 0;
    int depth = 0;
};
void SetRouting(MemoryBlock& block, const Routing& routing);
// The chain reply's payload of a block.
QByteArray PayloadOf(const QByteArray& name, const MemoryBlock& block);
// An information page (version 1.0): one item per (controller, text), no value.
struct InfoItem {
    int controller = 0;
    QByteArray text;
};
MemoryBlock InfoPage(const std::vector<InfoItem>& items);
// Puts the page on the instrument as the information part of edit chain `chain`.
void HoldInfo(DumpInstrument& synth, int channel, int chain, const MemoryBlock& page);
// Holds the chain of Hold with two routings (rows 1 and 2 on boxes 1 and 3,
// sources Mod Wheel and Foot) and an information page naming both controllers.
void HoldModulated(DumpInstrument& synth, int channel, int chain, const QByteArray& name,
                   const std::vector<Box>& boxes);

// Six boxes of the three algorithms.
std::vector<Box> SixBoxes();

} // namespace ChainFixture
