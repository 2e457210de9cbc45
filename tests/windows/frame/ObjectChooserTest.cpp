#include "windows/frame/ObjectChooser.h"

#include "state/Declaration_Module.h"
#include "editors/performance/ArpSelect.h"
#include "editors/performance/CCSSelect.h"
#include "editors/performance/PatIntEdit.h"
#include "editors/performance/PatternChooser.h"
#include "files/NQ1Class.h"
#include "ui/widgets/popups/MenuTree.h"
#include "support/ScopedCommand.h"
#include "support/ScopedValue.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/values/Button_Class.h"

#include <QCoreApplication>
#include <QImage>
#include <QPointer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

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

namespace {

struct Step {
    const char* caption;
    const char* heading;
};

// The window goes with its close; nothing of it is left for the next case.
void closeAndDelete(QWidget* w) {
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// The shift, intonation, arpeggiator-preset and CC-preset choosers step
// through their views with one button that names the view shown; a delete
// from the pop-up shows every number, and the press after it the view after.
TEST(ObjectChooser, TheFamilysViewButtonStepsThroughItsViewsAndADeleteShowsEveryNumber) {
    ScopedValue<std::shared_ptr<NQ1Class>> store{Declaration_Module::NQ1OBJ, std::make_shared<NQ1Class>()};
    const QRgb kBackdrop = qRgb(0x32, 0x34, 0x38);
    struct Case {
        const char* what;
        std::function<ObjectChooser*()> open;
        std::vector<Step> presses; // what each press shows, from the opening's "Found"
        Step afterDelete;
        Step pressAfterDelete;
    } cases[] = {
        {"shift patterns",
         [] { return static_cast<ObjectChooser*>(&PatShiftEdit::instance()); },
         {{"A...Z", "Sorted A...Z:"}, {"All", "All Patterns:"}, {"User", "User:"}, {"Found", "Found:"}},
         {"All", "All Patterns:"},
         {"User", "User:"}},
        {"intonation tables",
         [] { return static_cast<ObjectChooser*>(&PatIntEdit::instance()); },
         {{"A...Z", "Sorted A...Z:"}, {"All", "All Tables:"}, {"User", "User:"}, {"Found", "Found:"}},
         {"All", "All Tables:"},
         {"User", "User:"}},
        {"arpeggiator presets",
         [] { return static_cast<ObjectChooser*>(&ArpSelect::instance()); },
         {{"A...Z", "Sorted A...Z:"}, {"All", "All Presets:"}, {"User", "Found:"}, {"Found", "Found:"}},
         {"All", "All Presets:"},
         {"User", "Found:"}},
        {"CC-sequencer presets",
         [] { return static_cast<ObjectChooser*>(&CCSSelect::instance()); },
         {{"A...Z", "Sorted A...Z:"}, {"All", "All Presets:"}, {"Found", "Found:"}},
         {"All", "All Presets:"},
         {"Found", "Found:"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectChooser* w = c.open();
        w->show();
        EXPECT_EQ(w->ButSEARCH()->Caption, QStringLiteral("Found"));
        EXPECT_EQ(w->Grid()->Heading, QStringLiteral("Found:"));
        {
            // No menu opens: the button itself steps.
            int menus = 0;
            ScopedValue runner(MenuTree::Runner, [&menus](const MenuTree&, QPoint) -> std::optional<int> {
                ++menus;
                return 2;
            });
            for (const Step& s : c.presses) {
                emit w->ButSEARCH()->Click();
                EXPECT_EQ(w->ButSEARCH()->Caption, QString::fromLatin1(s.caption));
                EXPECT_EQ(w->Grid()->Heading, QString::fromLatin1(s.heading));
            }
            EXPECT_EQ(menus, 0);
        }
        emit w->ButSEARCH()->Click(); // away from "Found" before the delete
        {
            ScopedCommand pop(Commands::Names::ObjectPopupMenu, [](int, int64_t, QPoint) { return 3; });
            emit w->Grid()->Pop(0, 0, 5, 5);
        }
        EXPECT_EQ(w->ButSEARCH()->Caption, QString::fromLatin1(c.afterDelete.caption));
        EXPECT_EQ(w->Grid()->Heading, QString::fromLatin1(c.afterDelete.heading));
        emit w->ButSEARCH()->Click();
        EXPECT_EQ(w->ButSEARCH()->Caption, QString::fromLatin1(c.pressAfterDelete.caption));
        EXPECT_EQ(w->Grid()->Heading, QString::fromLatin1(c.pressAfterDelete.heading));
        // The window's own backdrop, where no control stands.
        const QImage shown = w->grab().toImage();
        EXPECT_EQ(shown.pixel(w->width() - 3, 8) & 0xFFFFFF, kBackdrop & 0xFFFFFF);
        closeAndDelete(w);
    }
}

// The velocity chooser picks its view from a menu; its button names the
// sorted view in full and the all-numbers view "All", and a delete shows
// every number.
TEST(ObjectChooser, TheVelocityChooserPicksItsViewFromTheMenu) {
    ScopedValue<std::shared_ptr<NQ1Class>> store{Declaration_Module::NQ1OBJ, std::make_shared<NQ1Class>()};
    PatVelEdit& w = PatVelEdit::instance();
    w.show();
    std::optional<int> choice;
    QStringList offered;
    ScopedValue runner(MenuTree::Runner, [&](const MenuTree& menu, QPoint) -> std::optional<int> {
        offered.clear();
        for (const MenuEntry& e : menu.entries)
            offered << e.caption;
        return choice;
    });
    const struct {
        std::optional<int> chosen;
        const char* caption;
        const char* heading;
    } picks[] = {
        {4, "User", "User:"},
        {2, "Sorted A...Z", "Sorted A...Z:"},
        {std::nullopt, "Sorted A...Z", "Sorted A...Z:"}, // dismissed: nothing changes
        {3, "All", "All Patterns:"},
        {1, "Found", "Found:"},
    };
    for (const auto& p : picks) {
        SCOPED_TRACE(p.caption);
        choice = p.chosen;
        emit w.ButSEARCH()->Click();
        EXPECT_EQ(offered, (QStringList{"Found", "Sorted A...Z", "All Patterns:", "User"}));
        EXPECT_EQ(w.ButSEARCH()->Caption, QString::fromLatin1(p.caption));
        EXPECT_EQ(w.Grid()->Heading, QString::fromLatin1(p.heading));
    }
    {
        ScopedCommand pop(Commands::Names::ObjectPopupMenu, [](int, int64_t, QPoint) { return 3; });
        emit w.Grid()->Pop(0, 0, 5, 5);
    }
    EXPECT_EQ(w.ButSEARCH()->Caption, QStringLiteral("All"));
    EXPECT_EQ(w.Grid()->Heading, QStringLiteral("All Patterns:"));
    closeAndDelete(&w);
}

// "SELECT NONE " of the arpeggiator-preset chooser stands above the window,
// clear of the list and its scroll bar, also after a resize.
TEST(ObjectChooser, ThePresetChoosersSelectNoneStaysOffTheList) {
    ScopedValue<std::shared_ptr<NQ1Class>> store{Declaration_Module::NQ1OBJ, std::make_shared<NQ1Class>()};
    ArpSelect& w = ArpSelect::instance();
    w.show();
    Button_Class* none = w.ButSelNone();
    EXPECT_EQ(none->geometry(), QRect(277, -59, 95, 20));
    EXPECT_FALSE(none->isVisible());
    EXPECT_EQ(none->focusPolicy(), Qt::NoFocus);
    w.resize(700, 640);
    EXPECT_EQ(none->geometry(), QRect(277, -59, 95, 20));
    EXPECT_FALSE(none->geometry().intersects(w.rect()));
    EXPECT_FALSE(none->geometry().intersects(w.Grid()->geometry()));
    EXPECT_EQ(w.ExitC()->pos(), QPoint(640, 600));
    closeAndDelete(&w);
}
