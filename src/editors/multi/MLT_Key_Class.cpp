/*
 * Describes the controls of a key trigger block and shows those its mode calls for. describe()
 * addresses them by offset: single settings from kControls, chord keys at 10 to 17, their
 * velocities at 20 to 27. applyMode() then switches these groups by Mode(), asking is_PerKey()
 * whether the eight velocities belong on screen.
 */
#include "editors/multi/MLT_Key_Class.h"

#include "editors/multi/SwitchRows.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

namespace {

constexpr int kMultiDomain = 713;
constexpr int kKeyGroup = 111;
constexpr int kVelocityGroup = 45; // the per-key velocities are kept with the pads' ones
using SwitchRows::Control;

// "Do", "Key" and the chord velocity stand in one column, and the chord keys
// above their velocities, so that every control lies inside the 70-high block.
constexpr Control kControls[] = {
    {0, "Destination", -1, 181, 0, 188, 339, 22, 190, 32, true, 0, 190, 0, false, 0},
    {2, "ON Value", -1, 127, 2, 37, 548, 10, 120, 20, true, 5, 60, 1, true, 140},
    {3, "OFF Value", -1, 127, 3, 37, 548, 36, 120, 20, true, 5, 60, 1, true, 140},
    {4, "Entry State", -1, 1, 4, 26, 682, 10, 132, 20, true, 0, 60, 1, false, 0},
    {5, "Exit State", -1, 1, 5, 26, 682, 36, 132, 20, true, 0, 60, 1, false, 0},
    {6, "Type", 0, 1, 6, 25, 79, 36, 124, 20, true, 0, 88, 1, false, 0},
    {7, "Mode", -1, 1, 17, 67, 79, 10, 124, 20, true, 0, 88, 1, false, 0},
    {8, "Key", -1, 127, 19, 1000, 223, 26, 96, 20, true, 5, 70, 1, true, 0},
    {9, "Do", 0, 1, 18, 303, 223, 4, 96, 20, true, 0, 70, 1, false, 0},
    {18, "Velocity", -1, 127, 20, 302, 209, 48, 120, 20, false, 5, 70, 1, true, 140},
};

} // namespace

MLT_Key_Class::MLT_Key_Class(QWidget* parent) : ControllerBlock(New_SetupModule::MLT_SW, parent) {}

std::vector<int> MLT_Key_Class::describe() {
    SwitchRows::DescribeControls(*this, kControls, kMultiDomain, kKeyGroup);
    SwitchRows::PlaceControls(*this, kControls);
    SwitchRows::DescribeVelocities(*this, kMultiDomain, kVelocityGroup);
    // Key and velocity i share a column at 360 + 60 * i, so the last pair starts at 780. The keys
    // span 4 to 36 and the velocities 36 to 68, inside the block's 70.
    for (int i = 0; i < 8; ++i) {
        At(10 + i).InitBounds(360 + 60 * i, 4, 46, 32, false, 1);
        At(10 + i).InitApear(5, 46, 0, true, true, 140);
        At(20 + i).InitBounds(360 + 60 * i, 36, 46, 32, true, 1);
        At(20 + i).InitApear(5, 46, 0, true, true, 140);
    }
    return SwitchRows::Order(*this, {7, 0, 2, 3, 4, 5, 6, 8, 9});
}

// The common velocity at offset 18 doubles as the choice: its minimum, -1, means one velocity per
// key, while 0 to 127 holds for the whole chord.
bool MLT_Key_Class::is_PerKey() const {
    return At(18).ReadValue(0, Zone()) < 0;
}

// Offsets 6 and 7 are in none of the lists, so "Type" and "Mode" keep their visibility. An
// unexpected mode leaves the block as last shown.
void MLT_Key_Class::applyMode() {
    switch (Mode()) {
    case -1:
        showControlRange(10, 18, false);
        showControlRange(20, 27, false);
        showControls({8, 9, 0, 2, 3, 4, 5}, false);
        break;
    case 0:
        showControlRange(10, 18, false);
        showControlRange(20, 27, false);
        showControls({8, 9, 0, 2, 3, 4, 5}, true);
        break;
    case 1:
        showControls({8, 9}, true);
        showControls({0, 2, 3, 4, 5}, false);
        // Reaches to 18 to include the common velocity, which stays in view in per-key use so that
        // it can be raised from -1 again.
        showControlRange(10, 18, true);
        showControlRange(20, 27, is_PerKey());
        break;
    default:
        break;
    }
}
