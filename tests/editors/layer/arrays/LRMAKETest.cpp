#include "editors/layer/arrays/LRMAKE.h"

#include "editors/layer/arrays/LRARR.h"
#include "editors/layer/arrays/LayerArrayFixture.h"
#include "editors/program/PrgCOMM.h"
#include "model/ModelNotifications.h"
#include "support/CanvasEvents.h"
#include "support/DumpInstrument.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "support/InstrumentRig.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedCommand.h"
#include "support/ScopedValue.h"
#include "support/TestClock.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/ParameterLAY.h"
#include "ui/widgets/values/ParameterLAYM.h"

#include <QStackedWidget>

namespace {

using LayerMixMaker = LayerArrayTest;

// The knob turned to a value as the value-entry pop-up or a drag reports it.
void Turn(LRMAKE& w, int64_t knob) {
    w.ParLM->PutValue(knob);
}

} // namespace

// Each turn sets every layer to its snapshot level plus the knob's travel,
// held within -96..24; every layer's level is sent at each turn, also one
// held at an end, and a level held at an end comes back when the knob returns.
TEST_F(LayerMixMaker, KnobMovesEveryLevelKeepingDifferences) {
    struct Step {
        int64_t knob;
        std::vector<int64_t> levels;
        std::vector<std::pair<int, int64_t>> sent;
    };
    const struct {
        const char* label;
        std::vector<int64_t> start;
        std::vector<Step> steps;
    } cases[] = {
        {"three layers",
         {20, -10, 0},
         {{10, {24, 0, 10}, {{0, 24}, {1, 0}, {2, 10}}},
          {12, {24, 2, 12}, {{0, 24}, {1, 2}, {2, 12}}},
          {0, {20, -10, 0}, {{0, 20}, {1, -10}, {2, 0}}},
          {-90, {-70, -96, -90}, {{0, -70}, {1, -96}, {2, -90}}},
          {-96, {-76, -96, -96}, {{0, -76}, {1, -96}, {2, -96}}},
          {-5, {15, -15, -5}, {{0, 15}, {1, -15}, {2, -5}}}}},
        {"one layer", {-96}, {{-1, {-96}, {{0, -96}}}, {3, {-93}, {{0, -93}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        NQ1ProgClass& p = Bring(c.start);
        LRMAKE& w = LRMAKE::instance();
        w.ShowSelf(int(c.start.size()) - 1);
        EXPECT_EQ(w.CCount, int(c.start.size()) - 1);
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.knob);
            const size_t before = out_.edits.size();
            Turn(w, s.knob);
            EXPECT_EQ(LevelEdits(before), s.sent);
            for (size_t i = 0; i < s.levels.size(); ++i)
                EXPECT_EQ(Level(p, int(i)), s.levels[i]) << "layer " << i;
            for (const auto& [layer, level] : s.sent)
                EXPECT_EQ(New_ProgramModule::PRG_LAY(kChannel, layer, 76), level) << "cache " << layer;
        }
        delete &w;
    }
}

// A full program: the knob dragged up moves all 32 layers, each by the
// pointer's travel, the top ones held at +24; no layer beyond the program moves.
TEST_F(LayerMixMaker, DragMovesAllThirtyTwoLayers) {
    std::vector<int64_t> start;
    for (int i = 0; i < 32; ++i)
        start.push_back(std::min(-96 + 4 * i, 24));
    NQ1ProgClass& p = Bring(start);
    LRMAKE& w = LRMAKE::instance();
    w.ShowSelf(40); // more than the program has
    EXPECT_EQ(w.CCount, 31);
    // Up 12 pixels at two pixels a step: +6.
    CanvasEvents::press(*w.ParLM, 66, 40);
    CanvasEvents::drag(*w.ParLM, 66, 28);
    CanvasEvents::release(*w.ParLM, 66, 28);
    EXPECT_EQ(w.ParLM->Value(), 6);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(Level(p, i), std::min<int64_t>(start[size_t(i)] + 6, 24)) << "layer " << i;
    // Every step of the drag sends all 32 levels in layer order, layers 30
    // and 31 (held at 24) too; the last step's are the levels reached.
    const auto sent = LevelEdits();
    ASSERT_FALSE(sent.empty());
    ASSERT_EQ(sent.size() % 32, 0u);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(sent[sent.size() - 32 + size_t(i)], std::make_pair(i, Level(p, i))) << "layer " << i;
}

// Showing asks the instrument for the program; every layer that arrives is
// taken as the new snapshot with the knob where it stands.
TEST_F(LayerMixMaker, ReceiveTakesArrivedLevelsAsTheSnapshot) {
    InstrumentRig rig;
    DumpInstrument& synth = rig.AnswerDumps();
    const ProgramFixtures::ProgramParts parts = ProgramFixtures::LayerProgram(3);
    ProgramFixtures::Hold(synth, 0, kChannel, parts);
    NQ1ProgClass held;
    ProgramFixtures::Receive(held, parts);
    std::vector<int64_t> received;
    for (int i = 0; i < 3; ++i)
        received.push_back(Level(held, i));

    // The rig speaks to the instrument for its lifetime; the knob's edits
    // are recorded, the receives go out.
    TestSupport::OutboundRecorder knobEdits;
    NQ1ProgClass& p = Bring({-20, -30, -40});
    LRMAKE& w = LRMAKE::instance();
    {
        TestSupport::RealOutbound real;
        w.ShowSelf(2);
        ASSERT_TRUE(InstrumentRig::WaitFor([&] { return !w.Receiving(); }));
    }
    EXPECT_EQ(knobEdits.asked.size(), 0u) << "asked through the instrument, not the recorder";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Level(p, i), received[size_t(i)]) << "layer " << i;

    // With the knob at +5, a second receive brings the instrument's levels
    // back and takes them as the snapshot at +5: +7 adds 2 to each.
    Turn(w, 5);
    {
        TestSupport::RealOutbound real;
        w.ButC_Click(0);
        ASSERT_TRUE(InstrumentRig::WaitFor([&] { return !w.Receiving(); }));
    }
    const size_t before = knobEdits.edits.size();
    EXPECT_EQ(w.ParLM->Value(), 5);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Level(p, i), received[size_t(i)]) << "back from the instrument " << i;
    Turn(w, 7);
    std::vector<std::pair<int, int64_t>> expected;
    for (int i = 0; i < 3; ++i) {
        const int64_t level = std::clamp<int64_t>(received[size_t(i)] + 2, -96, 24);
        EXPECT_EQ(Level(p, i), level);
        if (level != received[size_t(i)])
            expected.emplace_back(i, level);
    }
    EXPECT_EQ(LevelEdits(before, knobEdits), expected);
}

