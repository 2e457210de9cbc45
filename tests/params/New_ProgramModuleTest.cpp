#include "params/New_ProgramModule.h"

#include "state/Declaration_Module.h"
#include "editors/layer/Layer_Module.h"
#include "editors/organ/RQ8_Module.h"
#include "midi/ClockWin.h"
#include "midi/DumpReq_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/NRPN_Module.h"
#include "model/LayerIntClass.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "params/Alg_Fun_Module.h"
#include "params/LayerBoundsModule.h"
#include "ui/widgets/popups/MenuTree.h"
#include "params/ModToVP_module.h"
#include "params/Modul_Module.h"
#include "params/OrganHooks.h"
#include "params/ProgramPageRows.h"
#include "platform/MemoryBlock.h"
#include "support/DumpInstrument.h"
#include "support/MidiRig.h"
#include "support/OutboundRecorder.h"
#include "support/ProgramFixtures.h"
#include "support/ScopedCommand.h"
#include "support/ScopedValue.h"
#include "support/SentMidi.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <QCursor>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

using namespace New_ProgramModule;

namespace {

// What the start-up gives the tables from the layer and organ editors: their
// value menus and the organ's control-map rules.
struct EditorsBound {
    EditorsBound() { RQ8_Module::RegisterWithPageTables(); }
    ScopedValue<const OrganHooks::Table*> organ{OrganHooks::Registered};
    ScopedCommand<int64_t(int, int, int64_t, int64_t, QPoint)> layerMenu{Commands::Names::LayerValueMenu,
                                                                         &Layer_Module::PopMenuLayerPar};
};

// Starts every test from empty caches and puts the module state back after it.
class ProgramPageCacheTest : public ::testing::Test {
protected:
    EditorsBound editors;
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

// ---- the pages' tables, handlers and apply paths ----

namespace {

using TestSupport::OutboundRecorder;
using Sender = ModelOutbound::Sender;

// The three tables built, the handlers registered, an edit program with
// layers on channel 2 and the caches following the model.
class ProgramPages : public ::testing::Test {
protected:
    static constexpr int kChannel = 2;

    void SetUp() override {
        Initialize_VTXCOM();
        Initialize_VTXLAY();
        Initialize_VTXRQ8();
        RegisterOwners();
    }

    // Brings parts onto the channel's edit program as a reply does.
    NQ1ProgClass& Bring(const ProgramFixtures::ProgramParts& parts) {
        auto program = std::make_shared<NQ1ProgClass>();
        program->SetChannel(kChannel);
        ProgramFixtures::Receive(*program, parts);
        Program_Banks_Module::NQ1EDIT[kChannel] = program;
        program->Display_Common(kChannel);
        if (!parts.organ.isEmpty())
            program->Display_RQ8(kChannel);
        for (size_t i = 0; i < parts.layers.size(); ++i)
            program->Display_Layer(kChannel, int64_t(i));
        program->Display_VPT(kChannel);
        return *program;
    }

    int editsFor(Sender sender, int number) const {
        int n = 0;
        for (const auto& e : out.edits)
            n += e.sender == sender && e.number == number ? 1 : 0;
        return n;
    }

