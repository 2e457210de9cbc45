/*
 * Turns a DSP block and a function number into a caption, parameter names, unit codes and control
 * ranges, from constant tables. A caption call gets the span width from the diagram's layout,
 * picks a table by that width and the first block's flags, and copies the row into the shared
 * DSPType, DSPCnt and DSPMod arrays. The range code reads those arrays and not the function
 * number, so the caption call has to come first. Menus use lookups that leave the arrays alone,
 * and a menu choice becomes an edit whose callback reloads diagram and arrays for the current
 * layer.
 */
#include "params/Alg_Fun_Module.h"

#include "state/Declaration_Module.h"
#include "model/EditObjects.h"
#include "model/EditPath.h"
#include "model/LayerIntClass.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/NQ1ProgClass.h"
#include "params/AlgControl.h"
#include "params/ModToVP_module.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace Alg_Fun_Module {

namespace {

// The six catalogue cells of one block; "" is the empty text.
struct Cells {
    const char* name = "";   // DSPType (s, 0)
    const char* unit = "";   // DSPType (s, 1)
    const char* fine = "";   // DSPCnt (s, 0)
    const char* offset = ""; // DSPCnt (s, 1)
    const char* pad = "";    // DSPCnt (s, 2)
    const char* track = "";  // DSPMod (s, 0)
};

// One function of a table; twin is a second number with the same rows (0: none,
// no table knows function 0).
struct FunctionRow {
    int64_t number;
    int64_t twin;
    const char* caption;
    // Blocks a row leaves out, or gives as {}, hold empty cells. They are still copied over the
    // span's rows, so such a block ends with no names and no codes.
    std::array<Cells, 4> blocks; // b, b+1, ...
};

// clang-format off
constexpr FunctionRow kOneInOneOut[] = {
    {15, 22, "LOPASS", {{{"LP Freq", "frq", "Fine", "", "18", "ctlpn"}}}},
    {16, 23, "HIPASS", {{{"HP Freq", "frq", "Fine", "", "18", "ctlpn"}}}},
    {19, 0, "SHAPER", {{{"Shp Amt", "sha", "KStart", "", "18", "sh"}}}},
    {20, 0, "DIST", {{{"Dist", "dbd", "KStart", "", "18", "dbd"}}}},
    {27, 0, "SW+SHP", {{{"Pch Coar", "st", "Tune", "Hz", "18", "ct"}}}},
    {34, 45, "TREBLE", {{{"Treble", "db", "", "", "18", "dbt"}}}},
    {70, 0, "SINE", {{{"Sin Pch", "st", "Tune", "Hz", "18", "ct"}}}},
    {72, 0, "SAW ", {{{"Saw Pch", "st", "Tune", "Hz", "18", "ct"}}}},
    {78, 0, "WRAP", {{{"Wrap", "db", "Kstart", "", "18", "db"}}}},
    {82, 0, "TRI ", {{{"Tri Pch", "st", "Tune", "Hz", "18", "ct"}}}},
    {83, 0, "SQUARE", {{{"Squ Pch", "st", "Tune", "Hz", "18", "ct"}}}},
    {85, 0, "PWMOD", {{{"PWM", "Pwmn", "", "", "18", "PwMNu"}}}},
    {88, 0, "NOISE", {{{"Noise", "ndb", "", "", "18", "ndb"}}}},
    {89, 0, "LPNOIZ", {{{"Noiz Frq", "frq", "Fine", "", "18", "ctlpn"}}}},
    {98, 0, "GAIN", {{{"Gain", "dbg", "", "", "18", "dbg"}}}},
    {104, 0, "ALPASS", {{{"AP Freq", "Frq", "Fine", "", "18", "ctlpn"}}}},
};

// For single blocks whose input flag is 1. The flags pick the table before the number is looked
// up, so function 76 on a block with input flag 0 is "NONE" although it has a row here.
constexpr FunctionRow kTwoInOneOut[] = {
    {75, 0, "XFADE", {{{"XFade", "%x", "", "", "18", "%x"}}}},
    {76, 0, "MIX ", {{{"Mix", "dbb", "", "", "18", "dbb"}}}},
    {77, 0, "MIX -", {{{"Mix", "dbb", "", "", "18", "dbb"}}}},
    {79, 0, "+ GAIN", {{{"+ GAIN", "dbb", "", "", "18", "dbb"}}}},
    {80, 0, "xGAIN", {{{"xGAIN", "dbb", "", "", "18", "dbb"}}}},
};

// The FM operators (114, 119, 120) name their blocks after themselves rather
// than after the filters whose rows they share.
constexpr FunctionRow kTwoBlocks[] = {
    {2, 5, "2 POLE LOWPASS", {{{"LP Freq", "frq", "Fine", "", "36", "ctlpn"}, {"LP Res", "dbsa", "", "", "18", "db3"}}}},
    {3, 7, "BAND PASS", {{{"BP Freq", "frq", "Fine", "", "", "ctlpn"}, {"BP Width", "boct", "", "", "", "boct"}}}},
    {4, 9, "NOTCH", {{{"Notch Freq", "frq", "Fine", "", "", "ctlpn"}, {"Notch Width", "boct", "", "", "", "boct"}}}},
    {11, 51, "PARA MID", {{{"Mid Freq", "frq", "Fine", "", "", "ctlpn"}, {"Mid Level", "dbb", "", "", "", "db9"}}}},
    {64, 0, "SINE", {{{"Sin Pch", "st", "Tune", "Hz", "", "ct"}, {"Sin Amp", "ndb", "", "", "18", "db6"}}}},
    {66, 0, "SINE+", {{{"Sin+Pch", "st", "Tune", "Hz", "", "ct"}, {"Sin+Amp", "ndb", "", "", "18", "db3"}}}},
    {67, 0, "2 POLE HIPASS", {{{"HP Freq", "frq", "Fine", "", "36", "ctlpn"}, {"HP Res", "dbsa", "", "", "18", "db3"}}}},
    {73, 0, "SAW ", {{{"Saw Pch", "st", "Tune", "Hz", "", "ct"}, {"", "", "", "", "18", ""}}}},
    {74, 0, "SHAPED SAW", {{{"Saw Pch", "st", "Tune", "Hz", "", "ct"}, {"Shape", "nu", "KStart", "nu", "18", "PwMNu"}}}},
    {84, 0, "PWM ", {{{"PWM Pch", "st", "Tune", "Hz", "18", "ct"}, {"PWM Wid", "nu2", "", "", "18", "PwMNu"}}}},
    {86, 0, "LOW SHELF", {{{"Shelf Freq", "frq", "Fine", "", "18", "ctlpn"}, {"Shelf Amp", "db2", "", "", "", "db6"}}}},
    {87, 0, "HIGH SHELF", {{{"Shelf Freq", "frq", "Fine", "", "18", "ctlpn"}, {"Shelf Amp", "db2", "", "", "", "db6"}}}},
    {90, 0, "RES NOISE", {{{"Noiz Frq", "frq", "Fine", "", "18", "ctlpn"}, {"Noiz Q", "db2", "", "", "", "db3"}}}},
    {92, 0, "2 PARAM SHAPER", {{{"Shape 1", "ndb", "dbg", "", "18", "dbg"}, {"Shape 2", "", "", "", "", "dbg"}}}},
    {97, 0, "SQUARE", {{{"Squ Pch", "st", "Tune", "Hz", "", "ct"}, {"", "", "", "", "18", ""}}}},
    {99, 0, "QUANTIZE", {{{"Quantize", "%q", "KStart", "", "18", "dbg"}, {}}}},
    {105, 0, "2 POLE ALLPASS", {{{"AP Freq", "frq", "Fine", "", "18", "ctlpn"}, {"AP Width", "boct", "", "", "", "boct"}}}},
    {114, 0, "FM OPERATOR", {{{"FM Freq", "frq", "Fine", "", "36", "ctlpn"}, {"FM Res", "dbsa", "", "", "18", "db3"}}}},
    {119, 0, "FM SAW OPERATOR", {{{"FM Freq", "frq", "Fine", "", "18", "ctlpn"}, {"FM Width", "boct", "", "", "", "boct"}}}},
    {120, 0, "FM TRI OPERATOR", {{{"FM Freq", "frq", "Fine", "", "18", "ctlpn"}, {"FM Width", "boct", "", "", "", "boct"}}}},
};

constexpr FunctionRow kTwoBlocksTwoOut[] = {
    {93, 0, "PANNER", {{{"Pan", "Pan", "", "", "", "Pan"}, {"Pan Gain", "dbg", "", "", "", "dbb"}}}},
};

constexpr FunctionRow kTwoBlocksTwoInTwoOut[] = {
    {81, 0, "BAL/WID", {{{"Balance", "num", "", "", "18", "num"}, {"Bal Width", "%b", "", "", "", "%b"}}}},
};

// A caption does not identify a function: "PWM " is 100 here and 84 among the two-block functions.
// Compare and store numbers, not captions.
constexpr FunctionRow kThreeBlocks[] = {
    {94, 0, "PARAMETRIC EQ", {{{"EQ Freq", "k-f", "Fine", "", "18", "ctlpn"}, {"EQ Width", "boct", "", "", "", "boct"},
                               {"EQ Amp", "db2", "", "", "", "db6"}}}},
    {95, 0, "STEEP RESONANT BASS", {{{"Bass Freq", "k-f", "Fine", "", "36", "ctlpn"}, {"Bass Res", "dbsa", "", "", "", "db6"},
                                     {"Bass Amp", "db2", "", "", "", "db6"}}}},
    {100, 0, "PWM ", {{{"PWM Pch", "st", "Tune", "Hz", "", "ct"}, {"PWM Width", "nu2", "", "", "", "num"},
                       {"", "", "", "", "18", ""}}}},
    {106, 0, "3 POLE ALLPASS", {{{"AP Freq", "k-f", "Fine", "", "18", "ctlpn"}, {"AP Width", "boct", "", "", "", "boct"},
                                 {"AP Sep", "ctlpn", "Fine", "", "", "ct"}}}},
};

// Twin peaks names its separation after itself rather than after the hipass
// whose last row it shares.
constexpr FunctionRow kFourBlocks[] = {
    {65, 0, "4 POLE LOWPASS W/SEP", {{{"LP Freq", "frq", "Fine", "", "36", "ctlpn"}, {"LP Res", "dbsa", "", "", "", "db3"},
                                      {"LP Sep 1", "ctlpn", "Fine", "", "", "ct"}, {"LP Sep 2", "ctlpn", "Fine", "", "18", "ct"}}}},
    {69, 0, "4 POLE HIPASS W/SEP", {{{"HP Freq", "frq", "Fine", "", "36", "ctlpn"}, {"HP Res", "dbsa", "", "", "", "db3"},
                                     {"HP Sep 1", "ctlpn", "Fine", "", "", "ct"}, {"HP Sep 2", "ctlpn", "Fine", "", "18", "ct"}}}},
    {96, 0, "TWIN PEAKS W/SEP", {{{"TP Freq", "frq", "Fine", "", "36", "ctlpn"}, {"TP Width 1", "boct", "", "", "", "boct"},
                                  {"TP Width 2", "boct", "", "", "", "boct"}, {"TP Sep", "ctlpn", "Fine", "", "", "ct"}}}},
    {101, 0, "HIFREQ STIMULATOR", {{{"HF Freq", "frq", "Fine", "", "36", "ctlpn"}, {"Gain", "dbg", "", "", "", "dbg"},
                                    {"Gain", "dbg", "", "", "", "dbg"}, {}}}},
    {107, 0, "SYNC SAW", {{{"Sync Pch", "st", "Tune", "Hz", "", "ct"}, {"Sync Off", "st", "Tune", "Hz", "18", "ctlpn"}, {}, {}}}},
    {109, 0, "4 POLE TORVE LP", {{{"LP Freq", "frq", "Fine", "", "36", "ctlpn"}, {"LP Res", "dbsa", "", "", "", "db3"}, {},
                                  {"", "", "", "", "18", ""}}}},
    {110, 0, "SUPER SAW", {{{"Saw Pch", "st", "Tune", "", "", "ct"}, {"Detune", "ct50", "", "", "", "50co"}, {},
                            {"", "", "", "", "18", ""}}}},
    {111, 0, "SYNC SQUARE (master) >>", {{{"Sync Pch", "st", "Tune", "Hz", "", "ct"}, {"Sync Off", "st", "Tune", "Hz", "18", "ctlpn"},
                                          {"Master Wid", "Nss", "", "", "", "Nss"}, {"Slave Wid", "Nss", "", "", "", "Nss"}}}},
    {112, 0, ">> SYNC SQUARE (slave)", {}},
    {113, 0, "TRIPLE SAW", {{{"Saw Pch", "st", "Tune", "", "18", "ct"}, {"Detune", "ct50", "", "", "18", "50co"},
                             {"", "", "", "", "18", ""}, {"", "", "", "", "18", ""}}}},
};
// clang-format on

struct Table {
    // Blocks per span: applyTable checks and writes this many rows from the starting block, so it
    // must match the cells the table's rows describe and may not exceed 4.
    int width;
    std::span<const FunctionRow> rows;
};

// The digits in a table's name are the width, input flag and output flag that tableFor matches:
// 211 is width 2 with both flags 1.
constexpr Table kTable100{1, kOneInOneOut};
constexpr Table kTable110{1, kTwoInOneOut};
constexpr Table kTable200{2, kTwoBlocks};
constexpr Table kTable201{2, kTwoBlocksTwoOut};
constexpr Table kTable211{2, kTwoBlocksTwoInTwoOut};
constexpr Table kTable300{3, kThreeBlocks};
constexpr Table kTable400{4, kFourBlocks};

// Spans per layout code: width of the span starting at each block, 0 none.
constexpr std::array<std::array<int, 4>, 8> kSpans = {{
    {1, 1, 1, 1},
    {2, 0, 1, 1},
    {1, 2, 0, 1},
    {3, 0, 0, 1},
    {1, 1, 2, 0},
    {2, 0, 2, 0},
    {1, 3, 0, 0},
    {4, 0, 0, 0},
}};

// Doubles as the "no such function" result that ALGTSETCAPTION and AlgFunMenu compare with, so no
// table row may carry this text as its caption.
const QString kNone = QStringLiteral("NONE");
const QString kPad18 = QStringLiteral("18");

void checkBlock(int64_t block) {
    if (block < 0 || block > 3)
        throw std::out_of_range("Alg_Fun_Module: no DSP block " + std::to_string(block));
}

// Finds a row by either of its numbers: 15 and 22 both give LOPASS. The test for a zero twin keeps
// function 0, which stands for no function, from matching the first row without a twin. The result
// points into a constant table and stays valid.
const FunctionRow* findRow(const Table& table, int64_t function) {
    for (const auto& row : table.rows)
        if (row.number == function || (row.twin != 0 && row.twin == function))
            return &row;
    return nullptr;
}

// How a span of the given width answers for its first block's flags: the
// table that knows its functions, or none (flags outside 0..1 set `empty`).
const Table* tableFor(int width, int64_t ins, int64_t outs, bool& empty) {
    // Separates the two reasons for a null result: flags outside 0..1 make the caller answer with
    // an empty text, while valid flags that no table serves make it answer "NONE".
    empty = ins < 0 || ins > 1 || outs < 0 || outs > 1;
    if (empty)
        return nullptr;
    // With width 2, flags 0/0 give table 200, 0/1 give 201 and 1/1 give 211; 1/0 has no table.
    // Widths 3 and 4 have a table for 0/0 alone.
    switch (width) {
    case 1:
        return outs == 0 ? (ins == 0 ? &kTable100 : &kTable110) : nullptr;
    case 2:
        if (ins == 0)
            return outs == 0 ? &kTable200 : &kTable201;
        return outs == 1 ? &kTable211 : nullptr;
    case 3:
        return ins == 0 && outs == 0 ? &kTable300 : nullptr;
    case 4:
        return ins == 0 && outs == 0 ? &kTable400 : nullptr;
    default:
        return nullptr;
    }
}

void clearCells(int64_t s) {
    DSPType[size_t(s)][0].clear();
    DSPType[size_t(s)][1].clear();
    DSPCnt[size_t(s)][0].clear();
    DSPCnt[size_t(s)][1].clear();
    DSPCnt[size_t(s)][2].clear();
    DSPMod[size_t(s)][0].clear();
}

void writeCells(int64_t s, const Cells& c) {
    DSPType[size_t(s)][0] = QString::fromLatin1(c.name);
    DSPType[size_t(s)][1] = QString::fromLatin1(c.unit);
    DSPCnt[size_t(s)][0] = QString::fromLatin1(c.fine);
    DSPCnt[size_t(s)][1] = QString::fromLatin1(c.offset);
    DSPCnt[size_t(s)][2] = QString::fromLatin1(c.pad);
    DSPMod[size_t(s)][0] = QString::fromLatin1(c.track);
}

// Both ends of the span are checked before anything is written, so a span that runs past block 3
// throws and leaves the rows as they were: width 3 at block 2 would end at block 4. When the
// function is not found, just the first block's pad code changes; clearing the other cells is left
// to widthEntry.
QString applyTable(const Table& table, int64_t block, int64_t function) {
    checkBlock(block);
    checkBlock(block + table.width - 1);
    const FunctionRow* row = findRow(table, function);
    if (!row) {
        // The pad code stays "18" even without a function, so slot 10 still applies with range
        // 0..3.
        DSPCnt[size_t(block)][2] = kPad18;
        return kNone;
    }
    for (int i = 0; i < table.width; ++i)
        writeCells(block + i, row->blocks[size_t(i)]);
    return QString::fromLatin1(row->caption);
}

// Looks a function up with the width given by the caller, which is not compared with the diagram's
// layout. An empty result leaves the span's rows blank, pad code included; "NONE" leaves them
// blank but for the first block's pad code.
QString widthEntry(int width, int64_t block, int64_t function) {
    checkBlock(block);
    checkBlock(block + width - 1);
    // Clearing comes before the lookup because the lookup may fail. Codes left from the previous
    // function would otherwise go on deciding which slots apply and what ranges they have.
    for (int i = 0; i < width; ++i)
        clearCells(block + i);
    if (!AlgCnt)
        return QString();
    bool empty = false;
    // The flags of the span's first block speak for the whole span.
    const Table* table = tableFor(width, AlgCnt->NoIns[size_t(block)], AlgCnt->NoOuts[size_t(block)], empty);
    if (empty)
        return QString();
    if (!table) {
        DSPCnt[size_t(block)][2] = kPad18;
        return kNone;
    }
    return applyTable(*table, block, function);
}

struct Limits {
    // Needed because min and max of 0 do not by themselves mean that there is no range.
    bool has = false;
    int64_t min = 0;
    int64_t max = 0;
};
constexpr Limits R(int64_t min, int64_t max) {
    return {true, min, max};
}
constexpr Limits kNo{};

// Ranges by unit code for the main value (Coarse) and the modulation slots.
struct RangeRow {
    const char* code;
    // Looked up with the value unit code in DSPType (b, 1), while the other columns are looked up
    // with the tracking code in DSPMod (b, 0). One code can serve both: "dbb" gives -96..16 as a
    // value and -100..100 as key tracking.
    Limits coarse;
    Limits keyTrack;
    Limits velTrack;
    // Shared by slots 5, 7 and 8.
    Limits depth; // Depth, Min Depth, Max Depth
};

// "%b" (the width of balance and width) gets the span its modulation slots
// use rather than the single value 127; "db" has no velocity tracking.
// clang-format off
constexpr RangeRow kRanges[] = {
    {"st", R(-120, 60), kNo, kNo, kNo},
    {"k-f", R(-48, 79), kNo, kNo, kNo},
    {"frq", R(-48, 79), kNo, kNo, kNo},
    {"%", R(-100, 100), kNo, kNo, kNo},
    {"%q", R(0, 100), kNo, kNo, kNo},
    {"dec", R(-100, 100), kNo, kNo, kNo},
    {"sha", R(-128, 127), kNo, kNo, kNo},
    {"Pwmn", R(1, 99), kNo, kNo, kNo},
    {"nu", R(0, 127), kNo, kNo, kNo},
    {"nu2", R(1, 99), kNo, kNo, kNo},
    {"db2", R(-24, 48), kNo, kNo, kNo},
    {"dbsa", R(-24, 96), kNo, kNo, kNo},
    {"ct50", R(0, 50), R(-50, 50), R(-50, 50), R(-50, 50)},
    {"Nss", R(1, 99), R(-100, 100), R(-100, 100), R(-100, 100)},
    {"db", R(-122, 48), R(-100, 100), kNo, R(-96, 96)},
    {"dbg", R(-96, 48), R(-125, 125), R(-127, 127), R(-127, 127)},
    {"dbd", R(-96, 18), R(-100, 100), R(-96, 96), R(-96, 96)},
    {"ndb", R(-96, 24), R(-100, 100), R(-60, 60), R(-96, 96)},
    {"dbb", R(-96, 16), R(-100, 100), R(-127, 127), R(-127, 127)},
    {"num", R(-100, 100), R(-100, 100), R(-100, 100), R(-100, 100)},
    {"%x", R(0, 100), R(-100, 100), R(0, 100), R(-100, 100)},
    {"pan", R(-64, 64), R(-125, 125), R(-100, 100), R(-100, 100)},
    {"%b", R(-127, 127), R(-100, 100), R(-127, 127), R(-127, 127)},
    {"ctlpn", R(-127, 127), R(-125, 125), R(-127, 127), R(-127, 127)},
    {"boct", R(0, 150), R(-100, 100), R(-105, 105), R(-105, 105)},
    {"ct", kNo, R(-120, 120), R(-123, 123), R(-123, 123)},
    {"f", kNo, R(-100, 100), kNo, kNo},
    {"50co", kNo, R(-50, 50), R(-50, 50), R(-50, 50)},
    {"PwMNu", kNo, R(-100, 100), R(-100, 100), R(-100, 100)},
    {"sh", kNo, R(-100, 100), R(-125, 125), R(-125, 125)},
    {"dbt", kNo, R(-100, 100), R(-96, 96), R(-96, 96)},
    {"db9", kNo, R(-100, 100), R(-96, 96), R(-96, 96)},
    {"db6", kNo, R(-100, 100), R(-60, 60), R(-60, 60)},
    {"db3", kNo, R(-100, 100), R(-60, 60), R(-60, 60)},
};
// clang-format on

struct CodeLimits {
    const char* code;
    Limits limits;
};
// For slot 1. A fine cell with any other text, or an empty one, leaves the slot without a range
// and not applying.
constexpr CodeLimits kFineRanges[] = {
    {"Tune", R(-100, 100)}, {"Fine", R(-100, 100)}, {"KStart", R(-128, 127)}};
// Both pad codes give the same range; they differ in the text kept in the row.
constexpr CodeLimits kPadRanges[] = {{"18", R(0, 3)}, {"36", R(0, 3)}};
constexpr CodeLimits kOutputRanges[] = {{"Hz", R(-100, 100)}};

// An empty cell matches nothing, which is how an unused parameter ends up not applying. Case is
// ignored because the tables and the range rows differ in it: the panner's "Pan" has to find
// "pan", and "Kstart" has to find "KStart".
bool sameCode(const QString& code, const char* row) {
    return !code.isEmpty() && code.compare(QLatin1String(row), Qt::CaseInsensitive) == 0;
}

Limits byCode(std::span<const CodeLimits> rows, const QString& code) {
    for (const auto& r : rows)
        if (sameCode(code, r.code))
            return r.limits;
    return kNo;
}

// The column is passed as a pointer to member, so one search serves slots 0, 2, 3, 5, 7 and 8. An
// unknown code and a kNo column give the same answer: "db" has a row but no velocity range, so
// slot 3 does not apply for it.
Limits byRange(const QString& code, Limits RangeRow::*column) {
    for (const auto& r : kRanges)
        if (sameCode(code, r.code))
            return r.*column;
    return kNo;
}

void applyRange(int64_t block, int64_t slot, int64_t controlBase, std::span<VtXVirPRGCont* const> controls) {
    checkBlock(block);
    if (slot < 0 || slot > 15)
        throw std::out_of_range("Alg_Fun_Module: no DSP slot " + std::to_string(slot));
    const SlotRange r = AlgModRange(block, slot);
    // Set before the control is looked at, so the flag is right even when the control is missing
    // or the slot has no range of its own.
    DSPCntOn[size_t(block)][size_t(slot)] = r.applies;
    // Leaves the control's range and value alone, both for source slots, which apply without a
    // range from here, and for slots that do not apply.
    if (!r.hasRange)
        return;
    // Block 2 with slot 5 and base 600 gives control 605. A span too short for the index is
    // treated like a null entry.
    const auto index = size_t(controlBase + slot);
    VtXVirPRGCont* control = index < controls.size() ? controls[index] : nullptr;
    if (!control)
        return;
    // The new limits must be in place before the clamp, which reads them back from the control. A
    // value of -100 under "st" (-120..60) becomes -48 when the block changes to "frq" (-48..79).
    control->SetMinMax(r.min, r.max);
    // The range of a new function may not hold the old function's value.
    control->mValue = std::clamp(control->mValue, control->Min, control->Max);
}

} // namespace

