#pragma once

#include "platform/midi/MidiPort.h"

#include <QByteArray>

#include <memory>

class MidiClient;

// A MIDI output device in the manner of the Windows multimedia interface, on top of MidiClient.
class WindowsMidiOutput {
public:
    virtual ~WindowsMidiOutput() = default;

    void Open(MidiClient& client, int deviceIndex); // Lasterror is 0 when it worked
    void Close();
    bool isOpen() const { return m_port != nullptr; }
    int Lasterror = 0;

    // A whole SysEx message; throws when the MIDI layer refuses it.
    void SendData(const QByteArray& message);
    // A short message at its real length.
    void SendMessage(int status, int data1, int data2);

private:
    std::unique_ptr<MidiOutputPort> m_port;
    MidiEndpoint m_destination;
};
