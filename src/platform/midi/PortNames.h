#pragma once

#include "platform/midi/MidiEndpoint.h"

#include <QString>

// How each MIDI system names its ports, as RtMidi reports them. The program
// shows and remembers ports by these names, so what changes from one session
// to the next (ALSA's client and port numbers, a2j's client numbers, WinMM's
// port index) is left out of the name a user sees.
namespace PortNames {

enum class Naming {
    CoreMidi, // "Vantrell Tarvo": the endpoint's name, no client part
    Alsa,     // "client:port 128:0"
    Jack,     // "client:port"; a2j's bridged ports "a2j:device [24] (capture): port"
    WinMM,    // "Vantrell Tarvo 1": the device name and RtMidi's port index
};

struct Split {
    QString client; // the device or program owning the port; empty when the name has none
    QString port;   // the port's own name
};

Split SplitName(const QString& fullName, Naming naming);

// True when the port belongs to a client of ours named clientName. JACK gives
// further clients of the same name the suffixes "-01", "-02", ...
bool IsOwnPort(const QString& fullName, Naming naming, const QString& clientName);

// True when the endpoint answers to a device name: its shown name, its client
// or its own name equals it, without regard to case. Names match whole.
bool AnswersTo(const MidiEndpoint& endpoint, const QString& shownName, const QString& deviceName);

} // namespace PortNames
