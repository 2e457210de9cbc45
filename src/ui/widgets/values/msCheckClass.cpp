/*
 * Paints a two-state LED in the middle of the widget and toggles it on a mouse press. The pictures
 * are loaded on first use and shared by all the switches, with a drawn LED standing in while a
 * file cannot be read.
 */
#include "ui/widgets/values/msCheckClass.h"

#include "platform/Folders.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

QImage led(bool lit) {
    static QImage pictures[2];
    QImage& p = pictures[lit ? 1 : 0];
    // An empty entry is tried again on each call, and the drawn LED is not cached, so a picture
    // that turns up later is still used.
    if (p.isNull())
        p = QImage(
            Platform::ResourcePath(lit ? QStringLiteral("msLED_Ch1.bmp") : QStringLiteral("msLED_Ch0.bmp")));
    if (!p.isNull())
        return p;
    // Drawn here until the pictures are there.
    QImage drawn(14, 14, QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    QPainter g(&drawn);
    g.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(6, 5, 8);
    glow.setColorAt(0, lit ? QColor(190, 255, 150) : QColor(70, 80, 70));
    glow.setColorAt(1, lit ? QColor(40, 170, 30) : QColor(25, 30, 25));
    g.setBrush(glow);
    g.setPen(QColor(20, 20, 20));
    // The half-pixel inset keeps the one-pixel outline inside the 14 x 14 image.
    g.drawEllipse(QRectF(0.5, 0.5, 13, 13));
    return drawn;
}

} // namespace

msCheckClass::msCheckClass(QWidget* parent) : QWidget(parent) {}

void msCheckClass::Open() {
    resize(20, 20);
}

void msCheckClass::SetValue(bool value) {
    mValue = value;
    reDraw(false);
}

void msCheckClass::reDraw(bool) {
    update();
}

void msCheckClass::paintEvent(QPaintEvent*) {
    QPainter g(this);
    const QImage lit = led(true);
    // Both states at the lit picture's place, so they line up whatever their sizes.
    const QPointF at((width() - lit.width()) / 2.0, (height() - lit.height()) / 2.0);
    g.drawImage(at, mValue ? lit : led(false));
}

void msCheckClass::mousePressEvent(QMouseEvent* event) {
    // Toggled before the event, so a Clicked handler reads the new state in mValue.
    SetValue(!mValue);
    emit Clicked();
    event->ignore(); // acts on the press; no release follows
}
