/*
 * Paints a piano keyboard and a status line into the off-screen picture BUFF and copies that
 * picture to the screen on a paint. PianoZone turns a press or drag into a key, and mousePress
 * then reports it with Key_ON and shows it down. KON holds each key's shown state and selects its
 * picture, while m_heldByMouse marks the keys that the mouse's release has to let go. Event_Open
 * fills the key tables and then builds the buffer; both must exist before a key is drawn.
 */
#include "ui/widgets/canvas/GrandPiano_Class.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/skin/Pictures.h"

#include <QGuiApplication>
#include <QResizeEvent>

namespace {

constexpr QRgb kBack = qRgb(0x0B, 0x13, 0x1A);
constexpr QRgb kStatus = qRgb(0xFF, 0x9D, 0x3C);
// Seven white keys of 18 pixels each: 7 x 18 = 126.
constexpr int kOctave = 126;
constexpr int kKeysBottom = 95;  // last row that takes presses
constexpr int kBlackBottom = 62; // last row of the black keys' press bands

struct Shape {
    int left;
    bool black;
};
// Offsets from the octave's left edge, C to B. They place the pictures and the press bands alike,
// so a changed offset moves both.
constexpr std::array<Shape, 12> kShapes = {{{0, false},
                                            {11, true},
                                            {18, false},
                                            {32, true},
                                            {36, false},
                                            {54, false},
                                            {65, true},
                                            {72, false},
                                            {84, true},
                                            {90, false},
                                            {104, true},
                                            {108, false}}};

} // namespace

GrandPiano_Class::GrandPiano_Class(QWidget* parent) : Platform::Canvas(parent) {
    setMouseTracking(true);
}

GrandPiano_Class::~GrandPiano_Class() = default;

// The five black keys share one picture. Thirteen octaves fill entries 0..155, beyond the 128
// playable keys; key 127 is entry 12 x 10 + 7, at x 1260 + 72 = 1332.
void GrandPiano_Class::InitializeMe() {
    using namespace Pictures;
    Key_UP = {key_Cu(), key_Su(), key_Du(), key_Su(), key_Eu(), key_Fu(), key_Su(),
              key_Gu(), key_Su(), key_Au(), key_Su(), key_Bu(), nullptr};
    Key_DN = {key_Cd(), key_Sd(), key_Dd(), key_Sd(), key_Ed(), key_Fd(), key_Sd(),
              key_Gd(), key_Sd(), key_Ad(), key_Sd(), key_Bd(), nullptr};
    for (int octave = 0; octave <= 12; ++octave) {
        for (int k = 0; k < 12; ++k) {
            kLeft[size_t(12 * octave + k)] = kOctave * octave + kShapes[size_t(k)].left;
            kIndex[size_t(12 * octave + k)] = k;
        }
    }
}

void GrandPiano_Class::Event_Open() {
    InitializeMe();
    setCursor(Qt::PointingHandCursor);
    rebuildBuffer();
}

void GrandPiano_Class::rebuildBuffer() {
    BUFF = std::make_unique<Picture>(qMax(1, width()), qMax(1, height()));
    Graphics& g = BUFF->graphics();
    g.setForeColor(kBack);
    g.fillRect(0, 0, width(), height());
    Paint_KeyALL();
    drawStatus();
}

// Before Event_Open the key tables are still zero, so a resize without a buffer draws nothing;
// Event_Open then builds it at the current size.
void GrandPiano_Class::resizeEvent(QResizeEvent* event) {
    Platform::Canvas::resizeEvent(event);
    // The host widens the keyboard with its window: show the keys there too.
    if (BUFF)
        rebuildBuffer();
}

void GrandPiano_Class::Event_Paint(Graphics& g) {
    g.drawPicture(BUFF.get(), 0, 0);
}

// At x 140 the octave is 1 and the offset 14: with y 30 that lies in C sharp's band 10..21 and
// gives key 13, with y 80 in C's band 0..17 and gives key 12.
int GrandPiano_Class::PianoZone(int x, int y) const {
    if (x < 0)
        return -1;
    const int octave = x / kOctave;
    const int offset = x - kOctave * octave;
    // Black bands overlap the white ones, so they have to be tested first.
    if (y <= kBlackBottom) {
        for (int k = 0; k < 12; ++k) {
            if (!kShapes[size_t(k)].black)
                continue;
            // C sharp's band starts one pixel left of its picture.
            const int left = kShapes[size_t(k)].left - (k == 1 ? 1 : 0);
            if (offset >= left && offset <= kShapes[size_t(k)].left + 10)
                return 12 * octave + k;
        }
    }
    // The white bands cover offsets 0..125 without a gap, so any x from 0 up finds a key here.
    for (int k = 0; k < 12; ++k) {
        if (!kShapes[size_t(k)].black && offset >= kShapes[size_t(k)].left &&
            offset <= kShapes[size_t(k)].left + 17)
            return 12 * octave + k;
    }
    return -1;
}

bool GrandPiano_Class::inPressArea(int x, int y) const {
    return x >= 0 && x <= width() - 1 && y >= 0 && y <= kKeysBottom;
}

