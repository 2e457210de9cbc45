#pragma once

#include "platform/midi/WindowsMidiInput.h"

// The instrument's input on the Windows path: everything goes to the input filter.
class MyWindowsMIDIInputMBS : public WindowsMidiInput {
public:
    void DeviceData(int, int status, int data1, int data2, int) override;
    void DeviceLongData(int, const QByteArray& message) override;
};
