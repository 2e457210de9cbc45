// The choosers and the about box drawn after the real start-up, opened by their commands, with
// a small fixture store, into the gallery.
#include "app/App.h"
#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "librarian/AboutWin.h"
#include "librarian/KeyMSel.h"
#include "windows/frame/LibControl.h"
#include "librarian/SongSelect.h"
#include "midi/M_REC_SM.h"
#include "midi/ProtocolCodes.h"
#include "platform/CommandNames.h"
#include "support/Gallery.h"
#include "support/MidiRig.h"
#include "support/RecordingPrompt.h"
#include "support/StartedProgram.h"
#include "support/TextFits.h"
#include "ui/widgets/canvas/PBarClass.h"
#include "ui/widgets/grids/SamplesGrid.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/values/Button_Class.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

namespace D = Declaration_Module;

// Each test opens one window by command or call, puts it in a fixed state, renders it and then
// compares sizes, positions and texts. The fixture fills the store before any window opens, and
// TearDown removes whichever window the test left behind.
class ChoosersGallery : public ::testing::Test {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body but still run TearDown, so TearDown
    // must cope with windows that were never opened.
    void SetUp() override {
        // The MIDI destination is added before the editor opens, so that it is already there
        // during start-up.
        rig.loop.addDestination("Synth", "Vantrell");
        App::Open_Editor();
        ASSERT_TRUE(App::StartupFailures.isEmpty()) << App::StartupFailures.join(", ").toStdString();
        // These names go to key map numbers 1 to 5, below the user range that starts at 4096.
        const char* keymaps[] = {"Grand Piano L", "Grand Piano R", "Bright Grand", "Upright", "Honky Tonk"};
        for (int i = 0; i < 5; ++i) {
            D::NQ1OBJ->KeyMap[size_t(1 + i)]->DATA = MemoryBlock(120);
            D::NQ1OBJ->KeyMap[size_t(1 + i)]->ReName(keymaps[i]);
        }
        // The songs take numbers 4096 to 4099 with blocks of 400, 500, 600 and 700 bytes. The
        // sizes differ so that a size shown for the wrong song is noticed.
        const char* songs[] = {"Funk Groove", "Ballad Intro", "House 124", "Shuffle Kit"};
        for (int i = 0; i < 4; ++i) {
            D::NQ1OBJ->Song[size_t(4096 + i)]->DATA = MemoryBlock(400 + 100 * i);
            D::NQ1OBJ->Song[size_t(4096 + i)]->ReName(songs[i]);
        }
    }
    // Each window is looked up and skipped when the pointer is null, because a test opens only its
    // own. The windows go first and the program closes last, while the store is still there for
    // them.
    void TearDown() override {
        if (KeyMSel* w = KeyMSel::ifExists())
            delete w;
        if (SongSelect* w = SongSelect::ifOpen())
            delete w;
        if (AboutWin* w = AboutWin::ifOpen())
            delete w;
        if (M_REC_SM* w = M_REC_SM::ifExists())
            w->CloseMe();
        StartedProgram::Close();
    }

    MidiRig rig;
    RecordingPrompt user;
};

} // namespace

TEST_F(ChoosersGallery, KeymapSelect) {
    // The 2 and the 1 count from zero: the title checked below shows them as layer 3 and keymap 2.
    ASSERT_TRUE(Commands::Run(Commands::Names::LayerKeymapSelector, 0, 2, 1, 0, QPoint(300, 200)));
    KeyMSel* w = KeyMSel::ifExists();
    ASSERT_NE(w, nullptr);
    w->SampleG()->SetListIndex(2);
    const QImage image = Gallery::Render(*w, QStringLiteral("KeymapSelect"));
    EXPECT_EQ(image.size(), QSize(674, 420));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Layer: 3 Keymap: 2"));
    EXPECT_EQ(w->SampleG()->geometry(), QRect(4, 29, 234, 380));
    EXPECT_EQ(w->ExitB()->geometry(), QRect(602, 392, 52, 20));
    EXPECT_EQ(w->Stat()->geometry(), QRect(236, 3, 511, 20));
    EXPECT_EQ(w->ButLib()->geometry(), QRect(10, 2, 70, 20));
    // The position is mapped to the window because geometry() is relative to the button's direct
    // parent, which need not be the window itself.
    EXPECT_EQ(w->ButC(0)->mapTo(w, QPoint()), QPoint(254, 73));
    EXPECT_EQ(w->ButC(21)->mapTo(w, QPoint()), QPoint(460, 228));
    EXPECT_EQ(w->ButC(21)->Caption, QStringLiteral("String Sections - Full, Single Inst."));
    EXPECT_EQ(w->SampleG()->Heading, QStringLiteral("Piano"));
    EXPECT_EQ(w->SampleG()->Rows, 5);
    // Rows count from zero, so row 2 holds the third name, stored under number 3.
    EXPECT_EQ(w->SampleG()->Cell(2, 1), QStringLiteral("Bright Grand"));
}