// The range check is needed because a drag passes PianoZone's result unchecked. A key already in
// KON, whoever put it down, is neither reported nor marked as the mouse's.
void GrandPiano_Class::mousePress(int key) {
    if (key < 0 || key > 127 || KON[size_t(key)])
        return;
    m_heldByMouse[size_t(key)] = true;
    emit Key_ON(key);
    Paint_KeyDN(key);
}

bool GrandPiano_Class::Event_MouseDown(int x, int y) {
    if (isContextualClick() || !inPressArea(x, y))
        return false;
    xqx = x;
    const int key = PianoZone(x, y);
    if (key < 0 || key > 127)
        return false;
    mousePress(key);
    return true;
}

void GrandPiano_Class::Event_MouseDrag(int x, int y) {
    // Only sideways steps change the key, also across a black key's lower end.
    if (!DragMe || x == xqx || !inPressArea(x, y))
        return;
    xqx = x;
    mousePress(PianoZone(x, y));
}

void GrandPiano_Class::Event_MouseUp(int, int) {
    for (int key = 0; key <= 127; ++key) {
        if (!m_heldByMouse[size_t(key)])
            continue;
        m_heldByMouse[size_t(key)] = false;
        emit Key_OFF(key);
        Paint_KeyUP(key);
    }
    xqx = -1;
}

void GrandPiano_Class::Event_MouseMove(int x, int y) {
    const int key = PianoZone(x, y);
    if (key >= 0 && key <= 127)
        emit Key_Over(key);
}

void GrandPiano_Class::Paint_KeyDN(int key) {
    if (key < 0 || key > 127)
        return;
    Open();
    // Must be set before drawKey, which picks the up or down picture from KON.
    KON[size_t(key)] = true;
    LastN = key;
    const std::shared_ptr<Picture>& picture = drawKey(key);
    if (picture)
        reDrawRect(kLeft[size_t(key)], 0, picture->width(), picture->height(), false);
}

void GrandPiano_Class::Paint_KeyUP(int key) {
    if (key < 0 || key > 127)
        return;
    Open();
    KON[size_t(key)] = false;
    LastN = -1;
    const std::shared_ptr<Picture>& picture = drawKey(key);
    // Let go by the host: the mouse's release must not report it again.
    m_heldByMouse[size_t(key)] = false;
    if (picture)
        reDrawRect(kLeft[size_t(key)], 0, picture->width(), picture->height(), false);
}

const std::shared_ptr<Picture>& GrandPiano_Class::drawKey(int key) {
    Graphics& g = BUFF->graphics();
    const auto& set = KON[size_t(key)] ? Key_DN : Key_UP;
    const std::shared_ptr<Picture>& picture = set[size_t(kIndex[size_t(key)])];
    g.drawPicture(picture.get(), kLeft[size_t(key)], 0);
    // A white key's picture reaches under the black keys beside it: draw
    // them again on top, as the full drawing has them.
    if (!kShapes[size_t(kIndex[size_t(key)])].black) {
        // For D (key 2) both neighbours, 1 and 3, are drawn again; for E (key 4) only 3, as 5 is
        // white.
        for (int next : {key - 1, key + 1}) {
            if (next < 0 || next > 127 || !kShapes[size_t(kIndex[size_t(next)])].black)
                continue;
            const auto& nextSet = KON[size_t(next)] ? Key_DN : Key_UP;
            g.drawPicture(nextSet[size_t(kIndex[size_t(next)])].get(), kLeft[size_t(next)], 0);
        }
    }
    return picture;
}

void GrandPiano_Class::Paint_KeyALL() {
    Graphics& g = BUFF->graphics();
    for (int key = 0; key <= 127; ++key) {
        // Only keys that start beyond the right edge are skipped: at width 300 key 28 (x 288) is
        // still drawn, key 29 (x 306) is not.
        if (kLeft[size_t(key)] >= width())
            continue;
        const auto& set = KON[size_t(key)] ? Key_DN : Key_UP;
        g.drawPicture(set[size_t(kIndex[size_t(key)])].get(), kLeft[size_t(key)], 0);
    }
    reDraw(false);
}

void GrandPiano_Class::SetParamerStat(const QString& text) {
    Open();
    m_status = text;
    drawStatus();
    reDrawRect(0, 96, width(), 12, false);
}

void GrandPiano_Class::drawStatus() {
    Graphics& g = BUFF->graphics();
    g.setTextFont(QGuiApplication::font().family());
    g.setTextSize(10);
    g.setBold(false);
    g.setForeColor(kBack);
    // Clearing the band first keeps the end of a longer old text from showing behind a shorter
    // one.
    g.fillRect(0, 96, width(), 12);
    g.setForeColor(kStatus);
    g.drawString(m_status, 10, 105);
}

void GrandPiano_Class::reDraw(bool eraseBackground) {
    invalidate(eraseBackground);
}

void GrandPiano_Class::reDrawRect(int x, int y, int width, int height, bool eraseBackground) {
    invalidateRect(x, y, width, height, eraseBackground);
}
