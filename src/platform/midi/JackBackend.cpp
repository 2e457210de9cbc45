#include "platform/midi/JackBackend.h"

#ifdef NQ2SE_HAVE_JACK

#include "platform/ErrorPolicy.h"
#include "platform/ShutDown.h"
#include "platform/midi/JackRing.h"
#include "platform/midi/PortNames.h"

#include <QSocketNotifier>

#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kSlots = 32;            // ports of ours at once, in one client
constexpr size_t kRingBytes = 1 << 20; // each way
// Bytes a send may leave waiting on the window's side (for its connection,
// or for room in the ring) before the output refuses more.
constexpr size_t kPendingLimit = 8 << 20;

using JackRing::Record;

// Whether jackd2's server socket is there; socket empty: the one of the
// server JACK_DEFAULT_SERVER names.
bool jack2SocketThere(const std::string& socketGiven) {
    const std::string socket =
        !socketGiven.empty() ? socketGiven
                             : JackBackend::Jack2Socket(std::getenv("JACK_DEFAULT_SERVER"), ::getuid(),
                                                        std::getenv("JACK_PROMISCUOUS_SERVER") != nullptr);
    struct stat held {};
    return ::stat(socket.c_str(), &held) == 0 || errno != ENOENT;
}

// Whether the look for a server is spared (JackBackend::SparesLook).
bool jack2ServerAbsent(bool socketThere, bool slowLookDue) {
#if defined(__linux__)
    if (socketThere || slowLookDue)
        return false;
    static const std::string version = [] {
        const char* v = jack_get_version_string();
        return std::string(v != nullptr ? v : "");
    }();
    static const std::array<int, 4> numbers = [] {
        std::array<int, 4> n{-1, -1, -1, -1};
        jack_get_version(&n[0], &n[1], &n[2], &n[3]);
        return n;
    }();
    return JackBackend::SparesLook(version.c_str(), numbers.data(), socketThere, slowLookDue);
#else
    (void)socketThere;
    (void)slowLookDue;
    return false;
#endif
}

std::atomic<int> g_leftOpen{0};
std::atomic<int32_t> g_lastId{0};
// Clients a quit went on from while they close (JackBackend::EndClosesAtQuit).
// Never destroyed: a process that ends without the quit's last step (an exit
// from anywhere) leaves them to their threads, which may still run then.
std::mutex g_closingMutex;
std::vector<std::shared_ptr<JackBackend::Session>>& closingAtQuit() {
    static auto* closing = new std::vector<std::shared_ptr<JackBackend::Session>>;
    return *closing;
}
// Clients whose server went, never closed: a close of one can wait for ever
// in libjack, under the lock its opens take too. Each is kept, unused, to the
// end of the process with its session, the argument of its callbacks, which
// libjack may still call: no notification ever reaches a freed session.
struct LostClient {
    jack_client_t* client;
    std::shared_ptr<JackBackend::Session> session;
};
std::mutex g_lostMutex;
// Never destroyed: a worker left to the end of the process may still come to it.
std::vector<LostClient>& lostClients() {
    static auto* clients = new std::vector<LostClient>;
    return *clients;
}
// What one client's notifications are given, owned by its session. The
// shutdown only sets lost and writes to wakeFd (what a signal handler may
// do, as jack.h asks): the worker's pipe, a copy of its end that stays open
// as long as the client may still call.
struct CallbackTarget {
    JackBackend::Session* session;
    std::atomic<bool> lost{false};
    int wakeFd = -1;
};
static_assert(std::atomic<bool>::is_always_lock_free, "set in the shutdown callback");
// One client session at a time: a process holds one backend, and a backend
// made after another opens its client only once the one before has closed
// (one left to finish after a held server answers again, say), a bounded
// time: a client that opens while another of the process closes can take
// that one's cycle signal, and the server never wakes it.
std::mutex g_sessionMutex;
bool g_backendHeld = false;
// Never destroyed: a worker left to the end of the process may still read it.
std::weak_ptr<JackBackend::Session>& g_sessionBefore = *new std::weak_ptr<JackBackend::Session>;
constexpr auto kCloseBeforeOpenWait = std::chrono::seconds(5);

void silenceLibrary() {
    // libjack prints a line for each open that finds no server, and looking
    // for one is what the backend does while none runs.
    static std::once_flag once;
    std::call_once(once, [] {
        jack_set_error_function([](const char*) {});
        jack_set_info_function([](const char*) {});
    });
}

MidiEndpoint endpointOf(const std::string& fullName, int32_t id) {
    MidiEndpoint e;
    e.backendName = QString::fromStdString(fullName);
    const PortNames::Split split = PortNames::SplitName(e.backendName, PortNames::Naming::Jack);
    e.model = split.client;
    e.name = split.port;
    e.uniqueId = id;
    return e;
}

// A pipe whose ends neither block nor pass to a program started from here.
bool openPipe(int& readEnd, int& writeEnd) {
    int fds[2];
    if (::pipe(fds) != 0)
        return false;
    for (int fd : fds) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    readEnd = fds[0];
    writeEnd = fds[1];
    return true;
}

// The library's threads are started from this one and keep its mask. A
// signal that lands on its process thread (a child process ending, a quit
// by signal) ends that thread's wait for its cycle with an error, and the
// thread stops processing for good: the server's whole graph then waits for
// it every cycle. Other threads take the signals; a write to a server that
// went fails instead of ending the process. Faults stay unblocked.
void blockAsynchronousSignals() {
    sigset_t set;
    sigfillset(&set);
    for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT})
        sigdelset(&set, fault);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

} // namespace

struct JackBackend::Session {
    enum class State { Sought, Running, Stopped };
    enum class Job { Register, Unregister, Connect, Disconnect };
    struct Task {
        Job job;
        int slot;
        std::string other;
    };
    struct Known {
        std::string name;
        unsigned long flags = 0;
        int32_t id = 0;
        bool mine = false;
    };
    struct SlotState {
        bool used = false;
        bool input = false;
        bool published = false; // an endpoint of ours others connect to
        bool registered = false;
        std::string shortName;
        std::string fullName;
        std::set<std::string> peers; // the ports it is connected to now
    };
    struct Result {
        int slot;
        std::string other;
        bool connected;
    };

