// The CC-sequencer window as the running program opens it: the real start-up,
// a fake instrument on the loopback that holds the program's and the multi's
// CC sequencers and applies every edit it receives.
#include "editors/performance/ccsWin.h"

#include "app/App.h"
#include "app/MessageBoxPrompt.h"
#include "editors/performance/CCSLib.h"
#include "editors/performance/CCSSelect.h"
#include "editors/performance/CCS_Module.h"
#include "editors/performance/SQ_ScrollClass.h"
#include "editors/performance/SeqCC_Class.h"
#include "editors/performance/SeqCC_Group.h"
#include "editors/performance/StepScroll_Class.h"
#include "files/NQ1Class.h"
#include "librarian/WritePreset.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_OSX_Module.h"
#include "midi/StartUpHandshake.h"
#include "windows/frame/EditorWindow.h"
#include "midi/NRPN_Module.h"
#include "model/CCS_Class.h"
#include "model/EditPath.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "model/NQ1_Program_Setup_Module.h"
#include "model/ObjCCSClass.h"
#include "model/ObjProgramClass.h"
#include "model/Program_Banks_Module.h"
#include "platform/Bytes.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/UserPrompt.h"
#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "support/CanvasEvents.h"
#include "support/DumpInstrument.h"
#include "support/Gallery.h"
#include "support/ManualTime.h"
#include "support/MidiRig.h"
#include "support/MultiMasterParts.h"
#include "model/WriteStore.h"
#include "support/SettledLog.h"
#include "support/OutboundRecorder.h"
#include "support/Placed.h"
#include "support/PowerCycle.h"
#include "support/ProgramFixtures.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedCommand.h"
#include "support/ScopedValue.h"
#include "support/StartedProgram.h"
#include "support/TestClock.h"
#include "support/TextFits.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/canvas/LCDClass.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/popups/Cnt_Combo.h"
#include "ui/widgets/popups/Cnt_POP_nor.h"
#include "ui/widgets/values/Button_Class.h"
#include "windows/frame/OperationWindow.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

namespace D = Declaration_Module;

constexpr int kChannel = 3;

class CCSequencerWindow : public ::testing::Test {
protected:
    void TearDown() override {
        for (QWidget* w : {static_cast<QWidget*>(CCSSelect::ifOpen()), static_cast<QWidget*>(CCSLib::ifOpen()),
                           static_cast<QWidget*>(ccsWin::ifOpen())})
            if (w)
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StartedProgram::Close();
        NRPN_Module::Reset_NRPNs();
    }

    void start() {
        ProgramFixtures::Hold(synth, 0, kChannel, parts);
        ASSERT_NO_FATAL_FAILURE(StartedProgram::OpenWithInstrumentPorts());
        App::OpenMainWindow();
        ASSERT_TRUE(MidiRig::waitFor([] { return Global_Module::offline; })) << "the instrument answered";
        D::CUR_CHANNEL = kChannel;
    }
    // Opens the window by its command and brings it to the front, as a click would.
    ccsWin& open(Commands::Name<void()> command) {
        Commands::Run(command);
        ccsWin* w = ccsWin::ifOpen();
        EXPECT_NE(w, nullptr);
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(w, &activate);
        return *w;
    }
    CCS_Class& block(int channel = kChannel) { return *Program_Banks_Module::NQ1EDIT[size_t(channel)]->CC_S; }
    // The value the instrument holds at an edit address (channel, class 1, a1, 11, a3, a4).
    std::optional<int> held(int channel, int a1, int a3, int a4) {
        return synth.editValue({channel, 1, a1, 11, a3, a4});
    }
    bool applied(int before, int count = 1) {
        return MidiRig::waitFor([&] { return synth.editsApplied() >= before + count; });
    }

    MidiRig rig;
    std::unique_ptr<MidiClient> device = rig.loop.createClient("device");
    DumpInstrument synth{*device};
    ProgramFixtures::ProgramParts parts = ProgramFixtures::LayerProgram(2);
    RecordingPrompt user;
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
    ScopedValue<int> channel{D::CUR_CHANNEL};
    ScopedValue<int> mode{Win_Manage_Module::NQ1_Mode, 0};
    ScopedValue<std::array<int, 11>> prefs{Win_Manage_Module::Pref_Control};
};

} // namespace

