#pragma once

#include "platform/Canvas.h"

#include <QRgb>

#include <array>
#include <cstdint>
#include <memory>

class Graphics;
class Picture;

// The seven-segment envelope editor: points 1 to 7 end the segments, each with
// a time (its segment's width) and a level; dragging a point reports the
// changed time and level. Owners push values with SetValueX/SetValueY and then
// call Paint_Me(true).
class EnvClass : public Platform::Canvas {
    Q_OBJECT
public:
    explicit EnvClass(QWidget* parent = nullptr);
    ~EnvClass() override;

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
    std::array<int64_t, 23> XY{};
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

    // The sunken frame of both envelope editors, with the graph picture.
    static void DrawFrame(Graphics& g, int w, int h, Picture* graph, int left, int top);
    // The held point's value label, white at size 9, beside the point.
    static void DrawLabel(Graphics& g, const QString& text, int64_t x, int64_t y);

signals:
    void ValueChangedX(int64_t index, int64_t value);
    void ValueChangedY(int64_t index, int64_t value);

protected:
    void Event_Open() override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    void Event_Paint(Graphics& g) override;

private:
    void setVertex(int k, int64_t x, int64_t y);
};
