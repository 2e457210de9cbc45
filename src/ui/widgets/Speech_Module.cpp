/*
 * Stores the text before calling Speaker, so a repeat stays silent even with no voice bound.
 */
#include "ui/widgets/Speech_Module.h"

namespace Speech_Module {

void SpeakNow(const QString& text) {
    const QString t = text.trimmed();
    if (!SpeechON || t.isEmpty() || t == Texttospeech)
        return;
    Texttospeech = t;
    if (Speaker)
        Speaker(t);
}

} // namespace Speech_Module
