// The two presenters of an instrument operation when what is around them
// goes: the modal window whose loop is ended from outside, and the status
// line whose window is closed under its question.
#include "windows/frame/OperationWindow.h"

#include "midi/Connection.h"
#include "model/InstrumentPresence.h"
#include "model/ModelNotifications.h"
#include "ui/widgets/Global_Module.h"
#include "support/ConnectionWords.h"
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

// Answers each yes/no question after running underQuestion (a user acting
// under it): the question is recorded first, while the window that asks it
// still lives, as a real box comes up over it before the user acts.
class ActingPrompt : public RecordingPrompt {
public:
    std::function<void()> underQuestion;
    bool askYesNo(QObject* owner, const QString& question) override {
        const bool given = RecordingPrompt::askYesNo(owner, question);
        if (underQuestion)
            underQuestion();
        return given;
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
    ScopedValue<bool> answered{Global_Module::offline, true};
    user.answer = true;
    auto* window = new QWidget;
    int sends = 0;
    QStringList shown;
    auto* line = new OperationLine(window, [&](const QString& text) { shown << text; });
    QPointer<QWidget> alive(window);
    user.underQuestion = [&] { delete alive.data(); };
    line->Start([&] { return askMaster(&sends); });
    clock.PassSilence();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !user.questions.isEmpty(); }));
    EXPECT_TRUE(alive.isNull());
    QCoreApplication::processEvents();
    EXPECT_EQ(sends, 1) << "the yes given after the window went asks nothing";
    EXPECT_EQ(user.questions.size(), 1);
    EXPECT_FALSE(clock.Armed());
}

// One question, not one per time-out: while a question is up no second one
// comes; over a transfer that runs or another modal window the line only says
// it. Once the user said No, the window's own asks (its opening, activations,
// returns) only say it on the line, answers that came or not, until the user
// asks: that wait offers to ask again. With no instrument connected nothing
// is offered and the line says why.
TEST(OperationLine, ANoStandsUntilTheUserAsks) {
    TestSupport::TestClock clock;
    ActingPrompt user;
    Platform::ScopedUserPrompt bound(&user);
    ScopedValue<bool> answered{Global_Module::offline, true};
    ScopedValue<bool> away{InstrumentPresence::Away, false};
    QWidget window;
    int sends = 0;
    QStringList shown;
    OperationLine line(&window, [&](const QString& text) { shown << text; });
    const auto build = [&] { return askMaster(&sends); };
    const auto timeOut = [&](bool byUser) {
        if (byUser)
            line.StartAsked(build);
        else
            line.Start(build);
        clock.PassSilence();
        QCoreApplication::processEvents();
    };
    const QString report = QStringLiteral("The master MIDI settings did not arrive from the instrument. Nothing was "
                                          "done yet.");

    // A second time-out while the first question is up asks nothing more.
    user.underQuestion = [&] {
        user.underQuestion = nullptr;
        timeOut(false);
    };
    timeOut(false);
    EXPECT_EQ(user.questions.size(), 1);
    EXPECT_EQ(shown.last(), report);
    EXPECT_TRUE(line.Declined());

    // Declined when the window asked: its next asks do not ask, the line says it.
    timeOut(false);
    timeOut(false);
    EXPECT_EQ(user.questions.size(), 1);
    EXPECT_EQ(shown.last(), report);

    // An answer that came does not lift the No.
    line.Start(build);
    emit Hub::instance().masterBlockChanged(Hub::MasterBlock::Midi);
    ASSERT_FALSE(line.Running());
    timeOut(false);
    EXPECT_EQ(user.questions.size(), 1);

    // The user's own ask offers to ask again; yes asks again, with the question.
    user.answer = true;
    timeOut(true);
    ASSERT_TRUE(line.Running()) << "asked again after yes";
    EXPECT_EQ(user.questions.size(), 2);
    user.answer = false;
    clock.PassSilence();
    QCoreApplication::processEvents();
    EXPECT_EQ(user.questions.size(), 3) << "the yes was the user asking";
    EXPECT_TRUE(line.Declined());
    EXPECT_TRUE(line.AskAgain());
    clock.PassSilence();
    QCoreApplication::processEvents();
    EXPECT_EQ(user.questions.size(), 4) << "asked again by the user (the line's own button)";

    // Nor over another modal window (a bulk receive's).
    {
        QDialog receive;
        receive.setModal(true);
        receive.show();
        timeOut(true);
        EXPECT_EQ(user.questions.size(), 4);
    }

    // While a transfer runs, the line only says it.
    line.StartAsked(build);
    clock.Advance(Op::SilenceMs - 1);
    Op* transfer = Op::StartDriven(&window, QStringLiteral("the receive"), nullptr);
    ASSERT_TRUE(Op::TransferRunning());
    clock.Advance(1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(line.Running());
    EXPECT_EQ(user.questions.size(), 4);
    EXPECT_EQ(shown.last(), report);
    transfer->arrived();
    EXPECT_FALSE(Op::TransferRunning());

    // The instrument went (the MIDI server stopped): nothing is offered, the line says why.
    {
        ScopedValue<bool> gone{InstrumentPresence::Away, true};
        Connection::instance().set(QStringLiteral("Not Connected: the MIDI server stopped"));
        timeOut(true);
        EXPECT_EQ(user.questions.size(), 4);
        EXPECT_EQ(shown.last(), report + " Not Connected: the MIDI server stopped.");
        Connection::instance().set(QString());
    }
}

// What a window says of what it shows while no instrument answers: the
// connection's words say why, and how to connect unless they say it already.
TEST(OperationLine, NotReceivedNamesWhyAndHowToConnectOnce) {
    const struct {
        const char* connection;
        const char* said;
    } cases[] = {
        {"Not Connected",
         "The map was not received. Not Connected. Connect the instrument in MIDI Setup. It comes."},
        {"Not Connected: the MIDI server stopped",
         "The map was not received. Not Connected: the MIDI server stopped. "
         "Connect the instrument in MIDI Setup. It comes."},
        {"Not Connected: no MIDI port is chosen for the instrument. Choose its ports in MIDI Setup.",
         "The map was not received. Not Connected: no MIDI port is chosen for the instrument. Choose its "
         "ports in MIDI Setup. It comes."},
        {"", "The map was not received. Not Connected. Connect the instrument in MIDI Setup. It comes."},
    };
    for (const auto& c : cases) {
        ScopedConnectionWords words(QString::fromLatin1(c.connection));
        EXPECT_EQ(OperationLine::NotReceivedText("The map was not received.", "It comes."), c.said)
            << c.connection;
    }
}
