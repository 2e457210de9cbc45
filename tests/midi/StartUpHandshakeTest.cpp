// The start-up dialogue against a fake instrument that loses its answers:
// each request is asked a bounded number of times, then MIDI Setup and the
// connection status say what did not arrive, and a later answer connects.
#include "midi/StartUpHandshake.h"

#include "midi/Connection.h"
#include "midi/MIDI_IO.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "model/MasterClass.h"
#include "platform/Bytes.h"
#include "state/Declaration_Module.h"
#include "support/DumpInstrument.h"
#include "support/InstrumentRig.h"
#include "support/ManualTime.h"
#include "support/MidiRig.h"
#include "support/MultiMasterParts.h"
#include "support/SettledLog.h"
#include "ui/widgets/Global_Module.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace M = MIDI_Module;
using State = StartUpHandshake::State;

using Step = StartUpState;

// The master part each master step asks for.
int partOf(Step step) {
    return step == Step::MasterMidiRequested ? 0 : step == Step::MasterEditRequested ? 2 : 3;
}

// Identity request, or the master part asked for.
bool isRequestOf(const QByteArray& m, Step step) {
    if (step == Step::IdentityRequested)
        return FakeInstrument::IsIdentityRequest(m);
    const int part = partOf(step);
    return m.size() == 13 && Bytes::at(m, 5) == 4 && Bytes::at(m, 9) == part && Bytes::at(m, 11) == 0;
}

bool isAnswerTo(const QByteArray& m, Step step) {
    if (step == Step::IdentityRequested)
        return m.size() > 5 && Bytes::at(m, 1) == 0x7E && Bytes::at(m, 3) == 0x06 && Bytes::at(m, 4) == 0x02;
    const int part = partOf(step);
    return m.size() > 13 && Bytes::at(m, 5) == 4 && Bytes::at(m, 9) == part;
}

// The handshake's time-outs and retries on a clock of the test's: each
// falls due only when the test moves time on, so an answer that is slow on a
// loaded machine is never taken for a lost one, and what was asked is counted
// once everything sent has arrived.
class StartUpDialogue : public ::testing::Test {
protected:
    void SetUp() override {
        rig = std::make_unique<InstrumentRig>();
        Declaration_Module::NQ1MASTER = std::make_shared<MasterClass>();
        synth = &rig->AnswerDumps();
        MultiMasterParts::PutMaster(*synth, 0, MemoryBlock(120));
        MultiMasterParts::PutMaster(*synth, 2, MemoryBlock(902));
        MultiMasterParts::PutMaster(*synth, 3, MultiMasterParts::MixerBlock({{4096, 1, 10, 100}}));
    }
    void TearDown() override {
        synth->loses = nullptr;
        rig.reset();
        Declaration_Module::NQ1MASTER.reset();
        M::ON_START_Sequence = 0;
        Global_Module::offline = false;
        if (MIDI_IO::exists())
            delete &MIDI_IO::instance();
    }
    int asked(Step step) const {
        return static_cast<int>(std::count_if(synth->received().begin(), synth->received().end(),
                                              [step](const QByteArray& m) { return isRequestOf(m, step); }));
    }
    static StartUpHandshake& handshake() { return *StartUpHandshake::current(); }
    // Everything sent, and what its answers set going, has arrived.
    void settle() const {
        TestSupport::SettleLog([this] { return synth->received().size(); });
    }
    // Time moves on by ms; then everything it set going has arrived.
    void after(int ms) {
        time.Advance(ms);
        settle();
    }

    TestSupport::ManualTime time;
    std::unique_ptr<InstrumentRig> rig;
    DumpInstrument* synth = nullptr;
};

