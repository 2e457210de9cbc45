// The Program Loader against the fake instrument: a program with its chains
// and algorithms gathered, saved to an arrangement file, loaded back,
// renumbered and sent; damaged files and wrong destinations refused.
#include "librarian/ProgramLoader.h"

#include "app/App.h"
#include "state/Declaration_Module.h"
#include "app/MenuBarAppNQE.h"
#include "files/NQ1Class.h"
#include "files/ROM_Obj_Module.h"
#include "librarian/ArrangementDialogs.h"
#include "librarian/ProgCont.h"
#include "midi/M_REC_SM.h"
#include "midi/SpoolClass.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/FileChooser.h"
#include "support/ArrangementImages.h"
#include "support/DumpInstrument.h"
#include "support/FakeTransferWindow.h"
#include "support/InstrumentRig.h"
#include "support/OutboundRecorder.h"
#include "support/ProgramFixtures.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "support/TestClock.h"
#include "support/StoreFiller.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/values/Button_Class.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Answers the file dialogs with a preset path and keeps title, filter and suggested name of each
// call, joined by bars. An empty path plays a cancelled dialog.
struct PathChooser : Platform::FileChooser {
    QString path;
    QStringList asked;
    QString choosePath(Platform::FileChoice, const QString& title, const QString& filter, const QString&,
                       const QString& name) override {
        asked << title + QLatin1Char('|') + filter + QLatin1Char('|') + name;
        return path;
    }
};

// Reads one column of the top-level rows from top to bottom, so a whole list can be compared in
// one go.
QStringList column(QTreeWidget* list, int c) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(c);
    return out;
}

// Gives each test program 4100 with two layers, three effect chains and two algorithms, held by
// the store and, but for the factory chain, by the fake instrument. The tests then drive the
// loader through its commands or its window and look at the store, the instrument and the recorded
// prompts.
class ProgramLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProgramLoader::StartUp();
        NQ1Class& store = *Declaration_Module::NQ1OBJ;
        // Layer 1 on its own insert chain 4310, algorithms 4500 and 4501; the
        // program's insert 4300 and aux 1 on the factory chain 12.
        store.Program[4100]->DATA =
            ArrangementImages::Program("Strings", 4300, 12, 0, {{1, 4310, 4500}, {0, 0, 4501}});
        store.FXXChain[4300]->DATA = ArrangementImages::Chain("Warm Room", 4300);
        store.FXXChain[4310]->DATA = ArrangementImages::Chain("Chorus Box", 4310);
        factory->FXXChain[12]->DATA = ArrangementImages::Chain("Factory Hall", 12);
        // The factory chain is in both the factory store and the working store, but is not put on
        // the instrument below. A later Find(156, 12) can therefore only succeed if the loader
        // wrote the chain.
        store.FXXChain[12]->DATA = factory->FXXChain[12]->DATA;
        for (int a = 4500; a < 4502; ++a)
            store.Alg[size_t(a)]->DATA = StoreFiller::Image(149, a, 24);
        // The instrument holds the same: a gather reads them again.
        const auto put = [&](int type, int64_t id, const MemoryBlock& image, bool named) {
            // A named object goes to the instrument in two parts, the first 20 bytes as its name
            // and the rest as its data. Algorithms are put with an empty name and their whole
            // image as data.
            const QByteArray bytes = image.toByteArray();
            rig.Objects().Put(type, id, named ? bytes.left(20) : QByteArray(), named ? bytes.mid(20) : bytes);
        };
        put(138, 4100, store.Program[4100]->DATA, true);
        put(156, 4300, store.FXXChain[4300]->DATA, true);
        put(156, 4310, store.FXXChain[4310]->DATA, true);
        put(149, 4500, store.Alg[4500]->DATA, false);
        put(149, 4501, store.Alg[4501]->DATA, false);
    }
    void TearDown() override {
        // A test may have closed or deleted the window already, so there may be none. Deferred
        // deletes need an event loop, which is not running here; they are carried out by hand so
        // that the window does not live on into the next test.
        if (ProgramLoader* w = ProgramLoader::ifOpen())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    InstrumentRig rig;
    ScopedValue<bool> connected{Global_Module::offline, true}; // the instrument said who it is
    TestSupport::RealOutbound real;
    RecordingPrompt user;
    // Declared before chooserBound, which takes its address: members are built in the order of
    // declaration and destroyed in reverse.
    PathChooser chooser;
    Platform::ScopedFileChooser chooserBound{&chooser};
    QTemporaryDir folder;
    // Must stand before rom, whose initializer hands this store on as the factory objects.
    std::shared_ptr<NQ1Class> factory = std::make_shared<NQ1Class>();
    ScopedValue<std::shared_ptr<NQ1Class>> rom{ROM_Obj_Module::rom_OBJECT, factory};
    ScopedValue<bool> romFilled{ROM_Obj_Module::rom_OBJECT_intialized, true};
};

} // namespace

