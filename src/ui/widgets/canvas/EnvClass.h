#pragma once

#include "ui/widgets/canvas/EnvelopeCanvas.h"

#include <optional>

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

    // What the graph picture shows, with the picture's content key once drawn:
    // a paint of the same on an untouched picture draws nothing.
    struct Drawn {
        std::array<int64_t, 23> xy;
        std::array<int64_t, 13> xx, yy;
        std::array<bool, 11> box;
        int64_t lines, width, height;
        bool alt;
        std::array<QRgb, 5> colours;
        uint64_t pictures;
        const Picture* picture;
        qint64 key;
        bool operator==(const Drawn&) const = default;
    };
    std::optional<Drawn> drawn() const;
    std::optional<Drawn> m_drawn;
};
