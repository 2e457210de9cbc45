#pragma once

#include "platform/midi/WindowsMidiInput.h"

// The controller keyboard on the Windows path: the platform's thru carries its
// messages to the instrument; here notes only light the on-screen piano.
class MyWindowsMIDIKeyboardMBS : public WindowsMidiInput {
public:
    void DeviceData(int, int status, int data1, int data2, int) override;
};
