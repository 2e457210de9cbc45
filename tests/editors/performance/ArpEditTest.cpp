// The arpeggiator window from its real commands, after the real start-up,
// against the fake instrument on the loopback.
#include "editors/performance/ArpEdit.h"

#include "editors/layer/LayMix.h"
#include "editors/performance/ArpLib.h"
#include "editors/performance/ArpSelect.h"
#include "editors/performance/PatIntEdit.h"
#include "editors/performance/PattShiftControl.h"
#include "editors/performance/PatternChooser.h"
#include "editors/program/PrgCOMM.h"
#include "files/NQ1Class.h"
#include "librarian/WriteObj.h"
#include "support/Gallery.h"
#include "support/InstrumentFixture.h"
#include "windows/frame/LibControl.h"
#include "support/TextFits.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/canvas/LCDClass.h"

#include "app/App.h"
#include "state/Declaration_Module.h"
#include "windows/frame/OperationWindow.h"
#include "state/Win_Manage_Module.h"
#include "editors/performance/Arp_Con.h"
#include "model/ModelNotifications.h"
#include "editors/performance/Arp_Module.h"
#include "editors/performance/SeqClass.h"
#include "files/NQ1_File_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/StartUpHandshake.h"
#include "model/ArpBlock.h"
#include "model/MultiClass.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "ui/widgets/popups/MenuTree.h"
#include "platform/Bytes.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "support/CanvasEvents.h"
#include "support/DumpInstrument.h"
#include "support/MidiRig.h"
#include "support/MultiFixture.h"
#include "support/MultiMasterParts.h"
#include "support/ProgramFixtures.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "support/SettledLog.h"
#include "support/StartedProgram.h"
#include "support/TestClock.h"
#include "support/WaitFor.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

constexpr int kChannel = 2;

// Four steps: notes 1..4, velocities 90.., durations 50, beats 4.
MemoryBlock StepArp() {
    MemoryBlock b(ArpBlock::SizeWithSteps(4));
    b.setByte(4, 36);
    b.setByte(5, 96);
    b.setUInt16BE(16, 12050);
    b.setByte(41, 1);
    b.setByte(51, 4);
    for (int i = 0; i < 4; ++i) {
        b.setByte(ArpBlock::LaneStart(4, ArpBlock::Note) + i, i + 1);
        b.setByte(ArpBlock::LaneStart(4, ArpBlock::Velocity) + i, 90 + i);
        b.setByte(ArpBlock::LaneStart(4, ArpBlock::Duration) + i, 50);
        b.setByte(ArpBlock::LaneStart(4, ArpBlock::Beat) + i, 4);
    }
    return b;
}

class ArpWindow : public ::testing::Test {
protected:
    void SetUp() override {
        rig.loop.setIdentity(LoopbackBackend::Identity::Names);
        device = rig.loop.createClient("device");
        synth = std::make_unique<DumpInstrument>(*device);
        ProgramFixtures::ProgramParts parts = ProgramFixtures::LayerProgram(2);
        parts.arpeggiator = StepArp();
        ProgramFixtures::Hold(*synth, 0, kChannel, parts);
        const std::vector<MemoryBlock> zones = MultiFixture::usedZones(4);
        MultiMasterParts::PutEditMulti(*synth, MultiFixture::buildImage(zones, "ARP MULTI"), zones);
        ASSERT_NO_FATAL_FAILURE(StartedProgram::OpenWithInstrumentPorts());
    }
    void TearDown() override {
        for (QWidget* c : std::initializer_list<QWidget*>{ArpSelect::ifOpen(), PatShiftEdit::ifOpen(),
                                                          PatVelEdit::ifOpen()})
            if (c)
                c->close();
        if (ArpEdit* w = ArpEdit::ifOpen())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StartedProgram::Close();
    }
    // Dump requests the instrument took for an area and part (and zone index).
    int requests(int area, int part, int index = -1) const {
        int n = 0;
        for (const QByteArray& m : synth->received())
            if (m.size() > 11 && Bytes::at(m, 0) == 0xF0 && Bytes::at(m, 5) == area && Bytes::at(m, 9) == part &&
                Bytes::at(m, 11) == 0 && (index < 0 || Bytes::at(m, 10) == index))
                ++n;
        return n;
    }

    // Until what the program sent has arrived and the window's deferred
    // request (when open) has gone out.
    void settle(ArpEdit* w) {
        const auto idle = [w] { return !w || !w->ArpX()->TimerReqArp().isActive(); };
        for (;;) {
            TestSupport::SettleLog([&] { return synth->received().size(); });
            if (idle())
                return;
            if (!MidiRig::waitFor(idle)) {
                ADD_FAILURE() << "the window's deferred request never went out";
                return;
            }
        }
    }

