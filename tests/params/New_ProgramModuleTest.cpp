#include "params/New_ProgramModule.h"

#include "app/Declaration_Module.h"
#include "platform/MemoryBlock.h"
#include "support/ScopedValue.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <stdexcept>
#include <vector>

using namespace New_ProgramModule;

namespace {

// Starts every test from empty caches and puts the module state back after it.
class ProgramPageCacheTest : public ::testing::Test {
protected:
    ScopedValue<ProgramPageCache> cache{Cache, ProgramPageCache()};
    ScopedValue<std::array<bool, 16>> modes{Declaration_Module::RQ8_MODE};
};

MemoryBlock Segment(std::initializer_list<std::pair<int, int>> bytes, int size = 92) {
    MemoryBlock s(size);
    for (const auto& [n, b] : bytes)
        s.setByte(n, b);
    return s;
}

} // namespace

TEST_F(ProgramPageCacheTest, LimitsHoldTheDescribedRangesBeforeAnyValueArrives) {
    for (int layer : {0, 31, 32}) {
        EXPECT_EQ(Cache.layMin2(5, layer), -128) << layer;
        EXPECT_EQ(Cache.layMax2(5, layer), 127) << layer;
        EXPECT_EQ(Cache.layMin218(5, layer), 0) << layer;
        EXPECT_EQ(Cache.layMax218(5, layer), 127) << layer;
        EXPECT_EQ(Cache.layMax278(5, layer), 120) << layer;
        EXPECT_EQ(Cache.layMax279(5, layer), 120) << layer;
    }
    EXPECT_EQ(Cache.comMax86(15), 120);
    EXPECT_EQ(Cache.comMax87(0), 120);
    EXPECT_EQ(Cache.rq8Max8(7), 8);
}

TEST_F(ProgramPageCacheTest, OutsideTheArraysThrowsAndStoresNothing) {
    const ProgramPageCache before = Cache;
    EXPECT_THROW(PRG_LAY_SET(16, 0, 7, 1), std::out_of_range);
    EXPECT_THROW(PRG_LAY_SET(0, 33, 7, 1), std::out_of_range);
    EXPECT_THROW(PRG_LAY(0, 0, 1001), std::out_of_range);
    EXPECT_THROW(PRG_COM(-1, 0), std::out_of_range);
    EXPECT_THROW(PRG_RQ8(0, 1001), std::out_of_range);
    EXPECT_TRUE(Cache == before);
}

TEST_F(ProgramPageCacheTest, TimbreShiftSetsTransposeAndCoarseRanges) {
    struct Case {
        bool organ;
        int64_t shift;
        int64_t coarseBefore;
        int64_t min2, max2, min218, max218, coarseAfter;
    };
    const Case cases[] = {
        {false, 10, 120, -138, 117, -138, 117, 117}, {false, -60, -100, -68, 187, -68, 187, -68},
        {false, 60, 100, -188, 67, -188, 67, 67},    {false, 0, 127, -128, 127, -128, 127, 127},
        {true, 10, 120, -138, 117, -128, 127, 120},
    };
    for (const Case& c : cases) {
        Declaration_Module::RQ8_MODE[3] = c.organ;
        PRG_LAY(3, 4, 218) = c.coarseBefore;
        PRG_LAY_SET(3, 4, 7, c.shift);
        EXPECT_EQ(PRG_LAY(3, 4, 7), c.shift);
        EXPECT_EQ(Cache.layMin2(3, 4), c.min2) << c.shift;
        EXPECT_EQ(Cache.layMax2(3, 4), c.max2) << c.shift;
        EXPECT_EQ(Cache.layMin218(3, 4), c.min218) << c.shift;
        EXPECT_EQ(Cache.layMax218(3, 4), c.max218) << c.shift;
        EXPECT_EQ(PRG_LAY(3, 4, 218), c.coarseAfter) << c.shift;
    }
    // Only that channel and layer.
    EXPECT_EQ(Cache.layMin2(3, 5), -128);
}

