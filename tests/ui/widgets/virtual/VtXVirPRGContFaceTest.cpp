/*
 * Checks the pixels that VtXVirPRGCont puts into its face picture ImageQ, against the skin
 * pictures of Pictures or against a second control. The early tests set mValue and a few style
 * fields directly, call a paint method and look for the expected picture with Shows, often also
 * one pixel or one frame off, so that a near miss fails. The later ones compare whole faces: shown
 * again through ImageX, painted several times over, or painted after other values. InitBounds
 * comes before InitParams and InitApear throughout, since the appearance is worked out for a face
 * of known size and a bound row.
 */
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "support/PixelProbe.h"
#include "support/ScopedValue.h"
#include "support/VtxModelOwner.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/skin/Visual_Par_Module.h"
#include "ui/widgets/virtual/VtXVirFXMCont.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Whether every opaque pixel of the picture (or of its rows from firstRow on)
// shows in the face with its top-left corner at (x0, y0).
bool Shows(Picture& face, Picture& picture, int x0, int y0, int sx = 0, int sy = 0, int w = -1, int h = -1,
           int firstFaceRow = 0) {
    // A negative width or height stands for the picture's full size, counted from its origin. A
    // caller that passes sx or sy therefore has to pass w and h as well, or the reads would run
    // past the picture's edge.
    w = w < 0 ? picture.width() : w;
    h = h < 0 ? picture.height() : h;
    int compared = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int fx = x0 + x;
            const int fy = y0 + y;
            // Positions outside the face are skipped instead of failing, which lets a picture hang
            // over an edge. A drawbar at y -46, for example, is compared from its row 46 on, or
            // from row 64 when firstFaceRow is 18.
            if (fx < 0 || fy < firstFaceRow || fx >= face.width() || fy >= face.height())
                continue;
            const QRgb p = picture.pixel(sx + x, sy + y);
            // Translucent pixels blend with whatever lies under them, so only fully opaque ones
            // can be expected unchanged in the face.
            if (qAlpha(p) != 255)
                continue;
            ++compared;
            if (face.pixel(fx, fy) != p)
                return false;
        }
    // A picture that lies wholly outside the face, or has no opaque pixel in the compared part,
    // counts as not shown. Without this an empty comparison would pass.
    return compared > 0;
}

// Builds a control that is ready to paint: placed at the origin on the plain background (style 1),
// bound to row 28 of domain 709, then given its kind. The order matters because InitApear needs
// the face that InitBounds makes and the range that InitParams stores. The last two arguments
// matter to some kinds only; the horizontal slider takes its track length from sliderSize.
std::unique_ptr<VtXVirPRGCont> Shaped(int64_t kind, int64_t w, int64_t h, int64_t min, int64_t max,
                                      int64_t labWidth = 40, int64_t sliderSize = 0) {
    auto c = std::make_unique<VtXVirPRGCont>();
    c->InitBounds(0, 0, w, h, true, 1);
    c->InitParams(28, QStringLiteral("Cutoff"), 709, min, max, -1, 5555, 0, 0, 0, 1111);
    c->InitApear(kind, labWidth, 0, false, true, sliderSize);
    return c;
}

} // namespace

