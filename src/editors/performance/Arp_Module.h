#pragma once

#include <QString>

#include <array>
#include <cstdint>

class VtXVirPRGCont;

// The arpeggiator editor's shared state, its parameters' value texts and
// menus, and the edits of its settings panel.
namespace Arp_Module {

// Entry n (1..23) is the value of arpeggiator parameter n that the
// arpeggiator window shows; every load overwrites the entries it reads.
// Before anything arrived every entry is inside its parameter's range.
inline constexpr std::array<int64_t, 10001> StartingArpValues() {
    std::array<int64_t, 10001> v{};
    v[1] = 16;  // Beats 1/16
    v[2] = 100; // Duration 100%
    v[10] = 16; // Number Steps
    v[17] = 19; // Tempo: System
    v[20] = 100; // Fixed Velocity
    v[22] = 1;  // Arp Preset
    return v;
}
inline std::array<int64_t, 10001> ARP_VAL = StartingArpValues();
inline bool SeqDrawSteps = false; // the step grid's drag: false "Slider", true "Draw"
inline bool ArpLib_on = false;    // the arpeggiator library window is open

// The value text of a label code (the controls' Param).
QString Let_Arp_Label(int64_t code, int64_t value);
QString AP_DurationPattern(int64_t value);

// A panel control's new value of parameter n: stored in ARP_VAL, shown by the
// open window, stored in the program's arpeggiator part or the zone and sent.
// channel is the program's MIDI channel, zone the multi zone.
void ARP_ValueChanged(VtXVirPRGCont& control, int64_t channel, int64_t zone, int64_t n, int64_t value);
// The value menu of parameter n, at the pointer moved by (dx, dy); the
// pattern parameters open their choosers instead.
void ARP_ShowMenu(VtXVirPRGCont& control, int64_t channel, int64_t zone, int64_t n, int64_t dx, int64_t dy);
// The labelled values min..max as a menu at (x, y): the chosen value, or 999.
int64_t PopMenuArpPar(int64_t code, int64_t min, int64_t max, int x, int y);

// A step's new value in the grid (lane 0 note .. 3 beat), stored and sent.
void StepChanged(int64_t domain, int64_t channel, int64_t zone, int lane, int step, int64_t value);

// The value texts, the controls' owners and the window's commands.
void StartUp();

} // namespace Arp_Module
