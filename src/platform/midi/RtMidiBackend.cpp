#include "platform/midi/RtMidiBackend.h"

#include "platform/ErrorPolicy.h"
#include "platform/midi/PortNames.h"
#include "platform/midi/ServiceRuns.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#ifdef NQ2SE_HAVE_JACK
#include <jack/jack.h>
#endif

#ifdef Q_OS_LINUX
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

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

// Hands a closed object to the graveyard: one of a JACK run that ended is
// never touched again, not even by its own closePort.
template <class T>
void retire(std::unique_ptr<T> midi, std::vector<std::shared_ptr<void>> keep,
            std::shared_ptr<const ServiceRun> run = nullptr) {
    if (!midi)
        return;
    if (!run || !run->lost()) {
        if constexpr (std::is_same_v<T, RtMidiIn>)
            midi->cancelCallback();
        // A server that does not answer would hold the close up: the port
        // closes with its object once the server answers again.
        if (!run || ServiceRun::Answering())
            midi->closePort();
    }
    ClosedMidiObjects::Retire(std::shared_ptr<void>(std::move(midi)), std::move(keep), std::move(run), true);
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

} // namespace

// The JACK server run a client and its ports are on, and a client of our own
// there without ports (the probe): it lists the ports, tells whether a server
// answers and which run of a program owns a port.
struct RtMidiBackend::JackLink {
    QString clientName;
    std::shared_ptr<const ServiceRun> run; // null while no server answers
#ifdef NQ2SE_HAVE_JACK
    jack_client_t* probe = nullptr;
    // Closes the probe when the last holder lets go: the link's retirement,
    // or a question to the server still running on the questions' thread.
    std::shared_ptr<void> probeOwner;
#endif

    explicit JackLink(QString name) : clientName(std::move(name)) {}
    ~JackLink() {
        drop();
    }
    bool live() const {
        return run && !run->lost();
    }
    // Opens a probe on the server that runs now; false when none answers.
    bool open();
    // Lets go of the run: its probe is closed only while its server runs.
    void drop();
    // The run new RtMidi objects go on; throws while no server runs.
    std::shared_ptr<const ServiceRun> runForNew() const {
        if (!live())
            throw std::runtime_error("the JACK server is not running");
        return run;
    }
};

namespace {

#ifdef NQ2SE_HAVE_JACK
std::atomic<int> g_jackRuns{0};

void onJackShutdown(jack_status_t, const char*, void*) {
    ServiceRun::NoteLoss();
}

// Questions to the JACK server, asked one at a time on a thread of their own:
// the library waits for the server's answer as long as the server takes, and
// a server that is stopping (or stopped) takes seconds or never answers.
// Never destroyed: a question may still wait in the library at the exit.
class ServerQuestions {
public:
    static ServerQuestions& instance() {
        static ServerQuestions* const questions = s_made = new ServerQuestions;
        return *questions;
    }
    // None before the first question.
    static ServerQuestions* made() { return s_made; }
    // The id the server gives the client named client, when it answered
    // within wait; none when it did not, or while an earlier question is
    // still unanswered. The question holds the probe open (holder) until it
    // is answered; the asking thread then lets it go as every retired client
    // is let go (one of a server that went is never closed).
    std::optional<int32_t> ownerOf(jack_client_t* probe, std::shared_ptr<void> holder,
                                   std::shared_ptr<const ServiceRun> run, QByteArray client,
                                   std::chrono::milliseconds wait) {
        letGoAnswered();
        std::shared_future<int32_t> answer;
        {
            std::lock_guard lock(m_mutex);
            if (m_last.valid() && m_last.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                return std::nullopt;
            m_job = std::make_unique<Job>(Job{probe, std::move(client), {std::move(holder), std::move(run)}, {}});
            m_last = m_job->answer.get_future().share();
            answer = m_last;
        }
        m_wake.notify_one();
        if (answer.wait_for(wait) != std::future_status::ready) {
            std::lock_guard lock(m_mutex); // an answer that came meanwhile says so first
            if (answer.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                ServiceRun::NoteAnswering(false);
            return std::nullopt;
        }
        return answer.get();
    }

    // Lets go of the probes of answered questions, before their link retires
    // its own: the library serves one server at a time, and a probe held open
    // keeps it on the old one.
    void letGoAnswered() {
        std::vector<Held> answered;
        {
            std::lock_guard lock(m_mutex);
            answered.swap(m_answered);
        }
        // Most are held by their link too: only the last holder retires one.
        for (Held& h : answered)
            if (h.holder.use_count() == 1)
                ClosedMidiObjects::Retire(std::move(h.holder), {}, std::move(h.run), true);
    }

private:
    struct Held {
        std::shared_ptr<void> holder;
        std::shared_ptr<const ServiceRun> run;
    };
    struct Job {
        jack_client_t* probe;
        QByteArray client;
        Held held;
        std::promise<int32_t> answer;
    };
    ServerQuestions() {
        std::thread([this] { loop(); }).detach();
    }
    [[noreturn]] void loop() {
        for (;;) {
            std::unique_ptr<Job> job;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_job != nullptr; });
                job = std::move(m_job);
            }
            int32_t owner = 0;
            if (char* uuid = jack_get_uuid_for_client_name(job->probe, job->client.constData())) {
                owner = static_cast<int32_t>(std::strtoull(uuid, nullptr, 10) & 0xFFFFFF);
                jack_free(uuid);
            }
            std::lock_guard lock(m_mutex);
            m_answered.push_back(std::move(job->held));
            job->answer.set_value(owner);
            ServiceRun::NoteAnswering(true);
        }
    }
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::unique_ptr<Job> m_job;         // the question not yet taken
    std::shared_future<int32_t> m_last; // the answer to the last question asked
    std::vector<Held> m_answered;       // the probes of answered questions, to let go
    static inline std::atomic<ServerQuestions*> s_made{nullptr};
};
#endif

} // namespace