TEST_F(CCSequencerWindow, OpensOnAProgramShowsTheInstrumentsSequencerAndSendsEveryEdit) {
    start();
    ccsWin& w = open(Commands::Names::ProgramCCSequencer);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Program MIDI CC Step Sequencer"));
    EXPECT_EQ(w.size(), QSize(ccsWin::kWidth, ccsWin::kHeight));
    ASSERT_TRUE(MidiRig::waitFor([&] { return block().get_StepNo() == 16; })) << "the reply was installed";
    // Shown: length, lanes, names, indicators' controllers.
    EXPECT_EQ(w.Scr_Len()->Value, 15);
    EXPECT_EQ(w.SeqCC(2)->xValue.byteAt(5), 41);
    EXPECT_EQ(w.SeqCC(2)->xValue.byteAt(16), 255);
    EXPECT_EQ(w.ccsLCD()->Caption[0], QStringLiteral("Edited CC Seq"));
    EXPECT_EQ(w.indCC, (std::array<int, 4>{20, 21, 22, 23}));
    VtXVirCCSCont* scale2 = CCS_Module::Control(CCS_Module::kScale + 2);
    ASSERT_NE(scale2, nullptr);
    scale2->ImageX(kChannel, 0);
    EXPECT_EQ(scale2->ValueLabel, QStringLiteral("120%"));
    VtXVirCCSCont* note = CCS_Module::Control(CCS_Module::kNoteValue);
    note->ImageX(kChannel, 0);
    EXPECT_EQ(note->ValueLabel, QStringLiteral("1/16"));
    // The layout at the designed size.
    EXPECT_EQ(w.SeqCC(0)->width(), 728);
    EXPECT_EQ(w.Scr_Len()->geometry(), QRect(634, 24, 370, 18));
    EXPECT_EQ(w.ccInd(1)->x(), 1008);
    EXPECT_EQ(w.StepSc()->geometry(), QRect(276, 726, 728, 18));

    // A click on a slider's value text opens the value pop-up with the parameter's texts.
    VirtualValueEntry::Install(); // as the application object does
    CanvasEvents::click(*w.CCgroup(2), 14 + 42 + 10, 88 + 6);
    Cnt_POP_nor* popUp = Cnt_POP_nor::ifOpen();
    ASSERT_NE(popUp, nullptr);
    ASSERT_EQ(popUp->Combo()->list().size(), 201);
    EXPECT_EQ(popUp->Combo()->list().caption(150), QStringLiteral("150%"));
    popUp->hide();

    // A setting: stored at its byte, sent on the channel, held by the instrument.
    int before = synth.editsApplied();
    scale2->PutValue(kChannel, 0, 100);
    ASSERT_TRUE(applied(before));
    EXPECT_EQ(held(kChannel, 0, 2, 8), 100);
    EXPECT_EQ(block().CCS_Value_get(67, 2), 100);

    // A step skipped by a click on its number, then dragged to a value.
    before = synth.editsApplied();
    CanvasEvents::click(*w.SeqCC(3), 28 * 7 + 10, 160);
    ASSERT_TRUE(applied(before));
    EXPECT_EQ(held(kChannel, 0, 7, 17), -1);
    MemoryBlock steps(65);
    block().get_ccSequencer(3, steps);
    EXPECT_EQ(steps.byteAt(7), 255) << "kept in the block";
    before = synth.editsApplied();
    CanvasEvents::press(*w.SeqCC(1), 28 * 2 + 10, 100);
    CanvasEvents::drag(*w.SeqCC(1), 28 * 2 + 10, 43);
    CanvasEvents::release(*w.SeqCC(1), 28 * 2 + 10, 43);
    ASSERT_TRUE(applied(before));
    EXPECT_EQ(held(kChannel, 0, 2, 15), 100);
    // A wheel event without movement sends nothing; one notch sends one step.
    Win_Manage_Module::Pref_Control[0] = 1;
    const auto wheel = [&](int dy) {
        const QPointF at(28 * 2 + 10, 60);
        QWheelEvent e(at, w.SeqCC(1)->mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(w.SeqCC(1), &e);
    };
    before = synth.editsApplied();
    wheel(0);
    wheel(-120); // a notch towards the user
    ASSERT_TRUE(applied(before));
    EXPECT_EQ(synth.editsApplied(), before + 1);
    EXPECT_EQ(held(kChannel, 0, 2, 15), 101);
    // Undo (the platform's key) puts the steps back, on screen, in the block
    // and on the instrument; redo brings the step again.
    QKeyEvent undo(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
    QApplication::sendEvent(&w, &undo);
    ASSERT_TRUE(MidiRig::waitFor([&] { return held(kChannel, 0, 2, 15) == 100; }));
    EXPECT_EQ(w.SeqCC(1)->xValue.byteAt(2), 100);
    block().get_ccSequencer(1, steps);
    EXPECT_EQ(steps.byteAt(2), 100);
    w.undo_CC_Redo();
    ASSERT_TRUE(MidiRig::waitFor([&] { return held(kChannel, 0, 2, 15) == 101; }));
    w.undo_CC_Apply();
    ASSERT_TRUE(MidiRig::waitFor([&] { return held(kChannel, 0, 2, 15) == 100; }));

    // Write proposes the name the display shows.
    QByteArray proposed;
    {
        ScopedCommand write(Commands::Names::CCSPresetWriteDialog,
                            [&](const QByteArray& name) { proposed = name; });
        CanvasEvents::click(*w.ButWRITE(), 10, 10);
    }
    EXPECT_EQ(proposed, QByteArray("Edited CC Seq"));

    // Another length: 15 steps; the lanes are laid out again, so lane 3's mode lands in lane 3.
    before = synth.editsApplied();
    w.Scr_Len()->SetPosition(14, true);
    ASSERT_TRUE(applied(before));
    EXPECT_EQ(held(kChannel, 0, 0, 2), 15);
    EXPECT_EQ(block().get_StepNo(), 15);
    EXPECT_EQ(w.SeqCC(3)->xValue.byteAt(64), 14);
    VtXVirCCSCont* mode3 = CCS_Module::Control(CCS_Module::kMode + 3);
    mode3->PutValue(kChannel, 0, 5);
    EXPECT_EQ(block().get_c_Mode(3), 5);
    EXPECT_EQ(block().get_c_Mode(2), 0);
    EXPECT_TRUE(w.SeqCC(3)->isHidden()) << "a lane in a random mode shows no steps";
    EXPECT_FALSE(w.StepSc()->isHidden());

    // A reply for another channel neither redraws nor renames the window.
    w.ccsLCD()->SetCaption(0, QStringLiteral("Preset Name"), 0, 0);
    Program_Banks_Module::NQ1EDIT[5]->CC_S->ApplyCCSData([] {
        MemoryBlock b(4);
        b.append(ProgramFixtures::CCSequencer(4));
        return b;
    }(), 5);
    EXPECT_EQ(w.ccsLCD()->Caption[0], QStringLiteral("Preset Name"));
    EXPECT_EQ(w.Scr_Len()->Value, 14);

    // Receive asks again; the instrument's sequencer is what it now holds.
    w.ButRQ_Click();
    ASSERT_TRUE(MidiRig::waitFor([&] { return w.ccsLCD()->Caption[0] == QStringLiteral("Edited CC Seq"); }));
}

// The window edits the program it was handed, whatever the current channel
// says, until a program is chosen; each edit is stored, then sent, then
// announced, and a value the setting cannot take goes nowhere.
TEST_F(CCSequencerWindow, EditsTheProgramItWasHandedStoredThenSentThenAnnounced) {
    start();
    ccsWin& w = open(Commands::Names::ProgramCCSequencer);
    ASSERT_TRUE(MidiRig::waitFor([&] { return block().get_StepNo() == 16; }));
    const auto sequence = [](int steps) {
        MemoryBlock b(4);
        b.append(ProgramFixtures::CCSequencer(steps));
        return b;
    };
    // Another window moved the current channel without choosing a program there.
    D::CUR_CHANNEL = 5;
    EXPECT_EQ(w.Target(), kChannel);
    block(5).ApplyCCSData(sequence(4), 5);
    EXPECT_EQ(w.Scr_Len()->Value, 15) << "channel 6's sequencer is not the window's";

    TestSupport::OutboundRecorder sent(ModelOutbound::bound());
    std::vector<std::array<int, 3>> seen; // at each announcement: channel, the step's byte, edits sent
    QObject context;
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::ccsParameterChanged, &context,
                     [&](int channel, int, int, int) {
                         MemoryBlock steps(65);
                         block().get_ccSequencer(1, steps);
                         seen.push_back({channel, steps.byteAt(2), int(sent.edits.size())});
                     });
    const int before = synth.editsApplied();
    w.SeqCC(1)->Changed(2, 77); // the lane's gesture
    EXPECT_EQ(seen, (std::vector<std::array<int, 3>>{{kChannel, 77, 1}})) << "stored and sent when announced";
    ASSERT_EQ(sent.edits.size(), 1u);
    EXPECT_EQ(sent.edits[0].channel, kChannel);
    ASSERT_TRUE(applied(before));
    EXPECT_EQ(held(kChannel, 0, 2, 15), 77);
    MemoryBlock steps(65);
    block(5).get_ccSequencer(1, steps);
    EXPECT_NE(steps.byteAt(2), 77) << "channel 6's sequencer untouched";

    // A scale of 201%: refused, nothing stored, sent or announced.
    const int64_t scale = block().CCS_Value_get(CCS_Module::kScale, 2);
    EditPath::Apply(CCS_Module::SettingEdit(kChannel, CCS_Module::kScale, 2, 201));
    EXPECT_EQ(block().CCS_Value_get(CCS_Module::kScale, 2), scale);
    EXPECT_EQ(sent.edits.size(), 1u);
    EXPECT_EQ(seen.size(), 1u);

    // A program chosen on channel 6: the window edits its sequencer and shows it when it comes.
    NQ1_Program_Setup_Module::Select_Prg_Program(5, D::CUR_Prg[5]);
    EXPECT_EQ(w.Target(), 5);
    block(5).ApplyCCSData(sequence(4), 5);
    EXPECT_EQ(w.Scr_Len()->Value, 3);
}

TEST_F(CCSequencerWindow, RunIndicatorsLightWithTheLanesControllersAndGoOutAfter800Ms) {
    TestSupport::ManualTime time;
    start();
    ccsWin& w = open(Commands::Names::ProgramCCSequencer);
    ASSERT_TRUE(MidiRig::waitFor([&] { return block().get_StepNo() == 16; }));
    CCS_Module::Control(CCS_Module::kMidiCC + 3)->PutValue(kChannel, 0, 21); // lanes 1 and 3 on CC 21
    EXPECT_EQ(w.indCC[3], 21);
    synth.send(QByteArray::fromHex("B31564"));
    ASSERT_TRUE(MidiRig::waitFor([&] { return w.ccInd(1)->Value == 100; }));
    EXPECT_EQ(w.ccInd(3)->Value, 100) << "every lane of that controller";
    EXPECT_EQ(w.ccInd(0)->Value, 0);
    synth.send(QByteArray::fromHex("B11440")); // another channel
    synth.send(QByteArray::fromHex("B32040")); // controller 32
    TestSupport::SettleLog([&] { return synth.received().size(); });
    EXPECT_EQ(w.ccInd(0)->Value, 0);
    time.Advance(ccsWin::kIndicatorMs - 1);
    EXPECT_EQ(w.ccInd(1)->Value, 100) << "lit until its time is over";
    time.Advance(1);
    EXPECT_EQ(w.ccInd(1)->Value, 0) << "the timer puts it out";
    EXPECT_EQ(w.ccInd(3)->Value, 0);
}

TEST_F(CCSequencerWindow, OpensOnAZoneOfTheMultiAndAddressesTheZone) {
    MultiMasterParts::PutEditMultiCCS(synth, {ProgramFixtures::CCSequencer(8), ProgramFixtures::CCSequencer(4),
                                              ProgramFixtures::CCSequencer(12)});
    start();
    Win_Manage_Module::NQ1_Mode = 1;
    D::CUR_CHANNEL = 2;
    ccsWin& w = open(Commands::Names::MultiCCSequencer);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Zone 3 MIDI CC Step Sequencer"));
    ASSERT_TRUE(MidiRig::waitFor([&] { return block(2).get_StepNo() == 12; })) << "zone 3's own block";
    EXPECT_EQ(w.Scr_Len()->Value, 11);
    const int before = synth.editsApplied();
    const size_t messages = synth.received().size();
    CCS_Module::Control(CCS_Module::kSync)->PutValue(2, 0, 3);
    ASSERT_TRUE(applied(before));
    QByteArray wire;
    for (size_t i = messages; i < synth.received().size(); ++i)
        wire += synth.received()[i];
    EXPECT_EQ(wire.toHex(' ').toUpper(), "B2 6E 01 B2 6F 02 B2 70 0B B2 71 00 B2 72 05 B2 76 40 B2 77 03");
    EXPECT_EQ(held(2, 2, 0, 5), 3) << "status B2 and CC 111 = 2: zone 3 is both";
    EXPECT_EQ(held(0, 2, 0, 5), std::nullopt) << "nothing on channel 1";
    EXPECT_TRUE(CCS_Module::Control(CCS_Module::kNoteValue)->Visible == false) << "Arp sync hides Note Value";

    // Another zone chosen in the multi editor: the window follows it.
    Commands::Run(Commands::Names::MultiEditZone, 0);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Zone 1 MIDI CC Step Sequencer"));
    ASSERT_TRUE(MidiRig::waitFor([&] { return block(0).get_StepNo() == 8; }));
    ASSERT_TRUE(MidiRig::waitFor([&] { return w.Scr_Len()->Value == 7; }));
}


TEST_F(CCSequencerWindow, APresetChosenIsWhatTheInstrumentPlaysAndOneTheControlCannotHoldIsRefused) {
    start();
    auto& store = *D::NQ1OBJ;
    store.CCS_Obj[12]->CopyFrom(ProgramFixtures::CCSPreset("Wobble", 8));
    store.CCS_Obj[4097]->CopyFrom(ProgramFixtures::CCSPreset("Too Far", 4));
    ccsWin& w = open(Commands::Names::ProgramCCSequencer);
    ASSERT_TRUE(MidiRig::waitFor([&] { return block().get_StepNo() == 16; }));
    CanvasEvents::click(*w.ccsLCD(), 20, 10);
    CCSSelect* chooser = CCSSelect::ifOpen();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->windowTitle(), QStringLiteral("CC Seq Preset Select"));
    EXPECT_TRUE(chooser->ButSelNone()->isVisibleTo(chooser));
    EXPECT_GE(chooser->ButSelNone()->y(), 0) << "on screen";

    int before = synth.editsApplied();
    chooser->SelectObject(12);
    ASSERT_TRUE(applied(before));
    EXPECT_EQ(held(kChannel, 0, 0, 0), 12) << "the preset number reached the instrument";
    EXPECT_EQ(block().get_StepNo(), 8) << "and its data the editor";
    EXPECT_EQ(block().CCS_Value_get(0, 0), 12);
    EXPECT_EQ(w.Scr_Len()->Value, 7);
    EXPECT_EQ(w.ccsLCD()->Caption[0], QStringLiteral("Wobble"));

    before = synth.editsApplied();
    chooser->SelectObject(4097);
    EXPECT_EQ(user.messages.size(), 1);
    EXPECT_TRUE(user.messages.value(0).contains(QStringLiteral("4097")));
    EXPECT_EQ(block().get_StepNo(), 8) << "nothing of it installed";
    TestSupport::SettleLog([&] { return synth.received().size(); });
    EXPECT_EQ(synth.editsApplied(), before);

    // A preset whose sequence is not complete in the librarian is not chosen either.
    MemoryBlock damaged = ProgramFixtures::CCSPreset("Cut Short", 8);
    damaged.resize(200);
    store.CCS_Obj[20]->CopyFrom(damaged);
    chooser->SelectObject(20);
    EXPECT_EQ(user.messages.size(), 2);
    EXPECT_EQ(block().get_StepNo(), 8);
    TestSupport::SettleLog([&] { return synth.received().size(); });
    EXPECT_EQ(synth.editsApplied(), before);

    before = synth.editsApplied();
    CanvasEvents::click(*chooser->ButSelNone(), 5, 5);
    ASSERT_TRUE(applied(before));
    EXPECT_EQ(held(kChannel, 0, 0, 0), 0);
    EXPECT_EQ(w.ccsLCD()->Caption[0], QString());
    EXPECT_EQ(CCSSelect::ifOpen(), nullptr);
}