    MidiRig rig;
    std::unique_ptr<MidiClient> device;
    std::unique_ptr<DumpInstrument> synth;
    RecordingPrompt user;
    ScopedValue<std::shared_ptr<MultiClass>> multi{Program_Banks_Module::NQ1SET};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
    ScopedValue<int> timeout{StartUpHandshake::TimeoutMs, 100};
    ScopedValue<int> channel{Declaration_Module::CUR_CHANNEL, kChannel};
};

} // namespace

TEST_F(ArpWindow, AProgramsArpeggiatorArrivesIsShownWithoutSendingAndEditsReachTheInstrument) {
    ASSERT_TRUE(Commands::Run(Commands::Names::ProgramArpeggiator));
    ArpEdit* w = ArpEdit::ifOpen();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->size(), QSize(828, 700));
    ASSERT_TRUE(TestSupport::WaitFor([&] { return w->ArpSeq()->NumOfSteps == 4; }));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Arp Settings"));
    EXPECT_EQ(requests(2, 6), 1);
    EXPECT_EQ(Arp_Module::ARP_VAL[17], 120);
    EXPECT_EQ(Arp_Module::ARP_VAL[18], 50);
    EXPECT_TRUE(w->ArpSeq()->isVisible());
    EXPECT_EQ(w->ArpX()->height(), 122);
    EXPECT_EQ(w->ArpSeq()->Value(SeqClass::kVel, 3), 93);
    // The lanes are described in the program's domain with their step-edit numbers.
    struct Lane {
        VtXVirPRGCont* par;
        const char* caption;
        int64_t min, code;
    };
    const SeqClass& seq = *w->ArpSeq();
    for (const Lane& lane :
         {Lane{seq.SQN_PAR.get(), "Seq Note", -127, 34}, Lane{seq.SQV_PAR.get(), "Seq Vel", 0, 35},
          Lane{seq.SQD_PAR.get(), "Seq Dur", 0, 36}, Lane{seq.SQB_PAR.get(), "Seq Beat", 0, 37}}) {
        ASSERT_NE(lane.par, nullptr) << lane.caption;
        EXPECT_EQ(lane.par->caption, QString::fromLatin1(lane.caption));
        EXPECT_EQ(lane.par->Min, lane.min) << lane.caption;
        EXPECT_EQ(lane.par->Max, 127) << lane.caption;
        EXPECT_EQ(lane.par->NRPN_p, lane.code) << lane.caption;
        EXPECT_EQ(lane.par->Group, 470) << lane.caption;
        EXPECT_EQ(lane.par->DomainType, 701) << lane.caption;
    }
    // The loaded steps went nowhere.
    settle(w);
    EXPECT_EQ(synth->editsApplied(), 0);

    // A setting and a step edited on screen reach the instrument and the program.
    VtXVirPRGCont* tempo = w->ArpX()->Control(17);
    ASSERT_TRUE(tempo && tempo->Visible);
    tempo->PutValue(kChannel, 0, 140);
    SeqClass& grid = *w->ArpSeq();
    CanvasEvents::press(grid, 18, 200);
    CanvasEvents::drag(grid, 18, 190);
    CanvasEvents::release(grid, 18, 190);
    ASSERT_TRUE(MidiRig::waitFor([&] { return synth->editsApplied() >= 2; }));
    EXPECT_EQ(synth->editValue({kChannel, 1, 0, 6, 0, 24}), 140);
    EXPECT_EQ(synth->editValue({kChannel, 1, 0, 6, 0, 34}), 6);
    const MemoryBlock& block = Program_Banks_Module::NQ1EDIT[kChannel]->DAT_ARP;
    EXPECT_EQ(block.uint16BE(16), 14050);
    EXPECT_EQ(block.byteAt(ArpBlock::LaneStart(4, ArpBlock::Note)), 6);

    // Classic mode hides the grid and gives the panel its full height.
    VtXVirPRGCont* mode = w->ArpX()->Control(9);
    mode->PutValue(kChannel, 0, 0);
    EXPECT_FALSE(w->ArpSeq()->isVisible());
    EXPECT_EQ(w->ArpX()->height(), 600);
    EXPECT_TRUE(w->ArpX()->Control(14)->Visible); // Shift Mode where Number Steps stood
    EXPECT_FALSE(w->ArpX()->Control(10)->Visible);

    // The program window takes its arpeggiator window along when it closes.
    PrgCOMM& program = PrgCOMM::instance();
    program.show();
    program.close();
    EXPECT_EQ(ArpEdit::ifOpen(), nullptr);
    EXPECT_FALSE(Declaration_Module::ArpEdit_ON);
}

