#pragma once

#include "midi/MIDIInPortInClass.h"
#include "midi/MIDIInPortKbdClass.h"
#include "midi/StartUpHandshake.h"
#include "platform/midi/MidiClient.h"

#include <QByteArray>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

// The MIDI client of the program with its three ports (output to the
// instrument, input from it, controller keyboard input): lists the system's
// sources and destinations under display names, reconnects the saved ports at
// start-up and sends everything the editor sends.
namespace MIDI_OSX_Module {

inline std::unique_ptr<MidiClient> client;
inline std::unique_ptr<MidiOutputPort> outport;
inline std::unique_ptr<MIDIInPortInClass> MIDIOSXPortIN;
inline std::unique_ptr<MIDIInPortKbdClass> MIDIOSXPortKbd;
inline MidiEndpoint currentDest;      // every send goes here; none until an output is chosen
inline MidiEndpoint currentSource;    // connected to MIDIOSXPortIN
inline MidiEndpoint currentSourceKBD; // connected to MIDIOSXPortKbd
inline std::vector<MidiEndpoint> realSources;
inline std::vector<MidiEndpoint> realDestinations;
// The start-up dialogue's time-outs.
inline std::unique_ptr<StartUpHandshake> handshake;
// Looks at the system's port lists every two seconds while MIDI is open,
// unless the client tells when they change.
inline std::unique_ptr<QTimer> portWatch;
inline constexpr int kPortWatchMs = 2000;

void Initialize_MIDI_OSX();
// Saves the MIDI settings and closes the ports; false when the settings file
// could not be written (the ports are closed all the same).
bool KillMIDI_OSX();

void GetDeviceNamesOSX();
void MSBSetupDestinations();
void MSBSetupSources();
// The name of the external device wired to the endpoint; empty when none.
QString MSBGetDeviceNames(const MidiEndpoint& endpoint);
// model:name, or model:name:device when a device is wired to the endpoint.
QString DisplayName(const MidiEndpoint& endpoint);

// True when the system's port lists differ from the last enumeration.
bool PortsChanged();
// After an enumeration: each connected port keeps its connection at its new
// place in the lists; a port that went is disconnected (its number -1, its
// remembered name kept); a remembered name that is listed again is connected
// anew, both directions closed and opened again. A port flapping is
// reconnected at most once per ReconnectGapMs: a return within the gap is
// followed when the gap has passed.
inline int ReconnectGapMs = 1000;
// Whether a port that comes back now is reconnected at once: no
// reconnection within the last ReconnectGapMs.
bool ReconnectGapPassed();
struct Rematch {
    bool instrumentLost = false;  // the instrument's input or output went
    bool instrumentFound = false; // the instrument's input or output came back
    bool held = false;            // a port came back within the gap and waits
};
Rematch RematchPorts();
// When the lists changed: enumerates, rematches, shows the new lists in MIDI
// Setup, and runs the start-up requests again when the instrument's ports
// came back (or shows it not connected when they went). A first start with
// no remembered ports also looks for the instrument by name.
void FollowPortChanges();

// Connect the port chosen by MIDI_OUT_NUMBER, MIDI_IN_NUMBER, MIDI_KBD_NUMBER.
void MIDI_OUT_OSX_ACTIVATE();
void MIDI_IN_OSX_ACTIVATE();
void MIDI_KBD_OSX_ACTIVATE();
void MIDI_OUT_OSX_DEACTIVATE();
void MIDI_IN_OSX_DEACTIVATE();
void MIDI_KBD_OSX_DEACTIVATE();

// Sends the message as one packet to currentDest; false when it did not go
// out because the instrument's port or the MIDI server went (the instrument
// is away then); throws when the MIDI layer refuses the message itself.
bool MSBMIDIActionOutSYX(const QByteArray& message);
// Sends a short message at its real length (a program change is 2 bytes, real time 1).
void MSBMIDIActionOutCC(int status, int data1, int data2);

} // namespace MIDI_OSX_Module
