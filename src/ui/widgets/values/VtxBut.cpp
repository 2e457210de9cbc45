/*
 * Holds the button's caption, colours and state, paints them according to Style and turns a press
 * and release into VtxButAct. Initialize sets the resting look, while the colours of the on state
 * arrive with SetValue. Down follows the pointer and Value follows the host, and painting reads
 * both.
 */
#include "ui/widgets/values/VtxBut.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"

VtxBut::VtxBut(QWidget* parent) : Platform::Canvas(parent) {}

void VtxBut::SetCaption(const QString& text) {
    Caption = text;
    reDraw(false);
}

// Stores the two numbers without a repaint.
void VtxBut::SetJustific(int justification, int size) {
    Justific = justification;
    FontSize = size;
}

// The on colours are replaced by each call, even one that switches the button off.
void VtxBut::SetValue(bool on, QRgb back, QRgb fore) {
    BackColorOn = back;
    ForeColorOn = fore;
    Value = on;
    reDraw(false);
}

void VtxBut::Initialize(const QString& caption, int command, QRgb back, QRgb backPressed, QRgb fore,
                        QRgb upFrame, QRgb downFrame, int kind) {
    Value = false;
    Down = false;
    Caption = caption;
    CommandFlag = command;
    BackColor = back;
    BackColorDn = backPressed;
    ForeColor = fore;
    UpFrame = upFrame;
    DnFrame = downFrame;
    Style = kind;
    // PaintMe draws BackGround for style 9, so that kind needs a picture from the start.
    if (kind == 9)
        BackGround = std::make_shared<Picture>(10, 10);
    SetJustific(36, 12);
}

void VtxBut::reDraw(bool eraseBackground) {
    invalidate(eraseBackground);
}

void VtxBut::Event_Paint(Graphics& g) {
    PaintMe(g);
}

void VtxBut::PaintMe(Graphics& g) {
    const int W = width(), H = height();
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(9);
    g.setBold(false);
    if (Style == 0) {
        // Pressed wins over on: the face takes BackColorDn whatever Value says.
        if (Down) {
            g.setForeColor(BackColorDn);
            g.fillRoundRect(0, 0, W, H, 4, 4);
            // The frame colours swap sides against the released face, which makes the button look
            // sunken.
            g.setForeColor(DnFrame);
            g.drawLine(1, 0, W - 1, 0);
            g.drawLine(0, 1, 0, H - 1);
            g.setForeColor(UpFrame);
            g.drawLine(1, H - 1, W - 1, H - 1);
            g.drawLine(W - 1, 1, W - 1, H - 1);
            g.setForeColor(ForeColor);
            // One pixel right and one up from the released caption, so the text moves with the
            // press.
            g.drawString(Caption, leftOffset + 1, topOffset + 9);
            return;
        }
        g.setForeColor(Value ? BackColorOn : BackColor);
        g.fillRoundRect(1, 1, W - 2, H - 2, 1, 1);
        g.setForeColor(Value ? ForeColorOn : ForeColor);
        g.drawString(Caption, leftOffset, topOffset + 10);
        g.setForeColor(UpFrame);
        g.drawLine(1, 0, W - 1, 0);
        g.drawLine(0, 1, 0, H - 1);
        g.setForeColor(DnFrame);
        g.drawLine(1, H - 1, W - 1, H - 1);
        g.drawLine(W - 1, 1, W - 1, H - 1);
    } else if (Style == 9) {
        g.setForeColor(qRgb(0, 0, 0));
        g.fillRoundRect(0, 0, W, H, 2, 2);
        g.setForeColor(qRgb(0xC0, 0xC0, 0xC0));
        // Drawn one pixel in, which leaves the black below as an outline. This style looks the
        // same whether on, off or pressed.
        g.fillRoundRect(1, 1, W - 2, H - 2, 2, 2);
        g.drawPicture(BackGround.get(), 2, 2);
    }
}

bool VtxBut::Event_MouseDown(int, int) {
    Down = true;
    reDraw(false);
    return true;
}

void VtxBut::Event_MouseUp(int x, int y) {
    // Cleared before the event, so a handler finds the button already released.
    Down = false;
    reDraw(false);
    const int W = width(), H = height();
    // The bounds are strict: a release at x = 0 or y = 0 counts as outside. With a height of 20, a
    // release at y = 15 reports -5.
    if (x > 0 && x < W && y > 0 && y < H)
        emit VtxButAct(CommandFlag, x, y - H);
}
