/*
 * Runs the main window over a small fixture store and checks what presses, clicks and keys do to
 * the lists, the panels, the store and the MIDI sent. Most tests use a fixture that records the
 * outgoing messages; the second fixture puts a fake instrument behind the window, so that a write
 * can finish and be looked up there. The window, the store and the MIDI objects are shared by the
 * whole process, so a fixture sets the store first, then makes the window, and takes the window
 * down before the earlier store comes back. Questions and menus are replaced by scripted answers.
 * Program and multi numbers go out as two 7-bit bytes, which the expected messages spell out.
 */
#include "windows/main/VMAIN.h"

#include "app/App.h"
#include "state/Declaration_Module.h"
#include "windows/frame/EditorWindow.h"
#include "state/Win_Manage_Module.h"
#include "editors/program/PrgCOMM.h"
#include "librarian/CommandModule.h"
#include "windows/frame/RenWin.h"
#include "windows/frame/YOXSearchCombo.h"
#include "midi/MIDI_IO.h"
#include "midi/FIFOClass.h"
#include "midi/NQ1_MIDI_Declarations_Module.h"
#include "midi/SpoolClass.h"
#include "model/ModelNotifications.h"
#include "model/MultiClass.h"
#include "model/Program_Banks_Module.h"
#include "params/New_ProgramModule.h"
#include "ui/widgets/popups/MenuTree.h"
#include "platform/MenuBar.h"
#include "support/PixelProbe.h"
#include "support/CanvasEvents.h"
#include "support/DumpInstrument.h"
#include "support/FakeTransferWindow.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "support/GridEvents.h"
#include "support/InstrumentRig.h"
#include "support/OutboundRecorder.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedCommand.h"
#include "support/ScopedValue.h"
#include "support/SentMidi.h"
#include "support/WaitFor.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/canvas/ZoneSummaryClass.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/grids/VtxPrgGridControl.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/skin/Speech_Module.h"
#include "ui/widgets/values/ButtonChanClass.h"
#include "ui/widgets/values/Button_Class.h"
#include "windows/main/BankCont.h"
#include "windows/main/BankFixture.h"
#include "windows/frame/CategoryControl.h"
#include "windows/main/ChannelCon.h"
#include "windows/main/FrameViewPrgControl.h"
#include "windows/main/FrameViewStpControl.h"
#include "ui/widgets/canvas/LCDClass.h"
#include "windows/main/ZoneArrayCont.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace D = Declaration_Module;
namespace W = Win_Manage_Module;

// The main window over the fixture store, its MIDI out on the loopback.
class MainWindow : public ::testing::Test {
protected:
    MainWindow() {
        Pictures::ApplyStartupMasks(1, 13); // the display frame's see-through middle
        NQ1_Program_Setup_Module::InitializeNQ1Class();
        NQ1_MIDI_Declarations_Module::Reset_FIFO();
        NQ1_MIDI_Declarations_Module::Reset_IOI();
        // The store has to be in place before VMAIN::instance() makes the window, since a new
        // window opens with the stored programs already in its lists and display panel.
        D::NQ1OBJ = BankFixture::Store();
        // An organ editor kept from an earlier test would follow the programs
        // picked here without the page tables it draws from.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("RQ8Win"))
                delete w;
        window = &VMAIN::instance();
        bank = window->BankCnt();
        // Opening the window may already have sent something; a test's expected messages start
        // from an empty record.
        sent.clear();
    }
    // The pointer is a QPointer, so it is null if a test has already closed the window, and
    // deleting null does nothing. MIDI_IO is asked for only if it exists. All this runs before the
    // members are destroyed, so the window goes while the fixture store is still set.
    ~MainWindow() override {
        delete window.data();
        if (MIDI_IO::exists())
            delete &MIDI_IO::instance();
    }

    // Gives the program numbers in row order. Tests press by row, counted from 0, so the opening
    // list is the key to them: row 3 is program 7, row 8 is 4096 and row 9 is 4100.
    std::vector<int> rows(const VtxPrgGridControl& grid) const {
        std::vector<int> out;
        for (int r = 0; r < grid.getRows(); ++r)
            out.push_back(grid.valueOf(r));
        return out;
    }
    std::vector<int> rows(const VtxGridControl& grid) const {
        std::vector<int> out;
        for (int r = 0; r < grid.getRows(); ++r)
            out.push_back(grid.rowValue(r));
        return out;
    }
    // A press on a row of the first page; presses 5 or more pixels apart are
    // never a double click.
    void pressRow(VtxPrgGridControl& grid, int row, Qt::MouseButton button = Qt::LeftButton, int x = 100) {
        // The 5 puts the press a little inside the row, below its top edge. The release follows at
        // the same point, so this is a plain click and not a drag.
        CanvasEvents::press(grid, x, grid.HeadHeight + grid.RowHeight * row + 5, button);
        CanvasEvents::release(grid, x, grid.HeadHeight + grid.RowHeight * row + 5, button);
    }
    void pressRow(VtxGridControl& grid, int row, int x = 100) {
        CanvasEvents::press(grid, x, grid.HeadHeight + grid.RowHeight * row + 5);
        CanvasEvents::release(grid, x, grid.HeadHeight + grid.RowHeight * row + 5);
    }
    void click(Button_Class* b) { CanvasEvents::click(*b, 5, 5); }

    TestSupport::SentMidi sent;
    // Takes the earlier store when the fixture is built, before the constructor's body sets its
    // own, and puts it back after the destructor's body has deleted the window.
    ScopedValue<std::shared_ptr<NQ1Class>> keepStore{D::NQ1OBJ};
    QPointer<VMAIN> window;
    BankCont* bank = nullptr;
};

} // namespace

