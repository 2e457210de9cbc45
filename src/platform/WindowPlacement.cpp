#include "platform/WindowPlacement.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace Platform {

namespace {

constexpr char kPlacingUntil[] = "nq2sePlacingUntil";
constexpr char kFitQueued[] = "nq2seFitQueued";

qint64 Now() {
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

bool Placed(const QWidget& w) {
    switch (w.windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
    case Qt::SplashScreen:
        return true;
    default:
        return false; // pop-ups and tooltips sit where they are shown
    }
}

void Fit(QWidget& w) {
    const QScreen* screen = w.screen();
    if (!screen || !w.isVisible())
        return;
    const QRect frame = w.frameGeometry();
    const QPoint to = WindowPlacement::Fitted(frame, screen->availableGeometry());
    if (to != frame.topLeft())
        w.move(to);
}

} // namespace

QPoint WindowPlacement::Fitted(const QRect& frame, const QRect& area) {
    int x = frame.x();
    int y = frame.y();
    if (x + frame.width() > area.x() + area.width())
        x = area.x() + area.width() - frame.width();
    if (y + frame.height() > area.y() + area.height())
        y = area.y() + area.height() - frame.height();
    return {std::max(x, area.x()), std::max(y, area.y())};
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Move) || !watched->isWidgetType())
        return false;
    auto* w = static_cast<QWidget*>(watched);
    if (!w->isWindow() || !Placed(*w))
        return false;
    if (type == QEvent::Show) {
        // A position the program gave the window is its own; the others are
        // the window manager's, which it may give in the moment after the show.
        if (w->testAttribute(Qt::WA_Moved))
            return false;
        w->setProperty(kPlacingUntil, Now() + kPlacingMs);
    } else if (w->property(kPlacingUntil).toLongLong() < Now()) {
        return false;
    }
    // Once the window has taken its size: a box sizes itself as it shows.
    if (!w->property(kFitQueued).toBool()) {
        w->setProperty(kFitQueued, true);
        QTimer::singleShot(0, w, [w] {
            w->setProperty(kFitQueued, false);
            Fit(*w);
        });
    }
    return false;
}

} // namespace Platform