// Save from the program's command writes exactly the rendered arrangement
// and says so; loading it back lists the same objects; a new number for a
// chain and the write dialog's number send the program and its user objects
// there, and the factory chain stays where it is.
TEST_F(ProgramLoaderTest, SaveLoadRenumberAndSend) {
    // The path is given without an extension; the save adds .nq2se_prg itself, and the file is
    // looked for under that name.
    chooser.path = folder.filePath(QStringLiteral("strings"));
    Commands::Run(Commands::Names::ProgramSave, int64_t(4100), 0);
    const QString file = chooser.path + QStringLiteral(".nq2se_prg");
    ASSERT_TRUE(QFile::exists(file));
    // value(0) gives an empty string when no dialog was opened, so a missing question fails the
    // check instead of reading past the list. The suggested file name, after the last bar, is the
    // program's own name.
    EXPECT_TRUE(chooser.asked.value(0).contains("NQ2SE Program Arrangement"));
    EXPECT_TRUE(chooser.asked.value(0).endsWith("|Strings"));
    EXPECT_EQ(user.messages, QStringList{"Program Arrangement saved!"});
    EXPECT_EQ(ProgramLoader::ifOpen(), nullptr) << "a saved arrangement closes the window";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.startsWith("Prog*Dat*>4100Prog_Dat*>"));
    // Numbers are written with four digits, so chain 12 is looked for as 0012. The factory chain
    // is saved with the user objects, although it is not sent later.
    for (const char* record :
         {"FX***Data>4300", "FX***Data>0012", "FX***Data>4310", "Alg**Data>4500", "Alg**Data>4501"})
        EXPECT_TRUE(text.contains(record)) << record;

    chooser.path = file;
    // Answer 1 is the custom mode, which shows the arrangement and leaves the window open for
    // changes; nothing is sent yet.
    user.choice = 1;
    Commands::Run(Commands::Names::ProgramLoad, int64_t(4100), 0);
    EXPECT_EQ(user.windowQuestions, QStringList{"Strings     ( Org ID 4100 )"});
    ProgramLoader* w = ProgramLoader::ifOpen();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Content()->size(), QSize(903, 379)) << "the content keeps its size below the menu bar";
    EXPECT_EQ(w->windowTitle(), "Program Loader");
    EXPECT_EQ(w->ButtF(4)->geometry(), QRect(280, 4, 65, 18));
    EXPECT_TRUE(w->ButtonO()->isVisible());
    QTreeWidget* list = w->ArrPrgC()->DepList();
    // The program's own chains come first, then the layers' chains and algorithms. Layer 2 has no
    // chain of its own, so there is no "Lr INS 2" row. Column 2 holds the number in the file,
    // column 3 the new one and column 5 the bank, where 12 counts as ROM.
    EXPECT_EQ(column(list, 1), (QStringList{"INSRT", "AUX1", "Lr INS 1", "Lr ALG 1", "Lr ALG 2"}));
    EXPECT_EQ(column(list, 2), (QStringList{"4300", "0012", "4310", "4500", "4501"}));
    EXPECT_EQ(column(list, 5), (QStringList{"USER", "ROM", "USER", "USER", "USER"}));
    EXPECT_EQ(w->ArrPrgC()->Caption(3)->text(), "Layers:2");

    // The layer's chain to 4700, through its new-number cell.
    user.numberFor = [](const QString& name, int64_t current) {
        // The prompt is handed the object's name and present number, which proves that the click
        // on row 2 reached chain 4310. The name is trimmed before it is compared.
        EXPECT_EQ(name.trimmed(), "Chorus Box");
        EXPECT_EQ(current, 4310);
        return int64_t(4700);
    };
    w->ArrPrgC()->CellClicked(2, 3);
    EXPECT_EQ(list->topLevelItem(2)->text(3), "4700");
    list->topLevelItem(4)->setCheckState(0, Qt::Unchecked); // algorithm 4501 stays

    FakeTransferWindow window;
    // The transfer window is a local of the test, and the loader gets only its address. It is
    // declared before this hook, so it is destroyed after it.
    ScopedValue small(SpoolClass::SmallWindow, [&] { return &window; });
    user.writeFor = [](const QString& dialog, const ProgCont::Written& offered) {
        EXPECT_EQ(dialog, "Write Program");
        EXPECT_EQ(offered.number, 4100);
        EXPECT_EQ(offered.name, "Strings");
        return std::optional<ProgCont::Written>({4250, "Strings Copy"});
    };
    // The click runs the write dialog and the whole transfer before it returns, so the results can
    // be checked at once.
    w->ButtF_Click(3);
    NQ1Class& store = *Declaration_Module::NQ1OBJ;
    EXPECT_EQ(store.Program[4250]->Name(), "Strings Copy");
    // Renumbering has to reach the program too: its first layer pointed to chain 4310 and must now
    // name 4700, or the sent program would use another chain.
    EXPECT_EQ(store.Program[4250]->FUN_FX_Layer_ID(0), 4700);
    EXPECT_EQ(store.FXXChain[4700]->Name().trimmed(), "Chorus Box");
    ASSERT_NE(rig.Objects().Find(138, 4250), nullptr);
    EXPECT_NE(rig.Objects().Find(156, 4700), nullptr);
    EXPECT_GE(rig.Requests().size(), 1u);
    EXPECT_EQ(rig.Objects().Find(156, 12), nullptr) << "factory objects are never written";
    EXPECT_EQ(Declaration_Module::CUR_Prg[0], 4250) << "the written program is selected";
    // The one message is still "Program Arrangement saved!" from the first step; a second would
    // mean that the load or the send had something to report.
    EXPECT_TRUE(user.messages.size() == 1) << user.messages.join("; ").toStdString();
}

