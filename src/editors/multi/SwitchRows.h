#pragma once

#include <cstdint>
#include <span>
#include <vector>

class ControllerBlock;

// One control of a switch or key block: its offset from the block's first
// index, description, place and look.
namespace SwitchRows {

struct Control {
    int offset;
    const char* caption;
    int64_t min, max;
    int nrpnP, param;
    int left, top, width, height;
    bool shown;
    int cntType, valueLabWidth, align;
    bool bevel;
    int sliderSize;
    int group = 0; // 0: the block's group
};

// Describes the table's controls and the block's eight keys (offsets 10 to 17) in group.
void DescribeControls(ControllerBlock& block, std::span<const Control> controls, int domain, int group);
// The per-key velocities (offsets 20 to 27) in group.
void DescribeVelocities(ControllerBlock& block, int domain, int group);
// Places the table's controls and gives them their look.
void PlaceControls(ControllerBlock& block, std::span<const Control> controls);
// The indices in drawing and hit-test order: the first offsets, the keys and
// the chord velocity (10 to 18), the per-key velocities (20 to 27).
std::vector<int> Order(const ControllerBlock& block, std::vector<int> first);

} // namespace SwitchRows
