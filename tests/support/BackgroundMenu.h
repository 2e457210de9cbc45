#pragma once

#include "support/ScopedValue.h"
#include "ui/widgets/popups/MenuTree.h"

#include <QStringList>
#include <QTest>
#include <QWidget>

#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace TestSupport {

// Right clicks on a window and records the menus they open, answering each
// with choice.
struct BackgroundMenu {
    explicit BackgroundMenu(std::optional<int> answer) : choice(answer) {}

    // A point of the window that no control covers.
    static QPoint Background(QWidget& window) {
        for (int y = 2; y < window.height(); y += 4)
            for (int x = 2; x < window.width(); x += 4)
                if (!window.childAt(x, y))
                    return {x, y};
        return {-1, -1};
    }

    void RightClick(QWidget& on, QPoint at) { QTest::mouseClick(&on, Qt::RightButton, {}, at); }

    // Off macOS: two right clicks on the background, each choosing the one
    // entry, switch full screen on, then off again.
    void ExpectTwoClicksSwitchFullScreen(QWidget& window, QPoint background) {
        for (const bool full : {true, false}) {
            RightClick(window, background);
            EXPECT_EQ(window.isFullScreen(), full);
        }
        EXPECT_EQ(menus, (std::vector<QStringList>(2, QStringList{"Full Screen ON/OFF"})));
    }

    std::optional<int> choice;
    std::vector<QStringList> menus;
    ScopedValue<decltype(MenuTree::Runner)> runner{MenuTree::Runner, [this](const MenuTree& tree, QPoint) {
                                                       QStringList captions;
                                                       for (const MenuEntry& e : tree.entries)
                                                           captions << e.caption;
                                                       menus.push_back(captions);
                                                       return choice;
                                                   }};
};

} // namespace TestSupport
