/*
 * Lights and releases keys on the on-screen piano from the controller keyboard's note messages;
 * other kinds of message end here without effect.
 */
#include "midi/MyWindowsMIDIKeyboardMBS.h"

#include "platform/CommandNames.h"

void MyWindowsMIDIKeyboardMBS::DeviceData(int, int status, int data1, int data2, int) {
    namespace N = Commands::Names;
    // The low four bits are the channel: 0x93 is channel 3.
    const int channel = status & 0x0F;
    switch (status & 0xF0) {
    case 0x90:
        if (data2 > 0) {
            if (Commands::IsBound(N::PianoNoteOn)) // the piano may simply not be there
                Commands::Run(N::PianoNoteOn, channel, data1);
            break;
        }
        [[fallthrough]]; // velocity 0 is a note-off
    case 0x80:
        if (Commands::IsBound(N::PianoNoteOff))
            Commands::Run(N::PianoNoteOff, channel, data1);
        break;
    default:
        break;
    }
}
