#include "midi/MyWindowsMIDIKeyboardMBS.h"

#include "midi/NQ1_MIDI_Module.h"

void MyWindowsMIDIKeyboardMBS::DeviceData(int, int status, int data1, int data2, int) {
    namespace H = NQ1_MIDI_Module::Hooks;
    const int channel = status & 0x0F;
    switch (status & 0xF0) {
    case 0x90:
        if (data2 > 0) {
            if (H::VPiano_NoteON)
                H::VPiano_NoteON(channel, data1);
            break;
        }
        [[fallthrough]]; // velocity 0 is a note-off
    case 0x80:
        if (H::VPiano_NoteOFF)
            H::VPiano_NoteOFF(channel, data1);
        break;
    default:
        break;
    }
}