// Works from the codes the last caption call left in the block's rows. After function 15 on a
// single block these are "frq", "Fine", "ctlpn" and "18": slot 0 gets -48..79, slot 1 -100..100,
// slot 2 -125..125, slot 3 -127..127 and slot 10 0..3, while slot 13 does not apply because the
// offset cell is empty.
SlotRange AlgModRange(int64_t block, int64_t slot) {
    checkBlock(block);
    const auto b = size_t(block);
    Limits l;
    switch (slot) {
    case 4:
    case 6:
    case 9:
        return {true, false};
    case 0:
        l = byRange(DSPType[b][1], &RangeRow::coarse);
        break;
    case 1:
        l = byCode(kFineRanges, DSPCnt[b][0]);
        break;
    case 2:
        l = byRange(DSPMod[b][0], &RangeRow::keyTrack);
        break;
    case 3:
        l = byRange(DSPMod[b][0], &RangeRow::velTrack);
        break;
    case 5:
    case 7:
    case 8:
        l = byRange(DSPMod[b][0], &RangeRow::depth);
        break;
    case 10:
        l = byCode(kPadRanges, DSPCnt[b][2]);
        break;
    case 13:
        l = byCode(kOutputRanges, DSPCnt[b][1]);
        break;
    // Slots 11, 12, 14 and 15 land here and do not apply, as does a number outside 0..15, which is
    // not an error in this function.
    default:
        break;
    }
    // Past the source slots, applying and having a range are the same thing.
    return {l.has, l.has, l.min, l.max};
}

