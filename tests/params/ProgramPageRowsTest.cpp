/*
 * Compares the layer and common row tables with hand-written samples, then checks rules that span
 * whole tables. Samples are matched by slot number rather than by position, so the order of the
 * rows is free. The last test walks the mode runs, which give a range of slots one group number
 * for standard mode and another for organ mode.
 */
#include "params/ProgramPageRows.h"

#include <gtest/gtest.h>

#include <set>

using namespace ProgramPageRows;

namespace {

// One sampled row, with its fields in the order the sample tables below list them. The slot is
// both the search key and the expected xIndex.
struct Expected {
    int slot;
    const char* caption;
    int min, max, group;
    int left, top, width, height;
    bool visible;
    int cntType;
};

// Returns the first row with the slot, or null. A second row with the same slot would go unnoticed
// here, which is why the layer test checks uniqueness separately.
const Row* find(std::span<const Row> rows, int slot) {
    for (const Row& r : rows)
        if (r.index == slot)
            return &r;
    return nullptr;
}

void ExpectRows(std::span<const Row> rows, std::span<const Expected> expected) {
    for (const Expected& e : expected) {
        const Row* r = find(rows, e.slot);
        // ASSERT leaves only this helper: the samples after a missing row are skipped, but the
        // calling test goes on. It also keeps the null pointer from being dereferenced below.
        ASSERT_NE(r, nullptr) << e.slot;
        // Compares the characters, since comparing the two pointers would not test the text.
        EXPECT_STREQ(r->caption, e.caption) << e.slot;
        EXPECT_EQ(r->xIndex, e.slot);
        EXPECT_EQ(r->min, e.min) << e.slot;
        EXPECT_EQ(r->max, e.max) << e.slot;
        EXPECT_EQ(r->group, e.group) << e.slot;
        EXPECT_EQ(r->left, e.left) << e.slot;
        EXPECT_EQ(r->top, e.top) << e.slot;
        EXPECT_EQ(r->width, e.width) << e.slot;
        EXPECT_EQ(r->height, e.height) << e.slot;
        EXPECT_EQ(r->visible, e.visible) << e.slot;
        EXPECT_EQ(r->cntType, e.cntType) << e.slot;
    }
}

} // namespace

TEST(ProgramPageRows, LayerRowsAsThePageDescribesThem) {
    static constexpr Expected kSample[] = {
        {300, "Alg ID", 1, 8191, 301, 64, 32, 134, 22, true, 0},
        {301, "Alt Input", 0, 32, 301, 64, 64, 134, 22, true, 0},
        {144, "", 0, 100, 331, 577, -61, 55, 18, true, 5},
        {10, "Hi Velocity", 0, 7, 377, 880, 5, 73, 32, true, 0},
        {107, "Key Zone Low", 0, 120, 375, 382, -52, 60, 13, false, 0},
        {28, "Attack 1", 0, 255, 327, 20, 36, 60, 80, true, 3},
        {34, "Release 3", 0, 255, 327, 440, 36, 60, 80, true, 3},
        {40, "", 0, 100, 329, 370, 118, 60, 80, true, 3},
        {41, "Mode", 0, 1, 333, 155, 9, 100, 22, true, 0},
        {42, "Loop", 0, 6, 325, 276, 9, 100, 22, true, 0},
        {43, "", 0, 31, 325, 386, 9, 50, 22, true, 0},
        {51, "", -100, 100, 339, 20, 118, 60, 80, true, 3},
        {57, "", -100, 100, 339, 440, 118, 60, 80, true, 3},
        {58, "Loop", 0, 6, 335, 276, 9, 100, 22, true, 0},
        // Envelope 3 alone names its levels, as the time above each.
        {67, "Attack 1", -100, 100, 345, 20, 118, 60, 80, true, 3},
        {70, "Decay 1", -100, 100, 345, 230, 118, 60, 80, true, 3},
        {73, "Release 3", -100, 100, 345, 440, 118, 60, 80, true, 3},
        {74, "Loop", 0, 6, 341, 276, 9, 93, 22, true, 0},
        {75, "", 0, 31, 341, 386, 9, 50, 22, true, 0},
    };
    ExpectRows(LayerRows(), kSample);
    // One row per slot: the amplitude envelope's seventh level is not a knob.
    std::set<int> seen; // not "slots": Qt keeps that word
    for (const Row& r : LayerRows()) {
        // insert reports false in second when the slot was already there, so a repeated slot fails
        // with its number.
        EXPECT_TRUE(seen.insert(r.index).second) << r.index;
        EXPECT_EQ(r.domainType, kLayer);
        EXPECT_EQ(r.table, ControlRows::Table::Layer) << r.index;
    }
    for (int slot : {28, 35, 44, 51, 60, 67, 75, 107})
        EXPECT_TRUE(seen.count(slot)) << slot;
    EXPECT_FALSE(seen.count(76));
}

