/*
 * Edits a low and a high key per row by drag or wheel, and paints the bars and the small keyboard
 * from ValueL and ValueR. GetPos turns keys into pixels for painting and hit tests, and
 * KeyAtOffset turns a drag's pixels back into keys. A press or a pointer move can set CurIndex and
 * HL, which tell the drag steps what to move. SetValueL and SetValueR push the other edge along
 * when they cross it, whereas a drag stops there. Initialize has to follow a change of
 * ChannelCount, since it limits the count and sizes the control.
 */
#include "ui/widgets/canvas/KeyZoneClass.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/KeyNames.h"
#include "ui/widgets/skin/Pictures.h"

#include <QGuiApplication>
#include <QMouseEvent>

#include <algorithm>

namespace {

constexpr int kOctave = 49;
constexpr int kBarWidth = 526;
constexpr int kPianoHeight = 36;
// Where each key of an octave sits, and the last pixel of its drag band.
constexpr int kKeyOffset[12] = {3, 8, 11, 15, 19, 25, 28, 32, 35, 38, 42, 47};
// The last entry must be 48, the highest offset within an octave, or KeyAtOffset's search could
// run off the table.
constexpr int kBandEnd[12] = {5, 9, 13, 16, 21, 26, 30, 33, 36, 40, 44, 48};

} // namespace

KeyZoneClass::KeyZoneClass(QWidget* parent) : Platform::Canvas(parent) {
    setMouseTracking(true);
}

void KeyZoneClass::Initialize() {
    PP = 35;
    ChannelCount = std::clamp(ChannelCount, 0, kMaxRows);
    for (int i = 0; i < ChannelCount; ++i)
        ValueR[i] = 127;
    // With no rows the upper bound would be -1, below the lower one, which std::clamp does not
    // allow; max makes it 0.
    CurIndex = std::clamp(CurIndex, 0, std::max(0, ChannelCount - 1));
    resize(kWidth, kRowPitch * ChannelCount + 42);
}

// Key 60 is at 49 x 5 + 3 = 248. Key 127 gets 521 in place of 490 + 32 = 522, so its 5-pixel
// handle ends with the 526-pixel bar.
int KeyZoneClass::GetPos(int key) {
    // The ends sit on the bar's ends: low key 0 at its left, high key 127 at its right.
    if (key <= 0)
        return 0;
    if (key >= 127)
        return 521;
    return kOctave * (key / 12) + kKeyOffset[key % 12];
}

// Offset 250 is octave 5 with 5 left over, still in C's band, and gives 60; 251 gives 61. GetPos
// of any key from 0 to 127 falls in that key's own band, so the two agree.
int KeyZoneClass::KeyAtOffset(int offset) {
    const int d = std::max(0, offset);
    int note = 0;
    while (kBandEnd[note] < d % kOctave)
        ++note;
    return std::min(12 * (d / kOctave) + note, 127);
}

// With 40..60, setting the low key to 80 stores it, then SetValueR moves the high key to 80 and
// finds the order right, which ends the recursion. Only the pushed edge is signalled. An unchanged
// key still goes through when the edges are out of order, as SetValueLR can leave them.
void KeyZoneClass::SetValueL(int row, int key) {
    if (!isRow(row) || !isKey(key) || (ValueL[row] == key && key <= ValueR[row]))
        return;
    ValueL[row] = key;
    mValueL[row] = key;
    if (key > ValueR[row]) {
        SetValueR(row, key);
        nValueR[row] = key;
        emit ValueChangedR(row);
    }
    reDraw(false);
}

void KeyZoneClass::SetValueR(int row, int key) {
    if (!isRow(row) || !isKey(key) || (ValueR[row] == key && key >= ValueL[row]))
        return;
    ValueR[row] = key;
    mValueR[row] = key;
    if (ValueL[row] > key) {
        SetValueL(row, key);
        nValueL[row] = key;
        emit ValueChangedL(row);
    }
    reDraw(false);
}

void KeyZoneClass::SetValueLR(int row, int high, int low) {
    if (!isRow(row) || !isKey(high) || !isKey(low))
        return;
    ValueR[row] = high;
    ValueL[row] = low;
    reDraw(false);
}

void KeyZoneClass::reDraw(bool eraseBackground) {
    invalidate(eraseBackground);
}

void KeyZoneClass::Event_Open() {
    Initialize();
}

