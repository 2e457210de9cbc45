// The two presenters of an instrument operation when what is around them
// goes: the modal window whose loop is ended from outside, and the status
// line whose window is closed under its question.
#include "windows/frame/OperationWindow.h"

#include "model/ModelNotifications.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "support/TestClock.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Op = InstrumentOperation;
using Hub = ModelNotifications;

// One step asking for the master MIDI block; counts its sends.
std::vector<Op::Step> askMaster(int* sends) {
    Op::Step s;
    s.status = QStringLiteral("Asking");
    s.send = [sends] {
        ++*sends;
        return true;
    };
    s.await = OperationAwait::OfMaster(Hub::MasterBlock::Midi);
    s.waitsFor = QStringLiteral("the master MIDI settings");
    return {s};
}

// Answers each yes/no question after running whileAsked (a user acting under it).
class ActingPrompt : public RecordingPrompt {
public:
    std::function<void()> underQuestion;
    bool askYesNo(QObject* owner, const QString& question) override {
        if (underQuestion)
            underQuestion();
        return RecordingPrompt::askYesNo(owner, question);
    }
};

} // namespace

// A loop ended from outside (the program quits, a signal, the window hidden
// by another hand) leaves no unfinished result: the caller sees a cancelled
// operation and says nothing of a reason that does not exist.
TEST(OperationWindow, ALoopEndedFromOutsideGivesACancelledResult) {
    TestSupport::TestClock clock;
    int sends = 0;
    clock.When([] { return OperationWindow::Current() && OperationWindow::Current()->isVisible(); },
               [] { OperationWindow::Current()->hide(); });
    const Op::Result r = OperationWindow::Run(nullptr, askMaster(&sends));
    EXPECT_EQ(r.outcome, Op::Outcome::Cancelled);
    EXPECT_EQ(r.report.toStdString(), "Cancelled while waiting for the master MIDI settings. Nothing was done yet.");
    EXPECT_FALSE(clock.Armed()) << "no silence runs on after the window";
    EXPECT_EQ(sends, 1);
}

// The window is closed under "Ask the instrument again?": the answer, yes,
// reaches nothing (the line went with the window), and nothing more is asked.
TEST(OperationLine, AWindowClosedUnderTheQuestionTakesItsLineAlong) {
    TestSupport::TestClock clock;
    ActingPrompt user;
    Platform::ScopedUserPrompt bound(&user);
    user.answer = true;
    auto* window = new QWidget;
    int sends = 0;
    QStringList shown;
    auto* line = new OperationLine(window, [&](const QString& text) { shown << text; });
    QPointer<QWidget> alive(window);
    user.underQuestion = [&] { delete alive.data(); };
    line->Start([&] { return askMaster(&sends); });
    clock.PassSilence();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !user.questions.isEmpty(); }, 3000));
    EXPECT_TRUE(alive.isNull());
    QCoreApplication::processEvents();
    EXPECT_EQ(sends, 1) << "the yes given after the window went asks nothing";
    EXPECT_EQ(user.questions.size(), 1);
    EXPECT_FALSE(clock.Armed());
}

// One question, not one per return: while a question is up no second one
// comes; over a transfer that runs or another modal window the line only says it; once the user said
// no to a return's question, later returns only say it on the line, until an
// answer came. A wait the user starts asks as before.
TEST(OperationLine, AskAgainIsOneQuestionNotOnePerReturn) {
    TestSupport::TestClock clock;
    ActingPrompt user;
    Platform::ScopedUserPrompt bound(&user);
    QWidget window;
    int sends = 0;
    QStringList shown;
    OperationLine line(&window, [&](const QString& text) { shown << text; });
    const auto build = [&] { return askMaster(&sends); };
    const auto timeOut = [&](bool atReturn) {
        ScopedValue<bool> returning{OperationLine::AtReturn, atReturn};
        line.Start(build);
        clock.PassSilence();
        QCoreApplication::processEvents();
    };
    const QString report = QStringLiteral("The master MIDI settings did not arrive from the instrument. Nothing was "
                                          "done yet.");

    // A second time-out while the first question is up asks nothing more.
    user.underQuestion = [&] {
        user.underQuestion = nullptr;
        timeOut(true);
    };
    timeOut(true);
    EXPECT_EQ(user.questions.size(), 1);
    EXPECT_EQ(shown.last(), report);

    // Declined at a return: the next returns do not ask, the line says it.
    timeOut(true);
    timeOut(true);
    EXPECT_EQ(user.questions.size(), 1);
    EXPECT_EQ(shown.last(), report);

    // The user's own ask still offers to ask again.
    timeOut(false);
    EXPECT_EQ(user.questions.size(), 2);

    // An answer that came lets the next return ask again.
    {
        ScopedValue<bool> returning{OperationLine::AtReturn, true};
        line.Start(build);
    }
    emit Hub::instance().masterBlockChanged(Hub::MasterBlock::Midi);
    ASSERT_FALSE(line.Running());
    timeOut(true);
    EXPECT_EQ(user.questions.size(), 3);

    // Nor over another modal window (a bulk receive's).
    {
        QDialog receive;
        receive.setModal(true);
        receive.show();
        timeOut(false);
        EXPECT_EQ(user.questions.size(), 3);
    }

    // While a transfer runs, the line only says it.
    line.Start(build);
    clock.Advance(Op::SilenceMs - 1);
    Op* transfer = Op::StartDriven(&window, QStringLiteral("the receive"), nullptr);
    ASSERT_TRUE(Op::TransferRunning());
    clock.Advance(1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(line.Running());
    EXPECT_EQ(user.questions.size(), 3);
    EXPECT_EQ(shown.last(), report);
    transfer->arrived();
    EXPECT_FALSE(Op::TransferRunning());
}
