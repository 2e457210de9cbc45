#pragma once

#include <cstdint>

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

} // namespace SwitchRows
