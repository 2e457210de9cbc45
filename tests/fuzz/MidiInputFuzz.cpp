// The MIDI input framing: bytes as the backends hand them to the parser (JACK
// one event a packet, RtMidi one message or one piece of a long SysEx a
// callback, any other cut a merged stream may make), through the parser alone
// and through the instrument input that routes what it gives.
#include "FuzzSupport.h"

#include "midi/NQ1_MIDI_Module.h"
#include "platform/midi/MidiStreamParser.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// The packets the first byte says the stream is cut in: 0 whole; 1 before
// each status byte (JACK's events); 2 after each complete message or every
// 256 bytes of SysEx (RtMidi's callbacks); else in pieces of that many bytes.
std::vector<QByteArray> packets(const QByteArray& stream, int cut) {
    std::vector<QByteArray> out;
    if (cut == 0) {
        out.push_back(stream);
        return out;
    }
    qsizetype start = 0;
    for (qsizetype i = 1; i <= stream.size(); ++i) {
        const bool end = i == stream.size();
        bool split = end;
        if (!end && cut == 1)
            split = static_cast<unsigned char>(stream[i]) >= 0x80;
        else if (!end && cut == 2)
            split = static_cast<unsigned char>(stream[i - 1]) == 0xF7 || i - start == 256 ||
                    (static_cast<unsigned char>(stream[i]) >= 0x80 && static_cast<unsigned char>(stream[i]) != 0xF7);
        else if (!end)
            split = i - start == cut - 2;
        if (split) {
            out.push_back(stream.mid(start, i - start));
            start = i;
        }
    }
    return out;
}

void checkMessage(const QByteArray& m) {
    const int status = m.isEmpty() ? 0 : static_cast<unsigned char>(m[0]);
    if (status < 0x80 || status == 0xF0 || status == 0xF7 || m.size() != MidiStreamParser::messageLength(status))
        Fuzz::Failed("the parser gave a message that is not one", m);
    for (qsizetype i = 1; i < m.size(); ++i)
        if (static_cast<unsigned char>(m[i]) >= 0x80)
            Fuzz::Failed("the parser gave a message with a status byte inside", m);
}

void checkSysex(const QByteArray& m) {
    if (m.size() < 2 || m.size() > MidiStreamParser::kMaxSysex || static_cast<unsigned char>(m[0]) != 0xF0 ||
        static_cast<unsigned char>(m[m.size() - 1]) != 0xF7)
        Fuzz::Failed("the parser gave a SysEx that is not one", m);
    for (qsizetype i = 1; i + 1 < m.size(); ++i)
        if (static_cast<unsigned char>(m[i]) >= 0x80)
            Fuzz::Failed("the parser gave a SysEx with a status byte inside", m);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const QByteArray stream = Fuzz::Bytes(data + 1, size - 1);
    const std::vector<QByteArray> cut = packets(stream, data[0] & 0x7F);
    MidiStreamParser parser("fuzz input");
    for (const QByteArray& packet : cut)
        parser.feed(packet, {checkMessage, checkSysex});
    // The instrument input as the program has it, with the dispatcher's
    // entry set: notes, controllers and program changes go to the stored values.
    if (data[0] & 0x80) {
        NQ1_MIDI_Module::FIFO_Receive = [](const MemoryBlock& message) { checkSysex(message.toByteArray()); };
        for (const QByteArray& packet : cut)
            NQ1_MIDI_Module::SysexFilter(packet);
        NQ1_MIDI_Module::InstrumentInput.reset();
        NQ1_MIDI_Module::PRMC.clear();
    }
    return 0;
}