    ScopedValue<ProgramPageCache> cache{Cache, ProgramPageCache()};
    ScopedValue<std::array<bool, 16>> modes{Declaration_Module::RQ8_MODE};
    ScopedValue<int> channel{Declaration_Module::CUR_CHANNEL, kChannel};
    ScopedValue<int> layer{Declaration_Module::CUR_LAYER, 0};
    ScopedValue<bool> gonot{Declaration_Module::GONOT, false};
    ScopedValue<LayerBoundsModule::SharedRows> shared{LayerBoundsModule::SharedRowsLayout,
                                                      LayerBoundsModule::SharedRows::Standard};
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    EditorsBound editors;
    OutboundRecorder out;
    std::unique_ptr<QObject> following = FollowModel();
};

VtXVirPRGCont& At(std::span<std::shared_ptr<VtXVirPRGCont>> table, int slot) {
    EXPECT_TRUE(table[size_t(slot)]) << slot;
    return *table[size_t(slot)];
}

} // namespace

TEST_F(ProgramPages, TablesHoldTheirControlsAndDescriptions) {
    EXPECT_TRUE(VTXLAY[340]);
    EXPECT_FALSE(VTXLAY[341]);
    EXPECT_TRUE(VTXLAY[713]);
    EXPECT_FALSE(VTXLAY[414]);
    EXPECT_FALSE(VTXLAY[714]);
    EXPECT_EQ(At(VTXLAY, 411).MixP, 0);
    EXPECT_EQ(At(VTXLAY, 512).MixP, 0);
    EXPECT_EQ(At(VTXLAY, 513).MixP, 1);
    EXPECT_EQ(At(VTXLAY, 705).MixP, 3);
    EXPECT_EQ(At(VTXLAY, 185).Group, 303);
    EXPECT_EQ(At(VTXLAY, 326).KnobType, 2);
    EXPECT_EQ(At(VTXLAY, 74).width, 93);
    EXPECT_EQ(At(VTXLAY, 58).width, 100);
    EXPECT_EQ(At(VTXLAY, 300).caption, QStringLiteral("Alg ID"));
    EXPECT_EQ(At(VTXLAY, 300).DomainType, 709);
    EXPECT_EQ(At(VTXLAY, 144).CntType, 5);

    EXPECT_EQ(At(VTXCOM, 300).xIndex, 300);
    EXPECT_EQ(At(VTXCOM, 300).DomainType, 799);
    EXPECT_FALSE(VTXCOM[301]);
    EXPECT_EQ(At(VTXCOM, 45).caption, QStringLiteral("24"));
    EXPECT_EQ(At(VTXCOM, 73).KnobType, 1);
    EXPECT_FALSE(At(VTXCOM, 8).Visible);
    EXPECT_TRUE(At(VTXCOM, 199).Visible);

    EXPECT_EQ(At(VTXLAY, 302).xIndex, 76);
    EXPECT_TRUE(VTXCOM[402]);
    // The limits start from the ranges these rows describe.
    ProgramPageCache limits;
    EXPECT_EQ(At(VTXLAY, 218).Min, limits.layMin218(0, 32));
    EXPECT_EQ(At(VTXLAY, 218).Max, limits.layMax218(0, 32));
    EXPECT_EQ(At(VTXLAY, 2).Min, limits.layMin2(0, 32));
    EXPECT_EQ(At(VTXLAY, 2).Max, limits.layMax2(0, 32));
    EXPECT_EQ(At(VTXLAY, 278).Max, limits.layMax278(0, 0));
    EXPECT_EQ(At(VTXLAY, 279).Max, limits.layMax279(0, 0));
    EXPECT_EQ(At(VTXCOM, 86).Max, limits.comMax86(0));
    EXPECT_EQ(At(VTXCOM, 87).Max, limits.comMax87(0));
    EXPECT_EQ(At(VTXRQ8, 72).Max, limits.rq8Max8(0));
    EXPECT_EQ(At(VTXRQ8, 100).KnobType, 1);
    EXPECT_FALSE(VTXRQ8[101]);
    EXPECT_TRUE(Initialize_VTXLAY_STD_OK);
    EXPECT_FALSE(Initialize_VTXLAY_RQ8_OK);
}

TEST_F(ProgramPages, RowSetFollowsTheModeOfTheProgramShown) {
    std::vector<int64_t> common(403);
    const auto groups = [] {
        return std::vector<int64_t>{VTXCOM[63]->Group, VTXCOM[61]->Group,  VTXCOM[84]->Group,
                                    VTXLAY[94]->Group, VTXLAY[105]->Group, VTXCOM[100]->Group};
    };
    const std::vector<int64_t> standard = {118, 117, 122, 321, 362, 100};
    EXPECT_EQ(groups(), standard);
    // The organ page's pedal rows are described last at start-up.
    EXPECT_EQ(VTXLAY[22]->caption, QStringLiteral("Sus Pedal"));

    Declaration_Module::RQ8_MODE[kChannel] = true;
    APL_PrgCom(kChannel, common);
    EXPECT_EQ(groups(), (std::vector<int64_t>{116, 115, 121, 315, 361, 101}));
    EXPECT_TRUE(Initialize_VTXLAY_RQ8_OK);
    EXPECT_FALSE(Initialize_VTXLAY_STD_OK);
    EXPECT_EQ(VTXLAY[218]->caption, QStringLiteral("Coarse"));
    EXPECT_EQ(VTXLAY[218]->Min, -128);
    EXPECT_EQ(VTXLAY[228]->caption, QStringLiteral("Hz"));
    EXPECT_EQ(VTXCOM[57]->caption, QStringLiteral("OutPan Mode"));
    EXPECT_EQ(VTXLAY[22]->caption, QStringLiteral("Sus Pedal"));
    APL_PrgCom(kChannel, common); // a second organ program changes nothing
    EXPECT_TRUE(Initialize_VTXLAY_RQ8_OK);

    Declaration_Module::RQ8_MODE[kChannel] = false;
    APL_PrgCom(kChannel, common);
    EXPECT_EQ(groups(), standard);
    EXPECT_EQ(VTXCOM[100]->Left, 30);
    EXPECT_EQ(VTXLAY[218]->Min, 0);
    EXPECT_EQ(VTXLAY[218]->Max, 127);
    EXPECT_EQ(VTXLAY[228]->caption, QStringLiteral("Output"));
    EXPECT_EQ(VTXCOM[57]->caption, QStringLiteral("Out Pan Mode"));
    EXPECT_EQ(VTXLAY[22]->caption, QStringLiteral("Sustain Pedal"));
}

TEST_F(ProgramPages, GlobalsShowsTheProgramRowsInPlaceOfTheLayerRows) {
    VTXLAY[112]->Visible = true;
    VTXLAY[86]->Visible = true;
    for (const auto& [value, on] : {std::pair{1, true}, {0, false}, {2, false}}) {
        PRG_COM_SET(kChannel, 100, value);
        for (int n : {61, 65, 71, 75, 67, 79})
            EXPECT_EQ(VTXCOM[size_t(n)]->Visible, on) << n << " at " << value;
        for (int n : {91, 95, 101, 105, 113, 115, 117, 119, 121, 123})
            EXPECT_EQ(VTXLAY[size_t(n)]->Visible, !on) << n << " at " << value;
        // Function 1 and ASR 1 always show the layer's own rows.
        EXPECT_TRUE(VTXLAY[112]->Visible);
        EXPECT_TRUE(VTXLAY[86]->Visible);
    }
}

// After every way a program reaches the pages, the caches show the model.
TEST_F(ProgramPages, CachesAgreeWithTheModelAfterEachApplyPath) {
    NQ1ProgClass& p = Bring(ProgramFixtures::LayerProgram(3));
    for (int l = 0; l < 3; ++l)
        for (int n : {0,   1,   2,   7,   10,  12,  28,  44,  60,  76,  79,  86, 96,
                      101, 106, 112, 144, 210, 218, 228, 277, 290, 300, 301, 326}) {
            ASSERT_TRUE(p.LAY_X[size_t(l)]);
            EXPECT_EQ(PRG_LAY(kChannel, l, n), p.LAY_X[size_t(l)]->DAT_L[size_t(n)]) << l << ":" << n;
        }
    EXPECT_EQ(PRG_LAY(kChannel, 1, 302), p.LAY_X[1]->DAT_L[76]);
    for (int n :
         {8, 37, 38, 40, 55, 57, 58, 83, 84, 86, 87, 96, 100, 102, 108, 176, 177, 187, 199, 61, 75, 79, 52})
        EXPECT_EQ(PRG_COM(kChannel, n), p.CMN_E[size_t(n)]) << n;
    EXPECT_EQ(PRG_COM(kChannel, 53), -p.CMN_E[53]);
    for (int n = 41; n <= 51; ++n)
        EXPECT_EQ(PRG_COM(kChannel, n), p.CMN_E[size_t(n)] > 127 ? -1 : p.CMN_E[size_t(n)]) << n;
    EXPECT_EQ(Cache.comMax86(kChannel), p.CMN_E[176] == 1 ? 100 : 120);

    // An organ program: the organ segment read as the organ page reads it,
    // but for the parameters its control map carries: here drawbar 2 (control
    // 13, row 0) and leakage (control 90, row 1). Row 1 is also the first
    // drawbar's default row; leakage's entry does not carry the drawbar,
    // which comes from the segment.
    ProgramFixtures::ProgramParts parts = ProgramFixtures::OrganProgram();
    parts.controlMap = MemoryBlock{1, 2, 0, 2, 0, 13, 49, 20, 0, 90, 30, 21};
    NQ1ProgClass& organ = Bring(parts);
    EXPECT_TRUE(Declaration_Module::RQ8_MODE[kChannel]);
    const auto b = [&](int n) { return int64_t(organ.DAT_K.byteAt(n)); };
    const auto s = [&](int n) { return b(n) >= 128 ? b(n) - 256 : b(n); };
    for (int n : {3, 13, 23, 40, 59, 66, 67, 81, 83})
        EXPECT_EQ(PRG_RQ8(kChannel, n), b(n)) << n;
    for (int n : {14, 22, 24, 25, 28, 37, 60, 63, 64, 85, 87})
        EXPECT_EQ(PRG_RQ8(kChannel, n), s(n)) << n;
    EXPECT_EQ(PRG_RQ8(kChannel, 8), b(8) == 255 ? 1 : 0);
    const bool steps = b(8) == 255;
    for (int n : {72, 74, 75, 76, 77, 78, 79, 80})
        EXPECT_EQ(PRG_RQ8(kChannel, n),
                  steps ? (b(n) == 127 ? 0 : 8 - Drawbar_8_Value_Get(b(n))) : 127 - b(n))
            << n;
    EXPECT_EQ(PRG_RQ8(kChannel, 73), steps ? 3 : 49);
    EXPECT_EQ(PRG_RQ8(kChannel, 12), 30);
    EXPECT_EQ(PRG_LAY(kChannel, 0, 2), organ.LAY_X[0]->DAT_L[2] - 40);
}

// A page edit goes the one way: cache, edit program, instrument, announcement.
TEST_F(ProgramPages, LayerEditIsStoredSentAndAnnounced) {
    NQ1ProgClass& p = Bring(ProgramFixtures::LayerProgram(2));
    std::vector<std::tuple<int, int, int>> announced;
    QObject context;
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::layerParameterChanged, &context,
                     [&](int c, int l, int n) { announced.emplace_back(c, l, n); });
    out.edits.clear();

