// The parameter control's face: repaint by kind, LED, knob, sliders, drawbar,
// value texts, picture buttons and the effect rack's binding.
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include "state/MacModule.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/skin/AddedFun_Module.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/skin/VirtualControlSkin.h"
#include "ui/widgets/skin/Visual_Par_Module.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <QDebug>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Used under the knob, in the value strip below it, and as the drawing colour that a knob paint
// without the texture leaves behind, so these stay the same shade.
constexpr QRgb kKnobStrip = 0xFF141618;

// A size of zero or less still gives a picture one pixel wide or high, so the painters have a
// surface to draw on even before a control is given its bounds.
std::shared_ptr<Picture> NewFace(int64_t w, int64_t h) {
    return std::make_shared<Picture>(static_cast<int>(std::max<int64_t>(w, 1)),
                                     static_cast<int>(std::max<int64_t>(h, 1)), 32);
}

// Drops the fraction toward zero, so 16.5 gives 16 and -4.5 gives -4, where rounding down would
// give -5. Text positions can be negative when a text is wider than its box.
int64_t Whole(double v) {
    return static_cast<int64_t>(std::trunc(v));
}

double D(int64_t v) {
    return static_cast<double>(v);
}

// Pixels of travel for a span of values; a range of one value has no travel
// to divide. A position becomes a pixel by dropping its fraction, after the
// single-precision scale's rounding error is taken off (127 / (127 / 108.0f)
// is the pixel 108, not 107.99999).
double Travel(double span, float range) {
    if (range == 0.0f)
        return 0.0;
    const double pos = span / static_cast<double>(range);
    const double nearest = std::round(pos);
    // Within a thousandth of a whole pixel the whole pixel wins: 53.9995 becomes 54, while 53.57
    // becomes 53.
    return std::abs(pos - nearest) < 1e-3 ? nearest : std::trunc(pos);
}

// Looked at once, when a knob's base is kept: its copies then need no look.
bool EveryPixelOpaque(const QImage& image) {
    // Only this format is scanned here, so false means "not known to be opaque" rather than "has
    // holes". A null image also ends here, because its format is the invalid one.
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) != 255)
                return false;
    }
    return true;
}

// The bytes of the text in UTF-8, counted without encoding it where every
// character is ASCII, as the value texts are.
qsizetype Utf8Size(const QString& text) {
    // Ends at the first character outside ASCII and encodes the whole text instead. "127" counts
    // 3, while a single "é" counts 2, which widens the six-pixels-a-byte estimate in
    // valueLabScheme.
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return text.toUtf8().size();
    return text.size();
}

} // namespace

// ---- Repaint and face accessors --------------------------------------------

void VtXVirPRGCont::Repaint() {
    // The graphic goes first and the text after it, because the two overlap: with the default
    // knobTop of 14 the knob's ground covers rows 14 to 67, while the value strip starts at row
    // 63. The other way round, the knob would cut off the top of the text. Kind 100 has no case
    // and paints nothing here.
    switch (CntType) {
    case 0:
    case 5:
        ValueLab(ValueLabel);
        break;
    case 1:
        PaintLed();
        break;
    case 2:
        PaintSlidH_NQ2();
        ValueLab(ValueLabel);
        break;
    case 3:
        PaintKnob_NQ2();
        ValueLab(ValueLabel);
        break;
    case 4:
        PaintSlidV_NQ2();
        ValueLab(ValueLabel);
        break;
    case 77:
        PaintDrawBar();
        ValueLab(ValueLabel);
        break;
    case 11:
        // The released look of the value held, so a press never stays drawn.
        PicUp();
        break;
    default:
        break;
    }
}

// Needs a face already made, because it reads the key of ImageQ; ImageX calls requireFace before
// it. A painter that starts to read another field needs that field here too, or ImageX will keep
// returning a face painted from its old value.
std::optional<VtXVirPRGCont::FaceShown> VtXVirPRGCont::faceShown() {
    switch (CntType) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 77:
        break;
    default:
        // Picture buttons read states of their own: painted every time.
        return std::nullopt;
    }
    const auto& surfaces = Visual_Par_Module::ContrLabSurf;
    // The same choice as valueLabScheme makes, with a number outside the list meaning the first
    // surface, so the key names the picture that would really be drawn. The pointers are only
    // compared, never followed.
    const Picture* surface = BackValue >= 0 && BackValue < static_cast<int64_t>(surfaces.size())
                                 ? surfaces[size_t(BackValue)].get()
                                 : surfaces[0].get();
    // The values are matched to the members of FaceShown by position. Most neighbours are plain
    // 64-bit integers, so two swapped lines would still compile; keep this list in the order of
    // the declaration. The image's cache key at the end changes when anything else draws on the
    // face, such as PicDn, and so forces a new paint.
    return FaceShown{CntType,
                     mValue,
                     Min,
                     Max,
                     KnobType,
                     BackStyle,
                     Left,
                     width,
                     Height,
                     KnLeft,
                     KnTop,
                     SliderZone,
                     SliderType,
                     DownB,
                     xIndex,
                     Align,
                     Offset,
                     CapLeft,
                     ValueLabWidth,
                     LayParCntFontSize,
                     BackValue,
                     DomainType,
                     Range,
                     SliderColor,
                     LayParCntColor,
                     LayParLabColor,
                     HasBevel,
                     LabP.get(),
                     surface,
                     Pictures::Generation(),
                     ValueLabel,
                     ImageQ->image().cacheKey()};
}

