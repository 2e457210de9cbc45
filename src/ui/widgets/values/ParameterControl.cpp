/*
 * Runs one control whose shape, from menu box to knob, slider or LED, follows CntType, with layout
 * and behaviour varied by m_rules. Init derives positions, the label picture and the range factor;
 * it runs when the control opens and has to come before painting and hit testing. A press records
 * its start point, drags turn positions into values that report stores and signals, and the owner
 * answers through setValue. mValue is the current value and nValue the last one SetValue accepted
 * for display, which is how SetValue knows whether to repaint. Steps and popup entries go through
 * Increment or PutValue instead.
 */
#include "ui/widgets/values/ParameterControl.h"

#include "state/Declaration_Module.h"
#include "state/MacModule.h"
#include "state/Win_Manage_Module.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/LabelFamilies.h"
#include "ui/widgets/popups/CntCnt.h"
#include "ui/widgets/skin/AddedFun_Module.h"
#include "ui/widgets/skin/Graphics_Module.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/skin/Visual_Par_Module.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <cmath>

namespace {

// Value texts are placed by an estimate of 6 pixels per byte.
int64_t centredIn(int64_t width, const QString& text) {
    return static_cast<int64_t>(std::trunc((width - 6.0 * text.toLatin1().size()) / 2.0));
}

// Defined for min above max too, unlike std::clamp; min wins then.
int64_t clamp(int64_t v, int64_t min, int64_t max) {
    if (v > max)
        v = max;
    if (v < min)
        v = min;
    return v;
}

// The wheel step of the preferences: +1 scrolling down raises values.
int64_t wheelStep() {
    const int d = Win_Manage_Module::Pref_Control[0];
    return d == 0 ? 1 : d;
}

// The value text of a parameter on a layer of the program being edited.
QString layerText(int64_t layer, int64_t parameter, int64_t v) {
    namespace L = LabelFamilies;
    L::Query q{Declaration_Module::CUR_CHANNEL, layer, parameter, v};
    if (L::Has(L::kEditedLayer))
        return L::Text(L::kEditedLayer, q);
    return L::Text(L::kLayer, q);
}

// The catalogue's label of a layer parameter.
QString catalogueLabel(int64_t parameter) {
    LabelFamilies::Query q;
    q.parameter = parameter;
    return LabelFamilies::Text(LabelFamilies::kParameterName, q);
}

} // namespace

ParameterControl::ParameterControl(const Rules& rules, QWidget* parent)
    : Platform::Canvas(parent), m_rules(rules) {}

void ParameterControl::Event_Open() {
    Init();
}

