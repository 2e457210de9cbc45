// The multi editor edits the zone it holds, through the real start-up on the
// fake instrument: a reply for another zone changes nothing it shows, even
// when another window moved the current channel there; its pane's edits land
// in its own zone; a zone chosen in the editor is the one whose next reply it
// shows.
#include "editors/multi/SetupWin.h"

#include "app/WaitWin.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "windows/frame/OperationWindow.h"
#include "editors/multi/SetupRiffCon.h"
#include "editors/multi/SetupZoneCon.h"
#include "editors/multi/WinCopyZone.h"
#include "platform/MenuBar.h"
#include "ui/widgets/popups/MenuTree.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/MultiClass.h"
#include "model/NQ1_Program_Setup_Module.h"
#include "model/Program_Banks_Module.h"
#include "params/MultiZoneReads.h"
#include "params/New_SetupModule.h"
#include "librarian/CommandModule.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "support/CanvasEvents.h"
#include "support/InstrumentFixture.h"
#include "support/ManualTime.h"
#include "support/MultiFixture.h"
#include "support/MultiMasterParts.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/canvas/NoteIndClass.h"
#include "ui/widgets/canvas/ZoneKeyClass.h"
#include "ui/widgets/canvas/ZoneSummaryClass.h"
#include "ui/widgets/values/Button_Class.h"
#include "platform/Picture.h"
#include "windows/main/BankCont.h"
#include "windows/main/VMAIN.h"
#include "windows/main/ZoneArrayCont.h"
#include "ui/widgets/values/ParameterSTP.h"

#include <QApplication>
#include <QAction>
#include <QTimer>
#include <QObject>

#include <algorithm>
#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace {

namespace D = Declaration_Module;

class MultiEditorZone : public StartedProgram::WithInstrument {
protected:
    void BeforeStart() override {
        const std::vector<MemoryBlock> zones = MultiFixture::usedZones(4);
        MultiMasterParts::PutEditMulti(*synth, MultiFixture::buildImage(zones, "ZONE MULTI"), zones);
    }
    std::vector<QWidget*> WindowsToClose() override { return {SetupWin::ifOpen()}; }

    static MultiClass& multi() { return *Program_Banks_Module::NQ1SET; }
    // The main window with the instrument answering, then the multi editor
    // from its command, its four zones read: null (with the failure told)
    // when one step does not come.
    static SetupWin* openEditor() {
        App::OpenMainWindow();
        if (!MidiRig::waitFor([] { return Global_Module::offline; })) {
            ADD_FAILURE() << "the instrument did not answer";
            return nullptr;
        }
        Commands::Run(Commands::Names::MultiEditZone, 0);
        SetupWin* w = SetupWin::ifOpen();
        if (!w) {
            ADD_FAILURE() << "the multi editor did not open";
            return nullptr;
        }
        if (!MidiRig::waitFor([&] { return multi().WalkedZones() == 4 && !w->Asking()->Running(); })) {
            ADD_FAILURE() << "the editor did not read its zones";
            return nullptr;
        }
        return w;
    }
    static int64_t keyLow(int zone) { return New_SetupModule::ZoneValue(43, zone, 17); }

    // Asks the instrument for a zone and waits for its reply to be announced.
    void replyFor(int zone) {
        int arrived = 0;
        QObject context;
        QObject::connect(&ModelNotifications::instance(), &ModelNotifications::multiZoneChanged, &context,
                         [&](int z) { arrived += z == zone; });
        ModelOutbound::current().askPart(ModelOutbound::Part::SetupZone, 0, 0, zone);
        ASSERT_TRUE(MidiRig::waitFor([&] { return arrived > 0; })) << "zone " << zone + 1 << " came";
    }

    ScopedValue<int> mode{Win_Manage_Module::NQ1_Mode, 1};
    ScopedValue<int> channel{D::CUR_CHANNEL};
};

} // namespace

