// The queued editor action window against the fake instrument: the whole edit
// program of its own channel fetched through the shared dispatcher, then the
// action; a part that does not come, a cancel and a failing action each end it
// with nothing done and, where something went wrong, a message.
#include "midi/M_REC_SM.h"

#include "state/Declaration_Module.h"
#include "midi/FIFOClass.h"
#include "midi/NQ1_MIDI_Declarations_Module.h"
#include "midi/ProtocolCodes.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "support/DumpInstrument.h"
#include "support/InstrumentRig.h"
#include "support/ProgramFixtures.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "support/TestClock.h"
#include "ui/widgets/values/Button_Class.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

namespace D = Declaration_Module;
// Counted from 0, so the messages call it channel 4. It differs from the current channel, 0, so a
// fetch that used the current channel by mistake would show.
constexpr int kChannel = 3;
constexpr int kEditProgram = codeOf(ReceiveCode::EditProgram);

class QueuedAction : public ::testing::Test {
protected:
    void SetUp() override {
        // New programs for all 17 entries keep one test's layers out of the next. The previous
        // array was already saved by the member programs, which is constructed before SetUp runs.
        for (auto& p : Program_Banks_Module::NQ1EDIT)
            p = std::make_shared<NQ1ProgClass>();
        for (int c = 0; c < 17; ++c)
            Program_Banks_Module::NQ1EDIT[size_t(c)]->SetChannel(c);
    }
    void TearDown() override {
        // A test that stops at a failed ASSERT can leave its window behind. It is deleted here,
        // and pending deleteLater calls are carried out, while the rig and the clock still exist.
        if (M_REC_SM* w = M_REC_SM::ifExists())
            delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The layer requests the instrument received, as (channel, layer).
    std::vector<std::pair<int, int>> layersAsked() const {
        std::vector<std::pair<int, int>> asked;
        // Bytes 5, 8, 9 and 10 follow the order of DumpInstrument::Key: 2, channel, part, layer.
        // Part 1 is a layer; the common part has 0 there and is left out. The casts matter where
        // char is signed.
        for (const QByteArray& m : synth.received())
            if (m.size() == 13 && quint8(m[5]) == 2 && quint8(m[9]) == 1)
                asked.emplace_back(quint8(m[8]), quint8(m[10]));
        return asked;
    }

    // Members are destroyed in reverse order, so the rig goes before the clock, and the channel
    // and the programs are put back last.
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    ScopedValue<int> current{D::CUR_CHANNEL, 0};
    TestSupport::TestClock clock;
    InstrumentRig rig;
    DumpInstrument& synth = rig.AnswerDumps();
    RecordingPrompt user;
};

} // namespace

TEST_F(QueuedAction, FetchesTheWholeProgramOfItsChannelThenActsOnce) {
    const ProgramFixtures::ProgramParts parts = ProgramFixtures::LayerProgram(3);
    ProgramFixtures::Hold(synth, 0, kChannel, parts);
    // Held as a shared pointer, so that the comparison after the run tells whether the very same
    // dispatcher is still installed.
    const auto dispatcher = NQ1_MIDI_Declarations_Module::FIFO;
    int runs = 0;
    int64_t layersSeen = -1;
    // The action returns its error text: an empty string means success and makes ShowMeModal
    // return true, while any other text is shown to the user and makes it return false.
    const bool done = M_REC_SM::instance().ShowMeModal(QStringLiteral("AddLib"), kEditProgram, kChannel, 0, 0, [&] {
        ++runs;
        layersSeen = Program_Banks_Module::NQ1EDIT[kChannel]->ProgramLayerNo;
        return QString();
    });
    EXPECT_TRUE(done);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(layersSeen, 3) << "the action sees the program just received";
    EXPECT_EQ(layersAsked(), (std::vector<std::pair<int, int>>{{kChannel, 0}, {kChannel, 1}, {kChannel, 2}}))
        << "the layers of the fetched channel, not of the current one";
    EXPECT_EQ(NQ1_MIDI_Declarations_Module::FIFO, dispatcher) << "the shared dispatcher is never replaced";
    // The dispatcher has to be idle again, with no kind awaited and its timer off, or the next
    // transfer would be turned away as a second one.
    EXPECT_EQ(dispatcher->RecType, 0);
    EXPECT_FALSE(dispatcher->TIMR_ON);
    EXPECT_TRUE(user.messages.isEmpty());
    EXPECT_EQ(M_REC_SM::ifExists(), nullptr);
}

