/*
 * Turns stored parameter numbers into the text shown for them. Named choices are searched in
 * constant tables, scaled values are computed from piecewise linear segments and printed by
 * integer arithmetic, and references to stored objects are resolved to a name in the object store
 * at the time of the call. The functions keep no state of their own, so a reference label follows
 * the store's present content. What a number outside a function's range gives differs by function:
 * empty text, the bare number, a limit's text or a catch-all word. InstallLabels hands eight of
 * the functions to the label families.
 */
#include "params/NQ1_Labels_Module.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "ui/widgets/LabelFamilies.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <span>

namespace NQ1_Labels_Module {
namespace {

// The number is held in the row and not taken from its position, because several tables have gaps
// or begin below zero.
struct Named {
    int64_t value;
    const char* text;
};

// Table text is decoded as UTF-8 because a pad parameter name holds a character outside ASCII;
// stored object names take the Latin-1 path in nameAt instead.
QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The text of value in a name table, or the empty string.
QString lookup(std::span<const Named> table, int64_t value) {
    // The first matching row wins. An empty result also serves as the sign for "not listed":
    // PEPPANT, SEP_RTempo and SEP_PadParam test for it to choose their fallback, so a row with
    // empty text would count as missing there.
    for (const Named& row : table)
        if (row.value == value)
            return text(row.text);
    return {};
}

QString whole(int64_t value) {
    return QString::number(value);
}

// prefix, value + delta, suffix; no text at all where the sum leaves the
// int64 range, rather than the wrapped number.
QString shifted(int64_t value, int64_t delta, QLatin1String prefix = {}, QLatin1String suffix = {}) {
    // With delta 1 and the prefix "Layer ", value 0 gives "Layer 1", while the largest int64 gives
    // empty text because the sum does not fit.
    int64_t sum = 0;
    if (__builtin_add_overflow(value, delta, &sum))
        return {};
    return prefix + whole(sum) + suffix;
}

// A magnitude held in units of 10^-decimals written with that many decimals,
// at least one digit before the point. Integer arithmetic throughout, so the
// digits are those of the exact decimal value and never the locale's.
QString fixed(int64_t scaled, int decimals) {
    // For scaled 55 and 3 decimals the unit becomes 1000.
    int64_t unit = 1;
    for (int i = 0; i < decimals; ++i)
        unit *= 10;
    // The sign is dropped here, so a caller with negative codes writes its own minus. The smallest
    // int64 must not arrive, since its negation does not fit.
    const int64_t magnitude = scaled < 0 ? -scaled : scaled;
    QString out = QString::number(magnitude / unit);
    // The remainder is padded on the left, or its leading zeros would be lost: 55 in thousandths
    // leaves remainder 55, which must become "055" to give 0.055 and not 0.55.
    if (decimals > 0)
        out +=
            QLatin1Char('.') + QString::number(magnitude % unit).rightJustified(decimals, QLatin1Char('0'));
    return out;
}

// A scale segment: codes first..last map to base + step * (code - first), in
// the label's fixed-point units.
struct Segment {
    // Both ends belong to the segment. A segment of one code has a step that never counts, often
    // written as 0.
    int64_t first;
    int64_t last;
    int64_t base;
    int64_t step;
};

// On a miss the result is false and scaled keeps what the caller put there. Callers that ignore
// the result therefore print their starting value of 0, while those that test it return empty
// text.
bool onScale(std::span<const Segment> scale, int64_t code, int64_t& scaled) {
    for (const Segment& s : scale)
        if (code >= s.first && code <= s.last) {
            // A segment {56, 90, 320, 20} takes code 60 to 320 + 20 * 4 = 400.
            scaled = s.base + s.step * (code - s.first);
            return true;
        }
    return false;
}

// --- names and units ---

constexpr Named kAltMethod[] = {{0, "Switched"}, {1, "Continuous"}};
constexpr Named kPlayBack[] = {{0, "Normal"}, {1, "Reverse"}, {2, "BiDirect"}, {3, "Noise"}};
constexpr Named kVelZone[] = {{0, "ppp"}, {1, "pp"}, {2, "p"},  {3, "mp"},
                              {4, "mf"},  {5, "f"},  {6, "ff"}, {7, "fff"}};
constexpr Named kPBMode[] = {{0, "All"}, {1, "OFF"}, {2, "Key"}};
constexpr Named kSense[] = {{0, "Reverse"}, {1, "Normal"}};
constexpr Named kLoopSeg[] = {{0, "Off"},     {1, "Seg 1 F"}, {2, "Seg 2 F"}, {3, "Seg 3 F"},
                              {4, "Seg 1 B"}, {5, "Seg 2 B"}, {6, "Seg 3 B"}};
constexpr Named kOutPanMode[] = {{0, "Fixed"}, {1, "+MIDI"}, {2, "Auto"}, {3, "Reverse"}};
constexpr Named kLFOPhase[] = {{0, "0 deg"}, {1, "90 deg"}, {2, "180 deg"}, {3, "270 deg"}};
constexpr Named kFXMode[] = {{0, "Use Program FX"}, {1, "Layer-Specific FX"}, {2, "Use Another Layer FX"}};
constexpr Named kPanTable[] = {{0, "0 None"},     {1, "1 DrmPan01"}, {2, "2"},          {3, "3"},
                               {4, "4 PnoPan40"}, {5, "5 PnoPan25"}, {6, "6 PnoPan20"}, {7, "7 Perc Pan"},
                               {8, "8 GMPan01"},  {9, "9 GMPan02"}};

// --- LFO shapes and function operations ---

constexpr Named kLFOShapes[] = {
    {0, "None"},        {1, "1/4 Sine"},        {2, "1/2 Sine"},        {3, "3/4 Sine"},
    {4, "Sine"},        {5, "1/4 + Sine"},      {6, "1/2 + Sine"},      {7, "3/4 + Sine"},
    {8, "+ Sine"},      {9, "1/4 Square"},      {10, "1/2 Square"},     {11, "3/4 Square"},
    {12, "Square"},     {13, "1/4 + Square"},   {14, "1/2 + Square"},   {15, "3/4 + Square"},
    {16, "+ Square"},   {17, "1/4 Triangle"},   {18, "1/2 Triangle"},   {19, "3/4 Triangle"},
    {20, "Triangle"},   {21, "1/4 + Triangle"}, {22, "1/2 + Triangle"}, {23, "3/4 + Triangle"},
    {24, "+ Triangle"}, {25, "Rise Saw"},       {26, "+ Rise Saw"},     {27, "Fall Saw"},
    {28, "+ Fall Saw"}, {29, "Smp+Hold"},       {40, "3 Step"},         {41, "+ 3 Step"},
    {42, "4 Step"},     {43, "+ 4 Step"},       {44, "5 Step"},         {45, "+ 5 Step"},
    {46, "6 Step"},     {47, "+ 6 Step"},       {48, "7 Step"},         {49, "+ 7 Step"},
    {50, "8 Step"},     {51, "+ 8 Step"},       {54, "10 Step"},        {55, "+ 10 Step"},
    {58, "12  Step"},   {59, "+ 12 Step"},
};

// The numbering has gaps, such as 7 and 8, and a number without a row gives empty text. The row's
// number is what gets matched, so rows may be moved but not renumbered.
constexpr Named kFunctionOps[] = {
    {0, "None"},
    {1, "a + b"},
    {2, "a - b"},
    {3, "(a + b) /2"},
    {4, "a / 2 + b"},
    {5, "a / 4 + b / 2"},
    {6, "(a + 2b) / 3"},
    {9, "a * b"},
    {10, "-a * b"},
    {13, "a * 10^b"},
    {16, "|a + b|"},
    {17, "|a - b|"},
    {18, "Min(a,b)"},
    {19, "Max(a,b)"},
    {20, "Quantize b to a"},
    {22, "LowPass (f=a,b)"},
    {23, "HiPass (f=a,b)"},
    {25, "b/(1 - a)"},
    {27, "a(b - y)"},
    {29, "(a + b)^2"},
    {31, "sin(a + b)"},
    {32, "cos(a + b)"},
    {33, "tri(a,b)"},
    {35, "Warp1(a,b)"},
    {36, "Warp2(a,b)"},
    {37, "Warp3(a,b)"},
    {38, "Warp4(a,b)"},
    {39, "Warp8(a,b)"},
    {41, "a AND b"},
    {42, "a OR b"},
    {43, "b > a"},
    {47, "Ramp(f = a + b)"},
    {48, "Ramp(f = a - b)"},
    {49, "Ramp(f = (a + b) / 2)"},
    {50, "Ramp(f = a * b)"},
    {51, "Ramp(f = -a + b)"},
    {52, "Ramp(f = a * 10^b)"},
    {53, "Ramp(f = (a + b)/4)"},
    {54, "a(y + b)"},
    {55, "ay + b"},
    {56, "(a + 1)y+b"},
    {57, "y + a(y + b)"},
    {58, "a|y| + b"},
    {61, "Sample B on A"},
    {62, "Sample B on ~A"},
    {63, "Track B While A"},
    {64, "diode(a - b)"},
    {65, "diode(a - b + .5)"},
    {66, "diode(a - b - .5)"},
    {67, "diode(a - b + .25)"},
    {68, "diode(a - b - .25)"},
    {69, "Track B While ~A"},
    {70, "a * (1-b)"},
};

// --- multi values ---

constexpr Named kArpBeat[] = {{0, "Quarter Notes"}, {1, "8th Notes"},  {2, "8th Triplets"}, {3, "16th Notes"},
                              {4, "16th Triplets"}, {5, "32nd Notes"}, {6, "32nd Triplets"}};
constexpr Named kArpLimit[] = {{0, "Stop"},        {1, "Reset"},          {2, "Unipolar"},     {3, "Bipolar"},
                               {4, "Float Reset"}, {5, "Float Unipolar"}, {6, "Float Bipolar"}};
constexpr Named kArpLatch[] = {{0, "Keys"},         {1, "Overplay"},   {2, "Arpeg"},    {3, "Add"},
                               {4, "Auto"},         {5, "Pedals"},     {6, "AutoHold"}, {7, "1NoteAuto"},
                               {8, "1NoteAutoLow"}, {9, "1NoteAutoHi"}};
constexpr Named kArpOrder[] = {{0, "Played"},  {1, "Upwards"},       {2, "Downwards"},
                               {3, "UpDown"},  {4, "UpDown Repeat"}, {5, "Random"},
                               {6, "Shuffle"}, {7, "Walking"},       {8, "Simultaneous"}};
constexpr Named kArpVel[] = {
    {0, "First"},       {1, "Played"},      {2, "Last"},        {3, "Aftertouch"},  {4, "MIDI 109"},
    {5, "Fixed"},       {6, "Pattern"},     {7, "Human1"},      {8, "Human2"},      {9, "Human3"},
    {10, "Human4"},     {11, "Chimp1"},     {12, "Chimp2"},     {13, "Chimp3"},     {14, "Chimp4"},
    {15, "MissNotes1"}, {16, "MissNotes2"}, {17, "MissNotes3"}, {18, "MissNotes4"}, {19, "MissNotes5"},
    {20, "MissNotes6"}, {21, "MissNotes7"}, {22, "MissNotes8"}, {23, "MissNotes9"},
};
constexpr Named kRSyncType[] = {{0, "NONE"},          {1, "Down Beat"},     {2, "Any Beat"},
                                {3, "DownBeat Wait"}, {4, "Any Beat Wait"}, {5, "Start"},
                                {6, "Loop"},          {7, "Stop"},          {8, "Start Wait"},
                                {9, "Loop Wait"},     {10, "Stop Wait"}};
// 0, 3 and 4 have no row, so they show as empty text.
constexpr Named kStatus[] = {{1, "Muted"}, {2, "Active"}, {5, "Solo + Muted"}, {6, "Solo"}};
constexpr Named kBankMode[] = {{0, "---"}, {1, "Ctl 0"}, {2, "Ctl 32"}, {3, "Ctl 0/32"}, {4, "W4090"}};
constexpr Named kNoteMap[] = {{0, "OFF"},     {1, "Linear"},   {2, "1 of 2"},   {3, "2 of 2"}, {4, "1 of 3"},
                              {5, "2 of 3"},  {6, "3 of 3"},   {7, "1 of 4"},   {8, "2 of 4"}, {9, "3 of 4"},
                              {10, "4 of 4"}, {11, "Inverse"}, {12, "Constant"}};
constexpr Named kVelCurve[] = {{1, "Linear"},      {2, "Compress"},      {3, "Expand"},
                               {4, "Crossfade"},   {5, "Bump"},          {6, "Rvrs Linear"},
                               {7, "Rvrs Expand"}, {8, "Rvrs Compress"}, {9, "Rvrs Crossfade"}};
constexpr Named kEstate[] = {{-1, "NONE"}, {0, "OFF"}, {1, "ON"}};
constexpr Named kRibNum[] = {{0, "One Section"}, {1, "Three Sections"}};
constexpr Named kRibSec[] = {{0, "Absolute"}, {1, "Relative"}};
constexpr Named kSWType[] = {{0, "Momentary"}, {1, "Toggled"}};
constexpr Named kDrumPadMode[] = {{0, "---"}, {1, "Note"}, {2, "Chord"}, {3, "Switch"}, {4, "Riff"}};
constexpr Named kFXOut[] = {{0, "Auto"}, {1, "Main"}, {2, "Sub"}};
constexpr Named kFXChnRT[] = {{0, "PRG"}, {1, "POST"}, {2, "PRE"}};
// The controller names as the instrument's users know them, spelling included.
constexpr Named kPadParam[] = {
    {-1, "NONE"},
    {1, "Env Control"},
    {10, "Pan"},
    {11, "Expression"},
    {14, "FX Ins3:Pitch"},
    {17, "FX Ins2:Revb Time"},
    {18, "+Aux FX Wet/Dry"},
    {19, "Kick Leyer Vol"},
    {20, "+Snare Lyr Vol"},
    {21, "Syn Hi Hat Lay Vol"},
    {23, "Crash RideéHH Lyr Vol"},
    {26, "FX Ins2:Delay Time"},
    {64, "Sustain"},
    {66, "Sostenuto"},
};

// --- master values ---

constexpr Named kDestin[] = {{0, "NONE"}, {1, "LOCAL"},      {2, "MIDI"},      {3, "MIDI+LOCAL"},
                             {4, "USB"},  {5, "USB +LOCAL"}, {6, "USB +MIDI"}, {7, "USB+MIDI+LOCAL"}};
constexpr Named kDigiOut[] = {{0, "44.1 KHz"},      {1, "48 KHz"},  {2, "88.2 KHz"},    {3, "96 KHz"},
                              {4, "176.4 KHz"},     {5, "192 KHz"}, {6, "EXT 20-60 K"}, {7, "EXT 60-120 K"},
                              {8, "EXT 120-220 K"}, {9, "MUTED"}};
constexpr Named kPressMap[] = {{1, "Linear"}, {2, "Easy"},   {3, "Easier"}, {4, "Easiest"},
                               {5, "Hard"},   {6, "Harder"}, {7, "Hardest"}};
constexpr Named kVeloMap[] = {{1, "Linear"},     {2, "Light 1"},    {3, "Light 2"}, {4, "Light 3"},
                              {5, "Hard 1"},     {6, "Hard 2"},     {7, "Hard 3"},  {8, "Piano Touch"},
                              {9, "Easy Touch"}, {10, "GM Receive"}};

// A row is found by label and value together, because the same value reads differently under each
// label: 0 is "Out Pair A" under 500 but "Out Pair B" under 501.
struct AudioRow {
    int64_t labelId;
    int64_t value;
    const char* text;
};
// Labels 503 and 509 have no rows because MFS_Audio_io formats them itself. Label 505 has just its
// "off" value here; its other values are printed as levels.
constexpr AudioRow kAudioIo[] = {
    {500, 0, "Out Pair A"},
    {500, 1, "USB Only"},
    {500, 2, "Out Pair A + USB"},
    {501, 0, "Out Pair B"},
    {501, 1, "USB Only"},
    {501, 2, "Out Pair B + USB"},
    {502, 0, "Out Pair A"},
    {502, 1, "Out Pair B"},
    {502, 2, "Out Pair A+B"},
    {502, 3, "None"},
    {504, 0, "Out Pair A"},
    {504, 1, "Out Pair B"},
    {504, 2, "Out Pair A+B"},
    {504, 3, "USB"},
    {504, 4, "Out Pair A+USB"},
    {504, 5, "Out Pair B+USB"},
    {504, 6, "Out Pair A+B+USB"},
    {505, -87, "off"},
    {506, 0, "Stereo"},
    {506, 1, "Mono/Left"},
    {507, 0, "Off"},
    {507, 1, "On"},
    {508, 0, "No"},
    {508, 1, "Yes"},
    {510, 0, "No real time ctl"},
    {510, 1, "Current chain ctl"},
    {511, 0, "Normal"},
    {511, 1, "Analog Only"},
    {512, 0, "Normal"},
    {512, 1, "Mirror Out Pair A"},
    {513, 0, "Auto"},
    {513, 1, "Stereo"},
};

// --- stored object names ---

// The name of the object at id, cut at its first zero byte, or the empty
// string for an empty slot, an id the store does not hold, or no store.
template <class T> QString nameAt(NQ1Class::Array<T> NQ1Class::*array, int64_t id) {
    // The array is chosen by a pointer to member, so one template serves chains, songs, multis,
    // patterns and arpeggiator presets alike.
    const auto& store = Declaration_Module::NQ1OBJ;
    if (!store)
        return {};
    const T* object = NQ1Class::Peek((*store).*array, id);
    if (object == nullptr)
        return {};
    QByteArray name = object->Name();
    // The cut is made on the bytes, before decoding, so whatever follows the terminator cannot
    // reach the label.
    const int zero = name.indexOf('\0');
    if (zero >= 0)
        name.truncate(zero);
    // Latin-1 gives one character for each byte, so no stored byte can fail to decode.
    return QString::fromLatin1(name);
}

// Leading and trailing blanks off; other characters stay.
QString trimBlanks(const QString& name) {
    int first = 0;
    int last = name.size();
    // The bound on last ends the scan of a name made up of blanks alone; the second loop then has
    // nothing to do and the result is empty.
    while (first < last && name[first] == QLatin1Char(' '))
        ++first;
    while (last > first && name[last - 1] == QLatin1Char(' '))
        --last;
    return name.mid(first, last - first);
}

// The number stays even when the name is empty, so an unused slot 12 still reads as "12" followed
// by two blanks.
QString fullForm(int64_t id, const QString& name) {
    return whole(id) + QStringLiteral("  ") + name;
}

// Unlike fullForm, this gives no text at all when the name is empty or starts with a blank, so a
// caller can tell a nameless slot from a named one by testing for empty text.
QString cleanForm(int64_t id, const QString& name, const char* separator) {
    if (name.isEmpty() || name[0] == QLatin1Char(' '))
        return {};
    return whole(id) + QLatin1String(separator) + name;
}

// Song references at or above this number read as "NONE". Zero is an ordinary song number, unlike
// in the effect chain and pattern references.
constexpr int64_t kSongNone = 60000;

} // namespace

// --- names and units ---

QString PEP1AltMethod(int64_t value) {
    return lookup(kAltMethod, value);
}
QString PEP1PlayBack(int64_t value) {
    return lookup(kPlayBack, value);
}
QString PEP2VelZone(int64_t value) {
    return lookup(kVelZone, value);
}
QString PEP2PBMode(int64_t value) {
    return lookup(kPBMode, value);
}
QString PEP2S(int64_t value) {
    return lookup(kSense, value);
}
// 127 has to be tested before the shift, which would otherwise show it as "Layer 128". Layers are
// stored from 0, so 0 reads "Layer 1".
QString PEP2AltInput(int64_t value) {
    if (value == 127)
        return QStringLiteral("None");
    return shifted(value, 1, QLatin1String("Layer "));
}
QString PEPLoopSeg(int64_t value) {
    return lookup(kLoopSeg, value);
}
// Zero stands for endless repetition and not for no repetition.
QString PEPLoopX(int64_t value) {
    if (value == 0)
        return QStringLiteral("Inf");
    return whole(value) + QStringLiteral(" x");
}
// Just 0 is "User"; any other number, negative ones included, reads "Natural".
QString PEPEnvMode(int64_t value) {
    return value == 0 ? QStringLiteral("User") : QStringLiteral("Natural");
}
QString PEPOutPanMode(int64_t value) {
    return lookup(kOutPanMode, value);
}
// "Repeat" is the catch-all, so numbers beyond 2 and below 0 read the same as 2.
QString PEPLASRMODE(int64_t value) {
    if (value == 0)
        return QStringLiteral("Normal");
    if (value == 1)
        return QStringLiteral("Hold");
    return QStringLiteral("Repeat");
}
// The table's texts already begin with their number, so a number without a row falls back to the
// same style: 4 gives "4 PnoPan40" and 12 gives "12".
QString PEPPANT(int64_t value) {
    const QString name = lookup(kPanTable, value);
    return name.isEmpty() ? whole(value) : name;
}
QString PEPLFOPhase(int64_t value) {
    return lookup(kLFOPhase, value);
}
QString PEPFXMODE(int64_t value) {
    return lookup(kFXMode, value);
}
QString PEPUSEFX(int64_t value) {
    return shifted(value, 1, QLatin1String("Layer "));
}
QString PEPPREPOST(int64_t value) {
    return value == 0 ? QStringLiteral("POST") : QStringLiteral("PRE");
}
QString PEPOFFON(int64_t value) {
    return value == 0 ? QStringLiteral("OFF") : QStringLiteral("ON");
}
QString PEPDBPERCENT(int64_t value) {
    return value == 0 ? QStringLiteral("dB") : QStringLiteral("%");
}
QString PEP1Xpose(int64_t value) {
    return whole(value) + QStringLiteral(" ST");
}
QString PEPPERCENT(int64_t value) {
    return whole(value) + QStringLiteral(" %");
}
QString PEPDB(int64_t value) {
    return whole(value) + QStringLiteral(" dB");
}
// The level is stored 96 above its decibel value, so 1 gives "-95 dB" and 96 gives "0 dB". Zero is
// tested first because it means off and must not read "-96 dB".
QString PEPDBFX(int64_t value) {
    if (value == 0)
        return QStringLiteral("OFF");
    return shifted(value, -96, {}, QLatin1String(" dB"));
}

// --- scales ---

QString PEP2MinMax(int64_t code) {
    // Values are in milliseconds, and the step widens as the time grows. Code 60 lies in the
    // segment from 56: 320 + 20 * 4 = 400, shown as "0.400s". The segments must meet without a
    // gap, since a missed code would show as zero.
    static constexpr Segment kScale[] = {
        {0, 25, 0, 2},          {26, 35, 55, 5},        {36, 55, 110, 10},
        {56, 90, 320, 20},      {91, 170, 1050, 50},    {171, 220, 5100, 100},
        {221, 230, 10200, 200}, {231, 254, 12500, 500}, {255, 255, 25000, 0},
    };
    int64_t ms = 0;
    // The result is not tested, so a code outside 0 to 255 reads "0.000s".
    onScale(kScale, code, ms);
    return fixed(ms, 3) + QLatin1Char('s');
}

QString PEPASR(int64_t code) {
    if (code == 0)
        return QStringLiteral("0 s");
    if (code == 1)
        return QStringLiteral("0.002 s");
    if (code == 2)
        return QStringLiteral("0.005 s");
    static constexpr Segment kScale[] = {
        {3, 3, 1, 0},         {4, 102, 2, 2},        {103, 178, 200, 4},    {179, 228, 510, 10},
        {229, 238, 1050, 50}, {239, 248, 1600, 100}, {249, 255, 3000, 500},
    };
    int64_t hundredths = 0;
    // Codes below 0 or above 255 match no segment and read "0.00s".
    onScale(kScale, code, hundredths);
    return fixed(hundredths, 2) + QLatin1Char('s');
}

QString PEPLFOMinMax(int64_t code) {
    static constexpr Named kSynced[] = {{-1, "1/4 nt"}, {-2, "1/8 nt"}, {-3, "1/8 tr"}, {-4, "1/16 nt"}};
    // Codes -1 to -4 are note lengths and not rates. Anything lower skips this branch, misses the
    // scale as well and reads "0.00 H".
    if (code < 0 && code >= -4)
        return lookup(kSynced, code);
    // Rates are in hundredths: code 40 gives 100 + 10 * 4 = 140, shown as "1.40 H", and code 200
    // gives 2000 + 50 * 24 = 3200, shown as "32.00 H".
    static constexpr Segment kScale[] = {
        {0, 19, 0, 1}, {20, 35, 20, 5}, {36, 125, 100, 10}, {126, 175, 1000, 20}, {176, 200, 2000, 50},
    };
    int64_t hundredths = 0;
    onScale(kScale, code, hundredths);
    return fixed(hundredths, 2) + QStringLiteral(" H");
}

// Code 64 lies in the segment from 62: 600 + 50 * 2 = 700 tenths, shown as "70.0 Key/s". Codes
// outside 0 to 127 give empty text, where the time and LFO rate scales above show a zero.
QString PEPPORTO(int64_t code) {
    // Tenths of a key per second.
    static constexpr Segment kScale[] = {
        {0, 20, 10, 2},          {21, 22, 53, 3},      {23, 31, 60, 5},       {32, 47, 110, 10},
        {48, 59, 280, 20},       {60, 61, 530, 30},    {62, 70, 600, 50},     {71, 86, 1100, 100},
        {87, 98, 2800, 200},     {99, 100, 5300, 300}, {101, 109, 6000, 500}, {110, 125, 11000, 1000},
        {126, 127, 28000, 2000},
    };
    int64_t tenths = 0;
    if (!onScale(kScale, code, tenths))
        return {};
    return fixed(tenths, 1) + QStringLiteral(" Key/s");
}

// The scale is symmetrical about 0, so the table covers magnitudes alone and the sign is put back
// at the end. Code -90 gives 220 + 20 * 3 = 280 and reads "-280 ct/key".
QString PEP1KeyTrk(int64_t code) {
    if (code < -120 || code > 120)
        return {};
    static constexpr Segment kScale[] = {
        {0, 8, 0, 5},      {9, 33, 42, 2},     {34, 53, 91, 1},       {54, 78, 112, 2},      {79, 86, 165, 5},
        {87, 96, 220, 20}, {97, 112, 450, 50}, {113, 116, 1300, 100}, {117, 120, 1800, 200},
    };
    // The range test above guarantees that the magnitude lies in 0 to 120, which the table covers
    // without a gap, so the result of onScale needs no test.
    const int64_t magnitude = std::llabs(code);
    int64_t cents = 0;
    onScale(kScale, magnitude, cents);
    // The instrument writes its top positive steps without the blank.
    const QString unit = code >= 113 ? QStringLiteral("ct/key") : QStringLiteral(" ct/key");
    return whole(code < 0 ? -cents : cents) + unit;
}

// Codes beyond either end take the text of the end itself instead of empty text: 200 is limited to
// 123 and reads "7200 ct". Limiting comes before the absolute value, which also keeps the smallest
// int64 away from llabs.
QString PEP1VelTrk(int64_t code) {
    const int64_t limited = code < -123 ? -123 : (code > 123 ? 123 : code);
    // The table covers magnitudes 0 to 123, in whole cents. Code -70 gives 450 + 50 * 4 = 650,
    // shown as "-650 ct". From 118 on the increases are uneven, so each code has a segment of its
    // own.
    static constexpr Segment kScale[] = {
        {0, 20, 0, 1},       {21, 35, 22, 2},     {36, 45, 55, 5},      {46, 55, 110, 10},
        {56, 65, 220, 20},   {66, 77, 450, 50},   {78, 117, 1100, 100}, {118, 118, 5300, 0},
        {119, 119, 5500, 0}, {120, 120, 6000, 0}, {121, 121, 6500, 0},  {122, 122, 6700, 0},
        {123, 123, 7200, 0},
    };
    int64_t cents = 0;
    onScale(kScale, std::llabs(limited), cents);
    return whole(limited < 0 ? -cents : cents) + QStringLiteral(" ct");
}

// A logarithmic factor: the code is split into a power of ten q and an index r into one decade of
// mantissas. Code 30 gives q 1 and r 5, so 15 tenths times 10, shown as "15.000 x". Code 0 gives
// "1.000 x".
QString PEPEnvCntAdj(int64_t code) {
    if (code < -43 || code > 43)
        return {};
    // Mantissas in tenths, 25 steps per decade.
    static constexpr int64_t kMantissa[25] = {10, 11, 12, 13, 14, 15, 16, 18, 20, 22, 25, 27, 30,
                                              33, 36, 40, 43, 47, 50, 55, 61, 67, 73, 80, 90};
    // Division rounds down here, where plain integer division would round towards zero and leave a
    // negative index for r. Code -1 gives q -1 and r 24, so 9.0 / 10, shown as "0.900 x".
    const int64_t q = code >= 0 ? code / 25 : -((-code + 24) / 25);
    const int64_t r = code - 25 * q;
    // Thousandths: tenths x 100 x 10^q, q from -2 to 1.
    int64_t thousandths = kMantissa[r] * 100;
    for (int64_t i = 0; i < q; ++i)
        thousandths *= 10;
    // Nothing is lost in dividing: the value is a multiple of 100 and q is at least -2, so at most
    // two zeros are taken off. Code -43 gives 1800 / 100 = 18, shown as "0.018 x".
    for (int64_t i = q; i < 0; ++i)
        thousandths /= 10;
    return fixed(thousandths, 3) + QStringLiteral(" x");
}

// Codes whose doubled magnitude does not fit an int64 have no text.
static bool doublable(int64_t code) {
    // The limit is the same on both sides, which also rules out the smallest int64, whose absolute
    // value does not exist in the type. Callers must ask before they use llabs.
    constexpr int64_t most = std::numeric_limits<int64_t>::max() / 2;
    return code >= -most && code <= most;
}

// One code is 0.02 dB per key: -7 gives 14 hundredths, shown as "-0.14 dB/key". The minus is added
// here because fixed drops it.
QString PEPLevKeyTrk(int64_t code) {
    if (!doublable(code))
        return {};
    return (code < 0 ? QStringLiteral("-") : QString()) + fixed(2 * std::llabs(code), 2) +
           QStringLiteral(" dB/key");
}

// One code is 0.2 dB: -15 gives 30 tenths, shown as "- 3.0 dB". The minus is followed by a blank,
// unlike in PEPLevKeyTrk.
QString PEPEnvDBAdj(int64_t code) {
    if (!doublable(code))
        return {};
    return (code < 0 ? QStringLiteral("- ") : QString()) + fixed(2 * std::llabs(code), 1) +
           QStringLiteral(" dB");
}

// The same doubling as in PEPEnvDBAdj but read as hundredths, so -15 gives "- 0.30 dB".
QString PEPEnvDBKey(int64_t code) {
    if (!doublable(code))
        return {};
    return (code < 0 ? QStringLiteral("- ") : QString()) + fixed(2 * std::llabs(code), 2) +
           QStringLiteral(" dB");
}

// One code is a tenth of a hertz, printed with two decimals: -25 gives 250 hundredths, shown as
// "-2.50 Hz". The limit of 100 either way corresponds to 10 Hz.
QString PEP_L10Hz(int64_t code) {
    if (code < -100 || code > 100)
        return {};
    return (code < 0 ? QStringLiteral("-") : QString()) + fixed(10 * std::llabs(code), 2) +
           QStringLiteral(" Hz");
}

// --- LFO shapes and function operations ---

QString PEPLFOShape(int64_t code) {
    // Numbers without a shape, such as 30 to 39, give empty text.
    return lookup(kLFOShapes, code);
}
QString PEPFunFun(int64_t code) {
    return lookup(kFunctionOps, code);
}

// --- stored object references ---

QString PEPINSERT(int64_t id) {
    // Zero means no chain and is answered before the store is asked, so an object held at 0 would
    // not be shown.
    if (id == 0)
        return QStringLiteral("---------------");
    return fullForm(id, nameAt(&NQ1Class::FXXChain, id));
}
// Three outcomes: "NONE" for 0, empty text for a chain without a usable name, otherwise number and
// name.
QString PEPINSERTclean(int64_t id) {
    if (id == 0)
        return QStringLiteral("NONE");
    return cleanForm(id, nameAt(&NQ1Class::FXXChain, id), "  ");
}
// Chains and inserts refer to the same stored array, so a change to the insert text changes both.
QString PEPFXCHAIN(int64_t id) {
    return PEPINSERT(id);
}
QString PEPFXCHAINclean(int64_t id) {
    return PEPINSERTclean(id);
}
QString PEPSONGNAME(int64_t id) {
    if (id >= kSongNone)
        return QStringLiteral("NONE");
    return fullForm(id, nameAt(&NQ1Class::Song, id));
}
QString PEPSONGNAMEclean(int64_t id) {
    if (id >= kSongNone)
        return QStringLiteral("NONE");
    return cleanForm(id, nameAt(&NQ1Class::Song, id), "  ");
}
// No number is set aside for "none" here, so 0 is looked up like any other. The separator is one
// blank, where chains and songs use two.
QString PEPSETUPNAMEclean(int64_t id) {
    return cleanForm(id, nameAt(&NQ1Class::Multi, id), " ");
}
// Blanks are trimmed before the number is put in front; the other references built by fullForm
// show the name as stored.
QString MSF_Inton(int64_t id) {
    if (id == 0)
        return QStringLiteral("NONE");
    return fullForm(id, trimBlanks(nameAt(&NQ1Class::Patt_Int, id)));
}
QString SEP_ShiftPat(int64_t id) {
    if (id == 0)
        return QStringLiteral("NONE");
    return fullForm(id, nameAt(&NQ1Class::Patt_Shift, id));
}
QString SEP_VelPat(int64_t id) {
    if (id == 0)
        return QStringLiteral("NONE");
    return fullForm(id, nameAt(&NQ1Class::Patt_Vel, id));
}
QString SEP_ArpPreset(int64_t id) {
    if (id == 0)
        return QStringLiteral("NONE");
    return fullForm(id, nameAt(&NQ1Class::Arp_Obj, id));
}

// --- multi values ---

QString SEP_ArpBeat(int64_t value) {
    return lookup(kArpBeat, value);
}
QString SEP_ArpBeatsNew(int64_t value) {
    return QStringLiteral("1/") + whole(value);
}
QString SEP_ArpLimit(int64_t value) {
    return lookup(kArpLimit, value);
}
QString SEP_ArpLatch(int64_t value) {
    return lookup(kArpLatch, value);
}
QString SEP_ArpOrder(int64_t value) {
    return lookup(kArpOrder, value);
}
QString SEP_ArpSync(int64_t value) {
    return value == 0 ? QStringLiteral("Not In Sync") : QStringLiteral("Sync Mode");
}
QString SEP_ArpVel(int64_t value) {
    return lookup(kArpVel, value);
}
QString SEP_RSyncType(int64_t value) {
    return lookup(kRSyncType, value);
}
// Riffs and arpeggiators share one number range, with the main sequence at 17 between them: 16 is
// "Riff 16", 18 is "Arp 1" and 33 is "Arp 16". Numbers outside 0 to 35 give empty text.
QString SEP_RSyncZone(int64_t value) {
    if (value == 0)
        return QStringLiteral("First Available");
    if (value >= 1 && value <= 16)
        return QStringLiteral("Riff ") + whole(value);
    if (value == 17)
        return QStringLiteral("Main Seq.");
    if (value >= 18 && value <= 33)
        return QStringLiteral("Arp ") + whole(value - 17);
    if (value == 34)
        return QStringLiteral("First Riff Avl");
    if (value == 35)
        return QStringLiteral("First Arp Avl");
    return {};
}
// Tracks are stored from 0 and shown from 1. The test for -1 must come first, as the shift would
// turn it into "0".
QString SEP_RSrcTrack(int64_t value) {
    return value == -1 ? QStringLiteral("ALL") : shifted(value, 1);
}
QString SEP_RTempo(int64_t value) {
    static constexpr Named kNamed[] = {{-2, "SEQUENCE"}, {-1, "MULTI"}, {0, "EXTERNAL"}};
    // The three named sources are 0 and below; any other number reads just "BPM", without the
    // figure, which SEP_BMP can supply.
    const QString name = lookup(kNamed, value);
    return name.isEmpty() ? QStringLiteral("BPM") : name;
}
QString SEP_BMP(int64_t value) {
    return whole(value) + QStringLiteral(" bpm");
}
QString SEP_Status(int64_t value) {
    return lookup(kStatus, value);
}
QString SEP_BankMode(int64_t value) {
    return lookup(kBankMode, value);
}
QString SEP_NoteMap(int64_t value) {
    return lookup(kNoteMap, value);
}
QString SEP_VelCurve(int64_t value) {
    return lookup(kVelCurve, value);
}
QString SEP_Estate(int64_t value) {
    return lookup(kEstate, value);
}
// Stored one above the number shown, which leaves 0 free for "not set": 1 reads "0" and 128 reads
// "127".
QString SEP_EnEx(int64_t value) {
    return value == 0 ? QStringLiteral("----") : shifted(value, -1);
}
QString SEP_InpCh(int64_t value) {
    if (value == -1 || value == 0)
        return QStringLiteral("None");
    if (value >= 1 && value <= 16)
        return whole(value + 1) + QStringLiteral(" Local + MIDI");
    if (value >= 17 && value <= 32)
        return whole(value - 15) + QStringLiteral(" MIDI");
    if (value == 33)
        return QStringLiteral("Any Local + MIDI");
    if (value == 34)
        return QStringLiteral("Any MIDI");
    return {};
}
QString SEP_RibNum(int64_t value) {
    return lookup(kRibNum, value);
}
QString SEP_RibSec(int64_t value) {
    return lookup(kRibSec, value);
}
QString SEP_SWType(int64_t value) {
    return lookup(kSWType, value);
}
QString SEP_DrumPadMode(int64_t value) {
    return lookup(kDrumPadMode, value);
}
// Two runs of sixteen zones follow the switches: 16 is "Arp Zone 16" and 17 is "CC Seq Zone 1".
// Other numbers give empty text.
QString SEP_PadControl(int64_t value) {
    if (value == 0)
        return QStringLiteral("Switches");
    if (value >= 1 && value <= 16)
        return QStringLiteral("Arp Zone ") + whole(value);
    if (value >= 17 && value <= 32)
        return QStringLiteral("CC Seq Zone ") + whole(value - 16);
    return {};
}
// A number without a name stays recognisable, as 7 gives "Param 7". -1 has a row of its own and
// reads "NONE".
QString SEP_PadParam(int64_t value) {
    const QString name = lookup(kPadParam, value);
    return name.isEmpty() ? QStringLiteral("Param ") + whole(value) : name;
}
QString PEPFXOUT(int64_t value) {
    return lookup(kFXOut, value);
}
QString SEP_FXChnRT(int64_t value) {
    return lookup(kFXChnRT, value);
}

// --- EQ and compressor ---

QString SCE_25088_Frq(int64_t value) {
    // Below note 0 the pitch falls under the instrument's lowest bands, which
    // it lists as whole hertz of its own.
    static constexpr int64_t kLow[28] = {8, 8, 8, 8, 8, 8, 8,  8,  8,  8,  8,  8,  8,  8,
                                         8, 8, 8, 8, 9, 9, 10, 11, 11, 12, 13, 13, 14, 15};
    int64_t hertz = 0;
    // Equal temperament with 440 Hz at 57, rounded to the nearest whole hertz: 69 is one octave up
    // and gives 880, and 127 gives 25088. Values from -28 to -1 index the list above, shifted by
    // 28; anything else stays at 0 and reads "0 Hz".
    if (value >= 0 && value <= 127)
        hertz = static_cast<int64_t>(std::floor(440.0 * std::pow(2.0, double(value - 57) / 12.0) + 0.5));
    else if (value >= -28 && value <= -1)
        hertz = kLow[value + 28];
    return whole(hertz) + QStringLiteral(" Hz");
}

// Widths are in thousandths. The first 25 codes rise unevenly and are listed one by one; 0 and 1
// share a width, so the text cannot be turned back into a code.
QString SCE_EQWidth(int64_t value) {
    static constexpr int64_t kNarrow[25] = {10, 10, 11, 13, 14, 15, 15, 16, 18, 19, 20, 21, 24,
                                            25, 28, 30, 31, 34, 35, 38, 40, 41, 44, 45, 48};
    static constexpr Segment kScale[] = {
        {25, 34, 50, 5},
        {35, 44, 100, 10},
        {45, 59, 200, 20},
        {60, 151, 500, 50},
    };
    int64_t thousandths = 0;
    // The list is tried first and the segments take over at 25: code 10 gives "0.020", and code 40
    // gives 100 + 10 * 5 = 150, shown as "0.150". Codes outside 0 to 151 give empty text.
    if (value >= 0 && value <= 24)
        thousandths = kNarrow[value];
    else if (!onScale(kScale, value, thousandths))
        return {};
    return fixed(thousandths, 3);
}

QString SCE_228ms(int64_t value) {
    // Tenths of a millisecond: code 200 gives 1000 + 20 * 10 = 1200, shown as "120.0 mS".
    static constexpr Segment kScale[] = {{0, 99, 0, 1}, {100, 189, 100, 10}, {190, 255, 1000, 20}};
    int64_t tenths = 0;
    if (!onScale(kScale, value, tenths))
        return {};
    return fixed(tenths, 1) + QStringLiteral(" mS");
}

// Whole milliseconds, so no decimals are printed: code 180 gives 500 + 10 * 5 = 550, shown as "550
// mS", and the last code, 255, gives 3000.
QString SCE_3000ms(int64_t value) {
    static constexpr Segment kScale[] = {
        {0, 59, 0, 1},       {60, 104, 60, 2},     {105, 174, 150, 5},
        {175, 224, 500, 10}, {225, 244, 1000, 50}, {245, 255, 2000, 100},
    };
    int64_t ms = 0;
    if (!onScale(kScale, value, ms))
        return {};
    return whole(ms) + QStringLiteral(" mS");
}

QString SCE_EQRatio(int64_t value) {
    // The code after the end of the scale stands for an infinite ratio, which no segment could
    // express.
    if (value == 89)
        return QStringLiteral("INF");
    // Ratios are in tenths: code 10 gives 10 + 1 * 10 = 20, shown as "2.0:1". The last four finite
    // ratios jump by uneven amounts, up to "100.0:1" at 88, so each has its own segment.
    static constexpr Segment kScale[] = {
        {0, 39, 10, 1},   {40, 64, 50, 2},  {65, 84, 100, 5},  {85, 85, 200, 0},
        {86, 86, 300, 0}, {87, 87, 500, 0}, {88, 88, 1000, 0},
    };
    int64_t tenths = 0;
    if (!onScale(kScale, value, tenths))
        return {};
    return fixed(tenths, 1) + QStringLiteral(":1");
}

// --- master ---

QString MSF_Destin(int64_t value) {
    return lookup(kDestin, value);
}
QString MSF_DigiOut(int64_t value) {
    return lookup(kDigiOut, value);
}
QString MSF_PressMap(int64_t value) {
    return lookup(kPressMap, value);
}
QString MSF_VeloMap(int64_t value) {
    return lookup(kVeloMap, value);
}

// One entry point for labels of several kinds, told apart by their id: levels and the chain
// reference are formatted here, the rest come from the table.
QString MFS_Audio_io(int64_t labelId, int64_t value) {
    if (labelId == 503)
        return whole(value) + QStringLiteral(" dB");
    // -87 is left out so that it goes on to the table and reads "off" instead of a level.
    if (labelId == 505 && value != -87)
        return whole(value) + QStringLiteral(" dB");
    if (labelId == 509) {
        // Values below 1 mean no chain and are answered before the store is read. A chain without
        // a name shows its number and one blank.
        if (value < 1)
            return QStringLiteral("None");
        return whole(value) + QLatin1Char(' ') + trimBlanks(nameAt(&NQ1Class::FXXChain, value));
    }
    for (const AudioRow& row : kAudioIo)
        if (row.labelId == labelId && row.value == value)
            return text(row.text);
    // A pair without a row shows the bare number, so an unexpected setting remains visible.
    return whole(value);
}

void InstallLabels() {
    namespace L = LabelFamilies;
    // Adapts a plain function of one number to the query form the families take. The function
    // pointer is captured by value because the parameter ends with this call, while the installed
    // callable may run later. Inside the lambda the parameter hides the file's own text helper.
    const auto install = [](L::Key family, QString (*text)(int64_t)) {
        L::Install(family, [text](const L::Query& q) { return text(q.value); });
    };
    // These functions are the same ones that are called directly, so a change to a scale above
    // changes the family's labels too.
    install(L::kKeyTrack, PEP1KeyTrk);
    install(L::kVelTrack, PEP1VelTrk);
    install(L::kAsrMode, PEPLASRMODE);
    install(L::kAsrTime, PEPASR);
    install(L::kPercent, PEPPERCENT);
    install(L::kLfoRate, PEPLFOMinMax);
    install(L::kLfoShape, PEPLFOShape);
    install(L::kLfoPhase, PEPLFOPhase);
}

} // namespace NQ1_Labels_Module
