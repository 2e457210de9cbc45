#pragma once

#include "platform/MemoryBlock.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// Modulation boxes and control sources of each layer, as the virtual
// parameter table reads them. Kept per MIDI channel and layer: every edit
// program decodes each of its layers, so one channel's program must not
// overwrite another's rows.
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

// The description of a control-source parameter; empty for any other number.
QString GetModDescriprion(int64_t parameter);
// Appends every (parameter, layer) of the channel's layers 0..lastLayer whose
// source is source, parameter by parameter in the descriptions' order.
void isAssigned(int channel, int64_t source, int64_t lastLayer, std::vector<int64_t>& parameters,
                std::vector<int64_t>& layers);
// The source a parameter of a layer takes; 0 outside the tables.
int64_t Get_ModAssignedSource(int channel, int64_t parameter, int64_t layer);
// The name of that source, as the channel's program names sources outside its control map.
QString Get_ModAssignedValue(int channel, int64_t parameter, int64_t layer);
// Pops the value menu of the layer parameter at the pointer moved by dx, dy
// and gives the choice to the parameter's control for that channel and
// layer, which stores and sends it; the table row takes the value stored.
void ChangeModValue(int64_t parameter, int channel, int64_t layer, int64_t dx, int64_t dy);
QString GetDspBlockDesc();

} // namespace ModToVP_module
