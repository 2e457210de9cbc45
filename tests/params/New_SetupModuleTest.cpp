#include "params/New_SetupModule.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "editors/master/New_MasterModule.h"
#include "midi/NRPN_Module.h"
#include "model/MasterClass.h"
#include "model/MultiClass.h"
#include "model/NQ1_Program_Setup_Module.h"
#include "model/Program_Banks_Module.h"
#include "params/Modul_Module.h"
#include "ui/widgets/popups/MenuTree.h"
#include "params/VP_Module.h"
#include "support/DumpInstrument.h"
#include "support/InstrumentRig.h"
#include "support/MultiFixture.h"
#include "support/OutboundRecorder.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

using namespace New_SetupModule;

namespace {

// An edit multi of three zones whose 28 controllers are all in use, and the
// multi rows made as at start-up.
class MultiGrid : public testing::Test {
protected:
    ScopedValue<std::shared_ptr<MultiClass>> m_multi{Program_Banks_Module::NQ1SET,
                                                     std::make_shared<MultiClass>()};

    void SetUp() override {
        MultiFixture::ZoneSpec spec;
        spec.controls = std::vector<bool>(28, true);
        spec.switches = std::vector<bool>(4, true);
        spec.entryCount = 1; // the zone volume and pan live in its entry list
        std::vector<MemoryBlock> zones;
        for (int z = 0; z < 3; ++z) {
            spec.channel = z + 1;
            zones.push_back(MultiFixture::buildZone(spec));
        }
        ASSERT_TRUE(multi().OBJ_Set_Multi_Data(MultiFixture::buildImage(zones)));
        Initialize_VTXSTP();
        Win_Manage_Module::SetupHasChanged = false;
    }

    static MultiClass& multi() { return *Program_Banks_Module::NQ1SET; }
};

struct Sample {
    RowArray* rows;
    int index;
    const char* caption;
    int64_t min, max;
    int group, s, i, p, param;
};

} // namespace

TEST_F(MultiGrid, RowsAreMadeInTheirArraysAtStartUp) {
    const Sample samples[] = {
        {&MLT_ZONE, 2, "Active", 1, 2, 43, 0, 0, 0, 5},
        {&MLT_ZONE, 31, "Vel Scale", -300, 300, 43, 1, 0, 0, 12},
        {&MLT_ZONE, 38, "", 0, 127, 43, 1, 0, 6, 0},
        {&MLT_ZONE, 40, "Input Channel.", 0, 34, 43, 0, 0, 36, 167},
        {&MLT_RIFF, 292, "Tempo BPM", 20, 400, 35, 6, 0, 14, 27},
        {&MLT_RIFF, 250, "Riff Start MS", 1, 100, 35, 0, 0, 0, 0},
        {&MLT_RIFF, 291, "Tick Offset", -16000, 16000, 35, 6, 0, 23, 0},
        {&MLT_COMM, 1025, "", 20, 320, 4, 0, 0, 0, 250},
        {&MLT_COMM, 1021, "Arp Sync", 0, 1, 3, 0, 0, 0, 62},
        {&MLT_MFX, 1022, "AUX FX Channel", 0, 15, 3, 0, 0, 0, 60},
        {&MLT_MFX, 3015, "16", 0, 1, 13, 0, 0, 0, 100},
        {&MLT_MFX, 3715, "Out  16", -1, 127, 46, 0, 0, 0, 100},
        {&MLT_MFX, 3303, "AUX 1", -1, 100, 17, 0, 0, 0, 69},
        {&MLT_MFX, 3175, "Mod Override", 0, 255, 31, 0, 0, 0, 103},
        {&MLT_MEQ, 2284, "Mode", 0, 1, 11, 0, 0, 0, 115},
        {&MLT_MEQ, 2253, "Threshold", -127, 0, 5, 0, 0, 0, 107},
        {&MLT_CNT, 277, "Mode", -1, 0, 370, 2, 27, 14, 67},
        {&MLT_CNT, 195, "Exit", -1, 127, 370, 2, 19, 6, 37},
        // Bare controls: made, not described.
        {&MLT_ZONE, 6, "", 0, 0, 0, 0, 0, 0, 0},
        {&MLT_CNT, 191, "", 0, 0, 0, 0, 0, 0, 0},
        {&MLT_COMM, 1003, "", 0, 0, 0, 0, 0, 0, 0},
        {&MLT_SW, 2930, "", 0, 0, 0, 0, 0, 0, 0},
        {&MLT_SW, 4528, "", 0, 0, 0, 0, 0, 0, 0}, // the last pad's block
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.index);
        const VtXVirPRGCont& r = Row(*s.rows, s.index);
        EXPECT_EQ(r.caption, QString::fromLatin1(s.caption));
        EXPECT_EQ(r.Min, s.min);
        EXPECT_EQ(r.Max, s.max);
        EXPECT_EQ(r.Group, s.group);
        EXPECT_EQ(r.NRPN_s, s.s);
        EXPECT_EQ(r.NRPN_i, s.i);
        EXPECT_EQ(r.NRPN_p, s.p);
        EXPECT_EQ(r.Param, s.param);
        EXPECT_EQ(r.DomainType, s.group ? 713 : 0);
    }
    for (auto [rows, index] : {std::pair{&MLT_ZONE, 1},
                               {&MLT_ZONE, 97},
                               {&MLT_CNT, 28},
                               {&MLT_CNT, 278},
                               {&MLT_SW, 129},
                               {&MLT_MFX, 3016},
                               {&MLT_RIFF, 249}})
        EXPECT_THROW(Row(*rows, index), std::out_of_range) << index;

    const VtXVirPRGCont& ch16 = Row(MLT_MFX, 3015);
    EXPECT_EQ(ch16.Left, 909);
    EXPECT_FALSE(ch16.Visible);
    EXPECT_TRUE(Row(MLT_MFX, 3715).Visible);
    EXPECT_FALSE(Row(MLT_COMM, 1021).Visible);

    EXPECT_NE(VtxOwners::Peek({VtxOwners::Domain::Multi, VtxOwners::kAnyGroup}), nullptr);
    EXPECT_NE(VtxOwners::Peek({VtxOwners::Domain::ControlMap, VtxOwners::kAnyGroup}), nullptr);
}

