/*
 * Drives the master effects window with simulated clicks, activations and model notifications, and
 * checks what follows in the model, on screen and in the outbound traffic. The fixture gives each
 * test a new MasterClass, a freshly initialized parameter table and a shown window. Tests either
 * write to the model and call UpdateAFX, or act on a control and let the change travel to the
 * model and out. Parameters carry one number in the model and another when sent, for instance 3415
 * in the model and 96 in the recorded edit.
 */
#include "editors/master/Master_AFX.h"

#include "editors/master/New_MasterModule.h"
#include "model/MasterClass.h"
#include "model/ModelNotifications.h"
#include "platform/CommandNames.h"
#include "state/Declaration_Module.h"
#include "support/ArrivedObjects.h"
#include "support/CanvasEvents.h"
#include "support/OutboundRecorder.h"
#include "support/ScopedCommand.h"
#include "support/ScopedValue.h"
#include "support/TestClock.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/popups/MenuTree.h"
#include "ui/widgets/values/ButtonComClass.h"
#include "ui/widgets/values/ParControlRow.h"
#include "ui/widgets/virtual/CMN_MSTfxallocCon.h"
#include "ui/widgets/virtual/VtxOwners.h"
#include "ui/widgets/virtual/VtxPageHost.h"
#include "windows/frame/OperationWindow.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

namespace M = New_MasterModule;
using Sender = ModelOutbound::Sender;

class MasterEffectsWindow : public ::testing::Test {
protected:
    // The master is replaced and marked as arrived before the table is initialized, and the window
    // comes last, so it is shown on the new state.
    void SetUp() override {
        Declaration_Module::NQ1MASTER = std::make_shared<MasterClass>();
        TestSupport::MasterArrived(*Declaration_Module::NQ1MASTER);
        M::Initialize_MSTPAR();
        window = &Master_AFX::instance();
        window->show();
    }
    // No event loop runs between tests, so a deletion that closing the window has posted is
    // carried out here. Otherwise it would stay pending into the next test. The QPointer turns
    // null if the window has already been destroyed, hence the check.
    void TearDown() override {
        if (window)
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    MasterClass& master() { return *Declaration_Module::NQ1MASTER; }
    // Middle of a parameter's box in the coordinates that HitTest takes, with fractions cut off by
    // the conversion to int.
    static QPoint centre(int param) {
        const VtXVirPRGCont& c = *M::Slot(param);
        return {int(c.Left + c.width / 2), int(c.Top + c.Height / 2)};
    }

    // These members are constructed before SetUp assigns the new master and table, and destroyed
    // after TearDown, in reverse order of declaration. They therefore enclose the whole life of
    // the test's state.
    ScopedValue<std::shared_ptr<MasterClass>> m_master{Declaration_Module::NQ1MASTER};
    ScopedValue<decltype(M::MSTPAR)> m_table{M::MSTPAR};
    VtxOwners::ScopedOwner m_owner{{VtxOwners::Domain::Global, VtxOwners::kAnyGroup}, &M::Owner()};
    QPointer<Master_AFX> window;
};

// Override 3167 governs box 3162, and 3169 governs 3164. The rule is checked on three paths: an
// explicit UpdateAFX after model writes, MST_ValueChanged, and a block notification.
TEST_F(MasterEffectsWindow, TheChainBoxIsShownExactlyWhileItsOverrideIsNotZero) {
    master().w_MASTER_FX(3167, 0);
    master().w_MASTER_FX(3169, 1);
    window->UpdateAFX();
    EXPECT_FALSE(M::Slot(3162)->Visible);
    EXPECT_TRUE(M::Slot(3164)->Visible);
    // A hidden box must also drop out of hit testing, so its centre yields -1 and not an index.
    EXPECT_EQ(window->Boxes().HitTest(centre(3162).x(), centre(3162).y()), -1);
    TestSupport::OutboundRecorder out;
    // The value 2 shows that anything other than zero counts, not just 1. No UpdateAFX is needed
    // on this path.
    M::MST_ValueChanged(3167, 2);
    EXPECT_TRUE(M::Slot(3162)->Visible);
    EXPECT_GE(window->Boxes().HitTest(centre(3162).x(), centre(3162).y()), 0);
    M::MST_ValueChanged(3169, 0);
    EXPECT_FALSE(M::Slot(3164)->Visible);
    // A received effect block applies the rule again.
    master().w_MASTER_FX(3167, 0);
    emit ModelNotifications::instance().masterBlockChanged(ModelNotifications::MasterBlock::Effects);
    EXPECT_FALSE(M::Slot(3162)->Visible);
}

// The button wraps after 2, so three clicks send 1, 2 and 0, and the model's 3100 ends at 0. The
// edits carry the number 98.
TEST_F(MasterEffectsWindow, SendPointButtonsStepOneTwoZeroAndSendEach) {
    TestSupport::OutboundRecorder out;
    ButtonComClass& b = window->ParPA1(0);
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(10, 5));
    ASSERT_EQ(out.edits.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(out.edits[i].sender, Sender::MstFX);
        EXPECT_EQ(out.edits[i].number, 98);
        EXPECT_EQ(out.edits[i].value, (std::array{1, 2, 0}[i]));
    }
    EXPECT_EQ(master().read_Master(3100), 0);
    // The override output of AUX 2 changes its own parameter.
    QTest::mouseClick(&window->ParO(173), Qt::LeftButton, {}, QPoint(10, 5));
    // Stored under 3173 in the model, but sent as 173.
    EXPECT_EQ(master().read_Master(3173), 1);
    EXPECT_EQ(out.edits.back().number, 173);
}

