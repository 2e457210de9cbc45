/*
 * Sorts what arrives from the instrument and passes it to stored values, a note queue and the
 * windows that follow it. SysexFilter feeds raw bytes to the stream parser, with route as the
 * handler for short messages and dispatch for complete SysEx. Control and program changes go on
 * through Accept_CC and Accept_PC into arrays that later calls read. set_cc_controllers_NQE has to
 * fill the controller tables before UpdateControls_NQE can match the panel's numbers.
 */
#include "midi/NQ1_MIDI_Module.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "midi/MidiTraffic.h"
#include "model/ModelNotifications.h"
#include "platform/Bytes.h"
#include "platform/CommandNames.h"

namespace NQ1_MIDI_Module {

namespace {

namespace N = Commands::Names;

// A window that follows incoming MIDI may simply not be there: then nothing
// runs and nothing is logged.
template <class Sig, class... A> void follow(Commands::Name<Sig> name, A... args) {
    if (Commands::IsBound(name))
        Commands::Run(name, args...);
}

// The piano is told of each note-on, while the catch, pattern and arpeggiator commands and the
// note queue depend on flags that say whether someone wants them.
void noteOn(int channel, int note, int velocity) {
    namespace D = Declaration_Module;
    if (D::NoteCatch_Win == 1)
        follow(N::MultiNoteCatch, note);
    if (D::VeloCatch_Win == 1)
        follow(N::MultiVelocityCatch, velocity);
    if (D::Accept_Note > 0 || D::WhatPlay_Win > 0)
        Accept_NT(channel, note, velocity);
    follow(N::PianoNoteOn, channel, note);
    if (D::PatShiftEdit_win == 1)
        follow(N::ShiftPatternSetByKey, note);
    if (D::ArpSelect_win)
        follow(N::ArpeggiatorSetByKey, note);
}

void route(const QByteArray& message) {
    const int status = Bytes::at(message, 0);
    const int channel = status & 0x0F;
    // A missing data byte reads as 0, so a 0x90 message without a velocity counts as a note-off.
    const auto data = [&](int i) { return i < message.size() ? Bytes::at(message, i) : 0; };
    if (MidiTraffic::ReceivedShort)
        MidiTraffic::ReceivedShort(status, data(1), data(2));
    switch (status & 0xF0) {
    case 0x90:
        if (data(2) > 0) {
            noteOn(channel, data(1), data(2));
            break;
        }
        [[fallthrough]]; // velocity 0 is a note-off
    case 0x80:
        follow(N::PianoNoteOff, channel, data(1));
        break;
    case 0xB0:
        Accept_CC(MemoryBlock::fromByteArray(message));
        break;
    case 0xC0:
        Accept_PC(MemoryBlock::fromByteArray(message));
        break;
    case 0xE0:
        // Only the high data byte goes on: a centred wheel, 0x2000, arrives as 64.
        follow(N::PianoPitchWheel, channel, data(2));
        break;
    default: // pressure, system messages
        break;
    }
}

void dispatch(const QByteArray& message) {
    // Stored before the two hooks run, so either of them already finds this message in MINM.
    MINM = message;
    if (MidiTraffic::ReceivedSysex)
        MidiTraffic::ReceivedSysex(message);
    if (FIFO_Receive)
        FIFO_Receive(MemoryBlock::fromByteArray(message));
}

} // namespace

void SysexFilter(const QByteArray& data) {
    InstrumentInput.feed(data, {route, dispatch});
}

void Accept_CC(const MemoryBlock& block) {
    if (block.size() < 3)
        return;
    const int channel = block.byteAt(0) & 0x0F;
    const int controller = block.byteAt(1);
    const int value = block.byteAt(2);
    if (controller == 0) // bank select MSB is neither stored nor shown
        return;
    Update_CC(channel, controller, value);
    if (controller == 1)
        follow(N::PianoModWheel, channel, value);
}

void Accept_PC(const MemoryBlock& block) {
    if (block.size() < 2)
        return;
    const int channel = block.byteAt(0) & 0x0F;
    // Stored for whichever channel sent it, even if the window is not told. The number passed on
    // joins bank and program: bank 2 and program 5 give 2 * 128 + 5 = 261, so the bank on
    // controller 32 has to arrive before the program change.
    MIDI_Pr[static_cast<size_t>(channel)] = block.byteAt(1);
    if (channel == Declaration_Module::CUR_CHANNEL && Win_Manage_Module::NQ1_Mode == 0)
        follow(N::ProgramSelectIncoming, channel,
               MIDI_bn[static_cast<size_t>(channel)] * 128 + MIDI_Pr[static_cast<size_t>(channel)]);
}

void Accept_NT(int channel, int note, int velocity) {
    PRMC.push_back({channel, note, velocity});
    emit ModelNotifications::instance().notesQueued(); // the indicators take the queue in one go
}

void Update_CC(int channel, int controller, int value) {
    // A byte above 127 is no controller value: it neither enters the cache nor moves a control.
    if (channel < 0 || channel > 15 || controller < 0 || controller > 127 || value < 0 || value > 127)
        return;
    // The bank goes to MIDI_bn alone; returning here leaves CC_DATA and the windows untouched
    // until a program change uses it.
    if (controller == 32) {
        MIDI_bn[static_cast<size_t>(channel)] = value;
        return;
    }
    CC_DATA[static_cast<size_t>(channel)][static_cast<size_t>(controller)] = value;
    // IsBound has to come before Call, because an absent window has no channel to answer with.
    if (Declaration_Module::CC_Control_Win && Commands::IsBound(N::ControllersChannel) &&
        Commands::Call(N::ControllersChannel) == channel) {
        UpdateControls_NQE(controller, value);
        follow(N::ControllersSetStatus, channel, controller, value);
    }
    if (channel == Declaration_Module::CUR_CHANNEL)
        follow(N::CCSequencerIndicator, controller, value);
    if (Declaration_Module::RQ8Win_win && channel == Declaration_Module::CUR_CHANNEL)
        UpdateRQ8win_TVO(controller, value);
}

// Each list fills the first 12 of 21 places and the rest stay 0. UpdateControls_NQE searches
// places 0 to 8, so the knob entries at 9 to 11 are not matched there.
void set_cc_controllers_NQE() {
    constexpr std::array<int, 12> sliders{12, 13, 22, 23, 24, 25, 26, 27, 28, 0, 0, 0};
    constexpr std::array<int, 12> knobs{71, 73, 72, 79, 14, 17, 18, 3, 9, 27, 28, 29};
    constexpr std::array<int, 12> buttons{80, 81, 82, 83, 85, 86, 87, 89, 90, 0, 0, 0};
    CNT_Slider.fill(0);
    CNT_Knob.fill(0);
    CNT_Button.fill(0);
    std::copy(sliders.begin(), sliders.end(), CNT_Slider.begin());
    std::copy(knobs.begin(), knobs.end(), CNT_Knob.begin());
    std::copy(buttons.begin(), buttons.end(), CNT_Button.begin());
}

void UpdateControls_NQE(int controller, int value) {
    if (!Declaration_Module::CC_Control_Win)
        return;
    // Sliders first, then knobs, then buttons; the first match only, controls 0..8.
    const std::array<const std::array<int, 21>*, 3> kinds{&CNT_Slider, &CNT_Knob, &CNT_Button};
    for (int kind = 0; kind < 3; ++kind) {
        // Controller 25 stops at slider 5 and is passed on as kind 0, index 5; 73 gets past the
        // sliders and stops at knob 1.
        for (int i = 0; i < 9; ++i) {
            if ((*kinds[static_cast<size_t>(kind)])[static_cast<size_t>(i)] == controller) {
                follow(N::ControllersSetStored, kind, i, value);
                return;
            }
        }
    }
}

void UpdateRQ8win_TVO(int controller, int value) {
    follow(N::OrganControllerUpdate, controller, value);
}

// The controller tables and the FIFO_Receive hook stay as they are, so they need no new setup
// afterwards.
void Reset() {
    InstrumentInput.reset();
    MINM.clear();
    for (auto& row : CC_DATA)
        row.fill(0);
    MIDI_bn.fill(0);
    MIDI_Pr.fill(0);
    PRMC.clear();
}

} // namespace NQ1_MIDI_Module
