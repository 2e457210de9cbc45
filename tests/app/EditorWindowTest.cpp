/*
 * Checks what the base class of the editor windows does as a window opens, closes and comes to the
 * front, using a small probe window and activation events sent by hand. The probe counts the
 * activations that reach it and can run a hook inside one. Where spacing matters, a test puts its
 * own time in EditorWindowBase::Clock instead of waiting. Results are read from the probe and from
 * shared state: the open flags, the clean-up table, the Edit menu and the recorder of outgoing
 * traffic.
 */
#include "windows/frame/EditorWindow.h"

#include "app/App.h"
#include "state/Declaration_Module.h"
#include "app/MenuBarAppNQE.h"
#include "state/Win_Manage_Module.h"
#include "app/WindowManagement.h"
#include "support/OutboundRecorder.h"
#include "support/ScopedValue.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

namespace D = Declaration_Module;
namespace W = Win_Manage_Module;

// An editor window that counts its activations.
class Probe : public EditorWindow<Probe> {
public:
    Probe() { SetUpForm(this, QStringLiteral("Probe"), QSize(120, 80), Qt::Window); }
    int activations = 0;
    // Runs inside the activation, so a case can decline it, hide the window or throw before the
    // base class decides what follows.
    std::function<void(Probe&)> whenActivated;
    using EditorWindowBase::DeclineActivation;

protected:
    // Counts before running the hook, so an activation whose hook throws is still counted.
    void onActivated() override {
        ++activations;
        if (whenActivated)
            whenActivated(*this);
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (!CloseKey(this, e))
            QWidget::keyPressEvent(e);
    }
};

// sendEvent delivers before it returns, so a test can check the result on its next line, with no
// real change of focus.
void activate(QWidget& w) {
    QEvent e(QEvent::WindowActivate);
    QApplication::sendEvent(&w, &e);
}

void deactivate(QWidget& w) {
    QEvent e(QEvent::WindowDeactivate);
    QApplication::sendEvent(&w, &e);
}