// The rows are made when their arrays are first reached, whichever way: a
// walk, a size or an index finds them, and the set-up run again gives new
// rows at the next reach.
TEST_F(MultiGrid, RowsAreThereHoweverTheirArraysAreFirstReached) {
    const auto made = [](const RowArray& rows) {
        int n = 0;
        for (const auto& row : rows)
            n += row ? 1 : 0;
        return n;
    };
    Initialize_VTXSTP();
    const int effectRows = made(MLT_MFX);
    EXPECT_GT(effectRows, 100);
    Initialize_VTXSTP();
    EXPECT_EQ(MLT_SW.size(), size_t(kSwitchRowsUpper + 1));
    EXPECT_NE(MLT_SW[2930], nullptr);
    const VtXVirPRGCont* active = MLT_ZONE[2].get();
    ASSERT_NE(active, nullptr);
    Initialize_VTXSTP();
    EXPECT_NE(Row(MLT_ZONE, 2).caption, QString());
    EXPECT_NE(MLT_ZONE[2].get(), active);
    EXPECT_EQ(made(MLT_MFX), effectRows);
}

// The multi's and the global settings' controls show their owners' reads: the
// multi's value of the row and the master object's value.
TEST_F(MultiGrid, ControlsShowTheMultiAndTheMaster) {
    ScopedValue masterObject(Declaration_Module::NQ1MASTER, std::make_shared<MasterClass>());
    // The global settings' owner reads the master.
    VtxOwners::ScopedOwner master({VtxOwners::Domain::Global, VtxOwners::kAnyGroup}, &New_MasterModule::Owner());
    Declaration_Module::NQ1MASTER->write_Master(103, 2);
    VtXVirPRGCont global;
    global.InitBounds(0, 0, 80, 80, true, 1);
    global.InitParams(103, QStringLiteral("P"), 711, 0, 9, 0, 5555, 0, 0, -1, 1111);
    global.InitApear(0, 60, 0, false, true, 60);
    EXPECT_EQ(global.getValue(0, 0), 2);
    EXPECT_EQ(global.ValueLabel, QStringLiteral("2"));

    VtXVirPRGCont& row = Row(MLT_ZONE, 21);
    multi().w_MULTI_PAR_VALUE(43, 2, 21, -7);
    EXPECT_EQ(row.getValue(0, 2), -7);
}