TEST(VtXVirPRGContFace, KnobShowsTheFrameOfItsValue) {
    auto strip = Pictures::Knob_NQ2_46_Filmstrip();
    auto pan = Pictures::Knob_NQ2_46_Filmstrip_pan();
    ASSERT_TRUE(strip && pan);
    struct Case {
        int64_t min, max, value, knobType, frame;
    };
    // The filmstrip has frames 0 to 54, and the frame is the value's share of the range times 54,
    // truncated: 64 of 0..127 gives 27.2, so frame 27. In -64..63 the value 0 is also 64 steps
    // above the minimum and gives the same frame.
    for (const Case k : {Case{0, 127, 0, 0, 0}, Case{0, 127, 127, 0, 54}, Case{0, 127, 64, 0, 27},
                         Case{-64, 63, 0, 2, 27}, Case{0, 127, 64, 1, 27}}) {
        SCOPED_TRACE(testing::Message()
                     << k.value << " of " << k.min << ".." << k.max << " type " << k.knobType);
        auto c = Shaped(3, 100, 80, k.min, k.max);
        c->KnobType = k.knobType;
        c->mValue = k.value;
        c->PaintKnob_NQ2();
        // 27 is (100 - 46) / 2, which centres a 46-pixel frame in the 100-pixel face.
        EXPECT_EQ(c->KnLeft, 27);
        EXPECT_EQ(c->KnobIndex, k.frame);
        Picture& film = k.knobType == 2 ? *pan : *strip;
        // Frames start 47 pixels apart but are 46 wide, so frame 27 begins at x 1269 and the
        // column between two frames stays out of the comparison.
        EXPECT_TRUE(Shows(*c->ImageQ, film, 27, 14, 47 * static_cast<int>(k.frame), 0, 46, 46));
        // The neighbouring frame must not match, or the check above would say nothing about which
        // frame was drawn. Frame 54 is the last one, so it is compared with the frame before it.
        const int other = k.frame == 54 ? 53 : static_cast<int>(k.frame) + 1;
        EXPECT_FALSE(Shows(*c->ImageQ, film, 27, 14, 47 * other, 0, 46, 46));
    }
    // A range of one value neither divides by zero nor leaves the filmstrip.
    auto flat = Shaped(3, 100, 80, 5, 5);
    flat->mValue = 5;
    flat->PaintKnob_NQ2();
    EXPECT_EQ(flat->KnobIndex, 0);
    EXPECT_TRUE(Shows(*flat->ImageQ, *strip, 27, 14, 0, 0, 46, 46));
}

TEST(VtXVirPRGContFace, SliderThumbsTravelTheirTracks) {
    auto thumb = Pictures::SuvNQ2Tmb_V();
    ASSERT_TRUE(thumb);
    struct Case {
        const char* what;
        int64_t kind, value, downB;
        int x, y; // thumb's top-left in the face, relative to the track
    };
    // Vertical: Height - KnTop = 150, a 124-pixel track; horizontal: SliderSize 120.
    const Case cases[] = {
        {"vertical at max", 4, 127, 0, 0, 1},    {"vertical at min", 4, 0, 0, 0, 109},
        {"vertical pressed", 4, 127, 1, 0, 2},   {"horizontal at min", 2, 0, 0, 1, 3},
        {"horizontal at max", 2, 127, 0, 83, 3}, {"horizontal pressed", 2, 0, 1, 2, 4},
    };
    // The thumb travels less than the track's length. The vertical track of 124 pixels leaves 108,
    // from y 1 at the maximum to y 109 at the minimum; the horizontal one of 120 leaves 82, from x
    // 1 to x 83. Pressing moves the vertical thumb one pixel down and the horizontal one a pixel
    // right and down.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto c = k.kind == 4 ? Shaped(4, 60, 164, 0, 127) : Shaped(2, 200, 40, 0, 127, 40, 120);
        c->SliderColor = 0xFFFF00FF;
        c->mValue = k.value;
        c->DownB = k.downB;
        if (k.kind == 4)
            c->PaintSlidV_NQ2();
        else
            c->PaintSlidH_NQ2();
        const int x0 = static_cast<int>(c->KnLeft) + k.x;
        const int y0 = static_cast<int>(c->KnTop) + k.y;
        EXPECT_TRUE(Shows(*c->ImageQ, *thumb, x0, y0));
        // Shifted by one pixel along its direction of travel the thumb must no longer match, which
        // pins the position to the exact pixel.
        EXPECT_FALSE(Shows(*c->ImageQ, *thumb, x0 + (k.kind == 2 ? 1 : 0), y0 + (k.kind == 4 ? 1 : 0)));
    }
    // One value in the range: the thumb rests at its end instead of dividing by zero.
    auto flat = Shaped(4, 60, 164, 3, 3);
    flat->mValue = 3;
    flat->PaintSlidV_NQ2();
    EXPECT_TRUE(
        Shows(*flat->ImageQ, *thumb, static_cast<int>(flat->KnLeft), static_cast<int>(flat->KnTop) + 1));
}

