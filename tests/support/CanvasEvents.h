/*
 * Builds Qt input events and delivers them with sendEvent, which returns after the widget has
 * handled them, so a test can check the effect on its next line. No state is kept between calls: a
 * drag is a press, then moves, then a release, and the test must send them in that order.
 */
#pragma once

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

// Sends the events a user makes to a canvas control, in its own pixels.
namespace CanvasEvents {

inline void press(QWidget& w, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
    // The button appears twice: as the one that caused the event and as the one now held.
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(x, y), w.mapToGlobal(QPointF(x, y)), button, button,
                  Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

inline void drag(QWidget& w, int x, int y) {
    // No button causes a move, but the left one is reported as held, which makes it a drag.
    QMouseEvent e(QEvent::MouseMove, QPointF(x, y), w.mapToGlobal(QPointF(x, y)), Qt::NoButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

inline void release(QWidget& w, int x, int y, Qt::MouseButton button = Qt::LeftButton) {
    // The held buttons are those left after the release, hence none.
    QMouseEvent e(QEvent::MouseButtonRelease, QPointF(x, y), w.mapToGlobal(QPointF(x, y)), button,
                  Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

inline void leave(QWidget& w) {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(&w, &e);
}

inline void click(QWidget& w, int x, int y) {
    press(w, x, y);
    release(w, x, y);
}

// One notch; scrollDown true is a notch towards the user.
inline bool wheel(QWidget& w, bool scrollDown) {
    // An angle delta of 120 is one notch, negative towards the user.
    QWheelEvent e(QPointF(1, 1), w.mapToGlobal(QPointF(1, 1)), QPoint(), QPoint(0, scrollDown ? -120 : 120),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &e);
    return e.isAccepted();
}

inline bool key(QWidget& w, int qtKey, const QString& text = {}) {
    QKeyEvent e(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(&w, &e);
    return e.isAccepted();
}

// What the control paints, as ARGB.
inline QImage render(QWidget& w) {
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground leaves pixels that nothing paints transparent.
    w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace CanvasEvents
