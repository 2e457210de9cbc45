#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

// User events CanvasEvents does not send: the pointer moving with no button
// held, the wheel at a point, and presses, drags and keys with modifiers
// (Shift for ranges).
namespace GridEvents {

inline void hover(QWidget& w, int x, int y) {
    QMouseEvent e(QEvent::MouseMove, QPointF(x, y), w.mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

// One notch at (x, y); scrollDown true is a notch towards the user.
inline bool wheelAt(QWidget& w, int x, int y, bool scrollDown) {
    QWheelEvent e(QPointF(x, y), w.mapToGlobal(QPointF(x, y)), QPoint(), QPoint(0, scrollDown ? -120 : 120),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &e);
    return e.isAccepted();
}

inline void press(QWidget& w, int x, int y, Qt::KeyboardModifiers mods,
                  Qt::MouseButton button = Qt::LeftButton) {
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(x, y), w.mapToGlobal(QPointF(x, y)), button, button,
                  mods);
    QApplication::sendEvent(&w, &e);
}

inline void drag(QWidget& w, int x, int y, Qt::KeyboardModifiers mods) {
    QMouseEvent e(QEvent::MouseMove, QPointF(x, y), w.mapToGlobal(QPointF(x, y)), Qt::NoButton,
                  Qt::LeftButton, mods);
    QApplication::sendEvent(&w, &e);
}

inline void release(QWidget& w, int x, int y, Qt::KeyboardModifiers mods) {
    QMouseEvent e(QEvent::MouseButtonRelease, QPointF(x, y), w.mapToGlobal(QPointF(x, y)), Qt::LeftButton,
                  Qt::NoButton, mods);
    QApplication::sendEvent(&w, &e);
}

inline bool key(QWidget& w, int qtKey, Qt::KeyboardModifiers mods, const QString& text = {}) {
    QKeyEvent e(QEvent::KeyPress, qtKey, mods, text);
    QApplication::sendEvent(&w, &e);
    return e.isAccepted();
}

} // namespace GridEvents
