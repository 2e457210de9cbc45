#pragma once

#include "platform/Canvas.h"

#include <QRgb>
#include <QString>

#include <cstdint>

class Graphics;

// A static label that draws only its text, from x 4. A caption longer than
// the label is drawn cut with an ellipsis, and the label's tip then holds it
// whole. The text's descent stays inside the label.
class StatClass : public Platform::Canvas {
    Q_OBJECT
public:
    explicit StatClass(QWidget* parent = nullptr);

    QRgb TextColor = 0xFF000000;
    int64_t FontSize = 0;

    QString Caption() const { return mCaption; }
    void setCaption(const QString& caption);
    void reDraw(bool eraseBackground);
    // The caption as drawn: whole, or cut with an ellipsis.
    QString ShownCaption() const;

protected:
    void Event_Paint(Graphics& g) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showWholeInTip();
    double Baseline() const;
    QString mCaption;
};