// A setting's value menu closes the window and a value is chosen: the
// control that went with the window is not touched, nothing is sent.
// The arpeggiator window is modal: with it open, the program window's
// "Layer Mixer" opens nothing beside it. The arpeggiator library, opened from
// it, belongs to it and takes the user's clicks.
TEST_F(ArpWindow, ItKeepsTheOtherWindowsOutOfReachButItsLibrary) {
    PrgCOMM& program = PrgCOMM::instance();
    program.show();
    Button_Class* mixer = program.ButC(8);
    ASSERT_TRUE(mixer && mixer->isVisible());
    const QPoint at = mixer->mapTo(&program, mixer->rect().center());
    // Through the window system, as a user's click comes, so that modality counts.
    const auto clickMixer = [&] { QTest::mouseClick(program.windowHandle(), Qt::LeftButton, {}, at); };
    clickMixer();
    ASSERT_TRUE(TestSupport::WaitFor([] { return LayMix::ifOpen() != nullptr; })) << "the click reaches it";
    LayMix::ifOpen()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_TRUE(Commands::Run(Commands::Names::ProgramArpeggiator));
    ArpEdit* w = ArpEdit::ifOpen();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), w);
    clickMixer();
    QCoreApplication::processEvents();
    EXPECT_EQ(LayMix::ifOpen(), nullptr) << "nothing opens beside the arpeggiator window";

    ASSERT_TRUE(Commands::Run(Commands::Names::ArpLibrary));
    ArpLib* lib = ArpLib::ifOpen();
    ASSERT_NE(lib, nullptr);
    int presses = 0;
    struct Presses : QObject {
        int& n;
        explicit Presses(int& count) : n(count) {}
        bool eventFilter(QObject*, QEvent* e) override {
            n += e->type() == QEvent::MouseButtonPress ? 1 : 0;
            return false;
        }
    } counter(presses);
    lib->ABGrid()->installEventFilter(&counter);
    QTest::mouseClick(lib->windowHandle(), Qt::LeftButton, {}, lib->ABGrid()->mapTo(lib, QPoint(60, 34)));
    EXPECT_EQ(presses, 1) << "the library takes its clicks";
    lib->ABGrid()->removeEventFilter(&counter);
    w->close();
    EXPECT_EQ(ArpLib::ifOpen(), nullptr);
    program.close();
}

TEST_F(ArpWindow, AValueChosenAfterTheWindowWentUnderItsMenuReachesNothing) {
    ASSERT_TRUE(Commands::Run(Commands::Names::ProgramArpeggiator));
    QPointer<ArpEdit> w = ArpEdit::ifOpen();
    ASSERT_NE(w, nullptr);
    VtXVirPRGCont* tempo = w->ArpX()->Control(17);
    ASSERT_NE(tempo, nullptr);
    ASSERT_EQ(tempo->Group, 470);
    ScopedValue runner(MenuTree::Runner, [&](const MenuTree& tree, QPoint) -> std::optional<int> {
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete w.data();
        return tree.tags().back();
    });
    const int edits = synth->editsApplied();
    Arp_Module::ARP_ShowMenu(*tempo, kChannel, 0, 17, 0, 0);
    EXPECT_TRUE(w.isNull());
    settle(nullptr); // the window is gone
    EXPECT_EQ(synth->editsApplied(), edits);
}

TEST_F(ArpWindow, AZoneOpensFromTheMultiEditorAsksOnceAndKeepsItsEdits) {
    ScopedValue<int> mode{Win_Manage_Module::NQ1_Mode, 1};
    auto held = std::make_shared<MultiClass>();
    ASSERT_TRUE(held->OBJ_Set_Multi_Data(MultiFixture::buildImage(MultiFixture::usedZones(4))));
    Program_Banks_Module::NQ1SET = held;
    Declaration_Module::CUR_CHANNEL = 2; // the multi's current zone
    ASSERT_TRUE(Commands::Run(Commands::Names::MultiArpeggiator));
    ArpEdit* w = ArpEdit::ifOpen();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(TestSupport::WaitFor([&] { return requests(11, 2, 2) >= 1; }));
    settle(w);
    EXPECT_EQ(requests(11, 2, 2), 1); // one zone request per opening
    ASSERT_TRUE(
        TestSupport::WaitFor([&] { return w->windowTitle() == QStringLiteral("Arp Settings - Zone 3"); }));
    EXPECT_FALSE(w->ArpX()->ButCOPY()->isVisible());
    ASSERT_NE(w->ArpSeq()->SQB_PAR, nullptr);
    EXPECT_EQ(w->ArpSeq()->SQB_PAR->DomainType, 713); // the zone's domain
    EXPECT_EQ(w->ArpX()->ButMD()->x(), 621);
    EXPECT_EQ(w->ArpX()->ButRQ()->x(), 675);

    VtXVirPRGCont* duration = w->ArpX()->Control(2);
    ASSERT_NE(duration, nullptr);
    duration->PutValue(0, 2, 50);
    ASSERT_TRUE(MidiRig::waitFor([&] { return synth->editValue({0, 5, 2, 5, 0, 9}) == 50; }));
    EXPECT_EQ(Program_Banks_Module::NQ1SET->r_MULTI_PAR_VALUE(470, 2, 2), 50);

    // A captured key range goes to this zone.
    ASSERT_TRUE(Commands::Call(Commands::Names::ArpKeyRange, 40, 70).value_or(false));
    ASSERT_TRUE(MidiRig::waitFor([&] { return synth->editValue({0, 5, 2, 5, 0, 1}) == 70; }));
    EXPECT_EQ(synth->editValue({0, 5, 2, 5, 0, 0}), 40);
    EXPECT_EQ(Program_Banks_Module::NQ1SET->r_MULTI_PAR_VALUE(470, 2, 6), 40);

    // A wheel step over the preset display shows the stored preset it reaches
    // and keeps the zone in the title.
    ASSERT_TRUE(Declaration_Module::NQ1OBJ);
    for (const int n : {199, 201}) {
        QByteArray name("Zone Step");
        name.append(QByteArray(20 - name.size(), ' '));
        MemoryBlock preset = MemoryBlock::fromByteArray(name);
        preset.append(ProgramFixtures::StepArpeggiator(5));
        Declaration_Module::NQ1OBJ->Arp_Obj[size_t(n)]->DATA = preset;
    }
    Arp_Module::ARP_VAL[22] = 200;
    CanvasEvents::wheel(*w->ArpX()->aLCD(), true);
    EXPECT_EQ(w->ArpX()->aLCD()->Caption[0], QStringLiteral("Zone Step")) << "the step reached a stored preset";
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Arp Settings - Zone 3"));
}