// Each part the instrument leaves unanswered is named; the action never runs.
TEST_F(QueuedAction, APartThatDoesNotComeIsNamedAndNothingIsDone) {
    struct Case {
        int layersHeld; // of three the common part announces; -1: nothing held
        const char* message;
    };
    const Case cases[] = {
        {-1, "The common part of the program of channel 4 did not arrive from the instrument. Nothing was done "
             "yet."},
        {1, "Layer 2 of the program of channel 4 did not arrive from the instrument. Nothing was done yet."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layersHeld);
        // Makes the instrument stay silent about parts it does not hold, so that the fetch runs
        // into its wait.
        synth.answerMissing = false;
        if (c.layersHeld >= 0) {
            // All three layers are loaded and the missing ones then dropped, so the common part
            // still announces three. With layersHeld 1, layers 1 and 2 go, and the first gap,
            // layer 1, is "Layer 2" in the message.
            ProgramFixtures::Hold(synth, 0, kChannel, ProgramFixtures::LayerProgram(3));
            for (int l = c.layersHeld; l < 3; ++l)
                synth.dropPart(DumpInstrument::Key(0, 2, kChannel, 1, l));
        }
        user.messages.clear();
        // The silence passes once the instrument has left the first missing part unanswered.
        const DumpInstrument::PartKey missing = c.layersHeld < 0
                                                    ? DumpInstrument::Key(0, 2, kChannel, 0, 0)
                                                    : DumpInstrument::Key(0, 2, kChannel, 1, c.layersHeld);
        // The count runs on from case to case, so the silence is tied to a new request for the
        // part and not to one made earlier.
        const int asked = synth.asked(missing);
        // Has to be set up before ShowMeModal, which does not return until the fetch has ended.
        clock.PassSilenceWhen([&] { return synth.asked(missing) > asked; });
        int runs = 0;
        const bool done = M_REC_SM::instance().ShowMeModal(QStringLiteral("AddLib"), kEditProgram, kChannel, 0, 0,
                                                           [&] {
                                                               ++runs;
                                                               return QString();
                                                           });
        EXPECT_FALSE(done);
        EXPECT_EQ(runs, 0);
        // An ASSERT, as back() on an empty list is not allowed.
        ASSERT_FALSE(user.messages.isEmpty());
        EXPECT_EQ(user.messages.back(), QLatin1String(c.message));
        EXPECT_EQ(NQ1_MIDI_Declarations_Module::FIFO->RecType, 0) << "a late reply ends nothing";
        EXPECT_EQ(M_REC_SM::ifExists(), nullptr);
    }
}

TEST_F(QueuedAction, EscapeCancelsAndAFailingActionSaysWhy) {
    synth.answerMissing = false; // nothing is held: the fetch waits
    M_REC_SM& w = M_REC_SM::instance();
    int runs = 0;
    // ShowMe returns while the fetch is still waiting, so the window and the dispatcher can be
    // looked at before the cancel.
    w.ShowMe(QStringLiteral("LMix"), kEditProgram, kChannel, 0, 0, [&] {
        ++runs;
        return QString();
    });
    // The start button may exist, but it must not be visible within the 397 by 30 area at the top
    // left.
    EXPECT_FALSE(w.StartCom()->isVisible() && QRect(0, 0, 397, 30).intersects(w.StartCom()->geometry()));
    EXPECT_EQ(w.Stat()->text(), QStringLiteral("-"));
    EXPECT_EQ(NQ1_MIDI_Declarations_Module::FIFO->RecType, kEditProgram);
    QTest::keyClick(&w, Qt::Key_Escape);
    // The window is gone after Escape, so w must not be used from here on; the second half asks
    // for a new instance.
    EXPECT_EQ(M_REC_SM::ifExists(), nullptr);
    EXPECT_EQ(NQ1_MIDI_Declarations_Module::FIFO->RecType, 0);
    EXPECT_FALSE(NQ1_MIDI_Declarations_Module::FIFO->TIMR_ON);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(user.messages.isEmpty()) << "a cancel is the user's own doing";

    // This time the fetch succeeds, so the action runs and its text is the only message. The exact
    // comparison also confirms that the cancel added none.
    ProgramFixtures::Hold(synth, 0, kChannel, ProgramFixtures::LayerProgram(2));
    const bool done = M_REC_SM::instance().ShowMeModal(QStringLiteral("saveas"), kEditProgram, kChannel, 0, 0,
                                                       [] { return QStringLiteral("The chain was not saved."); });
    EXPECT_FALSE(done);
    EXPECT_EQ(user.messages, QStringList{QStringLiteral("The chain was not saved.")});
    EXPECT_EQ(M_REC_SM::ifExists(), nullptr);
}

// Another window's transfer keeps the dispatcher: the fetch is refused, not taken over.
TEST_F(QueuedAction, AnotherTransferUnderWayIsNotTakenOver) {
    M_REC_SM& other = M_REC_SM::instance();
    const auto fifo = NQ1_MIDI_Declarations_Module::FIFO;
    QWidget guard;
    // Plays the other window's side of the link. It needs only a guard object; the rest does
    // nothing, as the test is about who owns the dispatcher.
    struct Stand : TransferProgress {
        QObject* g;
        explicit Stand(QObject* o) : g(o) {}
        QObject* Guard() override { return g; }
        QString StatusText() const override { return {}; }
        void SetStatusText(const QString&) override {}
        void SetMaximum(int) override {}
        void SetValue(int) override {}
        void FireClose() override {}
        void ReportFailure(const QString&) override {}
        void ShowModal() override {}
        void CloseNow() override {}
    } stand(&guard);
    // A kind in RecType together with a linked progress window is what a running transfer looks
    // like to the fetch.
    fifo->RecType = codeOf(ReceiveCode::EditMulti);
    fifo->Controls = ProgressLink(&stand);
    EXPECT_FALSE(other.ShowMeModal(QStringLiteral("AddLib"), kEditProgram, kChannel, 0, 0, [] { return QString(); }));
    // The refused fetch must leave the other transfer's kind in place, or its replies would be
    // taken for something else.
    EXPECT_EQ(fifo->RecType, codeOf(ReceiveCode::EditMulti));
    ASSERT_EQ(user.messages.size(), 1);
    EXPECT_TRUE(user.messages[0].startsWith(QStringLiteral("Another transfer")));
    // The link points to stand and guard, which end with this function, so the dispatcher is put
    // back to idle before that.
    fifo->RecType = 0;
    fifo->Controls = ProgressLink();
}