// The control base is fixed by the function and not worked out from block, so each of these four
// must be called with the block in its name. Another block would put that block's range on this
// block's control.
void Let_AlgModMinMax0(int64_t block, int64_t slot, std::span<VtXVirPRGCont* const> controls) {
    applyRange(block, slot, 400, controls);
}
void Let_AlgModMinMax1(int64_t block, int64_t slot, std::span<VtXVirPRGCont* const> controls) {
    applyRange(block, slot, 500, controls);
}
void Let_AlgModMinMax2(int64_t block, int64_t slot, std::span<VtXVirPRGCont* const> controls) {
    applyRange(block, slot, 600, controls);
}
void Let_AlgModMinMax3(int64_t block, int64_t slot, std::span<VtXVirPRGCont* const> controls) {
    applyRange(block, slot, 700, controls);
}

// Layout 6 is {1, 3, 0, 0}: block 0 stands alone, block 1 starts a span of three, and blocks 2 and
// 3 start none. Numbers outside the table also give 0 and do not throw.
int SpanWidth(int64_t layout, int64_t block) {
    if (layout < 0 || layout > 7 || block < 0 || block > 3)
        return 0;
    // The widths in each layout add up to 4, so a span found here ends at block 3 at the latest
    // and passes widthEntry's check.
    return kSpans[size_t(layout)][size_t(block)];
}