    LAYR_ValueChanged(kChannel, 1, 76, -12);
    EXPECT_EQ(PRG_LAY(kChannel, 1, 76), -12);
    EXPECT_EQ(PRG_LAY(kChannel, 1, 302), -12);
    EXPECT_EQ(p.LAY_X[1]->DAT_L[76], -12);
    EXPECT_EQ(p.LAY_X[1]->ParameterValue(76), -12); // in the layer block that is saved and sent
    ASSERT_EQ(out.edits.size(), 1u);
    EXPECT_EQ(out.edits[0].sender, Sender::Layer);
    EXPECT_EQ(out.edits[0].channel, kChannel);
    EXPECT_EQ(out.edits[0].a1, 1);
    EXPECT_EQ(out.edits[0].number, 76);
    EXPECT_EQ(out.edits[0].value, -12);
    EXPECT_EQ(announced, (std::vector<std::tuple<int, int, int>>{{kChannel, 1, 76}}));

    // A page edit of a timbre shift or a send type moves the limits at once.
    LAYR_ValueChanged(kChannel, 1, 7, 10);
    EXPECT_EQ(Cache.layMax2(kChannel, 1), 117);
    LAYR_ValueChanged(kChannel, 1, 290, 1);
    EXPECT_EQ(Cache.layMax278(kChannel, 1), 100);

    // The sustain pedal leaves once, as the layer edit of a pedal.
    out.edits.clear();
    LAYR_ValueChanged(kChannel, 1, 22, 2);
    EXPECT_EQ(editsFor(Sender::Layer, 22), 1);
    EXPECT_EQ(out.edits.size(), 1u);
    EXPECT_EQ(p.LAY_X[1]->PED_VALUE[22], 2);

    // Suppressed sending stores and announces but sends nothing.
    out.edits.clear();
    Declaration_Module::GONOT = true;
    LAYR_ValueChanged(kChannel, 1, 25, 1);
    EXPECT_TRUE(out.edits.empty());
    EXPECT_EQ(p.LAY_X[1]->PED_VALUE[25], 1);
    EXPECT_EQ(p.LAY_X[1]->DAT_L[25], 1);
    Declaration_Module::GONOT = false;

    // A layer's own output is no alternative input for it.
    out.edits.clear();
    Declaration_Module::CUR_LAYER = 1;
    LAYR_ValueChanged(kChannel, 1, 301, 1);
    EXPECT_TRUE(out.edits.empty());
    EXPECT_EQ(PRG_LAY(kChannel, 1, 301), 1);
    LAYR_ValueChanged(kChannel, 1, 301, 0);
    EXPECT_EQ(editsFor(Sender::Layer, 301), 1);

    // A new algorithm number is sent and the layer asked for again.
    out.asked.clear();
    LAYR_ValueChanged(kChannel, 1, 300, 12);
    EXPECT_EQ(editsFor(Sender::Layer, 300), 1);
    ASSERT_EQ(out.asked.size(), 2u);
    EXPECT_EQ(out.asked[0].part, ModelOutbound::Part::ProgramLayer);
    EXPECT_EQ(out.asked[0].index, 1);
    EXPECT_EQ(out.asked[1].part, ModelOutbound::Part::Algorithm);

