/*
 * Checks the picture store: sizes against the catalog, keeping and forgetting, transparency and
 * masks. Kept pictures and applied startup masks are shared by all callers, so tests either start
 * with ForgetAll() or point the resources at a temporary folder with ResourcesIn. Several also
 * forget everything at the end, so that changed pictures do not reach the next test.
 */
#include "ui/widgets/skin/Pictures.h"

#include "platform/Folders.h"
#include "platform/Graphics.h"
#include "support/ResourcesIn.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using PictureCatalog::Id;

namespace {

// Returns void because ASSERT_TRUE requires it. A failed save ends this helper and marks the test
// as failed, but does not stop the caller.
void writePicture(const QString& path, int w, int h, QColor color) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    ASSERT_TRUE(image.save(path));
}

} // namespace

TEST(Pictures, EveryPictureOfTheTableIsThereWithItsSize) {
    Pictures::ForgetAll();
    for (const auto& entry : PictureCatalog::kEntries) {
        const auto pic = Pictures::Get(PictureCatalog::IdOf(entry));
        ASSERT_NE(pic, nullptr) << entry.file;
        EXPECT_EQ(pic->width(), entry.width) << entry.name;
        EXPECT_EQ(pic->height(), entry.height) << entry.name;
        // A picture and its mask are combined pixel by pixel, so the linked entry needs the same
        // size.
        if (entry.variant == PictureCatalog::Variant::Masked ||
            entry.paint == PictureCatalog::Paint::MaskOf) {
            const auto& other = PictureCatalog::Get(entry.link);
            EXPECT_EQ(other.width, entry.width) << entry.name << " and its mask differ in size";
            EXPECT_EQ(other.height, entry.height) << entry.name << " and its mask differ in size";
        }
    }
    for (const auto& step : PictureCatalog::kStartupMasks) {
        // A step without a mask picture has no second size to compare.
        if (step.mask == Id::none)
            continue;
        EXPECT_EQ(PictureCatalog::Get(step.picture).width, PictureCatalog::Get(step.mask).width);
        EXPECT_EQ(PictureCatalog::Get(step.picture).height, PictureCatalog::Get(step.mask).height);
    }
}

TEST(Pictures, GeometryTheControlsRelyOn) {
    // Filmstrips: 55 frames of 46 at a pitch of 47; tiles of the categories.
    EXPECT_EQ(Pictures::Knob_NQ2_46_Filmstrip()->width(), 54 * 47 + 46);
    // The last frame has no gap column after it: 54 * 47 + 46 = 2584.
    EXPECT_EQ(Pictures::Knob_NQ2_46_Filmstrip_pan()->width(), 54 * 47 + 46);
    EXPECT_GE(Pictures::Piano_Cat()->height(), 4 * 73);
    EXPECT_GE(Pictures::Piano_Cat_sm()->height(), 3 * 23 + 22);
    EXPECT_GE(Pictures::nq2_rub_0()->width(), 124);
    EXPECT_EQ(Pictures::nq2_rub_maskR()->width(), 3);
    EXPECT_EQ(Pictures::tvo_but_L()->width(), 20);
    EXPECT_EQ(Pictures::tvo_but_R()->width(), 20);
    EXPECT_EQ(Pictures::msLED_Ch0()->width(), Pictures::msLED_Ch1()->width());
    EXPECT_EQ(Pictures::msLED_Ch0()->height(), Pictures::msLED_Ch1()->height());
    EXPECT_GE(Pictures::LCD_pic()->width(), 160);
    EXPECT_GE(Pictures::LCD_pic()->height(), 38);
    EXPECT_GE(Pictures::Backgrd1()->width(), 40);
}

TEST(Pictures, AKeptPictureIsNotReadAgain) {
    QTemporaryDir dir;
    ResourcesIn resources(dir.path());
    writePicture(dir.filePath("SliderVBlue.bmp"), 22, 100, QColor(1, 2, 3));
    const auto first = Pictures::SliderVBlue();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(QFile::remove(dir.filePath("SliderVBlue.bmp")));
    // The file is gone by now, so the same pointer can only come from the store.
    EXPECT_EQ(Pictures::SliderVBlue(), first);
}

TEST(Pictures, AMissingFileGivesNoPictureUntilItIsThere) {
    QTemporaryDir dir;
    ResourcesIn resources(dir.path());
    EXPECT_EQ(Pictures::ThumbBlue(), nullptr);
    // Asked twice on purpose: a failed load must not be remembered, or the file written next would
    // go unnoticed.
    EXPECT_EQ(Pictures::ThumbBlue(), nullptr);
    writePicture(dir.filePath("ThumbBlue.bmp"), 14, 18, QColor(1, 2, 3));
    const auto pic = Pictures::ThumbBlue();
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->height(), 18);
}

TEST(Pictures, WhiteTransparentPicturesGetTheModeOncePerLoad) {
    Pictures::ForgetAll();
    const auto key = Pictures::key_Cu();
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->transparent(), 1);
    key->setTransparent(0); // a caller's change is kept
    EXPECT_EQ(Pictures::key_Cu()->transparent(), 0);
    // key_Su shares the transparency setting in its loaded state.
    EXPECT_EQ(Pictures::key_Su()->transparent(), 0);
    Pictures::ForgetAll();
}

