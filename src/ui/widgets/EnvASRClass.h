/*
 * Holds the values, drag state and pixel geometry of a three-point time editor whose owner sets
 * ranges directly and hears of drags by signal. MaxX, MaxY and MinY must be filled in before
 * Initialize, which derives the scales from them. ValueX and ValueY are the logical values; XX, YY
 * and XY are computed from them by the setters, so writing a value directly leaves the geometry
 * stale.
 */
#pragma once

#include "platform/Canvas.h"

#include <QRgb>

#include <array>
#include <cstdint>
#include <memory>

class Graphics;
class Picture;

// The ASR envelope editor: a peak on a base line whose three time points
// (delay, attack, release) are dragged sideways; levels are fixed.
class EnvASRClass : public Platform::Canvas {
    Q_OBJECT
public:
    explicit EnvASRClass(QWidget* parent = nullptr);
    ~EnvASRClass() override;

    // A point can be grabbed only where this is true; Initialize sets 1 to 3.
    std::array<bool, 11> Box{};
    int64_t CurrentX = 0;
    int64_t CurrentY = 0;
    bool Down = false;
    int64_t DownIndex = 0;
    bool DragOn = false;
    // Drags are measured from this time at the press, not from the last move.
    int64_t DValX = 0;
    int64_t DvalY = 0;
    int64_t EHeight = 0;
    int64_t Eleft = 0;
    int64_t ETop = 0;
    int64_t EWidth = 0;
    int64_t MaxX = 0;
    int64_t MaxY = 0;
    int64_t MinY = 0;
    int64_t NumberOfLines = 0;
    float ScaleY = 0;
    std::array<bool, 13> SkipY{};
    std::shared_ptr<Picture> SLF;
    int64_t TypeX = 0;
    std::array<int64_t, 13> ValueX{};
    std::array<int64_t, 13> ValueY{};
    std::array<int64_t, 13> XX{};
    int64_t xxx = 0;
    std::array<int64_t, 13> YY{};
    int64_t yyy = 0;
    int64_t mMinY = 0;
    float ScaleX = 0;
    std::array<int64_t, 15> XY{};
    // Read by Paint_Me, so a change shows only after the next one.
    bool AltCol = false;
    QRgb EnvColor_D = 0xFF000000;
    QRgb EnvColor_F = 0xFF000000;
    QRgb EnvColor_B = 0xFF000000;
    QRgb EnvColor_DA = 0xFF000000;
    QRgb EnvColor_FA = 0xFF000000;
    QRgb EnvColor_G = 0xFF000000;
    QRgb EnvColor_GA = 0xFF000000;

    void Initialize(int64_t left, int64_t top, int64_t width, int64_t height);
    void SetValueX(int64_t index, int64_t value);
    void SetValueY(int64_t index, int64_t value);
    void Paint_Me(bool refresh);
    void reDraw(bool eraseBackground);
    void DrawEnv(Graphics& g);

signals:
    // Emitted by dragging only; SetValueX stays silent, so an owner's own update does not come
    // back to it.
    void ValueChangedX(int64_t index, int64_t value);

protected:
    void Event_Open() override;
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
};
