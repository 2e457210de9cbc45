// The CC-sequencer window's own controls on their own: the length scroller,
// the step scroller, a step lane and the parameter controls.
#include "model/CCS_Class.h"
#include "editors/performance/CCS_Module.h"
#include "editors/performance/SQ_ScrollClass.h"
#include "editors/performance/SeqCC_Class.h"
#include "editors/performance/StepScroll_Class.h"
#include "editors/performance/VtXVirCCSCont.h"
#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "support/CanvasEvents.h"
#include "support/OutboundRecorder.h"
#include "support/ProgramFixtures.h"
#include "support/ScopedValue.h"
#include "ui/widgets/popups/MenuTree.h"
#include "ui/widgets/LabelFamilies.h"
#include "ui/widgets/popups/ValueList.h"
#include "ui/widgets/popups/ValueLists.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

// The thumb's travel is the length less two 18-pixel arrows and the 60-pixel thumb: 370 - 96 = 274
// pixels for 63 values, about 4.35 each. At 63 the thumb starts at 18 + 274 = 292 and ends at 352,
// where the right arrow begins.
TEST(CCSLengthScroller, GeometryFollowsTheGivenNumbersAndDegenerateRangesStayPut) {
    SQ_ScrollClass s;
    s.Orient = 1;
    s.Max = 63;
    s.LargeChange = 2;
    s.resize(370, 18);
    EXPECT_FLOAT_EQ(s.scale(), float(274.0 / 63.0));
    s.SetPosition(63, false);
    EXPECT_EQ(s.CalculateTop(), 292);
    EXPECT_EQ(s.CalculateTop() + SQ_ScrollClass::kThumb, 352);

    QSignalSpy changed(&s, &SQ_ScrollClass::Changed);
    QSignalSpy starts(&s, &SQ_ScrollClass::Arrow_Start);
    QSignalSpy stops(&s, &SQ_ScrollClass::Arrow_Stop);
    // The value is already at Max, so the arrow reports its start and stop but there is no change
    // to signal.
    CanvasEvents::press(s, 365, 9); // the right arrow at the end
    EXPECT_EQ(starts.size(), 1);
    EXPECT_EQ(changed.size(), 0);
    CanvasEvents::release(s, 365, 9);
    EXPECT_EQ(stops.size(), 1);
    s.SetPosition(10, false);
    // The thumb for 10 covers roughly 61 to 121, so 340 is on the free track and moves the value
    // by LargeChange: 10 + 2.
    CanvasEvents::click(s, 360 - 20, 9); // the track right of the thumb
    EXPECT_EQ(s.Value, 12);
    s.SetPosition(70, false);
    EXPECT_EQ(s.Value, 63);
    s.SetPosition(-5, true);
    EXPECT_EQ(s.Value, 0);
    // A drag takes the pointer as the thumb's centre.
    CanvasEvents::press(s, 18 + 30, 9);
    CanvasEvents::drag(s, 18 + 30 + 137, 9);
    // 137 pixels are half of the 274, thus 31.5 values; the fraction is cut off and 31 remains.
    EXPECT_EQ(s.Value, int64_t(std::trunc(137.0f / float(274.0 / 63.0))));

    // Length 96 or less, or no range: no division, the thumb stays at the start.
    for (auto [length, max] : {std::pair{96, 63}, std::pair{370, 0}}) {
        // Length 96 leaves 0 pixels of travel, and a Max of 0 would be the divisor; both end in
        // scale 0, and a drag then leaves Value alone.
        SQ_ScrollClass d;
        d.Orient = 1;
        d.Max = max;
        d.resize(length, 18);
        EXPECT_EQ(d.scale(), 0.0f);
        EXPECT_EQ(d.CalculateTop(), 18);
        CanvasEvents::press(d, 48, 9);
        EXPECT_NO_THROW(CanvasEvents::drag(d, 80, 9));
        EXPECT_EQ(d.Value, 0);
    }
}

TEST(CCSStepScroller, ANewLengthOrMaximumUpdatesTheBarAndPositionsStayInRange) {
    StepScroll_Class s;
    s.resize(323, 18);
    s.setSeq_Length(63, 49);
    EXPECT_TRUE(s.Scroll_Visible);
    QSignalSpy moved(&s, &StepScroll_Class::Scroll_SetLeft);
    s.ScrollSetLeft(80);
    EXPECT_EQ(s.Step_Left, 49);
    // An unchanged length is no reason to return early: the maximum can differ, and the position
    // of 49 would lie beyond 20.
    s.setSeq_Length(63, 20); // same length, a new maximum
    EXPECT_EQ(s.Scroll_Max, 20);
    EXPECT_EQ(s.Step_Left, 20) << "the position follows the new maximum";
    s.setSeq_Length(7, -7);
    EXPECT_FALSE(s.Scroll_Visible);
    EXPECT_EQ(s.Step_Left, 0);
    const int events = int(moved.size());
    CanvasEvents::click(s, 320, 9);
    EXPECT_EQ(s.Step_Left, 0);
    EXPECT_EQ(moved.size(), events);
}

