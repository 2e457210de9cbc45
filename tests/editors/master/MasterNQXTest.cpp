// The Global Settings window from its real command, against a fake instrument
// that holds the master blocks and applies every edit it receives.
#include "editors/master/MasterNQX.h"

#include "app/App.h"
#include "state/Declaration_Module.h"
#include "windows/frame/EditorWindow.h"
#include "state/Win_Manage_Module.h"
#include "editors/master/CMN_MST_Panel.h"
#include "editors/master/Master_AFX.h"
#include "editors/master/New_MasterModule.h"
#include "files/NQ1_File_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/NRPN_Module.h"
#include "midi/StartUpHandshake.h"
#include "model/MasterClass.h"
#include "model/ModelNotifications.h"
#include "ui/widgets/popups/MenuTree.h"
#include "platform/Bytes.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/MenuBar.h"
#include "platform/MenuHandlers.h"
#include "platform/ShutDown.h"
#include "support/DumpInstrument.h"
#include "support/Gallery.h"
#include "support/InstrumentFixture.h"
#include "support/MidiRig.h"
#include "support/MultiMasterParts.h"
#include "support/OutboundRecorder.h"
#include "support/PowerCycle.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "support/SettledLog.h"
#include "support/TestClock.h"
#include "support/StartedProgram.h"
#include "support/TextFits.h"
#include "support/WaitFor.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/skin/Speech_Module.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/virtual/VtxOwners.h"
#include "windows/main/BankCont.h"
#include "windows/main/VMAIN.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace M = New_MasterModule;

// The master MIDI block as the instrument sends it.
MemoryBlock midiBlock() {
    MemoryBlock b(120);
    b.setUInt16BE(3, 0xFF9C); // tune -100
    b.setByte(10, 3);         // velocity map "Light 2"
    b.setUInt16BE(25, 12005); // tempo 120.05
    b.setByte(53, 1);         // change multi "Immediate"
    b.setByte(63, 2);         // bank select "Ctl 32"
    b.setByte(64, 16);        // local keyboard "Chn: 16"
    return b;
}
MemoryBlock editBlock() {
    MemoryBlock b(902);
    b.setByte(857, 1); // display "Large"
    return b;
}

class GlobalSettings : public ::testing::Test {
protected:
    void SetUp() override {
        rig.loop.setIdentity(LoopbackBackend::Identity::Names);
        device = rig.loop.createClient("device");
        synth = std::make_unique<DumpInstrument>(*device);
        MultiMasterParts::PutMaster(*synth, 0, midiBlock());
        MultiMasterParts::PutMaster(*synth, 1, MemoryBlock(500));
        MultiMasterParts::PutMaster(*synth, 2, editBlock());
        MultiMasterParts::PutMaster(*synth, 3, MultiMasterParts::MixerBlock({{4096, 1, 10, 100}}));
        ASSERT_NO_FATAL_FAILURE(StartedProgram::OpenWithInstrumentPorts());
        App::OpenMainWindow();
        ASSERT_TRUE(TestSupport::WaitFor(
            [] {
                auto* h = StartUpHandshake::current();
                return h && h->state() == StartUpHandshake::State::Done;
            },
            5000));
        // The edit block the start-up read leaves the multi number; the window must not depend on it.
        settle();
    }
    void TearDown() override {
        if (MasterNQX* w = MasterNQX::ifOpen())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StartedProgram::Close();
    }
    // Lets what is in flight arrive.
    void settle() {
        TestSupport::SettleLog([&] { return synth->received().size(); });
        from = synth->received().size();
    }
    // Master dump requests (by part) the instrument received since `from`.
    std::vector<int> masterRequests() const {
        std::vector<int> parts;
        const auto& got = synth->received();
        for (size_t i = from; i < got.size(); ++i)
            if (got[i].size() == 13 && Bytes::at(got[i], 0) == 0xF0 && Bytes::at(got[i], 5) == 4)
                parts.push_back(Bytes::at(got[i], 9));
        return parts;
    }
    // Control changes since `from`, as "controller=value".
    QStringList controls() const {
        QStringList out;
        const auto& got = synth->received();
        for (size_t i = from; i < got.size(); ++i)
            if (got[i].size() == 3 && (Bytes::at(got[i], 0) & 0xF0) == 0xB0)
                out << QStringLiteral("%1=%2").arg(Bytes::at(got[i], 1)).arg(Bytes::at(got[i], 2));
        return out;
    }
    MasterNQX& open() {
        // Each activation counts: the clock moves past the coalescing time.
        clockNow += 1000;
        EXPECT_TRUE(Platform::MenuHandlers::Dispatch("ModeMASTER"));
        MasterNQX* w = MasterNQX::ifOpen();
        EXPECT_NE(w, nullptr);
        return *w;
    }
    void activate(QWidget& w) {
        clockNow += 1000;
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(&w, &e);
    }

