// The librarian window against the fake instrument: a program fetched from an
// edit buffer goes into the library, comes back out byte for byte into
// another edit buffer, and moves between bank and library keep the rules.
#include "librarian/library/window/Prg_LIB.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/values/RenameContainer.h"
#include "librarian/library/Lib_Prg_Module.h"
#include "platform/WritesBeside.h"
#include "midi/M_REC_SM.h"
#include "midi/SpoolClass.h"
#include "midi/Write_Module.h"
#include "model/ModelNotifications.h"
#include "model/NQ1ProgClass.h"
#include "model/NQ1_Program_Setup_Module.h"
#include "model/Program_Banks_Module.h"
#include "platform/CommandNames.h"
#include "ui/widgets/popups/MenuTree.h"
#include "platform/FileChooser.h"
#include "files/QRT_FileM_Module.h"
#include "support/DumpInstrument.h"
#include "support/FakeTransferWindow.h"
#include "support/InstrumentRig.h"
#include "support/ProgramFixtures.h"
#include "support/ProgramLibraryState.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedCommand.h"
#include "support/ScopedValue.h"
#include "support/TestClock.h"
#include "support/TextFits.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/values/Button_Class.h"

#include <QApplication>
#include <QFile>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace D = Declaration_Module;
namespace L = Lib_Prg_Module;
using K = DumpInstrument;

class Librarian : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto& p : Program_Banks_Module::NQ1EDIT)
            p = std::make_shared<NQ1ProgClass>();
        for (int c = 0; c < 17; ++c)
            Program_Banks_Module::NQ1EDIT[size_t(c)]->SetChannel(c);
        SpoolClass::SmallWindow = [this] { return &window; };
        ProgramLibraryState::Reset();
    }
    void TearDown() override {
        if (Prg_LIB* w = Prg_LIB::ifExists())
            delete w;
        if (M_REC_SM* w = M_REC_SM::ifExists())
            delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SpoolClass::SmallWindow = nullptr;
        ProgramLibraryState::Reset();
    }
    NQ1Class& store() { return *D::NQ1OBJ; }
    // The category that holds one program after a fetch, -1 when none does.
    static int categoryHoldingOne() {
        int found = -1;
        for (int c = 0; c < L::kCategories; ++c)
            if (L::Size(c) == 1)
                found = c;
        return found;
    }

    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    ScopedValue<int> current{D::CUR_CHANNEL, 0};
    TestSupport::TestClock clock;
    InstrumentRig rig;
    ScopedValue<bool> connected{Global_Module::offline, true}; // the instrument said who it is
    DumpInstrument& synth = rig.AnswerDumps();
    FakeTransferWindow window;
    RecordingPrompt user;
};

} // namespace

TEST_F(Librarian, AnEditProgramGoesIntoTheLibraryAndBackOutByteForByte) {
    const ProgramFixtures::ProgramParts parts = ProgramFixtures::LayerProgram(3);
    ProgramFixtures::Hold(synth, 0, 3, parts);
    ASSERT_TRUE(Prg_LIB::AddCurrentProgram(3));
    ASSERT_TRUE(InstrumentRig::WaitFor([] { return M_REC_SM::ifExists() == nullptr; })) << "the fetch ends";
    ASSERT_TRUE(user.messages.isEmpty()) << user.messages.join("; ").toStdString();
    const int found = categoryHoldingOne();
    ASSERT_GE(found, 0);
    const ObjProgramClass& entry = L::LIB_PRG[size_t(found)][0];
    EXPECT_EQ(entry.Name(), parts.name);
    EXPECT_EQ(entry.FUN_Layer_Count(), 3);
    // The fetch asks for the control map too: the entry carries the instrument's.
    EXPECT_EQ(entry.GET_VPS(), parts.controlMap);
    EXPECT_TRUE(L::LIB_PRG_On);

    // The SEND cell of its row plays it in the current channel's edit buffer.
    D::CUR_CHANNEL = 5;
    Prg_LIB& w = Prg_LIB::instance();
    w.Libra_DisplayCat(found);
    ASSERT_EQ(w.LIBGrid()->getRows(), 1);
    emit w.LIBGrid()->ValueChanged(1, 1); // the name cell only selects
    EXPECT_FALSE(synth.part(K::Key(0, 2, 5, 0, 0)).has_value());
    emit w.LIBGrid()->ValueChanged(1, 2);
    ASSERT_TRUE(InstrumentRig::WaitFor([&] { return synth.part(K::Key(0, 2, 5, 0, 0)).has_value(); }));
    // A stored image carries its version stamp over the common's first five bytes.
    MemoryBlock stamped = parts.common;
    for (int i = 0; i < 5; ++i)
        stamped.setByte(i, QByteArray("NQ1\x03\x03", 5)[i]);
    ProgramFixtures::ProgramParts expected = ProgramFixtures::LayerProgram(3);
    expected.common = stamped;
    EXPECT_EQ(synth.part(K::Key(0, 2, 5, 0, 0)), expected.commonPart());
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(synth.part(K::Key(0, 2, 5, 1, n)), parts.layerPart(size_t(n))) << "layer " << n;
    EXPECT_EQ(synth.part(K::Key(0, 2, 5, 4, 0)), parts.infoPart());
    EXPECT_EQ(synth.part(K::Key(0, 2, 5, 5, 0)), parts.controlMapPart());
}

