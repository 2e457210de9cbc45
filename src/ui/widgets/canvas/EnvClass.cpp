/*
 * Edits an envelope whose points carry both a time and a level. SetValueX and SetValueY store a
 * value and update the eleven-vertex outline without drawing; Paint_Me then renders it into the
 * SLF picture, unless the snapshot from drawn() matches the one kept from the last rendering. A
 * press goes to the base class's grab, and a drag handles the time through dragTime before the
 * level, each with its own signal.
 */
#include "ui/widgets/canvas/EnvClass.h"

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/WidgetProviders.h"
#include "ui/widgets/skin/Pictures.h"

EnvClass::EnvClass(QWidget* parent) : EnvelopeCanvas(parent) {}

void EnvClass::setVertex(int k, int64_t x, int64_t y) {
    XY[2 * k - 1] = x;
    XY[2 * k] = y;
}

void EnvClass::Initialize(int64_t left, int64_t top, int64_t width, int64_t height) {
    NumberOfLines = 6;
    layOut(left, top, width, height, 7, 7);
    SetValueX(0, 0);
    SetValueY(0, 100);
    // These corners lie just outside the picture, which hides the closing edges. Vertex 2 needs
    // YY[0], so the level of point 0 has to be stored first.
    setVertex(1, -1, EHeight + 2);
    setVertex(2, -1, YY[0]);
    setVertex(10, EWidth + 2, EHeight + 2);
    setVertex(11, EWidth + 2, EHeight + 2);
}

void EnvClass::SetValueX(int64_t index, int64_t value) {
    if (index <= 0 || index > 12)
        return;
    ValueX[index] = value;
    for (int i = 1; i <= 10; ++i)
        XX[i] = int64_t(double(XX[i - 1]) + double(ValueX[i]) * double(ScaleX));
    // Vertices 3 to 9 are points 1 to 7; vertex 3, for example, keeps its x in XY[5], taken from
    // XX[1].
    for (int k = 3; k <= 9; ++k)
        XY[2 * k - 1] = XX[k - 2];
}

void EnvClass::SetValueY(int64_t index, int64_t value) {
    if (!storeLevel(index, value))
        return;
    for (int k = 3; k <= 9; ++k)
        XY[2 * k] = YY[k - 2];
    // Vertex 10, past the right edge, takes the level of point 7, so the outline runs on flat from
    // there.
    XY[20] = YY[7];
}

bool EnvClass::Event_MouseDown(int x, int y) {
    return grab(x, y, false);
}

void EnvClass::Event_MouseDrag(int x, int y) {
    if (!DragOn)
        return;
    if (!dragTime(x))
        return;
    if (y == yyy) {
        Paint_Me(true);
        return;
    }
    if (SkipY[DownIndex])
        return;
    yyy = y;
    // One pixel is one level unit and up is more: pressed at y 40 with level 60, a move to y 25
    // gives 75.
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

std::optional<EnvClass::Drawn> EnvClass::drawn() const {
    // A held point shows its label, worded by the names provider: drawn every time.
    if (!SLF || Down)
        return std::nullopt;
    return Drawn{XY,
                 XX,
                 YY,
                 Box,
                 NumberOfLines,
                 EWidth,
                 EHeight,
                 AltCol,
                 {EnvColor_B, EnvColor_D, EnvColor_F, EnvColor_FA, EnvColor_G},
                 Pictures::Generation(),
                 SLF.get(),
                 SLF->image().cacheKey()};
}

void EnvClass::Paint_Me(bool refresh) {
    if (!SLF)
        return;
    // The check that now holds a value matters: two empty optionals compare equal, and a held
    // point would then never be drawn.
    if (const std::optional<Drawn> now = drawn(); now && now == m_drawn) {
        if (refresh)
            reDraw(false);
        return;
    }
    Graphics& g = SLF->graphics();
    drawGrid(g);
    QVector<QPoint> polygon;
    for (int k = 1; k <= 11; ++k)
        polygon.append(QPoint(int(XY[2 * k - 1]), int(XY[2 * k])));
    g.setForeColor(AltCol ? EnvColor_FA : EnvColor_F);
    g.fillPolygon(polygon);
    // Each divider uses the fill colour above the outline and the background colour below it, so
    // it shows against both areas.
    for (int i = 1; i <= 7; ++i)
        g.drawLine(XX[i], 0, XX[i], YY[i]);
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
        const WidgetNames* names = WidgetProviders::Names;
        if (names)
            drawLabel(g, names->EnvelopeTime(ValueX[DownIndex]) + QStringLiteral(" , ") +
                             names->EnvelopePercent(ValueY[DownIndex] - offset));
    }
    Global_Module::SetGlass_1(g, 0, 0, int(EWidth), int(EHeight), 46);
    // Taken after the last drawing call, so the cache key belongs to the finished picture. While a
    // point is held this stores nothing, which makes the paint on release draw again and remove
    // the label.
    m_drawn = drawn();
    if (refresh)
        reDraw(false);
}