TEST_F(MainWindow, OpensWithStoredProgramsAndMultisAndTheProgramLayout) {
    EXPECT_EQ(window->size(), QSize(1009, 640));
    EXPECT_EQ(window->windowTitle(), "NQ2 SE Editor");
    EXPECT_EQ(rows(*bank->PRGGrid), (std::vector<int>{1, 2, 5, 7, 9, 12, 300, 4095, 4096, 4100, 4200, 8191}));
    // No row is picked at first, which the grid reports as -1, although the display panel already
    // names program 1.
    EXPECT_EQ(bank->PRGGrid->GetValue(), -1);
    EXPECT_EQ(rows(*bank->SpGrid), (std::vector<int>{1, 2, 4097, 4200}));
    // Grids read their rows' texts from the store.
    EXPECT_EQ(bank->PRGGrid->GetCaption(300, 1), "Pipe Organ");
    EXPECT_EQ(bank->PRGGrid->GetCaption(300, 2), "ORGAN");
    // Captions are asked for by program number and not by row: 3 is in no row, and its empty place
    // still answers, with dashes for the category.
    EXPECT_EQ(bank->PRGGrid->GetCaption(3, 2), "-----------");
    EXPECT_EQ(bank->SpGrid->GetCaption(4097, 1), "Live Set");
    EXPECT_EQ(bank->LCD_prg->Caption[0], "1   Grand Piano");
    EXPECT_EQ(bank->LCD_prg->Caption[1], "PIANO");
    // The status bar fills the bottom 20 pixels, the bank browser the rest.
    EXPECT_EQ(window->BottomBar()->geometry().bottom(), window->centralWidget()->height() - 1);
    EXPECT_EQ(bank->height() + 20, window->centralWidget()->height());
}

TEST_F(MainWindow, LayoutsOfProgramAndMultiModeAndTheActionRow) {
    struct Placed {
        const char* what;
        QWidget* widget;
        bool shown;
        QPoint at;
    };
    // isVisibleTo the parent looks at the widget's own state, so the check works although the
    // window is never shown here. The place of a hidden widget is not compared, which is why those
    // entries leave it empty.
    const auto check = [](const std::vector<Placed>& expected) {
        for (const Placed& p : expected) {
            SCOPED_TRACE(p.what);
            EXPECT_EQ(p.widget->isVisibleTo(p.widget->parentWidget()), p.shown);
            if (p.shown) {
                EXPECT_EQ(p.widget->pos(), p.at);
            }
        }
    };
    const std::vector<Placed> programLayout = {
        {"program panel", bank->LCD_prg, true, {134, 34}},
        {"multi panel", bank->LCD_mlt, false, {}},
        {"program list", bank->PRGGrid, true, {16, 155}},
        {"multi list", bank->SpGrid, false, {}},
        {"view bar", bank->FrameView_prg, true, {446, 196}},
        {"categories", bank->FrameCats, true, {446, 306}},
        {"multi view bar", bank->FrameView_mlt, false, {}},
        {"zones", bank->ZoneArr, false, {}},
        {"FILE", bank->mButFILE, true, {410, 160}},
        {"MIDI", bank->mButMIDI, true, {510, 160}},
        {"WRITE", bank->mButWRITE, true, {610, 160}},
        {"LIBRARIAN", bank->mButLIB, true, {710, 160}},
        {"CHANNEL", bank->ButCHN, true, {16, 34}},
    };
    check(programLayout);
    EXPECT_EQ(bank->mButLIB->size(), QSize(92, 25));
    EXPECT_EQ(window->grab().size(), QSize(1009, 640));

    // The argument is not the value kept in NQ1_Mode. Here 0 asks for the multi layout, while
    // NQ1_Mode is 1 in multi mode; 1 asks for the program layout, whose NQ1_Mode is 0. For song
    // mode both are 2.
    BankCont::Tarvo_SelectMode(0);
    const std::vector<Placed> multiLayout = {
        {"program panel", bank->LCD_prg, false, {}},
        {"multi panel", bank->LCD_mlt, true, {134, 34}},
        {"program list", bank->PRGGrid, false, {}},
        {"multi list", bank->SpGrid, true, {16, 155}},
        {"view bar", bank->FrameView_prg, false, {}},
        {"categories", bank->FrameCats, false, {}},
        {"multi view bar", bank->FrameView_mlt, true, {398, 196}},
        {"zones", bank->ZoneArr, true, {256, 310}},
        {"FILE", bank->mButFILE, true, {410, 160}},
        {"MIDI", bank->mButMIDI, false, {}},
        {"WRITE", bank->mButWRITE, true, {610, 160}},
        {"LIBRARIAN", bank->mButLIB, false, {}},
        {"CHANNEL", bank->ButCHN, false, {}},
    };
    check(multiLayout);
    EXPECT_EQ(bank->LCD_mlt->Caption[0], "1   Split Piano");
    {
        // The advanced user type puts WRITE next to FILE, as soon as it changes.
        ScopedValue advanced(Global_Module::USER_TYPE_ADV);
        // 510 is where the MIDI button stands in program mode. It is hidden in multi mode, so
        // WRITE can take the place without covering it, and goes back to 610 with the plain user
        // type.
        Global_Module::Change_Advanced_type(1);
        EXPECT_EQ(bank->mButWRITE->x(), 510);
        Global_Module::Change_Advanced_type(0);
        EXPECT_EQ(bank->mButWRITE->x(), 610);
    }
    BankCont::Tarvo_SelectMode(1);
    check(programLayout);
    // Song mode keeps the layout it finds.
    BankCont::Tarvo_SelectMode(2);
    EXPECT_EQ(W::NQ1_Mode, 2);
    check(programLayout);
}

using Sysex = std::vector<QByteArray>;