// Each answer of the loading-mode choice: Cancel closes, Custom shows,
// "Send to original locations" proposes the file's number.
TEST_F(ProgramLoaderTest, LoadingModeAnswers) {
    chooser.path = folder.filePath(QStringLiteral("s.nq2se_prg"));
    ProgramLoader::instance().ShowMeX(0, 4100);
    ProgramLoader* w = ProgramLoader::ifOpen();
    ASSERT_NE(w, nullptr);
    // Writes the file that the answers below load. The window is then closed and its delete
    // carried out, so that the commands start without an arrangement on show.
    ASSERT_TRUE(w->ArrPrgC()->Save_Program_Arrangement(false, chooser.path));
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    user.choice = 0;
    Commands::Run(Commands::Names::ProgramLoad, int64_t(4100), 0);
    EXPECT_EQ(ProgramLoader::ifOpen(), nullptr);

    // Stays 0 unless the write dialog is reached, and so tells whether an answer led to a send.
    // The empty result of writeFor plays a cancelled write dialog.
    int64_t proposed = 0;
    user.writeFor = [&](const QString&, const ProgCont::Written& offered) {
        proposed = offered.number;
        return std::optional<ProgCont::Written>();
    };
    // Closed under its loading-mode question, the window takes no answer:
    // "Send to original locations" sends nothing.
    user.choice = 3;
    // Deletes the window while its question is still open. The answer 3 then arrives for a window
    // that is gone, and must not lead on to the write dialog.
    user.whileAsked = [] { delete &ProgramLoader::instance(); };
    Commands::Run(Commands::Names::ProgramLoad, int64_t(4100), 0);
    EXPECT_EQ(proposed, 0);
    EXPECT_EQ(ProgramLoader::ifOpen(), nullptr);
    // Must be cleared, or the next question would delete the window again and the same answer
    // could not be tried on a living one.
    user.whileAsked = nullptr;

    // With the window alive, the same answer 3 goes on to the write dialog, which offers 4100, the
    // number kept in the file.
    Commands::Run(Commands::Names::ProgramLoad, int64_t(4100), 0);
    EXPECT_EQ(proposed, 4100);
    EXPECT_EQ(ProgramLoader::ifOpen(), nullptr) << "the window closes after the send";

    // A cancelled open dialog leaves an arrangement that was shown.
    ProgramLoader::instance().ShowMeX(0, 4100);
    // An empty path is a cancelled dialog. The five rows shown before must still be there, so the
    // old arrangement may not be cleared before a file has been chosen.
    chooser.path.clear();
    ProgramLoader::instance().LoadProgram(4100, 0);
    ASSERT_NE(ProgramLoader::ifOpen(), nullptr);
    EXPECT_EQ(ProgramLoader::ifOpen()->ArrPrgC()->DepList()->topLevelItemCount(), 5);
}

