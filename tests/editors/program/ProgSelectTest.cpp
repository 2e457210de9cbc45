#include "editors/program/ProgSelect.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "files/NQ1Class.h"
#include "windows/frame/YOXSearchCombo.h"
#include "model/ModelNotifications.h"
#include "model/NQ1_Program_Setup_Module.h"
#include "model/ObjProgramClass.h"
#include "model/Program_Banks_Module.h"
#include "librarian/library/window/Prg_LIB.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "support/Gallery.h"
#include "support/TextFits.h"
#include "support/ScopedValue.h"
#include "support/StartedProgramFixture.h"
#include "support/WaitFor.h"
#include "ui/widgets/grids/VtxPrgGridControl.h"
#include "ui/widgets/values/Button_Class.h"
#include "windows/frame/CategoryControl.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A store holding a few named programs; the chooser closes when the fixture goes.
struct Chooser {
    ScopedValue<std::shared_ptr<NQ1Class>> store{Declaration_Module::NQ1OBJ, std::make_shared<NQ1Class>()};
    QPointer<ProgSelect> window = &ProgSelect::instance();

    Chooser() {
        for (auto [id, name] : {std::pair{3, "delta"}, std::pair{10, "Alpha"}, std::pair{4096, "charlie"},
                                std::pair{8191, "bravo"}}) {
            auto p = Declaration_Module::NQ1OBJ->Program[id];
            if (!p)
                p = std::make_shared<ObjProgramClass>();
            p->DATA = MemoryBlock(200);
            p->ReName(name);
        }
    }
    ~Chooser() { delete window.data(); }

    std::vector<int> rows() const {
        std::vector<int> ids;
        for (int r = 0; r < window->PRGSGrid()->getRows(); ++r)
            ids.push_back(window->PRGSGrid()->valueOf(r));
        return ids;
    }
};

} // namespace

// The view buttons list what the store holds: user programs, by name, by id;
// A...Z and Found leave a list view alone.
TEST(ProgSelect, ViewsListStoredPrograms) {
    Chooser c;
    c.window->ShowMe(QStringLiteral("Pad"), 0, 0);
    EXPECT_EQ(c.window->PRGSGrid()->getRows(), ProgSelect::kStartRows);
    emit c.window->BBuser()->Click();
    EXPECT_EQ(c.rows(), (std::vector<int>{4096, 8191}));
    emit c.window->BOrg(1)->Click(); // list view: unchanged
    EXPECT_EQ(c.rows(), (std::vector<int>{4096, 8191}));
    emit c.window->BBank3()->Click();
    EXPECT_EQ(c.window->PRGSGrid()->ModeX, 0);
    EXPECT_EQ(c.window->PRGSGrid()->getRows(), NQ1Class::kLastNumber);
    emit c.window->BOrg(1)->Click();
    EXPECT_EQ(c.rows(), (std::vector<int>{10, 8191, 4096, 3}));
    emit c.window->BBank3()->Click();
    emit c.window->BOrg(2)->Click();
    EXPECT_EQ(c.rows(), (std::vector<int>{3, 10, 4096, 8191}));
    EXPECT_EQ(c.window->PRGSGrid_GetCaption(10, 0), QStringLiteral("10"));
    EXPECT_EQ(c.window->PRGSGrid_GetCaption(10, 1), QStringLiteral("Alpha"));
    EXPECT_EQ(c.window->PRGSGrid_GetCaption(10, 3), QString());
}

// A list view follows the store: a program that arrives joins it, one that
// is deleted leaves it, without a click.
TEST(ProgSelect, ListViewsFollowTheStore) {
    Chooser c;
    c.window->ShowMe(QStringLiteral("Pad"), 0, 0);
    emit c.window->BBuser()->Click();
    ASSERT_EQ(c.rows(), (std::vector<int>{4096, 8191}));
    auto p = Declaration_Module::NQ1OBJ->Program[5000];
    if (!p)
        p = std::make_shared<ObjProgramClass>();
    p->DATA = MemoryBlock(200);
    p->ReName("echo");
    Declaration_Module::NQ1OBJ->Program[8191]->DATA = MemoryBlock();
    emit ModelNotifications::instance().storedObjectChanged(138, -1);
    EXPECT_TRUE(TestSupport::WaitFor([&] {
        return c.rows() == std::vector<int>{4096, 5000};
    })) << ::testing::PrintToString(c.rows());
}