int64_t VtXVirPRGCont::readHeld(int64_t channel, int64_t layer) {
    // Ends the hold when the function is left, also by an exception from getValue; otherwise later
    // texts would be set but never drawn. It puts back false, not the former state, so holds do
    // not nest.
    struct Release {
        bool& held;
        ~Release() { held = false; }
    } release{m_paintHeld};
    m_paintHeld = true;
    mValue = getValue(channel, layer);
    return mValue;
}

// Not a pure query: mValue, and what getValue sets while reading, take the model's state. The
// record of the last paint, m_faceShown, is left alone, so the next ImageX sees the difference and
// paints. A control without a face still gets its value read.
int64_t VtXVirPRGCont::ShownValue(int64_t channel, int64_t layer) {
    if (hasFace())
        requireFace();
    return readHeld(channel, layer);
}

// For unchanged content the first call paints, the second paints again and compares the pixels,
// and if they are equal the third and later calls return the face without painting. Any difference
// in faceShown starts this over. Returns null when the control has no face.
std::shared_ptr<Picture> VtXVirPRGCont::ImageX(int64_t channel, int64_t layer) {
    if (!hasFace())
        return nullptr;
    requireFace();
    // The read sets what the face is to show; the face is painted below, once.
    readHeld(channel, layer);
    const std::optional<FaceShown> now = faceShown();
    // For kinds without a FaceShown this is false, so they are painted at each call and never
    // count as settled.
    const bool same = now && m_faceShown == now;
    if (same && m_faceSettled)
        return ImageQ;
    // Some painters blend over what the face shows (an LED's edge), so a paint
    // of the same may still change it: the face is settled, and left alone,
    // only once a paint of the same changed nothing.
    if (!same)
        m_faceUnsettled = 0;
    // After four paints of the same content that each altered the pixels, the comparison is given
    // up and the face is simply painted at each call until its content changes.
    const bool look = same && m_faceUnsettled < 4;
    const QImage before = look ? ImageQ->image() : QImage();
    Repaint();
    m_faceSettled = look && ImageQ->image() == before;
    if (look && !m_faceSettled)
        ++m_faceUnsettled;
    // Read after the paint, which may set what it reads (a knob's range).
    m_faceShown = faceShown();
    return ImageQ;
}

// The simpler accessor: the value is read without holding the painting, so the read may draw the
// text itself, and the whole face is repainted only when the value differs from the last one seen
// here. A change of colour or range alone does not trigger that repaint; ImageX compares those as
// well.
std::shared_ptr<Picture> VtXVirPRGCont::Image_X(int64_t channel, int64_t layer) {
    if (!hasFace())
        return nullptr;
    requireFace();
    mValue = getValue(channel, layer);
    if (mValue != iValue)
        Repaint();
    iValue = mValue;
    return ImageQ;
}

// Takes the focus outline off by copying the face's edges from the backdrop: one pixel at the top
// and left, two at the bottom and right. On a face 60 wide these are columns 0, 58 and 59, exactly
// the ones putBackUnder leaves alone while the outline shows.
void VtXVirPRGCont::restoreFrame() {
    if (m_facePending)
        requireFace();
    if (!m_backdrop || !ImageQ)
        return;
    Graphics& g = ImageQ->graphics();
    const double w = D(width);
    const double h = D(Height);
    Picture* b = m_backdrop.get();
    g.drawPicture(b, 0, 0, w, 1, 0, 0, w, 1);
    g.drawPicture(b, 0, h - 2, w, 2, 0, h - 2, w, 2);
    g.drawPicture(b, 0, 0, 1, h, 0, 0, 1, h);
    g.drawPicture(b, w - 2, 0, 2, h, w - 2, 0, 2, h);
    // Cleared before the caption is set again, so that from here on putBackUnder may restore the
    // border pixels too. The caption is redrawn because the copied edges can cut through it.
    m_focusDrawn = false;
    if (HasCaption)
        SetCaption(caption);
}

void VtXVirPRGCont::putBackUnder(int x, int y, int w, int h) {
    if (!m_backdrop || !ImageQ)
        return;
    // Callers may pass a part that reaches past the face or is empty, such as a shadow hanging
    // over the edge; what is left after clipping is restored, or nothing.
    QRect part = QRect(x, y, w, h) & QRect(0, 0, int(width), int(Height));
    // Leaves out column 0 and the last two columns, and the same rows, where the focus outline
    // lies. For a face 60 wide, columns 1 to 57 remain.
    if (m_focusDrawn)
        part &= QRect(1, 1, int(width) - 3, int(Height) - 3);
    if (part.isEmpty())
        return;
    // This wipes the caption's pixels inside the part as well, which is why the caption is drawn
    // again below when its rectangle crosses the part.
    ImageQ->copyPixels(*m_backdrop, part);
    if (!HasCaption || m_captionW <= 0 || !part.intersects(QRect(m_captionX, m_captionY, m_captionW, m_captionH)))
        return;
    int64_t cx = 0, cy = 0;
    if (!captionAt(cx, cy))
        return;
    QPainter& p = ImageQ->painter();
    Graphics& g = ImageQ->graphics();
    // The callers are in the middle of painting with the same Graphics, so colour, font, size and
    // weight are noted here and put back at the end.
    const QColor color = g.foreColor();
    const QString font = g.textFont();
    const int size = g.textSize();
    const bool bold = g.bold();
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(11);
    g.setBold(false);
    g.setForeColor(LayParCaptionColor);
    p.save();
    // Without the clip the caption would be drawn a second time over its pixels outside the part,
    // and its blended edges would grow heavier with each paint.
    p.setClipRect(part);
    g.drawString(caption, D(cx), D(cy));
    p.restore();
    g.setForeColor(color);
    g.setTextFont(font);
    g.setTextSize(size);
    g.setBold(bold);
}