TEST_F(CCSequencerWindow, Gallery) {
    start();
    auto& store = *D::NQ1OBJ;
    store.CCS_Obj[5]->CopyFrom(ProgramFixtures::CCSPreset("Slow Ramp", 8));
    MemoryBlock stepSeq = ProgramFixtures::CCSPreset("Step Lines", 16);
    stepSeq.setByte(61, 1);
    stepSeq.setByte(71, 16);
    store.CCS_Obj[12]->CopyFrom(stepSeq);
    store.CCS_Obj[4100]->CopyFrom(ProgramFixtures::CCSPreset("My Sweep", 4));
    ccsWin& w = open(Commands::Names::ProgramCCSequencer);
    ASSERT_TRUE(MidiRig::waitFor([&] { return block().get_StepNo() == 16; }));
    QCoreApplication::processEvents();
    const QImage program = Gallery::Render(w, QStringLiteral("CCSequencer"));
    ExpectNoTextCut(&w);
    EXPECT_EQ(program.size(), QSize(1024, 752));
    w.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    MultiMasterParts::PutEditMultiCCS(synth, {ProgramFixtures::CCSequencer(8), ProgramFixtures::CCSequencer(4)});
    Win_Manage_Module::NQ1_Mode = 1;
    D::CUR_CHANNEL = 1;
    ccsWin& zone = open(Commands::Names::MultiCCSequencer);
    ASSERT_TRUE(MidiRig::waitFor([&] { return block(1).get_StepNo() == 4; }));
    Gallery::Render(zone, QStringLiteral("CCSequencerZone"));
    ExpectNoTextCut(&zone);
    EXPECT_EQ(zone.windowTitle(), QStringLiteral("Zone 2 MIDI CC Step Sequencer"));

    Commands::Run(Commands::Names::CCSPresetChooser);
    CCSSelect* chooser = CCSSelect::ifOpen();
    ASSERT_NE(chooser, nullptr);
    const QImage list = Gallery::Render(*chooser, QStringLiteral("CCSPresetSelect"));
    ExpectNoTextCut(chooser);
    EXPECT_EQ(list.size(), QSize(CCSSelect::kWidth, CCSSelect::kHeight));
    EXPECT_EQ(chooser->Caption(12, 1), QStringLiteral("Step Lines"));
    // The view button steps through the lists and names the one shown.
    for (const char* caption : {"A...Z", "All", "Found"}) {
        CanvasEvents::click(*chooser->ButSEARCH(), 10, 10);
        EXPECT_EQ(chooser->ButSEARCH()->Caption, QString::fromLatin1(caption));
    }
    EXPECT_EQ(chooser->View, 1);
    chooser->close();
}

