#include "midi/Connection.h"

#include "midi/InstrumentReturn.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MIDI_PC_Module.h"
#include "midi/NQ1_MIDI_Module.h"
#include "midi/StartUpHandshake.h"
#include "model/ModelNotifications.h"
#include "platform/ErrorPolicy.h"
#include "platform/midi/PortNames.h"
#include "state/Declaration_Module.h"
#include "state/MacModule.h"
#include "state/SettingsChange.h"
#include "ui/widgets/Global_Module.h"

#include <QCoreApplication>
#include <QPointer>

#include <functional>

namespace {

const MidiClient* midiService() {
    return MacModule::MACX ? MIDI_OSX_Module::client.get() : MIDI_PC_Module::MIDI_PC_CLIENT.get();
}

// The chosen ports through the platform's own MIDI module; the settings keep them.
void activateInput() {
    if (MacModule::MACX)
        MIDI_OSX_Module::MIDI_IN_OSX_ACTIVATE();
    else
        MIDI_PC_Module::MIDI_IN_PC_ACTIVATE();
    SettingsChange::Made();
}

void activateOutput() {
    if (MacModule::MACX)
        MIDI_OSX_Module::MIDI_OUT_OSX_ACTIVATE();
    else
        MIDI_PC_Module::MIDI_OUT_PC_ACTIVATE();
    SettingsChange::Made();
}

// Port k (1-based) of the lists carries the instrument's name: as its whole
// shown name, or as its device or port part, whatever the MIDI system's naming.
bool answersToInstrument(bool source, int k) {
    namespace M = MIDI_Module;
    const auto& names = source ? M::MIDIPORT_IN_NAME : M::MIDIPORT_OUT_NAME;
    const auto& listed = source ? MIDI_OSX_Module::realSources : MIDI_OSX_Module::realDestinations;
    MidiEndpoint endpoint;
    if (MacModule::MACX && k - 1 < static_cast<int>(listed.size()))
        endpoint = listed[static_cast<size_t>(k - 1)];
    return PortNames::AnswersTo(endpoint, names[static_cast<size_t>(k)], QStringLiteral("vantrell tarvo"));
}

// The client (as the MIDI system names it) holding port k (0-based) of that side; empty when unknown.
QString clientOf(bool source, int k) {
    const auto& listed = source ? MIDI_OSX_Module::realSources : MIDI_OSX_Module::realDestinations;
    if (!MacModule::MACX || k < 0 || k >= static_cast<int>(listed.size()))
        return {};
    return listed[static_cast<size_t>(k)].model;
}

// True when a client holds a port of the instrument's name on both sides.
bool holdsBothSides(const QString& client) {
    if (client.isEmpty())
        return false;
    const auto onSide = [&](bool source) {
        const int count = source ? MIDI_Module::MIDIPORT_IN_COUNT : MIDI_Module::MIDIPORT_OUT_COUNT;
        for (int k = 1; k <= count; ++k)
            if (clientOf(source, k - 1) == client && answersToInstrument(source, k))
                return true;
        return false;
    };
    return onSide(true) && onSide(false);
}

// The first (or last) listed port of the instrument's name on that side; -1
// when none. Where several clients list the name, both sides go to one that
// holds both: the one the other side is wired to (`partner`), else the one
// this side is wired to, else the first (or last) such client; with none
// holding both, the first (or last) port of the name.
int instrumentPort(bool source, int skip = -1, bool last = false, const QString& partner = {}) {
    namespace M = MIDI_Module;
    const int count = source ? M::MIDIPORT_IN_COUNT : M::MIDIPORT_OUT_COUNT;
    const auto pick = [&](const std::function<bool(int)>& takes) {
        int found = -1;
        for (int k = 1; k <= count; ++k) {
            if (k - 1 == skip || !answersToInstrument(source, k) || !takes(k - 1))
                continue;
            found = k - 1;
            if (!last)
                break;
        }
        return found;
    };
    if (holdsBothSides(partner))
        if (const int k = pick([&](int k) { return clientOf(source, k) == partner; }); k >= 0)
            return k;
    const bool wired = source ? Connection::InputWired() : Connection::OutputWired();
    const int current = source ? M::MIDI_IN_NUMBER : M::MIDI_OUT_NUMBER;
    if (wired && current >= 0 && current != skip && current < count && answersToInstrument(source, current + 1) &&
        holdsBothSides(clientOf(source, current)))
        return current;
    if (const int k = pick([&](int k) { return holdsBothSides(clientOf(source, k)); }); k >= 0)
        return k;
    return pick([](int) { return true; });
}

// The client the side is wired to.
QString wiredClient(bool source) {
    if (source)
        return Connection::InputWired() ? clientOf(true, MIDI_Module::MIDI_IN_NUMBER) : QString();
    return Connection::OutputWired() ? clientOf(false, MIDI_Module::MIDI_OUT_NUMBER) : QString();
}

} // namespace

