#include "editors/layer/panels/LRC_Panel.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "model/LayerIntClass.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "params/LayerBoundsModule.h"
#include "params/New_ProgramModule.h"
#include "platform/Picture.h"
#include "support/CanvasEvents.h"
#include "support/LayerPageState.h"
#include "support/OutboundRecorder.h"
#include "support/ProgramFixtures.h"
#include "support/ScopedValue.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include <memory>

using namespace New_ProgramModule;
using LRC_PanelTables::Panel;
using Sender = ModelOutbound::Sender;

namespace {

// The pointer resting over a panel with no button held.
void Hover(QWidget& w, int x, int y) {
    QMouseEvent e(QEvent::MouseMove, QPointF(x, y), w.mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

// The page tables built with their owners, the page layout filled, and an
// edit program of `layers` layers on channel 3, its last layer shown.
class LayerPanels : public ::testing::TestWithParam<int> {
protected:
    static constexpr int kChannel = 3;

    NQ1ProgClass& Bring(int layers) { return state.Bring(layers); }

    std::unique_ptr<LRC_Panel> Open(const Panel& panel) {
        auto p = std::make_unique<LRC_Panel>(panel, LayerRef{kChannel, Declaration_Module::CUR_LAYER});
        p->Open();
        p->ApplyVisibility(kChannel, Declaration_Module::CUR_LAYER);
        CanvasEvents::render(*p); // what the user sees before touching it
        return p;
    }

    TestSupport::LayerPageState state{kChannel};
    TestSupport::OutboundRecorder& out = state.out;
    std::unique_ptr<QObject> following = FollowModel();
};

} // namespace

// Each panel takes its section of the page (the title bar its fixed size),
// and a wheel turn over one of its controls after the pointer rested there
// sends exactly that parameter's edit for the shown layer, which the edit
// program then holds.
TEST_P(LayerPanels, WheelEditsLandAsLayerEditsInTheEditProgram) {
    const int layers = GetParam();
    NQ1ProgClass& program = Bring(layers);
    const int shown = layers - 1;
    struct Case {
        const Panel* panel;
        QRect bounds;
        int x, y;
        int parameter; // the layer parameter edited
    };
    const Case cases[] = {
        {&LRC_PanelTables::KeyMap, {0, 0, 500, 206}, 100, 116, 2},
        {&LRC_PanelTables::LayerCom, {504, 0, 500, 206}, 100, 70, 15},
        {&LRC_PanelTables::OutPut, {0, 210, 500, 206}, 100, 100, 76}, // the level's second control
        {&LRC_PanelTables::OutPut, {0, 210, 500, 206}, 170, 50, 79},
        {&LRC_PanelTables::LayerFx, {504, 210, 500, 206}, 100, 40, 280},
        {&LRC_PanelTables::AmpEnvelope, {0, 420, 1004, 206}, 200, 20, 41},
        {&LRC_PanelTables::AmpEnvelopeControls, {0, 630, 1004, 370}, 700, 70, 140},
        {&LRC_PanelTables::AmpEnvelopeControls, {0, 630, 1004, 370}, 300, 320, 127},
        {&LRC_PanelTables::Envelope2, {0, 1004, 1004, 206}, 50, 70, 44},
        {&LRC_PanelTables::Envelope3, {0, 1214, 1004, 206}, 470, 150, 73},
        {&LRC_PanelTables::Asr, {0, 1424, 1004, 130}, 90, 60, 88},
        {&LRC_PanelTables::Asr, {0, 1424, 1004, 130}, 600, 60, 93},
        {&LRC_PanelTables::Lfo1, {0, 1558, 500, 130}, 300, 62, 100},
        {&LRC_PanelTables::Lfo2, {504, 1558, 500, 130}, 300, 62, 105},
        {&LRC_PanelTables::Algorithm, {0, 1966, 1004, 130}, 100, 75, 301},
        {&LRC_PanelTables::TitleBar, {0, 0, 1004, 103}, 900, 60, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel->name + std::string(" ") + std::to_string(c.parameter));
        auto panel = Open(*c.panel);
        EXPECT_EQ(panel->geometry(), c.bounds);
        const int id = panel->FindControl(c.x, c.y);
        ASSERT_GE(id, 0);
        // The fixture's random values may lie outside the range the layer allows.
        const VtXVirPRGCont& control = *VTXLAY[size_t(id)];
        if (PRG_LAY(kChannel, shown, c.parameter) < control.Min ||
            PRG_LAY(kChannel, shown, c.parameter) > control.Max) {
            LAYR_ValueChanged(kChannel, shown, c.parameter, control.Min);
            panel->Par_SetValueL(id);
            CanvasEvents::render(*panel);
        }
        const int64_t before = PRG_LAY(kChannel, shown, c.parameter);
        const int64_t first = program.LAY_X[0]->DAT_L[size_t(c.parameter)];
        out.edits.clear();
        // A notch away from the user steps down, towards the user up; up
        // only from the bottom of the range.
        const bool up = before <= control.Min;
        Hover(*panel, c.x, c.y);
        CanvasEvents::wheel(*panel, up);
        ASSERT_EQ(out.edits.size(), 1u);
        const auto& e = out.edits[0];
        EXPECT_EQ(e.sender, Sender::Layer);
        EXPECT_EQ(e.channel, kChannel);
        EXPECT_EQ(e.a1, shown);
        EXPECT_EQ(e.number, c.parameter);
        EXPECT_EQ(e.value, before + (up ? 1 : -1));
        EXPECT_EQ(program.LAY_X[size_t(shown)]->DAT_L[size_t(c.parameter)], e.value);
        EXPECT_EQ(PRG_LAY(kChannel, shown, c.parameter), e.value);
        // The first layer is not the one shown and keeps its value.
        EXPECT_EQ(program.LAY_X[0]->DAT_L[size_t(c.parameter)], first);
    }
}

// Switches follow a click: the LED takes the press and toggles at release.
TEST_P(LayerPanels, ClickedSwitchesToggleTheShownLayer) {
    const int layers = GetParam();
    NQ1ProgClass& program = Bring(layers);
    const int shown = layers - 1;
    struct Case {
        const Panel* panel;
        int x, y;
        int parameter;
    };
    const Case cases[] = {
        {&LRC_PanelTables::KeyMap, 150, 16, 6},
        {&LRC_PanelTables::LayerCom, 480, 90, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        auto panel = Open(*c.panel);
        const int64_t before = PRG_LAY(kChannel, shown, c.parameter);
        out.edits.clear();
        CanvasEvents::click(*panel, c.x, c.y);
        ASSERT_EQ(out.edits.size(), 1u);
        EXPECT_EQ(out.edits[0].number, c.parameter);
        EXPECT_EQ(out.edits[0].a1, shown);
        EXPECT_EQ(out.edits[0].value, before == 0 ? 1 : 0);
        EXPECT_EQ(program.LAY_X[size_t(shown)]->DAT_L[size_t(c.parameter)], out.edits[0].value);
        EXPECT_EQ(panel->Cur_Cnt(), c.parameter);
    }
}

INSTANTIATE_TEST_SUITE_P(ThreeAndThirtyTwoLayers, LayerPanels, ::testing::Values(3, 32));

namespace {
class LayerPanelRules : public LayerPanels {};
} // namespace

// Strict hit test: edges and gaps reach no control, the first listed wins.
TEST_F(LayerPanelRules, HitTestIsStrictAndReportsParameterIds) {
    Bring(3);
    struct Case {
        const Panel* panel;
        int x, y;
        int id;
    };
    const Case cases[] = {
        {&LRC_PanelTables::KeyMap, 21, 28, 0},
        {&LRC_PanelTables::KeyMap, 20, 28, -1},
        {&LRC_PanelTables::KeyMap, 250, 28, -1},
        {&LRC_PanelTables::KeyMap, 100, 49, -1},
        {&LRC_PanelTables::LayerCom, 100, 83, 15},
        {&LRC_PanelTables::LayerCom, 100, 84, 16},
        {&LRC_PanelTables::OutPut, 300, 39, 320},
        {&LRC_PanelTables::OutPut, 300, 40, 84},
        {&LRC_PanelTables::Envelope3, 370, 20, -1},
        {&LRC_PanelTables::Envelope2, 370, 20, 58},
        {&LRC_PanelTables::Envelope2, 80, 50, -1},
        {&LRC_PanelTables::AmpEnvelopeControls, 260, 60, -1},
        {&LRC_PanelTables::AmpEnvelopeControls, 200, 65, -1},
        {&LRC_PanelTables::Lfo1, 71, 28, 96},
        {&LRC_PanelTables::Lfo1, 150, 50, -1},
        {&LRC_PanelTables::Asr, 300, 40, 86},
        {&LRC_PanelTables::Asr, 270, 40, -1},
        {&LRC_PanelTables::Asr, 800, 40, 91},
        {&LRC_PanelTables::Lfo2, 300, 90, 103},
        {&LRC_PanelTables::Lfo2, 237, 90, -1},
        {&LRC_PanelTables::TitleBar, 881, 6, 10},
        {&LRC_PanelTables::TitleBar, 881, 40, -1},
    };
    for (const Case& c : cases) {
        auto panel = Open(*c.panel);
        EXPECT_EQ(panel->FindControl(c.x, c.y), c.id) << c.panel->name << " " << c.x << "," << c.y;
        // A press on nothing sends nothing and leaves no control pressed.
        if (c.id < 0) {
            out.edits.clear();
            CanvasEvents::press(*panel, c.x, c.y);
            CanvasEvents::drag(*panel, c.x + 30, c.y);
            CanvasEvents::release(*panel, c.x + 30, c.y);
            EXPECT_EQ(panel->Cur_Cnt(), -1);
            EXPECT_TRUE(out.edits.empty());
        }
    }
}

// The controls each rule decides are on show exactly as the layer's values
// say; hidden ones take no wheel turn and leave the skin showing; values the
// rules do not know leave everything as it was.
TEST_F(LayerPanelRules, VisibilityFollowsStereoAmpModeAndLayerFxMode) {
    Bring(3);
    const int shown = 2;
    auto keymap = Open(LRC_PanelTables::KeyMap);
    auto output = Open(LRC_PanelTables::OutPut);
    auto fx = Open(LRC_PanelTables::LayerFx);
    auto amp = Open(LRC_PanelTables::AmpEnvelope);
    auto visible = [](int id) { return VTXLAY[size_t(id)]->Visible; };
    auto apply = [&] {
        for (LRC_Panel* p : {keymap.get(), output.get(), fx.get(), amp.get()})
            p->ApplyVisibility(kChannel, shown);
    };

    struct Case {
        int parameter;
        int64_t value;
        std::vector<int> on, off;
    };
    const Case cases[] = {
        {6, 0, {0, 79}, {1, 80}},
        {6, 1, {1, 80}, {}},
        {41, 1, {41}, {28, 34, 35, 40, 42, 43}},
        {41, 5, {41}, {28, 40, 43}}, // unknown mode: unchanged
        {41, 0, {28, 34, 35, 40, 41, 42, 43}, {}},
        {280, 0, {280}, {281, 277, 278, 279, 282, 283, 290, 291, 292, 293, 275, 323, 325, 326}},
        {280, 2, {280, 281}, {277, 278, 293, 275, 323}},
        {280, 1, {280, 277, 278, 279, 282, 283, 290, 291, 292, 293, 275, 323, 325, 326}, {281}},
        {280, 9, {277, 275}, {281}}, // unknown mode: unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.parameter) + "=" + std::to_string(c.value));
        PRG_LAY(kChannel, shown, c.parameter) = c.value;
        apply();
        for (int id : c.on)
            EXPECT_TRUE(visible(id)) << id;
        for (int id : c.off)
            EXPECT_FALSE(visible(id)) << id;
    }

    // Stereo off: "Key Map 2" is gone; the wheel over its place changes nothing
    // and the skin shows where it was.
    PRG_LAY(kChannel, shown, 6) = 0;
    apply();
    out.edits.clear();
    Hover(*keymap, 100, 60);
    CanvasEvents::wheel(*keymap, false);
    EXPECT_TRUE(out.edits.empty());
    const QImage image = CanvasEvents::render(*keymap);
    EXPECT_EQ(image.pixel(100, 60), keymap->Skin()->image().pixel(100, 60));
}

// With the program's globals on, the right-hand ASR group and the whole LFO 2
// panel edit the program's global rows; the left ASR group stays the layer's.
TEST_F(LayerPanelRules, GlobalsMoveTheAsr2AndLfo2EditsToTheProgram) {
    NQ1ProgClass& program = Bring(3);
    PCMN_ValueChanged(kChannel, 100, 1);
    ASSERT_TRUE(program.GlobalsON);
    auto asr = Open(LRC_PanelTables::Asr);
    auto lfo2 = Open(LRC_PanelTables::Lfo2);
    EXPECT_EQ(asr->FindControl(800, 40), 61);
    EXPECT_EQ(asr->FindControl(300, 40), 86);
    EXPECT_EQ(lfo2->FindControl(300, 90), 71);

    struct Case {
        LRC_Panel* panel;
        int x, y;
        Sender sender;
        int number;
    };
    const Case cases[] = {
        {asr.get(), 600, 60, Sender::Program, 63},
        {asr.get(), 90, 60, Sender::Layer, 88},
        {lfo2.get(), 100, 60, Sender::Program, 72},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        out.edits.clear();
        Hover(*c.panel, c.x, c.y);
        CanvasEvents::wheel(*c.panel, false);
        ASSERT_EQ(out.edits.size(), 1u);
        EXPECT_EQ(out.edits[0].sender, c.sender);
        EXPECT_EQ(out.edits[0].number, c.number);
    }

    // Globals off again: the layer's own rows are back.
    PCMN_ValueChanged(kChannel, 100, 0);
    asr->ApplyVisibility(kChannel, 2);
    lfo2->ApplyVisibility(kChannel, 2);
    EXPECT_EQ(asr->FindControl(800, 40), 91);
    EXPECT_EQ(lfo2->FindControl(300, 90), 103);
}

// A control-source chooser ignores the wheel; the panel sends nothing.
TEST_F(LayerPanelRules, WheelLeavesSourceChoosersAlone) {
    Bring(3);
    struct Case {
        const Panel* panel;
        int x, y;
    };
    const Case cases[] = {{&LRC_PanelTables::KeyMap, 400, 60},
                          {&LRC_PanelTables::LayerCom, 100, 48},
                          {&LRC_PanelTables::OutPut, 400, 95},
                          {&LRC_PanelTables::Lfo1, 300, 90}};
    for (const Case& c : cases) {
        auto panel = Open(*c.panel);
        out.edits.clear();
        Hover(*panel, c.x, c.y);
        CanvasEvents::wheel(*panel, false);
        EXPECT_TRUE(out.edits.empty()) << c.panel->name;
    }
}

// Every panel shows the shown layer's values.
TEST_F(LayerPanelRules, EveryPanelShowsTheShownLayersValues) {
    Bring(3);
    for (const Panel* description : LRC_PanelTables::All()) {
        auto panel = Open(*description);
        EXPECT_EQ(CanvasEvents::render(*panel).size(), panel->size()) << description->name;
        for (const LRC_PanelTables::Control& c : description->controls) {
            if (c.table != ControlRows::Table::Layer || !VTXLAY[size_t(c.id)]->Visible)
                continue;
            // Every shown control shows the shown layer's value.
            const int parameter = c.id == 302 ? 76 : c.id;
            EXPECT_EQ(VTXLAY[size_t(c.id)]->mValue, PRG_LAY(kChannel, 2, parameter)) << c.id;
        }
    }
}

// The page's repaint of one control shows the value the model now holds; a
// hidden control draws nothing until it is shown again.
TEST_F(LayerPanelRules, OneControlRepaintShowsTheModelsValue) {
    Bring(3);
    PRG_LAY(kChannel, 2, 41) = 0; // a user envelope: its knobs on show
    auto amp = Open(LRC_PanelTables::AmpEnvelope);
    LAYR_ValueChanged(kChannel, 2, 30, 77);
    amp->Par_SetValueL(30);
    CanvasEvents::render(*amp);
    EXPECT_EQ(VTXLAY[30]->mValue, 77);

    // Hidden while the envelope is natural; shown again with the value it got meanwhile.
    PRG_LAY(kChannel, 2, 41) = 1;
    amp->ApplyVisibility(kChannel, 2);
    LAYR_ValueChanged(kChannel, 2, 30, 12);
    amp->Par_SetValueL(30);
    CanvasEvents::render(*amp);
    EXPECT_EQ(VTXLAY[30]->mValue, 77);
    PRG_LAY(kChannel, 2, 41) = 0;
    amp->ApplyVisibility(kChannel, 2);
    CanvasEvents::render(*amp);
    EXPECT_EQ(VTXLAY[30]->mValue, 12);
}