QString ALGFUN0_1(int64_t block, int64_t function) {
    return widthEntry(1, block, function);
}
QString ALGFUN0_2(int64_t block, int64_t function) {
    return widthEntry(2, block, function);
}
QString ALGFUN0_3(int64_t block, int64_t function) {
    return widthEntry(3, block, function);
}
QString ALGFUN0_4(int64_t block, int64_t function) {
    return widthEntry(4, block, function);
}

// The table entries take neither width nor flags from the diagram and work without one. They do
// not clear first, so after "NONE" the rows keep the previous function's names and codes, the
// first block's pad code excepted.
QString ALGFUN0_100(int64_t block, int64_t function) {
    return applyTable(kTable100, block, function);
}
QString ALGFUN0_110(int64_t block, int64_t function) {
    return applyTable(kTable110, block, function);
}
QString ALGFUN0_200(int64_t block, int64_t function) {
    return applyTable(kTable200, block, function);
}
QString ALGFUN0_201(int64_t block, int64_t function) {
    return applyTable(kTable201, block, function);
}
QString ALGFUN0_211(int64_t block, int64_t function) {
    return applyTable(kTable211, block, function);
}
QString ALGFUN0_300(int64_t block, int64_t function) {
    return applyTable(kTable300, block, function);
}
QString ALGFUN0_400(int64_t block, int64_t function) {
    return applyTable(kTable400, block, function);
}

