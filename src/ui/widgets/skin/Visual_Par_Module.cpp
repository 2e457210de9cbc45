/*
 * Fills the shared picture slots that controls paint from and builds bevel boxes on request. The
 * arrays hold empty pointers until LoadAllControlSupport has run. Stored pictures are shared by
 * their users, while a bevel is a new picture for its caller.
 */
#include "ui/widgets/skin/Visual_Par_Module.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/skin/Pictures.h"

namespace Visual_Par_Module {

void LoadAllControlSupport() {
    LoadLEDs();
    LoadValueBack(0);
    LoadValueBack(1);
}

void LoadLEDs() {
    using namespace Pictures;
    LedRdm = {iLedRm0(), iLedRm1(), iLedRm2()};
    LedYem = {iLedYm0(), iLedYm1(), iLedYm2()};
    LedRd = {iLedR0(), iLedR1(), IledR2()};
    LedYe = {IledY0(), IledY1(), IledY2()};
    LedGr = {iLedG0(), iLedG1(), iLedG2()};
    LedPi = {iLedP0(), iLedP1(), iLedP2()};
}

void LoadValueBack(int index) {
    if (index != 0)
        return;
    auto surface = std::make_shared<Picture>(60, 14);
    const std::shared_ptr<Picture> texture = Pictures::Backgrd1();
    surface->graphics().drawPicture(texture.get(), 0, 0);
    // The second copy starts at 40 to carry the texture on towards the right edge of the 60 pixel
    // surface.
    surface->graphics().drawPicture(texture.get(), 40, 0);
    ContrLabSurf[0] = surface;
}

PictureRef DrawBevelGlobal(int width, int height) {
    auto bevel = std::make_shared<Picture>(width, height);
    Graphics& g = bevel->graphics();
    const auto row = [&](int r, int grey) {
        g.setForeColor(qRgb(grey, grey, grey));
        g.drawLine(0, r, width, r);
    };
    // Lower ramp first, then the upper one; row 10 ends light.
    for (int r = 10; r <= 20; ++r)
        row(r, 62 - 3 * r);
    // Row 10 is drawn twice and keeps 35 from this loop instead of 32, so the grey climbs from 5
    // at row 0 to 35 and falls to 2 at row 20.
    for (int r = 0; r <= 10; ++r)
        row(r, 5 + 3 * r);
    g.setForeColor(qRgb(0x46, 0x3E, 0x40));
    g.drawLine(0, 0, width, 0);
    g.drawLine(0, 0, 0, height);
    g.setPixel(1, 1, g.foreColor());
    g.setPixel(1, height - 2, g.foreColor());
    g.setForeColor(qRgb(0x76, 0x67, 0x6B));
    g.drawLine(0, height - 1, width, height - 1);
    g.drawLine(width - 1, 0, width - 1, height);
    g.setPixel(width - 2, height - 2, g.foreColor());
    Graphics& mask = bevel->mask(true)->graphics();
    // White in the mask makes a pixel transparent.
    const QColor clear = Qt::white;
    mask.setPixel(0, 0, clear);
    mask.setPixel(width - 1, 0, clear);
    mask.setPixel(width - 1, height - 1, clear);
    mask.setPixel(0, height - 1, clear);
    return bevel;
}

} // namespace Visual_Par_Module
