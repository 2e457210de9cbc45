/*
 * Pins the exact text that the label functions return for integer codes. Most tests list Case
 * rows, which pair a function and a code with the expected text, and hand the table to ExpectAll;
 * calls that don't fit that shape, such as MFS_Audio_io, are compared separately. Labels that
 * print a stored object's id and name run in a fixture that binds a fresh NQ1Class to
 * Declaration_Module::NQ1OBJ, because the functions take numbers alone and find the store through
 * that global. The bound store and the default locale are shared state, so a test that changes one
 * puts it back.
 */
#include "params/NQ1_Labels_Module.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "support/ScopedValue.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <limits>
#include <span>

using namespace NQ1_Labels_Module;

// The codes form runs of equal steps, and the pairs sit where the step changes. From 103 to 178 a
// step is 0.04 s, so 75 steps lead from 2.00 to 5.00; then steps of 0.1 s reach 10.00 at 228,
// steps of 0.5 s reach 15.00 at 238, steps of 1 s reach 25.00 at 248, and steps of 5 s end at
// 60.00. Codes outside 0 to 255 read "0.00s", which differs from the "0 s" of code 0.
TEST(NQ1_Labels_Module, EnvelopeTimeCodes) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0 s"},      {1, "0.002 s"},  {2, "0.005 s"},  {3, "0.01s"},    {4, "0.02s"},    {102, "1.98s"},
        {103, "2.00s"},  {178, "5.00s"},  {179, "5.10s"},  {228, "10.00s"}, {229, "10.50s"}, {238, "15.00s"},
        {239, "16.00s"}, {248, "25.00s"}, {249, "30.00s"}, {255, "60.00s"}, {256, "0.00s"},  {-1, "0.00s"},
    };
    // The code is streamed into the message because all the pairs fail on the same source line.
    for (const auto& [code, text] : cases)
        EXPECT_EQ(PEPASR(code), QString::fromLatin1(text)) << code;
}

// The sign passes straight through: -100 is an ordinary value here, not an out-of-range code.
TEST(NQ1_Labels_Module, Percent) {
    EXPECT_EQ(PEPPERCENT(50), QStringLiteral("50 %"));
    EXPECT_EQ(PEPPERCENT(0), QStringLiteral("0 %"));
    EXPECT_EQ(PEPPERCENT(-100), QStringLiteral("-100 %"));
}

namespace {

using Label = QString (*)(int64_t);

// Holds just pointers and an integer, so the tables can be static constexpr arrays; a QString
// member would prevent that. The member order matters, since L fills the first two by position.
struct Case {
    Label label;
    const char* name;
    int64_t value;
    // ExpectAll decodes this with fromUtf8, which matters for text beyond ASCII such as the "é" in
    // one SEP_PadParam row.
    const char* text; // UTF-8
};

// Expands to two initializers, the function's address and its spelling, so a row can't name one
// function and call another. {L(PEPDB), -6, "-6 dB"} becomes {&PEPDB, "PEPDB", -6, "-6 dB"}.
#define L(f) &f, #f

// Uses EXPECT rather than ASSERT, so one wrong row doesn't hide the rows after it, and prints the
// call, for example PEPDB(-6), to identify the row. An expected "" matches a null QString as well
// as an empty one, because Qt compares the two as equal.
void ExpectAll(std::span<const Case> cases) {
    for (const Case& c : cases)
        EXPECT_EQ(c.label(c.value), QString::fromUtf8(c.text)) << c.name << "(" << c.value << ")";
}

} // namespace

