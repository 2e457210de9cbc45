#pragma once

#include "ui/widgets/canvas/ZoneHandleCanvas.h"

#include <QString>

#include <memory>

class Graphics;
class Picture;

// A key range (low and high MIDI key) as one 336-pixel strip: a small
// keyboard with the range bright between two label boxes carrying the note
// names. The label boxes are the handles: dragged sideways they move their
// end one key per pixel, and the wheel over one steps it. Through the mouse
// the low end never passes the high end; a host may show any range.
class ZoneKeyClass : public ZoneHandleCanvas {
    Q_OBJECT
public:
    explicit ZoneKeyClass(QWidget* parent = nullptr);
    ~ZoneKeyClass() override;

    int KeyL = 0;
    int KeyR = 0;
    int mValueR = 0;
    int mValueL = 0;
    bool Rone = false; // the drag moves the high handle
    QString LorR; // handle under the pointer: "L", "R" or empty

    // Shows a range; no check, no event.
    void Set_Zone(int low, int high);
    // Sets one end (0 low, 1 high) and reports it; other ends do nothing.
    void PutValue(int which, int value);
    std::unique_ptr<Picture> SetKeyZone() const;
    void Set_KeyZone(Graphics& g, int low, int high);

    // The 269 x 18 keyboard of the 128 keys at 25 pixels per octave, bright
    // over the keys low..high and dark elsewhere; keys outside 0..127 are
    // left out, and a range with high below low shows no bright keys.
    static std::unique_ptr<Picture> KeyZonePicture(int low, int high);

signals:
    void ValueChangedL(int key);
    void ValueChangedR(int key);
    void MoveL(int x, int y);
    void MoveR(int x, int y);

protected:
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseMove(int x, int y) override;
    bool Event_MouseWheel(int x, int y, int dx, int dy) override;

private:
    // Moves the low or high end to v when the order allows it and v is new.
    void moveHandle(bool high, int v);
};
