// The delete question sets the main window's one-shot flag, as the real
// start-up binds it: the main window's next activation tells the instrument
// no mode, whatever the answer; the one after does. An activation our own
// question passed over was that one: no second is skipped.
#include "app/App.h"
#include "librarian/Menu_Module.h"
#include "librarian/library/window/Prg_LIB.h"
#include "midi/M_REC.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/PromptGuard.h"
#include "support/InstrumentFixture.h"
#include "support/ScopedValue.h"
#include "support/SettledLog.h"
#include "ui/widgets/Global_Module.h"
#include "windows/main/VMAIN.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

class DeleteQuestion : public StartedProgram::WithInstrument {
protected:
    void SetUp() override {
        WithInstrument::SetUp();
        if (HasFatalFailure())
            return;
        App::OpenMainWindow();
        ASSERT_TRUE(MidiRig::waitFor([] { return Global_Module::offline; })) << "the instrument answered";
        settle();
    }

    // Until the instrument has taken everything sent so far; none of it is counted.
    void settle() {
        TestSupport::SettleLog([this] { return synth->received().size(); });
        SkipReceived();
    }

    // An activation of the main window well apart from the one before.
    void activate(qint64 after = 1000) {
        now += after;
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(&VMAIN::instance(), &e);
    }
    // Mode commands (class 12 at 0, 0, 0, 11) among the messages the instrument took since the last look.
    int modeCommands() {
        TestSupport::SettleLog([this] { return synth->received().size(); });
        const std::vector<std::string> got = Received(0);
        return int(std::count(got.begin(), got.end(), std::string("B0 72 0B")));
    }

    qint64 now = 1'000'000;
    ScopedValue<std::function<qint64()>> clock{EditorWindowBase::Clock, [this] { return now; }};
};

} // namespace

TEST_F(DeleteQuestion, TheNextActivationOfTheMainWindowSendsNoMode) {
    activate();
    ASSERT_EQ(modeCommands(), 1) << "an activation tells the instrument the mode";

    user.answer = false; // Cancel
    Commands::Run(Commands::Names::DeleteStoredObject, nullptr, 138, int64_t(4100));
    ASSERT_EQ(user.questions.size(), 1);
    EXPECT_TRUE(user.questions.back().startsWith(QStringLiteral("Delete Program: 4100")))
        << user.questions.back().toStdString();
    EXPECT_TRUE(VMAIN::instance().NoDump);
    activate();
    EXPECT_FALSE(VMAIN::instance().NoDump);
    EXPECT_EQ(modeCommands(), 0) << "the first activation after the question";
    activate();
    EXPECT_EQ(modeCommands(), 1) << "the one after it";

    // The question over the main window: the activation it passed over was the one.
    Commands::Run(Commands::Names::DeleteStoredObject, nullptr, 138, int64_t(4100));
    ASSERT_TRUE(VMAIN::instance().NoDump);
    {
        PromptGuard question(&VMAIN::instance());
        activate();
    }
    EXPECT_FALSE(VMAIN::instance().NoDump);
    activate();
    EXPECT_EQ(modeCommands(), 1) << "the activation after it tells the mode again";
}

// The question opens over the window whose command asked: the main window's
// bank menu, the librarian's bank list.
TEST_F(DeleteQuestion, IsAskedOverTheWindowThatAsked) {
    user.answer = false; // Cancel: nothing is deleted
    Menu_Module::HandlerPopUpInBank(5, 4100, &VMAIN::instance());
    ASSERT_EQ(user.questions.size(), 1);
    EXPECT_EQ(user.owners.back(), &VMAIN::instance());

    Commands::Run(Commands::Names::MainLibrarian);
    QPointer<Prg_LIB> lib = Prg_LIB::ifExists();
    ASSERT_TRUE(lib);
    lib->Delete_FromBank(4100);
    ASSERT_EQ(user.questions.size(), 2);
    EXPECT_TRUE(user.questions.back().startsWith(QStringLiteral("Delete Program: 4100")));
    EXPECT_EQ(user.owners.back(), lib.data());
    lib->close();
}

// A receive dialog opened from the main window and cancelled before a
// transfer leaves the instrument as it was: the focus it gives back to the
// main window tells it no mode; the user's next activation does.
TEST_F(DeleteQuestion, AReceiveCancelledBeforeItsStartTellsNoModeAsItCloses) {
    activate();
    ASSERT_EQ(modeCommands(), 1) << "an activation tells the instrument the mode";
    QApplication::setActiveWindow(&VMAIN::instance());
    QTimer cancel;
    cancel.setInterval(2);
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        if (M_REC* dialog = M_REC::ifOpen(); dialog && dialog->isVisible()) {
            cancel.stop();
            QTest::mouseClick(dialog->CancelCom, Qt::LeftButton);
        }
    });
    cancel.start();
    now += 1000; // the user takes the menu item a while after
    ASSERT_TRUE(Commands::Call(Commands::Names::ReceiveProgramBank).value_or(false));
    EXPECT_EQ(M_REC::ifOpen(), nullptr);
    activate(5); // the focus the closed dialog gives back
    EXPECT_EQ(modeCommands(), 0) << "nothing received, nothing to tell";
    activate();
    EXPECT_EQ(modeCommands(), 1) << "the user coming back to the main window";
}
