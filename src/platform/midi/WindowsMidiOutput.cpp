/*
 * Sends whole messages to one MIDI destination through a port that Open creates only for a valid
 * device index. Without a port both send calls return quietly; with one, a refused message throws.
 */
#include "platform/midi/WindowsMidiOutput.h"

#include "platform/ErrorPolicy.h"
#include "platform/midi/MidiClient.h"
#include "platform/midi/MidiStreamParser.h"

#include <stdexcept>

void WindowsMidiOutput::Open(MidiClient& client, int deviceIndex) {
    Close();
    m_destination = client.destination(deviceIndex);
    Lasterror = m_destination.isValid() ? 0 : 1;
    if (Lasterror == 0)
        m_port = client.createOutputPort(QStringLiteral("outport"));
}

void WindowsMidiOutput::Close() {
    m_port.reset();
}

void WindowsMidiOutput::SendData(const QByteArray& message) {
    if (m_port && !m_port->send(m_destination, message))
        throw std::runtime_error("the MIDI output did not take a message");
}

void WindowsMidiOutput::SendMessage(int status, int data1, int data2) {
    const int length = MidiStreamParser::messageLength(status & 0xFF);
    if (!m_port || length == 0)
        return;
    QByteArray bytes(1, static_cast<char>(status & 0xFF));
    // Status 0xC0 with data 5 and 0 goes out as the two bytes C0 05. Data is cut to seven bits, so
    // 200 would be sent as 72.
    if (length > 1)
        bytes.append(static_cast<char>(data1 & 0x7F));
    if (length > 2)
        bytes.append(static_cast<char>(data2 & 0x7F));
    if (!m_port->send(m_destination, bytes))
        throw std::runtime_error("the MIDI output did not take a short message");
}
