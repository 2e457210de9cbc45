#pragma once

#include "platform/Canvas.h"

#include <QColor>
#include <QImage>

#include <array>
#include <cstdint>

// A row of vertical bar sliders, one per pattern step, StepSize pixels
// apart. Bipolar (Min below 0): bars grow up or down from a centre line and
// steps outside X_From..X_To get ColorBackSel; unipolar: bars rise from the
// bottom. A drag or a wheel step reports ValueChanged for a value that
// changed; values set by the host (SetValue) report nothing. Every edit stays
// inside the Cols steps shown.
class SliderGroupClass : public Platform::Canvas {
    Q_OBJECT
public:
    static constexpr int kMaxSteps = 48;

    explicit SliderGroupClass(QWidget* parent = nullptr);

    std::array<int64_t, kMaxSteps> Value{};
    float Range = 254;
    float ScaleY = 1;
    int Cur_Slid = 0;
    int64_t Max = 127;
    int grmode = 0; // 0 the pressed slider follows, 1 free hand
    int64_t Min = -127;
    QColor ColorBackG{0x00, 0x00, 0x17};
    QColor ColorFore{0xBF, 0x8B, 0x20};
    QColor ColorGrid{0x80, 0x80, 0x80};
    QColor ColorGrid2{0xC0, 0xC0, 0xC0};
    int StepSize = 21;
    int SliderWd = 13;
    int Cols = 1;
    int X_From = 0;
    int X_To = 0;
    QColor ColorBackSel{0x3E, 0x41, 0x46};

    void PaintMe();
    void PaintStep(int step);
    void SetValue(int step, int64_t value);
    void Initialize();
    void Resized();
    void ChangeCols(int count);
    // Steps the value by delta inside Min..Max; reports it only when it changed.
    void Increment(int step, int64_t delta);
    void SetToFrom(int from, int to);
    void reDraw(bool eraseBackground);

    const QImage& Buffer() const { return m_gg; }

signals:
    void ValueChanged(int step, int64_t value);
    void MouseMoveAct(int step);

protected:
    void Event_Open() override;
    void paintEvent(QPaintEvent* event) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseMove(int x, int y) override;
    bool Event_MouseWheel(int x, int y, int dx, int dy) override;

private:
    int shownStep(int x) const;
    QImage m_gg; // the grid and every tile drawn so far
};