    // An organ edit on a program without its organ part is refused, not thrown.
    out.edits.clear();
    EXPECT_NO_THROW(RQ8L_ValueChanged(kChannel, 24, -6, true));
    EXPECT_TRUE(out.edits.empty());
}

TEST_F(ProgramPages, OrganEditsReachTheSegmentAndTheInstrument) {
    // A drawbar an entry of the control map carries goes out through it, not
    // as an organ edit; one no entry carries is the organ edit of the byte its
    // segment holds. Either way the byte follows, so saving or sending the
    // program keeps it.
    struct Case {
        int steps;
        int parameter;
        int64_t value;
        int byte;
    };
    const Case cases[] = {{1, 72, 3, 77}, {1, 73, 0, 127}, {1, 74, 8, 0}, {0, 72, 100, 27}, {0, 80, 0, 127}};
    ProgramFixtures::ProgramParts carried = ProgramFixtures::OrganProgram();
    carried.controlMap = MemoryBlock{1, 2, 0, 4, 1, 6, 0, 20, 1, 13, 0, 21, 1, 22, 0, 22, 1, 28, 0, 23};
    for (const bool entries : {true, false}) {
        SCOPED_TRACE(entries ? "entries carry the drawbars" : "no entry carries them");
        NQ1ProgClass& p = Bring(entries ? carried : ProgramFixtures::OrganProgram());
        out.edits.clear();
        for (const Case& c : cases) {
            PRG_RQ8(kChannel, 8) = c.steps;
            out.edits.clear();
            RQ8L_ValueChanged(kChannel, c.parameter, c.value, true);
            EXPECT_EQ(PRG_RQ8(kChannel, c.parameter), c.value);
            EXPECT_EQ(p.DAT_K.byteAt(c.parameter), c.byte) << c.parameter << " in step mode " << c.steps;
            if (entries) {
                EXPECT_EQ(editsFor(Sender::RQ8, c.parameter), 0) << "the control-map entry carries it";
            } else {
                ASSERT_EQ(out.edits.size(), 1u) << c.parameter;
                const auto& e = out.edits.back();
                EXPECT_EQ(std::tuple(int(e.sender), e.number, e.value),
                          std::tuple(int(Sender::RQ8), c.parameter, int64_t(c.byte)));
            }
        }
        const QByteArray packed = p.PackRQ8();
        NQ1ProgClass reread;
        ASSERT_TRUE(reread.Unpack_RQ8(packed));
        EXPECT_EQ(reread.DAT_K.byteAt(80), 127);
    }
    NQ1ProgClass& p = *Program_Banks_Module::NQ1EDIT[kChannel];
    out.edits.clear();
    out.asked.clear();

    // A switch the control map drives is also an organ edit; a change whose
    // send the page holds back is kept, and goes out with the page's send.
    RQ8L_ValueChanged(kChannel, 43, 1, false);
    EXPECT_EQ(editsFor(Sender::RQ8, 43), 0);
    EXPECT_EQ(PRG_RQ8(kChannel, 43), 1);
    RQ8L_ValueChanged(kChannel, 43, 1, true);
    EXPECT_EQ(editsFor(Sender::RQ8, 43), 1);

    // Any other parameter: an organ edit with the caller's send flag.
    RQ8L_ValueChanged(kChannel, 13, 2, false);
    EXPECT_EQ(editsFor(Sender::RQ8, 13), 0);
    RQ8L_ValueChanged(kChannel, 24, -6, true);
    EXPECT_EQ(editsFor(Sender::RQ8, 24), 1);
    EXPECT_EQ(p.DAT_K.byteAt(24), 250);

    // Steps changed: the drawbars keep the range of the values they hold
    // and the organ part is asked for again.
    PRG_RQ8(kChannel, 8) = 0;
    const int64_t maxBefore = Cache.rq8Max8(kChannel);
    RQ8L_ValueChanged(kChannel, 8, 1, true);
    EXPECT_EQ(VTXRQ8[72]->Max, 127);
    ASSERT_FALSE(out.asked.empty());
    EXPECT_EQ(out.asked.back().part, ModelOutbound::Part::ProgramRQ8);
    EXPECT_EQ(Cache.rq8Max8(kChannel), maxBefore); // until the organ part arrives
}

TEST_F(ProgramPages, CommonEditsKeepLimitsAndProgramInStep) {
    NQ1ProgClass& p = Bring(ProgramFixtures::LayerProgram(1));
    out.edits.clear();
    out.asked.clear();

    PCMN_ValueChanged(kChannel, 86, 90);
    PCMN_ValueChanged(kChannel, 176, 1);
    EXPECT_EQ(PRG_COM(kChannel, 176), 1);
    EXPECT_EQ(PRG_COM(kChannel, 86), 0);
    EXPECT_EQ(p.CMN_E[86], 0);
    EXPECT_EQ(p.CMN_E[176], 1);
    EXPECT_EQ(Cache.comMax86(kChannel), 100);
    EXPECT_EQ(editsFor(Sender::Program, 176), 1);

    // The bend-down range is kept positive in the program.
    PCMN_ValueChanged(kChannel, 53, -12);
    EXPECT_EQ(PRG_COM(kChannel, 53), -12);
    EXPECT_EQ(p.CMN_E[53], 12);

    // "Globals": stored, rows switched, the common part of the edited
    // channel asked for again, whichever channel the pages show.
    ScopedValue<int> shown{Declaration_Module::CUR_CHANNEL, kChannel + 1};
    PCMN_ValueChanged(kChannel, 100, 1);
    EXPECT_TRUE(p.GlobalsON);
    EXPECT_TRUE(VTXCOM[61]->Visible);
    EXPECT_FALSE(VTXLAY[91]->Visible);
    ASSERT_FALSE(out.asked.empty());
    EXPECT_EQ(out.asked.back().part, ModelOutbound::Part::ProgramCommon);
    EXPECT_EQ(out.asked.back().channel, kChannel);

    // The program's common block follows: collected again it holds the edits.
    NQ1ProgClass copy;
    ASSERT_TRUE(copy.Unpack_Common(p.PackCommon()));
    EXPECT_EQ(copy.CMN_E[176], 1);
    EXPECT_EQ(copy.CMN_E[53], 12);
    EXPECT_EQ(copy.CMN_E[100], 1);
}

TEST_F(ProgramPages, ReceivedControllerValuesAboveTheRangeReadAsNone) {
    std::vector<int64_t> common(403);
    common[41] = 127;
    common[42] = 128;
    common[43] = 129;
    common[44] = -1;
    common[53] = -5;
    APL_PrgCom(kChannel, common);
    EXPECT_EQ(PRG_COM(kChannel, 41), 127);
    EXPECT_EQ(PRG_COM(kChannel, 42), -1);
    EXPECT_EQ(PRG_COM(kChannel, 43), -1);
    EXPECT_EQ(PRG_COM(kChannel, 44), -1);
    EXPECT_EQ(PRG_COM(kChannel, 53), 5);
    EXPECT_TRUE(out.edits.empty());
}

// What the controls read back through their owners.
TEST_F(ProgramPages, ControlsReadValuesAndLimitsFromTheCaches) {
    NQ1ProgClass& p = Bring(ProgramFixtures::LayerProgram(1));
    PRG_LAY_SET(kChannel, 0, 7, 10);
    PRG_LAY(kChannel, 0, 96) = 33;
    PRG_LAY(kChannel, 0, 2) = 5;
    PRG_LAY(kChannel, 0, 218) = 7;
    PRG_LAY(kChannel, 0, 279) = 9;
    p.LAY_X[0]->PED_VALUE[23] = 1;
    PRG_COM(kChannel, 87) = 44;
    PRG_RQ8(kChannel, 75) = 6;
    Cache.comMax87(kChannel) = 100;
    const auto owner = [](int domain, int64_t group = VtxOwners::kAnyGroup) {
        return VtxOwners::Peek(VtxOwners::Key{VtxOwners::DomainOf(domain), group});
    };
    struct Case {
        int table; // 0 layer, 1 common, 2 organ
        int slot;
        std::optional<int64_t> value;
        std::optional<VtxLimits> limits;
    };
    const Case cases[] = {
        {0, 96, 33, std::nullopt},         {0, 23, 1, std::nullopt},       {0, 2, 5, VtxLimits{-138, 117}},
        {0, 218, 7, VtxLimits{-138, 117}}, {0, 279, 9, VtxLimits{0, 120}}, {1, 87, 44, VtxLimits{0, 100}},
        {2, 75, 6, VtxLimits{0, 8}},       {2, 13, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        using Table = std::span<std::shared_ptr<VtXVirPRGCont>>;
        const Table table = c.table == 0 ? Table(VTXLAY) : c.table == 1 ? Table(VTXCOM) : Table(VTXRQ8);
        VtXVirPRGCont& control = At(table, c.slot);
        control.xIndex = c.slot;
        VtxOwner* o = owner(c.table == 0 ? 709 : c.table == 1 ? 701 : 707);
        ASSERT_NE(o, nullptr);
        const VtxCall call{control, kChannel, 0, c.slot};
        EXPECT_EQ(o->ReadValue(call), c.value) << c.slot;
        const auto limits = o->CurrentLimits(call);
        ASSERT_EQ(limits.has_value(), c.limits.has_value()) << c.slot;
        if (limits) {
            EXPECT_EQ(limits->min, c.limits->min) << c.slot;
            EXPECT_EQ(limits->max, c.limits->max) << c.slot;
        }
    }
    EXPECT_NE(owner(709, 379), nullptr);
    // A channel outside the caches reads nothing rather than failing.
    EXPECT_EQ(owner(709)->ReadValue(VtxCall{*VTXLAY[96], 16, 0, 96}), std::nullopt);
}

// The page's controls show what their owners read: a pedal value from the
// layer object, a send's upper limit from the cache with the control's own
// lower bound.
TEST_F(ProgramPages, PageControlsShowPedalsAndSendLimitsOfTheirOwner) {
    NQ1ProgClass& p = Bring(ProgramFixtures::LayerProgram(1));
    p.LAY_X[0]->PED_VALUE[22] = 3;
    VtXVirPRGCont& pedal = At(VTXLAY, 22);
    EXPECT_EQ(pedal.getValue(kChannel, 0), 3);
    // A channel without a program shows nothing new.
    pedal.mValue = 0;
    EXPECT_EQ(pedal.getValue(5, 0), 0);

    VtXVirPRGCont& aux = At(VTXLAY, 278);
    aux.SetMinMax(5, 127);
    Cache.layMax278(kChannel, 0) = 100;
    aux.getValue(kChannel, 0);
    EXPECT_EQ(aux.Min, 5);
    EXPECT_EQ(aux.Max, 100);
}

// The rows put their owners on the controls: the insert chain row's menu is
// the chain chooser's, its neighbours' the layer's; DSP-block rows change
// through the block owner.
TEST_F(ProgramPages, RowsCarryTheOwnersOfTheirControls) {
    using VtxOwners::Domain;
    using VtxOwners::Key;
    const Key layerKey{Domain::Layer, VtxOwners::kAnyGroup};
    EXPECT_EQ(At(VTXLAY, 277).ownerRoute().menu, (Key{Domain::Layer, 363}));
    EXPECT_EQ(At(VTXLAY, 277).ownerRoute().change, layerKey);
    EXPECT_EQ(At(VTXLAY, 278).ownerRoute().menu, layerKey);
    EXPECT_EQ(At(VTXLAY, 404).ownerRoute().change, VtxOwners::kDspBlockKey);
    EXPECT_EQ(At(VTXLAY, 404).ownerRoute().read, layerKey);
    EXPECT_EQ(At(VTXCOM, 86).ownerRoute().read, (Key{Domain::ProgramCommon, VtxOwners::kAnyGroup}));
}

// Mono (102) and portamento (104) show the common rows that need them.
TEST_F(ProgramPages, MonoAndPortamentoShowTheirNeighbours) {
    for (int i : {38, 102, 103, 104, 105, 199})
        At(VTXCOM, i);
    const auto visible = [&] {
        QString s;
        for (int i : {103, 104, 199, 105, 38})
            s += VTXCOM[size_t(i)]->Visible ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    struct Case {
        int control;
        int64_t value, otherValue;
        const char* before;
        const char* after; // 103 104 199 105 38
    };
    const Case cases[] = {
        {102, 0, 1, "11111", "00000"}, {102, 1, 0, "00000", "11100"}, {102, 1, 1, "00000", "11111"},
        {104, 0, 1, "11111", "11100"}, {104, 1, 0, "11100", "11100"}, {104, 1, 1, "11100", "11111"},
        {102, 2, 1, "10101", "10101"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.control << "=" << k.value);
        const int other = k.control == 102 ? 104 : 102;
        VTXCOM[size_t(other)]->mValue = k.otherValue;
        int bit = 0;
        for (int i : {103, 104, 199, 105, 38})
            VTXCOM[size_t(i)]->Visible = k.before[bit++] == '1';
        VtXVirPRGCont& c = At(VTXCOM, k.control);
        c.Max = 2;
        c.nValue = -999;
        c.SetValue(kChannel, 0, k.value);
        EXPECT_EQ(visible(), QString::fromLatin1(k.after));
    }
}

// Page edits of each kind arrive on the instrument at their addresses.
TEST_F(ProgramPages, PageEditsLandOnTheInstrument) {
    // The edit program holds the program the channel plays: nothing of it is asked again.
    Bring(ProgramFixtures::OrganProgram()).TakenFrom(Declaration_Module::CUR_Prg[kChannel]);
    MidiRig rig;
    std::unique_ptr<MidiClient> device = rig.loop.createClient("device");
    DumpInstrument synth{*device};
    NRPN_Module::Reset_NRPNs();
    rig.start(":NQ2 SE", ":NQ2 SE");
    TestSupport::RealOutbound real;

    const NRPN_Module::Address level = NRPN_Module::LayerAddress(76);
    const auto common = NRPN_Module::Get_Prog_NRPN(37);
    const NRPN_Module::Address organ = NRPN_Module::OrganAddress(24);
    struct Case {
        std::function<void()> edit;
        DumpInstrument::EditKey key;
        int value;
    };
    const Case cases[] = {
        {[] { LAYR_ValueChanged(kChannel, 0, 76, -12); },
         {kChannel, 2, 0, level.a2, level.a3, level.a4},
         -12},
        {[] { PCMN_ValueChanged(kChannel, 37, 24); }, {kChannel, 1, 0, common[0], common[1], common[2]}, 24},
        {[] { RQ8L_ValueChanged(kChannel, 24, -6, true); },
         {kChannel, 3, 0, organ.a2, organ.a3, organ.a4},
         -6},
    };
    for (const Case& c : cases) {
        const int applied = synth.editsApplied();
        c.edit();
        ASSERT_TRUE(MidiRig::waitFor([&] { return synth.editsApplied() > applied; }));
        EXPECT_EQ(synth.editValue(c.key), c.value);
    }
}

// A menu request on a switch steps it through the control, like an edit.
TEST_F(ProgramPages, MenuRequestsStepSwitches) {
    NQ1ProgClass& p = Bring(ProgramFixtures::LayerProgram(1));
    struct Case {
        int table; // 0 layer, 1 common
        int slot;
        int64_t cached;
        int64_t after;
    };
    const Case cases[] = {
        {0, 41, 0, 1},  {0, 41, 1, 0},  {0, 41, 5, 0}, // the amplitude envelope's mode
        {1, 102, 0, 1}, {1, 102, 5, 0},                // "Monophonic"
        {1, 40, 0, 1},  {1, 40, 2, 0},  {1, 40, 3, 3}, // "Drum Remap" steps 0, 1, 2, 0
        {1, 50, 7, 7},                                 // a controller row has no menu action
    };
    for (const Case& c : cases) {
        if (c.table == 0) {
            PRG_LAY(kChannel, 0, c.slot) = c.cached;
            LAYR_ShowMenu(kChannel, 0, c.slot, 0, 0);
            EXPECT_EQ(PRG_LAY(kChannel, 0, c.slot), c.after) << c.slot << " from " << c.cached;
            EXPECT_EQ(p.LAY_X[0]->DAT_L[size_t(c.slot)], c.after) << c.slot;
        } else {
            PRG_COM(kChannel, c.slot) = c.cached;
            PCMN_ShowMenu(kChannel, c.slot, 0, 0);
            EXPECT_EQ(PRG_COM(kChannel, c.slot), c.after) << c.slot << " from " << c.cached;
        }
    }
    // A DSP block row of range 0..1 is no toggle: it opens the control sources.
    std::vector<int> shownTags;
    ScopedValue dismiss(MenuTree::Runner, [&](const MenuTree& tree, QPoint) {
        shownTags = tree.tags();
        return std::optional<int>();
    });
    VTXLAY[405]->InitParams(405, QString(), 709, 0, 1, 5, 5555, 0, 0, 379, 1111);
    PRG_LAY(kChannel, 0, 405) = 0;
    LAYR_ShowMenu(kChannel, 0, 405, 0, 0);
    EXPECT_EQ(PRG_LAY(kChannel, 0, 405), 0);
    EXPECT_EQ(shownTags, Modul_Module::ModContolMenu(kChannel, false).tags());
}

namespace {

// Records the values put into control-map rows.
class RowRecorder final : public VtxOwner {
public:
    void ValueChanged(const VtxCall& c, int64_t value, bool) override {
        rows.emplace_back(int(c.xIndex) - 200, value);
    }
    std::vector<std::pair<int, int64_t>> rows;
};

} // namespace

// Drawbars and the switches the control map carries go to their row, in the
// row's own values; the menu of an organ switch toggles it.
TEST_F(ProgramPages, OrganChangesReachTheirControlMapRow) {
    // Entries for the 16' drawbar (control 6), percussion on/off (73) and
    // volume (71), the vibrato/chorus selector (93) and leakage (90).
    ProgramFixtures::ProgramParts parts = ProgramFixtures::OrganProgram();
    parts.controlMap =
        MemoryBlock{1, 2, 0, 5, 1, 6, 0, 20, 1, 73, 0, 21, 1, 71, 0, 22, 1, 93, 0, 23, 1, 90, 0, 24};
    Bring(parts);
    RowRecorder rows;
    VtxOwners::ScopedOwner recording(VtxOwners::Key{VtxOwners::Domain::ControlMap, VtxOwners::kAnyGroup},
                                     &rows);
    struct Case {
        int steps;
        int parameter;
        int64_t value;
        int row;
        int64_t rowValue;
    };
    // Row -1: no entry carries the parameter (harmonic, control 72), and its
    // default row (16) is left alone.
    const Case cases[] = {
        {1, 72, 3, 0, 49},  {0, 72, 100, 0, 100}, {0, 43, 1, 1, 127}, {0, 46, 0, 2, 0},
        {0, 70, 4, 3, 100}, {0, 70, 5, 3, 127},   {0, 12, 64, 4, 64}, {0, 44, 1, -1, 0},
    };
    for (const Case& c : cases) {
        rows.rows.clear();
        PRG_RQ8(kChannel, 8) = c.steps;
        RQ8L_ValueChanged(kChannel, c.parameter, c.value, true);
        const std::vector<std::pair<int, int64_t>> expected =
            c.row < 0 ? std::vector<std::pair<int, int64_t>>{}
                      : std::vector<std::pair<int, int64_t>>{{c.row, c.rowValue}};
        EXPECT_EQ(rows.rows, expected) << c.parameter;
    }

    VtXVirPRGCont& leak = *VTXRQ8[68];
    leak.InitParams(68, QStringLiteral("Speed Control"), 707, 0, 1, 0, 5555, 0, 6, 323, 1111);
    PRG_RQ8(kChannel, 68) = 0;
    RQ8L_ShowMenu(kChannel, 68, 0, 0);
    EXPECT_EQ(PRG_RQ8(kChannel, 68), 1);
    RQ8L_ShowMenu(kChannel, 68, 0, 0);
    EXPECT_EQ(PRG_RQ8(kChannel, 68), 0);
}

// ---- value menus, choosers and DSP block edits ----

namespace {

// The menus answered without a user: each shown menu is recorded with its
// position, and `choice` answers (none: dismissed).
class PageMenus : public ProgramPages {
protected:
    struct Shown {
        std::vector<int> tags;
        QPoint at;
    };
    std::optional<int> choice;
    std::vector<Shown> shown;
    ScopedValue<std::function<std::optional<int>(const MenuTree&, QPoint)>> runner{
        MenuTree::Runner, [this](const MenuTree& tree, QPoint at) -> std::optional<int> {
            shown.push_back({tree.tags(), at});
            return choice;
        }};

    std::vector<ModelOutbound::EditMessage> EditsOf(Sender sender, int number) const {
        std::vector<ModelOutbound::EditMessage> found;
        for (const auto& e : out.edits)
            if (e.sender == sender && e.number == number)
                found.push_back(e);
        return found;
    }
};

std::vector<int> ValueTags(int64_t min, int64_t max) {
    std::vector<int> tags;
    for (int64_t v = min; v <= max; ++v)
        tags.push_back(int(v));
    return tags;
}

} // namespace

// A value chosen in a layer control's menu is applied once, as the edit of
// that layer, and lands in the edit program; a dismissed menu changes nothing.
TEST_F(PageMenus, LayerMenuChoicesBecomeLayerEdits) {
    NQ1ProgClass& p = Bring(ProgramFixtures::LayerProgram(3));
    Declaration_Module::CUR_LAYER = 1;
    struct Case {
        int parameter;
        std::optional<int> choice;
        std::vector<int> menu; // the tags the menu offers
        int64_t stored;        // what the layer holds afterwards
        int edits;             // edits of the parameter sent
    };
    const int64_t shapeBefore = p.LAY_X[1]->DAT_L[99];
    const VtXVirPRGCont& mode = At(VTXLAY, 92);
    const std::vector<Case> cases = {
        {99, 58, Layer_Module::LFOShapeMenu(1).tags(), 58, 1},
        {104, std::nullopt, Layer_Module::LFOShapeMenu(1).tags(), p.LAY_X[1]->DAT_L[104], 0},
        {92, 2, ValueTags(mode.Min, mode.Max), 2, 1},
        {121, 64, Layer_Module::FunctionMenu().tags(), 64, 1},
        {86, 1, Modul_Module::ModContolMenu(kChannel, false).tags(), 1, 1},
        {281, 2, Layer_Module::OtherLayerMenu(1).tags(), 2, 1},
    };
    for (const Case& c : cases) {
        out.edits.clear();
        shown.clear();
        choice = c.choice;
        LAYR_ShowMenu(kChannel, 1, c.parameter, 7, -3);
        ASSERT_EQ(shown.size(), 1u) << c.parameter;
        EXPECT_EQ(shown[0].tags, c.menu) << c.parameter;
        EXPECT_EQ(shown[0].at, QCursor::pos() + QPoint(7, -3)) << c.parameter;
        const auto edits = EditsOf(Sender::Layer, c.parameter);
        ASSERT_EQ(int(edits.size()), c.edits) << c.parameter;
        for (const auto& e : edits) {
            EXPECT_EQ(e.channel, kChannel);
            EXPECT_EQ(e.a1, 1);
            EXPECT_EQ(e.value, c.stored);
        }
        EXPECT_EQ(out.edits.size(), edits.size()) << c.parameter;
        EXPECT_EQ(p.LAY_X[1]->DAT_L[size_t(c.parameter)], c.stored) << c.parameter;
        EXPECT_EQ(PRG_LAY(kChannel, 1, c.parameter), c.stored) << c.parameter;
    }
    EXPECT_NE(shapeBefore, 58);
    // A chosen value outside the control's range is dropped.
    out.edits.clear();
    choice = int(mode.Max + 1);
    LAYR_ShowMenu(kChannel, 1, 92, 0, 0);
    EXPECT_TRUE(out.edits.empty());
    EXPECT_EQ(p.LAY_X[1]->DAT_L[92], 2);
}

// "NONE" lies outside the alternative input's range and is applied all the
// same; a layer chosen is sent once, not twice.
TEST_F(PageMenus, AlternativeInputTakesNoneOrAnotherLayerOnce) {
    NQ1ProgClass& p = Bring(ProgramFixtures::LayerProgram(3));
    Declaration_Module::CUR_LAYER = 1;
    VtXVirPRGCont& input = At(VTXLAY, 301);
    ASSERT_LT(input.Max, 127);
    for (int chosen : {127, 2, 0}) {
        out.edits.clear();
        shown.clear();
        choice = chosen;
        LAYR_ShowMenu(kChannel, 1, 301, 0, 0);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].tags, (std::vector<int>{127, 0, 2}));
        const auto edits = EditsOf(Sender::Layer, 301);
        ASSERT_EQ(edits.size(), 1u) << chosen;
        EXPECT_EQ(edits[0].value, chosen);
        EXPECT_EQ(p.LAY_X[1]->DAT_L[301], chosen);
        EXPECT_EQ(input.mValue, chosen);
    }
}

// The keymap and song parameters open their choosers aimed at the layer or
// the program of the channel, and change nothing themselves.
TEST_F(PageMenus, KeymapAndSongParametersOpenTheirChoosers) {
    NQ1ProgClass& p = Bring(ProgramFixtures::LayerProgram(2));
    PRG_LAY(kChannel, 1, 1) = 77; // the value the page shows
    const auto before = p.LAY_X[1]->DAT_L;
    std::vector<std::string> opened;
    ScopedCommand keymaps(Commands::Names::LayerKeymapSelector,
                          [&](int ch, int layer, int slot, int64_t current, QPoint) {
                              opened.push_back("keymap " + std::to_string(ch) + " " + std::to_string(layer) +
                                               " " + std::to_string(slot) + " " + std::to_string(current));
                          });
    ScopedCommand songs(Commands::Names::SongChooser, [&](const QString& code, int ch, int zone) {
        opened.push_back("song " + code.toStdString() + " " + std::to_string(ch) + " " +
                         std::to_string(zone));
    });
    LAYR_ShowMenu(kChannel, 1, 0, 0, 0);
    LAYR_ShowMenu(kChannel, 1, 1, 0, 0);
    PCMN_ShowMenu(kChannel, 8, 0, 0);
    const std::string ch = std::to_string(kChannel);
    EXPECT_EQ(opened,
              (std::vector<std::string>{"keymap " + ch + " 1 0 " + std::to_string(PRG_LAY(kChannel, 1, 0)),
                                        "keymap " + ch + " 1 1 77", "song PRGR " + ch + " 0"}));
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(out.edits.empty());
    EXPECT_EQ(p.LAY_X[1]->DAT_L, before);
}

// Without their windows, the choosers' controls open nothing and change nothing.
TEST_F(PageMenus, MissingChoosersChangeNothing) {
    NQ1ProgClass& p = Bring(ProgramFixtures::LayerProgram(2));
    const auto before = p.LAY_X[1]->DAT_L;
    const int64_t song = PRG_COM(kChannel, 8);
    choice = 5;
    for (int parameter : {300, 0, 1})
        LAYR_ShowMenu(kChannel, 1, parameter, 0, 0);
    for (int parameter : {8, 84, 96, 108})
        PCMN_ShowMenu(kChannel, parameter, 0, 0);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(out.edits.empty());
    EXPECT_EQ(p.LAY_X[1]->DAT_L, before);
    EXPECT_EQ(PRG_COM(kChannel, 8), song);
}

// The program-global rows and the send sources choose from the menu of the
// layer parameter they stand for; the choice is a common edit of the program.
TEST_F(PageMenus, CommonMenuChoicesBecomeCommonEdits) {
    NQ1ProgClass& p = Bring(ProgramFixtures::LayerProgram(1));
    p.GlobalsON = true;
    const std::vector<int> wide = Modul_Module::ModContolMenu(kChannel, true).tags();
    const std::vector<int> all = Modul_Module::ModContolMenu(kChannel, false).tags();
    struct Case {
        int parameter;
        int choice;
        std::vector<int> menu;
        bool besideControl; // opened at the pointer moved by the offsets
    };
    const std::vector<Case> cases = {
        {75, 58, Layer_Module::LFOShapeMenu(0).tags(), true},
        {67, 64, Layer_Module::FunctionMenu().tags(), true},
        {77, 31, Layer_Module::FunctionMenu().tags(), true},
        {61, 1, wide, true},
        {71, 2, wide, true},
        {68, 3, all, true},
        {79, 4, all, true},
        {90, 127, wide, false},
        {91, 2, wide, false},
    };
    for (const Case& c : cases) {
        out.edits.clear();
        shown.clear();
        choice = c.choice;
        PCMN_ShowMenu(kChannel, c.parameter, 5, 6);
        ASSERT_EQ(shown.size(), 1u) << c.parameter;
        EXPECT_EQ(shown[0].tags, c.menu) << c.parameter;
        EXPECT_EQ(shown[0].at, QCursor::pos() + (c.besideControl ? QPoint(5, 6) : QPoint())) << c.parameter;
        const auto edits = EditsOf(Sender::Program, c.parameter);
        ASSERT_EQ(edits.size(), 1u) << c.parameter;
        EXPECT_EQ(edits[0].value, c.choice) << c.parameter;
        EXPECT_EQ(edits[0].channel, kChannel);
        EXPECT_EQ(p.CMN_E[size_t(c.parameter)], c.choice) << c.parameter;
        EXPECT_EQ(PRG_COM(kChannel, c.parameter), c.choice) << c.parameter;
    }
    // Dismissed, or a row without a menu: nothing shown changes anything.
    out.edits.clear();
    shown.clear();
    choice = std::nullopt;
    PCMN_ShowMenu(kChannel, 75, 0, 0);
    EXPECT_EQ(shown.size(), 1u);
    PCMN_ShowMenu(kChannel, 74, 0, 0); // the LFO phase has no menu
    PCMN_ShowMenu(kChannel, 86, 0, 0); // nor the send level
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(out.edits.empty());
    EXPECT_EQ(p.CMN_E[75], 58);
}

// An organ control with more than two states chooses from the organ value
// menu, given the control's label format and range.
TEST_F(PageMenus, OrganValueMenuChoicesBecomeOrganEdits) {
    NQ1ProgClass& p = Bring(ProgramFixtures::OrganProgram());
    VtXVirPRGCont* many = nullptr;
    for (int n = 0; n < int(VTXRQ8.size()) && !many; ++n)
        if (VTXRQ8[size_t(n)] && VTXRQ8[size_t(n)]->Max - VTXRQ8[size_t(n)]->Min >= 2 &&
            !RQ8_Module::ControlMapCarries(n) && n != 7 && n != 8 && n < int(p.DAT_K.size()))
            many = VTXRQ8[size_t(n)].get();
    ASSERT_TRUE(many);
    const int n = int(many->xIndex);
    std::vector<std::tuple<int64_t, int64_t, int64_t, QPoint>> asked;
    int64_t answer = many->Min + 1;
    ScopedValue menu(OrganValueMenu, [&](int64_t format, int64_t first, int64_t last, QPoint at) {
        asked.emplace_back(format, first, last, at);
        return answer;
    });
    out.edits.clear();
    RQ8L_ShowMenu(kChannel, n, 2, 3);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], std::make_tuple(many->Param, many->Min, many->Max, QCursor::pos() + QPoint(2, 3)));
    EXPECT_EQ(PRG_RQ8(kChannel, n), many->Min + 1);
    EXPECT_FALSE(out.edits.empty());

    answer = 999;
    out.edits.clear();
    RQ8L_ShowMenu(kChannel, n, 2, 3);
    EXPECT_EQ(PRG_RQ8(kChannel, n), many->Min + 1);
    EXPECT_TRUE(out.edits.empty());
}

