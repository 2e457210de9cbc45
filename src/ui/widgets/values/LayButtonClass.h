#pragma once

#include "platform/Canvas.h"

#include <QByteArray>
#include <QRgb>
#include <QString>

class Graphics;

// A flat latching button of the layer and zone choosers: drawn pressed while
// held or while on (mValue). The hosts latch it: the button only reports
// clicks.
class LayButtonClass : public Platform::Canvas {
    Q_OBJECT
public:
    explicit LayButtonClass(QWidget* parent = nullptr);

    QString mCaption;
    QRgb TextColor = 0xFF000000;
    int FontSize = 0;
    int CapLeft = 0;          // kept for the hosts' layouts; not read
    bool NotCentered = false; // kept for the hosts' layouts; not read
    int RC = 0, GC = 0, BC = 0;
    bool mValue = false;
    int FondOffset = 0; // added to the caption's baseline
    QByteArray DATA;    // the host's own data
    QString iTalk;      // spoken ahead of the caption on focus
    bool mDown = false;

    QString Caption() const { return mCaption; }
    void SetCaption(const QString& text);
    void SetValue(bool value);
    void InFocus();
    void reDraw(bool eraseBackground);
    void PicUp(Graphics& g);
    void PicDn(Graphics& g);

signals:
    void Click();
    // Text for spoken feedback.
    void Talk(const QString& text);

protected:
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    bool Event_KeyDown(const QString& key) override;
    void Event_GotFocus() override;
    void Event_LostFocus() override;
};
