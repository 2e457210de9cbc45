/*
 * Turns the stored integers of a block's parameters into the text a user reads: cents, decibels,
 * octaves, key names and the like. InstallLabels registers Let_AlgMod_Label for the block family.
 * For a query it takes the parameter kind, reads the slot's unit code from the Alg_Fun_Module
 * tables, and has byCode find the matching rule. A rule formats through a segment table or asks
 * another label family. The tables and CUR_CHANNEL are read at the moment of the call, so they
 * must already hold the block and channel being shown.
 */
#include "params/ALg_DSPModule.h"

#include "state/Declaration_Module.h"
#include "params/Alg_Fun_Module.h"
#include "params/SegmentText.h"
#include "ui/widgets/KeyNames.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <cmath>
#include <limits>
#include <span>

namespace ALg_DSPModule {

using SegmentText::Form;
using SegmentText::kHighest;
using SegmentText::kLowest;
using SegmentText::Scale;
using SegmentText::Segment;

namespace {

// A text another label module gives, by its family; the plain number until
// that module installs it.
QString fromFamily(LabelFamilies::Key family, int64_t value, int64_t channel = 0) {
    // Only channel and value are filled in; the two fields between them stay 0 for these families.
    return LabelFamilies::TextOrNumber(family, {channel, 0, 0, value});
}

// A row reads first, last, base, origin, step: the result is base + (value - origin) * step, so 22
// gives 60 + 2 * 10 = 80. Value 13 has a fixed text because 27 fits neither neighbour's run (12
// gives 24, 14 gives 30).
constexpr Segment kLPNCents[] = {
    {0, 12, 0, 0, 2},        {13, 13, 0, 0, 1, Form::Decimal, nullptr, "", "27 ct"},
    {14, 19, 30, 14, 5},     {20, 23, 60, 20, 10},
    {24, 25, 100, 24, 20},   {26, 32, 150, 26, 50},
    {33, 124, 500, 33, 100}, {125, 127, 10000, 125, 400},
};

// clang-format off
constexpr Segment kOctaveWidth[] = {
    {0, 1, 0.010, 0, 0, Form::Pattern, "0.000"},
    {2, 2, 0.011, 0, 0, Form::Pattern, "0.000"},
    {3, 5, 0.010, 0, 0.001, Form::Pattern, "0.000"},
    {6, 6, 0.015, 0, 0, Form::Pattern, "0.000"},
    {7, 7, 0.016, 0, 0, Form::Pattern, "0.000"},
    {8, 9, 0.010, 0, 0.001, Form::Pattern, "0.000"},
    {10, 10, 0.020, 0, 0, Form::Pattern, "0.000"}, {11, 11, 0.021, 0, 0, Form::Pattern, "0.000"},
    {12, 12, 0.024, 0, 0, Form::Pattern, "0.000"}, {13, 13, 0.025, 0, 0, Form::Pattern, "0.000"},
    {14, 14, 0.028, 0, 0, Form::Pattern, "0.000"}, {15, 15, 0.030, 0, 0, Form::Pattern, "0.000"},
    {16, 16, 0.031, 0, 0, Form::Pattern, "0.000"}, {17, 17, 0.034, 0, 0, Form::Pattern, "0.000"},
    {18, 18, 0.035, 0, 0, Form::Pattern, "0.000"}, {19, 19, 0.038, 0, 0, Form::Pattern, "0.000"},
    {20, 20, 0.040, 0, 0, Form::Pattern, "0.000"}, {21, 21, 0.041, 0, 0, Form::Pattern, "0.000"},
    {22, 22, 0.044, 0, 0, Form::Pattern, "0.000"}, {23, 23, 0.045, 0, 0, Form::Pattern, "0.000"},
    {24, 24, 0.048, 0, 0, Form::Pattern, "0.000"},
    {25, 34, 0.05, 25, 0.005, Form::Pattern, "0.000"},
    {35, 44, 0.1, 35, 0.01, Form::Pattern, "0.000"},
    {45, 59, 0.2, 45, 0.02, Form::Pattern, "0.000"},
    {60, 150, 0.5, 60, 0.05, Form::Pattern, "0.000"},
    {kLowest, kHighest, 0, 0, 0, Form::Pattern, "0.000"},
};

// Rows start at 0 because signedFormat looks up the magnitude. The step grows with the value, and
// each row takes over where the one before ends: 54 gives 0.98, 55 gives 1.00, 105 gives 5.00.
constexpr Segment kOctaves[] = {
    {0, 9, 0, 0, 0.01, Form::Pattern, "0.00"},
    {10, 54, 0.1, 10, 0.02, Form::Pattern, "0.00"},
    {55, 74, 1, 55, 0.05, Form::Pattern, "0.00"},
    {75, 105, 2, 75, 0.1, Form::Pattern, "0.00"},
};

// The scale runs on through the sign change of a signed byte: 127 gives 0.78, -128 gives 0.79,
// -127 gives 0.80, and so up to 4.00 at -17. Negative values are thus the large amounts, which is
// why the sign must not be split off here. The last row overlaps the others and serves what they
// leave out, such as -16 to 1, with 0.005.
constexpr Segment kShaperAmount[] = {
    {2, 98, 0.015, 2, 0.005, Form::Pattern, "0.000"},
    {99, 127, 0.5, 99, 0.01, Form::Pattern, "0.000"},
    {-128, -128, 0.79, 0, 0, Form::Real},
    {-127, -108, 0.8, -127, 0.01, Form::Pattern, "0.000"},
    {-107, -58, 1, -107, 0.02, Form::Pattern, "0.000"},
    {-57, -17, 2, -57, 0.05, Form::Pattern, "0.000"},
    {kLowest, kHighest, 0.005, 0, 0, Form::Real},
};

// Looked up by magnitude, so there are no negative rows. The joins are even: 39 gives 0.195 and 40
// gives 0.200; 94 gives 0.980 and 95 gives 1.000.
constexpr Segment kShaperChange[] = {
    {0, 39, 0, 0, 0.005, Form::Pattern, "0.000"},
    {40, 69, 0.2, 40, 0.01, Form::Pattern, "0.000"},
    {70, 94, 0.5, 70, 0.02, Form::Pattern, "0.000"},
    {95, 125, 1, 95, 0.1, Form::Pattern, "0.000"},
};
// clang-format on

// A whole scale of one linear rule: factor applied to v (or |v|).
constexpr Segment kTimes0002[] = {{kLowest, kHighest, 0, 0, 0.002, Form::Pattern, "0.000"}};
constexpr Segment kTimes002[] = {{kLowest, kHighest, 0, 0, 0.02, Form::Pattern, "0.00"}};
constexpr Segment kTimes005[] = {{kLowest, kHighest, 0, 0, 0.05, Form::Pattern, "0.00"}};
constexpr Segment kTimes025[] = {{kLowest, kHighest, 0, 0, 0.25, Form::Pattern, "0.00"}};
constexpr Segment kTimes2[] = {{kLowest, kHighest, 0, 0, 2}};
constexpr Segment kPlain[] = {{kLowest, kHighest, 0, 0, 1}};
constexpr Segment kThreeDigits[] = {{kLowest, kHighest, 0, 0, 1, Form::Pattern, "000"}};
constexpr Segment kRealHalf[] = {{kLowest, kHighest, 0, 0, 0.5, Form::Real}};
constexpr Segment kRealTenth[] = {{kLowest, kHighest, 0, 0, 0.1, Form::Real}};
constexpr Segment kTimes6[] = {{kLowest, kHighest, 0, 0, 6}};
constexpr Segment kTimes12[] = {{kLowest, kHighest, 0, 0, 12}};

// The value is looked up with its sign, so a table used here needs rows for negative values too if
// they can occur.
QString format(std::span<const Segment> segments, int64_t value, const char* suffix = "") {
    return SegmentText::Format(Scale{segments, suffix}, value);
}

// The magnitude is looked up and minus is put before a negative result. Callers choose "-" or "-
// ", so the same scale can read "-1.00" or "- 1.00".
QString signedFormat(std::span<const Segment> segments, int64_t value, const char* suffix,
                     const char* minus) {
    return SegmentText::Format(Scale{segments, suffix, true, minus}, value);
}

// Note name of a key number; no name for one outside the keyboard's integers.
QString keyName(int64_t key) {
    // Tested before the cast to int, which would otherwise change a large key into another one.
    // Half the range leaves room for arithmetic on the key.
    if (key < std::numeric_limits<int>::min() / 2 || key > std::numeric_limits<int>::max() / 2)
        return QString();
    return KeyNames::KeyName(int(key));
}

// ---- value texts by unit code, one table per parameter kind ----

using Rule = QString (*)(int64_t slot, int64_t value);

// Pairs a unit code with its formatter. The rules are plain function pointers, so lambdas in the
// tables may capture nothing; slot is passed for a rule whose text depends on the block's row.
struct CodeRule {
    const char* code;
    Rule text;
};

QString decimal(int64_t, int64_t v) {
    return SegmentText::Decimal(v);
}
QString cents(int64_t, int64_t v) {
    return format(kPlain, v, " ct");
}
QString semitones(int64_t, int64_t v) {
    return format(kPlain, v, " ST");
}
QString percent(int64_t, int64_t v) {
    return format(kPlain, v, " %");
}
QString decibels(int64_t, int64_t v) {
    return format(kPlain, v, " dB");
}
// The stored unit is half a decibel: 3 reads as 1.5 dB.
QString halfDecibels(int64_t, int64_t v) {
    return format(kRealHalf, v, " dB");
}
// The text comes from the key tracking family, so it follows whatever module has installed that
// family, not a scale here.
QString keyTrackCents(int64_t, int64_t v) {
    return fromFamily(LabelFamilies::kKeyTrack, v);
}
QString velTrackCents(int64_t, int64_t v) {
    return fromFamily(LabelFamilies::kVelTrack, v);
}

constexpr CodeRule kMainValue[] = {
    {"ct50", cents},
    {"st", semitones},
    {"k-f", [](int64_t, int64_t v) { return Fun_BP_Frq(v); }},
    {"frq", [](int64_t, int64_t v) { return Fun_BP_Frq(v); }},
    {"%", percent},
    {"%q", percent},
    {"%x", percent},
    {"db", [](int64_t, int64_t v) { return Fun_Wrap_DB(v); }},
    {"ndb", decibels},
    {"dbg", decibels},
    {"dbd", decibels},
    {"dbb", decibels},
    {"db2", decibels},
    {"dbsa", halfDecibels},
    {"sha", [](int64_t, int64_t v) { return Fun_ShapAmt(v); }},
    {"Pwmn", decimal},
    {"Nss", decimal},
    {"nu", decimal},
    {"nu2", decimal},
    {"pan", decimal},
    {"num", decimal},
    {"ctlpn", [](int64_t, int64_t v) { return Fun_LPN_VtCt(v); }},
    {"boct", [](int64_t, int64_t v) { return Fun_BPW(v); }},
};

constexpr CodeRule kFine[] = {
    {"Tune", cents},
    {"Fine", cents},
    {"ct50", cents},
    {"KStart", [](int64_t, int64_t v) { return Fun_KStart(v); }},
};

// Differs from dbKey only in the minus sign: -50 reads "-1.00 dB/key" here and "- 1.00 dB/key"
// there.
QString decibelsPerKey(int64_t, int64_t v) {
    return signedFormat(kTimes002, v, " dB/key", "-");
}
QString percentPerKey(int64_t, int64_t v) {
    return signedFormat(kTimes005, v, " %/key", "-");
}
QString dbKey(int64_t, int64_t v) {
    return Fun_DBKey(v);
}

constexpr CodeRule kKeyTrack[] = {
    {"50co", [](int64_t, int64_t v) { return format(kPlain, v, " c/Oct"); }},
    {"ct", keyTrackCents},
    {"ct50", keyTrackCents},
    {"db", dbKey},
    {"ndb", dbKey},
    {"dbg", dbKey},
    {"dbd", dbKey},
    {"dbt", dbKey},
    {"dbb", decibelsPerKey},
    {"db3", decibelsPerKey},
    {"db6", decibelsPerKey},
    {"db9", decibelsPerKey},
    {"%x", percentPerKey},
    {"%b", percentPerKey},
    {"PwMNu", decimal},
    {"num", decimal},
    {"pan", decimal},
    {"Nss", decimal},
    {"ctlpn", [](int64_t, int64_t v) { return Fun_LPN_KtCt(v); }},
    {"sh", [](int64_t, int64_t v) { return Fun_ShapKt(v); }},
    {"boct", [](int64_t, int64_t v) { return Fun_BP_OctK(v); }},
};

QString lpnCents(int64_t, int64_t v) {
    return Fun_LPN_VtCt(v);
}
QString shaperChange(int64_t, int64_t v) {
    return Fun_ShapV(v);
}
QString octaves(int64_t, int64_t v) {
    return Fun_BP_OctV(v);
}

constexpr CodeRule kVelTrack[] = {
    {"50co", cents},
    {"ct", velTrackCents},
    {"ct50", velTrackCents},
    {"db",
     [](int64_t slot, int64_t v) {
         return QStringLiteral("* 3 ") + Alg_Fun_Module::DSPType[size_t(slot)][0] + SegmentText::Decimal(v);
     }},
    {"ndb", decibels},
    {"dbg", decibels},
    {"dbd", decibels},
    {"dbt", decibels},
    {"dbb", decibels},
    {"db6", decibels},
    {"db9", decibels},
    {"db3", [](int64_t, int64_t v) { return format(kRealHalf, v, "dB"); }},
    {"%x", percent},
    {"%b", percent},
    {"PwMNu", decimal},
    {"num", decimal},
    {"pan", decimal},
    {"Nss", decimal},
    {"ctlpn", lpnCents},
    {"sh", shaperChange},
    {"boct", octaves},
};

// The same codes can read differently than in kVelTrack: "db3" is a whole decibel per unit here
// and half a decibel there. Changing a shared formatter affects both tables.
constexpr CodeRule kDepth[] = {
    {"50co", cents},   {"ct", velTrackCents}, {"ct50", velTrackCents}, {"db", decibels},
    {"ndb", decibels}, {"dbg", decibels},     {"dbd", decibels},       {"dbt", decibels},
    {"dbb", decibels}, {"db6", decibels},     {"dB3", decibels},       {"db9", decibels},
    {"%x", percent},   {"%b", percent},       {"PwMNu", decimal},      {"num", decimal},
    {"pan", decimal},  {"Nss", decimal},      {"ctlpn", lpnCents},     {"sh", shaperChange},
    {"boct", octaves},
};

// The code is the full depth reached at value 3: with "18" each unit is 6 dB, with "36" it is 12
// dB.
constexpr CodeRule kPad[] = {
    {"18", [](int64_t, int64_t v) { return format(kTimes6, v, " dB"); }},
    {"36", [](int64_t, int64_t v) { return format(kTimes12, v, " dB"); }},
};

// Stored in tenths of a hertz: 15 reads as 1.5 Hz.
constexpr CodeRule kOffset[] = {
    {"Hz", [](int64_t, int64_t v) { return format(kRealTenth, v, " Hz"); }},
};

// The rule of `code` in `rules`, letter case ignored. A code the catalogue
// stores but the kind has no rule for ("%b" for the main value, "dbg" for
// the fine adjust, "nu" for the offset) reads as the plain number; only an
// empty code means no text.
QString byCode(std::span<const CodeRule> rules, const QString& code, int64_t slot, int64_t value) {
    if (code.isEmpty())
        return QString();
    // The whole code must match, so "ct" does not catch "ct50", and the order of rows matters only
    // if a code is entered twice.
    for (const auto& r : rules)
        if (code.compare(QLatin1String(r.code), Qt::CaseInsensitive) == 0)
            return r.text(slot, value);
    return SegmentText::Decimal(value);
}

} // namespace

QString Fun_BPW(int64_t value) {
    return format(kOctaveWidth, value, " Oct");
}

// Value 0 is key 60. Equal temperament from 440 Hz at value 9, rounded to the nearest whole hertz:
// 0 gives 262, 21 gives 880. Outside -48 to 79 the frequency reads 0 while the note name is still
// tried.
QString Fun_BP_Frq(int64_t value) {
    int64_t hertz = 0;
    if (value >= -48 && value <= 79)
        hertz = int64_t(std::floor(440.0 * std::pow(2.0, double(value - 9) / 12.0) + 0.5));
    // Compared before the addition, so that value + 60 cannot pass kHighest. Without a name the
    // text begins with the space.
    const QString note = value > kHighest - 60 ? QString() : keyName(value + 60);
    return note + QLatin1Char(' ') + SegmentText::Decimal(hertz) + QStringLiteral(" Hz");
}

QString Fun_BP_OctK(int64_t value) {
    return signedFormat(kTimes0002, value, " Oct/k", "-");
}

QString Fun_BP_OctV(int64_t value) {
    return signedFormat(kOctaves, value, " Oct", "-");
}

QString Fun_DBKey(int64_t value) {
    return signedFormat(kTimes002, value, " dB/key", "- ");
}

// The sign selects the mode and the rest the key: 60 is key 60 with "UniP", while -1 is key 128
// and -128 is key 1, both with "BiP".
QString Fun_KStart(int64_t value) {
    if (value >= 0)
        return keyName(value) + QStringLiteral(" UniP");
    return keyName(value + 129) + QStringLiteral(" BiP");
}

// Not split by sign: the factor applies to the value itself, so -5 becomes -10.
QString Fun_LPN_KtCt(int64_t value) {
    return format(kTimes2, value, " ct/key");
}

QString Fun_LPN_VtCt(int64_t value) {
    return signedFormat(kLPNCents, value, " ct", "- ");
}

QString Fun_ShapAmt(int64_t value) {
    return format(kShaperAmount, value);
}

// Shows thousandths without fractions: the number is padded to three digits and the "0." comes
// from the prefix, so 5 reads "0.005x/key" and -5 reads "- 0.005x/key". This holds for magnitudes
// up to 999.
QString Fun_ShapKt(int64_t value) {
    return SegmentText::Format(Scale{kThreeDigits, "x/key", true, "- 0.", "0."}, value);
}

QString Fun_ShapV(int64_t value) {
    return signedFormat(kShaperChange, value, "", "- ");
}

// The stored unit is a quarter decibel: -6 reads "- 1.50 dB".
QString Fun_Wrap_DB(int64_t value) {
    return signedFormat(kTimes025, value, " dB", "- ");
}

// Kind decides both the rule table and the column that holds its unit code. Kinds 0 to 3, 5, 7, 8,
// 10 and 13 index the tables by slot, so slot must have a row there; it is not tested first. Kinds
// without a case give an empty text.
QString Let_AlgMod_Label(int64_t slot, int64_t kind, int64_t value) {
    using namespace Alg_Fun_Module;
    // The explicit return type keeps this a reference into the table; a deduced one would copy the
    // string.
    const auto cell = [slot](const auto& table, int column) -> const QString& {
        return table.at(size_t(slot)).at(size_t(column));
    };
    switch (kind) {
    case 4:
    case 6:
    case 9:
        // The channel goes along because the name of a source can depend on it; the slot plays no
        // part.
        return fromFamily(LabelFamilies::kModSource, value, Declaration_Module::CUR_CHANNEL);
    case 14:
        // Asking for a caption must not reload the rows the block's other
        // controls read.
        return CaptionOf(slot, value);
    case 0:
        return byCode(kMainValue, cell(DSPType, 1), slot, value);
    case 1:
        return byCode(kFine, cell(DSPCnt, 0), slot, value);
    case 2:
        return byCode(kKeyTrack, cell(DSPMod, 0), slot, value);
    case 3:
        return byCode(kVelTrack, cell(DSPMod, 0), slot, value);
    case 5:
    case 7:
    case 8:
        return byCode(kDepth, cell(DSPMod, 0), slot, value);
    case 10:
        return byCode(kPad, cell(DSPCnt, 2), slot, value);
    case 13:
        return byCode(kOffset, cell(DSPCnt, 1), slot, value);
    default:
        return QString();
    }
}

// The query's box is the slot and its parameter the kind. The function captures nothing and looks
// everything up when asked, so it can be installed before any block is loaded.
void InstallLabels() {
    LabelFamilies::Install(LabelFamilies::kBlock, [](const LabelFamilies::Query& q) {
        return Let_AlgMod_Label(q.box, q.parameter, q.value);
    });
}

// True for 1 to 45, 64 to 95 and 100, bounds included; 0, 46 to 63, 96 to 99 and anything negative
// or above 100 are false.
bool isMIDIModControl(int64_t source) {
    return (source >= 1 && source <= 45) || (source >= 64 && source <= 95) || source == 100;
}

} // namespace ALg_DSPModule
