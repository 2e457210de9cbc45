#pragma once

#include "platform/MemoryBlock.h"

#include <optional>

// Matching a status reply with the addressing bytes of a message sent.
namespace Error_Handlers {

// True when the reply (realigned: byte i + 4 is wire byte i + 5) carries the
// kept addressing bytes; false for an absent buffer.
bool CompareERR(const MemoryBlock& reply, const std::optional<MemoryBlock>& kept);

} // namespace Error_Handlers
