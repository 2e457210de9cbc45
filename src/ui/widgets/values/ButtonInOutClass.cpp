/*
 * Shows one of two pictures for Value and flips it on a click. Picture_ chooses by Value, OutMod
 * and the pressed state, and Event_Paint scales the result to the button. The mouse handlers keep
 * mDown and request the repaints; a release inside also raises ChangeValue, which SetValue does
 * not.
 */
#include "ui/widgets/values/ButtonInOutClass.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/skin/Pictures.h"

ButtonInOutClass::ButtonInOutClass(QWidget* parent) : Platform::Canvas(parent) {}

void ButtonInOutClass::SetValue(int64_t value) {
    Value = value;
    reDraw(false);
}

void ButtonInOutClass::reDraw(bool eraseBackground) {
    invalidate(eraseBackground);
}

std::shared_ptr<Picture> ButtonInOutClass::Picture_(bool pressed) const {
    using namespace Pictures;
    if (Value == 0)
        return OutMod ? (pressed ? AlgInOutModeNdn() : AlgInOutModeN())
                      : (pressed ? AlgInOut1dn() : AlgInOut1up());
    if (Value == 1)
        return OutMod ? (pressed ? AlgInOutModeSdn() : AlgInOutModeS())
                      : (pressed ? AlgInOut2dn() : AlgInOut2up());
    return nullptr;
}

void ButtonInOutClass::Event_Paint(Graphics& g) {
    const std::shared_ptr<Picture> face = Picture_(mDown);
    if (!face)
        return;
    // The faces are drawn at the button's size, whatever size the picture has.
    g.drawPicture(face.get(), 0, 0, width(), height(), 0, 0, face->width(), face->height());
}

bool ButtonInOutClass::Event_MouseDown(int, int) {
    mDown = true;
    reDraw(false);
    return true;
}

void ButtonInOutClass::Event_MouseUp(int x, int y) {
    mDown = false;
    if (x >= 0 && x <= width() && y >= 0 && y <= height()) {
        // Any state other than 0 goes to 0, so a value without a picture becomes drawable again
        // after one click.
        Value = Value == 0 ? 1 : 0;
        reDraw(false);
        emit ChangeValue(Value);
        return;
    }
    reDraw(false);
}
