/*
 * Lays out, draws and operates one parameter control whose kind number picks its form: 0 a menu
 * field, 1 a lamp switch, 2 a horizontal slider, 3 a knob, 4 a vertical slider, 5 a number dragged
 * sideways. Init must run once size, caption and alignment are set; it places the parts and lets
 * SetMinMax work out Range, the scale shared by mouse reading and painting. User changes meet in
 * ValueChanged, which stores the value, emits it and sends it, rescaled, to the active parameter
 * slots. SetValue by itself changes the display without sending.
 */
#include "debug/template_designer/ParameterKIT.h"

#include "state/Declaration_Module.h"
#include "state/MacModule.h"
#include "state/Win_Manage_Module.h"
#include "params/New_ProgramModule.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/skin/AddedFun_Module.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/skin/VirtualControlSkin.h"
#include "ui/widgets/skin/Visual_Par_Module.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QGuiApplication>
#include <QMouseEvent>

#include <cmath>

namespace KitValues {

namespace {
// Length of the number the text begins with: sign, digits, point, exponent.
qsizetype numberLength(const QString& text, bool* digits) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    *digits = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        ++i;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        *digits = true;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            ++i;
            *digits = true;
        }
    }
    // The exponent is taken in once a digit follows it; "3e+" keeps length 1 and reads as 3.
    if (*digits && i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == QLatin1Char('-') || text[j] == QLatin1Char('+')))
            ++j;
        if (j < n && text[j].isDigit()) {
            while (j < n && text[j].isDigit() && text[j].unicode() < 128)
                ++j;
            i = j;
        }
    }
    return i;
}
} // namespace

// Text that begins with no number, or with one too large for a double, reads as 0.
double Number(const QString& text) {
    const QString t = text.trimmed();
    bool digits = false;
    const qsizetype n = numberLength(t, &digits);
    if (!digits)
        return 0;
    const double v = t.left(n).toDouble();
    return std::isfinite(v) ? v : 0;
}

int64_t Integer(const QString& text) {
    const double v = Number(text);
    // The bound lies just under the int64 limit of about 9.22e18, beyond which the cast would be
    // undefined. Smaller numbers are cut toward zero: "-2.9" gives -2.
    if (v >= 9.2e18 || v <= -9.2e18)
        return 0;
    return int64_t(std::trunc(v));
}

// Judges the beginning of the text alone: "12abc" passes, "-" and "." do not.
bool IsNumber(const QString& text) {
    bool digits = false;
    numberLength(text.trimmed(), &digits);
    return digits;
}

} // namespace KitValues

namespace {

const VirtualControlSkin::SliderSkin& skin() {
    // The template sliders are built exactly as the controller sliders.
    return VirtualControlSkin::kControllerSkin;
}

// The picture stays owned by LedRd; ledSize copes with a null one.
Picture* led(int lit) {
    const auto& p = Visual_Par_Module::LedRd[size_t(lit)];
    return p.get();
}

} // namespace

// Returns a reference to one shared sender, so assigning to it redirects the output of all these
// controls. ValueChanged tests it first and sends nothing if it is empty.
ParameterKIT::Sender& ParameterKIT::Send() {
    static Sender sender = [](int64_t parameter, int64_t channel, int64_t layer, int64_t value) {
        // Numbers without a layer page control are skipped, as the chooser offers none of them.
        if (parameter < 0 || parameter >= int64_t(New_ProgramModule::VTXLAY.size()))
            return;
        if (const auto& control = New_ProgramModule::VTXLAY[size_t(parameter)])
            control->PutValue(channel, layer, value);
    };
    return sender;
}

ParameterKIT::ParameterKIT(QWidget* parent, int index) : Platform::Canvas(parent), m_index(index) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::ClickFocus);
}

ParameterKIT::~ParameterKIT() = default;

QSize ParameterKIT::ledSize() const {
    if (Picture* p = led(0))
        return {p->width(), p->height()};
    // A stand-by size keeps layout and hit testing working without the lamp picture.
    return {14, 10};
}

void ParameterKIT::Event_Open() {
    Init();
}

void ParameterKIT::DrawBevel(int w, int h) {
    LabP = Visual_Par_Module::DrawBevelGlobal(std::max(1, w), std::max(1, h));
}

