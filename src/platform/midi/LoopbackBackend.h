#pragma once

#include "platform/midi/MidiClient.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

struct LoopbackHub;

// In-process MIDI for tests: every client made here sees the same sources and
// destinations, those a test adds as external devices and those clients
// publish themselves (a fake instrument). Delivery is queued to the event
// loop, in order, as the system's MIDI would deliver it.
class LoopbackBackend {
public:
    // How clients tell endpoints apart. UniqueIds: by an id of each endpoint's
    // own, as CoreMIDI does; one that goes and comes back under its name is
    // another endpoint. Names: by name only, as RtMidi lists ports (unique id
    // 0, the backend name is the name); ports stay connected to the endpoint
    // they opened, and one that went and came back looks as it did.
    enum class Identity { UniqueIds, Names };

    LoopbackBackend();
    ~LoopbackBackend();

    std::unique_ptr<MidiClient> createClient(const QString& clientName);

    // External devices; each returns the endpoint's unique id.
    int32_t addSource(const QString& name, const QString& model = {},
                      std::vector<int32_t> connectionIds = {});
    int32_t addDestination(const QString& name, const QString& model = {},
                           std::vector<int32_t> connectionIds = {});
    void removeEndpoint(int32_t uniqueId);
    // A MIDI object that connection ids can name; nullopt name = an object without a name.
    void addObject(int32_t uniqueId, std::optional<QString> name);

    // Sends a packet list from an added source to every input port connected to it.
    void sendFromSource(int32_t sourceId, const MidiPacketList& packets);
    // Every send to an added destination, in order, one entry per send.
    std::vector<QByteArray> sentTo(int32_t destinationId) const;
    void clearSent(int32_t destinationId);
    // Number of input ports now connected to the source.
    int listenersOf(int32_t sourceId) const;
    // Off: clients are invalid and list nothing, as with no MIDI service at
    // all; clients made while it ran say it stopped, and their sends fail.
    void setServiceRunning(bool running);
    // Set before the first client lists anything.
    void setIdentity(Identity identity);

private:
    std::shared_ptr<LoopbackHub> m_hub;
};