void KeyZoneClass::Event_Paint(Graphics& g) {
    Repaint(g);
}

void KeyZoneClass::Repaint(Graphics& g) {
    for (int i = 0; i < ChannelCount; ++i)
        paintRow(g, i);
    PaintPiano(g);
}

void KeyZoneClass::PaintRange(Graphics& g, int row) {
    if (isRow(row))
        paintRow(g, row);
    PaintPiano(g);
}

// With PP at 35 the strip is 35 + 526 + 35 = 596 pixels, the control's full width, with a key name
// at either end.
void KeyZoneClass::paintRow(Graphics& g, int i) {
    // Parts of the strip left unpainted stay transparent: the host shows there.
    Picture strip(2 * PP + kBarWidth, 16);
    Graphics& s = strip.graphics();
    s.setForeColor(qRgb(0x48, 0x48, 0x48));
    s.fillRect(PP, 0, kBarWidth, 16);
    s.setForeColor(qRgb(0, 0, 0));
    s.drawRect(PP, 0, kBarWidth, 16);

    PoLValue[i] = GetPos(ValueL[i]) + PP;
    PoRValue[i] = GetPos(ValueR[i]) + PP;
    const int l = PoLValue[i], r = PoRValue[i];
    s.setForeColor(qRgb(0xA2, 0xA2, 0xA2));
    s.fillRect(l, 6, r - l + 4, 6);
    s.setForeColor(qRgb(0, 0, 0));
    s.drawRect(l, 6, r - l + 4, 6);
    s.setForeColor(qRgb(0x7F, 0x7F, 0x7F));
    s.fillRect(l, 0, 6, 16);
    s.setForeColor(qRgb(0, 0, 0));
    s.drawRect(l, 0, 6, 16);
    s.setForeColor(qRgb(0x7F, 0x7F, 0x7F));
    s.fillRect(r, 0, 5, 16);
    s.setForeColor(qRgb(0, 0, 0));
    s.drawRect(r, 0, 5, 16);

    s.fillRect(0, 0, 33, 15);
    s.fillRect(PP + 528, 0, 33, 15);
    s.setForeColor(qRgb(0xF7, 0xF7, 0xF7));
    s.setTextFont(QGuiApplication::font().family());
    s.setTextSize(11);
    s.drawString(KeyNames::KeyName(ValueL[i]), 3, 12);
    s.drawString(KeyNames::KeyName(ValueR[i]), PP + 531, 12);
    g.drawPicture(&strip, 0, kRowsTop + kRowPitch * i);
}

// For 48..72 the edges are 199 and 297: the dark copy covers x 0..198 and everything from 297 on,
// leaving 199..296 bright.
void KeyZoneClass::PaintPiano(Graphics& g) {
    // Keys outside the current row's range come from the dark octave.
    const int row = isRow(CurIndex) ? CurIndex : 0;
    const int l = GetPos(ValueL[row]), r = GetPos(ValueR[row]);
    Picture bright(kBarWidth, kPianoHeight), dark(kBarWidth, kPianoHeight);
    const auto octave = Pictures::OctaveSM12(), octaveDark = Pictures::OctaveSM12D();
    for (int x = 0; x < kBarWidth; x += kOctave) {
        bright.graphics().drawPicture(octave.get(), x, 0);
        dark.graphics().drawPicture(octaveDark.get(), x, 0);
    }
    Graphics& b = bright.graphics();
    if (l > 0)
        b.drawPicture(&dark, 0, 0, l, kPianoHeight, 0, 0, l, kPianoHeight);
    if (r < kBarWidth)
        b.drawPicture(&dark, r, 0, kBarWidth - r, kPianoHeight, r, 0, kBarWidth - r, kPianoHeight);
    g.drawPicture(&bright, PP, 0);
}

bool KeyZoneClass::edgesMeet(int row) const {
    return GetPos(ValueL[row]) == GetPos(ValueR[row]);
}

bool KeyZoneClass::onLow(int row, int x) const {
    const int p = PP + GetPos(ValueL[row]);
    return p < x && x < p + 6;
}

bool KeyZoneClass::onHigh(int row, int x) const {
    const int p = PP + GetPos(ValueR[row]);
    return p < x && x < p + 6;
}

