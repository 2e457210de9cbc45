#pragma once

#include <QByteArray>

#include <cstdint>
#include <span>

// Cutting the tagged text records of the stored objects.
namespace RecordText {

// The text between the first start tag and the first end tag that begins at
// byte 15 or later; empty when either is missing or they are out of order.
QByteArray Between(const QByteArray& text, const QByteArray& start, const QByteArray& end);
// The image inside an inner frame (the open tag, the image, the close tag):
// it ends at its own length where ownLength gives one and the close tag
// stands there, else at the close tag that ends the record, else at the first
// close tag after it (Between). The image's bytes may hold the close tag.
QByteArray Framed(const QByteArray& record, const QByteArray& open, const QByteArray& close,
                  int64_t (*ownLength)(std::span<const uint8_t>) = nullptr);
// The shortest record a reader takes; a shorter one keeps the object as it is.
inline constexpr qsizetype kShortestRecord = 100;
// True when the image inside its frame would make a record shorter than
// kShortestRecord: framed out of a longer, damaged record, it would be
// written as a record no reader takes, and read back as another object.
bool TooShortForRecord(const QByteArray& image, const QByteArray& open, const QByteArray& close);
// The bytes of text from from on (none past its end).
std::span<const uint8_t> BytesFrom(const QByteArray& text, qsizetype from);
// True when width decimal digits stand at at.
bool DigitsAt(const QByteArray& text, qsizetype at, int width);
// n in decimal with leading zeros to width digits.
QByteArray Digits(int64_t n, int width);

} // namespace RecordText