TEST_F(MultiEditorZone, RepliesForOtherZonesLeaveTheEditorAndAChosenZonesReplyIsShown) {
    SetupWin* w = openEditor();
    ASSERT_NE(w, nullptr);
    SetupZoneCon& pane = *w->ZonePanel();

    // Zone 1's low key moved on the pane: stored in zone 1, shown on its bar.
    pane.ZoneKey_ValueChangedL(10);
    EXPECT_EQ(keyLow(0), 10);
    EXPECT_EQ(pane.ZoneKey()->mValueL, 10);
    const int64_t zone3 = keyLow(2);
    ASSERT_NE(zone3, 10);

    // Another window moved the current channel to 3 and zone 3 arrives: the
    // editor still shows and edits zone 1.
    D::CUR_CHANNEL = 2;
    replyFor(2);
    EXPECT_EQ(w->Zone(), ZoneRef{0});
    EXPECT_EQ(pane.ZoneKey()->mValueL, 10) << "zone 3's reply did not reach zone 1's pane";
    pane.ZoneKey_ValueChangedL(12);
    EXPECT_EQ(keyLow(0), 12);
    EXPECT_EQ(keyLow(2), zone3) << "the pane's edit went to its own zone";

    // Zone 3 chosen in the editor: its next reply is what the pane shows, and
    // a reply for zone 1 no longer is.
    CanvasEvents::click(*w->ButZ(2), 5, 5);
    EXPECT_EQ(w->Zone(), ZoneRef{2});
    EXPECT_EQ(D::CUR_CHANNEL, 2) << "the other windows still find the zone being edited";
    EXPECT_EQ(pane.ZoneKey()->mValueL, zone3);
    multi().w_MULTI_PAR_VALUE(43, 2, 17, 40); // held here only, not on the instrument
    w->Display_Zone(2);
    ASSERT_EQ(pane.ZoneKey()->mValueL, 40);
    replyFor(2);
    EXPECT_EQ(pane.ZoneKey()->mValueL, zone3) << "the instrument's zone 3";
    replyFor(0);
    EXPECT_EQ(pane.ZoneKey()->mValueL, zone3) << "zone 1's reply left zone 3 shown";
}

// The zone's exit volume and exit pan have no bytes in the multi: the zone
// page shows what was last sent for each zone, and the record keeps its bytes.
TEST_F(MultiEditorZone, ExitVolumeAndPanShowWhatWasLastSent) {
    using New_SetupModule::MLT_ZONE;
    using New_SetupModule::Row;
    SetupWin* w = openEditor();
    ASSERT_NE(w, nullptr);
    const QByteArray record = multi().DATA.toByteArray();

    Row(MLT_ZONE, 27).PutValue(0, 0, 90);
    Row(MLT_ZONE, 29).PutValue(0, 0, 20);
    // Zone messages of zone 1 at the rows' addresses.
    ASSERT_TRUE(MidiRig::waitFor([&] {
        return synth->editValue({0, 5, 0, 0, 0, 24}) == 90;
    })) << "exit volume 90 went out";
    ASSERT_TRUE(MidiRig::waitFor([&] {
        return synth->editValue({0, 5, 0, 0, 0, 26}) == 20;
    })) << "exit pan 20 went out";
    EXPECT_EQ(multi().DATA.toByteArray(), record) << "no byte of the multi holds them";

    w->Display_Zone(0);
    EXPECT_EQ(Row(MLT_ZONE, 27).mValue, 90);
    EXPECT_EQ(Row(MLT_ZONE, 29).mValue, 20);
    EXPECT_EQ(New_SetupModule::ZoneValue(43, 0, 27), 90);
    EXPECT_EQ(New_SetupModule::STP_ReadValue(Row(MLT_ZONE, 29), 1), 0) << "zone 2 was sent nothing";
    // The instrument's zone brings no exit values: the ones sent stay shown.
    replyFor(0);
    w->Display_Zone(0);
    EXPECT_EQ(Row(MLT_ZONE, 27).mValue, 90);
    EXPECT_EQ(Row(MLT_ZONE, 29).mValue, 20);
}

