#pragma once

#include "platform/Canvas.h"

#include <cstdint>
#include <memory>

class Graphics;
class Picture;

// The two-state picture button of the algorithm editor: a block's input or
// output, or (OutMod) the algorithm's output mode. A click flips the state
// and reports it; a state set by the program is only shown.
class ButtonInOutClass : public Platform::Canvas {
    Q_OBJECT
public:
    explicit ButtonInOutClass(QWidget* parent = nullptr);

    int64_t Value = 0;
    bool OutMod = false;
    bool mDown = false;

    void SetValue(int64_t value);
    void reDraw(bool eraseBackground);
    // The picture of the current state, released or pressed; none for a
    // state other than 0 and 1.
    std::shared_ptr<Picture> Picture_(bool pressed) const;

signals:
    void ChangeValue(int64_t value);

protected:
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
};
