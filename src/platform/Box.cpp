/*
 * Classifies a window by its type first, then by its modality, then by a mark kept as a dynamic
 * property on the widget. The search for the window underneath relies on that answer and prefers
 * the parent widget to the window system's transient parent.
 */
#include "platform/Box.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace Platform {

namespace {

const char* const kCountsAsABox = "nq2seCountsAsABox";

} // namespace

bool IsABox(const QWidget& window) {
    switch (window.windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
        return true;
    case Qt::Dialog:
    case Qt::Sheet:
        if (window.parentWidget())
            return true;
        // A dialog without a parent is not yet ruled out: being modal or marked still makes it a
        // box.
        break;
    default:
        break;
    }
    return window.windowModality() != Qt::NonModal || CountsAsABox(window);
}

QWidget* WindowUnder(const QWidget& box) {
    if (!box.isWindow() || !IsABox(box))
        return nullptr;
    QWidget* under = nullptr;
    if (box.parentWidget()) {
        under = box.parentWidget()->window();
    } else if (const QWindow* handle = box.windowHandle(); handle && handle->transientParent()) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == handle->transientParent())
                under = w;
    }
    return under != &box ? under : nullptr;
}

void CountAsABox(QWidget& window) {
    window.setProperty(kCountsAsABox, true);
}

bool CountsAsABox(const QWidget& window) {
    return window.property(kCountsAsABox).toBool();
}

} // namespace Platform
