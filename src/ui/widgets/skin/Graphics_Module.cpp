/*
 * Builds skins, labels, frames and plates out of filled areas and single lines. The functions
 * either paint into a surface the caller owns or return a new picture. Later strokes overwrite
 * earlier ones where they cross, so the order of the colour blocks decides which shade the shared
 * corner pixels get.
 */
#include "ui/widgets/skin/Graphics_Module.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/skin/Pictures.h"

#include <algorithm>
#include <utility>

namespace Graphics_Module {

void PunchGroupSkin(Picture& pic) {
    const int w = pic.width(), h = pic.height();
    Graphics& g = pic.graphics();
    const std::shared_ptr<Picture> tile = Pictures::BlackBrushedAluminum();
    // Tiles 116 high, 115 apart: each overlaps the one above by a row.
    for (int y = 0; y <= h; y += 115) {
        // From 1030 up, the tile's 1030 columns are stretched to the full width, so no bare strip
        // is left at the right; narrower pictures take the tile unscaled.
        if (w >= 1030)
            g.drawPicture(tile.get(), 0, y, w, 116, 0, 0, 1030, 116);
        else
            g.drawPicture(tile.get(), 0, y);
    }
    // Upright at x 1, so the inner dark edge shows down the whole left side.
    g.setForeColor(qRgb(0x2A, 0x2A, 0x2A));
    g.drawLine(1, 1, 1, h);
    g.setForeColor(qRgb(0, 0, 0));
    g.drawLine(0, h - 1, w - 1, h - 1);
    g.drawLine(w - 1, 0, w - 1, h);
    // The light edge comes last and so takes the top right and bottom left corners from the black
    // lines.
    g.setForeColor(qRgb(0x57, 0x5C, 0x63));
    g.drawLine(0, 0, w, 0);
    g.drawLine(0, 0, 0, h);
}

void PunchFxcSkin(Picture& pic) {
    PunchGroupSkin(pic);
}

// A label picture on the editor background, its text in the given style;
// centred text starts at half the room left, cut toward zero.
static std::shared_ptr<Picture> label(const QString& text, int width, int height, int size, bool bold,
                                      QRgb color, bool centred) {
    auto pic = std::make_shared<Picture>(width, height);
    Graphics& g = pic->graphics();
    g.setForeColor(Global_Module::GetColor_EDIT());
    g.fillRect(0, 0, width, height);
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(size);
    g.setBold(bold);
    g.setForeColor(color);
    // A width of 40 and a text of 25 give 7.5, so x is 7. A text wider than the label gets a
    // negative x and runs over both sides: 50 and 61 give -5.
    const int x = centred ? int((double(width) - g.stringWidth(text)) / 2) : 0;
    g.drawString(text, x, size);
    return pic;
}

std::shared_ptr<Picture> DrawMltLabelLg(const QString& text, int width) {
    return label(text, width, 14, 12, true, qRgb(0xF4, 0xF4, 0xF4), false);
}

std::shared_ptr<Picture> DrawMltLabelSmCnt(const QString& text, int width) {
    return label(text, width, 13, 11, false, qRgb(0xCF, 0xCF, 0xCF), true);
}

// The three grey pairs step inward from the bottom right edge. The dark top and left lines then
// cover their outer ends, and the `inner` lines, drawn last, cover the ends next to those.
void DrawSunkenFrame(Graphics& g, int w, int h, QRgb inner) {
    g.setForeColor(qRgb(0x30, 0x31, 0x33));
    g.drawLine(1, h - 1, w - 2, h - 1);
    g.drawLine(w - 1, 0, w - 1, h - 1);
    g.setForeColor(qRgb(0x41, 0x42, 0x44));
    g.drawLine(0, h - 2, w - 2, h - 2);
    g.drawLine(w - 2, 0, w - 2, h - 2);
    g.setForeColor(qRgb(0x38, 0x39, 0x36));
    g.drawLine(0, h - 3, w - 3, h - 3);
    g.drawLine(w - 3, 0, w - 3, h - 3);
    g.setForeColor(qRgb(0x13, 0x14, 0x15));
    g.drawLine(0, 0, w, 0);
    g.drawLine(0, 0, 0, h - 1);
    g.setForeColor(inner);
    g.drawLine(1, 1, w - 2, 1);
    g.drawLine(1, 1, 1, h - 2);
    g.drawLine(2, 2, w - 3, 2);
    g.drawLine(2, 2, 2, h - 3);
}

std::shared_ptr<Picture> DrawValuePlate(int w, int h) {
    // A size of zero or less becomes one pixel, so a picture can still be made and returned.
    w = std::max(1, w);
    h = std::max(1, h);
    auto plate = std::make_shared<Picture>(w, h);
    Graphics& g = plate->graphics();
    const auto row = [&](int y, int level) {
        g.setForeColor(qRgb(level, level, level));
        g.drawLine(0, y, w, y);
    };
    // The lower half goes first: row 10 is drawn by both loops and keeps the second one's level.
    // Levels climb from 5 at row 0 to 35 at row 10, then go from 29 at row 11 down to 2 at row 20.
    // The rows are fixed and do not scale with h.
    for (int y = 10; y <= 20; ++y)
        row(y, 62 - 3 * y);
    for (int y = 0; y <= 10; ++y)
        row(y, 5 + 3 * y);
    g.setForeColor(qRgb(0x46, 0x3E, 0x40));
    g.drawLine(0, 0, w, 0);
    g.drawLine(0, 0, 0, h);
    g.setPixel(1, 1, QColor(0x46, 0x3E, 0x40));
    g.setPixel(1, h - 2, QColor(0x46, 0x3E, 0x40));
    g.setForeColor(qRgb(0x76, 0x67, 0x6B));
    g.drawLine(0, h - 1, w, h - 1);
    g.drawLine(w - 1, 0, w - 1, h);
    g.setPixel(w - 2, h - 2, QColor(0x76, 0x67, 0x6B));
    // White in the mask cuts a pixel out, so whatever lies behind the plate shows at its four
    // corners.
    Graphics& m = plate->mask()->graphics();
    for (auto [x, y] : {std::pair{0, 0}, std::pair{w - 1, 0}, std::pair{w - 1, h - 1}, std::pair{0, h - 1}})
        m.setPixel(x, y, Qt::white);
    return plate;
}

} // namespace Graphics_Module
