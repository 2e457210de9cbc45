#pragma once

#include "platform/midi/MidiEndpoint.h"

#include <QObject>

#include <functional>

// Ports of a MidiClient. Read handlers always run on the GUI thread, one packet
// list at a time, in the order the backend received the bytes.
using MidiReadHandler = std::function<void(const MidiPacketList&)>;

// What reads: its handler gets each packet list the backend delivers.
class MidiReader : public QObject {
public:
    void setReadHandler(MidiReadHandler handler) { m_handler = std::move(handler); }

protected:
    void deliver(const MidiPacketList& packets) {
        if (m_handler && !packets.empty())
            m_handler(packets);
    }

private:
    MidiReadHandler m_handler;
};

// Receives from any number of connected sources.
class MidiInputPort : public MidiReader {
public:
    // Throws std::runtime_error when the source cannot be opened.
    virtual void connectSource(const MidiEndpoint& source) = 0;
    // Disconnecting a source that is not connected does nothing.
    virtual void disconnectSource(const MidiEndpoint& source) = 0;
};

// Sends to the destination named by each call.
class MidiOutputPort {
public:
    virtual ~MidiOutputPort() = default;
    // Sends bytes as one packet. An invalid destination sends nothing and is no
    // error. Returns false, after a log line, when the backend refused or could
    // not deliver the bytes.
    virtual bool send(const MidiEndpoint& destination, const QByteArray& bytes) = 0;
    // Lets go of the destination last sent to; the next send connects anew.
    // A destination that went and came back under the same name needs it:
    // the old connection still leads to the one that went.
    virtual void close() = 0;
};

// An endpoint this program publishes for others to read from (a fake instrument's output).
class MidiVirtualSource {
public:
    virtual ~MidiVirtualSource() = default;
    virtual bool send(const QByteArray& bytes) = 0;
};

// An endpoint this program publishes for others to send to (a fake instrument's input).
class MidiVirtualDestination : public MidiReader {};
