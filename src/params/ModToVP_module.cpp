#include "params/ModToVP_module.h"

#include "params/Alg_Fun_Module.h"

#include <stdexcept>

namespace ModToVP_module {

namespace {

struct SourceRow {
    int parameter;
    int offset;
};

// Control-source parameters read straight from the layer block.
constexpr SourceRow kSourceBytes[] = {
    {9, 145},  {14, 10},  {17, 5},   {83, 13},   {282, 282}, {86, 22},   {91, 28},   {98, 42},   {103, 48},
    {136, 66}, {137, 70}, {138, 74}, {139, 80},  {112, 35},  {116, 36},  {113, 39},  {117, 40},  {114, 55},
    {118, 56}, {115, 59}, {119, 60}, {212, 212}, {222, 152}, {217, 217}, {227, 157}, {214, 214}, {224, 154}};

constexpr int kLastOffsetRead = 282;

int64_t signedByte(const MemoryBlock& block, int offset) {
    const int b = block.byteAt(offset);
    return b > 127 ? b - 256 : b;
}

} // namespace

BoxTable& Box(int box) {
    switch (box) {
    case 0:
        return Mod_A_Box;
    case 1:
        return Mod_B_Box;
    case 2:
        return Mod_C_Box;
    case 3:
        return Mod_D_Box;
    default:
        throw std::out_of_range("ModToVP_module: no modulation box " + std::to_string(box));
    }
}

void Set_MODS(int channel, int layer, const MemoryBlock& block) {
    if (block.isEmpty())
        return;
    if (channel < 0 || channel >= kChannels || layer < 0 || layer >= kLayers)
        throw std::out_of_range("Set_MODS: channel or layer outside the tables");
    if (block.size() <= kLastOffsetRead)
        throw std::out_of_range("Set_MODS: layer block too short");
    for (int box = 0; box < 4; ++box) {
        auto& row = Box(box)[channel][layer];
        const int f = kBoxFunctionByte[box];
        for (int k = 0; k <= 10; ++k)
            row[k] = signedByte(block, f + 1 + k);
        row[13] = signedByte(block, f + 14);
    }
    for (int box = 0; box < 4; ++box)
        Box(box)[channel][layer][14] = Alg_Fun_Module::AlgFU(block.byteAt(kBoxFunctionByte[box]));
    auto& src = Mod_L_Src[channel][layer];
    for (const auto& r : kSourceBytes)
        src[r.parameter] = block.byteAt(r.offset);
    // Depth entries of the boxes double as source parameters 4xx..7xx.
    for (int box = 0; box < 4; ++box) {
        const auto& row = Box(box)[channel][layer];
        const int base = 400 + 100 * box;
        src[base + 4] = row[4];
        src[base + 9] = row[9];
        src[base + 6] = row[6];
    }
}

} // namespace ModToVP_module