    explicit Session(const QString& name);
    ~Session();

    // ---- the worker thread
    void run();
    bool open();
    void clientLost();
    void step(OpenStep moment);
    void sleepUntilWoken(std::chrono::milliseconds bound);
    void runTask(const Task& task);
    void closeClient(jack_client_t* client);
    void letGoOfLost(jack_client_t* client);
    void waitForCycles(int count, std::chrono::milliseconds bound);

    // ---- the server's threads
    static int onProcess(jack_nframes_t frames, void* arg);
    static void onRegistration(jack_port_id_t id, int registered, void* arg);
    static void onConnect(jack_port_id_t a, jack_port_id_t b, int connected, void* arg);
    static void onRename(jack_port_id_t id, const char* oldName, const char* newName, void* arg);
    static void onShutdown(jack_status_t code, const char* reason, void* arg);
    void process(jack_nframes_t frames);
    Known knownOf(jack_client_t* client, jack_port_t* port) const;

    // ---- any thread
    void wakeWindow();
    void wakeWorker();
    void ask(Task task);

    // ---- the window's thread
    void drain();
    void flush();
    static void finish(std::shared_ptr<Session> session);
    static void awaitEnd(std::shared_ptr<Session> session, std::chrono::milliseconds bound);
    State state() const;
    int addPort(const QString& name, bool input, bool published, std::function<void(const MidiPacketList&)> deliver);
    void removePort(int slot);
    bool waitForRegistration(int slot, std::chrono::milliseconds bound);
    std::vector<MidiEndpoint> listed(bool sources);
    bool listedDestination(const std::string& name);
    bool queue(int slot, const QByteArray& bytes);
    bool refused(const QByteArray& bytes) const;
    void forgetConnections();
    bool dropPending(size_t slot);
    void forgetSlot(size_t slot);

    const QString clientName;
    const std::string clientNameUtf8;
    int wakeRead = -1;
    int wakeWrite = -1;
    // Wakes the worker: written by the window, by a task asked, and through
    // a copy of its end by the server's shutdown.
    int workerRead = -1;
    int workerWrite = -1;
    jack_ringbuffer_t* const in;
    jack_ringbuffer_t* const out;
    std::thread worker; // holds the session till it ends
    std::weak_ptr<Session> self;
    std::weak_ptr<Session> before; // the session of the backend before, set before the worker starts
    std::function<void(OpenStep)> atStep; // set before the worker starts
    std::string socketPath;               // likewise
    Clock::time_point lastRealLook = Clock::now();              // the worker's
    std::vector<std::unique_ptr<CallbackTarget>> clientTargets; // one for each client it opened

    // Shared with the process callback: no lock there.
    struct Slot {
        std::atomic<jack_port_t*> port{nullptr};
        std::atomic<bool> input{false};
        std::atomic<uint16_t> generation{0};
    };
    std::array<Slot, kSlots> portSlots;
    std::atomic<jack_client_t*> client{nullptr};
    std::atomic<bool> wakePending{false};
    std::atomic<bool> outputWaiting{false};
    std::atomic<uint64_t> cycles{0};
    std::atomic<uint32_t> inputLost{0};
    std::atomic<uint32_t> largestEvent{kMaxMessage};
    // The notifications' target of the client held or being opened (the
    // worker's): its shutdown sets lost there, and the worker clears the
    // lists and lets go of the client.
    CallbackTarget* heldTarget = nullptr;
    bool lost() const { return heldTarget && heldTarget->lost.load(); }

    // Guarded by mutex: the worker, the server's notifications, the window.
    mutable std::mutex mutex;
    std::condition_variable workerNews;
    State current = State::Sought;
    bool firstLookDone = false;
    // The server's socket is there and the server has not taken the client
    // yet: its open runs, or it refused it (the name of a run of ours that
    // ended may still be held there).
    bool serverBusy = false;
    bool stopAsked = false;
    bool workerEnded = false;
    bool listsChanged = false;
    bool stateChanged = false;
    std::deque<Task> tasks;
    std::map<jack_port_t*, Known> ports; // the server's MIDI ports
    std::array<SlotState, kSlots> slotStates;
    std::vector<Result> results;

    // The window's thread only.
    std::unique_ptr<QSocketNotifier> notifier;
    std::function<void()> changeHandler;
    std::array<std::function<void(const MidiPacketList&)>, kSlots> readers;
    std::array<std::deque<QByteArray>, kSlots> pending;
    std::array<std::string, kSlots> targets;         // an output's destination
    std::array<std::set<std::string>, kSlots> wanted; // an input's sources
    std::array<bool, kSlots> connecting{};
    size_t pendingBytes = 0;
    State seen = State::Sought;
    bool soughtTold = false; // the construction went on without a server
};

bool JackBackend::SparesLook(const char* version, const int numbers[4], bool socketThere, bool slowLookDue) {
    const bool jack2 = version != nullptr && std::strncmp(version, "1.9.", 4) == 0 &&
                       std::strspn(version, "0123456789.") == std::strlen(version) && numbers[0] == 0 &&
                       numbers[1] == 0 && numbers[2] == 0 && numbers[3] == 0;
    return jack2 && !socketThere && !slowLookDue;
}

std::string JackBackend::Jack2Socket(const char* serverName, unsigned userId, bool shared) {
    const std::string server = serverName != nullptr && *serverName != 0 ? serverName : "default";
    return "/dev/shm/jack_" + server + (shared ? std::string() : "_" + std::to_string(userId)) + "_0";
}

JackBackend::Session::Session(const QString& name)
    : clientName(name), clientNameUtf8(name.toStdString()), in(jack_ringbuffer_create(kRingBytes)),
      out(jack_ringbuffer_create(kRingBytes)) {
    if (!openPipe(workerRead, workerWrite))
        throw std::runtime_error("no pipe for the JACK client's thread");
    if (openPipe(wakeRead, wakeWrite)) {
        notifier = std::make_unique<QSocketNotifier>(wakeRead, QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(),
                         [this] { Platform::Guarded("MIDI input", [this] { drain(); }); });
    }
}

