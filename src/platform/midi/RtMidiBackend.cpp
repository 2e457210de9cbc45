/*
 * Lists, opens and publishes MIDI ports through RtMidi. The objects in Listers serve only to list
 * ports; each input connection, output and published endpoint gets an RtMidi object of its own
 * from makeMidi(), with an ErrorTrap that check() reads after calls that may fail. Received bytes
 * go from RtMidi's thread through InputSink::push() to drain() on the owner's thread and on to
 * deliver(). Counting comes first: source() and destination() read the names stored by the last
 * count, and findPort() later turns such a name back into RtMidi's current port number.
 */
#include "platform/midi/RtMidiBackend.h"

#include "platform/ErrorPolicy.h"
#include "platform/midi/PortNames.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <functional>
#include <mutex>
#include <stdexcept>

namespace {

// With an error callback set RtMidi never throws after construction: errors
// land here and check() turns them into exceptions on the calling side.
struct ErrorTrap {
    std::string error;
};

// Warnings are logged and do not count as failures. Any other error replaces the text in the trap,
// so after several in a row check() reports the last one.
void onRtMidiError(RtMidiError::Type type, const std::string& text, void* user) {
    auto* trap = static_cast<ErrorTrap*>(user);
    if (type == RtMidiError::WARNING || type == RtMidiError::DEBUG_WARNING) {
        Platform::LogError("MIDI", text.c_str());
        return;
    }
    trap->error = text;
}

void check(ErrorTrap& trap) {
    if (trap.error.empty())
        return;
    const std::string error = std::move(trap.error);
    trap.error.clear();
    throw std::runtime_error(error);
}

template <class T> std::unique_ptr<T> makeMidi(RtMidi::Api api, const QString& clientName, ErrorTrap* trap) {
    auto midi = std::make_unique<T>(api, clientName.toStdString()); // throws when the API is unusable
    // RtMidi keeps this raw pointer, so the trap has to stay at its address for as long as the
    // object lives.
    midi->setErrorCallback(&onRtMidiError, trap);
    return midi;
}

unsigned int findPort(RtMidi& midi, ErrorTrap& trap, const QString& backendName) {
    const unsigned int count = midi.getPortCount();
    for (unsigned int i = 0; i < count; ++i) {
        // RtMidi's port numbers shift as ports come and go, so the number is looked up by full
        // name just before opening. Of two ports with the same name the first is taken.
        if (QString::fromStdString(midi.getPortName(i)) == backendName)
            return i;
    }
    check(trap);
    throw std::runtime_error("MIDI port \"" + backendName.toStdString() + "\" is not there");
}

// Takes packets on RtMidi's thread and hands them, in order and batched, to
// the GUI thread. The owner detaches it before it goes; events already posted
// die with the owner, which is their context object.
class InputSink {
public:
    InputSink(QObject* owner, std::function<void(const MidiPacketList&)> deliver)
        : m_owner(owner), m_deliver(std::move(deliver)) {}

    static void onMessage(double, std::vector<unsigned char>* message, void* user) {
        if (message && !message->empty())
            static_cast<InputSink*>(user)->push(*message);
    }

    void detach() {
        // push() holds the same mutex, so once this returns no further event is posted to the
        // owner.
        std::lock_guard lock(m_mutex);
        m_owner = nullptr;
    }

private:
    void push(const std::vector<unsigned char>& bytes) {
        std::lock_guard lock(m_mutex);
        if (!m_owner)
            return;
        m_pending.push_back(
            {QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())),
             0});
        // One event serves a whole batch: if three packets arrive before the GUI thread gets to
        // drain(), the first posts the event, the other two only join m_pending, and the handler
        // gets a list of three.
        if (!m_posted) {
            m_posted = true;
            QMetaObject::invokeMethod(
                m_owner, [this] { drain(); }, Qt::QueuedConnection);
        }
    }

    void drain() {
        MidiPacketList packets;
        {
            // The swap and the flag change under one lock: a packet pushed afterwards finds
            // m_posted false and posts its own event, so none is left waiting. The handler runs
            // after the lock is released and does not hold up RtMidi's thread.
            std::lock_guard lock(m_mutex);
            packets.swap(m_pending);
            m_posted = false;
        }
        Platform::Guarded("MIDI input", [&] { m_deliver(packets); });
    }

    std::mutex m_mutex;
    QObject* m_owner;
    std::function<void(const MidiPacketList&)> m_deliver;
    MidiPacketList m_pending;
    bool m_posted = false;
};

