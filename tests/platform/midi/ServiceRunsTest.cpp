#include "platform/midi/ServiceRuns.h"

#include <gtest/gtest.h>

namespace {

// A stand-in for an RtMidi object: it only records that it was destroyed,
// as closing a JACK client would.
struct FakeClient {
    explicit FakeClient(int& destroyed) : m_destroyed(destroyed) {}
    ~FakeClient() { ++m_destroyed; }
    int& m_destroyed;
};

ClosedMidiObjects::Object fake(int& destroyed) {
    return std::make_shared<FakeClient>(destroyed);
}

// A server that stops takes its clients with it, and libjack frees them at
// the process's next open: destroying one after that read freed memory and
// crashed the program a few seconds after the server stopped.
TEST(ClosedMidiObjects, TheClientsOfAServerRunThatEndedAreNeverTouchedAgain) {
    int destroyed = 0;
    const auto run = std::make_shared<ServiceRun>(1);
    ClosedMidiObjects::Retire(fake(destroyed), {}, run, true);
    EXPECT_EQ(ClosedMidiObjects::Waiting(), 1u) << "a live run's client waits out its grace";

    const size_t kept = ClosedMidiObjects::KeptForGood();
    ServiceRun::NoteLoss(); // the server went while it waited
    EXPECT_TRUE(run->lost());
    ClosedMidiObjects::DestroyDue(true);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(ClosedMidiObjects::Waiting(), 0u) << "nothing left to wait for at quit";
    EXPECT_EQ(ClosedMidiObjects::KeptForGood(), kept + 1);

    // Retired after the loss: kept at once, never waited for.
    ClosedMidiObjects::Retire(fake(destroyed), {fake(destroyed)}, run, true);
    EXPECT_EQ(ClosedMidiObjects::Waiting(), 0u);
    ClosedMidiObjects::DestroyDue(true);
    EXPECT_EQ(destroyed, 0);

    // A run opened after the loss is live: its clients go as before.
    const auto next = std::make_shared<ServiceRun>(2);
    EXPECT_FALSE(next->lost());
    ClosedMidiObjects::Retire(fake(destroyed), {}, next, true);
    EXPECT_EQ(destroyed, 0) << "not before its grace";
    ClosedMidiObjects::DestroyDue(true);
    EXPECT_EQ(destroyed, 1);
}

TEST(ClosedMidiObjects, AnObjectWithoutAClientGoesAtOnceAndNothingWaits) {
    int destroyed = 0;
    ClosedMidiObjects::Retire(fake(destroyed), {}, nullptr, false);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(ClosedMidiObjects::Waiting(), 0u);
}

} // namespace
