#pragma once

#include "platform/midi/MidiPort.h"
#include "platform/midi/MidiStreamParser.h"

#include <QByteArray>

#include <memory>

class MidiClient;

// A MIDI input device in the manner of the Windows multimedia interface, on
// top of MidiClient: opened by device index, started, closed; short messages
// arrive one at a time (DeviceData), SysEx as whole messages (DeviceLongData).
class WindowsMidiInput {
public:
    virtual ~WindowsMidiInput();

    // Lasterror is 0 after a call that worked.
    void Open(MidiClient& client, int deviceIndex, int flags);
    void Start();
    void Close();
    int Lasterror = 0;

    // Messages also go out unchanged to output (the platform's MIDI thru).
    void Connect(class WindowsMidiOutput* output) { m_thru = output; }

protected:
    // status and the two data bytes in the second to fourth argument, 0 for bytes the message lacks
    virtual void DeviceData(int, int status, int data1, int data2, int) = 0;
    virtual void DeviceLongData(int, const QByteArray& message) { (void)message; }

private:
    void read(const MidiPacketList& packets);

    std::unique_ptr<MidiInputPort> m_port;
    MidiEndpoint m_source;
    bool m_started = false;
    WindowsMidiOutput* m_thru = nullptr;
    MidiStreamParser m_parser{"MIDI input"};
};
