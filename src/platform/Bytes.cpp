/*
 * Reads and writes QByteArray as unsigned bytes: integers are cut to their low 8 bits on the way
 * in and come back as 0..255.
 */
#include "platform/Bytes.h"

#include <stdexcept>
#include <string>

namespace Bytes {

static void checkIndex(const QByteArray& s, qsizetype index) {
    if (index < 0 || index >= s.size())
        throw std::out_of_range("byte index " + std::to_string(index) + " outside a string of " +
                                std::to_string(s.size()));
}

int at(const QByteArray& s, qsizetype index) {
    checkIndex(s, index);
    // Where char is signed, a stored 0xF0 would come back as -16 without this cast; with it the
    // result is 240.
    return static_cast<unsigned char>(s[index]);
}

void set(QByteArray& s, qsizetype index, int value) {
    checkIndex(s, index);
    s[index] = static_cast<char>(value & 0xFF);
}

QByteArray of(std::initializer_list<int> values) {
    QByteArray out;
    out.reserve(static_cast<qsizetype>(values.size()));
    for (int v : values)
        out.append(static_cast<char>(v & 0xFF));
    return out;
}

QByteArray chr(int value) {
    return QByteArray(1, static_cast<char>(value & 0xFF));
}

QByteArray mid1(const QByteArray& s, qsizetype position1, qsizetype length) {
    // A position below 1 starts at the first byte without shortening length. For "ABCD", position1
    // 3 and length 5 become mid(2, 5), which gives "CD".
    if (position1 < 1)
        position1 = 1;
    if (position1 > s.size())
        return {};
    return s.mid(position1 - 1, length);
}

QByteArray hex(const QByteArray& s) {
    return s.toHex(' ').toUpper();
}

} // namespace Bytes