// The LED is dark only at Min and lit at any other value: with a Min of 0, both 1 and 2 light it.
// The background goes back first because the picture's edge blends with what lies under it.
void VtXVirPRGCont::PaintLed() {
    requireFace();
    auto led = mValue == Min ? Pictures::iLed_Round_White_OFF() : Pictures::iLed_Round_White_ON();
    if (led)
        putBackUnder(int(KnLeft), int(KnTop), led->width(), led->height());
    ImageQ->graphics().drawPicture(led.get(), D(KnLeft), D(KnTop));
}

// ---- Knob, sliders, drawbar -------------------------------------------------

void VtXVirPRGCont::PaintKnob_NQ2() {
    requireFace();
    // shownValue keeps the value inside the range, so a value from outside it turns the knob to
    // the nearer end and not beyond.
    const int64_t d = shownValue() - Min;
    const int64_t R = Max - Min;
    Range = static_cast<float>(R);
    const float sweep = kindParams().knobSweep;
    // A range of one value shows the knob at its start.
    float angle = 0.0f;
    if (R != 0) {
        const float k = sweep / static_cast<float>(R);
        // Counted back from the full sweep, so Max lands exactly on it. With the defaults and a
        // range of 0 to 127, value 64 gives 290 - 63 * 2.2835 = 146.1 degrees, and frame 146.1 /
        // 5.3 = 27 below; value 127 gives 290 degrees and frame 54.
        angle = sweep - static_cast<float>(R - d) * k;
    }
    KnobIndex = static_cast<int64_t>(std::trunc(angle / kindParams().knobDegreesPerFrame));
    // Set at each paint, whatever set-up left in KnLeft: a width of 60 gives 7. The ground, stamp,
    // shadow and knob below are all placed from it.
    KnLeft = Whole(D(width - 46) / 2.0);
    const int top = kindParams().knobTop;
    Graphics& g = ImageQ->graphics();
    auto stamp = Pictures::Knob_TK3_Stamp();
    auto shadow = Pictures::Knob_Vekko_x432pxShadow();
    // What the stamp and the shadow cover beyond the knob's opaque ground,
    // which hides all under it: right of it and below it.
    const QRect ground(int(KnLeft), top, 50, 54);
    // Grows to the union of all that is drawn beneath the knob, so the kept base holds each pixel
    // these pictures can touch.
    QRect parts = ground;
    if (stamp)
        parts |= QRect(int(KnLeft), top, stamp->width(), stamp->height());
    if (shadow)
        parts |= QRect(int(KnLeft) + 4, top + 8, shadow->width(), shadow->height());
    const auto texture = BackStyle == 2 ? Pictures::BlackBrushedAluminum() : nullptr;
    // Kept only where nothing the face showed before shows through: a focus
    // frame stays where it is put back, and a ground with holes shows the
    // old knob.
    const bool keep = !m_focusDrawn && m_backdrop && (!texture || texture->hidesUnder());
    // Lists what the pixels beneath the knob depend on. Value, range and KnobType are absent on
    // purpose, since the knob itself is painted on top afterwards; turning it therefore reuses the
    // base. Anything new drawn into the base must be added here, or a stale copy will be shown.
    const KnobBase base{parts & QRect(0, 0, int(width), int(Height)),
                        keep ? m_backdrop->image().cacheKey() : 0,
                        BackStyle,
                        Left,
                        caption,
                        CapLeft,
                        QRect(m_captionX, m_captionY, m_captionW, m_captionH),
                        LayParCaptionColor,
                        HasCaption,
                        Pictures::Generation()};
    if (keep && !m_knobBase.isNull() && base == m_knobBaseFor) {
        // Not under the knob where the knob hides it, drawn as a plain copy.
        const QPainter& p = ImageQ->painter();
        // Leaving out the hidden part relies on the knob landing pixel for pixel where KnobHides
        // says. Under a scaled or translucent painter that does not hold, so an empty rectangle is
        // passed and the whole base is copied.
        const QRect hidden =
            p.worldTransform().isIdentity() && p.opacity() == 1.0
                ? AddedFun_Module::KnobHides(static_cast<int>(KnobType), static_cast<int>(KnLeft), top, angle)
                : QRect();
        ImageQ->copyPixels(m_knobBase, base.place.topLeft(), m_knobBaseOpaque, hidden);
        // The colour the ground left, as a drawing of it leaves it.
        if (!texture)
            g.setForeColor(kKnobStrip);
    } else {
        // Restores what surrounds the ground, in two strips that do not overlap. With KnLeft 7 and
        // top 14 the ground is columns 7 to 56 and rows 14 to 67, so the first strip starts at
        // column 57 and the second at row 68. QRect's right() and bottom() are the last pixels
        // inside, hence the + 1. The ground itself is painted over and needs no restoring; an
        // empty strip is ignored.
        putBackUnder(ground.right() + 1, parts.top(), parts.right() - ground.right(), parts.height());
        putBackUnder(parts.left(), ground.bottom() + 1, ground.right() + 1 - parts.left(),
                     parts.bottom() - ground.bottom());
        // The order matters: the ground covers the part of the stamp under it, and the shadow
        // falls on both.
        g.drawPicture(stamp.get(), D(KnLeft), top);
        if (texture) {
            // Cut at the control's own place in the panel, so it continues the face.
            g.drawPicture(texture.get(), D(KnLeft), top, 50, 54, D(Left + KnLeft), top, 50, 54);
        } else {
            g.setForeColor(kKnobStrip);
            g.fillRect(D(KnLeft), top, 50, 54);
        }
        g.drawPicture(shadow.get(), D(KnLeft + 4), top + 8);
        m_knobBaseFor = base;
        // Copied before the knob is painted, so no knob position gets into the base. When it may
        // not be kept, a null image is stored, and the isNull test above then forces a full
        // drawing next time although m_knobBaseFor is set.
        m_knobBase = keep ? ImageQ->image().copy(base.place) : QImage();
        m_knobBaseOpaque = keep && EveryPixelOpaque(m_knobBase);
    }
    AddedFun_Module::Paint_Knob(g, static_cast<int>(KnobType), static_cast<int>(KnLeft), top, angle);
}

