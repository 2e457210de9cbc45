/*
 * Chooses the MIDI backend: a factory that is set wins, then, in Linux builds with JACK, a missing
 * sequencer device selects JACK, and otherwise RtMidi is used.
 */
#include "platform/midi/MidiClient.h"

#include "platform/midi/JackBackend.h"
#include "platform/midi/RtMidiBackend.h"

#include <QFile>

namespace Platform {

std::unique_ptr<MidiClient> CreateMidiClient(const QString& clientName) {
    if (MidiClientFactory)
        return MidiClientFactory(clientName);
#if defined(NQ2SE_HAVE_JACK) && defined(Q_OS_LINUX)
    // Without the sequencer device ALSA would only fail noisily.
    if (!QFile::exists(QStringLiteral("/dev/snd/seq")))
        return std::make_unique<JackBackend>(clientName);
#endif
    return std::make_unique<RtMidiBackend>(clientName);
}

// Does nothing in builds without JACK.
void EndMidiClosesAtQuit() {
#if defined(NQ2SE_HAVE_JACK)
    JackBackend::EndClosesAtQuit();
#endif
}

} // namespace Platform
