/*
 * Carries what the envelope editors share: layout and scales, point positions, hit test,
 * horizontal drag, grid and label. Event_Open calls Initialize and then Paint_Me, which derived
 * classes implement to draw into the off-screen SLF picture; a paint event only copies that
 * picture into a sunken frame. A press records starting values in grab, drags are measured from
 * them, and the release ends the hold.
 */
#include "ui/widgets/canvas/EnvelopeCanvas.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/skin/Graphics_Module.h"

EnvelopeCanvas::EnvelopeCanvas(QWidget* parent) : Platform::Canvas(parent) {}
EnvelopeCanvas::~EnvelopeCanvas() = default;

void EnvelopeCanvas::reDraw(bool eraseBackground) {
    invalidate(eraseBackground);
}

void EnvelopeCanvas::Event_Open() {
    Initialize(5, 5, width() - 9, height() - 9);
    Paint_Me(false);
}

void EnvelopeCanvas::layOut(int64_t left, int64_t top, int64_t width, int64_t height, int handles,
                            int segments) {
    Eleft = left;
    ETop = top;
    EWidth = width;
    EHeight = height;
    using namespace Global_Module;
    EnvColor_B = GetColor_Envelope_Back();
    EnvColor_D = GetColor_Envelope_Draw();
    EnvColor_DA = GetColor_Envelope_Draw_Alt();
    EnvColor_F = GetColor_Envelope_Fill();
    EnvColor_FA = GetColor_Envelope_Fill_Alt();
    EnvColor_G = GetColor_Envelope_Grid();
    EnvColor_GA = GetColor_Envelope_Grid_Alt();
    for (int i = 1; i <= handles; ++i)
        Box[i] = true;
    // A range of zero would divide by zero; such a control draws flat.
    ScaleY = MaxY != MinY ? float(double(EHeight - 6) / double(MaxY - MinY)) : 0.0f;
    // Every segment at its longest still fits: width 706 with 7 segments and MaxX 100 gives 1
    // pixel per unit.
    ScaleX = MaxX != 0 ? float((double(EWidth - 6) / segments) / double(MaxX)) : 0.0f;
    // The new picture replaces the old one and its content, so a Paint_Me has to follow. Negative
    // sizes become 0.
    SLF = std::make_shared<Picture>(int(qMax<int64_t>(EWidth, 0)), int(qMax<int64_t>(EHeight, 0)));
}

bool EnvelopeCanvas::storeLevel(int64_t index, int64_t value) {
    // Indexes past the arrays are refused rather than written out of bounds.
    if (value < 0 || value > MaxY || index < 0 || index > 12)
        return false;
    ValueY[index] = value;
    // Level 0 sits 3 above the bottom: with height 106 and a range of 0 to 100, level 0 lands at y
    // 103 and 100 at y 3.
    for (int i = 0; i <= 10; ++i)
        YY[i] = int64_t(double(EHeight - 3) - double(ValueY[i]) * double(ScaleY));
    return true;
}

bool EnvelopeCanvas::grab(int x, int y, bool onXOnly) {
    DragOn = false;
    // Where handles overlap, the lowest index wins. The strict comparisons catch a press up to 5
    // pixels from the point.
    for (int64_t i = 0; i <= NumberOfLines + 1 && i < int64_t(Box.size()); ++i) {
        const bool inX = XX[i] + Eleft - 6 < x && x < XX[i] + Eleft + 6;
        const bool inY = onXOnly || (YY[i] + ETop - 6 < y && y < YY[i] + ETop + 6);
        if (!inX || !inY || !Box[i])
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

bool EnvelopeCanvas::dragTime(int x) {
    // An unmoved x still returns true, so that a caller can go on to the level; false means x
    // moved but the limited time stayed the same.
    if (x == xxx)
        return true;
    xxx = x;
    int64_t time = DValX + (x - CurrentX);
    if (time > MaxX)
        time = MaxX;
    if (time < 0)
        time = 0;
    if (time == ValueX[DownIndex])
        return false;
    // The virtual call lets the derived class move its outline before the signal is sent.
    SetValueX(DownIndex, time);
    emit ValueChangedX(DownIndex, ValueX[DownIndex]);
    return true;
}

void EnvelopeCanvas::Event_MouseUp(int, int) {
    DragOn = false;
    // Cleared before painting, because Paint_Me draws the label for as long as Down is set.
    Down = false;
    Paint_Me(true);
}

void EnvelopeCanvas::drawLabel(Graphics& g, const QString& text) const {
    g.setTextSize(9);
    g.setBold(false);
    g.setForeColor(qRgb(0xFF, 0xFF, 0xFF));
    const int64_t y = YY[DownIndex];
    // Near the top the label is held at y 15 to keep it within the picture.
    g.drawString(text, XX[DownIndex] + 5, y < 15 ? 15 : y);
}

void EnvelopeCanvas::drawGrid(Graphics& g) const {
    g.setForeColor(EnvColor_B);
    g.fillRect(0, 0, EWidth, EHeight);
    g.setForeColor(EnvColor_G);
    g.drawRect(1, 2, int(EWidth), int(EHeight - 4));
    // Three lines mark the quarters: height 104 gives a step of 25 and lines at y 27, 52 and 77.
    const int64_t s = (EHeight - 4) / 4;
    for (int k = 1; k <= 3; ++k)
        g.drawLine(1, k * s + 2, EWidth, k * s + 2);
}

void EnvelopeCanvas::DrawEnv(Graphics& g) {
    const int W = width(), H = height();
    Graphics_Module::DrawSunkenFrame(g, W, H, qRgb(0x0C, 0x0C, 0x0C));
    g.drawPicture(SLF.get(), double(Eleft), double(ETop));
}

void EnvelopeCanvas::Event_Paint(Graphics& g) {
    DrawEnv(g);
}
