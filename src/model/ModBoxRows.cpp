#include "model/ModBoxRows.h"

#include "model/AlgFunctionCodes.h"

#include <stdexcept>
#include <string>

namespace ModToVP_module {

namespace {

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
    // Sources are read unsigned for the DSP block rows too: a block source of
    // 128 or more (the inverted and combined sources) keeps its number, where
    // the box entry holds it signed.
    auto& src = Mod_L_Src[channel][layer];
    for (const auto& r : kSourceRows)
        src[r.parameter] = block.byteAt(r.offset);
}

} // namespace ModToVP_module
