/*
 * Draws a flat button from the host's colour components, caption and font size, and reports
 * presses by mouse or keyboard. State changes only invalidate; Event_Paint then chooses PicDn or
 * PicUp. Gaining focus sends the spoken text through Talk.
 */
#include "ui/widgets/values/LayButtonClass.h"

#include "platform/Graphics.h"
#include "ui/widgets/skin/FlatButtonFace.h"

LayButtonClass::LayButtonClass(QWidget* parent) : Platform::Canvas(parent) {
    // Lets the button take focus by Tab and by click, which the key handler and the spoken text
    // depend on.
    setFocusPolicy(Qt::StrongFocus);
}

void LayButtonClass::SetCaption(const QString& text) {
    mCaption = text;
    reDraw(false);
}

void LayButtonClass::SetValue(bool value) {
    mValue = value;
    reDraw(false);
}

void LayButtonClass::InFocus() {
    // With iTalk "Layer" and the caption "2" the text is "Layer 2".
    emit Talk(iTalk + QLatin1Char(' ') + mCaption);
}

void LayButtonClass::reDraw(bool eraseBackground) {
    invalidate(eraseBackground);
}

void LayButtonClass::Event_Paint(Graphics& g) {
    if (mValue || mDown)
        PicDn(g);
    else
        PicUp(g);
}

void LayButtonClass::PicUp(Graphics& g) {
    const int W = width();
    FlatButtonFace::PaintRaised(g, W, height(), RC, GC, BC);
    g.setForeColor(FlatButtonFace::Offset(RC, GC, BC, 96));
    g.drawLine(1, 0, W - 2, 0);
    g.setBold(false);
    g.setForeColor(TextColor);
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(FontSize);
    // The baseline follows the font size: FontSize 11 and FondOffset 2 put it at 13, and PicDn
    // moves it to 14. FontSize starts at 0, so the host has to set it.
    g.drawString(mCaption, 4, FontSize + FondOffset);
}

void LayButtonClass::PicDn(Graphics& g) {
    FlatButtonFace::PaintPressed(g, width(), height(), RC, GC, BC);
    g.setBold(false);
    g.setForeColor(TextColor);
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(FontSize);
    g.drawString(mCaption, 5, FontSize + FondOffset + 1);
}

bool LayButtonClass::Event_MouseDown(int, int) {
    mDown = true;
    reDraw(false);
    return true;
}

void LayButtonClass::Event_MouseUp(int x, int y) {
    mDown = false;
    reDraw(false);
    if (x >= 0 && x <= width() && y >= 0 && y <= height())
        emit Click();
}

bool LayButtonClass::Event_KeyDown(const QString& key) {
    const int code = key.at(0).unicode();
    // A key press emits Click at once, without the pressed look.
    if (code == 13 || code == 3)
        emit Click();
    return false; // the host's own key handling sees every key
}

void LayButtonClass::Event_GotFocus() {
    InFocus();
}

void LayButtonClass::Event_LostFocus() {
    reDraw(false);
}
