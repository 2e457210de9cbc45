#pragma once

#include "ui/widgets/skin/PictureCatalog.h"

#include <QRect>
#include <QRgb>
#include <QString>

#include <cstdint>
#include <memory>

class Graphics;
class Picture;

// The instrument skin of the window-less controls: the sliders built from
// track pieces and a thumb, the marks beside a vertical slider, the organ
// drawbar and the shadow laid over it. The control families differ only in
// the constants of SliderSkin; everything else they hand in as numbers, so
// the painters keep no state of their own.
namespace VirtualControlSkin {

// What a control family draws beside and on its slider tracks.
struct SliderSkin {
    int verticalTrackWidth; // width of the vertical track picture
    int pieceX;             // x of the vertical track pieces in the track picture
    int topCapY;            // y of the top end piece
    int middleFrom;         // first row of the middle piece
    int endInset;           // bottom end piece and last middle row at SliderZone - endInset
    PictureCatalog::Id verticalThumb;
    PictureCatalog::Id horizontalThumb;
    bool thumbAcrossFollowsPress; // the vertical thumb's x moves by the press too
    int verticalThumbX;           // x of the vertical thumb (plus the press when it follows)
    int horizontalThumbY;         // y of the horizontal thumb, plus the press
    bool dotScale;                // the scale of slider type 0: dots, else ticks
    int scaleX;                   // small marks at knLeft + scaleX, large ones one pixel left
    float dotScaleTop;            // first dot below knTop
    int ledX;                     // LED column background at knLeft + ledX, lit LEDs one right
};

// The effect-modulation and program controls, and the controller control.
extern const SliderSkin kParameterSkin;
extern const SliderSkin kControllerSkin;

// Track picture of length sliderZone filled with the slider colour, track
// pieces, thumb at `thumbOffset` along the travel (0 at the top for a
// vertical slider, at the left for a horizontal one) plus the press, copied
// to (knLeft, knTop). The marks beside a vertical slider are the caller's.
struct SliderFace {
    int knLeft = 0;
    int knTop = 0;
    int sliderZone = 0;
    QRgb color = 0xFF202020;
    double thumbOffset = 0;
    int downB = 0;
};
void PaintSliderV(Graphics& face, const SliderSkin& skin, const SliderFace& slider);
void PaintSliderH(Graphics& face, const SliderSkin& skin, const SliderFace& slider);

// The tick scale: nine marks spaced from the track length, long ones first,
// in the middle and last. The program page's controls draw the third mark as
// a filled oval in its 12 x 1 box; the effect-modulation controls keep it a
// rectangle like the other short marks.
void PaintTickScale(Graphics& face, int knLeft, int knTop, int sliderZone, bool ovalThirdTick);
// The pixels the third mark covers: an oval's edges blend, so a face drawn
// again puts its background back there first.
QRect ThirdTickPixels(int knLeft, int knTop, int sliderZone);
// The dot scale: nine dots, large ones first, in the middle and last.
void PaintDotScale(Graphics& face, const SliderSkin& skin, int knLeft, int knTop, int sliderZone);
// The LED column: one lit LED per twelfth of the range, the lowest at the
// low end, all eleven at the high end; a value below min lights none.
void PaintLedColumn(Graphics& face, const SliderSkin& skin, int knLeft, int knTop, int64_t value, int64_t min,
                    int64_t max);
// How many LEDs the column lights for a value (0 to 11).
int LitLeds(int64_t value, int64_t min, int64_t max);
// The LED column background at (x, y) with `lit` LEDs lit from the bottom
// one up, 11 pixels apart.
void PaintLedStack(Graphics& face, int x, int y, int lit);

// The rubber key: its lit or unlit face cut to width (the right end kept),
// the caption centred in Arial 11 on the baseline, the ends shaped by the masks.
void PaintRubberKey(Graphics& g, int width, bool lit, const QString& caption, QRgb color, int baseline);

// A black picture whose mask starts at `grey` and fades out over the last
// `rows` rows by `step` per row, held at full transparency (255).
std::shared_ptr<Picture> AddShadow(int width, int height, int grey, int rows, int step);

// The organ drawbar: the dark face, the bar of the drawbar's colour (by its
// parameter number 72 to 80) pulled out by the value, and the shadow on top
// (the control's AddShadow(width, 18, 150, 10, 18)).
void PaintDrawbar(Graphics& face, int width, int height, int64_t max, int64_t value, int64_t xIndex,
                  Picture* shadow);
// How far the bar is drawn above the face for a value (0 or negative).
float DrawbarOffset(int64_t max, int64_t value);

} // namespace VirtualControlSkin
