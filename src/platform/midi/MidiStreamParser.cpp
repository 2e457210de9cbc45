#include "platform/midi/MidiStreamParser.h"

#include "platform/ErrorPolicy.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// The first byte from i on with its top bit set: a dump's data bytes are
// looked at eight at a time.
qsizetype firstStatus(const unsigned char* bytes, qsizetype i, qsizetype n) {
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, bytes + i, sizeof word);
        if (word & 0x8080808080808080ull)
            break;
    }
    while (i < n && bytes[i] < 0x80)
        ++i;
    return i;
}

} // namespace

int MidiStreamParser::messageLength(int status) {
    if (status < 0x80 || status > 0xFF)
        return 0;
    if (status < 0xF0)
        return (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 2 : 3;
    switch (status) {
    case 0xF0:
    case 0xF7:
        return 0;
    case 0xF1:
    case 0xF3:
        return 2;
    case 0xF2:
        return 3;
    default:
        return 1; // F4 to F6, real time
    }
}

void MidiStreamParser::reset() {
    m_sysex.clear();
    m_inSysex = false;
    m_skipping = false;
    m_message.clear();
    m_expected = 0;
    m_runningStatus = 0;
}

void MidiStreamParser::dropSysex(const char* why, qsizetype received) {
    if (!m_skipping) {
        const std::string text = "SysEx dropped after " + std::to_string(received) + " bytes: " + why;
        Platform::LogError(m_logContext, text.c_str());
    }
    m_sysex.clear();
}

void MidiStreamParser::feed(const QByteArray& data, const Handlers& handlers) {
    // The whole packet is parsed before any handler runs: a handler that opens
    // a nested event loop may feed the next packet while this one is still
    // being handed out, and must find the parser between packets.
    struct Parsed {
        bool sysex;
        QByteArray bytes;
    };
    std::vector<Parsed> parsed;
    const auto collect = [&](bool sysex, QByteArray bytes) { parsed.push_back({sysex, std::move(bytes)}); };
    const int first = data.isEmpty() ? 0 : static_cast<unsigned char>(data[0]);
    if (m_inSysex && first >= 0x80 && first < 0xF8 && first != 0xF0 && first != 0xF7) {
        // A packet of other messages between two pieces of a SysEx (the system
        // merges streams packet by packet): route it and go on collecting,
        // unless it starts a SysEx of its own.
        QByteArray interrupted = std::exchange(m_sysex, QByteArray());
        const bool skipping = std::exchange(m_skipping, false);
        const quint64 starts = m_sysexStarts;
        m_inSysex = false;
        parse(data, collect);
        if (m_sysexStarts == starts) {
            m_sysex = std::move(interrupted);
            m_skipping = skipping;
            m_inSysex = true;
            m_message.clear();
        }
    } else {
        parse(data, collect);
    }
    for (const Parsed& p : parsed) {
        const auto& handler = p.sysex ? handlers.sysex : handlers.message;
        if (handler)
            handler(p.bytes);
    }
}

template <class Emit> void MidiStreamParser::parse(const QByteArray& data, Emit&& out) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    const qsizetype n = data.size();
    qsizetype i = 0;
    while (i < n) {
        const int b = bytes[i];
        if (b >= 0xF8) { // real time may come between any two bytes, SysEx included
            out(false, QByteArray(1, static_cast<char>(b)));
            ++i;
            continue;
        }
        if (m_inSysex) {
            const qsizetype j = firstStatus(bytes, i, n);
            if (j > i && !m_skipping) {
                if (m_sysex.size() + (j - i) + 1 > kMaxSysex) {
                    // The piece that passed the cap counts: it may be all of the message.
                    dropSysex("longer than 1 MiB", m_sysex.size() + (j - i));
                    m_skipping = true;
                } else {
                    m_sysex.append(data.constData() + i, j - i);
                }
            }
            i = j;
            if (i == n)
                break;
            const int end = bytes[i];
            if (end >= 0xF8)
                continue;
            m_inSysex = false;
            if (end == 0xF7) {
                ++i;
                if (!m_skipping) {
                    m_sysex.append(static_cast<char>(0xF7));
                    out(true, std::exchange(m_sysex, QByteArray()));
                }
                m_skipping = false;
                continue;
            }
            // The status byte starts the next message.
            dropSysex("cut short by a status byte", m_sysex.size());
            m_skipping = false;
            continue;
        }
        ++i;
        if (b == 0xF0) {
            ++m_sysexStarts;
            m_inSysex = true;
            m_sysex = QByteArray(1, static_cast<char>(0xF0));
            m_message.clear();
            m_runningStatus = 0;
            continue;
        }
        if (b == 0xF7) // an end without a start
            continue;
        if (b >= 0x80) {
            m_message = QByteArray(1, static_cast<char>(b));
            m_expected = messageLength(b);
            m_runningStatus = b < 0xF0 ? b : 0;
        } else {
            if (m_message.isEmpty()) {
                if (!m_runningStatus)
                    continue; // a data byte without a status
                m_message = QByteArray(1, static_cast<char>(m_runningStatus));
                m_expected = messageLength(m_runningStatus);
            }
            m_message.append(static_cast<char>(b));
        }
        if (m_message.size() == m_expected) {
            out(false, std::exchange(m_message, QByteArray()));
        }
    }
}
