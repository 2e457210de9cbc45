// The librarian's menu bar, the context menus of its lists and the commands
// they share: copy and paste between bank and library, cut, the bank's
// delete, sorting a bank into the library and importing a bank file.
#include "librarian/library/window/Prg_LIB.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "files/QRT_FileM_Module.h"
#include "librarian/library/Lib_Prg_Module.h"
#include "librarian/library/window/MenuBank.h"
#include "midi/SpoolClass.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "ui/widgets/popups/MenuTree.h"
#include "platform/FileChooser.h"
#include "platform/MenuItem.h"
#include "support/DumpInstrument.h"
#include "support/FakeTransferWindow.h"
#include "support/InstrumentRig.h"
#include "support/ProgramLibraryState.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/grids/VtxGridControl.h"

#include <QDropEvent>
#include <QFile>
#include <QKeySequence>
#include <QMimeData>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

namespace D = Declaration_Module;
namespace L = Lib_Prg_Module;
using Answer = Prg_LIB::Answer;

ObjProgramClass program(const char* name, int category) {
    ObjProgramClass p;
    p.DATA = ObjProgramClass::DefaultImage();
    p.ReName(name);
    p.ReCatM(category);
    return p;
}

// Answers each file dialog with the next path (empty: cancelled).
class ScriptedChooser : public Platform::FileChooser {
public:
    QStringList paths;
    QStringList proposed; // the names offered
    QString choosePath(Platform::FileChoice, const QString&, const QString&, const QString&,
                       const QString& name) override {
        proposed << name;
        return paths.isEmpty() ? QString() : paths.takeFirst();
    }
};

class LibrarianMenus : public ::testing::Test {
protected:
    void SetUp() override {
        SpoolClass::SmallWindow = [this] { return &window; };
        ProgramLibraryState::Reset();
    }
    void TearDown() override {
        if (Prg_LIB* w = Prg_LIB::ifExists())
            delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SpoolClass::SmallWindow = nullptr;
        ProgramLibraryState::Reset();
    }
    NQ1Class& store() { return *D::NQ1OBJ; }
    void put(int64_t id, const char* name, int category) {
        store().Program[size_t(id)]->CopyFrom(program(name, category).DATA);
    }
    // Selects the bank rows of ids first..last (the USER bank shown).
    static void selectBank(Prg_LIB& w, int first, int last) {
        w.PRGGrid()->SetValue(first, false);
        w.PRGGrid()->RowSel = last - (w.LibCur_objBank == 0 ? 1 : 4096);
    }
    // The pop-up menus shown: their item texts ("-" a separator), answered with `choose`.
    std::vector<QStringList> shown;
    std::optional<int> choose;
    ScopedValue<std::function<std::optional<int>(const MenuTree&, QPoint)>> runner{
        MenuTree::Runner, [this](const MenuTree& tree, QPoint) -> std::optional<int> {
            QStringList texts;
            for (const MenuEntry& e : tree.entries)
                texts << (e.separator ? QStringLiteral("-") : e.caption);
            shown.push_back(texts);
            return choose;
        }};
    Answer answer = Answer::Yes;
    QStringList asked;

    ScopedValue<int> current{D::CUR_CHANNEL, 0};
    InstrumentRig rig;
    ScopedValue<bool> connected{Global_Module::offline, true}; // the instrument said who it is
    DumpInstrument& synth = rig.AnswerDumps();
    FakeTransferWindow window;
    RecordingPrompt user;
    // The window's Yes, No and Cancel questions: recorded, answered with `answer`.
    const bool answering = [this] {
        user.threeWayFor = [this](const QString& q) {
            asked << q;
            return answer;
        };
        return true;
    }();
};

} // namespace

