// The program's waits on the bound clock: real time unbound, the test's own
// time while a test clock lives, and real time again for what is left after it.
#include "platform/WaitClock.h"

#include "support/ManualTime.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

using Platform::WaitClock;
using Platform::WaitElapsed;
using Platform::WaitTimer;

TEST(WaitClock, UnboundTimersRunInRealTime) {
    // A clock still bound here would leave the timer waiting for an Advance that this test does
    // not make.
    ASSERT_EQ(WaitClock::Bound(), nullptr);
    WaitTimer timer;
    timer.setSingleShot(true);
    int fired = 0;
    QObject::connect(&timer, &WaitTimer::timeout, [&] { ++fired; });
    timer.start(1);
    EXPECT_TRUE(timer.isActive());
    EXPECT_TRUE(TestSupport::WaitFor([&] { return fired == 1; }));
    EXPECT_FALSE(timer.isActive());
}

TEST(WaitClock, ATestClockFiresWhatFallsDueInOrderAndOnlyWhenMovedOn) {
    QString order;
    WaitTimer once, repeating, stopped;
    once.setSingleShot(true);
    QObject::connect(&once, &WaitTimer::timeout, [&] { order += 'o'; });
    QObject::connect(&repeating, &WaitTimer::timeout, [&] { order += 'r'; });
    QObject::connect(&stopped, &WaitTimer::timeout, [&] { order += 's'; });
    // The timers are made before the clock is bound and started after it, so their starts, not
    // their construction, must pick up the test's time.
    TestSupport::ManualTime time;
    WaitElapsed since;
    since.start();
    once.start(250);
    repeating.start(100);
    stopped.start(50);
    // Due at 50, it would put an 's' in the order during the first advance if stopping left it
    // armed.
    stopped.stop();
    EXPECT_FALSE(stopped.isActive());
    EXPECT_TRUE(once.isActive());
    time.Advance(99);
    EXPECT_EQ(order, "");
    EXPECT_EQ(since.elapsed(), 99);
    // From 99 this reaches 300, so one call passes four due times; the last 'r' shows that a timer
    // due exactly at the new time fires too.
    time.Advance(201);
    EXPECT_EQ(order, "rror") << "at 100, 200, 250 and 300";
    EXPECT_FALSE(once.isActive());
    EXPECT_TRUE(repeating.isActive());
    // The repeating timer is the last one armed, since the single shot has fired, so nothing may
    // remain armed after this.
    repeating.stop();
    EXPECT_FALSE(time.Armed());
    since.invalidate();
    EXPECT_FALSE(since.isValid());
}

TEST(WaitClock, WhatIsArmedWhenTheTestClockGoesRunsOnInRealTime) {
    WaitTimer timer;
    timer.setSingleShot(true);
    int fired = 0;
    QObject::connect(&timer, &WaitTimer::timeout, [&] { ++fired; });
    {
        // The inner scope ends the clock while the timer, declared outside it, lives on still
        // armed.
        TestSupport::ManualTime time;
        timer.start(1000);
        time.Advance(995);
        EXPECT_EQ(fired, 0);
    }
    EXPECT_EQ(WaitClock::Bound(), nullptr) << "the binding is undone";
    EXPECT_TRUE(timer.isActive());
    EXPECT_TRUE(TestSupport::WaitFor([&] { return fired == 1; })) << "the five milliseconds left";
}

} // namespace
