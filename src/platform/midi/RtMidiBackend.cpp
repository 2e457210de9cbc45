#include "platform/midi/RtMidiBackend.h"

#include "platform/ErrorPolicy.h"
#include "platform/midi/PortNames.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <thread>

#ifdef NQ2SE_HAVE_JACK
#include <jack/jack.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

// With an error callback set RtMidi never throws after construction: errors
// land here and check() turns them into exceptions on the calling side.
struct ErrorTrap {
    bool quiet = false; // listers poll while no server runs: their warnings are noise
    std::string error;
};

void onRtMidiError(RtMidiError::Type type, const std::string& text, void* user) {
    auto* trap = static_cast<ErrorTrap*>(user);
    if (type == RtMidiError::WARNING || type == RtMidiError::DEBUG_WARNING) {
        if (!trap->quiet)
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
    midi->setErrorCallback(&onRtMidiError, trap);
    return midi;
}

unsigned int findPort(RtMidi& midi, ErrorTrap& trap, const QString& backendName) {
    const unsigned int count = midi.getPortCount();
    for (unsigned int i = 0; i < count; ++i) {
        if (QString::fromStdString(midi.getPortName(i)) == backendName)
            return i;
    }
    check(trap);
    throw std::runtime_error("MIDI port \"" + backendName.toStdString() + "\" is not there");
}

// RtMidi's JACK output frees its buffer before it closes its client, so
// destroying an object right after closing its port can crash its process
// thread. Closed objects wait here two JACK periods before they go.
struct ClosedPort {
    std::shared_ptr<void> midi;              // RtMidiIn or RtMidiOut (RtMidi's own destructor is not public)
    std::vector<std::shared_ptr<void>> keep; // what RtMidi's callbacks may still touch
    Clock::time_point due;
};
constexpr auto kCloseGrace = std::chrono::milliseconds(50);
std::mutex g_closedMutex;
std::vector<ClosedPort> g_closed;

void destroyClosed(bool waitForAll) {
    std::vector<ClosedPort> gone;
    {
        std::lock_guard lock(g_closedMutex);
        if (g_closed.empty())
            return;
        const auto now = Clock::now();
        if (waitForAll) {
            const auto last = std::max_element(g_closed.begin(), g_closed.end(), [](auto& a, auto& b) {
                                  return a.due < b.due;
                              })->due;
            if (last > now)
                std::this_thread::sleep_for(last - now);
            gone.swap(g_closed);
        } else {
            auto firstKept = std::stable_partition(g_closed.begin(), g_closed.end(),
                                                   [now](const ClosedPort& c) { return c.due <= now; });
            std::move(g_closed.begin(), firstKept, std::back_inserter(gone));
            g_closed.erase(g_closed.begin(), firstKept);
        }
    }
    gone.clear(); // outside the lock: destructors talk to the MIDI service
}

struct FlushAtExit {
    ~FlushAtExit() { destroyClosed(true); }
} g_flushAtExit;

template <class T> void retire(std::unique_ptr<T> midi, std::vector<std::shared_ptr<void>> keep) {
    if (!midi)
        return;
    if constexpr (std::is_same_v<T, RtMidiIn>)
        midi->cancelCallback();
    midi->closePort();
    {
        std::lock_guard lock(g_closedMutex);
        g_closed.push_back(
            {std::shared_ptr<void>(std::move(midi)), std::move(keep), Clock::now() + kCloseGrace});
    }
    if (auto* app = QCoreApplication::instance())
        QTimer::singleShot(kCloseGrace + std::chrono::milliseconds(10), app, [] { destroyClosed(false); });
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
        if (!m_posted) {
            m_posted = true;
            QMetaObject::invokeMethod(
                m_owner, [this] { drain(); }, Qt::QueuedConnection);
        }
    }

    void drain() {
        MidiPacketList packets;
        {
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
    std::shared_ptr<ErrorTrap> trap;
    std::unique_ptr<RtMidiIn> midi;
};

class RtMidiInputPort : public MidiInputPort {
public:
    RtMidiInputPort(RtMidi::Api api, QString clientName, QString portName)
        : m_api(api), m_clientName(std::move(clientName)), m_portName(std::move(portName)),
          m_sink(std::make_shared<InputSink>(this, [this](const MidiPacketList& p) { deliver(p); })) {}

    ~RtMidiInputPort() override {
        m_sink->detach();
        for (auto& c : m_connections)
            retire(std::move(c.midi), {c.trap, m_sink});
    }

    void connectSource(const MidiEndpoint& source) override {
        if (!source.isValid())
            throw std::runtime_error("no MIDI source");
        for (const auto& c : m_connections) {
            if (c.backendName == source.backendName)
                return;
        }
        InputConnection c{source.backendName, std::make_shared<ErrorTrap>(), nullptr};
        c.midi = makeMidi<RtMidiIn>(m_api, m_clientName, c.trap.get());
        try {
            c.midi->ignoreTypes(false, false, false);
            c.midi->setCallback(&InputSink::onMessage, m_sink.get());
            const unsigned int index = findPort(*c.midi, *c.trap, source.backendName);
            c.midi->openPort(index, m_portName.toStdString());
            check(*c.trap);
        } catch (...) {
            retire(std::move(c.midi), {c.trap, m_sink});
            throw;
        }
        m_connections.push_back(std::move(c));
    }

    void disconnectSource(const MidiEndpoint& source) override {
        auto it = std::find_if(m_connections.begin(), m_connections.end(),
                               [&](const InputConnection& c) { return c.backendName == source.backendName; });
        if (it == m_connections.end())
            return;
        retire(std::move(it->midi), {it->trap, m_sink});
        m_connections.erase(it);
    }

private:
    RtMidi::Api m_api;
    QString m_clientName;
    QString m_portName;
    std::shared_ptr<InputSink> m_sink;
    std::vector<InputConnection> m_connections;
};

bool refusedAsTooLong(RtMidi::Api api, const QByteArray& bytes) {
    if (api != RtMidi::UNIX_JACK || bytes.size() <= RtMidiBackend::kJackMaxMessage)
        return false;
    const std::string text = "message of " + std::to_string(bytes.size()) +
                             " bytes refused: JACK carries at most " +
                             std::to_string(RtMidiBackend::kJackMaxMessage);
    Platform::LogError("MIDI output", text.c_str());
    return true;
}

// Sends bytes on the output that output() opens; false after a log line when
// the backend refused or failed.
template <class Output> bool sendChecked(RtMidi::Api api, const QByteArray& bytes, Output&& output) {
    if (bytes.isEmpty())
        return true;
    if (refusedAsTooLong(api, bytes))
        return false;
    try {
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

    ~RtMidiOutputPort() override { retire(std::move(m_midi), {m_trap}); }

    bool send(const MidiEndpoint& destination, const QByteArray& bytes) override {
        if (!destination.isValid())
            return true;
        return sendChecked(m_api, bytes, [&] {
            if (!m_midi || m_openName != destination.backendName)
                open(destination.backendName);
            return std::pair{m_midi.get(), m_trap.get()};
        });
    }

    // The port's name stays when its owner goes and comes back, so only this
    // makes the next send connect to the new one.
    void close() override {
        retire(std::move(m_midi), {m_trap});
        m_openName.clear();
    }

private:
    void open(const QString& backendName) {
        retire(std::move(m_midi), {m_trap});
        m_openName.clear();
        m_trap = std::make_shared<ErrorTrap>();
        auto midi = makeMidi<RtMidiOut>(m_api, m_clientName, m_trap.get());
        try {
            midi->openPort(findPort(*midi, *m_trap, backendName), m_portName.toStdString());
            check(*m_trap);
        } catch (...) {
            retire(std::move(midi), {m_trap});
            throw;
        }
        m_midi = std::move(midi);
        m_openName = backendName;
    }

    RtMidi::Api m_api;
    QString m_clientName;
    QString m_portName;
    std::shared_ptr<ErrorTrap> m_trap;
    std::unique_ptr<RtMidiOut> m_midi;
    QString m_openName;
};

class RtMidiVirtualSource : public MidiVirtualSource {
public:
    RtMidiVirtualSource(RtMidi::Api api, const QString& clientName, const QString& name)
        : m_api(api), m_trap(std::make_shared<ErrorTrap>()) {
        m_midi = makeMidi<RtMidiOut>(api, clientName, m_trap.get());
        m_midi->openVirtualPort(name.toStdString());
        try {
            check(*m_trap);
        } catch (...) {
            retire(std::move(m_midi), {m_trap});
            throw;
        }
    }
    ~RtMidiVirtualSource() override { retire(std::move(m_midi), {m_trap}); }

    bool send(const QByteArray& bytes) override {
        return sendChecked(m_api, bytes, [this] { return std::pair{m_midi.get(), m_trap.get()}; });
    }

private:
    RtMidi::Api m_api;
    std::shared_ptr<ErrorTrap> m_trap;
    std::unique_ptr<RtMidiOut> m_midi;
};

class RtMidiVirtualDestination : public MidiVirtualDestination {
public:
    RtMidiVirtualDestination(RtMidi::Api api, const QString& clientName, const QString& name)
        : m_trap(std::make_shared<ErrorTrap>()),
          m_sink(std::make_shared<InputSink>(this, [this](const MidiPacketList& p) { deliver(p); })) {
        m_midi = makeMidi<RtMidiIn>(api, clientName, m_trap.get());
        try {
            m_midi->ignoreTypes(false, false, false);
            m_midi->setCallback(&InputSink::onMessage, m_sink.get());
            m_midi->openVirtualPort(name.toStdString());
            check(*m_trap);
        } catch (...) {
            m_sink->detach();
            retire(std::move(m_midi), {m_trap, m_sink});
            throw;
        }
    }
    ~RtMidiVirtualDestination() override {
        m_sink->detach();
        retire(std::move(m_midi), {m_trap, m_sink});
    }

private:
    std::shared_ptr<ErrorTrap> m_trap;
    std::shared_ptr<InputSink> m_sink;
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
        // RtMidi itself tries only the first API it was built with. Without the
        // sequencer device ALSA would only fail noisily.
        if (QFile::exists(QStringLiteral("/dev/snd/seq")))
            wanted.push_back(RtMidi::LINUX_ALSA);
        wanted.push_back(RtMidi::UNIX_JACK);
#endif
    }
    std::erase_if(wanted, [&](RtMidi::Api a) {
        return std::find(compiled.begin(), compiled.end(), a) == compiled.end();
    });
    return wanted;
}

void silenceJack() {
#ifdef NQ2SE_HAVE_JACK
    // libjack prints a line each time it finds no server; listing ports while
    // none runs is normal here.
    static std::once_flag once;
    std::call_once(once, [] {
        jack_set_error_function([](const char*) {});
        jack_set_info_function([](const char*) {});
    });
#endif
}

PortNames::Naming namingOf(RtMidi::Api api) {
    switch (api) {
    case RtMidi::MACOSX_CORE:
        return PortNames::Naming::CoreMidi;
    case RtMidi::LINUX_ALSA:
        return PortNames::Naming::Alsa;
    case RtMidi::WINDOWS_MM:
        return PortNames::Naming::WinMM;
    default:
        return PortNames::Naming::Jack;
    }
}

// The client part becomes the model and the rest the name, so the display
// name model:name is the port's own name without its session numbers.
MidiEndpoint endpointFromPortName(const QString& portName, RtMidi::Api api) {
    MidiEndpoint e;
    e.backendName = portName;
    const PortNames::Split split = PortNames::SplitName(portName, namingOf(api));
    e.model = split.client;
    e.name = split.port;
    return e;
}

} // namespace

// A client of our own on the JACK server, without ports: it tells whether a
// server answers and which run of a program owns a port.
struct RtMidiBackend::JackProbe {
#ifdef NQ2SE_HAVE_JACK
    jack_client_t* client = nullptr;
    explicit JackProbe(const QString& clientName) {
        jack_status_t status{};
        client = jack_client_open(clientName.toUtf8().constData(), JackNoStartServer, &status);
    }
    ~JackProbe() {
        if (client)
            jack_client_close(client);
    }
    // RtMidi knows a port by its name alone. A program that quits and starts
    // again between two looks at the lists opens ports of the same names, but
    // the server gives each client it opens an id of its own: that id tells
    // the two runs apart. 0 when it cannot be told.
    int32_t instanceOf(const QString& portName) const {
        if (!client)
            return 0;
        jack_port_t* port = jack_port_by_name(client, portName.toUtf8().constData());
        if (!port)
            return 0;
        const QString shortName = QString::fromUtf8(jack_port_short_name(port));
        const QByteArray owner = portName.left(portName.size() - shortName.size() - 1).toUtf8();
        char* uuid = jack_get_uuid_for_client_name(client, owner.constData());
        if (!uuid)
            return 0;
        const unsigned long long id = std::strtoull(uuid, nullptr, 10);
        jack_free(uuid);
        return static_cast<int32_t>(id & 0x7FFFFFFF);
    }
#else
    explicit JackProbe(const QString&) {}
    int32_t instanceOf(const QString&) const {
        return 0;
    }
#endif
    bool answers() const {
#ifdef NQ2SE_HAVE_JACK
        return client != nullptr;
#else
        return true;
#endif
    }
};

struct RtMidiBackend::Listers {
    ErrorTrap sourceTrap{true, {}};
    ErrorTrap destinationTrap{true, {}};
    std::unique_ptr<RtMidiIn> sources;
    std::unique_ptr<RtMidiOut> destinations;
    // Full names of the ports listed last, our own left out.
    std::vector<QString> sourceNames;
    std::vector<QString> destinationNames;
};

namespace {

// The ports of others: the ports we open for our connections are endpoints
// too on ALSA and JACK, and are never an instrument.
std::vector<QString> othersPorts(RtMidi& midi, RtMidi::Api api, const QString& clientName) {
    std::vector<QString> names;
    const unsigned int count = midi.getPortCount();
    for (unsigned int i = 0; i < count; ++i) {
        const QString name = QString::fromStdString(midi.getPortName(i));
        if (!name.isEmpty() && !PortNames::IsOwnPort(name, namingOf(api), clientName))
            names.push_back(name);
    }
    return names;
}

} // namespace

RtMidiBackend::RtMidiBackend(const QString& clientName, RtMidi::Api api)
    : m_clientName(clientName), m_listers(std::make_unique<Listers>()) {
    for (RtMidi::Api candidate : candidateApis(api)) {
        if (candidate == RtMidi::UNIX_JACK)
            silenceJack();
        try {
            m_listers->sources = makeMidi<RtMidiIn>(candidate, clientName, &m_listers->sourceTrap);
            m_listers->destinations = makeMidi<RtMidiOut>(candidate, clientName, &m_listers->destinationTrap);
            m_api = candidate;
            // RtMidi's JACK objects construct without a server and then list
            // nothing: that is no MIDI service, and MIDI Setup says so.
            if (candidate == RtMidi::UNIX_JACK)
                m_jack = std::make_unique<JackProbe>(clientName);
            m_serviceRunning = !m_jack || m_jack->answers();
            return;
        } catch (const std::exception&) {
            m_listers->sources.reset();
            m_listers->destinations.reset();
        }
    }
}

RtMidiBackend::~RtMidiBackend() {
    retire(std::move(m_listers->sources), {});
    retire(std::move(m_listers->destinations), {});
    destroyClosed(true);
    m_jack.reset();
}

void RtMidiBackend::FlushClosedPorts() {
    destroyClosed(true);
}

QString RtMidiBackend::apiName() const {
    return isValid() ? QString::fromStdString(RtMidi::getApiDisplayName(m_api)) : QString();
}

int RtMidiBackend::numberOfSources() {
    if (!isValid())
        return 0;
    m_listers->sourceNames = othersPorts(*m_listers->sources, m_api, m_clientName);
    return static_cast<int>(m_listers->sourceNames.size());
}

int RtMidiBackend::numberOfDestinations() {
    if (!isValid())
        return 0;
    m_listers->destinationNames = othersPorts(*m_listers->destinations, m_api, m_clientName);
    return static_cast<int>(m_listers->destinationNames.size());
}

MidiEndpoint RtMidiBackend::source(int index) {
    const auto& names = m_listers->sourceNames;
    if (!isValid() || index < 0 || index >= static_cast<int>(names.size()))
        return {};
    return listed(names[static_cast<size_t>(index)]);
}

MidiEndpoint RtMidiBackend::destination(int index) {
    const auto& names = m_listers->destinationNames;
    if (!isValid() || index < 0 || index >= static_cast<int>(names.size()))
        return {};
    return listed(names[static_cast<size_t>(index)]);
}

MidiEndpoint RtMidiBackend::listed(const QString& portName) const {
    MidiEndpoint e = endpointFromPortName(portName, m_api);
    if (m_jack)
        e.uniqueId = m_jack->instanceOf(portName);
    return e;
}

std::optional<QString> RtMidiBackend::nameOfObject(int32_t) {
    return std::nullopt; // RtMidi names ports only; it knows no connected devices
}

std::unique_ptr<MidiInputPort> RtMidiBackend::createInputPort(const QString& name) {
    return std::make_unique<RtMidiInputPort>(m_api, m_clientName, name);
}

std::unique_ptr<MidiOutputPort> RtMidiBackend::createOutputPort(const QString& name) {
    return std::make_unique<RtMidiOutputPort>(m_api, m_clientName, name);
}

std::unique_ptr<MidiVirtualSource> RtMidiBackend::createSource(const QString& name) {
    if (!isValid())
        throw std::runtime_error("no MIDI service");
    return std::make_unique<RtMidiVirtualSource>(m_api, m_clientName, name);
}

std::unique_ptr<MidiVirtualDestination> RtMidiBackend::createDestination(const QString& name) {
    if (!isValid())
        throw std::runtime_error("no MIDI service");
    return std::make_unique<RtMidiVirtualDestination>(m_api, m_clientName, name);
}