TEST_F(ArpWindow, APresetChosenGoesToTheInstrumentAsTheProgramsPresetAndIsShownWithoutSending) {
    ASSERT_TRUE(Declaration_Module::NQ1OBJ);
    QByteArray name("Fast Up");
    name.append(QByteArray(20 - name.size(), ' '));
    MemoryBlock preset = MemoryBlock::fromByteArray(name);
    preset.append(ProgramFixtures::StepArpeggiator(6));
    Declaration_Module::NQ1OBJ->Arp_Obj[200]->DATA = preset;
    ASSERT_TRUE(Commands::Run(Commands::Names::ProgramArpeggiator));
    ArpEdit* w = ArpEdit::ifOpen();
    ASSERT_TRUE(TestSupport::WaitFor([&] { return w->ArpSeq()->NumOfSteps == 4; }));

    ASSERT_TRUE(Commands::Run(Commands::Names::ArpPresetChooser));
    ArpSelect* chooser = ArpSelect::ifOpen();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->windowTitle(), QStringLiteral("Arp Preset Select"));
    EXPECT_EQ(chooser->size(), QSize(360, 472));
    ASSERT_EQ(chooser->Grid()->rowValue(0), 200);
    EXPECT_EQ(chooser->Grid()->GetCaption(200, 2), QStringLiteral("STEP. SEQ: 6"));
    Gallery::Render(*chooser, QStringLiteral("ArpSelect"));
    ExpectNoTextCut(chooser);
    const int applied = synth->editsApplied();
    CanvasEvents::click(*chooser->Grid(), 60, 24 + 10);
    ASSERT_TRUE(MidiRig::waitFor([&] { return synth->editsApplied() > applied; }));
    EXPECT_EQ(synth->editValue({kChannel, 1, 0, 10, 0, 2}), 200);
    EXPECT_EQ(chooser->MBn, 1);
    EXPECT_EQ(chooser->MPr, 72);
    EXPECT_EQ(w->ArpX()->aLCD()->Caption[0], QStringLiteral("Fast Up"));
    EXPECT_EQ(w->ArpSeq()->NumOfSteps, 6);
    // The preset's steps were shown, not sent.
    settle(w);
    EXPECT_EQ(synth->editsApplied(), applied + 1);
    // SELECT NONE stands above the window, also after the library pane came and went.
    EXPECT_FALSE(chooser->ButSelNone()->isVisible());
    emit chooser->ButLib()->Click();
    EXPECT_FALSE(chooser->ButSelNone()->isVisible());
    emit chooser->ButLib()->Click();
    EXPECT_TRUE(chooser->ButSelNone()->isVisible());
    EXPECT_FALSE(chooser->ButSelNone()->geometry().intersects(chooser->rect()));
    // Pressed all the same, it chooses 0, which is no preset: nothing is
    // stored or sent, the display shows the empty slot 0, and it closes.
    emit chooser->ButSelNone()->Click();
    EXPECT_EQ(ArpSelect::ifOpen(), nullptr);
    EXPECT_EQ(Arp_Module::ARP_VAL[22], 200);
    EXPECT_EQ(w->ArpX()->aLCD()->Caption[0], QString());
    EXPECT_FALSE(Declaration_Module::ArpSelect_win);

    // The wheel over the preset display steps to the next preset and shows it.
    QByteArray next("Slow Down");
    next.append(QByteArray(20 - next.size(), ' '));
    MemoryBlock classic = MemoryBlock::fromByteArray(next);
    classic.append(ProgramFixtures::ClassicArpeggiator());
    Declaration_Module::NQ1OBJ->Arp_Obj[201]->DATA = classic;
    ScopedValue<std::array<int, 11>> prefs{Win_Manage_Module::Pref_Control};
    Win_Manage_Module::Pref_Control[0] = 1;
    ASSERT_TRUE(CanvasEvents::wheel(*w->ArpX()->aLCD(), true));
    ASSERT_TRUE(MidiRig::waitFor([&] { return synth->editValue({kChannel, 1, 0, 10, 0, 2}) == 201; }));
    EXPECT_EQ(w->ArpX()->aLCD()->Caption[0], QStringLiteral("Slow Down"));
    EXPECT_FALSE(w->ArpSeq()->isVisible());
}