// Codes past the end of a name list mostly read as empty text, but some functions have a
// catch-all: PEPOFFON(-1) is "ON" and PEPLASRMODE(-1) is "Repeat". Offsets are easy to get wrong
// here. Layer codes count from 0, so 31 is "Layer 32", and 127 means "None" for PEP2AltInput but
// "Layer 128" for PEPUSEFX. PEPDBFX shows the code minus 96, so 1 gives -95 dB and 120 gives 24
// dB, while 0 is "OFF".
TEST(NQ1_Labels_Module, LayerNamesAndUnits) {
    static constexpr Case kCases[] = {
        {L(PEP1AltMethod), 0, "Switched"},
        {L(PEP1AltMethod), 1, "Continuous"},
        {L(PEP1AltMethod), 2, ""},
        {L(PEP1PlayBack), 0, "Normal"},
        {L(PEP1PlayBack), 3, "Noise"},
        {L(PEP1PlayBack), 4, ""},
        {L(PEP1PlayBack), -1, ""},
        {L(PEP2VelZone), 0, "ppp"},
        {L(PEP2VelZone), 4, "mf"},
        {L(PEP2VelZone), 7, "fff"},
        {L(PEP2VelZone), 8, ""},
        {L(PEP2PBMode), 1, "OFF"},
        {L(PEP2PBMode), 2, "Key"},
        {L(PEP2S), 0, "Reverse"},
        {L(PEP2S), 1, "Normal"},
        {L(PEPLoopSeg), 0, "Off"},
        {L(PEPLoopSeg), 1, "Seg 1 F"},
        {L(PEPLoopSeg), 4, "Seg 1 B"},
        {L(PEPLoopSeg), 6, "Seg 3 B"},
        {L(PEPLoopSeg), 7, ""},
        {L(PEPOutPanMode), 1, "+MIDI"},
        {L(PEPOutPanMode), 3, "Reverse"},
        {L(PEPLFOPhase), 3, "270 deg"},
        {L(PEPFXMODE), 2, "Use Another Layer FX"},
        {L(PEPFXMODE), 3, ""},
        {L(PEPEnvMode), 0, "User"},
        {L(PEPEnvMode), 5, "Natural"},
        {L(PEPPREPOST), 0, "POST"},
        {L(PEPPREPOST), 1, "PRE"},
        {L(PEPOFFON), 0, "OFF"},
        {L(PEPOFFON), -1, "ON"},
        {L(PEPDBPERCENT), 0, "dB"},
        {L(PEPDBPERCENT), 1, "%"},
        {L(PEPLASRMODE), 0, "Normal"},
        {L(PEPLASRMODE), 1, "Hold"},
        {L(PEPLASRMODE), 2, "Repeat"},
        {L(PEPLASRMODE), -1, "Repeat"},
        {L(PEPPANT), 0, "0 None"},
        {L(PEPPANT), 2, "2"},
        {L(PEPPANT), 7, "7 Perc Pan"},
        {L(PEPPANT), 10, "10"},
        {L(PEPPANT), -1, "-1"},
        {L(PEPPANT), -3, "-3"},
        {L(PEP2AltInput), 127, "None"},
        {L(PEP2AltInput), 0, "Layer 1"},
        {L(PEP2AltInput), 31, "Layer 32"},
        {L(PEP2AltInput), 126, "Layer 127"},
        {L(PEPUSEFX), 0, "Layer 1"},
        {L(PEPUSEFX), 127, "Layer 128"},
        {L(PEPLoopX), 0, "Inf"},
        {L(PEPLoopX), 2, "2 x"},
        {L(PEPLoopX), -2, "-2 x"},
        {L(PEP1Xpose), -12, "-12 ST"},
        {L(PEP1Xpose), 7, "7 ST"},
        {L(PEP1Xpose), 0, "0 ST"},
        {L(PEPPERCENT), 50, "50 %"},
        {L(PEPDB), -6, "-6 dB"},
        {L(PEPDBFX), 0, "OFF"},
        {L(PEPDBFX), 1, "-95 dB"},
        {L(PEPDBFX), 96, "0 dB"},
        {L(PEPDBFX), 120, "24 dB"},
    };
    ExpectAll(kCases);
}

