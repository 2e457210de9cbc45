#include "midi/StartUpHandshake.h"

#include "midi/ConnectionStatus.h"
#include "midi/DumpReq_Module.h"
#include "midi/InstrumentReturn.h"
#include "midi/MIDI_IO.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MIDI_PC_Module.h"
#include "platform/ErrorPolicy.h"
#include "state/MacModule.h"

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
    if (!ConnectionStatus::instance().identity().isEmpty())
        MIDI_IO::instance().SetOnLine(ConnectionStatus::instance().identity());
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

QString StartUpHandshake::NotConnectedText() {
    namespace M = MIDI_Module;
    // The MIDI server's state is the reason, before anything said of the ports.
    const MidiClient* service =
        MacModule::MACX ? MIDI_OSX_Module::client.get() : MIDI_PC_Module::MIDI_PC_CLIENT.get();
    if (service && service->serviceStopped())
        return QObject::tr("Not Connected: the MIDI server stopped");
    if (service && service->serviceSought())
        return QObject::tr("Not Connected: looking for the MIDI server");
    // Half connected: the side that is missing, in MIDI Setup's words.
    const bool out = MacModule::MACX && MIDI_OSX_Module::currentDest.isValid();
    const bool in = MacModule::MACX && MIDI_OSX_Module::currentSource.isValid();
    if (out && !in)
        return QObject::tr(
            "Not Connected: the instrument's port for MIDI IN is not there. Choose it in MIDI Setup.");
    if (in && !out)
        return QObject::tr(
            "Not Connected: the instrument's port for MIDI OUT is not there. Choose it in MIDI Setup.");
    // Ports chosen before but not there now: the instrument is off or unplugged.
    if (!M::MIDI_OUT_STRING.isEmpty() || !M::MIDI_IN_STRING.isEmpty())
        return QObject::tr("Not Connected: the instrument's ports are not there. Switch it on, or choose them "
                           "in MIDI Setup.");
    return QObject::tr(
        "Not Connected: no MIDI port is chosen for the instrument. Choose its ports in MIDI Setup.");
}

bool StartUpHandshake::InstrumentPortsChosen() {
    if (!MacModule::MACX)
        return true; // the other path has its ports open from start-up
    return MIDI_OSX_Module::currentDest.isValid() && MIDI_OSX_Module::currentSource.isValid();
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
        MIDI_IO::instance().SetNoAnswer(InstrumentPortsChosen() ? NoAnswerText(m_step) : NotConnectedText());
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
