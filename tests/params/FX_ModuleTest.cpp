/*
 * Checks how effect parameters are presented and how a chosen effect chain is passed on. A display
 * type and a unit type together turn a raw value into text, with an empty text where the pair has
 * no meaning. A chain choice is recorded in Cur_FXChain and put into the control that belongs to
 * its context. The last test installs the label functions and reaches the same formatting through
 * the shared tables that controls use.
 */
#include "params/FX_Module.h"

#include "state/Declaration_Module.h"
#include "params/ALg_DSPModule.h"
#include "params/FX_Fun_Module.h"
#include "support/ScopedValue.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <gtest/gtest.h>

#include <set>

using FX_Module::Let_FX_VALUELAB;

TEST(FX_Module, EffectValueTextByDisplayAndUnitType) {
    // The display type sets the scale and the unit type mostly the suffix, though the unit can
    // change the scale too: display 27 shows 5 as "10 ct" with unit 4 but as "5 ST" with unit 3.
    // Display 16 drops the sign that display 15 keeps. Note names follow value / 12 - 1 for the
    // octave, so 60 is "C4" and -12 is "C-2". Display 118 has names for 1 and 2 only.
    const std::tuple<int64_t, int64_t, int64_t, const char*> cases[] = {
        {5, 0, 1, ""},
        {0, 2, 1, ""},
        {0, 3, -2, "-2 ST"},
        {0, 25, 4, "4 samps"},
        {1, 25, 4, "4 samps"},
        {3, 0, 0, "0.010"},
        {3, 0, -5, "-0.015"},
        {4, 0, -1, "anti-q45"},
        {4, 0, 0, "0.00 ct"},
        {2, 2, -12, "8 Hz"},
        {2, 2, 57, "440 Hz"},
        {8, 7, 3, "1.5%"},
        {9, 25, 3, "30 Samps"},
        {10, 25, 3, "30 Samp"},
        {11, 2, -150, "-150.00 Hz"},
        {11, 11, 7, "7m"},
        {13, 25, 7, "1.4samps"},
        {14, 3, 7, "1.4 ST"},
        {14, 11, 5, "1 m"},
        {15, 0, 25, "2.5"},
        {15, 0, -25, "-2.5"},
        {16, 0, -25, "2.5"},
        {21, 5, 5, "2.0 mS"},
        {21, 5, -5, "-2.0 mS"},
        {22, 1, -3, "-1.5dB"},
        {27, 4, 5, "10 ct"},
        {27, 3, 5, "5 ST"},
        {27, 16, 60, "120 bpm"},
        {34, 35, 3, "12 Samps"},
        {35, 25, 3, "12 Samp"},
        {41, 19, 150, "1.5 X"},
        {43, 0, 60, "C4"},
        {43, 0, -1, ""}, // a negative key between two Cs has no name
        {43, 0, -12, "C-2"},
        {44, 0, 10, "1:2.0"},
        {45, 7, -100, "-10.0%"},
        {47, 2, -200, ""}, // a sign never stands alone
        {48, 19, 5, ""},
        {50, 0, 1, "IN"},
        {50, 0, 2, ""},
        {52, 19, 9, "x"},
        {55, 19, 50, "1x"},
        {72, 5, 5, "100 mS"},
        {73, 5, 5, "100 mS"},
        {75, 19, 25, "1.00 x"},
        {79, 15, 10, "2.0 dB/s"},
        {79, 15, -10, "-2.0 dB/s"},
        {90, 26, 61, "2 13/24 bts"},
        {99, 0, 8, "Chamber "},
        {100, 0, 8, "Chamber "},
        {118, 0, 0, ""},
        {118, 0, 1, "SLOW"},
        {118, 0, 2, "FAST"},
        {118, 0, 3, ""},
        {122, 9, 90, "90 deg"},
        {126, 0, 2, "HIGH"},
        {127, 0, 0, ""},
    };
    for (const auto& [display, unit, value, text] : cases)
        EXPECT_EQ(Let_FX_VALUELAB(display, unit, value), QString::fromLatin1(text))
            << display << "/" << unit << " " << value;
}

TEST(FX_Module, EveryListedDisplayTypeHasARow) {
    const std::set<int64_t> listed = {
        0,  1,  2,  3,   4,   6,   8,   9,   10,  11,  12,  13,  14,  15,  16,  19,  21,  22, 23,
        24, 25, 26, 27,  28,  34,  35,  36,  41,  42,  43,  44,  45,  46,  47,  48,  49,  50, 51,
        52, 53, 54, 55,  58,  59,  60,  61,  62,  64,  65,  66,  67,  68,  69,  70,  72,  73, 75,
        76, 77, 78, 79,  80,  81,  84,  85,  86,  87,  88,  89,  90,  91,  92,  93,  94,  95, 96,
        97, 98, 99, 100, 101, 103, 104, 111, 113, 114, 116, 118, 119, 122, 123, 124, 125, 126};
    // A set drops duplicates silently, so the count catches a number typed twice or lost from the
    // list.
    EXPECT_EQ(listed.size(), 94u);
    // Each listed type reads some value of some unit type; the others never do.
    for (int64_t display = -1; display <= 130; ++display) {
        bool any = false;
        // The search stops at the first unit that gives a text. Three values are tried because
        // some displays are blank at 0, as 118 is.
        for (int64_t unit = 0; unit <= 40 && !any; ++unit)
            for (int64_t value : {0, 1, 2})
                any = any || !Let_FX_VALUELAB(display, unit, value).isEmpty();
        EXPECT_EQ(any, listed.count(display) == 1) << display;
    }
}

