/*
 * Describes the controls of a switch block and swaps its single settings for chord controls by
 * mode. describe() sets them up by offset: single settings below 10, chord keys at 10 to 17, the
 * common velocity at 18, per-key velocities at 20 to 27. applyMode() shows the group that fits the
 * mode read for the zone.
 */
#include "editors/multi/MLT_Switch_Class.h"

#include "editors/multi/SwitchRows.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

namespace {

constexpr int kMultiDomain = 713;
using SwitchRows::Control;

constexpr Control kControls[] = {
    {0, "Destination", -1, 181, 0, 188, 283, 6, 190, 32, true, 0, 190, 0, false, 0},
    {2, "ON Value", -1, 127, 2, 37, 522, 6, 60, 32, true, 5, 60, 0, true, 140},
    {3, "OFF Value", -1, 127, 3, 37, 522, 48, 60, 32, true, 5, 60, 0, true, 140},
    {4, "Entry State", -1, 1, 4, 26, 618, 6, 60, 32, true, 0, 60, 0, false, 0},
    {5, "Exit State", -1, 1, 5, 26, 618, 48, 60, 32, true, 0, 60, 0, false, 0},
    {6, "Type", 0, 1, 6, 25, 133, 48, 90, 32, true, 0, 90, 0, false, 0},
    {7, "Mode", -1, 0, 17, 67, 133, 6, 90, 32, true, 0, 90, 0, false, 0},
};

// Key i stands above velocity 20 + i: both start at 370 + 56 * i, so the last column is at 762.
// Change the step here and in describe() together.
void describeKey(ControllerBlock& b, int i) {
    b.At(10 + i).InitBounds(370 + 56 * i, 6, 46, 32, false, 1);
    b.At(10 + i).InitApear(5, 46, 0, true, true, 140);
}

} // namespace

MLT_Switch_Class::MLT_Switch_Class(QWidget* parent) : ControllerBlock(New_SetupModule::MLT_SW, parent) {}

std::vector<int> MLT_Switch_Class::describe() {
    SwitchRows::DescribeControls(*this, kControls, kMultiDomain, SW_Group);
    // The common velocity is not in kControls, so its content, bounds and look are set by hand in
    // this method.
    At(18).SetCont(SW_Index + 18, QStringLiteral("Velocity"), -1, 127, kMultiDomain, SW_Group, 3,
                   SW_Index / 100, 20, 302);
    SwitchRows::DescribeVelocities(*this, kMultiDomain, SW_Group);
    SwitchRows::PlaceControls(*this, kControls);
    for (int i = 0; i < 8; ++i)
        describeKey(*this, i);
    At(18).InitBounds(280, 6, 70, 32, false, 1);
    At(18).InitApear(5, 70, 0, true, true, 140);
    for (int i = 0; i < 8; ++i) {
        At(20 + i).InitBounds(370 + 56 * i, 48, 46, 32, true, 1);
        At(20 + i).InitApear(5, 46, 0, true, true, 140);
    }
    return SwitchRows::Order(*this, {7, 0, 2, 3, 4, 5, 6});
}

// Per-key velocities belong to the zone being edited: read from the edit multi.
bool MLT_Switch_Class::is_PerKey() const {
    // A value of -1, the minimum, means per-key velocities; 0 to 127 applies to the whole chord.
    return At(18).ReadValue(0, Zone()) < 0;
}

void MLT_Switch_Class::applyMode() {
    const int64_t mode = Mode();
    const bool perNote = is_PerKey();
    // The destination spans 283 to 473, where the common velocity and the first chord keys also
    // lie, so one group is hidden whenever the other shows.
    switch (mode) {
    case -1:
        showControlRange(10, 18, false);
        showControlRange(20, 27, false);
        showControls({0, 2, 3, 4, 5}, false);
        break;
    case 0:
        showControlRange(10, 18, false);
        showControlRange(20, 27, false);
        showControls({0, 2, 3, 4, 5}, true);
        break;
    case 1:
        showControls({0, 2, 3, 4, 5}, false);
        showControlRange(10, 18, true);
        showControlRange(20, 27, perNote);
        break;
    default:
        break;
    }
    // Holds for any mode value; without the mode control a block at -1 could not be switched on
    // again.
    At(kModeOffset).Visible = true;
}
