#pragma once

#include "platform/MemoryBlock.h"

#include <QByteArray>

#include <cstdint>

// The one follow-up that waits for the instrument's next acknowledgement of a
// dump-format message: re-read the effect chain after a box insert (1301), or
// read a deleted slot back (3000 + area code). Arming a new one replaces it.
namespace Opcode_Module {

inline int64_t ACK_OPCODE = 0;    // 0: nothing pending
inline int64_t ACK_LayerPlus = 0; // chain selector of the box insert
inline int64_t ACK_BoxPos = 0;    // position of the box insert

// Runs the pending follow-up once (cleared before it runs), given the
// acknowledgement's object number, area, channel, part, index and status.
void ACK_ACTION(int64_t number, int64_t area, int64_t channel, int64_t part, int64_t index, int64_t status);

// Received object names: every byte below 20 or above 127 becomes a blank in
// bytes itself; the result is padded with blanks to 20 bytes (never cut).
QByteArray TrimSpaceName(MemoryBlock& bytes);

} // namespace Opcode_Module