TEST_F(StartUpDialogue, EachLostAnswerIsAskedThreeTimesThenToldAndALaterAnswerConnects) {
    const struct {
        Step step;
        const char* told;
    } cases[] = {
        {Step::IdentityRequested, "No answer from the instrument: it did not say who it is"},
        {Step::MasterMidiRequested, "No answer from the instrument: its MIDI settings did not arrive"},
        {Step::MasterEditRequested, "No answer from the instrument: its global settings did not arrive"},
        {Step::MasterVolumesRequested, "No answer from the instrument: its volume settings did not arrive"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(codeOf(c.step));
        bool losing = true;
        synth->loses = [&](const QByteArray& m) { return losing && isAnswerTo(m, c.step); };
        const int before = asked(c.step);
        M::POLL();
        settle();
        ASSERT_EQ(handshake().step(), c.step) << "the steps before it were answered";
        for (int t = 1; t < StartUpHandshake::kTries; ++t)
            after(StartUpHandshake::TimeoutMs);
        EXPECT_EQ(asked(c.step) - before, StartUpHandshake::kTries);
        EXPECT_EQ(handshake().state(), State::Waiting) << "told before its last try had its time";
        after(StartUpHandshake::TimeoutMs);
        ASSERT_EQ(handshake().state(), State::NoAnswer);
        EXPECT_EQ(handshake().step(), c.step);
        EXPECT_EQ(MIDI_IO::instance().StatC->text().toStdString(), c.told);
        EXPECT_EQ(Connection::instance().text().toStdString(), c.told);
        EXPECT_EQ(Global_Module::offline, c.step != Step::IdentityRequested)
            << "offline unless it said who it is";

        // Switched on, or the cable back in: the next look finds it.
        losing = false;
        after(StartUpHandshake::RetryMs);
        ASSERT_EQ(handshake().state(), State::Done);
        EXPECT_EQ(handshake().step(), Step::MasterVolumesRequested);
        EXPECT_EQ(M::ON_START_Sequence, codeOf(Step::MasterVolumesRequested));
        EXPECT_EQ(Connection::instance().text(), "Vantrell NQ2 SE OS Software version: 2.10");
        EXPECT_EQ(MIDI_IO::instance().StatC->text(), "Vantrell NQ2 SE OS Software version: 2.10");
        EXPECT_TRUE(Global_Module::offline);
    }
}

TEST_F(StartUpDialogue, AnsweredRequestsAreNotAskedAgainAndNothingIsWaitedForAfterTheLast) {
    int lost = 0;
    synth->loses = [&](const QByteArray& m) {
        return isAnswerTo(m, Step::MasterEditRequested) && lost++ == 0; // one answer lost
    };
    M::POLL();
    settle();
    ASSERT_EQ(handshake().step(), Step::MasterEditRequested);
    after(StartUpHandshake::TimeoutMs);
    ASSERT_EQ(handshake().state(), State::Done);
    EXPECT_EQ(asked(Step::IdentityRequested), 1);
    EXPECT_EQ(asked(Step::MasterMidiRequested), 1);
    EXPECT_EQ(asked(Step::MasterEditRequested), 2) << "the lost one was asked again";
    EXPECT_EQ(asked(Step::MasterVolumesRequested), 1);
    EXPECT_FALSE(handshake().timerRunning()) << "a finished start-up still waits for something";
    const size_t all = synth->received().size();
    after(4 * std::max(StartUpHandshake::TimeoutMs, StartUpHandshake::RetryMs));
    EXPECT_EQ(synth->received().size(), all) << "a finished start-up asks nothing more";
}

TEST_F(StartUpDialogue, AnInstrumentThatWentIsWaitedForNoMore) {
    synth->loses = [](const QByteArray& m) { return isAnswerTo(m, Step::IdentityRequested); };
    M::POLL();
    settle();
    ASSERT_EQ(asked(Step::IdentityRequested), 1);
    Connection::instance().Gone();
    EXPECT_EQ(handshake().state(), State::Idle);
    const QString gone =
        "Not Connected: the instrument's ports are not there. Switch it on, or choose them in MIDI Setup.";
    EXPECT_EQ(Connection::instance().text(), gone);
    EXPECT_EQ(MIDI_IO::instance().StatC->text(), gone);
    EXPECT_FALSE(handshake().timerRunning()) << "the start-up still waits for the instrument that went";
    const size_t all = synth->received().size();
    after(4 * std::max(StartUpHandshake::TimeoutMs, StartUpHandshake::RetryMs));
    EXPECT_EQ(synth->received().size(), all);
}

} // namespace

namespace {

// What the status line and MIDI Setup say when the start-up's request went
// into no port, from the real request and its time-outs: the MIDI server's
// state first, then the one side of the instrument that is missing, then its
// ports not there, or none chosen.
TEST(StartUpDialogueNotConnected, SaysWhatIsMissingInTheProgramsWords) {
    struct Case {
        const char* what;
        bool source, destination; // the instrument's ports listed
        bool remembered;          // its ports saved from an earlier session
        bool serverStopped;
        const char* said;
    };
    const Case cases[] = {
        {"the server stopped", true, true, true, true, "Not Connected: the MIDI server stopped"},
        {"only its input listed", false, true, true, false,
         "Not Connected: the instrument's port for MIDI IN is not there. Choose it in MIDI Setup."},
        {"only its output listed", true, false, true, false,
         "Not Connected: the instrument's port for MIDI OUT is not there. Choose it in MIDI Setup."},
        {"neither listed", false, false, true, false,
         "Not Connected: the instrument's ports are not there. Switch it on, or choose them in MIDI Setup."},
        {"none chosen", false, false, false, false,
         "Not Connected: no MIDI port is chosen for the instrument. Choose its ports in MIDI Setup."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MidiRig rig;
        StartUpHandshake::TimeoutMs = 10;
        if (c.source)
            rig.loop.addSource("Synth", "Vantrell");
        if (c.destination)
            rig.loop.addDestination("Synth", "Vantrell");
        const QString saved = c.remembered ? QStringLiteral("Vantrell:Synth") : QString();
        rig.start(saved, saved);
        if (c.serverStopped) {
            rig.loop.setServiceRunning(false);
            MIDI_OSX_Module::FollowPortChanges();
        }
        M::POLL();
        ASSERT_TRUE(MidiRig::waitFor([] { return StartUpHandshake::current()->state() == State::NoAnswer; }));
        EXPECT_EQ(Connection::instance().text(), c.said);
        EXPECT_EQ(MIDI_IO::instance().StatC->text(), c.said);
        delete &MIDI_IO::instance();
    }
}

} // namespace