// The steps build on each other and must stay in order: reading the record empties it, so a step
// sees just the messages sent since the step before, and an empty list means that the press was
// not taken as a new choice.
TEST_F(MainWindow, ARealSelectionSendsTheProgramChangeAndTheSummaryRequestOnce) {
    VtxPrgGridControl& grid = *bank->PRGGrid;
    // The double click below opens the program's editor: its page tables as
    // the start-up builds them, and the window gone with the test.
    New_ProgramModule::Initialize_VTXCOM();
    New_ProgramModule::Initialize_VTXLAY();
    New_ProgramModule::Initialize_VTXRQ8();
    New_ProgramModule::RegisterOwners();
    // A local object is destroyed before the fixture, also when an ASSERT leaves the test early,
    // so the editor goes while the main window and the store still stand. Without an open editor
    // the delete gets null and does nothing.
    struct EditorClosed {
        ~EditorClosed() { delete PrgCOMM::ifOpen(); }
    } editorClosed;
    // A right click opens the program's context menu: dismissed here.
    int contextMenus = 0;
    ScopedValue runner(MenuTree::Runner, [&](const MenuTree&, QPoint) -> std::optional<int> {
        ++contextMenus;
        return std::nullopt;
    });
    struct Step {
        const char* what;
        std::function<void()> act;
        Sysex expected;
        int selected;
    };
    // A program number is sent as its quotient and remainder by 128: 7 is 00 07, 4096 is 32 * 128
    // + 0 and so 20 00, and 8191 is 63 * 128 + 127 and so 3F 7F. In the first message the channel,
    // counted from 0, stands just before these two bytes; the second message asks for the summary
    // of the same number.
    const Step steps[] = {
        {"a press on program 7 selects it on channel 1",
         [&] { pressRow(grid, 3); },
         {"F0 07 46 03 00 20 00 00 07 F7", "F0 07 46 03 00 02 00 07 20 03 00 00 F7"},
         7},
        {"the second press of a double click", [&] { pressRow(grid, 3); }, {}, 7},
        {"a later press on the same row", [&] { pressRow(grid, 3, Qt::LeftButton, 130); }, {}, 7},
        {"a right click on it", [&] { pressRow(grid, 3, Qt::RightButton, 160); }, {}, 7},
        {"a press on user program 4096 (bank 32)",
         [&] { pressRow(grid, 8); },
         {"F0 07 46 03 00 20 00 20 00 F7", "F0 07 46 03 00 02 20 00 20 03 00 00 F7"},
         4096},
        {"a press below the last row picks the last row",
         [&] { CanvasEvents::press(grid, 100, 400); },
         {"F0 07 46 03 00 20 00 3F 7F F7", "F0 07 46 03 00 02 3F 7F 20 03 00 00 F7"},
         8191},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(sent.sysex(), s.expected);
        EXPECT_EQ(grid.GetValue(), s.selected);
        EXPECT_EQ(D::CUR_Prg[0], s.selected);
    }
    // The display panel follows the selection.
    EXPECT_EQ(bank->LCD_prg->Caption[0], "8191   Top User");
    EXPECT_EQ(bank->LCD_prg->Caption[1], "SYNTH");
    EXPECT_EQ(bank->LCD_prg->Caption[4], "FM");
    // Its stored common part arrives: the mark stays.
    NQ1_MIDI_Declarations_Module::FIFO->Receive_ROM_Prog_Comm_Cur(8191, QByteArray());
    // A common part alone brings the first four lines of the panel and says nothing of the fifth,
    // so that one must keep what the selection wrote.
    EXPECT_EQ(bank->LCD_prg->Caption[0], "8191   Top User");
    EXPECT_EQ(bank->LCD_prg->Caption[4], "FM");
    pressRow(grid, 0);
    EXPECT_EQ(bank->LCD_prg->Caption[4], "") << "a program without FM clears the mark";
    sent.clear();
    // A new view clears the selection: picking the same program again is a real choice.
    click(bank->FrameView_prg->ButFOUND);
    // Row 0 is still program 1, the one pressed just before, and without the change of view this
    // press would send nothing. The x of 220 is far from the last press at 100, so the two cannot
    // pass for a double click.
    pressRow(grid, 0, Qt::LeftButton, 220);
    EXPECT_EQ(sent.sysex(),
              (Sysex{"F0 07 46 03 00 20 00 00 01 F7", "F0 07 46 03 00 02 00 01 20 03 00 00 F7"}));
}