// A choice reaches the caller's target and the status line; other kinds only
// update the status line.
TEST(ProgSelect, ChoiceGoesToTheCallersTarget) {
    ScopedValue channel(Declaration_Module::CUR_CHANNEL, 6);
    struct Case {
        const char* kind;
        int mode; // the editor mode: 0 program, 1 multi, 2 song
        const char* expected;
    };
    for (const Case k : {Case{"CMix", 0, "chan 9 prog 10"}, Case{"CMix", 1, "zone 9 prog 10"},
                         Case{"CMix", 2, "zone 9 prog 10"}, Case{"Szone", 0, "zone 6 prog 10"},
                         Case{"Pad", 0, "pad prog 10"}, Case{"Other", 0, ""}}) {
        SCOPED_TRACE(::testing::Message() << k.kind << " in mode " << k.mode);
        ScopedValue mode(Win_Manage_Module::NQ1_Mode, k.mode);
        Chooser c;
        QString got;
        c.window->ChangeChannelProgram = [&](int64_t ch, int n) {
            got = QStringLiteral("chan %1 prog %2").arg(ch).arg(n);
        };
        c.window->SetZoneProgram = [&](int64_t ch, int n) {
            got = QStringLiteral("zone %1 prog %2").arg(ch).arg(n);
        };
        c.window->SetPadProgram = [&](int n) { got = QStringLiteral("pad prog %1").arg(n); };
        c.window->ShowMe(QString::fromLatin1(k.kind), 9, 0);
        emit c.window->PRGSGrid()->ValueChanged(10, 1);
        EXPECT_EQ(got, QString::fromLatin1(k.expected));
        EXPECT_EQ(c.window->StatPN()->text(), QStringLiteral("ID# 10  Alpha"));
        EXPECT_TRUE(c.window->isVisible()); // a click does not close
    }
}

TEST(ProgSelect, WaysToCloseAndNone) {
    ScopedValue channel(Declaration_Module::CUR_CHANNEL, 2);
    for (const char* kind : {"Szone", "Pad"}) {
        Chooser c;
        c.window->ShowMe(QString::fromLatin1(kind), 0, 5);
        EXPECT_EQ(c.window->ButNONE()->isVisible(), QString::fromLatin1(kind) == QLatin1String("Szone"));
        EXPECT_LE(c.window->width(), ProgSelect::kWidth);
    }
    {
        Chooser c;
        int zone = -1, program = -1;
        c.window->SetZoneProgram = [&](int64_t ch, int n) { zone = int(ch), program = n; };
        c.window->ShowMe(QStringLiteral("Szone"), 0, 5);
        emit c.window->ButNONE()->Click();
        EXPECT_EQ(zone, 2);
        EXPECT_EQ(program, 0);
        EXPECT_EQ(ProgSelect::ifOpen(), nullptr);
    }
    {
        Chooser c;
        c.window->ShowMe(QStringLiteral("Pad"), 0, 0);
        QTest::keyClick(c.window, Qt::Key_Escape);
        EXPECT_EQ(ProgSelect::ifOpen(), nullptr);
    }
    {
        Chooser c;
        c.window->ShowMe(QStringLiteral("Pad"), 0, 0);
        EXPECT_EQ(&ProgSelect::instance(), c.window.data()); // the open one is reused
        emit c.window->ButOK()->Click();
        EXPECT_EQ(ProgSelect::ifOpen(), nullptr);
    }
}

// "By Name" and "By ID" offer the stored programs in the search box; what is
// typed there picks the program for the target. The category panel lists a
// main category in the grid under its name.
TEST(ProgSelect, SearchByNameOrIdAndCategories) {
    Chooser c;
    std::vector<int> picked;
    c.window->SetPadProgram = [&](int n) { picked.push_back(n); };
    c.window->ShowMe(QStringLiteral("Pad"), 0, 0);
    YOXSearchCombo& search = *c.window->SearchB();
    EXPECT_TRUE(search.isHidden());
    EXPECT_EQ(search.geometry(), QRect(526, 90, 183, 20));
    const struct {
        int button;
        QStringList entries;
        const char* typed;
        int program;
        const char* status;
    } cases[] = {
        {3, {"delta", "Alpha", "charlie", "bravo"}, "alp", 10, "ID# 10  Alpha"},
        {4, {"3 delta", "10 Alpha", "4096 charlie", "8191 bravo"}, "4096", 4096, "ID# 4096  charlie"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.button);
        picked.clear();
        emit c.window->BOrg(k.button)->Click();
        ASSERT_TRUE(search.isVisible());
        QStringList entries;
        for (int i = 0; i < search.count(); ++i)
            entries << search.itemText(i);
        EXPECT_EQ(entries, k.entries);
        QTest::keyClicks(&search, QString::fromLatin1(k.typed));
        QTest::keyClick(&search, Qt::Key_Return);
        EXPECT_EQ(picked, std::vector<int>{k.program});
        EXPECT_EQ(c.window->StatPN()->text(), QString::fromLatin1(k.status));
    }
    emit c.window->BBuser()->Click(); // another view hides the box
    EXPECT_TRUE(search.isHidden());
    // So do the pointer entering the grid and a press on the window.
    emit c.window->BOrg(3)->Click();
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(c.window->PRGSGrid(), &enter);
    EXPECT_TRUE(search.isHidden());
    emit c.window->BOrg(4)->Click();
    QTest::mouseClick(c.window, Qt::LeftButton, {}, QPoint(200, 420));
    EXPECT_TRUE(search.isHidden());

    CategoryControl& cats = *c.window->FrameCats();
    EXPECT_EQ(cats.LocationType, 1);
    EXPECT_EQ(cats.geometry(), QRect(334, 156, 316, 168));
    Declaration_Module::NQ1OBJ->Program[10]->ReCatM(4);
    Declaration_Module::NQ1OBJ->Program[8191]->ReCatM(4);
    emit cats.BCat(4)->Click();
    EXPECT_EQ(c.window->PRGSGrid()->ModeX, 1);
    EXPECT_EQ(c.window->PRGSGrid()->Heading, Program_Banks_Module::CategoryPrg_M[4]);
    EXPECT_EQ(c.rows(), (std::vector<int>{10, 8191}));
    emit cats.BCat(1)->Click();
    EXPECT_EQ(c.rows(), std::vector<int>{});
}

