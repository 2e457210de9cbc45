#include "editors/layer/panels/LRC_AsrGraph.h"
#include "editors/layer/panels/LRC_EnvGraph.h"
#include "editors/layer/panels/LRC_EnvGroupSlider.h"
#include "editors/layer/panels/LRC_EnvelopeRules.h"
#include "editors/layer/panels/LRC_Panel.h"
#include "editors/layer/panels/LRC_PanelGraphs.h"
#include "editors/layer/panels/LRC_PanelMark.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "model/LayerIntClass.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "params/AlgControl.h"
#include "params/Alg_Fun_Module.h"
#include "params/LayerBoundsModule.h"
#include "ui/widgets/popups/MenuTree.h"
#include "params/ModToVP_module.h"
#include "params/New_ProgramModule.h"
#include "platform/Picture.h"
#include "support/CanvasEvents.h"
#include "support/LayerPageState.h"
#include "support/OutboundRecorder.h"
#include "support/ProgramFixtures.h"
#include "support/ScopedValue.h"
#include "ui/widgets/canvas/AlgClass.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <memory>
#include <span>

using namespace New_ProgramModule;
using namespace LRC_EnvelopeRules;
using ControlRows::Table;
using LRC_PanelTables::Panel;
using Sender = ModelOutbound::Sender;

// Which parameter each graph point stands for, and how values and graph
// places convert, at the ends of the ranges.
TEST(LayerGraphRules, PointsNameTheirParametersAndValuesStayOnTheGraph) {
    struct Ids {
        int envelope, point, time, level;
    };
    const Ids ids[] = {
        {0, 1, 28, 35}, {0, 6, 33, 40}, {0, 7, 34, 144}, {1, 1, 44, 51}, {1, 3, 46, 53}, {1, 7, 50, 57},
        {2, 1, 60, 67}, {2, 7, 66, 73}, {0, 0, -1, -1},  {0, 8, -1, -1}, {3, 1, -1, -1}, {-1, 1, -1, -1},
    };
    for (const Ids& c : ids) {
        EXPECT_EQ(TimeId(c.envelope, c.point), c.time) << c.envelope << "/" << c.point;
        EXPECT_EQ(LevelId(c.envelope, c.point), c.level) << c.envelope << "/" << c.point;
    }

    struct Level {
        int envelope;
        int64_t level, graph, back; // value, its place, the value that place gives
    };
    const Level levels[] = {
        {0, 0, 0, 0},       {0, 80, 80, 80}, {0, 100, 100, 100}, {0, -5, 0, 0},      {0, 130, 100, 100},
        {1, -100, 0, -100}, {1, 0, 100, 0},  {1, 100, 200, 100}, {1, -150, 0, -100}, {2, 250, 200, 100},
    };
    for (const Level& c : levels) {
        EXPECT_EQ(GraphLevel(c.envelope, c.level), c.graph) << c.envelope << ": " << c.level;
        EXPECT_EQ(LevelOf(c.envelope, c.graph), c.back) << c.envelope << ": " << c.graph;
    }
    // A drag beyond the graph's ends still names a level in range.
    EXPECT_EQ(LevelOf(1, 230), 100);
    EXPECT_EQ(LevelOf(0, -20), 0);
    EXPECT_EQ(GraphTime(300, kEnvelopeMaxX), 255);
    EXPECT_EQ(GraphTime(-5, kEnvelopeMaxX), 0);
    EXPECT_EQ(GraphTime(250, kAsrMaxX), 249);
    EXPECT_EQ(GraphTime(7, 0), 0);

    struct Asr {
        int asr, point;
        bool globals;
        Table table;
        int id;
    };
    const Asr asrs[] = {
        {0, 2, false, Table::Layer, 89}, {0, 2, true, Table::Layer, 89},  {1, 2, false, Table::Layer, 94},
        {1, 2, true, Table::Common, 64}, {1, 1, true, Table::Common, 63}, {1, 3, false, Table::Layer, 95},
        {0, 0, false, Table::Layer, -1}, {0, 4, false, Table::Layer, -1}, {2, 1, false, Table::Layer, -1},
    };
    for (const Asr& c : asrs) {
        const Target t = AsrTime(c.asr, c.point, c.globals);
        EXPECT_EQ(t.id, c.id) << c.asr << "/" << c.point << "/" << c.globals;
        if (c.id >= 0) {
            EXPECT_EQ(t.table, c.table);
        }
    }

    EXPECT_EQ(GroupIds(0, false), (std::vector<int>{28, 29, 30, 31, 32, 33, 34}));
    EXPECT_EQ(GroupIds(0, true), (std::vector<int>{35, 36, 37, 38, 39, 40})); // 144 stays put
    EXPECT_EQ(GroupIds(2, true), (std::vector<int>{67, 68, 69, 70, 71, 72, 73}));
    EXPECT_TRUE(GroupIds(3, false).empty());
}

