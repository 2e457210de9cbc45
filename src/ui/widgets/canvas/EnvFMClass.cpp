#include "ui/widgets/canvas/EnvFMClass.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/Global_Module.h"

#include <QPolygon>

#include <algorithm>

EnvFMClass::EnvFMClass(QWidget* parent) : EnvelopeCanvas(parent) {
    MaxX = 99;
    MaxY = 99;
}

void EnvFMClass::Initialize(int64_t left, int64_t top, int64_t width, int64_t height) {
    NumberOfLines = 3; // points 0..4 are tested; point 0 has no handle
    layOut(left, top, width, height, 4, 4);
    Box[0] = false;
    placeTimes();
    storeLevel(0, ValueY[4]);
}

void EnvFMClass::placeTimes() {
    XX[0] = 2;
    for (int i = 1; i <= 4; ++i)
        XX[i] = int64_t(double(XX[i - 1]) + double(ValueX[i]) * double(ScaleX));
}

void EnvFMClass::SetValueX(int64_t index, int64_t value) {
    if (index < 1 || index > 4)
        return;
    ValueX[size_t(index)] = std::clamp<int64_t>(value, 0, MaxX);
    placeTimes();
}

void EnvFMClass::SetValueY(int64_t index, int64_t value) {
    if (index < 1 || index > 4 || !storeLevel(index, value))
        return;
    // The graph starts where the envelope rests: at the last level.
    storeLevel(0, ValueY[4]);
}

QPoint EnvFMClass::PointAt(int index) const {
    return QPoint(int(XX[size_t(index)] + Eleft), int(YY[size_t(index)] + ETop));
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
    const int64_t level = std::clamp<int64_t>(DvalY + (CurrentY - y), 0, MaxY);
    bool changed = false;
    if (time != ValueX[size_t(DownIndex)]) {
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
    QVector<QPoint> polygon;
    polygon.append(QPoint(int(XX[0]), int(EHeight - 2)));
    for (int k = 0; k <= 4; ++k)
        polygon.append(QPoint(int(XX[size_t(k)]), int(YY[size_t(k)])));
    polygon.append(QPoint(int(XX[4]), int(EHeight - 2)));
    g.setForeColor(EnvColor_F);
    g.fillPolygon(polygon);
    g.setForeColor(EnvColor_D);
    g.drawPolygon(polygon);
    for (int k = 1; k <= 4; ++k)
        g.fillOval(int(XX[size_t(k)] - 3), int(YY[size_t(k)] - 3), 6, 6);
    if (Down && DownIndex >= 1 && DownIndex <= 4)
        drawLabel(g, QStringLiteral("R%1 %2 , L%1 %3")
                         .arg(DownIndex)
                         .arg(MaxX - ValueX[size_t(DownIndex)])
                         .arg(ValueY[size_t(DownIndex)]));
    Global_Module::SetGlass_1(g, 0, 0, int(EWidth), int(EHeight), 46);
    if (refresh)
        reDraw(false);
}
