#pragma once

#include "platform/midi/MidiEndpoint.h"
#include "platform/midi/MidiPort.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The program's view of the system MIDI service: lists of sources and
// destinations, ports to receive and send, and endpoints of its own.
// RtMidiBackend talks to the system; LoopbackBackend connects in-process
// clients for tests.
class MidiClient {
public:
    virtual ~MidiClient() = default;

    // False when the system MIDI service could not be reached; the lists are then empty.
    virtual bool isValid() const = 0;
    // True while a MIDI service that ran has stopped (a JACK server); the
    // client looks for it again at each listing.
    virtual bool serviceStopped() const { return false; }
    // True while no MIDI server answered yet and the client keeps looking for
    // one (JACK): its ports show once one runs.
    virtual bool serviceSought() const { return false; }
    // True while a MIDI server is there but has not taken the client yet: it
    // answers slowly or refused it, as while it still holds the name of a
    // run of the program that was killed. The client keeps asking.
    virtual bool serviceBusy() const { return false; }
    virtual QString apiName() const = 0;

    virtual int numberOfSources() = 0;
    virtual int numberOfDestinations() = 0;
    // index below the count; an invalid endpoint otherwise
    virtual MidiEndpoint source(int index) = 0;
    virtual MidiEndpoint destination(int index) = 0;
    // The name of the MIDI object with this unique id: nothing when no object
    // has it, an empty text when the object has no name.
    virtual std::optional<QString> nameOfObject(int32_t uniqueId) = 0;

    virtual std::unique_ptr<MidiInputPort> createInputPort(const QString& name) = 0;
    virtual std::unique_ptr<MidiOutputPort> createOutputPort(const QString& name) = 0;
    // Throw std::runtime_error when the backend cannot publish an endpoint.
    virtual std::unique_ptr<MidiVirtualSource> createSource(const QString& name) = 0;
    virtual std::unique_ptr<MidiVirtualDestination> createDestination(const QString& name) = 0;

    // True when the client says itself when its lists or its service change
    // (the handler then runs on the GUI thread); false when they must be looked at.
    virtual bool tellsChanges() const { return false; }
    virtual void setChangeHandler(std::function<void()>) {}
};

namespace Platform {

// The one place that chooses the backend: MidiClientFactory when a test has
// set it; on Linux without the ALSA sequencer JACK of our own; the system's
// MIDI through RtMidi otherwise.
std::unique_ptr<MidiClient> CreateMidiClient(const QString& clientName);
inline std::function<std::unique_ptr<MidiClient>(const QString& clientName)> MidiClientFactory;

// At the end of a quit: the MIDI clients that were closing have closed, or
// the quit's bound is spent (they are then left to the end of the process).
void EndMidiClosesAtQuit();

} // namespace Platform