void ParameterKIT::Init() {
    LayParCntColor = qRgb(0xE8, 0xE8, 0xE8);
    LayParLabColor = qRgb(0xBB, 0xF3, 0xFD);
    LayParCaptionColor = qRgb(0xCB, 0xCB, 0xCB);
    LayParCntFontSize = MacModule::MACX ? 10 : 11;
    // A value unlikely to be current, so that the next SetValue sees a difference and redraws.
    nValue = -999;
    const int64_t W = width(), H = height();
    // Text widths are estimated from UTF-8 bytes, so an accented letter counts as two.
    const int64_t len = Caption.toUtf8().size();
    const int lw = int(ValueLabWidth);
    const int64_t w = ledSize().width();
    switch (kind()) {
    case 0:
        DrawBevel(lw, 18);
        if (LabP) {
            if (auto arrow = Pictures::SmallArr())
                LabP->graphics().drawPicture(arrow.get(), LabP->width() - 14, 5);
        }
        // Centres the caption at 5.5 pixels a byte: with W = 100 and 8 bytes, (100 - 44) / 2 puts
        // it at 28.
        CapLeft = int64_t(std::trunc(double(W) - double(len) * 5.5)) / 2;
        break;
    case 1:
        SetMinMax(minValue(), maxValue(), false);
        if (Align == 0) {
            KnTop = 15;
            // The two halves of the lamp width cancel out, so the lamp's left edge lands at the
            // middle: W = 60 and w = 14 give 30.
            KnLeft = int64_t(std::trunc(double(W + w) / 2 - double(w) / 2));
            CapLeft = int64_t(std::trunc(double(W + w) / 2 - double(int64_t(std::trunc(len * 5.5)) / 2)));
        } else if (Align == 1) {
            KnTop = 4;
            KnLeft = W - w;
        }
        break;
    case 3:
        SetMinMax(minValue(), maxValue(), false);
        if (HasBevel)
            DrawBevel(lw, 14);
        KnLeft = (W - 50) / 2;
        CapLeft = (W - 5 * len) / 2;
        break;
    case 2:
        SetMinMax(minValue(), maxValue(), false);
        if (HasBevel) {
            DrawBevel(lw, 14);
        } else {
            // Without a bevel the label is one of eleven background pictures, picked by BackValue.
            // Kinds 3 and 5 use the same field for the value at the start of a drag.
            LabP = std::make_shared<Picture>(std::max(1, lw), 14);
            const int64_t back = std::clamp<int64_t>(BackValue, 0, 10);
            LabP->graphics().drawPicture(Visual_Par_Module::ContrLabSurf[size_t(back)].get(), 0, 0);
        }
        KnLeft = W - SliderSize;
        CapLeft = KnLeft - ValueLabWidth - 4;
        // An Align other than 0 or 1 leaves the top where it was.
        KnTop = Align == 0 ? 13 : Align == 1 ? 0 : KnTop;
        break;
    case 4:
        // Must come before SetMinMax, which subtracts KnTop from the height to get the slider's
        // travel.
        KnTop = 14;
        SetMinMax(minValue(), maxValue(), false);
        KnLeft = (W - 19) / 2;
        CapLeft = (W - 5 * len) / 2;
        if (HasBevel)
            DrawBevel(lw, 14);
        break;
    case 5:
        if (HasBevel) {
            DrawBevel(lw, 14);
        } else {
            LabP = std::make_shared<Picture>(std::max(1, lw), 14);
            LabP->graphics().setForeColor(qRgb(0, 0, 0));
            LabP->graphics().fillRect(0, 0, lw, 14);
        }
        CapLeft = int64_t(std::trunc(double(W) - double(len) * 5.5)) / 2;
        if (Align == 0) {
            KnLeft = 0;
            KnTop = 13;
        } else if (Align == 1) {
            KnLeft = W - ValueLabWidth;
            KnTop = 0;
        }
        break;
    default:
        break;
    }
    (void)H;
}

