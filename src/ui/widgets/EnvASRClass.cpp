/*
 * Edits a three-point envelope by turning stored times into pixel positions and drawing them into
 * an off-screen picture. Initialize derives the scales from MaxX, MaxY and MinY, so those must be
 * set before it runs. SetValueX and SetValueY then refresh XX, YY and the outline in XY, and
 * Paint_Me renders the result into SLF. Painting the widget merely puts SLF inside the frame, so a
 * changed value shows only after Paint_Me has run. A drag goes through the same steps and also
 * emits ValueChangedX.
 */
#include "ui/widgets/EnvASRClass.h"

#include "params/NQ1_Labels_Module.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/EnvClass.h"
#include "ui/widgets/Global_Module.h"

EnvASRClass::EnvASRClass(QWidget* parent) : Platform::Canvas(parent) {}
EnvASRClass::~EnvASRClass() = default;

void EnvASRClass::Event_Open() {
    Initialize(5, 5, width() - 9, height() - 9);
    Paint_Me(false);
}

void EnvASRClass::Initialize(int64_t left, int64_t top, int64_t width, int64_t height) {
    Eleft = left;
    ETop = top;
    EWidth = width;
    EHeight = height;
    NumberOfLines = 3;
    using namespace Global_Module;
    EnvColor_B = GetColor_Envelope_Back();
    EnvColor_D = GetColor_Envelope_Draw();
    EnvColor_DA = GetColor_Envelope_Draw_Alt();
    EnvColor_F = GetColor_Envelope_Fill();
    EnvColor_FA = GetColor_Envelope_Fill_Alt();
    EnvColor_G = GetColor_Envelope_Grid();
    EnvColor_GA = GetColor_Envelope_Grid_Alt();
    for (int i = 1; i <= 3; ++i)
        Box[i] = true;
    ScaleY = MaxY != MinY ? float(double(EHeight - 6) / double(MaxY - MinY)) : 0.0f;
    // Each point gets a third of the usable width, so three times at MaxX still fit: EWidth 306
    // and MaxX 100 give scale 1 and points at 100, 200 and 300.
    ScaleX = MaxX != 0 ? float((double(EWidth - 6) / 3) / double(MaxX)) : 0.0f;
    SLF = std::make_shared<Picture>(int(qMax<int64_t>(EWidth, 0)), int(qMax<int64_t>(EHeight, 0)));
    // Storing the time it already has recomputes XX[1] to XX[3] and their outline vertices with
    // the new scale.
    SetValueX(1, ValueX[1]);
    SetValueY(0, 0);
    SetValueY(1, 0);
    // This level is taken only when MaxY is at least 100; it places the label of point 2, not the
    // outline.
    SetValueY(2, 100);
    // XY holds x, y pairs from element 1. The first and last vertices lie below the picture, which
    // hides the outline's bottom edge; the peak is fixed at y 2.
    XY[1] = 0;
    XY[2] = EHeight + 3;
    XY[3] = 0;
    XY[4] = EHeight - 10;
    XY[6] = EHeight - 10;
    XY[8] = 2;
    XY[10] = EHeight - 10;
    XY[11] = EWidth;
    XY[12] = EHeight - 10;
    XY[13] = EWidth;
    XY[14] = EHeight + 3;
}

void EnvASRClass::SetValueX(int64_t index, int64_t value) {
    if (index <= 0 || index > 12)
        return;
    ValueX[index] = value;
    // Times are durations, so a change shifts the later points too. Each sum is truncated: at
    // scale 0.5, times 3, 3, 3 give 1, 2, 3.
    for (int i = 1; i <= 3; ++i)
        XX[i] = int64_t(double(XX[i - 1]) + double(ValueX[i]) * double(ScaleX));
    XY[5] = XX[1];
    XY[7] = XX[2];
    XY[9] = XX[3];
}

void EnvASRClass::SetValueY(int64_t index, int64_t value) {
    if (value < 0 || value > MaxY || index < 0 || index > 12)
        return;
    ValueY[index] = value;
    for (int i = 0; i <= 10; ++i)
        YY[i] = int64_t(double(EHeight - 3) - double(ValueY[i]) * double(ScaleY));
}

void EnvASRClass::reDraw(bool eraseBackground) {
    invalidate(eraseBackground);
}

bool EnvASRClass::Event_MouseDown(int x, int y) {
    DragOn = false;
    // Points are found on x alone, at any height.
    for (int64_t i = 0; i <= NumberOfLines + 1; ++i) {
        // XX is relative to the picture but x to the widget, hence Eleft. A hit is within 5
        // pixels, and of overlapping points the lowest index wins.
        if (!(XX[i] + Eleft - 6 < x && x < XX[i] + Eleft + 6 && Box[i]))
            continue;
        DownIndex = i;
        Down = true;
        CurrentY = y;
        CurrentX = x;
        DragOn = true;
        DValX = ValueX[i];
        DvalY = ValueY[i];
        return true;
    }
    return false;
}

void EnvASRClass::Event_MouseDrag(int x, int) {
    if (!DragOn)
        return;
    if (x != xxx) {
        xxx = x;
        // One pixel is one time unit whatever ScaleX is: a time of 40 pressed at x 100 and dragged
        // to 130 becomes 70 if MaxX allows.
        int64_t time = DValX + (x - CurrentX);
        if (time > MaxX)
            time = MaxX;
        if (time < 0)
            time = 0;
        if (time == ValueX[DownIndex])
            return;
        SetValueX(DownIndex, time);
        emit ValueChangedX(DownIndex, ValueX[DownIndex]);
    }
    Paint_Me(true);
}

void EnvASRClass::Event_MouseUp(int, int) {
    DragOn = false;
    // Cleared before painting, so the value label disappears.
    Down = false;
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
    g.setForeColor(EnvColor_B);
    g.drawLine(XX[1], base, XX[1], EHeight);
    g.drawLine(XX[3], base, XX[3], EHeight);
    if (Down)
        EnvClass::DrawLabel(g, NQ1_Labels_Module::PEPASR(ValueX[DownIndex]), XX[DownIndex], YY[DownIndex]);
    Global_Module::SetGlass_1(g, 0, 0, int(EWidth), int(EHeight), 46);
    if (refresh)
        reDraw(false);
}

void EnvASRClass::DrawEnv(Graphics& g) {
    EnvClass::DrawFrame(g, width(), height(), SLF.get(), int(Eleft), int(ETop));
}

void EnvASRClass::Event_Paint(Graphics& g) {
    DrawEnv(g);
}
