/*
 * Turns the keyboard's packets into whole messages through one parser, which hands SysEx to
 * SysFilt and the rest to thru, each deciding what is sent on.
 */
#include "midi/MIDIInPortKbdClass.h"

#include "midi/MIDI_Module.h"
#include "platform/Bytes.h"
#include "platform/ErrorPolicy.h"
#include "platform/midi/MidiClient.h"

MIDIInPortKbdClass::MIDIInPortKbdClass(MidiClient& client, const QString& name)
    : m_port(client.createInputPort(name)) {
    m_port->setReadHandler([this](const MidiPacketList& packets) { Event_Read(packets); });
}

void MIDIInPortKbdClass::Event_Read(const MidiPacketList& packets) {
    // The parser outlives the call, so a SysEx begun in one packet can end in a later one.
    for (const MidiPacket& packet : packets)
        m_parser.feed(packet.data, {[this](const QByteArray& m) { thru(m); },
                                    [this](const QByteArray& m) { SysFilt(m); }});
}

void MIDIInPortKbdClass::thru(const QByteArray& message) {
    const int status = Bytes::at(message, 0);
    // Masking off the channel makes 0xE3 match 0xE0.
    switch (status & 0xF0) {
    case 0xA0: // polyphonic pressure, channel pressure and pitch bend stay at the keyboard
    case 0xD0:
    case 0xE0:
        return;
    default:
        break;
    }
    // A two-byte program change has no byte 2, so 0 is sent for it.
    const auto data = [&](int i) { return i < message.size() ? Bytes::at(message, i) : 0; };
    Platform::Guarded("controller keyboard thru", [&] { MIDI_Module::Send_CC(status, data(1), data(2)); });
}

void MIDIInPortKbdClass::SysFilt(const QByteArray& message) {
    if (!MIDI_Module::MC_SysexOn)
        return; // only this message is held back, not what follows it
    // A message held back leaves the previous one here.
    MinmV = message;
    MIDI_Module::Send_sysex(MinmV);
}
