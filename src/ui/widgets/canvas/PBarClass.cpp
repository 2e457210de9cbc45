/*
 * Builds up a trail of segments in an off-screen picture and copies it to the bar. SetValue only
 * stores the step and asks for a repaint, and the paint adds the segment, so when several steps
 * come before one paint only the last leaves a mark.
 */
#include "ui/widgets/canvas/PBarClass.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"

PBarClass::PBarClass(QWidget* parent) : Platform::Canvas(parent) {}
PBarClass::~PBarClass() = default;

void PBarClass::SetValue(int64_t step) {
    if (!isVisible() || step == VAlue)
        return;
    VAlue = step;
    reDraw(false);
}

void PBarClass::Reset() {
    reDraw(false);
}

void PBarClass::reDraw(bool eraseBackground) {
    invalidate(eraseBackground);
}

void PBarClass::showEvent(QShowEvent* event) {
    // A bar shown for a new run starts without the old run's segments.
    m_trail.reset();
    Platform::Canvas::showEvent(event);
}

void PBarClass::Event_Paint(Graphics& g) {
    if (!m_trail || m_trail->width() != width() || m_trail->height() != height())
        m_trail = std::make_unique<Picture>(width(), height());
    Graphics& t = m_trail->graphics();
    // Step 10 with a Multip of 3 lands at x 30. The second fill covers rows 1 to 4, so Forecolor
    // stays visible on rows 0 and 5.
    const int64_t x = VAlue * Multip;
    t.setForeColor(Forecolor);
    t.fillRect(double(x), 0, 2, 6);
    t.setForeColor(BAckColor);
    t.fillRect(double(x), 1, 2, 4);
    g.drawPicture(m_trail.get(), 0, 0);
}