TEST_F(MainWindow, ViewsCategoriesAndSearchesFillTheProgramList) {
    VtxPrgGridControl& grid = *bank->PRGGrid;
    FrameViewPrgControl& bar = *bank->FrameView_prg;
    YOXSearchCombo& box = *bar.SearchBox_prg;
    click(bar.BUser);
    EXPECT_EQ(rows(grid), (std::vector<int>{4096, 4100, 4200, 8191}));
    click(bar.ButAZ);
    EXPECT_EQ(rows(grid), (std::vector<int>{4200, 4100, 8191, 4096})) << "A...Z sorts what is listed";
    click(bank->FrameCats->BCat(4));
    EXPECT_EQ(rows(grid), (std::vector<int>{5, 300}));
    EXPECT_EQ(grid.Heading, "ORGAN");
    click(bank->FrameCats->BCat(14));
    // This view does not go by the main category: program 8191 is listed here although its
    // category is SYNTH. Button 14 also gives the list a heading of its own, unlike the ORGAN
    // button, which uses the category's name.
    EXPECT_EQ(rows(grid), (std::vector<int>{12, 8191}));
    EXPECT_EQ(grid.Heading, "FM Programs");
    click(bar.BBank3);
    // This view lists places and not stored programs: 8191 rows, numbered from 1, against the 12
    // programs that the store holds.
    EXPECT_EQ(grid.getRows(), 8191);
    EXPECT_EQ(grid.ModeX, 0);
    click(bar.ButFOUND);
    EXPECT_EQ(grid.getRows(), 12);
    EXPECT_TRUE(sent.sysex().empty()) << "views send nothing";

    // "By ID": every place, the search box open; a typed number is that program.
    click(bar.ButSEARCHID);
    EXPECT_EQ(grid.getRows(), 8191);
    EXPECT_TRUE(box.isVisibleTo(&bar));
    box.setEditText(QStringLiteral("4100"));
    // Return hands the typed text to the search. 4100 is 32 * 128 + 4, so the bytes 20 04 stand in
    // both messages, the same pair that a press on its row sends.
    GridEvents::key(box, Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(sent.sysex(),
              (Sysex{"F0 07 46 03 00 20 00 20 04 F7", "F0 07 46 03 00 02 20 04 20 03 00 00 F7"}));
    EXPECT_EQ(grid.GetValue(), 4100);
    EXPECT_EQ(grid.IndexTop, 0) << "the list keeps its place: the found row may lie below it";
    // Reported again when the box loses the focus: the same program sends nothing more.
    box.Search(box.currentText());
    EXPECT_TRUE(sent.sysex().empty());

    click(bar.ButSEARCH);
    box.setEditText(QStringLiteral("ton"));
    GridEvents::key(box, Qt::Key_Return, Qt::NoModifier);
    // Letters find a program as well: this text leads to program 5, and the find counts as a real
    // choice, with two messages sent.
    EXPECT_EQ(grid.GetValue(), 5);
    EXPECT_EQ(sent.sysex().size(), 2u);
    // Entering the list closes the search.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&grid, &enter);
    EXPECT_FALSE(box.isVisibleTo(&bar));
}

TEST_F(MainWindow, ChannelPickerChoosesTheProgramChannelAndDisablesThePanelsBehindIt) {
    click(bank->ButCHN);
    ChannelCon& picker = *bank->SETCHANNEL;
    ASSERT_TRUE(picker.isVisibleTo(bank));
    EXPECT_EQ(picker.geometry(), QRect(QPoint(0, 0), bank->size()));
    EXPECT_EQ(picker.BarCan4->x(), (bank->width() - 267) / 2);
    // The picker covers the whole bank browser, but the category and view panels behind it are
    // disabled as well and come back once it closes.
    EXPECT_FALSE(bank->FrameCats->isEnabled());
    EXPECT_FALSE(bank->FrameView_prg->isEnabled());
    {
        // The channel's common is asked for off-line first, then from the
        // instrument: the channel change and one request go out, nothing twice.
        TestSupport::OutboundRecorder asks(ModelOutbound::bound());
        // The recorder wraps the connection that was bound before and passes the requests on, as
        // the messages checked after this block show. The scope ends with the block, so the later
        // press on a program goes the usual way.
        ModelOutbound::Scope recording(asks);
        CanvasEvents::click(*picker.ChanBut(4), 5, 5);
        ASSERT_EQ(asks.askedOffLine.size(), 1u);
        EXPECT_EQ(asks.askedOffLine[0].part, ModelOutbound::Part::ProgramCommon);
        EXPECT_EQ(asks.askedOffLine[0].id, 0);
        EXPECT_EQ(asks.askedOffLine[0].channel, 4);
        ASSERT_EQ(asks.asked.size(), 1u);
        EXPECT_EQ(asks.asked[0].part, ModelOutbound::Part::ProgramCommon);
        EXPECT_EQ(asks.asked[0].channel, 4);
    }
    // The first message changes the channel, with 04 for channel 5. The second asks for program
    // number 0, the two bytes 00 00, followed by the channel 04 where a request for a stored
    // program has 20.
    EXPECT_EQ(sent.sysex(), (Sysex{"F0 07 46 03 00 40 04 F7", "F0 07 46 03 00 02 00 00 04 00 00 00 F7"}));
    EXPECT_EQ(D::CUR_CHANNEL, 4);
    EXPECT_TRUE(picker.ChanBut(4)->Bold);
    EXPECT_FALSE(picker.ChanBut(0)->Bold);
    // The channel is kept counting from 0 but shown counting from 1, so 4 in CUR_CHANNEL is
    // Channel: 5 in the heading.
    EXPECT_EQ(bank->PRGGrid->Heading, "Channel: 5");
    EXPECT_TRUE(picker.isVisibleTo(bank)) << "choosing a channel leaves the picker open";
    Gallery::Render(*window, QStringLiteral("VMAIN_Channel"));
    ExpectNoTextCut(window);
    // A press beside the panel closes it.
    CanvasEvents::press(picker, picker.BarCan4->x(), 200);
    EXPECT_FALSE(picker.isVisibleTo(bank));
    EXPECT_TRUE(bank->FrameCats->isEnabled());
    // Row 1 is program 2. The choice must go to the channel picked above and not to channel 1, and
    // that channel's button takes the new caption although the picker is closed.
    pressRow(*bank->PRGGrid, 1);
    const Sysex change = sent.sysex();
    ASSERT_FALSE(change.empty());
    EXPECT_EQ(change.front(), "F0 07 46 03 00 20 04 00 02 F7") << "program change on channel 5";
    EXPECT_TRUE(picker.ChanBut(4)->Caption().startsWith("05:  2   Stage EP"));
}

// With spoken feedback on, a program chosen on a channel is said: its number
// directly followed by its name, the number alone for a place without one;
// the same program shown again right after is not said twice.
TEST_F(MainWindow, AChosenProgramIsSpokenAsItsNumberAndName) {
    QStringList spoken;
    ScopedValue on(Speech_Module::SpeechON, true);
    ScopedValue voice(Speech_Module::VoiceAvailable, std::function<bool()>([] { return true; }));
    ScopedValue speaker(Speech_Module::Speaker,
                        std::function<void(const QString&)>([&](const QString& t) { spoken << t; }));
    // The text last spoken is what a repeat is held against. It starts empty, so that the first
    // program is said whatever an earlier test left here.
    ScopedValue lastSpoken(Speech_Module::Texttospeech, QString());
    ScopedValue emptyPlace(D::CUR_Prg[2], 3); // channel 3 plays a place the store leaves empty
    struct Case {
        const char* what;
        std::function<void()> act;
        QString said;
    };
    // The order matters. The third case is silent because 3 was just said on channel 3; the fourth
    // speaks again, although program 7 was said before, because 3 came in between.
    const Case cases[] = {
        {"a press on program 7 in the list", [&] { pressRow(*bank->PRGGrid, 3); }, "7Brass Section"},
        {"channel 3 chosen in the picker, on an empty place",
         [&] {
             click(bank->ButCHN);
             CanvasEvents::click(*bank->SETCHANNEL->ChanBut(2), 5, 5);
         },
         "3"},
        {"the same program shown again, as a mixer dump does",
         [] { NQ1_Program_Setup_Module::Select_Prg_Program(2, 3); },
         {}},
        {"channel 1 chosen again", [&] { CanvasEvents::click(*bank->SETCHANNEL->ChanBut(0), 5, 5); },
         "7Brass Section"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        spoken.clear();
        c.act();
        Speech_Module::CancelTalk(); // what got the focus is not the point here
        // An empty expected text stands for no speech at all, not for an empty text being spoken.
        EXPECT_EQ(spoken, c.said.isEmpty() ? QStringList() : QStringList{c.said});
    }
}

TEST_F(MainWindow, ModeButtonsSwitchTheInstrumentAndTheMultiListSelectsMultis) {
    RecordingPrompt prompt;
    click(bank->ButMLT);
    // Seven controller messages come first, and the value of the last, B0 77, tells the mode: 02
    // for multi, 01 for program. The requests follow, and the multi change must go out before the
    // requests for that multi's parts.
    const std::vector<QByteArray> modeToMulti = {
        "B0 6E 0C",
        "B0 6F 00",
        "B0 70 00",
        "B0 71 00",
        "B0 72 0B",
        "B0 76 40",
        "B0 77 02",
        "F0 07 46 03 00 04 00 00 00 03 00 00 F7", // master volumes
        "F0 07 46 03 00 11 00 01 F7",             // multi 1
        "F0 07 46 03 00 0B 00 01 20 00 00 00 F7",
        "F0 07 46 03 00 0B 00 01 20 03 00 00 F7"}; // its base and summary
    std::vector<QByteArray> out;
    for (const QByteArray& m : sent.all())
        out.push_back(m.toHex(' ').toUpper());
    EXPECT_EQ(out, modeToMulti);
    EXPECT_EQ(W::NQ1_Mode, 1);
    EXPECT_EQ(D::CUR_MULTI, 1);
    sent.clear();

    VtxGridControl& grid = *bank->SpGrid;
    // Row 2 of the multi list is 4097, which is 32 * 128 + 1 and is sent as 20 01. The split is
    // the one used for programs.
    pressRow(grid, 2);
    EXPECT_EQ(sent.sysex(), (Sysex{"F0 07 46 03 00 11 20 01 F7", "F0 07 46 03 00 0B 20 01 20 00 00 00 F7",
                                   "F0 07 46 03 00 0B 20 01 20 03 00 00 F7"}));
    EXPECT_EQ(D::CUR_SetNo, 4097);
    EXPECT_EQ(bank->LCD_mlt->Caption[0], "4097   Live Set");
    pressRow(grid, 2, 130);
    EXPECT_TRUE(sent.sysex().empty()) << "the multi already chosen";

    // Edits of the edit multi that the store does not hold: asked first; No keeps them.
    Program_Banks_Module::NQ1SET->DATA = BankFixture::MultiImage("Edited");
    pressRow(grid, 3, 160);
    // The question names 4097, the multi whose edits would be lost, and not the 4200 that was
    // pressed. After No the current number and the list's selection are both still 4097, so the
    // list does not show a multi that was not loaded.
    ASSERT_EQ(prompt.questions.size(), 1);
    EXPECT_TRUE(prompt.questions[0].contains("4097")) << prompt.questions[0].toStdString();
    EXPECT_TRUE(sent.sysex().empty());
    EXPECT_EQ(D::CUR_SetNo, 4097);
    EXPECT_EQ(grid.GetValue(), 4097);
    prompt.answer = true;
    // The same row again, 30 pixels away from the refused press so that it is no double click.
    // With Yes the change goes out: 4200 is 32 * 128 + 104, sent as 20 68.
    pressRow(grid, 3, 190);
    const Sysex chosen = sent.sysex();
    ASSERT_FALSE(chosen.empty());
    EXPECT_EQ(chosen.front(), "F0 07 46 03 00 11 20 68 F7");
    EXPECT_EQ(D::CUR_SetNo, 4200);

    click(bank->ButPRG);
    EXPECT_EQ(W::NQ1_Mode, 0);
    out.clear();
    for (const QByteArray& m : sent.all())
        out.push_back(m.toHex(' ').toUpper());
    // The size is asserted first because the next line reads the seventh message by its index.
    // What follows the mode is left open here.
    ASSERT_GE(out.size(), 7u);
    EXPECT_EQ(out[6], "B0 77 01") << "program mode";
    EXPECT_TRUE(bank->PRGGrid->isVisibleTo(bank));
}

TEST_F(MainWindow, RenamePopUpTakesSixteenPrintableBytesAndWritesOnlyUserObjectsAfterAsking) {
    // The flag reads the other way round from its name: true means that an instrument has
    // answered. The scoped value puts it back for the tests that follow.
    ScopedValue<bool> connected{Global_Module::offline, true}; // the instrument said who it is
    RecordingPrompt prompt;
    RenWin& pop = RenWin::instance();
    QLineEdit& field = *pop.RenText;
    LCDClass& panel = *bank->LCD_prg;
    // A factory program's name line opens nothing.
    pressRow(*bank->PRGGrid, 3); // program 7
    // The height of the click picks the line of the panel: y 30 is the name, y 5 the category
    // above it. Just the name line opens the field, and just for a user program.
    CanvasEvents::click(panel, 20, 30);
    EXPECT_FALSE(field.isVisible());
    pressRow(*bank->PRGGrid, 9); // user program 4100
    sent.clear();
    CanvasEvents::click(panel, 20, 5); // the category line
    EXPECT_FALSE(field.isVisible());
    CanvasEvents::click(panel, 20, 30);
    ASSERT_TRUE(field.isVisible());
    // The pop-up is placed in screen coordinates, so the panel's corner has to be mapped first. It
    // covers the top 25 pixels of the panel, at its full width.
    EXPECT_EQ(pop.geometry(), QRect(panel.mapToGlobal(QPoint(0, 0)), QSize(panel.width(), 25)));
    EXPECT_EQ(field.width(), panel.width() - 30) << "the OK button takes the rightmost 30 points";
    EXPECT_EQ(pop.BevelB->geometry(), QRect(panel.width() - 30, 0, 30, 25));
    EXPECT_EQ(field.text(), "Bass Line");

    QStringList notes;
    QObject::connect(bank, &BankCont::Note, bank, [&](const QString& t) { notes << t; });
    field.selectAll();
    QTest::keyClicks(&field, QStringLiteral("Fat B"));
    GridEvents::key(field, Qt::Key_Adiaeresis, Qt::NoModifier, QString::fromUtf8("ä"));
    QTest::keyClicks(&field, QStringLiteral("ss 1234567890123"));
    // Twenty-one accepted characters are typed, 5 and then 16. "Fat Bss " takes 8 of the 16
    // places, the digits 1 to 8 fill the rest, and the last five digits are dropped.
    EXPECT_EQ(field.text(), "Fat Bss 12345678") << "the refused letter is left out, 16 bytes kept";
    ASSERT_FALSE(notes.isEmpty());
    EXPECT_TRUE(notes.last().contains(QString::fromUtf8("ä")));

    // No: nothing changes and nothing is written.
    QTest::keyClick(&field, Qt::Key_Return);
    ASSERT_EQ(prompt.questions.size(), 1);
    EXPECT_TRUE(prompt.questions[0].contains("4100"));
    // The store is looked at as well as the MIDI out: the new name must not be put into the
    // program before the question has been answered.
    EXPECT_EQ(D::NQ1OBJ->Program[4100]->Name(), "Bass Line");
    EXPECT_TRUE(sent.sysex().empty());
    EXPECT_FALSE(field.isVisible());

    prompt.answer = true;
    CanvasEvents::click(panel, 20, 30);
    field.setText(QStringLiteral("Fat Bass"));
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(D::NQ1OBJ->Program[4100]->Name(), "Fat Bass");
    const Sysex written = sent.sysex();
    ASSERT_FALSE(written.empty()) << "the name goes to the instrument";
    // The number follows as 20 04, for 32 * 128 + 4 = 4100, so the name goes to the program's
    // stored place. Just the start is compared, as the rest carries the name.
    EXPECT_TRUE(written.front().startsWith("F0 07 46 03 00 02 20 04 20")) << written.front().toStdString();
    EXPECT_EQ(bank->LCD_prg->Caption[0], "4100   Fat Bass");
    EXPECT_EQ(bank->PRGGrid->GetCaption(4100, 1), "Fat Bass");

    // Escape neither closes the pop-up nor renames: the typing goes on.
    CanvasEvents::click(panel, 20, 30);
    field.setText(QStringLiteral("Thin"));
    QTest::keyClick(&field, Qt::Key_Escape);
    EXPECT_TRUE(field.isVisible());
    EXPECT_EQ(field.text(), "Thin");
    EXPECT_EQ(D::NQ1OBJ->Program[4100]->Name(), "Fat Bass");
    // The count runs through the whole test: one question was refused and one accepted, and Escape
    // must add none.
    EXPECT_EQ(prompt.questions.size(), 2);
    // An emptied name renames: 20 NUL bytes.
    field.clear();
    QTest::keyClick(&field, Qt::Key_Enter);
    EXPECT_FALSE(field.isVisible());
    EXPECT_EQ(prompt.questions.size(), 3);
    // The name takes 20 bytes in the image, four more than can be typed. All of them are
    // overwritten, so nothing of "Fat Bass" is left behind the shorter name.
    EXPECT_EQ(D::NQ1OBJ->Program[4100]->DATA.toByteArray().left(20), QByteArray(20, '\0'));
    EXPECT_TRUE(prompt.messages.isEmpty()) << prompt.messages.join("; ").toStdString();

    // The multi panel renames the current user multi the same way; a factory multi not at all.
    BankCont::Tarvo_SelectMode(0); // multi 1
    CanvasEvents::click(*bank->LCD_mlt, 20, 30);
    EXPECT_FALSE(field.isVisible());
    pressRow(*bank->SpGrid, 2); // 4097
    CanvasEvents::click(*bank->LCD_mlt, 20, 30);
    ASSERT_TRUE(field.isVisible());
    EXPECT_EQ(field.text(), "Live Set");
    field.setText(QStringLiteral("Live Set 2"));
    QTest::keyClick(&field, Qt::Key_Return);
    // The fourth question is the one for multi 4097. The click on multi 1 asked nothing, as it did
    // not even open the field.
    EXPECT_EQ(prompt.questions.size(), 4);
    EXPECT_EQ(D::NQ1OBJ->Multi[4097]->Name(), "Live Set 2");
    EXPECT_EQ(bank->LCD_mlt->Caption[0], "4097   Live Set 2");
    EXPECT_EQ(bank->SpGrid->GetCaption(4097, 1), "Live Set 2");
}

TEST_F(MainWindow, ExitIsAskedWhenThePreferenceSaysSo) {
    RecordingPrompt prompt;
    QPointer<VMAIN> main = window;
    ScopedValue noPrompt(W::Pref_StartUp);
    // The third entry decides: 0 asks before closing, 1 closes at once. The scripted prompt
    // answers No unless told otherwise, which is why close() returns false at first.
    W::Pref_StartUp[2] = 0;
    EXPECT_FALSE(window->close()) << "No keeps the window";
    EXPECT_EQ(prompt.questions, QStringList{"Are you sure you want to exit?"});
    EXPECT_FALSE(window->close()) << "and the next attempt asks again";
    EXPECT_EQ(prompt.questions.size(), 2);
    W::Pref_StartUp[2] = 1;
    window->JustQuit = false;
    ASSERT_TRUE(window->close()) << "not asked when the preference says not to";
    EXPECT_EQ(prompt.questions.size(), 2);
    // The closed window is deleted through a posted event, and as no event loop runs here the test
    // has to deliver it. The fixture's pointer is then null too, so its destructor has nothing
    // left to delete.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main.isNull());
    window = nullptr;
}

TEST_F(MainWindow, EachRealActivationTellsTheInstrumentTheModeOnce) {
    qint64 now = 1000;
    // The window's clock becomes a variable of the test, so the 100 ms limit is tested without
    // waiting and does not depend on the speed of the machine.
    ScopedValue clock(EditorWindowBase::Clock, [&] { return now; });
    const auto activate = [&] {
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(window, &e);
    };
    // These are the seven controllers of the mode change in decimal; 119 with value 1 is program
    // mode, the mode in which the window opens.
    const std::vector<NRPN_Module::Controller> programMode = {
        {0xB0, 110, 12}, {0xB0, 111, 0},  {0xB0, 112, 0}, {0xB0, 113, 0},
        {0xB0, 114, 11}, {0xB0, 118, 64}, {0xB0, 119, 1}};
    activate();
    EXPECT_EQ(sent.take(), programMode);
    now += 50;
    activate();
    EXPECT_TRUE(sent.take().empty()) << "within 100 ms: the same activation";
    now += 500;
    {
        // A message box or menu of ours over the window.
        PromptGuard guard(window);
        // The time is now 1550, half a second after the last activation, so it is the guard and
        // not the 100 ms limit that keeps this one quiet.
        activate();
    }
    activate(); // the window gets the focus back
    EXPECT_TRUE(sent.take().empty());
    now += 500;
    activate();
    // At 2050, with no prompt in between, an activation counts again and the whole set is sent
    // once more.
    EXPECT_EQ(sent.take(), programMode);
}

TEST_F(MainWindow, TheGlobalSettingsModeCallKeepsTheModeTheEditorIsIn) {
    // The test begins in multi mode because the window opens in program mode: a refresh that fell
    // back to the opening mode would show at once.
    BankCont::Tarvo_SelectMode(0);
    // Drops the messages of the switch itself, so that what is read below comes from the refresh
    // alone.
    sent.clear();
    BankCont::RefreshMode();
    EXPECT_EQ(W::NQ1_Mode, 1);
    EXPECT_TRUE(bank->SpGrid->isVisibleTo(bank));
    const auto mode = sent.take();
    ASSERT_EQ(mode.size(), 7u);
    EXPECT_EQ(mode.back().data, 2) << "multi mode, told again";
    EXPECT_TRUE(sent.sysex().empty()) << "no multi change, no requests";
}

TEST_F(MainWindow, KeysReachTheNotePlayerAndEscapeLeavesFullScreen) {
    QStringList played;
    ScopedCommand player(Commands::Names::PianoPlayKey, [&](const QString& key) { played << key; });
    window->setWindowState(Qt::WindowFullScreen);
    // An ordinary key goes to the player and leaves the full screen alone. Escape does two things:
    // it ends the full screen and still reaches the player, as the character 27.
    GridEvents::key(*window, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_TRUE(window->windowState() & Qt::WindowFullScreen);
    GridEvents::key(*window, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    EXPECT_FALSE(window->windowState() & Qt::WindowFullScreen);
    EXPECT_EQ(played, (QStringList{"a", QString(QChar(27))}));
}

TEST_F(MainWindow, TheZoneStripShowsTheSummaryOfTheCurrentMulti) {
    BankCont::Tarvo_SelectMode(0);
    // The first two values of a zone make its program number in steps of 256: 16 * 256 + 4 = 4100
    // and 0 * 256 + 5 = 5. This is not the split by 128 of the MIDI messages.
    ModelNotifications::ZoneSummary zones = {{16, 4, 36, 59, 1}, {0, 5, 60, 96, 2}}; // programs 4100 and 5
    emit ModelNotifications::instance().multiSummaryChanged(zones);
    ZoneArrayCont& strip = *bank->ZoneArr;
    // NoOfZones holds the number of the last zone, so two zones give 1 and the line numbered 2 is
    // hidden.
    EXPECT_EQ(strip.NoOfZones, 1);
    EXPECT_TRUE(strip.ZoneSum(1)->isVisibleTo(&strip));
    EXPECT_FALSE(strip.ZoneSum(2)->isVisibleTo(&strip));
    EXPECT_EQ(strip.ZoneSum(0)->mProgName, "Bass Line") << "program 4100 from the store";
    EXPECT_EQ(strip.ZoneSum(1)->mCatM, "ORGAN");
    // The strip reaches 10 pixels below the multi list.
    EXPECT_EQ(strip.geometry().bottom() + 1, bank->SpGrid->geometry().bottom() + 1 + 10);
}

namespace {

// The main window with the fake instrument answering the object protocol, so
// writes to instrument slots complete.
class MainWindowWrites : public ::testing::Test {
protected:
    // The members are built before this body runs, so the rig is already there when the window is
    // made. As in the other fixture, the store comes before the window.
    MainWindowWrites() {
        Pictures::ApplyStartupMasks(1, 13);
        NQ1_Program_Setup_Module::InitializeNQ1Class();
        D::NQ1OBJ = BankFixture::Store();
        // An organ editor kept from an earlier test would follow the programs
        // picked here without the page tables it draws from.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("RQ8Win"))
                delete w;
        window = &VMAIN::instance();
        bank = window->BankCnt();
    }
    // Window and MIDI_IO are deleted here, in the body, while the rig, the transfer window and the
    // fixture store are still alive; the members go afterwards, in reverse order.
    ~MainWindowWrites() override {
        delete window.data();
        if (MIDI_IO::exists())
            delete &MIDI_IO::instance();
    }
    // The x has no default here because it decides what a right click opens: the name column gives
    // the program's context menu, the category column the category menu. Moving x between calls
    // also keeps two presses from being a double click.
    void pressRow(VtxPrgGridControl& grid, int row, Qt::MouseButton button, int x) {
        CanvasEvents::press(grid, x, grid.HeadHeight + grid.RowHeight * row + 5, button);
        CanvasEvents::release(grid, x, grid.HeadHeight + grid.RowHeight * row + 5, button);
    }

    InstrumentRig rig;
    FakeTransferWindow transfer;
    // Spool transfers get the fake window in place of a real one. The fake is declared before this
    // value and so outlives it.
    ScopedValue<std::function<TransferProgress*()>> small{SpoolClass::SmallWindow,
                                                          [this] { return &transfer; }};
    ScopedValue<std::shared_ptr<NQ1Class>> keepStore{D::NQ1OBJ};
    QPointer<VMAIN> window;
    BankCont* bank = nullptr;
};

} // namespace

TEST_F(MainWindowWrites, CategoryMenuChangesOnlyUserProgramsAfterAsking) {
    ScopedValue<bool> connected{Global_Module::offline, true}; // the instrument said who it is
    RecordingPrompt prompt;
    prompt.answer = true;
    int menus = 0;
    // Stands for a user who picks entry 7, SYNTH, whenever the category menu opens; the counter
    // tells whether it opened at all.
    ScopedValue menu(BankCont::PopCategoryMenu, [&](QPoint) {
        ++menus;
        return 7;
    });
    QStringList notes;
    QObject::connect(bank, &BankCont::Note, bank, [&](const QString& t) { notes << t; });
    // A right click on the name column opens the program's context menu, not the category menu.
    int contextMenus = 0;
    ScopedValue contextRunner(MenuTree::Runner, [&](const MenuTree&, QPoint) -> std::optional<int> {
        ++contextMenus;
        return std::nullopt;
    });
    pressRow(*bank->PRGGrid, 8, Qt::RightButton, 150);
    EXPECT_EQ(menus, 0);
    EXPECT_EQ(contextMenus, 1);
    // On the category column of factory program 2: refused, nothing written.
    pressRow(*bank->PRGGrid, 1, Qt::RightButton, 300);
    EXPECT_EQ(menus, 1);
    EXPECT_TRUE(prompt.questions.isEmpty());
    // The menu does open for a factory program, and the refusal comes after the pick: the category
    // stays 2, no question is asked and one note gives the answer.
    EXPECT_EQ(D::NQ1OBJ->Program[2]->CatM(), 2);
    ASSERT_EQ(notes.size(), 1);
    // On user program 4096: asked, stored, written to its slot on the instrument.
    pressRow(*bank->PRGGrid, 8, Qt::RightButton, 330);
    ASSERT_EQ(prompt.questions.size(), 1);
    EXPECT_TRUE(prompt.questions[0].contains("SYNTH"));
    EXPECT_EQ(D::NQ1OBJ->Program[4096]->CatM(), 7);
    EXPECT_EQ(bank->PRGGrid->GetCaption(4096, 2), "SYNTH");
    EXPECT_EQ(bank->LCD_prg->Caption[1], "SYNTH");
    const auto* written = rig.Objects().Find(138, 4096);
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(uint8_t(written->data.at(30 - 20)), 7) << "the category byte, after the 20 name bytes";
    // Nothing may have been written for the factory program refused earlier, so its number has no
    // object on the instrument.
    EXPECT_EQ(rig.Objects().Find(138, 2), nullptr);
    // Said No: left alone.
    prompt.answer = false;
    // This menu picks 1, a category other than the stored 7, so an unchanged 7 shows that the No
    // was obeyed. The scoped values are undone in reverse order, which brings back the binding
    // from before the test.
    ScopedValue other(BankCont::PopCategoryMenu, [](QPoint) { return 1; });
    pressRow(*bank->PRGGrid, 8, Qt::RightButton, 300);
    EXPECT_EQ(D::NQ1OBJ->Program[4096]->CatM(), 7);
    // Unbound, the menu is the main categories, numbered by their place; dismissed, nothing changes.
    ScopedValue<std::function<int(QPoint)>> unbound(BankCont::PopCategoryMenu, nullptr);
    // With Yes ready as the answer, the unchanged category at the end can come just from the
    // dismissed menu and not from a refused question.
    prompt.answer = true;
    MenuTree shown;
    ScopedValue runner(MenuTree::Runner, [&](const MenuTree& tree, QPoint) {
        shown = tree;
        return std::optional<int>();
    });
    pressRow(*bank->PRGGrid, 8, Qt::RightButton, 300);
    ASSERT_EQ(shown.entries.size(), size_t(Program_Banks_Module::ProgramCategoryNames().size()));
    EXPECT_EQ(shown.entries[7].caption, "SYNTH");
    EXPECT_EQ(shown.entries[7].tag, 7);
    EXPECT_EQ(shown.dismissed, -1);
    EXPECT_EQ(D::NQ1OBJ->Program[4096]->CatM(), 7);
}

TEST_F(MainWindowWrites, TheInstrumentGetsTheProgramChangeAndTheSummaryRequest) {
    DumpInstrument& synth = rig.AnswerDumps();
    // What the instrument got in its own format (the window's identity request aside).
    const auto ours = [&] {
        // Keeps the messages that start with F0 07 46 03 and writes them as upper-case hex with
        // blanks, the form the expected lists use.
        std::vector<QByteArray> got;
        for (const QByteArray& m : synth.received())
            if (m.startsWith(QByteArray::fromHex("F0074603")))
                got.push_back(m.toHex(' ').toUpper());
        return got;
    };
    pressRow(*bank->PRGGrid, 9, Qt::LeftButton, 100); // user program 4100
    // The messages reach the fake instrument some time after the press, so the test waits for two.
    // The list is then compared as a whole, so a third one that has arrived by then fails it too.
    ASSERT_TRUE(InstrumentRig::WaitFor([&] { return ours().size() >= 2; }));
    const std::vector<QByteArray> got = ours();
    EXPECT_EQ(got, (std::vector<QByteArray>{"F0 07 46 03 00 20 00 20 04 F7",
                                            "F0 07 46 03 00 02 20 04 20 03 00 00 F7"}));
    EXPECT_EQ(D::CUR_Prg[0], 4100);
    EXPECT_EQ(bank->LCD_prg->Caption[0], "4100   Bass Line");
}

namespace {

// Sends the enter or leave event straight to the widget, so the result does not depend on where
// the real pointer is.
void Hover(QWidget& w, bool enter) {
    if (enter) {
        QEnterEvent e(QPointF(5, 5), w.mapToGlobal(QPointF(5, 5)), w.mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(&w, &e);
    } else {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(&w, &e);
    }
}

QImage Face(Button_Class& b) {
    // A new QImage holds undefined pixels. The black fill gives each picture the same ground,
    // without which two pictures of an unchanged button could differ.
    QImage image(b.size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    b.render(&image);
    return image;
}

// The pixels of the hover colour #DDFFFF over the grey face: green and blue
// above red.
int Tinted(const QImage& face) {
    // Full #DDFFFF has green and blue 34 above red (255 - 221), and a grey pixel has them level.
    // The limit of 12 also takes in the softened edges of the letters, where the colour is mixed
    // with the face.
    return PixelProbe::Count(face, [](QRgb p) { return qGreen(p) - qRed(p) >= 12 && qBlue(p) - qRed(p) >= 12; });
}

// Counts the paints a widget gets.
struct Paints : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        count += e->type() == QEvent::Paint ? 1 : 0;
        // False lets the event go on to the widget, which still paints itself.
        return false;
    }
};

} // namespace

// The mode and window buttons take the hover caption colour under the
// pointer and give it back on leaving, and repaint; a disabled mode button
// stays as it is, the window buttons change even while disabled. Other
// buttons keep their caption colour. The rubber face draws the caption in
// it: under the pointer the caption's pixels take its cyan tint, and
// leaving gives the face back as it was.
TEST_F(MainWindow, ModeAndWindowButtonsLightTheirCaptionUnderThePointer) {
    // The window must be shown, as a hidden widget gets no paint events and the check for
    // repainting would have nothing to count.
    window->show();
    struct Case {
        const char* name;
        Button_Class* button;
        bool lightsWhenDisabled;
    };
    const Case cases[] = {
        {"PROGRAM", bank->ButPRG, false}, {"MULTI", bank->ButMLT, false},   {"GLOBAL", bank->ButGLB, false},
        {"EFFECT", bank->ButFX, false},   {"MIXER", bank->ButMix, true},    {"PARAMS", bank->ButINFO, true},
        {"CONTROLS", bank->ButCC, true},  {"SONG", bank->ButSONG, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The dimming of a command this fixture leaves unbound; the start-up binds them all.
        c.button->setGraphicsEffect(nullptr);
        for (const bool enabled : {true, false}) {
            c.button->setEnabled(enabled);
            ASSERT_EQ(c.button->TextColor, BankCont::kCaption);
            // Taken after the button has been enabled or disabled, so the later pictures are
            // compared with the face of the same state.
            const QImage away = Face(*c.button);
            Paints paints;
            // Rendering a face is a paint too. The filter is therefore installed after the first
            // picture, and the count is read before the second one is taken.
            c.button->installEventFilter(&paints);
            Hover(*c.button, true);
            const bool lit = enabled || c.lightsWhenDisabled;
            EXPECT_EQ(c.button->TextColor, lit ? 0xFFDDFFFF : 0xFFFFFFFF) << (enabled ? "enabled" : "disabled");
            // Only a button that is visible at this moment can be expected to repaint; for the
            // others the colour and the rendered face have to do.
            if (lit && c.button->isVisible()) {
                EXPECT_TRUE(TestSupport::WaitFor([&] { return paints.count > 0; })) << "repainted";
            }
            const QImage under = Face(*c.button);
            if (lit) {
                EXPECT_GT(Tinted(under), Tinted(away) + 10) << "the caption's pixels take #DDFFFF under it";
            } else {
                EXPECT_EQ(under, away);
            }
            Hover(*c.button, false);
            EXPECT_EQ(c.button->TextColor, 0xFFFFFFFF);
            EXPECT_EQ(Face(*c.button), away) << "leaving gives the face back";
            c.button->removeEventFilter(&paints);
            c.button->setEnabled(true);
        }
    }
    Hover(*bank->ButEDIT, true);
    EXPECT_EQ(bank->ButEDIT->TextColor, 0xFFFFFFFF) << "EDIT has no hover colour";
    Hover(*bank->ButEDIT, false);
}