// The MANAGER pane of the preset, pattern and intonation choosers is painted
// in the chooser's own background (#323438), never black.
TEST_F(ArpWindow, ChoosersPaintTheirManagerPaneInTheirOwnBackground) {
    constexpr QRgb kBackground = 0xFF323438;
    const struct {
        const char* name;
        std::function<void()> open;
        std::function<ObjectChooser*()> window;
    } choosers[] = {
        {"ArpSelect", [] { Commands::Run(Commands::Names::ArpPresetChooser); },
         []() -> ObjectChooser* { return ArpSelect::ifOpen(); }},
        {"ShiftPatternSelect", [] { Commands::Run(Commands::Names::ArpShiftPatternChooser); },
         []() -> ObjectChooser* { return PatShiftEdit::ifOpen(); }},
        {"IntonationSelect", [] { Commands::Run(Commands::Names::IntonationChooser, 711); },
         []() -> ObjectChooser* { return PatIntEdit::ifOpen(); }},
    };
    for (const auto& c : choosers) {
        SCOPED_TRACE(c.name);
        c.open();
        ObjectChooser* w = c.window();
        ASSERT_NE(w, nullptr);
        emit w->ButLib()->Click();
        LibControl* pane = LibControl::Of(w);
        ASSERT_TRUE(pane && pane->isVisible());
        EXPECT_EQ(pane->MeColor, kBackground);
        const QImage image = Gallery::Render(*w, QString::fromLatin1(c.name) + QStringLiteral("_Manager"));
        // Below the grids' frames, where only the pane's own fill shows.
        EXPECT_EQ(image.pixel(pane->x() + 4, pane->y() + pane->height() - 4), kBackground);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ArpWindow, PatternChoosersPutTheChosenPatternIntoTheArpeggiator) {
    ASSERT_TRUE(Declaration_Module::NQ1OBJ);
    Declaration_Module::NQ1OBJ->Patt_Shift[4200]->DATA =
        MemoryBlock::fromByteArray(QByteArray("Up Fifths").leftJustified(40, ' '));
    Declaration_Module::NQ1OBJ->Patt_Vel[77]->DATA =
        MemoryBlock::fromByteArray(QByteArray("Accents").leftJustified(40, ' '));
    ASSERT_TRUE(Commands::Run(Commands::Names::ProgramArpeggiator));
    ArpEdit* w = ArpEdit::ifOpen();
    ASSERT_TRUE(TestSupport::WaitFor([&] { return w->ArpSeq()->NumOfSteps == 4; }));

    // The value menu of "Shift Pattern" opens its chooser.
    VtXVirPRGCont* shift = w->ArpX()->Control(15);
    Arp_Module::ARP_ShowMenu(*shift, kChannel, 0, 15, 0, 0);
    PatShiftEdit* shifts = PatShiftEdit::ifOpen();
    ASSERT_NE(shifts, nullptr);
    EXPECT_EQ(shifts->windowTitle(), QStringLiteral("Shift Pattern Select"));
    EXPECT_TRUE(shifts->ButSelNone()->isVisible());
    Gallery::Render(*shifts, QStringLiteral("ShiftPatternSelect"));
    ExpectNoTextCut(shifts);
    ASSERT_EQ(shifts->Grid()->rowValue(0), 4200);
    CanvasEvents::click(*shifts->Grid(), 60, 24 + 10);
    ASSERT_TRUE(MidiRig::waitFor([&] { return synth->editValue({kChannel, 1, 0, 6, 0, 29}) == 4200; }));
    EXPECT_EQ(Arp_Module::ARP_VAL[15], 4200);
    EXPECT_EQ(Program_Banks_Module::NQ1EDIT[kChannel]->DAT_ARP.byteAt(45), 4200 & 0xFF);
    shifts->close();

    Commands::Run(Commands::Names::ArpVelocityPatternChooser);
    PatVelEdit* velocities = PatVelEdit::ifOpen();
    ASSERT_NE(velocities, nullptr);
    Gallery::Render(*velocities, QStringLiteral("VelocityPatternSelect"));
    ExpectNoTextCut(velocities);
    emit velocities->ButSelNone()->Click();
    ASSERT_TRUE(MidiRig::waitFor([&] { return synth->editValue({kChannel, 1, 0, 6, 0, 7}) == 0; }));
    EXPECT_EQ(PatVelEdit::ifOpen(), nullptr);
}

TEST_F(ArpWindow, ActivatedAgainItEditsTheCurrentChannelsProgram) {
    qint64 clock = 1000000;
    ScopedValue<std::function<qint64()>> time{EditorWindowBase::Clock, [&] { return clock; }};
    ASSERT_TRUE(Commands::Run(Commands::Names::ProgramArpeggiator));
    ArpEdit* w = ArpEdit::ifOpen();
    ASSERT_TRUE(TestSupport::WaitFor([&] { return w->ArpSeq()->NumOfSteps == 4; }));
    const auto askedFor = [&](int channel) {
        int n = 0;
        for (const QByteArray& m : synth->received())
            if (m.size() > 11 && Bytes::at(m, 5) == 2 && Bytes::at(m, 8) == channel && Bytes::at(m, 9) == 6)
                ++n;
        return n;
    };
    EXPECT_EQ(askedFor(kChannel), 1);
    clock += 5000;
    Declaration_Module::CUR_CHANNEL = 5;
    // The control under the pointer goes with the controls made anew.
    VtXVirPRGCont::Active = w->ArpX()->Control(9);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(w, &activate);
    ASSERT_TRUE(MidiRig::waitFor([&] { return askedFor(5) == 1; }));
    EXPECT_EQ(w->Channel(), 5);
    EXPECT_EQ(askedFor(kChannel), 1);
    EXPECT_EQ(VtXVirPRGCont::Active, nullptr);
}

// The velocity chooser's step editor: a choice goes to the arpeggiator and
// into the editor, SELECT NONE loads nothing, the pane hides the editor and
// Write offers the pattern to the object write dialog at its own number.
TEST_F(ArpWindow, TheVelocityChooserLoadsTheChosenPatternIntoItsStepEditorAndWritesIt) {
    ASSERT_TRUE(Declaration_Module::NQ1OBJ);
    const QByteArray image = QByteArray("Soft Accents").leftJustified(20, '\0') +
                             QByteArray::fromHex("000101000004" "0C00FF80" "000000");
    Declaration_Module::NQ1OBJ->Patt_Vel[4100]->DATA = MemoryBlock::fromByteArray(image);
    Declaration_Module::NQ1OBJ->Patt_Vel[4101]->DATA = MemoryBlock::fromByteArray(image);
    ASSERT_TRUE(Commands::Run(Commands::Names::ProgramArpeggiator));
    ArpEdit* w = ArpEdit::ifOpen();
    ASSERT_TRUE(TestSupport::WaitFor([&] { return w->ArpSeq()->NumOfSteps == 4; }));

    ASSERT_TRUE(Commands::Run(Commands::Names::ArpVelocityPatternChooser));
    PatVelEdit* chooser = PatVelEdit::ifOpen();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->size(), QSize(843, 428));
    PattShiftControl* psc = chooser->PSC();
    EXPECT_TRUE(psc->isVisible());
    EXPECT_EQ(psc->geometry(), QRect(197, 2, 1039, 386));
    EXPECT_EQ(psc->PatType, 164);
    EXPECT_EQ(chooser->ButSelNone()->y(), chooser->ExitC()->y());
    ASSERT_EQ(chooser->Grid()->rowValue(0), 4100);
    {
        // In song mode a choice changes neither the arpeggiator nor the editor.
        ScopedValue<int> song{Win_Manage_Module::NQ1_Mode, 2};
        CanvasEvents::click(*chooser->Grid(), 60, 24 + 20 + 10);
        EXPECT_EQ(psc->PNX(), 0);
        EXPECT_EQ(Arp_Module::ARP_VAL[21], 0);
    }
    const int sent = synth->editsApplied();
    CanvasEvents::click(*chooser->Grid(), 60, 24 + 10);
    ASSERT_TRUE(MidiRig::waitFor([&] { return synth->editValue({kChannel, 1, 0, 6, 0, 7}) == 4100; }));
    EXPECT_EQ(psc->PNX(), 4100);
    EXPECT_EQ(psc->PatLen(), 4);
    EXPECT_EQ(psc->Pattern().steps[0].value, 12);
    EXPECT_TRUE(psc->Pattern().steps[3].off);
    Gallery::Render(*chooser, QStringLiteral("VelocityPatternSelect_Editor"));
    ExpectNoTextCut(chooser);
    // Loading sent nothing beyond the one edit of the choice.
    EXPECT_EQ(synth->editsApplied(), sent + 1);

    // Write: the dialog of velocity patterns at the pattern's own number, with its image.
    QString title;
    int64_t proposed = 0;
    QTimer driver;
    driver.setInterval(2);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (auto* d = dynamic_cast<WriteObj*>(QApplication::activeModalWidget())) {
            title = d->windowTitle();
            proposed = d->Destination();
            d->reject();
        }
    });
    driver.start();
    psc->ButF_Click(4);
    driver.stop();
    EXPECT_EQ(title, QStringLiteral("Save Velocity Pattern"));
    EXPECT_EQ(proposed, 4100);

    emit chooser->ButLib()->Click();
    EXPECT_FALSE(psc->isVisible());
    emit chooser->ButLib()->Click();
    EXPECT_TRUE(psc->isVisible());

    // "SELECT NONE " loads nothing and closes the chooser, which goes with
    // its editor once events run: the editor is read before that.
    emit chooser->ButSelNone()->Click();
    EXPECT_EQ(psc->PNX(), 4100);
    EXPECT_EQ(psc->PatLen(), 4);
    EXPECT_FALSE(chooser->isVisible());
    ASSERT_TRUE(MidiRig::waitFor([&] { return synth->editValue({kChannel, 1, 0, 6, 0, 7}) == 0; }));
}

