/*
 * Turns pointer positions into whole values and draws the thumb from the stored value. Range, the
 * value units per pixel, ties the two together: GetValueS multiplies by it and thumbX divides by
 * it. It is worked out only when a limit is set, so the width has to be final before the last
 * setMin or setMax. Drags and steps emit Change, while setValue just stores and repaints.
 */
#include "ui/widgets/values/HSlider.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/skin/Pictures.h"

#include <cmath>

HSlider::HSlider(QWidget* parent) : Platform::Canvas(parent) {}

void HSlider::updateRange() {
    // Taken at this moment: a later change of width keeps the old range.
    const int travel = width() - 14;
    // At a width of 114 and limits 0 to 100, travel is 100 and Range is 1. A slider too narrow for
    // any travel gets 0, which thumbX tests before dividing.
    Range = travel > 0 ? float(double(mMax - mMin) / travel) : 0.0f;
}

void HSlider::setMax(int64_t max) {
    mMax = max;
    updateRange();
}

void HSlider::setMin(int64_t min) {
    mMin = min;
    updateRange();
}

void HSlider::setValue(int64_t v) {
    if (v < mMin)
        v = mMin;
    if (v > mMax)
        v = mMax;
    mValue = v;
    reDraw(false);
}

void HSlider::SetValue(int64_t v) {
    setValue(v);
}

void HSlider::reDraw(bool eraseBackground) {
    invalidate(eraseBackground);
}

// Not clamped: with Range 1 and Min 0, x = 56 gives 50 but x = 5 gives -1, so the drag handler
// limits the result itself.
int64_t HSlider::GetValueS(int x) const {
    return int64_t(std::floor((x - 6) * double(Range))) + mMin;
}

double HSlider::thumbX() const {
    return Range != 0 ? double(mValue - mMin) / Range + 1 : 1.0;
}

// A step that would pass a limit is dropped, not shortened: from 98 with a maximum of 100, a step
// of 5 does nothing.
void HSlider::Increment(int64_t step) {
    const int64_t n = Value() + step;
    if (n < Min() || n > Max() || n == mValue)
        return;
    setValue(n);
    emit Change(Value());
}

bool HSlider::Event_MouseDown(int x, int) {
    if (!isContextualClick())
        return true;
    const int c = int(thumbX());
    Increment(x < c + 6 ? -1 : 1);
    return false;
}

void HSlider::Event_MouseDrag(int x, int) {
    int64_t v = GetValueS(x);
    if (v > mMax)
        v = mMax;
    if (v < mMin)
        v = mMin;
    if (v == nValue)
        return;
    // Change goes out before the value is stored, so a receiver has to use the argument, as
    // Value() still holds the old one. Increment does it the other way round.
    nValue = v;
    emit Change(v);
    setValue(v);
}

bool HSlider::Event_MouseWheel(int, int, int, int dy) {
    if (const int step = Global_Module::WheelStep(dy))
        Increment(step);
    return false;
}

void HSlider::PaintSlidH(Graphics& g) {
    const int W = width(), H = height();
    Picture buffer(W, H);
    Graphics& b = buffer.graphics();
    b.setForeColor(qRgb(36, 31, 28));
    b.fillRect(0, 0, W, H);
    b.setForeColor(qRgb(70, 62, 64));
    b.drawLine(1, 0, W - 2, 0);
    b.drawLine(0, 1, 0, H - 2);
    b.drawLine(8, H / 2.0, W - 10, H / 2.0);
    b.setForeColor(qRgb(118, 103, 107));
    b.drawLine(1, H - 1, W - 2, H - 1);
    b.drawLine(W - 1, 1, W - 1, H - 2);
    b.drawPicture(Pictures::slidTinyH().get(), thumbX(), 1);
    g.drawPicture(&buffer, 0, 0);
}

void HSlider::Event_Paint(Graphics& g) {
    PaintSlidH(g);
}
