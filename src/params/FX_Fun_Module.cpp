/*
 * Turns raw effect values into display text. Most functions pair a constant segment table with a
 * unit and leave the lookup to SegmentText, through plain for values taken as they are or
 * signedScale for values that mirror around zero; named choices index an array, and the note
 * scales and twelfths are computed. Let_FXMOD_VALUELAB and Let_FXCOM_VALUELAB pick the text by row
 * kind or parameter code and pass on to other label modules. Nothing is stored here, but
 * control-source texts read the current channel from Declaration_Module. FXM_Exceptions_Module and
 * this module call each other, sharing NoteScaleHertz and FXF_5400ct.
 */
#include "params/FX_Fun_Module.h"

#include "state/Declaration_Module.h"
#include "params/FXM_Exceptions_Module.h"
#include "params/FX_Module.h"
#include "params/NQ1_Labels_Module.h"
#include "params/SegmentText.h"
#include "ui/widgets/LabelFamilies.h"

#include <cmath>

namespace FX_Fun_Module {

using SegmentText::Form;
using SegmentText::kHighest;
using SegmentText::kLowest;
using SegmentText::Scale;
using SegmentText::Segment;

namespace {

// A text another label module gives, by its family; the plain number until
// that module installs it.
QString fromFamily(LabelFamilies::Key family, int64_t value, int64_t channel = 0) {
    // The query takes the channel first and the value last; families that do not depend on a
    // channel get 0.
    return LabelFamilies::TextOrNumber(family, {channel, 0, 0, value});
}

// Segment shorthands: pattern, decimal, fixed text, numbered name.
constexpr Segment P(int64_t lo, int64_t hi, double base, int64_t from, double step, const char* pattern) {
    // The number shown is base + (v - from) * step. With P(50, 89, 1.0, 50, 0.1, "0.00") a value
    // of 60 gives 1.0 + 10 * 0.1 = 2.0.
    return Segment{lo, hi, base, from, step, Form::Pattern, pattern};
}
constexpr Segment D(int64_t lo, int64_t hi, double base = 0, int64_t from = 0, double step = 1) {
    // With the defaults the value stands for itself. D(99, 123, 100, 99, 2) turns 100 into 100 + 1
    // * 2 = 102.
    return Segment{lo, hi, base, from, step, Form::Decimal};
}
constexpr Segment F(int64_t lo, int64_t hi, const char* text) {
    // A fixed text has to carry its own unit, as "10.00 Hz" does in kL10Hz, while "INF" and "MIDI"
    // stand without one.
    return Segment{lo, hi, 0, 0, 0, Form::Decimal, nullptr, "", text};
}
constexpr Segment N(int64_t lo, int64_t hi, const char* prefix) {
    // Numbering restarts at 1 at the segment's first value: N(3, 5, "C ") turns 3 into "C 1" and 5
    // into "C 3". A name that should have no number needs F instead.
    return Segment{lo, hi, 1, lo, 1, Form::Decimal, nullptr, prefix};
}
// Open ends for a segment that takes whatever the ones before it left. Such a segment goes last in
// its table, or it would hide special cases such as the "MIDI" of kBMP.
constexpr int64_t L = kLowest;
constexpr int64_t H = kHighest;

// For scales whose negative values have no mirrored meaning or have segments of their own, as in
// kGain.
QString plain(std::span<const Segment> segments, int64_t v, const char* suffix = "") {
    return SegmentText::Format(Scale{segments, suffix}, v);
}
// Looked up by magnitude, "-" in front of a negative value.
QString signedScale(std::span<const Segment> segments, int64_t v, const char* suffix = "") {
    // The table then needs only the values from 0 up: with k5400ct, -20 is looked up as 20 and
    // reads "-60 ct".
    return SegmentText::Format(Scale{segments, suffix, true}, v);
}

// clang-format off
constexpr Segment kRoomSize4m[] = {P(L, H, 0, 0, 0.05, "0.00")};
constexpr Segment kRoomSize16m[] = {P(0, 44, 0, 0, 0.2, "0.0"), P(45, 200, 0, 0, 0.2, "00.0")};
// Steps widen as the value grows: 38 gives 4.0 + 8 * 0.5 = 8.0, 39 is a single 9.0 because its
// step is 0, and 40 to 44 run from 10 to 30 in fives.
constexpr Segment kR30inf[] = {P(0, 19, 0, 0, 0.1, "0.0"), P(20, 29, 2.0, 20, 0.2, "0.0"), P(30, 38, 4.0, 30, 0.5, "0.0"),
                               P(39, 39, 9, 0, 0, "0.0"), P(40, 44, 10, 40, 5, "00.0"), F(45, 45, "INF")};
constexpr Segment kR60S[] = {P(0, 49, 0, 0, 0.02, "0.00"), P(50, 89, 1.0, 50, 0.1, "0.00"),
                             P(90, 99, 5.0, 90, 0.5, "0.00"), P(100, 109, 10, 100, 1, "00.00"),
                             P(110, 119, 20, 110, 2, "00.00"), P(120, 224, 40, 120, 5, "00.00")};
// A tempo of 0 follows the instrument's clock rather than a set tempo.
constexpr Segment kBMP[] = {F(0, 0, "MIDI"), D(L, H)};
// The four room lists that follow are not interchangeable, since the same value names different
// rooms: 4 is "Gate 2" here, "Room 2" in kBoothLarge, "Booth 5" in kRoomDelay and "Room 2" in
// kRoomDelay2.
constexpr Segment kBoothGate[] = {N(0, 2, "Booth "), N(3, 4, "Gate "), N(5, 7, "Room "), F(8, 8, "Chamber "),
                                  N(9, 10, "Plate "), N(11, 13, "Hall "), N(14, 15, "Large "), F(16, 16, "Delay")};
constexpr Segment kBoothLarge[] = {N(0, 2, "Booth "), N(3, 5, "Room "), N(6, 8, "Chamber "),
                                   N(9, 10, "Plate "), N(11, 14, "Hall "), N(15, 18, "Large ")};
constexpr Segment kRoomDelay[] = {N(0, 4, "Booth "), N(5, 8, "Room "), N(9, 11, "Plate "), N(12, 15, "Hall "),
                                  F(16, 16, "Delay")};
constexpr Segment kRoomDelay2[] = {N(0, 2, "Booth "), N(3, 5, "Room "), N(6, 7, "Chamber "), N(8, 8, "Plate "),
                                   N(9, 13, "Hall "), N(14, 15, "Large "), F(16, 16, "Delay")};
constexpr Segment kVibChor[] = {N(0, 2, "V "), N(3, 5, "C ")};
constexpr Segment kOffOn[] = {F(0, 0, "OFF"), F(L, H, "ON")};

// In the choice arrays from here to kRevEnv the value is the array index, so inserting or
// reordering a name changes the text of stored values.
constexpr const char* kLFOCfg[] = {"Dual 1 Tab", "Link 1 Tab", "Link 2 Tab"};
constexpr const char* kGateSC[] = {"L", "R", "(L+R)/2", "(L-R)/2"};
constexpr const char* kLFOMode[] = {"Flange", "Chor Tri", "Chor Trap", "Delay"};
constexpr const char* kDlySel[] = {"OFF", "A", "B", "C", "D"};
// Slot 0 has no name and holds the place, so that 1 is "Sine" and 6 is "Expon".
constexpr const char* kLFOShape[] = {nullptr, "Sine", "Saw+", "Saw-", "Pulse", "Triangle", "Expon"};
constexpr const char* kCabPst[] = {"Basic", "Lead 12", "2x12", "Open 12", "Open 10", "4x12", "Hot 2x12", "Hot 12"};
constexpr const char* kFiltType[] = {"Lowpass", "HighPass", "BandPass", "Notch"};
// The index is 9 * direction + 3 * (R - 1) + (S - 1), with FWD, SYM and REV as directions 0 to 2.
// So 14 = 9 + 3 + 2 is "SYM R2S3".
constexpr const char* kRevEnv[] = {
    "FWD R1S1", "FWD R1S2", "FWD R1S3", "FWD R2S1", "FWD R2S2", "FWD R2S3", "FWD R3S1", "FWD R3S2", "FWD R3S3",
    "SYM R1S1", "SYM R1S2", "SYM R1S3", "SYM R2S1", "SYM R2S2", "SYM R2S3", "SYM R3S1", "SYM R3S2", "SYM R3S3",
    "REV R1S1", "REV R1S2", "REV R1S3", "REV R2S1", "REV R2S2", "REV R2S3", "REV R3S1", "REV R3S2", "REV R3S3"};

constexpr Segment kD100S[] = {P(0, 99, 0, 0, 0.1, "0.0"), P(100, 189, 10, 100, 1, "00.0"), P(190, 500, 100, 190, 1, "000.0")};
constexpr Segment kTimes4[] = {D(L, H, 0, 0, 4)};
constexpr Segment kS200mS[] = {P(0, 49, 0, 0, 0.2, "0.0"), P(50, 94, 10, 50, 2, "00.0"), P(95, 200, 100, 95, 4, "00.0")};
// Each segment's base continues where the one before it would have stepped: 98 reads 98, 99 reads
// 100, 123 reads 148, 124 reads 150, 193 reads 495 and 194 reads 500. Moving a boundary means
// changing lo, from and base together.
constexpr Segment kD620mS[] = {D(0, 98), D(99, 123, 100, 99, 2), D(124, 193, 150, 124, 5), D(194, 300, 500, 194, 10)};
constexpr Segment kD720mS[] = {P(0, 59, 0, 0, 0.1, "0.0"), P(60, 79, 6.0, 60, 0.2, "0.0"), P(80, 119, 10, 80, 1, "00.0"),
                               P(120, 144, 50, 120, 2, "00.0"), P(145, 184, 100, 145, 5, "00.0"),
                               P(185, 300, 300, 185, 10, "00.0")};
// Shared by FXF_D230mS, FXF_LFODepth and FXF_D230dbs, so a change here shows in milliseconds,
// percent and dB/s alike.
constexpr Segment kD230[] = {P(0, 99, 0, 0, 0.1, "0.0"), P(100, 189, 10, 100, 1, "00.0"), P(L, H, 100, 190, 2, "000.0")};
constexpr Segment kTenth[] = {P(L, H, 0, 0, 0.1, "0.0")};
constexpr Segment kTimes20[] = {D(L, H, 0, 0, 20)};
constexpr Segment kFifth[] = {P(L, H, 0, 0, 0.2, "0.0")};
constexpr Segment k2150sec[] = {P(0, 49, 0, 0, 0.01, "0.00"), P(50, 139, 0.5, 50, 0.05, "0.00"),
                                P(140, 209, 5.0, 140, 0.1, "0.00"), P(L, H, 12.0, 210, 0.5, "0.00")};
// Passes the same marks as kD720mS (6, 10, 50, 100 and 300) in fewer, coarser steps. 10 is at
// value 38 here and at 80 there, so a value cannot be carried from one scale to the other.
constexpr Segment kD720AmS[] = {P(0, 29, 0, 0, 0.2, "0.0"), P(30, 37, 6.0, 30, 0.5, "0.0"), P(38, 57, 10, 38, 2, "00.0"),
                                P(58, 67, 50, 58, 5, "00.0"), P(68, 87, 100, 68, 10, "00.0"),
                                P(88, 300, 300, 88, 20, "00.0")};
// The coarser partner of kD620mS: 150 is reached at 48 instead of 124, and 500 at 83 instead of
// 194.
constexpr Segment kD620AmS[] = {D(0, 29, 0, 0, 2), D(30, 47, 60, 30, 5), D(48, 82, 150, 48, 10), D(83, 300, 500, 83, 30)};
constexpr Segment kD100AS[] = {P(0, 49, 0, 0, 0.2, "0.0"), P(50, 189, 10, 50, 2, "00.0")};
constexpr Segment k22msd[] = {P(0, 25, 0, 0, 0.01, "0.00"), P(26, 69, 0.6, 26, 0.1, "0.00"),
                              P(70, 104, 5.0, 70, 0.2, "0.00"), P(L, H, 12, 105, 1, "0.00")};

// The number itself; several functions use it and differ only in the unit they add.
constexpr Segment kPlain[] = {D(L, H)};
constexpr Segment kOneAndHalf[] = {P(L, H, 0, 0, 1.5, "0.0")};
constexpr Segment kThree[] = {P(L, H, 0, 0, 3, "0.0")};
// Serves both FXF_510Hz, which looks up by magnitude, and FXF_ScaleBy2X, which does not.
constexpr Segment kFiftieth[] = {P(L, H, 0, 0, 0.02, "0.00")};
constexpr Segment kTwentyFifth[] = {P(L, H, 0, 0, 0.04, "0.00")};
constexpr Segment kTwentieth[] = {P(L, H, 0, 0, 0.05, "0.00")};
constexpr Segment kHundredth[] = {P(L, H, 0, 0, 0.01, "0.00")};
// Fine steps at the slow end and wide ones at the fast end: 29 is 0.29, 55 is 0.80, 99 is 4.00 and
// 126 is 9.75. The last value is a fixed text, including its unit.
constexpr Segment kL10Hz[] = {P(0, 29, 0, 0, 0.01, "0.00"), P(30, 54, 0.3, 30, 0.02, "0.00"), P(55, 78, 0.8, 55, 0.05, "0.00"),
                              P(79, 98, 2.0, 79, 0.1, "0.00"), P(99, 118, 4.0, 99, 0.2, "0.00"),
                              P(119, 126, 8.0, 119, 0.25, "0.00"), F(127, 127, "10.00 Hz")};
constexpr Segment kCT100100[] = {P(0, 49, 0, 0, 0.1, "0.0"), P(50, 189, 10, 50, 2, "00.0")};
constexpr Segment kCT5[] = {P(0, 7, 0, 0, 0.01, "0.00"), P(8, 54, 0.08, 8, 0.02, "0.00"), P(55, 74, 1.0, 55, 0.05, "0.00"),
                            P(L, H, 2.0, 75, 0.1, "0.00")};
constexpr Segment kDphB[] = {P(0, 49, 0, 0, 0.2, "0.0"), P(50, 94, 10, 50, 2, "0.0"), P(L, H, 100, 95, 4, "0.0")};
// Fixed texts cover the values that fit no even step. 12 gives 24 and 14 gives 30, so the 27
// between them is written out; likewise 124 gives 9600 and the top three are listed.
constexpr Segment k5400ct[] = {D(0, 12, 0, 0, 2), F(13, 13, "27 ct"), D(14, 19, 30, 14, 5), D(20, 23, 60, 20, 10),
                               D(24, 25, 100, 24, 20), D(26, 32, 150, 26, 50), D(33, 124, 500, 33, 100),
                               F(125, 125, "10000 ct"), F(126, 126, "10400 ct"), F(127, 127, "12800 ct")};

// The halves are not mirrored: below -95 a step is a whole dB. For -127 the first pattern gives
// -48 + 127 = 79 behind a "-" prefix, or -79.0, while 127 is 63.5. This is why FXF_Gain uses plain
// and not signedScale.
constexpr Segment kGain[] = {F(-128, -128, "OFF"),
                             {-127, -96, -48, 0, -1, Form::Pattern, "00.0", "-"},
                             {-95, -20, 0, 0, 0.5, Form::Pattern, "00.0", "-"},
                             {-19, -1, 0, 0, 0.5, Form::Pattern, "0.0", "-"},
                             P(0, 19, 0, 0, 0.5, "0.0"),
                             P(L, H, 0, 0, 0.5, "00.0")};
constexpr Segment kCompRatio[] = {P(0, 39, 1.0, 0, 0.1, "0.0"), P(40, 64, 5.0, 40, 0.2, "0.0"), P(65, 84, 10, 65, 0.5, "00.0"),
                                  P(85, 86, 20, 85, 0.1, "00.0"), F(87, 87, "50.0:1"), F(88, 88, "100.0:1"),
                                  F(89, 89, "INF")};
constexpr Segment kCompRatioM[] = {P(0, 49, 1.0, 0, 0.2, "0.0"), P(L, H, 1.0, 0, 0.2, "00.0")};
// The first 25 values follow no even step and some repeat (0 and 1, 5 and 6), so a text does not
// always lead back to one value. From 25 on the steps are regular: 25 is 0.050, 35 is 0.100, 45 is
// 0.200 and 60 is 0.500.
constexpr Segment kCmpSCMidW[] = {
    F(0, 1, "0.010"),   F(2, 2, "0.011"),   F(3, 3, "0.013"),   F(4, 4, "0.014"),   F(5, 6, "0.015"),
    F(7, 7, "0.016"),   F(8, 8, "0.018"),   F(9, 9, "0.019"),   F(10, 10, "0.020"), F(11, 11, "0.021"),
    F(12, 12, "0.024"), F(13, 13, "0.025"), F(14, 14, "0.028"), F(15, 15, "0.030"), F(16, 16, "0.031"),
    F(17, 17, "0.034"), F(18, 18, "0.035"), F(19, 19, "0.038"), F(20, 20, "0.040"), F(21, 21, "0.041"),
    F(22, 22, "0.044"), F(23, 23, "0.045"), F(24, 24, "0.048"),
    P(25, 34, 0.05, 25, 0.005, "0.000"), P(35, 44, 0.1, 35, 0.01, "0.000"), P(45, 59, 0.2, 45, 0.02, "0.000"),
    P(L, H, 0.5, 60, 0.05, "0.000")};
constexpr Segment k300db[] = {P(0, 59, 0, 0, 0.1, "0.0"), P(60, 79, 6.0, 60, 0.2, "0.0"), P(80, 119, 10, 80, 1, "0.0"),
                              P(120, 144, 50, 120, 2, "0.0"), P(L, H, 100, 145, 5, "0.0")};
// Holds the same numbers as kD720AmS in a table of its own; a change to one does not reach the
// other.
constexpr Segment kD300DBS[] = {P(0, 29, 0, 0, 0.2, "0.0"), P(30, 37, 6.0, 30, 0.5, "0.0"), P(38, 57, 10, 38, 2, "00.0"),
                                P(58, 67, 50, 58, 5, "00.0"), P(68, 87, 100, 68, 10, "00.0"),
                                P(88, 300, 300, 88, 20, "00.0")};
constexpr Segment k1000[] = {P(0, 29, 0, 0, 0.2, "0.0"), P(30, 37, 6.0, 30, 0.5, "0.0"), P(38, 57, 10, 38, 2, "0.0"),
                             P(58, 67, 50, 58, 5, "0.0"), P(68, 87, 100, 68, 10, "0.0"), P(88, 125, 300, 88, 20, "0.0")};
// Matches k2150sec up to 209 but keeps the 0.1 step after that: 220 is 5.0 + 80 * 0.1 = 13.0 here
// and 17.0 there.
constexpr Segment k12x[] = {P(0, 49, 0, 0, 0.01, "0.00"), P(50, 139, 0.5, 50, 0.05, "0.00"), P(L, H, 5.0, 140, 0.1, "0.00")};
constexpr Segment k10x[] = {P(0, 29, 0, 0, 0.01, "0.00"), P(30, 54, 0.3, 30, 0.02, "0.00"), P(55, 78, 0.8, 55, 0.05, "0.00"),
                            P(79, 98, 2.0, 79, 0.1, "0.00"), P(99, 118, 4.0, 99, 0.2, "0.00"),
                            P(L, H, 8.0, 119, 0.25, "0.00")};
constexpr Segment k34x[] = {P(0, 25, 0, 0, 0.01, "0.00"), P(26, 69, 0.6, 26, 0.1, "0.00"), P(70, 104, 5.0, 70, 0.2, "0.00"),
                            P(105, 300, 12, 105, 1, "0.00")};

// The lowest 31 steps of the note scale, below the equal-tempered rule.
constexpr int64_t kLowNotes[] = {8,  8,  9,  9,  10, 11, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21,
                                 22, 23, 24, 26, 28, 29, 31, 33, 35, 37, 39, 41, 44, 46, 49};
// clang-format on

// 440 Hz times 2 to the semitones / 12, to the nearest hertz, halves up.
int64_t equalTempered(int64_t semitonesFromA) {
    // Adding 0.5 before floor does the rounding. For -37 semitones the result is about 51.91,
    // which becomes 52.
    return int64_t(std::floor(440.0 * std::pow(2.0, double(semitonesFromA) / 12.0) + 0.5));
}

} // namespace

QString FXF_RoomSize4m(int64_t v) {
    return plain(kRoomSize4m, v, " M");
}
QString FXF_RoomSize16m(int64_t v) {
    return plain(kRoomSize16m, v, " M");
}
QString FXF_R30inf(int64_t v) {
    return plain(kR30inf, v);
}
QString FXF_R60S(int64_t v) {
    return signedScale(kR60S, v, " mS");
}
QString FXF_BMP(int64_t v) {
    return plain(kBMP, v, " bpm");
}
QString FXF_BoothGate(int64_t v) {
    return plain(kBoothGate, v);
}
QString FXF_BoothLarge(int64_t v) {
    return plain(kBoothLarge, v);
}
QString FXF_RoomDelay(int64_t v) {
    return plain(kRoomDelay, v);
}
QString FXF_RoomDelay2(int64_t v) {
    return plain(kRoomDelay2, v);
}
QString FXF_VibChor(int64_t v) {
    return plain(kVibChor, v);
}
QString FXF_OffOn(int64_t v) {
    return plain(kOffOn, v);
}
QString FXF_LFOCfg(int64_t v) {
    return SegmentText::Choice(kLFOCfg, v);
}
QString FXF_RevEnv(int64_t v) {
    return SegmentText::Choice(kRevEnv, v);
}
QString FXF_GateSC(int64_t v) {
    return SegmentText::Choice(kGateSC, v);
}
QString FXF_LFOMode(int64_t v) {
    return SegmentText::Choice(kLFOMode, v);
}
QString FXF_DlySel(int64_t v) {
    return SegmentText::Choice(kDlySel, v);
}
QString FXF_LFOShape(int64_t v) {
    return SegmentText::Choice(kLFOShape, v);
}
QString FXF_CabPst(int64_t v) {
    return SegmentText::Choice(kCabPst, v);
}
QString FXF_FiltType(int64_t v) {
    return SegmentText::Choice(kFiltType, v);
}

QString FXF_D100S(int64_t v) {
    return plain(kD100S, v, " Sec");
}
QString FXF_D500mS(int64_t v) {
    return plain(kTimes4, v, " mS");
}
QString FXF_S200mS(int64_t v) {
    return signedScale(kS200mS, v, " mS");
}
QString FXF_D620mS(int64_t v) {
    return plain(kD620mS, v, " mS");
}
QString FXF_D720mS(int64_t v) {
    return plain(kD720mS, v, " mS");
}
QString FXF_D230mS(int64_t v) {
    return plain(kD230, v, " mS");
}
QString FXF_25mS(int64_t v) {
    return plain(kTenth, v, " mS");
}
QString FXF_D5000mS(int64_t v) {
    return plain(kTimes20, v, " mS");
}
QString FXF_D20mS(int64_t v) {
    return signedScale(kFifth, v, " mS");
}
QString FXF_2150sec(int64_t v) {
    return plain(k2150sec, v, " Sec");
}
QString FXF_D720AmS(int64_t v) {
    return plain(kD720AmS, v, " mS");
}
QString FXF_D620AmS(int64_t v) {
    return plain(kD620AmS, v, " mS");
}
QString FXF_D100AS(int64_t v) {
    return plain(kD100AS, v, " Sec");
}
QString FXF_D22msd(int64_t v) {
    return plain(k22msd, v, " mS");
}

QString FXF_CT01_1(int64_t v) {
    return plain(kPlain, v, " ct");
}
QString FXF_Phase360(int64_t v) {
    return signedScale(kOneAndHalf, v, " deg");
}
QString FXF_180deg(int64_t v) {
    return signedScale(kOneAndHalf, v, " deg");
}
QString FXF_Phase360A(int64_t v) {
    return signedScale(kThree, v, " deg");
}
QString FXF_510Hz(int64_t v) {
    return signedScale(kFiftieth, v, " Hz");
}
QString FXF_1020ct(int64_t v) {
    return signedScale(kTwentyFifth, v, " Ct");
}
QString FXF_L10Hz(int64_t v) {
    return plain(kL10Hz, v, " Hz");
}
QString FXF_CT100100(int64_t v) {
    return plain(kCT100100, v, " ct");
}
QString FXF_CT5(int64_t v) {
    return plain(kCT5, v, " ct");
}
QString FXF_DphB(int64_t v) {
    return plain(kDphB, v, "%");
}
QString FXF_5400ct(int64_t v) {
    return signedScale(k5400ct, v, " ct");
}

QString FXF_294Hz(int64_t v) {
    // Up to 19 the value is the frequency itself; the semitone rule takes over above that.
    if (v >= 0 && v <= 19)
        return SegmentText::Decimal(v) + QStringLiteral(" Hz");
    // The offset of 73 puts value 20 at 21 Hz, just above the linear part, and the last value, 66,
    // at 294 Hz.
    if (v >= 20 && v <= 66)
        return SegmentText::Decimal(equalTempered(v - 73)) + QStringLiteral(" Hz");
    return QString();
}

// Gives the frequency as a number so that z_Adjust_8Hz in FXM_Exceptions_Module can use it as well
// as the text below. That caller adds 12 to an index of -12 to 105 and so asks for steps 0 to 117.
int64_t NoteScaleHertz(int64_t v) {
    // The bound must match the 31 entries of kLowNotes, as the value indexes the array directly.
    if (v >= 0 && v <= 30)
        return kLowNotes[v];
    // Between the last listed step (49 Hz) and the first note of the rule (52 Hz).
    if (v == 31)
        return 50;
    // Step 69 is 440 Hz, 32 is 52 Hz and 139, the last, is 25088 Hz.
    if (v >= 32 && v <= 139)
        return equalTempered(v - 69);
    // Callers cannot tell an out-of-range step from a frequency except by this 0.
    return 0;
}

// Out-of-range values read "0 Hz" here, whereas FXF_294Hz gives an empty text.
QString FXF_25088HZ(int64_t v) {
    return SegmentText::Decimal(NoteScaleHertz(v)) + QStringLiteral(" Hz");
}

// Builds a whole number and twelfths from the value: 30 gives whole 2 and rest 6, so "2 6/12".
// Zero and the values below 12 return early because they have no whole part, and values outside 0
// to 133 give an empty text.
QString FXF_DphA(int64_t v) {
    int64_t whole = 0;
    int64_t twelfths = 0;
    if (v == 0)
        return QStringLiteral("0");
    if (v >= 1 && v <= 11)
        return SegmentText::Decimal(v) + QStringLiteral("/12");
    if (v >= 12 && v <= 107) {
        whole = v / 12;
        twelfths = v % 12;
    } else if (v == 108 || v == 109) {
        whole = 9;
        twelfths = v - 108;
    } else if (v >= 110 && v <= 121) {
        // From 110 on the twelfths are counted from the start of each block, since v / 12 no
        // longer gives the whole number: 110 / 12 is 9, but the text is to show 10.
        whole = 10;
        twelfths = v - 110;
    } else if (v >= 122 && v <= 133) {
        whole = 11;
        twelfths = v - 122;
    } else {
        return QString();
    }
    // The blank is added before the twelfths are known, so a whole value keeps it at the end: 24
    // gives "2 ".
    QString text = SegmentText::Decimal(whole) + QLatin1Char(' ');
    if (twelfths != 0)
        text += SegmentText::Decimal(twelfths) + QStringLiteral("/12");
    return text;
}

QString FXF_DB(int64_t v) {
    return plain(kPlain, v, " dB");
}
QString FXF_Scale1X(int64_t v) {
    return plain(kPlain, v, " X");
}
QString FXF_PerCent(int64_t v) {
    return plain(kPlain, v, "%");
}
QString FXF_WetDry(int64_t v) {
    return plain(kPlain, v, "% Wet");
}
QString FXF_ScaleBy2X(int64_t v) {
    return plain(kFiftieth, v, " X");
}
QString FXF_ScaleBy5X(int64_t v) {
    return plain(kTwentieth, v, " X");
}
QString FXF_Scale01X(int64_t v) {
    return signedScale(kHundredth, v, " X");
}
QString FXF_Gain(int64_t v) {
    return plain(kGain, v, " dB");
}
QString FXF_CompRatio(int64_t v) {
    return plain(kCompRatio, v, ":1");
}
QString FXF_CompRatioM(int64_t v) {
    return plain(kCompRatioM, v, ":1");
}
QString FXF_CmpSCMidW(int64_t v) {
    return plain(kCmpSCMidW, v);
}
QString FXF_LFODepth(int64_t v) {
    return plain(kD230, v, "%");
}
QString FXF_D230dbs(int64_t v) {
    return plain(kD230, v, " dB/s");
}
QString FXF_300db(int64_t v) {
    return plain(k300db, v, " dB/s");
}
QString FXF_D300DBS(int64_t v) {
    return plain(kD300DBS, v, " dB/s");
}
QString FXF_1000(int64_t v) {
    return plain(k1000, v);
}
QString FXF_12x(int64_t v) {
    return plain(k12x, v, " x");
}
QString FXF_10x(int64_t v) {
    return plain(k10x, v, " x");
}
QString FXF_34x(int64_t v) {
    return plain(k34x, v, " x");
}

// Picks the text by rowKind. displayType and unitType matter only to the kinds that show a
// parameter's own scale, effectId only to parameter names, and exceptionCode only to kind 505.
QString Let_FXMOD_VALUELAB(int64_t effectId, int64_t rowKind, int64_t displayType, int64_t unitType,
                           int64_t value, int64_t exceptionCode) {
    switch (rowKind) {
    case 501:
        if (value == -1)
            return QStringLiteral("NONE");
        if (value == kHighest) // no box after it to number
            return QString();
        // Boxes are stored from 0 and shown from 1, so value 0 reads "Box 1:" followed by the name
        // looked up for 0.
        return QStringLiteral("Box ") + SegmentText::Decimal(value + 1) + QStringLiteral(":   ") +
               LabelFamilies::Text(LabelFamilies::kEffectBoxName, {0, 0, 0, value});
    case 502: {
        LabelFamilies::Query q{0, 0, 0, value};
        // The same parameter number can name different things in different effects, so the query
        // carries the effect as well.
        q.effect = effectId;
        return LabelFamilies::TextOrNumber(LabelFamilies::kEffectParameterName, q);
    }
    case 503:
        return FX_Module::Let_FX_VALUELAB(displayType, unitType, value);
    case 504:
        return fromFamily(LabelFamilies::kEffectModSource, value);
    case 505:
        // A code of 0 means the depth uses the parameter's own scale, as in kind 503. Otherwise
        // the exception text applies: with code 1030 a value of 10 is shown as the parameter's
        // text for 20.
        if (exceptionCode < 1)
            return FX_Module::Let_FX_VALUELAB(displayType, unitType, value);
        return FXM_Exceptions_Module::Let_FX_VALUELAB_X(exceptionCode, displayType, unitType, value);
    default:
        return SegmentText::Decimal(value);
    }
}

// Picks the text by parameter code; codes not listed show the plain number.
QString Let_FXCOM_VALUELAB(int64_t parameterCode, int64_t value) {
    switch (parameterCode) {
    case 86:  // first ASR trigger
    case 91:  // second ASR trigger
    case 98:  // LFO rate control
    case 103: // a control source
        // The only texts here that take a channel. CUR_CHANNEL must already be the channel on
        // display when this is called.
        return fromFamily(LabelFamilies::kModSource, value, Declaration_Module::CUR_CHANNEL);
    case 87:
    case 92:
        return fromFamily(LabelFamilies::kAsrMode, value);
    case 88:
    case 89:
    case 90:
    case 93:
    case 94:
    case 95:
        // Both ASR groups, 88 to 90 and 93 to 95, share one time scale kept in NQ1_Labels_Module,
        // so they read alike for the same value.
        return NQ1_Labels_Module::PEPASR(value);
    case 96:
    case 97:
        return fromFamily(LabelFamilies::kLfoRate, value);
    case 99:
        return fromFamily(LabelFamilies::kLfoShape, value);
    case 100:
        return fromFamily(LabelFamilies::kLfoPhase, value);
    default:
        return SegmentText::Decimal(value);
    }
}

} // namespace FX_Fun_Module
