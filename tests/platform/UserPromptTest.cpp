#include "platform/UserPrompt.h"

#include "platform/FileChooser.h"
#include "support/RecordingPrompt.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <tuple>

// With no prompt bound nothing waits for a user who is not there: questions
// are answered no, and a refusal does not quit.
TEST(UserPrompt, UnboundPromptAnswersNoAndBindingsNestAndRestore) {
    Platform::ScopedUserPrompt none(nullptr);
    EXPECT_FALSE(Platform::AskUser(Platform::NoWindow, "Delete everything?"));
    Platform::TellUser(Platform::NoWindow, "nobody reads this");
    Platform::RefuseAndQuit(Platform::NoWindow, "nobody quits");
    {
        RecordingPrompt outer;
        outer.answer = true;
        {
            RecordingPrompt inner;
            EXPECT_FALSE(Platform::AskUser(Platform::NoWindow, "inner?"));
            EXPECT_EQ(inner.questions, QStringList{"inner?"});
        }
        EXPECT_TRUE(Platform::AskUser(Platform::NoWindow, "outer?"));
        Platform::TellUser(Platform::NoWindow, "note");
        Platform::RefuseAndQuit(Platform::NoWindow, "refused");
        EXPECT_EQ(outer.questions, QStringList{"outer?"});
        EXPECT_EQ(outer.messages, QStringList{"note"});
        EXPECT_EQ(outer.refusals, QStringList{"refused"});
    }
    EXPECT_EQ(Platform::BoundUserPrompt(), nullptr);
}

// The data files ask for paths through the bound chooser; with none bound no
// dialog waits for a user who is not there and no path is chosen.
TEST(FileChooser, UnboundChoosesNoPathAndBindingsNestAndRestore) {
    struct Recording : Platform::FileChooser {
        QStringList shown;
        QString answer;
        QString choosePath(Platform::FileChoice choice, const QString& title, const QString& filter,
                           const QString& folder, const QString& name) override {
            shown << QStringList{choice == Platform::FileChoice::Save ? "save" : "open", title, filter,
                                 folder, name}
                         .join('|');
            return answer;
        }
    };
    using Platform::FileChoice;
    Platform::ScopedFileChooser none(nullptr);
    EXPECT_TRUE(Platform::ChooseFilePath(FileChoice::Open, "Load", "Any (*.x)", "/tmp", "").isEmpty());
    {
        Recording outer;
        outer.answer = "/tmp/a.x";
        Platform::ScopedFileChooser bindOuter(&outer);
        {
            Recording inner;
            Platform::ScopedFileChooser bindInner(&inner);
            EXPECT_TRUE(
                Platform::ChooseFilePath(FileChoice::Save, "Save", "Any (*.x)", "/tmp", "b").isEmpty());
            EXPECT_EQ(inner.shown, QStringList{"save|Save|Any (*.x)|/tmp|b"});
        }
        EXPECT_EQ(Platform::ChooseFilePath(FileChoice::Open, "Load", "Any (*.x)", "/tmp", ""), "/tmp/a.x");
        EXPECT_EQ(outer.shown, QStringList{"open|Load|Any (*.x)|/tmp|"});
    }
    EXPECT_EQ(Platform::BoundFileChooser(), nullptr);
}

// A window's questions come back only to a window still there: one closed
// (deleted) while the question was up takes no answer, and with no prompt
// bound no question is answered at all.
TEST(UserPrompt, WindowQuestionsAnswerOnlyAWindowStillThere) {
    using Platform::UserPrompt;
    using Written = UserPrompt::NumberAndName;
    const auto askAll = [](QObject* owner) {
        const auto three = Platform::AskThreeWay(owner, "Title", "Save?");
        const auto choice = Platform::AskChoice(owner, "Mode?", [] { return 9; });
        const auto number = Platform::AskNumber(owner, "Where?", 4100, [] { return int64_t(9); });
        const auto written = Platform::AskNumberAndName(owner, "Write Program", {4100, "Strings"},
                                                        [] { return std::optional<Written>({9, "x"}); });
        return std::tuple{three, choice, number, written ? written->number : -1,
                          written ? written->name : QByteArray()};
    };
    {
        Platform::ScopedUserPrompt none(nullptr);
        QObject window;
        EXPECT_EQ(askAll(&window), std::tuple(std::nullopt, std::nullopt, std::nullopt, -1, QByteArray()));
    }
    RecordingPrompt prompt;
    prompt.threeWay = UserPrompt::ThreeWay::No;
    prompt.choice = 3;
    prompt.numberFor = [](const QString&, int64_t current) { return current + 1; };
    prompt.writeFor = [](const QString&, const Written& offered) {
        return std::optional<Written>({offered.number + 2, offered.name + " Copy"});
    };
    auto* window = new QObject;
    EXPECT_EQ(askAll(window), std::tuple(std::optional(UserPrompt::ThreeWay::No), std::optional(3),
                                         std::optional(int64_t(4101)), 4102, QByteArray("Strings Copy")));
    EXPECT_EQ(prompt.windowQuestions, (QStringList{"Save?", "Mode?", "Where?", "Write Program"}));
    // A cancelled write dialog gives no number and name.
    prompt.writeFor = nullptr;
    EXPECT_FALSE(Platform::AskNumberAndName(window, "Write Multi", {1, "M"}, [] { return std::optional<Written>(); }));
    EXPECT_EQ(prompt.titles, QStringList{"Title"});
    // No window at all: the answer stands.
    EXPECT_EQ(Platform::AskChoice(nullptr, "Mode?", [] { return 0; }), std::optional(3));

    delete window;

    // The user closes the window under each question in turn.
    const std::function<bool(QObject*)> answered[] = {
        [](QObject* w) { return Platform::AskThreeWay(w, "Title", "Save?").has_value(); },
        [](QObject* w) { return Platform::AskChoice(w, "Mode?", [] { return 1; }).has_value(); },
        [](QObject* w) { return Platform::AskNumber(w, "Where?", 1, [] { return int64_t(1); }).has_value(); },
        [&prompt](QObject* w) {
            prompt.writeFor = [](const QString&, const Written& offered) { return std::optional(offered); };
            return Platform::AskNumberAndName(w, "Write Multi", {4200, "M"}, [] { return std::optional<Written>(); })
                .has_value();
        },
    };
    for (const auto& ask : answered) {
        QPointer<QObject> asking(new QObject);
        prompt.whileAsked = [&] { delete asking.data(); };
        EXPECT_FALSE(ask(asking));
        EXPECT_TRUE(asking.isNull());
    }

    // The question box asked for a window: its answer while the window is
    // there, none once the user closed it under the box.
    struct ClosingBox : RecordingPrompt {
        std::function<void()> underBox;
        int askInBox(QObject* owner, const QString& question, bool withNo) override {
            const int answer = RecordingPrompt::askInBox(owner, question, withNo);
            if (underBox)
                underBox();
            return answer;
        }
    } box;
    box.boxAnswer = UserPrompt::kBoxNo;
    QPointer<QObject> asking(new QObject);
    EXPECT_EQ(Platform::AskInBox(asking, "Save FX Chain? ", true), std::optional(UserPrompt::kBoxNo));
    EXPECT_EQ(box.boxesWithNo, QList<bool>{true});
    box.underBox = [&] { delete asking.data(); };
    EXPECT_EQ(Platform::AskInBox(asking, "Save FX Chain? ", true), std::nullopt);
}
