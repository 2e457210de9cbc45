#pragma once

#include "platform/Canvas.h"

#include <QString>

#include <cstdint>

class Graphics;

// The keyboard window's wheels: kind 30 modulation, 31 pitch (which sits at
// 64 whenever its range is set). Drawn from the SliderVBlue body and the
// ThumbBlue thumb; takes the body's size when it opens.
class ParameterP : public Platform::Canvas {
    Q_OBJECT
public:
    explicit ParameterP(QWidget* parent = nullptr);

    int64_t Value = 0;
    int64_t Min = 0;
    int64_t Max = 0;
    QString Caption;
    int64_t mValue = 0;
    float Range = 0;
    int64_t ValueLabWidth = 0;
    QString ValueLabel;
    int64_t Param = 0;
    int64_t CntType = 0;
    int64_t ValueLabIndex = 0;
    int64_t Offset = 0;

    void SetMinMax(int64_t min, int64_t max);
    void Increment(int64_t step);
    void Repaint();
    // Shows a value without raising ValueChanged.
    void SetValue(int64_t v);
    void PaintVertic(Graphics& g);
    void reDraw(bool eraseBackground);

signals:
    void ValueChanged();
    // The release of a press on the wheel, left to the owner (the pitch wheel
    // springs back to its centre then).
    void MouseUp(int x, int y);

protected:
    void Event_Open() override;
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    bool Event_MouseWheel(int x, int y, int dx, int dy) override;
    bool Event_KeyDown(const QString& key) override;

private:
    bool isWheel() const { return CntType == 30 || CntType == 31; }
};