TEST(Pictures, MaskedPicturesShowThroughTheirMaskPicture) {
    QTemporaryDir dir;
    ResourcesIn resources(dir.path());
    writePicture(dir.filePath("Drawbar_White.bmp"), 4, 4, QColor(200, 0, 0));
    writePicture(dir.filePath("Drawbar_Black.bmp"), 4, 4, QColor(0, 200, 0));
    QImage mask(4, 4, QImage::Format_RGB32);
    mask.fill(Qt::black);
    // White in the mask cuts a pixel away and black keeps it, so (0, 0) becomes transparent and
    // (1, 1) keeps its colour.
    mask.setPixel(0, 0, qRgb(255, 255, 255));
    ASSERT_TRUE(mask.save(dir.filePath("Drawbar_Mask.bmp")));
    const auto white = Pictures::Drawbar_White();
    const auto black = Pictures::Drawbar_Black();
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(qAlpha(white->pixel(0, 0)), 0);
    EXPECT_EQ(white->pixel(1, 1), qRgb(200, 0, 0));
    EXPECT_EQ(qAlpha(black->pixel(0, 0)), 0);
    EXPECT_NE(white, black);
    // A masked picture without its own file gives nothing.
    EXPECT_EQ(Pictures::Drawbar_Brown(), nullptr);
}

TEST(Pictures, AForgottenPictureIsReadAgainAndTheOthersStay) {
    Pictures::ForgetAll();
    const auto splash = Pictures::Splash_new();
    const auto knob = Pictures::Knob_TK3_Stamp();
    ASSERT_TRUE(splash && knob);
    Pictures::Forget(PictureCatalog::Id::Splash_new);
    const auto again = Pictures::Splash_new();
    ASSERT_TRUE(again);
    // The old picture is still held by splash, so its address cannot be reused and a different
    // pointer proves a new load.
    EXPECT_NE(again.get(), splash.get());
    EXPECT_EQ(again->image(), splash->image());
    EXPECT_EQ(Pictures::Knob_TK3_Stamp().get(), knob.get());
    Pictures::ForgetAll();
}

// The steps reach a picture whether it was loaded before them or is first
// asked for after them, and a forgotten picture comes back without them.
TEST(Pictures, StartupMasksReachLoadedAndLaterPicturesAlike) {
    Pictures::ForgetAll();
    const auto early = Pictures::Knob_NQ2_46_Filmstrip();
    ASSERT_TRUE(early);
    ASSERT_FALSE(early->hasMask());
    Pictures::ApplyStartupMasks(1, 13);
    // The mask was put on the very object handed out before the steps ran.
    EXPECT_TRUE(early->hasMask());
    EXPECT_EQ(qAlpha(early->pixel(0, 0)), 0);
    const auto late = Pictures::slidHPX();
    ASSERT_TRUE(late);
    EXPECT_TRUE(late->hasMask());
    Pictures::ForgetAll();
    Pictures::ApplyStartupMasks(1, 5);
    // Nothing is asked for between these two calls, so ForgetAll() has to drop the steps
    // themselves and not just the loaded pictures.
    Pictures::ForgetAll();
    EXPECT_FALSE(Pictures::Knob_NQ2_46_Filmstrip()->hasMask());
    EXPECT_FALSE(Pictures::slidHPX()->hasMask());
    Pictures::ForgetAll();
}

TEST(Pictures, StartupMasksCutTheKnobsAndShareTheLedMask) {
    Pictures::ForgetAll();
    Pictures::ApplyStartupMasks(1, 13);
    const auto strip = Pictures::Knob_NQ2_46_Filmstrip();
    ASSERT_TRUE(strip->hasMask());
    // Round knobs: the frame's corner is cut away, its middle stays.
    EXPECT_EQ(qAlpha(strip->pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(strip->pixel(23, 23)), 255);
    // The middle of frame 30, to show that the mask covers the whole strip and not just its first
    // frame.
    EXPECT_EQ(qAlpha(strip->pixel(47 * 30 + 23, 23)), 255);
    EXPECT_EQ(Pictures::Knob_TK3_Stamp()->transparent(), 1);
    const auto on = Pictures::iLed_Round_White_ON();
    const auto off = Pictures::iLed_Round_White_OFF();
    EXPECT_EQ(qAlpha(on->pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(off->pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(on->pixel(6, 6)), 255);
    EXPECT_TRUE(Pictures::SuvNQ2Tmb_H()->hasMask());
    Pictures::ForgetAll();
}

TEST(Pictures, KnobPointerSweepsTheFrames) {
    Pictures::ForgetAll();
    const auto strip = Pictures::Knob_NQ2_46_Filmstrip();
    ASSERT_NE(strip, nullptr);
    // The pointer is the near-white stroke; its centre of mass turns clockwise
    // from lower left (minimum) through the top to lower right (maximum).
    const auto pointer = [&](int frame) {
        double sx = 0, sy = 0, n = 0;
        for (int y = 0; y < 46; ++y)
            for (int x = 0; x < 46; ++x) {
                const QRgb c = strip->pixel(47 * frame + x, y);
                // All three channels must exceed 220, which leaves out coloured or darker parts of
                // the knob.
                if (qRed(c) > 220 && qGreen(c) > 220 && qBlue(c) > 220) {
                    sx += x;
                    sy += y;
                    ++n;
                }
            }
        // With no matching pixel the mean below is 0 / 0, not a number, and the comparisons at the
        // end fail as well.
        EXPECT_GT(n, 4) << "frame " << frame;
        // Measured from the frame's centre at 23, with y growing downwards, so a positive y means
        // the lower half.
        return QPointF(sx / n - 23, sy / n - 23);
    };
    // Frame 27 is halfway between 0 and 54, where the pointer has to stand upright.
    const QPointF minimum = pointer(0), middle = pointer(27), maximum = pointer(54);
    EXPECT_LT(minimum.x(), -2);
    EXPECT_GT(minimum.y(), 2);
    EXPECT_NEAR(middle.x(), 0, 1.5);
    EXPECT_LT(middle.y(), -4);
    EXPECT_GT(maximum.x(), 2);
    EXPECT_GT(maximum.y(), 2);
    Pictures::ForgetAll();
}
