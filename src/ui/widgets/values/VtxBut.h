#pragma once

#include "platform/Canvas.h"

#include <QRgb>
#include <QString>

#include <memory>

class Graphics;
class Picture;

// The mixer's small flat toolbar button, drawn without pictures. Style 0 is a
// captioned face (off, on with its own colours, pressed), 9 a picture face;
// other styles draw nothing but still report releases. The host switches the
// on state; the button only reports a release inside it.
class VtxBut : public Platform::Canvas {
    Q_OBJECT
public:
    explicit VtxBut(QWidget* parent = nullptr);

    QString Caption;
    bool Value = false;
    int FontSize = 0; // kept for the hosts; painting uses 9 points
    int Justific = 0; // kept for the hosts; painting does not use it
    int leftOffset = 0;
    int topOffset = 0;
    QRgb BackColorOn = 0xFF000000;
    QRgb ForeColorOn = 0xFF000000;
    bool Down = false;
    int Style = 0;
    QRgb BackColorDn = 0xFF000000;
    QRgb DnFrame = 0xFF000000;
    QRgb ForeColor = 0xFF000000;
    QRgb UpFrame = 0xFF000000;
    QRgb BackColor = 0xFF000000;
    std::shared_ptr<Picture> BackGround;
    int CommandFlag = 0;

    void SetCaption(const QString& text);
    void SetJustific(int justification, int size);
    void SetValue(bool on, QRgb back, QRgb fore);
    // Puts the button off and released with its caption, command and colours;
    // kind 9 gets an empty 10 x 10 face picture. Does not repaint.
    void Initialize(const QString& caption, int command, QRgb back, QRgb backPressed, QRgb fore, QRgb upFrame,
                    QRgb downFrame, int kind);
    void reDraw(bool eraseBackground);

signals:
    // A release inside the button: its command, the release x and the
    // release y less the button's height (so y is negative).
    void VtxButAct(int command, int x, int y);

protected:
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseUp(int x, int y) override;

private:
    void PaintMe(Graphics& g);
};
