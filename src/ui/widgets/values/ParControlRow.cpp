/*
 * Draws a strip of equal cells whose controls share the shape CntType selects, and turns mouse,
 * wheel and key input into values. The owner fills in the public fields first and then calls
 * Initialize, which derives the layout and range factors that painting and hit testing rely on. A
 * press picks the control in CUR; drags and steps write mValue and emit ValueChanged, and the echo
 * through SetValue rebuilds the text and repaints the cell. nValue holds the last echoed value, so
 * it lags behind mValue until that echo arrives.
 */
#include "ui/widgets/values/ParControlRow.h"

#include "state/MacModule.h"
#include "state/Win_Manage_Module.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/WidgetProviders.h"
#include "ui/widgets/skin/AddedFun_Module.h"
#include "ui/widgets/skin/Graphics_Module.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/skin/Visual_Par_Module.h"

#include <algorithm>
#include <cmath>

namespace {

// Estimates 6 pixels per Latin-1 byte instead of measuring the font. In a width of 40, "-12 dB"
// starts at (40 - 36) / 2 = 2; a text wider than the space gets a negative start.
int64_t centredIn(int64_t width, const QString& text) {
    return static_cast<int64_t>(std::trunc((width - 6.0 * text.toLatin1().size()) / 2.0));
}

std::shared_ptr<Picture> ledPicture(int64_t v) {
    if (v < 0 || v > 1)
        return nullptr;
    if (auto led = Visual_Par_Module::LedRd[size_t(v)])
        return led;
    return v == 0 ? Pictures::iLedR0() : Pictures::iLedR1();
}

int ledHeight() {
    const auto led = ledPicture(0);
    return led ? led->height() : 10;
}

} // namespace

ParControlRow::ParControlRow(QWidget* parent) : Platform::Canvas(parent) {
    setMouseTracking(true);
    // -999 marks a text not built yet, so the first SetValue does not return early.
    nValue.fill(-999);
}

ParControlRow::~ParControlRow() = default;

// NumbOfControls is the index of the last control, not a count: 15 means the sixteen controls 0 to
// 15. The clamp keeps the loops and valid() inside the fixed arrays.
int64_t ParControlRow::lastControl() const {
    return std::clamp<int64_t>(NumbOfControls, 0, kSlots - 1);
}

void ParControlRow::labelPicture(int h) {
    if (HasBevel) {
        DrawBevel(int(ValueLabWidth), h);
        return;
    }
    // A window that does not answer MakeEraser still gets a label area.
    LabP = std::make_shared<Picture>(int(std::max<int64_t>(1, ValueLabWidth)), h);
    LabP->graphics().setForeColor(qRgb(0, 0, 0));
    LabP->graphics().fillRect(0, 0, double(ValueLabWidth), h);
    emit MakeEraser(int(ValueLabWidth), h);
}

// Needs CntType, CWidth, ValueLabWidth, Min, Max, Align and Caption set and the widget at its
// final height; call it again after changing one of them. Caption starts are estimates too: a
// CWidth of 60 and 6 bytes at 5 pixels give (60 - 30) / 2 = 15.
void ParControlRow::Initialize() {
    m_buffer = std::make_unique<Picture>(std::max(1, width()), std::max(1, height()));
    LayParCntColor = qRgb(0xE8, 0xE8, 0xE8);
    LayParLabColor = qRgb(0xBB, 0xF3, 0xFD);
    LayParCaptionColor = qRgb(0xCB, 0xCB, 0xCB);
    LayParCntFontSize = MacModule::MACX ? 10 : 11;
    nValue.fill(-999);
    const double n = Caption.toLatin1().size();
    switch (CntType) {
    case 0:
        DrawBevel(int(ValueLabWidth), 18);
        LabP->graphics().drawPicture(Pictures::SmallArr().get(), double(LabP->width() - 14), 5);
        CapLeft = static_cast<int64_t>(std::trunc((CWidth - 5.5 * n) / 2));
        break;
    case 1:
        SetMinMax(Min, Max, false);
        break;
    case 3:
        SetMinMax(Min, Max, false);
        labelPicture(14);
        KnLeft = (CWidth - 50) / 2;
        CapLeft = static_cast<int64_t>(std::trunc((CWidth - 5 * n) / 2));
        break;
    case 4:
        SetMinMax(Min, Max, false);
        // Set ahead of the SetMinMax below, which takes KnTop off the height to get the track
        // length.
        KnTop = 16;
        KnLeft = (CWidth - 19) / 2;
        SetMinMax(Min, Max, false);
        CapLeft = static_cast<int64_t>(std::trunc((CWidth - 5 * n) / 2));
        labelPicture(14);
        break;
    case 5:
        labelPicture(14);
        CapLeft = static_cast<int64_t>(std::trunc((CWidth - 5.5 * n) / 2));
        KnLeft = Align == 1 ? CWidth - ValueLabWidth : 0;
        if (Align == 0)
            KnTop = 13;
        else if (Align == 1)
            KnTop = 0;
        break;
    case 6:
        CapLeft = static_cast<int64_t>(std::trunc((CWidth - 5 * n) / 2));
        break;
    default:
        break;
    }
}

