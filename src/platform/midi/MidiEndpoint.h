#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// One MIDI source or destination as a backend lists it.
struct MidiEndpoint {
    QString name;  // the endpoint's own name; empty when it has none
    QString model; // the device model; empty when it has none
    // Unique ids of the external devices wired to this endpoint (0 = none);
    // the client resolves them with MidiClient::nameOfObject.
    std::vector<int32_t> connectionUniqueIds;
    int32_t uniqueId = 0; // stable for the life of the endpoint within one run; 0 = unknown
    QString backendName;  // how the backend finds the endpoint again (its full port name)

    bool isValid() const { return !backendName.isEmpty() || uniqueId != 0; }
    bool sameAs(const MidiEndpoint& other) const {
        return uniqueId == other.uniqueId && backendName == other.backendName;
    }
};

// One packet as received: bytes in wire order, possibly several messages, or
// any piece of a SysEx message.
struct MidiPacket {
    QByteArray data;
    uint64_t timeStamp = 0; // 0 = due at once
};

using MidiPacketList = std::vector<MidiPacket>;