// Every value box, knob and slider of the sequencer's settings holds the
// widest text any value of its range gives, as its group shows it.
TEST_F(CCSequencerWindow, EverySettingsTextFitsItsPlaceAtItsWidestValue) {
    start();
    ccsWin& w = open(Commands::Names::ProgramCCSequencer);
    ASSERT_TRUE(MidiRig::waitFor([&] { return block().get_StepNo() > 0; }));
    const int channel = D::CUR_CHANNEL;
    int checked = 0;
    for (int n = 0; n < int(CCS_Module::VTX_CCS.size()); ++n)
        if (VtXVirPRGCont* c = CCS_Module::VTX_CCS[size_t(n)].get(); c && c->Visible && c->Left >= 0)
            checked += TextFits::ExpectWidestValueTextFits(
                           *c, n, [channel](VtXVirPRGCont& s) { s.SetValue(channel, 0, s.mValue); })
                           ? 1
                           : 0;
    EXPECT_GT(checked, 10) << "the settings were measured";
    w.close();
}

TEST_F(CCSequencerWindow, CopyFromCarriesAStoredProgramsSequenceIntoTheEditProgramAndSendsIt) {
    start();
    auto& store = *D::NQ1OBJ;
    ObjProgramClass& stored = *store.Program[4100];
    stored.CopyFrom(ObjProgramClass::DefaultImage());
    stored.ReName("Pulse Pad");
    MemoryBlock image = stored.DATA;
    image.resize(stored.OF_PAD() + ObjProgramClass::kPadLen);
    MemoryBlock sequence = ProgramFixtures::CCSequencer(8);
    sequence.setByte(67 + 2 * (44 + 32), 150); // lane 2's scale
    image.append(sequence);
    stored.CopyFrom(image);
    store.Program[4101]->CopyFrom(ObjProgramClass::DefaultImage());
    store.Program[4101]->ReName("No Sequence");

    ccsWin& w = open(Commands::Names::ProgramCCSequencer);
    ASSERT_TRUE(MidiRig::waitFor([&] { return block().get_StepNo() == 16; }));
    w.ButCOPY_Click();
    CCSLib* lib = CCSLib::ifOpen();
    ASSERT_NE(lib, nullptr);
    EXPECT_EQ(lib->windowTitle(), QStringLiteral("CC Sequencer"));
    Gallery::Render(*lib, QStringLiteral("CCSLibrary"));
    ExpectNoTextCut(lib);
    EXPECT_EQ(lib->Grid()->GetCaption(4100, 2), QStringLiteral("8 Steps"));
    EXPECT_EQ(lib->Grid()->GetCaption(4101, 2), QString());

    const int before = synth.editsApplied();
    lib->SelectObject(4100);
    EXPECT_EQ(block().get_StepNo(), 8);
    EXPECT_EQ(w.Scr_Len()->Value, 7);
    ASSERT_TRUE(MidiRig::waitFor([&] { return held(kChannel, 0, 2, 8) == 150; })) << "sent to the instrument";
    EXPECT_EQ(held(kChannel, 0, 0, 2), 8);
    EXPECT_GT(synth.editsApplied(), before + 30);

    lib->SelectObject(4101);
    EXPECT_EQ(user.messages.size(), 1);
    EXPECT_EQ(block().get_StepNo(), 8) << "nothing changed";
    w.close();
    EXPECT_EQ(CCSLib::ifOpen(), nullptr) << "the library closes with the window";
}

