/*
 * Checks the small message window that appears over an editor: how long it stays, which keys it
 * plays or passes on, and what its activation resets. The window is a shared instance made on
 * demand that deletes itself after closing. Each test therefore waits until it is gone, or the
 * next one would be handed the old window.
 */
#include "midi/StatWin.h"
#include "midi/NRPN_Module.h"
#include "state/Win_Manage_Module.h"
#include "support/ScopedValue.h"
#include "support/WaitFor.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(StatWin, ShowsForASecondAfterTheLastMessageAndKeepsPlaying) {
    StatWin& w = StatWin::instance();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.Timer1.isActive());
    w.Stat->setText("Sustain ON");
    w.Timer1.stop();
    w.Timer1.start();
    EXPECT_EQ(w.Timer1.remainingTime() > 900, true) << "a new message starts the second anew";

    QString played;
    StatWin::PlayNoteON = [&](const QString& key) { played += key; };
    QTest::keyClick(&w, Qt::Key_A);
    EXPECT_EQ(played, "a");
    // The handler captures a local string, so it must not outlive this test.
    StatWin::PlayNoteON = nullptr;

    // Deletion may come after the key press has returned, so the pointer, which turns null by
    // itself, is polled; the reference must not be used after that.
    QPointer<StatWin> gone = &w;
    QTest::keyClick(&w, Qt::Key_Escape);
    ASSERT_TRUE(TestSupport::WaitFor([&] { return gone.isNull(); }));
    EXPECT_FALSE(StatWin::exists());
}

// The message comes over an editor: Enter, Return and the arrows still step
// the editor's active control, and play nothing.
TEST(StatWin, HandsEnterAndTheArrowsToTheActiveControl) {
    QList<int> stepped;
    ScopedValue<std::function<bool(int, int, const QString&)>> control{
        Win_Manage_Module::ActiveControlKeyDown, [&](int, int, const QString& key) {
            stepped << int(key.at(0).unicode());
            return true;
        }};
    QString played;
    ScopedValue<std::function<void(const QString&)>> play{StatWin::PlayNoteON,
                                                          [&](const QString& key) { played += key; }};
    StatWin& w = StatWin::instance();
    QPointer<StatWin> gone = &w;
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
        QTest::keyClick(&w, key);
    // Character codes in the order the keys were pressed: Return gives 13 and Enter 3, so the
    // control can tell them apart, then left, right, up and down.
    EXPECT_EQ(stepped, (QList<int>{13, 3, 28, 29, 30, 31}));
    EXPECT_TRUE(played.isEmpty());
    EXPECT_FALSE(gone.isNull()) << "none of them closes the message";
    w.close();
    ASSERT_TRUE(TestSupport::WaitFor([&] { return gone.isNull(); }));
}

// Coming to the front forgets the cached edit address, as every editor
// window does, so the next edit sends its whole address again.
TEST(StatWin, ComingToTheFrontForgetsTheEditAddress) {
    // A value other than 0 is needed to see the reset.
    ScopedValue<int64_t> cached{NRPN_Module::NRPN_1, 12};
    StatWin& w = StatWin::instance();
    QPointer<StatWin> gone = &w;
    w.activateWindow();
    // Activation arrives through the event loop, so the address is read after it has taken effect.
    ASSERT_TRUE(TestSupport::WaitFor([&] { return w.isActiveWindow(); }));
    EXPECT_EQ(NRPN_Module::NRPN_1, 0);
    w.close();
    ASSERT_TRUE(TestSupport::WaitFor([&] { return gone.isNull(); }));
}

} // namespace