namespace {

// The page tables with their owners, the page layout, and an edit program of
// `layers` layers on channel 5 whose last layer is shown.
class LayerGraphs : public ::testing::TestWithParam<int> {
protected:
    static constexpr int kChannel = 5;

    void SetUp() override {
        program = &state.Bring(Layers());
        shown = Layers() - 1;
    }

    virtual int Layers() const { return GetParam(); }

    // Values of the shown layer put in through the change path; what that sent is forgotten.
    void Set(std::span<const std::pair<int, int64_t>> values) {
        for (const auto& [id, v] : values)
            LAYR_ValueChanged(kChannel, shown, id, v);
        out.edits.clear();
    }

    std::unique_ptr<LRC_Panel> Open(const Panel& description) {
        auto panel = std::make_unique<LRC_Panel>(description, LayerRef{kChannel, shown});
        panel->Open();
        panel->ApplyVisibility(kChannel, shown);
        CanvasEvents::render(*panel);
        return panel;
    }

    // The edits sent, as parameter -> last value, all for the shown layer.
    std::map<int, int64_t> Sent(Sender sender = Sender::Layer) const {
        std::map<int, int64_t> sent;
        for (const auto& e : out.edits) {
            EXPECT_EQ(e.sender, sender);
            EXPECT_EQ(e.channel, kChannel);
            if (sender == Sender::Layer) {
                EXPECT_EQ(e.a1, shown);
            }
            sent[e.number] = e.value;
        }
        return sent;
    }

    int64_t Held(int id) const { return program->LAY_X[size_t(shown)]->DAT_L[size_t(id)]; }

    // Presses point n of a graph, drags it by (dx, dy) pixels in `steps` even
    // steps and lets go.
    template <typename G> static void DragPoint(G& graph, int n, int dx, int dy, int steps = 1) {
        const int x = int(graph.XX[size_t(n)] + graph.Eleft), y = int(graph.YY[size_t(n)] + graph.ETop);
        CanvasEvents::press(graph, x, y);
        for (int s = 1; s <= steps; ++s)
            CanvasEvents::drag(graph, x + dx * s / steps, y + dy * s / steps);
        CanvasEvents::release(graph, x + dx, y + dy);
    }

    TestSupport::LayerPageState state{kChannel};
    TestSupport::OutboundRecorder& out = state.out;
    std::unique_ptr<QObject> following = FollowModel();
    NQ1ProgClass* program = nullptr;
    int shown = 0;
};

const std::pair<int, int64_t> kEnvelope2[] = {{44, 60},  {45, 60}, {46, 60},  {47, 60},  {48, 60},
                                              {49, 60},  {50, 60}, {51, 10},  {52, -20}, {53, 30},
                                              {54, -40}, {55, 50}, {56, -60}, {57, 0}};

} // namespace

