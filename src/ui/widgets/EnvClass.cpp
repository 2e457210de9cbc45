/*
 * Edits a seven-point envelope whose points move sideways in time and vertically in level.
 * Initialize needs MaxX, MaxY and MinY set beforehand, then prepares the scales, colours, picture
 * and end vertices. SetValueX and SetValueY turn values into XX and YY and copy them into the
 * polygon XY, which Paint_Me renders into SLF for the next widget paint. Dragging feeds the same
 * setters and emits the change signals. DrawFrame and DrawLabel work without an instance because
 * the ASR editor draws with them too.
 */
#include "ui/widgets/EnvClass.h"

#include "params/NQ1_Labels_Module.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/Global_Module.h"

EnvClass::EnvClass(QWidget* parent) : Platform::Canvas(parent) {}
EnvClass::~EnvClass() = default;

// Vertices count from 1 and take two elements each: k = 3 fills XY[5] and XY[6], leaving XY[0]
// unused.
void EnvClass::setVertex(int k, int64_t x, int64_t y) {
    XY[2 * k - 1] = x;
    XY[2 * k] = y;
}

void EnvClass::Event_Open() {
    Initialize(5, 5, width() - 9, height() - 9);
    Paint_Me(false);
}

void EnvClass::Initialize(int64_t left, int64_t top, int64_t width, int64_t height) {
    Eleft = left;
    ETop = top;
    EWidth = width;
    EHeight = height;
    NumberOfLines = 6;
    using namespace Global_Module;
    EnvColor_B = GetColor_Envelope_Back();
    EnvColor_D = GetColor_Envelope_Draw();
    EnvColor_DA = GetColor_Envelope_Draw_Alt();
    EnvColor_F = GetColor_Envelope_Fill();
    EnvColor_FA = GetColor_Envelope_Fill_Alt();
    EnvColor_G = GetColor_Envelope_Grid();
    EnvColor_GA = GetColor_Envelope_Grid_Alt();
    for (int i = 1; i <= 7; ++i)
        Box[i] = true;
    ScaleY = MaxY != MinY ? float(double(EHeight - 6) / double(MaxY - MinY)) : 0.0f;
    // Each segment gets a seventh of the usable width: EWidth 706 and MaxX 100 give scale 1, so
    // seven times at the maximum end at x 700.
    ScaleX = MaxX != 0 ? float((double(EWidth - 6) / 7) / double(MaxX)) : 0.0f;
    SLF = std::make_shared<Picture>(int(qMax<int64_t>(EWidth, 0)), int(qMax<int64_t>(EHeight, 0)));
    SetValueX(0, 0);
    SetValueY(0, 100);
    // Vertices 1, 2, 10 and 11 lie outside the picture, so the outline's closing edges are not
    // seen. Vertex 2 reads YY[0], which SetValueY must have computed first.
    setVertex(1, -1, EHeight + 2);
    setVertex(2, -1, YY[0]);
    setVertex(10, EWidth + 2, EHeight + 2);
    setVertex(11, EWidth + 2, EHeight + 2);
}

void EnvClass::SetValueX(int64_t index, int64_t value) {
    // Indexes past the arrays are refused rather than written out of bounds.
    if (index <= 0 || index > 12)
        return;
    ValueX[index] = value;
    // A time is a segment's width, so changing one moves the later points as well. Vertices 3 to 9
    // are points 1 to 7.
    for (int i = 1; i <= 10; ++i)
        XX[i] = int64_t(double(XX[i - 1]) + double(ValueX[i]) * double(ScaleX));
    for (int k = 3; k <= 9; ++k)
        XY[2 * k - 1] = XX[k - 2];
}

void EnvClass::SetValueY(int64_t index, int64_t value) {
    if (value < 0 || value > MaxY || index < 0 || index > 12)
        return;
    ValueY[index] = value;
    // Pixel y grows downwards, so levels are subtracted from the bottom: with MinY 0, EHeight 206
    // and MaxY 200, level 0 lies at 203, level 50 at 153 and level 200 at 3.
    for (int i = 0; i <= 10; ++i)
        YY[i] = int64_t(double(EHeight - 3) - double(ValueY[i]) * double(ScaleY));
    for (int k = 3; k <= 9; ++k)
        XY[2 * k] = YY[k - 2];
    // Vertex 10 takes the last point's height, so the curve runs level to the right edge.
    XY[20] = YY[7];
}

void EnvClass::reDraw(bool eraseBackground) {
    invalidate(eraseBackground);
}

