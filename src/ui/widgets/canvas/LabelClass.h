#pragma once

#include "platform/Canvas.h"

#include <QRgb>
#include <QString>

#include <cstdint>

class Graphics;

// A label with a transparent, display-glass, bordered or plain background
// (the first of ClearBack, HasBackGround, HasBorder that is set), raising
// Click on a release inside it.
class LabelClass : public Platform::Canvas {
    Q_OBJECT
public:
    explicit LabelClass(QWidget* parent = nullptr);

    QRgb TextColor = 0xFF000000;
    QRgb BackColor = 0xFF000000;
    bool Bold = false;
    int64_t FontSize = 0;
    bool HasBorder = false;
    int64_t CapLeft = 0;
    bool Centered = false;
    bool HasBackGround = false;
    bool ClearBack = false;

    QString Caption() const { return mCaption; }
    // Places the text again (5.5 pixels per byte when centred) and repaints.
    void setCaption(const QString& caption);

    void PaintMe(Graphics& g);
    void DrawLCD(Graphics& g);
    void DrawBorder(Graphics& g);
    void reDraw(bool eraseBackground);

signals:
    void Click();
    void PaintMore();

protected:
    void Event_Open() override;
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseUp(int x, int y) override;

private:
    void placeCaption(double pixelsPerByte);
    QString mCaption;
};