void VtXVirPRGCont::PaintSlidV_NQ2() {
    requireFace();
    // The thumb's distance is measured from the top, so Max gives 0. For 0 to 127 over 108 pixels,
    // Range is about 1.176: value 64 gives 63 / 1.176, which is pixel 53, and value 0 gives 108.
    VirtualControlSkin::PaintSliderV(ImageQ->graphics(), VirtualControlSkin::kParameterSkin,
                                     {static_cast<int>(KnLeft), static_cast<int>(KnTop),
                                      static_cast<int>(SliderZone), SliderColor,
                                      Travel(D(Max - shownValue()), Range), static_cast<int>(DownB)});
    // SliderType chooses what stands beside the track: zero the tick scale, anything else the LED
    // column that follows the value.
    if (SliderType != 0)
        Indic_SliderTvoV();
    else
        Indic_SliderNQ2V(SliderZone);
}

void VtXVirPRGCont::PaintSlidH_NQ2() {
    requireFace();
    // Measured from the left, so here Min gives 0: with 0 to 127 over 108 pixels, value 64 gives
    // pixel 54. This kind has no scale beside it.
    VirtualControlSkin::PaintSliderH(ImageQ->graphics(), VirtualControlSkin::kParameterSkin,
                                     {static_cast<int>(KnLeft), static_cast<int>(KnTop),
                                      static_cast<int>(SliderZone), SliderColor,
                                      Travel(D(shownValue() - Min), Range), static_cast<int>(DownB)});
}

// The argument is ignored; the scale is laid out from SliderZone, which is also what
// PaintSlidV_NQ2 passes.
void VtXVirPRGCont::Indic_SliderNQ2V(int64_t /*trackLength*/) {
    requireFace();
    // Only this part of the scale gets its background back before the ticks are painted, so
    // repeated paints do not build up on it.
    const QRect oval = VirtualControlSkin::ThirdTickPixels(static_cast<int>(KnLeft), static_cast<int>(KnTop),
                                                           static_cast<int>(SliderZone));
    putBackUnder(oval.x(), oval.y(), oval.width(), oval.height());
    VirtualControlSkin::PaintTickScale(ImageQ->graphics(), static_cast<int>(KnLeft), static_cast<int>(KnTop),
                                       static_cast<int>(SliderZone), true);
}

// Lights by the shown value within Min and Max; unlike the tick scale it is not given the track
// length.
void VtXVirPRGCont::Indic_SliderTvoV() {
    requireFace();
    VirtualControlSkin::PaintLedColumn(ImageQ->graphics(), VirtualControlSkin::kParameterSkin,
                                       static_cast<int>(KnLeft), static_cast<int>(KnTop), shownValue(), Min,
                                       Max);
}

void VtXVirPRGCont::Indic_SliderCobV() {
    requireFace();
    VirtualControlSkin::PaintDotScale(ImageQ->graphics(), VirtualControlSkin::kParameterSkin,
                                      static_cast<int>(KnLeft), static_cast<int>(KnTop),
                                      static_cast<int>(SliderZone));
}

void VtXVirPRGCont::PaintDrawBar() {
    requireFace();
    // The local pointer keeps the shadow alive while PaintDrawbar uses it through a raw one.
    // AddShadow is virtual, so a derived kind can supply its own.
    const auto shadow = AddShadow(width, 18, 150, 10, 18);
    VirtualControlSkin::PaintDrawbar(ImageQ->graphics(), static_cast<int>(width), static_cast<int>(Height),
                                     Max, shownValue(), xIndex, shadow.get());
}

