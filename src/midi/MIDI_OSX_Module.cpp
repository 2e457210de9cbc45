#include "midi/MIDI_OSX_Module.h"
#include "midi/MidiTraffic.h"

#include "midi/Connection.h"
#include "midi/MIDI_Module.h"
#include "midi/NRPN_Module.h"
#include "midi/StartUpHandshake.h"
#include "model/InstrumentPresence.h"
#include "platform/ErrorPolicy.h"
#include "platform/ShutDown.h"
#include "platform/UserPrompt.h"
#include "state/SettingsChange.h"
#include "platform/WaitClock.h"
#include "platform/midi/MidiStreamParser.h"

#include <QCoreApplication>

#include <stdexcept>

namespace MIDI_OSX_Module {

namespace {

// Since the last reconnection of a port that had gone; invalid before the first.
Platform::WaitElapsed s_sinceReconnect;
// Follows the lists again once a held return's gap has passed.
std::unique_ptr<Platform::WaitTimer> s_followLater;
// Whether the MIDI service answered at the last look: a server found or
// lost is followed even when no MIDI port came or went with it.
bool s_serviceAnswered = false;
bool s_serverBusy = false;    // the MIDI server has not taken the client yet

// Index of the last entry among the first count names equal to name, ignoring case; -1 when none.
int lastMatch(const QString& name, int count, const std::array<QString, MIDI_Module::kMaxPorts + 1>& names) {
    int found = -1;
    for (int i = 0; i < count; ++i) {
        if (name.compare(names[static_cast<size_t>(i + 1)], Qt::CaseInsensitive) == 0)
            found = i;
    }
    return found;
}

void enumerate(bool sources) {
    auto& list = sources ? realSources : realDestinations;
    auto& count = sources ? MIDI_Module::MIDIPORT_IN_COUNT : MIDI_Module::MIDIPORT_OUT_COUNT;
    auto& names = sources ? MIDI_Module::MIDIPORT_IN_NAME : MIDI_Module::MIDIPORT_OUT_NAME;
    list.clear();
    count = 0;
    if (!client)
        return;
    // Ports past the 64th cannot be named in the tables; they are left out.
    const int n = std::min(sources ? client->numberOfSources() : client->numberOfDestinations(),
                           MIDI_Module::kMaxPorts);
    for (int i = 0; i < n; ++i) {
        const MidiEndpoint e = sources ? client->source(i) : client->destination(i);
        names[static_cast<size_t>(i + 1)] = DisplayName(e);
        list.push_back(e);
    }
    count = static_cast<int>(list.size());
}

// Steps shared by the two input activations; failures are absorbed with a log line.
void activateInput(MidiInputPort* port, int number, const std::vector<MidiEndpoint>& list,
                   const std::array<QString, MIDI_Module::kMaxPorts + 1>& names, MidiEndpoint& current,
                   QString& savedName, const char* context) {
    current = {}; // the caller disconnected it
    if (number < 0) {
        savedName.clear();
        return;
    }
    Platform::Guarded(context, [&] {
        if (number >= static_cast<int>(list.size()))
            throw std::out_of_range("no MIDI source " + std::to_string(number + 1));
        const MidiEndpoint chosen = list[static_cast<size_t>(number)];
        if (port)
            port->connectSource(chosen);
        current = chosen; // only once connected: a failed connection leaves none
        savedName = names[static_cast<size_t>(number + 1)];
    });
}

} // namespace

QString DisplayName(const MidiEndpoint& endpoint) {
    const QString device = MSBGetDeviceNames(endpoint);
    QString name = endpoint.model + QLatin1Char(':') + endpoint.name;
    if (!device.isEmpty())
        name += QLatin1Char(':') + device;
    return name;
}

QString MSBGetDeviceNames(const MidiEndpoint& endpoint) {
    if (!client)
        return {};
    for (int32_t id : endpoint.connectionUniqueIds) {
        if (id == 0)
            continue;
        if (auto name = client->nameOfObject(id))
            return *name; // the first id that names an object
    }
    return {};
}

void Initialize_MIDI_OSX() {
    namespace M = MIDI_Module;
    M::ReadWriteMIDI(QStringLiteral("R"));
    client = Platform::CreateMidiClient(QStringLiteral("NQ2SE Editor"));
    if (client->serviceSought())
        Platform::LogNote("MIDI",
                          "no MIDI server answered yet; still looking for one, working offline meanwhile");
    else if (client->serviceBusy())
        Platform::LogNote("MIDI", "the MIDI server has not taken the program in yet; asking again, working "
                                  "offline meanwhile");
    else if (!client->isValid()) {
        Platform::LogError("MIDI", "no MIDI service on this machine; working offline");
        // Told once here; the rest of the set-up goes on, offline.
        Platform::TellUser(Platform::NoWindow, QStringLiteral("Couldn't create a MIDI Client..."));
    }
    outport = client->createOutputPort(QStringLiteral("outport"));
    MIDIOSXPortIN = std::make_unique<MIDIInPortInClass>(*client, QStringLiteral("inport"));
    MIDIOSXPortKbd = std::make_unique<MIDIInPortKbdClass>(*client, QStringLiteral("inport"));
    GetDeviceNamesOSX();
    s_serviceAnswered = client->isValid();

    M::MIDI_IN_NUMBER = lastMatch(M::MIDI_IN_STRING, M::MIDIPORT_IN_COUNT, M::MIDIPORT_IN_NAME);
    M::MIDI_KBD_NUMBER = lastMatch(M::MIDI_KBD_STRING, M::MIDIPORT_IN_COUNT, M::MIDIPORT_IN_NAME);
    M::MIDI_OUT_NUMBER = lastMatch(M::MIDI_OUT_STRING, M::MIDIPORT_OUT_COUNT, M::MIDIPORT_OUT_NAME);
    // The instrument's own input is never also the controller keyboard: its
    // replies would go back to it and its controllers twice through the editor.
    if (M::MIDI_KBD_NUMBER >= 0 && M::MIDI_KBD_NUMBER == M::MIDI_IN_NUMBER)
        M::MIDI_KBD_NUMBER = -1;

    if (M::MIDI_OUT_NUMBER >= 0)
        MIDI_OUT_OSX_ACTIVATE();
    if (M::MIDI_IN_NUMBER >= 0)
        MIDI_IN_OSX_ACTIVATE();
    if (M::MIDI_KBD_NUMBER >= 0)
        MIDI_KBD_OSX_ACTIVATE();

    handshake = std::make_unique<StartUpHandshake>();
    if (client->tellsChanges()) {
        client->setChangeHandler([] { Platform::Guarded("following the MIDI ports", FollowPortChanges); });
    } else if (QCoreApplication::instance()) {
        // A client that cannot tell when ports come and go is looked at.
        portWatch = std::make_unique<QTimer>();
        portWatch->setInterval(kPortWatchMs);
        QObject::connect(portWatch.get(), &QTimer::timeout, portWatch.get(),
                         [] { Platform::Guarded("following the MIDI ports", FollowPortChanges); });
        portWatch->start();
    }
}

bool KillMIDI_OSX() {
    portWatch.reset();
    s_followLater.reset();
    Connection::instance().StopSearch();
    s_sinceReconnect.invalidate();
    handshake.reset();
    // Closed first: at a quit the client's close goes on while the files are written.
    Platform::Guarded("closing MIDI", [] {
        MIDI_OUT_OSX_DEACTIVATE();
        MIDI_IN_OSX_DEACTIVATE();
        MIDI_KBD_OSX_DEACTIVATE();
    });
    MIDIOSXPortKbd.reset();
    MIDIOSXPortIN.reset();
    outport.reset();
    client.reset();
    if (Platform::ShutDown::Began())
        Platform::ShutDown::Phase("the MIDI ports and client closed or closing");
    // The bytes go to the writer beside the window; the quit waits for it later, within its bound.
    const bool written = Platform::Guarded("handing the MIDI settings to their writer",
                                           [] { MIDI_Module::ReadWriteMIDI(QStringLiteral("W")); });
    if (Platform::ShutDown::Began())
        Platform::ShutDown::Phase("the MIDI settings handed to their writer");
    currentDest = currentSource = currentSourceKBD = {};
    realSources.clear();
    realDestinations.clear();
    return written;
}

void GetDeviceNamesOSX() {
    MSBSetupDestinations();
    MSBSetupSources();
}

void MSBSetupDestinations() {
    enumerate(false);
}

void MSBSetupSources() {
    enumerate(true);
}

namespace {

bool sameLists(const std::vector<MidiEndpoint>& known, int count,
               const std::function<MidiEndpoint(int)>& at) {
    count = std::min(count, MIDI_Module::kMaxPorts);
    if (count != static_cast<int>(known.size()))
        return false;
    for (int i = 0; i < count; ++i) {
        if (!at(i).sameAs(known[static_cast<size_t>(i)]))
            return false;
    }
    return true;
}

int indexOf(const std::vector<MidiEndpoint>& list, const MidiEndpoint& e) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].sameAs(e))
            return static_cast<int>(i);
    }
    return -1;
}

