#include "midi/Error_Handlers.h"

#include <gtest/gtest.h>

namespace {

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