// The instrument drops the sequencer: the window's wait ends after its
// time-out with a message naming what did not come and offering to ask
// again; asked again, the sequencer that comes then is shown. Escape ends a
// wait and leaves the window.
TEST_F(CCSequencerWindow, ASequencerThatDoesNotComeIsToldAndAskedForAgain) {
    start();
    TestSupport::TestClock clock;
    bool lose = true;
    synth.loses = [&](const QByteArray& m) {
        return lose && m.size() > 9 && Bytes::at(m, 0) == 0xF0 && Bytes::at(m, 5) == 2 && Bytes::at(m, 9) == 10;
    };
    ccsWin& w = open(Commands::Names::ProgramCCSequencer);
    ASSERT_TRUE(w.Asking()->Running());
    ASSERT_TRUE(MidiRig::waitFor([&] {
        for (const QByteArray& m : synth.received())
            if (m.size() > 9 && Bytes::at(m, 0) == 0xF0 && Bytes::at(m, 5) == 2 && Bytes::at(m, 9) == 10)
                return true;
        return false;
    })) << "the sequencer was asked for";
    clock.PassSilence();
    ASSERT_TRUE(MidiRig::waitFor([&] { return !user.questions.isEmpty(); }));
    EXPECT_EQ(user.questions[0], "The CC sequencer of channel 4 did not arrive from the instrument. Nothing was "
                                 "done yet. Ask the instrument again?");
    EXPECT_FALSE(w.Asking()->Running());
    EXPECT_NE(block().get_StepNo(), 16) << "nothing came";

    // Receive asks again; Escape ends that wait and nothing more is asked.
    w.ButRQ_Click();
    ASSERT_TRUE(w.Asking()->Running());
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.Asking()->Running());
    EXPECT_TRUE(w.isVisible());
    clock.PassSilence();
    EXPECT_EQ(user.questions.size(), 1);

    // Answered yes, the sequencer asked for again comes and is shown.
    auto asks = [&] {
        int n = 0;
        for (const QByteArray& m : synth.received())
            n += m.size() > 9 && Bytes::at(m, 0) == 0xF0 && Bytes::at(m, 5) == 2 && Bytes::at(m, 9) == 10;
        return n;
    };
    user.answer = true;
    const int before = asks();
    w.ButRQ_Click();
    ASSERT_TRUE(MidiRig::waitFor([&] { return asks() > before; })) << "the ask went out and its reply was lost";
    lose = false;
    clock.PassSilence();
    ASSERT_TRUE(MidiRig::waitFor([&] { return block().get_StepNo() == 16; })) << "the second ask was answered";
    EXPECT_EQ(user.questions.size(), 2);
    ASSERT_TRUE(MidiRig::waitFor([&] { return !w.Asking()->Running(); }));
    EXPECT_EQ(w.Scr_Len()->Value, 15);
}