JackBackend::Session::~Session() {
    // Its thread's own hold may be the last, or a hold the thread outlived.
    if (worker.joinable()) {
        if (worker.get_id() == std::this_thread::get_id())
            worker.detach();
        else
            worker.join();
    }
    jack_ringbuffer_free(in);
    jack_ringbuffer_free(out);
    if (wakeRead >= 0)
        ::close(wakeRead);
    if (wakeWrite >= 0)
        ::close(wakeWrite);
    ::close(workerRead);
    ::close(workerWrite);
}

// ---- the worker thread -----------------------------------------------------

void JackBackend::Session::run() {
    blockAsynchronousSignals();
    jack_client_t* held = nullptr;
    Clock::time_point nextLook = Clock::now();
    std::unique_lock lock(mutex);
    while (!stopAsked) {
        if (held && lost()) {
            lock.unlock();
            clientLost();
            letGoOfLost(held);
            held = nullptr;
            lock.lock();
            nextLook = Clock::now() + std::chrono::milliseconds(kLookAgainMs);
            continue;
        }
        if (!tasks.empty()) {
            const Task task = tasks.front();
            tasks.pop_front();
            lock.unlock();
            runTask(task);
            lock.lock();
            continue;
        }
        if (!held && Clock::now() >= nextLook) {
            lock.unlock();
            const bool found = open();
            lock.lock();
            if (found)
                held = client.load();
            else
                nextLook = Clock::now() + std::chrono::milliseconds(kLookAgainMs);
            firstLookDone = true;
            workerNews.notify_all();
            continue;
        }
        const Clock::time_point wakeAt = nextLook;
        lock.unlock();
        const auto untilWake = std::chrono::duration_cast<std::chrono::milliseconds>(wakeAt - Clock::now());
        sleepUntilWoken(held ? std::chrono::milliseconds(-1)
                             : std::max(untilWake, std::chrono::milliseconds(50)));
        lock.lock();
    }
    lock.unlock();
    if (held && lost()) {
        letGoOfLost(held);
    } else if (held) {
        // What was sent last leaves before the ports close.
        if (jack_ringbuffer_read_space(out) > 0)
            waitForCycles(2, 100ms);
        closeClient(held);
    }
    lock.lock();
    workerEnded = true;
    workerNews.notify_all();
}

// Until a byte comes through the worker's pipe, or for bound (for ever when negative).
void JackBackend::Session::sleepUntilWoken(std::chrono::milliseconds bound) {
    pollfd fd{workerRead, POLLIN, 0};
    ::poll(&fd, 1, bound.count() < 0 ? -1 : static_cast<int>(bound.count()));
    char scratch[64];
    while (::read(workerRead, scratch, sizeof scratch) > 0) {
    }
}

// The server went with the client held: nothing of it is listed any more.
void JackBackend::Session::clientLost() {
    for (Slot& slot : portSlots)
        slot.port = nullptr;
    {
        std::lock_guard lock(mutex);
        current = State::Stopped;
        ports.clear();
        for (SlotState& state : slotStates) {
            state.registered = false;
            state.fullName.clear();
            state.peers.clear();
        }
        listsChanged = stateChanged = true;
        workerNews.notify_all();
    }
    wakeWindow();
}

void JackBackend::Session::step(OpenStep moment) {
    if (atStep)
        atStep(moment);
}

bool JackBackend::Session::open() {
    const bool slowLookDue = Clock::now() - lastRealLook >= std::chrono::milliseconds(kSlowLookMs);
    const bool socketThere = jack2SocketThere(socketPath);
    if (jack2ServerAbsent(socketThere, slowLookDue))
        return false;
    lastRealLook = Clock::now();
    const auto busy = [this](bool is) {
        {
            std::lock_guard lock(mutex);
            if (serverBusy == is)
                return;
            serverBusy = is;
            stateChanged = true;
        }
        wakeWindow();
    };
    if (socketThere)
        busy(true); // found: it has only not answered yet
    step(OpenStep::Opening);
    if (const std::shared_ptr<Session> previous = before.lock()) {
        std::unique_lock lock(previous->mutex);
        previous->workerNews.wait_for(lock, kCloseBeforeOpenWait, [&] { return previous->workerEnded; });
    }
    jack_status_t status{};
    jack_client_t* c = jack_client_open(clientNameUtf8.c_str(), JackNoStartServer, &status);
    if (!c) {
        // A server that answered and refused still runs; one that took no connection went.
        busy(socketThere && (status & JackServerFailed) == 0);
        return false;
    }
    busy(false);
    client = c;
    step(OpenStep::Opened);
    CallbackTarget* target = clientTargets.emplace_back(new CallbackTarget{this}).get();
    target->wakeFd = ::fcntl(workerWrite, F_DUPFD_CLOEXEC, 0);
    // The session outlives its client's last call: it goes only once the
    // client's close returned, and never after it let go of a lost one.
    jack_set_process_callback(c, &onProcess, this);
    jack_set_port_registration_callback(c, &onRegistration, target);
    jack_set_port_connect_callback(c, &onConnect, target);
    jack_set_port_rename_callback(c, &onRename, target);
    jack_on_info_shutdown(c, &onShutdown, target);
    heldTarget = target;

    std::vector<int> ours;
    {
        std::lock_guard lock(mutex);
        for (int i = 0; i < kSlots; ++i)
            if (slotStates[static_cast<size_t>(i)].used)
                ours.push_back(i);
    }
    for (int slot : ours)
        runTask({Job::Register, slot, {}});
    step(OpenStep::PortsRegistered);
    if (jack_activate(c) != 0) {
        Platform::LogError("MIDI", "the JACK server did not take the client's activation");
        // One whose server went meanwhile is let go, not closed: its close can
        // wait for ever under the lock the next open takes.
        if (lost() || !jack2SocketThere(socketPath)) {
            letGoOfLost(c);
        } else {
            closeClient(c);
        }
        return false;
    }
    // From here the server's callbacks run, its shutdown too: a server that
    // goes before the client is running is noticed like one that goes later.
    step(OpenStep::Activated);
    std::map<jack_port_t*, Known> found;
    if (const char** names = jack_get_ports(c, nullptr, JACK_DEFAULT_MIDI_TYPE, 0)) {
        for (size_t i = 0; names[i]; ++i)
            if (jack_port_t* port = jack_port_by_name(c, names[i]))
                found.emplace(port, knownOf(c, port));
        jack_free(names);
    }
    step(OpenStep::Listed);
    {
        std::lock_guard lock(mutex);
        if (lost())
            return true; // the worker lets go of it at once
        // A port the notifications brought meanwhile is kept with its id.
        for (auto& [port, known] : found)
            ports.emplace(port, std::move(known));
        current = State::Running;
        listsChanged = stateChanged = true;
    }
    wakeWindow();
    return true;
}