// Files that cannot be taken whole change nothing and say why.
TEST_F(ProgramLoaderTest, DamagedFilesChangeNothing) {
    ProgramLoader::instance().ShowMeX(0, 4100);
    ProgramLoader* w = ProgramLoader::ifOpen();
    ASSERT_NE(w, nullptr);
    QTreeWidget* list = w->ArrPrgC()->DepList();
    // The first text has no program mark at all. The second has a good mark for 4100, but the 300
    // bytes after it are too few for a program's record. The third carries 9999, above the last
    // number 8191.
    const struct {
        QByteArray text;
        const char* told;
    } cases[] = {
        {QByteArray(600, 'y'), "The file holds no program. Nothing was loaded."},
        {QByteArray("Prog*Dat*>4100Prog_Dat*>") + QByteArray(300, 'x'),
         "The arrangement file is damaged: the record of program 4100 is cut off. Nothing was loaded."},
        {QByteArray("Prog*Dat*>9999Prog_Dat*>"), "The arrangement file is damaged: the program's record "
                                                 "carries no number from 0 to 8191. Nothing was "
                                                 "loaded."},
    };
    for (const auto& c : cases) {
        chooser.path = folder.filePath(QStringLiteral("bad.nq2se_prg"));
        QFile f(chooser.path);
        // The same file serves all rows; Truncate drops the longer text of the row before.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.text);
        f.close();
        EXPECT_FALSE(w->ArrPrgC()->Load_Program_Arrangement(true, QString()));
        // Looks at the newest message, as they pile up over the rows. With no message value(-1)
        // gives an empty string, which fails the comparison.
        EXPECT_EQ(user.messages.value(user.messages.size() - 1), c.told);
        EXPECT_FALSE(w->ArrPrgC()->ImpType);
        // The window is shared by the rows, so its five objects must outlast each failed load in
        // turn.
        EXPECT_EQ(list->topLevelItemCount(), 5);
    }
}