// A receive the instrument does not answer ends with a message that says
// what did not arrive and offers to ask again; the levels stay as the editor
// holds them.
TEST_F(LayerMixMaker, UnansweredReceiveSaysWhatIsMissing) {
    ScopedValue<bool> answered{Global_Module::offline, true}; // the instrument said who it is
    TestSupport::TestClock clock;
    RecordingPrompt prompt;
    NQ1ProgClass& p = Bring({1, 2});
    LRMAKE& w = LRMAKE::instance();
    w.ShowSelf(1);
    ASSERT_EQ(out_.asked.size(), 1u);
    EXPECT_EQ(out_.asked[0].part, ModelOutbound::Part::ProgramCommon);
    EXPECT_EQ(out_.asked[0].channel, kChannel);
    // The common part comes, layer 0 comes, layer 1 does not.
    emit ModelNotifications::instance().programPartChanged(kChannel, ModelNotifications::ProgramPart::Common);
    emit ModelNotifications::instance().layerChanged(kChannel, 0);
    ASSERT_EQ(out_.asked.size(), 3u);
    EXPECT_EQ(out_.asked[2].part, ModelOutbound::Part::ProgramLayer);
    EXPECT_EQ(out_.asked[2].index, 1);
    EXPECT_TRUE(w.Receiving());
    clock.PassSilence();
    EXPECT_FALSE(w.Receiving());
    ASSERT_TRUE(InstrumentRig::WaitFor([&] { return !prompt.questions.isEmpty(); }));
    EXPECT_EQ(prompt.questions.front(),
              "Layer 2 of the program of channel 6 did not arrive from the instrument. Done: the program's "
              "common part came, layer 1 came. Ask the instrument again?");
    EXPECT_EQ(Level(p, 0), 1);
    EXPECT_EQ(Level(p, 1), 2);
}

// The arrows step the knob, so every layer, and never reach the active
// control of another window.
TEST_F(LayerMixMaker, ArrowsStepTheKnob) {
    NQ1ProgClass& p = Bring({-3, 10});
    LRMAKE& w = LRMAKE::instance();
    w.ShowSelf(1);
    bool elsewhere = false;
    ScopedValue active(Win_Manage_Module::ActiveControlKeyDown, [&](int, int, const QString&) {
        elsewhere = true;
        return true;
    });
    for (QChar key : {QChar(29), QChar(30), QChar(28)})
        EXPECT_TRUE(w.KeyDown(QString(key)));
    EXPECT_FALSE(elsewhere);
    EXPECT_EQ(w.ParLM->Value(), 1);
    EXPECT_EQ(Level(p, 0), -2);
    EXPECT_EQ(Level(p, 1), 11);
    EXPECT_EQ(LevelEdits(),
              (std::vector<std::pair<int, int64_t>>{{0, -2}, {1, 11}, {0, -1}, {1, 12}, {0, -2}, {1, 11}}));
}