QByteArray RtMidiBackend::JackServerSocketPath(std::string_view libraryVersion, const char* serverName,
                                               bool promiscuous, unsigned int uid) {
    if (!libraryVersion.starts_with("1.9."))
        return {};
    QByteArray name(serverName ? serverName : "default");
    name.replace('/', '_').replace('\\', '_');
    QByteArray path = "/dev/shm/jack_" + name + '_';
    if (!promiscuous)
        path += QByteArray::number(uid) + '_';
    path += '0';
    // sizeof(sockaddr_un::sun_path): the library cuts a longer one.
    if (path.size() >= 108)
        return {};
    return path;
}

bool RtMidiBackend::JackLink::open() {
    drop();
#ifdef NQ2SE_HAVE_JACK
#ifdef Q_OS_LINUX
    if (getuid() == geteuid()) {
        const QByteArray socket = JackServerSocketPath(jack_get_version_string(), std::getenv("JACK_DEFAULT_SERVER"),
                                                       std::getenv("JACK_PROMISCUOUS_SERVER") != nullptr, getuid());
        struct stat info {};
        if (!socket.isEmpty() && ::lstat(socket.constData(), &info) != 0 && errno == ENOENT)
            return false;
    }
#endif
    jack_status_t status{};
    jack_client_t* client = jack_client_open(clientName.toUtf8().constData(), JackNoStartServer, &status);
    if (!client)
        return false;
    jack_on_info_shutdown(client, &onJackShutdown, nullptr);
    probe = client;
    probeOwner = std::shared_ptr<void>(client, [](void* c) { jack_client_close(static_cast<jack_client_t*>(c)); });
    run = std::make_shared<ServiceRun>(++g_jackRuns);
    return true;
#else
    return false;
#endif
}

void RtMidiBackend::JackLink::drop() {
#ifdef NQ2SE_HAVE_JACK
    // Closed with the ports' objects; a lost probe is libjack's, which frees
    // it at the process's next open.
    if (ServerQuestions* questions = ServerQuestions::made())
        questions->letGoAnswered();
    if (probeOwner)
        ClosedMidiObjects::Retire(std::move(probeOwner), {}, run, true);
    probeOwner.reset();
    probe = nullptr;
#endif
    run.reset();
}

namespace {

using JackLinkPtr = std::shared_ptr<RtMidiBackend::JackLink>;

// An RtMidi object on the run new objects go on (none off JACK). An open that
// found the server gone freed the clients of the run: the object is kept for
// good then, and the call throws.
template <class T>
std::unique_ptr<T> makeOn(const JackLinkPtr& jack, RtMidi::Api api, ErrorTrap* trap,
                          std::shared_ptr<const ServiceRun>& run) {
    run = jack ? jack->runForNew() : nullptr;
    auto midi = makeMidi<T>(api, jack ? jack->clientName : QString(), trap);
    if (run && run->lost()) {
        retire(std::move(midi), {}, run);
        throw std::runtime_error("the JACK server stopped");
    }
    return midi;
}

// Whether the object may still be used: off JACK always, over JACK while its run lasts.
bool usable(const std::shared_ptr<const ServiceRun>& run, const JackLinkPtr& jack) {
    return !jack || (run && run == jack->run && !run->lost());
}

struct InputConnection {
    QString backendName;
    std::shared_ptr<ErrorTrap> trap;
    std::unique_ptr<RtMidiIn> midi;
    std::shared_ptr<const ServiceRun> run;
};

class RtMidiInputPort : public MidiInputPort {
public:
    RtMidiInputPort(RtMidi::Api api, QString clientName, QString portName, JackLinkPtr jack)
        : m_api(api), m_clientName(std::move(clientName)), m_portName(std::move(portName)),
          m_jack(std::move(jack)),
          m_sink(std::make_shared<InputSink>(this, [this](const MidiPacketList& p) { deliver(p); })) {}