// Notes played into the program mark the zone pane while the multi editor is
// in front, and the zone lines of the main window in multi mode; the marks go
// a second after the last note.
TEST_F(MultiEditorZone, NoteMarksOfTheZonePaneAndTheZoneLinesGoASecondAfterTheLastNote) {
    TestSupport::ManualTime time;
    App::OpenMainWindow();
    ASSERT_TRUE(MidiRig::waitFor([] { return Global_Module::offline; })) << "the instrument answered";
    const auto play = [&](int channel, int note) {
        synth->send(MidiRig::bytes({0x90 + channel, note, 100}));
    };

    // Multi mode on the main window: the lines of the zones on the note's channel.
    NQ1_Program_Setup_Module::Change_Mode(1);
    ASSERT_EQ(D::Accept_Note, 3);
    ZoneArrayCont& lines = *VMAIN::instance().BankCnt()->ZoneArr;
    ModelNotifications::ZoneSummary zones = {{0, 1, 0, 127, 1}, {0, 2, 0, 127, 2}};
    emit ModelNotifications::instance().multiSummaryChanged(zones);
    const auto lineMarked = [&](int line, int note) {
        return lines.ZoneSum(line)->KeysOn[size_t(note)] &&
               lines.ZoneSum(line)->image()->pixel(ZoneSummaryClass::MarkX(note), 12) ==
                   qRgb(0xFF, 0xFF, 0xF0);
    };
    play(1, 60);
    ASSERT_TRUE(MidiRig::waitFor([&] { return lineMarked(1, 60); }));
    EXPECT_FALSE(lineMarked(0, 60)) << "zone 1 plays on channel 1, the note came on channel 2";
    time.Advance(999);
    EXPECT_TRUE(lineMarked(1, 60));
    time.Advance(1);
    EXPECT_FALSE(lineMarked(1, 60));

    // The multi editor in front: its zone pane, whatever the channel.
    Commands::Run(Commands::Names::MultiEditZone, 0);
    SetupWin* w = SetupWin::ifOpen();
    ASSERT_NE(w, nullptr);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(w, &activate);
    ASSERT_EQ(D::Accept_Note, 2);
    NoteIndClass& marks = *w->ZonePanel()->NoteInd();
    const auto paneMarked = [&](int note) {
        return CanvasEvents::render(marks).pixel(NoteIndClass::MarkX(note), 0) == qRgb(0, 0xFF, 0xFF);
    };
    play(5, 48);
    ASSERT_TRUE(MidiRig::waitFor([&] { return paneMarked(48); }));
    time.Advance(999);
    EXPECT_TRUE(paneMarked(48));
    time.Advance(1);
    EXPECT_FALSE(paneMarked(48));
}

// Every choice of the multi editor's Edit menu marks the multi changed, also
// the copy and the paste from another multi (whose window only opens), so
// leaving multi mode afterwards asks whether to leave it unstored; a
// dismissed menu marks nothing.
TEST_F(MultiEditorZone, EveryEditMenuChoiceMarksTheMultiChanged) {
    SetupWin* w = openEditor();
    ASSERT_NE(w, nullptr);
    const QString leave = QStringLiteral("The multi has been edited and is not stored in the instrument. "
                                         "Leave multi mode without storing it?");
    struct Case {
        const char* name;
        std::optional<int> choice; // none: dismissed
        bool asks;
    };
    const Case cases[] = {{"Paste Zone from other Multi", 1300, true},
                          {"Copy Zone 1", 700, true},
                          {"dismissed", std::nullopt, false}};
    ScopedValue<bool> changed{Win_Manage_Module::SetupHasChanged};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Win_Manage_Module::SetupHasChanged = false;
        user.questions.clear();
        QStringList offered;
        ScopedValue runner(MenuTree::Runner, std::function<std::optional<int>(const MenuTree&, QPoint)>(
                                                 [&](const MenuTree& menu, QPoint) -> std::optional<int> {
                                                     for (const MenuEntry& e : menu.entries)
                                                         offered << e.caption;
                                                     return c.choice;
                                                 }));
        CanvasEvents::click(*w->ButtM(1), 5, 5);
        EXPECT_EQ(offered, (QStringList{"Copy Zone 1", "Paste Zone ", "Paste Zone from other Multi"}));
        if (WinCopyZone* copy = WinCopyZone::ifOpen())
            copy->close();
        App::MenuBar()->Item(QStringLiteral("ModePROGRAM")).action()->trigger();
        EXPECT_EQ(user.questions, c.asks ? QStringList{leave} : QStringList{});
        if (!c.asks) // nothing held it: the program mode came
            break;
        EXPECT_EQ(Win_Manage_Module::NQ1_Mode, 1) << "the user stayed in multi mode";
    }
}

