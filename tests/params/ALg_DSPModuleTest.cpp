/*
 * Pins the exact text shown for the parameters of a DSP block. The formatters are called directly
 * first; other tests go through Let_AlgMod_Label, which takes a block, a kind and a value and
 * finds the unit in the codes held in that block's rows. Those rows, the diagram in AlgCnt and the
 * table of label families are shared global state, so tests wrap them in scoped guards, then fill
 * rows through load, ALGTSETCAPTION or a plain assignment, and only then ask for a label. Stubs
 * show which label family answered; the final test installs the real ones.
 */
#include "params/ALg_DSPModule.h"

#include "params/AlgControl.h"
#include "params/Alg_Fun_Module.h"
#include "params/Modul_Module.h"
#include "params/NQ1_Labels_Module.h"
#include "support/LabelStubs.h"
#include "support/ScopedValue.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <memory>

using namespace ALg_DSPModule;

namespace {

struct FormatterCase {
    QString (*formatter)(int64_t);
    const char* name;
    int64_t value;
    const char* text;
};

} // namespace

TEST(ALg_DSPModule, FormattersReadEveryScaleAndItsBoundaries) {
    // Two scales use the negative codes as a continuation. ShapAmt reads 127 as 0.780 and goes on
    // at -128 with 0.79, as a signed byte wraps, up to 4.000 at -17; a plain 128 is out of range
    // and reads 0.005. KStart takes a negative value as key 129 + value, so -69 is key 60, C4.
    const FormatterCase cases[] = {
        {Fun_LPN_VtCt, "LPN_VtCt", 0, "0 ct"},
        {Fun_LPN_VtCt, "LPN_VtCt", 12, "24 ct"},
        {Fun_LPN_VtCt, "LPN_VtCt", 13, "27 ct"},
        {Fun_LPN_VtCt, "LPN_VtCt", -13, "- 27 ct"},
        {Fun_LPN_VtCt, "LPN_VtCt", 14, "30 ct"},
        {Fun_LPN_VtCt, "LPN_VtCt", 19, "55 ct"},
        {Fun_LPN_VtCt, "LPN_VtCt", 20, "60 ct"},
        {Fun_LPN_VtCt, "LPN_VtCt", 25, "120 ct"},
        {Fun_LPN_VtCt, "LPN_VtCt", -26, "- 150 ct"},
        {Fun_LPN_VtCt, "LPN_VtCt", -32, "- 450 ct"},
        {Fun_LPN_VtCt, "LPN_VtCt", 33, "500 ct"},
        {Fun_LPN_VtCt, "LPN_VtCt", 124, "9600 ct"},
        {Fun_LPN_VtCt, "LPN_VtCt", 125, "10000 ct"},
        {Fun_LPN_VtCt, "LPN_VtCt", 127, "10800 ct"},
        {Fun_LPN_VtCt, "LPN_VtCt", 128, ""},
        {Fun_LPN_VtCt, "LPN_VtCt", -128, ""},
        {Fun_BPW, "BPW", 0, "0.010 Oct"},
        {Fun_BPW, "BPW", 1, "0.010 Oct"},
        {Fun_BPW, "BPW", 2, "0.011 Oct"},
        {Fun_BPW, "BPW", 3, "0.013 Oct"},
        {Fun_BPW, "BPW", 5, "0.015 Oct"},
        {Fun_BPW, "BPW", 6, "0.015 Oct"},
        {Fun_BPW, "BPW", 7, "0.016 Oct"},
        {Fun_BPW, "BPW", 8, "0.018 Oct"},
        {Fun_BPW, "BPW", 10, "0.020 Oct"},
        {Fun_BPW, "BPW", 24, "0.048 Oct"},
        {Fun_BPW, "BPW", 25, "0.050 Oct"},
        {Fun_BPW, "BPW", 34, "0.095 Oct"},
        {Fun_BPW, "BPW", 44, "0.190 Oct"},
        {Fun_BPW, "BPW", 59, "0.480 Oct"},
        {Fun_BPW, "BPW", 150, "5.000 Oct"},
        {Fun_BPW, "BPW", 151, "0.000 Oct"},
        {Fun_BPW, "BPW", -1, "0.000 Oct"},
        {Fun_BP_Frq, "BP_Frq", -48, "C0 16 Hz"},
        {Fun_BP_Frq, "BP_Frq", -39, "A0 28 Hz"},
        {Fun_BP_Frq, "BP_Frq", -1, "B3 247 Hz"},
        {Fun_BP_Frq, "BP_Frq", 0, "C4 262 Hz"},
        {Fun_BP_Frq, "BP_Frq", 9, "A4 440 Hz"},
        {Fun_BP_Frq, "BP_Frq", 67, "G9 12544 Hz"},
        {Fun_BP_Frq, "BP_Frq", 79, "G10 25088 Hz"},
        {Fun_BP_Frq, "BP_Frq", 80, "G#10 0 Hz"},
        {Fun_BP_Frq, "BP_Frq", -49, "B-1 0 Hz"},
        {Fun_BP_OctK, "BP_OctK", -1, "-0.002 Oct/k"},
        {Fun_BP_OctK, "BP_OctK", 0, "0.000 Oct/k"},
        {Fun_BP_OctV, "BP_OctV", 9, "0.09 Oct"},
        {Fun_BP_OctV, "BP_OctV", 54, "0.98 Oct"},
        {Fun_BP_OctV, "BP_OctV", 55, "1.00 Oct"},
        {Fun_BP_OctV, "BP_OctV", 74, "1.95 Oct"},
        {Fun_BP_OctV, "BP_OctV", 105, "5.00 Oct"},
        {Fun_BP_OctV, "BP_OctV", -10, "-0.10 Oct"},
        {Fun_BP_OctV, "BP_OctV", 106, ""},
        {Fun_BP_OctV, "BP_OctV", -106, ""}, // a sign never stands alone
        {Fun_DBKey, "DBKey", -1, "- 0.02 dB/key"},
        {Fun_DBKey, "DBKey", 0, "0.00 dB/key"},
        {Fun_Wrap_DB, "Wrap_DB", -3, "- 0.75 dB"},
        {Fun_Wrap_DB, "Wrap_DB", 96, "24.00 dB"},
        {Fun_KStart, "KStart", 0, "C-1 UniP"},
        {Fun_KStart, "KStart", 127, "G9 UniP"},
        {Fun_KStart, "KStart", -1, "G#9 BiP"},
        {Fun_KStart, "KStart", -69, "C4 BiP"},
        {Fun_KStart, "KStart", -128, "C#-1 BiP"},
        {Fun_KStart, "KStart", -129, "C-1 BiP"},
        {Fun_KStart, "KStart", -130, " BiP"}, // key -1: no name
        {Fun_KStart, "KStart", -141, "C-2 BiP"},
        {Fun_LPN_KtCt, "LPN_KtCt", -3, "-6 ct/key"},
        {Fun_ShapAmt, "ShapAmt", 2, "0.015"},
        {Fun_ShapAmt, "ShapAmt", 98, "0.495"},
        {Fun_ShapAmt, "ShapAmt", 99, "0.500"},
        {Fun_ShapAmt, "ShapAmt", 127, "0.780"},
        {Fun_ShapAmt, "ShapAmt", -128, "0.79"},
        {Fun_ShapAmt, "ShapAmt", -127, "0.800"},
        {Fun_ShapAmt, "ShapAmt", -108, "0.990"},
        {Fun_ShapAmt, "ShapAmt", -107, "1.000"},
        {Fun_ShapAmt, "ShapAmt", -58, "1.980"},
        {Fun_ShapAmt, "ShapAmt", -57, "2.000"},
        {Fun_ShapAmt, "ShapAmt", -17, "4.000"},
        {Fun_ShapAmt, "ShapAmt", -16, "0.005"},
        {Fun_ShapAmt, "ShapAmt", 0, "0.005"},
        {Fun_ShapAmt, "ShapAmt", 1, "0.005"},
        {Fun_ShapAmt, "ShapAmt", 128, "0.005"},
        {Fun_ShapKt, "ShapKt", 5, "0.005x/key"},
        {Fun_ShapKt, "ShapKt", -128, "- 0.128x/key"},
        {Fun_ShapKt, "ShapKt", 1000, "0.1000x/key"},
        {Fun_ShapKt, "ShapKt", 0, "0.000x/key"},
        {Fun_ShapKt, "ShapKt", -5, "- 0.005x/key"},
        {Fun_ShapV, "ShapV", -1, "- 0.005"},
        {Fun_ShapV, "ShapV", 39, "0.195"},
        {Fun_ShapV, "ShapV", 40, "0.200"},
        {Fun_ShapV, "ShapV", 94, "0.980"},
        {Fun_ShapV, "ShapV", 125, "4.000"},
        {Fun_ShapV, "ShapV", 126, ""},
        {Fun_ShapV, "ShapV", -126, ""},
    };
    // EXPECT, not ASSERT, so one wrong row does not hide the rows after it.
    for (const auto& c : cases)
        EXPECT_EQ(c.formatter(c.value), QString::fromLatin1(c.text)) << c.name << " " << c.value;
}