    ~RtMidiInputPort() override {
        m_sink->detach();
        for (auto& c : m_connections)
            retire(std::move(c.midi), {c.trap, m_sink}, c.run);
    }

    void connectSource(const MidiEndpoint& source) override {
        if (!source.isValid())
            throw std::runtime_error("no MIDI source");
        // Connections of a server run that ended lead nowhere.
        std::erase_if(m_connections, [&](InputConnection& c) {
            if (usable(c.run, m_jack))
                return false;
            retire(std::move(c.midi), {c.trap, m_sink}, c.run);
            return true;
        });
        for (const auto& c : m_connections) {
            if (c.backendName == source.backendName)
                return;
        }
        InputConnection c{source.backendName, std::make_shared<ErrorTrap>(), nullptr, nullptr};
        c.midi = m_jack ? makeOn<RtMidiIn>(m_jack, m_api, c.trap.get(), c.run)
                        : makeMidi<RtMidiIn>(m_api, m_clientName, c.trap.get());
        try {
            c.midi->ignoreTypes(false, false, false);
            c.midi->setCallback(&InputSink::onMessage, m_sink.get());
            const unsigned int index = findPort(*c.midi, *c.trap, source.backendName);
            c.midi->openPort(index, m_portName.toStdString());
            check(*c.trap);
        } catch (...) {
            retire(std::move(c.midi), {c.trap, m_sink}, c.run);
            throw;
        }
        m_connections.push_back(std::move(c));
    }

    void disconnectSource(const MidiEndpoint& source) override {
        auto it = std::find_if(m_connections.begin(), m_connections.end(),
                               [&](const InputConnection& c) { return c.backendName == source.backendName; });
        if (it == m_connections.end())
            return;
        retire(std::move(it->midi), {it->trap, m_sink}, it->run);
        m_connections.erase(it);
    }

private:
    RtMidi::Api m_api;
    QString m_clientName;
    QString m_portName;
    JackLinkPtr m_jack;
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
    RtMidiOutputPort(RtMidi::Api api, QString clientName, QString portName, JackLinkPtr jack)
        : m_api(api), m_clientName(std::move(clientName)), m_portName(std::move(portName)),
          m_jack(std::move(jack)) {}

    ~RtMidiOutputPort() override { retire(std::move(m_midi), {m_trap}, m_run); }

    bool send(const MidiEndpoint& destination, const QByteArray& bytes) override {
        if (!destination.isValid())
            return true;
        return sendChecked(m_api, bytes, [&] {
            if (m_midi && !usable(m_run, m_jack))
                close(); // its server stopped: the next one needs a connection of its own
            if (!m_midi || m_openName != destination.backendName)
                open(destination.backendName);
            return std::pair{m_midi.get(), m_trap.get()};
        });
    }

    // The port's name stays when its owner goes and comes back, so only this
    // makes the next send connect to the new one.
    void close() override {
        retire(std::move(m_midi), {m_trap}, m_run);
        m_run.reset();
        m_openName.clear();
    }

private:
    void open(const QString& backendName) {
        close();
        m_trap = std::make_shared<ErrorTrap>();
        std::shared_ptr<const ServiceRun> run;
        auto midi = m_jack ? makeOn<RtMidiOut>(m_jack, m_api, m_trap.get(), run)
                           : makeMidi<RtMidiOut>(m_api, m_clientName, m_trap.get());
        try {
            midi->openPort(findPort(*midi, *m_trap, backendName), m_portName.toStdString());
            check(*m_trap);
        } catch (...) {
            retire(std::move(midi), {m_trap}, run);
            throw;
        }
        m_midi = std::move(midi);
        m_run = std::move(run);
        m_openName = backendName;
    }

