#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace Platform {

// Where a window goes as it shows; every window opens inside its screen's
// available area.
// - A box (Box.h) opens centred over the window under it, from that
//   window's frame, every time it shows; a box over no window that shows
//   (the quit's, after the main window went) opens centred over the main
//   window's last place. It is placed before the window manager maps it,
//   and held there until the window manager has placed both the box and the
//   window under it: a place the window manager gives the box meanwhile (as
//   it maps it) is taken back, and a window under it placed only now takes
//   the box along. What is reported of a window before the window manager
//   placed it is never taken for a place.
// - A window the window manager places keeps the place it chose where it
//   fits, and is moved in where part of it (its title bar or its status line)
//   would lie off the screen. Only the places it gives in the moment after a
//   show, once the window is on the screen, are looked at: a window the user
//   drags later goes where it is dragged.
// - A window the program puts in a place of its own (a pop-up at the
//   pointer, a position it keeps) stays there.
class WindowPlacement : public QObject {
    Q_OBJECT
public:
    // Milliseconds after a show in which the window manager's placement of a
    // window (not a box) is fitted.
    static constexpr qint64 kPlacingMs = 1000;

    using QObject::QObject;

    // The top-left of a frame moved into area: as little as it takes, and,
    // for a frame larger than the area, with its top-left corner on the screen.
    static QPoint Fitted(const QRect& frame, const QRect& area);
    // The top-left of a box's frame of `box` size centred over the frame
    // `over`, then moved into area.
    static QPoint Centred(const QSize& box, const QRect& over, const QRect& area);
    // The size a window of `size` (its frame adds `frame`) takes in an area
    // of `area`: its own where it fits; else, in each direction it does not
    // fit, as much as the area holds, where that still gives `least`; where
    // even `least` does not fit, its own (its top-left corner is kept on the
    // screen then).
    static QSize FittedSize(const QSize& size, const QMargins& frame, const QSize& area, const QSize& least);

    // Whether the window manager has placed the window: on the screen, in
    // the frame it gave, that frame's top-left corner on the screen (a
    // window not placed yet is reported at the screen's corner, its frame's
    // corner above and left of it). Never without a window manager's frame
    // (offscreen, no window manager).
    static bool PlacedByTheWindowManager(const QWidget& window);

    // Before a resizable window shows: made as much smaller as it takes for
    // its frame to fit its screen's available area, never below `least`.
    static void FitSize(QWidget& window, const QSize& least);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace Platform
