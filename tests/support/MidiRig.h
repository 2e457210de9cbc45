#pragma once

#include "state/Declaration_Module.h"
#include "state/MacModule.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/MidiOutbound.h"
#include "midi/Model_Module.h"
#include "midi/NQ1_MIDI_Module.h"
#include "midi/StartUpHandshake.h"
#include "platform/midi/LoopbackBackend.h"
#include "ui/widgets/Global_Module.h"
#include "support/WaitFor.h"

#include <QFile>
#include <QTest>

#include <initializer_list>

// The program's MIDI side on the loopback backend: a test adds endpoints,
// then start() runs the program's MIDI start-up against them. Everything the
// MIDI modules keep is put back to its start value on both ends.
class MidiRig {
public:
    MidiRig() {
        resetGlobals();
        // A test that waits on the instrument's answer sets the time-outs it wants.
        StartUpHandshake::TimeoutMs = 60000;
        StartUpHandshake::RetryMs = 60000;
        Platform::MidiClientFactory = [this](const QString& name) { return loop.createClient(name); };
        MacModule::MACX = true;
        Model_Module::Set_Model_NQE();
    }
    ~MidiRig() {
        MIDI_OSX_Module::KillMIDI_OSX();
        Platform::MidiClientFactory = nullptr;
        QFile::remove(MIDI_Module::SettingsFilePath());
        resetGlobals();
        StartUpHandshake::TimeoutMs = m_timeout;
        StartUpHandshake::RetryMs = m_retry;
    }

    // Start-up with these saved port names (input, output, keyboard) in the settings file.
    void start(const QString& in = {}, const QString& out = {}, const QString& kbd = {}) {
        MIDI_Module::MIDI_IN_STRING = in;
        MIDI_Module::MIDI_OUT_STRING = out;
        MIDI_Module::MIDI_KBD_STRING = kbd;
        MIDI_Module::ReadWriteMIDI("W");
        MIDI_Module::MIDI_IN_STRING.clear();
        MIDI_Module::MIDI_OUT_STRING.clear();
        MIDI_Module::MIDI_KBD_STRING.clear();
        MIDI_OSX_Module::Initialize_MIDI_OSX();
    }

    static QByteArray bytes(std::initializer_list<int> values) {
        QByteArray b;
        for (int v : values)
            b.append(static_cast<char>(v));
        return b;
    }

    // Waits, with a deadline, for the event loop to deliver what is queued.
    static bool waitFor(const std::function<bool()>& condition, int ms = TestSupport::kWaitMs) {
        return TestSupport::WaitFor(condition, ms);
    }

    static void resetGlobals() {
        namespace M = MIDI_Module;
        M::SysexSend.clear();
        M::ON_START_Sequence = 0;
        M::MIDI_IN_NUMBER = M::MIDI_OUT_NUMBER = M::MIDI_KBD_NUMBER = 0;
        M::MIDI_IN_STRING.clear();
        M::MIDI_OUT_STRING.clear();
        M::MIDI_KBD_STRING.clear();
        M::MIDIPORT_IN_COUNT = M::MIDIPORT_OUT_COUNT = 0;
        M::MIDIPORT_IN_NAME.fill({});
        M::MIDIPORT_OUT_NAME.fill({});
        M::MC_Enabled = M::MC_SysexOn = M::MI_ClockOn = false;
        for (bool* b :
             {&M::VF_SysexOn, &M::VF_CCOn, &M::VF_ClockOn, &M::VF_NoteOn, &M::VF_PRGOn, &M::VF_Update,
              &M::VFO_CCOn, &M::VFO_ClockOn, &M::VFO_NoteOn, &M::VFO_SysexOn, &M::VFO_MIDIINOn, &M::MC_CCOn,
              &M::MC_PrgOn, &M::MC_ClockOn, &M::MC_NoteOn, &M::MI_Update})
            *b = false;
        NQ1_MIDI_Module::Reset();
        NQ1_MIDI_Module::FIFO_Receive = nullptr;
        Declaration_Module::Accept_Note = 0;
        Global_Module::offline = false;
    }

    LoopbackBackend loop;

private:
    // Model objects send through the real engines while the rig is up.
    ModelOutbound::Scope m_outbound{MidiOutbound::instance()};
    int m_timeout = StartUpHandshake::TimeoutMs;
    int m_retry = StartUpHandshake::RetryMs;
};