// The graph shows the shown layer's values, kept on the graph where a value
// lies outside it, and follows another layer when the page shows it.
TEST_P(LayerGraphs, GraphsDrawTheShownLayerFromTheModel) {
    Set(std::vector<std::pair<int, int64_t>>{{41, 0}});
    auto amp = Open(LRC_PanelTables::AmpEnvelope);
    LRC_EnvGraph& graph = *amp->Graphs()->Env();
    struct Case {
        int id;
        int64_t value;
        int point;
        bool time;
        int64_t shownAs;
    };
    const Case cases[] = {
        {28, 0, 1, true, 0},      {29, 255, 2, true, 255}, {30, 300, 3, true, 255},
        {31, -4, 4, true, 0},     {35, 0, 1, false, 0},    {36, 100, 2, false, 100},
        {37, 150, 3, false, 100}, {38, -9, 4, false, 0},   {144, 77, 7, false, 77},
    };
    for (const Case& c : cases)
        PRG_LAY(kChannel, shown, c.id) = c.value; // as a damaged dump could leave them
    amp->update_Group();
    CanvasEvents::render(*amp);
    for (const Case& c : cases) {
        EXPECT_EQ(c.time ? graph.ValueX[size_t(c.point)] : graph.ValueY[size_t(c.point)], c.shownAs) << c.id;
        EXPECT_GE(graph.XX[size_t(c.point)], 0) << c.id;
        EXPECT_LE(graph.XX[size_t(c.point)], graph.EWidth) << c.id;
        EXPECT_GE(graph.YY[size_t(c.point)], 0) << c.id;
        EXPECT_LE(graph.YY[size_t(c.point)], graph.EHeight) << c.id;
    }

    // Envelope 2 shows its levels offset by 100; the first layer's own values
    // appear once the page shows it.
    Set(kEnvelope2);
    auto env2 = Open(LRC_PanelTables::Envelope2);
    LRC_EnvGraph& second = *env2->Graphs()->Env();
    EXPECT_EQ(second.ValueY[3], 130);
    EXPECT_EQ(second.ValueY[6], 40);
    EXPECT_EQ(second.ValueX[7], 60);
    if (shown > 0) {
        PRG_LAY(kChannel, 0, 53) = -100;
        env2->SetRef({kChannel, 0});
        env2->update_Group();
        CanvasEvents::render(*env2);
        EXPECT_EQ(second.ValueY[3], 0);
    }
}

// Dragging a point edits its parameters with one edit per change, which the
// edit program holds; the level goes as the envelope counts it.
TEST_P(LayerGraphs, DraggedPointsEditTheirParameters) {
    Set(kEnvelope2);
    auto env2 = Open(LRC_PanelTables::Envelope2);
    LRC_EnvGraph& second = *env2->Graphs()->Env();
    // Point 3 of envelope 2 to the top and to the bottom of its graph.
    DragPoint(second, 3, 0, -400);
    EXPECT_EQ(Sent(), (std::map<int, int64_t>{{53, 100}}));
    EXPECT_EQ(Held(53), 100);
    out.edits.clear();
    CanvasEvents::render(*env2);
    DragPoint(second, 3, 0, 400);
    EXPECT_EQ(Sent(), (std::map<int, int64_t>{{53, -100}}));
    EXPECT_EQ(Held(53), -100);
    EXPECT_EQ(PRG_LAY(kChannel, shown, 53), -100);

    // Point 7 of the amp envelope up to 80: its level is 144, the mode stays.
    Set(std::vector<std::pair<int, int64_t>>{{34, 60}, {144, 50}, {41, 0}});
    auto amp = Open(LRC_PanelTables::AmpEnvelope);
    DragPoint(*amp->Graphs()->Env(), 7, 0, -30, 3);
    EXPECT_EQ(Sent(), (std::map<int, int64_t>{{144, 80}}));
    EXPECT_EQ(out.edits.size(), 3u); // each step sent
    EXPECT_EQ(Held(144), 80);
    EXPECT_EQ(Held(41), 0);

    // Every point of envelope 3 writes 60..73 only.
    Set(std::vector<std::pair<int, int64_t>>{{60, 40},
                                             {61, 40},
                                             {62, 40},
                                             {63, 40},
                                             {64, 40},
                                             {65, 40},
                                             {66, 40},
                                             {67, 0},
                                             {68, 0},
                                             {69, 0},
                                             {70, 0},
                                             {71, 0},
                                             {72, 0},
                                             {73, 0}});
    auto env3 = Open(LRC_PanelTables::Envelope3);
    LRC_EnvGraph& third = *env3->Graphs()->Env();
    std::map<int, int64_t> edited;
    for (int n = kPoints; n >= 1; --n) {
        out.edits.clear();
        CanvasEvents::render(*env3);
        DragPoint(third, n, 3, -5);
        for (const auto& [id, v] : Sent())
            edited[id] = v;
    }
    ASSERT_EQ(edited.size(), 14u);
    EXPECT_EQ(edited.begin()->first, 60);
    EXPECT_EQ(edited.rbegin()->first, 73);
}