// Beside a program page's vertical slider the third mark of the tick scale
// is a filled 12 x 1 oval (its ends fade), the other short marks rectangles;
// the effect-modulation control keeps all nine rectangles.
TEST(VtXVirPRGContFace, TheThirdTickIsAnOvalBesideAProgramSlider) {
    // Paints a vertical slider and measures one of the first three tick marks. The control comes
    // in by base reference, so the same set-up and measurement serve the program control and the
    // effect-modulation control.
    const auto endsAndMiddle = [](VtXVirPRGCont& c, int mark) {
        c.InitBounds(0, 0, 80, 164, true, 1);
        c.InitParams(28, QStringLiteral("Cutoff"), 709, 0, 127, -1, 5555, 0, 0, 0, 1111);
        c.InitApear(4, 40, 0, false, true, 0);
        c.mValue = 64;
        c.PaintSlidV_NQ2();
        // Follows the spacing of the scale: with KnTop 14 and a SliderZone of 124 the step is
        // 12.75, so the marks lie at y 21, 34.75 and 47.5.
        const float s = float(c.SliderZone - 22) / 8.0f;
        const float y[3] = {float(c.KnTop + 7), float(c.KnTop + 7) + s + 1, float(c.KnTop + 7) + 2 * s + 1};
        const int row = int(y[mark]);
        const int left = int(c.KnLeft) + 39;
        int fullEnds = 0, lighterMiddle = 0;
        // A mark at a fractional y may land on the row above or below it, so both rows are
        // counted.
        for (int r : {row, row + 1}) {
            fullEnds += c.ImageQ->pixel(left, r) == 0xFFBFBFBF;
            // The middle of the 12-pixel mark is compared with a pixel two columns left of it,
            // outside the mark. The margin of 0x20 keeps small shade differences of the background
            // from counting as ink.
            lighterMiddle += qGreen(c.ImageQ->pixel(left + 6, r)) > qGreen(c.ImageQ->pixel(left - 2, r)) + 0x20;
        }
        return std::pair{fullEnds, lighterMiddle};
    };
    VtXVirPRGCont program;
    const auto [ovalEnds, ovalMiddle] = endsAndMiddle(program, 2);
    EXPECT_EQ(ovalEnds, 0) << "the oval's ends fade";
    EXPECT_GT(ovalMiddle, 0) << "the oval is drawn";
    VtXVirPRGCont second;
    // Exactly 1 means that the plain tick colour reaches the left end in one of the two rows, so
    // the mark is one pixel high with a square end.
    EXPECT_EQ(endsAndMiddle(second, 1).first, 1) << "the second mark is a rectangle";
    VtXVirFXMCont modulation;
    EXPECT_EQ(endsAndMiddle(modulation, 2).first, 1) << "a rectangle on the effect-modulation control";
}

TEST(VtXVirPRGContFace, LedColumnLightsByTheControlsRange) {
    auto lit = Pictures::led_indic_on();
    ASSERT_TRUE(lit);
    struct Case {
        int64_t max, value, lit;
    };
    // The counts fit 1 + trunc(value * 11 / max), held at 11. For 127 the value 11 gives 0.95 and
    // one lamp, while 12 gives 1.04 and two; 500 of 1000 gives 5.5 and six lamps. The value 200
    // lies above its range and still lights no more than the full column.
    for (const Case k :
         {Case{127, 0, 1}, Case{127, 11, 1}, Case{127, 12, 2}, Case{127, 127, 11}, Case{127, 120, 11},
          Case{1000, 1000, 11}, Case{1000, 500, 6}, Case{15, 15, 11}, Case{127, 200, 11}}) {
        SCOPED_TRACE(testing::Message() << k.value << " of " << k.max);
        auto c = Shaped(4, 80, 164, 0, k.max);
        // SliderType 1 adds the LED column beside the slider; it is set after InitApear and read
        // when the slider is painted.
        c->SliderType = 1;
        c->mValue = k.value;
        c->PaintSlidV_NQ2();
        int shown = 0;
        // The lamps are 11 pixels apart and counted from the bottom up, from KnTop + 116 for the
        // first to KnTop + 6 for the eleventh.
        for (int i = 0; i < 11; ++i)
            if (Shows(*c->ImageQ, *lit, static_cast<int>(c->KnLeft) + 42,
                      static_cast<int>(c->KnTop) + 116 - 11 * i))
                ++shown;
        EXPECT_EQ(shown, k.lit);
    }
}

