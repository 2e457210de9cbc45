#pragma once

#include "platform/Canvas.h"

#include <QString>

#include <array>
#include <memory>

class Graphics;
class Picture;

// One zone of a multi on a single 700-pixel line: zone number, program number,
// name and main category, channel, and the key range as note names and as a
// bright stretch of a small keyboard, on which played notes are marked. A
// click raises Click, a contextual click Pop.
class ZoneSummaryClass : public Platform::Canvas {
    Q_OBJECT
public:
    explicit ZoneSummaryClass(QWidget* parent = nullptr);
    ~ZoneSummaryClass() override;

    std::shared_ptr<Picture> LabP;
    int KeyL = 0;
    int KeyR = 0;
    QString mChan;
    QString mProgName;
    QString mCatM;
    int Chan = 0; // the zone's channel from 0
    std::array<bool, 128> KeysOn{};
    // The strip's position in the owner's list, shown as the zone number.
    int Index = 0;

    // Rebuilds the strip from a zone: program number high and low part, low
    // key, high key and MIDI channel 1..16.
    void SetZone(const std::array<int, 5>& values);
    std::unique_ptr<Picture> SetKeyZone() const;
    // Marks a played note (0..127; others are ignored).
    void SetKeyNoteSm(int note, bool refresh);
    void ResetKeyNoteSm(int note, bool refresh);
    void ResetKeys();
    void reDraw(bool eraseBackground);
    void reDrawRect(int left, int top, int width, int height, bool eraseBackground);

    // Left edge of a note's mark in the strip.
    static int MarkX(int note);
    Picture* image() const { return IMG.get(); }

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