// Needs the size, CntType, Align, caption, ValueLabWidth, SliderSize and the range set beforehand.
// Resetting nValue makes the next SetValue repaint even if the value is the same. Caption starts
// are set here just under captionAlways, except for SliderH; otherwise CapLeft keeps the owner's
// value.
void ParameterControl::Init() {
    LayParCntColor = qRgb(0xE8, 0xE8, 0xE8);
    LayParLabColor = qRgb(0xBB, 0xF3, 0xFD);
    LayParCaptionColor = qRgb(0xCB, 0xCB, 0xCB);
    LayParCntFontSize = MacModule::MACX ? 10 : 11;
    nValue = -999;
    const int64_t W = width();
    const int64_t vlw = ValueLabWidth;
    const int64_t n = caption.toLatin1().size();
    // Truncates before halving: a width of 100 and 7 bytes give trunc(61.5) / 2 = 30.
    const auto capTrunc55 = [&] { return static_cast<int64_t>(std::trunc(W - 5.5 * n)) / 2; };
    const bool stp = m_rules.captionAlways;
    switch (CntType) {
    case ValueBox: {
        DrawBevel(int(vlw), 18);
        // The plate has to exist before the arrow is drawn into it.
        LabP->graphics().drawPicture(Pictures::SmallArr().get(), double(LabP->width() - 14), 5);
        if (stp)
            CapLeft = capTrunc55();
        break;
    }
    case Led: {
        SetMinMax(Min, Max, false);
        const double lw = ledWidth();
        if (Align == 0) {
            KnTop = 15;
            // The LED's left edge lands on the middle of the control: W 60 and a width of 14 give
            // 37 - 7 = 30.
            KnLeft = static_cast<int64_t>(std::trunc((W + lw) / 2 - lw / 2));
            if (stp)
                CapLeft = static_cast<int64_t>(
                    std::trunc((W + lw) / 2 - double(static_cast<int64_t>(std::trunc(5.5 * n)) / 2)));
        } else if (Align == 1) {
            KnTop = 4;
            KnLeft = W - int64_t(lw);
        }
        break;
    }
    case SliderH: {
        // Every slider gets its track geometry here, so a drag maps over the track.
        KnLeft = W - SliderSize;
        // The value plate ends 4 pixels left of the track, which is flush right: W 220, SliderSize
        // 120 and a label of 40 give KnLeft 100 and CapLeft 56.
        CapLeft = KnLeft - vlw - 4;
        KnTop = Align == 0 ? 13 : 0;
        SetMinMax(Min, Max, false);
        if (HasBevel) {
            DrawBevel(int(vlw), 14);
        } else {
            LabP = std::make_shared<Picture>(int(std::max<int64_t>(1, vlw)), 14);
            // For sliders BackValue selects a background picture for the label; for knobs and
            // fields the same member holds the value at the start of a drag.
            if (BackValue >= 0 && BackValue < int64_t(Visual_Par_Module::ContrLabSurf.size()))
                LabP->graphics().drawPicture(Visual_Par_Module::ContrLabSurf[size_t(BackValue)].get(), 0, 0);
        }
        break;
    }
    case Knob:
        SetMinMax(Min, Max, false);
        if (HasBevel)
            DrawBevel(int(vlw), 14);
        KnLeft = (W - 50) / 2;
        if (stp)
            CapLeft = (W - 5 * n) / 2;
        break;
    case SliderV:
        // SetMinMax takes KnTop off the height, so it has to be set first.
        KnTop = 14;
        KnLeft = (W - 19) / 2;
        SetMinMax(Min, Max, false);
        if (stp)
            CapLeft = (W - 5 * n) / 2;
        if (HasBevel)
            DrawBevel(int(vlw), 14);
        break;
    case ValueField:
        if (HasBevel) {
            DrawBevel(int(vlw), 14);
        } else {
            // A field needs a picture even without a bevel, because paintValueLabel draws LabP
            // without testing it.
            LabP = std::make_shared<Picture>(int(std::max<int64_t>(1, vlw)), 14);
            LabP->graphics().setForeColor(qRgb(0, 0, 0));
            LabP->graphics().fillRect(0, 0, double(vlw), 14);
        }
        KnLeft = 0;
        if (stp)
            CapLeft = capTrunc55();
        if (Align == 0) {
            if (m_rules.fieldCentredAlign0)
                KnLeft = (W - vlw) / 2;
            KnTop = m_rules.fieldTopAlign0 ? 0 : 13;
        } else if (Align == 1) {
            KnLeft = W - vlw;
            KnTop = 0;
        }
        break;
    default:
        if (stp)
            CapLeft = capTrunc55();
        break;
    }
}