// Width and height are raised to at least 1 and the level is kept within 0 to 255 before the
// narrowing to int; count and step are passed on as given.
std::shared_ptr<Picture> VtXVirPRGCont::AddShadow(int64_t w, int64_t h, int64_t level, int64_t count,
                                                  int64_t step) {
    return VirtualControlSkin::AddShadow(static_cast<int>(std::max<int64_t>(w, 1)),
                                         static_cast<int>(std::max<int64_t>(h, 1)),
                                         static_cast<int>(std::clamp<int64_t>(level, 0, 255)),
                                         static_cast<int>(count), static_cast<int>(step));
}

// ---- Value texts -------------------------------------------------------------

namespace {

// Passed as an int because the header declares valueLabScheme without knowing this enum. Effect
// functions share kPRG and the organ shares kCOM, so a change to either scheme shows in both
// domains.
enum Painter { kCOM, kPRG, kMST, kSTP, kFXR };

} // namespace

void VtXVirPRGCont::ValueLab(const QString& text) {
    // Must come before the dispatch: the painters ignore their argument and read ValueLabel. In a
    // domain without a painter the text is still remembered, though nothing is drawn.
    ValueLabel = text;
    using D = VtxOwners::Domain;
    switch (domain()) {
    case D::EffectFunctions:
        ValueLabFXF(text);
        break;
    case D::Layer:
    case D::CCSequencer:
        ValueLabPRG(text);
        break;
    case D::EffectRack:
        ValueLabFXR(text);
        break;
    case D::ProgramCommon:
        ValueLabCOM(text);
        break;
    case D::Organ:
        ValueLabRQ8(text);
        break;
    case D::Global:
        ValueLabMST(text);
        break;
    case D::Multi:
        ValueLabSTP(text);
        break;
    default:
        break;
    }
}

// The parameter is unnamed because the stored ValueLabel is what gets drawn. Go through ValueLab
// to show a new text; calling this or one of its siblings directly repaints the old one.
void VtXVirPRGCont::ValueLabPRG(const QString&) {
    valueLabScheme(kPRG);
}
void VtXVirPRGCont::ValueLabFXF(const QString&) {
    valueLabScheme(kPRG);
}
void VtXVirPRGCont::ValueLabCOM(const QString&) {
    valueLabScheme(kCOM);
}
void VtXVirPRGCont::ValueLabRQ8(const QString&) {
    valueLabScheme(kCOM);
}
void VtXVirPRGCont::ValueLabMST(const QString&) {
    valueLabScheme(kMST);
}
void VtXVirPRGCont::ValueLabSTP(const QString&) {
    valueLabScheme(kSTP);
}
void VtXVirPRGCont::ValueLabFXR(const QString&) {
    valueLabScheme(kFXR);
}

void VtXVirPRGCont::drawKnobStrip() {
    requireFace();
    Graphics& g = ImageQ->graphics();
    auto texture = Pictures::BlackBrushedAluminum();
    // Covers rows 63 to 77 and erases the former text. The source starts at Left, the control's
    // place in the panel, so the brushed pattern runs on from the neighbouring controls.
    g.drawPicture(texture.get(), 0, 63, D(width), 15, D(Left), 63, D(width), 15);
}

