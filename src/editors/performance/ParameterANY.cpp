/*
 * Paints one MIDI controller value as a knob, slider or button and turns mouse and wheel input
 * into new values. A user's change is announced by ValueChanged, and the host is expected to
 * answer through SetValue, which also brings the repaint for drags and wheel steps. mValue is the
 * current value and nValue the one SetValue last showed; the difference between them is what lets
 * that repaint happen. Init has to come first, since it makes the buffer and the geometry that the
 * hit tests and the painting work from.
 */
#include "editors/performance/ParameterANY.h"

#include "state/MacModule.h"
#include "state/Win_Manage_Module.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/skin/AddedFun_Module.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/skin/VirtualControlSkin.h"
#include "ui/widgets/skin/Visual_Par_Module.h"

#include <cmath>

namespace {

enum Kind : int64_t { Led = 1, SliderH = 2, Knob = 3, SliderV = 4, Button = 5 };

} // namespace

ParameterANY::ParameterANY(QWidget* parent) : Platform::Canvas(parent) {}

ParameterANY::~ParameterANY() = default;

void ParameterANY::Event_Open() {
    Init();
}

void ParameterANY::Init() {
    // Repaint draws into this buffer at the size taken here, so after a resize Init has to run
    // again for it to fit.
    m_buff = std::make_unique<Picture>(std::max(1, width()), std::max(1, height()));
    m_buff->graphics().setForeColor(qRgb(21, 21, 21));
    m_buff->graphics().fillRect(0, 0, width(), height());
    LayParCntColor = qRgb(232, 232, 232);
    LayParCaptionColor = qRgb(203, 203, 203);
    LayParLabColor = qRgb(187, 243, 253);
    LayParCntFontSize = MacModule::MACX ? 10 : 11;
    // A marker outside the usual controller ranges, so that the next SetValue counts as new and
    // repaints.
    nValue = -999;
    if (CntType == Knob) {
        SetMinMax(Min, Max, false);
        KnLeft = (width() - 50) / 2;
    } else if (CntType == SliderV) {
        KnTop = 14;
        KnLeft = (width() - 36) / 2;
        SetMinMax(Min, Max, false);
    }
}

void ParameterANY::SetMinMax(int64_t min, int64_t max, bool redraw) {
    Min = min;
    Max = max;
    if (CntType == Knob) {
        Range = float(max - min);
    } else if (CntType == SliderV) {
        // For a slider Range means values per pixel, not the span as for a knob. A height of 200
        // with KnTop 14 gives a zone of 160 and a thumb travel of 144 pixels, so 0 to 127 makes
        // about 0.88 per pixel.
        SliderZone = height() - KnTop - 26;
        Range = float(double(Max - Min) / double(SliderZone - 16));
    }
    if (redraw)
        reDraw(false);
}

void ParameterANY::SetValue(int64_t v) {
    mValue = v;
    // mValue is kept even where this test fails, so a value below Min is stored without a repaint.
    if (v >= Min && v != nValue) {
        nValue = v;
        reDraw(false);
    }
}

void ParameterANY::PutValue(int64_t v) {
    // Reported, not kept: the host shows what it takes through SetValue.
    if (v < Min || v > Max)
        return;
    emit ValueChanged(v);
    reDraw(false);
}

void ParameterANY::Increment(int64_t n) {
    // A button is on or off: a wheel step switches it, never past 1.
    const int64_t top = CntType == Button ? std::min<int64_t>(Max, 1) : Max;
    const int64_t v = std::clamp(mValue + n, Min, top);
    if (v == mValue)
        return;
    // nValue stays as it was, so the host's SetValue with the same number still passes its test
    // and repaints.
    mValue = v;
    emit ValueChanged(v);
}

void ParameterANY::Toggle() {
    mValue = mValue == 0 ? 1 : 0;
    emit ValueChanged(mValue);
}

void ParameterANY::reDraw(bool erase) {
    invalidate(erase);
}

float ParameterANY::Angle() const {
    if (Range == 0)
        return 0;
    // Equal to 290 * (mValue - Min) / Range: 64 in 0 to 127 gives about 146 degrees.
    return float(290.0 - (double(Range) - double(mValue - Min)) * double(float(290.0 / double(Range))));
}

double ParameterANY::ThumbTop() const {
    return Range == 0 ? 1 : double(Max - mValue) / double(Range) + 1;
}

