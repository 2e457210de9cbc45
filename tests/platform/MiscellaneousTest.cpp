/*
 * Checks limiting a number to a range and placing a window centrally.
 */
#include "platform/Miscellaneous.h"

#include <gtest/gtest.h>

using namespace Miscellaneous;

TEST(Miscellaneous, AssertSizeClamps) {
    EXPECT_EQ(AssertSize(-5, 0, 100), 0);
    EXPECT_EQ(AssertSize(150, 0, 100), 100);
    EXPECT_EQ(AssertSize(7, 0, 100), 7);
}

TEST(Miscellaneous, CentringKeepsTheWindowInsideAtTopAndLeft) {
    // (875 - 300) / 2 is 287.5, and the half is dropped.
    EXPECT_EQ(CenteredTopLeft(QSize(1440, 875), QSize(400, 300)), QPoint(520, 287));
    // Plain centring would give (-100, -150).
    EXPECT_EQ(CenteredTopLeft(QSize(800, 600), QSize(1000, 900)), QPoint(0, 0));
}
