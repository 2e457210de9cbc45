/*
 * Paints sliders, their scales, LED columns, rubber keys, shadows and drawbars from catalogue
 * pictures and simple shapes. A slider is put together off-screen: a cached track without thumb is
 * looked up or drawn, the thumb goes onto a picture made from it, and the result is copied to the
 * face. LED columns turn a value into a count first and then stack that many lit pictures.
 * Positions derive from the slider's corner and length, so scales line up only when given the same
 * knLeft, knTop and sliderZone as the slider.
 */
#include "ui/widgets/skin/VirtualControlSkin.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/skin/Pictures.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace VirtualControlSkin {

using PictureCatalog::Id;

const SliderSkin kParameterSkin{36, 15,    5,  12, 10, Id::SuvNQ2Tmb_V, Id::SuvNQ2Tmb_V, false, 0,
                                3,  false, 39, 7,  41};
const SliderSkin kControllerSkin{19,   7, 15, 20,   20, Id::slidVPX, Id::slidHPX,
                                 true, 1, 1,  true, 22, 20.5f,       24};

namespace {

// A slider's track without its thumb: its middle is one picture drawn at
// every pixel of its length, so each length and colour is drawn once.
struct TrackKey {
    // Compared by address, so two skins with equal values still keep separate tracks.
    const SliderSkin* skin = nullptr;
    bool vertical = false;
    int zone = 0;
    QRgb color = 0;
    // The Pictures::Generation() the track was drawn under; after ForgetAll it differs and the
    // track is drawn anew.
    uint64_t pictures = 0;
    bool operator==(const TrackKey&) const = default;
};

// Since draw runs only when no key matches, everything that alters its result must be part of the
// key. Each lambda type gets its own instance of this template and so its own list: vertical and
// horizontal tracks are cached apart.
template <typename Draw> QImage TrackBase(const TrackKey& key, int width, int height, Draw draw) {
    static std::vector<std::pair<TrackKey, QImage>> drawn;
    for (const auto& [k, image] : drawn)
        if (k == key)
            return image;
    Picture track(width, height);
    Graphics& g = track.graphics();
    g.setForeColor(key.color);
    g.fillRect(0, 0, width, height);
    draw(g);
    // The whole list is dropped at 64 entries, which bounds memory while a slider is resized
    // through many lengths.
    if (drawn.size() >= 64)
        drawn.clear();
    drawn.emplace_back(key, track.image());
    return drawn.back().second;
}

} // namespace

void PaintSliderV(Graphics& face, const SliderSkin& skin, const SliderFace& slider) {
    const int zone = slider.sliderZone;
    if (zone <= 0)
        return;
    const TrackKey key{&skin, true, zone, slider.color, Pictures::Generation()};
    Picture track(TrackBase(key, skin.verticalTrackWidth, zone, [&](Graphics& g) {
        const auto middle = Pictures::slidVP_C();
        // The caps are drawn after the middle and cover its ends; a zone too short for any middle
        // still gets both caps.
        for (int y = skin.middleFrom; y <= zone - skin.endInset; ++y)
            g.drawPicture(middle.get(), skin.pieceX, y);
        g.drawPicture(Pictures::slidVP_T().get(), skin.pieceX, skin.topCapY);
        g.drawPicture(Pictures::slidVP_B().get(), skin.pieceX, zone - skin.endInset);
    }));
    // A press moves the thumb by downB along the track, and across it only for skins that ask for
    // it. The thumb is drawn here and not in TrackBase, so moving it needs no new track.
    const int across = skin.verticalThumbX + (skin.thumbAcrossFollowsPress ? slider.downB : 0);
    track.graphics().drawPicture(Pictures::Get(skin.verticalThumb).get(), across,
                                 slider.thumbOffset + 1 + slider.downB);
    face.drawPicture(&track, slider.knLeft, slider.knTop);
}