Connection::Connection() : QObject(QCoreApplication::instance()) {
    m_search.setSingleShot(true);
    connect(&m_search, &QTimer::timeout, this,
            [this] { Platform::Guarded("auto-connect", [this] { SearchByName(); }); });
    TimerNTO.setInterval(10);
    TimerNTO.setSingleShot(true);
    connect(&TimerNTO, &QTimer::timeout, this,
            [this] { Platform::Guarded("the incoming notes", [this] { TimerNTO_Action(); }); });
    TimerNT.setInterval(1000);
    TimerNT.setSingleShot(true);
    connect(&TimerNT, &Platform::WaitTimer::timeout, this, [this] { TimerNT_Action(); });
    connect(&ModelNotifications::instance(), &ModelNotifications::notesQueued, this,
            [this] { TimerNTO.start(); });
}

void Connection::TimerNTO_Action() {
    auto& queue = NQ1_MIDI_Module::PRMC;
    const int accept = Declaration_Module::Accept_Note;
    while (!queue.empty()) {
        const auto note = queue.front();
        queue.pop_front();
        const bool shown =
            (accept == 1 && note.channel == Declaration_Module::CUR_CHANNEL) || accept == 2 || accept == 3;
        if (shown) {
            emit ModelNotifications::instance().noteArrived(accept, note.channel, note.note);
            TimerNT.start();
        }
        if (Declaration_Module::WhatPlay_Win > 0 && hooks.WhatPlay_SetKeyNoteSm)
            hooks.WhatPlay_SetKeyNoteSm(note.channel, note.note);
    }
}

// The display that shows incoming notes now clears its marks, whatever the channel.
void Connection::TimerNT_Action() {
    emit ModelNotifications::instance().notesCleared(Declaration_Module::Accept_Note);
}

Connection& Connection::instance() {
    static QPointer<Connection> connection;
    if (!connection)
        connection = new Connection();
    return *connection;
}

void Connection::set(const QString& text) {
    const QString shown = text.trimmed();
    if (shown == m_text)
        return;
    m_text = shown;
    emit changed(m_text);
}

void Connection::Forget() {
    m_search.stop();
    TimerNTO.stop();
    TimerNT.stop();
    m_identity.clear();
    enter(State::NotWired, QString());
}

void Connection::enter(State state, const QString& text) {
    const QString shown = text.trimmed();
    if (state == m_state && shown == m_text)
        return;
    m_state = state;
    m_text = shown;
    emit changed(m_text);
}

bool Connection::OutputWired() {
    if (!MacModule::MACX)
        return true; // the other path has its ports open from start-up
    return MIDI_OSX_Module::currentDest.isValid();
}

bool Connection::InputWired() {
    if (!MacModule::MACX)
        return true;
    return MIDI_OSX_Module::currentSource.isValid();
}

QString Connection::NotConnectedText() {
    return missingText(false);
}

QString Connection::missingText(bool wiredGone) {
    namespace M = MIDI_Module;
    // The MIDI server's state is the reason, before anything said of the ports.
    const MidiClient* service = midiService();
    if (service && service->serviceStopped())
        return tr("Not Connected: the MIDI server stopped");
    if (service && service->serviceSought())
        return tr("Not Connected: looking for the MIDI server");
    if (service && service->serviceBusy())
        return BusyText();
    // Half connected: the side that is missing, in MIDI Setup's words.
    const bool out = OutputWired() && !wiredGone;
    const bool in = InputWired() && !wiredGone;
    if (out && !in)
        return tr("Not Connected: the instrument's port for MIDI IN is not there. Choose it in MIDI Setup.");
    if (in && !out)
        return tr("Not Connected: the instrument's port for MIDI OUT is not there. Choose it in MIDI Setup.");
    if (in && out)
        return AskingText();
    // Ports chosen before but not there now: the instrument is off or unplugged.
    if (wiredGone || !M::MIDI_OUT_STRING.isEmpty() || !M::MIDI_IN_STRING.isEmpty())
        return tr("Not Connected: the instrument's ports are not there. Switch it on, or choose them "
                  "in MIDI Setup.");
    return tr("Not Connected: no MIDI port is chosen for the instrument. Choose its ports in MIDI Setup.");
}

QString Connection::BusyText() {
    return tr(
        "Not Connected: the MIDI server runs but has not taken the program in yet (it may still hold the "
        "name of a run that ended); it is asked again every second");
}

QString Connection::AskingText() {
    return tr("Not Connected: waiting for the instrument to answer");
}

