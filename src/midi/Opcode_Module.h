#pragma once

#include "platform/MemoryBlock.h"

#include <QByteArray>

// The pending acknowledgement follow-up and the cleaning of received names.
namespace Opcode_Module {

// Code of the operation waiting for an acknowledgement; 0 or less: none.
// Data replies clear codes below 2000.
inline int ACK_OPCODE = 0;

// Received object names: every byte below 20 or above 127 becomes a blank in
// bytes itself; the result is padded with blanks to 20 bytes (never cut).
QByteArray TrimSpaceName(MemoryBlock& bytes);

} // namespace Opcode_Module