struct InputConnection {
    QString backendName;
    // On the heap, so that the address given to RtMidi stays the same when the connection is moved
    // into the vector.
    std::unique_ptr<ErrorTrap> trap;
    std::unique_ptr<RtMidiIn> midi;
};

class RtMidiInputPort : public MidiInputPort {
public:
    RtMidiInputPort(RtMidi::Api api, QString clientName, QString portName)
        : m_api(api), m_clientName(std::move(clientName)), m_portName(std::move(portName)),
          m_sink(std::make_shared<InputSink>(this, [this](const MidiPacketList& p) { deliver(p); })) {}

    ~RtMidiInputPort() override {
        // Detached first, so that packets still arriving are dropped while the ports close. The
        // sink has to outlive the connections, whose callbacks hold a raw pointer to it.
        m_sink->detach();
        m_connections.clear(); // each object closes its port and stops its thread
    }

    void connectSource(const MidiEndpoint& source) override {
        if (!source.isValid())
            throw std::runtime_error("no MIDI source");
        for (const auto& c : m_connections) {
            if (c.backendName == source.backendName)
                return;
        }
        InputConnection c{source.backendName, std::make_unique<ErrorTrap>(), nullptr};
        c.midi = makeMidi<RtMidiIn>(m_api, m_clientName, c.trap.get());
        // RtMidi leaves out SysEx, timing and active sensing unless told otherwise.
        c.midi->ignoreTypes(false, false, false);
        // Set before the port opens, so that the first messages go to the callback and not into
        // RtMidi's own queue.
        c.midi->setCallback(&InputSink::onMessage, m_sink.get());
        const unsigned int index = findPort(*c.midi, *c.trap, source.backendName);
        c.midi->openPort(index, m_portName.toStdString());
        check(*c.trap);
        // Stored only once the port is open: when a step above throws, c is destroyed on the way
        // out and the list stays as it was.
        m_connections.push_back(std::move(c));
    }

    void disconnectSource(const MidiEndpoint& source) override {
        std::erase_if(m_connections, [&](const InputConnection& c) { return c.backendName == source.backendName; });
    }

private:
    RtMidi::Api m_api;
    QString m_clientName;
    QString m_portName;
    std::shared_ptr<InputSink> m_sink;
    std::vector<InputConnection> m_connections;
};

// Sends bytes on the output that output() opens; false after a log line when
// the backend refused or failed.
template <class Output> bool sendChecked(const QByteArray& bytes, Output&& output) {
    if (bytes.isEmpty())
        return true;
    try {
        // Called inside the try, so a failure to find or open the port is logged and returned as
        // false, like a failed send.
        auto [midi, trap] = output();
        midi->sendMessage(reinterpret_cast<const unsigned char*>(bytes.constData()),
                          static_cast<size_t>(bytes.size()));
        check(*trap);
    } catch (const std::exception& e) {
        Platform::LogError("MIDI output", e);
        return false;
    }
    return true;
}

class RtMidiOutputPort : public MidiOutputPort {
public:
    RtMidiOutputPort(RtMidi::Api api, QString clientName, QString portName)
        : m_api(api), m_clientName(std::move(clientName)), m_portName(std::move(portName)) {}

    bool send(const MidiEndpoint& destination, const QByteArray& bytes) override {
        if (!destination.isValid())
            return true;
        return sendChecked(bytes, [&] {
            // The connection is kept between sends to the same name. After a failed open m_midi is
            // null, so the next send tries again.
            if (!m_midi || m_openName != destination.backendName)
                open(destination.backendName);
            return std::pair{m_midi.get(), m_trap.get()};
        });
    }

    // The port's name stays when its owner goes and comes back, so only this
    // makes the next send connect to the new one.
    void close() override {
        m_midi.reset();
        m_openName.clear();
    }

private:
    void open(const QString& backendName) {
        // The old output still points at the old trap, so it has to go before the trap is
        // replaced.
        close();
        m_trap = std::make_unique<ErrorTrap>();
        auto midi = makeMidi<RtMidiOut>(m_api, m_clientName, m_trap.get());
        midi->openPort(findPort(*midi, *m_trap, backendName), m_portName.toStdString());
        check(*m_trap);
        m_midi = std::move(midi);
        m_openName = backendName;
    }