// The zone's program row has its menu at the zone's program chooser.
TEST_F(MultiGrid, ProgramRowMenuGoesToTheProgramChooser) {
    const VtxOwners::Route route = Row(MLT_ZONE, 93).ownerRoute();
    EXPECT_EQ(route.menu, (VtxOwners::Key{VtxOwners::Domain::Multi, 43}));
    EXPECT_EQ(route.change, (VtxOwners::Key{VtxOwners::Domain::Multi, VtxOwners::kAnyGroup}));
    EXPECT_EQ(Row(MLT_ZONE, 21).ownerRoute().menu,
              (VtxOwners::Key{VtxOwners::Domain::Multi, VtxOwners::kAnyGroup}));
}

TEST_F(MultiGrid, RibbonRowsAreDescribedOnceAndPanesPlaceTheirRows) {
    Initialize_VTXSTP_ini_Ribbon();
    const VtXVirPRGCont& config2 = Row(MLT_COMM, 1007);
    EXPECT_EQ(config2.caption, "Configuration");
    EXPECT_EQ(config2.Group, 372);
    const VtXVirPRGCont& dest2 = Row(MLT_COMM, 120);
    EXPECT_EQ(dest2.NRPN_i, 12);
    EXPECT_EQ(dest2.Param, 188);
    EXPECT_EQ(Row(MLT_COMM, 126).Max, 9);
    EXPECT_EQ(Row(MLT_COMM, 111).caption, "");
    Row(MLT_COMM, 1007).caption = "kept";
    Initialize_VTXSTP_ini_Ribbon();
    EXPECT_EQ(Row(MLT_COMM, 1007).caption, "kept");
    // Rows made anew are described anew.
    Initialize_VTXSTP();
    Initialize_VTXSTP_ini_Ribbon();
    EXPECT_EQ(Row(MLT_COMM, 1007).caption, "Configuration");

    Initialize_VTXSTP_IF_Zone();
    const VtXVirPRGCont& active = Row(MLT_ZONE, 2);
    EXPECT_EQ(std::tuple(active.Left, active.Top, active.width, active.Height, active.CntType),
              std::tuple(int64_t{223}, int64_t{8}, int64_t{50}, int64_t{32}, int64_t{1}));
    EXPECT_FALSE(Row(MLT_ZONE, 93).Visible);
    Initialize_VTXSTP_IF_riff();
    const VtXVirPRGCont& velocity = Row(MLT_RIFF, 288);
    EXPECT_EQ(std::tuple(velocity.width, velocity.CntType, velocity.SliderSize),
              std::tuple(int64_t{310}, int64_t{2}, int64_t{200}));
    EXPECT_EQ(Row(MLT_RIFF, 253).Left, -100);
    EXPECT_FALSE(Row(MLT_RIFF, 253).Visible);
}

