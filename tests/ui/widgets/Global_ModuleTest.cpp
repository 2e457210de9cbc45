/*
 * Checks the signed 16-bit and the bounded 32-bit big-endian readers, and the repaint hook that a
 * change of user level calls. The hook test works on shared globals, so it sets them itself and
 * puts mode and hook back at its end.
 */
#include "ui/widgets/Global_Module.h"

#include "state/Win_Manage_Module.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Global_Module;

TEST(Global_Module, BigEndian16) {
    // The top bit is the sign: 0x80 0x00 is 32768, read as 32768 - 65536 = -32768.
    const std::pair<MemoryBlock, int> cases[] = {
        {{0x01, 0x02}, 258}, {{0x7F, 0xFF}, 32767}, {{0x80, 0x00}, -32768}, {{0xFF, 0xFF}, -1}};
    for (const auto& [bytes, value] : cases)
        EXPECT_EQ(get_ValInt16(bytes, 0), value);
    EXPECT_THROW(get_ValInt16(MemoryBlock{0x01}, 0), std::out_of_range);
}

TEST(Global_Module, BigEndian32IsACountBelow65536) {
    const std::pair<MemoryBlock, int64_t> cases[] = {
        {{0x00, 0x00, 0x00, 0x00}, 0},  {{0x00, 0x00, 0x01, 0x02}, 258}, {{0x00, 0x00, 0xFF, 0xFF}, 65535},
        {{0x00, 0x01, 0x00, 0x00}, -1}, {{0x01, 0x00, 0x00, 0x00}, -1},  {{0xFF, 0xFF, 0xFF, 0xFF}, -1}};
    for (const auto& [bytes, value] : cases)
        EXPECT_EQ(get_ValInt32(bytes, 0), value);
    // A non-zero first byte ends the read: a buffer cut after it is not overrun.
    EXPECT_EQ(get_ValInt32(MemoryBlock{0x00, 0x05}, 1), -1);
    // Zero high bytes let the read go on to the absent fourth byte, so this one throws.
    EXPECT_THROW(get_ValInt32(MemoryBlock{0x00, 0x00, 0x01}, 0), std::out_of_range);
}

TEST(Global_Module, UserLevelRepaintsTheBankBrowserOnlyInMultiMode) {
    int repaints = 0;
    BankBrowserRepaint = [&] { ++repaints; };
    USER_TYPE_ADV = 0;

    // The level does change here, so the mode alone keeps the count at 0.
    Win_Manage_Module::NQ1_Mode = 0;
    Change_Advanced_type(1);
    EXPECT_EQ(USER_TYPE_ADV, 1);
    EXPECT_EQ(repaints, 0);

    Win_Manage_Module::NQ1_Mode = 1;
    Change_Advanced_type(1); // unchanged: nothing happens
    EXPECT_EQ(repaints, 0);
    Change_Advanced_type(0);
    EXPECT_EQ(USER_TYPE_ADV, 0);
    EXPECT_EQ(repaints, 1);

    Win_Manage_Module::NQ1_Mode = 0;
    // The hook holds a reference to the local counter, so it must not outlive this test.
    BankBrowserRepaint = nullptr;
}