    MidiRig rig;
    std::unique_ptr<MidiClient> device;
    std::unique_ptr<DumpInstrument> synth;
    RecordingPrompt user;
    size_t from = 0;
    qint64 clockNow = 1000000;
    ScopedValue<std::function<qint64()>> clock{EditorWindowBase::Clock, [this] { return clockNow; }};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
    ScopedValue<bool> speech{Speech_Module::SpeechON};
    ScopedValue<int> timeout{StartUpHandshake::TimeoutMs, 2000};
    TestSupport::TestClock answerClock;
};

TEST_F(GlobalSettings, OpeningFromTheModeMenuPutsTheInstrumentInGlobalModeAndClosingBringsItBack) {
    MasterNQX& w = open();
    EXPECT_EQ(w.windowTitle(), "Global Settings");
    EXPECT_EQ(w.size(), QSize(788, 431));
    EXPECT_EQ(Declaration_Module::MasterTab_Win, 1);
    settle();
    from = 0;
    const QStringList all = controls();
    // The editor keeps program mode (1), then the instrument goes to mode 3 with the whole address.
    const QStringList opening = {"110=12", "111=0", "112=0", "113=0", "114=11", "118=64", "119=3"};
    ASSERT_GE(all.size(), opening.size());
    EXPECT_EQ(all.mid(all.size() - opening.size()), opening) << all.join(' ').toStdString();
    EXPECT_EQ(Win_Manage_Module::NQ1_Mode, 0);

    settle();
    w.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
    EXPECT_EQ(Declaration_Module::MasterTab_Win, 0);
    EXPECT_EQ(synth->editValue({0, 12, 0, 0, 0, 11}), 1);
    EXPECT_EQ(Win_Manage_Module::NQ1_Mode, 0);
}

// Quitting with the window open: the quit closes it after the main window
// has gone. The instrument is told program mode once, and nothing is asked.
TEST_F(GlobalSettings, AQuitWithTheWindowOpenTellsProgramModeOnceAndAsksNothing) {
    MasterNQX& w = open();
    settle();
    user.answer = true; // Yes to "Are you sure you want to exit?"
    ScopedValue<bool> quits{VMAIN::QuitsWhenGone, false};
    // The menu bar is kept for the run: it must not go with the window.
    if (Platform::MenuBar* bar = App::MenuBar(); bar && bar->widget())
        bar->widget()->setParent(nullptr);
    ASSERT_TRUE(App::MainWindow()->close());
    w.close(); // as the application's quit closes what is left
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TestSupport::SettleLog([&] { return synth->received().size(); });
    EXPECT_EQ(controls(), (QStringList{"110=12", "111=0", "112=0", "113=0", "114=11", "118=64", "119=1"}));
    EXPECT_TRUE(masterRequests().empty());
    size_t requests = 0;
    for (size_t i = from; i < synth->received().size(); ++i)
        requests += Bytes::at(synth->received()[i], 0) == 0xF0;
    EXPECT_EQ(requests, 0u) << "no request during the shut-down";
    Platform::ShutDown::Reset();
}