// Stores the bounds and derives Range, whose meaning depends on the kind: the whole span for the
// knob, value units per pixel of travel for the sliders. The current value is pulled into the
// bounds without being emitted or sent.
void ParameterKIT::SetMinMax(int64_t min, int64_t max, bool redraw) {
    Min = QString::number(min);
    Max = QString::number(max);
    const int64_t W = width(), H = height();
    Offset = W / 2 - ValueLabWidth / 2;
    const double span = double(max - min);
    switch (kind()) {
    case 1:
        // A lamp switch has the values 0 and 1 whatever bounds were passed.
        Min = QStringLiteral("0");
        Max = QStringLiteral("1");
        break;
    case 3:
        Range = float(span);
        break;
    case 4: {
        // With H = 200 and KnTop = 14 the zone is 170 and the travel 127, so bounds of 0..127 give
        // a Range of 1, one unit per pixel.
        SliderZone = (H - KnTop) - 16;
        const double travel = double((H - KnTop) - 59);
        Range = travel != 0 ? float(span / travel) : 0.0f;
        break;
    }
    case 2: {
        SliderZone = SliderSize;
        const double travel = double(SliderSize - 43);
        // No travel gives a Range of 0, which the painters read as a thumb at its start.
        Range = travel != 0 ? float(span / travel) : 0.0f;
        break;
    }
    default:
        break;
    }
    if (mValue < minValue())
        mValue = minValue();
    // Tested last, so the maximum wins if the bounds are the wrong way round.
    if (mValue > maxValue())
        mValue = maxValue();
    if (redraw)
        reDraw(false);
}

// nValue remembers the value last shown, and an equal one costs no redraw. A value below the
// minimum is stored but not shown.
void ParameterKIT::SetValue(int64_t v) {
    mValue = v;
    if (v >= minValue() && nValue != mValue) {
        nValue = mValue;
        reDraw(false);
    }
}

void ParameterKIT::setValueQuiet(int64_t v) {
    mValue = v;
    SetValue(v);
}

// Unlike setValueQuiet, this also emits the value and sends it to the slots.
void ParameterKIT::setValueQ(int64_t v) {
    mValue = v;
    SetValue(v);
    ValueChanged(mValue);
}

// A value outside the bounds is refused, not clamped.
void ParameterKIT::PutValue(int64_t v) {
    if (v < minValue() || v > maxValue())
        return;
    ValueChanged(v);
    reDraw(false);
}

// Maps v from the control's range to a slot's range, which may run backwards. With a control of
// 0..127 and v = 32, a slot of -96..24 gets M = trunc(30.2) = 30 and so -66; a slot of 24..-96
// counts down from 24 and gets -6. At the control's minimum the result is pMin in both directions.
int64_t ParameterKIT::ScaledValue(int64_t controlMin, int64_t controlMax, int64_t v, int64_t pMin,
                                  int64_t pMax) {
    const int64_t hi = pMin <= pMax ? pMax : pMin;
    const int64_t lo = pMin <= pMax ? pMin : pMax;
    const int64_t E = controlMax - controlMin;
    const int64_t F = controlMin;
    // A control whose range is one value sends every entry its low end; the
    // division by a span of 0 is never made.
    int64_t M = 0;
    if (E != 0) {
        const float q = float(double(hi - lo) / double(E));
        M = int64_t(std::trunc(double(q) * double(v - F)));
    }
    return pMin < pMax ? lo + M : hi - M;
}

// The value is stored before the signal goes out, so a listener that reads the control finds the
// new one. The slots follow in index order.
void ParameterKIT::ValueChanged(int64_t v) {
    SetValue(v);
    emit ValueChange(v);
    const int64_t min = minValue(), max = maxValue();
    // Bounded by both the slot count in use and the array size.
    for (int64_t i = 0; i <= PCount - 1 && i < kSlots; ++i) {
        const size_t k = size_t(i);
        const int64_t index = KitValues::Integer(PInx[k]);
        // Text without a number reads as 0, so an empty activity field switches its slot off.
        if (KitValues::Integer(PAct[k]) <= 0 || index < 0)
            continue;
        const int64_t value =
            ScaledValue(min, max, v, KitValues::Integer(PMin[k]), KitValues::Integer(PMax[k]));
        if (Send())
            Send()(index, Declaration_Module::CUR_CHANNEL, KitValues::Integer(PLayer[k]), value);
    }
}

