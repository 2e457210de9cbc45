#pragma once

#include "platform/midi/MidiClient.h"

#include <rtmidi/RtMidi.h>

#include <memory>
#include <vector>

// The system's MIDI through RtMidi: CoreMIDI on macOS, WinMM on Windows, the
// ALSA sequencer on Linux (JACK is JackBackend's). No usable API is not an
// error: the client is invalid, its lists are empty and nothing is sent. The
// lists never hold the ports this client opens itself.
//
// Input arrives on RtMidi's own thread and is queued, in order, to the GUI thread.
class RtMidiBackend : public MidiClient {
public:
    explicit RtMidiBackend(const QString& clientName, RtMidi::Api api = RtMidi::UNSPECIFIED);
    ~RtMidiBackend() override;

    bool isValid() const override;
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

private:
    struct Listers;
    std::vector<QString> portsOfOthers(bool sources);

    QString m_clientName;
    RtMidi::Api m_api = RtMidi::UNSPECIFIED;
    std::unique_ptr<Listers> m_listers;
    // Full names of the ports listed last, our own left out.
    std::vector<QString> m_sourceNames;
    std::vector<QString> m_destinationNames;
};