// The send goes only to user numbers; a stored program there is replaced only after asking.
TEST_F(ProgramLoaderTest, SendRefusesFactoryNumbersAndAsksBeforeReplacing) {
    ProgramLoader::instance().ShowMeX(0, 4100);
    ProgramLoader* w = ProgramLoader::ifOpen();
    ASSERT_NE(w, nullptr);
    FakeTransferWindow window;
    ScopedValue small(SpoolClass::SmallWindow, [&] { return &window; });
    NQ1Class& store = *Declaration_Module::NQ1OBJ;
    // Put in the store only. The instrument has no program 4200, so finding one there afterwards
    // would mean that something was sent.
    store.Program[4200]->DATA = ArrangementImages::Program("Kept", 0, 0, 0, {{0, 0, 0}});
    const MemoryBlock kept = store.Program[4200]->DATA;
    // writeFor holds this by reference, so a new value changes the answer of the next write
    // dialog. 100 is below 4096 and must be refused; 4200 is a user number already in use.
    int64_t target = 100;
    user.writeFor = [&](const QString&, const ProgCont::Written& offered) {
        return std::optional<ProgCont::Written>({target, offered.name});
    };
    w->ButtF_Click(3);
    EXPECT_EQ(user.messages.value(0),
              "A program can only be written to a user number (4096 to 8191): nothing was sent.");
    target = 4200;
    user.answer = false;
    w->ButtF_Click(3);
    // As the first question on record, it also shows that the refused number 100 was turned down
    // without asking about a replacement.
    EXPECT_EQ(user.questions.value(0), "Program 4200 \"Kept\" is stored there. Replace it?");
    EXPECT_EQ(store.Program[4200]->DATA, kept);
    EXPECT_EQ(rig.Objects().Find(138, 4200), nullptr);
    EXPECT_EQ(rig.Objects().Find(138, 100), nullptr);
}

// Closed under its "Replace it?" question, the loader takes no Yes: the
// stored program stays and nothing is sent. The question was asked over the
// loader's window.
TEST_F(ProgramLoaderTest, ClosedUnderItsReplaceQuestionTheLoaderSendsNothing) {
    ProgramLoader::instance().ShowMeX(0, 4100);
    // The QPointer turns null when the window is destroyed, which lets the test see that it went
    // while the click was still running.
    QPointer<ProgramLoader> w = ProgramLoader::ifOpen();
    ASSERT_NE(w, nullptr);
    FakeTransferWindow window;
    ScopedValue small(SpoolClass::SmallWindow, [&] { return &window; });
    NQ1Class& store = *Declaration_Module::NQ1OBJ;
    store.Program[4200]->DATA = ArrangementImages::Program("Kept", 0, 0, 0, {{0, 0, 0}});
    const MemoryBlock kept = store.Program[4200]->DATA;
    user.writeFor = [&](const QString&, const ProgCont::Written& offered) {
        return std::optional<ProgCont::Written>({4200, offered.name});
    };
    // The answer is Yes on purpose: only the loss of the window can then keep program 4200 from
    // being replaced.
    user.answer = true;
    QObject* askedOver = nullptr;
    user.whileAsked = [&] {
        // The hook runs for the write dialog first, when no question is recorded yet, and must let
        // that one pass. On its second run the replace question is on the list and the window is
        // deleted.
        if (user.questions.isEmpty())
            return; // the write dialog
        // Taken before the delete. Afterwards the pointer is only compared, never followed, since
        // the window it may point to is gone.
        askedOver = user.owners.back();
        delete w.data();
    };
    w->ButtF_Click(3);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(user.questions, QStringList{"Program 4200 \"Kept\" is stored there. Replace it?"});
    ASSERT_NE(askedOver, nullptr);
    EXPECT_FALSE(askedOver == Platform::NoWindow);
    EXPECT_EQ(store.Program[4200]->DATA, kept);
    EXPECT_EQ(rig.Objects().Find(138, 4200), nullptr);
}

// Closed under its write dialog, the window takes none of its answer: the
// number and name the user gave write and send nothing.
TEST_F(ProgramLoaderTest, ClosedUnderItsWriteDialogTheLoaderSendsNothing) {
    ProgramLoader::instance().ShowMeX(0, 4100);
    QPointer<ProgramLoader> w = ProgramLoader::ifOpen();
    ASSERT_NE(w, nullptr);
    FakeTransferWindow window;
    ScopedValue small(SpoolClass::SmallWindow, [&] { return &window; });
    user.writeFor = [&](const QString&, const ProgCont::Written&) {
        // The window goes before the answer is returned, and the answer is a complete one with a
        // free user number, so nothing in it would stop the send.
        delete w.data();
        return std::optional<ProgCont::Written>({4250, "Strings Copy"});
    };
    w->ButtF_Click(3);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(user.windowQuestions, QStringList{"Write Program"});
    const ObjProgramClass* written = NQ1Class::At(Declaration_Module::NQ1OBJ->Program, 4250);
    // At may give no object, or one without a valid program; either counts as not written.
    EXPECT_FALSE(written && written->OK());
    EXPECT_EQ(rig.Objects().Find(138, 4250), nullptr);
    EXPECT_TRUE(user.questions.isEmpty()) << "nothing is asked after the window went";
}

