/*
 * Runs the instrument's end of a MIDI link over two virtual ports that can appear separately.
 * Incoming packets go through the stream parser; a complete message is logged, handled and then
 * reported to onReceived, while answers leave through send(). poweredUp() runs when the second
 * port completes the pair.
 */
#include "support/FakeInstrument.h"

#include "platform/Bytes.h"

FakeInstrument::FakeInstrument(MidiClient& client, const QString& portName, bool switchedOn)
    : m_client(client), m_portName(portName) {
    // Inside this constructor the virtual poweredUp() resolves to the base version, so a derived
    // class's override does not run for this first switch-on.
    if (switchedOn)
        switchOn();
}

FakeInstrument::~FakeInstrument() = default;

void FakeInstrument::switchOff() {
    m_in.reset();
    m_out.reset();
}

void FakeInstrument::switchOn() {
    switchOnInput();
    switchOnOutput();
}

void FakeInstrument::switchOnInput() {
    if (m_in)
        return;
    m_parser.reset(); // a message cut by the power is gone
    m_in = m_client.createDestination(m_portName);
    m_in->setReadHandler([this](const MidiPacketList& packets) { read(packets); });
    if (isOn())
        poweredUp();
}

void FakeInstrument::switchOnOutput() {
    if (m_out)
        return;
    m_out = m_client.createSource(m_portName);
    if (isOn())
        poweredUp();
}

void FakeInstrument::send(const QByteArray& message) {
    // With the output off the message is dropped silently, and loses is not asked.
    if (!m_out || (loses && loses(message)))
        return;
    m_out->send(message);
}

QByteArray FakeInstrument::IdentityReply(const QByteArray& version) {
    QByteArray reply = Bytes::of({0xF0, 0x7E, 0x00, 0x06, 0x02, 0x07, 0x46, 0x00, 0x03, 0x00});
    // Pads with NUL or cuts to exactly four characters, which keeps the reply at 15 bytes.
    reply += version.leftJustified(4, '\0', true);
    reply += Bytes::chr(0xF7);
    return reply;
}

bool FakeInstrument::IsIdentityRequest(const QByteArray& message) {
    // Addressed to all devices (7F) or to ours (0).
    return message.size() == 6 && Bytes::at(message, 0) == 0xF0 && Bytes::at(message, 1) == 0x7E &&
           (Bytes::at(message, 2) == 0x7F || Bytes::at(message, 2) == 0x00) &&
           Bytes::at(message, 3) == 0x06 && Bytes::at(message, 4) == 0x01 && Bytes::at(message, 5) == 0xF7;
}

void FakeInstrument::handle(const QByteArray& message) {
    if (IsIdentityRequest(message))
        send(IdentityReply());
}

void FakeInstrument::read(const MidiPacketList& packets) {
    const auto take = [this](const QByteArray& message) {
        m_received.push_back(message);
        handle(message);
        if (onReceived)
            onReceived(message);
    };
    for (const MidiPacket& p : packets)
        m_parser.feed(p.data, {take, take});
}
