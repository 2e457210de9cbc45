#include "params/FXM_Exceptions_Module.h"

#include "params/FX_Fun_Module.h"
#include "params/FX_Module.h"
#include "params/SegmentText.h"

#include <optional>

namespace FXM_Exceptions_Module {

using SegmentText::kHighest;
using SegmentText::kLowest;
using SegmentText::Segment;

namespace {

// clang-format off
// Index to time in 24ths of a beat.
constexpr Segment kBeats24[] = {{0, 119, 0, 0, 1}, {120, 167, 120, 120, 2}, {168, 227, 216, 168, 4},
                                {228, 254, 456, 228, 12}};
// Index to time in twelfths of a beat.
constexpr Segment kBeats12[] = {{0, 59, 0, 0, 1}, {60, 78, 60, 60, 2}};
// LFO rate index to hundredths of a hertz.
constexpr Segment kRateHundredths[] = {{kLowest, 30, 0, 0, 1},    {31, 55, -30, 0, 2},    {56, 79, -195, 0, 5},
                                       {80, 99, -590, 0, 10},     {100, 119, -1580, 0, 20}, {120, 199, -2175, 0, 25},
                                       {200, kHighest, 0, 0, 0}};
// clang-format on

QString beats(int64_t time, int64_t denominator) {
    const int64_t whole = time / denominator;
    const int64_t rest = time % denominator;
    const QString fraction =
        SegmentText::Decimal(rest) + QLatin1Char('/') + SegmentText::Decimal(denominator);
    if (rest == 0)
        return SegmentText::Decimal(whole) + QStringLiteral(" bts");
    if (whole == 0)
        return fraction + QStringLiteral(" bts");
    return SegmentText::Decimal(whole) + QLatin1Char(' ') + fraction + QStringLiteral(" bts");
}

// Whole beats times 100 plus the remaining parts, `parts` per beat; from
// 5 beats on the index moves two parts at a time; 8 beats is the last.
int64_t beatsAndParts(int64_t v, int64_t parts) {
    const int64_t fiveBeats = 5 * parts;
    const int64_t coarseEnd = fiveBeats + 3 * parts / 2; // 8 beats in steps of two parts
    if (v < parts)
        return v;
    if (v < fiveBeats)
        return 100 * (v / parts) + v % parts;
    if (v < coarseEnd)
        return 100 * (5 + (v - fiveBeats) / (parts / 2)) + 2 * ((v - fiveBeats) % (parts / 2));
    if (v == coarseEnd)
        return 800;
    return 0;
}

} // namespace

int64_t FXMOD_Exceptions_Depth(int64_t displayType, int64_t unitType, int64_t, int64_t, int64_t) {
    if (displayType == 0 && (unitType == 7 || unitType == 8))
        return 1030;
    if (displayType == 90 && unitType == 26)
        return 1020;
    if (displayType == 47 && unitType == 2)
        return 1040;
    if (displayType == 49 && unitType == 0)
        return 1051;
    if (displayType == 2 && unitType == 2)
        return 822;
    return 0;
}

int64_t FXMOD_Exceptions_Adjust(int64_t displayType, int64_t unitType, int64_t, int64_t, int64_t) {
    if (displayType == 90 && unitType == 26)
        return 1010;
    if (displayType == 47 && unitType == 2)
        return 1011;
    if (displayType == 49 && unitType == 0)
        return 1050;
    if (displayType == 2 && unitType == 2)
        return 22;
    return 0;
}

int64_t Exception_Value_FXM(int64_t code, int64_t value) {
    switch (code) {
    case 1030: {
        int64_t doubled = 0;
        return __builtin_mul_overflow(value, int64_t(2), &doubled) ? 0 : doubled;
    }
    case 822:
    case 1051:
        return value;
    case 1020:
        return beatsAndParts(value, 12);
    case 1010:
        return beatsAndParts(value, 24);
    case 1011:
    case 1040:
        return int64_t(SegmentText::Number(kRateHundredths, value).value_or(0));
    case 1050:
        if (value == -128)
            return 0;
        if (value >= -127 && value <= -97)
            return 10 * value + 480;
        return value > kHighest / 5 || value < kLowest / 5 ? 0 : 5 * value;
    case 22:
        return z_Adjust_8Hz(value);
    default:
        return 0;
    }
}

int64_t z_Adjust_8Hz(int64_t value) {
    // The same hertz the parameter's own text shows twelve steps up, held at
    // the top of the adjust range.
    if (value >= -12 && value <= 105)
        return FX_Fun_Module::NoteScaleHertz(value + 12);
    if (value >= 106 && value <= 127)
        return 7459;
    return 0;
}

QString Let_FX_VALUELAB_X(int64_t code, int64_t displayType, int64_t unitType, int64_t value) {
    int64_t working = value;
    switch (code) {
    case 1020:
        if (displayType == 90 && unitType == 26)
            return FXF_DlyTime_X(value);
        break;
    case 1030:
        if (__builtin_mul_overflow(value, int64_t(2), &working))
            return QString();
        break;
    case 1051:
        return SegmentText::Decimal(value) + QStringLiteral(" dB");
    case 822:
        return FX_Fun_Module::FXF_5400ct(value);
    default:
        break;
    }
    return FX_Module::Let_FX_VALUELAB(displayType, unitType, working);
}

QString FXF_DlyTime(int64_t index) {
    const auto time = SegmentText::Number(kBeats24, index);
    return time ? beats(int64_t(*time), 24) : QString();
}

QString FXF_DlyTime_X(int64_t index) {
    const auto time = SegmentText::Number(kBeats12, index);
    // Beyond 8 beats there is no depth to show; a "0" there would list every
    // such value as zero and show a negative depth as none.
    return time ? beats(int64_t(*time), 12) : QString();
}

} // namespace FXM_Exceptions_Module
