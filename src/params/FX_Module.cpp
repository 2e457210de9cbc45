/*
 * Turns a raw effect parameter value into display text, and hands a chosen effect chain to the one
 * parameter control that stores it. Texts come from a table keyed by display type and unit type:
 * Let_FX_VALUELAB scans it and calls the matching row's formatter, which is either a shared scale
 * function or a small lambda over the helpers below. InstallLabels registers that lookup, the
 * modulation-row texts and the exception codes with the parameter controls. SelectChain uses a
 * second table, keyed by context, to pick a control table, a parameter number and the routing, and
 * it writes the shared Cur_FXChain before it touches any control.
 */
#include "params/FX_Module.h"

#include "state/Declaration_Module.h"
#include "params/FXM_Exceptions_Module.h"
#include "params/FX_Fun_Module.h"
#include "params/SegmentText.h"
#include "ui/widgets/KeyNames.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <limits>
#include <span>

namespace FX_Module {

using namespace FX_Fun_Module;
using SegmentText::Form;
using SegmentText::kHighest;
using SegmentText::kLowest;
using SegmentText::Scale;
using SegmentText::Segment;
using SegmentText::Signed;

namespace {

using Rule = QString (*)(int64_t);

// One formatter for one pair of display and unit type. The pair is the key and the scan stops at
// its first match, so a second row with the same pair would never be reached.
struct Row {
    int64_t display;
    int64_t unit;
    // A plain function pointer, so a lambda in a row cannot capture anything; its factor, pattern
    // and suffix have to be written in its body. Rows that wrap their formatter in Signed leave
    // the sign to that helper.
    Rule text;
};

// Integer product then suffix; a real product in a pattern or as plain text.
template <int64_t K> QString times(int64_t v, const char* suffix) {
    // A single segment from kLowest to kHighest, so one factor holds over the whole range and no
    // value falls between segments. With factor 2 and the suffix " dB", 5 becomes "10 dB".
    static constexpr Segment s[] = {{kLowest, kHighest, 0, 0, double(K)}};
    return SegmentText::Format(Scale{s, suffix}, v);
}
// The product is taken in double before the pattern is applied, so 3 at factor 0.5 with "0.0" and
// "%" gives "1.5%". The suffix is appended afterwards, which keeps its letters from being read as
// part of the pattern.
QString pattern(int64_t v, double factor, const char* pattern, const char* suffix) {
    return SegmentText::Pattern(double(v) * factor, pattern) + QString::fromLatin1(suffix);
}
// For scales without a fixed number of decimals: the layout of the number is left to
// SegmentText::Real. For example, 7 at factor 0.2 passes on about 1.4 and then gets its suffix.
QString real(int64_t v, double factor, const char* suffix) {
    return SegmentText::Real(double(v) * factor) + QString::fromLatin1(suffix);
}
// Taking the array by reference lets the compiler deduce its length, which travels on in the span.
// A text can be added to a list without a count to keep in step.
template <std::size_t N> QString choice(const char* const (&texts)[N], int64_t v) {
    return SegmentText::Choice(std::span<const char* const>(texts, N), v);
}
// Key names are looked up with an int, so the 64-bit value has to be checked before it is
// narrowed; a plain cast could turn a huge value into some unrelated key.
QString keyName(int64_t v) {
    // Half the int range is tighter than the cast itself needs and also leaves room for adding an
    // offset without overflow. 1073741823 still passes; 1073741824 yields an empty text.
    if (v < std::numeric_limits<int>::min() / 2 || v > std::numeric_limits<int>::max() / 2)
        return QString();
    return KeyNames::KeyName(int(v));
}

// In this and the following lists the position is the parameter value, counted from 0, so here 0
// reads "OUT" and 1 reads "IN". Reordering a list or inserting in its middle changes the text
// shown for values already stored.
constexpr const char* kOutIn[] = {"OUT", "IN"};
constexpr const char* kCh4T[] = {"Ch->4T", "4T->Ch"};
constexpr const char* kFL4T[] = {"FL->4T", "4T->FL"};
constexpr const char* kDlyRvb[] = {"Dly->Rvb", "Rvb->Dly"};
constexpr const char* kDlyCh[] = {"Dly->Ch", "Ch>Dly"};
constexpr const char* kChRvb[] = {"Ch->Rvb", "Rvb->Ch"};
constexpr const char* kFLRvb[] = {"FL->Rvb", "Rvb->FL"};
constexpr const char* kFLDly[] = {"FL->DLY", "DLY->FL"};
constexpr const char* kLROsc[] = {"L*R", "OSC"};
constexpr const char* kRvbShp[] = {"Rvb->Shp", "Shp->Rvb"};
constexpr const char* kFLShp[] = {"FL->Shp", "Shp->FL"};
constexpr const char* kFLPch[] = {"FL->Pch", "Pch->FL"};
constexpr const char* kDist[] = {"PreDist", "PostDist", "Bypass"};
constexpr const char* kRvbCmp[] = {"Rvb->Cmp", "Cmp->Rvb"};
constexpr const char* kShape[] = {"Triangle", "Trapzoid"};
constexpr const char* kHarmonics[] = {"EVEN", "ODD", "ALL"};
constexpr const char* kSides[] = {"L", "R", "L&R"};
constexpr const char* kOutputInput[] = {"OUTPUT", "INPUT"};
constexpr const char* kMonoSum[] = {"(L+R)/2", "L", "R"};
constexpr const char* kBothSides[] = {"L & R", "L", "R"};
// The null entry holds the place of value 0, so that 1 is "SLOW" and 2 is "FAST". Dropping it
// would shift both texts down by one.
constexpr const char* kSpeed[] = {nullptr, "SLOW", "FAST"};
constexpr const char* kRotation[] = {"CW", "CCW"};
constexpr const char* kMotor[] = {"Normal", "No Accel", "Stopped"};
constexpr const char* kSlope[] = {"RISE", "FALL"};
constexpr const char* kPeak[] = {"NOTCH", "PEAK"};
constexpr const char* kBand[] = {"LOW", "MID", "HIGH"};

// clang-format off
constexpr Row kRows[] = {
    {0, 0, [](int64_t v) { return SegmentText::Decimal(v); }},
    {0, 1, FXF_DB},
    {0, 3, [](int64_t v) { return times<1>(v, " ST"); }},
    {0, 4, [](int64_t v) { return times<1>(v, " ct"); }},
    {0, 7, FXF_PerCent},
    {0, 8, FXF_WetDry},
    {0, 19, [](int64_t v) { return times<1>(v, " x"); }},
    {0, 25, [](int64_t v) { return times<1>(v, " samps"); }},
    {1, 0, [](int64_t v) { return SegmentText::Decimal(v); }},
    {1, 1, FXF_DB},
    {1, 7, FXF_PerCent},
    {1, 8, FXF_WetDry},
    {1, 12, [](int64_t v) { return times<1>(v, " mm"); }},
    {1, 19, FXF_Scale1X},
    {1, 25, [](int64_t v) { return times<1>(v, " samps"); }},
    {2, 2, [](int64_t v) { return v > kHighest - 12 ? FXF_25088HZ(-1) : FXF_25088HZ(v + 12); }},
    {3, 0, [](int64_t v) { return Signed(FXF_CmpSCMidW, v); }},
    {4, 0, [](int64_t v) { return v < 0 ? QStringLiteral("anti-q45") : FXF_CT5(v); }},
    {6, 0, FXF_OffOn},
    {8, 7, [](int64_t v) { return pattern(v, 0.5, "0.0", "%"); }},
    {9, 25, [](int64_t v) { return times<10>(v, " Samps"); }},
    {10, 25, [](int64_t v) { return times<10>(v, " Samp"); }},
    {11, 2, [](int64_t v) { return Signed([](int64_t m) { return pattern(m, 1, "0.00", " Hz"); }, v); }},
    {11, 11, [](int64_t v) { return times<1>(v, "m"); }},
    {11, 19, [](int64_t v) { return Signed(FXF_ScaleBy5X, v); }},
    {12, 11, FXF_RoomSize4m},
    {12, 19, [](int64_t v) { return Signed(FXF_ScaleBy5X, v); }},
    {13, 11, FXF_RoomSize16m},
    {13, 25, [](int64_t v) { return pattern(v, 0.2, "0.0", "samps"); }},
    {14, 3, [](int64_t v) { return real(v, 0.2, " ST"); }},
    {14, 5, FXF_D20mS},
    {14, 11, [](int64_t v) { return real(v, 0.2, " m"); }},
    {14, 14, [](int64_t v) { return Signed(FXF_CompRatioM, v); }},
    {15, 0, [](int64_t v) { return Signed([](int64_t m) { return pattern(m, 0.1, "0.0", ""); }, v); }},
    {15, 3, [](int64_t v) { return Signed([](int64_t m) { return pattern(m, 0.1, "0.0", " ct"); }, v); }},
    {15, 4, [](int64_t v) { return Signed([](int64_t m) { return pattern(m, 0.1, "0.0", " ct"); }, v); }},
    {16, 0, [](int64_t v) { return pattern(v, 0.1, "0.0", ""); }},
    {16, 5, FXF_25mS},
    {19, 0, FXF_5400ct},
    {21, 5, [](int64_t v) { return Signed([](int64_t m) { return pattern(m, 0.4, "0.0", " mS"); }, v); }},
    {21, 25, [](int64_t v) { return Signed([](int64_t m) { return pattern(m, 0.4, "0.0", " Samps"); }, v); }},
    {22, 1, [](int64_t v) { return Signed([](int64_t m) { return pattern(m, 0.5, "0.0", "dB"); }, v); }},
    {23, 9, FXF_Phase360},
    {24, 9, FXF_Phase360A},
    {25, 2, FXF_510Hz},
    {25, 19, FXF_ScaleBy2X},
    {26, 4, FXF_1020ct},
    {27, 1, [](int64_t v) { return times<2>(v, " dB"); }},
    {27, 3, [](int64_t v) { return times<1>(v, " ST"); }},
    {27, 4, [](int64_t v) { return times<2>(v, " ct"); }},
    {27, 7, [](int64_t v) { return times<2>(v, "%"); }},
    {27, 8, [](int64_t v) { return times<2>(v, "%"); }},
    {27, 12, [](int64_t v) { return times<2>(v, " mm"); }},
    {27, 16, [](int64_t v) { return times<2>(v, " bpm"); }},
    {27, 25, [](int64_t v) { return times<2>(v, " Samps"); }},
    {28, 25, [](int64_t v) { return times<2>(v, " Samp"); }},
    {34, 5, FXF_D500mS},
    {34, 35, [](int64_t v) { return times<4>(v, " Samps"); }},
    {35, 5, FXF_D500mS},
    {35, 25, [](int64_t v) { return times<4>(v, " Samp"); }},
    {36, 14, [](int64_t v) { return Signed(FXF_CompRatio, v); }},
    {36, 16, FXF_D500mS},
    {41, 19, [](int64_t v) { return real(v, 0.01, " X"); }},
    {42, 19, FXF_Scale01X},
    {43, 0, keyName},
    {44, 0, [](int64_t v) { return QStringLiteral("1:") + pattern(v, 0.2, "0.0", ""); }},
    {45, 4, [](int64_t v) { return Signed(FXF_CT01_1, v); }},
    {45, 5, [](int64_t v) { return Signed(FXF_D230mS, v); }},
    {45, 7, [](int64_t v) { return Signed(FXF_LFODepth, v); }},
    {45, 10, [](int64_t v) { return Signed(FXF_D100S, v); }},
    {45, 15, [](int64_t v) { return Signed(FXF_D230dbs, v); }},
    {46, 4, [](int64_t v) { return Signed(FXF_CT100100, v); }},
    {46, 5, FXF_S200mS},
    {46, 7, [](int64_t v) { return Signed(FXF_DphB, v); }},
    {46, 10, [](int64_t v) { return Signed(FXF_D100AS, v); }},
    {47, 2, [](int64_t v) { return Signed(FXF_L10Hz, v); }},
    {47, 19, [](int64_t v) { return Signed(FXF_10x, v); }},
    {48, 0, FXF_VibChor},
    {48, 19, [](int64_t) { return QString(); }},
    {49, 0, FXF_Gain},
    {50, 0, [](int64_t v) { return choice(kOutIn, v); }},
    {51, 2, [](int64_t v) { return Signed(FXF_294Hz, v); }},
    {51, 19, [](int64_t v) { return Signed(FXF_25088HZ, v); }},
    {52, 19, [](int64_t) { return QStringLiteral("x"); }},
    {53, 0, FXF_BMP},
    {54, 0, FXF_RevEnv},
    {55, 19, [](int64_t v) { return real(v, 0.02, "x"); }},
    {58, 5, [](int64_t v) { return Signed(FXF_D620mS, v); }},
    {59, 5, [](int64_t v) { return Signed(FXF_D620AmS, v); }},
    {60, 10, FXF_2150sec},
    {60, 19, [](int64_t v) { return Signed(FXF_12x, v); }},
    {61, 0, FXF_R30inf},
    {62, 0, FXF_BoothLarge},
    {64, 0, FXF_LFOShape},
    {65, 0, FXF_LFOCfg},
    {66, 0, [](int64_t v) { return choice(kCh4T, v); }},
    {67, 0, [](int64_t v) { return choice(kFL4T, v); }},
    {68, 0, [](int64_t v) { return choice(kDlyRvb, v); }},
    {69, 0, [](int64_t v) { return choice(kDlyCh, v); }},
    {70, 0, [](int64_t v) { return choice(kChRvb, v); }},
    {72, 5, FXF_D5000mS},
    {73, 5, FXF_D5000mS},
    {75, 19, [](int64_t v) { return Signed([](int64_t m) { return pattern(m, 0.04, "0.00", " x"); }, v); }},
    {76, 0, [](int64_t v) { return choice(kFLRvb, v); }},
    {77, 0, [](int64_t v) { return choice(kFLDly, v); }},
    {78, 5, [](int64_t v) { return Signed(FXF_D720mS, v); }},
    {78, 15, FXF_300db},
    {79, 0, [](int64_t v) { return Signed(FXF_1000, v); }},
    {79, 5, [](int64_t v) { return Signed(FXF_D720AmS, v); }},
    {79, 15, [](int64_t v) { return Signed(FXF_D300DBS, v); }},
    {79, 25, FXF_Gain},
    {80, 0, FXF_LFOMode},
    {81, 0, FXF_CabPst},
    {84, 0, [](int64_t v) { return choice(kLROsc, v); }},
    {85, 9, FXF_180deg},
    {86, 0, [](int64_t v) { return choice(kRvbShp, v); }},
    {87, 0, FXF_FiltType},
    {88, 0, [](int64_t v) { return choice(kFLShp, v); }},
    {89, 0, [](int64_t v) { return choice(kFLPch, v); }},
    {90, 26, FXM_Exceptions_Module::FXF_DlyTime},
    {91, 26, [](int64_t v) { return Signed(FXF_DphA, v); }},
    {92, 10, [](int64_t v) { return Signed(FXF_D22msd, v); }},
    {92, 19, [](int64_t v) { return Signed(FXF_34x, v); }},
    {93, 0, [](int64_t v) { return choice(kDist, v); }},
    {94, 0, FXF_GateSC},
    {95, 0, FXF_RoomDelay},
    {96, 0, FXF_R60S},
    {97, 0, [](int64_t v) { return choice(kRvbCmp, v); }},
    {98, 0, FXF_RoomDelay2},
    {99, 0, FXF_BoothGate},
    {100, 0, FXF_BoothGate},
    {101, 0, [](int64_t v) { return choice(kShape, v); }},
    {103, 0, [](int64_t v) { return choice(kHarmonics, v); }},
    {104, 0, [](int64_t v) { return choice(kSides, v); }},
    {111, 0, [](int64_t v) { return choice(kOutputInput, v); }},
    {113, 0, [](int64_t v) { return choice(kMonoSum, v); }},
    {114, 0, [](int64_t v) { return choice(kBothSides, v); }},
    {116, 0, FXF_DlySel},
    {118, 0, [](int64_t v) { return choice(kSpeed, v); }},
    {119, 0, [](int64_t v) { return choice(kRotation, v); }},
    {122, 9, [](int64_t v) { return times<1>(v, " deg"); }},
    {123, 0, [](int64_t v) { return choice(kMotor, v); }},
    {124, 0, [](int64_t v) { return choice(kSlope, v); }},
    {125, 0, [](int64_t v) { return choice(kPeak, v); }},
    {126, 0, [](int64_t v) { return choice(kBand, v); }},
};
// clang-format on

} // namespace

// The raw value goes to the row's formatter unchanged; scaling happens there. For display 27, unit
// 1 and value 5 the scan finds the row with factor 2 and returns "10 dB". Display 48 with unit 19
// does have a row, but one whose text is empty, so a caller cannot tell it from a pair without a
// row.
QString Let_FX_VALUELAB(int64_t displayType, int64_t unitType, int64_t value) {
    for (const auto& row : kRows)
        if (row.display == displayType && row.unit == unitType)
            return row.text(value);
    return QString();
}

// Sets up two label families and two exception hooks. The lambdas only unpack the query, so the
// formatters themselves stay free of the label types.
void InstallLabels() {
    namespace L = LabelFamilies;
    L::Install(L::kEffectRack, [](const L::Query& q) { return Let_FX_VALUELAB(q.display, q.unit, q.value); });
    // The query's parameter number arrives as the row kind, so 501 to 505 select the box,
    // modulated parameter, adjust, source or depth cell. Unlike the rack family, this one also
    // needs the effect id and the exception code.
    L::Install(L::kEffectFunctions, [](const L::Query& q) {
        return FX_Fun_Module::Let_FXMOD_VALUELAB(q.effect, q.parameter, q.display, q.unit, q.value,
                                                 q.exception);
    });
    // Bound by reference on purpose: a plain auto would copy the catalogue, and the two
    // assignments below would be lost with the copy.
    auto& labels = VtxOwners::EffectCatalogue;
    labels.FXMOD_Exceptions_Depth = FXM_Exceptions_Module::FXMOD_Exceptions_Depth;
    labels.FXMOD_Exceptions_Adjust = FXM_Exceptions_Module::FXMOD_Exceptions_Adjust;
}

namespace {

// Says which member of ChainControls a context's parameter number indexes. Layer has a second
// effect: it is the only one whose value is also routed by layer.
enum class Table { Layer, Common, Multi, Master };

// Ties one context code to the control that stores its chain. Each context needs just one row,
// because SelectChain returns after handling the first match.
struct ContextRow {
    int64_t context;
    Table table;
    // An index into the chosen control table, so it means nothing without the table beside it:
    // 3162 occurs under both Multi and Master and reaches different controls.
    int64_t parameter;
    bool byChannel; // routed with the channel (and, for a layer, the layer)
};

// The layer and program contexts depend on the channel; the multi and master ones do not. A new
// context needs its row here and nothing else, as long as its controls are in one of the four
// tables.
constexpr ContextRow kContexts[] = {
    {504, Table::Layer, 277, true},    {503, Table::Common, 84, true},    {501, Table::Common, 96, true},
    {502, Table::Common, 108, true},   {601, Table::Multi, 3162, false},  {602, Table::Multi, 3164, false},
    {701, Table::Master, 3162, false}, {702, Table::Master, 3164, false}, {34, Table::Master, 89, false},
    {777, Table::Master, 509, false},
};

} // namespace

// With channel 3, layer 2 and chain 40, context 504 ends in layer[277]->PutValue(3, 2, 40),
// context 503 in common[84]->PutValue(3, 0, 40) and context 701 in master[3162]->PutValue(0, 0,
// 40). The recorded copy of the chain is narrowed to int, while the control receives the full
// 64-bit value.
void SelectChain(int64_t context, int64_t channel, int64_t layer, int64_t chain,
                 const ChainControls& controls) {
    // Recorded first, so the handlers and the editors they refresh see it.
    Declaration_Module::Cur_FXChain = int(chain);
    // A context without a row runs through the loop and changes nothing beyond the chain recorded
    // above.
    for (const auto& row : kContexts) {
        if (row.context != context)
            continue;
        // Starts as an empty span. A caller may leave a table of ChainControls empty too; the size
        // check below then finds no control.
        std::span<VtXVirPRGCont* const> table;
        switch (row.table) {
        case Table::Layer:
            table = controls.layer;
            break;
        case Table::Common:
            table = controls.common;
            break;
        case Table::Multi:
            table = controls.multi;
            break;
        case Table::Master:
            table = controls.master;
            break;
        }
        // The size is checked before indexing, so a table too short for the parameter number gives
        // null instead of a read past its end.
        VtXVirPRGCont* control =
            size_t(row.parameter) < table.size() ? table[size_t(row.parameter)] : nullptr;
        // Covers both a short table and an empty slot in a long one. Leaving the function is
        // enough, since no later row has the same context.
        if (!control)
            return;
        // Values that belong to the multi or the global settings go to index 0, whatever channel
        // the caller passed.
        const int64_t first = row.byChannel ? channel : 0;
        // Only the layer insert is kept per layer; program contexts use the channel alone, so
        // their second index stays 0.
        const int64_t second = row.table == Table::Layer ? layer : 0;
        control->PutValue(first, second, chain);
        return;
    }
}

} // namespace FX_Module