// Out-of-range codes are handled differently by each kind of scale, and the rows fix which
// applies: PEP2MinMax(256) falls back to a zero time, PEPPORTO(128) is empty, and PEP1VelTrk(500)
// is held at the limit of 7200 ct. Neighbouring codes mark a change of step: PEP2MinMax rises by
// 0.002 s up to code 25 (0.050) and by 0.005 s to code 26 (0.055). In PEPLFOMinMax, -1 to -4 are
// note lengths rather than frequencies, and -5 is already outside the scale.
TEST(NQ1_Labels_Module, TimeRateAndTrackingScales) {
    static constexpr Case kCases[] = {
        {L(PEP2MinMax), 1, "0.002s"},
        {L(PEP2MinMax), 25, "0.050s"},
        {L(PEP2MinMax), 26, "0.055s"},
        {L(PEP2MinMax), 90, "1.000s"},
        {L(PEP2MinMax), 254, "24.000s"},
        {L(PEP2MinMax), 255, "25.000s"},
        {L(PEP2MinMax), 256, "0.000s"},
        {L(PEP2MinMax), -1, "0.000s"},
        {L(PEPASR), 2, "0.005 s"},
        {L(PEPASR), 3, "0.01s"},
        {L(PEPASR), 5, "0.04s"},
        {L(PEPASR), 102, "1.98s"},
        {L(PEPASR), 103, "2.00s"},
        {L(PEPASR), 104, "2.04s"},
        {L(PEPASR), 249, "30.00s"},
        {L(PEPLFOMinMax), -1, "1/4 nt"},
        {L(PEPLFOMinMax), -4, "1/16 nt"},
        {L(PEPLFOMinMax), -5, "0.00 H"},
        {L(PEPLFOMinMax), 20, "0.20 H"},
        {L(PEPLFOMinMax), 21, "0.25 H"},
        {L(PEPLFOMinMax), 36, "1.00 H"},
        {L(PEPLFOMinMax), 200, "32.00 H"},
        {L(PEPLFOMinMax), 201, "0.00 H"},
        {L(PEPPORTO), 0, "1.0 Key/s"},
        {L(PEPPORTO), 21, "5.3 Key/s"},
        {L(PEPPORTO), 22, "5.6 Key/s"},
        {L(PEPPORTO), 23, "6.0 Key/s"},
        {L(PEPPORTO), 31, "10.0 Key/s"},
        {L(PEPPORTO), 70, "100.0 Key/s"},
        {L(PEPPORTO), 127, "3000.0 Key/s"},
        {L(PEPPORTO), 128, ""},
        {L(PEP1KeyTrk), -1, "-5 ct/key"},
        {L(PEP1KeyTrk), 9, "42 ct/key"},
        {L(PEP1KeyTrk), 53, "110 ct/key"},
        {L(PEP1KeyTrk), -53, "-110 ct/key"},
        {L(PEP1KeyTrk), -54, "-112 ct/key"},
        {L(PEP1KeyTrk), -52, "-109 ct/key"},
        {L(PEP1KeyTrk), -77, "-158 ct/key"},
        {L(PEP1KeyTrk), 112, "1200 ct/key"},
        {L(PEP1KeyTrk), 113, "1300ct/key"},
        {L(PEP1KeyTrk), 120, "2400ct/key"},
        {L(PEP1KeyTrk), -113, "-1300 ct/key"},
        {L(PEP1KeyTrk), -120, "-2400 ct/key"},
        {L(PEP1KeyTrk), 121, ""},
        {L(PEP1VelTrk), -1, "-1 ct"},
        {L(PEP1VelTrk), 21, "22 ct"},
        {L(PEP1VelTrk), 77, "1000 ct"},
        {L(PEP1VelTrk), 117, "5000 ct"},
        {L(PEP1VelTrk), 123, "7200 ct"},
        {L(PEP1VelTrk), 124, "7200 ct"},
        {L(PEP1VelTrk), 500, "7200 ct"},
        {L(PEP1VelTrk), -123, "-7200 ct"},
        {L(PEP1VelTrk), -500, "-7200 ct"},
        {L(PEPEnvCntAdj), 0, "1.000 x"},
        {L(PEPEnvCntAdj), 7, "1.800 x"},
        {L(PEPEnvCntAdj), 24, "9.000 x"},
        {L(PEPEnvCntAdj), 25, "10.000 x"},
        {L(PEPEnvCntAdj), 43, "50.000 x"},
        {L(PEPEnvCntAdj), -1, "0.900 x"},
        {L(PEPEnvCntAdj), -25, "0.100 x"},
        {L(PEPEnvCntAdj), -26, "0.090 x"},
        {L(PEPEnvCntAdj), -43, "0.018 x"},
        {L(PEPEnvCntAdj), 44, ""},
        {L(PEPEnvCntAdj), -44, ""},
        {L(PEPLevKeyTrk), 0, "0.00 dB/key"},
        {L(PEPLevKeyTrk), 1, "0.02 dB/key"},
        {L(PEPLevKeyTrk), -1, "-0.02 dB/key"},
        {L(PEPLevKeyTrk), -50, "-1.00 dB/key"},
        {L(PEPEnvDBAdj), 0, "0.0 dB"},
        {L(PEPEnvDBAdj), -1, "- 0.2 dB"},
        {L(PEPEnvDBAdj), 300, "60.0 dB"},
        {L(PEPEnvDBKey), 0, "0.00 dB"},
        {L(PEPEnvDBKey), -3, "- 0.06 dB"},
        {L(PEPEnvDBKey), 50, "1.00 dB"},
        {L(PEP_L10Hz), 100, "10.00 Hz"},
        {L(PEP_L10Hz), -100, "-10.00 Hz"},
        {L(PEP_L10Hz), -1, "-0.10 Hz"},
        {L(PEP_L10Hz), 0, "0.00 Hz"},
        {L(PEP_L10Hz), 101, ""},
    };
    ExpectAll(kCases);
}

