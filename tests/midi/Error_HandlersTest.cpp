#include "midi/Error_Handlers.h"

#include "midi/ReplyHooks.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

class RecordingBox : public FXBoxSteps {
public:
    QStringList steps;
    void Exchange_Send_Box_B() override { steps << "box B"; }
    void Exchange_Send_Base() override { steps << "base"; }
    void Paste_Send_Base() override { steps << "paste base"; }
    void SetFlagX(int code) override { steps << QString("flag %1").arg(code); }
};

// The acknowledgement as the dispatcher hands it on: four zero bytes, then
// wire bytes 5 to 10 (area, bank, program, slot, part, index) and status 0.
MemoryBlock ackOf(std::initializer_list<uint8_t> address) {
    MemoryBlock reply(4);
    for (uint8_t b : address)
        reply.append(b);
    reply.append(0);
    reply.append(0xF7);
    return reply;
}

} // namespace

TEST(Error_Handlers, CompareMatchesTheAddressBytesOnly) {
    const MemoryBlock kept{13, 0, 0, 2, 17, 0};
    EXPECT_TRUE(Error_Handlers::CompareERR(ackOf({13, 0, 0, 2, 17, 0}), kept));
    EXPECT_FALSE(Error_Handlers::CompareERR(ackOf({13, 0, 0, 2, 18, 0}), kept));
    EXPECT_FALSE(Error_Handlers::CompareERR(ackOf({13, 0, 0, 2, 17, 0}), std::nullopt));
}

TEST(Error_Handlers, ExchangeAndPasteStepOnMatchingAcknowledgementsOnly) {
    RecordingBox box;
    box.Err_Mess_A = MemoryBlock{13, 0, 0, 2, 17, 0};
    box.Err_Mess_B = MemoryBlock{13, 0, 0, 2, 19, 0};
    box.Err_Mess_Base = MemoryBlock{13, 0, 0, 2, 0, 0};
    box.ToBX_A = 1;
    box.ToBX_B = 3;
    QStringList received;
    ReplyHooks::Exchange_FXBox = [&] { return &box; };
    ReplyHooks::Copy_FXBox = [&] { return &box; };
    ReplyHooks::ReceiveFX = [&](int code, int a, int b) {
        received << QString("%1 %2 %3").arg(code).arg(a).arg(b);
    };

    Error_Handlers::Handle_Err_ExchangeFX(ackOf({13, 0, 0, 2, 17, 0}));
    Error_Handlers::Handle_Err_ExchangeFX(ackOf({13, 0, 0, 2, 17, 0})); // a repeat sends B again
    Error_Handlers::Handle_Err_ExchangeFX(ackOf({13, 0, 0, 2, 19, 0}));
    Error_Handlers::Handle_Err_ExchangeFX(ackOf({11, 0, 0, 2, 19, 0})); // another message's
    Error_Handlers::Handle_Err_ExchangeFX(ackOf({13, 0, 0, 2, 0, 0}));
    EXPECT_EQ(box.steps, QStringList({"box B", "box B", "base"}));
    EXPECT_EQ(received, QStringList({"113 1 3"}));

    box.steps.clear();
    received.clear();
    Error_Handlers::Handle_Err_Paste_BaseFX(ackOf({13, 0, 0, 2, 17, 0}));
    Error_Handlers::Handle_Err_BoxPasted_FX(ackOf({13, 0, 0, 2, 17, 0})); // the box again: nothing
    Error_Handlers::Handle_Err_BoxPasted_FX(ackOf({13, 0, 0, 2, 0, 0}));
    EXPECT_EQ(box.steps, QStringList({"flag 116", "paste base"}));
    EXPECT_EQ(received, QStringList({"0 0 0"}));

    ReplyHooks::Exchange_FXBox = nullptr;
    ReplyHooks::Copy_FXBox = nullptr;
    ReplyHooks::ReceiveFX = nullptr;
}