void JackBackend::Session::runTask(const Task& task) {
    jack_client_t* c = client.load();
    const auto slot = static_cast<size_t>(task.slot);
    switch (task.job) {
    case Job::Register: {
        if (!c)
            return;
        std::string name;
        bool input = false;
        {
            std::lock_guard lock(mutex);
            if (!slotStates[slot].used || slotStates[slot].registered)
                return;
            name = slotStates[slot].shortName;
            input = slotStates[slot].input;
        }
        jack_port_t* port =
            jack_port_register(c, name.c_str(), JACK_DEFAULT_MIDI_TYPE, input ? JackPortIsInput : JackPortIsOutput, 0);
        if (!port) {
            Platform::LogError("MIDI", ("the JACK server did not take the port \"" + name + "\"").c_str());
            return;
        }
        portSlots[slot].input = input;
        portSlots[slot].generation.fetch_add(1);
        portSlots[slot].port = port;
        {
            std::lock_guard lock(mutex);
            slotStates[slot].registered = true;
            slotStates[slot].fullName = jack_port_name(port);
            workerNews.notify_all();
        }
        wakeWindow();
        return;
    }
    case Job::Unregister: {
        jack_port_t* port = portSlots[slot].port.exchange(nullptr);
        if (port && c) {
            waitForCycles(1, 100ms); // the process callback lets go of it
            jack_port_unregister(c, port);
        }
        std::lock_guard lock(mutex);
        slotStates[slot] = {};
        return;
    }
    case Job::Connect:
    case Job::Disconnect: {
        std::string ours;
        bool input = false;
        {
            std::lock_guard lock(mutex);
            ours = slotStates[slot].fullName;
            input = slotStates[slot].input;
        }
        const bool connect = task.job == Job::Connect;
        bool done = false;
        if (c && !ours.empty()) {
            const char* from = input ? task.other.c_str() : ours.c_str();
            const char* to = input ? ours.c_str() : task.other.c_str();
            if (connect) {
                const int r = jack_connect(c, from, to);
                done = r == 0 || r == EEXIST;
            } else {
                // What this output was sent last reaches the port first.
                if (!input && jack_ringbuffer_read_space(out) > 0)
                    waitForCycles(2, 100ms);
                done = jack_disconnect(c, from, to) == 0;
            }
        }
        {
            std::lock_guard lock(mutex);
            if (connect && done)
                slotStates[slot].peers.insert(task.other);
            else if (!connect)
                slotStates[slot].peers.erase(task.other);
            if (connect)
                results.push_back({task.slot, task.other, done});
        }
        wakeWindow();
        return;
    }
    }
}

void JackBackend::Session::closeClient(jack_client_t* c) {
    if (!c)
        return;
    for (Slot& s : portSlots)
        s.port = nullptr;
    // A client whose server went waits in no answer: its close only lets go
    // of what the library holds for it. No callback runs after it.
    jack_client_close(c);
    client = nullptr;
    // No callback comes after the close: its copy of the pipe's end goes.
    if (heldTarget && heldTarget->wakeFd >= 0) {
        ::close(heldTarget->wakeFd);
        heldTarget->wakeFd = -1;
    }
    heldTarget = nullptr;
}

// The client of a server that went is not closed: libjack's close of it can
// wait for ever, under the lock every open of the process takes, and no server
// would be found again. It is kept with its session to the end of the process.
void JackBackend::Session::letGoOfLost(jack_client_t* c) {
    for (Slot& s : portSlots)
        s.port = nullptr;
    client = nullptr;
    if (const std::shared_ptr<Session> kept = self.lock()) {
        std::lock_guard lock(g_lostMutex);
        lostClients().push_back({c, kept});
    }
    heldTarget = nullptr; // the next client's shutdown is its own; this one's may still come
    step(OpenStep::LostLetGo);
}

void JackBackend::Session::waitForCycles(int count, std::chrono::milliseconds bound) {
    const uint64_t until = cycles.load() + static_cast<uint64_t>(count);
    const Clock::time_point deadline = Clock::now() + bound;
    while (cycles.load() < until && Clock::now() < deadline)
        std::this_thread::sleep_for(2ms);
}

// ---- the server's threads --------------------------------------------------

int JackBackend::Session::onProcess(jack_nframes_t frames, void* arg) {
    static_cast<Session*>(arg)->process(frames);
    return 0;
}

