#pragma once

#include "platform/midi/MidiPort.h"

#include <memory>

class MidiClient;

// The input port of the instrument: every packet goes to the input filter.
class MIDIInPortInClass {
public:
    MIDIInPortInClass(MidiClient& client, const QString& name);

    void Event_Read(const MidiPacketList& packets);
    MidiInputPort& port() { return *m_port; }

private:
    std::unique_ptr<MidiInputPort> m_port;
};
