#pragma once

#include "platform/midi/MidiClient.h"

#include <rtmidi/RtMidi.h>

#include <memory>

// The system's MIDI through RtMidi: CoreMIDI on macOS, WinMM on Windows, and
// on Linux the ALSA sequencer when it exists, else JACK. No usable API is not
// an error: the client is invalid, its lists are empty and nothing is sent.
// The lists never hold the ports this client opens itself. Over JACK an
// endpoint's unique id tells apart two runs of the program that owns it.
//
// Input arrives on RtMidi's own thread and is queued, in order, to the GUI thread.
class RtMidiBackend : public MidiClient {
public:
    // RtMidi's output over JACK drops longer messages without a word.
    static constexpr int kJackMaxMessage = 16379;

    explicit RtMidiBackend(const QString& clientName, RtMidi::Api api = RtMidi::UNSPECIFIED);
    ~RtMidiBackend() override;

    // False also over JACK while no server runs: the port lists are then empty.
    bool isValid() const override { return m_api != RtMidi::UNSPECIFIED && m_serviceRunning; }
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

    // Destroys the RtMidi objects of closed ports once their grace time has
    // passed, waiting for it (at most ~50 ms). Called at shut-down.
    static void FlushClosedPorts();

private:
    struct Listers;
    struct JackProbe;
    MidiEndpoint listed(const QString& portName) const;

    QString m_clientName;
    RtMidi::Api m_api = RtMidi::UNSPECIFIED;
    bool m_serviceRunning = false;
    std::unique_ptr<Listers> m_listers;
    std::unique_ptr<JackProbe> m_jack; // over JACK only
};