// Range depends on the type: for knobs (3) it is the span Max - Min, for sliders (4) the values
// per pixel of thumb travel. Type 1 ignores the arguments.
void ParControlRow::SetMinMax(int64_t min, int64_t max, bool redraw) {
    Min = min;
    Max = max;
    Offset = (CWidth / 2) - (ValueLabWidth / 2);
    switch (CntType) {
    case 1:
        Min = 0;
        Max = 1;
        break;
    case 3:
        Range = float(Max - Min);
        break;
    case 4: {
        SliderZone = height() - KnTop - 16;
        // With a height of 150 and KnTop 16 the track is 118 pixels and the travel 75, so 0..127
        // gives about 1.69 values per pixel. Without travel Range is 0, which has to be tested
        // before dividing by it.
        const int64_t travel = height() - KnTop - 59;
        Range = travel > 0 ? float(double(max - min) / double(travel)) : 0.0f;
        break;
    }
    default:
        break;
    }
    if (redraw)
        reDraw(false);
}

int64_t ParControlRow::shownValue(int64_t i) const {
    // Knobs and sliders show a value from outside their range at the range's
    // nearer end; a value box shows it as it is.
    if (CntType < 3 || CntType > 5)
        return mValue[size_t(i)];
    const int64_t top = dBt[size_t(i)] == 1 ? 100 : Max;
    return Min <= top ? std::clamp(mValue[size_t(i)], Min, top) : mValue[size_t(i)];
}

// Stores the owner's value as it is; the text is built from the clamped shownValue. Because the
// early return compares with nValue, an unchanged value costs no repaint, but a change of
// ParamType or dBt alone does not rebuild the text either.
void ParControlRow::SetValue(int64_t i, int64_t v) {
    if (!valid(i))
        return;
    mValue[size_t(i)] = v;
    if (nValue[size_t(i)] == v)
        return;
    nValue[size_t(i)] = v;
    v = shownValue(i);
    QString& text = ValueLabel[size_t(i)];
    switch (ParamType) {
    case 0:
        text = QString::number(v);
        break;
    case 1:
        text = QString::number(v) + QStringLiteral(" dB");
        break;
    case 2:
        // 96 stands for 0 dB: 90 reads "-6 dB", 100 reads "4 dB", and 0 reads "OFF".
        text = dBt[size_t(i)] == 0
                   ? (v == 0 ? QStringLiteral("OFF") : QString::number(v - 96) + QStringLiteral(" dB"))
                   : QString::number(v) + QStringLiteral(" %");
        break;
    case 3:
        if (v == -1)
            text = QStringLiteral("PRG");
        else if (CaptionType == 69)
            text = QString::number(v) + QStringLiteral("%");
        else
            text = QString::number(v - 96) + QStringLiteral(" dB");
        break;
    default:
        break;
    }
    reDrawRect(int(i * Cwspace), 0, int(Cwspace), height(), false);
}

// Announces a value without storing it: mValue and the text follow when the window echoes it
// through SetValue.
void ParControlRow::PutValue(int64_t i, int64_t v) {
    if (!valid(i) || v < Min || v > Max)
        return;
    emit ValueChanged(i, v);
    reDrawRect(int(i * Cwspace), 0, int(Cwspace), height(), false);
}