TEST(ALg_DSPModule, NumbersIgnoreTheUsersLocale) {
    const QLocale before;
    // German writes the decimal separator as a comma, so a formatter that followed the default
    // locale would give 5,000 Oct here.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString width = Fun_BPW(150);
    const QString amount = Fun_ShapAmt(-128);
    // The default locale is process-wide, so it is put back before the checks and does not reach
    // later tests.
    QLocale::setDefault(before);
    EXPECT_EQ(width, QStringLiteral("5.000 Oct"));
    EXPECT_EQ(amount, QStringLiteral("0.79"));
}

namespace {

// Block 0 with the given codes in its catalogue rows.
struct Rows {
    const char* name = "";
    const char* unit = "";
    const char* fine = "";
    const char* offset = "";
    const char* pad = "";
    const char* track = "";
};

// Writes all six cells, the empty ones too, so nothing from the previous case stays in the block.
// The fields spread over three tables: name and unit go to DSPType, fine, offset and pad to
// DSPCnt, and track to DSPMod.
void load(int block, const Rows& r) {
    using namespace Alg_Fun_Module;
    DSPType[block][0] = QString::fromLatin1(r.name);
    DSPType[block][1] = QString::fromLatin1(r.unit);
    DSPCnt[block][0] = QString::fromLatin1(r.fine);
    DSPCnt[block][1] = QString::fromLatin1(r.offset);
    DSPCnt[block][2] = QString::fromLatin1(r.pad);
    DSPMod[block][0] = QString::fromLatin1(r.track);
}

struct LabelCase {
    Rows rows;
    // Selects the cell that supplies the code. In the cases below kind 0 reads unit, 1 reads fine,
    // 13 reads offset, 10 reads pad, and 2, 3, 5, 7 and 8 read track.
    int64_t kind;
    int64_t value;
    const char* text;
};

} // namespace

