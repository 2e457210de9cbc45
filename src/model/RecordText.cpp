/*
 * Cuts tagged records by searching for their tags and taking the bytes between them. Framed
 * prefers evidence that image bytes cannot imitate by chance, and falls back to Between, the plain
 * tag search. Failed cuts return an empty array, so callers cannot tell them from an empty image.
 */
#include "model/RecordText.h"

#include "platform/MemoryBlock.h"

namespace RecordText {

QByteArray Between(const QByteArray& text, const QByteArray& start, const QByteArray& end) {
    const qsizetype s = text.indexOf(start);
    // Starting at 14 passes over an opening tag of ten bytes, such as "Song*Dat*>", and its four
    // digits.
    const qsizetype e = text.indexOf(end, 14);
    if (s < 0 || e <= s)
        return {};
    const qsizetype from = s + start.size();
    // The end tag may begin inside the start tag; the length below would then be negative.
    if (e < from)
        return {};
    return SharedBytesScope::Slice(text, from, e - from);
}

QByteArray Framed(const QByteArray& record, const QByteArray& open, const QByteArray& close,
                  int64_t (*ownLength)(std::span<const uint8_t>)) {
    const qsizetype s = record.indexOf(open);
    if (s < 0)
        return {};
    const qsizetype from = s + open.size();
    if (ownLength != nullptr) {
        const int64_t length = ownLength(BytesFrom(record, from));
        // The computed length counts only if the close tag stands right after it; otherwise the
        // next rule decides.
        if (length >= 0 && record.mid(from + qsizetype(length), close.size()) == close)
            return SharedBytesScope::Slice(record, from, qsizetype(length));
    }
    // The size test keeps the closing tag from overlapping the opening one.
    if (record.endsWith(close) && record.size() - close.size() >= from)
        return SharedBytesScope::Slice(record, from, record.size() - close.size() - from);
    return Between(record, open, close);
}

bool TooShortForRecord(const QByteArray& image, const QByteArray& open, const QByteArray& close) {
    return open.size() + image.size() + close.size() < kShortestRecord;
}

std::span<const uint8_t> BytesFrom(const QByteArray& text, qsizetype from) {
    if (from < 0 || from >= text.size())
        return {};
    return {reinterpret_cast<const uint8_t*>(text.constData()) + from, size_t(text.size() - from)};
}

bool DigitsAt(const QByteArray& text, qsizetype at, int width) {
    if (at < 0 || at + width > text.size())
        return false;
    for (qsizetype i = at; i < at + width; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

QByteArray Digits(int64_t n, int width) {
    // Padding only adds zeros: 42 at width 4 gives "0042", while 12345 keeps its five digits.
    return QByteArray::number(static_cast<qlonglong>(n)).rightJustified(width, '0');
}

} // namespace RecordText