TEST(VtXVirPRGContFace, LedShowsOffOnlyAtItsMinimum) {
    auto off = Pictures::iLed_Round_White_OFF();
    auto on = Pictures::iLed_Round_White_ON();
    ASSERT_TRUE(off && on);
    // Just the value 0 shows the dark picture. Values outside the LED's range of 0..1, such as 2
    // and -1, count as lit.
    for (auto [value, wantOn] : {std::pair{0, false}, {1, true}, {2, true}, {-1, true}}) {
        SCOPED_TRACE(value);
        auto c = Shaped(1, 60, 40, 0, 1);
        c->mValue = value;
        c->Repaint();
        const int x = static_cast<int>(c->KnLeft);
        const int y = static_cast<int>(c->KnTop);
        EXPECT_EQ(Shows(*c->ImageQ, wantOn ? *on : *off, x, y), true);
        // The opposite picture must be absent too, so a face that matched both states could not
        // pass.
        EXPECT_EQ(Shows(*c->ImageQ, wantOn ? *off : *on, x, y), false);
    }
}

TEST(VtXVirPRGContFace, DrawbarMovesUpWithItsValue) {
    // xIndex selects the bar's picture as well as its resting height, so each row names both. The
    // y is the top of the bar picture; it falls as the value rises and may be negative, in which
    // case the part above the face is cut off.
    struct Case {
        int64_t xIndex, max, value;
        int y;
        std::shared_ptr<Picture> (*picture)();
    };
    const Case cases[] = {
        {72, 8, 4, -46, &Pictures::Drawbar_Brown},
        {74, 127, 100, -75, &Pictures::Drawbar_White},
        {76, 16, 9, 0, &Pictures::Drawbar_Black},
        {80, 8, 0, -3, &Pictures::Drawbar_White},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.xIndex << " " << k.value << " of " << k.max);
        auto c = Shaped(77, 40, 150, 0, k.max);
        c->xIndex = k.xIndex;
        c->mValue = k.value;
        c->PaintDrawBar();
        auto bar = k.picture();
        ASSERT_TRUE(bar);
        // Below the shadow band the drawbar shows unshaded.
        EXPECT_TRUE(Shows(*c->ImageQ, *bar, 6, k.y, 0, 0, -1, -1, 18));
        // One pixel higher must fail, so a bar that moved a pixel too far is noticed.
        EXPECT_FALSE(Shows(*c->ImageQ, *bar, 6, k.y - 1, 0, 0, -1, -1, 18));
    }
}

TEST(VtXVirPRGContFace, ShadowMaskFadesOverItsBottomRows) {
    VtXVirPRGCont c;
    auto shadow = c.AddShadow(30, 18, 150, 10, 18);
    ASSERT_TRUE(shadow && shadow->hasMask());
    Picture* mask = shadow->mask(false);
    // The rows above the last ten keep 150, then each row adds 18: row 8 has 168 and row 12 has
    // 240. Row 13 would reach 258 and is held at 255, as are the rows below it.
    const int want[18] = {150, 150, 150, 150, 150, 150, 150, 150, 168,
                          186, 204, 222, 240, 255, 255, 255, 255, 255};
    for (int y = 0; y < 18; ++y)
        EXPECT_EQ(qRed(mask->pixel(5, y)), want[y]) << y;
}

