/*
 * These tests run the table of master controls in New_MasterModule against a fresh MasterClass and
 * check what each step leaves behind. A value goes from a control's PutValue, or straight from
 * MST_ValueChanged, into the model and then out as an edit that an OutboundRecorder catches. For a
 * click, MST_MenuAction decides what should happen and MST_ShowMenu carries it out, with
 * MenuTree::Runner replaced so that no real menu opens. The table, the model and the warning flags
 * are globals, so ScopedValue holders keep one test's settings from reaching the next.
 */
#include "editors/master/New_MasterModule.h"

#include "editors/master/CMN_MST_Panel.h"

#include "model/MasterClass.h"
#include "state/Declaration_Module.h"
#include "support/ArrivedObjects.h"
#include "support/OutboundRecorder.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/popups/MenuTree.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

using ModelOutbound = ::ModelOutbound;
using Sender = ModelOutbound::Sender;
using Part = ModelOutbound::Part;
namespace M = New_MasterModule;

// The holders below are members, so they are constructed before SetUp runs and take hold of the
// globals before SetUp replaces them.
class GlobalParameters : public ::testing::Test {
protected:
    // The order matters: the model must exist and count as arrived before the table is
    // initialized, because the tests use the two together from their first line.
    void SetUp() override {
        Declaration_Module::NQ1MASTER = std::make_shared<MasterClass>();
        TestSupport::MasterArrived(*Declaration_Module::NQ1MASTER);
        M::Initialize_MSTPAR();
    }
    MasterClass& master() { return *Declaration_Module::NQ1MASTER; }

    ScopedValue<std::shared_ptr<MasterClass>> m_master{Declaration_Module::NQ1MASTER};
    ScopedValue<decltype(M::MSTPAR)> m_table{M::MSTPAR};
    VtxOwners::ScopedOwner m_owner{{VtxOwners::Domain::Global, VtxOwners::kAnyGroup}, &M::Owner()};
};

// Start-up leaves the table to be built when it is first reached: a walk or
// a slot asked for finds it whole.
TEST_F(GlobalParameters, APendingTableIsBuiltWhenFirstReached) {
    // Counts the slots that hold a control. The walk itself is part of the test, since iterating
    // over MSTPAR is one of the two ways to trigger a pending build.
    const auto made = [] {
        int n = 0;
        for (const auto& control : M::MSTPAR)
            n += control ? 1 : 0;
        return n;
    };
    // Taken from the table SetUp made, so the later count is compared with a real build and not
    // with a fixed number.
    const int rows = made();
    ScopedValue pending(M::TablePending, true);
    M::MSTPAR = M::GlobalControls();
    EXPECT_EQ(made(), rows);
    EXPECT_FALSE(M::TablePending);
    // Back to an unbuilt table for the second way in: this time a single Slot call has to trigger
    // the build.
    M::MSTPAR = M::GlobalControls();
    M::TablePending = true;
    ASSERT_NE(M::Slot(4), nullptr);
    EXPECT_TRUE(M::Slot(4)->popmode_modal);
    EXPECT_EQ(M::Slot(3415)->caption, "AUX 2 chn 16");
}

