/*
 * Turns the packets of one MIDI source into separate messages. Open makes a port whose handler
 * passes packets to read, which feeds the parser; each finished message goes first to the thru
 * output, when one is open, and then to DeviceData or DeviceLongData. Packets that arrive before
 * Start are dropped.
 */
#include "platform/midi/WindowsMidiInput.h"

#include "platform/Bytes.h"
#include "platform/ErrorPolicy.h"
#include "platform/midi/MidiClient.h"
#include "platform/midi/WindowsMidiOutput.h"

WindowsMidiInput::~WindowsMidiInput() {
    Close();
}

void WindowsMidiInput::Open(MidiClient& client, int deviceIndex, int) {
    Close();
    Lasterror = 0;
    try {
        m_source = client.source(deviceIndex);
        m_port = client.createInputPort(QStringLiteral("inport"));
        m_port->setReadHandler([this](const MidiPacketList& p) { read(p); });
        m_port->connectSource(m_source);
    } catch (const std::exception& e) {
        Platform::LogError("opening a MIDI input", e);
        // Dropping the half-made port makes a later Start report 1 as well, since Start looks only
        // at m_port.
        m_port.reset();
        Lasterror = 1;
    }
}

void WindowsMidiInput::Start() {
    Lasterror = m_port ? 0 : 1;
    m_started = m_port != nullptr;
}

void WindowsMidiInput::Close() {
    m_started = false;
    if (m_port)
        m_port->disconnectSource(m_source);
    m_port.reset();
    m_parser.reset();
}

void WindowsMidiInput::read(const MidiPacketList& packets) {
    if (!m_started)
        return;
    const auto shortMessage = [this](const QByteArray& m) {
        // The program change C0 05 has no third byte, so DeviceData gets 0xC0, 5 and 0.
        const auto data = [&](int i) { return i < m.size() ? Bytes::at(m, i) : 0; };
        if (m_thru && m_thru->isOpen())
            Platform::Guarded("MIDI thru", [&] { m_thru->SendMessage(data(0), data(1), data(2)); });
        DeviceData(0, data(0), data(1), data(2), 0);
    };
    const auto longMessage = [this](const QByteArray& m) {
        if (m_thru && m_thru->isOpen())
            Platform::Guarded("MIDI thru", [&] { m_thru->SendData(m); });
        DeviceLongData(0, m);
    };
    for (const MidiPacket& p : packets)
        m_parser.feed(p.data, {shortMessage, longMessage});
}