// The riff pane's tempo slider has its travel: 280 pixels of track right of
// a value text 60 wide, 20 to 400 beats a minute over 237 pixels of it. A
// drag sets the riff's tempo, kept in the zone and sent.
TEST_F(MultiEditorZone, TheRiffTempoSliderHasItsTrackAndDragsTheTempo) {
    App::OpenMainWindow();
    ASSERT_TRUE(MidiRig::waitFor([] { return Global_Module::offline; })) << "the instrument answered";
    Commands::Run(Commands::Names::MultiEditZone, 0);
    SetupWin* w = SetupWin::ifOpen();
    ASSERT_NE(w, nullptr);
    w->Butt_Click(SetupWin::kRiff);
    ASSERT_TRUE(MidiRig::waitFor([&] { return multi().WalkedZones() == 4 && !w->Asking()->Running(); }));
    auto* riff = qobject_cast<SetupRiffCon*>(w->PageWidget(SetupWin::kRiff));
    ASSERT_NE(riff, nullptr);
    multi().w_MULTI_PAR_VALUE(35, 0, 257, 1);
    multi().write_RIFF_Tempo(0, 12050);
    riff->UpdateRF(0);
    ParameterSTP& tempo = *riff->ParW(1);
    ASSERT_TRUE(tempo.isVisible());
    EXPECT_EQ(tempo.geometry(), QRect(350, 234, 361, 24));
    EXPECT_EQ(tempo.ValueLabWidth, 60);
    ASSERT_TRUE(tempo.LabP);
    EXPECT_EQ(tempo.LabP->width(), 60) << "the value text's bevel";
    EXPECT_EQ(tempo.KnLeft, 361 - 280) << "the track starts right of the text";
    EXPECT_EQ(tempo.mValue, 120);

    struct Case {
        int to;
        int64_t bpm;
    };
    for (const Case& c : {Case{201, 178}, Case{int(tempo.KnLeft) + 20, 20}}) {
        SCOPED_TRACE(c.to);
        SkipReceived();
        CanvasEvents::press(tempo, 200, 10);
        CanvasEvents::drag(tempo, c.to, 10);
        CanvasEvents::release(tempo, c.to, 10);
        EXPECT_EQ(tempo.mValue, c.bpm);
        EXPECT_EQ(multi().read_RIFF_TempoBPM(0), c.bpm);
        EXPECT_FALSE(Received(1).empty()) << "the tempo went to the instrument";
    }
}

// The riff stop bar box refuses the bars its zone's row refuses, whichever
// zone's start was edited last: every step of the box is stored, so the box
// never shows a stop the zone does not hold.
TEST_F(MultiEditorZone, RiffStopBoxShowsOnlyStopsTheZoneHolds) {
    App::OpenMainWindow();
    ASSERT_TRUE(MidiRig::waitFor([] { return Global_Module::offline; })) << "the instrument answered";
    Commands::Run(Commands::Names::MultiEditZone, 0);
    SetupWin* w = SetupWin::ifOpen();
    ASSERT_NE(w, nullptr);
    w->Butt_Click(SetupWin::kRiff);
    ASSERT_TRUE(MidiRig::waitFor([&] { return multi().WalkedZones() == 4 && !w->Asking()->Running(); }));
    auto* riff = qobject_cast<SetupRiffCon*>(w->PageWidget(SetupWin::kRiff));
    ASSERT_NE(riff, nullptr);
    const auto riffField = [](int zone, int entry) { return New_SetupModule::ZoneValue(35, zone, entry); };
    // Zone 1's start moved from bar 6 by a step of its start box.
    multi().w_MULTI_PAR_VALUE(35, 0, 257, 1);
    multi().write_RIFF_Start_1(0, New_SetupModule::RiffPosition(6, 1, 0));
    riff->UpdateRF(0);
    ASSERT_EQ(riff->ParSTART(0)->mValue, 6);
    CanvasEvents::wheel(*riff->ParSTART(0), true);
    ASSERT_NE(riffField(0, 250), 6) << "the start box took the step";

    // Zone 2 shown: its riff starts at bar 1 and stops at bar 3. The zone's
    // request, deferred, is held back: its answer would put the instrument's
    // riff over these whenever a slow run lets it come.
    ScopedValue<bool> deferred{CommandModule::A_CSZ_ON, true};
    ScopedValue<CommandModule::ArmDeferred> held{CommandModule::Arm,
                                                 [](CommandModule::Deferred, int, const std::function<void()>&) {}};
    w->ButZ_Click(1);
    ASSERT_TRUE(MidiRig::waitFor([&] { return !w->Asking()->Running(); }));
    ASSERT_EQ(riff->ZIndex, 1);
    multi().w_MULTI_PAR_VALUE(35, 1, 257, 1);
    multi().write_RIFF_Start_1(1, 0);
    multi().write_RIFF_Stop_1(1, New_SetupModule::RiffPosition(3, 1, 0));
    riff->UpdateRF(1);
    ParameterSTP& stop = *riff->ParSTOP(0);
    ASSERT_TRUE(stop.isVisible());
    EXPECT_EQ(stop.Min, 2);
    EXPECT_EQ(New_SetupModule::MLT_RIFF[253]->Min, 2);
    int64_t lowest = stop.mValue;
    for (const bool down : {true, true, true, true, false, false, false, false, false, false, false, false}) {
        SkipReceived();
        const int64_t before = riffField(1, 253);
        CanvasEvents::wheel(stop, down);
        SCOPED_TRACE(stop.mValue);
        EXPECT_EQ(stop.mValue, riffField(1, 253)) << "the box shows what zone 2 holds";
        if (riffField(1, 253) != before) {
            EXPECT_FALSE(Received(1).empty()) << "a stored stop went to the instrument";
        }
        lowest = std::min(lowest, stop.mValue);
    }
    EXPECT_EQ(lowest, 2) << "the stop came down to one bar after the start";
}