// Every kind of row reaches the instrument at its address and is kept where
// the grid reads it back, values without a byte in the image included.
TEST_F(MultiGrid, RowsThroughTheHandlerLandOnTheInstrumentAndInTheMulti) {
    InstrumentRig rig;
    DumpInstrument& synth = rig.AnswerDumps();
    TestSupport::RealOutbound out;
    NRPN_Module::Reset_NRPNs();
    Initialize_VTXSTP_ini_Ribbon();
    struct Case {
        RowArray* rows;
        int index, zone;
        int64_t value;
        DumpInstrument::EditKey sent; // channel, class, a1..a4
        int64_t sentValue;
    };
    const Case cases[] = {
        {&MLT_ZONE, 3, 1, 5, {0, 5, 1, 0, 0, 1}, 5},      {&MLT_ZONE, 12, 2, 0, {0, 5, 2, 0, 0, 9}, 255},
        {&MLT_ZONE, 12, 1, 5, {0, 5, 1, 0, 0, 9}, 4},     {&MLT_ZONE, 31, 0, -200, {0, 5, 0, 1, 0, 0}, -200},
        {&MLT_ZONE, 40, 1, 17, {0, 5, 1, 0, 0, 36}, 17},  {&MLT_RIFF, 265, 2, 60, {0, 5, 2, 6, 0, 5}, 60},
        {&MLT_RIFF, 274, 1, 3, {0, 5, 1, 6, 0, 24}, 3},   {&MLT_CNT, 194, 1, 100, {0, 5, 1, 2, 19, 5}, 100},
        {&MLT_COMM, 120, 2, 12, {0, 5, 0, 2, 12, 0}, 12}, {&MLT_COMM, 1016, 0, 1, {0, 4, 0, 0, 0, 3}, 1},
        {&MLT_COMM, 1021, 0, 1, {0, 4, 0, 0, 0, 8}, 1},   {&MLT_COMM, 1007, 0, 1, {0, 4, 0, 1, 1, 0}, 1},
        {&MLT_MFX, 1022, 0, 9, {0, 4, 0, 0, 0, 9}, 9},    {&MLT_MFX, 3302, 0, 50, {0, 6, 0, 1, 2, 2}, 50},
        {&MLT_MFX, 3401, 0, -1, {0, 6, 0, 1, 1, 3}, -1},  {&MLT_MFX, 3105, 0, 2, {0, 6, 0, 1, 5, 4}, 2},
        {&MLT_MFX, 3702, 0, 7, {0, 6, 0, 1, 2, 6}, 7},    {&MLT_MFX, 3171, 0, 2, {0, 6, 0, 0, 0, 4}, 2},
        {&MLT_MFX, 3164, 0, 77, {0, 6, 0, 0, 0, 1}, 77},
    };
    for (const Case& c : cases) {
        VtXVirPRGCont& row = Row(*c.rows, c.index);
        SCOPED_TRACE(row.caption.toStdString() + " " + std::to_string(c.index));
        const int applied = synth.editsApplied();
        Win_Manage_Module::SetupHasChanged = false;
        // The control's own route: its owner is the grid.
        row.mValue = c.value;
        row.CEXE_ValueChanged(0, c.zone, c.index, c.value);
        ASSERT_TRUE(InstrumentRig::WaitFor([&] { return synth.editsApplied() > applied; }));
        EXPECT_EQ(synth.editValue(c.sent), c.sentValue);
        EXPECT_EQ(STP_ReadValue(row, c.zone), c.value);
        EXPECT_TRUE(Win_Manage_Module::SetupHasChanged);
    }
    // One zone's value is not another's.
    EXPECT_EQ(STP_ReadValue(Row(MLT_ZONE, 40), 2), 0);
    EXPECT_EQ(multi().read_ZONE_Common_Channel(1), 5);
}

TEST_F(MultiGrid, RiffPositionsRoundTrip) {
    TestSupport::OutboundRecorder out;
    const struct {
        int64_t ms, ls, fraction, position, high, low;
    } cases[] = {
        {1, 1, 0, 0, 0, 0},
        {2, 3, 480, 6240, 0, 6240},
        {3, 2, 512, 9152, 1, 960},
        {100, 4, 959, 383999, 46, 7167},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        for (int part = 0; part < 3; ++part) {
            const int64_t v = part == 0 ? c.ms : part == 1 ? c.ls : c.fraction;
            Row(MLT_RIFF, 250 + part).CEXE_ValueChanged(0, 1, 250 + part, v);
        }
        EXPECT_EQ(multi().read_RIFF_Start_1(1), c.position);
        EXPECT_EQ(multi().read_RIFF_RiffStartMS(1), c.ms);
        EXPECT_EQ(multi().read_RIFF_RiffStartLS(1), c.ls);
        EXPECT_EQ(multi().read_RIFF_RiffStartFraction(1), c.fraction);
        ASSERT_GE(out.edits.size(), 2u);
        const auto& high = out.edits[out.edits.size() - 2];
        const auto& low = out.edits.back();
        EXPECT_EQ(std::tuple(high.a1, high.a2, high.a4, high.value), std::tuple(1, 6, 17, c.high));
        EXPECT_EQ(std::tuple(low.a1, low.a2, low.a4, low.value), std::tuple(1, 6, 18, c.low));
        // The stop starts a bar after the start at the earliest.
        EXPECT_EQ(Row(MLT_RIFF, 253).Min, c.ms + 1);
    }
    // A new stop leaves the start alone.
    const int64_t start = multi().read_RIFF_Start_1(1);
    Row(MLT_RIFF, 254).CEXE_ValueChanged(0, 1, 254, 3);
    EXPECT_EQ(multi().read_RIFF_Start_1(1), start);
    EXPECT_EQ(multi().read_RIFF_RiffStopLS(1), 3);
    EXPECT_EQ(out.edits.back().a4, 20);
    EXPECT_EQ(out.edits[out.edits.size() - 2].value, multi().read_RIFF_Stop_1(1) / 8192);
}