TEST(ALg_DSPModule, ParameterTextFollowsTheBlocksUnitCodes) {
    ScopedValue types(Alg_Fun_Module::DSPType);
    ScopedValue counts(Alg_Fun_Module::DSPCnt);
    ScopedValue mods(Alg_Fun_Module::DSPMod);
    // The stubs put a mark in front of the value, so kt1 or vt2 shows which family was asked and
    // with what value.
    LabelFamilies::Scoped key(LabelFamilies::kKeyTrack,
                              LabelStubs::Value([](int64_t v) { return QStringLiteral("kt%1").arg(v); }));
    LabelFamilies::Scoped vel(LabelFamilies::kVelTrack,
                              LabelStubs::Value([](int64_t v) { return QStringLiteral("vt%1").arg(v); }));
    // One code reads differently by kind: track db with value 5 is 5 dB under kinds 5, 7 and 8,
    // but 0.10 dB/key under kind 2, at 0.02 per step. Pad values are indexes: 3 gives 18 dB for
    // code 18 and 36 dB for code 36. The last four rows fill every cell but name, so their empty
    // text comes from the kind and not from a missing code.
    const LabelCase cases[] = {
        {{.unit = "st"}, 0, -12, "-12 ST"},
        {{.unit = "ct50"}, 0, 25, "25 ct"},
        {{.unit = "Frq"}, 0, 0, "C4 262 Hz"},
        {{.unit = "k-f"}, 0, 9, "A4 440 Hz"},
        {{.unit = "dbsa"}, 0, 7, "3.5 dB"},
        {{.unit = "%q"}, 0, 50, "50 %"},
        {{.unit = "db"}, 0, -3, "- 0.75 dB"},
        {{.unit = "dbg"}, 0, -6, "-6 dB"},
        {{.unit = "Pan"}, 0, -64, "-64"},
        {{.unit = "boct"}, 0, 150, "5.000 Oct"},
        {{.unit = "ctlpn"}, 0, 13, "27 ct"},
        {{.unit = "sha"}, 0, 127, "0.780"},
        {{.unit = "%b"}, 0, 127, "127"}, // known to the catalogue, no unit of its own
        {{.offset = "Hz"}, 13, 25, "2.5 Hz"},
        {{.offset = "Hz"}, 13, 7, "0.7 Hz"},
        {{.offset = "nu"}, 13, 5, "5"},
        {{.fine = "Tune"}, 1, -3, "-3 ct"},
        {{.fine = "Kstart"}, 1, -1, "G#9 BiP"},
        {{.fine = "dbg"}, 1, 4, "4"},
        {{.name = "Wrap", .track = "db"}, 3, 5, "* 3 Wrap5"},
        {{.track = "db"}, 5, 5, "5 dB"},
        {{.track = "db"}, 7, 5, "5 dB"},
        {{.track = "db"}, 8, 5, "5 dB"},
        {{.track = "db"}, 2, 5, "0.10 dB/key"},
        {{.track = "db6"}, 2, -3, "-0.06 dB/key"},
        {{.track = "db6"}, 2, 0, "0.00 dB/key"},
        {{.track = "%b"}, 2, 10, "0.50 %/key"},
        {{.track = "%x"}, 2, 0, "0.00 %/key"},
        {{.track = "%x"}, 3, 10, "10 %"},
        {{.track = "db3"}, 3, -3, "-1.5dB"},
        {{.track = "DB3"}, 5, -3, "-3 dB"},
        {{.track = "50co"}, 2, 25, "25 c/Oct"},
        {{.track = "50co"}, 3, 25, "25 ct"},
        {{.track = "ct"}, 2, 1, "kt1"},
        {{.track = "ct50"}, 8, 2, "vt2"},
        {{.track = "sh"}, 2, 5, "0.005x/key"},
        {{.track = "sh"}, 5, -1, "- 0.005"},
        {{.track = "boct"}, 2, -1, "-0.002 Oct/k"},
        {{.track = "boct"}, 3, 55, "1.00 Oct"},
        {{.track = "ctlpn"}, 2, -3, "-6 ct/key"},
        {{.track = "Pan"}, 7, -3, "-3"},
        {{.pad = "18"}, 10, 0, "0 dB"},
        {{.pad = "18"}, 10, 3, "18 dB"},
        {{.pad = "36"}, 10, 1, "12 dB"},
        {{.pad = "36"}, 10, 3, "36 dB"},
        {{}, 10, 1, ""},
        {{}, 0, 1, ""},
        {{}, 2, 1, ""},
        {{.unit = "st", .fine = "Tune", .offset = "Hz", .pad = "18", .track = "ct"}, 11, 1, ""},
        {{.unit = "st", .fine = "Tune", .offset = "Hz", .pad = "18", .track = "ct"}, 12, 1, ""},
        {{.unit = "st", .fine = "Tune", .offset = "Hz", .pad = "18", .track = "ct"}, 15, 1, ""},
        {{.unit = "st", .fine = "Tune", .offset = "Hz", .pad = "18", .track = "ct"}, 402, 1, ""},
    };
    for (const auto& c : cases) {
        load(0, c.rows);
        EXPECT_EQ(Let_AlgMod_Label(0, c.kind, c.value), QString::fromLatin1(c.text))
            << "kind " << c.kind << " value " << c.value;
    }
}