TEST(CCSStepLane, StepsAreFoundByColumnValuesByHeightAndTheLaneNeverGetsANegativeWidth) {
    SeqCC_Class lane(1);
    lane.setGeometry(276, 0, 432, 170);
    lane.InitializeCCS();
    lane.ResizeMe(1024);
    EXPECT_EQ(lane.width(), 728);
    EXPECT_EQ(lane.xValue.byteAt(0), 10);
    EXPECT_EQ(lane.xValue.byteAt(63), 73);
    MemoryBlock v(65);
    for (int i = 0; i < 64; ++i)
        v.setByte(i, i);
    v.setByte(64, 63);
    lane.SetValueS(v);
    // A column is 28 pixels wide and its first pixel is a gap that belongs to no step: 0, 28 and
    // 56 give -1, while 1 and 27 are both step 0 and 29 is step 1.
    for (auto [x, step] : {std::pair{0, -1}, {1, 0}, {28, -1}, {29, 1}, {56, -1}, {27, 0}})
        EXPECT_EQ(lane.FindIndex(x), step) << x;
    std::vector<std::pair<int, int>> sent;
    lane.Changed = [&](int step, int value) { sent.push_back({step, value}); };
    // x = 89 lies in column 3. The press sends nothing by itself; y = 10 already gives the top
    // value 127, and y = 200, below the 170-pixel lane, is held at 0. The whole gesture makes a
    // single undo entry.
    CanvasEvents::press(lane, 3 * 28 + 5, 100);
    CanvasEvents::drag(lane, 3 * 28 + 5, 10);
    CanvasEvents::drag(lane, 3 * 28 + 5, 200);
    CanvasEvents::release(lane, 3 * 28 + 5, 200);
    EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{3, 127}, {3, 0}}));
    EXPECT_EQ(lane.undoDepth(), 1);
    lane.setSeq_Scroller();
    // The lane is 1024 - 296 = 728 pixels wide, which is 26 columns of 28; 64 steps less those 26
    // leave 38 as the furthest left step.
    EXPECT_EQ(lane.Scroll_Max, 38);
    lane.ScrollSetLeft(100);
    EXPECT_EQ(lane.Step_Left, 38);

    // All three widths are below the 296 pixels taken off above, so a plain subtraction would go
    // negative: 285 - 296 = -11.
    for (int w : {256, 258, 285}) {
        lane.ResizeMe(w);
        EXPECT_GE(lane.width(), 0) << w;
    }
}

namespace {

// The catalogue's controls on channel 0's edit program, which holds a 16-step sequencer.
class CCSControls : public ::testing::Test {
protected:
    void SetUp() override {
        CCS_Module::StartUp();
        CCS_Module::Initialize_CCS();
        Program_Banks_Module::NQ1EDIT[0] = p;
        // The part has four leading bytes ahead of the sequencer data, so the block begins with
        // these before the 16 steps are appended.
        MemoryBlock part(4);
        part.append(ProgramFixtures::CCSequencer(16));
        p->CC_S->ApplyCCSData(part, 0);
    }
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    ScopedValue<std::array<int, 11>> prefs{Win_Manage_Module::Pref_Control};
    ScopedValue<int> channel{Declaration_Module::CUR_CHANNEL, 0};
    TestSupport::OutboundRecorder out;
    std::shared_ptr<NQ1ProgClass> p = std::make_shared<NQ1ProgClass>();
};

} // namespace

TEST_F(CCSControls, WheelAndKeysReachTheRangesEndsAndUnusedKeysPassOn) {
    VtXVirCCSCont& scale = *CCS_Module::Control(CCS_Module::kScale);
    scale.ImageX(0, 0);
    EXPECT_EQ(scale.mValue, 100);
    // 198 plus a wheel step of 5 would be 203; the result is cut to the maximum of 200.
    Win_Manage_Module::Pref_Control[0] = 5;
    p->CC_S->CCS_Value_set(67, 0, 198);
    // The store was changed without the control's knowledge; ImageX reloads mValue, otherwise the
    // wheel would go on from 100.
    scale.ImageX(0, 0);
    scale.EH_MouseWheel(0, 0, 0, 0, 1);
    EXPECT_EQ(p->CC_S->CCS_Value_get(67, 0), 200) << "stops at the end, not short of it";
    scale.ImageX(0, 0);
    EXPECT_EQ(scale.ValueLabel, QStringLiteral("200%"));
    EXPECT_FALSE(scale.EH_KeyDown(0, 0, QStringLiteral("z")));
    EXPECT_TRUE(scale.EH_KeyDown(0, 0, QString(QChar(28))));
    EXPECT_EQ(p->CC_S->CCS_Value_get(67, 0), 199);
    // One edit comes from the wheel and one from character 28, which counted down from 200 to 199.
    // The direct CCS_Value_set and the unused key recorded none.
    ASSERT_EQ(out.edits.size(), 2u);
    EXPECT_EQ(out.edits[1].value, 199);
    // The switches show "Off" and "On".
    VtXVirCCSCont& seqState = *CCS_Module::Control(CCS_Module::kSeqState + 1);
    seqState.ImageX(0, 0);
    EXPECT_EQ(seqState.ValueLabel, QStringLiteral("On"));
    // A value past the range shows at the range's end, its text too.
    p->CC_S->Data.setByte(p->CC_S->calc_Param_offset(67, 0), 250);
    scale.ImageX(0, 0);
    // mValue keeps the stored 250; the limit of 200 applies to the text.
    EXPECT_EQ(scale.mValue, 250);
    EXPECT_EQ(scale.ValueLabel, QStringLiteral("200%"));
}

