#pragma once

#include "platform/Canvas.h"

#include <QRgb>

#include <array>
#include <cstdint>
#include <memory>

class Graphics;
class Picture;

// What the two envelope editors (EnvClass, EnvASRClass) share: their
// properties, theme colours, level scale, grabbing and releasing a point, the
// held point's label and the sunken frame around the graph picture.
class EnvelopeCanvas : public Platform::Canvas {
    Q_OBJECT
public:
    explicit EnvelopeCanvas(QWidget* parent = nullptr);
    ~EnvelopeCanvas() override;

    std::array<bool, 11> Box{};
    int64_t CurrentX = 0;
    int64_t CurrentY = 0;
    bool Down = false;
    int64_t DownIndex = 0;
    bool DragOn = false;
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
    bool AltCol = false;
    QRgb EnvColor_D = 0xFF000000;
    QRgb EnvColor_F = 0xFF000000;
    QRgb EnvColor_B = 0xFF000000;
    QRgb EnvColor_DA = 0xFF000000;
    QRgb EnvColor_FA = 0xFF000000;
    QRgb EnvColor_G = 0xFF000000;
    QRgb EnvColor_GA = 0xFF000000;

    virtual void Paint_Me(bool refresh) = 0;
    void reDraw(bool eraseBackground);
    void DrawEnv(Graphics& g);

signals:
    void ValueChangedX(int64_t index, int64_t value);

protected:
    // Layout common to both: place, colours, handles 1..handles, scales with
    // the time axis split in segments, a new graph picture.
    void layOut(int64_t left, int64_t top, int64_t width, int64_t height, int handles, int segments);
    // Level to y of every point; false when the level is out of range.
    bool storeLevel(int64_t index, int64_t value);
    // Grabs the first handle hit; onXOnly ignores the press's height.
    bool grab(int x, int y, bool onXOnly);
    // The time part of a drag to x: a new x moves the held point's time
    // (one pixel a unit, 0..MaxX) and reports it. False when the drag event
    // ends there: x was new but the time stayed.
    bool dragTime(int x);
    virtual void SetValueX(int64_t index, int64_t value) = 0;
    void drawLabel(Graphics& g, const QString& text) const;
    // The graph's ground: background, frame and three level lines.
    void drawGrid(Graphics& g) const;

    void Event_Open() override;
    void Event_Paint(Graphics& g) override;
    void Event_MouseUp(int x, int y) override;

    virtual void Initialize(int64_t left, int64_t top, int64_t width, int64_t height) = 0;
};
