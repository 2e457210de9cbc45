/*
 * Checks the byte helpers over QByteArray: bytes read as unsigned, access outside the array
 * throws, and cutting by one-based position clips instead of throwing.
 */
#include "platform/Bytes.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(Bytes, UnsignedCheckedAccess) {
    // 0x1FF keeps its low eight bits and is stored as 0xFF.
    QByteArray s = Bytes::of({0xF0, 0x07, 0x1FF});
    EXPECT_EQ(s, QByteArray("\xF0\x07\xFF", 3));
    EXPECT_EQ(Bytes::at(s, 0), 0xF0);
    EXPECT_THROW(Bytes::at(s, 3), std::out_of_range);
    EXPECT_THROW(Bytes::at(s, -1), std::out_of_range);
    Bytes::set(s, 1, 0x80);
    EXPECT_EQ(Bytes::at(s, 1), 0x80);
    EXPECT_THROW(Bytes::set(s, 3, 0), std::out_of_range);
    EXPECT_EQ(Bytes::hex(s), "F0 80 FF");
}

TEST(Bytes, MidCountsPositionsFromOne) {
    const QByteArray s = "abcdef";
    EXPECT_EQ(Bytes::mid1(s, 1, 2), "ab");
    EXPECT_EQ(Bytes::mid1(s, 5), "ef");
    EXPECT_EQ(Bytes::mid1(s, 5, 10), "ef");
    EXPECT_EQ(Bytes::mid1(s, 7), "");
    // Position 0 is taken as 1 with the count kept, so one byte still comes back.
    EXPECT_EQ(Bytes::mid1(s, 0, 1), "a");
}
