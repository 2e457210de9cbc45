#pragma once

#include <QByteArray>

#include <functional>

// Splits a MIDI byte stream, packet after packet, into whole messages: channel
// and system messages at their real length (running status included), system
// real-time wherever it appears, and SysEx from F0 to F7 however the backend
// cut it, also when packets of other messages come between its pieces. A SysEx longer than kMaxSysex is
// dropped with a log line and the parser picks up again at the next F0.
class MidiStreamParser {
public:
    static constexpr qsizetype kMaxSysex = qsizetype(1) << 20; // F0 to F7 inclusive

    struct Handlers {
        std::function<void(const QByteArray&)> message; // every message but SysEx
        std::function<void(const QByteArray&)> sysex;   // a complete F0 .. F7
    };

    explicit MidiStreamParser(const char* logContext) : m_logContext(logContext) {}

    void feed(const QByteArray& data, const Handlers& handlers);
    void reset();

    // The SysEx being collected, from its F0 to the last byte received.
    const QByteArray& partialSysex() const { return m_sysex; }
    bool inSysex() const { return m_inSysex; }

    // Bytes in the message a status byte starts: 1 to 3; 0 for F0, F7 and data bytes.
    static int messageLength(int status);

private:
    template <class Emit> void parse(const QByteArray& data, Emit&& out);
    void dropSysex(const char* why, qsizetype received);

    const char* m_logContext;
    QByteArray m_sysex;
    bool m_inSysex = false;
    bool m_skipping = false; // in a SysEx already dropped, up to its end
    QByteArray m_message;    // channel or system message in progress
    int m_expected = 0;
    int m_runningStatus = 0;
    quint64 m_sysexStarts = 0;
};