enum : int { kWent = -1, kKept = 0, kBack = 1, kHeld = 2 };

// One chosen port: follows it to its new place, or forgets it and connects
// its remembered name when that is listed, unless mayConnect is false.
// kBack when it connected anew (also when it went and came back between two
// looks), kWent when it went, kHeld when it is listed but waits for the gap.
int rematch(MidiEndpoint& current, int& number, const QString& remembered,
            const std::vector<MidiEndpoint>& list, int count,
            const std::array<QString, MIDI_Module::kMaxPorts + 1>& names,
            const std::function<void()>& disconnect, const std::function<void()>& activate, bool mayConnect) {
    int change = kKept;
    if (current.isValid()) {
        const int at = indexOf(list, current);
        if (at >= 0) {
            number = at;
            return 0;
        }
        disconnect();
        current = {};
        number = -1;
        change = kWent;
    }
    if (remembered.isEmpty())
        return change;
    const int at = lastMatch(remembered, count, names);
    if (at < 0)
        return change;
    if (!mayConnect)
        return kHeld;
    number = at;
    activate();
    if (!current.isValid()) {
        number = -1;
        return change;
    }
    return kBack;
}

void followNow() {
    const bool answered = s_serviceAnswered;
    s_serviceAnswered = client && client->isValid();
    GetDeviceNamesOSX();
    const Rematch r = RematchPorts();
    // A side with no port chosen takes the instrument's port as soon as it
    // is listed, whichever side comes first and however far apart.
    Connection& connection = Connection::instance();
    const bool byName = connection.WireUnchosenByName();
    emit connection.portsListed();
    const bool whole = Connection::OutputWired() && Connection::InputWired();
    if ((r.instrumentFound || byName) && whole) {
        // The start-up requests again (it may have been switched off and on),
        // once both sides are back; its identity reply asks for the rest.
        MIDI_Module::POLL();
    } else if (r.instrumentFound) {
        connection.PortsFollowed(); // says which side is still missing
    } else if (r.instrumentLost) {
        connection.Gone();
    } else if (byName || (client && (client->serviceStopped() || answered != s_serviceAnswered))) {
        // Says which side is missing, why nothing is listed, or that a server is found.
        connection.PortsFollowed();
    }
}