// The instrument drops the sequencer the window asked for: a preset written
// then would store the instrument's edit buffer under the default name. The
// window's Write opens the Write dialog over it; its Write is refused with a
// word in a box centred over the sequencer window (which covers the main
// window's status line), asked once the dialog has gone, and no store
// command goes out.
TEST_F(CCSequencerWindow, APresetIsNotWrittenFromASequencerNeverReceived) {
    start();
    TestSupport::TestClock clock;
    synth.loses = [](const QByteArray& m) {
        return m.size() > 9 && Bytes::at(m, 0) == 0xF0 && Bytes::at(m, 5) == 2 && Bytes::at(m, 9) == 10;
    };
    ccsWin& w = open(Commands::Names::ProgramCCSequencer);
    ASSERT_TRUE(w.Asking()->Running());
    clock.PassSilence();
    ASSERT_TRUE(MidiRig::waitFor([&] { return !user.questions.isEmpty(); }));
    // Should a store go out, it is left unanswered and its wait ends.
    synth.acknowledge = false;
    clock.PassSilenceWhen([&] { return !synth.stores().empty(); });
    const size_t before = synth.received().size();
    Platform::ScopedUserPrompt boxes(&MessageBoxPrompt::instance());
    QPointer<QWidget> dialogOver;
    QString told;
    QPointer<QWidget> toldOver;
    std::string notCentred = "no box came";
    // Each window answered from inside its own loop, as the user does.
    const std::function<void()> answer = [&] {
        QWidget* up = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<WritePreset*>(up)) {
            dialogOver = dialog->parentWidget();
            QTimer::singleShot(0, &w, answer); // the refusal comes once the dialog is gone
            QTest::mouseClick(dialog->WriteB, Qt::LeftButton);
        } else if (auto* box = qobject_cast<QMessageBox*>(up)) {
            told = box->text();
            toldOver = box->parentWidget();
            const QPointer<QMessageBox> alive(box);
            notCentred = TestSupport::WaitCentred(*box, "the refusal", w, "the sequencer window");
            if (alive)
                QTest::mouseClick(alive->button(QMessageBox::Ok), Qt::LeftButton);
        }
    };
    QTimer::singleShot(0, &w, answer);
    QApplication::setActiveWindow(&w);
    CanvasEvents::click(*w.ButWRITE(), 5, 5);
    EXPECT_EQ(dialogOver, &w) << "the Write dialog opened over another window";
    EXPECT_EQ(told, "CC sequencer preset 4096 was not stored: the CC sequencer of channel 4 was not received "
                    "from the instrument.");
    EXPECT_EQ(toldOver, &w) << "told over another window than the one that asked";
    EXPECT_TRUE(notCentred.empty()) << notCentred;
    TestSupport::SettleLog([&] { return synth.received().size(); });
    EXPECT_EQ(synth.received().size(), before) << "nothing went out";
    EXPECT_TRUE(synth.stores().empty());
}