// The knobs run from -1 ("PRG") to 120 ("24 dB"), inside the -1 to 127 that
// the parameters behind them take.
TEST_F(MasterEffectsWindow, KnobsRunToTwentyFourDecibelsAndShowTheirLevel) {
    TestSupport::OutboundRecorder out;
    ParControlRow& row = window->ParAux2();
    EXPECT_EQ(row.Min, -1);
    EXPECT_EQ(row.Max, 120);
    // The slot accepts a wider range than the row offers, so the limit of 120 comes from the row
    // and not from the parameter.
    EXPECT_EQ(M::Slot(3415)->Min, -1);
    EXPECT_EQ(M::Slot(3415)->Max, 127);
    // Columns count from zero: column 15 of this row is parameter 3400 + 15 = 3415, and its edit
    // goes out as 96.
    row.PutValue(15, -1);
    EXPECT_EQ(master().read_Master(3415), -1);
    ASSERT_FALSE(out.edits.empty());
    EXPECT_EQ(out.edits.back().number, 96);
    EXPECT_EQ(row.ValueLabel[15], "PRG");
    row.PutValue(15, 120);
    EXPECT_EQ(master().read_Master(3415), 120);
    EXPECT_EQ(row.ValueLabel[15], "24 dB");
    // The count is taken with the knob at its top. Neither a value of 121, which the slot's own
    // range would admit, nor a step up from 120 may add an edit.
    const size_t sent = out.edits.size();
    row.PutValue(15, 121);
    row.Increment(15, 1);
    EXPECT_EQ(master().read_Master(3415), 120) << "the knob stops at its top";
    EXPECT_EQ(out.edits.size(), sent);
    // Row 3305 goes out at effect index 44.
    window->ParAux1().PutValue(5, 100);
    EXPECT_EQ(out.edits.back().number, 44);
}

TEST_F(MasterEffectsWindow, AClickOnAnAllocationBoxFlipsItSendsItAndAsksForTheEffectBlock) {
    TestSupport::OutboundRecorder out;
    CMN_MSTfxallocCon& alloc = window->CMN_MSTfxalloc();
    VtXVirPRGCont& box = *M::Slot(3003);
    EXPECT_EQ(box.ValueText(0, 0), "N ");
    // The vertical offset decides the result: 20 below the box's top flips the value, while 10
    // below it lands on the caption.
    QTest::mouseClick(&alloc, Qt::LeftButton, {}, QPoint(int(box.Left + 20), int(box.Top + 20)));
    EXPECT_EQ(master().read_Master(3003), 1);
    ASSERT_EQ(out.edits.size(), 1u);
    EXPECT_EQ(out.edits[0].number, 5);
    // The flip causes two outbound actions, the edit itself and one request for the effect block.
    ASSERT_EQ(out.asked.size(), 1u);
    EXPECT_EQ(out.asked[0].part, ModelOutbound::Part::MasterFX);
    EXPECT_EQ(M::Slot(3003)->ValueText(0, 0), "(Y)");
    // The caption part does nothing.
    QTest::mouseClick(&alloc, Qt::LeftButton, {}, QPoint(int(box.Left + 20), int(box.Top + 10)));
    EXPECT_EQ(out.edits.size(), 1u);
}

// The effect strip of an aux row's column k opens the effect chain chooser
// for that aux chain of the program on channel k + 1; the knob stays.
TEST_F(MasterEffectsWindow, AStripClickOpensTheChainChooserForThatChannelsAuxChain) {
    std::vector<std::array<int64_t, 4>> opened;
    // The handler registered here records the chooser's arguments, so the test can compare the
    // whole call.
    ScopedCommand chooser(Commands::Names::EffectChainChooser,
                          [&](int context, int channel, int layer, int64_t chain) {
                              opened.push_back({context, channel, layer, chain});
                          });
    // The first argument depends on the row, 501 for the first and 502 for the second. The channel
    // is passed counting from zero, so column 15 arrives as 15 and means channel 16.
    const struct {
        ParControlRow* row;
        int column;
        std::array<int64_t, 4> want;
    } cases[] = {
        {&window->ParAux1(), 0, {501, 0, 0, 0}},
        {&window->ParAux1(), 6, {501, 6, 0, 0}},
        {&window->ParAux2(), 15, {502, 15, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        opened.clear();
        // Columns are 59 wide, and 16 of them fill the row's width of 944. Column 6 is thus
        // pressed at 59 * 6 + 20 = 374.
        const int x = 59 * c.column + 20;
        const int64_t before = c.row->mValue[size_t(c.column)];
        CanvasEvents::press(*c.row, x, 16);
        // The release is 4 lower than the press. That small movement must still count as a click
        // and must not turn the knob.
        CanvasEvents::release(*c.row, x, 20);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], c.want);
        EXPECT_EQ(c.row->mValue[size_t(c.column)], before);
    }
}