TEST_F(LibrarianMenus, TheBarCarriesEveryEntryAndTheBankRuleHidesTheUserBanksOnes) {
    Prg_LIB& w = Prg_LIB::instance();
    MenuBank& bar = w.MenuBar();
    struct Row {
        const char* name;
        const char* caption;
        const char* keys;
    } rows[] = {
        {"FileQuit", "Exit", ""},
        {"mnuBankCopy", "Copy", "Ctrl+C"},
        {"mnuBankEdit", "Edit Program From Bank", "Ctrl+E"},
        {"mnuLibCopy", "Copy", "Ctrl+Shift+Alt+C"},
        {"mnuLibRename", "Rename Program", "Ctrl+Shift+Alt+N"},
        {"mnuLibSelectAll", "Select All", "Ctrl+Shift+A"},
        {"mnuLibImportFromFile", "Import From Program Bank File", ""},
        {"MIDIMidiSetup", "MIDI Setup", "Ctrl+M"},
        {"OptionsPiano", "Mouse Piano", "Ctrl+P"},
        {"HelpHelpOnLine", "Help On-Line", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const Platform::MenuItem& item = bar.Item(r.name);
        EXPECT_EQ(item.Text(), r.caption);
        EXPECT_EQ(item.action()->shortcut(), QKeySequence(QString::fromLatin1(r.keys)));
    }
    // Every command entry is the window's.
    for (const QString& name : MenuBank::CommandNames())
        EXPECT_TRUE(w.HasMenuCommand(name)) << name.toStdString();

    const char* userOnly[] = {"mnuBankLoadUserBank", "mnuBankSaveUserBank", "MidiTransmitUserBank", "SpacerMenu1",
                              "MidiReceiveUserBank", "mnuBankDelete",       "mnuBankPaste",         "mnuBankRename"};
    w.Bank_DisplayAllx(0);
    for (const char* name : userOnly)
        EXPECT_FALSE(bar.Item(name).Visible()) << name;
    EXPECT_TRUE(bar.Item("mnuBankCopy").Visible());
    EXPECT_TRUE(bar.Item("mnuLibLoadFromBank").Visible());
    w.Bank_DisplayAllx(1);
    for (const char* name : userOnly)
        EXPECT_TRUE(bar.Item(name).Visible()) << name;
    EXPECT_EQ(bar.Item("mnuBankLoadUserBank").Text(), "Load to USER Bank ");
    EXPECT_EQ(bar.Item("mnuBankSaveUserBank").Text(), "Save USER Bank");
    EXPECT_EQ(bar.Item("MidiTransmitUserBank").Text(), "Send USER Bank");
    EXPECT_EQ(bar.Item("MidiReceiveUserBank").Text(), "Receive USER Bank");

    // Paste is there while the copy buffer holds programs; Select All leaves it.
    EXPECT_FALSE(bar.Item("mnuBankPaste").Enabled());
    EXPECT_FALSE(bar.Item("mnuLibPaste").Enabled());
    put(4100, "Copied", 2);
    w.PRGGrid()->SetValue(4100, false);
    EXPECT_TRUE(w.RunMenuCommand("mnuBankCopy"));
    EXPECT_TRUE(bar.Item("mnuBankPaste").Enabled());
    EXPECT_TRUE(bar.Item("mnuLibPaste").Enabled());
    w.PRGGrid()->SetValue(-1, false);
    EXPECT_TRUE(w.RunMenuCommand("mnuLibSelectAll"));
    EXPECT_TRUE(bar.Item("mnuLibPaste").Enabled());
    EXPECT_TRUE(w.RunMenuCommand("mnuBankCopy")); // nothing selected: the buffer empties
    EXPECT_EQ(w.LIB_COPY_COUNT(), 0);
    EXPECT_FALSE(bar.Item("mnuLibPaste").Enabled());
}

TEST_F(LibrarianMenus, ContextMenusNameTheSelectionAndTheBuffer) {
    put(4100, "Alpha  ", 1);
    put(4102, "Gamma", 1);
    put(4103, "Delta", 1);
    Prg_LIB& w = Prg_LIB::instance();
    w.Bank_DisplayAllx(0);
    w.PRGGrid()->SetValue(7, false); // an empty factory slot, empty buffer
    w.PRGGrid_Pop(1, 5, 5);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.back(), QStringList({"Select All", "-"}));
    w.PRGGrid_Pop(2, 5, 5); // the third column opens nothing
    EXPECT_EQ(shown.size(), 1u);

    // Three rows, the middle one empty: the copy names the first and the last program.
    w.Bank_DisplayAllx(1);
    selectBank(w, 4100, 4102);
    choose = Prg_LIB::kCopy;
    w.PRGGrid_Pop(0, 5, 5);
    EXPECT_EQ(shown.back(), QStringList({"Copy: 4100 Alpha ... 4102 Gamma", "Select All", "-"}));
    ASSERT_EQ(w.LIB_COPY_COUNT(), 2);
    EXPECT_EQ(w.LIB_COPY[1].Name(), "Gamma");

    choose.reset();
    w.PRGGrid()->SetValue(4103, false);
    w.PRGGrid_Pop(0, 5, 5);
    EXPECT_EQ(shown.back(), QStringList({"Copy: 4103 Delta", "Paste Alpha ... Gamma", "-", "Select All", "-",
                                         "Rename 4103 Delta", "Delete 4103 Delta", "-", "Program Property"}));

    // An empty category offers the paste alone; it appends the buffer in order.
    w.Libra_DisplayCat(5);
    choose = Prg_LIB::kPaste;
    w.LIBGrid_Pop(0, 5, 5);
    EXPECT_EQ(shown.back(), QStringList({"Paste Alpha ... Gamma"}));
    ASSERT_EQ(L::Size(5), 2);
    EXPECT_EQ(L::LIB_PRG[5][0].Name(), "Alpha  ");
    EXPECT_EQ(L::LIB_PRG[5][1].CatM(), 5);

    // Cut takes the selected entries into the buffer and out of the category.
    w.LIBGrid()->SetValue(2, false);
    choose = Prg_LIB::kCut;
    w.LIBGrid_Pop(1, 5, 5);
    EXPECT_EQ(shown.back(), QStringList({"Copy: 2 Gamma", "Paste Alpha ... Gamma", "-", "Cut 2 Gamma", "-",
                                         "Select All", "-", "Rename 2 Gamma", "Delete 2 Gamma", "-",
                                         "Program Property"}));
    ASSERT_EQ(L::Size(5), 1);
    ASSERT_EQ(w.LIB_COPY_COUNT(), 1);
    EXPECT_EQ(w.LIB_COPY[0].Name(), "Gamma");

    // The bank heading's menu switches the bank.
    choose = 1;
    w.PRGGrid_PopHeader();
    EXPECT_EQ(shown.back(), QStringList({"ROM Bank", "USER Bank"}));
    EXPECT_EQ(w.LibCur_objBank, 0);
    EXPECT_EQ(w.PRGGrid()->getRows(), 4095);
}