// Turns a pointer position into a distance from Min; the caller adds Min. Angles run clockwise
// from straight down, so left is 90, up 180 and right 270. The 35 degrees on each side of the
// bottom are the gap in the scale: taking them off and clamping leaves 0 to 290. Straight up gives
// 145, which is 63 for a Range of 127.
int64_t ParameterANY::GetValueK(int64_t x, int64_t y) const {
    const int64_t c = width() / 2;
    if (x == c && y == c)
        return 0;
    float a = 0;
    const auto d = [&] { return float(std::atan(double(x - c) / double(y - c)) * 57.295828); };
    if (x > c)
        a = y < c ? 180 - d() : y == c ? 270 : 360 - d();
    else if (x == c)
        a = y < c ? 180 : 0;
    else
        a = y > c ? -d() : y == c ? 90 : 180 - d();
    const float f = std::clamp(a - 35.0f, 0.0f, 290.0f);
    return int64_t(std::trunc(double(f) * double(float(Range / 290.0f))));
}

// Row 7 stands for Max, and each pixel further down takes Range off. With 127 values over 144
// pixels, row 79 is 72 pixels down, or 63.5 values, floored to 63, which leaves 64. The result can
// lie outside the range, so the caller clamps it.
int64_t ParameterANY::GetValueV(int64_t p) const {
    return Max - int64_t(std::floor(std::trunc(double(p - 7)) * double(Range)));
}

bool ParameterANY::Event_MouseDown(int x, int y) {
    if (isContextualClick()) {
        emit Right_Click();
        return false;
    }
    // The press position decides the gesture: Event_MouseDrag and Event_MouseUp look at Cur_Y to
    // tell a grab of the control from a press on the value text.
    Cur_X = x;
    Cur_Y = y;
    switch (CntType) {
    case Button:
        Toggle();
        mDown = true;
        reDraw(false);
        return true;
    case Knob: {
        const int mode = Win_Manage_Module::Pref_Control[2];
        if (mode == 1)
            return true;
        if (mode != 0)
            return false;
        BackValue = mValue;
        sValue = y;
        return true;
    }
    case SliderV:
        if (y < KnTop)
            return false;
        if (y > KnTop + SliderZone)
            return true;
        reDraw(false);
        DownB = 1;
        return true;
    case Led: {
        // The box of the first red LED picture at KnLeft, KnTop, edges included.
        const auto& led = Visual_Par_Module::LedRd[0];
        const int w = led ? led->width() : 0;
        const int h = led ? led->height() : 0;
        if (x < KnLeft || x > KnLeft + w || y < KnTop || y > KnTop + h)
            return false;
        reDraw(false);
        return true;
    }
    case SliderH:
        if (x < KnLeft || y < KnTop)
            return false;
        reDraw(false);
        DownB = 1;
        return true;
    default:
        return false;
    }
}

void ParameterANY::Event_MouseDrag(int x, int y) {
    if (CntType == Knob && Cur_Y <= 63) {
        const int mode = Win_Manage_Module::Pref_Control[2];
        int64_t v = 0;
        if (mode == 0) {
            // Pixels per value step, more of them for small ranges. Upward and rightward movement
            // both add: from 64 with Max 127, 10 pixels up and 5 right give 79. Measuring from the
            // press keeps rounding from adding up.
            const double g = Max < 15 ? 15 : Max < 60 ? 2 : 1;
            v = BackValue - int64_t(std::trunc((y - sValue) / g)) + int64_t(std::trunc((x - Cur_X) / g));
            v = std::clamp(v, Min, Max);
            if (v == nValue || v == mValue)
                return;
        } else if (mode == 1) {
            v = std::clamp(GetValueK(x, y) + Min, Min, Max);
            if (v == nValue)
                return;
            const double m = double(Max + Min) / 2.0;
            // Stops a jump over the gap at the bottom: with 0 to 127 shown at 127, a pointer that
            // crosses to the other side reads near 0, below the middle of 63.5, and is ignored.
            if ((nValue == Max && double(v) < m) || (nValue == Min && double(v) > m))
                return;
        } else {
            return;
        }
        mValue = v;
        emit ValueChanged(v);
    } else if (CntType == SliderV && Cur_Y <= height() - 14) {
        const int64_t v = std::clamp(GetValueV(y - KnTop), Min, Max);
        if (v == nValue)
            return;
        mValue = v;
        emit ValueChanged(v);
    }
    // A held button reacts to no movement: it reports only its 0 or 1.
}