// The recorder is created after SetUp has shown the window, and the replaced clock moves on by
// 1000 before each activation. sendEvent delivers at once, so both requests are recorded when the
// loop ends.
TEST_F(MasterEffectsWindow, EachActivationAsksForTheEffectBlock) {
    TestSupport::OutboundRecorder out;
    qint64 now = 5000000;
    ScopedValue<std::function<qint64()>> clock{EditorWindowBase::Clock, [&] { return now; }};
    for (int i = 0; i < 2; ++i) {
        now += 1000;
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(window.data(), &e);
    }
    ASSERT_EQ(out.asked.size(), 2u);
    EXPECT_EQ(out.asked[0].part, ModelOutbound::Part::MasterFX);
}

// The activation's ask is one wait: when nothing comes the window says so;
// the block that comes on the next activation takes the words away; Escape
// ends a wait and keeps the window.
TEST_F(MasterEffectsWindow, AnActivationThatHearsNothingSaysSo) {
    TestSupport::OutboundRecorder out;
    // Two separate clocks are in play: this one lets the wait for an answer run out, while the
    // counter below gives the time of each activation.
    TestSupport::TestClock clock;
    ScopedValue<bool> answers{Global_Module::offline, true}; // an instrument answers
    qint64 now = 5000000;
    ScopedValue<std::function<qint64()>> activations{EditorWindowBase::Clock, [&] { return now; }};
    const auto activate = [&] {
        now += 1000;
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(window.data(), &e);
    };
    activate();
    ASSERT_TRUE(window->Asking().Running());
    clock.PassSilence();
    EXPECT_EQ(window->AnswerNote().toStdString(),
              "No answer from the instrument: the master effect settings did not arrive");
    // A new wait clears the old note as it starts, before the block has arrived.
    activate();
    EXPECT_TRUE(window->AnswerNote().isEmpty());
    emit ModelNotifications::instance().masterBlockChanged(ModelNotifications::MasterBlock::Effects);
    EXPECT_FALSE(window->Asking().Running());
    // The block has ended the wait, so further silence must not bring the note back.
    clock.PassSilence();
    EXPECT_TRUE(window->AnswerNote().isEmpty());
    activate();
    QTest::keyClick(window.data(), Qt::Key_Escape);
    EXPECT_FALSE(window->Asking().Running());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->AnswerNote().isEmpty());
    // One request for each of the three activations. Neither the arriving block nor Escape adds
    // another.
    EXPECT_EQ(out.asked.size(), 3u);
}

TEST_F(MasterEffectsWindow, LaysOutItsRowsAndShowsTheRoutingWithTheOverrideOnAndOff) {
    master().w_MASTER_FX(3167, 1);
    master().w_MASTER_FX(3169, 0);
    master().w_MASTER_FX(3300, 120);
    // UpdFX is given the effect index, not the parameter number. Index 2 makes 3000 read "(Y)", in
    // step with 3003 going out as 5.
    master().UpdFX(2, 1);
    window->UpdateAFX();
    // The gallery draws this window after the real start-up.
    EXPECT_EQ(window->size(), QSize(952, 405));
    EXPECT_EQ(window->windowTitle(), "Master FX");
    // The strip and both rows start at 4 and are 944 wide, which leaves 4 free at the right of the
    // 952 wide window.
    EXPECT_EQ(window->CMN_MSTfxalloc().geometry(), QRect(4, 20, 944, 48));
    EXPECT_EQ(window->ParAux1().geometry(), QRect(4, 102, 944, 114));
    EXPECT_EQ(window->ParAux2().geometry(), QRect(4, 250, 944, 114));
    EXPECT_EQ(window->ParAux1().ValueLabel[0], "24 dB");
    EXPECT_EQ(M::Slot(3000)->ValueText(0, 0), "(Y)");
    EXPECT_EQ(M::Slot(3167)->ValueText(0, 0), "YES");
    EXPECT_TRUE(M::Slot(3162)->Visible);
    EXPECT_FALSE(M::Slot(3164)->Visible);
    master().w_MASTER_FX(3167, 0);
    window->UpdateAFX();
    EXPECT_FALSE(M::Slot(3162)->Visible);
}

} // namespace
