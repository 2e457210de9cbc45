#include "ui/widgets/skin/VirtualControlSkin.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/skin/Pictures.h"

#include <gtest/gtest.h>

#include <set>

using namespace VirtualControlSkin;

namespace {

constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kTrack = 0xFF202020;

// The masks the start-up gives the knob, thumb and LED pictures, for one test.
struct StartupMasks {
    StartupMasks() {
        Pictures::ForgetAll();
        Pictures::ApplyStartupMasks(1, 13);
    }
    ~StartupMasks() { Pictures::ForgetAll(); }
};

// Where a picture's middle row (along x) or middle column (along y) shows in
// the face, its opaque pixels exactly: the left or top of the picture, or -1.
// `line` is the face row or column of that middle line.
int FindAlong(Picture& face, Picture& picture, bool alongX, int line, int from, int to) {
    const int across = alongX ? picture.height() / 2 : picture.width() / 2;
    const int length = alongX ? picture.width() : picture.height();
    for (int at = from; at < to; ++at) {
        bool match = true;
        for (int i = 0; i < length && match; ++i) {
            const QRgb want = alongX ? picture.pixel(i, across) : picture.pixel(across, i);
            if (qAlpha(want) == 255)
                match = (alongX ? face.pixel(at + i, line) : face.pixel(line, at + i)) == want;
        }
        if (match)
            return at;
    }
    return -1;
}

std::unique_ptr<Picture> RedFace(int w, int h) {
    auto face = std::make_unique<Picture>(w, h);
    face->graphics().setForeColor(kRed);
    face->graphics().fillRect(0, 0, w, h);
    return face;
}

} // namespace

TEST(VirtualControlSkin, VerticalSliderThumbTickScaleAndLedColumn) {
    StartupMasks masks;
    const int knLeft = 4, knTop = 14, zone = 150;
    const struct {
        const SliderSkin* skin;
        double offset;
        int downB;
        QPoint topLeft; // in the track
    } thumbs[] = {
        {&kParameterSkin, 0, 0, {0, 1}},     {&kParameterSkin, 0, 1, {0, 2}},
        {&kParameterSkin, 134, 0, {0, 135}}, {&kControllerSkin, 50, 0, {1, 51}},
        {&kControllerSkin, 50, 1, {2, 52}},
    };
    for (const auto& t : thumbs) {
        auto face = RedFace(80, 180);
        PaintSliderV(face->graphics(), *t.skin, {knLeft, knTop, zone, kTrack, t.offset, t.downB});
        const auto thumb = Pictures::Get(t.skin->verticalThumb);
        const int column = knLeft + t.topLeft.x() + thumb->width() / 2;
        EXPECT_EQ(FindAlong(*face, *thumb, false, column, knTop, knTop + zone) - knTop, t.topLeft.y())
            << t.offset << " down " << t.downB;
        EXPECT_EQ(face->pixel(knLeft - 1, knTop + 40), kRed);
    }

    // Tick scale beside the slider: nine marks 16 apart with the extra pixels.
    auto face = RedFace(80, 180);
    PaintTickScale(face->graphics(), knLeft, knTop, zone, false);
    std::set<int> shortRows, longRows;
    for (int y = 0; y < 180; ++y) {
        if (face->pixel(knLeft + 45, y) == 0xFFBFBFBF)
            shortRows.insert(y - knTop);
        if (face->pixel(knLeft + 52, y) == 0xFFBFBFBF)
            longRows.insert(y - knTop);
    }
    EXPECT_EQ(shortRows, (std::set<int>{7, 8, 24, 40, 56, 73, 74, 90, 106, 122, 139, 140}));
    EXPECT_EQ(longRows, (std::set<int>{7, 8, 73, 74, 139, 140}));

    // The program page's third mark is a filled 12 x 1 oval: its middle is
    // the scale's grey, its ends fade into what lies beneath; every other
    // short mark stays a rectangle, grey to its ends.
    for (bool oval : {false, true}) {
        SCOPED_TRACE(oval ? "oval third mark" : "rectangles only");
        auto scale = RedFace(80, 180);
        PaintTickScale(scale->graphics(), knLeft, knTop, zone, oval);
        const int third = knTop + 40, second = knTop + 24;
        EXPECT_GE(qGreen(scale->pixel(knLeft + 45, third)), 0xB0) << "the middle of the third mark";
        for (int end : {knLeft + 39, knLeft + 50}) {
            EXPECT_EQ(scale->pixel(end, second), 0xFFBFBFBF) << end;
            if (oval)
                EXPECT_LT(qGreen(scale->pixel(end, third)), 0x80) << end;
            else
                EXPECT_EQ(scale->pixel(end, third), 0xFFBFBFBF) << end;
        }
        EXPECT_EQ(scale->pixel(knLeft + 38, third), kRed) << "nothing left of the box";
        EXPECT_EQ(scale->pixel(knLeft + 51, third), kRed) << "nothing right of the box";
    }

    // The LED column, lit from the bottom by the value's share of the range.
    const auto lit = Pictures::led_indic_on();
    const struct {
        int64_t value, min, max;
        int leds;
    } columns[] = {{127, 0, 127, 11}, {0, 0, 127, 1}, {30, 0, 127, 3}, {8, 0, 8, 11}, {-1, 0, 127, 0}};
    for (const auto& c : columns) {
        auto column = RedFace(80, 180);
        PaintLedColumn(column->graphics(), kParameterSkin, knLeft, knTop, c.value, c.min, c.max);
        int count = 0;
        for (int i = 0; i < 11; ++i)
            count += column->pixel(knLeft + 42 + 6, knTop + 116 - 11 * i + 4) == lit->pixel(6, 4);
        EXPECT_EQ(count, c.leds) << c.value << " in " << c.min << ".." << c.max;
    }
}

