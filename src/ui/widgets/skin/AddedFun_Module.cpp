#include "ui/widgets/skin/AddedFun_Module.h"

#include "platform/Graphics.h"
#include "ui/widgets/skin/Pictures.h"

namespace AddedFun_Module {

int KnobFrame(float angle) {
    const double frame = double(angle) / 5.3;
    if (frame < 0)
        return 0;
    if (frame > 54)
        return 54;
    return int(frame);
}

void Paint_Knob(Graphics& g, int knobType, int x, int y, float angle) {
    if (knobType >= 3)
        return;
    const std::shared_ptr<Picture> strip =
        knobType < 2 ? Pictures::Knob_NQ2_46_Filmstrip() : Pictures::Knob_NQ2_46_Filmstrip_pan();
    g.drawPicture(strip.get(), x, y, 46, 46, KnobFrame(angle) * 47, 0, 46, 46);
}

} // namespace AddedFun_Module