TEST(VtXVirPRGContFace, PictureButtonsDrawTheirStates) {
    // The picture is chosen by domain, row and value together. Row 2 of domain 709 shows Auto at 0
    // and Sub at 2, while the same row in domain 901 shows Main at 1.
    struct Case {
        int64_t domain, xIndex, value;
        std::shared_ptr<Picture> (*up)();
        std::shared_ptr<Picture> (*down)();
        const char* word;
    };
    const Case cases[] = {
        {709, 275, 1, &Pictures::ComSubup, &Pictures::ComSubdn, "Sub"},
        {701, 186, 0, &Pictures::ComPostup, &Pictures::ComPostdn, "Post"},
        {701, 187, 1, &Pictures::ComPreup, &Pictures::ComPredn, "Pre"},
        {709, 2, 2, &Pictures::ComSubup, &Pictures::ComSubdn, "Sub"},
        {701, 3, 0, &Pictures::ComPrgup, &Pictures::ComPrgdn, "Prg"},
        {709, 2, 0, &Pictures::ComAutoup, &Pictures::ComAutodn, "Auto"},
        {701, 83, 0, &Pictures::ComMainup, &Pictures::ComMaindn, "Main"},
        // The FM block's buttons show the layer's faces.
        {901, 275, 0, &Pictures::ComMainup, &Pictures::ComMaindn, "Main"},
        {901, 293, 1, &Pictures::ComPreup, &Pictures::ComPredn, "Pre"},
        {901, 2, 1, &Pictures::ComMainup, &Pictures::ComMaindn, "Main"},
        {901, 3, 1, &Pictures::ComPostup, &Pictures::ComPostdn, "Post"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.domain << "/" << k.xIndex << "=" << k.value);
        VtXVirPRGCont c;
        c.InitBounds(0, 0, 44, 16, true, 1);
        c.InitParams(k.xIndex, QStringLiteral("Out"), k.domain, 0, 2, 0, 5555, 0, 0, 0, 1111);
        c.InitApear(11, 0, 0, false, false, 0);
        c.mValue = k.value;
        // The pressed picture carries no value text, so PicDn empties ValueLabel. PicUp runs
        // second and has to cover the pressed picture as well as set the word again.
        c.PicDn();
        EXPECT_TRUE(Shows(*c.ImageQ, *k.down(), 0, 0));
        EXPECT_TRUE(c.ValueLabel.isEmpty());
        c.PicUp();
        EXPECT_TRUE(Shows(*c.ImageQ, *k.up(), 0, 0));
        EXPECT_EQ(c.ValueLabel, QString::fromLatin1(k.word));
    }
    // No state: value 2 of a two-state row, or a domain without buttons.
    for (auto [domain, index] : {std::pair{709, 275}, {711, 2}, {901, 275}, {901, 83}}) {
        VtXVirPRGCont c;
        c.InitBounds(0, 0, 44, 16, true, 1);
        c.InitParams(index, QStringLiteral("Out"), domain, 0, 2, 0, 5555, 0, 0, 0, 1111);
        c.mValue = 2;
        // The face is stored before either call and the label gets a marker text, so a call that
        // merely cleared one of them would show up.
        const QImage before = c.ImageQ->composed();
        c.ValueLabel = QStringLiteral("kept");
        c.PicUp();
        c.PicDn();
        EXPECT_EQ(c.ImageQ->composed(), before);
        EXPECT_EQ(c.ValueLabel, QStringLiteral("kept"));
    }
}

TEST(VtXVirPRGContFace, ValueTextsSitWhereTheirKindPutsThem) {
    struct Case {
        const char* what;
        int64_t domain, kind, w, h, labWidth, sliderSize;
        const char* text;
        int left;     // x of the text's left end
        int baseline; // its baseline
    };
    // Estimated centring: 6 pixels per byte, truncated toward zero.
    const Case cases[] = {
        {"vertical slider, five digits", 709, 4, 60, 164, 40, 0, "12345", 15, 161},
        {"vertical slider, eight bytes", 709, 4, 60, 164, 40, 0, "12345678", 6, 161},
        {"horizontal slider", 701, 2, 200, 30, 40, 100, "12345", 56 + 5, 13 + 13},
        {"multi knob", 713, 3, 80, 80, 60, 0, "123", 10 + 21, 74},
    };
    // The left end follows the 6-pixel estimate: five bytes take 30 pixels, and (60 - 30) / 2
    // gives 15; eight take 48 and give 6. In the multi knob the label area of 60 starts at 10, and
    // three bytes add (60 - 18) / 2 = 21.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        VtXVirPRGCont c;
        c.InitBounds(0, 0, k.w, k.h, true, 1);
        c.InitParams(28, QString(), k.domain, 0, 127, -1, 5555, 0, 0, 0, 1111);
        c.InitApear(k.kind, k.labWidth, 0, false, false, k.sliderSize);
        // The value text is drawn in pure red and the caption is empty, so the reddish pixels
        // found afterwards belong to the text alone.
        c.LayParCntColor = 0xFFFF0000;
        c.ValueLab(QString::fromLatin1(k.text));
        const QRect ink = PixelProbe::Bounds(c.ImageQ->composed(), PixelProbe::Reddish);
        ASSERT_FALSE(ink.isEmpty());
        // A glyph's ink starts a little right of its origin and may end slightly above or below
        // the baseline, hence the tolerance of a few pixels.
        EXPECT_GE(ink.left(), k.left);
        EXPECT_LE(ink.left(), k.left + 2);
        EXPECT_LE(ink.bottom(), k.baseline + 1);
        EXPECT_GE(ink.bottom(), k.baseline - 3);
    }
}

