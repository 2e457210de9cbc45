/*
 * Keeps the step labels as pixels in an image made on opening, which SetCaption draws into and
 * paintEvent copies to the screen.
 */
#include "editors/performance/SlidLabClass.h"

#include <QFont>
#include <QPainter>

#include <algorithm>

namespace {
constexpr int kCellWidth = 16;
constexpr int kCellHeight = 11;
} // namespace

SlidLabClass::SlidLabClass(QWidget* parent) : Platform::Canvas(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SlidLabClass::Event_Open() {
    m_gg = QImage(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
    m_gg.fill(Qt::black);
}

void SlidLabClass::SetCaption(int step, const QString& text) {
    // Opening creates the image, so a caption set before that has something to draw on.
    if (!isOpened())
        Open();
    if (step < 0 || m_gg.isNull())
        return;
    QPainter p(&m_gg);
    const QRect cell(step * StepSize, 0, kCellWidth, kCellHeight);
    p.fillRect(cell, Qt::black);
    if (!text.isEmpty()) {
        // The clip keeps long text out of the next cell: at a StepSize of 21, step 2 may use x =
        // 42 to 57.
        p.setClipRect(cell);
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(TextSize + 1);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(cell.x() + 1, 9, text);
    }
    p.end();
    invalidate(false);
}

void SlidLabClass::ChangeCols(int count) {
    Cols = std::clamp(count, 1, 48);
    resize(Cols * StepSize, height());
    invalidate(false);
}

void SlidLabClass::reDraw(bool eraseBackground) {
    invalidate(eraseBackground);
}

void SlidLabClass::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The widget is declared opaque, so Qt does not clear it; this fill covers what the image does
    // not reach.
    p.fillRect(rect(), Qt::black);
    p.drawImage(0, 0, m_gg);
}