void ParameterANY::Event_MouseUp(int x, int y) {
    DownB = 0;
    if (CntType == Button) {
        mDown = false;
        reDraw(false);
    } else if (CntType == Knob) {
        if (Cur_Y >= 64 && y >= 64 && y < 76 && x > 0 && x < width())
            emit Pop_Cnt();
    } else if (CntType == SliderV) {
        if (Cur_Y > height() - 14 && y < height() && x > 0 && x < width())
            emit Pop_Cnt();
        reDraw(false);
    }
}

bool ParameterANY::Event_MouseWheel(int, int, int, int deltaY) {
    if (Index < 0)
        return false;
    const int s = Win_Manage_Module::Pref_Control[0];
    if (deltaY < 0)
        Increment(-s);
    else if (deltaY > 0)
        Increment(s);
    return false;
}

void ParameterANY::Event_Paint(Graphics& g) {
    if (!m_buff)
        Init();
    Repaint(m_buff->graphics());
    g.drawPicture(m_buff.get(), 0, 0);
}

void ParameterANY::Repaint(Graphics& g) {
    switch (CntType) {
    case Button: {
        // A press that switches the button off leaves it lit until the release, because mDown
        // counts too.
        const bool lit = mValue > 0 || mDown;
        VirtualControlSkin::PaintRubberKey(g, width(), lit, Caption,
                                           lit ? qRgb(0, 128, 255) : qRgb(160, 160, 160), 15);
        break;
    }
    case Knob:
        g.setForeColor(qRgb(21, 21, 21));
        g.fillRect(0, 0, width(), 50);
        AddedFun_Module::Paint_Knob(g, int(KnobType), int(KnLeft), 0, Angle());
        valueLab(g);
        break;
    case SliderV:
        paintSlider(g);
        if (const QString label = GetLabel ? GetLabel() : QString(); !label.isEmpty()) {
            g.setForeColor(qRgb(21, 21, 21));
            g.fillRect(0, 0, width(), 12);
            g.setTextFont(QStringLiteral("Arial"));
            g.setTextSize(11);
            g.setBold(true);
            g.setForeColor(LayParCaptionColor);
            g.drawString(label, (width() - g.stringWidth(label)) / 2, 10);
            g.setBold(false);
        }
        valueLab(g);
        break;
    default:
        break;
    }
}

void ParameterANY::paintSlider(Graphics& g) {
    const int zone = int(std::max<int64_t>(1, SliderZone));
    Picture area(36, zone);
    Graphics& a = area.graphics();
    a.setForeColor(SliderColor);
    a.fillRect(0, 0, 36, zone);
    a.drawPicture(Pictures::Suv_Area().get(), 11, 0);
    a.drawPicture(Pictures::SuvNQ2Tmb_V().get(), double(DownB + 1), ThumbTop() + double(DownB));
    g.drawPicture(&area, double(KnLeft), double(KnTop));
    paintMarks(g);
}

void ParameterANY::paintMarks(Graphics& g) {
    g.setForeColor(qRgb(191, 191, 191));
    const int X = int(KnLeft + 39);
    const float s = float(SliderZone - 22) / 8.0f;
    float y = float(KnTop + 7);
    for (int mark = 0; mark < 9; ++mark) {
        // Four of the marks get one extra pixel. With KnTop 14 and a zone of 160 the step is
        // 17.25, so the first mark is at 21, the middle one at 92 and the last at 163.
        if (mark > 0)
            y += s + (mark == 1 || mark == 4 || mark == 5 || mark == 8 ? 1.0f : 0.0f);
        if (mark == 0 || mark == 4 || mark == 8)
            g.fillRect(X - 1, y, 16, 2);
        else if (mark == 2)
            g.fillOval(X, int(y), 12, 1);
        else
            g.fillRect(X, y, 12, 1);
    }
}

void ParameterANY::valueLab(Graphics& g) {
    QString text = GetCaption ? GetCaption() : QString();
    if (text.isEmpty())
        text = QString::number(mValue);
    g.setForeColor(qRgb(0, 0, 0));
    g.fillRect(int((width() - 40) / 2), height() - 16, 40, 16);
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(int(LayParCntFontSize));
    g.setBold(false);
    g.setForeColor(LayParCntColor);
    g.drawString(text, (width() - g.stringWidth(text)) / 2.0, height() - 3);
}