// A step past the end is dropped, not shortened: at 125 with Max 127, a step of 4 leaves 125.
// nValue stays untouched, so the echo through SetValue still finds a new value and rebuilds the
// text.
void ParControlRow::Increment(int64_t i, int64_t delta) {
    // Keys after a press in a gap have no control to act on.
    if (!valid(i))
        return;
    const int64_t v = mValue[size_t(i)] + delta;
    const int64_t top = dBt[size_t(i)] == 1 ? 100 : Max;
    if (v < Min || v > top || v == mValue[size_t(i)])
        return;
    mValue[size_t(i)] = v;
    if (CntType != -1)
        emit ValueChanged(i, v);
    reDraw(false);
}

// With Cwspace 60, x = 130 is 10 pixels into cell 2 and gives 2, while x = 125 is 5 pixels in,
// within the 8-pixel gap, and gives -1.
int64_t ParControlRow::FindIndex(int x) const {
    if (Cwspace <= 0 || x < 0)
        return -1;
    const int64_t q = x / Cwspace;
    if (x - q * Cwspace < 8 || q > lastControl())
        return -1;
    return q;
}

// Turns a point relative to the cell into an angle that is 0 straight below the centre and grows
// clockwise: 90 left, 180 above, 270 right. Taking off 35 degrees and limiting the rest to 290
// leaves a dead zone at the bottom. Straight above gives 180 - 35 = 145, half the sweep, so a
// Range of 127 yields 63. The result is an offset to which the caller adds Min.
int64_t ParControlRow::GetValueK(int64_t i, int64_t x, int64_t y) const {
    const int64_t c = static_cast<int64_t>(std::trunc(CWidth / 2.0));
    if (x == c && y == c)
        return 0;
    const auto t = [&] { return static_cast<float>(std::atan(double(x - c) / double(y - c)) * 57.295828); };
    float g = 0;
    if (x > c)
        g = y < c ? 180 - t() : y == c ? 270 : 360 - t();
    else if (x == c)
        g = y < c ? 180 : 0;
    else
        g = y > c ? -t() : y == c ? 90 : 180 - t();
    g = std::clamp(g - 35.0f, 0.0f, 290.0f);
    const float f = valid(i) && dBt[size_t(i)] == 1 ? 100.0f / 290.0f : Range / 290.0f;
    return static_cast<int64_t>(std::trunc(g * f));
}

// Reverses the thumb position of paintOne, with y counted from the top of the track. For Max 127
// and Range 1.69, y = 30 gives trunc(9.5) = 9 pixels, floor(15.2) = 15 and so 112. Points beyond
// the ends give values outside the range, which the caller clamps.
int64_t ParControlRow::GetValueV(int64_t y) const {
    return Max - static_cast<int64_t>(std::floor(std::trunc(y - 20.5) * double(Range)));
}