// The shut-down ends the window's wait: a reply after it is taken by nothing,
// and no silence asks "Ask the instrument again?" while the program quits.
TEST_F(CCSequencerWindow, TheShutDownEndsItsWaitAndNoReplyIsTakenAfterIt) {
    start();
    TestSupport::TestClock clock;
    synth.loses = [](const QByteArray& m) {
        return m.size() > 9 && Bytes::at(m, 0) == 0xF0 && Bytes::at(m, 5) == 2 && Bytes::at(m, 9) == 10;
    };
    ccsWin& w = open(Commands::Names::ProgramCCSequencer);
    ASSERT_TRUE(w.Asking()->Running());
    InstrumentOperation::EndAll(); // as the shut-down does first
    EXPECT_FALSE(w.Asking()->Running());
    ASSERT_NE(w.Asking()->Operation(), nullptr);
    EXPECT_EQ(w.Asking()->Operation()->result().outcome, InstrumentOperation::Outcome::Cancelled);
    emit ModelNotifications::instance().programPartChanged(kChannel, ModelNotifications::ProgramPart::CCSequencer);
    clock.PassSilence();
    QCoreApplication::processEvents();
    EXPECT_TRUE(user.questions.isEmpty());
    // A wait started during the shut-down ends at once.
    w.ButRQ_Click();
    EXPECT_FALSE(w.Asking()->Running());
}

// Answered no, the window stays on the editor's own sequencer: the display
// says beside its name that it was not received, Write still proposes the
// name alone, and the mark goes when the instrument's sequencer comes.
TEST_F(CCSequencerWindow, AfterNoTheDisplaySaysTheSequencerWasNotReceived) {
    start();
    TestSupport::TestClock clock;
    bool lose = true;
    synth.loses = [&](const QByteArray& m) {
        return lose && m.size() > 9 && Bytes::at(m, 0) == 0xF0 && Bytes::at(m, 5) == 2 && Bytes::at(m, 9) == 10;
    };
    ccsWin& w = open(Commands::Names::ProgramCCSequencer);
    ASSERT_TRUE(w.Asking()->Running());
    EXPECT_EQ(w.ccsLCD()->Caption[1], QString()) << "nothing said while it waits";
    clock.PassSilence();
    ASSERT_TRUE(MidiRig::waitFor([&] { return !user.questions.isEmpty(); }));
    EXPECT_EQ(w.ccsLCD()->Caption[0], "Edited CC Seq");
    EXPECT_EQ(w.ccsLCD()->Caption[1], "not received");
    QByteArray proposed;
    {
        ScopedCommand write(Commands::Names::CCSPresetWriteDialog,
                            [&](const QByteArray& name) { proposed = name; });
        CanvasEvents::click(*w.ButWRITE(), 10, 10);
    }
    EXPECT_EQ(proposed, QByteArray("Edited CC Seq"));

    // Asked again, the sequencer comes: it is the instrument's.
    lose = false;
    w.ButRQ_Click();
    ASSERT_TRUE(MidiRig::waitFor([&] { return block().get_StepNo() == 16; }));
    EXPECT_EQ(w.ccsLCD()->Caption[1], QString());
    EXPECT_EQ(w.ccsLCD()->Caption[0], "Edited CC Seq");
}