// A pattern chosen from the instrument's arpeggiator keeps every step at
// every zoom: a value below the zoom's range stays that value, and a
// switched-off step stays off, written as its one value.
TEST_F(ArpWindow, TheVelocityEditorKeepsEveryStepAtEveryZoom) {
    ASSERT_TRUE(Declaration_Module::NQ1OBJ);
    const QByteArray steps = QByteArray::fromHex("EC80F37F"); // -20, off, -13, 127
    Declaration_Module::NQ1OBJ->Patt_Vel[4100]->DATA = MemoryBlock::fromByteArray(
        QByteArray("Deep").leftJustified(20, '\0') + QByteArray::fromHex("000101000004") + steps +
        QByteArray::fromHex("000000"));
    ASSERT_TRUE(Commands::Run(Commands::Names::ProgramArpeggiator));
    ArpEdit* w = ArpEdit::ifOpen();
    ASSERT_TRUE(TestSupport::WaitFor([&] { return w->ArpSeq()->NumOfSteps == 4; }));
    ASSERT_TRUE(Commands::Run(Commands::Names::ArpVelocityPatternChooser));
    PatVelEdit* chooser = PatVelEdit::ifOpen();
    ASSERT_NE(chooser, nullptr);
    ASSERT_EQ(chooser->Grid()->rowValue(0), 4100);
    CanvasEvents::click(*chooser->Grid(), 60, 24 + 10);
    PattShiftControl* psc = chooser->PSC();
    ASSERT_EQ(psc->PNX(), 4100);
    for (int zoom = 1; zoom <= 11; ++zoom) {
        psc->SetZoom(zoom);
        EXPECT_EQ(psc->RenderPattern().toByteArray().mid(26, 4).toHex().toStdString(), steps.toHex().toStdString())
            << "zoom " << zoom;
    }
    emit chooser->ButSelNone()->Click();
}