// Range is the span Max - Min for a knob but values per pixel for a slider: a track of 143 pixels
// over 0..200 gives 200 / 100 = 2. mValue is not fitted to the new range here.
void ParameterControl::SetMinMax(int64_t min, int64_t max, bool redraw) {
    Min = min;
    Max = max;
    Offset = (width() / 2) - (ValueLabWidth / 2);
    // A track of 43 pixels or less has no travel: every position reads Min (or Max).
    const auto perPixel = [this](int64_t track) {
        return track > 43 ? static_cast<float>(static_cast<double>(Max - Min) / double(track - 43)) : 0.0f;
    };
    switch (CntType) {
    case Led:
        Min = 0;
        Max = 1;
        break;
    case Knob:
        Range = static_cast<float>(Max - Min);
        break;
    case SliderV:
        SliderZone = height() - KnTop - 16;
        Range = perPixel(SliderZone);
        break;
    case SliderH:
        SliderZone = SliderSize;
        Range = perPixel(SliderSize);
        break;
    default:
        break;
    }
    if (redraw)
        reDraw(false);
}

void ParameterControl::setValue(int64_t v) {
    mValue = v;
    SetValue(v);
}

// Signals even when the value is unchanged or below Min; setValue is the silent way.
void ParameterControl::setValueQ(int64_t v) {
    mValue = v;
    SetValue(v);
    emit ValueChanged(mValue);
}

// mValue takes the value in any case, but one below Min or equal to nValue causes no repaint. The
// upper end is not checked. ValueLabel is not rebuilt here, so the owner has to supply the
// matching text.
void ParameterControl::SetValue(int64_t v) {
    mValue = v;
    if (v < Min || v == nValue)
        return;
    nValue = v;
    reDraw(false);
}

// Drops values outside the range. Without putStores mValue keeps its old value, and the listener
// has to hand the new one back through setValue.
void ParameterControl::PutValue(int64_t v) {
    if (v < Min || v > Max)
        return;
    if (m_rules.putStores)
        mValue = v;
    emit ValueChanged(v);
    reDraw(false);
}

void ParameterControl::reDraw(bool eraseBackground) {
    invalidate(eraseBackground);
}

// For these parameters, lifts a value out of a gap to the next number in use, wrapping to 0 at the
// end: 40 becomes 43, 140 becomes 252 and 300 becomes 0. Other parameters and values pass
// unchanged.
int64_t ParameterControl::SkipSourceGap(int64_t parameter, int64_t v) {
    switch (parameter) {
    case 9:
    case 14:
    case 17:
    case 83:
    case 86:
    case 91:
    case 98:
    case 104:
        if (v >= 38 && v <= 42)
            return 43;
        if (v == 128)
            return 129;
        if (v >= 133 && v <= 251)
            return 252;
        if (v >= 256 && v <= 1000)
            return 0;
        return v;
    default:
        return v;
    }
}

// A step that would leave the range is dropped, not shortened: at 98 with Max 100, a step of 5
// leaves 98.
void ParameterControl::Increment(int64_t step) {
    const int64_t v = mValue + step;
    if (v < Min || v > Max || v == mValue)
        return;
    mValue = v;
    afterStep();
}

void ParameterControl::afterStep() {
    emit ValueChanged(mValue);
    reDraw(false);
}

// Compares with nValue but does not set it, so the owner's answer through setValue still counts as
// a change and repaints. Without that answer the control is not redrawn here.
void ParameterControl::report(int64_t v) {
    if (v == nValue)
        return;
    mValue = v;
    emit ValueChanged(v);
}

// p counts from the left end of the track. With Min 0 and Range 2, p = 71 gives trunc(50.5) = 50
// pixels and so 100; p = 0 gives -40, which the caller has to clamp.
int64_t ParameterControl::GetValueH(int64_t p) const {
    return Min + static_cast<int64_t>(std::floor(std::trunc(p - 20.5) * double(Range)));
}

// Mirrors GetValueH, as the top of the track is Max: with Max 200 and Range 2, p = 121 gives 200 -
// 200 = 0.
int64_t ParameterControl::GetValueV(int64_t p) const {
    return Max - static_cast<int64_t>(std::floor(std::trunc(p - 20.5) * double(Range)));
}

