/*
 * Checks the special handling of some effect modulation values. The display and unit type of a
 * parameter choose a depth code and an adjust code; such a code then decides which number is sent
 * for a control value and, for some codes, which text is shown. The tests follow that chain from
 * codes to sent numbers to texts.
 */
#include "params/FXM_Exceptions_Module.h"

#include "params/FX_Fun_Module.h"
#include "params/FX_Module.h"

#include <gtest/gtest.h>

using namespace FXM_Exceptions_Module;

TEST(FXM_Exceptions_Module, CodesNeedBothTypesOfTheirRow) {
    const std::tuple<int64_t, int64_t, int64_t, int64_t> cases[] = {
        // display, unit, depth code, adjust code
        {0, 7, 1030, 0}, {0, 8, 1030, 0}, {90, 26, 1020, 1010}, {47, 2, 1040, 1011}, {49, 0, 1051, 1050},
        {2, 2, 822, 22}, {90, 25, 0, 0},  {2, 3, 0, 0},         {0, 0, 0, 0},        {47, 19, 0, 0},
    };
    for (const auto& [display, unit, depth, adjust] : cases) {
        // The last three arguments are the same for all rows, so only the two types can make the
        // difference: 90 with 26 has codes, 90 with 25 has none.
        EXPECT_EQ(FXMOD_Exceptions_Depth(display, unit, -127, 127, 5), depth) << display << "/" << unit;
        EXPECT_EQ(FXMOD_Exceptions_Adjust(display, unit, -127, 127, 5), adjust) << display << "/" << unit;
    }
}

TEST(FXM_Exceptions_Module, NumbersSentForExceptionValues) {
    // Code 1020 sends beats times 100 plus twelfths: 59 is 4 beats and 11/12, so 411, and from 60
    // on a step is 2/12, so 61 gives 502. Code 1010 does the same in 24ths. Code 1040 widens its
    // steps from 1 to 2, 5, 10, 20 and 25: 55 gives 30 + 25 * 2 = 80. Code 1050 sends five times
    // the value, but from -127 to -97 ten times the value plus 480, so -127 gives -790. Values
    // past the end of a table and unknown codes give 0.
    const std::tuple<int64_t, int64_t, int64_t> cases[] = {
        {1030, 5, 10},      {1030, -5, -10},   {822, -7, -7},     {1051, 9, 9},      {1020, 11, 11},
        {1020, 12, 100},    {1020, 13, 101},   {1020, 59, 411},   {1020, 60, 500},   {1020, 61, 502},
        {1020, 65, 510},    {1020, 66, 600},   {1020, 77, 710},   {1020, 78, 800},   {1020, 79, 0},
        {1020, -5, -5},     {1010, 23, 23},    {1010, 24, 100},   {1010, 25, 101},   {1010, 119, 423},
        {1010, 120, 500},   {1010, 121, 502},  {1010, 131, 522},  {1010, 132, 600},  {1010, 156, 800},
        {1010, 157, 0},     {1010, -5, -5},    {1040, 30, 30},    {1040, 31, 32},    {1040, 55, 80},
        {1040, 56, 85},     {1040, 79, 200},   {1040, 80, 210},   {1040, 99, 400},   {1040, 100, 420},
        {1040, 119, 800},   {1040, 120, 825},  {1040, 127, 1000}, {1040, 199, 2800}, {1040, 200, 0},
        {1040, -5, -5},     {1011, 31, 32},    {1011, 199, 2800}, {1050, -128, 0},   {1050, -129, -645},
        {1050, -127, -790}, {1050, -97, -490}, {1050, -96, -480}, {1050, 20, 100},   {1050, 127, 635},
        {22, -13, 0},       {22, -12, 8},      {22, 0, 17},       {22, 3, 21},       {22, 18, 49},
        {22, 19, 50},       {22, 20, 52},      {22, 30, 92},      {22, 57, 440},     {22, 72, 1047},
        {22, 105, 7040},    {22, 106, 7459},   {22, 127, 7459},   {22, 128, 0},      {7, 5, 0},
    };
    for (const auto& [code, value, sent] : cases)
        EXPECT_EQ(Exception_Value_FXM(code, value), sent) << code << " " << value;
}

