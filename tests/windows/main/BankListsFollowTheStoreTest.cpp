// The main window's program and multi lists after the real start-up, against
// a fake instrument that answers the object protocol: what arrives, is
// deleted or is loaded shows at once, in the view the user chose, and the
// view comes back after a restart.
#include "app/App.h"
#include "state/Declaration_Module.h"
#include "state/MacModule.h"
#include "state/Migration_Module.h"
#include "state/Win_Manage_Module.h"
#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "windows/frame/RenWin.h"
#include "midi/M_REC.h"
#include "midi/MIDI_Module.h"
#include "model/ModelNotifications.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramClass.h"
#include "platform/WritesBeside.h"
#include "platform/CommandNames.h"
#include "support/CanvasEvents.h"
#include "support/GridEvents.h"
#include "support/MidiRig.h"
#include "support/ObjectSynth.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "ui/widgets/Global_Module.h"
#include "support/StartedProgram.h"
#include "support/WaitFor.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/grids/VtxPrgGridControl.h"
#include "windows/main/BankCont.h"
#include "windows/main/BankFixture.h"
#include "windows/main/FrameViewPrgControl.h"
#include "windows/frame/YOXSearchCombo.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/canvas/LCDClass.h"
#include "windows/main/VMAIN.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

namespace D = Declaration_Module;
namespace N = Commands::Names;
namespace W = Win_Manage_Module;

std::vector<int> listed(const VtxPrgGridControl& grid) {
    std::vector<int> numbers;
    for (int r = 0; r < grid.getRows(); ++r)
        numbers.push_back(grid.valueOf(r));
    return numbers;
}

std::vector<int> listed(const VtxGridControl& grid) {
    if (grid.ModeX == 0)
        return {-1}; // every place
    return std::vector<int>(grid.UAU.begin(), grid.UAU.begin() + std::min<int>(grid.getRows(), grid.UAU.size()));
}

class BankListsFollowTheStore : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(NQ1_File_Module::WorkingCopyFolder()).removeRecursively();
        MIDI_Module::MIDI_IN_STRING = QStringLiteral(":NQ2 SE");
        MIDI_Module::MIDI_OUT_STRING = QStringLiteral(":NQ2 SE");
        MIDI_Module::ReadWriteMIDI("W");
        MIDI_Module::MIDI_IN_STRING.clear();
        MIDI_Module::MIDI_OUT_STRING.clear();
        W::Pref_StartUp[3] = W::Pref_StartUp[4] = 0; // as on a first start
    }
    void TearDown() override {
        m_timers.clear();
        StartedProgram::Close();
        NQ1_File_Module::ForgetLoad();
        QDir(NQ1_File_Module::WorkingCopyFolder()).removeRecursively();
    }

    // The real start-up over a store holding what put() gives, then the main window.
    void start(const std::function<void()>& put = {}) {
        App::Open_Editor();
        ASSERT_TRUE(App::StartupFailures.isEmpty()) << App::StartupFailures.join(", ").toStdString();
        if (put)
            put();
        App::OpenMainWindow();
        bank = VMAIN::instance().BankCnt();
        ASSERT_NE(bank, nullptr);
    }
    // The choices the preferences keep are on disk first: written as they are made.
    void restart(const std::function<void()>& put = {}) {
        ASSERT_TRUE(TestSupport::WaitFor([] {
            return !App::SettingsWritePending() &&
                   !Platform::WritesBeside::Handed(Migration_Module::app_Pref_Path() + MacModule::INI_FILE);
        }));
        StartedProgram::Close();
        start(put);
    }
    static void putProgram(int number, const QByteArray& name) {
        D::NQ1OBJ->Program[size_t(number)]->DATA = BankFixture::ProgramImage(name, 1);
    }
    static void putMulti(int number, const QByteArray& name) {
        D::NQ1OBJ->Multi[size_t(number)]->DATA = BankFixture::MultiImage(name);
    }

    // MIDI > Receive Data of a kind over the range, the dialog's Start pressed.
    template <class Sig> void receive(Commands::Name<Sig> command, int from, int to) {
        // Nothing is asked of an instrument that has not said who it is.
        ASSERT_TRUE(MidiRig::waitFor([] { return Global_Module::offline; })) << "the instrument answered";
        auto timer = std::make_unique<QTimer>();
        QTimer* t = timer.get();
        t->setInterval(2);
        QObject::connect(t, &QTimer::timeout, [t, from, to] {
            M_REC* w = M_REC::ifOpen();
            if (!w || !w->isVisible())
                return;
            w->E_From->setText(QString::number(from));
            w->E_To->setText(QString::number(to));
            QTest::mouseClick(w->StartCom, Qt::LeftButton);
            t->stop();
        });
        t->start();
        m_timers.push_back(std::move(timer));
        ASSERT_TRUE(Commands::Call(command).value_or(false));
    }
    std::vector<int> programs() const { return listed(*bank->PRGGrid); }
    std::vector<int> multis() const { return listed(*bank->SpGrid); }

    MidiRig rig;
    std::unique_ptr<MidiClient> device = rig.loop.createClient("device");
    ObjectSynth synth{*device};
    RecordingPrompt user;
    BankCont* bank = nullptr;
    std::vector<std::unique_ptr<QTimer>> m_timers;
    // A choice kept in the preferences is written as it is made.
    ScopedValue<int> soon{App::SettingsWriteDelayMs, 0};
    ScopedValue<std::array<int, 11>> startUp{W::Pref_StartUp};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
    // A finished scan closes its dialog at once.
    ScopedValue<int> closing{M_REC::CloseMs, 1};
};

