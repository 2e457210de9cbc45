#pragma once

#include "platform/midi/MidiPort.h"
#include "platform/midi/MidiStreamParser.h"

#include <QByteArray>

#include <memory>

class MidiClient;

// The controller keyboard's input port: a MIDI thru to the instrument. Notes,
// controllers, program changes and system messages go out unchanged; SysEx is
// joined from F0 to F7 and sent on whole while MIDI_Module::MC_SysexOn allows.
// Nothing from this port ever reaches the receive dispatcher.
class MIDIInPortKbdClass {
public:
    MIDIInPortKbdClass(MidiClient& client, const QString& name);

    void Event_Read(const MidiPacketList& packets);
    // A complete SysEx message from the keyboard.
    void SysFilt(const QByteArray& message);

    QByteArray VMIDIMes() const { return m_parser.partialSysex(); } // the keyboard SysEx being collected
    QByteArray MinmV;                                               // the last one sent on

    MidiInputPort& port() { return *m_port; }

private:
    void thru(const QByteArray& message);

    std::unique_ptr<MidiInputPort> m_port;
    MidiStreamParser m_parser{"controller keyboard input"};
};