// Notes played on the instrument set the step pointed at in the preset
// chooser's editor, only while its "Keys" is latched.
TEST_F(ArpWindow, PlayedNotesReachTheChoosersStepEditorWhileKeysIsLatched) {
    ASSERT_TRUE(Commands::Run(Commands::Names::ArpPresetChooser));
    ArpSelect* chooser = ArpSelect::ifOpen();
    ASSERT_NE(chooser, nullptr);
    PattShiftControl* psc = chooser->PSC();
    EXPECT_FALSE(psc->isVisible());
    Commands::Run(Commands::Names::ArpeggiatorSetByKey, 76);
    EXPECT_EQ(psc->Pattern().steps[0].value, 0);
    psc->ButF_Click(5);
    psc->CurrentStep = 2;
    synth->send(MidiRig::bytes({0x90, 76, 100}));
    ASSERT_TRUE(TestSupport::WaitFor([&] { return psc->Pattern().steps[2].value == 12; }));
    chooser->close();

    Commands::Run(Commands::Names::ArpShiftPatternChooser);
    PatShiftEdit* shifts = PatShiftEdit::ifOpen();
    ASSERT_NE(shifts, nullptr);
    EXPECT_FALSE(shifts->PSC()->isVisible());
    shifts->PSC()->ButF_Click(5);
    synth->send(MidiRig::bytes({0x90, 52, 100}));
    ASSERT_TRUE(TestSupport::WaitFor([&] { return shifts->PSC()->Pattern().steps[0].value == -12; }));
}

