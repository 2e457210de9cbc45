#pragma once

#include <array>
#include <memory>

class IOClass;

// The object-protocol engine and its chunk sizes.
namespace ObjectModule {

inline std::shared_ptr<IOClass> I_O_I; // replaced when the receive dialog opens
inline int Chunk_Size_IN = 0;          // bytes per read-chunk request; start-up sets 2048
inline int Chunk_Size_OUT = 0;         // object bytes per data chunk of a write; start-up sets 1024
inline int Cur_Chain = 0;              // effect chain being edited
// The sizes MIDI Setup offers for both; the preferences take no other.
inline constexpr std::array<int, 5> kChunkSizes = {128, 256, 512, 1024, 2048};

} // namespace ObjectModule