bool ParControlRow::Event_MouseDown(int x, int y) {
    CUR = FindIndex(x);
    if (CUR < 0)
        return false;
    const size_t i = size_t(CUR);
    switch (CntType) {
    case 0:
        if ((Align == 0 && y < 14) || (Align == 1 && x < width() - (LabP ? LabP->width() : 0)))
            return false;
        emit ShowMenu();
        return false;
    case 1:
        return x >= KnLeft && y >= KnTop && y <= KnTop + ledHeight();
    case 3:
    case 6: {
        // A press on the effect name must not turn the knob: ClickFX blocks the drag, and the
        // release emits Click_FX if it is on the name too.
        if (ifAux == 13 && y >= 14 && y <= 22) {
            ClickFX = true;
            return true;
        }
        const int mode = Win_Manage_Module::Pref_Control[2];
        if (mode == 1)
            return true;
        if (mode == 0) {
            // Mode 0 turns relative to the press and needs its start point and value; mode 1 reads
            // the pointer's angle instead.
            Cur_X = x;
            Cur_Y = y;
            BackValue[i] = mValue[i];
            return true;
        }
        return false;
    }
    case 4: {
        if (y < KnTop || y > KnTop + SliderZone)
            return false;
        if (isContextualClick()) {
            // p is the thumb's position as paintOne works it out. With KnTop 16 and the value at
            // Max, p is 17, so a contextual click at y = 38 lowers the value and one at y = 37
            // would raise it.
            const int64_t p =
                KnTop +
                static_cast<int64_t>(std::trunc(Range == 0 ? 1.0 : (Max - mValue[i]) / double(Range) + 1));
            Increment(CUR, y >= p + 20.5 ? -1 : 1);
            return false;
        }
        reDraw(false);
        DownB = 1;
        return true;
    }
    case 5:
        if ((Align == 0 && y > KnTop) || (Align == 1 && x > KnLeft)) {
            BackValue[i] = mValue[i];
            KnobIndex = x;
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Leaves nValue alone, so a listener that answers with SetValue(v) still gets the new text and the
// repaint, which do not happen here. CUR must be valid.
void ParControlRow::accept(int64_t v) {
    if (v == nValue[size_t(CUR)])
        return;
    mValue[size_t(CUR)] = v;
    emit ValueChanged(CUR, v);
}

void ParControlRow::Event_MouseDrag(int x, int y) {
    if (!valid(CUR))
        return;
    const size_t i = size_t(CUR);
    const bool percent = dBt[i] == 1;
    switch (CntType) {
    case 3: {
        if (ClickFX)
            return;
        const int mode = Win_Manage_Module::Pref_Control[2];
        if (mode == 1) {
            int64_t v = GetValueK(CUR, x - Cwspace * CUR, y - ifAux) + Min;
            const int64_t lo = percent ? 0 : Min, hi = percent ? 100 : Max;
            v = std::clamp(v, lo, hi);
            const double mid = (lo + hi) / 2.0;
            // A knob at one end ignores values beyond the middle, so crossing the dead zone does
            // not flip it: at 127 of 0..127 a result of 0 lies below 63.5 and is dropped.
            if (v == nValue[i] || (nValue[i] == hi && double(v) < mid) ||
                (nValue[i] == lo && double(v) > mid))
                return;
            accept(v);
        } else if (mode == 0) {
            // Small ranges need more pixels per step. Up and right raise the value: from 64, 10
            // pixels up and 5 right at one pixel per step give 64 - (-10 - 5) = 79. The axes are
            // truncated separately, so at 15 per step 14 pixels on both change nothing.
            const int64_t d = Max < 15 ? 15 : Max < 60 ? 2 : 1;
            int64_t v = BackValue[i] - (int64_t(std::trunc(double(y - Cur_Y) / d)) +
                                        int64_t(std::trunc(double(-(x - Cur_X)) / d)));
            if (percent)
                v = v > Max ? 100 : v < Min ? 0 : v;
            else
                v = std::clamp(v, Min, Max);
            if (v == mValue[i])
                return;
            accept(v);
        }
        return;
    }
    case 4:
        accept(std::clamp(GetValueV(y - KnTop), Min, Max));
        return;
    case 5:
        // Two pixels per value: from 50, a move of 7 to the right gives trunc(53.5) = 53.
        accept(std::clamp(static_cast<int64_t>(std::trunc(BackValue[i] - (KnobIndex - x) / 2.0)), Min, Max));
        return;
    default:
        return;
    }
}

void ParControlRow::Event_MouseUp(int x, int y) {
    DownB = 0;
    switch (CntType) {
    case 3:
    case 6:
        if (ifAux == 13 && y >= 14 && y <= 22 && ClickFX && valid(CUR))
            emit Click_FX(CUR);
        break;
    case 1:
        // The LED switches on release, and a release outside this area leaves the value alone.
        if (x < KnLeft || y < KnTop || y > KnTop + ledHeight())
            reDraw(false);
        else if (valid(CUR))
            Increment(CUR, mValue[size_t(CUR)] < 1 ? 1 : -1);
        break;
    case 4:
        reDraw(false);
        break;
    default:
        break;
    }
    ClickFX = false;
}

void ParControlRow::Event_MouseMove(int x, int y) {
    // Remembered for the wheel handler, which finds its control from msX.
    msX = x;
    msY = y;
    const int64_t i = FindIndex(x);
    if (valid(i)) {
        IndexShown = i;
        emit Pop_Cnt(i);
    }
}

bool ParControlRow::Event_MouseWheel(int, int, int, int dy) {
    if (Index == -1)
        return false;
    CUR = FindIndex(msX);
    if (CUR < 0 || dy == 0)
        return false;
    const int64_t s = Win_Manage_Module::Pref_Control[0] == 0 ? 1 : Win_Manage_Module::Pref_Control[0];
    Increment(CUR, dy < 0 ? -s : s);
    return false;
}

bool ParControlRow::Event_KeyDown(const QString& key) {
    if (key.isEmpty() || CntType < 1 || CntType > 4)
        return false;
    const ushort code = key.at(0).unicode();
    if (code == 28 || code == 30)
        Increment(CUR, -1);
    else if (code == 29 || code == 31)
        Increment(CUR, 1);
    return false;
}

void ParControlRow::reDraw(bool eraseBackground) {
    invalidate(eraseBackground);
}

void ParControlRow::reDrawRect(int x, int y, int w, int h, bool eraseBackground) {
    invalidateRect(x, y, w, h, eraseBackground);
}

// ---- Drawing ----------------------------------------------------------------

void ParControlRow::DrawBevel(int w, int h) {
    LabP = Graphics_Module::DrawValuePlate(w, h);
}

void ParControlRow::Event_Paint(Graphics& g) {
    // Follows a resize and also covers a paint before Initialize has made the buffer.
    if (!m_buffer || m_buffer->width() != width() || m_buffer->height() != height())
        m_buffer = std::make_unique<Picture>(std::max(1, width()), std::max(1, height()));
    DrawALL(m_buffer->graphics());
    g.drawPicture(m_buffer.get(), 0, 0);
}

void ParControlRow::DrawALL(Graphics& g) {
    const int W = width(), H = height();
    g.setTextFont(QStringLiteral("Arial"));
    g.drawPicture(Pictures::BlackBrushedAluminum().get(), 0, 0);
    for (int64_t i = 0; i <= lastControl(); ++i)
        paintOne(g, i);
    const auto line = [&](double x) { g.drawLine(x, 0, x, H); };
    g.setForeColor(qRgb(0, 0, 0));
    for (int64_t i = 0; i <= lastControl(); ++i)
        line(double(i * Cwspace - 3));
    g.setForeColor(qRgb(0x64, 0x64, 0x64));
    for (int64_t i = 0; i <= lastControl(); ++i)
        line(double(i * Cwspace - 4));
    g.setForeColor(qRgb(0x5B, 0x5B, 0x5B));
    // Runs one cell further than the loops above to close the last cell on its right.
    for (int64_t i = 1; i <= lastControl() + 1; ++i)
        line(double(i * Cwspace - 2));
    g.drawLine(0, 0, 0, H);
    if (HasBottom)
        g.drawLine(0, H - 1, W, H - 1);
    if (HadTop)
        g.drawLine(0, 0, W, 0);
}

void ParControlRow::paintOne(Graphics& g, int64_t i) {
    const size_t k = size_t(i);
    const double L = double(i * Cwspace);
    // Caption.
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(11);
    g.setBold(false);
    g.setForeColor(LayParCaptionColor);
    if (CntType == 1) {
        if (Align == 0)
            g.drawString(Caption, L + double(CapLeft), 8);
        else if (Align == 1)
            g.drawString(Caption, L + double(CapLeft), double(KnTop + 5));
    } else {
        g.drawString(Caption, L + double(CapLeft), 11);
    }
    const auto effectCaption = [&] {
        if (ifAux < 1 || !hasFx)
            return;
        // Composed in a picture of its own, so a long name is cut at 54 pixels instead of running
        // into the next cell.
        Picture fx(54, 12);
        Graphics& f = fx.graphics();
        f.drawPicture(Pictures::MixChanFX().get(), 0, 0);
        f.setTextSize(9);
        f.setForeColor(qRgb(0, 0, 0));
        const WidgetStore* store = WidgetProviders::Store;
        if (const auto name = store ? store->Name(WidgetStore::Kind::Chain, FXVal[k]) : std::nullopt)
            f.drawString(QString::fromLatin1(*name), 3, 9);
        g.drawPicture(&fx, L, 13);
    };
    const auto valueText = [&](double x, double base) {
        g.setTextSize(int(LayParCntFontSize));
        g.setForeColor(LayParCntColor);
        g.drawString(ValueLabel[k], x + double(centredIn(ValueLabWidth, ValueLabel[k])), base);
    };
    const int labW = LabP ? LabP->width() : int(ValueLabWidth);
    const int labH = LabP ? LabP->height() : 14;
    switch (CntType) {
    case 0:
        g.setTextSize(11);
        g.setForeColor(LayParLabColor);
        if (Align == 0) {
            g.drawPicture(LabP.get(), L, 14);
            g.drawString(ValueLabel[k], L + 5, 27);
        } else if (Align == 1) {
            const double px = L + double(CWidth - labW);
            g.drawPicture(LabP.get(), px, 0);
            g.drawString(ValueLabel[k], px + 5, 13);
        }
        break;
    case 1:
        g.drawPicture(ledPicture(mValue[k]).get(), L + 19, double(KnTop));
        break;
    case 3: {
        effectCaption();
        const int64_t v = shownValue(i);
        const float a = dBt[k] == 1  ? 290.0f - float(100 - v) * 2.9f
                        : Range == 0 ? 0.0f
                                     : 290.0f - (Range - float(v - Min)) * (290.0f / Range);
        AddedFun_Module::Paint_Knob(g, int(KnobType), int(L + KnLeft), int(ifAux + 14), a);
        const double px = L + std::trunc((CWidth - labW) / 2.0), py = double(ifAux + 60);
        // Restores the background from the same spot of the metal picture, so the texture lines
        // up; LabP gives just the size here.
        g.drawPicture(Pictures::BlackBrushedAluminum().get(), px, py, labW, labH, px, py, labW, labH);
        valueText(L + double(Offset), double(ifAux + 72));
        break;
    }
    case 4: {
        if (SliderZone > 0) {
            Picture track(19, int(SliderZone));
            Graphics& t = track.graphics();
            t.setForeColor(SliderColor);
            t.fillRect(0, 0, 19, double(SliderZone));
            for (int64_t y = 20; y <= SliderZone - 20; ++y)
                t.drawPicture(Pictures::slidVP_C().get(), 7, double(y));
            t.drawPicture(Pictures::slidVP_T().get(), 7, 15);
            t.drawPicture(Pictures::slidVP_B().get(), 7, double(SliderZone - 20));
            // The thumb sits (Max - value) / Range pixels down, shifted by one while pressed. With
            // Range 1.69, the value 0 of 0..127 lies at 75 + 1 = 76.
            const double ty = Range == 0 ? 1 + DownB : (Max - shownValue(i)) / double(Range) + 1 + DownB;
            t.drawPicture(Pictures::slidVPX().get(), double(DownB + 1), ty);
            g.drawPicture(&track, L + double(KnLeft), double(KnTop));
            const double x0 = L + double(KnLeft + 19);
            const int64_t y0 = static_cast<int64_t>(std::trunc(KnTop + 23.5));
            // Sixteen steps share the track less 40 pixels: 118 gives 78 / 16 = 4.875 pixels
            // between marks.
            const float s = float(SliderZone - 40) / 16.0f;
            const auto mark = [&](int j, int len) { g.drawLine(x0, y0 + j * s, x0 + len, y0 + j * s); };
            g.setForeColor(qRgb(0xE0, 0xE0, 0xE0));
            for (int j = 1; j <= 14; ++j)
                mark(j, 3);
            for (int j : {0, 4, 12, 15})
                mark(j, 6);
            g.setForeColor(qRgb(0xFF, 0xA7, 0x4F));
            mark(8, 6);
        }
        g.drawPicture(LabP.get(), L + (CWidth - labW) / 2.0, double(height() - 15));
        valueText(L + double(Offset), double(height() - 4));
        break;
    }
    case 5:
        g.drawPicture(LabP.get(), L + double(KnLeft), double(KnTop + 2));
        valueText(L + double(KnLeft), double(KnTop + 13));
        break;
    case 6:
        effectCaption();
        break;
    default:
        break;
    }
}
