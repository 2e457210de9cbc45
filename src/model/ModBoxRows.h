#pragma once

#include "platform/MemoryBlock.h"

#include <array>
#include <cstdint>

// Modulation boxes and control sources of each layer, decoded from its layer
// block. Kept per MIDI channel and layer: every edit program decodes each of
// its layers, so one channel's program must not overwrite another's rows.
namespace ModToVP_module {

inline constexpr int kChannels = 16;
inline constexpr int kLayers = 33;
inline constexpr int kBoxEntries = 15;
inline constexpr int kSources = 1001;

using BoxTable = std::array<std::array<std::array<int64_t, kBoxEntries>, kLayers>, kChannels>;

// [channel][layer][entry]: entries 0..10 and 13 the box bytes as signed
// values, 14 the function code of the box's DSP function.
inline BoxTable Mod_A_Box{};
inline BoxTable Mod_B_Box{};
inline BoxTable Mod_C_Box{};
inline BoxTable Mod_D_Box{};
// [channel][layer][parameter]: control-source value of each source parameter.
inline std::array<std::array<std::array<int64_t, kSources>, kLayers>, kChannels> Mod_L_Src{};

// Offsets of the four boxes' function bytes in the layer block (A, B, C, D).
inline constexpr std::array<int, 4> kBoxFunctionByte = {163, 185, 229, 251};
BoxTable& Box(int box); // 0..3 = A..D

// Fills the rows of one channel's layer from its layer block; an empty block
// changes nothing. Throws std::out_of_range for a channel or layer outside the
// tables or a block shorter than 283 bytes, before anything is written.
void Set_MODS(int channel, int layer, const MemoryBlock& block);

struct SourceRow {
    int parameter;
    const char* text;
    int offset; // the source's byte in the layer block
};

// The control-source parameters in the order of their descriptions. The
// twelve DSP block rows (4xx to 7xx) hold the block byte as read; it is also
// the box entry 4, 6 or 9 of that block.
inline constexpr SourceRow kSourceRows[] = {
    {9, "Alt Control", 145},
    {86, "ASR 1 Trigger", 22},
    {91, "ASR 2 Trigger", 28},
    {83, "Cross Fade", 13},
    {14, "Delay Control", 10},
    {406, "DSP Depth Cntr Block 1", 170},
    {506, "DSP Depth Cntr Block 2", 192},
    {606, "DSP Depth Cntr Block 3", 236},
    {706, "DSP Depth Cntr Block 4", 258},
    {214, "DSP Depth Cntr Level", 214},
    {224, "DSP Depth Cntr Pitch", 154},
    {404, "DSP Source 1 Block 1", 168},
    {504, "DSP Source 1 Block 2", 190},
    {604, "DSP Source 1 Block 3", 234},
    {704, "DSP Source 1 Block 4", 256},
    {212, "DSP Source 1 Level", 212},
    {222, "DSP Source 1 Pitch", 152},
    {409, "DSP Source 2 Block 1", 173},
    {509, "DSP Source 2 Block 2", 195},
    {609, "DSP Source 2 Block 3", 239},
    {709, "DSP Source 2 Block 4", 261},
    {217, "DSP Source 2 Level", 217},
    {227, "DSP Source 2 Pitch", 157},
    {17, "Enable", 5},
    {136, "Envelope Cntr Attack ", 66},
    {137, "Envelope Cntr Decay", 70},
    {139, "Envelope Cntr Impact", 80},
    {138, "Envelope Cntr Release", 74},
    {112, "Function 1 in A", 35},
    {116, "Function 1 in B", 36},
    {113, "Function 2 in A", 39},
    {117, "Function 2 in B", 40},
    {114, "Function 3 in A", 55},
    {118, "Function 3 in B", 56},
    {115, "Function 4 in A", 59},
    {119, "Function 4 in B", 60},
    {282, "Layer FX send", 282},
    {98, "LFO 1 Rate Control", 42},
    {103, "LFO 2 Rate Control", 48},
};

} // namespace ModToVP_module