// The two page buttons open the layer array on their page with the level;
// while it is open, the knob's levels show on its Level rows and not on
// rows of another parameter.
TEST_F(LayerMixMaker, OpensTheArrayWhichFollowsTheKnob) {
    Bring({0, -12, 6, -30});
    LRMAKE& w = LRMAKE::instance();
    w.ShowSelf(3);
    for (int page : {0, 1}) {
        w.ButC_Click(2 + page);
        ASSERT_TRUE(LRARR::ifOpen());
        EXPECT_EQ(LRARR::ifOpen()->PageP->currentIndex(), page);
        EXPECT_EQ(LRARR::ifOpen()->PARANO, 76);
        EXPECT_EQ(LRARR::ifOpen()->CCount, 3);
    }
    LRARR& a = *LRARR::ifOpen();
    Turn(w, 4);
    EXPECT_EQ(a.ParV[1]->Value(), -8);
    EXPECT_EQ(a.ParV[3]->Value(), -26);
    a.LabP->PutValue(2); // XPose
    const int64_t xpose = a.ParV[1]->Value();
    Turn(w, 9);
    EXPECT_EQ(a.ParV[1]->Value(), xpose);
}

// The window at its size with its buttons and knob where they belong; the
// write command is greyed out while nothing writes programs.
TEST_F(LayerMixMaker, GalleryShowsTheMaker) {
    Bring({0, -6, 12});
    LRMAKE& w = LRMAKE::instance();
    w.ShowSelf(2);
    Turn(w, 3);
    EXPECT_EQ(w.size(), QSize(561, 505));
    const QRect buttons[4] = {{4, 4, 58, 18}, {65, 4, 58, 18}, {144, 4, 58, 18}, {205, 4, 58, 18}};
    const char* captions[4] = {"Receive", "Write", "Keymaps", "Control"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(w.ButC[size_t(i)]->geometry(), buttons[i]);
        EXPECT_EQ(w.ButC[size_t(i)]->Caption, captions[i]);
    }
    EXPECT_FALSE(w.ButC[1]->isEnabled());
    EXPECT_EQ(w.ParLM->geometry(), QRect(4, 26, 132, 78));
    EXPECT_EQ(w.ParLM->Value(), 3);
    EXPECT_EQ(w.ParLM->ParamType, 76);
    EXPECT_EQ(w.ParLM->CntType, ParameterControl::Knob);
    const QImage image = Gallery::Render(w, QStringLiteral("LRMAKE"));
    ExpectNoTextCut(&w);
    EXPECT_EQ(image.pixelColor(300, 300), QColor(0x19, 0x1A, 0x1C));

    // Once a window writes programs, the button runs its command.
    int writes = 0;
    ScopedCommand write(Commands::Names::ProgramWrite, [&] { ++writes; });
    w.ShowSelf(2);
    EXPECT_TRUE(w.ButC[1]->isEnabled());
    w.ButC_Click(1);
    EXPECT_EQ(writes, 1);
}

// Closing clears the open flag; a layer arriving afterwards creates no window.
TEST_F(LayerMixMaker, ClosedWindowIsNeverMadeByARefresh) {
    Bring({0, 0});
    LRMAKE& w = LRMAKE::instance();
    w.ShowSelf(1);
    w.ButC_Click(2);
    EXPECT_EQ(Declaration_Module::LRMake_Win, 1);
    EXPECT_EQ(Declaration_Module::LRARR_Win, 1);
    LRARR::ifOpen()->close();
    w.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Declaration_Module::LRMake_Win, 0);
    EXPECT_EQ(Declaration_Module::LRARR_Win, 0);
    auto& hub = ModelNotifications::instance();
    emit hub.layerChanged(kChannel, 1);
    emit hub.layerParameterChanged(kChannel, 1, 6);
    emit hub.layerSoloMuteChanged(kChannel);
    Layer_Module::LAY_Parameter(kChannel, 0, 76, -3);
    EXPECT_FALSE(LRMAKE::exists());
    EXPECT_FALSE(LRARR::exists());
    EXPECT_EQ(LRMAKE::ifOpen(), nullptr);
}

// The maker closes with the program common window it was opened beside.
TEST_F(LayerMixMaker, ClosesWithTheProgramCommonWindow) {
    Bring({0, 0});
    ScopedValue<decltype(Commands::Bound)> commands{Commands::Bound};
    PrgCOMM::StartUp();
    PrgCOMM& common = PrgCOMM::instance();
    common.show();
    LRMAKE& w = LRMAKE::instance();
    w.ShowSelf(1);
    ASSERT_EQ(Declaration_Module::LRMake_Win, 1);
    common.close();
    EXPECT_EQ(Declaration_Module::LRMake_Win, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(LRMAKE::exists());
}
