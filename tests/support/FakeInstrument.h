#pragma once

#include "platform/midi/MidiClient.h"
#include "platform/midi/MidiStreamParser.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

// The instrument's side of the MIDI conversation, for tests: publishes a
// source and a destination named portName on any MidiClient (loopback or
// RtMidi) and answers the messages it is taught. Out of the box it answers
// the universal identity request as an NQ2 SE and nothing else. Teach it more
// by deriving and overriding handle(), answering with send().
class FakeInstrument {
public:
    // Switched on at once unless switchedOn is false.
    explicit FakeInstrument(MidiClient& client, const QString& portName = QStringLiteral("NQ2 SE"),
                            bool switchedOn = true);
    virtual ~FakeInstrument();

    const QString& portName() const { return m_portName; }
    // Switched off its ports go; switched on they come back under the same
    // names, and what it held only while running (the edit address) is gone.
    void switchOff();
    void switchOn();
    // One port at a time, as a USB interface or a loaded machine may register
    // them: its input (where the program sends), or its output. Powered up
    // once both are there.
    void switchOnInput();
    void switchOnOutput();
    bool isOn() const { return m_in != nullptr && m_out != nullptr; }
    // Sends a message to the program, as the instrument's MIDI out would.
    void send(const QByteArray& message);

    // Every complete message received, in order (SysEx and short messages alike).
    const std::vector<QByteArray>& received() const { return m_received; }
    // Called after each received message has been handled.
    std::function<void(const QByteArray&)> onReceived;
    // When set and true for a message the instrument would send, the message
    // is lost on the way (a cable pulled, a busy interface).
    std::function<bool(const QByteArray&)> loses;

    // The NQ2 SE identity reply: family 0x46, member 3, with a four-character version.
    static QByteArray IdentityReply(const QByteArray& version = "2.10");
    static bool IsIdentityRequest(const QByteArray& message);

protected:
    // One complete message from the program.
    virtual void handle(const QByteArray& message);
    // Switched on again: forget what does not outlive the power.
    virtual void poweredUp() {}

private:
    void read(const MidiPacketList& packets);

    MidiClient& m_client;
    QString m_portName;
    std::unique_ptr<MidiVirtualDestination> m_in;
    std::unique_ptr<MidiVirtualSource> m_out;
    MidiStreamParser m_parser{"fake instrument"};
    std::vector<QByteArray> m_received;
};
