#pragma once

#include <cstdint>
#include <optional>

// The organ editor's shared rules.
namespace RQ8_Module {

// Vibrato/chorus selector position 1..5 as the controller value the
// instrument takes (25, 50, 75, 100, 127); any other position 0.
int64_t VibChorSelect_set(int64_t position);
// A controller value back to a selector position 0..5 by bands.
int64_t VibChorSelect_get(int64_t value);

// The organ parameters a program's control map carries: the drawbars, the
// percussion and key-click switches, leakage and the vibrato/chorus controls.
bool ControlMapCarries(int parameter);
// The control-map row that carries organ parameter `parameter` on the
// current channel's edit program; none for a parameter the control map does
// not carry.
std::optional<int> VP_RQ8_Map(int parameter);
// The same on the edit program of `channel`.
std::optional<int> VP_RQ8_Map(int channel, int parameter);
// The row of the entry of that program's control map that carries the
// parameter; none when no entry does (the row above is then a default).
std::optional<int> VP_RQ8_Entry(int channel, int parameter);

// Gives the program page tables these rules and the organ value menu.
void RegisterWithPageTables();

} // namespace RQ8_Module