// CntType decides where the text goes and the painter varies it by domain. Where a label picture
// or strip is drawn, it comes before the text, so that it covers the previous one.
void VtXVirPRGCont::valueLabScheme(int painter) {
    requireFace();
    Graphics& g = ImageQ->graphics();
    g.setTextFont(QStringLiteral("Arial"));
    const QString& text = ValueLabel;
    const int64_t bytes = Utf8Size(text);
    const double labW = LabP ? LabP->width() : 0;
    Picture* lab = LabP.get();
    const auto boxStyle = [&] {
        g.setTextSize(11);
        g.setForeColor(LayParLabColor);
    };
    const auto partStyle = [&] {
        g.setTextSize(static_cast<int>(LayParCntFontSize));
        g.setForeColor(LayParCntColor);
    };
    // Centres the text by assuming six pixels a byte instead of measuring it. With a ValueLabWidth
    // of 60, "127" starts at (60 - 18) / 2 = 21. A text too long for the width gives a negative
    // start: 8 bytes in 30 pixels give -9.
    const double estimated = D(Whole((D(ValueLabWidth) - 6.0 * D(bytes)) / 2.0));

    switch (CntType) {
    case 0: {
        boxStyle();
        if (painter == kPRG) {
            if (Align == 0) {
                g.drawPicture(lab, 0, 14);
                g.drawString(text, (labW - g.stringWidth(text)) / 2.0 + D(Whole((D(width) - labW) / 2.0)),
                             27);
            } else if (Align == 1) {
                g.setBold(xIndex < 2);
                g.drawPicture(lab, D(width) - labW, 0);
                // Centred in a box that stands at the right edge: with a width of 100, a box of 40
                // and a text of 20, the text starts at 60 + 10 = 70.
                g.drawString(text, (D(width) - labW) + (labW - g.stringWidth(text)) / 2.0, 13);
                g.setBold(false);
            } else if (Align == 2) {
                g.setBold(true);
                const int64_t x0 = (width - static_cast<int64_t>(labW)) / 2;
                g.setForeColor(0xFFFFFF00);
                g.drawPicture(lab, D(x0), 0);
                g.drawString(text, D(x0 + 5), 13);
            }
            return;
        }
        // The other painters know alignments 0 and 1; with any other alignment nothing is drawn.
        if (Align == 0) {
            g.drawPicture(lab, 0, 14);
            g.drawString(text, (labW - g.stringWidth(text)) / 2.0, 27);
        } else if (Align == 1) {
            g.drawPicture(lab, D(width) - labW, 0);
            g.drawString(text, (D(width) - labW) + (labW - g.stringWidth(text)) / 2.0, 13);
        }
        return;
    }
    case 2:
        // In the effect rack, horizontal and vertical sliders and drawbars show no value text.
        if (painter == kFXR)
            return;
        partStyle();
        g.drawPicture(lab, D(CapLeft), D(KnTop + 2));
        g.drawString(text, D(Whole(D(CapLeft) + (D(ValueLabWidth) - 6.0 * D(bytes)) / 2.0)), D(KnTop + 13));
        return;
    case 3:
        partStyle();
        if (painter == kFXR) {
            drawKnobStrip();
            g.drawString(text, estimated + D(Offset), 74);
            return;
        }
        if (painter == kSTP) {
            if (HasBevel) {
                g.drawPicture(lab, (D(width) - labW) / 2.0, 63);
            } else if (m_backdrop) {
                // No strip of its own: put the face's background back, so
                // texts never pile up on each other.
                g.drawPicture(m_backdrop.get(), 0, 63, D(width), 16, 0, 63, D(width), 16);
            }
            g.drawString(text, estimated + D(Offset), 74);
            return;
        }
        // The ground for the text is the label picture, the panel texture or a flat strip. One of
        // them has to be laid down at each paint, or the new digits would be drawn over the old
        // ones.
        if (HasBevel) {
            g.drawPicture(lab, (D(width) - labW) / 2.0, 63);
        } else if (BackStyle == 2) {
            drawKnobStrip();
        } else {
            g.setForeColor(kKnobStrip);
            g.fillRect(0, 63, D(width), 16);
            // fillRect paints in the same foreground colour as the text, so the text colour is set
            // again after the strip.
            g.setForeColor(LayParCntColor);
        }
        // Measured with the real font here, unlike the estimate used for the rack and multi knobs,
        // and Offset is not applied.
        g.drawString(text, (D(width) - g.stringWidth(text)) / 2.0, 74);
        return;
    case 77:
        // Drawbars show a text in the layer, CC sequencer, effect function, program common and
        // organ domains, and then exactly as a vertical slider does.
        if (painter != kCOM && painter != kPRG)
            return;
        [[fallthrough]];
    case 4: {
        if (painter == kFXR)
            return;
        partStyle();
        if (HasBevel) {
            g.drawPicture(lab, (D(width) - labW) / 2.0, D(Height - 14));
        } else {
            const auto& surfaces = Visual_Par_Module::ContrLabSurf;
            // Keep this choice the same as the one in faceShown, or a changed surface would go
            // unnoticed by ImageX.
            const size_t surface = BackValue >= 0 && BackValue < static_cast<int64_t>(surfaces.size())
                                       ? static_cast<size_t>(BackValue)
                                       : 0;
            g.drawPicture(surfaces[surface].get(), 0, D(Height - 14));
        }
        // The strip starts 14 rows above the bottom and the baseline lies 3 rows above it: on a
        // face 90 high, rows 76 and 87.
        g.drawString(text, estimated + D(Offset), D(Height - 3));
        return;
    }
    case 5:
        partStyle();
        g.drawPicture(lab, D(KnLeft), D(KnTop + 2));
        g.drawString(text, D(Whole((D(ValueLabWidth) - g.stringWidth(text)) / 2.0)) + D(KnLeft),
                     D(KnTop + 13));
        return;
    default:
        return;
    }
}

// ---- Picture buttons ---------------------------------------------------------

