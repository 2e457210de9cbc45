#pragma once

#include "ui/widgets/canvas/EnvelopeCanvas.h"

// The seven-segment envelope editor: points 1 to 7 end the segments, each with
// a time (its segment's width) and a level; dragging a point reports the
// changed time and level. Owners push values with SetValueX/SetValueY and then
// call Paint_Me(true).
class EnvClass : public EnvelopeCanvas {
    Q_OBJECT
public:
    explicit EnvClass(QWidget* parent = nullptr);

    std::array<int64_t, 23> XY{}; // vertex k: x in 2k - 1, y in 2k

    void Initialize(int64_t left, int64_t top, int64_t width, int64_t height) override;
    void SetValueX(int64_t index, int64_t value) override;
    void SetValueY(int64_t index, int64_t value);
    void Paint_Me(bool refresh) override;

signals:
    void ValueChangedY(int64_t index, int64_t value);

protected:
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;

private:
    void setVertex(int k, int64_t x, int64_t y);
};