    RtMidi::Api m_api;
    QString m_clientName;
    QString m_portName;
    std::unique_ptr<ErrorTrap> m_trap;
    std::unique_ptr<RtMidiOut> m_midi;
    QString m_openName;
};

class RtMidiVirtualSource : public MidiVirtualSource {
public:
    RtMidiVirtualSource(RtMidi::Api api, const QString& clientName, const QString& name)
        : m_trap(std::make_unique<ErrorTrap>()) {
        m_midi = makeMidi<RtMidiOut>(api, clientName, m_trap.get());
        m_midi->openVirtualPort(name.toStdString());
        check(*m_trap);
    }

    bool send(const QByteArray& bytes) override {
        return sendChecked(bytes, [this] { return std::pair{m_midi.get(), m_trap.get()}; });
    }

private:
    std::unique_ptr<ErrorTrap> m_trap;
    std::unique_ptr<RtMidiOut> m_midi;
};

class RtMidiVirtualDestination : public MidiVirtualDestination {
public:
    RtMidiVirtualDestination(RtMidi::Api api, const QString& clientName, const QString& name)
        : m_trap(std::make_unique<ErrorTrap>()),
          m_sink(std::make_shared<InputSink>(this, [this](const MidiPacketList& p) { deliver(p); })) {
        m_midi = makeMidi<RtMidiIn>(api, clientName, m_trap.get());
        m_midi->ignoreTypes(false, false, false);
        m_midi->setCallback(&InputSink::onMessage, m_sink.get());
        m_midi->openVirtualPort(name.toStdString());
        check(*m_trap);
    }
    ~RtMidiVirtualDestination() override {
        m_sink->detach();
        m_midi.reset();
    }

private:
    std::unique_ptr<ErrorTrap> m_trap;
    std::shared_ptr<InputSink> m_sink;
    // Declared last: if the constructor throws, the destructor above does not run and the members
    // go in reverse order, so the input is gone before the sink and the trap it points at.
    std::unique_ptr<RtMidiIn> m_midi;
};

std::vector<RtMidi::Api> candidateApis(RtMidi::Api requested) {
    std::vector<RtMidi::Api> compiled;
    RtMidi::getCompiledApi(compiled);
    std::vector<RtMidi::Api> wanted;
    if (requested != RtMidi::UNSPECIFIED)
        wanted = {requested};
    else {
#if defined(Q_OS_MACOS)
        wanted = {RtMidi::MACOSX_CORE};
#elif defined(Q_OS_WIN)
        wanted = {RtMidi::WINDOWS_MM};
#else
        // RtMidi itself tries only the first API it was built with; JACK is
        // ours (JackBackend). Without the sequencer device ALSA would only
        // fail noisily.
        if (QFile::exists(QStringLiteral("/dev/snd/seq")))
            wanted = {RtMidi::LINUX_ALSA};
#endif
    }
    // Applies to a requested API too: asking for JACK, or for one this RtMidi was built without,
    // gives an empty list, and the backend then stays invalid.
    std::erase_if(wanted, [&](RtMidi::Api a) {
        return a == RtMidi::UNIX_JACK || std::find(compiled.begin(), compiled.end(), a) == compiled.end();
    });
    return wanted;
}

PortNames::Naming namingOf(RtMidi::Api api) {
    switch (api) {
    case RtMidi::MACOSX_CORE:
        return PortNames::Naming::CoreMidi;
    case RtMidi::WINDOWS_MM:
        return PortNames::Naming::WinMM;
    default:
        return PortNames::Naming::Alsa;
    }
}

// The client part becomes the model and the rest the name, so the display
// name model:name is the port's own name without its session numbers.
MidiEndpoint endpointFromPortName(const QString& portName, RtMidi::Api api) {
    // For ALSA, "Synth:Out 24:0" gives model "Synth" and name "Out", while backendName keeps the
    // full text because findPort() compares against it. uniqueId stays 0, so backendName alone
    // tells these endpoints apart.
    MidiEndpoint e;
    e.backendName = portName;
    const PortNames::Split split = PortNames::SplitName(portName, namingOf(api));
    e.model = split.client;
    e.name = split.port;
    return e;
}