bool EnvClass::Event_MouseDown(int x, int y) {
    DragOn = false;
    for (int64_t i = 0; i <= NumberOfLines + 1 && i < int64_t(Box.size()); ++i) {
        // Both coordinates must be within 5 pixels of the point; where points overlap, the lowest
        // index wins.
        const bool hit = XX[i] + Eleft - 6 < x && x < XX[i] + Eleft + 6 && YY[i] + ETop - 6 < y &&
                         y < YY[i] + ETop + 6 && Box[i];
        if (!hit)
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

void EnvClass::Event_MouseDrag(int x, int y) {
    if (!DragOn)
        return;
    if (x != xxx) {
        xxx = x;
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
    if (y == yyy) {
        Paint_Me(true);
        return;
    }
    // Points marked here change in time only.
    if (SkipY[DownIndex])
        return;
    yyy = y;
    // Upward movement raises the level, one unit a pixel: level 100 pressed at y 80 and moved to
    // 60 becomes 120 if MaxY allows.
    int64_t level = DvalY + (CurrentY - y);
    if (level > MaxY)
        level = MaxY;
    if (level < 0)
        level = 0;
    if (level == ValueY[DownIndex])
        return;
    SetValueY(DownIndex, level);
    emit ValueChangedY(DownIndex, ValueY[DownIndex]);
    Paint_Me(true);
}

void EnvClass::Event_MouseUp(int, int) {
    DragOn = false;
    Down = false;
    Paint_Me(true);
}

void EnvClass::Paint_Me(bool refresh) {
    if (!SLF)
        return;
    Graphics& g = SLF->graphics();
    g.setForeColor(EnvColor_B);
    g.fillRect(0, 0, EWidth, EHeight);
    g.setForeColor(EnvColor_G);
    g.drawRect(1, 2, int(EWidth), int(EHeight - 4));
    // Quarter lines, rounded down: EHeight 104 gives s = 25 and lines at y 27, 52 and 77.
    const int64_t s = (EHeight - 4) / 4;
    for (int k = 1; k <= 3; ++k)
        g.drawLine(1, k * s + 2, EWidth, k * s + 2);
    QVector<QPoint> polygon;
    for (int k = 1; k <= 11; ++k)
        polygon.append(QPoint(int(XY[2 * k - 1]), int(XY[2 * k])));
    g.setForeColor(AltCol ? EnvColor_FA : EnvColor_F);
    g.fillPolygon(polygon);
    for (int i = 1; i <= 7; ++i)
        g.drawLine(XX[i], 0, XX[i], YY[i]);
    // Drawn over the fill, the background colour cuts a separator below each point, continuing the
    // fill-coloured line above it.
    g.setForeColor(EnvColor_B);
    for (int i = 1; i <= 7; ++i)
        g.drawLine(XX[i], YY[i], XX[i], EHeight);
    g.setForeColor(EnvColor_D);
    g.drawPolygon(polygon);
    for (int64_t k = 0; k <= NumberOfLines + 1 && k < int64_t(Box.size()); ++k)
        if (Box[k])
            g.fillOval(int(XX[k] - 2), int(YY[k] - 2), 4, 4);
    if (Down) {
        // Envelopes 2 and 3 carry their levels offset by 100 (0..200 for
        // -100..100 %); the amplitude envelope (0..100) shows its own level.
        const int64_t offset = MaxY > 100 ? 100 : 0;
        const QString text = NQ1_Labels_Module::PEPASR(ValueX[DownIndex]) + QStringLiteral(" , ") +
                             NQ1_Labels_Module::PEPPERCENT(ValueY[DownIndex] - offset);
        DrawLabel(g, text, XX[DownIndex], YY[DownIndex]);
    }
    // The glass goes on last and so covers the label too.
    Global_Module::SetGlass_1(g, 0, 0, int(EWidth), int(EHeight), 46);
    if (refresh)
        reDraw(false);
}

void EnvClass::DrawLabel(Graphics& g, const QString& text, int64_t x, int64_t y) {
    g.setTextSize(9);
    g.setBold(false);
    g.setForeColor(qRgb(0xFF, 0xFF, 0xFF));
    g.drawString(text, x + 5, y < 15 ? 15 : y);
}

// Draws three-pixel edges and the graph but does not fill the gap between them; with the graph at
// 5, 5, columns 3 and 4 keep what was there.
void EnvClass::DrawFrame(Graphics& g, int W, int H, Picture* graph, int left, int top) {
    g.setForeColor(qRgb(0x30, 0x31, 0x33));
    g.drawLine(1, H - 1, W - 2, H - 1);
    g.drawLine(W - 1, 0, W - 1, H - 1);
    g.setForeColor(qRgb(0x41, 0x42, 0x44));
    g.drawLine(0, H - 2, W - 2, H - 2);
    g.drawLine(W - 2, 0, W - 2, H - 2);
    g.setForeColor(qRgb(0x38, 0x39, 0x36));
    g.drawLine(0, H - 3, W - 3, H - 3);
    g.drawLine(W - 3, 0, W - 3, H - 3);
    g.setForeColor(qRgb(0x13, 0x14, 0x15));
    g.drawLine(0, 0, W, 0);
    g.drawLine(0, 0, 0, H - 1);
    g.setForeColor(qRgb(0x0C, 0x0C, 0x0C));
    g.drawLine(1, 1, W - 2, 1);
    g.drawLine(1, 1, 1, H - 2);
    g.drawLine(2, 2, W - 3, 2);
    g.drawLine(2, 2, 2, H - 3);
    g.drawPicture(graph, left, top);
}

void EnvClass::DrawEnv(Graphics& g) {
    DrawFrame(g, width(), height(), SLF.get(), int(Eleft), int(ETop));
}

void EnvClass::Event_Paint(Graphics& g) {
    DrawEnv(g);
}
