#pragma once

#include "midi/MyWindowsMIDIInputMBS.h"
#include "midi/MyWindowsMIDIKeyboardMBS.h"
#include "platform/midi/MidiClient.h"
#include "platform/midi/WindowsMidiOutput.h"

#include <memory>

using MyWindowsMIDIOutputMBS = WindowsMidiOutput;

// The second MIDI path, taken when MacModule::MACX is false: devices by index
// and plain device names, ports opened and closed per activation.
namespace MIDI_PC_Module {

inline std::unique_ptr<MidiClient> MIDI_PC_CLIENT; // made anew by every device listing
inline std::unique_ptr<MyWindowsMIDIInputMBS> MIDI_PC_INPUT_IN;
inline std::unique_ptr<MyWindowsMIDIKeyboardMBS> MIDI_PC_INPUT_KBD;
inline std::unique_ptr<MyWindowsMIDIOutputMBS> MIDI_PC_OUTPUT_OUT;

void GetDeviceNamesPC();
void MIDI_IN_PC_ACTIVATE();
void MIDI_OUT_PC_ACTIVATE();
void MIDI_KBD_PC_ACTIVATE();
void MIDI_IN_PC_DEACTIVATE();
void MIDI_OUT_PC_DEACTIVATE();
void MIDI_KBD_PC_DEACTIVATE();
void KillMIDI_PC();

} // namespace MIDI_PC_Module
