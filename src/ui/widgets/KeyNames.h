#pragma once

#include <QString>

// Keys as the keyboards and the key-zone widgets show and play them.
namespace KeyNames {

// The channel index 0..15 the keyboards play on (Key_Piano_Module::MIDI_CH).
inline int PlayChannel = 0;

// The name of a MIDI key: note name and octave, key 0 is "C-1", 60 "C4", 127 "G9".
// A negative key names only a C (-12 is "C-2"); any other gives the empty text.
QString KeyName(int key);

} // namespace KeyNames