// A drag past an end of the time axis still moves the level (and the other
// way round), and a point dragged past the graph stays at its end.
TEST_P(LayerGraphs, DragsPastTheEdgesKeepMovingTheOtherAxis) {
    Set(std::vector<std::pair<int, int64_t>>{
        {44, 60}, {45, 60}, {46, 60}, {47, 60}, {48, 60}, {49, 60}, {50, 250}, {57, 0}});
    auto env2 = Open(LRC_PanelTables::Envelope2);
    LRC_EnvGraph& graph = *env2->Graphs()->Env();
    const int x = int(graph.XX[7] + graph.Eleft), y = int(graph.YY[7] + graph.ETop);
    CanvasEvents::press(graph, x, y);
    CanvasEvents::drag(graph, x + 40, y - 10);
    CanvasEvents::drag(graph, x + 50, y - 20);
    CanvasEvents::drag(graph, x + 50, y + 300);
    CanvasEvents::release(graph, x + 50, y + 300);
    ASSERT_EQ(out.edits.size(), 4u);
    EXPECT_EQ(out.edits[0].number, 50);
    EXPECT_EQ(out.edits[0].value, 255);
    EXPECT_EQ(out.edits[1].number, 57);
    EXPECT_EQ(out.edits[1].value, 10);
    EXPECT_EQ(out.edits[2].value, 20);
    EXPECT_EQ(out.edits[3].value, -100);
    EXPECT_EQ(Held(50), 255);
    EXPECT_EQ(Held(57), -100);
}

