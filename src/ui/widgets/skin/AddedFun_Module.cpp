/*
 * Picks one cell of a knob filmstrip and either draws it or reports the rectangle it hides. Both
 * ways use the same type test, filmstrip choice and frame number, so the reported rectangle
 * belongs to the frame that gets drawn.
 */
#include "ui/widgets/skin/AddedFun_Module.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/skin/Pictures.h"

namespace AddedFun_Module {

int KnobFrame(float angle) {
    // The maximum of 290 gives about 54.7, cut to 54, the last frame; larger angles are held
    // there.
    const double frame = double(angle) / 5.3;
    if (frame < 0)
        return 0;
    if (frame > 54)
        return 54;
    return int(frame);
}

namespace {
std::shared_ptr<Picture> Strip(int knobType) {
    return knobType < 2 ? Pictures::Knob_NQ2_46_Filmstrip() : Pictures::Knob_NQ2_46_Filmstrip_pan();
}
} // namespace

void Paint_Knob(Graphics& g, int knobType, int x, int y, float angle) {
    if (knobType >= 3)
        return;
    const std::shared_ptr<Picture> strip = Strip(knobType);
    // Cells start 47 apart though they are 46 wide, so frame 2 begins at x 94.
    g.drawPicture(strip.get(), x, y, 46, 46, KnobFrame(angle) * 47, 0, 46, 46);
}

QRect KnobHides(int knobType, int x, int y, float angle) {
    if (knobType >= 3)
        return QRect();
    const std::shared_ptr<Picture> strip = Strip(knobType);
    const QRect frame(KnobFrame(angle) * 47, 0, 46, 46);
    if (!strip || !QRect(0, 0, strip->width(), strip->height()).contains(frame) || !strip->hidesUnder())
        return QRect();
    return QRect(x, y, 46, 46);
}

} // namespace AddedFun_Module
