#pragma once

#include "platform/Canvas.h"

#include <QImage>
#include <QString>

// A strip of step value labels, one 16 x 11 cell per step, StepSize pixels
// apart, white on black. The picture is the only record of the texts.
class SlidLabClass : public Platform::Canvas {
    Q_OBJECT
public:
    explicit SlidLabClass(QWidget* parent = nullptr);

    int TextSize = 8;
    int StepSize = 21;
    int Cols = 1;

    // Draws text into the step's cell, cut at its right edge; "" blanks it.
    void SetCaption(int step, const QString& text);
    void ChangeCols(int count);
    void reDraw(bool eraseBackground);

    const QImage& Buffer() const { return m_gg; }

protected:
    void Event_Open() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_gg;
};