// The group sliders shift every grouped value by the thumb's travel since the
// press; each value stays inside its own range, and going back restores them.
TEST_P(LayerGraphs, GroupSlidersShiftTheirValuesTogether) {
    // The place on a slider (x of a horizontal one, y of a vertical one, also
    // past its ends) whose value is nearest to v.
    auto place = [](const LRC_EnvGroupSlider& s, int64_t v) {
        const int extent = s.vertical() ? s.height() : s.width();
        int best = 0;
        int64_t off = INT64_MAX;
        for (int p = -30; p < extent + 30; ++p) {
            const int64_t at = std::clamp(s.vertical() ? s.GetValueV(p) : s.GetValueH(p), s.Min, s.Max);
            if (std::abs(at - v) < off) {
                off = std::abs(at - v);
                best = p;
            }
        }
        return best;
    };
    // Takes the thumb, drags it through the values and lets go; the shift of
    // the last drag event since the press.
    auto move = [&](LRC_EnvGroupSlider& s, std::initializer_list<int64_t> to) {
        const int64_t pressed = s.Value();
        const int thumb = int(s.offsetOf(pressed)) + 3;
        s.vertical() ? CanvasEvents::press(s, 4, thumb) : CanvasEvents::press(s, thumb, 4);
        for (int64_t v : to)
            s.vertical() ? CanvasEvents::drag(s, 4, place(s, v)) : CanvasEvents::drag(s, place(s, v), 4);
        CanvasEvents::release(s, 0, 0);
        return s.Value() - pressed;
    };
    auto held = [&](int first, int count) {
        std::vector<int64_t> values;
        for (int i = 0; i < count; ++i)
            values.push_back(Held(first + i));
        return values;
    };
    auto shifted = [](std::vector<int64_t> values, int64_t by, int64_t min, int64_t max) {
        for (int64_t& v : values)
            v = std::clamp(v + by, min, max);
        return values;
    };

    // Times shift within 0..255, not within the slider's 0..103; a value cut at
    // an end on the way comes back when the thumb returns within one drag.
    const std::vector<int64_t> times0{0, 10, 100, 200, 255, 103, 50};
    Set(std::vector<std::pair<int, int64_t>>{
        {44, 0}, {45, 10}, {46, 100}, {47, 200}, {48, 255}, {49, 103}, {50, 50}});
    auto env2 = Open(LRC_PanelTables::Envelope2);
    LRC_EnvGroupSlider& times = *env2->Graphs()->EnvSlid();
    ASSERT_EQ(move(times, {10}), 10);
    EXPECT_EQ(out.edits.size(), 7u);
    EXPECT_EQ(Sent().size(), 7u);
    EXPECT_EQ(held(44, 7), (std::vector<int64_t>{10, 20, 110, 210, 255, 113, 60}));
    Set(std::vector<std::pair<int, int64_t>>{
        {44, 0}, {45, 10}, {46, 100}, {47, 200}, {48, 255}, {49, 103}, {50, 50}});
    ASSERT_EQ(move(times, {103, 0}), -10); // from the thumb at 10 back to 0
    EXPECT_EQ(held(44, 7), shifted(times0, -10, 0, 255));
    Set(std::vector<std::pair<int, int64_t>>{
        {44, 0}, {45, 10}, {46, 100}, {47, 200}, {48, 255}, {49, 103}, {50, 50}});
    ASSERT_EQ(move(times, {103, 0}), 0);
    EXPECT_EQ(held(44, 7), times0);

    // The amp levels shift within 0..100, the last level stays put.
    const std::vector<int64_t> amp0{0, 20, 50, 80, 100, 90};
    Set(std::vector<std::pair<int, int64_t>>{
        {35, 0}, {36, 20}, {37, 50}, {38, 80}, {39, 100}, {40, 90}, {144, 77}, {41, 0}});
    auto amp = Open(LRC_PanelTables::AmpEnvelope);
    LRC_EnvGroupSlider& levels = *amp->Graphs()->EnvSlidV();
    const int64_t up = move(levels, {15, 30});
    EXPECT_GT(up, 20);
    EXPECT_EQ(held(35, 6), shifted(amp0, up, 0, 100));
    EXPECT_EQ(Sent().count(144), 0u);
    // A new press starts from the values as they are now.
    EXPECT_EQ(move(levels, {-500}), -up);
    EXPECT_EQ(held(35, 6), shifted(shifted(amp0, up, 0, 100), -up, 0, 100));
    EXPECT_EQ(Held(144), 77);

    // Envelope 3 levels go down into the negative range, and back within one drag.
    const std::vector<int64_t> env30{0, -60, 100, 10, -100, 40, 5};
    const std::vector<std::pair<int, int64_t>> env3Values{{67, 0},    {68, -60}, {69, 100}, {70, 10},
                                                          {71, -100}, {72, 40},  {73, 5}};
    Set(env3Values);
    auto env3 = Open(LRC_PanelTables::Envelope3);
    LRC_EnvGroupSlider& three = *env3->Graphs()->EnvSlidV();
    const int64_t down = move(three, {-50});
    EXPECT_LT(down, -40);
    EXPECT_EQ(held(67, 7), shifted(env30, down, -100, 100));
    Set(env3Values);
    const int64_t back = move(three, {0, -100, 0}); // the thumb starts where it was left
    EXPECT_EQ(held(67, 7), shifted(env30, back, -100, 100));

    // Wheel and arrow keys move a slider but write nothing.
    out.edits.clear();
    CanvasEvents::wheel(three, true);
    CanvasEvents::key(three, Qt::Key_Up, QString(QChar(30)));
    EXPECT_TRUE(out.edits.empty());
}

