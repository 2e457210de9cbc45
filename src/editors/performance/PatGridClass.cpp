/*
 * Draws a grid of step LEDs from xValue and reports clicks, leaving the change to the host, which
 * makes it through SetValue. Event_Open loads the pictures; a cell's state is the index into a set
 * of three, and FL picks the set for its column.
 */
#include "editors/performance/PatGridClass.h"

#include "platform/Graphics.h"
#include "ui/widgets/skin/Pictures.h"

#include <algorithm>

PatGridClass::PatGridClass(QWidget* parent) : Platform::Canvas(parent) {}

void PatGridClass::Event_Open() {
    LedPaTA = {Pictures::patLedNil(), Pictures::patLedGn(), Pictures::patLedOg()};
    LedPaTB = {Pictures::patLedNil(), Pictures::patLedOg(), Pictures::patLedYe()};
}

void PatGridClass::Event_Paint(Graphics& g) {
    PaintMe(g);
}

void PatGridClass::PaintMe(Graphics& g) {
    for (int column = 0; column < std::min(Cols, kMax); ++column)
        for (int row = 0; row < std::min(Rows, kMax); ++row)
            PaintStep(g, row, column);
}

void PatGridClass::PaintStep(Graphics& g, int row, int column) {
    const auto& set = FL[size_t(column)] ? LedPaTB : LedPaTA;
    // Rows count from the bottom: with 4 rows of 21 pixels, row 0 is drawn at y 64. The state is
    // used as an index unchecked, so it has to stay within 0 to 2.
    g.drawPicture(set[size_t(xValue[size_t(row)][size_t(column)])].get(), column * StepSize + 1,
                  (Rows - 1 - row) * StepSize + 1);
}

void PatGridClass::SetValue(int row, int column, int state) {
    if (row < 0 || row >= kMax || column < 0 || column >= kMax || state < 0 || state > 2)
        return;
    xValue[size_t(row)][size_t(column)] = state;
    invalidate(false);
}

void PatGridClass::ChangeCols(int count) {
    Cols = std::clamp(count, 1, kMax);
    resize(Cols * StepSize, height());
    invalidate(false);
}

void PatGridClass::reDraw(bool eraseBackground) {
    invalidate(eraseBackground);
}

bool PatGridClass::Event_MouseDown(int x, int y) {
    const int column = std::clamp(x / StepSize, 0, Cols - 1);
    const int row = (Rows - 1) - y / StepSize;
    emit Click(row, column);
    return false;
}
