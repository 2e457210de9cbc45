#include "librarian/DependencyList.h"

#include "editors/multi/SetupArrangeClass.h"
#include "files/NQ1Class.h"
#include "librarian/SetProgCont.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Deletes the window as soon as the menu is up, from the menu's own loop.
void DeleteUnderTheMenu(QWidget* window) {
    QPointer<QWidget> w = window;
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [w, poll] {
        if (!QApplication::activePopupWidget())
            return;
        delete w.data();
        if (QWidget* up = QApplication::activePopupWidget())
            up->close();
        poll->deleteLater();
    });
    poll->start(0);
}

} // namespace

// The loaders' Options menus: the window goes while the menu is up. The menu
// went with its window, so it must not live on the stack, and the arrangement
// the window held is not touched.
TEST(DependencyList, OptionsMenusReturnSafelyWhenTheWindowWentUnderThem) {
    const std::pair<const char*, std::function<void(QWidget&)>> menus[] = {
        {"program loader",
         [](QWidget& window) {
             auto arrangement = std::make_unique<SetupArrangeClass>();
             NQ1Class store;
             EXPECT_FALSE(DependencyList::OptionsMenu(&window, *arrangement, store, QPoint(10, 10)));
         }},
        {"multi loader",
         [](QWidget& window) {
             auto* panel = new SetProgCont(&window);
             panel->SA = std::make_unique<SetupArrangeClass>();
             panel->OptionsMenu(10, 10);
         }},
    };
    for (const auto& [name, run] : menus) {
        SCOPED_TRACE(name);
        QPointer<QWidget> window = new QWidget;
        DeleteUnderTheMenu(window);
        run(*window);
        EXPECT_TRUE(window.isNull());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