// Measures the pointer's angle clockwise from straight below the centre, takes off 35 degrees and
// limits the rest to the knob's sweep of 290. Straight left is 90 - 35 = 55, so a Range of 100
// gives trunc(18.97) = 18. Half the width serves as the centre on both axes. The result counts
// from 0, and the caller adds Min.
int64_t ParameterControl::GetValueK(int64_t x, int64_t y) const {
    const int64_t c = static_cast<int64_t>(std::trunc(width() / 2.0));
    if (x == c && y == c)
        return 0;
    float theta = 0;
    // Valid just for y != c, which is why the branches below treat that row apart.
    const auto a = [&] { return static_cast<float>(std::atan(double(x - c) / double(y - c)) * 57.295828); };
    if (x > c)
        theta = y < c ? 180 - a() : y == c ? 270 : 360 - a();
    else if (x == c)
        theta = y < c ? 180 : 0;
    else
        theta = y > c ? -a() : y == c ? 90 : 180 - a();
    const float swept = std::clamp(theta - 35.0f, 0.0f, 290.0f);
    return static_cast<int64_t>(std::trunc(swept * (Range / 290.0f)));
}

// Measures the picture of state 0 for both states, so the click area stays the same when the LED
// switches.
int ParameterControl::ledWidth() const {
    const auto& led = Visual_Par_Module::LedRd[0] ? Visual_Par_Module::LedRd[0] : Pictures::iLedR0();
    return led ? led->width() : 14;
}

int ParameterControl::ledHeight() const {
    const auto& led = Visual_Par_Module::LedRd[0] ? Visual_Par_Module::LedRd[0] : Pictures::iLedR0();
    return led ? led->height() : 10;
}

bool ParameterControl::Event_MouseDown(int x, int y) {
    if (isContextualClick()) {
        emit Right_Click();
        return false;
    }
    // The start point decides later whether this was a click: a knob or vertical slider pressed on
    // its value text, or a field released where it was pressed, emits Pop_Cnt instead of changing
    // the value.
    Cur_X = x;
    Cur_Y = y;
    const int64_t W = width();
    const int64_t labW = LabP ? LabP->width() : ValueLabWidth;
    switch (CntType) {
    case ValueBox:
        if (Align == 0 && m_rules.boxIgnoresCaptionStrip && y < 14)
            return false;
        if (Align == 1 && x < W - labW)
            return false;
        emit ShowMenu();
        return false;
    case Led:
        return KnLeft <= x && x <= KnLeft + ledWidth() && KnTop <= y && y <= KnTop + ledHeight();
    case SliderH:
        if (x >= KnLeft && y >= KnTop) {
            DownB = 1;
            reDraw(false);
            return true;
        }
        return false;
    case Knob: {
        if (m_rules.knobHitTest && (x < KnLeft || x > KnLeft + 50))
            return false;
        const int mode = Win_Manage_Module::Pref_Control[2];
        if (mode == 1)
            return true;
        if (mode == 0) {
            BackValue = mValue;
            sValue = y;
            return true;
        }
        return false;
    }
    case SliderV:
        if (y < KnTop)
            return false;
        // Below the track lies the value text; the press there is still taken, so that the release
        // can emit Pop_Cnt, but the thumb is not shown pressed.
        if (y <= KnTop + SliderZone) {
            DownB = 1;
            reDraw(false);
        }
        return true;
    case ValueField: {
        if (m_rules.fieldHitTest && (x < KnLeft || x > KnLeft + labW))
            return false;
        const bool inside = (Align == 0 && y > KnTop) || (Align == 1 && x > KnLeft);
        if (!inside)
            return false;
        // A field drag works from the value and the x of the press; KnobIndex holds that x here,
        // whereas paintKnob stores a figure taken from the angle in it.
        BackValue = mValue;
        KnobIndex = x;
        return true;
    }
    default:
        return false;
    }
}