// The loading-mode dialog: its buttons, Return and Escape (Cancel).
TEST(SelectLoadDialog, AnswersAndKeys) {
    // The index of the button becomes the answer. Index 2 is left out because that button is
    // disabled, as checked below.
    for (int index : {3, 1, 0}) {
        SelectLoad d;
        d.PushB_Action(index);
        EXPECT_EQ(d.Value, index);
    }
    SelectLoad d;
    EXPECT_EQ(d.size(), QSize(294, 193));
    EXPECT_EQ(d.windowTitle(), "Select Loading Mode");
    EXPECT_EQ(d.PushB(3)->text(), "Send to original locations");
    EXPECT_FALSE(d.PushB(2)->isEnabled());
    d.show();
    QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&d, &ret);
    EXPECT_EQ(d.Value, 1);
    EXPECT_FALSE(d.isVisible());
    d.show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&d, &escape);
    // The same dialog still held 1 from Return, so Escape has to set 0 itself and cannot rely on a
    // starting value.
    EXPECT_EQ(d.Value, 0) << "Escape is Cancel";
    EXPECT_FALSE(d.isVisible());

    // The all-data file's load mode dialog takes the same keys.
    SelectLoadALL all;
    all.show();
    QCoreApplication::sendEvent(&all, &ret);
    EXPECT_EQ(all.Value, 1);
    EXPECT_FALSE(all.isVisible());
    // Set to another value first, so that the 0 below can only come from Escape.
    all.Value = 3;
    all.show();
    QCoreApplication::sendEvent(&all, &escape);
    EXPECT_EQ(all.Value, 0) << "Escape is Cancel";
    EXPECT_FALSE(all.isVisible());
}

