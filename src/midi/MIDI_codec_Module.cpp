#include "midi/MIDI_codec_Module.h"

#include "platform/Bytes.h"

namespace MIDI_codec_Module {

namespace {

// Eight septets of one group of seven bytes: the 56-bit number with b[0] as its
// least significant byte, cut into 7-bit pieces.
inline void packGroup(const uint8_t* b, uint8_t* s) {
    s[0] = b[0] & 0x7F;
    s[1] = static_cast<uint8_t>((b[0] >> 7) | ((b[1] & 0x3F) << 1));
    s[2] = static_cast<uint8_t>((b[1] >> 6) | ((b[2] & 0x1F) << 2));
    s[3] = static_cast<uint8_t>((b[2] >> 5) | ((b[3] & 0x0F) << 3));
    s[4] = static_cast<uint8_t>((b[3] >> 4) | ((b[4] & 0x07) << 4));
    s[5] = static_cast<uint8_t>((b[4] >> 3) | ((b[5] & 0x03) << 5));
    s[6] = static_cast<uint8_t>((b[5] >> 2) | ((b[6] & 0x01) << 6));
    s[7] = static_cast<uint8_t>(b[6] >> 1);
}

// Seven bytes from eight septets. Stray high bits in a septet are outside the
// format; they are masked off so one bad byte cannot spill into its neighbours.
inline void unpackGroup(const uint8_t* in, uint8_t* b) {
    uint8_t s[8];
    for (int i = 0; i < 8; ++i)
        s[i] = in[i] & 0x7F;
    b[0] = static_cast<uint8_t>(s[0] | (s[1] << 7));
    b[1] = static_cast<uint8_t>((s[1] >> 1) | (s[2] << 6));
    b[2] = static_cast<uint8_t>((s[2] >> 2) | (s[3] << 5));
    b[3] = static_cast<uint8_t>((s[3] >> 3) | (s[4] << 4));
    b[4] = static_cast<uint8_t>((s[4] >> 4) | (s[5] << 3));
    b[5] = static_cast<uint8_t>((s[5] >> 5) | (s[6] << 2));
    b[6] = static_cast<uint8_t>((s[6] >> 6) | (s[7] << 1));
}

MemoryBlock pack(const MemoryBlock& source, bool closingF7) {
    const int64_t n = source.size();
    const int64_t full = n / 7;
    const int64_t r = n % 7;
    MemoryBlock out((full * 8) + (r ? r + 1 : 0) + (closingF7 ? 1 : 0));
    const uint8_t* in = source.data();
    uint8_t* o = out.data();
    for (int64_t g = 0; g < full; ++g, in += 7, o += 8)
        packGroup(in, o);
    if (r > 0) {
        // The tail packs as a group whose missing bytes are 0; only r + 1
        // septets are kept, the last one holding the top r bits of the last byte.
        uint8_t b[7] = {0, 0, 0, 0, 0, 0, 0};
        uint8_t s[8];
        for (int64_t i = 0; i < r; ++i)
            b[i] = in[i];
        packGroup(b, s);
        for (int64_t i = 0; i <= r; ++i)
            *o++ = s[i];
    }
    if (closingF7)
        *o = 0xF7;
    return out;
}

} // namespace

MemoryBlock Data_Pack(const MemoryBlock& source) {
    return pack(source, true);
}

MemoryBlock Data_Pack_NoF7(const MemoryBlock& source) {
    return pack(source, false);
}

MemoryBlock Data_Unpack(const MemoryBlock& packed) {
    int64_t m = packed.size();
    if (m > 0 && packed.data()[m - 1] == 0xF7)
        --m;
    const int64_t full = m / 8;
    const int64_t t = m % 8;
    MemoryBlock out(full * 7 + (t >= 2 ? t - 1 : 0));
    const uint8_t* in = packed.data();
    uint8_t* o = out.data();
    for (int64_t g = 0; g < full; ++g, in += 8, o += 7)
        unpackGroup(in, o);
    if (t >= 2) {
        uint8_t s[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        uint8_t b[7];
        for (int64_t i = 0; i < t; ++i)
            s[i] = in[i];
        unpackGroup(s, b);
        for (int64_t i = 0; i < t - 1; ++i)
            *o++ = b[i];
    }
    return out;
}

QByteArray Data_EnCode(const std::vector<int>& values, int64_t keep) {
    const auto u = static_cast<int64_t>(values.size()) - 1; // upper bound of the array
    QByteArray out;
    // Only groups with at least one value after them are packed; there is no tail.
    for (int64_t off = 0; off <= u - 8; off += 7) {
        uint8_t b[7];
        uint8_t s[8];
        for (int i = 0; i < 7; ++i)
            b[i] = static_cast<uint8_t>(values[static_cast<size_t>(off + i)] & 0xFF);
        packGroup(b, s);
        out.append(reinterpret_cast<const char*>(s), 8);
    }
    if (keep < 0)
        keep = 0;
    if (out.size() > keep)
        out.truncate(keep);
    out.append(static_cast<char>(0xF7));
    return out;
}

std::vector<int> Data_DeCode(const QByteArray& text, int64_t position) {
    QByteArray padded = Bytes::mid1(text, position);
    padded.append(QByteArray(8, '\0'));
    const int64_t L = padded.size();
    std::vector<int> values(static_cast<size_t>(L + 9), 0);
    const auto* bytes = reinterpret_cast<const uint8_t*>(padded.constData());
    for (int64_t off = 0; off <= L; off += 8) {
        uint8_t s[8];
        for (int64_t i = 0; i < 8; ++i)
            s[i] = off + i < L ? bytes[off + i] : 0;
        uint8_t b[7];
        unpackGroup(s, b);
        const int64_t j = 7 * (off / 8);
        for (int i = 0; i < 7; ++i)
            values[static_cast<size_t>(j + i)] = b[i];
    }
    return values;
}

} // namespace MIDI_codec_Module