// No lock, no allocation, no call that waits: bytes in from our inputs go to
// the input ring, bytes from the output ring go out through our outputs as
// far as this period's buffers hold them.
void JackBackend::Session::process(jack_nframes_t frames) {
    std::array<void*, kSlots> buffers{};
    std::array<void*, kSlots> outputs{};
    bool received = false;
    for (size_t i = 0; i < kSlots; ++i) {
        jack_port_t* port = portSlots[i].port.load(std::memory_order_acquire);
        if (!port)
            continue;
        void* buffer = jack_port_get_buffer(port, frames);
        if (!buffer)
            continue;
        // The server ordered the cycle of the client before us with ours.
        JackRing::TakeOver(buffer);
        buffers[i] = buffer;
        if (!portSlots[i].input.load(std::memory_order_relaxed)) {
            jack_midi_clear_buffer(buffer);
            largestEvent.store(static_cast<uint32_t>(jack_midi_max_event_size(buffer)), std::memory_order_relaxed);
            outputs[i] = buffer;
            continue;
        }
        const uint16_t generation = portSlots[i].generation.load(std::memory_order_relaxed);
        const jack_nframes_t count = jack_midi_get_event_count(buffer);
        for (jack_nframes_t k = 0; k < count; ++k) {
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, buffer, k) != 0 || event.size == 0)
                continue;
            const Record record{static_cast<uint16_t>(i), generation, static_cast<uint32_t>(event.size)};
            if (JackRing::Write(in, record, reinterpret_cast<const char*>(event.buffer)))
                received = true;
            else
                inputLost.fetch_add(1, std::memory_order_relaxed);
        }
    }
    bool sent = false;
    Record record{};
    while (JackRing::Peek(out, record)) {
        void* buffer = record.slot < kSlots ? outputs[record.slot] : nullptr;
        if (!buffer || portSlots[record.slot].generation.load(std::memory_order_relaxed) != record.generation) {
            JackRing::Skip(out, sizeof record + record.size); // its port went
            continue;
        }
        jack_midi_data_t* data = jack_midi_event_reserve(buffer, 0, record.size);
        if (!data) {
            if (jack_midi_get_event_count(buffer) == 0) // too long for any period: refused before
                JackRing::Skip(out, sizeof record + record.size);
            break; // the rest waits for the next period, in order
        }
        JackRing::Skip(out, sizeof record);
        JackRing::Read(out, reinterpret_cast<char*>(data), record.size);
        sent = true;
    }
    for (void* buffer : buffers)
        if (buffer)
            JackRing::HandOn(buffer); // to the client after us in the server's graph
    cycles.fetch_add(1, std::memory_order_release);
    if (received || (sent && outputWaiting.exchange(false)))
        wakeWindow();
}

JackBackend::Session::Known JackBackend::Session::knownOf(jack_client_t* c, jack_port_t* port) const {
    Known k;
    k.name = jack_port_name(port);
    k.flags = static_cast<unsigned long>(jack_port_flags(port));
    k.id = ++g_lastId;
    k.mine = jack_port_is_mine(c, port) != 0;
    return k;
}

void JackBackend::Session::onRegistration(jack_port_id_t id, int registered, void* arg) {
    Session* s = static_cast<CallbackTarget*>(arg)->session;
    jack_client_t* c = s->client.load();
    jack_port_t* port = c ? jack_port_by_id(c, id) : nullptr;
    if (!port)
        return;
    if (registered) {
        const char* type = jack_port_type(port);
        if (!type || std::strcmp(type, JACK_DEFAULT_MIDI_TYPE) != 0)
            return;
        Known known = s->knownOf(c, port);
        std::lock_guard lock(s->mutex);
        s->ports[port] = std::move(known);
        s->listsChanged = true;
    } else {
        std::lock_guard lock(s->mutex);
        const auto it = s->ports.find(port);
        if (it == s->ports.end())
            return;
        for (SlotState& state : s->slotStates)
            state.peers.erase(it->second.name);
        s->ports.erase(it);
        s->listsChanged = true;
    }
    s->wakeWindow();
}

void JackBackend::Session::onConnect(jack_port_id_t a, jack_port_id_t b, int connected, void* arg) {
    Session* s = static_cast<CallbackTarget*>(arg)->session;
    jack_client_t* c = s->client.load();
    if (!c)
        return;
    jack_port_t* pa = jack_port_by_id(c, a);
    jack_port_t* pb = jack_port_by_id(c, b);
    if (!pa || !pb)
        return;
    {
        std::lock_guard lock(s->mutex);
        for (auto [ours, other] : {std::pair{pa, pb}, std::pair{pb, pa}}) {
            for (size_t i = 0; i < kSlots; ++i) {
                if (s->portSlots[i].port.load() != ours)
                    continue;
                const auto known = s->ports.find(other);
                const std::string name = known != s->ports.end() ? known->second.name : jack_port_name(other);
                if (connected)
                    s->slotStates[i].peers.insert(name);
                else
                    s->slotStates[i].peers.erase(name);
            }
        }
    }
    s->wakeWindow();
}

void JackBackend::Session::onRename(jack_port_id_t id, const char*, const char* newName, void* arg) {
    Session* s = static_cast<CallbackTarget*>(arg)->session;
    jack_client_t* c = s->client.load();
    jack_port_t* port = c ? jack_port_by_id(c, id) : nullptr;
    if (!port || !newName)
        return;
    {
        std::lock_guard lock(s->mutex);
        const auto it = s->ports.find(port);
        if (it == s->ports.end())
            return;
        it->second.name = newName;
        s->listsChanged = true;
    }
    s->wakeWindow();
}

// Only what a signal handler may do, as jack.h asks: a flag and a write. The
// worker empties the port slots and the lists.
void JackBackend::Session::onShutdown(jack_status_t, const char*, void* arg) {
    auto* target = static_cast<CallbackTarget*>(arg);
    target->lost.store(true);
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(target->wakeFd, &byte, 1);
}

// ---- any thread ------------------------------------------------------------

void JackBackend::Session::wakeWindow() {
    if (wakeWrite >= 0 && !wakePending.exchange(true)) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = ::write(wakeWrite, &byte, 1);
    }
}

void JackBackend::Session::wakeWorker() {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(workerWrite, &byte, 1);
}

void JackBackend::Session::ask(Task task) {
    {
        std::lock_guard lock(mutex);
        tasks.push_back(std::move(task));
    }
    wakeWorker();
}

// ---- the window's thread ---------------------------------------------------

