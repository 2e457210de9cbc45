#pragma once

#include <QString>

// The on-screen keyboard and computer-keyboard note play.
namespace Key_Piano_Module {

inline int MIDI_CH = 0; // channel index 0..15 the keyboards play on

// The name of a MIDI key with its octave, middle C (60) being "C4"; an empty
// text for a number outside 0..127.
QString KEYLIST(int key);

} // namespace Key_Piano_Module