TEST_F(MultiGrid, TempoRowsKeepTheirFraction) {
    TestSupport::OutboundRecorder out;
    Row(MLT_RIFF, 292).CEXE_ValueChanged(0, 0, 292, 133);
    EXPECT_EQ(multi().read_RIFF_TempoBPM(0), 133);
    multi().write_RIFF_TempoFractional(0, 25);
    EXPECT_EQ(STP_ReadValue(Row(MLT_RIFF, 277), 0), 25);
    Row(MLT_RIFF, 292).CEXE_ValueChanged(0, 0, 292, 140);
    EXPECT_EQ(multi().read_RIFF_Tempo(0), 14025);
    // Sent as the riff tempo's address with the whole value; the sender takes whole beats.
    EXPECT_EQ(std::tuple(out.edits.back().a4, out.edits.back().value, out.edits.back().number),
              std::tuple(14, int64_t{14025}, 276));

    // Clock source internal with no stored multi tempo: 120 is stored and sent.
    out.edits.clear();
    multi().write_TEMPO_BPM(0);
    Row(MLT_COMM, 1026).CEXE_ValueChanged(0, 0, 1026, 0);
    EXPECT_EQ(multi().r_MULTI_PAR_VALUE_base(1025), 120);
    ASSERT_FALSE(out.edits.empty());
    EXPECT_EQ(out.edits.back().value, 120);
}

// A value that the edit message cannot carry is refused before anything is
// stored, so the multi and the instrument keep agreeing.
TEST_F(MultiGrid, ValuesBeyondTheMessageAreRefusedWhole) {
    TestSupport::OutboundRecorder out;
    VtXVirPRGCont& tick = Row(MLT_RIFF, 291);
    tick.CEXE_ValueChanged(0, 0, 291, 8000);
    ASSERT_EQ(out.edits.size(), 1u);
    EXPECT_EQ(multi().read_RIFF_TickOffset(0), 8000);
    for (int64_t v : {9000, -16000, 16000}) {
        tick.CEXE_ValueChanged(0, 0, 291, v);
        EXPECT_EQ(out.edits.size(), 1u) << v;
        EXPECT_EQ(multi().read_RIFF_TickOffset(0), 8000) << v;
    }
}

TEST_F(MultiGrid, VolumeAndPanFollowTheirControllerOnceWithoutEcho) {
    TestSupport::OutboundRecorder out;
    // The slider page describes the entry rows of its sliders as it builds them.
    for (int base : {40, 50})
        Row(MLT_CNT, base + 4).SetCont(base + 4, "Entry", -1, 127, 713, 37, 2, base / 10, 5, 37);
    multi().w_MULTI_PAR_VALUE(37, 1, 40, 7);   // slider 1 drives the volume
    multi().w_MULTI_PAR_VALUE(370, 1, 190, 7); // so does knob 1, found later
    multi().w_MULTI_PAR_VALUE(37, 1, 50, 10);  // slider 2 drives the pan

    Row(MLT_CNT, 44).CEXE_ValueChanged(0, 1, 44, 100);
    EXPECT_EQ(multi().r_MULTI_PAR_VALUE(43, 1, 26), 100);
    ASSERT_EQ(out.edits.size(), 2u);
    EXPECT_EQ(std::tuple(out.edits[0].a2, out.edits[0].a3, out.edits[0].a4), std::tuple(2, 4, 5));
    EXPECT_EQ(std::tuple(out.edits[1].a2, out.edits[1].a4, out.edits[1].value),
              std::tuple(0, 23, int64_t{100}));

    out.edits.clear();
    Row(MLT_ZONE, 26).CEXE_ValueChanged(0, 1, 26, -1);
    EXPECT_EQ(multi().r_MULTI_PAR_VALUE(37, 1, 44), -1);
    EXPECT_NE(multi().r_MULTI_PAR_VALUE(370, 1, 194), -1);
    EXPECT_EQ(out.edits.size(), 2u);

    out.edits.clear();
    Row(MLT_ZONE, 28).CEXE_ValueChanged(0, 1, 28, 64);
    EXPECT_EQ(multi().r_MULTI_PAR_VALUE(37, 1, 54), 64);
    EXPECT_EQ(out.edits.size(), 2u);
    // Another zone's controllers are not this zone's.
    out.edits.clear();
    Row(MLT_ZONE, 26).CEXE_ValueChanged(0, 2, 26, 50);
    EXPECT_EQ(out.edits.size(), 1u);
}