// The instrument-mode command goes through the edit path: with sending
// suppressed it does not go out.
TEST_F(GlobalSettings, TheModeCommandIsHeldBackWhileSendingIsSuppressed) {
    settle();
    {
        ScopedValue<bool> gonot{Declaration_Module::GONOT, true};
        open();
        settle();
        EXPECT_NE(synth->editValue({0, 12, 0, 0, 0, 11}), 3) << "no global mode";
        EXPECT_FALSE(controls().join(' ').contains("114=11 118=64 119=3"));
    }
    // Sending again: the next activation's mode command goes out as before.
    MasterNQX::ifOpen()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    open();
    settle();
    EXPECT_EQ(synth->editValue({0, 12, 0, 0, 0, 11}), 3);
}

// Opened from multi or song mode, the window puts the editor in program mode
// before the instrument goes to its global mode, and leaves both in program mode.
TEST_F(GlobalSettings, OpeningFromAnotherModeSwitchesToProgramMode) {
    for (const int mode : {0, 2}) { // the main window's multi and song modes
        SCOPED_TRACE(mode);
        BankCont::Tarvo_SelectMode(mode);
        settle();
        ASSERT_NE(Win_Manage_Module::NQ1_Mode, 0);
        MasterNQX& w = open();
        EXPECT_EQ(Win_Manage_Module::NQ1_Mode, 0);
        settle();
        EXPECT_EQ(synth->editValue({0, 12, 0, 0, 0, 11}), 3);
        w.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
        EXPECT_EQ(Win_Manage_Module::NQ1_Mode, 0);
        EXPECT_EQ(synth->editValue({0, 12, 0, 0, 0, 11}), 1);
    }
}

TEST_F(GlobalSettings, EachActivationAsksForTheMidiBlockWhoseArrivalShowsItAndAsksForTheEditBlock) {
    Declaration_Module::NQ1MASTER->SetMM(MultiMasterParts::packed(MemoryBlock(120)));
    Declaration_Module::NQ1MASTER->setEDIT(MultiMasterParts::packed(MemoryBlock(902)));
    MasterNQX& w = open();
    settle();
    activate(w);
    ASSERT_TRUE(TestSupport::WaitFor([&] {
        return masterRequests() == std::vector<int>{0, 2};
    })) << masterRequests().size();
    ASSERT_TRUE(TestSupport::WaitFor([&] { return M::Slot(8)->ValueText(0, 0) == "Light 2"; }));
    EXPECT_EQ(M::Slot(4)->ValueText(0, 0), "-100 ct");
    EXPECT_EQ(M::Slot(60)->ValueText(0, 0), "Chn: 16");
    EXPECT_EQ(M::Slot(59)->ValueText(0, 0), "Ctl 32");
    EXPECT_EQ(w.CMN_MST_main3().ShownTempo(), "120.05");
    ASSERT_TRUE(TestSupport::WaitFor([&] { return M::Slot(103)->ValueText(0, 0) == "Large"; }));
    EXPECT_TRUE(w.AnswerNote().isEmpty());
    // Once per activation, not again while nothing else happens.
    settle();
    EXPECT_EQ(masterRequests(), std::vector<int>{});
    activate(w);
    ASSERT_TRUE(TestSupport::WaitFor([&] { return masterRequests() == std::vector<int>{0, 2}; }));
    settle();
    // A prompt over the window: its activation asks for nothing.
    settle();
    {
        PromptGuard guard(&w);
        activate(w);
    }
    activate(w); // the activation that gives it back the focus
    settle();
    EXPECT_EQ(masterRequests(), std::vector<int>{});
}

