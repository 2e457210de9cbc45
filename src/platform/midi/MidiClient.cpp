#include "platform/midi/MidiClient.h"

#include "platform/midi/RtMidiBackend.h"

namespace Platform {

std::unique_ptr<MidiClient> CreateMidiClient(const QString& clientName) {
    if (MidiClientFactory)
        return MidiClientFactory(clientName);
    return std::make_unique<RtMidiBackend>(clientName);
}

} // namespace Platform
