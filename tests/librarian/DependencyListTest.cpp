#include "librarian/DependencyList.h"

#include "editors/multi/SetupArrangeClass.h"
#include "files/NQ1Class.h"
#include "librarian/SetProgCont.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>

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

// The lists of the program and multi arrangement panels and of the data-file
// loader: the first five columns as given, the last at least its 100 pixels
// and reaching the list's edge.
TEST(DependencyList, ColumnsAsGivenAndTheLastReachesTheEdge) {
    for (const int width : {536, 538, 678}) {
        SCOPED_TRACE(width);
        QWidget window;
        window.resize(width + 20, 300);
        QTreeWidget* list = DependencyList::Make(&window, QRect(0, 0, width, 280), QStringLiteral("Data - Reload"));
        list->show();
        window.show();
        QCoreApplication::processEvents();
        QHeaderView* header = list->header();
        const int widths[] = {50, 60, 50, 50, 200};
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(header->sectionSize(c), widths[c]) << c;
        EXPECT_GE(header->sectionSize(5), 100);
        EXPECT_EQ(header->sectionPosition(5) + header->sectionSize(5), list->viewport()->width());
    }
}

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
