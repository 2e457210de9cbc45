#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>
#include <functional>

// Where the developer monitors see the traffic. Each hook is empty unless a
// monitor is open, so the MIDI path pays one test per message.
namespace MidiTraffic {

// A whole message as it went out or came in; short messages are 1 to 3 bytes.
inline std::function<void(const QByteArray&)> SentSysex;
inline std::function<void(const QByteArray&)> ReceivedSysex;
inline std::function<void(int status, int data1, int data2)> SentShort;
inline std::function<void(int status, int data1, int data2)> ReceivedShort;
// One complete edit message: channel, class, a1..a4, value MSB, value LSB.
inline std::function<void(const std::array<int64_t, 8>&)> SentEdit;

} // namespace MidiTraffic