TEST_F(GlobalSettings, AMissingAnswerIsSaidInTheWindow) {
    MasterNQX& w = open();
    settle();
    synth->switchOff();
    activate(w);
    answerClock.PassSilence();
    ASSERT_TRUE(TestSupport::WaitFor([&] { return !w.AnswerNote().isEmpty(); }));
    EXPECT_EQ(w.AnswerNote(), "No answer from the instrument: the master MIDI settings did not arrive");
}

// GLOBAL is in sight; EFFECT lies above the main window's top edge, never
// seen (the master effects open from the mixer and the multi editor). Both
// open their windows when pressed.
TEST_F(GlobalSettings, TheMainWindowsGlobalButtonIsInSightAndEffectIsNot) {
    BankCont* bank = VMAIN::instance().BankCnt();
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->ButFX->pos(), QPoint(522, -34));
    EXPECT_FALSE(bank->rect().intersects(bank->ButFX->geometry()));
    const auto buttons = bank->findChildren<Button_Class*>();
    const struct {
        Button_Class* button;
        std::function<QWidget*()> window;
        bool inSight;
    } cases[] = {
        {bank->ButGLB, [] { return MasterNQX::ifOpen(); }, true},
        {bank->ButFX, [] { return Master_AFX::ifOpen(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button->Caption.toStdString());
        EXPECT_EQ(c.button->isVisibleTo(bank), c.inSight);
        EXPECT_TRUE(c.button->isEnabled());
        EXPECT_EQ(bank->rect().contains(c.button->geometry()), c.inSight);
        for (Button_Class* other : buttons) {
            if (c.inSight && other != c.button && other->isVisibleTo(bank)) {
                EXPECT_FALSE(other->geometry().intersects(c.button->geometry())) << other->Caption.toStdString();
            }
        }
        clockNow += 1000;
        if (c.inSight)
            QTest::mouseClick(c.button, Qt::LeftButton);
        else
            emit c.button->Click();
        QWidget* w = c.window();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The user closes the warning before "Destination" or "Sysex ID" is changed:
// the message's box closes and the window is active again, as on screen.
class AnsweringOverTheWindow : public Platform::UserPrompt {
public:
    explicit AnsweringOverTheWindow(std::function<void()> giveBackFocus) : m_giveBack(std::move(giveBackFocus)) {}
    QStringList messages;
    void message(QObject*, const QString& text) override {
        messages << text;
        m_giveBack();
    }
    bool askYesNo(QObject*, const QString&) override { return false; }
    void refuseAndQuit(QObject*, const QString&) override {}

private:
    std::function<void()> m_giveBack;
    Platform::ScopedUserPrompt m_binding{this};
};

TEST_F(GlobalSettings, TheWarningAsksForNoBlockThatCouldUndoTheChange) {
    ScopedValue warnA{M::WarnA, false};
    ScopedValue warnB{M::WarnB, false};
    ScopedValue runner{MenuTree::Runner, [](const MenuTree&, QPoint) -> std::optional<int> { return 5; }};
    MasterNQX& w = open();
    settle();
    for (int param : {43, 58}) {
        SCOPED_TRACE(param);
        AnsweringOverTheWindow prompt([&] { activate(w); });
        const size_t before = synth->received().size();
        M::MST_ShowMenu(*M::Slot(param), param, 0, 0); // the warning
        M::MST_ShowMenu(*M::Slot(param), param, 0, 0); // the menu
        settle();
        from = before;
        EXPECT_EQ(prompt.messages.size(), 1);
        EXPECT_EQ(masterRequests(), std::vector<int>{});
        settle();
        EXPECT_EQ(Declaration_Module::NQ1MASTER->read_Master(param), 5);
    }
    const auto e = NRPN_Module::MasterMIDI_Edit(43, 5);
    ASSERT_TRUE(e);
    EXPECT_EQ(synth->editValue({0, e->klass, 0, e->address.a2, e->address.a3, e->address.a4}), 5);
    // A later activation asks again.
    activate(w);
    ASSERT_TRUE(TestSupport::WaitFor([&] { return masterRequests() == std::vector<int>{0, 2}; }));
}

// An instrument that answers nothing: what the window asks for, in order, and what it says.
TEST(GlobalSettingsAnswers, TheEditBlockIsAskedForAfterTheMidiBlockOrItsTimeOut) {
    ScopedValue<std::shared_ptr<MasterClass>> master{Declaration_Module::NQ1MASTER,
                                                     std::make_shared<MasterClass>()};
    ScopedValue<bool> connected{Global_Module::offline, true};
    ScopedValue<decltype(M::MSTPAR)> table{M::MSTPAR};
    M::Initialize_MSTPAR();
    VtxOwners::ScopedOwner owner{{VtxOwners::Domain::Global, VtxOwners::kAnyGroup}, &M::Owner()};
    TestSupport::TestClock answerClock;
    qint64 now = 9000000;
    ScopedValue<std::function<qint64()>> clock{EditorWindowBase::Clock, [&] { return now; }};
    TestSupport::OutboundRecorder out;
    QPointer<MasterNQX> w = &MasterNQX::instance();
    const auto activate = [&] {
        now += 1000;
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(w.data(), &e);
    };
    const auto parts = [&] {
        std::vector<ModelOutbound::Part> p;
        for (const auto& a : out.asked)
            p.push_back(a.part);
        return p;
    };
    using P = ModelOutbound::Part;
    w->show();
    activate();
    EXPECT_EQ(parts(), (std::vector<P>{P::MasterMidi}));
    answerClock.PassSilence();
    ASSERT_TRUE(TestSupport::WaitFor([&] { return parts().size() >= 2; }));
    EXPECT_EQ(parts(), (std::vector<P>{P::MasterMidi, P::MasterEdit}));
    EXPECT_EQ(w->AnswerNote(), "No answer from the instrument: the master MIDI settings did not arrive");
    // The MIDI block comes: the edit block is asked for at once, and the note goes with the next activation.
    out.asked.clear();
    activate();
    EXPECT_TRUE(w->AnswerNote().isEmpty());
    emit ModelNotifications::instance().masterBlockChanged(ModelNotifications::MasterBlock::Midi);
    EXPECT_EQ(parts(), (std::vector<P>{P::MasterMidi, P::MasterEdit}));
    emit ModelNotifications::instance().masterBlockChanged(ModelNotifications::MasterBlock::Edit);
    answerClock.PassSilence();
    EXPECT_TRUE(w->AnswerNote().isEmpty());
    // An unasked MIDI block refreshes the window and asks for nothing.
    emit ModelNotifications::instance().masterBlockChanged(ModelNotifications::MasterBlock::Midi);
    EXPECT_EQ(parts().size(), 2u);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct RowCase {
    int param;
    int64_t value;
    const char* text; // the value text afterwards; null: not checked
};

TEST_F(GlobalSettings, EveryRowEditsTheModelAndTheInstrument) {
    MasterNQX& w = open();
    settle();
    ScopedValue warnA{M::WarnA, true};
    ScopedValue warnB{M::WarnB, true};
    const RowCase cases[] = {
        {4, -100, "-100 ct"},  {6, -12, "-12 ST"},    {70, 1, "Multitrack"}, {103, 2, "Favorites"},
        {104, 1, "Yes"},       {105, 1, "On"},        {106, 5, "8 hours"},   {107, 1, "On"},
        {24, 1, "External"},   {109, 1, "Mirror"},    {110, 1, "Stereo"},    {111, 1, "PassEntry"},
        {8, 10, "GM Receive"}, {10, 7, "Hardest"},    {12, 0, "NONE"},       {14, 11, "B"},
        {20, 1, "GM"},         {204, 1, "On"},        {205, 1, "Advanced"},  {206, 6, "Favorite Dec"},
        {207, -1, "None"},     {208, 2, "Soft"},      {209, 4, "Pressure"},  {210, -1, "None"},
        {211, 1, "Button"},    {43, 5, "USB +LOCAL"}, {301, 2, "AllKeysUp"}, {59, 3, "Ctl 0/32"},
        {53, 1, "W4090"},      {60, 16, "Chn: 16"},   {58, 17, "17"},        {400, 121, nullptr},
        {401, 7, nullptr},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.param);
        const int applied = synth->editsApplied();
        M::Slot(c.param)->PutValue(0, 0, c.value);
        EXPECT_EQ(Declaration_Module::NQ1MASTER->read_Master(c.param), c.value);
        ASSERT_TRUE(TestSupport::WaitFor([&] { return synth->editsApplied() > applied; }));
        if (c.text) {
            EXPECT_EQ(M::Slot(c.param)->ValueText(0, 0), QString::fromLatin1(c.text));
        }
    }
    // The instrument holds what was sent, at the addresses of the settings.
    const auto at = [&](const std::optional<NRPN_Module::MasterEdit>& e) {
        return synth->editValue({0, e->klass, 0, e->address.a2, e->address.a3, e->address.a4});
    };
    EXPECT_EQ(at(NRPN_Module::MasterComm_Edit(4, -100)), -100);
    EXPECT_EQ(at(NRPN_Module::MasterMIDI_Edit(60, 16)), 16);
    EXPECT_EQ(at(NRPN_Module::MasterMIDI_Edit(43, 5)), 5);
    EXPECT_EQ(synth->editValue({0, 5, 0, 5, 0, 24}), 121);
    EXPECT_EQ(synth->editValue({0, 5, 0, 5, 0, 25}), 7);
    EXPECT_EQ(w.CMN_MST_main3().ShownTempo(), "121.07");
}

// A send point: the value in the low byte of its channel's word and at the
// instrument's address for it; a value no message carries is refused before
// anything is stored or sent; an allocation goes out before the effect block
// it asks for.
TEST_F(GlobalSettings, EffectRoutingEditsReachTheInstrumentInOrderAndARefusedOneSendsNothing) {
    open();
    settle();
    MasterClass& m = *Declaration_Module::NQ1MASTER;
    // The effect block has come, as the effects window asks for it: its settings are edited.
    ModelOutbound::current().askPart(ModelOutbound::Part::MasterFX, 0, 0);
    ASSERT_TRUE(TestSupport::WaitFor([&] { return !m.FXData.isEmpty(); }));
    settle();
    const int applied = synth->editsApplied();
    M::Slot(3105)->PutValue(0, 0, 2);
    ASSERT_TRUE(TestSupport::WaitFor([&] { return synth->editsApplied() > applied; }));
    EXPECT_EQ(synth->editValue({0, 15, 0, 1, 5, 4}), 2);
    EXPECT_EQ(m.DAT_F.byteAt(108), 0);
    EXPECT_EQ(m.DAT_F.byteAt(109), 2);
    EXPECT_EQ(m.read_Master(3105), 2);

    settle();
    const size_t before = synth->received().size();
    M::MST_ValueChanged(3105, 9000);
    settle();
    EXPECT_EQ(synth->received().size(), before);
    EXPECT_EQ(m.read_Master(3105), 2);

    M::Slot(3003)->PutValue(0, 0, 1);
    ASSERT_TRUE(TestSupport::WaitFor([&] { return masterRequests() == std::vector<int>{1}; }));
    const auto& got = synth->received();
    size_t edit = got.size(), request = got.size();
    for (size_t i = from; i < got.size(); ++i) {
        if (edit == got.size() && got[i].size() == 3 && (Bytes::at(got[i], 0) & 0xF0) == 0xB0)
            edit = i;
        if (got[i].size() == 13 && Bytes::at(got[i], 0) == 0xF0 && Bytes::at(got[i], 5) == 4)
            request = i;
    }
    EXPECT_LT(edit, request);
    EXPECT_EQ(synth->editValue({0, 15, 0, 1, 3, 0}), 1);
}

TEST_F(GlobalSettings, Gallery) {
    MasterNQX& w = open();
    activate(w);
    ASSERT_TRUE(TestSupport::WaitFor([&] { return M::Slot(103)->ValueText(0, 0) == "Large"; }));
    const QImage image = Gallery::Render(w, QStringLiteral("MasterNQX"));
    ExpectNoTextCut(&w);
    EXPECT_EQ(image.size(), QSize(788, 431));
    EXPECT_EQ(w.CMN_MST_main1().geometry(), QRect(0, 0, 260, 370));
    EXPECT_EQ(w.CMN_MST_main2().geometry(), QRect(264, 0, 260, 370));
    EXPECT_EQ(w.CMN_MST_main3().geometry(), QRect(528, 0, 260, 370));
    EXPECT_EQ(w.ExitC().geometry().topLeft(), QPoint(704, 393));
    // This build's Main 2 leaves out "User Type" and "SW 3".
    EXPECT_FALSE(w.CMN_MST_main2().Lists(205));
    EXPECT_FALSE(w.CMN_MST_main2().Lists(208));
    EXPECT_EQ(w.CMN_MST_main2().HitTest(100, 180), -1);
    EXPECT_EQ(M::Slot(4)->ValueText(0, 0), "-100 ct");
    EXPECT_EQ(M::Slot(60)->ValueText(0, 0), "Chn: 16");
    EXPECT_EQ(w.CMN_MST_main3().ShownTempo(), "120.05");
    // "Tempo:" is the panel's only caption below its heading: nothing in the
    // caption colour under the hundredths slider (292, 24 high).
    const QColor caption(Global_Module::GetGrpCaptionColor());
    int inked = 0;
    for (int x = 528 + 26; x < 528 + 110; ++x)
        for (int y = 319; y <= 330; ++y) {
            const QColor c = image.pixelColor(x, y);
            inked += std::abs(c.red() - caption.red()) + std::abs(c.green() - caption.green()) +
                         std::abs(c.blue() - caption.blue()) <
                     60;
        }
    EXPECT_EQ(inked, 0) << "the hundredths slider has no caption";
}

// Every value box, knob and slider of the three global pages holds the widest
// text any value of its range gives, as the page shows it.
TEST_F(GlobalSettings, EveryGlobalValueTextFitsItsPlaceAtItsWidestValue) {
    MasterNQX& w = open();
    activate(w);
    ASSERT_TRUE(TestSupport::WaitFor([&] { return M::Slot(103)->ValueText(0, 0) == "Large"; }));
    int checked = 0;
    for (int n = 0; n <= 350; ++n)
        if (VtXVirPRGCont* c = M::Slot(n); c && c->Visible && c->Left >= 0)
            checked += TextFits::ExpectWidestValueTextFits(*c, n, [](VtXVirPRGCont& s) { s.SetValueMST(); }) ? 1 : 0;
    EXPECT_GT(checked, 20) << "the pages' controls were measured";
}

} // namespace
// Back after a power cycle with the window open: the return's start-up
// reads the master blocks the window shows, and the window asks none again.
TEST_F(GlobalSettings, AReturnReadsEachMasterBlockOnce) {
    open();
    settle();
    TestSupport::PutStartUpMasters(*synth);
    ASSERT_TRUE(TestSupport::SwitchOffAndOn(*synth));
    TestSupport::SettleLog([&] { return synth->received().size(); });
    EXPECT_EQ(masterRequests(), (std::vector<int>{0, 2, 3}));
    ASSERT_NE(MasterNQX::ifOpen(), nullptr);
    EXPECT_TRUE(MasterNQX::ifOpen()->AnswerNote().isEmpty());
}