namespace {

// None stands both for a control that is no route button and for a value without a picture; the
// painters then leave the face as it is.
enum class RouteState { None, Main, Sub, Post, Pre, Auto, Prg };

RouteState RouteStateOf(VtxOwners::Domain domain, int64_t index, int64_t value) {
    using S = RouteState;
    using D = VtxOwners::Domain;
    // The FM block's buttons share the layer's faces.
    if (domain != D::Layer && domain != D::ProgramCommon && domain != D::Fm)
        return S::None;
    const auto pick = [value](std::initializer_list<S> states) {
        // Values outside the list give None instead of reading past its end. For index 2, value 1
        // gives Main and value 3 gives None.
        if (value < 0 || value >= static_cast<int64_t>(states.size()))
            return S::None;
        return *(states.begin() + value);
    };
    if (index == 2)
        return pick({S::Auto, S::Main, S::Sub});
    if (index == 3)
        return pick({S::Prg, S::Post, S::Pre});
    // The same index can mean different things by domain, so the two sets are kept apart: 275 is a
    // route button in the layer and FM domains but not in program common, where 83, 95 and 107
    // take that role. Indices 2 and 3 above hold for all three.
    if (domain != D::ProgramCommon) {
        if (index == 275)
            return pick({S::Main, S::Sub});
        if (index == 292 || index == 293)
            return pick({S::Post, S::Pre});
    } else {
        if (index == 83 || index == 95 || index == 107)
            return pick({S::Main, S::Sub});
        if (index == 186 || index == 187)
            return pick({S::Post, S::Pre});
    }
    return S::None;
}

// Gives null for None; PicUp and PicDn both leave before asking in that case.
std::shared_ptr<Picture> RoutePicture(RouteState s, bool pressed) {
    switch (s) {
    case RouteState::Main:
        return pressed ? Pictures::ComMaindn() : Pictures::ComMainup();
    case RouteState::Sub:
        return pressed ? Pictures::ComSubdn() : Pictures::ComSubup();
    case RouteState::Post:
        return pressed ? Pictures::ComPostdn() : Pictures::ComPostup();
    case RouteState::Pre:
        return pressed ? Pictures::ComPredn() : Pictures::ComPreup();
    case RouteState::Auto:
        return pressed ? Pictures::ComAutodn() : Pictures::ComAutoup();
    case RouteState::Prg:
        return pressed ? Pictures::ComPrgdn() : Pictures::ComPrgup();
    case RouteState::None:
        break;
    }
    return nullptr;
}

QString RouteWord(RouteState s) {
    switch (s) {
    case RouteState::Main:
        return QStringLiteral("Main");
    case RouteState::Sub:
        return QStringLiteral("Sub");
    case RouteState::Post:
        return QStringLiteral("Post");
    case RouteState::Pre:
        return QStringLiteral("Pre");
    case RouteState::Auto:
        return QStringLiteral("Auto");
    case RouteState::Prg:
        return QStringLiteral("Prg");
    case RouteState::None:
        break;
    }
    return {};
}

} // namespace

// Unlike PicDn, this also stores the state's word in ValueLabel, so the control's text follows its
// picture.
void VtXVirPRGCont::PicUp() {
    const RouteState s = RouteStateOf(domain(), xIndex, mValue);
    if (s == RouteState::None)
        return;
    // Asked for only once a picture is certain, so a control that has none to show does not get a
    // pending face made for nothing.
    requireFace();
    auto picture = RoutePicture(s, false);
    ImageQ->graphics().drawPicture(picture.get(), 0, 0);
    ValueLabel = RouteWord(s);
}

void VtXVirPRGCont::PicDn() {
    const RouteState s = RouteStateOf(domain(), xIndex, mValue);
    if (s == RouteState::None)
        return;
    requireFace();
    auto picture = RoutePicture(s, true);
    ImageQ->graphics().drawPicture(picture.get(), 0, 0);
}

// ---- Effect rack binding -----------------------------------------------------

void VtXVirPRGCont::InitFXR(int64_t box, int64_t parameter, int64_t w, int64_t h) {
    // Fills in the record without making a face; InitializeFX makes it later. The control stays
    // hidden until something sets Visible, as SetFXMOD does when the mode changes.
    Visible = false;
    width = w;
    Height = h;
    BoxNo = box;
    Group = 1;
    DomainType = VtxOwners::Code(VtxOwners::Domain::EffectRack);
    // With no route of its own, the control is heard by the owners of the effect rack domain and
    // group 1, as set above.
    m_route.reset();
    xIndex = parameter;
    LayParCntColor = 0xFFE8E8E8;
    LayParLabColor = Global_Module::GetColor_Label();
    LayParCaptionColor = 0xFFCBCBCB;
    LayParCntFontSize = MacModule::MACX ? 10 : 11;
}

namespace {

std::optional<VtxFxParamInfo> FxParamInfo(int64_t alg, int64_t param) {
    const auto& source = VtxOwners::EffectCatalogue.FxParam;
    // An unset lookup function and an unknown parameter both end as an empty result, and callers
    // then keep what the control already has.
    std::optional<VtxFxParamInfo> info = source ? source(alg, param) : std::nullopt;
    if (!info) {
        // The flag lives in VtxOwners and is shared by all controls, so a page full of effect
        // parameters writes the warning once rather than once a control.
        if (!VtxOwners::CatalogueMissingLogged)
            qWarning().noquote() << QStringLiteral(
                "The effect catalogue is not loaded: effect parameters keep their former names and ranges");
        VtxOwners::CatalogueMissingLogged = true;
    }
    return info;
}

} // namespace