// Rows on both sides of a gap show that codes aren't packed together: shape 39 has no text, 40 is
// "3 Step", and 52 is empty again although 58 and 59 have names.
TEST(NQ1_Labels_Module, LfoShapesAndFunctionOperations) {
    static constexpr Case kCases[] = {
        {L(PEPLFOShape), 0, "None"},
        {L(PEPLFOShape), 5, "1/4 + Sine"},
        {L(PEPLFOShape), 12, "Square"},
        {L(PEPLFOShape), 24, "+ Triangle"},
        {L(PEPLFOShape), 29, "Smp+Hold"},
        {L(PEPLFOShape), 30, ""},
        {L(PEPLFOShape), 39, ""},
        {L(PEPLFOShape), 40, "3 Step"},
        {L(PEPLFOShape), 52, ""},
        {L(PEPLFOShape), 58, "12  Step"},
        {L(PEPLFOShape), 59, "+ 12 Step"},
        {L(PEPLFOShape), 60, ""},
        {L(PEPLFOShape), -1, ""},
        {L(PEPFunFun), 6, "(a + 2b) / 3"},
        {L(PEPFunFun), 7, ""},
        {L(PEPFunFun), 56, "(a + 1)y+b"},
        {L(PEPFunFun), 69, "Track B While ~A"},
        {L(PEPFunFun), 70, "a * (1-b)"},
        {L(PEPFunFun), 71, ""},
        {L(PEPFunFun), -1, ""},
    };
    ExpectAll(kCases);
    // The instrument's codes have gaps: the lists name 46 shapes and 53 operations.
    int shapes = 0;
    int operations = 0;
    // Sweeps from below zero to well past 59 and 70, the highest codes named in the rows. The
    // totals catch a name gained or lost at a code that no row lists; one gained and one lost in
    // the same list would cancel out, so the rows are still needed.
    for (int code = -5; code < 200; ++code) {
        shapes += PEPLFOShape(code).isEmpty() ? 0 : 1;
        operations += PEPFunFun(code).isEmpty() ? 0 : 1;
    }
    EXPECT_EQ(shapes, 46);
    EXPECT_EQ(operations, 53);
}

