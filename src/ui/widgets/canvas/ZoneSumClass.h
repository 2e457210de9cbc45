#pragma once

#include "platform/Canvas.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <memory>

class Graphics;
class Picture;

// A read-only two-row summary of one multi zone, 336 x 38: an LCD-style row
// with the zone's program number, name, main category and channel, and the
// zone's key range on a small keyboard between its note names. A press
// shows it sunken; the release inside raises Click.
class ZoneSumClass : public Platform::Canvas {
    Q_OBJECT
public:
    explicit ZoneSumClass(QWidget* parent = nullptr);
    ~ZoneSumClass() override;

    int MvalueR = 0;
    int MvalueL = 0;
    std::shared_ptr<Picture> LabP;
    int KeyL = 0;
    int KeyR = 0;
    QString mChan;
    QString mProgName;
    QString mBnPr; // drawn ahead of the program number; nothing sets it
    QString mCatM;
    bool mDown = false;

    // Composes the whole strip from a zone: program id high and low byte,
    // low key, high key and MIDI channel. The program's name and main
    // category come from the stored programs (none for an empty slot).
    void SetZone(const std::array<int, 5>& values);
    void reDraw(bool eraseBackground);
    std::unique_ptr<Picture> SetKeyZone() const;

signals:
    void Click();
    void Pop();

protected:
    void Event_Open() override;
    void Event_Paint(Graphics& g) override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseUp(int x, int y) override;

private:
    std::unique_ptr<Picture> IMG;
};
