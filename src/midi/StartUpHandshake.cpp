#include "midi/StartUpHandshake.h"

#include "midi/Connection.h"
#include "midi/DumpReq_Module.h"
#include "midi/InstrumentReturn.h"
#include "midi/MIDI_Module.h"
#include "platform/ErrorPolicy.h"

#include <QObject>

namespace {

StartUpHandshake* s_current = nullptr;

} // namespace

StartUpHandshake::StartUpHandshake() {
    m_timer.setSingleShot(true);
    // The timer is the context: it goes with this object.
    QObject::connect(&m_timer, &Platform::WaitTimer::timeout, &m_timer,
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

void StartUpHandshake::Ask(StartUpState step) {
    if (s_current)
        s_current->Asked(step);
}

void StartUpHandshake::Answer(StartUpState step) {
    if (s_current)
        s_current->Answered(step);
}

void StartUpHandshake::Asked(StartUpState step) {
    if (m_state == State::NoAnswer && codeOf(step) > codeOf(m_step))
        showIdentityAgain(); // the late answer moved the dialogue on
    m_step = step;
    m_tries = 1;
    m_state = State::Waiting;
    m_timer.start(TimeoutMs);
}

void StartUpHandshake::Answered(StartUpState step) {
    if (step != m_step || (m_state != State::Waiting && m_state != State::NoAnswer))
        return;
    if (m_state == State::NoAnswer && step != StartUpState::IdentityRequested)
        showIdentityAgain();
    m_timer.stop();
    m_state = State::Done;
    if (step == StartUpState::MasterVolumesRequested)
        InstrumentReturn::Back();
}

void StartUpHandshake::showIdentityAgain() {
    // The no-answer text replaced the identity the instrument gave before.
    Connection& connection = Connection::instance();
    if (!connection.identity().isEmpty())
        connection.Answered(connection.identity());
}

void StartUpHandshake::Cancel() {
    m_timer.stop();
    m_state = State::Idle;
    m_step = StartUpState::None;
    m_tries = 0;
}

QString StartUpHandshake::NoAnswerText(StartUpState step) {
    switch (step) {
    case StartUpState::IdentityRequested:
        return QObject::tr("No answer from the instrument: it did not say who it is");
    case StartUpState::MasterMidiRequested:
        return QObject::tr("No answer from the instrument: its MIDI settings did not arrive");
    case StartUpState::MasterEditRequested:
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
        // After its identity it is still the instrument that answered.
        if (m_step == StartUpState::IdentityRequested)
            MIDI_Module::Set_OnOffLine(false);
        // A request that went into no port had nobody to answer it: MIDI Setup connects one.
        const bool wired = Connection::OutputWired() && Connection::InputWired();
        Connection::instance().NotAnswered(wired ? NoAnswerText(m_step) : Connection::NotConnectedText());
    }
    if (m_state != State::NoAnswer)
        return;
    m_timer.start(RetryMs);
    askAgain();
}

void StartUpHandshake::askAgain() {
    switch (m_step) {
    case StartUpState::IdentityRequested:
        MIDI_Module::Send_sysex(MIDI_Module::IdentityRequest());
        break;
    case StartUpState::MasterMidiRequested:
        DumpReq_Module::ASK_MASTER_MIDI();
        break;
    case StartUpState::MasterEditRequested:
        DumpReq_Module::ASK_MASTER_EDIT();
        break;
    case StartUpState::MasterVolumesRequested:
        DumpReq_Module::ASK_MASTER_VOLP();
        break;
    case StartUpState::None:
        break;
    }
}
