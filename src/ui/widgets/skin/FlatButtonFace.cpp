/*
 * Draws the two states of a bevelled button straight onto the caller's surface, taking all shades
 * but one fixed dark grey from the base colour through Offset. Both painters lay the body first
 * and the edge lines after it, as the lines run over pixels the body may already have coloured.
 */
#include "ui/widgets/skin/FlatButtonFace.h"

#include "platform/Graphics.h"

#include <algorithm>

namespace FlatButtonFace {

QRgb Offset(int r, int g, int b, int n) {
    return qRgb(std::clamp(r + n, 0, 255), std::clamp(g + n, 0, 255), std::clamp(b + n, 0, 255));
}

void PaintRaised(Graphics& g, int W, int H, int r, int gr, int b, int gradientLast) {
    for (int y = 0; y <= gradientLast; ++y) {
        // Row 0 is base + 32, row 10 base + 2 and row 20 base - 28. No edge line runs along row 0,
        // so it keeps the brightest shade.
        g.setForeColor(Offset(r, gr, b, 32 - 3 * y));
        g.drawLine(0, y, W, y);
    }
    g.setForeColor(Offset(r, gr, b, -64));
    g.drawLine(0, H - 2, W - 2, H - 2);
    g.drawLine(W - 2, 1, W - 2, H - 2);
    g.setForeColor(qRgb(39, 39, 39));
    g.drawLine(1, H - 1, W - 2, H - 1);
    g.drawLine(W - 1, 1, W - 1, H - 2);
    g.drawLine(0, 1, 0, H - 2);
    g.setForeColor(Offset(r, gr, b, 64));
    g.drawLine(1, 1, 1, H - 3);
    g.drawLine(1, 1, W - 3, 1);
}

void PaintPressed(Graphics& g, int W, int H, int r, int gr, int b) {
    g.setForeColor(Offset(r, gr, b, 12));
    g.fillRect(1, 1, W - 2, H - 2);
    g.setForeColor(Offset(r, gr, b, 96));
    g.drawLine(1, H - 1, W - 2, H - 1);
    g.drawLine(W - 1, 1, W - 1, H - 2);
    g.setForeColor(Offset(r, gr, b, -96));
    g.drawLine(0, 1, 0, H - 2);
    g.drawLine(1, 0, W - 2, 0);
}

} // namespace FlatButtonFace
