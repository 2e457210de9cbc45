/*
 * Draws a channel button and turns a release inside it, or a confirming key, into Click. Opening
 * the button builds its caption from the channel number, the program chosen there and that
 * program's name, so Index and ProgramName have to be set before. Painting picks the raised or
 * pressed face from mDown and Bold; the mouse handlers change mDown and ask for a repaint.
 */
#include "ui/widgets/values/ButtonChanClass.h"

#include "state/Declaration_Module.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/skin/FlatButtonFace.h"

namespace {

constexpr int kLastStoredId = 8191;

} // namespace

ButtonChanClass::ButtonChanClass(QWidget* parent) : Platform::Canvas(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void ButtonChanClass::SetCaption(const QString& text) {
    mCaption = text;
    // The cast drops the fraction before the halving: 9 bytes on a 100 pixel button leave 50.5,
    // cut to 50, so the text starts at 25.
    if (NotCentered)
        CapLeft = 6;
    else
        CapLeft = int(width() - 5.5 * mCaption.toLatin1().size()) / 2;
    reDraw(false);
}

void ButtonChanClass::reDraw(bool eraseBackground) {
    invalidate(eraseBackground);
}

void ButtonChanClass::InFocus() {
    emit Talk(mCaption);
}

void ButtonChanClass::Event_Open() {
    namespace D = Declaration_Module;
    if (Index == D::CUR_CHANNEL)
        Bold = true;
    // Only a button in the row has a channel, and only stored ids have names.
    if (Index >= 0 && Index <= 15) {
        const int program = D::CUR_Prg[size_t(Index)];
        QByteArray name;
        if (program >= 0 && program <= kLastStoredId && ProgramName)
            name = ProgramName(program);
        // Index 0 with program 5 starts the caption with 01: and 5, and the name follows.
        SetCaption(QStringLiteral("%1:   ").arg(Index + 1, 2, 10, QLatin1Char('0')) +
                   QString::number(program) + QStringLiteral("   ") + QString::fromLatin1(name));
    }
    // Opening overwrites text colours that were set earlier.
    Text_Color_Sel = qRgb(0xE2, 0xA7, 0x1D);
    Text_Color = qRgb(0xCD, 0xCD, 0xCD);
}

void ButtonChanClass::Event_Paint(Graphics& g) {
    if (mDown)
        PicDn(g);
    else
        PicUp(g);
}

void ButtonChanClass::PicUp(Graphics& g) {
    if (Bold) {
        PicDn(g);
        return;
    }
    const int W = width(), H = height();
    Picture face(W, H);
    Graphics& b = face.graphics();
    FlatButtonFace::PaintRaised(b, W, H, RC, GC, BC);
    b.setBold(false);
    b.setForeColor(Selected ? Text_Color_Sel : Text_Color);
    b.setTextFont(QStringLiteral("Arial"));
    b.setTextSize(FontSize);
    b.drawString(mCaption, CapLeft, FontSize + 2);
    g.drawPicture(&face, 0, 0);
}

void ButtonChanClass::PicDn(Graphics& g) {
    FlatButtonFace::PaintPressed(g, width(), height(), RC, GC, BC);
    g.setBold(Bold);
    g.setForeColor(Text_Color_Sel);
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(FontSize);
    // One pixel right and down of the raised position, so the text sinks with the face.
    g.drawString(mCaption, CapLeft + 1, FontSize + 3);
}

bool ButtonChanClass::Event_MouseDown(int, int) {
    mDown = true;
    reDraw(false);
    return true;
}

void ButtonChanClass::Event_MouseUp(int x, int y) {
    // Cleared before Click goes out, so a handler finds the button released.
    mDown = false;
    reDraw(false);
    if (x >= 0 && x <= width() && y >= 0 && y <= height())
        emit Click();
}

bool ButtonChanClass::Event_KeyDown(const QString& key) {
    const int code = key.at(0).unicode();
    if (code == 13 || code == 3)
        emit Click();
    return false; // the host's own key handling sees every key
}

void ButtonChanClass::Event_GotFocus() {
    InFocus();
}