// The ASR graphs edit their times; ASR 2 edits the program's global ASR
// while the globals are on, shown in the alternate colours with "GLOBAL".
TEST_P(LayerGraphs, AsrGraphsEditTheLayerOrTheProgramsGlobalAsr) {
    const std::vector<std::pair<int, int64_t>> times{{88, 40}, {89, 80}, {90, 120},
                                                     {93, 40}, {94, 80}, {95, 120}};
    struct Case {
        bool globals;
        int asr;
        Sender sender;
        int id;
    };
    const Case cases[] = {
        {false, 0, Sender::Layer, 89},
        {true, 0, Sender::Layer, 89},
        {false, 1, Sender::Layer, 94},
        {true, 1, Sender::Program, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.globals) + " " + std::to_string(c.id));
        PCMN_ValueChanged(kChannel, 100, c.globals ? 1 : 0);
        for (int id : {63, 64, 65})
            PCMN_ValueChanged(kChannel, id, (id - 62) * 40);
        Set(times);
        auto asr = Open(LRC_PanelTables::Asr);
        LRC_PanelGraphs& graphs = *asr->Graphs();
        EXPECT_EQ(graphs.Global()->isHidden(), !c.globals);
        EXPECT_EQ(graphs.EnvASR(1)->AltCol, c.globals);
        EXPECT_FALSE(graphs.EnvASR(0)->AltCol);
        DragPoint(*graphs.EnvASR(c.asr), 2, 7, 30);
        EXPECT_EQ(Sent(c.sender), (std::map<int, int64_t>{{c.id, 87}}));
        if (c.sender == Sender::Layer)
            EXPECT_EQ(Held(c.id), 87);
        else
            EXPECT_EQ(program->CMN_E[size_t(c.id)], 87);
    }
    // Past the end of the axis: the time stays at the end of its range.
    Set(times);
    auto asr = Open(LRC_PanelTables::Asr);
    DragPoint(*asr->Graphs()->EnvASR(0), 3, 900, 0);
    EXPECT_EQ(Sent(), (std::map<int, int64_t>{{90, std::min<int64_t>(249, VTXLAY[90]->Max)}}));
}

// The amp envelope graph and its sliders show while the envelope is set by
// the user (mode 0), follow the mode as it changes, and the "GLOBAL" mark of
// LFO 2 follows the program's globals.
TEST_P(LayerGraphs, GraphsAndMarksFollowModeAndGlobals) {
    Set(std::vector<std::pair<int, int64_t>>{{41, 0}});
    auto amp = Open(LRC_PanelTables::AmpEnvelope);
    LRC_PanelGraphs& graphs = *amp->Graphs();
    auto hidden = [&] {
        const bool h = graphs.Env()->isHidden();
        EXPECT_EQ(graphs.EnvSlid()->isHidden(), h);
        EXPECT_EQ(graphs.EnvSlidV()->isHidden(), h);
        return h;
    };
    EXPECT_FALSE(hidden());
    LAYR_ValueChanged(kChannel, shown, 41, 1);
    EXPECT_TRUE(hidden());
    PRG_LAY(kChannel, shown, 41) = 7; // a value no mode has leaves them as they are
    amp->ApplyVisibility(kChannel, shown);
    EXPECT_TRUE(hidden());
    LAYR_ValueChanged(kChannel, shown, 41, 0);
    EXPECT_FALSE(hidden());

    auto lfo2 = Open(LRC_PanelTables::Lfo2);
    ASSERT_NE(lfo2->Graphs()->Global(), nullptr);
    EXPECT_TRUE(lfo2->Graphs()->Global()->isHidden());
    PCMN_ValueChanged(kChannel, 100, 1);
    EXPECT_FALSE(lfo2->Graphs()->Global()->isHidden());
    EXPECT_EQ(lfo2->Graphs()->Global()->geometry(), QRect(10, 40, 55, 15));
    PCMN_ValueChanged(kChannel, 100, 0);
    EXPECT_TRUE(lfo2->Graphs()->Global()->isHidden());
}

