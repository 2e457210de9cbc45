#include "midi/StartUpHandshake.h"

#include "midi/ConnectionStatus.h"
#include "midi/MIDI_IO.h"
#include "midi/MIDI_Module.h"
#include "midi/ReplyHooks.h"
#include "platform/ErrorPolicy.h"

#include <QObject>

namespace {

StartUpHandshake* s_current = nullptr;

} // namespace

StartUpHandshake::StartUpHandshake() {
    m_timer.setSingleShot(true);
    // The timer is the context: it goes with this object.
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer,
                     [this] { Platform::Guarded("waiting for the instrument", [this] { timedOut(); }); });
    s_current = this;
}

StartUpHandshake::~StartUpHandshake() {
    if (s_current == this)
        s_current = nullptr;
}

StartUpHandshake* StartUpHandshake::current() {
    return s_current;
}

void StartUpHandshake::Ask(int step) {
    if (s_current)
        s_current->Asked(step);
}

void StartUpHandshake::Answer(int step) {
    if (s_current)
        s_current->Answered(step);
}

void StartUpHandshake::Asked(int step) {
    if (m_state == State::NoAnswer && step > m_step)
        showIdentityAgain(); // the late answer moved the dialogue on
    m_step = step;
    m_tries = 1;
    m_state = State::Waiting;
    m_timer.start(TimeoutMs);
}

void StartUpHandshake::Answered(int step) {
    if (step != m_step || (m_state != State::Waiting && m_state != State::NoAnswer))
        return;
    if (m_state == State::NoAnswer && step != 101)
        showIdentityAgain();
    m_timer.stop();
    m_state = State::Done;
}

void StartUpHandshake::showIdentityAgain() {
    // The no-answer text replaced the identity the instrument gave before.
    if (!ConnectionStatus::instance().identity().isEmpty())
        MIDI_IO::instance().SetOnLine(ConnectionStatus::instance().identity());
}

void StartUpHandshake::Cancel() {
    m_timer.stop();
    m_state = State::Idle;
    m_step = 0;
    m_tries = 0;
}

QString StartUpHandshake::NoAnswerText(int step) {
    switch (step) {
    case 101:
        return QObject::tr("No answer from the instrument: it did not say who it is");
    case 202:
        return QObject::tr("No answer from the instrument: its MIDI settings did not arrive");
    case 303:
        return QObject::tr("No answer from the instrument: its global settings did not arrive");
    default:
        return QObject::tr("No answer from the instrument: its volume settings did not arrive");
    }
}

void StartUpHandshake::timedOut() {
    if (m_state == State::Waiting && m_tries < kTries) {
        ++m_tries;
        m_timer.start(TimeoutMs);
        askAgain();
        return;
    }
    if (m_state == State::Waiting) {
        m_state = State::NoAnswer;
        if (m_step == 101) // a later step had its identity: it is still the instrument that answered
            MIDI_Module::Set_OnOffLine(false);
        MIDI_IO::instance().SetNoAnswer(NoAnswerText(m_step));
    }
    if (m_state != State::NoAnswer)
        return;
    m_timer.start(RetryMs);
    askAgain();
}

void StartUpHandshake::askAgain() {
    namespace H = ReplyHooks;
    switch (m_step) {
    case 101:
        MIDI_Module::Send_sysex(MIDI_Module::IdentityRequest());
        break;
    case 202:
        H::Call(H::ASK_MASTER_MIDI);
        break;
    case 303:
        H::Call(H::ASK_MASTER_EDIT);
        break;
    case 404:
        H::Call(H::ASK_MASTER_VOLP);
        break;
    default:
        break;
    }
}
