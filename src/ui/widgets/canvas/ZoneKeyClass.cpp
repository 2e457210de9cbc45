/*
 * Draws a key range between two handle boxes and lets the mouse change it. A press picks the
 * handle and stores its value and x, drags turn the distance from that x into a key, and the wheel
 * acts on the handle found by the last mouse move. Drag and wheel both end in moveHandle, which
 * keeps the ends in order. KeyL and KeyR are what is drawn, mValueL and mValueR what the mouse
 * works from.
 */
#include "ui/widgets/canvas/ZoneKeyClass.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/KeyNames.h"
#include "ui/widgets/skin/Pictures.h"

#include <QGuiApplication>

#include <algorithm>
#include <array>

namespace {

// Left and right column of each key in its 25-pixel octave.
constexpr std::array<int, 12> kLeft = {0, 3, 5, 8, 9, 10, 13, 15, 19, 21, 22, 25};
constexpr std::array<int, 12> kRight = {0, 4, 6, 9, 10, 11, 14, 16, 20, 22, 23, 26};

} // namespace

ZoneKeyClass::ZoneKeyClass(QWidget* parent) : ZoneHandleCanvas(parent) {}

ZoneKeyClass::~ZoneKeyClass() = default;

// Lays down the dark keyboard, then copies the range's columns from the bright one at the same x,
// so the two must line up. Keys 48 to 59 give xL 100 and xR 127, which copies columns 100 to 126.
std::unique_ptr<Picture> ZoneKeyClass::KeyZonePicture(int low, int high) {
    auto zone = std::make_unique<Picture>(269, 18);
    Graphics& g = zone->graphics();
    g.drawPicture(Pictures::uOct127drk().get(), 0, 0);
    low = std::max(low, 0);
    high = std::min(high, 127);
    if (high < low)
        return zone;
    const int xL = 25 * (low / 12) + kLeft[size_t(low % 12)];
    // kRight holds a key's last column, so the added 1 makes xR exclusive. Without it a lone C,
    // whose left and right columns are equal, would have no width.
    const int xR = 25 * (high / 12) + kRight[size_t(high % 12)] + 1;
    if (xR - xL >= 1)
        g.drawPicture(Pictures::uOct127().get(), xL, 0, xR - xL, 18, xL, 0, xR - xL, 18);
    return zone;
}

std::unique_ptr<Picture> ZoneKeyClass::SetKeyZone() const {
    return KeyZonePicture(KeyL, KeyR);
}

void ZoneKeyClass::Set_Zone(int low, int high) {
    KeyL = mValueL = low;
    KeyR = mValueR = high;
    reDraw(false);
}

// Unlike moveHandle, this neither checks the order of the ends nor skips an unchanged value; the
// signal goes out each time.
void ZoneKeyClass::PutValue(int which, int value) {
    if (which == 0) {
        Set_Zone(value, KeyR);
        emit ValueChangedL(value);
    } else if (which == 1) {
        Set_Zone(KeyL, value);
        emit ValueChangedR(value);
    }
}

void ZoneKeyClass::Event_Paint(Graphics& g) {
    Set_KeyZone(g, KeyL, KeyR);
}

void ZoneKeyClass::Set_KeyZone(Graphics& g, int low, int high) {
    // The fields are stored first because SetKeyZone and the note names below read them.
    KeyL = mValueL = low;
    KeyR = mValueR = high;
    g.drawPicture(SetKeyZone().get(), 33, 0);
    g.setForeColor(qRgb(0, 0, 0));
    g.drawPicture(LabP.get(), 0, 0);
    g.drawPicture(LabP.get(), 304, 0);
    g.setTextFont(QGuiApplication::font().family());
    g.setTextSize(11);
    g.setBold(false);
    g.setForeColor(qRgb(0xFF, 0xFF, 0xF0));
    g.drawString(KeyNames::KeyName(KeyL), 3, 11);
    g.drawString(KeyNames::KeyName(KeyR), 307, 11);
}

bool ZoneKeyClass::Event_MouseDown(int x, int) {
    if (isContextualClick()) {
        emit Pop();
        return false;
    }
    if (x >= 0 && x <= 32) {
        Rone = false;
        BackValue = mValueL;
    } else if (x >= 303 && x <= 335) {
        Rone = true;
        BackValue = mValueR;
    } else {
        emit Click();
        return false;
    }
    knobindex = x;
    // The drag compares with the grabbed value, so its first step is never
    // swallowed by a value left from an earlier drag.
    nValue = BackValue;
    return true;
}

void ZoneKeyClass::Event_MouseDrag(int x, int) {
    // Measured from the press, not from the previous move: a handle grabbed at x 10 with value 60
    // gives 75 at x 25.
    const int v = std::clamp(BackValue + (x - knobindex), 0, 127);
    if (v == nValue)
        return;
    nValue = v;
    moveHandle(Rone, v);
}

// A step past the other end is refused, not cut to it: with the high end at 64, a jump of the low
// end from 60 to 70 leaves it at 60.
void ZoneKeyClass::moveHandle(bool high, int v) {
    // A refused step or the handle's own value sends nothing: the parameter
    // behind the handle gets each new value once.
    if (high) {
        if (v < KeyL || v == mValueR)
            return;
        mValueR = v;
        emit ValueChangedR(v);
        Set_Zone(KeyL, v);
    } else {
        if (v > KeyR || v == mValueL)
            return;
        mValueL = v;
        emit ValueChangedL(v);
        Set_Zone(v, KeyR);
    }
}

void ZoneKeyClass::Event_MouseMove(int x, int y) {
    if (x >= 0 && x <= 30) {
        setCursor(Qt::SizeHorCursor);
        LorR = QStringLiteral("L");
        emit MoveL(x, y);
    } else if (x >= 307 && x <= 337) {
        setCursor(Qt::SizeHorCursor);
        LorR = QStringLiteral("R");
        emit MoveR(x, y);
    } else {
        // With LorR empty the wheel moves neither handle.
        LorR.clear();
        unsetCursor();
    }
}

bool ZoneKeyClass::Event_MouseWheel(int, int, int, int dy) {
    const int step = wheelStep(dy);
    if (LorR == QLatin1String("R"))
        moveHandle(true, std::clamp(mValueR + step, 0, 127));
    else if (LorR == QLatin1String("L"))
        moveHandle(false, std::clamp(mValueL + step, 0, 127));
    return false; // the window may scroll as well
}
