#include "ui/widgets/skin/Speech_Module.h"

#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>

namespace {

// Speech on, with a recorder for a voice; puts everything back afterwards.
struct Voice {
    QStringList spoken;
    ScopedValue<bool> on{Speech_Module::SpeechON, true};
    ScopedValue<QString> last{Speech_Module::Texttospeech};
    ScopedValue<QString> queued{Speech_Module::SpeakText};
    ScopedValue<std::function<void(const QString&)>> speaker{Speech_Module::Speaker,
                                                             [this](const QString& t) { spoken << t; }};
    ScopedValue<std::function<bool()>> available{Speech_Module::VoiceAvailable, [] { return true; }};
    ~Voice() { Speech_Module::CancelTalk(); }
};

bool talkDone() {
    return TestSupport::WaitFor([] { return !Speech_Module::TalkPending(); }, 5000);
}

} // namespace

TEST(Speech_Module, ABurstOfTalkEndsInOneUtteranceOfTheLastPhrase) {
    Voice voice;
    Speech_Module::Talk(QStringLiteral("Cutoff 20"));
    Speech_Module::Talk(QStringLiteral("Cutoff 21"));
    Speech_Module::Talk(QStringLiteral("Cutoff 22"));
    EXPECT_TRUE(voice.spoken.isEmpty()) << "Talk leaves the phrase for the timer";
    ASSERT_TRUE(talkDone());
    EXPECT_EQ(voice.spoken, QStringList{"Cutoff 22"});
}

TEST(Speech_Module, TalkWhileOffKeepsThePhraseAndNeverSpeaks) {
    Voice voice;
    Speech_Module::SpeechON = false;
    Speech_Module::Talk(QStringLiteral("Resonance 3"));
    EXPECT_EQ(Speech_Module::SpeakText, "Resonance 3");
    EXPECT_FALSE(Speech_Module::TalkPending());
    // Switching on later does not speak what was recorded while off: the
    // next phrase's timer ends with that phrase alone spoken.
    Speech_Module::SpeechON = true;
    Speech_Module::Talk(QStringLiteral("Resonance 4"));
    ASSERT_TRUE(talkDone());
    EXPECT_EQ(voice.spoken, QStringList{"Resonance 4"});
}

TEST(Speech_Module, SpeakNowTrimsDropsBlanksAndNeverRepeatsTheLastPhrase) {
    Voice voice;
    struct Step {
        const char* text;
        const char* spoken; // nullptr: nothing spoken
    };
    const Step steps[] = {
        {"  Layer 2  ", "Layer 2"},
        {"Layer 2", nullptr}, // the same phrase again, as when a control is focused twice
        {"layer 2", nullptr}, // letter case does not make it another phrase
        {"   ", nullptr},
        {"", nullptr},
        {"Layer 2", nullptr}, // a blank between forgets nothing
        {"Layer 3", "Layer 3"},
        {"Layer 2", "Layer 2"}, // another phrase between: said again
    };
    for (const Step& s : steps) {
        voice.spoken.clear();
        Speech_Module::SpeakNow(QString::fromLatin1(s.text));
        EXPECT_EQ(voice.spoken, s.spoken ? QStringList{s.spoken} : QStringList{}) << '"' << s.text << '"';
    }
    EXPECT_EQ(Speech_Module::Texttospeech, "Layer 2") << "blank text leaves the last spoken phrase";
}

// The last phrase is never forgotten: not with time, nor across switching
// speech off and on again.
TEST(Speech_Module, TheLastPhraseIsKeptAcrossSwitchingOffAndOn) {
    Voice voice;
    Speech_Module::SpeakNow(QStringLiteral("Program 12"));
    Speech_Module::SpeechON = false;
    Speech_Module::SpeakNow(QStringLiteral("Program 13")); // off: neither said nor remembered
    Speech_Module::SpeechON = true;
    Speech_Module::Talk(QStringLiteral("Program 12"));
    ASSERT_TRUE(talkDone());
    EXPECT_EQ(voice.spoken, QStringList{"Program 12"});
}

TEST(Speech_Module, WithoutAVoiceTheUserIsToldOnceAndNothingBreaks) {
    Voice voice;
    RecordingPrompt prompt;
    ScopedValue told(Speech_Module::ToldNoVoice, false);
    Speech_Module::VoiceAvailable = [] { return false; };
    Speech_Module::SpeakNow(QStringLiteral("Program 12"));
    Speech_Module::Talk(QStringLiteral("Program 13"));
    ASSERT_TRUE(talkDone());
    EXPECT_TRUE(voice.spoken.isEmpty());
    ASSERT_EQ(prompt.messages.size(), 1);
    EXPECT_TRUE(prompt.messages[0].contains("no speech engine")) << prompt.messages[0].toStdString();
}