// Acts in layout 0 alone, where each block is its own span.
void ALGTSETPAD(int64_t block, int64_t /*function*/) {
    checkBlock(block);
    if (AlgCnt && AlgCnt->AlgTypeNo == 0)
        DSPCnt[size_t(block)][2] = kPad18;
}

// Has to be called with the block that starts a span, and then fills the rows of the whole span:
// in layout 3, block 0 also loads blocks 1 and 2. A block inside a span returns an empty text and
// changes no row.
QString ALGTSETCAPTION(int64_t block, int64_t function) {
    checkBlock(block);
    if (!AlgCnt)
        return QString();
    const int width = SpanWidth(AlgCnt->AlgTypeNo, block);
    if (width == 0)
        return QString();
    const QString caption = widthEntry(width, block, function);
    if (caption == kNone)
        ALGTSETPAD(block, function);
    return caption;
}

// Needs no diagram, since the caller supplies width and flags. Width 1 with flags 0 and 0 gives
// "LOPASS" for function 15 and "NONE" for function 76, whose table needs an input flag of 1.
QString CaptionFor(int width, int64_t noIns, int64_t noOuts, int64_t function) {
    if (width < 1 || width > 4)
        return QString();
    bool empty = false;
    const Table* table = tableFor(width, noIns, noOuts, empty);
    if (empty)
        return QString();
    const FunctionRow* row = table ? findRow(*table, function) : nullptr;
    return row ? QString::fromLatin1(row->caption) : kNone;
}