TEST_F(LibrarianMenus, APasteIntoTheBankAsksAndWritesTheBufferOnOneQueue) {
    for (int i = 0; i < 5; ++i)
        L::Libra_Program_AddItem(program(QByteArray("Lib ").append(char('A' + i)).constData(), 3), 3);
    put(8189, "Old", 1);
    Prg_LIB& w = Prg_LIB::instance();
    w.Libra_DisplayCat(3);
    w.LIBGrid()->SelectAll();
    w.MenuFunctions_Lib(Prg_LIB::kCopy, 0);
    ASSERT_EQ(w.LIB_COPY_COUNT(), 5);

    // Factory slots are refused before anything is asked.
    w.Bank_DisplayAllx(0);
    w.PRGGrid()->SetValue(100, false);
    EXPECT_FALSE(w.Paste_ToBank());
    EXPECT_EQ(user.messages, QStringList({"Writing to ROM BANK is disabeld."}));
    EXPECT_TRUE(asked.isEmpty());

    // Three slots are left above 8189: only the first three are written.
    w.Bank_DisplayAllx(1);
    w.PRGGrid()->SetValue(8189, false);
    const size_t before = rig.Requests().size();
    for (Answer a : {Answer::Cancel, Answer::No}) {
        answer = a;
        EXPECT_FALSE(w.Paste_ToBank());
        EXPECT_EQ(store().Program[8189]->Name(), "Old");
        EXPECT_EQ(rig.Requests().size(), before);
    }
    EXPECT_EQ(asked.back(), "Write/Replace Programs: Old... in the Bank?");
    answer = Answer::Yes;
    EXPECT_TRUE(w.Paste_ToBank());
    for (int id = 8189, k = 0; id <= 8191; ++id, ++k) {
        const QByteArray name = QByteArray("Lib ").append(char('A' + k));
        EXPECT_EQ(store().Program[size_t(id)]->Name(), name);
        ASSERT_NE(rig.Objects().Find(138, id), nullptr) << id;
    }
    EXPECT_EQ(w.PRGGrid()->GetCaption(8191, 1), "Lib C");
    EXPECT_EQ(window.Maximum, 9); // one queue: three programs of three messages each

    // One program: the question names both.
    window.Closed = false; // the transfer window opens again
    w.PRGGrid()->SetValue(8191, false);
    w.MenuFunctions_Bank(Prg_LIB::kCopy, 0);
    w.PRGGrid()->SetValue(8190, false);
    EXPECT_TRUE(w.Paste_ToBank());
    EXPECT_EQ(asked.back(), "Write/Replace Program: Lib B with Lib C?");
    EXPECT_EQ(store().Program[8190]->Name(), "Lib C");
}