TEST_F(ProgramPageCacheTest, LevelAndSendTypesFillTheirDependents) {
    PRG_LAY_SET(1, 2, 76, -12);
    EXPECT_EQ(PRG_LAY(1, 2, 76), -12);
    EXPECT_EQ(PRG_LAY(1, 2, 302), -12);

    struct Case {
        int parameter;
        int64_t value;
        int64_t max278, max279;
    };
    const Case cases[] = {{290, 1, 100, 120}, {290, 2, 100, 120}, {291, 1, 100, 100}, {290, 0, 120, 100}};
    for (const Case& c : cases) {
        PRG_LAY_SET(1, 2, c.parameter, c.value);
        EXPECT_EQ(PRG_LAY(1, 2, c.parameter), c.value);
        EXPECT_EQ(Cache.layMax278(1, 2), c.max278) << c.parameter << "=" << c.value;
        EXPECT_EQ(Cache.layMax279(1, 2), c.max279) << c.parameter << "=" << c.value;
    }
}

TEST_F(ProgramPageCacheTest, CommonSendUnitsAndOrganStepsSetTheirMaximum) {
    struct Case {
        int parameter;
        int64_t value;
        int64_t max86, max87;
    };
    const Case cases[] = {{176, 1, 100, 120}, {176, 2, 100, 120}, {177, 1, 100, 100}, {176, 0, 120, 100}};
    for (const Case& c : cases) {
        PRG_COM_SET(4, c.parameter, c.value);
        EXPECT_EQ(PRG_COM(4, c.parameter), c.value);
        EXPECT_EQ(Cache.comMax86(4), c.max86) << c.parameter << "=" << c.value;
        EXPECT_EQ(Cache.comMax87(4), c.max87) << c.parameter << "=" << c.value;
    }
    PRG_RQ8_SET(4, 8, 0);
    EXPECT_EQ(Cache.rq8Max8(4), 127);
    PRG_RQ8_SET(4, 8, 3);
    EXPECT_EQ(Cache.rq8Max8(4), 127);
    PRG_RQ8_SET(4, 8, 1);
    EXPECT_EQ(Cache.rq8Max8(4), 8);
}

TEST(DrawbarSteps, StepsAndControllerValues) {
    const std::pair<int64_t, int64_t> toValue[] = {{0, 0},   {1, 21},  {3, 49},  {6, 92},
                                                   {7, 107}, {8, 127}, {9, 127}, {-1, 127}};
    for (const auto& [step, value] : toValue)
        EXPECT_EQ(Drawbar_8_Value_Set(step), value) << step;
    const std::pair<int64_t, int64_t> toStep[] = {{13, 0},  {14, 1},  {83, 5},  {84, 6},  {99, 6},
                                                  {100, 7}, {113, 7}, {114, 8}, {127, 8}, {-5, 0}};
    for (const auto& [value, step] : toStep)
        EXPECT_EQ(Drawbar_8_Value_Get(value), step) << value;
    for (int64_t s = 0; s <= 8; ++s)
        EXPECT_EQ(Drawbar_8_Value_Get(Drawbar_8_Value_Set(s)), s);
}

TEST_F(ProgramPageCacheTest, ReceivedLayerFillsTheCacheAndItsLimits) {
    std::vector<int64_t> values(501);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = int64_t(i % 90) - 20;
    values[2] = 50;
    values[7] = 10;
    values[218] = 120; // stored after the timbre shift, as received
    values[290] = 1;
    values[76] = -7;
    PRG_LAY(2, 3, 77) = 555;
    PRG_LAY(2, 3, 295) = 556;
    PRG_LAY(2, 3, 400) = 557;

    APL_StdLayer(2, 3, values);
    for (int p : {0, 7, 43, 75, 76, 79, 88, 104, 107, 144, 210, 228, 277, 283, 300, 301, 320, 326})
        EXPECT_EQ(PRG_LAY(2, 3, p), values[size_t(p)]) << p;
    EXPECT_EQ(PRG_LAY(2, 3, 2), 50);
    EXPECT_EQ(PRG_LAY(2, 3, 218), 120);
    EXPECT_EQ(PRG_LAY(2, 3, 302), -7);
    EXPECT_EQ(PRG_LAY(2, 3, 77), 555);
    EXPECT_EQ(PRG_LAY(2, 3, 295), 556);
    EXPECT_EQ(PRG_LAY(2, 3, 400), 557);
    EXPECT_EQ(Cache.layMin2(2, 3), -138);
    EXPECT_EQ(Cache.layMax278(2, 3), 100);

    // An organ program's transpose is shown 40 lower.
    Declaration_Module::RQ8_MODE[2] = true;
    APL_StdLayer(2, 3, values);
    EXPECT_EQ(PRG_LAY(2, 3, 2), 10);

    // Too few values: refused, nothing stored.
    const ProgramPageCache before = Cache;
    APL_StdLayer(2, 3, std::span(values).first(200));
    EXPECT_TRUE(Cache == before);
}

