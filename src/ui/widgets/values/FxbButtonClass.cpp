/*
 * Paints a preset button in a raised or a pressed look and reports clicks. The setters and mouse
 * handlers only change the state fields and invalidate; Event_Paint then picks the look, with
 * mValue and mDown counting alike. A click leaves mValue as it is, so whoever receives Click has
 * to call SetValue to latch the button.
 */
#include "ui/widgets/values/FxbButtonClass.h"

#include "platform/Graphics.h"
#include "ui/widgets/skin/Pictures.h"

namespace FXPresetNamesModule {

namespace {

// Leaves the pen black and the Arial 10 font set in g, so drawing added after it has to choose its
// own colour.
void texts(Graphics& g, const QString& label, const QString& tag, int shift) {
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(10);
    g.setBold(false);
    g.setForeColor(qRgb(255, 255, 255));
    g.drawString(label, 65 + shift, 13 + shift);
    g.setForeColor(qRgb(0, 0, 0));
    g.drawString(tag, 17 + shift, 13 + shift);
}

} // namespace

// The edge colours are those of the base (11, 28, 34) with 64 and 96 added or
// taken away, each channel kept to one byte as the instrument's editor did.
void FXP_PicUp(Graphics& g, const QString& label, const QString& tag) {
    g.drawPicture(Pictures::nRack().get(), 0, 0);
    // Taking 64 from the base wraps below zero: 11 - 64 = -53 becomes 203, so this darker step
    // comes out as a light edge.
    g.setForeColor(qRgb(203, 220, 226));
    g.drawLine(0, 18, 183, 18);
    g.drawLine(183, 1, 183, 18);
    g.setForeColor(qRgb(39, 39, 39));
    g.drawLine(1, 19, 183, 19);
    g.drawLine(184, 1, 184, 18);
    g.drawLine(0, 1, 0, 18);
    g.setForeColor(qRgb(75, 92, 98));
    g.drawLine(1, 1, 1, 17);
    g.drawLine(1, 1, 182, 1);
    g.setForeColor(qRgb(107, 124, 130));
    g.drawLine(1, 0, 183, 0);
    texts(g, label, tag, 0);
}

void FXP_PicDn(Graphics& g, const QString& label, const QString& tag) {
    g.drawPicture(Pictures::nRack().get(), 0, 0);
    // The base plus 96: 11 + 96 = 107.
    g.setForeColor(qRgb(107, 124, 130));
    g.drawLine(1, 19, 183, 19);
    g.drawLine(184, 1, 184, 18);
    g.setForeColor(qRgb(171, 188, 194));
    g.drawLine(0, 1, 0, 18);
    g.drawLine(1, 0, 183, 0);
    texts(g, label, tag, 1);
}

} // namespace FXPresetNamesModule

FxbButtonClass::FxbButtonClass(QWidget* parent) : Platform::Canvas(parent) {
    resize(185, 20);
}

void FxbButtonClass::SetCaptions(const QString& caption, const QString& typeCaption) {
    mCaption = caption;
    mTypeCaption = typeCaption;
    reDraw(false);
}

void FxbButtonClass::SetValue(bool on) {
    mValue = on;
    reDraw(false);
}

void FxbButtonClass::reDraw(bool eraseBackground) {
    invalidate(eraseBackground);
}

void FxbButtonClass::Event_Paint(Graphics& g) {
    if (mValue || mDown)
        FXPresetNamesModule::FXP_PicDn(g, mCaption, mTypeCaption);
    else
        FXPresetNamesModule::FXP_PicUp(g, mCaption, mTypeCaption);
}

bool FxbButtonClass::Event_MouseDown(int, int) {
    mDown = true;
    reDraw(false);
    return true;
}

// mDown is cleared before Click goes out, so a receiver finds the button released. A release
// outside the button cancels the press.
void FxbButtonClass::Event_MouseUp(int x, int y) {
    mDown = false;
    reDraw(false);
    if (x >= 0 && x < width() && y >= 0 && y < height())
        emit Click();
}
