/*
 * Draws a caption over one of four backgrounds and turns an inside release into a click. Opening
 * and setCaption both work out the text's x through placeCaption, and painting only reads the
 * stored CapLeft. A change of width or of Centered alone therefore does not move the text; the
 * next setCaption does.
 */
#include "ui/widgets/canvas/LabelClass.h"

#include "platform/Graphics.h"
#include "ui/widgets/skin/Pictures.h"

LabelClass::LabelClass(QWidget* parent) : Platform::Canvas(parent) {}

void LabelClass::placeCaption(double pixelsPerByte) {
    if (!Centered) {
        CapLeft = 4;
        return;
    }
    // The text width is an estimate from the Latin-1 length, not from the font. With 20 bytes at
    // 5.5 on a 200-pixel label, 90 pixels are left over and CapLeft becomes 45. A caption
    // estimated wider than the label gets a negative x.
    const int64_t bytes = mCaption.toLatin1().size();
    CapLeft = int64_t(width() - pixelsPerByte * double(bytes)) / 2;
}

void LabelClass::setCaption(const QString& caption) {
    mCaption = caption;
    placeCaption(5.5);
    reDraw(false);
}

void LabelClass::reDraw(bool eraseBackground) {
    invalidate(eraseBackground);
}

void LabelClass::Event_Open() {
    placeCaption(7.5);
}

void LabelClass::PaintMe(Graphics& g) {
    g.setTextFont(QStringLiteral("Arial"));
    if (ClearBack)
        g.clearRect(0, 0, width(), height());
    else if (HasBackGround)
        DrawLCD(g);
    else if (HasBorder)
        DrawBorder(g);
    else {
        g.setForeColor(BackColor);
        g.fillRect(0, 0, width(), height());
    }
    g.setBold(Bold);
    g.setForeColor(TextColor);
    g.setTextSize(int(FontSize));
    g.drawString(mCaption, double(CapLeft), double(FontSize + 1));
}

void LabelClass::DrawLCD(Graphics& g) {
    g.drawPicture(Pictures::LCD_pic().get(), 0, 0, width(), height(), 0, 0, 160, 38);
}

void LabelClass::DrawBorder(Graphics& g) {
    const int w = width(), h = height();
    g.setForeColor(BackColor);
    g.fillRect(1, 0, w - 2, h);
    g.setForeColor(qRgb(0, 0, 0));
    g.drawLine(0, 1, 0, h - 2);
    g.drawLine(w - 1, 1, w - 1, h - 2);
    g.drawLine(1, 0, w - 2, 0);
    g.drawLine(1, h - 1, w - 2, h - 1);
}

void LabelClass::Event_Paint(Graphics& g) {
    PaintMe(g);
    emit PaintMore();
}

bool LabelClass::Event_MouseDown(int, int) {
    return true;
}

void LabelClass::Event_MouseUp(int x, int y) {
    // The bounds are inclusive, so a release at x equal to the width still counts.
    if (x >= 0 && x <= width() && y >= 0 && y <= height())
        emit Click();
}