// A step that would pass an end is dropped whole, not shortened: at 125 with a maximum of 127, a
// step of 5 leaves 125. A step of 0 sends nothing.
void ParameterKIT::Increment(int64_t step) {
    const int64_t v = mValue + step;
    if (v < minValue() || v > maxValue() || v == mValue)
        return;
    mValue = v;
    ValueChanged(mValue);
    reDraw(false);
}

void ParameterKIT::reDraw(bool eraseBackground) {
    invalidate(eraseBackground);
}

// Takes a pixel position counted from the slider's left edge. With Range 1 and a minimum of 0, p =
// 84 gives trunc(63.5) = 63. Positions before 20.5 fall below the minimum, so the caller clamps.
int64_t ParameterKIT::GetValueH(int64_t p) const {
    return minValue() + int64_t(std::floor(std::trunc(double(p) - 20.5) * double(Range)));
}

// The upright counterpart counts down from the maximum, as the top is the high end: p = 84 with a
// maximum of 127 and Range 1 gives 64.
int64_t ParameterKIT::GetValueV(int64_t p) const {
    return maxValue() - int64_t(std::floor(std::trunc(double(p) - 20.5) * double(Range)));
}

// Turns the mouse position into an angle measured clockwise from straight below the centre: left
// is 90, up is 180, right is 270. The centre lies at half the width in both directions. The result
// counts from 0, so the caller adds the minimum.
int64_t ParameterKIT::GetValueK(int64_t x, int64_t y) const {
    const int64_t c = int64_t(std::trunc(double(width()) / 2));
    float a = 0;
    if (x != c && y != c)
        a = float(std::atan(double(x - c) / double(y - c)) * 57.295828);
    if (x > c && y < c)
        a = 180 - a;
    else if (x > c && y == c)
        a = 270;
    else if (x > c && y > c)
        a = 360 - a;
    else if (x == c && y < c)
        a = 180;
    else if (x == c && y > c)
        a = 0;
    else if (x < c && y > c)
        a = -a;
    else if (x < c && y < c)
        a = 180 - a;
    else if (x < c && y == c)
        a = 90;
    else
        return 0; // the exact centre
    // The lowest 35 degrees on either side are dead zones, leaving a sweep of 290. Straight up
    // gives 180 - 35 = 145, half the sweep, so a Range of 127 yields 63.
    a = std::clamp(a - 35.0f, 0.0f, 290.0f);
    return int64_t(std::trunc(a * float(Range / 290.0f)));
}

void ParameterKIT::take(int64_t value) {
    // The inner max keeps the upper bound from falling under the lower one, which std::clamp does
    // not allow.
    value = std::clamp(value, minValue(), std::max(minValue(), maxValue()));
    mValue = value;
    ValueChanged(value);
}

void ParameterKIT::mousePressEvent(QMouseEvent* event) {
    const Qt::KeyboardModifiers m = event->modifiers();
    // Noted before the base class handles the press, because Event_MouseDown receives no modifiers
    // and relies on this flag.
    m_moveModifiers = (m & Qt::ShiftModifier) || (m & Qt::AltModifier);
    Platform::Canvas::mousePressEvent(event);
}

bool ParameterKIT::onLed(int x, int y) const {
    const QSize s = ledSize();
    // Both edges count, so a picture 14 pixels wide answers on 15 columns.
    return KnLeft <= x && x <= KnLeft + s.width() && KnTop <= y && y <= KnTop + s.height();
}

// MouseIn goes out for all presses, including those with a modifier or the contextual button. What
// follows depends on the kind; Cur_X and Cur_Y keep the press point, by which drag and release
// later tell which part was pressed.
bool ParameterKIT::Event_MouseDown(int x, int y) {
    emit MouseIn(this);
    if (m_moveModifiers)
        return false; // the canvas moves controls with the modifier keys
    if (isContextualClick()) {
        emit Right_Click(this);
        return false;
    }
    Cur_X = x;
    Cur_Y = y;
    const int64_t W = width();
    switch (kind()) {
    case 0:
        // A press on the caption, above the field or to its left, opens no menu.
        if ((Align == 0 && y < 14) || (Align == 1 && LabP && x < W - LabP->width()))
            return false;
        emit ShowMenu(this);
        return false;
    case 1:
        return onLed(x, y);
    case 5:
        if ((Align == 0 && y > KnTop) || (Align == 1 && x > KnLeft)) {
            // The drag works from the value and x at the press, so later moves do not add up
            // rounding.
            BackValue = mValue;
            KnobIndex = x;
            return true;
        }
        return false;
    // Preference 1 turns the knob by angle and needs no starting value; preference 0 drags it in a
    // straight line from the value kept here.
    case 3:
        if (Win_Manage_Module::Pref_Control[2] == 1)
            return true;
        if (Win_Manage_Module::Pref_Control[2] == 0) {
            BackValue = mValue;
            return true;
        }
        return false;
    case 2:
        if (x < KnLeft || y < KnTop)
            return false;
        reDraw(false);
        DownB = 1;
        return true;
    case 4:
        if (y < KnTop)
            return false;
        // Below the track lies the number box: the press is accepted without marking the thumb as
        // held, and the release decides whether it was a click.
        if (y > KnTop + SliderZone)
            return true;
        reDraw(false);
        DownB = 1;
        return true;
    default:
        return false;
    }
}