// Follows the same choice of width and table as ALGTSETCAPTION but writes nothing, so AlgFunMenu
// can try 126 other functions without disturbing the one shown.
QString CaptionOf(int64_t block, int64_t function) {
    checkBlock(block);
    if (!AlgCnt)
        return QString();
    const int width = SpanWidth(AlgCnt->AlgTypeNo, block);
    if (width == 0)
        return QString();
    bool empty = false;
    const Table* table = tableFor(width, AlgCnt->NoIns[size_t(block)], AlgCnt->NoOuts[size_t(block)], empty);
    if (empty)
        return QString();
    const FunctionRow* row = table ? findRow(*table, function) : nullptr;
    return row ? QString::fromLatin1(row->caption) : kNone;
}

namespace {

// The bases are not evenly spaced (steps of 22, 44 and 22), so they cannot be worked out from the
// block number.
constexpr std::array<int64_t, 4> kSlotBase = {164, 186, 230, 252};
// Second numbers of functions the menu lists under their first number.
constexpr std::array<int64_t, 7> kTwins = {5, 7, 9, 11, 22, 23, 34};

bool knownSlot(int64_t slot) {
    return (slot >= 0 && slot <= 10) || slot == 13 || slot == 14;
}

// The diagram shows the functions of the current layer's four blocks and the
// catalogue rows describe them again.
void reloadDiagram(int64_t channel, int64_t layer) {
    if (!AlgCnt)
        return;
    // Slot 14 of a block's table holds its function. It is read when the reload runs, so the new
    // function must be stored there by then.
    const auto function = [&](int b) { return ModToVP_module::Box(b)[size_t(channel)][size_t(layer)][14]; };
    // The diagram gets the functions of all four blocks, including blocks inside a span; the
    // caption loop below visits just the blocks that start one.
    AlgCnt->ALGTYPECONFIG(function(0), function(1), function(2), function(3));
    for (int b = 0; b < 4; ++b)
        if (SpanWidth(AlgCnt->AlgTypeNo, b) > 0)
            ALGTSETCAPTION(b, function(b));
}

} // namespace

