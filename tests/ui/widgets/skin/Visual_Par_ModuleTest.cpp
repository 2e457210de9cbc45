/*
 * Checks the bevel that DrawBevelGlobal paints and the shared picture tables that
 * LoadAllControlSupport fills. The bevel tests read single pixels of a freshly drawn picture. The
 * table test empties the global ContrLabSurf, loads, and then compares the entries with what the
 * Pictures accessors return.
 */
#include "ui/widgets/skin/Visual_Par_Module.h"

#include "platform/Picture.h"
#include "ui/widgets/skin/Pictures.h"

#include <gtest/gtest.h>

using namespace Visual_Par_Module;

TEST(Visual_Par_Module, BevelRowsEdgesAndCorners) {
    const auto bevel = DrawBevelGlobal(32, 14);
    // Grey level per row: 5 + 3r down to row 10, which gives 35, then a jump to 29 and 3 less for
    // each row after it.
    const int rows[14] = {5, 8, 11, 14, 17, 20, 23, 26, 29, 32, 35, 29, 26, 23};
    for (int r = 1; r <= 12; ++r) {
        if (r == 1 || r == 12)
            continue; // (1, 1) and (1, 12) are edge pixels
        EXPECT_EQ(bevel->pixel(10, r), qRgb(rows[r], rows[r], rows[r])) << "row " << r;
    }
    const QRgb dark = qRgb(0x46, 0x3E, 0x40), light = qRgb(0x76, 0x67, 0x6B);
    for (int x = 1; x <= 30; ++x) {
        EXPECT_EQ(bevel->pixel(x, 0), dark) << x;
        EXPECT_EQ(bevel->pixel(x, 13), light) << x;
    }
    for (int y = 1; y <= 12; ++y) {
        EXPECT_EQ(bevel->pixel(0, y), dark) << y;
        EXPECT_EQ(bevel->pixel(31, y), light) << y;
    }
    EXPECT_EQ(bevel->pixel(1, 1), dark);
    EXPECT_EQ(bevel->pixel(1, 12), dark);
    EXPECT_EQ(bevel->pixel(30, 12), light);
    for (const QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(31, 13), QPoint(0, 13)})
        EXPECT_EQ(qAlpha(bevel->pixel(corner.x(), corner.y())), 0) << corner.x() << "," << corner.y();
    // Pointers are compared here, so two calls with equal sizes must hand out two separate
    // pictures.
    EXPECT_NE(DrawBevelGlobal(32, 14), DrawBevelGlobal(32, 14));
}

TEST(Visual_Par_Module, ShallowBevelShowsOnlyTheUpperRamp) {
    const auto bevel = DrawBevelGlobal(20, 8);
    for (int r = 2; r <= 5; ++r)
        EXPECT_EQ(bevel->pixel(10, r), qRgb(5 + 3 * r, 5 + 3 * r, 5 + 3 * r));
}

TEST(Visual_Par_Module, ControlSupportSharesTheAccessorsPictures) {
    ContrLabSurf = {};
    LoadAllControlSupport();
    EXPECT_EQ(LedRd[2], Pictures::IledR2());
    EXPECT_EQ(LedYe[0], Pictures::IledY0());
    EXPECT_EQ(LedRdm[1], Pictures::iLedRm1());
    EXPECT_EQ(LedPi[2], Pictures::iLedP2());
    ASSERT_NE(ContrLabSurf[0], nullptr);
    EXPECT_EQ(ContrLabSurf[0]->width(), 60);
    EXPECT_EQ(ContrLabSurf[0]->height(), 14);
    const auto texture = Pictures::Backgrd1();
    // Column 45 has to match texture column 5 on the same row, 40 pixels further back: 45 - 40 =
    // 5.
    EXPECT_EQ(ContrLabSurf[0]->pixel(45, 7), texture->pixel(5, 7));
    for (size_t i = 1; i < ContrLabSurf.size(); ++i)
        EXPECT_EQ(ContrLabSurf[i], nullptr) << i;
    const auto before = ContrLabSurf[0];
    LoadValueBack(1);
    LoadValueBack(7);
    // Slot 0 must still hold the same picture object, not merely an equal one.
    EXPECT_EQ(ContrLabSurf[0], before);
}
