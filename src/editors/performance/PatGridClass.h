#pragma once

#include "platform/Canvas.h"

#include <array>
#include <memory>

class Picture;

// A grid of step LEDs, StepSize pixels per cell (row 0 at the bottom). The
// host sets the states (0 dark, 1 and 2 lit in the column's picture set) and
// hears a click as Click(row, column); the grid changes nothing itself.
class PatGridClass : public Platform::Canvas {
    Q_OBJECT
public:
    static constexpr int kMax = 48;

    explicit PatGridClass(QWidget* parent = nullptr);

    std::array<std::array<int, kMax>, kMax> xValue{};
    std::array<bool, kMax> FL{};
    std::array<std::shared_ptr<Picture>, 3> LedPaTB;
    std::array<std::shared_ptr<Picture>, 3> LedPaTA;
    int StepSize = 21;
    int Rows = 1;
    int Cols = 1;

    void PaintMe(Graphics& g);
    void PaintStep(Graphics& g, int row, int column);
    // States other than 0..2 and cells outside the grid are ignored.
    void SetValue(int row, int column, int state);
    void ChangeCols(int count);
    void reDraw(bool eraseBackground);

signals:
    void Click(int row, int column);

protected:
    void Event_Open() override;
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
};
