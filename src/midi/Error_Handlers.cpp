#include "midi/Error_Handlers.h"

#include "midi/ReplyHooks.h"

namespace Error_Handlers {

bool CompareERR(const MemoryBlock& reply, const std::optional<MemoryBlock>& kept) {
    if (!kept)
        return false;
    if (reply.size() < kept->size() + 4)
        return false;
    for (int64_t i = 0; i < kept->size(); ++i)
        if (reply.byteAt(i + 4) != kept->byteAt(i))
            return false;
    return true;
}

void Handle_Err_ExchangeFX(const MemoryBlock& reply) {
    FXBoxSteps* box = ReplyHooks::Exchange_FXBox ? ReplyHooks::Exchange_FXBox() : nullptr;
    if (box == nullptr)
        return;
    if (CompareERR(reply, box->Err_Mess_A))
        box->Exchange_Send_Box_B();
    else if (CompareERR(reply, box->Err_Mess_B))
        box->Exchange_Send_Base();
    else if (CompareERR(reply, box->Err_Mess_Base))
        ReplyHooks::Call(ReplyHooks::ReceiveFX, 113, box->ToBX_A, box->ToBX_B);
}

void Handle_Err_Paste_BaseFX(const MemoryBlock& reply) {
    FXBoxSteps* box = ReplyHooks::Copy_FXBox ? ReplyHooks::Copy_FXBox() : nullptr;
    if (box == nullptr || !CompareERR(reply, box->Err_Mess_A))
        return;
    box->SetFlagX(116);
    box->Paste_Send_Base();
}

void Handle_Err_BoxPasted_FX(const MemoryBlock& reply) {
    FXBoxSteps* box = ReplyHooks::Copy_FXBox ? ReplyHooks::Copy_FXBox() : nullptr;
    if (box != nullptr && CompareERR(reply, box->Err_Mess_Base))
        ReplyHooks::Call(ReplyHooks::ReceiveFX, 0, 0, 0);
}

} // namespace Error_Handlers