void PaintSliderH(Graphics& face, const SliderSkin& skin, const SliderFace& slider) {
    const int zone = slider.sliderZone;
    if (zone <= 0)
        return;
    const TrackKey key{&skin, false, zone, slider.color, Pictures::Generation()};
    Picture track(TrackBase(key, zone, 19, [&](Graphics& g) {
        const auto middle = Pictures::slidHP_C();
        // A zone of 100 repeats the middle from x 20 to 80, with the caps at 15 and 80; below 40
        // only the caps are drawn.
        for (int x = 20; x <= zone - 20; ++x)
            g.drawPicture(middle.get(), x, 7);
        g.drawPicture(Pictures::slidHP_L().get(), 15, 7);
        g.drawPicture(Pictures::slidHP_R().get(), zone - 20, 7);
    }));
    track.graphics().drawPicture(Pictures::Get(skin.horizontalThumb).get(),
                                 slider.thumbOffset + 1 + slider.downB, skin.horizontalThumbY + slider.downB);
    face.drawPicture(&track, slider.knLeft, slider.knTop);
}

void PaintTickScale(Graphics& face, int knLeft, int knTop, int sliderZone, bool ovalThirdTick) {
    face.setForeColor(qRgb(0xBF, 0xBF, 0xBF));
    // The nine marks span eight gaps of b plus four extra pixels. With a zone of 118, b is 12 and
    // the marks lie at knTop + 7, 20, 32, 44, 57, 70, 82, 94 and 107.
    const float b = float(sliderZone - 22) / 8.0f;
    // Extra pixel before the second, fifth, sixth and ninth mark.
    static constexpr int kExtra[9] = {0, 1, 0, 0, 1, 1, 0, 0, 1};
    float y = float(knTop + 7);
    for (int i = 0; i < 9; ++i) {
        if (i > 0)
            y = y + b + float(kExtra[i]);
        // The first, fifth and ninth marks are the long, thick ones.
        if (i % 4 == 0)
            face.fillRect(knLeft + 38, y, 16, 2);
        else if (i == 2 && ovalThirdTick)
            face.fillOval(knLeft + 39, y, 12, 1);
        else
            face.fillRect(knLeft + 39, y, 12, 1);
    }
}

// Repeats the first two steps of PaintTickScale, so a change to the spacing there must be made
// here too. The rectangle is widened to whole rows: a zone of 120 gives y = knTop + 32.5, hence
// two rows from knTop + 32.
QRect ThirdTickPixels(int knLeft, int knTop, int sliderZone) {
    const float b = float(sliderZone - 22) / 8.0f;
    const float y = float(knTop + 7) + b + 1.0f + b;
    const int top = int(std::floor(y));
    return QRect(knLeft + 39, top, 12, int(std::ceil(y + 1.0f)) - top);
}

void PaintDotScale(Graphics& face, const SliderSkin& skin, int knLeft, int knTop, int sliderZone) {
    const float b = float(sliderZone - 35) / 9.0f;
    const float y0 = float(knTop) + skin.dotScaleTop;
    const int small = knLeft + skin.scaleX;
    const int large = small - 1;
    // The added pixels fit the small dots between the large ones. With a zone of 125, b is 10:
    // small dots at 11, 21, 31, 53, 63 and 73, large ones at 0, 42 and 84.
    const float smallAt[6] = {b + 1, 2 * b + 1, 3 * b + 1, 5 * b + 3, 6 * b + 3, 7 * b + 3};
    face.setForeColor(qRgb(0x6C, 0x6C, 0x6C));
    // Darker squares go under the small dots, so their corners still show around the lighter ovals
    // drawn last.
    for (float dy : smallAt)
        face.fillRect(small, int(y0 + dy), 3, 3);
    face.setForeColor(qRgb(0xBF, 0xBF, 0xBF));
    for (float dy : {0.0f, 4 * b + 2, 8 * b + 4})
        face.fillOval(large, int(y0 + dy), 5, 5);
    for (float dy : smallAt)
        face.fillOval(small, int(y0 + dy), 3, 3);
}

int LitLeds(int64_t value, int64_t min, int64_t max) {
    // Below the minimum nothing lights; an empty or reversed range lights one LED and also keeps
    // the division below from a zero divisor.
    if (value < min || max <= min)
        return value < min ? 0 : 1;
    // Counted as if the range were 0..127, one LED per 12.
    const int64_t scaled = (value - min) * 127 / (max - min);
    // The minimum itself lights one LED. In 0..127, 64 gives 64 / 12 = 5 and so six LEDs; 127 and
    // anything above the maximum give 11.
    return int(std::min<int64_t>(scaled / 12, 10)) + 1;
}

void PaintLedColumn(Graphics& face, const SliderSkin& skin, int knLeft, int knTop, int64_t value, int64_t min,
                    int64_t max) {
    PaintLedStack(face, knLeft + skin.ledX, knTop, LitLeds(value, min, max));
}

