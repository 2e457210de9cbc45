#pragma once

#include "platform/MemoryBlock.h"

#include <QByteArray>

#include <array>
#include <cstdint>

// One effect-chain edit buffer: the chain block and its box blocks as the
// chain editor and the chain replies use them. Holds only the blocks so far;
// the chain editor's decoding joins it with that editor.
class FXChainClass {
public:
    static constexpr int kBlockSize = 500;
    static constexpr int kBoxes = 16;

    FXChainClass();

    // The preset name of box n (0..15), read from the box numbers of the
    // chain block; empty for another box or a preset the store lacks.
    QByteArray FXBOXNAME(int64_t n) const;

    QByteArray Chain;                            // the chain block as sent
    std::array<QByteArray, kBoxes + 1> ChainBox; // each box block as sent
    MemoryBlock DAT_C;                           // the unpacked chain block
    std::array<MemoryBlock, kBoxes> DAT_X;       // the unpacked box blocks
    std::array<int64_t, kBoxes + 1> FXID{};      // preset number of each box
    int64_t NoOfBoxes = 0;
    MemoryBlock DAT_FVP; // the chain's control-map block

    // The first 20 bytes of the chain block as sent, up to the first zero
    // byte; empty while the chain is shorter than 20 bytes.
    QByteArray ChainName() const;
    // The chain's tagged record: the chain block, then each of its first
    // NoOfBoxes boxes that holds data, the tags carrying number in four
    // digits (the boxes in two); empty while the chain holds nothing.
    QByteArray Format_FXC(int number) const;
    static constexpr int kBoxNumbers = 352; // the chain block's box numbers, two bytes each
};