TEST_F(BankListsFollowTheStore, ReceivedAndDeletedObjectsShowAtOnceInTheViewShown) {
    start(); // a first start: nothing stored yet
    EXPECT_EQ(programs(), std::vector<int>{});
    EXPECT_EQ(multis(), std::vector<int>{});

    synth.objects.Put(138, 4100, "Lead", QByteArray(700, 'l'));
    synth.objects.Put(138, 4102, "Pad", QByteArray(700, 'p'));
    synth.objects.Put(155, 4097, "Live Set", QByteArray(200, 'm'));
    receive(N::ReceiveProgramBank, 4100, 4102);
    ASSERT_TRUE(TestSupport::WaitFor([&] {
        return programs() == std::vector<int>{4100, 4102};
    })) << "received programs are listed without a click; listed: "
        << ::testing::PrintToString(programs());
    receive(N::ReceiveSetupBank, 4097, 4097);
    ASSERT_TRUE(TestSupport::WaitFor([&] { return multis() == std::vector<int>{4097}; }))
        << ::testing::PrintToString(multis());

    // A deleted program leaves the list, after the user said yes.
    user.answer = true;
    Commands::Run(N::DeleteStoredObject, nullptr, 138, int64_t(4100));
    ASSERT_TRUE(TestSupport::WaitFor([&] { return programs() == std::vector<int>{4102}; }))
        << ::testing::PrintToString(programs());

    // The USER view stays the USER view while a data file brings a factory program.
    emit bank->FrameView_prg->ViewChosen(FrameViewPrgControl::ViewCode::User);
    putProgram(5, "Tonewheel");
    putProgram(4200, "Analog Pad");
    emit ModelNotifications::instance().storedObjectChanged(138, -1);
    ASSERT_TRUE(TestSupport::WaitFor([&] {
        return programs() == std::vector<int>{4102, 4200};
    })) << ::testing::PrintToString(programs());
}

