// The small receive window after the real start-up, against an instrument on
// the loopback that leaves a request unanswered: the wait ends with a message
// naming what did not come once the silence has passed, and Escape cancels it.
#include "app/App.h"
#include "files/NQ1_File_Module.h"
#include "librarian/library/Lib_Prg_Module.h"
#include "midi/FIFOClass.h"
#include "midi/MIDI_Module.h"
#include "midi/M_REC_SM.h"
#include "midi/NQ1_MIDI_Declarations_Module.h"
#include "platform/CommandNames.h"
#include "support/DumpInstrument.h"
#include "support/InstrumentFixture.h"
#include "support/MidiRig.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "support/StartedProgram.h"
#include "support/TestClock.h"
#include "support/WaitFor.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

namespace N = Commands::Names;
// Counted from 0: the message the first test expects calls this one channel 4.
constexpr int kChannel = 3;

// Members are built before SetUp runs, so the hooks in App are already replaced when the program
// starts.
class ReceiveWindowWait : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartedProgram::OpenWithInstrumentPorts());
        synth.answerMissing = false; // the instrument holds nothing and says nothing
    }
    void TearDown() override {
        // A test that stopped at its ASSERT can leave the window open; it has to go before the
        // program closes.
        if (M_REC_SM* w = M_REC_SM::ifExists())
            delete w;
        // Runs the deletions still queued by deleteLater, for every object, as no event loop is
        // left to do it before Close.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StartedProgram::Close();
    }
    // The cue for both tests: they act only once the request has reached the instrument, so the
    // wait is really under way.
    bool commonAsked() const { return synth.asked(DumpInstrument::Key(0, 2, kChannel, 0, 0)) > 0; }
    // Summed over all categories, so a program added to any one of them changes the count.
    size_t libraryPrograms() const {
        size_t n = 0;
        for (const auto& category : Lib_Prg_Module::LIB_PRG)
            n += category.size();
        return n;
    }

    // The order matters: device is made from rig and synth from device, and destruction runs in
    // reverse.
    MidiRig rig;
    std::unique_ptr<MidiClient> device = rig.loop.createClient("device");
    DumpInstrument synth{*device};
    RecordingPrompt user;
    TestSupport::TestClock clock;
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
};

} // namespace

TEST_F(ReceiveWindowWait, APartThatDoesNotComeEndsTheWaitWithAMessage) {
    const size_t before = libraryPrograms();
    bool shown = false;
    clock.When([this] { return commonAsked(); },
               [&] {
                   // Read before the silence passes, because its passing ends the wait and takes
                   // the window away.
                   shown = M_REC_SM::ifExists() && M_REC_SM::ifExists()->isVisible();
                   clock.PassSilence();
               });
    Commands::Run(N::ProgramAddToLibrary, kChannel);
    ASSERT_TRUE(TestSupport::WaitFor([] { return M_REC_SM::ifExists() == nullptr; })) << "the wait ends";
    EXPECT_TRUE(shown) << "the window waits while the instrument is silent";
    // The whole list is compared, so a second message would fail as well as a wrong one.
    EXPECT_EQ(user.messages, QStringList{"The common part of the program of channel 4 did not arrive from the "
                                         "instrument. Nothing was done yet."});
    EXPECT_EQ(M_REC_SM::ifExists(), nullptr);
    EXPECT_EQ(libraryPrograms(), before) << "nothing was added";
    EXPECT_EQ(NQ1_MIDI_Declarations_Module::FIFO->RecType, 0) << "a late reply ends nothing";
}

TEST_F(ReceiveWindowWait, EscapeCancelsTheWaitAndSaysNothing) {
    const size_t before = libraryPrograms();
    // The window must exist too, since the key is sent to it and a null widget cannot take one.
    clock.When([this] { return commonAsked() && M_REC_SM::ifExists(); },
               [] { QTest::keyClick(M_REC_SM::ifExists(), Qt::Key_Escape); });
    Commands::Run(N::ProgramAddToLibrary, kChannel);
    ASSERT_TRUE(TestSupport::WaitFor([] { return M_REC_SM::ifExists() == nullptr; })) << "the wait ends";
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join("; ").toStdString();
    EXPECT_EQ(M_REC_SM::ifExists(), nullptr);
    EXPECT_FALSE(clock.Armed()) << "the cancelled wait has no time-out left";
    EXPECT_EQ(libraryPrograms(), before);
}