TEST_F(CCSControls, TheValueMenuAndTheValuePopUpOfferTheParametersTexts) {

    // The Mode box's menu: every mode by its text; a choice is stored and sent, a dismissal does nothing.
    QStringList offered;
    int answer = 9;
    ScopedValue menu{MenuTree::Runner};
    // Stands in for the menu on screen: it records the captions, then replies with the tag of the
    // entry at index answer, or with a dismissal when answer is negative.
    MenuTree::Runner = [&](const MenuTree& tree, QPoint) -> std::optional<int> {
        offered.clear();
        for (const MenuEntry& e : tree.entries)
            offered << e.caption;
        if (answer < 0)
            return std::nullopt;
        return tree.entries[size_t(answer)].tag;
    };
    VtXVirCCSCont& mode = *CCS_Module::Control(CCS_Module::kMode + 1);
    mode.ImageX(0, 0);
    mode.CEXE_Show_Menu(0, 0, mode.xIndex, mode.mValue, 0, 0);
    ASSERT_EQ(offered.size(), 17);
    EXPECT_EQ(offered[9], QStringLiteral("Ramp HiLo"));
    EXPECT_EQ(p->CC_S->get_c_Mode(1), 9);
    ASSERT_EQ(out.edits.size(), 1u);
    EXPECT_EQ(out.edits[0].a3, 1);
    EXPECT_EQ(out.edits[0].a4, 13);
    answer = -1;
    mode.CEXE_Show_Menu(0, 0, mode.xIndex, mode.mValue, 0, 0);
    EXPECT_EQ(p->CC_S->get_c_Mode(1), 9);
    EXPECT_EQ(out.edits.size(), 1u);
    // answer is still -1, so this is a dismissal and gives 999, a number outside -127 to 127. The
    // range makes 127 + 1 + 127 = 255 entries, zero included.
    EXPECT_EQ(CCS_Module::PopMenuCCSPar(335, -127, 127, {}), 999);
    EXPECT_EQ(offered.size(), 255) << "the Add menu";

    // The value pop-up's list of a slider: its values with their texts.
    ValueList list;
    ValueLists::Control c;
    c.min = 0;
    c.max = 200;
    c.param = 334;
    ValueLists::Sources sources;
    sources.Text = [](LabelFamilies::Key family, const LabelFamilies::Query& q) {
        return LabelFamilies::Find(family, q).value_or(QString());
    };
    ASSERT_TRUE(ValueLists::BuildForDomain(ValueLists::kCCSequencer, c, sources, list));
    // 0 to 200 with both ends is 201 rows; as the minimum is 0, row and value are the same number.
    ASSERT_EQ(list.size(), 201);
    EXPECT_EQ(list.caption(150), QStringLiteral("150%"));
    EXPECT_EQ(list.value(150), 150);
}

TEST(CCSControlGeometry, KnobAndSliderFollowTheGivenNumbers) {
    VtXVirCCSCont knob;
    knob.InitBounds(0, 0, 60, 80, true, 0);
    knob.InitParams(1, QStringLiteral("Knob"), VtXVirCCSCont::kDomainCode, 0, 127, 6, 5555, 0, 335, 67, 0);
    knob.InitApear(3, 40, 0, true, true, 0);
    for (auto [value, frame] : {std::pair{0, 0}, {127, 54}}) {
        // mValue is set directly and PaintKnob_NQ2 derives the frame from it: the two ends of the
        // range land on frames 0 and 54.
        knob.mValue = value;
        knob.PaintKnob_NQ2();
        EXPECT_EQ(knob.KnobIndex, frame) << value;
    }
    // A horizontal slider of the sequencer: the thumb travels SliderSize - 38 pixels.
    VtXVirCCSCont slider;
    slider.InitBounds(14, 88, 250, 24, true, 0);
    slider.InitParams(67, QStringLiteral("Scale"), VtXVirCCSCont::kDomainCode, 0, 200, 6, 5555, 0, 334, 67, 0);
    // The figures below combine all three calls: width 250 less size 160 puts the slider at 90,
    // the 44-pixel caption and a gap of 4 put its text at 42, and 200 values over 160 - 38 = 122
    // pixels make about 1.64 per pixel.
    slider.InitApear(2, 44, 1, true, true, 160);
    EXPECT_EQ(slider.KnLeft, 90);
    EXPECT_EQ(slider.CapLeft, 90 - 44 - 4);
    EXPECT_EQ(slider.SliderZone, 160);
    EXPECT_FLOAT_EQ(slider.Range, 200.0f / 122.0f);
    EXPECT_EQ(slider.pOffset, 67);
    EXPECT_EQ(slider.SeqNo, 0);
}
