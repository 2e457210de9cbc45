#pragma once

#include <QString>

#include <functional>

// Spoken feedback of focused controls and values.
namespace Speech_Module {

inline bool SpeechON = false; // the spoken-feedback switch; the preferences file keeps it
inline QString SpeakText;     // the phrase passed to Talk last; spoken when the talk timer fires
inline QString Texttospeech;  // the text spoken last
// The user has been told that there is no voice; told once per run.
inline bool ToldNoVoice = false;

// Queues a phrase: while speech is on, it is spoken 10 ms later unless a newer
// phrase comes first, so a burst of focus changes ends in one utterance.
void Talk(const QString& text);
// Speaks the trimmed text at once, interrupting what is being spoken, while
// speech is on, unless it is empty or the phrase spoken last (in any letter
// case): focusing the same control twice reads it once.
void SpeakNow(const QString& text);
// Drops a queued phrase.
void CancelTalk();
// Whether a queued phrase waits for the talk timer.
bool TalkPending();

// The voice; the program binds the platform's text to speech, tests a recorder.
inline std::function<void(const QString& text)> Speaker;
// Whether the platform can speak at all (a speech engine is installed and
// works); unset counts as yes.
inline std::function<bool()> VoiceAvailable;

} // namespace Speech_Module
