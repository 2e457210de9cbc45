#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace Platform {

// Every window opens inside its screen's available area.
// - A box (a dialog over the window that asked) opens centred over that
//   window, from that window's geometry, every time it shows; while the
//   window under it is being placed in the moment after its own show, the
//   box follows it. What the window manager reports of the box itself is
//   never taken for a place to move it to.
// - A window the window manager places keeps the place it chose where it
//   fits, and is moved in where part of it (its title bar or its status line)
//   would lie off the screen. Only the places it gives in the moment after a
//   show, once the window is on the screen, are looked at: a window the user
//   drags later goes where it is dragged, and what is reported before the
//   window manager has placed it is no place it chose.
// - A window the program puts in a place of its own (at the pointer, a
//   position it keeps) stays there.
class WindowPlacement : public QObject {
    Q_OBJECT
public:
    // Milliseconds after a show in which the window manager's placement is fitted.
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

    // Before a resizable window shows: made as much smaller as it takes for
    // its frame to fit its screen's available area, never below `least`.
    static void FitSize(QWidget& window, const QSize& least);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace Platform
