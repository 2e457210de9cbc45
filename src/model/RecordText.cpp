#include "model/RecordText.h"

namespace RecordText {

QByteArray Between(const QByteArray& text, const QByteArray& start, const QByteArray& end) {
    const qsizetype s = text.indexOf(start);
    const qsizetype e = text.indexOf(end, 14);
    if (s < 0 || e < 0 || s >= e)
        return {};
    const qsizetype from = s + start.size();
    if (from > e)
        return {};
    return text.mid(from, e - from);
}

QByteArray Digits(int n, int width) {
    return QByteArray::number(n).rightJustified(width, '0');
}

} // namespace RecordText