TEST(VtXVirPRGContFace, ValueTextsDoNotPileUpOnAKnobWithoutStrip) {
    // A multi knob without bevel has no strip of its own under its value.
    auto c = std::make_unique<VtXVirPRGCont>();
    c->InitBounds(0, 0, 80, 80, true, 1);
    c->InitParams(28, QString(), 713, 0, 127, -1, 5555, 0, 0, 0, 1111);
    c->InitApear(3, 60, 0, false, false, 0);
    c->LayParCntColor = 0xFFFF0000;
    c->ValueLab(QStringLiteral("8888"));
    // Four digits take about 24 pixels and one takes about 6. An ink width under 8 therefore shows
    // that the second text replaced the first.
    c->ValueLab(QStringLiteral("1"));
    const QRect ink = PixelProbe::Bounds(c->ImageQ->composed(), PixelProbe::Reddish);
    EXPECT_LT(ink.width(), 8);
}

TEST(VtXVirPRGContFace, FocusOutlineComesAndGoes) {
    auto c = Shaped(3, 80, 80, 0, 127);
    // The outline runs from 0 to 78 on the 80-pixel face, so the last corner pixel lies outside it
    // and has to keep its colour through both calls.
    const QRgb corner = c->ImageQ->pixel(79, 79);
    c->InFocus();
    EXPECT_EQ(c->ImageQ->pixel(0, 40), 0xFF00FFFFu);
    EXPECT_EQ(c->ImageQ->pixel(78, 78), 0xFF00FFFFu);
    c->Outfocus();
    EXPECT_NE(c->ImageQ->pixel(0, 40), 0xFF00FFFFu);
    EXPECT_NE(c->ImageQ->pixel(78, 78), 0xFF00FFFFu);
    EXPECT_EQ(c->ImageQ->pixel(79, 79), corner);
}

namespace {

// A control of the layer domain reading its value from a small model.
struct ModelFace {
    // The owner is declared before the scope that registers its address, so it is destroyed after
    // the registration has ended.
    VtxModelOwner owner;
    ScopedOwners scope{&owner, {VtxOwners::Key{VtxOwners::Domain::Layer, VtxOwners::kAnyGroup}}};
    std::unique_ptr<VtXVirPRGCont> Make(int64_t kind, int64_t w, int64_t h, int64_t labWidth,
                                        int64_t slider) {
        auto c = Shaped(kind, w, h, 0, 127, labWidth, slider);
        // The second InitBounds moves the control away from the origin and gives it a new face,
        // which InitApear then has to set up again. The row and range bound by Shaped stay.
        c->InitBounds(12, 8, w, h, true, 1);
        c->InitApear(kind, labWidth, 0, kind != 3, true, slider);
        return c;
    }
};

} // namespace

