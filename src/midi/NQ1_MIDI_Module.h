#pragma once

#include "platform/MemoryBlock.h"
#include "platform/midi/MidiStreamParser.h"

#include <QByteArray>

#include <array>
#include <deque>
#include <functional>

// The input filter for everything the instrument sends: joins SysEx from F0 to
// F7 and hands each message to the receive dispatcher, and routes notes,
// controllers and program changes to the stored values and the windows that
// follow them. Control and program changes the editor sends are echoed here too.
namespace NQ1_MIDI_Module {

// Receive dispatcher entry, set by the dispatcher: every complete instrument
// SysEx message, F0 to F7, in arrival order.
inline std::function<void(const MemoryBlock& message)> FIFO_Receive;

inline MidiStreamParser InstrumentInput{"MIDI input"};
inline QByteArray MINM; // the last complete SysEx message handed to the dispatcher

inline std::array<std::array<int, 128>, 16> CC_DATA{}; // last value per channel and controller (not 0, 32)
inline std::array<int, 17> MIDI_bn{};                  // last bank (controller 32) per channel; 16 unused
inline std::array<int, 17> MIDI_Pr{};                  // last program per channel; 16 unused

struct IncomingNote {
    int channel;
    int note;
    int velocity;
};
inline std::deque<IncomingNote> PRMC; // note-ons waiting for the note indicators

// Controller numbers of the instrument's front-panel sliders, knobs and buttons.
inline std::array<int, 21> CNT_Slider{};
inline std::array<int, 21> CNT_Knob{};
inline std::array<int, 21> CNT_Button{};

inline int GLOBAL_CHANNEL = 0; // kept in the preferences file only
inline int LocalON = 0;        // kept in the preferences file only

// The windows that follow incoming MIDI offer their commands (platform/CommandNames.h)
// while they exist; the piano's commands get the channel and check their own.

// One packet (or one Windows message) from the instrument input.
void SysexFilter(const QByteArray& data);
// block: status B0..BF, controller, value.
void Accept_CC(const MemoryBlock& block);
// block: status C0..CF, program.
void Accept_PC(const MemoryBlock& block);
void Accept_NT(int channel, int note, int velocity);
void Update_CC(int channel, int controller, int value);

void set_cc_controllers_NQE();
void UpdateControls_NQE(int controller, int value);
void UpdateRQ8win_TVO(int controller, int value);

// Empties the partial SysEx and the stored values (a restart of the MIDI side, tests).
void Reset();

} // namespace NQ1_MIDI_Module
