#include "midi/MyWindowsMIDIInputMBS.h"

#include "midi/MIDI_Module.h"
#include "midi/NQ1_MIDI_Module.h"
#include "platform/midi/MidiStreamParser.h"

void MyWindowsMIDIInputMBS::DeviceData(int, int status, int data1, int data2, int) {
    if (status >= 0xF0 && status <= 0xF7 && !MIDI_Module::MI_ClockOn)
        return;
    // The message at its real length: a third byte after a program change
    // would read as a second program change.
    const int length = MidiStreamParser::messageLength(status);
    if (length == 0)
        return;
    QByteArray bytes(1, static_cast<char>(status));
    if (length > 1)
        bytes.append(static_cast<char>(data1));
    if (length > 2)
        bytes.append(static_cast<char>(data2));
    NQ1_MIDI_Module::SysexFilter(bytes);
}

void MyWindowsMIDIInputMBS::DeviceLongData(int, const QByteArray& message) {
    NQ1_MIDI_Module::SysexFilter(message);
}