TEST_F(ChoosersGallery, SongSelect) {
    ASSERT_TRUE(Commands::Run(Commands::Names::SongChooser, QStringLiteral("PRGR"), 0, 0));
    SongSelect* w = SongSelect::ifOpen();
    ASSERT_NE(w, nullptr);
    // Emitting the grid's signal by hand runs the connected handlers as a pick of song 4097 would;
    // the status text checked below depends on that choice.
    emit w->Grid()->ValueChanged(4097, 1);
    w->Grid()->SetValue(4097, false);
    const QImage image = Gallery::Render(*w, QStringLiteral("SongSelect"));
    ExpectNoTextCut(w);
    EXPECT_EQ(image.size(), QSize(440, 464));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Select Song for Program"));
    EXPECT_EQ(w->Grid()->geometry(), QRect(0, 22, 230, 424));
    EXPECT_EQ(w->Stat()->geometry(), QRect(234, 22, 206, 16)) << "ends at the window's edge";
    EXPECT_EQ(w->ExitC()->geometry(), QRect(380, 424, 52, 20));
    EXPECT_EQ(w->ButLib()->geometry(), QRect(10, 2, 70, 20));
    EXPECT_EQ(w->ButSEARCH()->geometry(), QRect(168, 2, 62, 20));
    EXPECT_EQ(w->Grid()->Heading, QStringLiteral("Found:"));
    // Song 4097 has a block of 400 + 100 * 1 = 500 bytes, and the window shows 20 less, 480.
    EXPECT_EQ(w->Stat()->text(), QStringLiteral("Ballad Intro     ( size:480 )"));
    EXPECT_EQ(w->Caption(4098, 1), QStringLiteral("House 124"));
}

