#include "ui/widgets/canvas/ZoneVelClass.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/Global_Module.h"

#include <QGuiApplication>

#include <algorithm>

namespace {

// The label boxes centre a number by an estimate of 6 pixels per digit.
int numberX(const QString& text) {
    return 24 + (32 - 6 * int(text.size())) / 2;
}

} // namespace

ZoneVelClass::ZoneVelClass(QWidget* parent) : ZoneHandleCanvas(parent) {}

ZoneVelClass::~ZoneVelClass() = default;

void ZoneVelClass::Set_Zone(int low, int high) {
    VelB = mValueB = low;
    VelT = mValueT = high;
    reDraw(false);
}

std::unique_ptr<Picture> ZoneVelClass::SetVelZone() const {
    auto column = std::make_unique<Picture>(20, 130);
    Graphics& g = column->graphics();
    g.setForeColor(qRgb(0x35, 0x35, 0x35));
    g.fillRect(0, 0, 20, 130);
    g.setForeColor(qRgb(0x74, 0x74, 0x74));
    g.drawRect(0, 0, 20, 130);
    // Velocity v sits on row 128 - v; a range upside down has no height.
    g.setForeColor(Global_Module::GetColor_Envelope_Fill());
    g.fillRect(1, 128 - VelT, 18, VelT - VelB + 1);
    g.setForeColor(Global_Module::GetColor_Envelope_Draw());
    g.drawRect(1, 128 - VelT, 18, VelT - VelB + 1);
    return column;
}

void ZoneVelClass::Event_Paint(Graphics& g) {
    Set_VelZone(g, VelB, VelT);
}

void ZoneVelClass::Set_VelZone(Graphics& g, int low, int high) {
    VelB = mValueB = low;
    VelT = mValueT = high;
    g.setTextFont(QGuiApplication::font().family());
    g.setTextSize(11);
    g.setBold(false);
    g.setForeColor(qRgb(0xCB, 0xCB, 0xCB));
    g.drawString(Caption, 1, 8);
    g.drawPicture(SetVelZone().get(), 0, 15);
    g.drawPicture(LabP.get(), 23, 15);
    g.drawPicture(LabP.get(), 23, 131);
    g.setForeColor(qRgb(0xFF, 0xFF, 0xF0));
    const QString top = QString::number(VelT), bottom = QString::number(VelB);
    g.drawString(top, numberX(top), 26);
    g.drawString(bottom, numberX(bottom), 142);
}

bool ZoneVelClass::Event_MouseDown(int, int y) {
    if (isContextualClick()) {
        emit Pop();
        return false;
    }
    if (y < 19) {
        emit Click();
        return false;
    }
    if (y <= 32) {
        TOne = true;
        BackValue = 127 - mValueT;
    } else if (y >= 130 && y <= 145) {
        TOne = false;
        BackValue = 127 - mValueB;
    } else {
        return false;
    }
    knobindex = y;
    // The drag compares with the grabbed value, so its first step is never
    // swallowed by a value left from an earlier drag.
    nValue = 127 - BackValue;
    return true;
}

void ZoneVelClass::Event_MouseDrag(int, int y) {
    const int v = std::clamp(127 - (BackValue - (knobindex - y)), 1, 127);
    if (v == nValue)
        return;
    nValue = v;
    moveHandle(TOne, v);
}

void ZoneVelClass::moveHandle(bool top, int v) {
    // A refused step or the handle's own value sends nothing: the parameter
    // behind the handle gets each new value once.
    if (top) {
        if (v < VelB || v == mValueT)
            return;
        mValueT = v;
        emit ValueChangedT(v);
        Set_Zone(VelB, v);
    } else {
        if (v > VelT || v == mValueB)
            return;
        mValueB = v;
        emit ValueChangedB(v);
        Set_Zone(v, VelT);
    }
}

void ZoneVelClass::Event_MouseMove(int, int y) {
    if (y >= 14 && y <= 32) {
        setCursor(Qt::SizeVerCursor);
        BorT = QStringLiteral("T");
    } else if (y >= 130 && y <= 145) {
        setCursor(Qt::SizeVerCursor);
        BorT = QStringLiteral("B");
    } else {
        BorT.clear();
        unsetCursor();
    }
}

bool ZoneVelClass::Event_MouseWheel(int, int, int, int dy) {
    const int step = wheelStep(dy);
    if (BorT == QLatin1String("B"))
        moveHandle(false, std::clamp(mValueB + step, 0, 127));
    else if (BorT == QLatin1String("T"))
        moveHandle(true, std::clamp(mValueT + step, 0, 127));
    return false; // the window may scroll as well
}
