/*
 * Draws and operates a scroll bar with two arrows and a thumb, vertical when Orient is 0 and
 * horizontal when it is 1. Arrow clicks, page clicks and the wheel go through Increase, a thumb
 * drag goes straight to SetPosition, and there Value changes, Changed is emitted and a repaint is
 * requested. Painting and hit testing both take the thumb's place from CalculateTop, so they
 * agree.
 */
#include "editors/performance/SQ_ScrollClass.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/skin/Pictures.h"

#include <algorithm>
#include <cmath>

SQ_ScrollClass::SQ_ScrollClass(QWidget* parent) : Platform::Canvas(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

SQ_ScrollClass::~SQ_ScrollClass() = default;

// Pixels the thumb moves per unit of Value. Length 200 and Max 52 give 104 / 52 = 2, so Value 10
// lies 20 pixels past the start. The 0 for an empty range or a short bar avoids a division by zero
// and pins the thumb at the start.
float SQ_ScrollClass::scale() const {
    if (Max < 1 || length() <= 96)
        return 0.0f;
    return float(double(length() - 96) / double(Max));
}

int64_t SQ_ScrollClass::CalculateTop() const {
    return int64_t(std::trunc(double(std::clamp<int64_t>(Value, 0, std::max<int64_t>(Max, 0))) *
                                  double(scale()) +
                              kArrow));
}

void SQ_ScrollClass::SetPosition(int64_t pos, bool notify) {
    if (pos == Value)
        return;
    // The second comparison catches requests beyond the end: at Value 100 of Max 100, asking for
    // 105 clamps to 100 and emits nothing. The inner max keeps the clamp bounds in order if Max is
    // negative.
    pos = std::clamp<int64_t>(pos, 0, std::max<int64_t>(Max, 0));
    if (pos == Value)
        return;
    Value = pos;
    if (notify)
        emit Changed();
    Paint_Me();
}

void SQ_ScrollClass::Increase(int64_t delta) {
    SetPosition(std::clamp<int64_t>(Value + delta, 0, std::max<int64_t>(Max, 0)), true);
}

// Value is left alone and no signal is sent. If Max drops to 50 while Value is 80, the thumb is
// drawn at 50, and Value follows at the next move.
void SQ_ScrollClass::SetMax(int64_t n) {
    Max = n;
    Paint_Me();
}

void SQ_ScrollClass::setBounds(int left, int top, int w, int h) {
    if (left != x() || top != y())
        move(left, top);
    if (w != width() || h != height())
        resize(w, h);
    Paint_Me();
}

void SQ_ScrollClass::setSize(int n) {
    if (length() == n)
        return;
    if (Orient == 0)
        resize(width(), n);
    else
        resize(n, height());
    Paint_Me();
}

void SQ_ScrollClass::reDraw(bool erase) {
    invalidate(erase);
}

void SQ_ScrollClass::Paint_Me() {
    m_pic.reset();
    reDraw(false);
}

void SQ_ScrollClass::Event_Paint(Graphics& g) {
    const int w = width(), h = height();
    const int t = int(CalculateTop()) - kArrow;
    // Each arrow picture holds its two states side by side; down is 0 or 1 and shifts the source
    // by one arrow width to the pressed one.
    const auto arrow = [&](std::shared_ptr<Picture> p, int down, int x, int y) {
        if (p)
            g.drawPicture(p.get(), x, y, kArrow, kArrow, down * kArrow, 0, kArrow, kArrow);
    };
    g.setForeColor(qRgb(0x80, 0x80, 0x80));
    if (Orient == 1) {
        g.fillRect(kArrow, 0, std::max(0, w - 2 * kArrow), h);
        g.setForeColor(qRgb(0x38, 0x38, 0x38));
        g.drawRect(kArrow, 0, std::max(0, w - 2 * kArrow), kArrow);
        if (auto thumb = Pictures::Scroll_Slv_H())
            g.drawPicture(thumb.get(), kArrow + t, 0, kThumb, kArrow, 5, 0, 2, kArrow);
        g.setForeColor(qRgb(0x80, 0x80, 0x80));
        g.drawLine(kArrow + t, 0, kArrow + t, kArrow);
        const QString caption = GetCaption ? GetCaption() : QString();
        if (!caption.isEmpty()) {
            g.setForeColor(qRgb(0x57, 0x57, 0x57));
            g.fillRect(kArrow + t + 15, 2, 30, 11);
            g.setForeColor(qRgb(0xFF, 0xFF, 0xFF));
            g.setTextFont(QStringLiteral("Arial"));
            g.setTextSize(11);
            g.setBold(true);
            g.drawString(caption, kArrow + t + std::trunc((kThumb - g.stringWidth(caption)) / 2.0), 12);
        }
        arrow(Pictures::Scroll_Slv_HL(), Down_DEC, 0, 0);
        arrow(Pictures::Scroll_Slv_HR(), Down_INC, w - kArrow, 0);
    } else {
        g.fillRect(0, kArrow, w, std::max(0, h - 2 * kArrow));
        if (auto thumb = Pictures::Scroll_Slv_V())
            g.drawPicture(thumb.get(), 0, kArrow + t, kArrow, kThumb, 0, 5, kArrow, 2);
        g.setForeColor(qRgb(0x80, 0x80, 0x80));
        g.drawLine(0, kArrow + t, kArrow, kArrow + t);
        arrow(Pictures::Scroll_Slv_VT(), Down_DEC, 0, 0);
        arrow(Pictures::Scroll_Slv_VB(), Down_INC, 0, h - kArrow);
    }
}

bool SQ_ScrollClass::Event_MouseDown(int x, int y) {
    DragON = false;
    Down_DEC = Down_INC = 0;
    if (isContextualClick())
        return false;
    const int64_t top = CalculateTop();
    const int c = Orient == 0 ? y : x;
    const int size = length();
    if (c <= 17) {
        Down_DEC = 1;
        emit Arrow_Start(-1);
        // Painted before the step because Increase does not repaint when Value is already at its
        // limit, and the pressed arrow would then not show.
        Paint_Me();
        Increase(-1);
        return true;
    }
    if (c > size - 18) {
        Down_INC = 1;
        emit Arrow_Start(1);
        Paint_Me();
        Increase(1);
        return true;
    }
    if (c < top) {
        Increase(-LargeChange);
        return false;
    }
    if (c <= top + kThumb) {
        DragON = true;
        return true;
    }
    Increase(LargeChange);
    return false;
}

void SQ_ScrollClass::Event_MouseDrag(int x, int y) {
    if (!DragON)
        return;
    const float s = scale();
    if (s <= 0)
        return;
    // The position follows the pointer itself, not the spot where the thumb was grabbed. At 2
    // pixels per unit, pointer 88 gives 40 / 2 = 20; results below 0 are clamped by SetPosition.
    const float p = float((Orient == 0 ? y : x) - 30 - 18);
    SetPosition(int64_t(std::trunc(p / s)), true);
}

void SQ_ScrollClass::Event_MouseUp(int, int) {
    // A thumb drag pressed no arrow, so its release sends no Arrow_Stop.
    if (DragON)
        return;
    Down_DEC = Down_INC = 0;
    emit Arrow_Stop();
    Paint_Me();
}

bool SQ_ScrollClass::Event_MouseWheel(int, int, int, int dy) {
    if (dy < 0)
        Increase(1);
    else if (dy > 0)
        Increase(-1);
    return false;
}