// A face shown again paints again only when something it shows changed; the
// pixels after every change are those a paint at every show gives.
TEST(VtXVirPRGContFace, AFaceShownAgainShowsEveryChangeAndOnlyPaintsForOne) {
    ScopedValue surfaces(Visual_Par_Module::ContrLabSurf);
    Visual_Par_Module::LoadValueBack(0);
    struct Kind {
        int64_t kind, w, h, labWidth, slider;
    };
    struct Change {
        const char* what;
        std::function<void(VtXVirPRGCont&, VtxModelOwner&)> apply;
    };
    // The changes build on each other in this order, so each is shown on a face that carries the
    // earlier ones. The value 40 lies inside the later range 0..63 and is not moved by it.
    const Change changes[] = {
        {"value", [](VtXVirPRGCont&, VtxModelOwner& o) { o.values[28] = 90; }},
        {"value back", [](VtXVirPRGCont&, VtxModelOwner& o) { o.values[28] = 40; }},
        {"range", [](VtXVirPRGCont& c, VtxModelOwner&) { c.SetMinMax(0, 63); }},
        {"text colour", [](VtXVirPRGCont& c, VtxModelOwner&) { c.LayParCntColor = qRgb(255, 0, 0); }},
        {"label colour", [](VtXVirPRGCont& c, VtxModelOwner&) { c.LayParLabColor = qRgb(0, 0, 255); }},
        {"slider colour", [](VtXVirPRGCont& c, VtxModelOwner&) { c.SliderColor = qRgb(0, 200, 0); }},
        {"knob type", [](VtXVirPRGCont& c, VtxModelOwner&) { c.KnobType = 2; }},
        {"drawn on",
         [](VtXVirPRGCont& c, VtxModelOwner&) {
             // Paints over the whole face from outside the control, through the picture's own
             // Graphics. No field of the control changes, so the next show has to notice the
             // change in the picture itself.
             Graphics& g = c.ImageQ->graphics();
             g.setForeColor(qRgb(255, 0, 255));
             g.fillRect(0, 0, double(c.width), double(c.Height));
         }},
    };
    for (const Kind k : {Kind{3, 74, 78, 60, 0}, Kind{4, 60, 150, 40, 0}, Kind{2, 220, 30, 44, 120},
                         Kind{1, 60, 40, 0, 0}, Kind{0, 110, 45, 110, 0}}) {
        SCOPED_TRACE(testing::Message() << "kind " << k.kind);
        ModelFace model;
        model.owner.values[28] = 40;
        // The twin paints at every show, as every face did before.
        auto cached = model.Make(k.kind, k.w, k.h, k.labWidth, k.slider);
        auto twin = model.Make(k.kind, k.w, k.h, k.labWidth, k.slider);
        // The cached control goes through ImageX, which decides by itself whether to paint. The
        // twin fetches its value and paints unconditionally, so its face is the one expected after
        // the same changes.
        const auto showBoth = [&] {
            cached->ImageX(0, 0);
            twin->mValue = twin->getValue(0, 0);
            twin->Repaint();
            return cached->ImageQ->image() == twin->ImageQ->image();
        };
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(showBoth()) << "show " << i;
        // Shown again with nothing changed: the face is left as it is.
        const qint64 key = cached->ImageQ->image().cacheKey();
        EXPECT_TRUE(showBoth());
        EXPECT_EQ(cached->ImageQ->image().cacheKey(), key);
        for (const Change& change : changes) {
            SCOPED_TRACE(change.what);
            change.apply(*cached, model.owner);
            change.apply(*twin, model.owner);
            // The first show has to pick the change up, and the next two have to keep it without
            // painting something stale.
            for (int i = 0; i < 3; ++i)
                EXPECT_TRUE(showBoth()) << "show " << i;
        }
    }
}

