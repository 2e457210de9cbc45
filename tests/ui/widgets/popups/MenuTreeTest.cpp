#include "ui/widgets/popups/MenuTree.h"

#include "support/ScopedValue.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Runner = std::function<std::optional<int>(const MenuTree&, QPoint)>;

MenuTree TwoItems() {
    MenuTree tree;
    tree.dismissed = -1;
    tree.entries = {MenuEntry::Item(QStringLiteral("First"), 1), MenuEntry::Item(QStringLiteral("Second"), 2)};
    return tree;
}

} // namespace

// A choice reaches only a window still there: when the window that popped the
// menu (through any widget of it) goes while the menu is up, the menu gives
// its dismissal whatever was chosen; another window going changes nothing.
TEST(MenuTree, AChoiceReachesOnlyTheWindowThatIsStillThere) {
    const MenuTree tree = TwoItems();
    const struct {
        const char* name;
        bool closeOwner;
        bool closeOther;
        int expected;
    } cases[] = {
        {"nothing closes", false, false, 2},
        {"another window closes", false, true, 2},
        {"the owner's window closes", true, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<QWidget> window = new QWidget;
        QWidget* control = new QWidget(window);
        QPointer<QWidget> other = new QWidget;
        ScopedValue<Runner> runner(MenuTree::Runner, [&](const MenuTree&, QPoint) -> std::optional<int> {
            if (c.closeOwner)
                delete window.data();
            if (c.closeOther)
                delete other.data();
            return 2;
        });
        EXPECT_EQ(tree.Exec(control, QPoint(10, 10)), c.expected);
        delete window.data();
        delete other.data();
    }

    // A window-less control passes no owner: the active window, where it was
    // pressed, stands for it.
    QPointer<QWidget> active = new QWidget;
    active->show();
    active->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(active));
    bool closeActive = false;
    ScopedValue<Runner> runner(MenuTree::Runner, [&](const MenuTree&, QPoint) -> std::optional<int> {
        if (closeActive)
            delete active.data();
        return 1;
    });
    EXPECT_EQ(tree.Exec(nullptr, QPoint(10, 10)), 1);
    closeActive = true;
    EXPECT_EQ(tree.Exec(nullptr, QPoint(10, 10)), -1);
    EXPECT_TRUE(active.isNull());
}

// The same through Qt's own menu: the user picks the first entry with the
// keys, after (or without) the window going under the menu.
TEST(MenuTree, QtMenuChosenAfterItsWindowWentGivesTheDismissal) {
    ScopedValue<Runner> none(MenuTree::Runner, nullptr);
    const MenuTree tree = TwoItems();
    for (const bool close : {false, true}) {
        SCOPED_TRACE(close ? "the window closes under the menu" : "the window stays");
        QPointer<QWidget> window = new QWidget;
        window->show();
        QWidget* control = new QWidget(window);
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            user.stop();
            if (close)
                delete window.data();
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        user.start(0);
        EXPECT_EQ(tree.Exec(control, QPoint(10, 10)), close ? -1 : 1);
        delete window.data();
    }
}