// The instrument drops the arpeggiator settings: the window's wait ends after
// its time-out with a message naming what did not come and offering to ask
// again. Receive asks again; Escape ends that wait and leaves the window.
// With no instrument connected and no arpeggiator held, the window's line
// says at once that it has nothing and why, and no wait starts.
TEST_F(ArpWindow, WithNoInstrumentConnectedItSaysItHasNothingAndStartsNoWait) {
    App::OpenMainWindow();
    ASSERT_TRUE(MidiRig::waitFor([] { return Global_Module::offline; })) << "the instrument answered";
    ScopedValue<bool> away{Global_Module::offline, false};
    ASSERT_TRUE(Commands::Run(Commands::Names::ProgramArpeggiator));
    ArpEdit* w = ArpEdit::ifOpen();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->windowTitle().startsWith(
        QStringLiteral("The arpeggiator settings of channel %1 were not received.").arg(kChannel + 1)))
        << w->windowTitle().toStdString();
    EXPECT_FALSE(w->ArpX()->Asking()->Running()) << "a wait for what cannot come";
}

TEST_F(ArpWindow, ArpeggiatorThatDoesNotComeIsToldAndEscapeCancelsTheWait) {
    App::OpenMainWindow();
    ASSERT_TRUE(MidiRig::waitFor([] { return Global_Module::offline; })) << "the instrument answered";
    TestSupport::TestClock clock;
    synth->loses = [](const QByteArray& m) {
        return m.size() > 9 && Bytes::at(m, 0) == 0xF0 && Bytes::at(m, 5) == 2 && Bytes::at(m, 9) == 6;
    };
    ASSERT_TRUE(Commands::Run(Commands::Names::ProgramArpeggiator));
    ArpEdit* w = ArpEdit::ifOpen();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(TestSupport::WaitFor([&] { return requests(2, 6) >= 1; }));
    ASSERT_TRUE(w->ArpX()->Asking()->Running());
    clock.PassSilence();
    EXPECT_FALSE(w->ArpX()->Asking()->Running());
    ASSERT_TRUE(TestSupport::WaitFor([&] { return !user.questions.isEmpty(); }));
    EXPECT_EQ(user.questions[0], QStringLiteral("The arpeggiator settings of channel %1 did not arrive from the "
                                                "instrument. Nothing was done yet. Ask the instrument again?")
                                     .arg(kChannel + 1));

    const int asked = requests(2, 6);
    emit w->ArpX()->ButRQ()->Click();
    ASSERT_TRUE(TestSupport::WaitFor([&] { return requests(2, 6) > asked; }));
    ASSERT_TRUE(w->ArpX()->Asking()->Running());
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(w->ArpX()->Asking()->Running());
    EXPECT_TRUE(w->isVisible());
    clock.PassSilence();
    EXPECT_EQ(user.questions.size(), 1);
}

// The shut-down ends the window's wait: a reply after it is taken by nothing,
// and no silence asks "Ask the instrument again?" while the program quits.
TEST_F(ArpWindow, TheShutDownEndsItsWaitAndNoReplyIsTakenAfterIt) {
    App::OpenMainWindow();
    ASSERT_TRUE(MidiRig::waitFor([] { return Global_Module::offline; })) << "the instrument answered";
    TestSupport::TestClock clock;
    synth->loses = [](const QByteArray& m) {
        return m.size() > 9 && Bytes::at(m, 0) == 0xF0 && Bytes::at(m, 5) == 2 && Bytes::at(m, 9) == 6;
    };
    ASSERT_TRUE(Commands::Run(Commands::Names::ProgramArpeggiator));
    ArpEdit* w = ArpEdit::ifOpen();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->ArpX()->Asking()->Running());
    InstrumentOperation::EndAll(); // as the shut-down does first
    EXPECT_FALSE(w->ArpX()->Asking()->Running());
    emit ModelNotifications::instance().programPartChanged(kChannel, ModelNotifications::ProgramPart::Arp);
    clock.PassSilence();
    QCoreApplication::processEvents();
    EXPECT_TRUE(user.questions.isEmpty());
}

// The instrument's return asks again, also right after the window opened.
TEST_F(ArpWindow, TheInstrumentsReturnAsksAgainAsForEveryOpenEditor) {
    App::OpenMainWindow();
    ASSERT_TRUE(MidiRig::waitFor([] { return Global_Module::offline; })) << "the instrument answered";
    ASSERT_TRUE(Commands::Run(Commands::Names::ProgramArpeggiator));
    ArpEdit* w = ArpEdit::ifOpen();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(TestSupport::WaitFor([&] { return requests(2, 6) >= 1 && !w->ArpX()->Asking()->Running(); }));
    const int asked = requests(2, 6);
    emit ModelNotifications::instance().instrumentReturned();
    EXPECT_TRUE(TestSupport::WaitFor([&] { return requests(2, 6) > asked; }));
}