// Until the organ editor registers, no organ parameter has a control-map row
// and an organ control's menu opens nothing and changes nothing.
TEST_F(PageMenus, WithoutTheOrganEditorNoRowsAndNoOrganMenu) {
    NQ1ProgClass& p = Bring(ProgramFixtures::OrganProgram());
    ScopedValue<const OrganHooks::Table*> none{OrganHooks::Registered, nullptr};
    RowRecorder rows;
    VtxOwners::ScopedOwner recording(VtxOwners::Key{VtxOwners::Domain::ControlMap, VtxOwners::kAnyGroup},
                                     &rows);
    for (int parameter : {72, 43, 70, 12})
        RQ8L_ValueChanged(kChannel, parameter, 1, true);
    EXPECT_TRUE(rows.rows.empty());

    VtXVirPRGCont* many = nullptr;
    for (int n = 0; n < int(VTXRQ8.size()) && !many; ++n)
        if (VTXRQ8[size_t(n)] && VTXRQ8[size_t(n)]->Max - VTXRQ8[size_t(n)]->Min >= 2 && n != 7 && n != 8 &&
            n < int(p.DAT_K.size()))
            many = VTXRQ8[size_t(n)].get();
    ASSERT_TRUE(many);
    const int n = int(many->xIndex);
    const int64_t before = PRG_RQ8(kChannel, n);
    choice = int(many->Min + 1);
    out.edits.clear();
    RQ8L_ShowMenu(kChannel, n, 2, 3);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(PRG_RQ8(kChannel, n), before);
    EXPECT_TRUE(out.edits.empty());
}