// A face painted again over itself is the face painted once: every part
// puts its own background back before it is drawn, so edges that blend
// (an LED's rim, a knob's stamp) never darken from one paint to the next.
TEST(VtXVirPRGContFace, AFacePaintedTwiceOverItselfIsTheFacePaintedOnce) {
    ScopedValue surfaces(Visual_Par_Module::ContrLabSurf);
    Visual_Par_Module::LoadValueBack(0);
    struct Kind {
        int64_t kind, w, h, labWidth, slider, sliderType, align;
        bool bevel;
    };
    // The three background styles are transparent, plain and brushed. A blended edge can darken
    // differently over each, so every kind is painted on all of them.
    for (const int64_t backStyle : {0, 1, 2})
        for (const Kind k : {Kind{3, 74, 78, 60, 0, 0, 0, false}, Kind{3, 74, 78, 60, 0, 0, 0, true},
                             Kind{4, 60, 150, 40, 0, 0, 0, true}, Kind{4, 80, 164, 40, 0, 1, 0, false},
                             Kind{2, 220, 30, 44, 120, 0, 0, true}, Kind{2, 220, 30, 44, 120, 0, 1, false},
                             Kind{1, 60, 40, 0, 0, 0, 0, false}, Kind{1, 60, 40, 0, 0, 0, 1, false},
                             Kind{0, 110, 45, 110, 0, 0, 0, false}, Kind{0, 110, 45, 110, 0, 0, 1, true},
                             Kind{5, 80, 30, 60, 0, 0, 0, false}, Kind{77, 40, 160, 30, 0, 0, 0, false}}) {
            for (const int64_t value : {0, 1, 64, 127}) {
                SCOPED_TRACE(testing::Message() << "kind " << k.kind << " back " << backStyle << " bevel "
                                                << k.bevel << " align " << k.align << " value " << value);
                auto c = std::make_unique<VtXVirPRGCont>();
                c->InitBounds(24, 0, k.w, k.h, true, backStyle);
                // A drawbar's picture depends on its row, so kind 77 is bound to row 72, which has
                // one; the other kinds use row 28.
                c->InitParams(k.kind == 77 ? 72 : 28, QStringLiteral("Cutoff"), 709, 0, 127, -1, 5555, 0, 0, 0,
                              1111);
                c->InitApear(k.kind, k.labWidth, k.align, k.bevel, true, k.slider);
                c->SliderType = k.sliderType;
                c->mValue = value;
                c->ValueLabel = QString::number(value);
                c->Repaint();
                // A deep copy is needed, because the later paints go into the same face.
                const QImage once = c->ImageQ->image().copy();
                c->Repaint();
                EXPECT_TRUE(c->ImageQ->image() == once);
                c->Repaint();
                EXPECT_TRUE(c->ImageQ->image() == once);
            }
        }
}

// What a face keeps from one paint to the next (a knob's ground, a slider's
// track) never shows through: a face at a value, whatever it showed before,
// is the face a new control paints at that value.
TEST(VtXVirPRGContFace, AFaceAtAValueIsTheSameWhateverItShowedBefore) {
    ScopedValue surfaces(Visual_Par_Module::ContrLabSurf);
    Visual_Par_Module::LoadValueBack(0);
    struct Kind {
        int64_t kind, w, h, labWidth, slider;
    };
    // Gives the used control and the fresh one an identical set-up, so a difference between their
    // faces can come only from what was painted before.
    const auto make = [](const Kind& k, int64_t backStyle) {
        auto c = std::make_unique<VtXVirPRGCont>();
        c->InitBounds(24, 0, k.w, k.h, true, backStyle);
        c->InitParams(28, QStringLiteral("Cutoff"), 709, 0, 127, -1, 5555, 0, 0, 0, 1111);
        c->InitApear(k.kind, k.labWidth, 0, false, true, k.slider);
        return c;
    };
    const auto paint = [](VtXVirPRGCont& c, int64_t value) {
        c.mValue = value;
        c.ValueLabel = QString::number(value);
        c.Repaint();
    };
    for (const int64_t backStyle : {0, 1, 2})
        for (const Kind k : {Kind{3, 74, 78, 60, 0}, Kind{3, 100, 80, 40, 0}, Kind{4, 60, 150, 40, 0},
                             Kind{2, 220, 30, 44, 120}}) {
            SCOPED_TRACE(testing::Message()
                         << "kind " << k.kind << " width " << k.w << " back " << backStyle);
            auto c = make(k, backStyle);
            // The history visits both ends and the middle and comes back to 64, so kept parts are
            // used again as well as made. It ends at 127, away from the values compared next.
            for (const int64_t value : {64, 0, 127, 64, 1, 127})
                paint(*c, value);
            for (const int64_t value : {0, 64}) {
                paint(*c, value);
                // The comparison control paints this value as its first, so it has nothing left
                // over from an earlier one.
                auto fresh = make(k, backStyle);
                paint(*fresh, value);
                EXPECT_TRUE(c->ImageQ->image() == fresh->ImageQ->image()) << value;
            }
        }
}
