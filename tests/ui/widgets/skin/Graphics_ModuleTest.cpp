/*
 * Checks the drawn backgrounds and labels by comparing single pixels with the tile picture or with
 * fixed colours.
 */
#include "ui/widgets/skin/Graphics_Module.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/skin/Pictures.h"

#include <gtest/gtest.h>

using namespace Graphics_Module;

TEST(GroupSkin, TilesStretchOnlyFromFullWidthAndOverlapByARow) {
    const auto tile = Pictures::BlackBrushedAluminum();
    ASSERT_NE(tile, nullptr);
    // Natural size below 1030: the picture shows the tile's own pixels.
    Picture narrow(1029, 240);
    // Copies of the tile start every 115 rows, so row 155 shows tile row 40 and row 235 shows row
    // 5.
    PunchGroupSkin(narrow);
    EXPECT_EQ(narrow.pixel(500, 50), tile->pixel(500, 50));
    EXPECT_EQ(narrow.pixel(500, 115 + 40), tile->pixel(500, 40));
    EXPECT_EQ(narrow.pixel(500, 230 + 5), tile->pixel(500, 5));
    // Stretched when wider: 1500 wide maps x 1000 to the tile's x 686.
    Picture wide(1500, 60);
    // The expected column follows from a tile 1029 wide: 1000 * 1029 / 1500 = 686.
    PunchGroupSkin(wide);
    EXPECT_EQ(wide.pixel(1000, 30), tile->pixel(686, 30));
}

TEST(GroupSkin, FrameLinesAndTheSecondNameDrawAlike) {
    Picture a(200, 80), b(200, 80);
    PunchGroupSkin(a);
    PunchFxcSkin(b);
    EXPECT_EQ(a.image(), b.image());
    const QRgb light = qRgb(0x57, 0x5C, 0x63);
    EXPECT_EQ(a.pixel(100, 0), light);
    EXPECT_EQ(a.pixel(0, 40), light);
    // Both shared corners are light, so the light top and left lines run their full length and win
    // over the black ones.
    EXPECT_EQ(a.pixel(199, 0), light);
    EXPECT_EQ(a.pixel(0, 79), light);
    EXPECT_EQ(a.pixel(100, 79), qRgb(0, 0, 0));
    EXPECT_EQ(a.pixel(199, 40), qRgb(0, 0, 0));
    EXPECT_EQ(a.pixel(1, 60), qRgb(0x2A, 0x2A, 0x2A));
    // The light colour also stays behind as the fore colour of the graphics.
    EXPECT_EQ(a.graphics().foreColor().rgb(), light);
}

TEST(MultiLabels, SizeBackgroundAndCentredText) {
    const auto empty = DrawMltLabelLg(QString(), 76);
    EXPECT_EQ(empty->width(), 76);
    EXPECT_EQ(empty->height(), 14);
    for (int x = 0; x < 76; x += 15)
        EXPECT_EQ(empty->pixel(x, 7), qRgb(0x14, 0x16, 0x18));

    const auto small = DrawMltLabelSmCnt(QStringLiteral("Spring"), 80);
    EXPECT_EQ(small->height(), 13);
    // The text sits in the middle: both outer columns stay background.
    int left = 80, right = -1;
    // Finds the outermost text columns. The start values 80 and -1 make a label without text fail
    // the ASSERT_LT below.
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 80; ++x)
            if (small->pixel(x, y) != qRgb(0x14, 0x16, 0x18)) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
    ASSERT_LT(left, right);
    // 79 - right is the margin on the right, which may differ from the left one by up to 3
    // columns.
    EXPECT_NEAR(left, 79 - right, 3);
    EXPECT_GT(left, 10);
}