// "Add Current Program" fetches without blocking: the click returns at once,
// with no modal window up and nothing added yet; the librarian still takes a
// bank choice while the program comes, and the program then lands in its own
// category.
TEST_F(Librarian, AddCurrentProgramFetchesWhileTheLibrarianStaysInUse) {
    ProgramFixtures::ProgramParts parts = ProgramFixtures::LayerProgram(2);
    ProgramFixtures::Hold(synth, 0, 4, parts);
    D::CUR_CHANNEL = 4;
    Prg_LIB& w = Prg_LIB::instance();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const int shownCategory = L::Cur_LPrgCat;
    QTest::mouseClick(w.AddCur(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no modal window waits for the program";
    ASSERT_NE(M_REC_SM::ifExists(), nullptr) << "the fetch window shows its progress";
    EXPECT_TRUE(M_REC_SM::ifExists()->isVisible());
    for (int c = 0; c < L::kCategories; ++c)
        EXPECT_EQ(L::Size(c), 0) << "nothing is added before the program has arrived";
    ASSERT_TRUE(InstrumentRig::WaitFor([] { return M_REC_SM::ifExists() == nullptr; })) << "the fetch ends";
    ASSERT_TRUE(user.messages.isEmpty()) << user.messages.join("; ").toStdString();
    const int found = categoryHoldingOne();
    ASSERT_GE(found, 0) << "the program fetched from channel 5 is in the library";
    EXPECT_EQ(L::LIB_PRG[size_t(found)][0].Name(), parts.name);
    EXPECT_EQ(L::Cur_LPrgCat, shownCategory) << "the category shown does not change";
}

TEST_F(Librarian, BankProgramsGoToTheirCategoriesAndLibraryProgramsOnlyToUserSlots) {
    ObjProgramClass p;
    p.DATA = ObjProgramClass::DefaultImage();
    p.ReName("Bank One");
    p.ReCatM(4);
    store().Program[4100]->CopyFrom(p.DATA);
    p.ReName("Bank Two");
    p.ReCatM(99); // a stray category goes to the first
    store().Program[4101]->CopyFrom(p.DATA);

    Prg_LIB& w = Prg_LIB::instance();
    w.Bank_DisplayAllx(1);
    EXPECT_EQ(w.PRGGrid()->getRows(), 4096);
    EXPECT_EQ(w.PRGGrid()->GetCaption(4100, 1), "Bank One");
    w.PRGGrid()->SetValue(4100, false);
    w.Move_BankToLib();
    w.Move_BankToLib(); // a second time adds nothing
    w.PRGGrid()->SetValue(4101, false);
    w.Move_BankToLib();
    EXPECT_EQ(L::Size(4), 1);
    EXPECT_EQ(L::Size(0), 1);
    EXPECT_EQ(w.CatNu(4)->text(), "(1)");
    // Moved into another category, a bank program goes in each time it is moved.
    w.PRGGrid()->SetValue(4100, false);
    w.Move_BankToCat(7);
    w.Move_BankToCat(7);
    EXPECT_EQ(L::Size(7), 2);
    EXPECT_EQ(w.CatNu(7)->text(), "(2)");
    EXPECT_EQ(L::LIB_PRG[7][1].CatM(), 7);

    // Into the ROM bank: refused, nothing asked, nothing sent.
    w.Libra_DisplayCat(4);
    w.LIBGrid()->SetValue(1, false);
    w.Bank_DisplayAllx(0);
    w.PRGGrid()->SetValue(200, false);
    const size_t before = synth.received().size();
    EXPECT_FALSE(w.Move_LibToBank());
    EXPECT_EQ(user.messages, QStringList({"Writing to ROM BANK is disabeld."}));
    EXPECT_TRUE(user.questions.isEmpty());
    EXPECT_EQ(synth.received().size(), before);

    // Into an occupied user slot: asked; Cancel leaves bank and instrument alike.
    w.Bank_DisplayAllx(1);
    w.PRGGrid()->SetValue(4101, false);
    Prg_LIB::Answer answer = Prg_LIB::Answer::Cancel;
    user.threeWayFor = [&](const QString& q) {
        user.questions << q;
        return answer;
    };
    std::vector<int> changed;
    QObject follower;
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::storedObjectChanged, &follower,
                     [&](int type, int number) {
                         if (type == ObjProgramClass::kObjectType)
                             changed.push_back(number);
                     });
    EXPECT_FALSE(w.Move_LibToBank());
    EXPECT_EQ(store().Program[4101]->Name(), "Bank Two");
    EXPECT_EQ(synth.received().size(), before);
    EXPECT_TRUE(changed.empty());
    ASSERT_EQ(user.questions.size(), 1);
    EXPECT_EQ(user.questions[0], "Write/Replace Program:  Bank Two  in the Bank?");

    // No replaces the bank program on the computer side and sends nothing.
    answer = Prg_LIB::Answer::No;
    EXPECT_TRUE(w.Move_LibToBank());
    EXPECT_EQ(store().Program[4101]->Name(), "Bank One");
    EXPECT_EQ(store().Program[4101]->DATA, L::LIB_PRG[4][0].DATA);
    EXPECT_EQ(synth.received().size(), before);
    EXPECT_EQ(rig.Objects().Find(138, 4101), nullptr);
    EXPECT_EQ(changed, std::vector<int>{4101}) << "the bank's views and its working copy follow";
    EXPECT_EQ(w.PRGGrid()->GetCaption(4101, 1), "Bank One");

    // Yes writes it there through the instrument.
    p.ReName("Bank Two");
    store().Program[4101]->CopyFrom(p.DATA);
    answer = Prg_LIB::Answer::Yes;
    EXPECT_TRUE(w.Move_LibToBank());
    EXPECT_EQ(store().Program[4101]->Name(), "Bank One");
    EXPECT_NE(rig.Objects().Find(138, 4101), nullptr);
}

TEST_F(Librarian, DeleteTakesEverySelectedRowAndMovesKeepOrder) {
    for (const char* name : {"A", "B", "C", "D"}) {
        ObjProgramClass p;
        p.DATA = ObjProgramClass::DefaultImage();
        p.ReName(name);
        L::Libra_Program_AddItem(p, 2);
    }
    Prg_LIB& w = Prg_LIB::instance();
    w.Libra_DisplayCat(2);
    w.LIBGrid()->SetValue(2, false);
    w.LIBGrid()->RowSel = 2; // rows 2 and 3 (B, C)
    ASSERT_EQ(w.LIBGrid()->Selected(), (std::vector<int>{2, 3}));
    w.Move_LibToCat(6);
    ASSERT_EQ(L::Size(6), 2);
    EXPECT_EQ(L::LIB_PRG[6][0].Name(), "B");
    EXPECT_EQ(L::LIB_PRG[6][1].Name(), "C");
    EXPECT_EQ(L::LIB_PRG[6][1].CatM(), 6);
    ASSERT_EQ(L::Size(2), 2);
    w.LIBGrid()->SetValue(1, false);
    w.LIBGrid()->RowSel = 1;
    w.Delete_Lib();
    ASSERT_EQ(L::Size(2), 0);
    EXPECT_EQ(w.CatNu(2)->text(), "-");
    w.Delete_Lib(); // nothing selected: nothing happens
    EXPECT_EQ(L::Size(6), 2);
}

TEST_F(Librarian, TheMainWindowsCommandOpensItAndTheStoredAddUsesTheProgramsCategory) {
    ObjProgramClass p;
    p.DATA = ObjProgramClass::DefaultImage();
    p.ReName("Stored");
    p.ReCatM(3);
    store().Program[4200]->CopyFrom(p.DATA);
    QObject owner;
    Prg_LIB::StartUp(&owner);
    Commands::Run(Commands::Names::ProgramAddStoredToLibrary, int64_t(4200));
    EXPECT_EQ(L::Size(3), 1);
    Commands::Run(Commands::Names::MainLibrarian);
    ASSERT_NE(Prg_LIB::ifExists(), nullptr);
    EXPECT_TRUE(Prg_LIB::ifExists()->isVisible());
    EXPECT_EQ(Prg_LIB::ifExists()->windowTitle(), "NQ2 SE Programs Manager");
    EXPECT_EQ(L::Win_Lib, 1);
    EXPECT_EQ(Prg_LIB::ifExists()->CatNu(3)->text(), "(1)");
}

namespace {

// Answers each file dialog with the next path (empty: cancelled).
class ScriptedChooser : public Platform::FileChooser {
public:
    QStringList paths;
    QString choosePath(Platform::FileChoice, const QString&, const QString&, const QString&,
                       const QString&) override {
        return paths.isEmpty() ? QString() : paths.takeFirst();
    }
};

} // namespace

TEST_F(Librarian, NewLibraryKeepsWhatACancelledSaveWouldLoseAndDocumentsDoNotDouble) {
    for (const char* name : {"One", "Two"}) {
        ObjProgramClass p;
        p.DATA = ObjProgramClass::DefaultImage();
        p.ReName(name);
        L::Libra_Program_AddItem(p, 1);
    }
    QTemporaryDir dir;
    const QString doc = dir.filePath("mine.nq2se_prl");
    ScriptedChooser chooser;
    Platform::ScopedFileChooser chooserBinding(&chooser);
    Prg_LIB::Answer answer = Prg_LIB::Answer::Yes;
    user.threeWayFor = [&](const QString& q) {
        user.questions << q;
        return answer;
    };
    Prg_LIB& w = Prg_LIB::instance();

    emit w.Libbut(0)->Click(); // Yes, then the save dialog cancelled
    EXPECT_EQ(user.questions, QStringList({"Save changes to the library?"}));
    EXPECT_EQ(L::Size(1), 2);
    answer = Prg_LIB::Answer::Cancel;
    emit w.Libbut(0)->Click();
    EXPECT_EQ(L::Size(1), 2);

    chooser.paths = {doc};
    emit w.Libbut(2)->Click();
    ASSERT_TRUE(QFile::exists(doc));
    chooser.paths = {doc};
    emit w.Libbut(1)->Click(); // the same programs again: not doubled
    EXPECT_EQ(L::Size(1), 2);

    // A new library is in use: the old default file is not read back into it.
    {
        QFile f(L::DefaultPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(L::F_Collect_Library_Program());
    }
    answer = Prg_LIB::Answer::No;
    emit w.Libbut(0)->Click();
    EXPECT_EQ(L::Size(1), 0);
    EXPECT_EQ(w.CatNu(1)->text(), "-");
    L::EnsureLoaded();
    EXPECT_EQ(L::Size(1), 0);
    ASSERT_TRUE(L::SaveDefault(true)); // shut-down keeps the choice
    ASSERT_TRUE(Platform::WritesBeside::Wait(10000));
    EXPECT_EQ(QRT_FileM_Module::Load_File(L::DefaultPath()), QByteArray());

    chooser.paths = {doc};
    emit w.Libbut(1)->Click();
    EXPECT_EQ(L::Size(1), 2);
    user.messages.clear();
    L::Clear();
    emit w.Libbut(2)->Click();
    EXPECT_EQ(user.messages, QStringList({"Nothing in the Library!"}));
}

// The window goes while the file dialog of New (after Yes) or of Load is up:
// what the button does next reaches nothing of it.
TEST_F(Librarian, NewAndLoadReachNothingOfTheWindowThatWentUnderTheirFileDialog) {
    ObjProgramClass p;
    p.DATA = ObjProgramClass::DefaultImage();
    p.ReName("One");
    L::Libra_Program_AddItem(p, 1);
    QTemporaryDir dir;
    const QString doc = dir.filePath("mine.nq2se_prl");
    user.threeWay = Prg_LIB::Answer::Yes;
    struct ClosingChooser : Platform::FileChooser {
        QString path;
        QString choosePath(Platform::FileChoice, const QString&, const QString&, const QString&,
                           const QString&) override {
            delete Prg_LIB::ifExists();
            return path;
        }
    } chooser;
    chooser.path = doc;
    Platform::ScopedFileChooser chooserBinding(&chooser);
    for (const int button : {2, 0, 1}) { // Save writes the document Load reads
        SCOPED_TRACE(button);
        QPointer<Prg_LIB> w = &Prg_LIB::instance();
        emit w->Libbut(button)->Click();
        EXPECT_TRUE(w.isNull());
    }
    EXPECT_EQ(L::Size(1), 1) << "the loaded library holds the saved program";
}

// The bank heading's menu closes the window and a bank is chosen: nothing
// reaches the window that went.
TEST_F(Librarian, ABankChosenAfterTheWindowWentUnderTheHeadingMenuReachesNothing) {
    QPointer<Prg_LIB> w = &Prg_LIB::instance();
    ScopedValue runner(MenuTree::Runner, [&w](const MenuTree& tree, QPoint) -> std::optional<int> {
        delete w.data();
        return tree.tags().back();
    });
    emit w->PRGGrid()->PopHeader(0);
    EXPECT_TRUE(w.isNull());
}

// A double click opens the rename panel over the window: the library entry
// takes the typed name, a factory program of the bank is refused before the
// panel opens.
TEST_F(Librarian, DoubleClicksRenameTheLibraryEntryAndRefuseFactoryPrograms) {
    ObjProgramClass p;
    p.DATA = ObjProgramClass::DefaultImage();
    p.ReName("Old Name");
    L::Libra_Program_AddItem(p, 0);
    store().Program[12]->CopyFrom(p.DATA);
    Prg_LIB& w = Prg_LIB::instance();
    w.LIBGrid()->SetValue(1, false);
    emit w.LIBGrid()->Double_Click();
    RenameContainer& panel = *w.RenameCon();
    ASSERT_TRUE(panel.isVisibleTo(&w));
    EXPECT_EQ(panel.TypeX, "Lib");
    EXPECT_EQ(panel.PatchNum, 0) << "the entry's position in the category";
    EXPECT_EQ(panel.EditF()->text(), "Old Name");
    panel.EditF()->setText("New Name");
    QTest::keyClick(panel.EditF(), Qt::Key_Return);
    EXPECT_FALSE(panel.isVisibleTo(&w));
    EXPECT_EQ(L::LIB_PRG[0][0].Name(), "New Name");
    EXPECT_EQ(w.LIBGrid()->GetCaption(1, 1), "New Name");

    w.Bank_DisplayAllx(0);
    w.PRGGrid()->SetValue(12, false);
    emit w.PRGGrid()->Double_Click();
    EXPECT_FALSE(panel.isVisibleTo(&w));
    EXPECT_EQ(store().Program[12]->Name(), "Old Name");
    EXPECT_FALSE(user.messages.isEmpty());
}

// What a drag out of the bank list carries, dropped on a category's name,
// copies the selected bank programs into that category.
// A drop on a category label does nothing while the library list shows no
// rows; beside a filled list bank programs are copied into that category.
TEST_F(Librarian, ABankDragDroppedOnACategoryCopiesIntoIt) {
    ObjProgramClass p;
    p.DATA = ObjProgramClass::DefaultImage();
    p.ReName("Dragged");
    p.ReCatM(1);
    store().Program[4100]->CopyFrom(p.DATA);
    Prg_LIB& w = Prg_LIB::instance();
    w.Bank_DisplayAllx(1);
    w.PRGGrid()->SetValue(4100, false);
    EXPECT_EQ(w.PRGGrid()->GetDragType(), Prg_LIB::kBankPayload);
    w.show();
    const auto drop = [](QWidget* on, const char* payload) {
        QMimeData data;
        data.setData(QLatin1String(VtxGridControl::kDragType), QByteArray(payload));
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(on, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(on, &event);
    };
    w.Libra_DisplayCat(2);
    ASSERT_EQ(w.LIBGrid()->getRows(), 0);
    for (QWidget* label : {static_cast<QWidget*>(w.CatN(8)), static_cast<QWidget*>(w.CatNu(8))})
        for (const char* payload : {Prg_LIB::kBankPayload, Prg_LIB::kLibPayload})
            drop(label, payload);
    EXPECT_EQ(L::Size(8), 0) << "the current category is empty: the drop does nothing";
    EXPECT_EQ(w.CatNu(8)->text(), "-");

    ObjProgramClass shown = p;
    shown.ReName("Shown");
    L::Libra_Program_AddItem(shown, 2);
    w.Libra_DisplayCat(2);
    ASSERT_EQ(w.LIBGrid()->getRows(), 1);
    drop(w.CatN(8), Prg_LIB::kBankPayload);
    ASSERT_EQ(L::Size(8), 1);
    EXPECT_EQ(L::LIB_PRG[8][0].Name(), "Dragged");
    EXPECT_EQ(L::LIB_PRG[8][0].CatM(), 8);
    EXPECT_EQ(w.CatNu(8)->text(), "(1)");
}

TEST_F(Librarian, EscapeAndCtrlWCloseItWhicheverListHasTheFocusAndLettersPlayNotes) {
    QStringList played;
    ScopedCommand play(Commands::Names::PianoPlayKey, [&](const QString& k) { played << k; });
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{"Escape", Qt::Key_Escape, Qt::NoModifier}, {"Ctrl+W", Qt::Key_W, Qt::ControlModifier}};
    for (const auto& k : keys)
        for (bool library : {false, true}) {
            SCOPED_TRACE(std::string(k.name) + (library ? " in the library" : " in the bank"));
            Prg_LIB& w = Prg_LIB::instance();
            w.show();
            VtxGridControl* list = library ? w.LIBGrid() : w.PRGGrid();
            QTest::keyClick(list, Qt::Key_Z);
            EXPECT_TRUE(w.isVisible()) << "a letter leaves it open";
            EXPECT_EQ(played.join(","), "z");
            played.clear();
            QTest::keyClick(list, k.key, k.modifiers);
            EXPECT_FALSE(w.isVisible());
            EXPECT_EQ(L::Win_Lib, 0);
            EXPECT_TRUE(played.isEmpty()) << "closing plays nothing";
        }
}

TEST_F(Librarian, EveryCategoryNameIsWholeWhenItIsTheOneShown) {
    ScopedValue categories{Program_Banks_Module::CategoryPrg_M};
    NQ1_Program_Setup_Module::Category_NQS_Load();
    Prg_LIB& w = Prg_LIB::instance();
    w.show();
    for (int i = 0; i < L::kCategories; ++i) {
        SCOPED_TRACE(w.CatN(i)->text().toStdString());
        w.Libra_DisplayCat(i);
        EXPECT_GE(w.CatN(i)->width(), w.CatN(i)->sizeHint().width());
        EXPECT_LE(w.CatN(i)->geometry().right(), w.CatNu(i)->x()) << "the name stays left of its count";
    }
}

TEST_F(Librarian, TheLongestCategoryNameAndAFullProgramNameAreWholeInTheBankList) {
    ScopedValue categories{Program_Banks_Module::CategoryPrg_M};
    NQ1_Program_Setup_Module::Category_NQS_Load();
    ObjProgramClass p;
    p.DATA = ObjProgramClass::DefaultImage();
    p.ReName("Concert Grand Pn");
    p.ReCatM(8);
    store().Program[1]->CopyFrom(p.DATA);
    p.ReCatM(5);
    store().Program[2]->CopyFrom(p.DATA);
    Prg_LIB& w = Prg_LIB::instance();
    w.show();
    ASSERT_EQ(w.PRGGrid()->GetCaption(1, 2), "GUITAR / BASS");
    ExpectGridCaptionsWhole(*w.PRGGrid(), {1, 2});
}