void JackBackend::Session::drain() {
    // A handler may let go of the last port or client: this lives to the end.
    const std::shared_ptr<Session> pin = self.lock();
    if (!pin)
        return;
    char scratch[64];
    while (::read(wakeRead, scratch, sizeof scratch) > 0) {
    }
    wakePending = false;

    std::array<MidiPacketList, kSlots> received;
    Record record{};
    while (JackRing::Peek(in, record)) {
        JackRing::Skip(in, sizeof record);
        QByteArray bytes(static_cast<qsizetype>(record.size), Qt::Uninitialized);
        JackRing::Read(in, bytes.data(), record.size);
        if (record.slot < kSlots && portSlots[record.slot].generation.load() == record.generation)
            received[record.slot].push_back({std::move(bytes), 0});
    }
    if (const uint32_t lost = inputLost.exchange(0))
        Platform::LogError("MIDI input",
                           (std::to_string(lost) + " messages lost: the window did not take them in time").c_str());

    std::vector<Result> done;
    bool changed = false;
    State now;
    {
        std::lock_guard lock(mutex);
        done.swap(results);
        changed = listsChanged || stateChanged;
        listsChanged = stateChanged = false;
        now = current;
    }
    if (now != seen) {
        if (now == State::Stopped)
            Platform::LogError("MIDI", "the JACK server stopped; its ports are looked for until one runs again");
        else if (now == State::Running && seen == State::Stopped)
            Platform::LogNote("MIDI", "a JACK server runs again");
        else if (now == State::Running && soughtTold)
            Platform::LogNote("MIDI", "a JACK server answered; working with it");
        if (now != State::Running)
            forgetConnections();
        else
            soughtTold = false;
        seen = now;
    }
    for (const Result& r : done) {
        const auto slot = static_cast<size_t>(r.slot);
        if (targets[slot] == r.other)
            connecting[slot] = false;
        if (!r.connected) {
            Platform::LogError("MIDI", ("the JACK server did not connect \"" + r.other + "\"").c_str());
            if (targets[slot] == r.other && dropPending(slot))
                Platform::LogError("MIDI output", "what waited for that connection is dropped");
        }
    }
    flush();

    for (size_t i = 0; i < kSlots; ++i) {
        const auto reader = readers[i]; // the handler may close its own port
        if (!received[i].empty() && reader)
            Platform::Guarded("MIDI input", [&] { reader(received[i]); });
    }
    if (changed && changeHandler) {
        const auto handler = changeHandler;
        handler();
    }
}

// Moves what waits into the output ring, port by port in order, once its
// port is there and connected; asks for the connection it waits for.
void JackBackend::Session::flush() {
    bool waiting = false;
    for (size_t i = 0; i < kSlots; ++i) {
        if (pending[i].empty())
            continue;
        bool ready = false;
        bool registered = false;
        {
            std::lock_guard lock(mutex);
            const SlotState& s = slotStates[i];
            registered = s.registered;
            ready = s.registered && (s.published || s.peers.count(targets[i]) > 0);
        }
        if (!ready) {
            if (registered && !slotStates[i].published && !targets[i].empty() && !connecting[i]) {
                connecting[i] = true;
                ask({Job::Connect, static_cast<int>(i), targets[i]});
            }
            continue;
        }
        const uint16_t generation = portSlots[i].generation.load();
        while (!pending[i].empty()) {
            const QByteArray& bytes = pending[i].front();
            const Record record{static_cast<uint16_t>(i), generation, static_cast<uint32_t>(bytes.size())};
            if (!JackRing::Write(out, record, bytes.constData()))
                break;
            pendingBytes -= static_cast<size_t>(bytes.size());
            pending[i].pop_front();
        }
        waiting = waiting || !pending[i].empty();
    }
    if (waiting)
        outputWaiting = true;
}

// A server that went took every connection along.
void JackBackend::Session::forgetConnections() {
    for (size_t i = 0; i < kSlots; ++i)
        forgetSlot(i);
}

// Whether anything waited to go out through the slot (it is dropped).
bool JackBackend::Session::dropPending(size_t slot) {
    for (const QByteArray& b : pending[slot])
        pendingBytes -= static_cast<size_t>(b.size());
    const bool dropped = !pending[slot].empty();
    pending[slot].clear();
    return dropped;
}

void JackBackend::Session::forgetSlot(size_t slot) {
    dropPending(slot);
    targets[slot].clear();
    wanted[slot].clear();
    connecting[slot] = false;
}

void JackBackend::Session::finish(std::shared_ptr<Session> session) {
    Session* s = session.get();
    if (s->notifier) {
        s->notifier->setEnabled(false);
        s->notifier.release()->deleteLater(); // this may run inside its own signal
    }
    s->changeHandler = nullptr;
    {
        std::lock_guard lock(s->mutex);
        s->stopAsked = true;
    }
    s->wakeWorker();
    if (Platform::ShutDown::Began()) {
        // The quit goes on while the client closes; its end waits for the
        // close only as long as the quit's bound leaves (EndClosesAtQuit).
        std::lock_guard lock(g_closingMutex);
        closingAtQuit().push_back(std::move(session));
        return;
    }
    awaitEnd(std::move(session), std::chrono::milliseconds(kCloseWaitMs));
}

void JackBackend::Session::awaitEnd(std::shared_ptr<Session> session, std::chrono::milliseconds bound) {
    Session* s = session.get();
    std::unique_lock lock(s->mutex);
    const bool ended = s->workerNews.wait_for(lock, bound, [s] { return s->workerEnded; });
    lock.unlock();
    if (ended) {
        s->worker.join();
        return; // the last of the session goes with this
    }
    // The server does not answer: the client is left as it is, and its
    // thread keeps the session till its close ends, if ever.
    s->worker.detach();
    ++g_leftOpen;
    Platform::LogError("MIDI", "the JACK server did not answer the close in time; its client is left open");
}

JackBackend::Session::State JackBackend::Session::state() const {
    std::lock_guard lock(mutex);
    return current;
}

