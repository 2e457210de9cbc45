#include "model/RecordText.h"

#include "platform/MemoryBlock.h"

namespace RecordText {

QByteArray Between(const QByteArray& text, const QByteArray& start, const QByteArray& end) {
    const qsizetype s = text.indexOf(start);
    const qsizetype e = text.indexOf(end, 14);
    if (s < 0 || e <= s)
        return {};
    const qsizetype from = s + start.size();
    if (e < from)
        return {};
    return SharedBytesScope::Slice(text, from, e - from);
}

QByteArray Digits(int64_t n, int width) {
    return QByteArray::number(static_cast<qlonglong>(n)).rightJustified(width, '0');
}

} // namespace RecordText