    RtMidi::Api m_api;
    QString m_clientName;
    QString m_portName;
    JackLinkPtr m_jack;
    std::shared_ptr<ErrorTrap> m_trap;
    std::unique_ptr<RtMidiOut> m_midi;
    std::shared_ptr<const ServiceRun> m_run;
    QString m_openName;
};

class RtMidiVirtualSource : public MidiVirtualSource {
public:
    RtMidiVirtualSource(RtMidi::Api api, const QString& clientName, const QString& name, JackLinkPtr jack)
        : m_api(api), m_jack(std::move(jack)), m_trap(std::make_shared<ErrorTrap>()) {
        m_midi = m_jack ? makeOn<RtMidiOut>(m_jack, api, m_trap.get(), m_run)
                        : makeMidi<RtMidiOut>(api, clientName, m_trap.get());
        m_midi->openVirtualPort(name.toStdString());
        try {
            check(*m_trap);
        } catch (...) {
            retire(std::move(m_midi), {m_trap}, m_run);
            throw;
        }
    }
    ~RtMidiVirtualSource() override { retire(std::move(m_midi), {m_trap}, m_run); }

    bool send(const QByteArray& bytes) override {
        if (!usable(m_run, m_jack)) {
            Platform::LogError("MIDI output", "the JACK server stopped");
            return false;
        }
        return sendChecked(m_api, bytes, [this] { return std::pair{m_midi.get(), m_trap.get()}; });
    }

private:
    RtMidi::Api m_api;
    JackLinkPtr m_jack;
    std::shared_ptr<ErrorTrap> m_trap;
    std::unique_ptr<RtMidiOut> m_midi;
    std::shared_ptr<const ServiceRun> m_run;
};

class RtMidiVirtualDestination : public MidiVirtualDestination {
public:
    RtMidiVirtualDestination(RtMidi::Api api, const QString& clientName, const QString& name,
                             JackLinkPtr jack)
        : m_trap(std::make_shared<ErrorTrap>()),
          m_sink(std::make_shared<InputSink>(this, [this](const MidiPacketList& p) { deliver(p); })) {
        m_midi = jack ? makeOn<RtMidiIn>(jack, api, m_trap.get(), m_run)
                      : makeMidi<RtMidiIn>(api, clientName, m_trap.get());
        try {
            m_midi->ignoreTypes(false, false, false);
            m_midi->setCallback(&InputSink::onMessage, m_sink.get());
            m_midi->openVirtualPort(name.toStdString());
            check(*m_trap);
        } catch (...) {
            m_sink->detach();
            retire(std::move(m_midi), {m_trap, m_sink}, m_run);
            throw;
        }
    }
    ~RtMidiVirtualDestination() override {
        m_sink->detach();
        retire(std::move(m_midi), {m_trap, m_sink}, m_run);
    }

private:
    std::shared_ptr<ErrorTrap> m_trap;
    std::shared_ptr<InputSink> m_sink;
    std::unique_ptr<RtMidiIn> m_midi;
    std::shared_ptr<const ServiceRun> m_run;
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
        // libjack frees every client of the process at an open after its
        // server went; it says so here, on the opening thread, first.
        jack_set_error_function([](const char* text) {
            if (std::strstr(text, "server was closed but clients are still allocated"))
                ServiceRun::NoteLoss();
        });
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

struct RtMidiBackend::Listers {
    ErrorTrap sourceTrap{true, {}};
    ErrorTrap destinationTrap{true, {}};
    std::unique_ptr<RtMidiIn> sources;
    std::unique_ptr<RtMidiOut> destinations;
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

RtMidiBackend::RtMidiBackend(const QString& clientName, RtMidi::Api api) : m_clientName(clientName) {
    for (RtMidi::Api candidate : candidateApis(api)) {
#ifdef NQ2SE_HAVE_JACK
        // Over JACK the probe lists the ports: RtMidi's objects would be two
        // more clients, and one made while no server runs would open one on
        // the next server when asked for its ports.
        if (candidate == RtMidi::UNIX_JACK) {
            silenceJack();
            m_api = candidate;
            m_jack = std::make_shared<JackLink>(clientName);
            m_serviceRunning = m_jack->open();
            return;
        }
#endif
        auto listers = std::make_unique<Listers>();
        try {
            listers->sources = makeMidi<RtMidiIn>(candidate, clientName, &listers->sourceTrap);
            listers->destinations = makeMidi<RtMidiOut>(candidate, clientName, &listers->destinationTrap);
            m_api = candidate;
            m_serviceRunning = true;
            m_listers = std::move(listers);
            return;
        } catch (const std::exception&) {
        }
    }
}

RtMidiBackend::~RtMidiBackend() {
    if (m_listers) {
        retire(std::move(m_listers->sources), {});
        retire(std::move(m_listers->destinations), {});
    }
    m_jack.reset();
}

void RtMidiBackend::FlushClosedPorts() {
    ClosedMidiObjects::DestroyAllBeside();
}

bool RtMidiBackend::isValid() const {
    if (m_api == RtMidi::UNSPECIFIED)
        return false;
    return m_jack ? m_jack->live() : m_serviceRunning;
}

QString RtMidiBackend::apiName() const {
    return isValid() ? QString::fromStdString(RtMidi::getApiDisplayName(m_api)) : QString();
}

// A server that stopped is looked for again at each listing; one that never
// ran at start-up is not (MIDI Setup asks for a start again then).
void RtMidiBackend::followJackServer() {
    if (!m_jack)
        return;
    if (m_jack->run && m_jack->run->lost()) {
        m_jack->drop();
        m_serviceStopped = true;
        Platform::LogError("MIDI", "the JACK server stopped; its ports are looked for until one runs again");
    }
    if (m_serviceStopped && !m_jack->run && m_jack->open()) {
        m_serviceStopped = false;
        Platform::LogError("MIDI", "a JACK server runs again");
    }
}

std::vector<QString> RtMidiBackend::portsOfOthers(bool sources) {
    followJackServer();
    if (!isValid())
        return {};
#ifdef NQ2SE_HAVE_JACK
    if (m_jack) {
        std::vector<QString> names;
        const char** ports = jack_get_ports(m_jack->probe, nullptr, JACK_DEFAULT_MIDI_TYPE,
                                            sources ? JackPortIsOutput : JackPortIsInput);
        for (size_t i = 0; ports && ports[i]; ++i) {
            const QString name = QString::fromUtf8(ports[i]);
            if (!PortNames::IsOwnPort(name, PortNames::Naming::Jack, m_clientName))
                names.push_back(name);
        }
        if (ports)
            jack_free(ports);
        return names;
    }
#endif
    if (sources)
        return othersPorts(*m_listers->sources, m_api, m_clientName);
    return othersPorts(*m_listers->destinations, m_api, m_clientName);
}

int RtMidiBackend::numberOfSources() {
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
    return listed(m_sourceNames[static_cast<size_t>(index)]);
}

MidiEndpoint RtMidiBackend::destination(int index) {
    if (!isValid() || index < 0 || index >= static_cast<int>(m_destinationNames.size()))
        return {};
    return listed(m_destinationNames[static_cast<size_t>(index)]);
}

// RtMidi knows a port by its name alone. A program that quits and starts
// again between two looks at the lists opens ports of the same names, but
// the server gives each client it opens an id of its own: that id, with the
// server's run, tells the two apart.
MidiEndpoint RtMidiBackend::listed(const QString& portName) const {
    MidiEndpoint e = endpointFromPortName(portName, m_api);
#ifdef NQ2SE_HAVE_JACK
    if (m_jack && m_jack->live()) {
        int32_t owner = 0;
        if (jack_port_t* port = jack_port_by_name(m_jack->probe, portName.toUtf8().constData())) {
            const QString shortName = QString::fromUtf8(jack_port_short_name(port));
            const QByteArray client = portName.left(portName.size() - shortName.size() - 1).toUtf8();
            int32_t& known = m_owners[client];
            if (const std::optional<int32_t> answer = ServerQuestions::instance().ownerOf(
                    m_jack->probe, m_jack->probeOwner, m_jack->run, client,
                    std::chrono::milliseconds(kServerAnswerWaitMs)))
                known = *answer;
            owner = known;
        }
        e.uniqueId = static_cast<int32_t>((m_jack->run->number() & 0x7F) << 24) | owner;
    }
#endif
    return e;
}

std::optional<QString> RtMidiBackend::nameOfObject(int32_t) {
    return std::nullopt; // RtMidi names ports only; it knows no connected devices
}

std::unique_ptr<MidiInputPort> RtMidiBackend::createInputPort(const QString& name) {
    return std::make_unique<RtMidiInputPort>(m_api, m_clientName, name, m_jack);
}

std::unique_ptr<MidiOutputPort> RtMidiBackend::createOutputPort(const QString& name) {
    return std::make_unique<RtMidiOutputPort>(m_api, m_clientName, name, m_jack);
}

std::unique_ptr<MidiVirtualSource> RtMidiBackend::createSource(const QString& name) {
    if (!isValid())
        throw std::runtime_error("no MIDI service");
    return std::make_unique<RtMidiVirtualSource>(m_api, m_clientName, name, m_jack);
}

std::unique_ptr<MidiVirtualDestination> RtMidiBackend::createDestination(const QString& name) {
    if (!isValid())
        throw std::runtime_error("no MIDI service");
    return std::make_unique<RtMidiVirtualDestination>(m_api, m_clientName, name, m_jack);
}