int JackBackend::Session::addPort(const QString& name, bool input, bool published,
                                  std::function<void(const MidiPacketList&)> deliver) {
    int slot = -1;
    {
        std::lock_guard lock(mutex);
        for (int i = 0; i < kSlots && slot < 0; ++i)
            if (!slotStates[static_cast<size_t>(i)].used)
                slot = i;
        if (slot < 0)
            throw std::runtime_error("too many MIDI ports in one JACK client");
        // Port names are unique within a client: a second one of a name gets a number.
        std::string unique = name.toStdString();
        for (int n = 2;; ++n) {
            bool taken = false;
            for (const SlotState& s : slotStates)
                taken = taken || (s.used && s.shortName == unique);
            if (!taken)
                break;
            unique = name.toStdString() + ' ' + std::to_string(n);
        }
        SlotState& s = slotStates[static_cast<size_t>(slot)];
        s = {};
        s.used = true;
        s.input = input;
        s.published = published;
        s.shortName = unique;
    }
    readers[static_cast<size_t>(slot)] = std::move(deliver);
    ask({Job::Register, slot, {}});
    return slot;
}

void JackBackend::Session::removePort(int slot) {
    readers[static_cast<size_t>(slot)] = nullptr;
    forgetSlot(static_cast<size_t>(slot));
    ask({Job::Unregister, slot, {}});
}

bool JackBackend::Session::waitForRegistration(int slot, std::chrono::milliseconds bound) {
    std::unique_lock lock(mutex);
    return workerNews.wait_for(lock, bound, [&] {
        return slotStates[static_cast<size_t>(slot)].registered || current != State::Running;
    }) && slotStates[static_cast<size_t>(slot)].registered;
}

std::vector<MidiEndpoint> JackBackend::Session::listed(bool sources) {
    std::vector<MidiEndpoint> list;
    std::lock_guard lock(mutex);
    if (current != State::Running)
        return list;
    for (const auto& [port, known] : ports) {
        const bool output = (known.flags & JackPortIsOutput) != 0;
        if (known.mine || output != sources ||
            PortNames::IsOwnPort(QString::fromStdString(known.name), PortNames::Naming::Jack, clientName))
            continue;
        list.push_back(endpointOf(known.name, known.id));
    }
    return list;
}

bool JackBackend::Session::listedDestination(const std::string& name) {
    std::lock_guard lock(mutex);
    for (const auto& [port, known] : ports)
        if (known.name == name && (known.flags & JackPortIsInput) && !known.mine)
            return true;
    return false;
}

bool JackBackend::Session::refused(const QByteArray& bytes) const {
    const qsizetype limit = std::min<qsizetype>(kMaxMessage, largestEvent.load());
    if (bytes.size() <= limit)
        return false;
    const std::string text = "message of " + std::to_string(bytes.size()) +
                             " bytes refused: JACK carries at most " + std::to_string(limit);
    Platform::LogError("MIDI output", text.c_str());
    return true;
}

bool JackBackend::Session::queue(int slot, const QByteArray& bytes) {
    if (pendingBytes + static_cast<size_t>(bytes.size()) > kPendingLimit) {
        Platform::LogError("MIDI output", "message refused: the JACK server takes nothing more now");
        return false;
    }
    pending[static_cast<size_t>(slot)].push_back(bytes);
    pendingBytes += static_cast<size_t>(bytes.size());
    flush();
    return true;
}

// ---- ports -----------------------------------------------------------------

namespace {

using SessionPtr = std::shared_ptr<JackBackend::Session>;

class JackInputPort : public MidiInputPort {
public:
    JackInputPort(SessionPtr session, const QString& name)
        : m_session(std::move(session)),
          m_slot(m_session->addPort(name, true, false, [this](const MidiPacketList& p) { deliver(p); })) {}
    ~JackInputPort() override { m_session->removePort(m_slot); }

    void connectSource(const MidiEndpoint& source) override {
        if (!source.isValid())
            throw std::runtime_error("no MIDI source");
        if (m_session->state() != JackBackend::Session::State::Running)
            throw std::runtime_error("the JACK server is not running");
        const std::string name = source.backendName.toStdString();
        bool listed = false;
        for (const MidiEndpoint& e : m_session->listed(true))
            listed = listed || e.backendName == source.backendName;
        if (!listed)
            throw std::runtime_error("MIDI port \"" + name + "\" is not there");
        if (m_session->wanted[static_cast<size_t>(m_slot)].insert(name).second)
            m_session->ask({JackBackend::Session::Job::Connect, m_slot, name});
    }

    void disconnectSource(const MidiEndpoint& source) override {
        const std::string name = source.backendName.toStdString();
        if (m_session->wanted[static_cast<size_t>(m_slot)].erase(name) > 0)
            m_session->ask({JackBackend::Session::Job::Disconnect, m_slot, name});
    }

private:
    SessionPtr m_session;
    int m_slot;
};

class JackOutputPort : public MidiOutputPort {
public:
    JackOutputPort(SessionPtr session, const QString& name)
        : m_session(std::move(session)), m_slot(m_session->addPort(name, false, false, nullptr)) {}
    ~JackOutputPort() override { m_session->removePort(m_slot); }

    bool send(const MidiEndpoint& destination, const QByteArray& bytes) override {
        if (!destination.isValid() || bytes.isEmpty())
            return true;
        if (m_session->refused(bytes))
            return false;
        if (m_session->state() != JackBackend::Session::State::Running) {
            Platform::LogError("MIDI output", "the JACK server is not running");
            return false;
        }
        const std::string name = destination.backendName.toStdString();
        if (!m_session->listedDestination(name)) {
            Platform::LogError("MIDI output", ("MIDI port \"" + name + "\" is not there").c_str());
            return false;
        }
        std::string& target = m_session->targets[static_cast<size_t>(m_slot)];
        if (target != name) {
            close();
            target = name;
        }
        return m_session->queue(m_slot, bytes);
    }