TEST(EditorWindowBase, TheOpenFlagFollowsTheWindowOnEveryClosePath) {
    const struct {
        const char* path;
        std::function<void(Probe&)> close;
    } cases[] = {
        {"close", [](Probe& w) { w.close(); }},
        {"Escape", [](Probe& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"Close shortcut", [](Probe& w) { QTest::keySequence(&w, QKeySequence::Close); }},
        {"hidden", [](Probe& w) { w.hide(); }},
        {"clean-up", [](Probe&) { W::CleanUp(); }},
        {"deleted", [](Probe& w) { delete &w; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ScopedValue layer(D::LAYR_Win, false);
        ScopedValue mixer(D::LayMix_Win, 0);
        // A QPointer turns null when its window is deleted: after the "deleted" case the later
        // delete of a is a delete of null, which does nothing.
        QPointer<Probe> a = new Probe;
        QPointer<Probe> b = new Probe;
        a->SetOpenFlag(D::LAYR_Win);   // clean-up row 22
        b->SetOpenFlag(D::LayMix_Win); // clean-up row 23
        // Only a gets a clean-up name, so the "clean-up" case closes a and leaves b open with its
        // flag at 1.
        a->SetCleanUpName("LAYR");
        EXPECT_EQ(Probe::ifOpen(), nullptr) << "built, not shown";
        a->show();
        b->show();
        EXPECT_TRUE(D::LAYR_Win);
        EXPECT_EQ(D::LayMix_Win, 1);
        c.close(*a);
        EXPECT_FALSE(D::LAYR_Win);
        EXPECT_EQ(D::LayMix_Win, 1) << "another window's flag stays";
        delete a.data();
        EXPECT_FALSE(W::CleanUpClose[22]) << "a window that is gone leaves no clean-up close behind";
        // b is still shown here, so its flag must fall to 0 through the deletion alone.
        delete b.data();
        EXPECT_EQ(D::LayMix_Win, 0);
    }
}

TEST(EditorWindowBase, ActivationsCountOnceWithinTheCoalescingTimeAndNotUnderAPrompt) {
    qint64 now = 1000;
    // Declared after now, which its function reads by reference, so the clock is put back before
    // now goes out of scope.
    ScopedValue clock(EditorWindowBase::Clock, [&] { return now; });
    Probe w;
    w.show();
    EXPECT_EQ(Probe::ifOpen(), &w);
    // The time runs from the last activation counted, not the last one seen: 1050 is 50 after 1000
    // and is dropped, 1100 is 100 after 1000 and counts. The prompt at 1300 ends at 1310; 1350 is
    // 250 past the last counted one, yet is dropped for coming 40 after the prompt.
    const struct {
        qint64 at;
        bool prompt;
        int total;
    } steps[] = {
        {1000, false, 1}, {1050, false, 1}, // a deactivation and reactivation in one breath
        {1100, false, 2}, {1300, true, 2},  // a message box over the window
        {1350, false, 2},                   // the focus comes back right after the box
        {1500, false, 3},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.at);
        now = s.at;
        if (s.prompt) {
            PromptGuard guard(&w);
            activate(w);
            now += 10;
        } else {
            activate(w);
        }
        deactivate(w);
        EXPECT_EQ(w.activations, s.total);
    }
    // A guard whose window went while the prompt was up is harmless.
    auto* gone = new Probe;
    {
        PromptGuard guard(gone);
        delete gone;
    }
}

TEST(EditorWindowBase, EditOperationsBelongToTheEditMenuOnlyWhileTheWindowIsActive) {
    App::SetMenuBar(&MenuBarAppNQE::instance());
    // The Edit menu follows what the window announces, as the start-up binds it.
    App::FollowEditorFront();
    QStringList log;
    auto w = std::make_unique<Probe>();
    // Only the first of the four slots, copy, is filled.
    w->SetEditOps(101, {[&] { log << "copy"; }, {}, {}, {}});
    EXPECT_EQ(W::EditorEditOps.count(101), 0u);
    activate(*w);
    EXPECT_EQ(W::FRMcur, 101);
    EXPECT_TRUE(MenuBarAppNQE::instance().Item("EditCopy").Enabled());
    W::FRM_Function("c");
    EXPECT_EQ(log, QStringList{"copy"});
    deactivate(*w);
    EXPECT_EQ(W::EditorEditOps.count(101), 0u);
    EXPECT_FALSE(MenuBarAppNQE::instance().Item("EditCopy").Enabled());
    W::FRM_Function("c");
    EXPECT_EQ(log.size(), 1);
    activate(*w);
    // No deactivation is sent first, so the operations must be withdrawn by the window's
    // destruction.
    w.reset();
    EXPECT_EQ(W::EditorEditOps.count(101), 0u) << "a window that goes while active takes its operations";
}

TEST(EditorWindowBase, ACleanUpNameOutsideTheTableBindsNoRow) {
    const auto before = W::CleanUpClose;
    Probe w;
    w.SetCleanUpName("NoSuchWindow");
    EXPECT_EQ(
        std::count_if(W::CleanUpClose.begin(), W::CleanUpClose.end(), [](const auto& f) { return bool(f); }),
        std::count_if(before.begin(), before.end(), [](const auto& f) { return bool(f); }));
}

// The edit address is forgotten after each activation the window takes, and
// only then: not when the window declines it, hides itself, fails, or is
// not one that edits the instrument.
TEST(EditorWindowBase, AnActivationTheWindowTakesForgetsTheEditAddress) {
    qint64 now = 1000;
    ScopedValue clock(EditorWindowBase::Clock, [&] { return now; });
    const struct {
        const char* what;
        bool forgets;
        std::function<void(Probe&)> whenActivated;
        int forgotten;
    } cases[] = {
        {"taken", true, {}, 1},
        {"not an editing window", false, {}, 0},
        {"declined", true, [](Probe& w) { w.DeclineActivation(); }, 0},
        {"hid itself", true, [](Probe& w) { w.hide(); }, 0},
        {"failed", true, [](Probe&) { throw std::runtime_error("no program"); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::OutboundRecorder out;
        Probe w;
        if (c.forgets)
            w.SetForgetsEditAddress();
        w.whenActivated = c.whenActivated;
        w.show();
        now += 1000;
        activate(w);
        // One in every case, the throwing one too: the exception does not come out of sendEvent.
        EXPECT_EQ(w.activations, 1);
        EXPECT_EQ(out.addressesForgotten, c.forgotten);
    }
    // An activation the rule does not run (coalesced, or under a prompt) forgets nothing.
    TestSupport::OutboundRecorder out;
    Probe w;
    w.SetForgetsEditAddress();
    w.show();
    now += 1000;
    activate(w);
    deactivate(w);
    now += 50;
    activate(w);
    {
        // Moves past the coalescing time first, so that only the prompt can stop this activation.
        now += 1000;
        PromptGuard guard(&w);
        activate(w);
    }
    EXPECT_EQ(out.addressesForgotten, 1);
    // Once declined, the next activation is the window's again.
    w.whenActivated = [](Probe& p) { p.DeclineActivation(); };
    now += 1000;
    activate(w);
    w.whenActivated = nullptr;
    now += 1000;
    activate(w);
    // The declined activation adds nothing; the last one alone takes the count from 1 to 2.
    EXPECT_EQ(out.addressesForgotten, 2);
}

} // namespace