TEST(ProgramPageRows, CommonRowsAsThePageDescribesThem) {
    static constexpr Expected kSample[] = {
        {8, "Song", 1, 8191, 110, -630, 8, 200, 35, false, 0},
        {38, "Portamento Rate", 0, 127, 110, 130, 72, 175, 17, false, 5},
        {40, "Drum Remap", 0, 2, 110, 556, 8, 80, 35, true, 0},
        {100, "Globals", 0, 1, 100, 30, 3, 70, 17, true, 1},
        {103, "Legato Play", 0, 1, 110, 230, 3, 80, 17, false, 1},
        {199, "Mono Sample XFade", 0, 1, 200, 130, 26, 130, 17, true, 1},
        {41, "6", -1, 127, 114, 172, 22, 40, 174, true, 4},
        {49, "28", -1, 127, 114, 572, 22, 40, 174, true, 4},
        {51, "Breath", -1, 127, 114, 91, 22, 50, 174, true, 4},
        {52, "Switch 2", 0, 1, 114, 28, 200, 71, 19, true, 1},
        {200, "VP", -1, 127, 125, 0, 0, 340, 36, false, 2},
        {300, "VP", -1, 127, 125, 0, 0, 340, 36, false, 2},
    };
    ExpectRows(CommonRows(), kSample);
    // Controller rows: "NONE" below 0, the caption's number as label format.
    EXPECT_EQ(find(CommonRows(), 42)->domain, 99);
    EXPECT_EQ(find(CommonRows(), 42)->param, 13);
    EXPECT_EQ(find(CommonRows(), 52)->domain, -1);
    EXPECT_EQ(find(CommonRows(), 250)->domainType, kControlMap);
    // Slot 300 is in the sample above, so the rows stop there without a gap being hidden.
    EXPECT_EQ(find(CommonRows(), 301), nullptr);
    for (const Row& r : CommonRows())
        EXPECT_EQ(r.table, ControlRows::Table::Common) << r.index;
    EXPECT_EQ(find(CommonRows(), 100)->group, CommonGlobalsRow().group);
}

TEST(ProgramPageRows, ModeGroupsCoverEachSharedRowOnce) {
    std::set<std::pair<int, int>> seen;
    int common = 0;
    int layer = 0;
    for (const GroupRun& g : ModeGroups())
        for (int s = g.first; s <= g.last; ++s) {
            // Both ends of a run are included. The key pairs table and slot because the two tables
            // may use the same slot number.
            EXPECT_TRUE(seen.insert({int(g.table), s}).second) << s;
            (g.table == Table::Common ? common : layer)++;
        }
    // Each term is a number of slots, not of runs: the loop above counts once per slot, giving 30
    // common and 32 layer rows.
    EXPECT_EQ(common, 14 + 5 + 6 + 5);
    EXPECT_EQ(layer, 12 + 10 + 10);
    // Finds the run holding the slot and picks its group for the mode. An uncovered slot gives 0,
    // which matches none of the groups expected below.
    const auto groupOf = [](Table t, int slot, bool organ) {
        for (const GroupRun& g : ModeGroups())
            if (g.table == t && slot >= g.first && slot <= g.last)
                return organ ? g.organ : g.standard;
        return 0;
    };
    EXPECT_EQ(groupOf(Table::Common, 63, false), 118);
    EXPECT_EQ(groupOf(Table::Common, 63, true), 116);
    // Slots 62 and 63 are neighbours in different runs: organ mode gives 115 for one and 116 for
    // the other, so this pins the boundary between them.
    EXPECT_EQ(groupOf(Table::Common, 62, true), 115);
    EXPECT_EQ(groupOf(Table::Common, 187, true), 121);
    EXPECT_EQ(groupOf(Table::Layer, 94, false), 321);
    EXPECT_EQ(groupOf(Table::Layer, 92, true), 311);
    EXPECT_EQ(groupOf(Table::Layer, 105, true), 361);
}
