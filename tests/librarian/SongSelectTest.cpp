/*
 * Drives the song chooser window against a small fixture store and checks both what it shows and
 * what it sends. Tests act on it as a user would, by emitting the grid's and buttons' signals,
 * then read back the grid, the status line, the target's stored value and the edits caught by the
 * recorder. The chooser is a single shared window: instance() creates or returns it, ifOpen()
 * reports it, and ShowMe() aims it at a target before a choice is made. Four tests swap the global
 * stores for their own, while the last runs in the started program because it needs a real main
 * window to block.
 */
#include "librarian/SongSelect.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "model/ModelNotifications.h"
#include "model/MultiClass.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "ui/widgets/popups/MenuTree.h"
#include "params/New_ProgramModule.h"
#include "params/New_SetupModule.h"
#include "platform/CommandNames.h"
#include "support/MultiFixture.h"
#include "support/OutboundRecorder.h"
#include "support/ProgramFixtures.h"
#include "support/ScopedCommand.h"
#include "support/ScopedValue.h"
#include "support/StartedProgramFixture.h"
#include "support/WaitFor.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/values/Button_Class.h"
#include "windows/main/BankCont.h"
#include "windows/main/VMAIN.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

namespace D = Declaration_Module;

// A few stored songs, a program on channel 4, a two-zone edit multi and the
// song controls; the chooser goes after each test.
class SongChooser : public ::testing::Test {
protected:
    // The members below are initialised before SetUp runs, so everything stored here lands in the
    // test's own stores. The program sits in slot 4 to match both its own channel and the current
    // channel set by the fixture.
    void SetUp() override {
        New_ProgramModule::Initialize_VTXCOM();
        New_ProgramModule::Initialize_VTXLAY();
        New_ProgramModule::RegisterOwners();
        New_SetupModule::Initialize_VTXSTP();
        auto p = std::make_shared<NQ1ProgClass>();
        p->SetChannel(4);
        ProgramFixtures::Receive(*p, ProgramFixtures::LayerProgram(1));
        Program_Banks_Module::NQ1EDIT[4] = p;
        MultiFixture::ZoneSpec spec;
        spec.controls = std::vector<bool>(28, true);
        spec.switches = std::vector<bool>(4, true);
        // Two zones are needed because a later test writes to zone index 1 and must find it there.
        // The assertion ends the set-up if the image is refused.
        ASSERT_TRUE(Program_Banks_Module::NQ1SET->OBJ_Set_Multi_Data(
            MultiFixture::buildImage({MultiFixture::buildZone(spec), MultiFixture::buildZone(spec)})));
        // The numbers cover both ranges: 3 and 10 lie below 4096, where the User view starts,
        // while 4096 and 8191 lie in it. Name order differs from number order, so a sorted list
        // can't be mistaken for an unsorted one.
        for (auto [n, name, size] : {std::tuple{3, "delta", 120}, std::tuple{10, "Alpha", 220},
                                     std::tuple{4096, "charlie", 60}, std::tuple{8191, "bravo", 30}}) {
            // The status line shows 20 less than the size given here: 220 is reported as 200 and
            // 60 as 40.
            D::NQ1OBJ->Song[size_t(n)]->DATA = MemoryBlock(size);
            D::NQ1OBJ->Song[size_t(n)]->ReName(name);
        }
    }
    // Runs before the members are destroyed, so the window goes while the fixture's stores are
    // still in place. A test that has closed the window itself leaves nothing to delete.
    void TearDown() override {
        if (SongSelect* w = SongSelect::ifOpen())
            delete w;
    }
    // Collects the song numbers in the order shown, so one comparison checks both filtering and
    // sorting.
    static std::vector<int> Rows(const SongSelect& w) {
        std::vector<int> ids;
        for (int r = 0; r < w.Grid()->getRows(); ++r)
            ids.push_back(w.Grid()->rowValue(r));
        return ids;
    }
    // Reads the zone's riff song back from the model rather than from the window. The zone counts
    // from 0, so 1 is what the title calls Zone 2.
    static int64_t RiffSong(int zone) {
        return New_SetupModule::STP_ReadValue(*New_SetupModule::MLT_RIFF[260], zone);
    }

