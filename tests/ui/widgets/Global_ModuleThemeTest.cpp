/*
 * Checks the grid colours, button skin, background fills, dimmer and glass by reading back their
 * values and pixels. The background and glass tests paint into a Picture over known colours, so an
 * untouched pixel still shows what lay there before. The later glass tests compare whole composed
 * images and draw the same glass more than once, so a repeated draw has to match the first.
 */
#include "ui/widgets/Global_Module.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/values/Button_Class.h"

#include <gtest/gtest.h>

using namespace Global_Module;

TEST(Theme, GridColourSchemesByKind) {
    struct Case {
        int kind;
        QRgb fixBack, fore, rowOne, selection;
    };
    // Kinds 2, 5, 7 and 8 have colours of their own; 1 and 9 share the grey set, which 0, the
    // negative kind and 42 get as well.
    const Case cases[] = {
        {2, 0x000000, 0xF8E2B1, 0x0D0D0D, 0x313846},  {5, 0x000000, 0xB4CDF3, 0x131E22, 0x313846},
        {7, 0x000000, 0xB4CDF3, 0x131E22, 0x313846},  {8, 0x000000, 0xD7FFFF, 0x151726, 0x313846},
        {1, 0x333333, 0xFFFFFF, 0x141414, 0x696969},  {9, 0x333333, 0xFFFFFF, 0x141414, 0x696969},
        {0, 0x333333, 0xFFFFFF, 0x141414, 0x696969},  {-3, 0x333333, 0xFFFFFF, 0x141414, 0x696969},
        {42, 0x333333, 0xFFFFFF, 0x141414, 0x696969},
    };
    for (const Case& c : cases) {
        const auto s = SetGridColors(c.kind);
        // The cases hold bare RGB, while the scheme's entries are opaque: 0x333333 is compared as
        // 0xFF333333.
        EXPECT_EQ(s[0], 0xFF000000 | c.fixBack) << c.kind;
        EXPECT_EQ(s[3], 0xFF000000 | c.fore) << c.kind;
        EXPECT_EQ(s[6], 0xFF000000 | c.rowOne) << c.kind;
        EXPECT_EQ(s[8], 0xFF000000 | c.selection) << c.kind;
        EXPECT_EQ(s[2], qRgb(0x0F, 0x0F, 0x0F));
        for (int i = 10; i <= 12; ++i)
            EXPECT_EQ(s[i], qRgb(0, 0, 0)) << c.kind << " entry " << i;
    }
    EXPECT_EQ(SetGridColors(5), SetGridColors(7));
}

TEST(Theme, ButtonSkinByKind) {
    const std::pair<int, int> cases[] = {{10, 101}, {0, 100}, {5, 100}, {95, 100}};
    for (const auto& [kind, style] : cases) {
        Button_Class button;
        button.resize(80, 33);
        Set_But_RGB(button, kind);
        EXPECT_EQ(button.Style, style) << kind;
        EXPECT_EQ(button.TextColor, qRgb(255, 255, 255));
        // The button came in 33 pixels high: the skin sets the height to 20 and keeps the width.
        EXPECT_EQ(button.height(), 20);
        EXPECT_EQ(button.width(), 80);
    }
}

TEST(Theme, BackgroundsFillAndLeaveTheirColourSet) {
    Picture pic(10, 10);
    Graphics& g = pic.graphics();
    PaintBackground_MAIN(g, 10, 10);
    EXPECT_EQ(pic.pixel(9, 9), qRgb(0x03, 0x04, 0x05));
    PaintBackground_EDIT_rect(g, 2, 2, 3, 3);
    // Starting at 2 and 3 pixels wide, the rectangle covers 2 to 4: (4, 4) is its last pixel and
    // (5, 5) still shows the main background.
    EXPECT_EQ(pic.pixel(4, 4), qRgb(0x14, 0x16, 0x18));
    EXPECT_EQ(pic.pixel(5, 5), qRgb(0x03, 0x04, 0x05));
    g.setForeColor(qRgb(1, 1, 1));
    // A rectangle of no width paints nothing, yet the fore colour still moves from (1, 1, 1) to
    // the edit background's, so a caller has to set its own colour again before drawing on.
    PaintBackground_EDIT_rect(g, 0, 0, 0, 5);
    EXPECT_EQ(pic.pixel(0, 0), qRgb(0x03, 0x04, 0x05));
    EXPECT_EQ(g.foreColor().rgb(), qRgb(0x14, 0x16, 0x18));
}

