#pragma once

#include "platform/Canvas.h"

#include <cstdint>

class Graphics;

// A lamp drawn from one of the six LED sets (Typex 0 red, 1 yellow, 2 green,
// 3 pink, 4 solo yellow, 5 mute red) that flips between 0 and 1 when clicked.
class LEDClass : public Platform::Canvas {
    Q_OBJECT
public:
    explicit LEDClass(QWidget* parent = nullptr);

    int64_t Value = 0;
    int64_t Typex = 0;
    bool mDown = false;

    void PicUP(Graphics& g);
    void PicDN(Graphics& g);
    void SetValue(int64_t value);
    void reDraw(bool eraseBackground);

signals:
    void Click(int64_t value);

protected:
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
};