void followLater(int ms) {
    if (!QCoreApplication::instance())
        return;
    if (!s_followLater) {
        s_followLater = std::make_unique<Platform::WaitTimer>();
        s_followLater->setSingleShot(true);
        QObject::connect(s_followLater.get(), &Platform::WaitTimer::timeout, s_followLater.get(),
                         [] { Platform::Guarded("following the MIDI ports", followNow); });
    }
    if (!s_followLater->isActive())
        s_followLater->start(std::max(ms, 1));
}

} // namespace

bool ReconnectGapPassed() {
    return !s_sinceReconnect.isValid() || s_sinceReconnect.elapsed() >= ReconnectGapMs;
}

bool PortsChanged() {
    if (!client)
        return false;
    return !sameLists(realSources, client->numberOfSources(), [](int i) { return client->source(i); }) ||
           !sameLists(realDestinations, client->numberOfDestinations(),
                      [](int i) { return client->destination(i); });
}

Rematch RematchPorts() {
    namespace M = MIDI_Module;
    Rematch r;
    bool reconnected = false;
    const auto note = [&](int change, bool instrument) {
        reconnected = reconnected || change == kBack;
        r.held = r.held || change == kHeld;
        if (!instrument)
            return;
        if (change == kWent || change == kHeld) // held: it may have gone since the last look
            r.instrumentLost = true;
        else if (change == kBack)
            r.instrumentFound = true;
    };
    // Each reconnection opens new connections to the MIDI service; a port
    // that keeps going and coming back must not make a storm of them.
    const bool mayConnect = ReconnectGapPassed();
    const QString out = M::MIDI_OUT_STRING, in = M::MIDI_IN_STRING, kbd = M::MIDI_KBD_STRING;
    note(rematch(currentDest, M::MIDI_OUT_NUMBER, out, realDestinations, M::MIDIPORT_OUT_COUNT,
                 M::MIDIPORT_OUT_NAME, MIDI_OUT_OSX_DEACTIVATE, MIDI_OUT_OSX_ACTIVATE, mayConnect),
         true);
    note(rematch(currentSource, M::MIDI_IN_NUMBER, in, realSources, M::MIDIPORT_IN_COUNT, M::MIDIPORT_IN_NAME,
                 MIDI_IN_OSX_DEACTIVATE, MIDI_IN_OSX_ACTIVATE, mayConnect),
         true);
    if (kbd.isEmpty() || kbd.compare(in, Qt::CaseInsensitive) != 0) {
        note(rematch(currentSourceKBD, M::MIDI_KBD_NUMBER, kbd, realSources, M::MIDIPORT_IN_COUNT,
                     M::MIDIPORT_IN_NAME, MIDI_KBD_OSX_DEACTIVATE, MIDI_KBD_OSX_ACTIVATE, mayConnect),
             false);
    }
    // A port that went keeps its name for when it comes back.
    M::MIDI_OUT_STRING = out;
    M::MIDI_IN_STRING = in;
    M::MIDI_KBD_STRING = kbd;
    if (reconnected)
        s_sinceReconnect.start();
    if (r.held)
        followLater(ReconnectGapMs - static_cast<int>(s_sinceReconnect.elapsed()));
    if (r.instrumentFound) {
        r.instrumentLost = false;
        // Switched off, the instrument forgot the edit address it was sent last.
        NRPN_Module::Reset_NRPNs();
    }
    // The port numbers and names the settings keep may have moved.
    SettingsChange::Made();
    return r;
}