// Yes to the write while the instrument is not connected: refused at once, as
// every stored-object write is; the bank keeps its programs and nothing waits.
TEST_F(LibrarianMenus, AWriteIntoTheBankIsRefusedAtOnceWhileTheInstrumentIsNotConnected) {
    for (const char* name : {"New A", "New B"})
        L::Libra_Program_AddItem(program(name, 3), 3);
    put(4300, "Kept A", 1);
    Prg_LIB& w = Prg_LIB::instance();
    w.Libra_DisplayCat(3);
    w.LIBGrid()->SelectAll();
    w.RunMenuCommand("mnuLibCopy");
    w.Bank_DisplayAllx(1);
    w.PRGGrid()->SetValue(4300, false);
    ScopedValue<bool> away{Global_Module::offline, false};
    const size_t before = rig.Requests().size();
    answer = Answer::Yes;
    EXPECT_FALSE(w.Paste_ToBank());
    EXPECT_EQ(user.messages,
              QStringList{"Programs 4300 to 4301 were not stored: the instrument is not connected."});
    EXPECT_EQ(user.owners.back(), &w) << "told over the librarian";
    EXPECT_EQ(rig.Requests().size(), before);
    EXPECT_EQ(store().Program[4300]->Name(), "Kept A");
}

TEST_F(LibrarianMenus, SortingABankIntoTheLibrary) {
    put(4096, "Piano A", 1);
    put(4097, "Piano A", 1); // the same program twice: one entry
    put(4098, "Stray", 99);  // no such category: the first one
    put(4099, "Organ", 4);
    Prg_LIB& w = Prg_LIB::instance();
    w.Bank_DisplayAllx(1);
    w.Libra_DisplayCat(7);

    bool ok = true; // OK files each into its own category
    user.okCancelFor = [&](const QString&) { return ok; };
    for (int run = 0; run < 2; ++run)
        w.RunMenuCommand("mnuLibLoadFromBank");
    EXPECT_EQ(L::Size(1), 1);
    EXPECT_EQ(L::Size(0), 1);
    EXPECT_EQ(L::Size(4), 1);
    EXPECT_EQ(L::LIB_PRG[0][0].CatM(), 0);
    EXPECT_EQ(w.CatNu(4)->text(), "(1)");
    EXPECT_TRUE(L::LIB_PRG_On);
    EXPECT_EQ(user.okCancelQuestions,
              QStringList(2, "Sort bank programs into corresponding library categories?"));
    EXPECT_TRUE(asked.isEmpty());

    ok = false; // Cancel: all into the category shown, stamped with it
    w.RunMenuCommand("mnuLibLoadFromBank");
    // A program carrying another category matches no copy stamped 7: the
    // same program in two slots gives two entries here.
    ASSERT_EQ(L::Size(7), 4);
    EXPECT_EQ(L::LIB_PRG[7][1].Name(), "Piano A");
    EXPECT_EQ(L::LIB_PRG[7][3].Name(), "Organ");
    EXPECT_EQ(L::LIB_PRG[7][3].CatM(), 7);
    EXPECT_EQ(w.LIBGrid()->getRows(), 4);
    EXPECT_EQ(store().Program[4099]->CatM(), 4);
}

TEST_F(LibrarianMenus, TheBanksDeleteAsksAndTheLibrariesClearCategoryEmptiesIt) {
    put(4200, "Doomed", 2);
    Prg_LIB& w = Prg_LIB::instance();
    w.Bank_DisplayAllx(1);
    // Without a row nothing happens.
    w.PRGGrid()->SetValue(-1, false);
    EXPECT_TRUE(w.RunMenuCommand("mnuBankDelete"));
    EXPECT_TRUE(user.questions.isEmpty());
    EXPECT_TRUE(user.messages.isEmpty());

    L::Libra_Program_AddItem(program("One", 2), 2);
    L::Libra_Program_AddItem(program("Two", 2), 2);
    w.Libra_DisplayCat(2);
    EXPECT_TRUE(w.RunMenuCommand("mnuLibClearCat"));
    EXPECT_EQ(L::Size(2), 0);
    EXPECT_EQ(w.CatNu(2)->text(), "-");
    EXPECT_EQ(w.LIBGrid()->getRows(), 0);
}