TEST_F(MultiGrid, ProgramAssignSetsBankAndProgramAndIsKept) {
    TestSupport::OutboundRecorder out;
    Row(MLT_ZONE, 93).CEXE_ValueChanged(0, 2, 93, 300);
    EXPECT_EQ(multi().r_MULTI_PAR_VALUE(43, 2, 11), 2);
    EXPECT_EQ(multi().r_MULTI_PAR_VALUE(43, 2, 12), 44);
    EXPECT_EQ(STP_ReadValue(Row(MLT_ZONE, 93), 2), 300);
    ASSERT_EQ(out.edits.size(), 3u);
    EXPECT_EQ(std::tuple(out.edits[0].a4, out.edits[0].value), std::tuple(8, int64_t{2}));
    EXPECT_EQ(std::tuple(out.edits[1].a4, out.edits[1].value), std::tuple(9, int64_t{43}));
    EXPECT_EQ(std::tuple(out.edits[2].a4, out.edits[2].value), std::tuple(14, int64_t{300}));

    // "Active" asks the instrument for the zone again; the effect allocation for the effects.
    Row(MLT_ZONE, 2).CEXE_ValueChanged(0, 2, 2, 1);
    Row(MLT_MFX, 3004).CEXE_ValueChanged(0, 0, 3004, 1);
    ASSERT_EQ(out.asked.size(), 2u);
    EXPECT_EQ(out.asked[0].part, ModelOutbound::Part::SetupZone);
    EXPECT_EQ(out.asked[0].index, 2);
    EXPECT_EQ(out.asked[1].part, ModelOutbound::Part::SetupFX);
}

