/*
 * Checks how raw numbers become the texts a user reads, calling the static functions of RQ8_Module
 * directly with no window or instrument. A table pins single values under a format number, two
 * shorter lists pin the frequency and time scales, and the last test builds whole value menus. The
 * tests share no changing state, so their order does not matter.
 */
#include "editors/organ/RQ8_ModuleText.h"

#include <gtest/gtest.h>

namespace {

// An empty text is an expected result too: it stands for a value outside its format's list, such
// as 6 in format 7, or for a format without a rule, such as -1 or 27.
struct TextCase {
    int64_t format;
    int64_t value;
    const char* text;
};

// Values at the edges of each rule, where rounding, signs and blanks go wrong.
const TextCase kTexts[] = {
    {0, 91, "91"},
    {1, -1, "- 0.2 dB"},
    {1, 120, "24.0 dB"},
    {1, 0, "0.0 dB"},
    {2, 57, "440 Hz"},
    {3, -64, "-128 ST"},
    {4, 0, "-96 dB"},
    {4, 1, "-95 dB"},
    {4, 124, "-2 dB"},
    {4, 125, "0 dB"},
    {4, 126, "0 dB"},
    {4, 127, "0 dB"},
    {5, 5, "Type R"},
    {5, 6, ""},
    {6, 1, "Fast"},
    {7, 0, "Vib 1"},
    {7, 2, "Vib 3"},
    {7, 3, "Chr 1"},
    {7, 5, "Chr 3"},
    {7, 6, ""},
    {7, -1, ""},
    {8, -96, "-96 dB"},
    {9, 2, "Sostenuto"},
    {10, -12, "-12 ST"},
    {11, 1, "Tamm's"},
    {11, 2, "Ulf's"},
    {11, 3, "Orin's"},
    {12, 3, "Junky"},
    {13, 0, "Soft"},
    {14, 1, "High"},
    {15, 100, "100 %"},
    {16, -1, "-0.1 dB"},
    {16, 0, "0.0 dB"},
    {16, 240, "24.0 dB"},
    {16, -120, "-12.0 dB"},
    {17, 255, "5.08 s"},
    {18, 0, " None"},
    {18, 9, " DrawBar  9"},
    {19, 0, "0.0 dB"},
    {19, 1999, "999.5 dB"},
    {19, 2000, "1000 dB"},
    {19, -1, "-0.5 dB"},
    {19, -4, "-2 dB"},
    {20, 0, "0.005 s"},
    {20, 255, "1.280 s"},
    {21, 2, "Perc Hard"},
    {21, 3, ""},
    {22, 1, "LIVE"},
    {23, 1, "0 - 8"},
    {24, 192, "0 dB"},
    {24, 191, "-0.5 dB"},
    {24, 174, "-9.0 dB"},
    {24, 173, "-9.5 dB"},
    {24, 172, "-10.0 dB"},
    {24, 0, "-96.0 dB"},
    {24, 193, ""},
    {25, 3, ""},
    {26, 0, "OFF"},
    {26, -1, "ON"},
    {27, 0, ""},
    {-1, 0, ""},
};

TEST(OrganValueText, EachFormatReadsItsRuleAtTheEdges) {
    // EXPECT lets the remaining rows run after a mismatch, and the message names the row that
    // failed.
    for (const TextCase& c : kTexts)
        EXPECT_EQ(RQ8_Module::Let_RQ8_Label(5, c.format, c.value), QString::fromLatin1(c.text))
            << "format " << c.format << " value " << c.value;
}

TEST(OrganValueText, FrequencyAndDecayScales) {
    // Twelve steps double the frequency: 45, 57 and 69 read 220, 440 and 880 Hz. Outside 0 to 127
    // the text is "0 Hz", not an empty one.
    const std::pair<int64_t, const char*> frq[] = {
        {0, "16 Hz"},      {12, "33 Hz"},     {45, "220 Hz"},    {57, "440 Hz"}, {69, "880 Hz"},
        {115, "12544 Hz"}, {126, "23680 Hz"}, {127, "25088 Hz"}, {128, "0 Hz"},  {-1, "0 Hz"}};
    for (const auto& [v, text] : frq)
        EXPECT_EQ(RQ8_Module::RQ8_25088_Frq(v), text) << v;
    // Neighbouring values may share a text after rounding, as 1 and 2 do.
    const std::pair<int64_t, const char*> times[] = {
        {0, "0.01 s"}, {1, "0.02 s"}, {2, "0.02 s"}, {3, "0.04 s"}, {255, "5.08 s"}};
    for (const auto& [v, text] : times)
        EXPECT_EQ(RQ8_Module::RQ8_01_510s(v), text) << v;
}

// The arguments are format, lowest and highest value, both ends included, so 0 to 1 gives two
// rows.
TEST(OrganValueMenu, ListsEveryValueAndDrawbarsAsTheyShow) {
    const auto speed = RQ8_Module::RQ8MenuItems(6, 0, 1);
    // ASSERT stops here on a wrong size, since the indexing below would run past the end.
    ASSERT_EQ(speed.size(), 2u);
    EXPECT_EQ(speed[0].text, "Slow");
    EXPECT_EQ(speed[1].text, "Fast");
    EXPECT_EQ(speed[1].value, 1);
    // A value without text keeps its row, so the positions stay the values.
    const auto leak = RQ8_Module::RQ8MenuItems(5, 0, 6);
    ASSERT_EQ(leak.size(), 7u);
    EXPECT_TRUE(leak[6].text.isEmpty());
    // Drawbars read max - value instead of nine empty rows.
    const auto bar = RQ8_Module::RQ8MenuItems(25, 0, 8);
    ASSERT_EQ(bar.size(), 9u);
    // Only the text is reversed: row 0 reads 8 - 0 = 8 and row 8 reads 0, yet row 8 still carries
    // value 8.
    EXPECT_EQ(bar[0].text, "8");
    EXPECT_EQ(bar[8].text, "0");
    EXPECT_EQ(bar[8].value, 8);
    // A lowest value above the highest gives an empty menu.
    EXPECT_TRUE(RQ8_Module::RQ8MenuItems(6, 1, 0).empty());
}

} // namespace
