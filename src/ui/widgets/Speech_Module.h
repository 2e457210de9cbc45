#pragma once

#include <QString>

#include <functional>

// Spoken feedback of focused controls and values.
namespace Speech_Module {

inline bool SpeechON = false; // the spoken-feedback switch; the preferences file keeps it
inline QString Texttospeech;  // the text spoken last

// Speaks the trimmed text at once, interrupting what is being spoken, while
// speech is on and unless it is empty or the text spoken last.
void SpeakNow(const QString& text);

// The voice; the program binds the platform's text to speech, tests a recorder.
inline std::function<void(const QString& text)> Speaker;
// Whether the platform can speak at all (a speech engine is installed and
// works); unset counts as yes.
inline std::function<bool()> VoiceAvailable;

} // namespace Speech_Module