// Several labels shift the code before printing it. SEP_InpCh maps 1 to 16 onto channels 2 to 17
// with "Local + MIDI", then 17 to 32 onto the same channels with "MIDI", so 16 and 32 both show
// 17. SEP_EnEx prints the code minus 1 and SEP_RSrcTrack the code plus 1, apart from their special
// values 0 and -1. Unlisted codes need not be empty: SEP_PadParam(2) is "Param 2", and SEP_RTempo
// gives "BPM" for -3 as well as for 120.
TEST(NQ1_Labels_Module, MultiValues) {
    static constexpr Case kCases[] = {
        {L(SEP_ArpBeat), 6, "32nd Triplets"},
        {L(SEP_ArpBeat), 7, ""},
        {L(SEP_ArpLatch), 9, "1NoteAutoHi"},
        {L(SEP_ArpLatch), 10, ""},
        {L(SEP_ArpOrder), 8, "Simultaneous"},
        {L(SEP_ArpOrder), 9, ""},
        {L(SEP_ArpLimit), 6, "Float Bipolar"},
        {L(SEP_ArpVel), 23, "MissNotes9"},
        {L(SEP_ArpVel), 24, ""},
        {L(SEP_RSyncType), 10, "Stop Wait"},
        {L(SEP_RSyncType), 11, ""},
        {L(SEP_BankMode), 4, "W4090"},
        {L(SEP_BankMode), 5, ""},
        {L(SEP_DrumPadMode), -1, ""},
        {L(SEP_DrumPadMode), 4, "Riff"},
        {L(SEP_Status), 0, ""},
        {L(SEP_Status), 3, ""},
        {L(SEP_Status), 4, ""},
        {L(SEP_Status), 5, "Solo + Muted"},
        {L(SEP_Status), 7, ""},
        {L(SEP_VelCurve), 0, ""},
        {L(SEP_VelCurve), 9, "Rvrs Crossfade"},
        {L(SEP_NoteMap), 0, "OFF"},
        {L(SEP_NoteMap), 12, "Constant"},
        {L(SEP_Estate), -1, "NONE"},
        {L(SEP_RibNum), 1, "Three Sections"},
        {L(SEP_RibSec), 1, "Relative"},
        {L(SEP_SWType), 1, "Toggled"},
        {L(PEPFXOUT), 2, "Sub"},
        {L(SEP_FXChnRT), 2, "PRE"},
        {L(SEP_ArpSync), 0, "Not In Sync"},
        {L(SEP_ArpSync), -5, "Sync Mode"},
        {L(SEP_RTempo), -2, "SEQUENCE"},
        {L(SEP_RTempo), 0, "EXTERNAL"},
        {L(SEP_RTempo), -3, "BPM"},
        {L(SEP_RTempo), 120, "BPM"},
        {L(SEP_EnEx), 0, "----"},
        {L(SEP_EnEx), 1, "0"},
        {L(SEP_EnEx), 5, "4"},
        {L(SEP_EnEx), -1, "-2"},
        {L(SEP_RSrcTrack), -1, "ALL"},
        {L(SEP_RSrcTrack), 0, "1"},
        {L(SEP_RSrcTrack), 15, "16"},
        {L(SEP_RSrcTrack), -2, "-1"},
        {L(SEP_RSyncZone), 0, "First Available"},
        {L(SEP_RSyncZone), 16, "Riff 16"},
        {L(SEP_RSyncZone), 17, "Main Seq."},
        {L(SEP_RSyncZone), 18, "Arp 1"},
        {L(SEP_RSyncZone), 35, "First Arp Avl"},
        {L(SEP_RSyncZone), 36, ""},
        {L(SEP_InpCh), 0, "None"},
        {L(SEP_InpCh), -1, "None"},
        {L(SEP_InpCh), 1, "2 Local + MIDI"},
        {L(SEP_InpCh), 16, "17 Local + MIDI"},
        {L(SEP_InpCh), 17, "2 MIDI"},
        {L(SEP_InpCh), 32, "17 MIDI"},
        {L(SEP_InpCh), 34, "Any MIDI"},
        {L(SEP_InpCh), 35, ""},
        {L(SEP_PadControl), 0, "Switches"},
        {L(SEP_PadControl), 15, "Arp Zone 15"},
        {L(SEP_PadControl), 17, "CC Seq Zone 1"},
        {L(SEP_PadControl), 33, ""},
        {L(SEP_PadParam), -1, "NONE"},
        {L(SEP_PadParam), 18, "+Aux FX Wet/Dry"},
        {L(SEP_PadParam), 19, "Kick Leyer Vol"},
        {L(SEP_PadParam), 20, "+Snare Lyr Vol"},
        {L(SEP_PadParam), 23, "Crash RideéHH Lyr Vol"},
        {L(SEP_PadParam), 0, "Param 0"},
        {L(SEP_PadParam), 2, "Param 2"},
        {L(SEP_PadParam), 127, "Param 127"},
        {L(SEP_PadParam), -2, "Param -2"},
        {L(SEP_ArpBeatsNew), 0, "1/0"},
        {L(SEP_ArpBeatsNew), 16, "1/16"},
        {L(SEP_BMP), 0, "0 bpm"},
        {L(SEP_BMP), 120, "120 bpm"},
    };
    ExpectAll(kCases);
}