TEST(Theme, DimmerLetsItsLevelThrough) {
    // The alpha is 255 less the level: 64 gives 191, and 255 gives a fully clear dimmer. The check
    // below allows 1 either way.
    const std::pair<int, int> cases[] = {{255, 0}, {0, 255}, {127, 128}, {64, 191}};
    for (const auto& [level, alpha] : cases) {
        const auto dimmer = MakeDimmer(7, 5, level);
        EXPECT_EQ(dimmer->width(), 7);
        EXPECT_NEAR(qAlpha(dimmer->pixel(3, 2)), alpha, 1) << level;
        // The OR is zero only when red and green are both zero.
        EXPECT_EQ(qRed(dimmer->pixel(3, 2)) | qGreen(dimmer->pixel(3, 2)), 0);
    }
}

TEST(Theme, GlassHighlightIsItsGreyShapedByTheMask) {
    for (int level : {0, 255}) {
        Picture pic(607, 260);
        pic.graphics().setForeColor(qRgb(100, 0, 0));
        pic.graphics().fillRect(0, 0, 607, 260);
        SetGlass_1(pic.graphics(), 0, 0, 607, 260, level);
        // The top carries the gloss; the bottom is left as it was.
        const QRgb top = pic.pixel(300, 2);
        EXPECT_NE(top, qRgb(100, 0, 0)) << level;
        // The ground has no green, so any green at the top comes from the glass: grey 255 adds
        // some, grey 0 can only darken the red.
        EXPECT_EQ(qGreen(top) > 0, level == 255) << level;
        EXPECT_EQ(pic.pixel(300, 250), qRgb(100, 0, 0)) << level;
    }
}

// The glass is made once per size and level: each drawing still shows the
// glass of its own size and level, however they follow one another.
TEST(Theme, GlassOfEachSizeAndLevelIsItsOwnWhateverWasDrawnBefore) {
    const auto drawn = [](int w, int h, int level) {
        Picture pic(607, 260);
        pic.graphics().setForeColor(qRgb(100, 0, 0));
        pic.graphics().fillRect(0, 0, 607, 260);
        SetGlass_1(pic.graphics(), 0, 0, w, h, level);
        // The copy owns its pixels, so the image stays valid once pic is gone.
        return pic.composed().copy();
    };
    const QImage dim = drawn(607, 260, 46);
    const QImage bright = drawn(607, 260, 200);
    const QImage half = drawn(303, 130, 46);
    EXPECT_NE(dim, bright);
    EXPECT_NE(dim, half);
    // The half-size glass ends at row 129, so row 200 keeps the ground colour.
    EXPECT_EQ(half.pixel(300, 200), qRgb(100, 0, 0)) << "a smaller glass covers less";
    // Each glass is drawn again after others of another size or level, which would show if one
    // were handed out for another.
    EXPECT_EQ(drawn(607, 260, 46), dim);
    EXPECT_EQ(drawn(607, 260, 200), bright);
    EXPECT_EQ(drawn(303, 130, 46), half);
}

// The glass is kept in a smaller form than the picture it draws: what it
// draws is still, pixel for pixel, its grey seen through its scaled shape as
// a picture with that mask composes it, at the first draw and at the next.
TEST(Theme, GlassDrawsItsGreyThroughItsShapeAsAMaskedPictureDoes) {
    struct Case {
        int w, h, level;
    };
    // Only 607 x 260 is the mask's own size; the other cases scale it, unevenly too, down to 17 x
    // 5, and the levels take in both ends, 0 and 255.
    for (const Case c : {Case{1009, 140, 100}, Case{380, 96, 60}, Case{607, 260, 255}, Case{17, 5, 0}}) {
        Picture glass(c.w, c.h);
        const std::shared_ptr<Picture> shape = Pictures::Glass_1_Mask();
        ASSERT_TRUE(shape);
        // The mask has to be scaled in one step from its full 607 x 260 to the case's size, as the
        // comparison below is exact and allows no rounding difference.
        glass.mask(true)->graphics().drawPicture(shape.get(), 0, 0, c.w, c.h, 0, 0, 607, 260);
        glass.graphics().setForeColor(qRgb(c.level, c.level, c.level));
        glass.graphics().fillRect(0, 0, c.w, c.h);
        // The 4 extra pixels leave a border of 2 on each side, so a glass that spilled over its
        // rectangle would differ too.
        Picture expected(c.w + 4, c.h + 4);
        expected.graphics().setForeColor(qRgb(90, 30, 10));
        expected.graphics().fillRect(0, 0, c.w + 4, c.h + 4);
        expected.graphics().drawPicture(&glass, 2, 2);
        for (int draw = 0; draw < 2; ++draw) {
            // A new picture for each draw keeps the second glass from being laid over the first.
            Picture drawn(c.w + 4, c.h + 4);
            drawn.graphics().setForeColor(qRgb(90, 30, 10));
            drawn.graphics().fillRect(0, 0, c.w + 4, c.h + 4);
            SetGlass_1(drawn.graphics(), 2, 2, c.w, c.h, c.level);
            EXPECT_EQ(drawn.composed(), expected.composed()) << c.w << "x" << c.h << " at " << c.level << ", draw " << draw;
        }
    }
}
