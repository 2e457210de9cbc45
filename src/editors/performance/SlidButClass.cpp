/*
 * Draws a row of step arrows into an image and paints the widget by copying it. rebuild makes the
 * image at the widget's size and records that size, and paintEvent rebuilds when the two no longer
 * match. Press and release redraw a single arrow straight in the image, so they share CurBut and
 * the image's current content.
 */
#include "editors/performance/SlidButClass.h"

#include "platform/Picture.h"
#include "ui/widgets/skin/Pictures.h"

#include <QPainter>

#include <algorithm>

SlidButClass::SlidButClass(QWidget* parent) : Platform::Canvas(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SlidButClass::Event_Open() {
    rebuild();
}

void SlidButClass::rebuild() {
    m_buff = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
    m_buff.fill(QColor(0x32, 0x34, 0x38));
    gwidth = width();
    gHeight = height();
    PaintMe();
}

void SlidButClass::PaintMe() {
    for (int i = 0; i < Cols; ++i)
        PaintStep(i, false, false);
}

void SlidButClass::PaintStep(int step, bool pressed, bool refresh) {
    const std::shared_ptr<Picture> picture =
        Orient == 0 ? (pressed ? Pictures::ArrOrangUpB() : Pictures::ArrOrangUp())
                    : (pressed ? Pictures::ArrOrangDnB() : Pictures::ArrOrangDn());
    if (!picture || m_buff.isNull())
        return;
    // The arrow starts 4 pixels into its slot: with a StepSize of 21, step 2 is drawn at x = 46.
    const int x = step * StepSize + 4;
    QPainter p(&m_buff);
    p.drawImage(x, 0, picture->composed());
    p.end();
    if (refresh)
        reDrawRect(x, 0, picture->width(), picture->height(), false);
}

void SlidButClass::ChangeCols(int count) {
    Cols = std::clamp(count, 1, 48);
    // The next paint draws the arrows anew, also when the width happens to stay the same.
    gwidth = 0;
    invalidate(false);
    resize(Cols * StepSize, height());
}

void SlidButClass::reDraw(bool eraseBackground) {
    invalidate(eraseBackground);
}

void SlidButClass::reDrawRect(int x, int y, int w, int h, bool eraseBackground) {
    invalidateRect(x, y, w, h, eraseBackground);
}

void SlidButClass::paintEvent(QPaintEvent*) {
    // A pressed arrow stays pressed on screen until its release draws it again.
    if (width() != gwidth || height() != gHeight)
        rebuild();
    QPainter p(this);
    p.drawImage(0, 0, m_buff);
}

bool SlidButClass::Event_MouseDown(int x, int) {
    // With a StepSize of 21, x = 50 gives step 2. The clamp gives a press left of the strip or
    // past the last slot to the nearest arrow.
    CurBut = std::clamp(x / StepSize, 0, Cols - 1);
    PaintStep(CurBut, true, true);
    emit Click(CurBut);
    return true;
}

void SlidButClass::Event_MouseUp(int, int) {
    // CurBut still holds the step of the press, so the release position is not needed.
    PaintStep(CurBut, false, true);
    emit MouseUpAct(CurBut);
}
