// The SysEx replies the engines take: the real start-up (no instrument
// connected), then each input as a message from the instrument through the
// instrument input, to the receive dispatcher and the engines behind it.
#include "FuzzSupport.h"

#include "app/App.h"
#include "midi/Model_Module.h"
#include "midi/NQ1_MIDI_Module.h"

#include <QCoreApplication>
#include <QEvent>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
    App::Open_Editor();
    Fuzz::BindQuietPrompt();
    return 0;
}

// The first byte says how the rest is sent: even, as the body of a message
// of this instrument (its header before, F7 after, top bits cleared); odd, as
// the bytes are (an identity reply, another instrument's message, a stream).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    QByteArray body = Fuzz::Bytes(data + 1, size - 1);
    if (data[0] & 1) {
        NQ1_MIDI_Module::SysexFilter(body);
    } else {
        for (char& c : body)
            c = static_cast<char>(c & 0x7F);
        NQ1_MIDI_Module::SysexFilter(Model_Module::SYSEX_HEADER() + body + QByteArray(1, '\xF7'));
    }
    NQ1_MIDI_Module::InstrumentInput.reset();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