TEST_F(GlobalParameters, TheTableHoldsEveryRowAndLeavesTheOtherSlotsEmpty) {
    // Samples from both ends of the filled runs. They pair with the empty numbers below: 350 has a
    // control and 351 has none, 3015 has one and 3016 has none.
    for (int n : {0,    32,   42,   89,   350,  400,  401,  3000, 3015, 3115, 3215,
                  3315, 3415, 3162, 3164, 3167, 3169, 3171, 3173, 3174, 3175})
        EXPECT_NE(M::Slot(n), nullptr) << n;
    // Slot answers null for a gap and also for a number such as -1 that no table can hold, so a
    // caller must check the pointer before using it.
    for (int n : {351, 399, 402, 2999, 3016, 3416, 4000, -1, 4001})
        EXPECT_EQ(M::Slot(n), nullptr) << n;
    EXPECT_EQ(M::Slot(0)->KnobType, 1);
    EXPECT_EQ(M::Slot(350)->KnobType, 1);
    EXPECT_EQ(M::Slot(400)->KnobType, 0);
    EXPECT_TRUE(M::Slot(400)->caption.isEmpty());
    EXPECT_EQ(M::Slot(400)->SliderSize, 220);
    EXPECT_TRUE(M::Slot(4)->popmode_modal);
    EXPECT_FALSE(M::Slot(8)->popmode_modal);
    const VtXVirPRGCont& last = *M::Slot(3015);
    EXPECT_EQ(last.Left, 894);
    // The right edge is checked through the sum: 934 less 894 makes this control 40 wide.
    EXPECT_EQ(last.Left + last.width, 934);
    EXPECT_EQ(last.caption, "16");
    EXPECT_EQ(M::Slot(3415)->caption, "AUX 2 chn 16");
    EXPECT_EQ(M::Slot(3415)->Min, -1);
    EXPECT_EQ(M::Slot(3162)->Max, 8191);
    EXPECT_FALSE(M::Slot(3171)->HasCaption);
    EXPECT_EQ(M::Slot(3173)->width, 34);
    EXPECT_EQ(M::Slot(3173)->Height, 11);
    // A control that has just been built holds -999 in nValue. The Override test below puts the
    // same number back before it asks for a text.
    for (int n : {4, 205, 3000, 3162})
        EXPECT_EQ(M::Slot(n)->nValue, -999);
    // The minimum has to be -1 and not 0, because -1 is a value these settings can store; the
    // change test sends it for 206.
    EXPECT_EQ(M::Slot(206)->Min, -1);
    EXPECT_EQ(M::Slot(210)->Min, -1);
    EXPECT_EQ(M::Slot(12)->Max, 2048);
}

// What one change stores, sends and asks for.
struct ChangeCase {
    int param;
    int64_t value;
    std::optional<Sender> sender; // none: nothing is sent
    int number;                   // the message's number (parameter or effect index)
    int64_t stored;               // what read_Master gives afterwards
    // True for 3003 and 3015 alone: besides its own edit, such a change asks once for the master
    // effects part.
    bool asksEffects;
};

TEST_F(GlobalParameters, AChangeIsStoredThenSentAsItsGroupAsks) {
    // The number sent is often the parameter itself, but the effect rows are renumbered. 3162 goes
    // out as 162, which is 3000 less, while 3003 goes out as 5 and 3015 as 17, two more than their
    // distance from 3000. The value is passed on unchanged, negative ones included.
    const ChangeCase cases[] = {
        {4, -100, Sender::MstComm, 4, -100, false},
        {6, 12, Sender::MstComm, 6, 12, false},
        {70, 1, Sender::MstComm, 70, 1, false},
        {103, 2, Sender::MstTarvoTVO, 103, 2, false},
        {206, -1, Sender::MstTarvoTVO, 206, -1, false},
        {301, 2, Sender::MstTarvoTVO, 301, 2, false},
        {53, 2, Sender::MstMIDI, 53, 2, false},
        {60, 16, Sender::MstMIDI, 60, 16, false},
        // Agreed to after the warning: sent like the other MIDI settings.
        {43, 5, Sender::MstMIDI, 43, 5, false},
        {58, 17, Sender::MstMIDI, 58, 17, false},
        {400, 120, Sender::AnyTempo, 400, 120, false},
        {401, 5, Sender::AnyFraction, 401, 5, false},
        {3305, 100, Sender::MstFX, 44, 100, false},
        {3415, -1, Sender::MstFX, 96, -1, false},
        {3105, 2, Sender::MstFX, 108, 2, false},
        {3200, 1, Sender::MstFX, 130, 1, false},
        {3167, 2, Sender::MstFX, 167, 2, false},
        {3162, 8191, Sender::MstFX, 162, 8191, false},
        {3173, 2, Sender::MstFX, 173, 2, false},
        {3003, 1, Sender::MstFX, 5, 1, true},
        {3015, 1, Sender::MstFX, 17, 1, true},
        // Blank controls: nothing.
        {32, 5, std::nullopt, 0, 0, false},
        {89, 1, std::nullopt, 0, 0, false},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.param);
        // A new recorder for each case, so the counts below cover one change only. The model is
        // kept from case to case.
        TestSupport::OutboundRecorder out;
        M::MST_ValueChanged(c.param, c.value);
        // For the blank controls this reads 0 although 5 or 1 was passed in, so their change is
        // dropped before it reaches the model.
        EXPECT_EQ(master().read_Master(c.param), c.stored);
        if (c.sender) {
            // Exactly one edit per change. The assertion also guards the indexing that follows.
            ASSERT_EQ(out.edits.size(), 1u);
            EXPECT_EQ(out.edits[0].sender, *c.sender);
            EXPECT_EQ(out.edits[0].number, c.number);
            EXPECT_EQ(out.edits[0].value, c.value);
        } else {
            EXPECT_TRUE(out.edits.empty());
        }
        ASSERT_EQ(out.asked.size(), c.asksEffects ? 1u : 0u);
        if (c.asksEffects) {
            EXPECT_EQ(out.asked[0].part, Part::MasterFX);
        }
    }
}

