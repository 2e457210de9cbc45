#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

namespace Platform {

// Every window the window manager places opens inside its screen's available
// area: the place it chose is kept where the window fits, and moved in where
// part of the window (its title bar or its status line) would lie off the
// screen. Only the moves of the moment after a show are looked at: a window
// the user drags later goes where it is dragged, and a window the program
// puts in a place of its own (centred, at the pointer) stays there.
class WindowPlacement : public QObject {
    Q_OBJECT
public:
    // Milliseconds after a show in which the window manager's placement is fitted.
    static constexpr qint64 kPlacingMs = 1000;

    using QObject::QObject;

    // The top-left of a frame moved into area: as little as it takes, and,
    // for a frame larger than the area, with its top-left corner on the screen.
    static QPoint Fitted(const QRect& frame, const QRect& area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace Platform
