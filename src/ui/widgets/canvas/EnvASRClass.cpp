/*
 * Edits an envelope with three draggable times and fixed heights. Initialize lays out a
 * seven-vertex outline, SetValueX moves the x of its vertices 3 to 5, and Paint_Me draws it into
 * the SLF picture that the base class copies to the window. A press goes to grab and a move to
 * dragTime, which calls back into SetValueX.
 */
#include "ui/widgets/canvas/EnvASRClass.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/WidgetProviders.h"

EnvASRClass::EnvASRClass(QWidget* parent) : EnvelopeCanvas(parent) {}

void EnvASRClass::Initialize(int64_t left, int64_t top, int64_t width, int64_t height) {
    NumberOfLines = 3;
    layOut(left, top, width, height, 3, 3);
    // Storing the value already held recomputes all three positions with the ScaleX that layOut
    // has just set.
    SetValueX(1, ValueX[1]);
    SetValueY(0, 0);
    SetValueY(1, 0);
    SetValueY(2, 100);
    // The fixed vertices: the base line 10 above the bottom, the peak at y 2.
    const int64_t base = EHeight - 10;
    // Vertices 1 and 7 lie 3 below the picture, so the closing edge stays out of sight.
    XY[1] = 0;
    XY[2] = EHeight + 3;
    XY[3] = 0;
    XY[4] = base;
    XY[6] = base;
    XY[8] = 2;
    XY[10] = base;
    XY[11] = EWidth;
    XY[12] = base;
    XY[13] = EWidth;
    XY[14] = EHeight + 3;
}

void EnvASRClass::SetValueX(int64_t index, int64_t value) {
    if (index <= 0 || index > 12)
        return;
    ValueX[index] = value;
    // Each time is a segment width, so a change also shifts the later points: at scale 0.5, times
    // 20, 40, 10 end at 10, 30, 35.
    for (int i = 1; i <= 3; ++i)
        XX[i] = int64_t(double(XX[i - 1]) + double(ValueX[i]) * double(ScaleX));
    XY[5] = XX[1];
    XY[7] = XX[2];
    XY[9] = XX[3];
}

void EnvASRClass::SetValueY(int64_t index, int64_t value) {
    storeLevel(index, value);
}

bool EnvASRClass::Event_MouseDown(int x, int y) {
    return grab(x, y, true);
}

void EnvASRClass::Event_MouseDrag(int x, int) {
    if (!DragOn)
        return;
    if (!dragTime(x))
        return;
    Paint_Me(true);
}

void EnvASRClass::Paint_Me(bool refresh) {
    if (!SLF)
        return;
    Graphics& g = SLF->graphics();
    const int64_t base = EHeight - 10;
    g.setForeColor(EnvColor_B);
    g.fillRect(0, 0, EWidth, EHeight);
    QVector<QPoint> polygon;
    for (int k = 1; k <= 7; ++k)
        polygon.append(QPoint(int(XY[2 * k - 1]), int(XY[2 * k])));
    g.setForeColor(AltCol ? EnvColor_FA : EnvColor_F);
    g.fillPolygon(polygon);
    g.drawLine(XX[1], 0, XX[1], base);
    g.drawLine(XX[3], 0, XX[3], base);
    g.setForeColor(AltCol ? EnvColor_DA : EnvColor_D);
    g.drawPolygon(polygon);
    g.drawLine(XX[2], 2, XX[2], EHeight);
    // Background-coloured strokes divide the filled strip under the base line at the first and
    // third points.
    g.setForeColor(EnvColor_B);
    g.drawLine(XX[1], base, XX[1], EHeight);
    g.drawLine(XX[3], base, XX[3], EHeight);
    if (Down)
        if (const WidgetNames* names = WidgetProviders::Names)
            drawLabel(g, names->EnvelopeTime(ValueX[DownIndex]));
    Global_Module::SetGlass_1(g, 0, 0, int(EWidth), int(EHeight), 46);
    if (refresh)
        reDraw(false);
}