namespace {

// Records what a chain choice puts into it.
class RecordingControl : public VtXVirPRGCont {
public:
    std::vector<std::array<int64_t, 3>> puts;
    // Does not call the base version, so a put is only noted, in call order, and has no other
    // effect.
    void PutValue(int64_t a, int64_t b, int64_t value) override { puts.push_back({a, b, value}); }
};

} // namespace

TEST(FX_Module, ChosenChainGoesToItsContextsControl) {
    ScopedValue current(Declaration_Module::Cur_FXChain);
    RecordingControl layer277, common84, common96, common108, multi3162, multi3164, master3162, master3164,
        master89, master509;
    // The pages hold plain pointers to the local controls above. Each is sized to hold its highest
    // index, and entries without a control stay null.
    std::vector<VtXVirPRGCont*> layerPage(1001, nullptr), commonPage(501, nullptr), multiPage(4001, nullptr),
        masterPage(4001, nullptr);
    layerPage[277] = &layer277;
    commonPage[84] = &common84;
    commonPage[96] = &common96;
    commonPage[108] = &common108;
    multiPage[3162] = &multi3162;
    multiPage[3164] = &multi3164;
    masterPage[3162] = &master3162;
    masterPage[3164] = &master3164;
    masterPage[89] = &master89;
    masterPage[509] = &master509;
    const FX_Module::ChainControls controls{layerPage, commonPage, multiPage, masterPage};
    // Each row is a context, the control it must reach and the three arguments expected there. The
    // call passes 3 and 2: context 504 hands on both, 501 to 503 only the 3, and the remaining
    // ones neither.
    const std::tuple<int64_t, RecordingControl*, std::array<int64_t, 3>> cases[] = {
        {504, &layer277, {3, 2, 300}},   {503, &common84, {3, 0, 300}},   {501, &common96, {3, 0, 300}},
        {502, &common108, {3, 0, 300}},  {601, &multi3162, {0, 0, 300}},  {602, &multi3164, {0, 0, 300}},
        {701, &master3162, {0, 0, 300}}, {702, &master3164, {0, 0, 300}}, {34, &master89, {0, 0, 300}},
        {777, &master509, {0, 0, 300}},
    };
    for (const auto& [context, control, put] : cases) {
        // Reset for each row, so that 300 afterwards can only come from this call.
        Declaration_Module::Cur_FXChain = 0;
        FX_Module::SelectChain(context, 3, 2, 300, controls);
        EXPECT_EQ(Declaration_Module::Cur_FXChain, 300) << context;
        // Each control appears in one row only, so a second entry would mean that another context
        // reached it as well.
        ASSERT_EQ(control->puts.size(), 1u) << context;
        EXPECT_EQ(control->puts.front(), put) << context;
    }
    // An unknown context, or a missing control, records the chain and nothing else.
    FX_Module::SelectChain(0, 3, 2, 301, controls);
    EXPECT_EQ(Declaration_Module::Cur_FXChain, 301);
    // Default controls have no pages to look in, so this covers a known context whose control is
    // absent.
    FX_Module::SelectChain(504, 3, 2, 302, FX_Module::ChainControls{});
    EXPECT_EQ(Declaration_Module::Cur_FXChain, 302);
    EXPECT_EQ(layer277.puts.size(), 1u);
}

TEST(FX_Module, ParameterControlsShowEffectTextsOnceInstalled) {
    namespace L = LabelFamilies;
    // Installing writes into tables shared by the whole process, so both are saved before the
    // calls.
    ScopedValue labels(L::Table());
    ScopedValue catalogue(VtxOwners::EffectCatalogue);
    FX_Module::InstallLabels();
    ALg_DSPModule::InstallLabels();
    const auto& l = VtxOwners::EffectCatalogue;
    // ASSERT rather than EXPECT, because the lines below call through these entries.
    ASSERT_TRUE(L::Has(L::kEffectRack) && L::Has(L::kEffectFunctions) && l.FXMOD_Exceptions_Depth &&
                l.FXMOD_Exceptions_Adjust && L::Has(L::kBlock));
    L::Query rack{0, 0, 0, 3};
    rack.display = 8;
    rack.unit = 7;
    EXPECT_EQ(L::Text(L::kEffectRack, rack), QStringLiteral("1.5%"));
    // The value 25 carries exception code 1030, which doubles it, hence "50%". The rack query
    // above has no exception and formats its 3 directly.
    L::Query mod{0, 0, 505, 25};
    mod.unit = 7;
    mod.exception = 1030;
    EXPECT_EQ(L::Text(L::kEffectFunctions, mod), QStringLiteral("50%"));
    EXPECT_EQ(l.FXMOD_Exceptions_Depth(90, 26, 0, 0, 0), 1020);
    EXPECT_EQ(l.FXMOD_Exceptions_Adjust(90, 26, 0, 0, 0), 1010);
    // A modulation depth cell asks for its code through the installed rule.
    VtXVirPRGCont depth;
    depth.Param = 505;
    depth.Display_Type = 47;
    depth.Unit_type = 2;
    EXPECT_EQ(depth.FXM_Exceptions(), 1040);
}
