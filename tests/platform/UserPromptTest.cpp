#include "platform/UserPrompt.h"

#include "platform/FileChooser.h"
#include "support/RecordingPrompt.h"

#include <gtest/gtest.h>

// With no prompt bound nothing waits for a user who is not there: questions
// are answered no, and a refusal does not quit.
TEST(UserPrompt, UnboundPromptAnswersNoAndBindingsNestAndRestore) {
    Platform::ScopedUserPrompt none(nullptr);
    EXPECT_FALSE(Platform::AskUser("Delete everything?"));
    Platform::TellUser("nobody reads this");
    Platform::RefuseAndQuit("nobody quits");
    {
        RecordingPrompt outer;
        outer.answer = true;
        {
            RecordingPrompt inner;
            EXPECT_FALSE(Platform::AskUser("inner?"));
            EXPECT_EQ(inner.questions, QStringList{"inner?"});
        }
        EXPECT_TRUE(Platform::AskUser("outer?"));
        Platform::TellUser("note");
        Platform::RefuseAndQuit("refused");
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
