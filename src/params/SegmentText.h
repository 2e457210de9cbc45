#pragma once

#include <QString>

#include <cstdint>
#include <limits>
#include <optional>
#include <span>

// Value texts built from segment tables: the one number-to-text rule behind
// every DSP and effect formatter. Numbers are written with the C conventions
// ('.' as the decimal point) whatever the user's locale.
namespace SegmentText {

inline constexpr int64_t kLowest = std::numeric_limits<int64_t>::min();
inline constexpr int64_t kHighest = std::numeric_limits<int64_t>::max();

// The decimal text of an integer, "-" in front of a negative one.
QString Decimal(int64_t value);
// The magnitude of x with at least as many integer digits as the pattern has
// 0s before its point (leading zeros filled in) and exactly as many decimals
// as it has 0s after it: "00.0" gives 9.0 as "09.0", 123.4 as "123.4".
QString Pattern(double x, const char* pattern);
// The plain text of a real number: 7 x 0.1 reads "0.7", 3.5 reads "3.5".
QString Real(double x);

enum class Form { Decimal, Pattern, Real };

// One range of values and how it reads. The number is base + (v - from) x
// step; in Decimal form base and step are whole and computed in integers.
// A fixed text, when given, is the whole text of the range (no suffix).
struct Segment {
    int64_t lo = kLowest; // inclusive
    int64_t hi = kHighest;
    double base = 0;
    int64_t from = 0;
    double step = 1;
    Form form = Form::Decimal;
    const char* pattern = nullptr; // for Form::Pattern
    const char* prefix = "";       // before the number
    const char* fixed = nullptr;
};

// A formatter: the first segment holding the value gives the text, then the
// suffix follows. With byMagnitude the segments are looked up by |v| and a
// negative value gets negPrefix in front (positives posPrefix); a sign never
// stands alone: a magnitude without a text gives the empty text.
struct Scale {
    std::span<const Segment> segments;
    const char* suffix = "";
    bool byMagnitude = false;
    const char* negPrefix = "-";
    const char* posPrefix = "";
};

QString Format(const Scale& scale, int64_t value);
// The number of the first segment holding the value (fixed texts have none).
std::optional<double> Number(std::span<const Segment> segments, int64_t value);

// The text at the value's index, the empty text outside the list.
QString Choice(std::span<const char* const> texts, int64_t value);

// "-" in front of the text of the magnitude for a negative value; the text
// itself otherwise. An empty text stays empty.
template <class F> QString Signed(F&& text, int64_t value) {
    if (value >= 0)
        return text(value);
    if (value == kLowest) // no magnitude to show
        return QString();
    const QString t = text(-value);
    return t.isEmpty() ? QString() : QStringLiteral("-") + t;
}

} // namespace SegmentText