TEST(ProgSelect, Gallery) {
    ScopedValue categories{Program_Banks_Module::CategoryPrg_M};
    ScopedValue subCategories{Program_Banks_Module::CategoryPrg_S};
    NQ1_Program_Setup_Module::Category_NQS_Load(); // as at start-up
    Chooser c;
    c.window->ShowMe(QStringLiteral("Szone"), 0, 10);
    emit c.window->PRGSGrid()->ValueChanged(10, 0);
    emit c.window->BOrg(2)->Click();
    emit c.window->BOrg(3)->Click();
    Gallery::Render(*c.window, QStringLiteral("ProgSelect"));
    ExpectNoTextCut(c.window);
    EXPECT_TRUE(c.window->SearchB()->isVisible());
    EXPECT_EQ(c.window->FrameCats()->BCat(4)->Caption, QStringLiteral("ORGAN"));
    EXPECT_EQ(c.window->ButOK()->FontSize, 11);
}

namespace {

class ProgSelectStarted : public StartedProgram::Fixture {
protected:
    std::vector<QWidget*> WindowsToClose() override { return {Prg_LIB::ifExists(), ProgSelect::ifOpen()}; }
};

} // namespace

// The mixer's program button, as the real start-up binds the chooser: a
// choice sets the channel's program in program mode, the zone's otherwise.
TEST_F(ProgSelectStarted, MixerChoiceSetsTheZonesProgramOutsideProgramMode) {
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        ScopedValue editorMode(Win_Manage_Module::NQ1_Mode, mode);
        Chooser c;
        QString got;
        const std::function<void(int64_t, int)> toChannel = [&](int64_t ch, int n) {
            got = QStringLiteral("chan %1 prog %2").arg(ch).arg(n);
        };
        const std::function<void(int64_t, int)> toZone = [&](int64_t zone, int n) {
            got = QStringLiteral("zone %1 prog %2").arg(zone).arg(n);
        };
        Commands::Run(Commands::Names::ProgramChooser, QStringLiteral("CMix"), int64_t(3), toChannel, toZone);
        ProgSelect* chooser = ProgSelect::ifOpen();
        ASSERT_NE(chooser, nullptr);
        emit chooser->PRGSGrid()->ValueChanged(10, 1);
        EXPECT_EQ(got, mode == 0 ? QStringLiteral("chan 3 prog 10") : QStringLiteral("zone 3 prog 10"));
    }
}

// The status line opens as "-" and shows only what was chosen: the callers
// hand no program of their own, so it never reads "ID# 0". A further opening
// while the chooser stays open keeps the last choice; a closed one starts bare.
TEST_F(ProgSelectStarted, StatusLineShowsOnlyWhatWasChosen) {
    Chooser c;
    const std::function<void(int64_t, int)> ignore = [](int64_t, int) {};
    const auto open = [&] {
        Commands::Run(Commands::Names::ProgramChooser, QStringLiteral("CMix"), int64_t(3), ignore, ignore);
        return ProgSelect::ifOpen();
    };
    ProgSelect* chooser = open();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->StatPN()->text(), QStringLiteral("-"));
    emit chooser->PRGSGrid()->ValueChanged(10, 1);
    EXPECT_EQ(chooser->StatPN()->text(), QStringLiteral("ID# 10  Alpha"));
    ASSERT_EQ(open(), chooser);
    EXPECT_EQ(chooser->StatPN()->text(), QStringLiteral("ID# 10  Alpha"));
    chooser->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(ProgSelect::ifOpen(), nullptr);
    chooser = open();
    ASSERT_NE(chooser, nullptr);
    c.window = chooser;
    EXPECT_EQ(chooser->StatPN()->text(), QStringLiteral("-"));
}

// LIBRARIAN shows the program librarian, as the real start-up binds it; the
// chooser stays open beside it.
TEST_F(ProgSelectStarted, LibrarianButtonShowsTheLibrarian) {
    Chooser c;
    c.window->ShowMe(QStringLiteral("Pad"), 0, 0);
    ASSERT_EQ(Prg_LIB::ifExists(), nullptr);
    const QPoint middle(c.window->BLib()->width() / 2, c.window->BLib()->height() / 2);
    QTest::mousePress(c.window->BLib(), Qt::LeftButton, {}, middle);
    QTest::mouseRelease(c.window->BLib(), Qt::LeftButton, {}, middle);
    ASSERT_NE(Prg_LIB::ifExists(), nullptr);
    EXPECT_TRUE(Prg_LIB::ifExists()->isVisible());
    EXPECT_TRUE(c.window && c.window->isVisible());
}
