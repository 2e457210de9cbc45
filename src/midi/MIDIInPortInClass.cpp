#include "midi/MIDIInPortInClass.h"

#include "midi/NQ1_MIDI_Module.h"
#include "platform/midi/MidiClient.h"

MIDIInPortInClass::MIDIInPortInClass(MidiClient& client, const QString& name)
    : m_port(client.createInputPort(name)) {
    m_port->setReadHandler([this](const MidiPacketList& packets) { Event_Read(packets); });
}

void MIDIInPortInClass::Event_Read(const MidiPacketList& packets) {
    // The filter routes every message of a packet, so nothing needs a second look here.
    for (const MidiPacket& packet : packets)
        NQ1_MIDI_Module::SysexFilter(packet.data);
}
