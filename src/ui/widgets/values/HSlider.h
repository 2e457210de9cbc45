#pragma once

#include "platform/Canvas.h"

#include <cstdint>

class Graphics;

// The function panels' thin horizontal slider: a dark frame and track drawn in
// code with the slidTinyH thumb. Change reports the new value of a drag or a
// step; setting Value shows a value silently, clamped to Min..Max.
class HSlider : public Platform::Canvas {
    Q_OBJECT
public:
    explicit HSlider(QWidget* parent = nullptr);

    int64_t mValue = 0;
    int64_t mMin = 0;
    int64_t mMax = 0;
    float Range = 0;
    int64_t nValue = 0;

    int64_t Max() const { return mMax; }
    void setMax(int64_t max);
    int64_t Min() const { return mMin; }
    void setMin(int64_t min);
    int64_t Value() const { return mValue; }
    void setValue(int64_t v);

    void Increment(int64_t step);
    void PaintSlidH(Graphics& g);
    int64_t GetValueS(int x) const;
    void SetValue(int64_t v);
    void reDraw(bool eraseBackground);

signals:
    void Change(int64_t value);

protected:
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    bool Event_MouseWheel(int x, int y, int dx, int dy) override;

private:
    void updateRange();
    double thumbX() const;
};