void ParameterControl::Event_MouseDrag(int x, int y) {
    switch (CntType) {
    case Knob: {
        // A press from row 64 down is on the value text and does not turn the knob.
        if (Cur_Y >= 64)
            return;
        const int mode = Win_Manage_Module::Pref_Control[2];
        if (mode == 1) {
            const int64_t v = clamp(GetValueK(x, y) + Min, Min, Max);
            const double mid = (Max + Min) / 2.0;
            // No jump across the gap at the bottom from one end to the other.
            if ((nValue == Max && double(v) < mid) || (nValue == Min && double(v) > mid))
                return;
            report(v);
        } else if (mode == 0) {
            // Small ranges need more pixels per step: with Max 10, 15 pixels up raise the value by
            // one and 14 do nothing. Movement up and right counts upwards, and the whole distance
            // is applied to the value at the press.
            const int64_t s = Max < 15 ? 15 : Max < 60 ? 2 : 1;
            const int64_t v = clamp(BackValue - (int64_t(std::trunc(double(y - Cur_Y) / s)) +
                                                 int64_t(std::trunc(double(-(x - Cur_X)) / s))),
                                    Min, Max);
            if (v != mValue)
                report(v);
        }
        return;
    }
    case SliderH:
        report(clamp(GetValueH(x - KnLeft), Min, Max));
        return;
    case SliderV:
        if (Cur_Y <= height() - 14)
            report(clamp(GetValueV(y - KnTop), Min, Max));
        return;
    case ValueField:
        // Without movement the press can still end as a click. The first real move sets the start
        // point out of reach, so a release back at the starting pixel does not count as one.
        if (x == Cur_X && y == Cur_Y)
            return;
        Cur_X = Cur_Y = 10000;
        // One pixel per value: from 50, pressed at x = 30 and dragged to 42, this gives 62.
        report(clamp(BackValue + (x - KnobIndex), Min, Max));
        return;
    default:
        return;
    }
}

void ParameterControl::Event_MouseUp(int x, int y) {
    DownB = 0;
    const int64_t W = width(), H = height();
    switch (CntType) {
    case Knob:
        // Both press and release have to be on the value text, rows 64 to 75.
        if (Cur_Y >= 64 && y >= 64 && y < 76 && x > 0 && x < W)
            emit Pop_Cnt();
        return;
    case ValueField:
        if (x == Cur_X && y == Cur_Y)
            emit Pop_Cnt();
        else if (m_rules.mouseUpAfterDrag)
            emit Mouse_UP(mValue);
        return;
    case Led:
        if (KnLeft <= x && x <= KnLeft + ledWidth() && KnTop <= y && y <= KnTop + ledHeight())
            Increment(mValue < 1 ? 1 : -1);
        reDraw(false);
        return;
    case SliderH:
        reDraw(false);
        return;
    case SliderV:
        // Here the press has to be on the text row, while the release may be elsewhere inside the
        // control.
        if (Cur_Y > H - 14 && y < H && x > 0 && x < W)
            emit Pop_Cnt();
        reDraw(false);
        return;
    default:
        return;
    }
}

// Steps to the next value that has a text. Domain 99 walks the numbers 0..500 and goes on at 2
// after 500; domain 0 walks the layer's values and goes on at Min after Max; downwards both end at
// the low limit. The wrap needs a candidate in range first: with Max 10, a step of 1 from 10
// fails, but from 9 with no text at 10 it goes on at Min. Other domains take a plain step and
// return true even if nothing changed.
bool ParameterControl::searchStep(int64_t step) {
    if (step == 0)
        return false;
    // Each candidate is visited at most once, so a range without texts ends.
    if (Domain == 99) {
        int64_t v = mValue + step;
        if (v < 0 || v > 500)
            return false;
        for (int visited = 0; visited <= 501; ++visited) {
            if (!catalogueLabel(v).isEmpty()) {
                PutValue(v);
                return true;
            }
            v += step;
            if (v < 0)
                return false;
            if (v > 500)
                v = 2;
        }
        return false;
    }
    if (Domain == 0) {
        int64_t v = mValue + step;
        if (v < Min || v > Max)
            return false;
        for (int64_t visited = 0; visited <= Max - Min; ++visited) {
            if (!layerText(Index, ParamType, v).isEmpty()) {
                PutValue(v);
                return true;
            }
            v += step;
            if (v < Min)
                return false;
            if (v > Max)
                v = Min;
        }
        return false;
    }
    if (ParamType != -1)
        Increment(step);
    return true;
}