TEST_F(GlobalParameters, ControlsReachTheChangeOnlyWithinTheirRange) {
    TestSupport::OutboundRecorder out;
    // 128 is one past the top of the range. It is dropped, not cut down to 127: the model still
    // reads 0 afterwards.
    M::Slot(58)->PutValue(0, 0, 128); // refused
    M::Slot(42)->PutValue(0, 0, 3);   // a blank slot
    M::Slot(42)->PutValue(0, 0, 0);   // ... even inside its 0 to 0
    EXPECT_TRUE(out.edits.empty());
    EXPECT_EQ(master().read_Master(58), 0);
    // The upper limit itself is accepted, stored and sent once.
    M::Slot(58)->PutValue(0, 0, 127);
    ASSERT_EQ(out.edits.size(), 1u);
    EXPECT_EQ(master().read_Master(58), 127);
}

TEST_F(GlobalParameters, TheUserLevelFollowsAChangeOfUserTypeNotItsDrawing) {
    ScopedValue level{Global_Module::USER_TYPE_ADV, 0};
    TestSupport::OutboundRecorder out;
    // The model already holds 1 here while the level is still 0, so a drawing that copied the
    // value into the level would show up at once.
    master().w_MASTER_EDIT_UserType(1);
    M::Slot(205)->mValue = 1;
    M::Slot(205)->SetValueMST(); // drawing
    EXPECT_EQ(Global_Module::USER_TYPE_ADV, 0);
    // The control already holds 1, yet putting 1 again still sets the level. It is the path taken
    // that counts, not a difference in value.
    M::Slot(205)->PutValue(0, 0, 1); // the user's change
    EXPECT_EQ(Global_Module::USER_TYPE_ADV, 1);
}

struct MenuCase {
    int param;
    // Stored before the request, because the answer can depend on it: 3000 holding 0 asks for 1,
    // and 3000 holding 2 asks for 0.
    int64_t storedValue;
    M::MenuAction::Kind kind;
    // Compared for Put and Chain only; for the other kinds the 0 in the table is a filler.
    int64_t value;
};

TEST_F(GlobalParameters, AMenuRequestTogglesFlipsWarnsOrOpensTheRightMenu) {
    using K = M::MenuAction::Kind;
    // Both flags start cleared, otherwise 43 and 58 would not answer with a warning.
    ScopedValue warnA{M::WarnA, false};
    ScopedValue warnB{M::WarnB, false};
    const MenuCase cases[] = {
        {105, 0, K::Put, 1},                                   // range 0..1 toggles
        {103, 0, K::ValueMenu, 0},                             // 0..2: a menu
        {205, 0, K::ValueMenu, 0},                             // group 32 other than 204/211: always a menu
        {204, 0, K::Put, 1},        {301, 1, K::ValueMenu, 0}, // 1..2
        {12, 0, K::Intonation, 0},  {20, 1, K::Put, 0},        // by the stored value
        {43, 0, K::Warn, 0},        {58, 0, K::Warn, 0},       {53, 0, K::ValueMenu, 0},
        {3000, 0, K::Put, 1},       {3000, 2, K::Put, 0},      {3167, 0, K::Put, 1},
        {3169, 2, K::Put, 0}, {3162, 40, K::Chain, 40},  {3174, 0, K::ModSource, 0},
        {3105, 0, K::None, 0},      {3305, 0, K::None, 0},     {3171, 0, K::None, 0},
        {32, 0, K::None, 0},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.param);
        M::MST_ValueChanged(c.param, c.storedValue);
        // Nothing draws the control here, so its own value is loaded by hand to agree with the
        // model before the request is judged.
        M::Slot(c.param)->mValue = master().read_Master(c.param);
        const M::MenuAction a = M::MST_MenuAction(c.param);
        EXPECT_EQ(a.kind, c.kind);
        if (c.kind == K::Put || c.kind == K::Chain) {
            EXPECT_EQ(a.value, c.value);
        }
    }
    EXPECT_EQ(M::MST_MenuAction(3164).context, 702);
}