// The ports of others: the ports we open for our connections are endpoints
// too on ALSA, and are never an instrument.
std::vector<QString> othersPorts(RtMidi& midi, RtMidi::Api api, const QString& clientName) {
    std::vector<QString> names;
    const unsigned int count = midi.getPortCount();
    for (unsigned int i = 0; i < count; ++i) {
        const QString name = QString::fromStdString(midi.getPortName(i));
        // RtMidi returns an empty name for a port number that is no longer valid, as when a port
        // went away after the count. Because ports are left out here, a position in this list is
        // not RtMidi's port number.
        if (!name.isEmpty() && !PortNames::IsOwnPort(name, namingOf(api), clientName))
            names.push_back(name);
    }
    return names;
}

} // namespace

// These objects open no port. The traps are declared first so that they outlive the objects
// pointing at them.
struct RtMidiBackend::Listers {
    ErrorTrap sourceTrap;
    ErrorTrap destinationTrap;
    std::unique_ptr<RtMidiIn> sources;
    std::unique_ptr<RtMidiOut> destinations;
};

RtMidiBackend::RtMidiBackend(const QString& clientName, RtMidi::Api api) : m_clientName(clientName) {
    for (RtMidi::Api candidate : candidateApis(api)) {
        auto listers = std::make_unique<Listers>();
        try {
            listers->sources = makeMidi<RtMidiIn>(candidate, clientName, &listers->sourceTrap);
            listers->destinations = makeMidi<RtMidiOut>(candidate, clientName, &listers->destinationTrap);
            // Reached only when both objects could be made, so a set m_listers also means that
            // m_api is the API in use. When no candidate gets this far, m_listers stays null and
            // isValid() is false.
            m_api = candidate;
            m_listers = std::move(listers);
            return;
        } catch (const std::exception&) {
        }
    }
}

// Defined here because destroying the unique_ptr needs the full Listers type, which the header
// only declares.
RtMidiBackend::~RtMidiBackend() = default;

bool RtMidiBackend::isValid() const {
    return m_listers != nullptr;
}

QString RtMidiBackend::apiName() const {
    return isValid() ? QString::fromStdString(RtMidi::getApiDisplayName(m_api)) : QString();
}

std::vector<QString> RtMidiBackend::portsOfOthers(bool sources) {
    if (!isValid())
        return {};
    if (sources)
        return othersPorts(*m_listers->sources, m_api, m_clientName);
    return othersPorts(*m_listers->destinations, m_api, m_clientName);
}

int RtMidiBackend::numberOfSources() {
    // Takes a fresh snapshot that source() reads by index, so an index keeps its meaning until the
    // next count. Before the first count the list is empty and source() returns an invalid
    // endpoint.
    m_sourceNames = portsOfOthers(true);
    return static_cast<int>(m_sourceNames.size());
}

int RtMidiBackend::numberOfDestinations() {
    m_destinationNames = portsOfOthers(false);
    return static_cast<int>(m_destinationNames.size());
}

MidiEndpoint RtMidiBackend::source(int index) {
    if (!isValid() || index < 0 || index >= static_cast<int>(m_sourceNames.size()))
        return {};
    return endpointFromPortName(m_sourceNames[static_cast<size_t>(index)], m_api);
}

MidiEndpoint RtMidiBackend::destination(int index) {
    if (!isValid() || index < 0 || index >= static_cast<int>(m_destinationNames.size()))
        return {};
    return endpointFromPortName(m_destinationNames[static_cast<size_t>(index)], m_api);
}

std::optional<QString> RtMidiBackend::nameOfObject(int32_t) {
    return std::nullopt; // RtMidi names ports only; it knows no connected devices
}

std::unique_ptr<MidiInputPort> RtMidiBackend::createInputPort(const QString& name) {
    // Nothing is opened yet: the RtMidi object is made in connectSource(), so an invalid client
    // can create a port too.
    return std::make_unique<RtMidiInputPort>(m_api, m_clientName, name);
}

std::unique_ptr<MidiOutputPort> RtMidiBackend::createOutputPort(const QString& name) {
    return std::make_unique<RtMidiOutputPort>(m_api, m_clientName, name);
}

std::unique_ptr<MidiVirtualSource> RtMidiBackend::createSource(const QString& name) {
    // The endpoint is published in the constructor, so unlike for the ports above the service has
    // to be there now.
    if (!isValid())
        throw std::runtime_error("no MIDI service");
    return std::make_unique<RtMidiVirtualSource>(m_api, m_clientName, name);
}

std::unique_ptr<MidiVirtualDestination> RtMidiBackend::createDestination(const QString& name) {
    if (!isValid())
        throw std::runtime_error("no MIDI service");
    return std::make_unique<RtMidiVirtualDestination>(m_api, m_clientName, name);
}
