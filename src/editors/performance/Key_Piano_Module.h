#pragma once

#include "ui/widgets/KeyNames.h"

#include <QString>

// The on-screen keyboard and computer-keyboard note play.
namespace Key_Piano_Module {

inline int& MIDI_CH = KeyNames::PlayChannel; // channel index 0..15 the keyboards play on

// The name of a MIDI key: note name and octave, key 0 is "C-1", 60 "C4", 127 "G9".
inline QString KEYLIST(int key) {
    return KeyNames::KeyName(key);
}

} // namespace Key_Piano_Module
