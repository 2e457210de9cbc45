#pragma once

#include <QByteArray>

#include <cstdint>

// Cutting the tagged text records of the stored objects.
namespace RecordText {

// The text between the first start tag and the first end tag that begins at
// byte 15 or later; empty when either is missing or they are out of order.
QByteArray Between(const QByteArray& text, const QByteArray& start, const QByteArray& end);
// n in decimal with leading zeros to width digits.
QByteArray Digits(int64_t n, int width);

} // namespace RecordText
