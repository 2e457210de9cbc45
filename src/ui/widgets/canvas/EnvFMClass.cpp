/*
 * Edits a four-point envelope by time and level. The setters keep the vertices in XY current,
 * Outline turns them into a polygon and Paint_Me draws that into the SLF picture. Presses use the
 * base class's grab, but drags are worked out here instead of in dragTime, so that each axis is
 * limited, compared and announced separately.
 */
#include "ui/widgets/canvas/EnvFMClass.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/Global_Module.h"

#include <QPolygon>

#include <algorithm>

EnvFMClass::EnvFMClass(QWidget* parent) : EnvelopeCanvas(parent) {
    // The limits are set before Initialize runs because layOut divides by them to get the scales.
    MaxX = 99;
    MaxY = 99;
}

void EnvFMClass::Initialize(int64_t left, int64_t top, int64_t width, int64_t height) {
    NumberOfLines = 6;
    layOut(left, top, width, height, 4, 4);
    SetValueX(0, 0);
    SetValueY(0, 0);
    // SetValueX refuses index 0, so this call is what fits the stored times to the new ScaleX.
    placeTimes();
    // The fixed corners keep the closing edges outside the picture.
    XY[1] = -1;
    XY[2] = EHeight + 2;
    XY[3] = -1;
    XY[4] = YY[0];
    XY[19] = EWidth + 2;
    XY[20] = EHeight + 2;
    XY[21] = EWidth + 2;
    XY[22] = EHeight + 2;
}

void EnvFMClass::placeTimes() {
    XX[0] = 0;
    // Times add up from the left: at scale 1, times 50, 99, 0, 20 put points 1 to 4 at 50, 149,
    // 149, 169. Points 5 to 7, while their times and levels are 0, stack at the x of point 4 and
    // form the vertical drop.
    for (int i = 1; i <= 10; ++i)
        XX[size_t(i)] = int64_t(double(XX[size_t(i - 1)]) + double(ValueX[size_t(i)]) * double(ScaleX));
    for (int i = 1; i <= 7; ++i)
        XY[size_t(2 * i + 3)] = XX[size_t(i)];
}

void EnvFMClass::SetValueX(int64_t index, int64_t value) {
    // Point 0 is the fixed start; indexes past the arrays are refused.
    if (index < 1 || index > 12)
        return;
    ValueX[size_t(index)] = value;
    placeTimes();
}

void EnvFMClass::SetValueY(int64_t index, int64_t value) {
    if (!storeLevel(index, value))
        return;
    for (int i = 1; i <= 7; ++i)
        XY[size_t(2 * i + 4)] = YY[size_t(i)];
    XY[20] = YY[7];
}

QPoint EnvFMClass::PointAt(int index) const {
    // The picture's offset is added, which gives control coordinates, the same ones grab compares
    // a press with.
    return QPoint(int(XX[size_t(index)] + Eleft), int(YY[size_t(index)] + ETop));
}

QVector<QPoint> EnvFMClass::Outline() const {
    QVector<QPoint> polygon;
    for (int k = 1; k <= 21; k += 2)
        polygon.append(QPoint(int(XY[size_t(k)]), int(XY[size_t(k + 1)])));
    return polygon;
}

QString EnvFMClass::ReadOut() const {
    if (!Down)
        return {};
    return QStringLiteral("R: %1 , L: %2").arg(ValueX[size_t(DownIndex)]).arg(ValueY[size_t(DownIndex)]);
}

bool EnvFMClass::Event_MouseDown(int x, int y) {
    xxx = x;
    yyy = y;
    return grab(x, y, false);
}

void EnvFMClass::Event_MouseDrag(int x, int y) {
    if (!DragOn || DownIndex < 1 || DownIndex > 4)
        return;
    // Each axis on its own: one held at its edge never stops the other.
    const int64_t time = std::clamp<int64_t>(DValX + (x - CurrentX), 0, MaxX);
    // Measured from the press, not from the last move: level 90 pressed at y 50 and dragged to y
    // 30 would be 110 and is held at 99.
    const int64_t level = std::clamp<int64_t>(DvalY + (CurrentY - y), 0, MaxY);
    bool changed = false;
    if (time != ValueX[size_t(DownIndex)]) {
        // The value is stored before the signal goes out, so a receiver that reads it back gets
        // the new one.
        SetValueX(DownIndex, time);
        emit ValueChangedX(DownIndex, time);
        changed = true;
    }
    if (level != ValueY[size_t(DownIndex)]) {
        SetValueY(DownIndex, level);
        emit ValueChangedY(DownIndex, level);
        changed = true;
    }
    if (changed)
        Paint_Me(true);
}

void EnvFMClass::Paint_Me(bool refresh) {
    if (!SLF)
        return;
    Graphics& g = SLF->graphics();
    drawGrid(g);
    const QVector<QPoint> polygon = Outline();
    g.setForeColor(EnvColor_F);
    g.fillPolygon(polygon);
    for (int i = 1; i <= 7; ++i)
        g.drawLine(XX[size_t(i)], 0, XX[size_t(i)], YY[size_t(i)]);
    g.setForeColor(EnvColor_B);
    for (int i = 1; i <= 7; ++i)
        g.drawLine(XX[size_t(i)], YY[size_t(i)], XX[size_t(i)], EHeight);
    g.setForeColor(EnvColor_D);
    g.drawPolygon(polygon);
    for (int64_t i = 0; i <= NumberOfLines + 1 && i < int64_t(Box.size()); ++i)
        if (Box[size_t(i)])
            g.fillOval(int(XX[size_t(i)] - 2), int(YY[size_t(i)] - 2), 4, 4);
    if (Down && DownIndex >= 0 && DownIndex <= 12)
        drawLabel(g, ReadOut());
    Global_Module::SetGlass_1(g, 0, 0, int(EWidth), int(EHeight), 46);
    if (refresh)
        reDraw(false);
}