// Just the sign of direction counts. Domain 99 moves by one entry whatever the wheel preference
// says, and domain 0 takes a plain step here without searching for texts.
void ParameterControl::Increase(int64_t direction) {
    if (direction == 0)
        return;
    const int64_t s = direction < 0 ? -wheelStep() : wheelStep();
    if (Domain == 99)
        searchStep(direction < 0 ? -1 : 1);
    else if (ParamType != -1)
        Increment(s);
}

bool ParameterControl::Event_MouseWheel(int, int, int, int dy) {
    if (dy == 0)
        return false;
    const int64_t d = wheelStep();
    const int64_t s = dy < 0 ? -d : d;
    if (!m_rules.wheelSearches) {
        // Under wheelNeedsArray a control with Index -1 ignores the wheel.
        if (!m_rules.wheelNeedsArray || Index != -1)
            Increment(s);
        return false;
    }
    searchStep(s);
    return false;
}

void ParameterControl::openValueEntry(const QString& key, int64_t number) {
    if (CntType == Led)
        return;
    CanvasOpener opener;
    opener.control = this;
    opener.description.min = Min;
    opener.description.max = Max;
    opener.description.domain = int(Domain);
    opener.description.mixP = int(MixP);
    opener.description.param = int(Param);
    opener.description.dbOn = DB_ON;
    opener.value = mValue;
    opener.valueLabel = ValueLabel;
    // Entered values pass PutValue's range check. The function holds a bare pointer to this
    // control, so it must not be called after the control is destroyed.
    opener.put = [this](int64_t v) { PutValue(v); };
    // Level with the control's top, 40 pixels right of its left edge.
    const QPoint at = mapToGlobal(QPoint(40, 0));
    CntCnt::instance().ShowMe(key, number, window(), opener, QRect(at, QSize(int(ValueLabWidth) + 40, 20)));
}

// ---- Drawing ----------------------------------------------------------------

void ParameterControl::DrawBevel(int w, int h) {
    LabP = Graphics_Module::DrawValuePlate(w, h);
}

void ParameterControl::Event_Paint(Graphics& g) {
    if (isVisible())
        Repaint(g);
}

void ParameterControl::Repaint(Graphics& g) {
    g.setTextFont(QStringLiteral("Arial"));
    switch (CntType) {
    case ValueBox:
        paintCaption(g);
        paintValueLabel(g);
        break;
    case Led:
        paintCaption(g);
        paintLed(g);
        break;
    case SliderH:
        paintCaption(g);
        paintSlidH(g);
        paintValueLabel(g);
        break;
    case Knob:
        paintCaption(g);
        paintKnob(g);
        paintValueLabel(g);
        break;
    case SliderV:
        paintCaption(g);
        paintSlidV(g);
        paintValueLabel(g);
        break;
    case ValueField:
        paintCaption(g);
        paintValueLabel(g);
        break;
    default:
        break;
    }
}

void ParameterControl::paintCaption(Graphics& g) {
    if (m_rules.noCaption)
        return;
    // Without captionAlways just a box or LED with HasCaption draws its caption here.
    if (!m_rules.captionAlways && (!HasCaption || (CntType != ValueBox && CntType != Led)))
        return;
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(11);
    g.setBold(false);
    g.setForeColor(LayParCaptionColor);
    if (CntType == Knob || CntType == SliderV) {
        g.drawString(caption, double(CapLeft), 8);
    } else if (Align == 0) {
        // CapLeft is the left edge of the value plate on a horizontal slider, so the caption is
        // set in by 5 pixels.
        g.drawString(caption, double(CntType == SliderH ? CapLeft + 5 : CapLeft), 8);
    } else if (Align == 1) {
        g.drawString(caption, 0, 13);
    }
}

