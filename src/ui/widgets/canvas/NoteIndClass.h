#pragma once

#include "platform/Canvas.h"

#include <memory>

class Graphics;
class Picture;

// A thin strip that lights a short cyan mark at the key position of every
// note played, 25 pixels per octave; marks add up until Reset.
class NoteIndClass : public Platform::Canvas {
    Q_OBJECT
public:
    explicit NoteIndClass(QWidget* parent = nullptr);
    ~NoteIndClass() override;

    bool Small = false; // kept for the hosts' layouts; not read
    int mHeight = 0;
    int Key_Left = 0;

    // Lights the mark of a MIDI note 0..127; other numbers are ignored.
    void set_Left(int note);
    void Reset();
    void reDraw(bool eraseBackground);
    void reDrawRect(int x, int y, int width, int height, bool eraseBackground);

    // The x of a note's mark.
    static int MarkX(int note);

protected:
    void Event_Open() override;
    void Event_Paint(Graphics& g) override;

private:
    std::unique_ptr<Picture> BUFF;
};