void ParameterKIT::Event_MouseDrag(int x, int y) {
    const int64_t min = minValue(), max = maxValue();
    const auto clamp = [&](int64_t v) { return std::clamp(v, min, std::max(min, max)); };
    switch (kind()) {
    case 3: {
        // A drag that began in the number strip under the knob does not turn it.
        if (Cur_Y > 63)
            return;
        if (Win_Manage_Module::Pref_Control[2] == 1) {
            const int64_t value = clamp(GetValueK(x, y) + min);
            if (value == nValue)
                return;
            // The ends are judged by the value the knob rests at: the panel's Init at every press
            // forgets the value last shown, which let a knob at one end jump to the other.
            if (mValue == max && double(value) < double(max + min) / 2)
                return;
            if (mValue == min && double(value) > double(max + min) / 2)
                return;
            take(value);
        } else {
            // Small ranges need more pixels per step: 15 for a maximum under 15, 2 for one under
            // 60, otherwise 1. With a maximum of 10 and a start of 4, dragging up 30 pixels gives
            // 4 + 30 / 15 = 6. Up and right both raise the value.
            const int64_t t = max < 15 ? 15 : max < 60 ? 2 : 1;
            const int64_t value = clamp(BackValue - (y - Cur_Y) / t + (x - Cur_X) / t);
            if (value == nValue || value == mValue)
                return;
            take(value);
        }
        return;
    }
    case 2: {
        const int64_t value = clamp(GetValueH(x - KnLeft));
        if (value != nValue)
            take(value);
        return;
    }
    case 4: {
        if (Cur_Y > height() - 14)
            return;
        const int64_t value = clamp(GetValueV(y - KnTop));
        if (value != nValue)
            take(value);
        return;
    }
    case 5: {
        // Without movement the press point stays as it is, so Event_MouseUp can recognise a click.
        if (x == Cur_X && y == Cur_Y)
            return;
        // Puts the press point out of reach, so a drag that ends on its first pixel is not taken
        // for a click.
        Cur_X = Cur_Y = 10000;
        const int64_t value = clamp(BackValue + (x - KnobIndex));
        if (value != nValue)
            take(value);
        return;
    }
    default:
        return;
    }
}

void ParameterKIT::Event_MouseUp(int x, int y) {
    DownB = 0;
    const int64_t W = width(), H = height();
    switch (kind()) {
    case 3:
        // Press and release must both lie in the number strip for the entry to pop up.
        if (Cur_Y > 63 && 63 < y && y < 76 && 0 < x && x < W)
            emit Pop_Cnt();
        break;
    case 5:
        // An untouched press point means a click, which asks for number entry; after a drag the
        // final value is reported instead.
        if (x == Cur_X && y == Cur_Y)
            emit Pop_Cnt();
        else
            emit Mouse_UP(mValue);
        break;
    case 1:
        // The lamp switches on release, and leaving it first cancels the click. Values below 1 go
        // up by one, others down by one.
        if (onLed(x, y))
            Increment(mValue < 1 ? 1 : -1);
        else
            reDraw(false);
        break;
    case 2:
        reDraw(false);
        break;
    case 4:
        if (Cur_Y > H - 14 && y < H && 0 < x && x < W)
            emit Pop_Cnt();
        reDraw(false);
        break;
    default:
        break;
    }
}

