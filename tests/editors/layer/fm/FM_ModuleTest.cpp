/*
 * Checks the texts and menus that FM_Module makes for FM values. The fixture puts a four-layer
 * program in edit slot 2 and makes its second layer current; one test then runs a table of format
 * codes, raw values and expected texts, the other compares menu captions and tags. The program
 * matters because the ratio text and the source layer menu depend on what it holds.
 */
#include "editors/layer/fm/FM_Module.h"

#include "state/Declaration_Module.h"
#include "model/FM_Class.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "params/Modul_Module.h"
#include "support/ScopedValue.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class FmTexts : public ::testing::Test {
protected:
    // The members are initialized before this body runs, so slot 2 is written only after the
    // scoped copy of the programs is in place.
    FmTexts() {
        auto p = std::make_shared<NQ1ProgClass>();
        p->ProgramLayerNo = 4;
        Program_Banks_Module::NQ1EDIT[2] = p;
    }
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    ScopedValue<int> channel{Declaration_Module::CUR_CHANNEL, 2};
    // An index from zero, so 1 is the layer shown as "Layer 2".
    ScopedValue<int> layer{Declaration_Module::CUR_LAYER, 1};
};

} // namespace

TEST_F(FmTexts, ValueTextsByFormatCode) {
    // The fine ratio of operator 2 on the current layer is 10.
    ASSERT_TRUE(
        Program_Banks_Module::NQ1EDIT[2]->L_FM[1]->FM_Value_set(1, FM_Class::fm_main_RatioFine(2), 10));
    struct Case {
        int kind;
        int value;
        const char* text;
    };
    // Some rows show a rule. Code 4 joins the value 1 to the stored fine ratio 10, giving "1.050".
    // Code 70 counts 0.02 a step: -125 gives -2.5. Code 106 starts at A-1 and changes octave at C,
    // so 3 is C0. Code 333 is 10^(value/100) Hz to four digits: 250 gives 316.2. Codes 108, 130,
    // 208 and 314 show the plain number past their last name.
    const Case cases[] = {
        {0, 42, "42"},
        {5, 32, "32"},
        {910, -7, "-7"},
        {317, 10, "10"},
        {2, 0, "Ratio"},
        {2, 7, "Fixed"},
        {3, 5, "0.50 Hz"},
        {3, -100, "-10.00 Hz"},
        {4, 1, "1.050"},
        {51, -96, "-96 dB"},
        {60, 0, "0 ct"},
        {60, 123, "7200 ct"},
        {70, 1, "0.02 dB/key"},
        {70, 50, "1 dB/key"},
        {70, -125, "-2.5 dB/key"},
        {71, -128, "-128 ST"},
        {101, 2, "Alt Input"},
        {106, 0, "A-1"},
        {106, 1, "A#-1"},
        {106, 3, "C0"},
        {106, 14, "B0"},
        {106, 60, "A4"},
        {106, 127, "E10"},
        {108, 3, "+Linear"},
        {108, 4, "4"},
        {130, 1, "Sawtooth"},
        {130, 3, "3"},
        {202, 0, "-100 ct"},
        {203, 2, "On"},
        {208, 4, "Sine"},
        {208, 5, "5"},
        {222, -1, "None"},
        {222, 0, "Layer 1"},
        {222, 31, "Layer 32"},
        {303, 0, "***-2 dB/key"},
        {303, 64, "***62 dB/key"},
        {304, 99, ""},
        {312, 1, "Reverse"},
        {313, 1, "+MIDI"},
        {314, 0, "1 DrmPan01"},
        {314, 8, "11 DrmPan03"},
        {314, 9, "9"},
        {315, 0, "Off"},
        {315, 3, "Vant3"},
        {333, 0, "1 Hz"},
        {333, 1, "1.023 Hz"},
        {333, 48, "3.02 Hz"},
        {333, 99, "9.772 Hz"},
        {333, 110, "12.59 Hz"},
        {333, 200, "100 Hz"},
        {333, 250, "316.2 Hz"},
        {333, 299, "977.2 Hz"},
        {333, 330, "1995 Hz"},
        {333, 399, "9772 Hz"},
        {355, 0, "-99"},
        {355, 198, "99"},
        {502, -100, "-100 ct"},
        {911, -1, "-1 dB"},
        {567, 0, "0 OFF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FM_Module::Let_Layer_Label_FM(2, 1, c.kind, c.value, 2), QString::fromUtf8(c.text))
            << c.kind << " " << c.value;
    // Thousandths of 10^(index/100): 0.31 gives 2.042. Indexes just outside 0..99 give 0.
    EXPECT_EQ(FM_Module::char_fm_fixed_freqs(31), 2042);
    EXPECT_EQ(FM_Module::char_fm_fixed_freqs(-1), 0);
    EXPECT_EQ(FM_Module::char_fm_fixed_freqs(100), 0);
    EXPECT_EQ(FM_Module::PFM_FreqRatioFine(0), "000");
}

TEST_F(FmTexts, MenusListTheValuesAsTheControlShowsThem) {
    const MenuTree wave = FM_Module::ValueMenu(130, 0, 2);
    // Both ends of the range count, so 0 to 2 makes three entries; the size is asserted before
    // entries are indexed.
    ASSERT_EQ(wave.entries.size(), 3u);
    EXPECT_EQ(wave.entries[2].caption, "Triangle");
    EXPECT_EQ(wave.tags(), (std::vector<int>{0, 1, 2}));
    const MenuTree keys = FM_Module::ValueMenu(106, 0, 127);
    ASSERT_EQ(keys.entries.size(), 128u);
    EXPECT_EQ(keys.entries.front().caption, "A-1");
    EXPECT_EQ(keys.entries.back().caption, "E10");
    // Four layers, layer 2 being edited: none and the three others.
    const MenuTree sources = FM_Module::SourceLayerMenu(-1);
    // Tags count layers from zero and captions from one. The current layer's tag 1 is left out, so
    // the third entry has tag 2 and reads "Layer 3".
    EXPECT_EQ(sources.tags(), (std::vector<int>{-1, 0, 2, 3}));
    EXPECT_EQ(sources.entries[0].caption, "None");
    EXPECT_EQ(sources.entries[2].caption, "Layer 3");
    // By code: the control sources, the source layers, the value list.
    EXPECT_FALSE(FM_Module::MenuFor(567, 0, 998).tags().empty());
    // The check above keeps two empty lists from passing as equal.
    EXPECT_EQ(FM_Module::MenuFor(567, 0, 998).tags(), Modul_Module::ModContolMenu(2, false).tags());
    EXPECT_EQ(FM_Module::MenuFor(222, -1, 31).tags(), sources.tags());
    EXPECT_EQ(FM_Module::MenuFor(2, 0, 1).tags(), (std::vector<int>{0, 1}));
    EXPECT_EQ(FM_Module::MenuFor(2, 0, 1).entries[1].caption, "Fixed");
    Program_Banks_Module::NQ1EDIT[2]->ProgramLayerNo = 1;
    // With one layer left, index 1 would lie outside the program; layer 0 is then the edited one,
    // so only "None" remains.
    Declaration_Module::CUR_LAYER = 0;
    EXPECT_EQ(FM_Module::SourceLayerMenu(-1).tags(), (std::vector<int>{-1}));
}
