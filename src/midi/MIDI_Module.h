#pragma once

#include <QByteArray>
#include <QString>

#include <array>

// The lowest layer of everything sent to the instrument, the MIDI settings the
// MIDI Setup window edits and the settings file that keeps them.
namespace MIDI_Module {

// The last message handed to Send_sysex and sent without failure.
inline QByteArray SysexSend;
// Start-up dialogue with the instrument: the code of a StartUpState
// (midi/ProtocolCodes.h), from identity request sent to volume block requested.
inline int ON_START_Sequence = 0;

// Chosen ports: 0-based index in the port lists, negative for none.
inline int MIDI_IN_NUMBER = 0;
inline int MIDI_OUT_NUMBER = 0;
inline int MIDI_KBD_NUMBER = 0;
// Display names of the chosen ports; the ports are reconnected by them at start-up.
inline QString MIDI_IN_STRING;
inline QString MIDI_OUT_STRING;
inline QString MIDI_KBD_STRING;

// Ports found by the last enumeration: name k (1..count) names port k - 1; entry 0 is unused.
inline constexpr int kMaxPorts = 64;
inline int MIDIPORT_IN_COUNT = 0;
inline int MIDIPORT_OUT_COUNT = 0;
inline std::array<QString, kMaxPorts + 1> MIDIPORT_IN_NAME{};
inline std::array<QString, kMaxPorts + 1> MIDIPORT_OUT_NAME{};

inline bool MC_Enabled = false; // the MIDI Setup window's controller-keyboard switch; not saved
inline bool MC_SysexOn = false; // SysEx from the controller keyboard is passed on to the instrument
inline bool MI_ClockOn = false; // Windows path: system messages on the instrument input are let through

// Filter switches kept in the settings file; nothing else reads them.
inline bool VF_SysexOn = false, VF_CCOn = false, VF_ClockOn = false, VF_NoteOn = false, VF_PRGOn = false;
inline bool VF_Update = false;
inline bool VFO_CCOn = false, VFO_ClockOn = false, VFO_NoteOn = false, VFO_SysexOn = false,
            VFO_MIDIINOn = false;
inline bool MC_CCOn = false, MC_PrgOn = false, MC_ClockOn = false, MC_NoteOn = false;
inline bool MI_Update = false;

inline int Win_MIDI_IO = 0; // cleared by the MIDI Setup window when it closes

// The universal identity request to all devices.
QByteArray IdentityRequest();

// Sends a whole message, F0 to F7 as the caller built it, then keeps it in
// SysexSend. A refused send throws and leaves SysexSend as it was.
void Send_sysex(const QByteArray& message);
// Sends one short message at its real length, then echoes control changes to
// Accept_CC and program changes to Accept_PC.
void Send_CC(int status, int data1, int data2);
// Shows "Not Connected", restarts the start-up dialogue and asks the instrument who it is.
void POLL();
// All Notes Off on the sixteen channels.
void Set_Silence();
// Stores whether a recognised instrument has answered (Global_Module::offline).
void Set_OnOffLine(bool flag);

// The MIDI settings file "vnq1med.ini" in the preferences folder: "R" reads it
// into the globals above (a missing file changes nothing; a damaged one, cut
// short or empty included, is read as far as it goes, kept aside and told).
// "W" hands its writer the lines whose values changed since this run last
// read or wrote the file (all 24 when it did neither), merged into the file
// as it is then: what another run or a hand wrote on other lines stays. A
// port name is read and written without line breaks or NULs.
void ReadWriteMIDI(const QString& mode);
// "W"; startsOwn: the changes are the start's own, which the next start
// makes again (the quit does not wait for them).
void WriteMIDIChanges(bool startsOwn);
// The end of the start-up: a file the read did not find, or found damaged,
// is written now (a missing one as what the next start makes anyway).
void WriteMIDIWhereMissing();
// From the start-up's end: a hand's damage to the file while the program
// runs is found, kept aside and told when it comes (WritesBeside::Follow).
void FollowMIDIFile();
// Forgets what was read (tests: the next "W" writes all lines).
void ForgetMIDIRead();
QString SettingsFilePath();

} // namespace MIDI_Module
