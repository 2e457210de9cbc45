#pragma once

#include "model/EditPath.h"

#include <cstdint>

// The one path of every program-common edit, whichever window makes it.
namespace ProgComm_Module {

// How long a whole-block send waits for more edits: a drag over a parameter
// the instrument takes only in the block goes out as one block, not as many.
constexpr int kBlockSendMs = EditPath::kBlockSendMs;

// Through the edit path: stores the value in the channel's edit program,
// sends it as an edit message (unless sending is suppressed) and announces
// the change, so that the windows showing the program follow. A parameter
// without an edit address reaches the instrument in the channel's whole
// common block, kBlockSendMs after the last such edit.
void COM_Parameter(int channel, int parameter, int64_t value);

// Whether a whole-block send for the channel is waiting.
bool BlockSendPending(int channel);
// Sends the waiting blocks now (before a program is replaced or saved).
void FlushBlockSends();
// Drops the waiting blocks without sending them.
void CancelBlockSends();

} // namespace ProgComm_Module