// Functions are numbered apart from the other slots, in steps of 20. For block 2, slot 5 is 230 +
// 5 = 235 and slot 14 is 334 + 40 = 374.
int64_t BlockParameter(int64_t block, int64_t slot) {
    checkBlock(block);
    if (slot == 14)
        return 334 + 20 * block;
    if ((slot >= 0 && slot <= 10) || slot == 13)
        return kSlotBase[size_t(block)] + slot;
    return -1;
}

void LAY_Mod_Parameter(int64_t block, int64_t slot, int64_t channel, int64_t layer, int64_t value) {
    checkBlock(block);
    // An unknown slot is dropped without a word, while a bad block, channel or layer throws. This
    // test also keeps the -1 of BlockParameter out of the edit.
    if (!knownSlot(slot))
        return;
    if (channel < 0 || channel >= ModToVP_module::kChannels || layer < 0 || layer >= ModToVP_module::kLayers)
        throw std::out_of_range("LAY_Mod_Parameter: channel or layer outside the tables");
    EditPath::Edit e{EditPath::Kind::LayerBlock, int(channel), int(layer), int(BlockParameter(block, slot)),
                     value};
    e.group = int(block);
    e.slot = int(slot);
    // Carries the layer on display next to the edited one, so that the callback can tell whether
    // the diagram is concerned.
    e.layer = Declaration_Module::CUR_LAYER;
    // A new function on the current layer: the diagram shows it before the
    // path announces the new algorithm.
    EditPath::Apply(e, [](const EditPath::Edit& edit) {
        // Edits of other slots change no caption or unit code, and a function set on another layer
        // must not replace the rows of the layer on display.
        if (edit.slot == 14 && edit.index == edit.layer)
            reloadDiagram(edit.channel, edit.index);
    });
}

