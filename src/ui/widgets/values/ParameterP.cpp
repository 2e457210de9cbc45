/*
 * Runs a vertical wheel whose thumb position maps linearly onto Min..Max. Drags, the mouse wheel
 * and two key codes all end in a new Value and a ValueChanged event, while mValue holds the value
 * last painted so that repeats are dropped. Range, in value units per pixel of thumb travel, links
 * painting and dragging; it comes from the height, so SetMinMax has to run again after a resize.
 */
#include "ui/widgets/values/ParameterP.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/skin/Pictures.h"

#include <cmath>

ParameterP::ParameterP(QWidget* parent) : Platform::Canvas(parent) {}

void ParameterP::Event_Open() {
    // SetValue paints nothing below 0, so -99 matches no painted value and the first real one is
    // drawn.
    mValue = -99;
    Value = Min;
    if (isWheel()) {
        // Without the body picture the wheel keeps its laid-out size.
        if (const auto body = Pictures::SliderVBlue())
            resize(body->width(), body->height());
    }
    // Comes after the resize, because the travel is measured from the final height.
    SetMinMax(Min, Max);
}

void ParameterP::SetMinMax(int64_t min, int64_t max) {
    Min = min;
    Max = max;
    Offset = (width() / 2) - (ValueLabWidth / 2);
    if (isWheel()) {
        const auto thumb = Pictures::ThumbBlue();
        const int travel = height() - (thumb ? thumb->height() : 0);
        // A control no taller than its thumb has no travel: no range to divide.
        Range = travel > 0 ? float(double(Max - Min) / travel) : 0.0f;
    }
    if (CntType == 31)
        SetValue(64);
}

void ParameterP::Increment(int64_t step) {
    const int64_t n = Value + step;
    // A step past either end is dropped whole, not shortened: at 126 with Max 127, a step of 2
    // changes nothing.
    if (n < Min || n > Max || n == mValue)
        return;
    Value = n;
    emit ValueChanged();
    if (isWheel())
        SetValue(Value);
}

void ParameterP::Repaint() {
    reDraw(false);
}

void ParameterP::SetValue(int64_t v) {
    Value = v;
    // A negative value is kept in Value but not painted, and mValue stays as it was.
    if (v >= 0 && v != mValue && isWheel()) {
        mValue = v;
        reDraw(false);
    }
}

void ParameterP::reDraw(bool eraseBackground) {
    invalidate(eraseBackground);
}

void ParameterP::PaintVertic(Graphics& g) {
    Picture buffer(width(), height());
    if (isWheel()) {
        Graphics& b = buffer.graphics();
        b.drawPicture(Pictures::SliderVBlue().get(), 0, 0);
        // The inverse of the drag: Max puts the thumb at the top, Min at the end of its travel.
        const double y = Range != 0 ? double(Max - Value) / Range : 0.0;
        b.drawPicture(Pictures::ThumbBlue().get(), 4, y);
    }
    g.drawPicture(&buffer, 0, 0);
}

void ParameterP::Event_Paint(Graphics& g) {
    PaintVertic(g);
}

bool ParameterP::Event_MouseDown(int, int) {
    return isWheel();
}

void ParameterP::Event_MouseDrag(int, int y) {
    if (!isWheel())
        return;
    // The pointer is taken as 10 pixels below the thumb's top edge.
    const int t = qMax(y - 10, 0);
    // With Max 127 and Range 1.5, y = 30 gives t = 20 and so 127 - 30 = 97.
    int64_t v = Max - int64_t(std::floor(t * double(Range)));
    if (v > Max)
        v = Max;
    if (v < Min)
        v = Min;
    if (v == mValue)
        return;
    SetValue(v);
    emit ValueChanged();
}

void ParameterP::Event_MouseUp(int x, int y) {
    emit MouseUp(x, y);
}

bool ParameterP::Event_MouseWheel(int, int, int, int dy) {
    if (const int step = Global_Module::WheelStep(dy))
        Increment(step);
    return false;
}

bool ParameterP::Event_KeyDown(const QString& key) {
    const int code = key.at(0).unicode();
    if (code == 31) {
        Increment(-1);
        return true;
    }
    if (code == 30) {
        Increment(1);
        return true;
    }
    return false;
}