// On the frequency scale twelve codes double the value: 45, 57 and 69 give 220, 440 and 880 Hz.
// The bottom flattens out, with -28 and -11 both at 8 Hz, and codes outside -28 to 127 read "0 Hz"
// where the other scales here give empty text. The remaining rows bracket changes of step:
// SCE_3000ms goes from 60 to 62 mS between codes 60 and 61, and SCE_EQRatio moves by 0.1 up to
// code 40 (5.0:1) and by 0.2 from there to code 64 (9.8:1).
TEST(NQ1_Labels_Module, EqAndCompressorScales) {
    static constexpr Case kCases[] = {
        {L(SCE_25088_Frq), 0, "16 Hz"},
        {L(SCE_25088_Frq), 9, "28 Hz"},
        {L(SCE_25088_Frq), 12, "33 Hz"},
        {L(SCE_25088_Frq), 45, "220 Hz"},
        {L(SCE_25088_Frq), 57, "440 Hz"},
        {L(SCE_25088_Frq), 60, "523 Hz"},
        {L(SCE_25088_Frq), 69, "880 Hz"},
        {L(SCE_25088_Frq), 84, "2093 Hz"},
        {L(SCE_25088_Frq), 96, "4186 Hz"},
        {L(SCE_25088_Frq), 108, "8372 Hz"},
        {L(SCE_25088_Frq), 115, "12544 Hz"},
        {L(SCE_25088_Frq), 120, "16744 Hz"},
        {L(SCE_25088_Frq), 126, "23680 Hz"},
        {L(SCE_25088_Frq), 127, "25088 Hz"},
        {L(SCE_25088_Frq), -28, "8 Hz"},
        {L(SCE_25088_Frq), -11, "8 Hz"},
        {L(SCE_25088_Frq), -10, "9 Hz"},
        {L(SCE_25088_Frq), -8, "10 Hz"},
        {L(SCE_25088_Frq), -6, "11 Hz"},
        {L(SCE_25088_Frq), -5, "12 Hz"},
        {L(SCE_25088_Frq), -3, "13 Hz"},
        {L(SCE_25088_Frq), -2, "14 Hz"},
        {L(SCE_25088_Frq), -1, "15 Hz"},
        {L(SCE_25088_Frq), -29, "0 Hz"},
        {L(SCE_25088_Frq), 128, "0 Hz"},
        {L(SCE_EQWidth), 0, "0.010"},
        {L(SCE_EQWidth), 1, "0.010"},
        {L(SCE_EQWidth), 12, "0.024"},
        {L(SCE_EQWidth), 24, "0.048"},
        {L(SCE_EQWidth), 25, "0.050"},
        {L(SCE_EQWidth), 34, "0.095"},
        {L(SCE_EQWidth), 44, "0.190"},
        {L(SCE_EQWidth), 59, "0.480"},
        {L(SCE_EQWidth), 151, "5.050"},
        {L(SCE_EQWidth), 152, ""},
        {L(SCE_EQWidth), -1, ""},
        {L(SCE_228ms), 99, "9.9 mS"},
        {L(SCE_228ms), 100, "10.0 mS"},
        {L(SCE_228ms), 189, "99.0 mS"},
        {L(SCE_228ms), 190, "100.0 mS"},
        {L(SCE_228ms), 254, "228.0 mS"},
        {L(SCE_228ms), 255, "230.0 mS"},
        {L(SCE_228ms), 256, ""},
        {L(SCE_3000ms), 59, "59 mS"},
        {L(SCE_3000ms), 60, "60 mS"},
        {L(SCE_3000ms), 61, "62 mS"},
        {L(SCE_3000ms), 104, "148 mS"},
        {L(SCE_3000ms), 105, "150 mS"},
        {L(SCE_3000ms), 224, "990 mS"},
        {L(SCE_3000ms), 225, "1000 mS"},
        {L(SCE_3000ms), 244, "1950 mS"},
        {L(SCE_3000ms), 255, "3000 mS"},
        {L(SCE_3000ms), -1, ""},
        {L(SCE_EQRatio), 0, "1.0:1"},
        {L(SCE_EQRatio), 39, "4.9:1"},
        {L(SCE_EQRatio), 40, "5.0:1"},
        {L(SCE_EQRatio), 64, "9.8:1"},
        {L(SCE_EQRatio), 84, "19.5:1"},
        {L(SCE_EQRatio), 85, "20.0:1"},
        {L(SCE_EQRatio), 88, "100.0:1"},
        {L(SCE_EQRatio), 89, "INF"},
        {L(SCE_EQRatio), 90, ""},
    };
    ExpectAll(kCases);
}

