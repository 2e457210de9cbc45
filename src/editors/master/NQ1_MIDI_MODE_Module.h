#pragma once

#include "ui/widgets/popups/MenuTree.h"

#include <QString>

#include <cstdint>

// The value texts of the global settings and their labelled-value menus.
namespace NQ1_MIDI_MODE_Module {

// The text of value under a global setting's value-text key; empty where the
// key's closed list has no word for the value.
QString Let_MASTER_Label(int64_t key, int64_t value);

// The menu of every value first..last whose text is not empty, tagged by value.
MenuTree MidModesMenu(int64_t key, int64_t first, int64_t last);
// Pops that menu up at screen (x, y); the chosen value, or 999 when dismissed.
int64_t PopUPMidModes(int64_t key, int64_t first, int64_t last, int64_t x, int64_t y);

} // namespace NQ1_MIDI_MODE_Module
