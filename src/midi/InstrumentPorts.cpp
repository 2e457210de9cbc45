/*
 * Finds the instrument's input and output by searching the port names MIDI_Module lists, stopping
 * each search at its first match.
 */
#include "midi/InstrumentPorts.h"

#include "midi/MIDI_Module.h"

namespace InstrumentPorts {

bool NamesTheInstrument(const QString& portName) {
    return portName.contains(QLatin1String("NQ2 SE"), Qt::CaseInsensitive) ||
           portName.contains(QLatin1String("NQ2SE"), Qt::CaseInsensitive);
}

Found Find() {
    namespace M = MIDI_Module;
    Found found;
    // List positions count from 1, results from 0: a match at k = 3 gives 2.
    for (int k = 1; k <= M::MIDIPORT_IN_COUNT && found.in < 0; ++k) {
        const QString& name = M::MIDIPORT_IN_NAME[static_cast<size_t>(k)];
        // An instrument-like name is still passed over when it equals the keyboard's.
        const bool keyboard =
            !M::MIDI_KBD_STRING.isEmpty() && name.compare(M::MIDI_KBD_STRING, Qt::CaseInsensitive) == 0;
        if (!keyboard && NamesTheInstrument(name))
            found.in = k - 1;
    }
    for (int k = 1; k <= M::MIDIPORT_OUT_COUNT && found.out < 0; ++k) {
        if (NamesTheInstrument(M::MIDIPORT_OUT_NAME[static_cast<size_t>(k)]))
            found.out = k - 1;
    }
    return found;
}

} // namespace InstrumentPorts