MenuTree AlgFunMenu(int64_t block) {
    MenuTree tree;
    for (int64_t f = 1; f <= 127; ++f) {
        // Keeps functions with two numbers from being listed twice. For LOPASS the menu offers 15
        // and skips 22, but for PARA MID it skips 11 and offers 51, and for TREBLE it skips 34 and
        // offers 45.
        if (std::find(kTwins.begin(), kTwins.end(), f) != kTwins.end())
            continue;
        const QString caption = CaptionOf(block, f);
        if (!caption.isEmpty() && caption != kNone)
            tree.entries.push_back(MenuEntry::Item(caption, int(f)));
    }
    // "NONE" is added last, and just when something was found, so a block without choices gives an
    // empty menu. Tag 60 is free for it because no table has a function 60.
    if (!tree.entries.empty())
        tree.entries.insert(tree.entries.begin(), {MenuEntry::Item(kNone, 60), MenuEntry::Separator()});
    return tree;
}

void ApplyAlgFun(int64_t block, int64_t chosen) {
    if (chosen == 0 || chosen == 999)
        return;
    // The menu is built afresh from the block's present span, so a number the span cannot run goes
    // no further. A skipped twin is refused too: 22 is not accepted although the tables know it.
    const auto tags = AlgFunMenu(block).tags();
    if (std::find(tags.begin(), tags.end(), chosen) == tags.end())
        return;
    // "NONE" stands for no function, which the instrument takes as 0.
    const int64_t function = chosen == 60 ? 0 : chosen;
    // Channel and layer are read once, so the edit and both requests after it name the same layer.
    const int64_t channel = Declaration_Module::CUR_CHANNEL;
    const int64_t layer = Declaration_Module::CUR_LAYER;
    LAY_Mod_Parameter(block, 14, channel, layer, function);
    ModelOutbound& out = ModelOutbound::current();
    out.askPart(ModelOutbound::Part::ProgramLayer, 0, int(channel), int(layer));
    out.askPart(ModelOutbound::Part::Algorithm, 0, int(channel), int(layer));
}

void PopMenuAlgFun(int64_t block, int64_t x, int64_t y) {
    const MenuTree menu = AlgFunMenu(block);
    // An empty menu is not shown, and nothing is applied.
    if (menu.entries.empty())
        return;
    ApplyAlgFun(block, menu.Exec(nullptr, QPoint(int(x), int(y))));
}

} // namespace Alg_Fun_Module
