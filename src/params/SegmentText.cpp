#include "params/SegmentText.h"

#include <cmath>
#include <cstring>

namespace SegmentText {

QString Decimal(int64_t value) {
    return QString::number(static_cast<qlonglong>(value));
}

QString Pattern(double x, const char* pattern) {
    const char* point = std::strchr(pattern, '.');
    const int intDigits = point ? int(point - pattern) : int(std::strlen(pattern));
    const int decimals = point ? int(std::strlen(point + 1)) : 0;
    QString text = QString::number(std::fabs(x), 'f', decimals);
    const int have = decimals > 0 ? int(text.indexOf(QLatin1Char('.'))) : int(text.size());
    if (have < intDigits)
        text.prepend(QString(intDigits - have, QLatin1Char('0')));
    return text;
}

QString Real(double x) {
    // 15 significant digits drop the binary residue of products such as 7 x 0.1.
    return QString::number(x, 'g', 15);
}

namespace {

bool wholeNumber(double x) {
    return std::trunc(x) == x && std::fabs(x) < 9.0e15;
}

// v - from as a real number; the integer difference can leave the int64 range
// for a segment that reaches an extreme.
double offsetOf(int64_t v, int64_t from) {
    int64_t offset = 0;
    if (__builtin_sub_overflow(v, from, &offset))
        return double(v) - double(from);
    return double(offset);
}

// The number of one segment for v, or no text when an integer rule overflows.
QString segmentText(const Segment& s, int64_t v) {
    if (s.fixed)
        return QString::fromLatin1(s.fixed);
    QString number;
    if (s.form == Form::Decimal && wholeNumber(s.base) && wholeNumber(s.step)) {
        int64_t offset = 0;
        int64_t product = 0;
        int64_t result = 0;
        if (__builtin_sub_overflow(v, s.from, &offset) ||
            __builtin_mul_overflow(offset, static_cast<int64_t>(s.step), &product) ||
            __builtin_add_overflow(product, static_cast<int64_t>(s.base), &result))
            return QString();
        number = Decimal(result);
    } else {
        const double x = s.base + offsetOf(v, s.from) * s.step;
        number = s.form == Form::Real ? Real(x) : Pattern(x, s.pattern ? s.pattern : "0");
    }
    return QString::fromLatin1(s.prefix) + number;
}

const Segment* find(std::span<const Segment> segments, int64_t v) {
    for (const auto& s : segments)
        if (v >= s.lo && v <= s.hi)
            return &s;
    return nullptr;
}

} // namespace

QString Format(const Scale& scale, int64_t value) {
    int64_t v = value;
    if (scale.byMagnitude) {
        if (value == kLowest)
            return QString();
        v = value < 0 ? -value : value;
    }
    const Segment* s = find(scale.segments, v);
    if (!s)
        return QString();
    QString text = segmentText(*s, v);
    if (text.isEmpty())
        return text;
    if (!s->fixed)
        text += QString::fromLatin1(scale.suffix);
    if (scale.byMagnitude)
        text.prepend(QString::fromLatin1(value < 0 ? scale.negPrefix : scale.posPrefix));
    return text;
}

std::optional<double> Number(std::span<const Segment> segments, int64_t value) {
    const Segment* s = find(segments, value);
    if (!s || s->fixed)
        return std::nullopt;
    return s->base + offsetOf(value, s->from) * s->step;
}

QString Choice(std::span<const char* const> texts, int64_t value) {
    if (value < 0 || value >= int64_t(texts.size()) || !texts[size_t(value)])
        return QString();
    return QString::fromLatin1(texts[size_t(value)]);
}

} // namespace SegmentText