void FollowPortChanges() {
    const bool busy = client && client->serviceBusy();
    const bool saidChanged = busy != s_serverBusy;
    s_serverBusy = busy;
    if (PortsChanged() || (client && client->isValid() != s_serviceAnswered) || saidChanged)
        followNow();
    // What the status line says of the server changed while nothing is listed.
    if (saidChanged && client && !client->isValid())
        Connection::instance().PortsFollowed();
}

void MIDI_OUT_OSX_ACTIVATE() {
    MIDI_OUT_OSX_DEACTIVATE();
    const int number = MIDI_Module::MIDI_OUT_NUMBER;
    currentDest = {}; // none wired until the chosen port is found listed
    if (number < 0) {
        // A server that lists nothing is no choice of none: the port the user
        // chose keeps its name for when the server is back.
        if (client && client->isValid())
            MIDI_Module::MIDI_OUT_STRING.clear();
        return;
    }
    Platform::Guarded("choosing the MIDI output", [&] {
        if (number >= static_cast<int>(realDestinations.size()))
            throw std::out_of_range("no MIDI destination " + std::to_string(number + 1));
        currentDest = realDestinations[static_cast<size_t>(number)];
        MIDI_Module::MIDI_OUT_STRING = MIDI_Module::MIDIPORT_OUT_NAME[static_cast<size_t>(number + 1)];
    });
}