TEST_F(LibrarianMenus, ImportingAProgramBankFileAsksHowToSort) {
    put(4096, "File Piano", 1);
    put(4100, "File Bass", 8);
    put(4101, "File Bass", 8); // the same program twice: both are appended
    QTemporaryDir dir;
    const QString path = dir.filePath("bank.nq2se_prg");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(NQ1_File_Module::UserProgramBankText(store()));
    }
    ScriptedChooser chooser;
    Platform::ScopedFileChooser chooserBinding(&chooser);
    Prg_LIB& w = Prg_LIB::instance();
    // Saving the user bank offers a name that says it is the user bank.
    w.Bank_DisplayAllx(1);
    EXPECT_TRUE(w.RunMenuCommand("mnuBankSaveUserBank"));
    ASSERT_EQ(chooser.proposed.size(), 1);
    EXPECT_TRUE(chooser.proposed[0].startsWith("USER")) << chooser.proposed[0].toStdString();
    EXPECT_FALSE(w.RunMenuCommand("mnuLibImportFromFile")); // cancelled
    EXPECT_FALSE(L::Libra_CheckYes());
    EXPECT_FALSE(L::LIB_PRG_On);

    // OK and Cancel: OK files each program into its own category.
    bool ok = true;
    user.okCancelFor = [&](const QString&) { return ok; };
    chooser.paths = {path};
    EXPECT_TRUE(w.RunMenuCommand("mnuLibImportFromFile"));
    EXPECT_EQ(user.okCancelQuestions, QStringList({"Sort bank programs into corresponding library categories?"}));
    EXPECT_TRUE(asked.isEmpty());
    ASSERT_EQ(L::Size(1), 1);
    ASSERT_EQ(L::Size(8), 2);
    EXPECT_EQ(L::LIB_PRG[8][0].Name(), "File Bass");
    EXPECT_EQ(L::LIB_PRG[8][1].DATA, L::LIB_PRG[8][0].DATA);
    EXPECT_TRUE(L::LIB_PRG_On);

    // The same file again: every program is appended once more, in bank order.
    chooser.paths = {path};
    EXPECT_TRUE(w.RunMenuCommand("mnuLibImportFromFile"));
    ASSERT_EQ(L::Size(1), 2);
    ASSERT_EQ(L::Size(8), 4);
    EXPECT_EQ(L::LIB_PRG[1][1].Name(), "File Piano");
    EXPECT_EQ(w.CatNu(8)->text(), "(4)");

    // Cancel files them all into the category shown, stamped with it.
    ok = false;
    w.Libra_DisplayCat(5);
    chooser.paths = {path};
    EXPECT_TRUE(w.RunMenuCommand("mnuLibImportFromFile"));
    ASSERT_EQ(L::Size(5), 3);
    EXPECT_EQ(L::LIB_PRG[5][0].Name(), "File Piano");
    EXPECT_EQ(L::LIB_PRG[5][2].Name(), "File Bass");
    EXPECT_EQ(L::LIB_PRG[5][0].CatM(), 5);
    EXPECT_EQ(L::LIB_PRG[5][2].CatM(), 5);
    EXPECT_EQ(L::Size(8), 4);
    EXPECT_EQ(w.LIBGrid()->getRows(), 3);

    // A file without programs is told and changes nothing.
    const QString empty = dir.filePath("empty.nq2se_prg");
    {
        QFile f(empty);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("nothing of a bank here");
    }
    chooser.paths = {empty};
    EXPECT_TRUE(w.RunMenuCommand("mnuLibImportFromFile"));
    EXPECT_EQ(user.messages.size(), 1);
    EXPECT_EQ(L::Size(1), 2);
}

