#pragma once

// The on-screen keyboard and computer-keyboard note play.
namespace Key_Piano_Module {

inline int MIDI_CH = 0; // channel index 0..15 the keyboards play on

} // namespace Key_Piano_Module