// An index of -1 turns the wheel off. The step comes from the first preference, where 0 counts as
// 1; a purely sideways scroll has dy = 0 and changes nothing.
bool ParameterKIT::Event_MouseWheel(int, int, int, int dy) {
    if (m_index == -1)
        return false;
    const int64_t p = Win_Manage_Module::Pref_Control[0] == 0 ? 1 : Win_Manage_Module::Pref_Control[0];
    if (dy < 0)
        Increment(-p);
    else if (dy > 0)
        Increment(p);
    return false;
}

void ParameterKIT::Event_Paint(Graphics& g) {
    // The control is painted first so that the focus frame lies on top.
    Repaint(g);
    if (InFocus)
        FocusSet(g);
}

QString ParameterKIT::valueText() const {
    // The designer sets no value texts: the value itself is shown, so the panel can be tried.
    return ValueLabel.isEmpty() ? QString::number(mValue) : ValueLabel;
}

void ParameterKIT::Repaint(Graphics& g) {
    g.setTextFont(QStringLiteral("Arial"));
    switch (kind()) {
    case 0:
    case 5:
        SetCaption(g);
        ValueLab(g);
        break;
    case 1:
        SetCaption(g);
        PaintLed(g);
        break;
    case 2:
        SetCaption(g);
        PaintSlidH(g);
        ValueLab(g);
        break;
    case 3:
        SetCaption(g);
        PaintKnob(g);
        ValueLab(g);
        break;
    case 4:
        SetCaption(g);
        PaintSlidV(g);
        ValueLab(g);
        break;
    default:
        break;
    }
}

void ParameterKIT::SetCaption(Graphics& g) {
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(11);
    g.setBold(false);
    g.setForeColor(LayParCaptionColor);
    const int64_t k = kind();
    // Knob and upright slider keep their caption on top whatever Align says; the other kinds show
    // none if Align is neither 0 nor 1.
    if (k == 3 || k == 4) {
        g.drawString(Caption, double(CapLeft), 8);
        return;
    }
    if (k != 0 && k != 1 && k != 2 && k != 5)
        return;
    if (Align == 0)
        g.drawString(Caption, double(k == 2 ? CapLeft + 5 : CapLeft), 8);
    else if (Align == 1)
        g.drawString(Caption, 0, 13);
}

// Centred numbers are placed at 6 pixels a byte: "127" in a label 40 wide starts (40 - 18) / 2 =
// 11 pixels in. Init must have made LabP and the positions used here.
void ParameterKIT::ValueLab(Graphics& g) {
    const QString text = valueText();
    const int64_t len = text.toUtf8().size();
    const int64_t W = width(), H = height();
    g.setTextFont(QStringLiteral("Arial"));
    g.setBold(false);
    switch (kind()) {
    case 0: {
        g.setTextSize(11);
        g.setForeColor(LayParLabColor);
        const int lw = LabP ? LabP->width() : 0;
        if (Align == 0) {
            g.drawPicture(LabP.get(), 0, 14);
            g.drawString(text, 0, 27);
        } else if (Align == 1) {
            g.drawPicture(LabP.get(), double(W - lw), 0);
            g.drawString(text, double(W - lw + 5), 13);
        }
        break;
    }
    case 3:
        // Covers the strip under the knob first, so the new number is not drawn over the old one.
        g.setForeColor(qRgb(0x15, 0x15, 0x15));
        g.fillRect(0, 63, double(W - 4), 15);
        g.setTextSize(int(LayParCntFontSize));
        g.setForeColor(LayParCntColor);
        g.drawString(text, double(Offset + int64_t(std::trunc(double(ValueLabWidth - 6 * len) / 2))), 74);
        break;
    case 2:
        g.setTextSize(int(LayParCntFontSize));
        g.setForeColor(LayParCntColor);
        g.drawPicture(LabP.get(), double(CapLeft), double(KnTop + 2));
        g.drawString(text, std::trunc(double(CapLeft) + double(ValueLabWidth - 6 * len) / 2),
                     double(KnTop + 13));
        break;
    case 4:
        g.setTextSize(int(LayParCntFontSize));
        g.setForeColor(LayParCntColor);
        // Init makes no label picture for this kind without a bevel, so the background is drawn
        // straight from the shared pictures.
        if (HasBevel && LabP)
            g.drawPicture(LabP.get(), double(W - LabP->width()) / 2, double(H - 14));
        else
            g.drawPicture(
                Visual_Par_Module::ContrLabSurf[size_t(std::clamp<int64_t>(BackValue, 0, 10))].get(), 0,
                double(H - 14));
        g.drawString(text, double(Offset + int64_t(std::trunc(double(ValueLabWidth - 6 * len) / 2))),
                     double(H - 3));
        break;
    case 5:
        g.setTextSize(int(LayParCntFontSize));
        g.setForeColor(LayParCntColor);
        g.drawPicture(LabP.get(), double(KnLeft), double(KnTop + 2));
        g.drawString(text, std::trunc(double(ValueLabWidth - 6 * len) / 2) + double(KnLeft),
                     double(KnTop + 13));
        break;
    default:
        break;
    }
}