TEST(VirtualControlSkin, DotScaleOfTheControllerSkin) {
    StartupMasks masks;
    auto face = RedFace(60, 180);
    // Dots from knTop + 20.5 every 10 pixels (track 125 long).
    PaintDotScale(face->graphics(), kControllerSkin, 4, 14, 125);
    EXPECT_EQ(face->pixel(4 + 21 + 2, 34 + 2), 0xFFBFBFBF);      // first large dot
    EXPECT_EQ(face->pixel(4 + 21 + 2, 34 + 42 + 2), 0xFFBFBFBF); // middle large dot at 4B + 2
    EXPECT_EQ(face->pixel(4 + 22 + 1, 34 + 11 + 1), 0xFFBFBFBF); // small dot over its square
}

TEST(VirtualControlSkin, HorizontalSliderThumbMovesRightAndDownWhenPressed) {
    StartupMasks masks;
    const struct {
        const SliderSkin* skin;
        double offset;
        int downB;
        QPoint topLeft;
    } cases[] = {
        {&kParameterSkin, 0, 0, {1, 3}},
        {&kParameterSkin, 30, 0, {31, 3}},
        {&kParameterSkin, 30, 1, {32, 4}},
        {&kControllerSkin, 10, 0, {11, 1}},
    };
    for (const auto& c : cases) {
        auto face = RedFace(120, 30);
        const int knLeft = 5, knTop = 2;
        PaintSliderH(face->graphics(), *c.skin, {knLeft, knTop, 100, kTrack, c.offset, c.downB});
        const auto thumb = Pictures::Get(c.skin->horizontalThumb);
        const int row = knTop + c.topLeft.y() + thumb->height() / 2;
        EXPECT_EQ(FindAlong(*face, *thumb, true, row, knLeft, knLeft + 100) - knLeft, c.topLeft.x())
            << c.offset << " down " << c.downB;
        EXPECT_EQ(face->pixel(knLeft + 99, knTop + 18), kTrack);
        EXPECT_EQ(face->pixel(knLeft + 100, knTop + 5), kRed);
    }
}

TEST(VirtualControlSkin, ShadowFadesOutOverItsLastRows) {
    const auto shadow = AddShadow(10, 18, 150, 10, 18);
    Picture* mask = shadow->mask(false);
    ASSERT_NE(mask, nullptr);
    const int greys[18] = {150, 150, 150, 150, 150, 150, 150, 150, 168,
                           186, 204, 222, 240, 255, 255, 255, 255, 255};
    for (int row = 0; row < 18; ++row) {
        EXPECT_EQ(qRed(mask->pixel(3, row)), greys[row]) << row;
        EXPECT_EQ(qRgb(qRed(shadow->image().pixel(3, row)), 0, 0), qRgb(0, 0, 0));
    }
}

TEST(VirtualControlSkin, DrawbarIsPulledOutByItsValue) {
    const struct {
        int64_t max, value;
        float offset;
    } cases[] = {{8, 0, -3},   {8, 4, -46},         {8, 8, -91}, {8, 9, 0},
                 {127, 0, -3}, {127, 127, -94.44f}, {16, 5, 0}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(DrawbarOffset(c.max, c.value), c.offset) << c.max << ":" << c.value;

    Pictures::ForgetAll();
    const auto white = Pictures::Drawbar_White();
    ASSERT_NE(white, nullptr);
    Picture face(36, 120);
    const auto shadow = AddShadow(36, 18, 150, 10, 18);
    PaintDrawbar(face.graphics(), 36, 120, 8, 0, 74, shadow.get());
    // Below the shadow the bar shows its picture 3 pixels up; beside it the dark face.
    EXPECT_EQ(face.pixel(6 + 12, 60), white->pixel(12, 63));
    EXPECT_EQ(face.pixel(2, 60), 0xFF161616);
    Picture none(36, 120);
    PaintDrawbar(none.graphics(), 36, 120, 8, 0, 81, shadow.get());
    EXPECT_EQ(none.pixel(6 + 12, 60), 0xFF161616);
    // The shadow darkens the top rows and has faded out by row 13.
    EXPECT_LT(qRed(none.pixel(2, 2)), 0x16);
    EXPECT_EQ(none.pixel(2, 14), 0xFF161616);
    Pictures::ForgetAll();
}