TEST(FXM_Exceptions_Module, PitchAdjustNamesTheFrequencyTheParameterShows) {
    // The two functions count from different origins: -12 here pairs with index 0 there, and 105
    // with index 117.
    for (int64_t v = -12; v <= 105; ++v)
        EXPECT_EQ(QString::number(z_Adjust_8Hz(v)) + QStringLiteral(" Hz"),
                  FX_Fun_Module::FXF_25088HZ(v + 12))
            << v;
}

TEST(FXM_Exceptions_Module, TempoDelayTexts) {
    // The step grows with the index: 1/24 up to 120, 2/24 up to 168, 4/24 up to 228, then 12/24 up
    // to 254. So 167 is 5 + 47 * 2/24, or 8 22/24. Fractions are not reduced, and indexes outside
    // the table give an empty text.
    const std::pair<int64_t, const char*> beats24[] = {
        {0, "0 bts"},
        {1, "1/24 bts"},
        {23, "23/24 bts"},
        {24, "1 bts"},
        {25, "1 1/24 bts"},
        {48, "2 bts"},
        {61, "2 13/24 bts"},
        {119, "4 23/24 bts"},
        {120, "5 bts"},
        {121, "5 2/24 bts"},
        {122, "5 4/24 bts"},
        {132, "6 bts"},
        {167, "8 22/24 bts"},
        {168, "9 bts"},
        {169, "9 4/24 bts"},
        {173, "9 20/24 bts"},
        {174, "10 bts"},
        {175, "10 4/24 bts"},
        {176, "10 8/24 bts"},
        {227, "18 20/24 bts"},
        {228, "19 bts"},
        {229, "19 12/24 bts"},
        {253, "31 12/24 bts"},
        {254, "32 bts"},
        {255, ""},
        {-1, ""},
    };
    for (const auto& [index, text] : beats24)
        EXPECT_EQ(FXF_DlyTime(index), QString::fromLatin1(text)) << index;
    const std::pair<int64_t, const char*> beats12[] = {
        {0, "0 bts"},  {1, "1/12 bts"},     {11, "11/12 bts"}, {12, "1 bts"},      {13, "1 1/12 bts"},
        {36, "3 bts"}, {59, "4 11/12 bts"}, {60, "5 bts"},     {61, "5 2/12 bts"}, {65, "5 10/12 bts"},
        {66, "6 bts"}, {77, "7 10/12 bts"}, {78, "8 bts"},     {79, ""},           {-1, ""},
    };
    for (const auto& [index, text] : beats12)
        EXPECT_EQ(FXF_DlyTime_X(index), QString::fromLatin1(text)) << index;
}

TEST(FXM_Exceptions_Module, DepthTextWithExceptionCodes) {
    // Code 1030 doubles the value before it is formatted, so 25 reads "50%". Code 1051 writes dB
    // whatever the types are.
    const std::tuple<int64_t, int64_t, int64_t, int64_t, const char*> cases[] = {
        {1020, 90, 26, 13, "1 1/12 bts"},
        {1020, 90, 25, 13, ""},
        {1030, 0, 0, 7, "14"},
        {1030, 0, 7, 25, "50%"},
        {1030, 0, 8, 25, "50% Wet"},
        {1030, 15, 0, -5, "-1.0"},
        {1051, 0, 0, 5, "5 dB"},
        {1051, 127, 3, -6, "-6 dB"},
        {1051, 49, 0, 0, "0 dB"},
        {822, 2, 2, -13, "-27 ct"},
        {822, 5, 0, 82, "5400 ct"},
        {1040, 47, 2, 127, "10.00 Hz"},
        {1010, 90, 26, 25, "1 1/24 bts"},
        {0, 49, 0, -128, "OFF"},
        {1020, 5, 0, 1, ""},
        {1030, 127, 0, 1, ""},
    };
    for (const auto& [code, display, unit, value, text] : cases)
        EXPECT_EQ(Let_FX_VALUELAB_X(code, display, unit, value), QString::fromLatin1(text))
            << code << " " << display << "/" << unit << " " << value;
    // Codes that change no text give the plain value text for every value.
    for (int64_t code : {1040, 1010, 1011, 1050, 22, 7})
        for (int64_t v = -130; v <= 130; ++v)
            ASSERT_EQ(Let_FX_VALUELAB_X(code, 47, 2, v), FX_Module::Let_FX_VALUELAB(47, 2, v))
                << code << " " << v;
}
