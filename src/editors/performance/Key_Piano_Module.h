#pragma once

#include "ui/widgets/KeyNames.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

// The on-screen keyboard and computer-keyboard note play: the bottom letter
// row plays one octave (z C ... m B), o and p move the octave, u and i the
// velocity, the apostrophe toggles sustain and space sends all notes off.
// A note ends when its key is released, wherever the key sits on the layout.
namespace Key_Piano_Module {

inline int& MIDI_CH = KeyNames::PlayChannel; // channel index 0..15 the keyboards play on
inline bool SUS_ON = false;
inline int VPiano_Win = 0;
// By the key's US position code (as the note table gives it): a note is sounding.
inline std::array<bool, 257> notes_key{};

// The name of a MIDI key: note name and octave, key 0 is "C-1", 60 "C4", 127 "G9".
inline QString KEYLIST(int key) {
    return KeyNames::KeyName(key);
}

// Binds the computer-keyboard player: the windows' typed keys, key releases
// everywhere in the program, and the chord player's sends.
void StartUp();

// One typed key (its text, as a key-down gives it), on the channel being edited.
void PlayNoteON(const QString& key);
// A key went up: the note it started ends. scanCode and qtKey as the release carries them.
void KeyReleased(int scanCode, int qtKey);
void Trigger_Note_ON(int offset);
void Trigger_Note_OFF(int keyCode);
int getKeyCode(int offset);
int getKeyNumb(int keyCode);
void FirePiano(int note, int velocity);
// The channel chosen from "Channel 1" .. "Channel 16" at the screen point, or -1.
int Popchannel(int x, int y);
// All notes off on the 16 channels; the held keys stay held.
void Set_Silence();
// The text the last note start composed ("Play Chn: 1 Key: C4 Vel: 100").
inline QString StatusStr;
// Forgets every held key (tests).
void Reset();

} // namespace Key_Piano_Module
