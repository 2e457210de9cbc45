#pragma once

#include "platform/MemoryBlock.h"

#include <cstdint>

// The CC sequencer of an edit program: one block of 4-byte words, settings
// and step values in the last byte of each word.
class CCS_Class {
public:
    CCS_Class();
    virtual ~CCS_Class() = default;

    MemoryBlock Data;
    int64_t SeqCC_Len = 0;
    int64_t seq_Offset = 0;

    int64_t get_StepNo() const;
    // 1-based position of the current zone's block inside a multi reply.
    int64_t calc_ZoneCCS_Offset(const MemoryBlock& block) const;
    // Installs a received block; blocks under 100 bytes are ignored.
    void ApplyCCSData(const MemoryBlock& block);
};
