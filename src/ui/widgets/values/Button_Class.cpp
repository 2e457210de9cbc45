/*
 * Draws a push button in one of three skins and turns mouse and key input into Click. SetValue,
 * SetCaption and the mouse handlers only ask for a repaint; Event_Paint then takes the pressed or
 * raised look from mValue and mDown, and Pic_Dn or Pic_UP picks the skin from Style. The drawn
 * face and the picture skin are composed off screen and copied over in one step, and the picture
 * skin keeps its last face for later paints.
 */
#include "ui/widgets/values/Button_Class.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/skin/FlatButtonFace.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/skin/VirtualControlSkin.h"

Button_Class::Button_Class(QWidget* parent) : Platform::Canvas(parent) {}

void Button_Class::SetValue(bool value) {
    mValue = value;
    reDraw(false);
}

void Button_Class::InFocus() {
    if (Talk)
        Talk(Caption);
}

void Button_Class::SetCaption(const QString& text) {
    Caption = text;
    reDraw(false);
}

void Button_Class::PicUP() {
    reDraw(false);
}

void Button_Class::reDraw(bool eraseBackground) {
    invalidate(eraseBackground);
}

void Button_Class::Event_Open() {
    emit OpenMe();
}

void Button_Class::Event_Paint(Graphics& g) {
    // A latched button stays pressed after the release, because mValue holds the look once mDown
    // is cleared.
    if (mValue || mDown)
        Pic_Dn(g);
    else
        Pic_UP(g);
}

bool Button_Class::Event_MouseDown(int, int) {
    mDown = true;
    reDraw(false);
    return true;
}

void Button_Class::Event_MouseUp(int x, int y) {
    CurX = x;
    CurY = y;
    mDown = false;
    reDraw(false);
    // The press is cleared before Click goes out, so a handler that reads mDown finds the button
    // released. A release outside sends nothing, which lets the user back out of a press.
    if (x >= 0 && x <= width() && y >= 0 && y <= height())
        emit Click();
}

bool Button_Class::Event_KeyDown(const QString& key) {
    const int code = key.isEmpty() ? 0 : key.at(0).unicode();
    // 13 is carriage return and 3 the keypad's Enter; an empty key counts as 0 and falls through
    // to Key_Down.
    if (code == 13 || code == 3) {
        emit Click();
        return true;
    }
    return Key_Down ? Key_Down(key) : false;
}

void Button_Class::Pic_UP(Graphics& g) {
    // 102 is tested first because it would also pass the test for 100 and above.
    if (Style == 102)
        Draw_NQ2(g, false);
    else if (Style >= 100)
        Draw_Tarvo(g, false);
    else
        Draw_Normal_Up(g);
}

void Button_Class::Pic_Dn(Graphics& g) {
    if (Style == 102)
        Draw_NQ2(g, true);
    else if (Style >= 100)
        Draw_Tarvo(g, true);
    else
        Draw_Normal_Dn(g);
}

bool Button_Class::drawNormalContent(Graphics& b, int shift) {
    const int W = width(), H = height();
    if (HasPicture) {
        if (!Image)
            return false; // nothing reaches the screen; the next paint tries again
        b.drawPicture(Image.get(), (W - Image->width()) / 2.0 + shift, (H - Image->height()) / 2.0 + shift);
        return true;
    }
    b.setTextFont(QStringLiteral("Arial"));
    b.setTextSize(FontSize);
    b.setBold(Bold);
    b.setForeColor(TextColor);
    // With W 80 and a caption 51 wide, 29 / 2.0 is 14.5 and x becomes 14; the pressed face adds
    // its shift of 1 and draws at 15. A caption wider than the button gets a negative x.
    const int x = NotCentered ? 6 : int((W - b.stringWidth(Caption)) / 2.0);
    b.drawString(Caption, x + shift, FontSize + 2 + shift);
    return true;
}

void Button_Class::Draw_Normal_Up(Graphics& g) {
    const int W = width(), H = height();
    Picture buffer(W, H);
    Graphics& b = buffer.graphics();
    FlatButtonFace::PaintRaised(b, W, H, RC, GC, BC, HasPicture ? H : 20);
    if (drawNormalContent(b, 0))
        g.drawPicture(&buffer, 0, 0);
}

void Button_Class::Draw_Normal_Dn(Graphics& g) {
    const int W = width(), H = height();
    Picture buffer(W, H);
    Graphics& b = buffer.graphics();
    FlatButtonFace::PaintPressed(b, W, H, RC, GC, BC);
    if (drawNormalContent(b, 1))
        g.drawPicture(&buffer, 0, 0);
}

void Button_Class::Draw_Tarvo(Graphics& g, bool pressed) {
    const int W = width(), H = height();
    std::shared_ptr<Picture> left, centre, right;
    if (Style == 100 || Style == 101) {
        using namespace Pictures;
        const bool dark = Style == 101;
        left = dark ? (pressed ? tvo_b_but_L_dn() : tvo_b_but_L()) : (pressed ? tvo_but_L_dn() : tvo_but_L());
        centre =
            dark ? (pressed ? tvo_b_but_C_dn() : tvo_b_but_C()) : (pressed ? tvo_but_C_dn() : tvo_but_C());
        right =
            dark ? (pressed ? tvo_b_but_R_dn() : tvo_b_but_R()) : (pressed ? tvo_but_R_dn() : tvo_but_R());
        if (!left || !centre || !right)
            return; // a missing skin leaves the screen as it was
    }
    TarvoFace& t = m_tarvo;
    // Whatever the face is drawn from must be compared here, or a stale face stays on screen. The
    // skin parts are compared by pointer, so new picture objects cause a new face even when all
    // else is equal.
    const bool same = t.face && t.width == W && t.height == H && t.style == Style && t.fontSize == FontSize &&
                      t.pressed == pressed && t.textColor == TextColor && t.caption == Caption &&
                      t.parts[0] == left && t.parts[1] == centre && t.parts[2] == right;
    if (!same) {
        t = TarvoFace{std::make_shared<Picture>(W, H),
                      W,
                      H,
                      Style,
                      FontSize,
                      pressed,
                      TextColor,
                      Caption,
                      {left, centre, right}};
        Graphics& b = t.face->graphics();
        if (left) {
            b.drawPicture(left.get(), 0, 0);
            // On a button 100 wide the centre starts at 20 and the right cap at 80. The cap is
            // drawn last, so it lies over a centre that runs on beneath it.
            b.drawPicture(centre.get(), 20, 0);
            b.drawPicture(right.get(), W - 20, 0);
        }
        b.setTextFont(QStringLiteral("Arial"));
        b.setTextSize(FontSize);
        b.setBold(false);
        b.setForeColor(TextColor);
        const int x = int((W - b.stringWidth(Caption)) / 2.0);
        b.drawString(Caption, x, FontSize + (pressed ? 5 : 4));
    }
    g.drawPicture(t.face.get(), 0, 0);
}

void Button_Class::Draw_NQ2(Graphics& g, bool pressed) {
    // This writes the public field, so the size stays 11 after the paint until the owner sets
    // another.
    FontSize = 11;
    const QRgb caption = captionFollowsTextColor ? TextColor : qRgb(0xF3, 0xF3, 0xF3);
    VirtualControlSkin::PaintRubberKey(g, width(), pressed, Caption, caption, pressed ? 17 : 16);
}
