#include "ui/widgets/skin/Speech_Module.h"

#include "platform/UserPrompt.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace Speech_Module {

namespace {

QTimer* talkTimer() {
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [] { SpeakNow(SpeakText); });
    }
    return timer;
}

} // namespace

void Talk(const QString& text) {
    SpeakText = text;
    if (!SpeechON)
        return;
    // Arming again before it fired keeps one pending firing with the newest phrase.
    if (!talkTimer()->isActive())
        talkTimer()->start();
}

void SpeakNow(const QString& text) {
    const QString t = text.trimmed();
    // The last phrase is never forgotten: the same one is not said twice in a
    // row, however long between, and not across switching speech off and on.
    if (!SpeechON || t.isEmpty() || t.compare(Texttospeech, Qt::CaseInsensitive) == 0)
        return;
    Texttospeech = t;
    if (VoiceAvailable && !VoiceAvailable()) {
        // Switched on by the preferences file on a computer without a voice.
        if (!ToldNoVoice) {
            ToldNoVoice = true;
            Platform::TellUser(Platform::NoWindow, QObject::tr("Spoken feedback is on, but no speech engine is installed on this "
                                           "computer; the program stays silent."));
        }
        return;
    }
    if (Speaker)
        Speaker(t);
}

void CancelTalk() {
    if (QCoreApplication::instance())
        talkTimer()->stop();
}

bool TalkPending() {
    return QCoreApplication::instance() && talkTimer()->isActive();
}

} // namespace Speech_Module
