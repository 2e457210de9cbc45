#include "platform/UserPrompt.h"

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
