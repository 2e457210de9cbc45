/*
 * Collects note marks in the off-screen picture BUFF, which each paint copies to the strip.
 * set_Left adds one mark and repaints only its rectangle, while Reset fills the whole picture with
 * the background. Both call Open before they touch BUFF, because Event_Open is what creates it.
 */
#include "ui/widgets/canvas/NoteIndClass.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"

#include <array>

namespace {

constexpr QRgb kBack = qRgb(0x1A, 0x1A, 0x1A);
constexpr QRgb kMark = qRgb(0x00, 0xFF, 0xFF);
// Offset of each semitone in its 25-pixel octave; B shares the next C's mark.
constexpr std::array<int, 12> kOffset = {0, 3, 5, 8, 9, 10, 13, 15, 19, 21, 22, 25};

} // namespace

NoteIndClass::NoteIndClass(QWidget* parent) : Platform::Canvas(parent) {}

NoteIndClass::~NoteIndClass() = default;

int NoteIndClass::MarkX(int note) {
    // Note 61 is semitone 1 of octave 5, so its mark is at 125 + 3 = 128. The note must not be
    // negative, as the remainder indexes the table; set_Left checks this before calling.
    return 25 * (note / 12) + kOffset[size_t(note % 12)];
}

void NoteIndClass::Event_Open() {
    mHeight = height();
    BUFF = std::make_unique<Picture>(qMax(1, width()), qMax(1, mHeight));
    Graphics& g = BUFF->graphics();
    g.setForeColor(kBack);
    g.fillRect(0, 0, width(), mHeight);
}

void NoteIndClass::Event_Paint(Graphics& g) {
    g.drawPicture(BUFF.get(), 0, 0);
}

void NoteIndClass::set_Left(int note) {
    // Notes come from the MIDI input; a number outside 0..127 has no key.
    if (note < 0 || note > 127)
        return;
    Open();
    Key_Left = note;
    const int x = MarkX(note);
    Graphics& g = BUFF->graphics();
    g.setForeColor(kMark);
    g.fillRect(x, 0, 2, mHeight);
    reDrawRect(x, 0, 2, mHeight, false);
}

void NoteIndClass::Reset() {
    Open();
    Graphics& g = BUFF->graphics();
    g.setForeColor(kBack);
    g.fillRect(0, 0, width(), mHeight);
    reDraw(false);
}

void NoteIndClass::reDraw(bool eraseBackground) {
    invalidate(eraseBackground);
}

void NoteIndClass::reDrawRect(int x, int y, int width, int height, bool eraseBackground) {
    invalidateRect(x, y, width, height, eraseBackground);
}