void ParameterControl::paintValueLabel(Graphics& g) {
    const int64_t W = width(), H = height();
    const int64_t labW = LabP ? LabP->width() : 0;
    const QString& text = ValueLabel;
    g.setTextFont(QStringLiteral("Arial"));
    switch (CntType) {
    case ValueBox: {
        g.setTextSize(11);
        g.setBold(false);
        g.setForeColor(LayParLabColor);
        int64_t x = 0, boxTop = 0, base = 13;
        // The text's base line lies 13 pixels below the top of the box, so moving the box to 14
        // under the caption moves the text to 27.
        if (Align == 0 && !m_rules.centredBox) {
            x = m_rules.boxUnderCaptionCentred ? (W - labW) / 2 : 0;
            boxTop = 14;
            base = 27;
        } else if (Align == 0 || (Align == 2 && m_rules.align2Yellow)) {
            x = (W - labW) / 2;
            if (Align == 2) {
                g.setBold(true);
                g.setForeColor(qRgb(0xFF, 0xFF, 0x00));
            }
        } else if (Align == 1) {
            x = W - labW;
        } else {
            return;
        }
        g.drawPicture(LabP.get(), double(x), double(boxTop));
        g.drawString(text, double(x + 5), double(base));
        // Bold is switched off again so that it does not carry over to later drawing.
        g.setBold(false);
        return;
    }
    case Knob:
        g.setTextSize(int(LayParCntFontSize));
        g.setForeColor(LayParCntColor);
        if (HasBevel && LabP)
            g.drawPicture(LabP.get(), (W - labW) / 2.0, 63);
        // Offset centres the label area in the control and centredIn the text within that area: a
        // width of 80 and a label of 40 give 20, and "127" adds (40 - 18) / 2 = 11.
        g.drawString(text, double(Offset + centredIn(ValueLabWidth, text)), 74);
        return;
    case SliderH:
        if (!m_rules.sliderTexts)
            return;
        g.setTextSize(int(LayParCntFontSize));
        g.setForeColor(LayParCntColor);
        g.drawPicture(LabP.get(), double(CapLeft), double(KnTop + 2));
        g.drawString(text, double(CapLeft + centredIn(ValueLabWidth, text)), double(KnTop + 13));
        return;
    case SliderV:
        if (!m_rules.sliderTexts)
            return;
        g.setTextSize(int(LayParCntFontSize));
        g.setForeColor(LayParCntColor);
        if (HasBevel && LabP)
            g.drawPicture(LabP.get(), (W - labW) / 2.0, double(H - 14));
        else if (BackValue >= 0 && BackValue < int64_t(Visual_Par_Module::ContrLabSurf.size()))
            g.drawPicture(Visual_Par_Module::ContrLabSurf[size_t(BackValue)].get(), 0, double(H - 14));
        g.drawString(text, double(Offset + centredIn(ValueLabWidth, text)), double(H - 3));
        return;
    case ValueField:
        g.setTextSize(int(LayParCntFontSize));
        g.setForeColor(LayParCntColor);
        g.drawPicture(LabP.get(), double(KnLeft), double(KnTop + 2));
        g.drawString(text, double(KnLeft + centredIn(ValueLabWidth, text)), double(KnTop + 13));
        return;
    default:
        return;
    }
}

