#pragma once

#include "platform/midi/MidiClient.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// JACK on libjack: one client for every port of the program, and one such
// backend in the process at a time (a second one while one is held throws
// std::logic_error; one made after another opens once the one before closed). Every call that
// asks the server (open, register, connect, close) runs on a thread of the
// backend's own, so no window waits for a server that is slow, held or gone;
// the lists are kept from the server's own callbacks (ports coming and going,
// connections, shutdown) and read without asking it. Bytes pass between the
// window's thread and the server's process callback through lock-free ring
// buffers.
//
// No server is not an error: the client is invalid, its lists are empty, and
// it looks for a server again every kLookAgainMs, also when none ran at the
// start. A server that stops takes the client with it: serviceStopped() is
// true until one runs again; the ports of a server that runs again are other
// endpoints under the same names. An endpoint's unique id tells apart two
// lives of a port of one name.
class JackBackend : public MidiClient {
public:
    // The longest message one JACK MIDI buffer carries (jackd2's buffers,
    // whatever the period): a longer one is refused with a log line.
    static constexpr int kMaxMessage = 32720;
    // How long the construction waits for the server's first answer; after
    // that the client goes on looking on its own and tells when it found one.
    static constexpr int kOpenWaitMs = 300;
    // How long the destruction waits for the client's close: a server that
    // does not answer (held, stopping) holds nothing up longer. During a quit
    // the destruction does not wait: the quit goes on while the client closes,
    // and its end waits for the close only as long as the quit's bound leaves.
    static constexpr int kCloseWaitMs = 300;
    static constexpr int kLookAgainMs = 1000;
    // Where jackd2's library is loaded and its server's socket is missing
    // where it is looked for, a look that really asks the library comes this
    // seldom (a server whose socket lies elsewhere is still found); the
    // looks between are spared.
    static constexpr int kSlowLookMs = 10000;
    // A client whose server went is never closed: libjack's close of it can
    // wait for ever under the lock its opens take too. It is kept, unused, to
    // the end of the process, and the next server is looked for as ever.

    // The steps of a client's open (Opening: just before the server is
    // asked), and the moment a client whose server went is let go
    // (LostLetGo). atStep, for tests that stop the server between them or
    // hold the open, is called at each on the client's own thread, with
    // nothing locked.
    enum class OpenStep { Opening, Opened, PortsRegistered, Activated, Listed, LostLetGo };

    // socket: the path whose presence tells that jackd2's server runs (tests);
    // empty: Jack2Socket of the server JACK_DEFAULT_SERVER names.
    explicit JackBackend(const QString& clientName, int openWaitMs = kOpenWaitMs,
                         std::function<void(OpenStep)> atStep = {}, std::string socket = {});
    ~JackBackend() override;

    bool isValid() const override;
    bool serviceStopped() const override;
    bool serviceSought() const override;
    bool serviceBusy() const override;
    QString apiName() const override;

    int numberOfSources() override;
    int numberOfDestinations() override;
    MidiEndpoint source(int index) override;
    MidiEndpoint destination(int index) override;
    std::optional<QString> nameOfObject(int32_t uniqueId) override;

    std::unique_ptr<MidiInputPort> createInputPort(const QString& name) override;
    std::unique_ptr<MidiOutputPort> createOutputPort(const QString& name) override;
    std::unique_ptr<MidiVirtualSource> createSource(const QString& name) override;
    std::unique_ptr<MidiVirtualDestination> createDestination(const QString& name) override;

    bool tellsChanges() const override { return true; }
    void setChangeHandler(std::function<void()> handler) override;

    // How many clients of the process were left to the end of the process
    // because their server did not answer their close in time.
    static int LeftOpen();
    // At the end of a quit: waits for the clients still closing as long as
    // what is left of the quit's bound (Platform::ShutDown); the others are
    // left to the end of the process.
    static void EndClosesAtQuit();

    // jackd2's library opens its metadata database (the Berkeley DB library,
    // 1.5 MiB of it resident, and its work) at every look for a server, also
    // when none runs. On Linux its server's socket lies in /dev/shm, under a
    // name of the server's and the user's (of the server's alone when it is
    // shared between users: JACK_PROMISCUOUS_SERVER), so where jackd2's
    // library is the one loaded (it says "1.9.N" and leaves the version
    // numbers at zero) a look finding no socket there is spared, but not
    // when a slow look is due (kSlowLookMs since the last real one), for a
    // server built with another folder or socket name. Libraries that say
    // otherwise (PipeWire's, JACK1, a host's own) are always asked.
    static bool SparesLook(const char* version, const int numbers[4], bool socketThere, bool slowLookDue);
    // The socket jackd2's server of that name opens for the user's clients
    // (for every user's: shared).
    static std::string Jack2Socket(const char* serverName, unsigned userId, bool shared = false);

    struct Session;

private:
    std::shared_ptr<Session> m_session;
    std::vector<MidiEndpoint> m_sources;
    std::vector<MidiEndpoint> m_destinations;
};