// The destination chooser: typed numbers, the marks of the arrangement, the answers.
TEST(ObjSelectChooser, TypedNumbersMarksAndAnswers) {
    NQ1Class store;
    store.Program[12]->DATA = ArrangementImages::Program("Twelve", 0, 0, 0, {});
    store.Program[4096]->DATA = ArrangementImages::Program("User One", 0, 0, 0, {});
    store.Alg[17]->DATA = StoreFiller::Image(149, 17, 24);
    SetupArrangeClass a;
    // Program 12 of the arrangement is to go to number 40. The marks follow the new number, so
    // "Twelve" is expected in the row of 40 and not in that of 12.
    a.IDP_PN[0] = 12;
    a.nIDP_PN[0] = 40;
    {
        ObjSelect d;
        d.Fill(a, store, QStringLiteral("PROG_"), 12, QStringLiteral("Twelve"));
        // The list starts at number 1, so a number stands in the row one below it: 40 in row 39,
        // 12 in row 11, and 8191 in the last row.
        EXPECT_EQ(d.ListB()->topLevelItemCount(), 8191);
        EXPECT_EQ(d.NewDest, 12);
        EXPECT_EQ(d.CurD()->text(), "0012    Twelve");
        EXPECT_EQ(d.ListB()->topLevelItem(39)->text(2), "Twelve");
        EXPECT_TRUE(d.ListB()->topLevelItem(39)->font(2).italic());
        EXPECT_EQ(d.ListB()->topLevelItem(11)->text(2), "");
        // The rows build on each other. 4096 moves the selection away from 12, and "12.9" brings
        // it back with its fraction cut off. Zero, negative, too large, non-numeric and empty
        // texts then leave 12 selected.
        const struct {
            const char* typed;
            int64_t selected;
        } typing[] = {{"4096", 4096}, {"12.9", 12}, {"0", 12}, {"-3", 12},
                      {"9000", 12},   {"abc", 12},  {"", 12}};
        for (const auto& t : typing) {
            d.EFT()->setText(QString::fromLatin1(t.typed));
            EXPECT_EQ(d.NewDest, t.selected) << t.typed;
        }
        d.EFT()->setText(QStringLiteral("4096"));
        EXPECT_EQ(d.NewD()->text(), "4096    User One");
        EXPECT_EQ(d.EFT()->text(), "4096") << "a typed number is kept as typed";
        d.SeqP()->click();
        // One number carries both the request and the start: the offset kSequential is added to
        // the selected 4096.
        EXPECT_EQ(d.NewDest, 4096 + ObjSelect::kSequential);
    }
    // Number 12 is selected when the dialog opens. The close box answers with it just as Select
    // does, while Cancel and Escape answer -1.
    const struct {
        const char* what;
        std::function<void(ObjSelect&)> act;
        int64_t answer;
    } answers[] = {
        {"Select", [](ObjSelect& d) { d.SelP()->click(); }, 12},
        {"Cancel", [](ObjSelect& d) { d.CanP()->click(); }, -1},
        {"Assign", [](ObjSelect& d) { d.SeqUU()->click(); }, ObjSelect::kAssignUnused},
        {"close box", [](ObjSelect& d) { d.close(); }, 12},
        {"Escape",
         [](ObjSelect& d) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QCoreApplication::sendEvent(&d, &escape);
         },
         -1},
    };
    for (const auto& t : answers) {
        SCOPED_TRACE(t.what);
        // ShowMe does not return until the dialog is answered, so the action is queued beforehand.
        // It runs inside the dialog's own event loop, where the dialog is the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<ObjSelect*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            t.act(*d);
        });
        EXPECT_EQ(ObjSelect::ShowMe(a, store, QStringLiteral("PROG_"), 12, QStringLiteral("Twelve")), t.answer);
    }
    ObjSelect algs;
    // The caption picks the kind, here algorithms. Number 17 has data and is listed by its number,
    // while 16 is empty and its row stays blank. Number 40 is marked for programs only.
    algs.Fill(a, store, QStringLiteral("Lr ALG "), 17, QString());
    EXPECT_EQ(algs.ListB()->topLevelItem(16)->text(1), "Alg 17");
    EXPECT_EQ(algs.ListB()->topLevelItem(15)->text(1), "");
    EXPECT_EQ(algs.ListB()->topLevelItem(39)->text(2), "") << "algorithms carry no marks";
}

// "Import Current Program": the current channel's edit buffer, received and
// turned into a stored program, is listed with its captions.
TEST_F(ProgramLoaderTest, ImportCurrentProgramReceivesTheEditBuffer) {
    ScopedValue<std::array<std::shared_ptr<NQ1ProgClass>, 17>> programs{Program_Banks_Module::NQ1EDIT};
    ScopedValue<int> current{Declaration_Module::CUR_CHANNEL, 3};
    TestSupport::TestClock clock;
    // Fills all 17 edit buffers, with index and channel the same, so that the import finds a
    // program at whichever channel is current.
    for (int c = 0; c < 17; ++c) {
        Program_Banks_Module::NQ1EDIT[size_t(c)] = std::make_shared<NQ1ProgClass>();
        Program_Banks_Module::NQ1EDIT[size_t(c)]->SetChannel(c);
    }
    DumpInstrument& synth = rig.AnswerDumps();
    const ProgramFixtures::ProgramParts parts = ProgramFixtures::LayerProgram(3);
    // The instrument gets a program of three layers on channel 3. The two threes are separate: the
    // channel comes back in mCHAN, the layer count in the caption.
    ProgramFixtures::Hold(synth, 0, 3, parts);
    ProgramLoader::instance().ImportCurrent();
    ProgramLoader* w = ProgramLoader::ifOpen();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join("; ").toStdString();
    ASSERT_TRUE(w->ArrPrgC()->HasProgram());
    EXPECT_EQ(w->ArrPrgC()->mCHAN, 3);
    // The program comes from an edit buffer and not from a numbered slot, so its number is 0.
    EXPECT_EQ(w->ArrPrgC()->mPrgID, 0);
    EXPECT_EQ(w->ArrPrgC()->Program()->Name(), parts.name);
    EXPECT_EQ(w->ArrPrgC()->Caption(3)->text(), "Layers:3");
    EXPECT_TRUE(w->ButtonO()->isVisible());
    // Deletes the receiver if the import has left one, so that it does not carry over into later
    // tests.
    if (M_REC_SM* r = M_REC_SM::ifExists())
        delete r;
}