// MSF_Destin reads as a sum of 1 for LOCAL, 2 for MIDI and 4 for USB: 5 is USB with LOCAL, 7 is
// all three, and 8 has no text. The pressure and velocity maps have no text for code 0.
TEST(NQ1_Labels_Module, MasterValues) {
    static constexpr Case kCases[] = {
        {L(MSF_Destin), 3, "MIDI+LOCAL"}, {L(MSF_Destin), 5, "USB +LOCAL"},
        {L(MSF_Destin), 6, "USB +MIDI"},  {L(MSF_Destin), 7, "USB+MIDI+LOCAL"},
        {L(MSF_Destin), 8, ""},           {L(MSF_Destin), -1, ""},
        {L(MSF_DigiOut), 0, "44.1 KHz"},  {L(MSF_DigiOut), 9, "MUTED"},
        {L(MSF_DigiOut), 10, ""},         {L(MSF_PressMap), 0, ""},
        {L(MSF_PressMap), 7, "Hardest"},  {L(MSF_PressMap), 8, ""},
        {L(MSF_VeloMap), 0, ""},          {L(MSF_VeloMap), 10, "GM Receive"},
        {L(MSF_VeloMap), 11, ""},
    };
    ExpectAll(kCases);

    // MFS_Audio_io takes two numbers, so it doesn't fit the Label signature and needs its own row
    // type. The first number selects how the second is read: value 3 is "3" under 500 but "None"
    // under 502.
    struct AudioCase {
        int64_t labelId;
        int64_t value;
        const char* text;
    };
    // For 509 just 0 and -1 appear, because a positive id looks up a name in the store; those
    // cases are in the fixture tests below. Under 505, -87 reads "off" while -6 is an ordinary
    // level.
    static constexpr AudioCase kAudio[] = {
        {500, 2, "Out Pair A + USB"},
        {500, 3, "3"},
        {502, 3, "None"},
        {503, 12, "12 dB"},
        {504, 6, "Out Pair A+B+USB"},
        {505, -87, "off"},
        {505, -6, "-6 dB"},
        {505, 0, "0 dB"},
        {507, 0, "Off"},
        {507, 2, "2"},
        {509, 0, "None"},
        {509, -1, "None"},
        {513, 1, "Stereo"},
        {516, 4, "4"},
        {600, 1, "1"},
    };
    for (const AudioCase& c : kAudio)
        EXPECT_EQ(MFS_Audio_io(c.labelId, c.value), QString::fromUtf8(c.text))
            << c.labelId << ", " << c.value;
}

TEST(NQ1_Labels_Module, NumbersUseAPointWhateverTheLocale) {
    // Taken before setDefault, since a default-constructed QLocale copies the default in force at
    // that moment.
    const QLocale saved;
    // German writes a decimal comma, so a label formatted through the default locale would give
    // "1,000s" in place of "1.000s".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString minMax = PEP2MinMax(90);
    const QString width = SCE_EQWidth(60);
    // The default locale belongs to the whole process, so it is restored as soon as both texts are
    // made and before they are compared.
    QLocale::setDefault(saved);
    EXPECT_EQ(minMax, QStringLiteral("1.000s"));
    EXPECT_EQ(width, QStringLiteral("0.500"));
}

namespace {

// A store with a few named objects, bound as the program's store for the test.
class NQ1_Labels_References : public ::testing::Test {
protected:
    // Fills an existing slot of one of the store's arrays. The id is the index itself and the slot
    // is dereferenced, so it must be one the store holds; a negative id would turn into a huge
    // size_t. The data block is assigned first, so that ReName works on a slot that already has
    // data.
    template <class T>
    static void Name(NQ1Class::Array<T>& array, int id, const QByteArray& name) {
        array[size_t(id)]->DATA = MemoryBlock(40);
        array[size_t(id)]->ReName(name);
    }
    // Must stay declared before bound: members are initialized in declaration order and bound's
    // initializer reads store. Destruction runs in reverse, so the binding ends while store is
    // still alive.
    std::shared_ptr<NQ1Class> store = std::make_shared<NQ1Class>();
    ScopedValue<std::shared_ptr<NQ1Class>> bound{Declaration_Module::NQ1OBJ, store};
};

} // namespace

