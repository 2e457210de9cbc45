#pragma once

#include "platform/Canvas.h"

#include <memory>

class Picture;

// What the key and velocity range strips share: two label boxes used as drag
// handles, the grab state of a drag, the click and context signals, and the
// wheel's step direction.
class ZoneHandleCanvas : public Platform::Canvas {
    Q_OBJECT
public:
    explicit ZoneHandleCanvas(QWidget* parent = nullptr);
    ~ZoneHandleCanvas() override;

    int BackValue = 0; // the grabbed handle's value (the velocity strip keeps 127 less it)
    int knobindex = 0;
    int nValue = 0;
    std::shared_ptr<Picture> LabP; // the label box both handles draw

    void reDraw(bool eraseBackground);

signals:
    void Click();
    void Pop();

protected:
    void Event_Open() override;
    void Event_MouseExit() override;

    // One wheel notch as a value step, in the user's preferred direction.
    static int wheelStep(int dy);
};
