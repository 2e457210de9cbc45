#include "model/FM_Class.h"

#include "model/FmFields.h"

#include <gtest/gtest.h>

// How each kind of field is stored, with no control built: the bytes a
// value leaves and what reads back.
TEST(FmStorage, ValuesTakeTheFormOfTheirRow) {
    struct Case {
        const char* what;
        int64_t id;
        int64_t value;
        std::vector<std::pair<int64_t, int>> bytes; // offset, byte
    };
    const Case cases[] = {
        {"detune -7 kept as 0", FM_Class::fm_oper_02_Detune(0), -7, {{219, 0}}},
        {"detune 7 kept as 14", FM_Class::fm_oper_02_Detune(3), 7, {{603, 14}}},
        {"level depth -1", FM_Class::fm_oper_12_Level_Depth(0), -1, {{299, 255}}},
        {"transpose -128", 27, -128, {{27, 128}}},
        {"layer detune -100", 167, -100, {{167, 156}}},
        {"freq source 1 leaves freq depth alone",
         FM_Class::fm_oper_17_Freq_Source1(0),
         200,
         {{292, 200}, {293, 0}}},
        {"ratio frequency one byte", FM_Class::fm_main_Freq_ms(1), 63, {{334, 0}, {335, 63}}},
        {"operator 5 waveform", FM_Class::fm_oper_00_WaveForm(5), 2, {{947, 2}}},
        {"pan", FM_Class::fm_out_00_Pan(), 198, {{1050, 198}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FM_Class fm;
        ASSERT_TRUE(fm.FM_Value_set(2, c.id, c.value));
        for (auto [offset, byte] : c.bytes)
            EXPECT_EQ(fm.Block(2).byteAt(offset), byte) << offset;
        EXPECT_EQ(fm.FM_Value_get(2, c.id), c.value);
        // The other layers' blocks stay as they were.
        EXPECT_EQ(fm.Block(1), MemoryBlock(FM_Class::kBlockSize));
    }
    // Fixed mode: 16 bits with the high byte before the id.
    FM_Class fm;
    ASSERT_TRUE(fm.FM_Value_set(0, FM_Class::fm_main_Mode(0), 1));
    ASSERT_TRUE(fm.FM_Value_set(0, FM_Class::fm_main_Freq_ms(0), 399));
    EXPECT_EQ(fm.Block(0).byteAt(206), 1);
    EXPECT_EQ(fm.Block(0).byteAt(207), 143);
    EXPECT_EQ(fm.FM_Value_get(0, 207), 399);
    // The same bytes read in ratio mode on a layer whose operator is not fixed.
    EXPECT_FALSE(fm.FixedFrequency(1, 0));
}

// A fresh block reads zero in every field but the detunes; out-of-range
// values and unknown ids are refused and write nothing.
TEST(FmStorage, FreshBlocksAndRefusals) {
    FM_Class fm;
    for (int id : FmFields::Ids()) {
        const auto f = FmFields::Of(id);
        EXPECT_EQ(fm.FM_Value_get(4, id), f->storage == FmFields::Storage::Offset7 ? -7 : 0) << id;
    }
    const std::pair<int64_t, int64_t> refused[] = {{219, 8},    {219, -8},  {11, 0},   {11, 33},
                                                   {299, -128}, {292, 256}, {207, 64}, {206, 1},
                                                   {1051, 256}, {1054, 0},  {-1, 0},   {2000, 0}};
    for (auto [id, value] : refused) {
        EXPECT_FALSE(fm.FM_Value_set(0, id, value)) << id << " " << value;
    }
    EXPECT_EQ(fm.Block(0), MemoryBlock(FM_Class::kBlockSize));
    EXPECT_FALSE(fm.FM_Value_set(8, 11, 5));
    EXPECT_EQ(fm.FM_Value_get(8, 11), 0);
}

// A received part replaces the block from 100 bytes on; ids beyond a short
// block read nothing and cannot be written.
TEST(FmStorage, ReceivedPartsReplaceTheBlock) {
    FM_Class fm;
    MemoryBlock part(100);
    part.setByte(11, 9);
    EXPECT_FALSE(fm.ApplyData(3, MemoryBlock(99)));
    EXPECT_FALSE(fm.Received(3));
    EXPECT_EQ(fm.Block(3).size(), FM_Class::kBlockSize);
    EXPECT_TRUE(fm.ApplyData(3, part));
    EXPECT_TRUE(fm.Received(3));
    EXPECT_EQ(fm.Block(3).size(), 100);
    EXPECT_EQ(fm.FM_Value_get(3, 11), 9);
    EXPECT_EQ(fm.FM_Value_get(3, 1001), 0);
    EXPECT_FALSE(fm.FM_Value_set(3, 1001, 10));
    EXPECT_EQ(fm.Block(3).size(), 100);
    EXPECT_FALSE(fm.ApplyData(8, part));
    EXPECT_EQ(fm.Block(0), MemoryBlock(FM_Class::kBlockSize));
}

// The rows the controls will be built from: groups, flags and the frequency's two forms.
TEST(FmStorage, RowsCarryGroupFlagAndTheFrequencyForms) {
    struct Case {
        int id;
        int group;
        int flag;
        int param;
        int min;
        int max;
    };
    const Case cases[] = {
        {11, 399, 0, 5, 1, 32},       {331, 401, 0, 2, 0, 1},       {463, 402, 0, 4, 0, 63},
        {467, 402, 304, 304, 0, 199}, {507, 402, 3, 0, 0, 99},      {483, 402, 5, 0, 0, 99},
        {603, 503, 0, 910, -7, 7},    {549, 502, 0, 60, -127, 127}, {71, 601, 6, 0, 0, 99},
        {27, 600, 0, 71, -128, 127},  {1003, 700, 0, 303, 0, 127},  {1051, 701, 0, 567, 0, 255},
    };
    for (const Case& c : cases) {
        const auto f = FmFields::Of(c.id);
        ASSERT_TRUE(f) << c.id;
        EXPECT_EQ(std::tie(f->group, f->flag, f->param, f->min, f->max),
                  std::tie(c.group, c.flag, c.param, c.min, c.max))
            << c.id;
    }
    const FmFields::Field fixed = FmFields::InMode(*FmFields::Of(463), true);
    EXPECT_EQ(fixed.param, 333);
    EXPECT_EQ(fixed.max, 399);
    EXPECT_FALSE(FmFields::Of(206));
}