// Id 0 means "no reference" for chains, inserts and patterns, but it is a real slot for songs and
// setups, which is why slot 0 is named in both. Songs use ids from 60000 up for "NONE". The clean
// variants return nothing for an unnamed slot and also for a name that starts with a space, such
// as 13, while the plain ones still print the id and separator. Trimming differs too: MSF_Inton
// shows "  Just " as "2  Just", but SEP_ShiftPat keeps the blanks after "Swing".
TEST_F(NQ1_Labels_References, ReferencesShowIdAndName) {
    Name(store->FXXChain, 12, "Strings");
    Name(store->FXXChain, 13, " Hidden");
    Name(store->FXXChain, 14, "  Padded ");
    Name(store->Song, 7, "");
    Name(store->Song, 8, "Groove");
    Name(store->Song, 0, "Zero");
    Name(store->Multi, 3, "Split");
    Name(store->Multi, 0, "Init");
    Name(store->Patt_Int, 2, "  Just ");
    Name(store->Patt_Shift, 4, "Swing  ");
    Name(store->Patt_Vel, 5, "Accent");
    Name(store->Arp_Obj, 6, "Up");
    static constexpr Case kCases[] = {
        {L(PEPINSERT), 0, "---------------"}, {L(PEPFXCHAIN), 0, "---------------"},
        {L(PEPINSERTclean), 0, "NONE"},       {L(PEPFXCHAINclean), 0, "NONE"},
        {L(PEPFXCHAIN), 12, "12  Strings"},   {L(PEPFXCHAINclean), 12, "12  Strings"},
        {L(PEPINSERT), 13, "13   Hidden"},    {L(PEPINSERTclean), 13, ""},
        {L(PEPFXCHAIN), 20, "20  "},          {L(PEPFXCHAINclean), 20, ""},
        {L(PEPSONGNAME), 60000, "NONE"},      {L(PEPSONGNAMEclean), 65535, "NONE"},
        {L(PEPSONGNAME), 7, "7  "},           {L(PEPSONGNAMEclean), 7, ""},
        {L(PEPSONGNAME), 8, "8  Groove"},     {L(PEPSONGNAME), 0, "0  Zero"},
        {L(PEPSONGNAMEclean), 0, "0  Zero"},  {L(PEPSETUPNAMEclean), 3, "3 Split"},
        {L(PEPSETUPNAMEclean), 0, "0 Init"},  {L(MSF_Inton), 0, "NONE"},
        {L(MSF_Inton), 2, "2  Just"},         {L(SEP_ShiftPat), 0, "NONE"},
        {L(SEP_ShiftPat), 4, "4  Swing  "},   {L(SEP_VelPat), 5, "5  Accent"},
        {L(SEP_ArpPreset), 6, "6  Up"},       {L(SEP_ArpPreset), 0, "NONE"},
    };
    ExpectAll(kCases);
    // This label puts one space after the id and trims the name on both sides. Slot 15 was never
    // named, so just the id and that space remain.
    EXPECT_EQ(MFS_Audio_io(509, 14), QStringLiteral("14 Padded"));
    EXPECT_EQ(MFS_Audio_io(509, 15), QStringLiteral("15 "));
}

// Ids come from received objects; one the store does not hold is never used
// as an index: it reads as an empty slot.
TEST_F(NQ1_Labels_References, IdsOutsideTheStoreReadAsEmptySlots) {
    // Plain labels still print the id and separator, as for an unnamed slot, and clean ones return
    // empty text. Song id 59999 is the last below the "NONE" range, so it has to be treated as a
    // missing slot.
    static constexpr Case kCases[] = {
        {L(PEPFXCHAIN), 9000, "9000  "},    {L(PEPFXCHAINclean), -3, ""},
        {L(PEPSONGNAME), 8192, "8192  "},   {L(PEPSONGNAMEclean), 59999, ""},
        {L(PEPSETUPNAMEclean), -1, ""},     {L(MSF_Inton), 8200, "8200  "},
        {L(SEP_ShiftPat), -1, "-1  "},      {L(SEP_VelPat), 10000, "10000  "},
        {L(SEP_ArpPreset), 8192, "8192  "},
    };
    ExpectAll(kCases);
    EXPECT_EQ(MFS_Audio_io(509, 10001), QStringLiteral("10001 "));
    std::shared_ptr<NQ1Class> none;
    // Replaces the fixture's store with a null one for the rest of the test. Id 12 is an ordinary
    // id, so the label has to notice the missing store itself rather than rely on a range check.
    ScopedValue noStore(Declaration_Module::NQ1OBJ, none);
    EXPECT_EQ(PEPFXCHAINclean(12), QString());
}

// The extremes of an int64 have no text rather than a wrapped one.
TEST(NQ1_Labels_Module, DoubledDecibelTextsRefuseTheInt64Extremes) {
    // The third code is the smallest positive one whose double doesn't fit: max / 2 + 1 is 2^62,
    // and twice that is 2^63, one above the int64 maximum. The minimum is a case of its own, as
    // its negation doesn't fit either.
    for (auto label :
         {&NQ1_Labels_Module::PEPLevKeyTrk, &NQ1_Labels_Module::PEPEnvDBAdj, &NQ1_Labels_Module::PEPEnvDBKey})
        for (int64_t code : {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(),
                             std::numeric_limits<int64_t>::max() / 2 + 1}) {
            // Adds the code to a failure message, since the nested loops share one assertion; the
            // label function isn't named there.
            SCOPED_TRACE(code);
            EXPECT_EQ(label(code), QString());
        }
}