// The DSP control panel: keymap pitch and layer output amp controls and its
// own Level knob, strict hit test, edits of the shown layer.
TEST_P(LayerGraphs, DspPanelHitsAndEditsItsControls) {
    auto dsp = Open(LRC_PanelTables::Dsp);
    EXPECT_EQ(dsp->geometry(), QRect(0, 1692, 1004, 270));
    ASSERT_NE(dsp->LevelKnob(), nullptr);
    const VtXVirPRGCont& level = *dsp->LevelKnob();
    EXPECT_EQ(QRect(int(level.Left), int(level.Top), int(level.width), int(level.Height)),
              QRect(int(VTXLAY[218]->Left), int(VTXLAY[210]->Top), int(VTXLAY[218]->width), 80));
    struct Hit {
        int x, y, id;
    };
    const Hit hits[] = {
        {81, 31, 218},   {80, 31, -1},
        {81, 30, -1},    {120, 60, 218},
        {240, 60, 228},  {470, 40, 222},
        {470, 84, 227},  {850, 200, 216},
        {310, 180, 210}, {81, 175, LRC_PanelTables::kLevelKnob},
        {80, 175, -1},   {500, 133, -1},
    };
    for (const Hit& h : hits)
        EXPECT_EQ(dsp->FindControl(h.x, h.y), h.id) << h.x << "," << h.y;

    struct Edit {
        int x, y, parameter;
    };
    for (const Edit& e : {Edit{110, 210, 76}, Edit{110, 60, 218}, Edit{400, 200, 211}}) {
        SCOPED_TRACE(e.parameter);
        LAYR_ValueChanged(kChannel, shown, e.parameter, 0);
        dsp->Par_SetValueL(e.parameter == 76 ? 76 : e.parameter);
        CanvasEvents::render(*dsp);
        out.edits.clear();
        QMouseEvent hover(QEvent::MouseMove, QPointF(e.x, e.y), dsp->mapToGlobal(QPointF(e.x, e.y)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(dsp.get(), &hover);
        CanvasEvents::wheel(*dsp, true);
        EXPECT_EQ(Sent(), (std::map<int, int64_t>{{e.parameter, 1}}));
        EXPECT_EQ(Held(e.parameter), 1);
    }
    // The OUTPUT panel's level shows the same value.
    EXPECT_EQ(PRG_LAY(kChannel, shown, 302), 1);

    // A hidden Level knob is not there for the pointer.
    dsp->LevelKnob()->Visible = false;
    EXPECT_EQ(dsp->FindControl(110, 210), -1);
    dsp->LevelKnob()->Visible = true;
}

namespace {

// Four blocks 100 wide with gaps of 10 between them.
class FourBlocks : public AlgDiagramRenderer {
public:
    Picture* diagram() override { return &m_picture; }
    bool blockBeginsAt(int) const override { return true; }
    int GetBox(int x, int) const override { return x >= 0 && x < 440 && x % 110 < 100 ? x / 110 : -1; }

private:
    Picture m_picture{440, 82};
};

} // namespace

// A press on a DSP block of the diagram pops that block's function menu 20
// below the diagram's top; a press beside the blocks pops nothing, a
// dismissed menu changes nothing, a chosen function goes to the shown layer.
TEST_P(LayerGraphs, AlgorithmDiagramOffersTheBlocksFunctions) {
    ScopedValue<std::shared_ptr<AlgControl>> diagram{Alg_Fun_Module::AlgCnt, std::make_shared<AlgControl>()};
    ScopedValue<decltype(ModToVP_module::Mod_B_Box)> boxes{ModToVP_module::Mod_B_Box};
    struct Shown {
        QPoint at;
        std::vector<QString> captions;
    };
    std::vector<Shown> shownMenus;
    std::optional<int> choice;
    ScopedValue runner(MenuTree::Runner, [&](const MenuTree& menu, QPoint at) {
        Shown s{at, {}};
        for (const auto& e : menu.entries)
            s.captions.push_back(e.caption);
        shownMenus.push_back(s);
        return choice;
    });
    auto panel = Open(LRC_PanelTables::Algorithm);
    AlgClass& alg = *panel->Graphs()->AlgC();
    EXPECT_EQ(alg.geometry(), QRect(217, 20, 440, 90));
    auto blocks = std::make_shared<FourBlocks>();
    alg.Renderer = [blocks] { return blocks; };
    const int64_t before = ModToVP_module::Box(1)[kChannel][size_t(shown)][14];

    CanvasEvents::press(alg, AlgClass::kDiagramX + 105, 70); // the gap
    CanvasEvents::release(alg, AlgClass::kDiagramX + 105, 70);
    EXPECT_TRUE(shownMenus.empty());

    CanvasEvents::press(alg, AlgClass::kDiagramX + 150, 70);
    CanvasEvents::release(alg, AlgClass::kDiagramX + 150, 70);
    ASSERT_EQ(shownMenus.size(), 1u);
    EXPECT_EQ(shownMenus[0].at, alg.mapToGlobal(QPoint(AlgClass::kDiagramX + 150, 20)));
    std::vector<QString> expected;
    for (const auto& e : Alg_Fun_Module::AlgFunMenu(1).entries)
        expected.push_back(e.caption);
    EXPECT_EQ(shownMenus[0].captions, expected);
    EXPECT_EQ(ModToVP_module::Box(1)[kChannel][size_t(shown)][14], before);

    choice = 70;
    CanvasEvents::press(alg, AlgClass::kDiagramX + 150, 10);
    EXPECT_EQ(ModToVP_module::Box(1)[kChannel][size_t(shown)][14], 70);
}

INSTANTIATE_TEST_SUITE_P(ThreeAndThirtyTwoLayers, LayerGraphs, ::testing::Values(3, 32));

namespace {
class LayerGraphsGallery : public LayerGraphs {
protected:
    int Layers() const override { return 3; }
};
} // namespace

// The graphs on their panels draw over the skin, with the globals on.
TEST_F(LayerGraphsGallery, PanelsShowTheirGraphs) {
    PCMN_ValueChanged(kChannel, 100, 1);
    LAYR_ValueChanged(kChannel, shown, 41, 0); // the amp envelope set by hand
    for (const Panel* description :
         {&LRC_PanelTables::AmpEnvelope, &LRC_PanelTables::Envelope2, &LRC_PanelTables::Envelope3,
          &LRC_PanelTables::Asr, &LRC_PanelTables::Lfo2, &LRC_PanelTables::Algorithm,
          &LRC_PanelTables::Dsp}) {
        auto panel = std::make_unique<LRC_Panel>(*description, LayerRef{kChannel, shown});
        panel->Open();
        panel->ApplyVisibility(kChannel, shown);
        const QImage image = CanvasEvents::render(*panel);
        ASSERT_EQ(image.size(), panel->size());
        // Where a graph stands the picture is not the bare skin.
        for (QObject* child : panel->children()) {
            auto* graph = qobject_cast<EnvelopeCanvas*>(child);
            if (!graph || graph->isHidden())
                continue;
            const QImage skin = panel->Skin()->image().copy(graph->geometry());
            EXPECT_NE(image.copy(graph->geometry()).convertToFormat(skin.format()), skin)
                << description->name;
        }
    }
}
