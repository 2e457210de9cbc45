/*
 * Implements a horizontal step scroller and a small level bar. In the scroller, end presses,
 * drags, wheel turns and a shrinking maximum all go through ScrollSetLeft, which limits the
 * position, stores it and emits Scroll_SetLeft only on a change. ScrollDown carries the decision
 * of a press over to the drags that follow it.
 */
#include "editors/performance/StepScroll_Class.h"

#include "platform/Graphics.h"

#include <algorithm>
#include <cmath>

StepScroll_Class::StepScroll_Class(QWidget* parent) : Platform::Canvas(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

StepScroll_Class::~StepScroll_Class() = default;

void StepScroll_Class::setSeq_Length(int length, int maximum) {
    if (length == SeqLen && maximum == Scroll_Max)
        return;
    SeqLen = length;
    Scroll_Max = maximum;
    Scroll_Visible = Scroll_Max > 0;
    // Scroll_Max is already the new one here, so the position is pulled back inside it and
    // listeners are told.
    if (Step_Left > std::max(0, Scroll_Max))
        ScrollSetLeft(Scroll_Max);
    invalidate();
}

void StepScroll_Class::ResizeMe(int w) {
    resize(w, height());
}

float StepScroll_Class::scUnit() const {
    // Pixels per position, with the 24 pixel thumb taken off: a width of 224 and a maximum of 9
    // give 20.
    return float(width() - 24) / float(Scroll_Max + 1);
}

void StepScroll_Class::ScrollSetLeft(int position) {
    // The outer max comes last so that a negative Scroll_Max still yields 0.
    position = std::max(0, std::min(position, Scroll_Max));
    if (position == Step_Left)
        return;
    Step_Left = position;
    emit Scroll_SetLeft(position);
    invalidate();
}

void StepScroll_Class::ScrollDraw(Graphics& g) {
    const int w = width();
    g.setForeColor(qRgb(0x2A, 0x2A, 0x2A));
    g.fillRect(0, 0, w, height());
    Scroll_Visible = Scroll_Max > 0;
    if (!Scroll_Visible)
        return;
    g.setForeColor(qRgb(0x52, 0x52, 0x52));
    g.fillRoundRect(0, 2, w, 14, 5, 5);
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(12);
    g.setBold(true);
    g.setForeColor(qRgb(0xFF, 0xFF, 0xFF));
    g.drawString(QStringLiteral("-"), 6, 12);
    g.drawString(QStringLiteral("+"), w - 12, 14);
    g.setForeColor(qRgb(0x73, 0x73, 0x73));
    // The last position is set flush right: at width 224 and maximum 9 the unit alone would put
    // the thumb at 180 instead of 200.
    const double x = Step_Left >= Scroll_Max ? w - 24 : double(scUnit()) * Step_Left;
    g.fillRoundRect(int(x), 2, 24, 14, 5, 5);
}

void StepScroll_Class::Event_Paint(Graphics& g) {
    ScrollDraw(g);
}

bool StepScroll_Class::Event_MouseDown(int x, int) {
    ScrollDown = false;
    // At position 0 the thumb covers this end, so the press falls through and can start a drag.
    if (x <= 23 && Step_Left > 0) {
        ScrollSetLeft(Step_Left - 1);
        return false;
    }
    if (x > width() - 24) {
        ScrollSetLeft(Step_Left + 1);
        return false;
    }
    ScrollDown = Scroll_Visible;
    return ScrollDown;
}

void StepScroll_Class::Event_MouseDrag(int x, int) {
    if (!ScrollDown)
        return;
    const float u = scUnit();
    // With a unit of 20, x = 100 selects position 5. A bar no wider than the thumb has no positive
    // unit and selects 0.
    ScrollSetLeft(u > 0 ? int(std::trunc(x / u)) : 0);
}

bool StepScroll_Class::Event_MouseWheel(int, int, int, int dy) {
    if (dy < 0)
        ScrollSetLeft(Step_Left - 1);
    else if (dy > 0)
        ScrollSetLeft(Step_Left + 1);
    return false;
}

ccIndClass::ccIndClass(QWidget* parent) : Platform::Canvas(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ccIndClass::setValue(int value) {
    if (value == Value)
        return;
    Value = value;
    invalidate();
}

void ccIndClass::Event_Paint(Graphics& g) {
    const int w = width(), h = height();
    g.setForeColor(qRgb(0x62, 0x62, 0x62));
    g.drawRect(0, 0, w, h);
    g.setForeColor(qRgb(0x1A, 0x1A, 0x1A));
    g.fillRect(1, 1, 2, h - 2);
    // The unlit part above the level: at a height of 66, a value of 96 leaves 16 pixels dark and
    // lights 48. The clamp limits the drawing, not the stored Value.
    const float y = float(128 - std::clamp(Value, 0, 128)) * (float(h - 2) / 128.0f);
    g.setForeColor(qRgb(0xC4, 0xC4, 0xC4));
    g.fillRect(1, y, 2, (h - 2) - y);
}
