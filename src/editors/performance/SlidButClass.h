#pragma once

#include "platform/Canvas.h"

#include <QImage>

// A strip of step arrows (Orient 0 up, else down), StepSize pixels apart.
// A press draws the arrow pressed and raises Click(step); the release draws
// it again and raises MouseUpAct with the same step, wherever it happens.
class SlidButClass : public Platform::Canvas {
    Q_OBJECT
public:
    explicit SlidButClass(QWidget* parent = nullptr);

    int StepSize = 21;
    int Cols = 1;
    int Orient = 0;
    int CurBut = 0;
    int gwidth = 0;
    int gHeight = 0;

    void PaintMe();
    void PaintStep(int step, bool pressed, bool refresh);
    void ChangeCols(int count);
    void reDraw(bool eraseBackground);
    void reDrawRect(int x, int y, int width, int height, bool eraseBackground);

    const QImage& Buffer() const { return m_buff; }

signals:
    void Click(int step);
    void MouseUpAct(int step);

protected:
    void Event_Open() override;
    void paintEvent(QPaintEvent* event) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseUp(int x, int y) override;

private:
    void rebuild();
    QImage m_buff;
};
