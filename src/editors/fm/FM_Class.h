#pragma once

#include "platform/MemoryBlock.h"

#include <array>
#include <cstdint>

// FM operator data of the FM layers of one edit program, one block per layer.
class FM_Class {
public:
    FM_Class() = default;
    virtual ~FM_Class() = default;

    std::array<MemoryBlock, 8> DATA;

    // Takes a copy of a received FM part for layer 0..7; blocks under 100
    // bytes and layers outside 0..7 are ignored.
    void ApplyData(int64_t layer, const MemoryBlock& block);
};