TEST_F(ProgramPageCacheTest, ReceivedOrganSegmentFillsTheOrganCache) {
    APL_RQ8Layer(1, Segment({{8, 255},
                             {72, 127},
                             {73, 107},
                             {74, 92},
                             {75, 0},
                             {5, 255},
                             {9, 255},
                             {85, 244},
                             {28, 128},
                             {3, 200},
                             {12, 64},
                             {43, 255},
                             {70, 3},
                             {24, 250},
                             {87, 1},
                             {66, 9}}));
    const std::pair<int, int64_t> expected[] = {
        {8, 1},     {72, 0},  {73, 1},  {74, 2},   {75, 8}, {5, 0},   {9, 1},  {85, -12},
        {28, -128}, {3, 200}, {12, 64}, {43, 255}, {70, 3}, {24, -6}, {87, 1}, {66, 9},
    };
    for (const auto& [p, v] : expected)
        EXPECT_EQ(PRG_RQ8(1, p), v) << p;
    EXPECT_EQ(Cache.rq8Max8(1), 8);

    APL_RQ8Layer(1, Segment({{8, 0}, {72, 127}, {73, 0}, {74, 27}, {5, 0}, {9, 7}}));
    EXPECT_EQ(PRG_RQ8(1, 8), 0);
    EXPECT_EQ(PRG_RQ8(1, 72), 0);
    EXPECT_EQ(PRG_RQ8(1, 73), 127);
    EXPECT_EQ(PRG_RQ8(1, 74), 100);
    EXPECT_EQ(PRG_RQ8(1, 5), 1);
    EXPECT_EQ(PRG_RQ8(1, 9), 1); // a key-click byte other than 0 or 255 leaves the cached value
    EXPECT_EQ(Cache.rq8Max8(1), 127);

    APL_RQ8Layer(1, Segment({{8, 1}, {9, 0}}));
    EXPECT_EQ(PRG_RQ8(1, 8), 0);
    EXPECT_EQ(PRG_RQ8(1, 9), 0);
}

TEST_F(ProgramPageCacheTest, ShortOrganSegmentIsRefusedWhole) {
    PRG_RQ8(0, 28) = 5;
    const ProgramPageCache before = Cache;
    EXPECT_FALSE(APL_RQ8Layer(0, Segment({{28, 1}, {8, 255}}, 87)));
    EXPECT_FALSE(APL_RQ8Layer_VP(0, MemoryBlock(), [](int) { return std::optional<int64_t>(); }));
    EXPECT_TRUE(Cache == before);
    EXPECT_TRUE(APL_RQ8Layer(0, Segment({{28, 1}}, 88)));
    EXPECT_EQ(PRG_RQ8(0, 28), 1);
}

TEST_F(ProgramPageCacheTest, ControlMapDrivenOrganParametersComeFromTheirRows) {
    std::map<int, int64_t> rows = {{72, 49}, {73, -1}, {43, 63}, {44, 64}, {70, 100}, {12, 30}, {9, 127}};
    const auto driving = [&](int p) -> std::optional<int64_t> {
        const auto it = rows.find(p);
        return it == rows.end() ? std::nullopt : std::optional<int64_t>(it->second);
    };
    // The segment's bytes of the driven parameters are not used.
    const MemoryBlock steps =
        Segment({{8, 255}, {43, 255}, {44, 0}, {70, 1}, {12, 1}, {9, 0}, {74, 127}, {67, 4}});
    APL_RQ8Layer_VP(6, steps, driving);
    const std::pair<int, int64_t> expected[] = {{72, 3}, {73, 0},  {74, 0}, {43, 0}, {44, 1},
                                                {70, 4}, {12, 30}, {9, 1},  {67, 4}};
    for (const auto& [p, v] : expected)
        EXPECT_EQ(PRG_RQ8(6, p), v) << p;

    rows[70] = 127;
    APL_RQ8Layer_VP(6, Segment({{8, 0}}), driving);
    EXPECT_EQ(PRG_RQ8(6, 72), 49);
    EXPECT_EQ(PRG_RQ8(6, 73), -1);
    EXPECT_EQ(PRG_RQ8(6, 70), 5);
}
