#include "librarian/ObjectChooser.h"

#include "params/MenuTree.h"
#include "support/ScopedCommand.h"
#include "support/ScopedValue.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/values/Button_Class.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A chooser whose target closes and deletes the window when a number is applied.
class ClosingChooser : public ObjectChooser {
public:
    ClosingChooser() : ObjectChooser(Kind{}) {}
    std::function<void()> onApply;

protected:
    void ApplyToTarget(int64_t) override {
        if (onApply)
            onApply();
    }
};

} // namespace

// A pick applied through a target that closes the window, and a view menu
// or the copy/paste menu whose loop closes it: none reaches the chooser that went.
TEST(ObjectChooser, WhatClosesTheWindowUnderAPickOrAMenuReachesNothingOfIt) {
    const std::function<void(ClosingChooser&)> gestures[] = {
        [](ClosingChooser& w) {
            w.onApply = [&w] { delete &w; };
            emit w.Grid()->ValueChanged(5, 0);
        },
        [](ClosingChooser& w) {
            ScopedValue runner(MenuTree::Runner, [&w](const MenuTree&, QPoint) -> std::optional<int> {
                delete &w;
                return 2;
            });
            emit w.ButSEARCH()->Click();
        },
        [](ClosingChooser& w) {
            ScopedCommand pop(Commands::Names::ObjectPopupMenu, [&w](int, int64_t, QPoint) {
                delete &w;
                return 2; // pasted
            });
            emit w.Grid()->Pop(0, 0, 5, 5);
        },
    };
    for (size_t g = 0; g < std::size(gestures); ++g) {
        SCOPED_TRACE(g);
        QPointer<ClosingChooser> w = new ClosingChooser;
        gestures[g](*w);
        EXPECT_TRUE(w.isNull());
    }
}