void ParameterKIT::PaintLed(Graphics& g) {
    // Any value other than 0 shows the lit picture.
    g.drawPicture(led(mValue == 0 ? 0 : 1), double(KnLeft), double(KnTop));
}

void ParameterKIT::PaintKnob(Graphics& g) {
    // A knob of one value has no sweep: it rests at its first frame.
    float angle = 0;
    // Equals the distance from the minimum times 290 / Range: the minimum gives 0, the maximum
    // 290, and 64 in 0..127 about 146. This needs Range to be the whole span, as SetMinMax sets it
    // for knobs.
    if (Range != 0)
        angle = 290.0f - (Range - float(mValue - minValue())) * (290.0f / Range);
    AddedFun_Module::Paint_Knob(g, int(KnobType), int(KnLeft), 14, angle);
}

void ParameterKIT::PaintSlidH(Graphics& g) {
    VirtualControlSkin::SliderFace face;
    face.knLeft = int(KnLeft);
    face.knTop = int(KnTop);
    face.sliderZone = int(SliderZone);
    face.color = SliderColor;
    // Dividing by units per pixel reverses GetValueH: 64 above the minimum with a Range of 2 puts
    // the thumb 32 pixels along.
    face.thumbOffset = Range != 0 ? double(mValue - minValue()) / double(Range) : 0;
    face.downB = int(DownB);
    VirtualControlSkin::PaintSliderH(g, skin(), face);
}

void ParameterKIT::PaintSlidV(Graphics& g) {
    VirtualControlSkin::SliderFace face;
    face.knLeft = int(KnLeft);
    face.knTop = int(KnTop);
    face.sliderZone = int(SliderZone);
    face.color = SliderColor;
    // Measured from the maximum, so the highest value sits at the top, in step with GetValueV.
    face.thumbOffset = Range != 0 ? double(maxValue() - mValue) / double(Range) : 0;
    face.downB = int(DownB);
    VirtualControlSkin::PaintSliderV(g, skin(), face);
    const int y0 = int(std::trunc(double(KnTop) + 20.5 + 3));
    // The scale has sixteen equal steps: a zone of 168 gives marks 8 pixels apart. Longer lines
    // then extend some of the short ones, and the middle mark gets its own colour.
    const float m = float(SliderZone - 40) / 16.0f;
    const double x = double(KnLeft);
    g.setForeColor(qRgb(0xE0, 0xE0, 0xE0));
    for (int j = 1; j <= 14; ++j)
        g.drawLine(x + 19, y0 + j * m, x + 22, y0 + j * m);
    for (int j : {0, 4, 12, 15})
        g.drawLine(x + 19, y0 + j * m, x + 25, y0 + j * m);
    g.setForeColor(qRgb(0xFF, 0xA7, 0x4F));
    g.drawLine(x + 19, y0 + 8 * m, x + 25, y0 + 8 * m);
}

void ParameterKIT::FocusSet(Graphics& g) {
    // Setting the flag here makes later paints draw the frame again until something clears it.
    InFocus = true;
    const int W = width(), H = height();
    g.setForeColor(qRgb(0x80, 0x00, 0xFF));
    g.drawLine(0, 0, W, 0);
    g.drawLine(0, 0, 0, H);
    // The last visible row is H - 1, as the last column is W - 1; lines at H or W would fall
    // outside.
    g.drawLine(0, H - 1, W, H - 1);
    g.drawLine(W - 1, 0, W - 1, H);
}