// The window's own bar: File and MIDI with their entries and keys, each
// entry the window's command; in front the window holds its keys, which the
// application bar gives back when it goes to the back. Reload reads the
// program and its user objects from the instrument; Close closes.
TEST_F(ProgramLoaderTest, MenuBarEntriesKeysAndCommands) {
    ProgramLoader::instance().ShowMeX(0, 4100);
    ProgramLoader* w = ProgramLoader::ifOpen();
    ASSERT_NE(w, nullptr);
    const struct {
        const char* name;
        const char* caption;
        const char* keys;
    } rows[] = {
        {"EditImportCurrentSetup", "Import Current Program", "Ctrl+I"},
        {"FileLoadSetup", "Load Program Arrangement", "Ctrl+L"},
        {"FileSaveSetup", "Save Program Arrangement", "Ctrl+S"},
        {"FileQuit", "Close", ""},
        {"MIDIReloadAllSetupObjects", "Reload All Program Objects", "Ctrl+O"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const Platform::MenuItem& item = w->MenuBar().Item(QString::fromLatin1(r.name));
        EXPECT_EQ(item.Text(), r.caption);
        EXPECT_EQ(item.action()->shortcut(), QKeySequence(QString::fromLatin1(r.keys)));
        EXPECT_TRUE(item.Visible() && item.Enabled());
    }
    QStringList menus;
    for (const Platform::MenuItem* m : w->MenuBar().Menus())
        menus << m->Text();
    EXPECT_EQ(menus, (QStringList{"&File", "MIDI"}));
    // Separators are children of the menu too: four entries and two separators make six.
    EXPECT_EQ(w->MenuBar().Item("FileMenu").children().size(), 6u) << "two separators among four entries";
    EXPECT_EQ(w->menuBar(), w->MenuBar().widget());
    for (const QString& name : ProgramLoader::MenuCommandNames())
        EXPECT_TRUE(w->MenuItem(name) != nullptr) << name.toStdString();

    // A content 500 high gives the panel 452; its width stays.
    const int bar = w->height() - w->Content()->height();
    w->resize(w->width() + 100, 500 + bar);
    EXPECT_EQ(w->ArrPrgC()->height(), 452);
    EXPECT_EQ(w->ArrPrgC()->width(), 890);

    // Cmd+S is also the application's Write: the window in front holds it.
    Platform::MenuBar* before = App::MenuBar();
    // The application's bar is shared, so the one set before is kept and put back at the end of
    // this step.
    App::SetMenuBar(&MenuBarAppNQE::instance());
    QAction* appWrite = App::MenuBar()->Item("EditWrite").action();
    // The events are sent by hand, so the check does not depend on the desktop really bringing the
    // window to the front. Ctrl+S must leave the application's action while the loader is active
    // and return to it afterwards.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(w, &activate);
    EXPECT_TRUE(appWrite->shortcut().isEmpty());
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(w, &deactivate);
    EXPECT_EQ(appWrite->shortcut(), QKeySequence("Ctrl+S"));
    App::SetMenuBar(before);

    // Counted before the reload, so the growth shows that it asked the instrument and did not just
    // list the store again. The five objects must come back in the same order.
    const size_t asked = rig.Requests().size();
    ASSERT_TRUE(w->RunMenuCommand("MIDIReloadAllSetupObjects"));
    EXPECT_GT(rig.Requests().size(), asked) << "the program and its user objects are read again";
    EXPECT_EQ(column(w->ArrPrgC()->DepList(), 2), (QStringList{"4300", "0012", "4310", "4500", "4501"}));
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join("; ").toStdString();
    ASSERT_TRUE(w->RunMenuCommand("FileQuit"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ProgramLoader::ifOpen(), nullptr);
}
