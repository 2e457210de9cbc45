// The instrument switched off and on while the program runs: its ports go
// and come back under the same names, and the program follows them in both
// directions, runs the start-up requests again and edits reach it as before.
#include "midi/Connection.h"
#include "midi/MIDI_IO.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/NRPN_Module.h"
#include "midi/StartUpHandshake.h"
#include "model/MasterClass.h"
#include "state/Declaration_Module.h"
#include "support/DumpInstrument.h"
#include "support/InstrumentRig.h"
#include "support/ManualTime.h"
#include "support/MultiMasterParts.h"
#include "support/ScopedValue.h"

#include <gtest/gtest.h>

namespace {

namespace M = MIDI_Module;
using Identity = LoopbackBackend::Identity;
using State = StartUpHandshake::State;

const QString kIdentity = QStringLiteral("Vantrell NQ2 SE OS Software version: 2.10");
const QString kGone = QStringLiteral(
    "Not Connected: the instrument's ports are not there. Switch it on, or choose them in MIDI Setup.");
const DumpInstrument::EditKey kAddress{0, 1, 0, 10, 0, 1};

// The program started against a fake instrument that answers the whole start-up.
struct Session {
    explicit Session(Identity identity) : rig(identity) {
        Declaration_Module::NQ1MASTER = std::make_shared<MasterClass>();
        synth = &rig.AnswerDumps();
        MultiMasterParts::PutMaster(*synth, 0, MemoryBlock(120));
        MultiMasterParts::PutMaster(*synth, 2, MemoryBlock(902));
        MultiMasterParts::PutMaster(*synth, 3, MultiMasterParts::MixerBlock({{4096, 1, 10, 100}}));
        NRPN_Module::Reset_NRPNs(); // a program just started has sent no address yet
    }
    ~Session() {
        Declaration_Module::NQ1MASTER.reset();
        if (MIDI_IO::exists())
            delete &MIDI_IO::instance();
    }
    static bool startedUp() {
        auto* h = StartUpHandshake::current();
        return h && h->state() == State::Done && h->step() == StartUpState::MasterVolumesRequested &&
               Connection::instance().text() == kIdentity;
    }
    int identityRequests() const {
        return static_cast<int>(std::count_if(synth->received().begin(), synth->received().end(),
                                              FakeInstrument::IsIdentityRequest));
    }
    // An edit of the program's first parameter; true once the instrument applied it.
    bool edit(int value) {
        const int applied = synth->editsApplied();
        NRPN_Module::Send_NRPN_Any(kAddress[0], kAddress[1], kAddress[2], kAddress[3], kAddress[4],
                                   kAddress[5], value);
        return InstrumentRig::WaitFor([&] { return synth->editsApplied() > applied; }) &&
               synth->editValue(kAddress) == value;
    }

    InstrumentRig rig;
    // After the rig, which sets its own.
    ScopedValue<int> timeout{StartUpHandshake::TimeoutMs, 50};
    ScopedValue<int> retry{StartUpHandshake::RetryMs, 100};
    DumpInstrument* synth = nullptr;
};

TEST(InstrumentSwitchedOffAndOn, ComesBackWholeInBothDirectionsWithItsStartUpAgain) {
    const struct {
        Identity identity;
        bool seenWhileOff; // a look at the port lists fell between off and on
        const char* what;
    } cases[] = {
        {Identity::Names, true, "ports known by name alone, as RtMidi lists them"},
        {Identity::UniqueIds, true, "ports with ids of their own, as CoreMIDI lists them"},
        {Identity::UniqueIds, false, "off and on between two looks"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Session s(c.identity);
        M::POLL();
        ASSERT_TRUE(InstrumentRig::WaitFor(Session::startedUp, 5000));
        ASSERT_TRUE(s.edit(4));

        s.synth->switchOff();
        if (c.seenWhileOff) {
            MIDI_OSX_Module::FollowPortChanges();
            EXPECT_EQ(Connection::instance().text(), kGone);
            EXPECT_EQ(M::MIDI_OUT_NUMBER, -1);
            EXPECT_EQ(M::MIDI_IN_NUMBER, -1);
            EXPECT_EQ(M::MIDI_OUT_STRING, ":NQ2 SE") << "kept for when it comes back";
        }
        const int asked = s.identityRequests();
        s.synth->switchOn();
        MIDI_OSX_Module::FollowPortChanges();

        // The answers come in through the input, the requests went out through the output.
        ASSERT_TRUE(InstrumentRig::WaitFor(Session::startedUp, 5000))
            << Connection::instance().text().toStdString();
        EXPECT_EQ(s.identityRequests(), asked + 1);
        EXPECT_EQ(MIDI_IO::instance().StatC->text().trimmed(), kIdentity);
        // The instrument forgot the address it was sent before: the edit carries it whole.
        EXPECT_TRUE(s.edit(7));
    }
}

TEST(InstrumentSwitchedOffAndOn, APortFlappingIsReconnectedOncePerGapAndItsLastReturnIsFollowed) {
    TestSupport::ManualTime time;
    Session s(Identity::Names);
    M::POLL();
    ASSERT_TRUE(InstrumentRig::WaitFor(Session::startedUp, 5000));
    const auto offAndOn = [&] {
        s.synth->switchOff();
        MIDI_OSX_Module::FollowPortChanges();
        s.synth->switchOn();
        MIDI_OSX_Module::FollowPortChanges();
    };

    offAndOn(); // the first return is followed at once
    EXPECT_GE(M::MIDI_OUT_NUMBER, 0);
    EXPECT_GE(M::MIDI_IN_NUMBER, 0);
    for (int i = 0; i < 4; ++i) {
        offAndOn();
        EXPECT_EQ(M::MIDI_OUT_NUMBER, -1) << "within the gap the return waits";
        EXPECT_EQ(M::MIDI_IN_NUMBER, -1);
        EXPECT_EQ(Connection::instance().text(), kGone);
    }
    time.Advance(MIDI_OSX_Module::ReconnectGapMs);
    ASSERT_TRUE(InstrumentRig::WaitFor(Session::startedUp, 5000))
        << Connection::instance().text().toStdString();
    EXPECT_GE(M::MIDI_OUT_NUMBER, 0);
    EXPECT_GE(M::MIDI_IN_NUMBER, 0);
    EXPECT_TRUE(s.edit(9));
}

} // namespace