void Connection::Asked() {
    const bool wired = OutputWired() && InputWired();
    enter(wired ? State::Asking : State::NotWired, NotConnectedText());
}

void Connection::Answered(const QString& identity) {
    m_identity = identity;
    enter(State::Answered, identity);
}

void Connection::NotAnswered(const QString& said) {
    // While the MIDI server is stopped that is the reason; what else a "Not
    // Connected" says (edits kept) follows it.
    QString text = said;
    const MidiClient* service = midiService();
    const QString stopped = tr("Not Connected: the MIDI server stopped");
    const QString notConnected = tr("Not Connected: ");
    if (service && service->serviceStopped() && said != stopped && !said.startsWith(tr("No MIDI server: "))) {
        text = said.startsWith(notConnected) ? tr("No MIDI server: %1").arg(said.mid(notConnected.size()))
                                             : stopped;
    } else if (service && service->serviceSought()) {
        text = tr("Not Connected: looking for the MIDI server");
    } else if (service && service->serviceBusy()) {
        text = BusyText();
    }
    const bool wired = OutputWired() && InputWired();
    enter(!service || !service->isValid() ? State::NoService
          : wired                         ? State::NoAnswer
                                          : State::NotWired,
          text);
}

void Connection::Gone() {
    InstrumentReturn::Gone();
    if (auto* handshake = StartUpHandshake::current())
        handshake->Cancel();
    MIDI_Module::Set_OnOffLine(false);
    MIDI_Module::ON_START_Sequence = 0;
    // A send may find the ports gone before the port lists say so.
    enter(State::Away, missingText(true));
}

void Connection::EditsKept() {
    NotAnswered(tr("Not Connected: edits are kept in the editor, not on the instrument"));
    m_state = State::Away;
}

void Connection::PortsFollowed() {
    const MidiClient* service = midiService();
    if (!service || !service->isValid() || service->serviceStopped()) {
        enter(State::NoService, NotConnectedText());
        return;
    }
    if (!OutputWired() || !InputWired()) {
        enter(State::NotWired, NotConnectedText());
        return;
    }
    // Both wired: what the instrument answered stands; otherwise it is asked.
    const auto* handshake = StartUpHandshake::current();
    if (handshake && handshake->state() == StartUpHandshake::State::NoAnswer)
        enter(State::NoAnswer, StartUpHandshake::NoAnswerText(handshake->step()));
    else if (m_state != State::Answered)
        enter(State::Asking, AskingText());
}

bool Connection::WireUnchosenByName() {
    namespace M = MIDI_Module;
    if (Global_Module::offline || !MacModule::MACX)
        return false;
    bool wired = false;
    if (!MIDI_OSX_Module::currentSource.isValid() && M::MIDI_IN_STRING.isEmpty()) {
        const int k = instrumentPort(true, M::MIDI_KBD_NUMBER, false, wiredClient(false));
        if (k >= 0) {
            M::MIDI_IN_NUMBER = k;
            activateInput();
            wired = MIDI_OSX_Module::currentSource.isValid();
        }
    }
    if (!MIDI_OSX_Module::currentDest.isValid() && M::MIDI_OUT_STRING.isEmpty()) {
        const int l = instrumentPort(false, -1, false, wiredClient(true));
        if (l >= 0) {
            M::MIDI_OUT_NUMBER = l;
            activateOutput();
            wired = MIDI_OSX_Module::currentDest.isValid() || wired;
        }
    }
    return wired;
}

void Connection::SearchByName() {
    namespace M = MIDI_Module;
    if (Global_Module::offline)
        return; // it answered
    bool changed = false;
    const int k = instrumentPort(true, -1, true, wiredClient(false));
    if (k >= 0 && (k != M::MIDI_IN_NUMBER || !InputWired())) {
        M::MIDI_IN_NUMBER = k;
        activateInput();
        changed = true;
    }
    const int l = instrumentPort(false, -1, false, clientOf(true, k));
    if (l >= 0 && (l != M::MIDI_OUT_NUMBER || !OutputWired())) {
        M::MIDI_OUT_NUMBER = l;
        activateOutput();
        changed = true;
    }
    // Ports already wired to the instrument are asked again by the start-up's
    // own retries; the identity reply asks for the master MIDI settings.
    if (changed && l >= 0)
        MIDI_Module::POLL();
}

void Connection::SearchLater() {
    m_search.start(SearchMs);
}

void Connection::ChooseInput(int row) {
    MIDI_Module::MIDI_IN_NUMBER = row;
    activateInput();
    MIDI_Module::POLL();
}

void Connection::ChooseOutput(int row) {
    MIDI_Module::MIDI_OUT_NUMBER = row;
    activateOutput();
    MIDI_Module::POLL();
}
