/*
 * Describes, places and orders the controls of one switch or key block. Each index is the block's
 * SW_Index plus a fixed offset: table controls at their own, keys from 10, velocities from 20.
 */
#include "editors/multi/SwitchRows.h"

#include "editors/multi/ControllerBlock.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

namespace SwitchRows {

void DescribeControls(ControllerBlock& block, std::span<const Control> controls, int domain, int group) {
    const int index = block.SW_Index;
    // With a first index of 300, n is 3 and the eight keys take the indices 310 to 317, with 21 to
    // 28 as their NRPN numbers.
    const int n = index / 100;
    for (const Control& c : controls)
        block.At(c.offset).SetCont(index + c.offset, QString::fromLatin1(c.caption), c.min, c.max, domain,
                                   group, 3, n, c.nrpnP, c.param);
    for (int i = 0; i < 8; ++i)
        block.At(10 + i).SetCont(index + 10 + i, QStringLiteral("Key %1").arg(i + 1), -1, 127, domain, group,
                                 3, n, 21 + i, 1000);
}

void DescribeVelocities(ControllerBlock& block, int domain, int group) {
    const int index = block.SW_Index;
    for (int i = 0; i < 8; ++i)
        block.At(20 + i).SetCont(index + 20 + i, QStringLiteral("Velocity"), 0, 127, domain, group, 3,
                                 index / 100, 31 + i, 0);
}

void PlaceControls(ControllerBlock& block, std::span<const Control> controls) {
    for (const Control& c : controls)
        block.At(c.offset).InitBounds(c.left, c.top, c.width, c.height, c.shown, 1);
    for (const Control& c : controls)
        block.At(c.offset).InitApear(c.cntType, c.valueLabWidth, c.align, c.bevel, true, c.sliderSize);
}

std::vector<int> Order(const ControllerBlock& block, std::vector<int> first) {
    std::vector<int> order = std::move(first);
    for (int o = 10; o <= 18; ++o)
        order.push_back(o);
    for (int o = 20; o <= 27; ++o)
        order.push_back(o);
    // Offsets turn into indices only here, so the caller's first list must hold offsets too: with
    // a first index of 300, offset 18 ends as 318.
    for (int& o : order)
        o += block.SW_Index;
    return order;
}

} // namespace SwitchRows