    ScopedValue<std::shared_ptr<NQ1Class>> store{D::NQ1OBJ, std::make_shared<NQ1Class>()};
    ScopedValue<std::shared_ptr<MultiClass>> multi{Program_Banks_Module::NQ1SET,
                                                   std::make_shared<MultiClass>()};
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    ScopedValue<ProgramPageCache> cache{New_ProgramModule::Cache, ProgramPageCache()};
    ScopedValue<int> channel{D::CUR_CHANNEL, 4};
    ScopedValue<int> flag{D::SongSelect_Win, 0};
    TestSupport::OutboundRecorder out;
    // Declared after the recorder it refers to, so it is destroyed first and never outlasts it.
    ModelOutbound::Scope bound{out};
};

} // namespace

// The four views list what the store holds; the view menu picks them.
TEST_F(SongChooser, ViewsOfTheStoredSongs) {
    // The flag was set to 0 by the fixture, so the 1 read next comes from creating the window. A
    // new window starts in the Found view, without a ShowMe call.
    SongSelect& w = SongSelect::instance();
    EXPECT_EQ(D::SongSelect_Win, 1);
    EXPECT_EQ(w.Grid()->Heading, QStringLiteral("Found:"));
    EXPECT_EQ(Rows(w), (std::vector<int>{3, 10, 4096, 8191}));
    struct Case {
        int view;
        const char* heading;
        const char* caption;
        std::vector<int> rows;
    };
    // By name the order is Alpha, bravo, charlie, delta, which gives 10, 8191, 4096, 3. View 1
    // comes last because the window already started there; returning to it from another view shows
    // that the menu works for it too.
    const Case cases[] = {
        {2, "Sorted A...Z:", "Sorted A...Z", {10, 8191, 4096, 3}},
        {4, "User:", "User", {4096, 8191}},
        {1, "Found:", "Found", {3, 10, 4096, 8191}},
    };
    for (const Case& c : cases) {
        // Stands in for the menu on screen: the tag it returns counts as the user's pick, so no
        // menu has to be operated.
        ScopedValue runner{MenuTree::Runner, [&](const MenuTree& m, QPoint) -> std::optional<int> {
                               EXPECT_EQ(m.tags(), (std::vector<int>{1, 2, 3, 4}));
                               return c.view;
                           }};
        emit w.ButSEARCH()->Click();
        EXPECT_EQ(w.Grid()->Heading, QString::fromLatin1(c.heading));
        EXPECT_EQ(w.ButSEARCH()->Caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(Rows(w), c.rows);
    }
    // This view has a row for each song number, used or not, so the row count is 8191 although
    // four songs are stored. An unused number such as 11 has an empty name.
    w.GridShow_Type(3);
    EXPECT_EQ(w.Grid()->getRows(), 8191);
    EXPECT_EQ(w.Grid()->Heading, QStringLiteral("All Songs:"));
    EXPECT_EQ(w.Caption(10, 1), QStringLiteral("Alpha"));
    EXPECT_EQ(w.Caption(11, 1), QString());
    EXPECT_EQ(w.Caption(10, 0), QStringLiteral("10"));
    EXPECT_EQ(w.Caption(10, 2), QString());
    w.GridShow_Type(7); // no such view
    EXPECT_EQ(w.Grid()->getRows(), 8191);
    {
        // An empty result means that nothing was picked, and the view must stay as it was.
        ScopedValue runner{MenuTree::Runner,
                           [](const MenuTree&, QPoint) -> std::optional<int> { return {}; }};
        emit w.ButSEARCH()->Click(); // dismissed
    }
    EXPECT_EQ(w.Grid()->Heading, QStringLiteral("All Songs:"));
}

// A click writes the song through the target's control (stored and sent
// once), titles follow the code, and the status line names the song and its
// size, or says that the slot is empty.
TEST_F(SongChooser, AChoiceGoesToTheTarget) {
    SongSelect& w = SongSelect::instance();
    w.ShowMe(QStringLiteral("PRGR"), 4, 0, 0, 0);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Select Song for Program"));
    D::CUR_CHANNEL = 7; // the target stays the opener's channel
    // The current channel is now 7, but the write must still land on channel 4, which ShowMe was
    // given.
    emit w.Grid()->ValueChanged(10, 1);
    EXPECT_EQ(New_ProgramModule::PRG_COM(4, 8), 10);
    ASSERT_EQ(out.edits.size(), 1u);
    EXPECT_EQ(out.edits[0].sender, ModelOutbound::Sender::Program);
    EXPECT_EQ(out.edits[0].channel, 4);
    EXPECT_EQ(out.edits[0].value, 10);
    EXPECT_EQ(w.Stat()->text(), QStringLiteral("Alpha     ( size:200 )"));
    EXPECT_EQ(w.MBn, 0);
    EXPECT_EQ(w.MPr, 10);

    w.ShowMe(QStringLiteral("SSSR"), 0, 1, 0, 0);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Select Song for Riff (Zone 2 )"));
    // Cleared so that the count below covers this choice alone.
    out.edits.clear();
    // Song 300 isn't stored, so the other views have no row for it.
    w.GridShow_Type(3);
    emit w.Grid()->ValueChanged(300, 1); // no song there: written all the same
    EXPECT_EQ(RiffSong(1), 300);
    EXPECT_EQ(out.edits.size(), 1u);
    EXPECT_EQ(w.Stat()->text(), QStringLiteral("     ( empty )"));
    // The number is split by 128: 300 is 2 * 128 + 44, hence 2 and 44, while the earlier 10 gave 0
    // and 10.
    EXPECT_EQ(w.MBn, 2);
    EXPECT_EQ(w.MPr, 44);
    // The program keeps its earlier song, since the choice went to the riff target alone.
    EXPECT_EQ(New_ProgramModule::PRG_COM(4, 8), 10);

    w.ShowMe(QStringLiteral("MSTS"), 0, 0, 0, 0);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Select Song for Master Default Sequence"));
    // An unknown code leaves the title as it was. The choice that follows sends no edit, yet the
    // current song and the status line still follow it.
    w.ShowMe(QStringLiteral("XXXX"), 0, 0, 0, 0);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Select Song for Master Default Sequence"));
    out.edits.clear();
    emit w.Grid()->ValueChanged(4096, 1);
    EXPECT_TRUE(out.edits.empty());
    EXPECT_EQ(w.Cur_Obj, 4096);
    EXPECT_EQ(w.Stat()->text(), QStringLiteral("charlie     ( size:40 )"));
    EXPECT_TRUE(w.isVisible());
}

// A paste from the song menu is sent by the menu once; the chooser only
// shows it and writes the number to the target again. A delete shows view 1.
TEST_F(SongChooser, PasteSendsOnceAndDeleteRefills) {
    SongSelect& w = SongSelect::instance();
    w.ShowMe(QStringLiteral("PRGR"), 4, 0, 0, 0);
    int answer = 2;
    std::vector<std::pair<int, int64_t>> asked;
    ScopedCommand menu(Commands::Names::ObjectPopupMenu, [&](int type, int64_t n, QPoint) {
        asked.emplace_back(type, n);
        return answer;
    });
    // Choosing the song first writes it to the target; clearing the recorder then leaves just what
    // the pop-up causes.
    emit w.Grid()->ValueChanged(3, 1);
    out.edits.clear();
    emit w.Grid()->Pop(3, 1, 5, 5);
    EXPECT_EQ(asked, (std::vector<std::pair<int, int64_t>>{{112, 3}}));
    EXPECT_TRUE(out.objects.empty());
    EXPECT_TRUE(out.queued.empty());
    EXPECT_EQ(out.edits.size(), 1u); // the target again
    EXPECT_EQ(w.Stat()->text(), QStringLiteral("delta     ( size:100 )"));

    w.GridShow_Type(2);
    D::NQ1OBJ->Song[3]->DATA = MemoryBlock();
    answer = 3;
    emit w.Grid()->Pop(3, 1, 5, 5);
    EXPECT_EQ(w.Grid()->Heading, QStringLiteral("Found:"));
    EXPECT_EQ(Rows(w), (std::vector<int>{10, 4096, 8191}));
}

// The song parameters open the chooser aimed at their target; closing it clears its flag.
TEST_F(SongChooser, OpenersAndClosing) {
    QObject owner;
    SongSelect::StartUp(&owner);
    // The test hasn't called instance(), so the window found next must have been opened by the
    // parameter itself.
    New_ProgramModule::PCMN_ShowMenu(4, 8, 0, 0);
    SongSelect* w = SongSelect::ifOpen();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->TypeX, QStringLiteral("PRGR"));
    EXPECT_EQ(w->MyChannel, 4);
    // A second opener aims the same window at a new target instead of creating another. Zone index
    // 7 appears as Zone 8 in the title.
    New_SetupModule::STP_ShowMenu(*New_SetupModule::MLT_RIFF[260], 7, 260, 0, 0);
    EXPECT_EQ(SongSelect::ifOpen(), w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Select Song for Riff (Zone 8 )"));
    EXPECT_EQ(w->C_Layer, 7);
    EXPECT_EQ(w->size(), QSize(SongSelect::kWidth, SongSelect::kHeight));
    // The exit button keeps its distance from the lower right corner: 500 - 60 is 440 and 600 - 40
    // is 560.
    w->resize(500, 600);
    EXPECT_EQ(w->ExitC()->pos(), QPoint(440, 560));

    QPointer<SongSelect> gone = w;
    emit w->ExitC()->Click();
    // No event loop runs in the test, so the deferred deletion has to be delivered by hand before
    // the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(D::SongSelect_Win, 0);
    SongSelect& again = SongSelect::instance();
    again.ShowMe(QStringLiteral("PRGR"), 4, 0, 0, 0);
    EXPECT_EQ(again.Stat()->text(), QStringLiteral("-"));
    EXPECT_EQ(again.Cur_Obj, 0);
    QPointer<SongSelect> second = &again;
    // A double click closes the window just as the exit button does.
    emit again.Grid()->Double_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
}

namespace {

// Hands the chooser to the base fixture for closing. Once the test has closed it, the list holds a
// null pointer.
class SongChooserStarted : public StartedProgram::Fixture {
protected:
    std::vector<QWidget*> WindowsToClose() override { return {SongSelect::ifOpen()}; }
};

} // namespace

// The chooser is modal: while it is up the main window's buttons open
// nothing; once it closes they answer again.
TEST_F(SongChooserStarted, ItKeepsTheOtherWindowsOutOfReachUntilItCloses) {
    BankCont& bank = *VMAIN::instance().BankCnt();
    int menus = 0;
    ScopedValue runner(MenuTree::Runner, [&](const MenuTree&, QPoint) -> std::optional<int> {
        ++menus;
        return std::nullopt;
    });
    // Through the window system, as a user's click comes, so that modality counts.
    const auto clickMidi = [&] {
        QWidget* top = bank.window();
        // The event goes to the top-level window's handle, not to the button, so the button's
        // centre is converted to that window's coordinates.
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {},
                          bank.mButMIDI->mapTo(top, bank.mButMIDI->rect().center()));
    };
    ASSERT_TRUE(bank.window()->isVisible());
    // Proves first that a click does open a menu; without this, the unchanged count under the
    // chooser would show nothing.
    clickMidi();
    ASSERT_TRUE(TestSupport::WaitFor([&] { return menus == 1; })) << "the click reaches it";

    ASSERT_TRUE(Commands::Run(Commands::Names::SongChooser, QStringLiteral("PRGR"), 0, 0));
    QPointer<SongSelect> w = SongSelect::ifOpen();
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), w.data());
    clickMidi();
    // Gives a click that got through the chance to be handled, so that a count of 1 means it was
    // blocked and not just late.
    QCoreApplication::processEvents();
    EXPECT_EQ(menus, 1) << "nothing opens under the chooser";

    emit w->ExitC()->Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    clickMidi();
    EXPECT_TRUE(TestSupport::WaitFor([&] { return menus == 2; }));
}
