/*
 * Handles pending events other than user input, at most once per time slice, and judges dark mode
 * from the palette.
 */
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPalette>
#include <QStyleHints>

namespace Platform {

void YieldToEventLoop() {
    if (QCoreApplication::instance() == nullptr)
        return;
    static QElapsedTimer sinceLast;
    if (sinceLast.isValid() && sinceLast.elapsed() < YieldSliceMs)
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Started after the events are handled, so their time does not count toward the slice.
    sinceLast.start();
}

bool IsDarkMode() {
    // Without a GUI application there is no palette to ask.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return false;
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

} // namespace Platform
