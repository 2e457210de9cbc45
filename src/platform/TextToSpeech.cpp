/*
 * Speaks through one shared voice, made when either function first needs it.
 */
#include "platform/TextToSpeech.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTextToSpeech>

namespace Platform {

namespace {

QTextToSpeech* voice() {
    // The application object is its parent; QPointer turns null on deletion, so no stale pointer
    // is returned.
    static QPointer<QTextToSpeech> voice;
    if (!voice)
        voice = new QTextToSpeech(QCoreApplication::instance());
    return voice;
}

} // namespace

void SayInterrupting(const QString& text) {
    voice()->stop();
    voice()->say(text);
}

bool SpeechEngineAvailable() {
    return !QTextToSpeech::availableEngines().isEmpty() && voice()->state() != QTextToSpeech::Error;
}

} // namespace Platform
