#pragma once

#include "platform/MemoryBlock.h"

#include <optional>

// What the effect-box exchange and paste keep per step: the addressing bytes
// (wire bytes 5 to 10) of each message they sent, and the sends of the next
// steps. The effect chain editor's box object fills it in.
class FXBoxSteps {
public:
    virtual ~FXBoxSteps() = default;

    std::optional<MemoryBlock> Err_Mess_A;
    std::optional<MemoryBlock> Err_Mess_B;
    std::optional<MemoryBlock> Err_Mess_Base;
    int ToBX_A = 0;
    int ToBX_B = 0;

    virtual void Exchange_Send_Box_B() = 0;
    virtual void Exchange_Send_Base() = 0;
    virtual void Paste_Send_Base() = 0;
    virtual void SetFlagX(int code) = 0; // the effect status window's operation code
};

// The step after each acknowledgement of an effect-box exchange or paste.
namespace Error_Handlers {

// True when the reply (realigned: byte i + 4 is wire byte i + 5) carries the
// kept addressing bytes; false for an absent buffer.
bool CompareERR(const MemoryBlock& reply, const std::optional<MemoryBlock>& kept);

void Handle_Err_ExchangeFX(const MemoryBlock& reply);
void Handle_Err_Paste_BaseFX(const MemoryBlock& reply);
void Handle_Err_BoxPasted_FX(const MemoryBlock& reply);

} // namespace Error_Handlers
