#pragma once

#include "params/VPTClass.h"

#include <array>

// The control-map tables of the edit programs, one per MIDI channel.
namespace VP_Module {

inline std::array<VPTClass, 16> INFOVP{};

// Fresh tables for every channel, and the receive side's info and control-map
// replies decoded into the channel's table.
void Initialize_INFOVP();

// Decodes the channel's edit program into its table: info block, control map,
// then the effect-info tables of its chains (as when a program is brought
// into the edit buffer or the control-map editor shows it).
void Decode_EditProgram(int channel);

// Puts the channel's control map back into its edit program, after an entry
// edit went to the instrument, so the program keeps what the instrument has.
void KeepControlMap(int channel);

} // namespace VP_Module