// Kinds 4, 6 and 9 take the value as a source number and ask the kModSource family, with channel 0
// and own as false. No row code takes part.
TEST(ALg_DSPModule, SourceKindsNameTheSourceWhateverTheRows) {
    ScopedValue types(Alg_Fun_Module::DSPType);
    LabelFamilies::Scoped names(LabelFamilies::kModSource,
                                LabelStubs::ModSource([](int64_t channel, int64_t source, bool own) {
                                    // All three arguments go into the text, so src 0/7/0 checks
                                    // channel, source and flag at once; the bool prints as 0.
                                    return QStringLiteral("src %1/%2/%3").arg(channel).arg(source).arg(own);
                                }));
    load(2, {});
    for (int kind : {4, 6, 9})
        EXPECT_EQ(Let_AlgMod_Label(2, kind, 7), QStringLiteral("src 0/7/0")) << kind;
    // With no function installed for the family, the label falls back to the bare number.
    LabelFamilies::Install(LabelFamilies::kModSource, nullptr);
    EXPECT_EQ(Let_AlgMod_Label(2, 4, 7), QStringLiteral("7"));
}

// Kind 14 treats the value as a function number and returns that function's name. The lookup must
// not overwrite the rows of the block being asked about, since its other labels still depend on
// them.
TEST(ALg_DSPModule, FunctionCaptionLeavesTheBlockRowsAlone) {
    ScopedValue diagram(Alg_Fun_Module::AlgCnt, std::make_shared<AlgControl>());
    ScopedValue types(Alg_Fun_Module::DSPType);
    ScopedValue counts(Alg_Fun_Module::DSPCnt);
    ScopedValue mods(Alg_Fun_Module::DSPMod);
    // Gives block 1 the rows of function 70, whose unit code reads as ST; the last check relies on
    // that.
    Alg_Fun_Module::ALGTSETCAPTION(1, 70);
    // Uses make_tuple and not std::tie, because references would compare the tables with
    // themselves and could not show a change.
    const auto before =
        std::make_tuple(Alg_Fun_Module::DSPType, Alg_Fun_Module::DSPCnt, Alg_Fun_Module::DSPMod);
    EXPECT_EQ(Let_AlgMod_Label(1, 14, 15), QStringLiteral("LOPASS"));
    EXPECT_EQ(Let_AlgMod_Label(1, 14, 127), QStringLiteral("NONE"));
    EXPECT_EQ(before,
              std::make_tuple(Alg_Fun_Module::DSPType, Alg_Fun_Module::DSPCnt, Alg_Fun_Module::DSPMod));
    EXPECT_EQ(Let_AlgMod_Label(1, 0, -12), QStringLiteral("-12 ST"));
}

