#pragma once

#include "platform/midi/MidiClient.h"

#include <rtmidi/RtMidi.h>

#include <QByteArray>

#include <map>
#include <memory>
#include <string_view>
#include <vector>

// The system's MIDI through RtMidi: CoreMIDI on macOS, WinMM on Windows, and
// on Linux the ALSA sequencer when it exists, else JACK. No usable API is not
// an error: the client is invalid, its lists are empty and nothing is sent.
// The lists never hold the ports this client opens itself. Over JACK an
// endpoint's unique id tells apart two runs of the program that owns it, and
// two runs of the server.
//
// A JACK server that stops takes every client of the process with it: the
// client is then invalid, serviceStopped() is true, its ports send nothing,
// and each listing looks for a server again; the ports of a server that runs
// again are other endpoints under the same names.
//
// A server that does not answer (one that is stopping slowly, or stopped)
// holds up a listing for at most kServerAnswerWaitMs once: the owners found
// before stand in until it answers again.
//
// Input arrives on RtMidi's own thread and is queued, in order, to the GUI thread.
class RtMidiBackend : public MidiClient {
public:
    // RtMidi's output over JACK drops longer messages without a word.
    static constexpr int kJackMaxMessage = 16379;
    static constexpr int kServerAnswerWaitMs = 250;

    explicit RtMidiBackend(const QString& clientName, RtMidi::Api api = RtMidi::UNSPECIFIED);
    ~RtMidiBackend() override;

    // False also over JACK while no server runs: the port lists are then empty.
    bool isValid() const override;
    bool serviceStopped() const override { return m_serviceStopped; }
    QString apiName() const override;
    RtMidi::Api api() const { return m_api; }

    int numberOfSources() override;
    int numberOfDestinations() override;
    MidiEndpoint source(int index) override;
    MidiEndpoint destination(int index) override;
    std::optional<QString> nameOfObject(int32_t uniqueId) override;

    std::unique_ptr<MidiInputPort> createInputPort(const QString& name) override;
    std::unique_ptr<MidiOutputPort> createOutputPort(const QString& name) override;
    std::unique_ptr<MidiVirtualSource> createSource(const QString& name) override;
    std::unique_ptr<MidiVirtualDestination> createDestination(const QString& name) override;

    // At shut-down: the RtMidi objects of closed ports (and of clients that
    // went) are destroyed once their grace time has passed, on a thread of
    // their own while the program's other last steps run; the program's exit
    // waits for them.
    static void FlushClosedPorts();

    struct JackLink; // the server run this client and its ports are on; shared with the ports

    // The socket jackd2 on Linux listens on for the server a client opens by
    // default (JACK_DEFAULT_SERVER, else "default"), as its library builds the
    // name; empty where that is not sure (another library, a cut path). Where
    // it is sure and the socket is not there, no open can find a server, and
    // skipping the open spares the library's metadata database set-up.
    static QByteArray JackServerSocketPath(std::string_view libraryVersion, const char* serverName,
                                           bool promiscuous, unsigned int uid);

private:
    struct Listers;
    MidiEndpoint listed(const QString& portName) const;
    std::vector<QString> portsOfOthers(bool sources);
    void followJackServer();

    QString m_clientName;
    RtMidi::Api m_api = RtMidi::UNSPECIFIED;
    bool m_serviceRunning = false;
    bool m_serviceStopped = false;
    std::unique_ptr<Listers> m_listers; // off JACK
    std::shared_ptr<JackLink> m_jack;   // over JACK only
    // Full names of the ports listed last, our own left out.
    std::vector<QString> m_sourceNames;
    std::vector<QString> m_destinationNames;
    // The owner id the server last gave each client name (JACK).
    mutable std::map<QByteArray, int32_t> m_owners;
};