// The instrument refuses the second of three: the first is written, the store
// keeps what it held for the others, and the user is told.
TEST_F(LibrarianMenus, ARefusedPasteLeavesTheSlotsTheInstrumentDidNotTake) {
    for (const char* name : {"New A", "New B", "New C"})
        L::Libra_Program_AddItem(program(name, 3), 3);
    put(4301, "Kept B", 1);
    Prg_LIB& w = Prg_LIB::instance();
    w.Libra_DisplayCat(3);
    w.LIBGrid()->SelectAll();
    w.RunMenuCommand("mnuLibCopy");
    w.Bank_DisplayAllx(1);
    w.PRGGrid()->SetValue(4300, false);
    rig.Objects().Faults.push_back({0x21, 4301, FakeObjectProtocol::FaultKind::Refuse, 3});
    // The transfer window shows the failure until the user closes it.
    window.WhileShown = [this] { InstrumentRig::WaitFor([this] { return !window.Failures.isEmpty(); }, 5000); };
    EXPECT_FALSE(w.Paste_ToBank());
    EXPECT_EQ(store().Program[4300]->Name(), "New A");
    EXPECT_EQ(store().Program[4301]->Name(), "Kept B");
    EXPECT_FALSE(store().Program[4302]->OK());
    ASSERT_FALSE(user.messages.isEmpty());
    EXPECT_TRUE(user.messages.back().contains("did not acknowledge")) << user.messages.back().toStdString();
}

// From the library list's edit command: the entry plays in the current
// channel's edit buffer and the window steps aside; an empty category does nothing.
TEST_F(LibrarianMenus, EditFromTheLibraryPlaysTheEntryAndHidesTheWindow) {
    Prg_LIB& w = Prg_LIB::instance();
    w.show();
    w.Libra_DisplayCat(4);
    w.RunMenuCommand("mnuLibEdit");
    EXPECT_TRUE(w.isVisible());
    L::Libra_Program_AddItem(program("Played", 4), 4);
    w.Libra_DisplayCat(4);
    w.LIBGrid()->SetValue(1, false);
    D::CUR_CHANNEL = 6;
    w.RunMenuCommand("mnuLibEdit");
    EXPECT_FALSE(w.isVisible());
    ASSERT_TRUE(InstrumentRig::WaitFor([&] { return synth.part(DumpInstrument::Key(0, 2, 6, 0, 0)).has_value(); }));
}

// A drag from one list dropped on the other: bank programs go into their own
// categories, library programs into the user slots from the bank's row.
TEST_F(LibrarianMenus, DropsOnTheOtherListMoveBetweenBankAndLibrary) {
    put(4100, "Dragged In", 6);
    L::Libra_Program_AddItem(program("Dragged Out", 2), 2);
    Prg_LIB& w = Prg_LIB::instance();
    w.show();
    w.Bank_DisplayAllx(1);
    w.PRGGrid()->SetValue(4100, false);
    const auto drop = [](QWidget* on, const char* payload) {
        QMimeData data;
        data.setData(QLatin1String(VtxGridControl::kDragType), QByteArray(payload));
        QDragEnterEvent enter(QPoint(5, 30), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(on, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent event(QPointF(5, 30), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(on, &event);
    };
    // A category's name lights up while the pointer is over it.
    QEnterEvent in(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(w.CatN(3), &in);
    EXPECT_TRUE(w.CatN(3)->styleSheet().contains("#FFFFFF"));
    QEvent out(QEvent::Leave);
    QCoreApplication::sendEvent(w.CatN(3), &out);
    EXPECT_TRUE(w.CatN(3)->styleSheet().contains("#E2E2E2"));
    drop(w.PRGGrid(), Prg_LIB::kBankPayload); // onto its own list: nothing
    EXPECT_EQ(L::Size(6), 0);
    drop(w.LIBGrid(), Prg_LIB::kBankPayload);
    ASSERT_EQ(L::Size(6), 1);
    EXPECT_EQ(L::LIB_PRG[6][0].Name(), "Dragged In");

    w.Libra_DisplayCat(2);
    w.LIBGrid()->SetValue(1, false);
    w.PRGGrid()->SetValue(4200, false);
    drop(w.PRGGrid(), Prg_LIB::kLibPayload);
    EXPECT_EQ(asked, QStringList({"Write/Replace Program:    in the Bank?"})); // an empty slot has no name
    EXPECT_EQ(store().Program[4200]->Name(), "Dragged Out");
    ASSERT_NE(rig.Objects().Find(138, 4200), nullptr);
}
