/*
 * These tests drive the DSP function panel of a layer and check which controls, knobs and lines it
 * shows and what its knobs send. The fixture prepares the shared control table and builds the
 * panel. show() then puts a diagram with four block functions into a global and has the panel lay
 * itself out from it. Results are read back from the shared table through c(), from the knobs
 * through CC_Cnt() and from the drawn picture. Since panel and tests meet in global state, the
 * globals changed here are wrapped in ScopedValue.
 */
#include "editors/layer/panels/LRC_DRALCon.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "model/ModelNotifications.h"
#include "params/ALg_DSPModule.h"
#include "params/AlgControl.h"
#include "params/Alg_Fun_Module.h"
#include "params/ModToVP_module.h"
#include "params/New_ProgramModule.h"
#include "platform/Picture.h"
#include "support/CanvasEvents.h"
#include "support/ScopedValue.h"
#include "ui/widgets/WidgetProviders.h"
#include "ui/widgets/virtual/VtXCCont.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace D = Declaration_Module;
constexpr int kChannel = 5;
constexpr int kLayer = 1;

// Stands in for the outbound side: control changes are kept in order as status, number and value,
// while edits are dropped and answered with false.
class ControlChanges : public VtxOutbound {
public:
    bool SendEdit(int64_t, int64_t, int64_t, int64_t, int64_t, int64_t, int64_t) override { return false; }
    void SendControlChange(uint8_t status, uint8_t number, uint8_t value) override {
        sent.push_back({status, number, value});
    }
    std::vector<std::array<uint8_t, 3>> sent;
};

// Layout 5 (two blocks of two slots), the blocks' functions as given.
class DspPanel : public ::testing::Test {
protected:
    void SetUp() override {
        New_ProgramModule::Initialize_VTXLAY();
        ALg_DSPModule::InstallLabels();
        panel = std::make_unique<LRC_DRALCon>(LayerRef{kChannel, kLayer});
    }
    // DisplayFunction gets only channel and layer, so the functions reach the panel through
    // AlgCnt, which has to be replaced before that call. Each entry belongs to one block, and 0
    // means the block has no function.
    void show(int64_t layout, std::array<int64_t, 4> functions) {
        auto alg = std::make_shared<AlgControl>();
        alg->Constructor();
        alg->AlgTypeNo = layout;
        Alg_Fun_Module::AlgCnt = alg;
        alg->ALGTYPECONFIG(functions[0], functions[1], functions[2], functions[3]);
        panel->DisplayFunction(kChannel, kLayer);
    }
    // The table entry is dereferenced unchecked, so the id must be one that Initialize_VTXLAY has
    // set up.
    static VtXVirPRGCont& c(int id) { return *New_ProgramModule::VTXLAY[size_t(id)]; }

    ScopedValue<int> channel{D::CUR_CHANNEL, kChannel};
    ScopedValue<int> layer{D::CUR_LAYER, kLayer};
    ScopedValue<std::shared_ptr<AlgControl>> diagram{Alg_Fun_Module::AlgCnt};
    ScopedValue<ModToVP_module::BoxTable> boxA{ModToVP_module::Mod_A_Box};
    ScopedValue<ModToVP_module::BoxTable> boxC{ModToVP_module::Mod_C_Box};
    ScopedValue<decltype(New_ProgramModule::Cache)> cache{New_ProgramModule::Cache};
    // Declared last so that it is destroyed first, while the globals above still hold the test's
    // values.
    std::unique_ptr<LRC_DRALCon> panel;
};

} // namespace

// A block with a function shows the controls it uses with the block's values;
// a block without one hides all of its controls and its knobs.
TEST_F(DspPanel, FunctionsDecideWhichControlsShow) {
    // The last index is the slot, shown by control 400 + slot for the first block: slot 0 holds 12
    // and appears at control 400, slot 4 holds source 1 and appears at selector 404.
    ModToVP_module::Mod_A_Box[kChannel][kLayer][0] = 12;
    ModToVP_module::Mod_A_Box[kChannel][kLayer][4] = 1;
    ModToVP_module::Mod_A_Box[kChannel][kLayer][13] = 7;
    show(0, {15, 0, 0, 0});
    EXPECT_TRUE(c(400).Visible);
    EXPECT_EQ(New_ProgramModule::PRG_LAY(kChannel, kLayer, 400), 12);
    EXPECT_TRUE(c(404).Visible);
    EXPECT_TRUE(panel->CC_Cnt(0).Visible) << "source 1 is the mod wheel";
    for (int id : {500, 504, 506, 509, 513, 600, 700})
        EXPECT_FALSE(c(id).Visible) << id;
    for (int slot : {0, 4, 6, 9, 13})
        EXPECT_FALSE(Alg_Fun_Module::DSPCntOn[1][size_t(slot)]) << slot;
    // Every value is drawn afresh, the output too.
    EXPECT_EQ(c(413).nValue, -999);

    // Block 1 loses its function: its knob goes with its selector.
    show(0, {0, 0, 0, 0});
    EXPECT_FALSE(c(400).Visible);
    EXPECT_FALSE(c(404).Visible);
    // The test leaves source 1 in slot 4, so the knob hides for want of a function, not of a
    // source.
    EXPECT_FALSE(panel->CC_Cnt(0).Visible);
}

