/*
 * Draws the chain map and finds the box under a point. setChain and SetCaption only store their
 * values and invalidate; the next Event_Paint draws the map from NoOfFX and Captions. SlotAt
 * places the pictures, and FindBev tests matching rectangles, so a change of the layout has to be
 * made in both. A contextual press reports the box at once, a plain click only on release.
 */
#include "editors/effects/FXChainPanel.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/skin/Pictures.h"

#include <algorithm>

namespace {

constexpr QRgb kBackground = 0xFF141618;

void bar(Graphics& g, int x, int y, int w, int h) {
    g.fillRect(x, y, w, h);
}

} // namespace

FXChainPanel::FXChainPanel(QWidget* parent) : Platform::Canvas(parent) {
    // Event_Paint fills the whole panel, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QPoint FXChainPanel::SlotAt(int box) {
    // Box 8 comes to 60 * 8 - 460 = 20, straight under box 0.
    return box < 8 ? QPoint(20 + 60 * box, 8) : QPoint(60 * box - 460, 38);
}

void FXChainPanel::setChain(int n) {
    NoOfFX = std::clamp(n, 0, 16);
    invalidate(false);
}

void FXChainPanel::SetCaption(int box, const QString& caption) {
    if (box < 0 || box >= 16)
        return;
    // A caption beyond the shown boxes is kept without a repaint and appears once setChain raises
    // the count.
    Captions[size_t(box)] = caption;
    if (box >= NoOfFX)
        return;
    const QPoint p = SlotAt(box);
    invalidateRect(p.x() + 10, p.y() + 2, 50, 20, false);
}

// The side edges are excluded, so a point at x = 80, between boxes 0 and 1, belongs to neither.
int FXChainPanel::FindBev(int x, int y) const {
    for (int b = 0; b < std::min(NoOfFX, 8); ++b)
        if (20 + 60 * b < x && x < 80 + 60 * b && y >= 9 && y <= 25)
            return b;
    for (int b = 8; b < NoOfFX; ++b)
        if (60 * b - 460 < x && x < 60 * b - 400 && y >= 39 && y <= 55)
            return b;
    return -1;
}

void FXChainPanel::drawChain(Graphics& g) const {
    const int n = NoOfFX;
    if (n == 0)
        return;
    g.setForeColor(0xFFFFFFFF);
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(10);
    if (n <= 8) {
        bar(g, 0, 16, 60 * n + 20, 2);
    } else {
        // With a second row the line runs right, down the edge, back to the left and down again.
        // For 10 boxes its last part ends at 60 * 10 - 460 = 140.
        bar(g, 0, 16, 580, 2);
        bar(g, 578, 16, 2, 15);
        bar(g, 0, 31, 580, 2);
        bar(g, 0, 31, 2, 16);
        bar(g, 0, 47, 60 * n - 460, 2);
    }
    auto slot = Pictures::FXBoxSlot();
    for (int b = 0; b < n; ++b) {
        const QPoint p = SlotAt(b);
        if (slot)
            g.drawPicture(slot.get(), p.x(), p.y());
        g.setForeColor(0xFF000000);
        g.drawString(Captions[size_t(b)], p.x() + 10, p.y() + 12);
    }
}

void FXChainPanel::Event_Paint(Graphics& g) {
    g.setForeColor(kBackground);
    g.fillRect(0, 0, width(), height());
    drawChain(g);
}

bool FXChainPanel::Event_MouseDown(int x, int y) {
    const int b = FindBev(x, y);
    if (b < 0)
        return false;
    if (isContextualClick()) {
        emit PopUp(b, x + this->x(), y + this->y());
        return false;
    }
    return true;
}

void FXChainPanel::Event_MouseUp(int x, int y) {
    const int b = FindBev(x, y);
    if (b >= 0)
        emit Click(b);
}
