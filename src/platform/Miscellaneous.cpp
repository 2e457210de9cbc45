/*
 * Works out a window's top-left corner from two sizes, limits it to the available area, then shows
 * the widget and moves it there.
 */
#include "platform/Miscellaneous.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace Miscellaneous {

int64_t AssertSize(int64_t v, int64_t low, int64_t high) {
    if (v < low)
        return low;
    if (v > high)
        return high;
    return v;
}

// In an area 1000 high, a window 700 high gets top 150; one 1200 high gets -100, raised to 0.
QPoint CenteredTopLeft(QSize available, QSize window) {
    // Each half is computed in floating point and truncated toward zero.
    const auto top =
        AssertSize(static_cast<int64_t>((available.height() - window.height()) / 2.0), 0, available.height());
    const auto left =
        AssertSize(static_cast<int64_t>((available.width() - window.width()) / 2.0), 0, available.width());
    return QPoint(static_cast<int>(left), static_cast<int>(top));
}

void CenterWithSize(QWidget* w) {
    if (w == nullptr)
        return;
    // Stays 0 by 0 without a primary screen, which limits both coordinates to 0.
    QSize available(0, 0);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        available = screen->availableGeometry().size();
    const QSize size = w->frameGeometry().size();
    w->show();
    w->move(CenteredTopLeft(available, size));
}

} // namespace Miscellaneous
