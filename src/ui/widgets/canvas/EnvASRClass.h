#pragma once

#include "ui/widgets/canvas/EnvelopeCanvas.h"

// The ASR envelope editor: a peak on a base line whose three time points
// (delay, attack, release) are dragged sideways; levels are fixed.
class EnvASRClass : public EnvelopeCanvas {
    Q_OBJECT
public:
    explicit EnvASRClass(QWidget* parent = nullptr);

    std::array<int64_t, 15> XY{}; // vertex k: x in 2k - 1, y in 2k

    void Initialize(int64_t left, int64_t top, int64_t width, int64_t height) override;
    void SetValueX(int64_t index, int64_t value) override;
    void SetValueY(int64_t index, int64_t value);
    void Paint_Me(bool refresh) override;

protected:
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
};
