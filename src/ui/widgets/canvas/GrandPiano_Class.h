#pragma once

#include "platform/Canvas.h"

#include <QString>

#include <array>
#include <memory>

class Graphics;
class Picture;

// A clickable piano keyboard drawn from key pictures: a 126-pixel octave of
// twelve keys repeated from a C at the left edge, keys in rows 0..95 and a
// status line below. Keys are named by their index from that first C; the
// host turns Key_ON and Key_OFF into notes. Each key sounds once per press:
// a key that is already down is not pressed again, and a mouse release
// lets go only of the keys the mouse pressed.
class GrandPiano_Class : public Platform::Canvas {
    Q_OBJECT
public:
    explicit GrandPiano_Class(QWidget* parent = nullptr);
    ~GrandPiano_Class() override;

    int xqx = 0;
    bool DragMe = false; // dragging with the button held presses each key entered
    std::array<bool, 228> KON{};
    std::array<std::shared_ptr<Picture>, 13> Key_DN{};
    std::array<std::shared_ptr<Picture>, 13> Key_UP{};
    std::array<int, 201> kLeft{};
    std::array<int, 201> kIndex{};
    int LastN = -1;

    // Show a key down or up; keys outside 0..127 are ignored. No event.
    void Paint_KeyDN(int key);
    void Paint_KeyUP(int key);
    // The key index under a point, or -1; may exceed 127 right of the last key.
    int PianoZone(int x, int y) const;
    void InitializeMe();
    void Paint_KeyALL();
    void SetParamerStat(const QString& text);
    void reDraw(bool eraseBackground);
    void reDrawRect(int x, int y, int width, int height, bool eraseBackground);

signals:
    void Key_ON(int key);
    void Key_OFF(int key);
    void Key_Over(int key);

protected:
    void Event_Open() override;
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    void Event_MouseMove(int x, int y) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool inPressArea(int x, int y) const;
    // Presses a key for the mouse unless it is down already.
    void mousePress(int key);
    // A fresh buffer of the control's size with every key and the status line.
    void rebuildBuffer();
    void drawStatus();
    // Draws a key in its state into the buffer; gives its picture.
    const std::shared_ptr<Picture>& drawKey(int key);

    std::unique_ptr<Picture> BUFF;
    std::array<bool, 128> m_heldByMouse{};
    QString m_status;
};