bool KeyZoneClass::Event_MouseDown(int x, int y) {
    if (y < kRowsTop)
        return false;
    const int r = (y - kRowsTop) / kRowPitch;
    // Only a row can become current: the keyboard and the drag index by it.
    if (!isRow(r))
        return false;
    CurIndex = r;
    // Handles on the same key lie on top of each other, so a press anywhere in the row takes one:
    // the high one, except at 127, where only the low one can still move.
    if (edgesMeet(r))
        HL = ValueL[r] == 127 ? 0 : 1;
    else if (onLow(r, x))
        HL = 0;
    else if (onHigh(r, x))
        HL = 1;
    else
        return false;
    // A new drag reports its first key even when the last drag ended there.
    NN = -1;
    return true;
}

void KeyZoneClass::Event_MouseDrag(int x, int) {
    const int key = KeyAtOffset(x - PP);
    if (key == NN || !isRow(CurIndex))
        return;
    NN = key;
    const int c = CurIndex;
    if (HL == 1) {
        // The high edge stops at the low one: with low 60 a step to 55 changes nothing, and the
        // edge keeps the last key accepted.
        if (key < ValueL[c])
            return;
        const bool changed = ValueR[c] != key;
        ValueR[c] = key;
        if (changed) {
            nValueR[c] = key;
            emit ValueChangedR(c);
        }
    } else {
        if (key > ValueR[c])
            return;
        const bool changed = ValueL[c] != key;
        ValueL[c] = key;
        if (changed) {
            nValueL[c] = key;
            emit ValueChangedL(c);
        }
    }
    reDraw(false);
    emit ZonePointer(true, GetPos(key) + mapTo(window(), QPoint(0, 0)).x() + PP);
}

void KeyZoneClass::Event_MouseUp(int, int) {
    emit ZonePointer(false, PP);
    reDraw(false);
}

void KeyZoneClass::mouseMoveEvent(QMouseEvent* event) {
    // With a button down HL and CurIndex must stay as the press left them, or a drag would switch
    // edge or row midway.
    if (event->buttons() == Qt::NoButton) {
        const QPoint p = event->position().toPoint();
        MouseMove(p.x(), p.y());
    }
    Platform::Canvas::mouseMoveEvent(event);
}

void KeyZoneClass::MouseMove(int x, int y) {
    msY = y;
    if (isRow(CurIndex)) {
        const int c = CurIndex;
        if (edgesMeet(c) || onLow(c, x) || onHigh(c, x)) {
            // On both handles the high one wins.
            HL = edgesMeet(c) ? (ValueL[c] == 127 ? 0 : 1) : onHigh(c, x) ? 1 : 0;
            setCursor(Qt::SizeHorCursor);
        } else {
            unsetCursor();
        }
    }
    if (ChannelCount <= 1 || y < kRowsTop)
        return;
    const int r = (y - kRowsTop) / kRowPitch;
    if (r != CurIndex && isRow(r)) {
        CurIndex = r;
        reDraw(false);
    }
}

bool KeyZoneClass::Event_MouseWheel(int x, int, int, int dy) {
    if (msY < kRowsTop)
        return false;
    // The row comes from the last move without a button, kept in msY, and not from the wheel
    // event's own y.
    const int r = (msY - kRowsTop) / kRowPitch;
    if (!isRow(r) || dy == 0)
        return false;
    const int step = Global_Module::WheelStep(dy);
    const double half = width() / 2.0;
    if (x >= 0 && x <= half)
        Increment(true, false, r, step);
    else if (x >= half && x <= width())
        Increment(false, true, r, step);
    // Not consumed: the window behind may scroll too.
    return false;
}

// A step that would leave 0..127 is dropped whole: 126 plus 3 stays 126. From 60..60, low plus 1
// makes SetValueL push and report the high edge first; the low edge is reported here afterwards.
void KeyZoneClass::Increment(bool low, bool high, int row, int delta) {
    // The moved edge is reported like a drag's, so the host hears of every change.
    if (low) {
        const int v = ValueL[row] + delta;
        if (isKey(v) && v != ValueL[row]) {
            SetValueL(row, v);
            nValueL[row] = v;
            emit ValueChangedL(row);
        }
    }
    if (high) {
        const int v = ValueR[row] + delta;
        if (isKey(v) && v != ValueR[row]) {
            SetValueR(row, v);
            nValueR[row] = v;
            emit ValueChangedR(row);
        }
    }
}