// The panel lays itself out again for an algorithm of the layer it was
// handed, wherever the cursor stands, and for no other layer's.
TEST_F(DspPanel, ItFollowsTheAlgorithmOfTheLayerItWasHanded) {
    show(0, {0, 0, 0, 0});
    ASSERT_FALSE(c(400).Visible);
    ScopedValue<int> elsewhere{D::CUR_LAYER, kLayer + 1};
    // This alters the diagram without telling the panel; only the signals below can make it lay
    // itself out again.
    Alg_Fun_Module::AlgCnt->ALGTYPECONFIG(15, 0, 0, 0);
    auto& hub = ModelNotifications::instance();
    emit hub.algorithmChanged(kChannel, kLayer + 1);
    EXPECT_FALSE(c(400).Visible);
    emit hub.algorithmChanged(kChannel, kLayer);
    EXPECT_TRUE(c(400).Visible);
    // Now the roles swap: layer 1, which the panel followed until here, must be ignored and layer
    // 2 obeyed.
    panel->SetRef({kChannel, 2});
    Alg_Fun_Module::AlgCnt->ALGTYPECONFIG(0, 0, 0, 0);
    emit hub.algorithmChanged(kChannel, kLayer);
    EXPECT_TRUE(c(400).Visible);
    emit hub.algorithmChanged(kChannel, 2);
    EXPECT_FALSE(c(400).Visible);
}

// Selector 509 drives knob 4. The source is passed straight to Display_CC, so no box value has to
// be set first.
TEST_F(DspPanel, KnobsFollowTheSourceTheirSelectorNames) {
    show(0, {15, 15, 15, 15});
    struct Case {
        int64_t source;
        bool shown;
        const char* caption;
    };
    // An empty caption on a shown source, as for 100, means the caption is not compared.
    const Case cases[] = {{1, true, "Mod Wheel"}, {2, true, "MIDI 02"}, {0, false, ""},  {46, false, ""},
                          {63, false, ""},        {96, false, ""},      {100, true, ""}, {101, false, ""}};
    for (const Case& k : cases) {
        panel->Display_CC(kChannel, 509, k.source);
        VtXCCont& knob = panel->CC_Cnt(4);
        EXPECT_EQ(knob.Visible, k.shown) << k.source;
        if (k.shown) {
            EXPECT_EQ(knob.CC_NO, k.source);
            EXPECT_EQ(knob.CC_CH, kChannel);
            if (*k.caption) {
                EXPECT_EQ(knob.caption, QString::fromLatin1(k.caption));
            }
        }
    }
    // Not a selector: no knob changes.
    panel->Display_CC(kChannel, 413, 1);
    // The last case, source 101, left the knob hidden. Source 1 would show it if 413 counted as a
    // selector.
    EXPECT_FALSE(panel->CC_Cnt(4).Visible);
}

// A knob gesture sends its controller on the channel and ends with a release.
TEST_F(DspPanel, AKnobSendsItsControllerOnTheCurrentChannel) {
    ControlChanges out;
    ScopedValue<VtxOutbound*> bound{WidgetProviders::Outbound, &out};
    ScopedValue<std::array<int, 11>> prefs{Win_Manage_Module::Pref_Control};
    Win_Manage_Module::Pref_Control[2] = 0; // knobs follow the distance moved
    show(0, {15, 0, 0, 0});
    panel->Display_CC(kChannel, 404, 7);
    VtXCCont& knob = panel->CC_Cnt(0);
    ASSERT_TRUE(knob.Visible);
    const int x = int(knob.Left + 35), y = int(knob.Top + 30);
    CanvasEvents::press(*panel, x, y);
    CanvasEvents::drag(*panel, x + 10, y);
    CanvasEvents::release(*panel, x + 10, y);
    // Stops the test here when nothing was sent, because back() on an empty vector is undefined.
    ASSERT_FALSE(out.sent.empty());
    // A control change status carries the channel in its low four bits, so channel 5 gives 0xB5.
    EXPECT_EQ(out.sent.back()[0], 0xB0 + kChannel);
    EXPECT_EQ(out.sent.back()[1], 7);
    EXPECT_EQ(panel->CurrentControl(), -1) << "the release ends the gesture";
}

// The grooves run across all four blocks and the three separators stand
// whatever functions the blocks run, NONE included.
TEST_F(DspPanel, EveryBlockHasItsGroovesAndSeparators) {
    // A groove is a black pixel with a 0x575C63 pixel right below it; the mask leaves the alpha
    // byte out of the comparison.
    const auto groove = [&](int x, int y) {
        const auto& pic = panel->Pic();
        return (pic->pixel(x, y) & 0xFFFFFF) == 0x000000u && (pic->pixel(x, y + 1) & 0xFFFFFF) == 0x575C63u;
    };
    const auto separator = [&](int x) {
        return (panel->Pic()->pixel(x, 50) & 0xFFFFFF) == 0x000000u &&
               (panel->Pic()->pixel(x, 300) & 0xFFFFFF) == 0x000000u;
    };
    const struct {
        const char* name;
        std::array<int64_t, 4> functions;
    } cases[] = {
        {"every block NONE", {0, 0, 0, 0}},
        {"four functions", {15, 16, 19, 20}},
        {"the first block only", {15, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        show(0, c.functions);
        ASSERT_TRUE(panel->Pic());
        // Blocks repeat every 250 pixels, so the grooves are sampled at x 20, 270, 520 and 770,
        // and the separators below at 251, 501 and 751.
        for (int b = 0; b < 4; ++b)
            for (int y : {110, 202, 294, 392})
                EXPECT_TRUE(groove(20 + 250 * b, y)) << "block " << b << " at " << y;
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(separator(251 + 250 * i)) << 251 + 250 * i;
    }
    EXPECT_EQ(LRC_DRALCon::CntP().size(), 48u);
}