// Draws the caption at the current CapLeft and by the current CntType, both of which InitializeFX
// may change afterwards; that is why InitializeFX can call it twice. Min, Max and the types are
// replaced only when the catalogue knows the parameter.
void VtXVirPRGCont::SetParamFXC(int64_t algorithm, int64_t parameter) {
    FXnoIndex = algorithm;
    FXPmIndex = parameter;
    // Without a catalogue the control keeps its former name, range and types.
    const auto info = FxParamInfo(algorithm, parameter);
    if (info)
        caption = info->name;
    requireFace();
    Graphics& g = ImageQ->graphics();
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(11);
    g.setForeColor(0xFFE1AC48);
    switch (CntType) {
    case 3: {
        auto texture = Pictures::BlackBrushedAluminum();
        // Wipes the top 15 rows so the old caption does not show through. The other kinds draw
        // over whatever is there and depend on a fresh face when the text changes.
        g.drawPicture(texture.get(), 0, 0, D(width), 15, D(Left), 0, D(width), 15);
        g.drawString(caption, D(CapLeft), 8);
        break;
    }
    case 0:
    case 1:
    case 5:
    case 100:
        g.drawString(caption, D(CapLeft), 8);
        break;
    default:
        break;
    }
    if (!info)
        return;
    Min = info->min;
    Max = info->max;
    Display_Type = info->displayType;
    Unit_type = info->unitType;
}

// The order is fixed: a fresh face, then the parameter's name and range, then the control kind
// chosen from that range, then the layout for that kind, and last a second drawing if the caption
// has moved.
void VtXVirPRGCont::InitializeFX(int64_t algorithm, int64_t parameter) {
    const auto newFace = [this] {
        // The face is made right here, so the pending marks are dropped; otherwise a later
        // requireFace would make the InitBounds face and replace this one.
        m_facePending = m_captionPending = false;
        ImageQ = NewFace(width, Height);
        auto texture = Pictures::BlackBrushedAluminum();
        ImageQ->graphics().drawPicture(texture.get(), 0, 0, D(width), D(Height), D(Left), 0, D(width),
                                       D(Height));
        // Copied while the face holds nothing but texture. Once the caption was drawn, it would
        // become part of the backdrop and could no longer be erased.
        m_backdrop = NewFace(width, Height);
        m_backdrop->graphics().drawPicture(ImageQ.get(), 0, 0);
        // An empty caption rectangle keeps putBackUnder from drawing the caption, which
        // SetParamFXC places by its own rule.
        m_captionW = m_captionH = 0;
    };
    newFace();
    SetParamFXC(algorithm, parameter);
    if (FXMoD) {
        CntType = 100;
    } else {
        // Short ranges from zero up become a label button: 0 to 1 and 0 to 2. Ranges such as 0 to
        // 3, -1 to 1 or 0 to 127 become a knob.
        CntType = (Max < 3 && Min >= 0) ? 5 : 3;
        // Remembered for SetFXMOD, which returns to this kind when modulation ends; the modulated
        // kind 100 is deliberately not stored.
        mcntTypex = CntType;
    }
    nValue = -999;
    // One byte a character in Latin-1, used to centre the caption by estimate: 5 pixels a
    // character on a knob, 5.5 on the other kinds. For "Depth" at a width of 60, that gives (60 -
    // 25) / 2 = 17 and 32 / 2 = 16.
    const int64_t n = caption.toLatin1().size();
    const int64_t oldCapLeft = CapLeft;
    switch (CntType) {
    case 3:
        SetMinMax(Min, Max);
        KnLeft = (width - 50) / 2;
        CapLeft = (width - 5 * n) / 2;
        break;
    case 5:
        ValueLabWidth = width;
        DrawBevel(width, 14);
        KnLeft = 0;
        CapLeft = Whole(D(width) - 5.5 * D(n)) / 2;
        KnTop = 13;
        break;
    case 100:
        CapLeft = Whole(D(width) - 5.5 * D(n)) / 2;
        break;
    default:
        break;
    }
    // The caption went where the previous one was centred; draw it again
    // where this one belongs.
    if (CapLeft != oldCapLeft) {
        // A whole new face is needed because buttons and modulated controls do not wipe the
        // caption area. On this second pass CntType and CapLeft are already final.
        newFace();
        SetParamFXC(algorithm, parameter);
    }
}

// Acts only when the mode really changes, so repeated calls with the same state neither rebuild
// the face nor touch Visible.
void VtXVirPRGCont::SetFXMOD(bool on) {
    if (on && !FXMoD) {
        // Set before InitializeFX, which reads it to choose between kind 100 and the kind that
        // fits the range.
        FXMoD = true;
        InitializeFX(FXnoIndex, FXPmIndex);
        Visible = true;
    } else if (!on && FXMoD) {
        FXMoD = false;
        // Restored before InitializeFX, because SetParamFXC runs in there before the kind is
        // worked out again and draws the caption by CntType.
        CntType = mcntTypex;
        InitializeFX(FXnoIndex, FXPmIndex);
        Visible = true;
    }
    FXMoD = on;
}

// Takes over range and types without touching the caption or the face. When the catalogue has no
// entry, all four keep their former values.
void VtXVirPRGCont::MFX_SetParam_X(int64_t algorithm, int64_t parameter) {
    const auto info = FxParamInfo(algorithm, parameter);
    if (!info)
        return;
    Display_Type = info->displayType;
    Unit_type = info->unitType;
    Min = info->min;
    Max = info->max;
}

void VtXVirPRGCont::MFX_SetParam_D(int64_t algorithm, int64_t parameter) {
    MFX_SetParam_X(algorithm, parameter);
    // Runs even when the lookup found nothing, and then passes on the range the control already
    // had.
    SetMinMax(Min, Max);
}
