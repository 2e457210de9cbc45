#pragma once

#include "ui/widgets/canvas/ZoneHandleCanvas.h"

#include <QString>

#include <memory>

class Graphics;
class Picture;

// A velocity range as a narrow upright bar: a caption, a 20-pixel column with
// the range as a filled rectangle (higher velocities higher up) and two label
// boxes with the top and bottom value. The label boxes are the handles:
// dragged up or down they move their end one step per pixel, and the wheel
// over one steps it. Through the mouse the bottom never passes the top.
class ZoneVelClass : public ZoneHandleCanvas {
    Q_OBJECT
public:
    explicit ZoneVelClass(QWidget* parent = nullptr);
    ~ZoneVelClass() override;

    int VelB = 0;
    int VelT = 0;
    bool TOne = false; // the drag moves the top handle
    int mValueT = 0;
    int mValueB = 0;
    QString Caption;
    QString BorT; // handle band under the pointer: "T", "B" or empty

    // Shows a range; no check, no event.
    void Set_Zone(int low, int high);
    std::unique_ptr<Picture> SetVelZone() const;
    void Set_VelZone(Graphics& g, int low, int high);

signals:
    void ValueChangedT(int velocity);
    void ValueChangedB(int velocity);

protected:
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseMove(int x, int y) override;
    bool Event_MouseWheel(int x, int y, int dx, int dy) override;

private:
    // Moves the top or bottom end to v when the order allows it and v is new.
    void moveHandle(bool top, int v);
};