// The zone duplicate and delete commands hold the user in the wait window,
// saying what runs, for half a second; then the window closes and the
// current zone is asked for again (no sooner).
TEST_F(MultiEditorZone, ZoneDuplicateAndDeleteShowTheWaitWindowThenAskForTheZone) {
    App::OpenMainWindow();
    ASSERT_TRUE(MidiRig::waitFor([] { return Global_Module::offline; })) << "the instrument answered";
    Commands::Run(Commands::Names::MultiEditZone, 1);
    SetupWin* w = SetupWin::ifOpen();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(MidiRig::waitFor([&] { return multi().WalkedZones() == 4 && !w->Asking()->Running(); }));
    struct Case {
        const char* text;
        std::function<bool()> command;
        int asked; // the zone asked for after the wait
        int zones; // the zone buttons shown after the change
        int page;  // the page shown after it, from the sliders page (-1 the zone pane alone)
    };
    const Case cases[] = {
        {"Duplicating Zone 2 ...", [] { return multi().Function_Duplicate_Zone(1); }, 4, 5, -1},
        {"Deleting Zone 5 ...", [] { return multi().Function_Delete_Zone(4); }, 3, 4, SetupWin::kSliders},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        w->DisplayCon(SetupWin::kSliders);
        ASSERT_EQ(w->ShownPage(), SetupWin::kSliders);
        TestSupport::ManualTime time;
        const auto key = DumpInstrument::Key(0, 11, 0, 2, c.asked);
        const int before = synth->asked(key);
        QString shown;
        bool modal = false, openAfter499 = false, closedAt500 = false;
        int askedWhileShown = -1;
        QTimer::singleShot(0, [&] {
            WaitWin* wait = WaitWin::ifOpen();
            if (!wait)
                return;
            shown = wait->Mess;
            modal = wait->isVisible() && wait->isModal();
            time.Advance(499);
            openAfter499 = WaitWin::ifOpen() != nullptr;
            askedWhileShown = synth->asked(key);
            time.Advance(1);
            closedAt500 = !WaitWin::ifOpen() || !WaitWin::ifOpen()->isVisible();
        });
        EXPECT_TRUE(c.command());
        EXPECT_EQ(shown, QString::fromLatin1(c.text));
        EXPECT_TRUE(modal);
        EXPECT_TRUE(openAfter499);
        EXPECT_EQ(askedWhileShown, before) << "nothing is asked during the wait";
        EXPECT_TRUE(closedAt500);
        EXPECT_EQ(D::CUR_CHANNEL, c.asked);
        // The window's zone buttons follow the count and mark the current zone, which it shows.
        for (int z = 0; z < 16; ++z) {
            EXPECT_EQ(w->ButZ(z)->isVisibleTo(w), z < c.zones) << z;
            EXPECT_EQ(w->ButZ(z)->mValue, z == c.asked) << z;
        }
        EXPECT_EQ(w->Zone().zone, c.asked);
        // A duplicate shows the zone pane alone; a delete keeps the page.
        EXPECT_EQ(w->ShownPage(), c.page);
        EXPECT_EQ(w->ZonePanel()->isVisibleTo(w), c.page == -1);
        EXPECT_TRUE(MidiRig::waitFor([&] { return synth->asked(key) == before + 1; }))
            << "the current zone is asked for again";
    }
}