TEST_F(MultiGrid, MenusChooseTheirActionByRow) {
    using K = MenuAction::Kind;
    constexpr int64_t kToggle = -99; // the stored value flipped
    multi().write_FX_Override_1_Chain(42);
    Initialize_VTXSTP_ini_Ribbon();
    Row(MLT_MFX, 3171).mValue = 1;
    Row(MLT_MFX, 3173).mValue = 2;
    const struct {
        RowArray* rows;
        int index, zone;
        K kind;
        int64_t value;
        int putZone;
        int context;
    } cases[] = {
        {&MLT_COMM, 1021, 3, K::Put, kToggle, 0, 0}, // two-state: flips at once
        {&MLT_COMM, 1020, 3, K::ValueMenu, 0, 0, 0},
        {&MLT_COMM, 1026, 3, K::Put, kToggle, 0, 0},
        {&MLT_COMM, 1003, 3, K::Put, kToggle, 0, 0},
        {&MLT_COMM, 110, 3, K::Destinations, 0, 0, 0},
        {&MLT_COMM, 1005, 3, K::ValueMenu, 0, 0, 0},
        {&MLT_MFX, 3171, 0, K::Put, 2, 0, 0}, // output steps 1 -> 2
        {&MLT_MFX, 3173, 0, K::Put, 0, 0, 0}, // 2 -> 0
        {&MLT_MFX, 3167, 0, K::Put, kToggle, 0, 0},
        {&MLT_MFX, 3162, 0, K::ChainChooser, 42, 0, 601},
        {&MLT_MFX, 3175, 0, K::Sources, 0, 0, 0},
        {&MLT_MFX, 3003, 0, K::Put, kToggle, 0, 0},
        {&MLT_MFX, 3105, 0, K::None, 0, 0, 0},
        {&MLT_CNT, 190, 2, K::Destinations, 0, 2, 0},
        {&MLT_CNT, 196, 2, K::ValueMenu, 0, 2, 0},
        {&MLT_ZONE, 3, 2, K::ValueMenu, 0, 2, 0},
        {&MLT_ZONE, 93, 2, K::None, 0, 0, 0},
        {&MLT_RIFF, 260, 2, K::SongChooser, 0, 2, 0},
        {&MLT_RIFF, 272, 2, K::ValueMenu, 0, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const VtXVirPRGCont& row = Row(*c.rows, c.index);
        const MenuAction a = STP_MenuAction(row, c.zone, c.index);
        EXPECT_EQ(a.kind, c.kind);
        const int64_t value = c.value == kToggle ? (STP_ReadValue(row, 0) == 0 ? 1 : 0) : c.value;
        if (c.kind == K::Put || c.kind == K::ChainChooser) {
            EXPECT_EQ(a.value, value);
        }
        if (c.kind != K::None) {
            EXPECT_EQ(a.zone, c.putZone);
        }
        EXPECT_EQ(a.context, c.context);
    }
}

// The control-map rows of the program-common page send their entry and keep
// the new value in the channel's table, so the table written back holds it.
TEST_F(MultiGrid, ControlMapRowsSendAndKeepTheirEntry) {
    TestSupport::OutboundRecorder out;
    VP_Module::INFOVP[2].Decode_VP(
        MemoryBlock{0, 3, 0, 4, 1, 1, 5, 255, 1, 2, 5, 255, 1, 3, 5, 255, 4, 6, 5, 7});
    VtXVirPRGCont row;
    row.SetCont(203, "VP", -1, 127, 799, 125, 0, 0, 0, 0);
    row.CEXE_ValueChanged(2, 0, 203, 100);
    ASSERT_EQ(out.edits.size(), 1u);
    const auto& m = out.edits[0];
    EXPECT_EQ(std::tuple(m.channel, m.cls, m.a1, m.a2, m.a3, m.a4, m.value),
              std::tuple(2, 1, 4, 9, 3, 1, int64_t{100}));
    EXPECT_EQ(VP_Module::INFOVP[2].Collect_VP().byteAt(4 + 4 * 3 + 2), 100);
    // A row past the table's entries sends nothing.
    row.SetCont(210, "VP", -1, 127, 799, 125, 0, 0, 0, 0);
    row.CEXE_ValueChanged(2, 0, 210, 1);
    EXPECT_EQ(out.edits.size(), 1u);
}

// Leaving multi mode with an edited multi asks first, and the user may stay;
// storing the multi in a slot clears the mark.
TEST_F(MultiGrid, UnsavedEditsAreAskedAboutAndStoringClearsThem) {
    TestSupport::OutboundRecorder out;
    RecordingPrompt prompt;
    ScopedValue mode(Win_Manage_Module::NQ1_Mode, 1);
    Row(MLT_ZONE, 3).CEXE_ValueChanged(0, 0, 3, 4);
    ASSERT_TRUE(Win_Manage_Module::SetupHasChanged);

    prompt.answer = false;
    NQ1_Program_Setup_Module::Change_Mode(0);
    EXPECT_EQ(prompt.questions.size(), 1);
    EXPECT_EQ(Win_Manage_Module::NQ1_Mode, 1);
    EXPECT_TRUE(out.commands.empty());

    // Sent to the edit buffer only: still unsaved.
    ASSERT_TRUE(multi().Send(0, true));
    EXPECT_TRUE(Win_Manage_Module::SetupHasChanged);
    ASSERT_TRUE(multi().Send(5, true));
    EXPECT_FALSE(Win_Manage_Module::SetupHasChanged);
    NQ1_Program_Setup_Module::Change_Mode(0);
    EXPECT_EQ(prompt.questions.size(), 1);
    EXPECT_EQ(Win_Manage_Module::NQ1_Mode, 0);

    // Answering yes leaves the edits unsaved and goes on.
    Win_Manage_Module::NQ1_Mode = 1;
    Win_Manage_Module::SetupHasChanged = true;
    prompt.answer = true;
    NQ1_Program_Setup_Module::Change_Mode(0);
    EXPECT_EQ(prompt.questions.size(), 2);
    EXPECT_EQ(Win_Manage_Module::NQ1_Mode, 0);
}

// A click on a row's value takes the normal change path: two-state rows flip
// at once, the output rows step, and the rows then show what the multi holds.
// Destination and control-source rows open their trees; a chosen entry takes
// the change path, a dismissed tree changes and sends nothing.
TEST_F(MultiGrid, DestinationAndSourceRowsChooseFromTheirTrees) {
    Initialize_VTXSTP_ini_Ribbon();
    int opened = 0;
    bool dismiss = false;
    std::optional<int> picked;
    ScopedValue runner(MenuTree::Runner, std::function<std::optional<int>(const MenuTree&, QPoint)>());
    for (auto [rows, index] : {std::pair{&MLT_COMM, 110}, std::pair{&MLT_MFX, 3175}}) {
        SCOPED_TRACE(index);
        VtXVirPRGCont& row = Row(*rows, index);
        MenuTree::Runner = [&](const MenuTree& tree, QPoint) -> std::optional<int> {
            ++opened;
            picked.reset();
            if (dismiss)
                return std::nullopt;
            for (int tag : tree.tags())
                if (tag >= row.Min && tag <= row.Max && tag != STP_ReadValue(row, 0))
                    return picked = tag;
            return std::nullopt;
        };
        TestSupport::OutboundRecorder out;
        dismiss = true;
        const int64_t before = STP_ReadValue(row, 0);
        row.CEXE_Show_Menu(0, 0, index, row.mValue, 0, 0);
        EXPECT_EQ(STP_ReadValue(row, 0), before);
        EXPECT_TRUE(out.edits.empty());

        dismiss = false;
        row.CEXE_Show_Menu(0, 0, index, row.mValue, 0, 0);
        ASSERT_TRUE(picked.has_value());
        EXPECT_EQ(STP_ReadValue(row, 0), *picked);
        EXPECT_EQ(out.edits.size(), 1u);
    }
    EXPECT_EQ(opened, 4);
}

// The multi's "Mod Override" rows act on every program, so their source
// tree offers the global sources only: no per-voice source such as "PB Rate",
// "Attack Velocity" or "Roll Off".
TEST_F(MultiGrid, ModOverrideRowsOfferTheGlobalSourcesOnly) {
    std::vector<int> shown;
    ScopedValue runner(MenuTree::Runner, std::function<std::optional<int>(const MenuTree&, QPoint)>(
                                             [&](const MenuTree& tree, QPoint) -> std::optional<int> {
                                                 shown = tree.tags();
                                                 return std::nullopt;
                                             }));
    const std::vector<int> global = Modul_Module::ModContolMenu(Declaration_Module::CUR_CHANNEL, true).tags();
    for (int index : {3174, 3175}) {
        SCOPED_TRACE(index);
        shown.clear();
        VtXVirPRGCont& row = Row(MLT_MFX, index);
        row.CEXE_Show_Menu(0, 0, index, row.mValue, 0, 0);
        EXPECT_EQ(shown, global);
        for (int perVoice : {124, 100, 252})
            EXPECT_EQ(std::count(shown.begin(), shown.end(), perVoice), 0) << perVoice;
    }
}

TEST_F(MultiGrid, MenuClicksTakeTheChangePathAndRowsShowTheMulti) {
    TestSupport::OutboundRecorder out;
    VtXVirPRGCont& sync = Row(MLT_COMM, 1021);
    const int64_t before = STP_ReadValue(sync, 0);
    sync.CEXE_Show_Menu(0, 0, 1021, sync.mValue, 0, 0);
    EXPECT_EQ(STP_ReadValue(sync, 0), before == 0 ? 1 : 0);
    ASSERT_EQ(out.edits.size(), 1u);
    EXPECT_EQ(std::tuple(out.edits[0].cls, out.edits[0].a4), std::tuple(4, 8));

    VtXVirPRGCont& output = Row(MLT_MFX, 3171);
    output.mValue = 0;
    std::vector<int64_t> seen;
    for (int click = 0; click < 3; ++click) {
        output.CEXE_Show_Menu(0, 0, 3171, output.mValue, 0, 0);
        seen.push_back(STP_ReadValue(output, 0));
    }
    EXPECT_EQ(seen, (std::vector<int64_t>{1, 2, 0}));

    // A row shows the zone's value from the multi, not what it held.
    VtXVirPRGCont& channel = Row(MLT_ZONE, 3);
    multi().write_ZONE_Common_Channel(2, 9);
    channel.mValue = 1;
    EXPECT_EQ(channel.getValue(0, 2), 9);
}