namespace {

// The DSP block tables of every layer, put back after the test, and the
// instrument's wire read back.
class BlockEdits : public PageMenus {
protected:
    ScopedValue<decltype(ModToVP_module::Mod_A_Box)> a{ModToVP_module::Mod_A_Box};
    ScopedValue<decltype(ModToVP_module::Mod_B_Box)> b{ModToVP_module::Mod_B_Box};
    ScopedValue<decltype(ModToVP_module::Mod_C_Box)> c{ModToVP_module::Mod_C_Box};
    ScopedValue<decltype(ModToVP_module::Mod_D_Box)> d{ModToVP_module::Mod_D_Box};
    TestSupport::SentMidi sent;
    // Block edits reach the wire through the model's outbound.
    TestSupport::RealOutbound real;

    // What the edit of a layer parameter puts on the wire by itself.
    std::vector<NRPN_Module::Controller> Edit(int64_t layer, int64_t parameter, int64_t value) {
        NRPN_Module::Reset_NRPNs();
        sent.clear();
        NRPN_Module::Send_NRPN_Layer(kChannel, layer, parameter, value);
        auto wire = sent.take();
        NRPN_Module::Reset_NRPNs();
        return wire;
    }
};

} // namespace

// A DSP block row's edit is cached, kept in the layer and sent as the edit of
// its layer parameter; the menu of a block row applies its choice the same way.
TEST_F(BlockEdits, BlockRowEditsReachTheLayerAndTheInstrument) {
    NQ1ProgClass& p = Bring(ProgramFixtures::LayerProgram(3));
    std::vector<std::tuple<int, int, int>> announced;
    QObject context;
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::layerParameterChanged, &context,
                     [&](int ch, int l, int n) { announced.emplace_back(ch, l, n); });
    const auto expected = Edit(1, Alg_Fun_Module::BlockParameter(1, 5), -20);
    ASSERT_FALSE(expected.empty());
    sent.clear();
    LAYR_ValueChangedM(kChannel, 1, 1, 5, -20);
    EXPECT_EQ(sent.take(), expected);
    EXPECT_EQ(PRG_LAY(kChannel, 1, 505), -20);
    EXPECT_EQ(ModToVP_module::Box(1)[kChannel][1][5], -20);
    EXPECT_EQ(p.LAY_X[1]->MLbL.byteAt(ModToVP_module::kBoxFunctionByte[1] + 1 + 5), 256 - 20);
    EXPECT_EQ(announced, (std::vector<std::tuple<int, int, int>>{{kChannel, 1, 505}}));

    // From the block row's source menu, through the control.
    VtXVirPRGCont& row = At(VTXLAY, 604);
    row.InitParams(604, QString(), 709, 0, 130, 5, 5555, 0, 0, ProgramPageRows::kBlockGroup, 1111);
    row.MixP = 2;
    const auto chosen = Edit(1, Alg_Fun_Module::BlockParameter(2, 4), 12);
    choice = 12;
    LAYR_ShowMenu(kChannel, 1, 604, 0, 0);
    EXPECT_EQ(sent.take(), chosen);
    EXPECT_EQ(PRG_LAY(kChannel, 1, 604), 12);
    EXPECT_EQ(ModToVP_module::Box(2)[kChannel][1][4], 12);

    // Dismissed: nothing.
    choice = std::nullopt;
    LAYR_ShowMenu(kChannel, 1, 604, 0, 0);
    EXPECT_TRUE(sent.take().empty());

    // No such block or layer: refused, nothing stored or sent.
    const ProgramPageCache before = Cache;
    EXPECT_NO_THROW(LAYR_ValueChangedM(kChannel, 1, 4, 0, 1));
    EXPECT_NO_THROW(LAYR_ValueChangedM(kChannel, 40, 0, 0, 1));
    EXPECT_NO_THROW(LAYR_ValueChangedM(16, 1, 0, 0, 1));
    EXPECT_TRUE(sent.take().empty());
    EXPECT_TRUE(Cache == before);
}

