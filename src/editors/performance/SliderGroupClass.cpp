/*
 * Shows one bar per step and turns drags and wheel turns into values. Initialize derives the scale
 * from Min, Max and the height and draws the grid into an image; PaintStep then draws single tiles
 * over it, and paintEvent only copies the result. Value is the shared state: the host writes it
 * through SetValue, while user edits also emit ValueChanged. After a change of Min, Max or height,
 * Initialize has to run before bars are painted, because both drawing and dragging use ScaleY.
 */
#include "editors/performance/SliderGroupClass.h"

#include "state/Win_Manage_Module.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

SliderGroupClass::SliderGroupClass(QWidget* parent) : Platform::Canvas(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SliderGroupClass::Event_Open() {
    Initialize();
}

int SliderGroupClass::shownStep(int x) const {
    // With a StepSize of 21, x = 50 gives step 2. The inner max keeps the clamp's bounds in order
    // even when Cols is 0.
    return std::clamp(int(std::trunc(double(x) / StepSize)), 0, std::max(0, Cols - 1));
}

void SliderGroupClass::Initialize() {
    Range = float(Max - Min);
    // Pixels per unit of value: a height of 127 over a range of 254 gives 0.5. An empty range
    // falls back to 1 instead of dividing by zero.
    ScaleY = Range > 0 ? float(height() / double(Range)) : 1.0f;
    const int w = std::max(1, width());
    const int h = std::max(1, height());
    // The new image holds just background and grid; the bars are left to PaintMe.
    m_gg = QImage(w, h, QImage::Format_RGB32);
    m_gg.fill(ColorBackG);
    X_From = 0;
    X_To = Cols - 1;
    QPainter p(&m_gg);
    p.setPen(ColorGrid);
    for (int i = 0; i < kMaxSteps; ++i)
        p.drawLine(i * StepSize, 0, i * StepSize, h);
    p.drawLine(0, h / 2, w, h / 2);
    p.setPen(ColorGrid2);
    for (int i = 0; i <= kMaxSteps; i += 8)
        p.drawLine(i * StepSize, 0, i * StepSize, h);
}

void SliderGroupClass::Resized() {
    Initialize();
}

void SliderGroupClass::PaintMe() {
    for (int i = 0; i < Cols; ++i)
        PaintStep(i);
}

void SliderGroupClass::PaintStep(int step) {
    if (step < 0 || step >= kMaxSteps || m_gg.isNull())
        return;
    const int64_t v = Value[size_t(step)];
    const int h = m_gg.height();
    // Minus the bar's height above the bottom edge. With Min = -127, ScaleY = 0.5 and a value of
    // 27 this is -77; in a 127 pixel high image the bipolar branch turns it into e = -13, a bar 13
    // pixels up from the centre.
    const int yo = int(std::trunc(double(ScaleY) * double(Min - v)));
    const int x = int(std::trunc(step * StepSize + (StepSize - SliderWd) / 2.0));
    QPainter p(&m_gg);
    if (Min < 0) {
        const bool outside = step < X_From || step > X_To;
        p.fillRect(x, 0, SliderWd, h, outside ? ColorBackSel : ColorBackG);
        const int centre = h / 2;
        // A value below Min gets no bar, just a line at the centre.
        if (v < Min) {
            p.setPen(ColorGrid);
            p.drawLine(x, centre, x + SliderWd - 1, centre);
        } else {
            // A value of 1 shows one pixel above the centre at every zoom.
            const int e = v == 1 ? -1 : int(std::trunc(h / 2.0 + yo));
            const QRect bar = e < 0 ? QRect(x, centre + e, SliderWd, -e) : QRect(x, centre, SliderWd, e);
            p.fillRect(bar, ColorFore);
        }
    } else {
        p.fillRect(x, 0, SliderWd, h, ColorBackG);
        const int top = h + yo;
        if (top < h) {
            p.fillRect(x, top, SliderWd, h - top, ColorFore);
            p.setPen(Qt::black);
            // The outline is taller than the image, so its bottom edge falls outside and only the
            // top and sides show.
            p.drawRect(x, top, SliderWd - 1, h + 2);
        }
    }
    reDraw(false);
}

void SliderGroupClass::SetValue(int step, int64_t value) {
    if (step < 0 || step >= kMaxSteps)
        return;
    Value[size_t(step)] = value;
    PaintStep(step);
}

void SliderGroupClass::Increment(int step, int64_t delta) {
    if (step < 0 || step >= Cols)
        return;
    const int64_t v = std::clamp(Value[size_t(step)] + delta, Min, Max);
    if (v == Value[size_t(step)])
        return;
    SetValue(step, v);
    emit ValueChanged(step, v);
}

void SliderGroupClass::ChangeCols(int count) {
    Cols = std::clamp(count, 1, kMaxSteps);
    PaintMe();
    resize(Cols * StepSize, height());
    X_From = 0;
    X_To = Cols - 1;
}

void SliderGroupClass::SetToFrom(int from, int to) {
    X_From = from;
    X_To = to;
    // The background colour is part of each tile, so a new span needs every shown step drawn
    // again.
    PaintMe();
}

void SliderGroupClass::reDraw(bool eraseBackground) {
    invalidate(eraseBackground);
}

void SliderGroupClass::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (m_gg.size() != size())
        p.fillRect(rect(), ColorBackG);
    p.drawImage(0, 0, m_gg);
}

bool SliderGroupClass::Event_MouseDown(int x, int) {
    // With grmode 0 the drag keeps editing the slider chosen here, however far the pointer moves
    // sideways.
    Cur_Slid = shownStep(x);
    return true;
}

void SliderGroupClass::Event_MouseDrag(int x, int y) {
    // Free hand follows the pointer, but only over the steps of the pattern.
    if (grmode == 1)
        Cur_Slid = shownStep(x);
    if (ScaleY <= 0)
        return;
    // The inverse of the drawing scale: with a range of 254, Min = -127 and ScaleY = 0.5, y = 50
    // gives 154 - 127 = 27. The clamp catches pointers above or below the widget.
    const int64_t v = std::clamp(int64_t(std::trunc(double(Range) - y / double(ScaleY))) + Min, Min, Max);
    if (v == Value[size_t(Cur_Slid)])
        return;
    // Stored before the signal, so a receiver that reads Value already finds the new number.
    Value[size_t(Cur_Slid)] = v;
    emit ValueChanged(Cur_Slid, v);
    PaintStep(Cur_Slid);
}

void SliderGroupClass::Event_MouseMove(int x, int) {
    emit MouseMoveAct(shownStep(x));
}

bool SliderGroupClass::Event_MouseWheel(int x, int, int, int dy) {
    const int64_t w = Win_Manage_Module::Pref_Control[0];
    if (dy > 0)
        Increment(shownStep(x), w);
    else if (dy < 0)
        Increment(shownStep(x), -w);
    return false;
}