TEST_F(BankListsFollowTheStore, AFirstStartShowsTheUserViewWhenOnlyUserObjectsAreThereAndRestartsKeepTheChoice) {
    start([] {
        putProgram(4096, "Warm Pad");
        putProgram(4300, "Bass Line");
        putMulti(4200, "Band");
    });
    // A factory object arriving now shows it was the USER view, not every stored one.
    putProgram(7, "Brass");
    putMulti(2, "Strings");
    emit ModelNotifications::instance().storedObjectChanged(138, -1);
    emit ModelNotifications::instance().storedObjectChanged(155, -1);
    ASSERT_TRUE(TestSupport::WaitFor([&] {
        return programs() == std::vector<int>{4096, 4300};
    })) << ::testing::PrintToString(programs());
    EXPECT_EQ(multis(), std::vector<int>{4200});

    const struct {
        std::function<void(BankCont&)> choose;
        std::vector<int> programs;
        std::vector<int> multis;
        const char* what;
    } cases[] = {
        {[](BankCont& b) { b.BOrgClick_prg(2); }, {7, 4096, 4300}, {4200}, "Found"},
        {[](BankCont& b) { b.BOrgClick_prg(1); }, {4300, 7, 4096}, {4200}, "A...Z of every stored program"},
        {[](BankCont& b) { b.ShowCategory(1); }, {7, 4096, 4300}, {4200}, "a category"},
        {[](BankCont& b) {
             b.Org_User_Prg();
             b.BOrgClick_mlt(1);
         },
         {4096, 4300},
         {4200, 2},
         "USER, multis A...Z"},
        {[](BankCont& b) { b.BOrgClick_mlt(2); }, {4096, 4300}, {2, 4200}, "multis Found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.choose(*bank);
        restart([] {
            putProgram(4096, "Warm Pad");
            putProgram(4300, "Bass Line");
            putProgram(7, "Brass");
            putMulti(4200, "Band");
            putMulti(2, "Strings");
        });
        EXPECT_EQ(programs(), c.programs);
        EXPECT_EQ(multis(), c.multis);
    }
}

// A program pasted into a user slot joins the A...Z list at its place by
// name, and a rename moves it there, without a click.
TEST_F(BankListsFollowTheStore, PastedAndRenamedProgramsTakeTheirPlaceInTheSortedListAtOnce) {
    ScopedValue<int> mode{W::NQ1_Mode, 0};
    ScopedValue<int> front{W::FRMcur, 1};
    ScopedValue<int> channel{D::CUR_CHANNEL, 0};
    ScopedValue<std::array<int, 17>> current{D::CUR_Prg};
    start([] {
        putProgram(4096, "Warm Pad");
        putProgram(4300, "Bass Line");
    });
    bank->BOrgClick_prg(1); // A...Z
    ASSERT_EQ(programs(), (std::vector<int>{4300, 4096}));

    // Edit > Copy reads the program from the instrument; Edit > Paste into an empty user slot.
    synth.objects.Put(138, 12, "Choir", QByteArray(700, 'c'));
    D::CUR_Prg[0] = 12;
    App::EditCopy();
    ASSERT_TRUE(TestSupport::WaitFor(
        [] { return Commands::Call(N::CopyBuffer, 'P').value_or(QByteArray()).startsWith("Choir"); }));
    D::CUR_Prg[0] = 4500;
    App::EditPaste();
    ASSERT_TRUE(TestSupport::WaitFor([&] {
        return programs() == std::vector<int>{4300, 4500, 4096};
    })) << ::testing::PrintToString(programs());

    // The display's rename pop-up.
    D::CUR_Prg[0] = 4300;
    bank->ShowCurrentProgram();
    CanvasEvents::click(*bank->LCD_prg, 20, 30);
    RenWin& pop = RenWin::instance();
    ASSERT_TRUE(pop.isVisible());
    pop.RenText->selectAll();
    QTest::keyClicks(pop.RenText, QStringLiteral("Zither"));
    user.answer = true;
    QTest::keyClick(pop.RenText, Qt::Key_Return);
    ASSERT_TRUE(TestSupport::WaitFor([&] {
        return programs() == std::vector<int>{4500, 4096, 4300};
    })) << ::testing::PrintToString(programs());
}

} // namespace

// "By ID" and "By Name" pick the program found and select its row, but the
// program list keeps its scroll place, the found row below it or not.
TEST_F(BankListsFollowTheStore, AProgramFoundBySearchIsSelectedWithoutScrollingTheList) {
    start([] {
        putProgram(4100, "Lead");
        putProgram(7000, "Far Pad");
    });
    VtxPrgGridControl& grid = *bank->PRGGrid;
    FrameViewPrgControl& bar = *bank->FrameView_prg;
    YOXSearchCombo& box = *bar.SearchBox_prg;
    CanvasEvents::click(*bar.ButSEARCHID, 5, 5);
    ASSERT_EQ(grid.getRows(), 8191);
    ASSERT_TRUE(box.isVisibleTo(&bar));
    const int top = grid.IndexTop;
    for (const auto& [typed, number] : {std::pair{"4100", 4100}, std::pair{"7000", 7000}}) {
        SCOPED_TRACE(typed);
        box.setEditText(QString::fromLatin1(typed));
        GridEvents::key(box, Qt::Key_Return, Qt::NoModifier);
        EXPECT_EQ(grid.GetValue(), number);
        EXPECT_EQ(D::CUR_Prg[size_t(D::CUR_CHANNEL)], number) << "the program was picked";
        EXPECT_EQ(grid.IndexTop, top) << "the list did not scroll";
    }
    CanvasEvents::click(*bar.ButSEARCH, 5, 5);
    box.setEditText(QStringLiteral("Far"));
    GridEvents::key(box, Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(grid.GetValue(), 7000);
    EXPECT_EQ(grid.IndexTop, top);
}
