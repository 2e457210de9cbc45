/*
 * Checks how ArpBlock reads an arpeggiator block into numbered values and step lanes and writes
 * changes back. Load gives nothing for a block that is too short, so its result is asserted before
 * the values are used. Store can change the size of the block, which moves the lanes, so a lane is
 * always addressed through LaneStart with the step count the block holds.
 */
#include "model/ArpBlock.h"

#include <gtest/gtest.h>

namespace {

// A step-sequencer block of n steps: note i = -i, velocity 100 + i, duration
// 10 + i, beat 1 + i; settings away from zero.
MemoryBlock StepBlock(int n) {
    // The size is 74 bytes plus 4 for each step, one per lane: 90 for 4 steps.
    MemoryBlock b(ArpBlock::SizeWithSteps(n));
    b.setByte(4, 36);   // key low
    b.setByte(5, 96);   // key high
    b.setByte(21, 244); // shift -12
    b.setUInt16BE(16, 12050);
    b.setByte(41, 1);
    b.setByte(51, n);
    for (int i = 0; i < n; ++i) {
        b.setByte(ArpBlock::LaneStart(n, ArpBlock::Note) + i, -i);
        b.setByte(ArpBlock::LaneStart(n, ArpBlock::Velocity) + i, 100 + i);
        b.setByte(ArpBlock::LaneStart(n, ArpBlock::Duration) + i, 10 + i);
        b.setByte(ArpBlock::LaneStart(n, ArpBlock::Beat) + i, 1 + i);
    }
    return b;
}

} // namespace

// Note and velocity bytes are signed, so 255 reads as -1 and 128 as -128, while duration 200 stays
// 200. The tempo is held in hundredths: 12050 gives 120 in value 17 and 50 in value 18. Value
// numbers do not follow the byte order: byte 4 is value 6, byte 5 is value 5.
TEST(ArpBlock, WorkedLoadsReadSignedBytesTempoAndSteps) {
    MemoryBlock b = StepBlock(4);
    b.setByte(ArpBlock::LaneStart(4, ArpBlock::Note), 255);
    b.setByte(ArpBlock::LaneStart(4, ArpBlock::Velocity) + 1, 128);
    b.setByte(ArpBlock::LaneStart(4, ArpBlock::Duration) + 2, 200);
    const auto l = ArpBlock::Load(b);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->values[6], 36);
    EXPECT_EQ(l->values[5], 96);
    EXPECT_EQ(l->values[12], -12);
    EXPECT_EQ(l->values[17], 120);
    EXPECT_EQ(l->values[18], 50);
    EXPECT_EQ(l->values[9], 1);
    EXPECT_EQ(l->values[10], 4);
    EXPECT_EQ(l->values[23], 0);
    ASSERT_TRUE(l->grid);
    EXPECT_EQ(l->steps, 4);
    EXPECT_EQ(l->lanes[0][0], -1);
    EXPECT_EQ(l->lanes[0][3], -3);
    EXPECT_EQ(l->lanes[1][1], -128);
    EXPECT_EQ(l->lanes[2][2], 200); // the grid clamps what it is given
    EXPECT_EQ(l->lanes[3][3], 4);

    MemoryBlock slow(74);
    slow.setUInt16BE(16, 1999);
    slow.setByte(41, 255);
    const auto s = ArpBlock::Load(slow);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->values[17], 19); // the system tempo
    EXPECT_EQ(s->values[18], 99);
    EXPECT_EQ(s->values[9], -1);
    EXPECT_FALSE(s->grid);
}

TEST(ArpBlock, BlocksTooShortForWhatTheyHoldAreRefusedWhole) {
    struct Case {
        const char* what;
        int size, mode, steps;
        bool loads;
    };
    // The limits are tested one byte apart. Mode 1 needs byte 51 for its step count, so 51 bytes,
    // 0 to 50, are refused; 48 steps need 74 + 4 * 48 = 266, so 265 are refused.
    const Case cases[] = {
        {"empty", 0, 0, 0, false},
        {"45 bytes", 45, 0, 0, false},
        {"46 bytes, classic", 46, 0, 0, true},
        {"mode 1, 51 bytes", 51, 1, 0, false},
        {"mode 1, 4 steps, one byte short", 74 + 15, 1, 4, false},
        {"mode 1, 4 steps", 74 + 16, 1, 4, true},
        {"mode 1, no steps", 74, 1, 0, true},
        {"mode 1, 48 steps, 265 bytes", 265, 1, 48, false},
    };
    for (const Case& c : cases) {
        MemoryBlock b(c.size);
        // The short cases end before these bytes, so they are written only where the block has
        // them.
        if (c.size > 41)
            b.setByte(41, c.mode);
        if (c.size > 51)
            b.setByte(51, c.steps);
        EXPECT_EQ(ArpBlock::Load(b).has_value(), c.loads) << c.what;
    }
}

TEST(ArpBlock, AStepCountAboveTheGridShowsOnlyTheGridsSteps) {
    const auto l = ArpBlock::Load(StepBlock(60));
    ASSERT_TRUE(l);
    EXPECT_EQ(l->steps, ArpBlock::kMaxSteps);
    // Read at the offsets of the 60 steps the block holds.
    EXPECT_EQ(l->lanes[3][47], 48);
}

TEST(ArpBlock, StoresReadBackAndShapingValuesReshapeTheBlock) {
    MemoryBlock b = StepBlock(4);
    // Values 17 and 18 share the tempo word, and each store must leave the other's part alone: 140
    // turns 12050 into 14050, then 5 turns that into 14005. Value 12 is signed, value 15 goes past
    // 127.
    const struct {
        int number;
        int64_t value;
    } settings[] = {{2, 50}, {12, -88}, {17, 140}, {18, 5}, {6, 0}, {15, 200}};
    for (const auto& s : settings) {
        ASSERT_TRUE(ArpBlock::Store(b, s.number, s.value)) << s.number;
        EXPECT_EQ(ArpBlock::Load(b)->values[size_t(s.number)], s.value) << s.number;
    }
    EXPECT_EQ(b.uint16BE(16), 14005);
    EXPECT_FALSE(ArpBlock::Store(b, 22, 5)); // the preset is no part of the block

    // Six steps: the four held keep their values in every lane, the block grows.
    ASSERT_TRUE(ArpBlock::Store(b, 10, 6));
    EXPECT_EQ(b.size(), ArpBlock::SizeWithSteps(6));
    auto l = ArpBlock::Load(b);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->steps, 6);
    EXPECT_EQ(l->lanes[0][3], -3);
    EXPECT_EQ(l->lanes[1][3], 103);
    EXPECT_EQ(l->lanes[3][3], 4);
    EXPECT_EQ(l->lanes[3][5], 0);
    ASSERT_TRUE(ArpBlock::StoreStep(b, ArpBlock::Beat, 5, 16));
    EXPECT_FALSE(ArpBlock::StoreStep(b, ArpBlock::Beat, 6, 16));

    // Classic mode: the fixed size; back to the sequencer, the steps come back empty.
    ASSERT_TRUE(ArpBlock::Store(b, 9, 0));
    EXPECT_EQ(b.size(), ArpBlock::kFixedSize);
    ASSERT_TRUE(ArpBlock::Store(b, 9, -1));
    EXPECT_EQ(b.byteAt(41), 255);
    ASSERT_TRUE(ArpBlock::Store(b, 9, 1));
    EXPECT_EQ(b.size(), ArpBlock::SizeWithSteps(6));
    EXPECT_EQ(ArpBlock::Load(b)->values[2], 50);
    EXPECT_EQ(ArpBlock::Load(b)->lanes[3][5], 0);
}
