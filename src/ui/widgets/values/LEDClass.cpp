/*
 * Draws a lamp from a set of three pictures chosen by Typex and flips its value on a click.
 * SetValue stores and invalidates, and Event_Paint shows the picture for Value, or the third one
 * while the mouse holds the lamp. An unknown Typex yields no set, and then nothing is drawn.
 */
#include "ui/widgets/values/LEDClass.h"

#include "platform/Graphics.h"
#include "ui/widgets/skin/Visual_Par_Module.h"

namespace {

const std::array<Visual_Par_Module::PictureRef, 3>* ledSet(int64_t typex) {
    using namespace Visual_Par_Module;
    switch (typex) {
    case 0:
        return &LedRd;
    case 1:
        return &LedYe;
    case 2:
        return &LedGr;
    case 3:
        return &LedPi;
    case 4:
        return &LedYem;
    case 5:
        return &LedRdm;
    default:
        return nullptr;
    }
}

} // namespace

LEDClass::LEDClass(QWidget* parent) : Platform::Canvas(parent) {}

void LEDClass::PicUP(Graphics& g) {
    const auto* set = ledSet(Typex);
    // Only 0, 1 and 2 have pictures; other values show nothing.
    if (set && Value >= 0 && Value <= 2)
        g.drawPicture((*set)[size_t(Value)].get(), 0, 0);
}

void LEDClass::PicDN(Graphics& g) {
    if (const auto* set = ledSet(Typex))
        g.drawPicture((*set)[2].get(), 0, 0);
}

void LEDClass::SetValue(int64_t value) {
    Value = value;
    reDraw(false);
}

void LEDClass::reDraw(bool eraseBackground) {
    invalidate(eraseBackground);
}

void LEDClass::Event_Paint(Graphics& g) {
    if (mDown)
        PicDN(g);
    else
        PicUP(g);
}

bool LEDClass::Event_MouseDown(int, int) {
    mDown = true;
    reDraw(false);
    return true;
}

void LEDClass::Event_MouseUp(int x, int y) {
    if (x >= 0 && x <= width() && y >= 0 && y < height()) {
        // Any value other than 0 turns to 0, so 2 goes to 0 as well. The new value is stored
        // before Click is sent, while mDown is still set until the receivers return.
        SetValue(Value == 0 ? 1 : 0);
        emit Click(Value);
    }
    mDown = false;
    reDraw(false);
}