// The keymap selector's MANAGER pane: a bank file's keymaps beside the store's, a write hinted.
TEST_F(ChoosersGallery, ObjectBrowser) {
    ASSERT_TRUE(Commands::Run(Commands::Names::LayerKeymapSelector, 0, 2, 1, 0, QPoint(300, 200)));
    KeyMSel* w = KeyMSel::ifExists();
    ASSERT_NE(w, nullptr);
    // This gives the store side a key map at a user number, as the target of the write hinted
    // below.
    D::NQ1OBJ->KeyMap[4100]->DATA = MemoryBlock(120);
    D::NQ1OBJ->KeyMap[4100]->ReName("Init");
    emit w->ButLib()->Click();
    LibControl* pane = LibControl::Of(w);
    ASSERT_NE(pane, nullptr);
    const char* filed[] = {"Bass Walk", "Clav Funk", "Nylon Gtr", "Marimba Hi"};
    // The pane has a store of its own, LIBOBJ, which can be filled only once the click has created
    // the pane. The names go to numbers 12 to 15, and the grids are told to show them afterwards.
    for (int i = 0; i < 4; ++i) {
        pane->LIBOBJ->KeyMap[size_t(12 + i)]->DATA = MemoryBlock(120);
        pane->LIBOBJ->KeyMap[size_t(12 + i)]->ReName(filed[i]);
    }
    pane->GridShow_Type_LB(1);
    pane->GridShow_Type_BN(1);
    pane->ObGrid()->SetValue(12, false);
    pane->BnGrid()->SetValue(4100, false);
    // The hint names a source and a target, so both current numbers are set before the mouse
    // enters the write button: 12 gives Bass Walk and 4100 gives Init.
    pane->Cur_obj_Lb = 12;
    pane->Cur_obj_Bn = 4100;
    pane->ButWriteTo_MouseEnter();
    const QImage image = Gallery::Render(*w, QStringLiteral("ObjectBrowser"));
    EXPECT_EQ(image.size(), QSize(674, 420));
    // The pane covers the selector's whole area, 674 by 420.
    EXPECT_EQ(pane->geometry(), QRect(0, 0, 674, 420));
    EXPECT_EQ(w->ButLib()->Caption, QStringLiteral("Close"));
    EXPECT_EQ(pane->ObGrid()->geometry(), QRect(20, 64, 230, 324));
    EXPECT_EQ(pane->BnGrid()->geometry(), QRect(342, 64, 230, 324));
    EXPECT_EQ(pane->Stat()->geometry(), QRect(187, 1, 382, 14));
    EXPECT_EQ(pane->bLab()->geometry(), QRect(343, 23, 230, 19));
    EXPECT_EQ(pane->ButWriteTo()->geometry(), QRect(263, 80, 66, 18));
    EXPECT_EQ(pane->ButFB()->geometry(), QRect(512, 45, 60, 18));
    EXPECT_EQ(pane->bLab()->text(), QStringLiteral("NQ2 SE Key Maps Bank"));
    EXPECT_EQ(pane->BnGrid()->Heading, QStringLiteral("Key Maps - Found:"));
    EXPECT_EQ(pane->Stat()->text(), QStringLiteral("Write 12  : Bass Walk to 4100  : Init"));
}

// The small receive window while the layers of a four-layer program come in.
TEST_F(ChoosersGallery, QueuedActionWindow) {
    M_REC_SM& w = M_REC_SM::instance();
    w.ShowMe(QStringLiteral("LMix"), codeOf(ReceiveCode::EditProgram), 0, 0, 0, [] { return QString(); });
    w.SetMaximum(4);
    w.SetMaximum(4);
    w.SetValue(1);
    const QImage image = Gallery::Render(w, QStringLiteral("QueuedActionWindow"));
    EXPECT_EQ(image.size(), QSize(397, 30));
    EXPECT_EQ(w.Stat()->geometry(), QRect(8, 0, 292, 13));
    EXPECT_EQ(w.PBar()->geometry(), QRect(8, 14, 292, 10));
    // The button must lie wholly outside the window's 397 by 30 area, so it cannot show in the
    // picture.
    EXPECT_FALSE(QRect(0, 0, 397, 30).intersects(w.StartCom()->geometry()));
    EXPECT_EQ(w.Stat()->text(), QStringLiteral("-"));
}

TEST_F(ChoosersGallery, About) {
    // A command that yields no result counts as failed here, just like one that returns false.
    ASSERT_TRUE(Commands::Call(Commands::Names::HelpAbout).value_or(false));
    AboutWin* w = AboutWin::ifOpen();
    ASSERT_NE(w, nullptr);
    // The timer is stopped and its action called 40 times by hand, so the picture shows the same
    // state on each run, however fast the machine is.
    w->Timer2().stop();
    for (int tick = 0; tick < 40; ++tick)
        w->Timer2_Action();
    const QImage image = Gallery::Render(*w, QStringLiteral("About"));
    EXPECT_EQ(image.size(), QSize(600, 360));
    EXPECT_EQ(w->Regfff()->geometry(), QRect(367, 96, 61, 16));
    EXPECT_EQ(w->VerLab()->geometry(), QRect(9, 7, 204, 16));
    EXPECT_EQ(w->VerLab()->text(), QStringLiteral("Version ") + App::ShortVersion());
    EXPECT_EQ(w->LabelDS()->geometry(), QRect(184, 329, 306, 16));
    EXPECT_EQ(w->LabCp()->geometry(), QRect(184, 344, 305, 16));
}