void MIDI_IN_OSX_ACTIVATE() {
    MIDI_IN_OSX_DEACTIVATE();
    activateInput(MIDIOSXPortIN ? &MIDIOSXPortIN->port() : nullptr, MIDI_Module::MIDI_IN_NUMBER, realSources,
                  MIDI_Module::MIDIPORT_IN_NAME, currentSource, MIDI_Module::MIDI_IN_STRING,
                  "connecting the MIDI input");
}

void MIDI_KBD_OSX_ACTIVATE() {
    MIDI_KBD_OSX_DEACTIVATE();
    activateInput(MIDIOSXPortKbd ? &MIDIOSXPortKbd->port() : nullptr, MIDI_Module::MIDI_KBD_NUMBER,
                  realSources, MIDI_Module::MIDIPORT_IN_NAME, currentSourceKBD, MIDI_Module::MIDI_KBD_STRING,
                  "connecting the controller keyboard");
}

// Every send names currentDest; closing makes the next one connect anew, to
// the endpoint listed under that name now.
void MIDI_OUT_OSX_DEACTIVATE() {
    if (outport)
        outport->close();
}

void MIDI_IN_OSX_DEACTIVATE() {
    if (MIDIOSXPortIN && currentSource.isValid())
        MIDIOSXPortIN->port().disconnectSource(currentSource);
}

void MIDI_KBD_OSX_DEACTIVATE() {
    if (MIDIOSXPortKbd && currentSourceKBD.isValid())
        MIDIOSXPortKbd->port().disconnectSource(currentSourceKBD);
}

namespace {

// True when the output still lists the destination sent to: a send it did
// not take was then refused for what it carried.
bool destinationListed() {
    if (!client || !client->isValid())
        return false;
    const int count = client->numberOfDestinations();
    for (int i = 0; i < count; ++i) {
        if (client->destination(i).sameAs(currentDest))
            return true;
    }
    return false;
}

// A send the output did not take because the instrument's port (or the MIDI
// server) went before the port follower saw it: the instrument is away from
// now on, as when the follower sees it go. Edits stay in the editor and the
// status line says so; nothing is thrown through the window that sent.
bool goneUnderTheSend() {
    if (destinationListed())
        return false;
    if (!InstrumentPresence::Away) {
        Platform::LogError("MIDI output", "the instrument's port went; what is sent stays in the editor");
        Connection::instance().Gone();
    }
    return true;
}

} // namespace

bool MSBMIDIActionOutSYX(const QByteArray& message) {
    if (!outport)
        return true;
    if (!outport->send(currentDest, message)) {
        if (goneUnderTheSend())
            return false;
        throw std::runtime_error("the MIDI output did not take a message of " +
                                 std::to_string(message.size()) + " bytes");
    }
    if (MidiTraffic::SentSysex)
        MidiTraffic::SentSysex(message);
    return true;
}

void MSBMIDIActionOutCC(int status, int data1, int data2) {
    const int length = MidiStreamParser::messageLength(status & 0xFF);
    if (length == 0)
        throw std::invalid_argument("not a short MIDI message: status " + std::to_string(status));
    QByteArray bytes;
    bytes.append(static_cast<char>(status & 0xFF));
    if (length > 1)
        bytes.append(static_cast<char>(data1 & 0x7F));
    if (length > 2)
        bytes.append(static_cast<char>(data2 & 0x7F));
    if (outport && !outport->send(currentDest, bytes)) {
        if (goneUnderTheSend())
            return;
        throw std::runtime_error("the MIDI output did not take a short message");
    }
    if (outport && MidiTraffic::SentShort)
        MidiTraffic::SentShort(status & 0xFF, length > 1 ? data1 & 0x7F : 0, length > 2 ? data2 & 0x7F : 0);
}

} // namespace MIDI_OSX_Module