// A new algorithm number asks for the stored algorithm's layer and the
// layer's algorithm once, even when the number itself could not be sent.
TEST_F(BlockEdits, AlgorithmNumberAsksForTheAlgorithmOnce) {
    Bring(ProgramFixtures::LayerProgram(2));
    struct TimerGuard {
        ~TimerGuard() { ClockWin::instance().A_ALG().stop(); }
    } guard;
    sent.clear();
    DumpReq_Module::ASK_ALG(0, kChannel, 1);
    const auto request = sent.sysex();
    ASSERT_EQ(request.size(), 1u);

    // The requests the model asks of the instrument are recorded here and
    // handed on: the algorithm request itself is on the wire.
    OutboundRecorder recorder{&MidiOutbound::instance()};
    for (bool sendable : {true, false}) {
        Declaration_Module::CUR_LAYER = 1;
        recorder.answer = sendable;
        recorder.asked.clear();
        sent.clear();
        LAYR_ValueChanged(kChannel, 1, 300, 12);
        const auto wire = sent.sysex();
        EXPECT_EQ(std::count(wire.begin(), wire.end(), request[0]), 1) << sendable;
        EXPECT_FALSE(ClockWin::instance().A_ALG().isActive()) << sendable;
        ASSERT_EQ(recorder.asked.size(), 2u);
        EXPECT_EQ(recorder.asked[0].part, ModelOutbound::Part::ProgramLayer);
        EXPECT_EQ(recorder.asked[0].index, 1);
        EXPECT_EQ(recorder.asked[1].part, ModelOutbound::Part::Algorithm);
    }
}