// The first request on "Destination" only warns; the next one opens its menu.
// "Sysex ID" warns on its own.
TEST_F(GlobalParameters, TheDestinationWarningIsShownOnceAndTheNextRequestOpensTheMenu) {
    ScopedValue warnA{M::WarnA, false};
    ScopedValue warnB{M::WarnB, false};
    std::vector<int> menus;
    // Takes the place of the menu: it notes how many entries were offered and answers 3, as if the
    // user had picked that entry.
    ScopedValue runner{MenuTree::Runner, [&](const MenuTree& menu, QPoint) -> std::optional<int> {
                           menus.push_back(int(menu.tags().size()));
                           return 3;
                       }};
    RecordingPrompt user;
    TestSupport::OutboundRecorder out;
    // The first request ends with the message. No menu opens and nothing is sent, but WarnA is now
    // set, and that lets the next request through.
    M::MST_ShowMenu(*M::Slot(43), 43, 0, 0);
    EXPECT_EQ(user.messages, QStringList{"Changing this setting may cause a loss of communication with the NQ2 SE"});
    EXPECT_TRUE(user.questions.isEmpty());
    EXPECT_TRUE(menus.empty());
    EXPECT_TRUE(M::WarnA);
    EXPECT_TRUE(out.edits.empty());
    M::MST_ShowMenu(*M::Slot(43), 43, 0, 0);
    EXPECT_EQ(user.messages.size(), 1);
    // Seven entries were offered, and the answer 3 went through the normal change path: it is
    // stored and sent as one edit.
    EXPECT_EQ(menus, std::vector<int>{7});
    EXPECT_EQ(master().read_Master(43), 3);
    EXPECT_EQ(out.edits.size(), 1u);
    // WarnA is already set at this point and 58 still warns, so the two settings do not share a
    // flag.
    M::MST_ShowMenu(*M::Slot(58), 58, 0, 0);
    EXPECT_EQ(user.messages.size(), 2);
    EXPECT_EQ(menus.size(), 1u);
    M::MST_ShowMenu(*M::Slot(58), 58, 0, 0);
    // 128 entries fit a setting whose highest accepted value is 127, counting from 0.
    EXPECT_EQ(menus.back(), 128);
    EXPECT_TRUE(user.questions.isEmpty());
}

TEST_F(GlobalParameters, ADismissedMenuChangesAndSendsNothing) {
    // An empty answer is how the runner reports that the user closed the menu without a choice.
    ScopedValue runner{MenuTree::Runner,
                       [](const MenuTree&, QPoint) -> std::optional<int> { return std::nullopt; }};
    TestSupport::OutboundRecorder out;
    M::MST_ShowMenu(*M::Slot(103), 103, 0, 0);
    M::MST_ShowMenu(*M::Slot(8), 8, 0, 0);
    EXPECT_TRUE(out.edits.empty());
}