namespace {

bool ccsReply(const QByteArray& m) {
    return m.size() > 9 && Bytes::at(m, 0) == 0xF0 && Bytes::at(m, 5) == 2 && Bytes::at(m, 9) == 10;
}

} // namespace

// Declined once when the window opened, "Ask the instrument again?" does not
// come back by itself: two returns in a row and an activation ask again
// quietly and the display says "not received". The Receive button is the
// user asking: the question comes with it again.
TEST_F(CCSequencerWindow, ANoStandsAtReturnsAndActivationsUntilReceiveIsPressed) {
    TestSupport::PutStartUpMasters(synth);
    start();
    ASSERT_TRUE(MidiRig::waitFor([] {
        auto* h = StartUpHandshake::current();
        return h && h->state() == StartUpHandshake::State::Done;
    }));
    qint64 now = 0;
    ScopedValue<std::function<qint64()>> activations{EditorWindowBase::Clock, [&] { return now; }};
    TestSupport::TestClock clock;
    synth.loses = ccsReply;
    user.answer = false;
    auto asks = [&] {
        int n = 0;
        for (const QByteArray& m : synth.received())
            n += ccsReply(m);
        return n;
    };
    ccsWin& w = open(Commands::Names::ProgramCCSequencer);
    ASSERT_TRUE(MidiRig::waitFor([&] { return asks() >= 1 && w.Asking()->Running(); }));
    clock.PassSilence();
    ASSERT_TRUE(MidiRig::waitFor([&] { return user.questions.size() == 1; }));
    const QString report =
        "The CC sequencer of channel 4 did not arrive from the instrument. Nothing was done yet.";
    EXPECT_EQ(user.questions[0], report + " Ask the instrument again?");
    QCoreApplication::processEvents();

    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        const int before = asks();
        if (round <= 2) {
            ASSERT_TRUE(TestSupport::SwitchOffAndOn(synth));
        } else {
            now += 1000; // a real activation, not one coalesced with the last
            QEvent activate(QEvent::WindowActivate);
            QApplication::sendEvent(&w, &activate);
        }
        ASSERT_TRUE(MidiRig::waitFor([&] { return asks() > before && w.Asking()->Running(); }))
            << "asked again";
        clock.PassSilence();
        ASSERT_TRUE(MidiRig::waitFor([&] { return !w.Asking()->Running(); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(user.questions.size(), 1) << "asked again quietly";
        EXPECT_EQ(w.ccsLCD()->Caption[1], "not received");
        EXPECT_EQ(w.ccsLCD()->toolTip(), report);
    }

    w.ButRQ_Click();
    ASSERT_TRUE(w.Asking()->Running());
    clock.PassSilence();
    ASSERT_TRUE(MidiRig::waitFor([&] { return user.questions.size() == 2; }))
        << "the user asked: the question comes";
    EXPECT_EQ(user.questions[1], report + " Ask the instrument again?");
}

// The MIDI server stops while the window waits: nothing offers to ask an
// instrument that is not there; the window says what did not come and why.
TEST_F(CCSequencerWindow, AWaitCutByTheMidiServerOffersNothingAndSaysWhy) {
    TestSupport::PutStartUpMasters(synth);
    start();
    TestSupport::TestClock clock;
    synth.loses = ccsReply;
    user.answer = true;
    ccsWin& w = open(Commands::Names::ProgramCCSequencer);
    ASSERT_TRUE(MidiRig::waitFor([&] { return w.Asking()->Running(); }));
    rig.loop.setServiceRunning(false);
    MIDI_OSX_Module::FollowPortChanges();
    ASSERT_TRUE(MidiRig::waitFor([] { return InstrumentPresence::Away; }));
    clock.PassSilence();
    QCoreApplication::processEvents();
    EXPECT_TRUE(user.questions.isEmpty()) << user.questions.join(" | ").toStdString();
    EXPECT_FALSE(w.Asking()->Running()) << "no wait for nothing";
    EXPECT_EQ(w.ccsLCD()->Caption[1], "not received");
    EXPECT_EQ(w.ccsLCD()->toolTip(),
              "The CC sequencer of channel 4 did not arrive from the instrument. Nothing was done yet. Not "
              "Connected: the MIDI server stopped.");
    // Receive with no server: the ask goes nowhere and nothing waits for it.
    w.ButRQ_Click();
    EXPECT_FALSE(w.Asking()->Running());
    rig.loop.setServiceRunning(true);
}