    void close() override {
        const auto i = static_cast<size_t>(m_slot);
        std::string& target = m_session->targets[i];
        if (target.empty())
            return;
        if (m_session->dropPending(i))
            Platform::LogError("MIDI output", "what waited for the closed connection is dropped");
        m_session->ask({JackBackend::Session::Job::Disconnect, m_slot, target});
        target.clear();
        m_session->connecting[i] = false;
    }

private:
    SessionPtr m_session;
    int m_slot;
};

// Published ports wait (a second at most) until the server has them, so that
// whoever is told they are there finds them listed.
constexpr auto kPublishWait = 1000ms;

class JackVirtualSource : public MidiVirtualSource {
public:
    JackVirtualSource(SessionPtr session, const QString& name)
        : m_session(std::move(session)), m_slot(m_session->addPort(name, false, true, nullptr)) {
        if (!m_session->waitForRegistration(m_slot, kPublishWait)) {
            m_session->removePort(m_slot);
            throw std::runtime_error("the JACK server did not publish the port \"" + name.toStdString() + "\"");
        }
    }
    ~JackVirtualSource() override { m_session->removePort(m_slot); }

    bool send(const QByteArray& bytes) override {
        if (bytes.isEmpty())
            return true;
        if (m_session->refused(bytes))
            return false;
        if (m_session->state() != JackBackend::Session::State::Running) {
            Platform::LogError("MIDI output", "the JACK server stopped");
            return false;
        }
        return m_session->queue(m_slot, bytes);
    }

private:
    SessionPtr m_session;
    int m_slot;
};

class JackVirtualDestination : public MidiVirtualDestination {
public:
    JackVirtualDestination(SessionPtr session, const QString& name)
        : m_session(std::move(session)),
          m_slot(m_session->addPort(name, true, true, [this](const MidiPacketList& p) { deliver(p); })) {
        if (!m_session->waitForRegistration(m_slot, kPublishWait)) {
            m_session->removePort(m_slot);
            throw std::runtime_error("the JACK server did not publish the port \"" + name.toStdString() + "\"");
        }
    }
    ~JackVirtualDestination() override { m_session->removePort(m_slot); }

private:
    SessionPtr m_session;
    int m_slot;
};

} // namespace

// ---- the client ------------------------------------------------------------

JackBackend::JackBackend(const QString& clientName, int openWaitMs, std::function<void(OpenStep)> atStep,
                         std::string socket) {
    silenceLibrary();
    // The client's life is this object's: its destruction closes it. The
    // session's memory lives on while its worker runs, a port of it is left
    // or a lost client of it is kept.
    auto session = std::make_shared<Session>(clientName);
    {
        std::lock_guard lock(g_sessionMutex);
        if (g_backendHeld)
            throw std::logic_error("one JACK client per process: the one before is still held");
        g_backendHeld = true;
        session->before = std::exchange(g_sessionBefore, session);
    }
    m_session = std::move(session);
    Session* s = m_session.get();
    s->self = m_session;
    s->atStep = std::move(atStep);
    s->socketPath = std::move(socket);
    s->worker = std::thread([core = m_session] { core->run(); });
    std::unique_lock lock(s->mutex);
    s->workerNews.wait_for(lock, std::chrono::milliseconds(openWaitMs), [s] { return s->firstLookDone; });
    s->soughtTold = s->current == Session::State::Sought;
}

JackBackend::~JackBackend() {
    m_session->changeHandler = nullptr;
    Session::finish(std::move(m_session));
    std::lock_guard lock(g_sessionMutex);
    g_backendHeld = false;
}

bool JackBackend::isValid() const {
    return m_session->state() == Session::State::Running;
}

bool JackBackend::serviceStopped() const {
    return m_session->state() == Session::State::Stopped;
}

bool JackBackend::serviceSought() const {
    std::lock_guard lock(m_session->mutex);
    return m_session->current == Session::State::Sought && !m_session->serverBusy;
}

bool JackBackend::serviceBusy() const {
    std::lock_guard lock(m_session->mutex);
    return m_session->current != Session::State::Running && m_session->serverBusy;
}

QString JackBackend::apiName() const {
    return isValid() ? QStringLiteral("JACK") : QString();
}

int JackBackend::numberOfSources() {
    m_sources = m_session->listed(true);
    return static_cast<int>(m_sources.size());
}

int JackBackend::numberOfDestinations() {
    m_destinations = m_session->listed(false);
    return static_cast<int>(m_destinations.size());
}

MidiEndpoint JackBackend::source(int index) {
    if (index < 0 || index >= static_cast<int>(m_sources.size()))
        return {};
    return m_sources[static_cast<size_t>(index)];
}

MidiEndpoint JackBackend::destination(int index) {
    if (index < 0 || index >= static_cast<int>(m_destinations.size()))
        return {};
    return m_destinations[static_cast<size_t>(index)];
}

std::optional<QString> JackBackend::nameOfObject(int32_t) {
    return std::nullopt; // JACK names ports only; it knows no devices wired to them
}

std::unique_ptr<MidiInputPort> JackBackend::createInputPort(const QString& name) {
    return std::make_unique<JackInputPort>(m_session, name);
}

std::unique_ptr<MidiOutputPort> JackBackend::createOutputPort(const QString& name) {
    return std::make_unique<JackOutputPort>(m_session, name);
}

std::unique_ptr<MidiVirtualSource> JackBackend::createSource(const QString& name) {
    if (!isValid())
        throw std::runtime_error("no JACK server");
    return std::make_unique<JackVirtualSource>(m_session, name);
}

std::unique_ptr<MidiVirtualDestination> JackBackend::createDestination(const QString& name) {
    if (!isValid())
        throw std::runtime_error("no JACK server");
    return std::make_unique<JackVirtualDestination>(m_session, name);
}

void JackBackend::setChangeHandler(std::function<void()> handler) {
    m_session->changeHandler = std::move(handler);
}

int JackBackend::LeftOpen() {
    return g_leftOpen.load();
}

void JackBackend::EndClosesAtQuit() {
    std::vector<std::shared_ptr<Session>> closing;
    {
        std::lock_guard lock(g_closingMutex);
        closing.swap(closingAtQuit());
    }
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(Platform::ShutDown::LeftMs());
    for (std::shared_ptr<Session>& session : closing)
        Session::awaitEnd(
            std::move(session),
            std::max(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()),
                     std::chrono::milliseconds(0)));
}

#endif // NQ2SE_HAVE_JACK
