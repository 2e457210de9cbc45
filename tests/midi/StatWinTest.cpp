#include "midi/StatWin.h"
#include "midi/NRPN_Module.h"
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
    StatWin::PlayNoteON = nullptr;

    QPointer<StatWin> gone = &w;
    QTest::keyClick(&w, Qt::Key_Escape);
    ASSERT_TRUE(TestSupport::WaitFor([&] { return gone.isNull(); }, 2000));
    EXPECT_FALSE(StatWin::exists());
}

// Coming to the front forgets the cached edit address, as every editor
// window does, so the next edit sends its whole address again.
TEST(StatWin, ComingToTheFrontForgetsTheEditAddress) {
    ScopedValue<int64_t> cached{NRPN_Module::NRPN_1, 12};
    StatWin& w = StatWin::instance();
    QPointer<StatWin> gone = &w;
    w.activateWindow();
    ASSERT_TRUE(TestSupport::WaitFor([&] { return w.isActiveWindow(); }, 2000));
    EXPECT_EQ(NRPN_Module::NRPN_1, 0);
    w.close();
    ASSERT_TRUE(TestSupport::WaitFor([&] { return gone.isNull(); }, 2000));
}

} // namespace
