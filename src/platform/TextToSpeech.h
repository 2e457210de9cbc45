#pragma once

#include <QString>

namespace Platform {

// The desktop's text to speech: one voice for the program, made on first use.
// Speaking interrupts the phrase being spoken.
void SayInterrupting(const QString& text);
// Whether a speech engine is installed and works. Without one the voice
// still constructs and says nothing.
bool SpeechEngineAvailable();

} // namespace Platform
