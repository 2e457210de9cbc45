#pragma once

#include "platform/MemoryBlock.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <memory>

// A copied effect box: entry 0 holds the box the copy took (its number, its
// preset id and name, a copy of its data block); entry 1 is for the chain
// editor's exchange and paste.
class FXBoxObjClass {
public:
    std::array<int64_t, 2> FromBX{};
    std::array<int64_t, 2> FID{};
    std::array<QByteArray, 2> NameX{};
    std::array<MemoryBlock, 2> DATAX{};
};

// The effect chain menus' copy buffers: the list of copied chains (each a
// 20-byte name padded with blanks, then the chain's tagged record) and the
// copied box. They live for the run and are never written to disk.
namespace FX_menu_Module {

inline constexpr int kChainListSize = 2561;
inline std::array<QByteArray, kChainListSize> Copy_FXChain{};
inline int Copy_FXChain_count = 0; // the next record goes to this index
inline std::shared_ptr<const FXBoxObjClass> Copy_FXBox;

} // namespace FX_menu_Module
