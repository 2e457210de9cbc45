#pragma once

#include "platform/WindowPlacement.h"
#include "support/WaitFor.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

namespace TestSupport {

// How long a test waits for the window manager's answer about a window.
inline constexpr int kWindowManagerMs = 10000;

// Offscreen no window manager places a window: a test that needs one to
// move a window plays it there.
inline bool NoWindowManager() {
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

// Whether the window stands where the window system keeps it: answered for
// by the window manager (under Xvfb with one), wherever it stands, else on
// the screen (offscreen).
inline bool Placed(const QWidget& window) {
    if (NoWindowManager())
        return window.isVisible() && window.windowHandle() && window.windowHandle()->isExposed();
    return Platform::WindowPlacement::PlacedByTheWindowManager(window);
}

// The window's frame as the window system knows it now.
inline QRect FrameOf(const QWidget& window) {
    return Platform::WindowPlacement::FrameOf(window);
}

inline std::string At(const QPoint& p) {
    return "(" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")";
}

// "its frame at (x,y), 1011 x 665"
inline std::string FrameText(const QRect& frame) {
    return "its frame at " + At(frame.topLeft()) + ", " + std::to_string(frame.width()) + " x " +
           std::to_string(frame.height());
}

// The user drags the window to `place` (its frame's top-left): whether it
// stands there within the window manager's bound, answered for by it.
[[nodiscard]] inline bool DraggedTo(QWidget& window, const QPoint& place) {
    window.windowHandle()->setFramePosition(place);
    return WaitFor([&] { return FrameOf(window).topLeft() == place && Placed(window); }, kWindowManagerMs);
}

// Where a frame of `size` centred over the frame `over` lands: over its
// middle, unless part of it would lie off the area (a frame larger than the
// area keeps its top-left corner on it).
inline QPoint CentredOver(const QSize& size, const QRect& over, const QRect& area) {
    const QPoint at = over.center() - QPoint(size.width() / 2, size.height() / 2);
    return {std::max(area.left(), std::min(at.x(), area.right() + 1 - size.width())),
            std::max(area.top(), std::min(at.y(), area.bottom() + 1 - size.height()))};
}

// Empty while the box's frame stands centred over the frame `over` (to a
// pixel); else the fault, named: "the exit question opened at (x,y), not
// centred over the main window at (x,y) (its frame at (x,y), 1011 x 665)".
inline std::string NotCentred(const QWidget& box, const char* boxName, const QRect& over,
                              const char* overName) {
    const QRect frame = FrameOf(box);
    const QScreen* screen = box.screen();
    const QPoint wanted =
        CentredOver(frame.size(), over, screen ? screen->availableGeometry() : QRect(QPoint(), frame.size()));
    const QPoint off = frame.topLeft() - wanted;
    if (std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1)
        return {};
    return std::string(boxName) + " opened at " + At(frame.topLeft()) + ", not centred over " + overName +
           " at " + At(wanted) + " (its frame at " + At(over.topLeft()) + ", " +
           std::to_string(over.width()) + " x " + std::to_string(over.height()) + ")";
}

inline std::string NotCentred(const QWidget& box, const char* boxName, const QWidget& over,
                              const char* overName) {
    return NotCentred(box, boxName, FrameOf(over), overName);
}

// Waits until the window manager has placed the box and the window under
// it, and the box stands centred over that window; the fault, named, when
// it does not.
inline std::string WaitCentred(const QWidget& box, const char* boxName, const QWidget& over,
                               const char* overName, int ms = 10000) {
    const bool placed = WaitFor(
        [&] { return Placed(box) && Placed(over) && NotCentred(box, boxName, over, overName).empty(); }, ms);
    if (placed)
        return {};
    for (const auto& [window, name] : {std::pair(&box, boxName), std::pair(&over, overName)})
        if (!Placed(*window))
            return std::string(name) + " was never placed by the window manager (" +
                   FrameText(FrameOf(*window)) + ")";
    return NotCentred(box, boxName, over, overName);
}

} // namespace TestSupport