TEST_F(GlobalParameters, OverrideTwoHasATextAndAClickTurnsItOff) {
    EXPECT_EQ(M::RoutingText(102, 2), "2");
    EXPECT_EQ(M::RoutingText(102, 1), "YES");
    EXPECT_EQ(M::RoutingText(100, 0), "N ");
    EXPECT_EQ(M::RoutingText(100, 1), "(Y)");
    EXPECT_EQ(M::RoutingText(116, -1), "PRG");
    EXPECT_EQ(M::RoutingText(116, 120), "24 dB");
    // An extreme value gives an empty text, which differs from the missing result for 240 below:
    // there the number has no text of its own at all.
    EXPECT_EQ(M::RoutingText(116, std::numeric_limits<int64_t>::min()), "");
    EXPECT_EQ(M::RoutingText(117, 2), "PRE");
    EXPECT_EQ(M::RoutingText(122, 0), "Auto");
    EXPECT_FALSE(M::RoutingText(240, 0).has_value());
    // A stored 2 shows as it is; a click flips it off, as any other on value, and off goes to 1.
    M::MST_ValueChanged(3167, 2);
    // Puts back the number a newly built control holds, so the text is asked for as if for the
    // first time.
    M::Slot(3167)->nValue = -999;
    EXPECT_EQ(M::Slot(3167)->ValueText(0, 0), "2");
    ScopedValue runner{MenuTree::Runner, [](const MenuTree&, QPoint) -> std::optional<int> {
                           ADD_FAILURE() << "a click on Override opens no menu";
                           return std::nullopt;
                       }};
    // Created after the 2 was stored, so only the two clicks are counted: 2 goes to 0, then 0 goes
    // to 1.
    TestSupport::OutboundRecorder out;
    M::MST_ShowMenu(*M::Slot(3167), 3167, 0, 0);
    EXPECT_EQ(master().read_Master(3167), 0);
    EXPECT_EQ(out.edits.size(), 1u);
    M::MST_ShowMenu(*M::Slot(3167), 3167, 0, 0);
    EXPECT_EQ(master().read_Master(3167), 1);
    EXPECT_EQ(out.edits.size(), 2u);
}

// Stands in for the value-entry pop-up.
class RecordingEntry final : public VtxValueEntry {
public:
    struct Shown {
        int64_t xIndex;
        bool modal;
    };
    std::vector<Shown> shown;
    // Keeps the control's number and the modal flag and opens nothing, so the click returns at
    // once and the test can read the list.
    void Show(VtXVirPRGCont& c, int64_t, int64_t, int64_t, int, int, int, bool modal) override {
        shown.push_back({c.xIndex, modal});
    }
};

TEST_F(GlobalParameters, AClickOnTuneOrTransposeOpensTheirModalValueList) {
    RecordingEntry entry;
    // The entry is declared before this binding and so outlives it; the global pointer never
    // refers to a destroyed object.
    ScopedValue<VtxValueEntry*> bound{VtxOwners::ValueEntry, &entry};
    CMN_MST_Panel panel(CMN_MST_Panel::Kind::Main1, nullptr);
    for (int n : {4, 6}) {
        const VtXVirPRGCont& c = *M::Slot(n);
        // The point is worked out from the control's own geometry, 20 in from its right edge and
        // 12 below its top, so it follows the control if the layout moves.
        const QPoint at(int(c.Left + c.width - 20), int(c.Top + 12));
        QTest::mousePress(&panel, Qt::LeftButton, {}, at);
        QTest::mouseRelease(&panel, Qt::LeftButton, {}, at);
    }
    ASSERT_EQ(entry.shown.size(), 2u);
    EXPECT_EQ(entry.shown[0].xIndex, 4);
    EXPECT_TRUE(entry.shown[0].modal);
    EXPECT_EQ(entry.shown[1].xIndex, 6);
}

TEST_F(GlobalParameters, APanelRedrawsOnlyWhatItListsAndTheTempoReadsTwoDigits) {
    // The second number is padded to two digits: 5 reads as .05, which keeps it apart from 50.
    EXPECT_EQ(CMN_MST_Panel::TempoText(120, 5), "120.05");
    EXPECT_EQ(CMN_MST_Panel::TempoText(120, 50), "120.50");
    EXPECT_EQ(CMN_MST_Panel::TempoText(98, 0), "98.00");
    EXPECT_EQ(CMN_MST_Panel::TempoText(320, 99), "320.99");
    CMN_MST_Panel main2(CMN_MST_Panel::Kind::Main2, nullptr);
    EXPECT_EQ(main2.List(), (std::vector<int>{8, 10, 12, 14, 20, 204, 206, 207, 209, 210, 211}));
    // Between "Intonation" (ends at 192) and "Key" (starts after 200) nothing is hit.
    EXPECT_EQ(main2.HitTest(196, 96), -1);
    EXPECT_EQ(main2.HitTest(12, 40), -1); // on the left edge
    // The left edge does not belong to the control: 12 misses and 13 is the first position that
    // hits.
    EXPECT_GE(main2.HitTest(13, 40), 0);
    EXPECT_EQ(main2.HitTest(100, 20), -1); // the caption strip
}

} // namespace