TEST(ALg_DSPModule, MidiControllerSources) {
    // The ends of the two runs 1 to 45 and 64 to 95, and 100, which stands alone between 99 and
    // 101.
    for (int64_t s : {1, 45, 64, 95, 100})
        EXPECT_TRUE(isMIDIModControl(s)) << s;
    for (int64_t s : {0, 46, 63, 96, 99, 101, 127, -1})
        EXPECT_FALSE(isMIDIModControl(s)) << s;
}

// Sweeps 4 layouts, 2 input flags, 2 output flags and 128 functions, 2048 settings in all. A code
// that these settings put into a checked cell without Let_AlgMod_Label knowing it for that kind
// fails here.
TEST(ALg_DSPModule, EveryCodeTheCatalogueStoresReadsAsText) {
    ScopedValue diagram(Alg_Fun_Module::AlgCnt, std::make_shared<AlgControl>());
    ScopedValue types(Alg_Fun_Module::DSPType);
    ScopedValue counts(Alg_Fun_Module::DSPCnt);
    ScopedValue mods(Alg_Fun_Module::DSPMod);
    using namespace Alg_Fun_Module;
    for (int layoutCode : {0, 1, 3, 7})
        for (int ins = 0; ins <= 1; ++ins)
            for (int outs = 0; outs <= 1; ++outs)
                for (int64_t f = 0; f <= 127; ++f) {
                    // ALGTSETCAPTION takes only the slot and the function, so layout and flags
                    // have to be in AlgCnt before the call.
                    AlgCnt->AlgTypeNo = layoutCode;
                    AlgCnt->NoIns[0] = ins;
                    AlgCnt->NoOuts[0] = outs;
                    ALGTSETCAPTION(0, f);
                    for (int b = 0; b < SpanWidth(layoutCode, 0); ++b) {
                        // Pairs a kind with the cell it reads. The track cell appears under kinds
                        // 2, 3 and 5, because the wording of a code depends on the kind and one of
                        // them could lack it alone. The strings are references into the rows, so
                        // the rows must not be refilled until the inner loop ends.
                        const std::pair<int64_t, const QString&> cells[] = {
                            {0, DSPType[b][1]}, {1, DSPCnt[b][0]}, {13, DSPCnt[b][1]}, {10, DSPCnt[b][2]},
                            {2, DSPMod[b][0]},  {3, DSPMod[b][0]}, {5, DSPMod[b][0]}};
                        for (const auto& [kind, code] : cells)
                            if (!code.isEmpty()) {
                                EXPECT_FALSE(Let_AlgMod_Label(b, kind, 1).isEmpty())
                                    << "function " << f << " block " << b << " kind " << kind << " code "
                                    << code.toStdString();
                            }
                    }
                }
}

