#pragma once

#include <QString>

// Which of the system's ports are the instrument's, by their names: what a
// start with no remembered ports connects.
namespace InstrumentPorts {

// True when a port's display name names the instrument ("NQ2 SE" or "NQ2SE",
// in any letter case, anywhere in the name).
bool NamesTheInstrument(const QString& portName);

// The first input and the first output of the port lists (MIDI_Module's
// MIDIPORT_IN_NAME, MIDIPORT_OUT_NAME) that name the instrument, 0-based; -1
// when none. The controller keyboard's remembered port is no instrument input.
struct Found {
    int in = -1;
    int out = -1;
};
Found Find();

} // namespace InstrumentPorts
