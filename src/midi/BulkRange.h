#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

namespace BulkRange {

// The leading decimal number of a range field, its fraction cut off: "12abc"
// and "12.9" give 12, a text without one (an empty field too) gives 0.
inline int64_t LeadingNumber(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    int64_t value = 0;
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
        if (value > 100000000000LL)
            break; // far past every range: the field is refused all the same
        value = value * 10 + (text[i].unicode() - '0');
    }
    return negative ? -value : value;
}

// The row of a dialog's kind table with that code; null when it has none.
template <class Kind, size_t N> const Kind* FindCode(const Kind (&kinds)[N], int code) {
    for (const Kind& k : kinds)
        if (k.code == code)
            return &k;
    return nullptr;
}

} // namespace BulkRange