// Runs the labels with the real sources instead of stubs. Both InstallLabels calls come before the
// first label is read, as a family without a function gives no name.
TEST(ALg_DSPModule, InstalledSourcesNameControlSources) {
    ScopedValue labels(LabelFamilies::Table());
    ScopedValue types(Alg_Fun_Module::DSPType);
    ScopedValue mods(Alg_Fun_Module::DSPMod);
    NQ1_Labels_Module::InstallLabels();
    Modul_Module::InstallLabels();
    // Pitch tracking in cents through the program pages' labels.
    Alg_Fun_Module::DSPMod[0][0] = QStringLiteral("ct");
    // Under kind 2 the code ct reads per key, under kinds 3 and 5 as plain cents. The scale is not
    // linear: -1 is -5 ct/key, while 120 is 2400 and not 600.
    EXPECT_EQ(Let_AlgMod_Label(0, 2, 120), QStringLiteral("2400ct/key"));
    EXPECT_EQ(Let_AlgMod_Label(0, 2, -1), QStringLiteral("-5 ct/key"));
    EXPECT_EQ(Let_AlgMod_Label(0, 3, 123), QStringLiteral("7200 ct"));
    EXPECT_EQ(Let_AlgMod_Label(0, 5, -123), QStringLiteral("-7200 ct"));
    EXPECT_EQ(LabelFamilies::Text(LabelFamilies::kAsrMode, {0, 0, 0, 0}), QStringLiteral("Normal"));
    EXPECT_EQ(Let_AlgMod_Label(0, 4, 0), QStringLiteral("OFF"));
    EXPECT_EQ(Let_AlgMod_Label(0, 9, 1), QStringLiteral("Mod Wheel"));
    EXPECT_EQ(LabelFamilies::Text(LabelFamilies::kEffectModSource, {0, 0, 0, 2}), QStringLiteral("Breath"));
}