void PaintLedStack(Graphics& face, int x, int y, int lit) {
    face.drawPicture(Pictures::led_indicator().get(), x, y);
    const auto on = Pictures::led_indic_on();
    // Lit from the bottom up, 11 pixels apart: the first at y + 116, the eleventh at y + 6. The
    // count is not limited here; LitLeds keeps it to 11.
    for (int i = 0; i < lit; ++i)
        face.drawPicture(on.get(), x + 1, y + 116 - 11 * i);
}

void PaintRubberKey(Graphics& g, int width, bool lit, const QString& caption, QRgb color, int baseline) {
    const std::shared_ptr<Picture> face = lit ? Pictures::nq2_rub_1() : Pictures::nq2_rub_0();
    if (!face)
        return;
    // The key is composed off-screen so that one mask shapes face and caption together.
    Picture buffer(std::max(1, width), 24);
    Graphics& b = buffer.graphics();
    b.drawPicture(face.get(), 0, 0);
    // The last 24 columns are replaced by the face's columns from 100 on, giving the key its right
    // end at whatever width.
    b.drawPicture(face.get(), width - 24, 0, 24, 24, 100, 0, 24, 24);
    b.setTextFont(QStringLiteral("Arial"));
    b.setTextSize(11);
    b.setBold(false);
    b.setForeColor(color);
    b.drawString(caption, int((width - b.stringWidth(caption)) / 2.0), baseline);
    Graphics& mask = buffer.mask(true)->graphics();
    mask.drawPicture(Pictures::nq2_rub_maskL().get(), 0, 0);
    mask.drawPicture(Pictures::nq2_rub_maskR().get(), width - 3, 0);
    g.drawPicture(&buffer, 0, 0);
}

std::shared_ptr<Picture> AddShadow(int width, int height, int grey, int rows, int step) {
    auto shadow = std::make_shared<Picture>(width, height);
    Graphics& g = shadow->graphics();
    g.setForeColor(qRgb(0, 0, 0));
    g.fillRect(0, 0, width, height);
    Graphics& mask = shadow->mask(true)->graphics();
    mask.setForeColor(qRgb(grey, grey, grey));
    mask.fillRect(0, 0, width, height);
    // The black gets fainter toward the bottom as the mask nears white. Each two-row band is half
    // covered by the next. With grey 100, rows 3 and step 40 the last three rows get 140, 180 and
    // 220; the fourth band starts below the picture.
    for (int i = 0; i <= rows; ++i) {
        grey = std::min(grey + step, 255);
        mask.setForeColor(qRgb(grey, grey, grey));
        mask.fillRect(0, height - rows + i, width, 2);
    }
    return shadow;
}

float DrawbarOffset(int64_t max, int64_t value) {
    static constexpr float kStops[9] = {-3, -14, -25, -36, -46, -55, -67, -78, -91};
    // Negative offsets slide the bar up: value 0 gives -3 and 127 about -94.4. A maximum of 8 uses
    // the table of stops, and other maxima leave the bar at 0.
    if (max == 127)
        return -(3.0f + 0.72f * float(value));
    if (max == 8)
        return value >= 0 && value <= 8 ? kStops[value] : 0.0f;
    return 0;
}

void PaintDrawbar(Graphics& face, int width, int height, int64_t max, int64_t value, int64_t xIndex,
                  Picture* shadow) {
    face.setForeColor(qRgb(0x16, 0x16, 0x16));
    face.fillRect(0, 0, width, height);
    // Brown, brown, white, white, black, white, black, black, white.
    static constexpr Id kBars[9] = {Id::Drawbar_Brown, Id::Drawbar_Brown, Id::Drawbar_White,
                                    Id::Drawbar_White, Id::Drawbar_Black, Id::Drawbar_White,
                                    Id::Drawbar_Black, Id::Drawbar_Black, Id::Drawbar_White};
    // Index 76, for example, takes kBars[4], the first black bar. Outside 72..80 just the
    // background and the shadow are drawn.
    if (xIndex >= 72 && xIndex <= 80)
        face.drawPicture(Pictures::Get(kBars[xIndex - 72]).get(), 6, DrawbarOffset(max, value));
    // Drawn last so that the shadow falls on the bar as well as on the background.
    face.drawPicture(shadow, 0, 0);
}

} // namespace VirtualControlSkin
