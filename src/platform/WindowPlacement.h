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
// - A box (Box.h), and a window that opens over the main window
//   (OpensOverTheMainWindow), opens centred over the window under it, from
//   that window's frame and the box's own size (the one the program gave it,
//   not one the window system reports before it has caught up), every time
//   it shows; a box over no window that shows (the quit's, after the main
//   window went) opens centred over the main window's last place. It is
//   placed before the window manager maps it, and held there until the
//   window manager has answered for the box itself: a place reported
//   meanwhile is taken back, and a window under it that moves meanwhile takes
//   the box along. Once answered, the box is the user's, wherever the window
//   under it stands (partly off the screen included): it is moved only by the
//   user. Where no window manager frames windows, a move the user makes ends
//   the hold.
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

    // Whether the window manager has answered for the window as it showed:
    // it is on the screen, in the frame the window manager gave it, wherever
    // that frame stands. Never without a window manager's frame (offscreen,
    // no window manager).
    static bool PlacedByTheWindowManager(const QWidget& window);

    // The window's frame as the window system knows it now: where it last
    // reported the window, in the frame the window manager gives it now
    // (Qt's frameGeometry keeps the frame it knew at the window's last move,
    // which may be from before the window manager framed it).
    static QRect FrameOf(const QWidget& window);

    // Marks a window whose description gives it no place of its own: it
    // opens centred over the main window every time it shows, by the rule of
    // boxes, not where the window manager puts a new window (a corner far
    // from the program).
    static void OpensOverTheMainWindow(QWidget& window);

    // Before a resizable window shows: made as much smaller as it takes for
    // its frame to fit its screen's available area, never below `least`.
    static void FitSize(QWidget& window, const QSize& least);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace Platform
