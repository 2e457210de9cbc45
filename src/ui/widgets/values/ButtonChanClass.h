#pragma once

#include "platform/Canvas.h"

#include <QByteArray>
#include <QRgb>
#include <QString>

#include <functional>

class Graphics;

// One button of the main window's MIDI channel picker: it stands for the
// channel of its place in the row (Index 0..15) and shows the program chosen
// on it. The current channel's button is drawn pressed (Bold).
class ButtonChanClass : public Platform::Canvas {
    Q_OBJECT
public:
    explicit ButtonChanClass(QWidget* parent = nullptr);

    QString mCaption;
    QRgb Text_Color = 0xFF000000;
    bool Bold = false;
    int FontSize = 0;
    int CapLeft = 0;
    bool NotCentered = false;
    int RC = 0, GC = 0, BC = 0;
    bool Selected = false;
    QRgb Text_Color_Sel = 0xFF000000;
    bool mDown = false;
    // The button's place in its row, which is its MIDI channel; -1 outside a row.
    int Index = -1;

    // The name bytes of stored program id (0..8191), asked when the button
    // opens; unset, captions carry no name.
    std::function<QByteArray(int id)> ProgramName;

    QString Caption() const { return mCaption; }
    // Stores the caption and places it: 6 from the left, or centred by an
    // estimate of 5.5 pixels per byte.
    void SetCaption(const QString& text);
    void reDraw(bool eraseBackground);
    void InFocus();
    void PicUp(Graphics& g);
    void PicDn(Graphics& g);

signals:
    void Click();
    // Text for spoken feedback.
    void Talk(const QString& text);

protected:
    void Event_Open() override;
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    bool Event_KeyDown(const QString& key) override;
    void Event_GotFocus() override;
};