void ParameterControl::paintKnob(Graphics& g) {
    // An empty range would divide by zero below, so the knob is drawn at its start.
    if (Range == 0) {
        KnobIndex = 0;
        AddedFun_Module::Paint_Knob(g, int(KnobType), int(KnLeft), 14, 0.0f);
        return;
    }
    const float k = 290.0f / Range;
    // Min maps to 0 and Max to 290 degrees: for 64 of 0..127 this is 290 - 63 * 2.283, about 146,
    // and KnobIndex becomes 27.
    const float angle = 290.0f - (Range - float(mValue - Min)) * k;
    KnobIndex = static_cast<int64_t>(std::trunc(angle / 5.3f));
    AddedFun_Module::Paint_Knob(g, int(KnobType), int(KnLeft), 14, angle);
}

void ParameterControl::paintLed(Graphics& g) {
    // Values other than 0 and 1 draw nothing, which also keeps the index into LedRd in range.
    if (mValue < 0 || mValue > 1)
        return;
    auto led = Visual_Par_Module::LedRd[size_t(mValue)];
    if (!led)
        led = mValue == 0 ? Pictures::iLedR0() : Pictures::iLedR1();
    g.drawPicture(led.get(), double(KnLeft), double(KnTop));
}

void ParameterControl::paintSlidH(Graphics& g) {
    if (SliderZone <= 0)
        return;
    Picture track(int(SliderZone), 19);
    Graphics& t = track.graphics();
    t.setForeColor(SliderColor);
    t.fillRect(0, 0, double(SliderZone), 19);
    for (int64_t x = 20; x <= SliderZone - 20; ++x)
        t.drawPicture(Pictures::slidHP_C().get(), double(x), 7);
    t.drawPicture(Pictures::slidHP_L().get(), 15, 7);
    t.drawPicture(Pictures::slidHP_R().get(), double(SliderZone - 20), 7);
    // The reverse of GetValueH: with Range 2 the value 100 of 0..200 puts the thumb at 50 + 1 =
    // 51, and a pointer 20 pixels further, at 71, reads 100 again. DownB moves the thumb by one
    // pixel while pressed.
    const double x = Range == 0 ? 1 + DownB : (mValue - Min) / double(Range) + 1 + DownB;
    t.drawPicture(Pictures::slidHPX().get(), x, double(1 + DownB));
    g.drawPicture(&track, double(KnLeft), double(KnTop));
}

void ParameterControl::paintSlidV(Graphics& g) {
    if (SliderZone <= 0)
        return;
    Picture track(19, int(SliderZone));
    Graphics& t = track.graphics();
    t.setForeColor(SliderColor);
    t.fillRect(0, 0, 19, double(SliderZone));
    for (int64_t y = 20; y <= SliderZone - 20; ++y)
        t.drawPicture(Pictures::slidVP_C().get(), 7, double(y));
    t.drawPicture(Pictures::slidVP_T().get(), 7, 15);
    t.drawPicture(Pictures::slidVP_B().get(), 7, double(SliderZone - 20));
    // Counts from Max because the top of the track is the high end; Range 0 is caught before the
    // division.
    const double y = Range == 0 ? 1 + DownB : (Max - mValue) / double(Range) + 1 + DownB;
    t.drawPicture(Pictures::slidVPX().get(), double(1 + DownB), y);
    g.drawPicture(&track, double(KnLeft), double(KnTop));
    const int64_t base = static_cast<int64_t>(std::trunc(KnTop + 20.5 + 3));
    // A track of 120 pixels gives (120 - 40) / 16 = 5 pixels between ticks. With KnTop 14 the base
    // is 37, so the coloured tick 8 lies at 77.
    const float step = float(SliderZone - 40) / 16.0f;
    const auto tick = [&](int j, int length) {
        const double ty = base + double(j * step);
        g.drawLine(double(KnLeft + 19), ty, double(KnLeft + 19 + length), ty);
    };
    g.setForeColor(qRgb(0xE0, 0xE0, 0xE0));
    for (int j = 1; j <= 14; ++j)
        tick(j, 3);
    for (int j : {0, 4, 12, 15})
        tick(j, 6);
    g.setForeColor(qRgb(0xFF, 0xA7, 0x4F));
    tick(8, 6);
}
