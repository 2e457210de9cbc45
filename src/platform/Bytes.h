#pragma once

#include <QByteArray>

#include <initializer_list>

// Byte strings: QByteArray read and written as unsigned bytes. Positions
// counted from 1 exist only inside mid1(); everything else is 0-based.
namespace Bytes {

// The byte at a 0-based index as 0..255; throws std::out_of_range outside.
int at(const QByteArray& s, qsizetype index);
// Stores value & 0xFF at a 0-based index; throws std::out_of_range outside.
void set(QByteArray& s, qsizetype index, int value);

QByteArray of(std::initializer_list<int> values); // each value & 0xFF
QByteArray chr(int value);                        // one byte

// length bytes from the 1-based position (fewer at the end, none past it).
QByteArray mid1(const QByteArray& s, qsizetype position1, qsizetype length = -1);

// "F0 07 46" for logs and monitors.
QByteArray hex(const QByteArray& s);

} // namespace Bytes
