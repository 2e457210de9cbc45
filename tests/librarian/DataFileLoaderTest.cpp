// The data-file loader against the fake instrument: an all-data file read
// into the loader's own store, counted, listed, reported and sent by the
// load-all choice, the menus and the selection.
#include "librarian/loader/NQ1_Loader.h"

#include "state/Declaration_Module.h"
#include "editors/multi/SetupArrangeClass.h"
#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "files/QRT_FileM_Module.h"
#include "files/ROM_Obj_Module.h"
#include "librarian/ArrangementDialogs.h"
#include "librarian/loader/NQ1LoadCont.h"
#include "midi/SpoolClass.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/FileChooser.h"
#include "support/ArrangementImages.h"
#include "support/FakeTransferWindow.h"
#include "support/InstrumentRig.h"
#include "support/MultiFixture.h"
#include "support/OutboundRecorder.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "support/StoreFiller.h"
#include "ui/widgets/Global_Module.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

struct PathChooser : Platform::FileChooser {
    QString path;
    QString shownFolder;
    QString choosePath(Platform::FileChoice, const QString&, const QString&, const QString& folder,
                       const QString&) override {
        shownFolder = folder;
        return path;
    }
};

QStringList column(QTreeWidget* list, int c) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(c);
    return out;
}

// A file of two user programs (4100 on chain 4300 and algorithm 4500, 4101
// plain), one multi 4200 playing both, a factory program 100 and a chain at
// the factory number 200.
QByteArray DataFile(bool withSecondProgram = true) {
    NQ1Class file;
    file.Program[4100]->DATA = ArrangementImages::Program("Strings", 4300, 0, 0, {{0, 0, 4500}});
    if (withSecondProgram)
        file.Program[4101]->DATA = ArrangementImages::Program("Bass", 0, 0, 0, {{0, 0, 0}});
    file.Program[100]->DATA = ArrangementImages::Program("Factory", 0, 0, 0, {{0, 0, 0}});
    ObjMultiClass m;
    m.CopyFrom(MultiFixture::buildImage(MultiFixture::usedZones(2), "Two Zones"));
    m.Change_Zone_Prg(0, 4100);
    m.Change_Zone_Prg(1, 4101);
    file.Multi[4200]->DATA = m.DATA;
    file.FXXChain[4300]->DATA = ArrangementImages::Chain("Warm Room", 4300);
    file.FXXChain[200]->DATA = ArrangementImages::Chain("Changed Hall", 200);
    file.Alg[4500]->DATA = StoreFiller::Image(149, 4500, 24);
    QByteArray text;
    for (int type : {138, 155, 156, 149})
        text += NQ1_File_Module::BankText(file, type);
    return text;
}

class DataFileLoader : public ::testing::Test {
protected:
    void SetUp() override {
        NQ1_Loader::StartUp();
        write(DataFile());
    }
    void TearDown() override {
        if (NQ1_Loader* w = NQ1_Loader::ifOpen())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void write(const QByteArray& text) {
        chooser.path = folder.filePath(QStringLiteral("all.vnq2se"));
        QFile f(chooser.path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    // Opens the loader from its menu command with the choice answering `answer`.
    NQ1_Loader* open(int answer, QStringList* counts = nullptr) {
        // The counts the loader offers with its choice, as it fills them in.
        user.choiceFor = [=](const QString& question) {
            EXPECT_EQ(question, "Select Load Mode");
            if (counts) {
                SelectLoadALL d;
                NQ1_Loader::instance().FillCounts(d);
                for (int row : SelectLoadALL::kRows)
                    *counts << d.NObj(row)->text();
            }
            return answer;
        };
        Commands::Run(Commands::Names::FileLoadNQ1);
        return NQ1_Loader::ifOpen();
    }

    InstrumentRig rig;
    ScopedValue<bool> connected{Global_Module::offline, true}; // the instrument said who it is
    TestSupport::RealOutbound real;
    RecordingPrompt user;
    PathChooser chooser;
    Platform::ScopedFileChooser chooserBound{&chooser};
    QTemporaryDir folder;
    FakeTransferWindow window;
    ScopedValue<std::function<TransferProgress*()>> small{
        SpoolClass::SmallWindow, [this] {
            window.Closed = false; // one window serves every send of a test
            return &window;
        }};
    std::shared_ptr<NQ1Class> factory = std::make_shared<NQ1Class>();
    ScopedValue<std::shared_ptr<NQ1Class>> rom{ROM_Obj_Module::rom_OBJECT, factory};
    ScopedValue<bool> romFilled{ROM_Obj_Module::rom_OBJECT_intialized, true};
};

} // namespace

// "Custom": the counts of user objects, the multis listed, a program's
// dependencies, both reports; the working copies untouched.
TEST_F(DataFileLoader, CustomListsTheFileAndItsDependencies) {
    QStringList counts;
    NQ1_Loader* w = open(1, &counts);
    EXPECT_EQ(counts, (QStringList{"(1)", "(2)", "(1)", "(1)"})) << "factory numbers are never counted";
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Object Loader");
    EXPECT_EQ(w->PathL()->text(), chooser.path);
    NQ1LoadCont* p = w->NQ1PrgC();
    EXPECT_EQ(column(p->ListObj(), 0), QStringList{"4200"});
    EXPECT_EQ(column(p->ListObj(), 1), QStringList{"Two Zones"});
    EXPECT_TRUE(Declaration_Module::NQ1OBJ->Program[4100]->DATA.isEmpty())
        << "loading never writes the working copies";

    p->SelectObj()->setCurrentIndex(1);
    EXPECT_EQ(column(p->ListObj(), 0), (QStringList{"4100", "4101"}));
    p->ListObj()->topLevelItem(0)->setSelected(true);
    EXPECT_EQ(p->mPrgId, 4100);
    EXPECT_TRUE(p->DependList()->isVisibleTo(w));
    EXPECT_EQ(column(p->DependList(), 1), (QStringList{"INSRT", "Lr ALG 1"}));
    EXPECT_EQ(column(p->DependList(), 2), (QStringList{"4300", "4500"}));
    EXPECT_EQ(p->LCDp(3)->text(), "Layers:1");

    w->MenuItem(QStringLiteral("DisplaySetupDependencies"))->trigger();
    EXPECT_FALSE(p->DependList()->isVisibleTo(w));
    EXPECT_EQ(column(p->DisList(), 0), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(column(p->DisList(), 1), (QStringList{"4200", "", "", "", ""}));
    EXPECT_EQ(column(p->DisList(), 3), (QStringList{"", "4100", "", "", "4101"}));
    EXPECT_EQ(column(p->DisList(), 6).value(2), "Warm Room");
    EXPECT_EQ(column(p->DisList(), 7).value(3), "4500");
    w->MenuItem(QStringLiteral("DisplayProgramsDependencies"))->trigger();
    EXPECT_EQ(p->DisList()->topLevelItemCount(), 4);
}

// Each answer of "Select Load Mode": Cancel closes and sends nothing;
// "Send to original locations" says what it replaces first, No keeps
// everything, Yes writes every user object at its own number and closes.
TEST_F(DataFileLoader, EachAnswerOfTheLoadModeChoice) {
    EXPECT_EQ(open(0), nullptr);
    EXPECT_EQ(rig.Objects().Find(138, 4100), nullptr);

    NQ1Class& working = *Declaration_Module::NQ1OBJ;
    working.Program[4101]->DATA = ArrangementImages::Program("Mine", 0, 0, 0, {{0, 0, 0}});
    const MemoryBlock mine = working.Program[4101]->DATA;
    user.answer = false;
    NQ1_Loader* w = open(3);
    ASSERT_EQ(user.questions.size(), 1);
    EXPECT_TRUE(user.questions[0].contains("replaces 1 stored object:\nProgram 4101 Mine"))
        << user.questions[0].toStdString();
    ASSERT_NE(w, nullptr) << "declined: the loader stays for a choice by hand";
    EXPECT_EQ(working.Program[4101]->DATA, mine);
    EXPECT_EQ(rig.Objects().Find(138, 4100), nullptr);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    user.answer = true;
    EXPECT_EQ(open(3), nullptr);
    for (auto [type, id] : {std::pair{155, 4200}, {138, 4100}, {138, 4101}, {156, 4300}, {149, 4500}})
        EXPECT_NE(rig.Objects().Find(type, id), nullptr) << type << " " << id;
    EXPECT_EQ(rig.Objects().Find(138, 100), nullptr) << "factory numbers are never written";
    EXPECT_EQ(rig.Objects().Find(156, 200), nullptr);
    EXPECT_EQ(working.Program[4100]->Name(), "Strings");
}

// The arrangement of a listed multi of the file is saved as a multi
// arrangement file under the multi's number, through the save dialog or to
// a path; a listed program is no multi: nothing is written.
TEST_F(DataFileLoader, SavesTheArrangementOfAListedMulti) {
    NQ1_Loader* w = open(1);
    ASSERT_NE(w, nullptr);
    NQ1LoadCont* p = w->NQ1PrgC();
    EXPECT_FALSE(p->Save_Setup_Arrangements(false, folder.filePath(QStringLiteral("none.nq2se_mlt"))))
        << "nothing listed yet";
    p->ListObj()->topLevelItem(0)->setSelected(true);
    ASSERT_EQ(p->mSetID, 4200);
    SetupArrangeClass expected;
    expected.Reset();
    expected.ObjSet.CopyFrom(p->NQ1mOBJ->Multi[4200]->DATA);
    expected.CollectSetup(*p->NQ1mOBJ);
    const QByteArray text = expected.RenderSTP(4200);
    ASSERT_FALSE(text.isEmpty());

    const QString direct = folder.filePath(QStringLiteral("direct.nq2se_mlt"));
    ASSERT_TRUE(p->Save_Setup_Arrangements(false, direct));
    QFile f(direct);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), text);

    chooser.path = folder.filePath(QStringLiteral("asked"));
    ASSERT_TRUE(p->Save_Setup_Arrangements(true, QStringLiteral("Two Zones")));
    QFile g(chooser.path + QStringLiteral(".nq2se_mlt"));
    ASSERT_TRUE(g.open(QIODevice::ReadOnly)) << "the dialog of multi arrangement files";
    EXPECT_EQ(g.readAll(), text);

    p->SelectObj()->setCurrentIndex(1);
    p->ListObj()->topLevelItem(0)->setSelected(true);
    ASSERT_EQ(p->mPrgId, 4100);
    const QString program = folder.filePath(QStringLiteral("program.nq2se_mlt"));
    EXPECT_FALSE(p->Save_Setup_Arrangements(false, program));
    EXPECT_FALSE(QFile::exists(program));
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join("; ").toStdString();
}

// A second file replaces the first whole; a damaged file is read only when
// the user agrees; a short file is refused.
TEST_F(DataFileLoader, SecondAndDamagedFiles) {
    NQ1_Loader* w = open(1);
    ASSERT_NE(w, nullptr);
    NQ1LoadCont* p = w->NQ1PrgC();
    write(DataFile(false));
    w->MenuItem(QStringLiteral("FileLoadNQ1Data"))->trigger();
    EXPECT_EQ(p->Display_NofO(138), 1) << "the first file's program 4101 is gone";

    QByteArray damaged = DataFile();
    damaged.replace("<Prog*Dat*4101", "<Prog*Dat*41x1");
    write(damaged);
    user.answer = false;
    w->MenuItem(QStringLiteral("FileLoadNQ1Data"))->trigger();
    ASSERT_EQ(user.questions.size(), 1);
    EXPECT_TRUE(user.questions[0].contains("programs: record 4101 is not closed"))
        << user.questions[0].toStdString();
    EXPECT_EQ(p->Display_NofO(138), 1) << "declined: the store is kept";
    user.answer = true;
    w->MenuItem(QStringLiteral("FileLoadNQ1Data"))->trigger();
    EXPECT_EQ(p->Display_NofO(155), 1);

    write(QByteArray(500, 'x'));
    w->MenuItem(QStringLiteral("FileLoadNQ1Data"))->trigger();
    EXPECT_EQ(user.messages.last(),
              "The file holds 500 bytes, too few for an all-data file: nothing was loaded.");
    EXPECT_EQ(p->Display_NofO(155), 1);
}

// The working copies lie under a folder the home folder hides: the dialog
// opens among them until the user has picked a folder of their own.
TEST_F(DataFileLoader, TheDialogOpensAmongTheWorkingCopiesUntilAnotherFolderIsPicked) {
    ScopedValue<QString> last{QRT_FileM_Module::LastFolder, QString()};
    const QString copies = NQ1_File_Module::WorkingCopyFolder();
    ASSERT_TRUE(QDir().mkpath(copies));
    NQ1_Loader* w = open(1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(chooser.shownFolder, copies);
    w->MenuItem(QStringLiteral("FileLoadNQ1Data"))->trigger();
    EXPECT_EQ(chooser.shownFolder, folder.path()) << "the folder the user picked is kept";
}

// A cut file is told, whichever part it ends in: declined, the store shown
// stays; accepted, what lies before the cut is listed.
TEST_F(DataFileLoader, ACutFileIsToldWhereverItEnds) {
    const QByteArray whole = DataFile();
    const auto cutAfter = [&](const char* tag, int more) {
        return whole.left(whole.indexOf(tag) + qsizetype(qstrlen(tag)) + more);
    };
    const struct {
        const char* what;
        QByteArray text;
        const char* says;
        int programs, multis, chains, algorithms;
    } cases[] = {
        {"inside a program", cutAfter("Prog*Dat*>4101", 30), "programs: the file ends inside them", 1, 0, 0, 0},
        {"inside a multi", cutAfter("Set**Dat*>4200", 40), "multis: the file ends inside them", 2, 0, 0, 0},
        {"inside a chain", cutAfter("FX***Dat", 40), "effect chains: the file ends inside them", 2, 1, 0, 0},
        {"before the last end tag", whole.left(whole.indexOf("<Alg**Bank")),
         "algorithms: the file ends inside them", 2, 1, 1, 1},
    };
    NQ1_Loader* w = open(1);
    ASSERT_NE(w, nullptr);
    NQ1LoadCont* p = w->NQ1PrgC();
    ASSERT_EQ(p->Display_NofO(138), 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GT(c.text.size(), 1000);
        write(whole);
        w->MenuItem(QStringLiteral("FileLoadNQ1Data"))->trigger();
        ASSERT_EQ(p->Display_NofO(149), 1);
        write(c.text);
        user.questions.clear();
        user.answer = false;
        w->MenuItem(QStringLiteral("FileLoadNQ1Data"))->trigger();
        ASSERT_EQ(user.questions.size(), 1);
        EXPECT_TRUE(user.questions[0].contains(QLatin1String(c.says))) << user.questions[0].toStdString();
        EXPECT_EQ(p->Display_NofO(138), 2) << "declined: the store is kept";
        EXPECT_EQ(p->Display_NofO(149), 1);
        user.answer = true;
        w->MenuItem(QStringLiteral("FileLoadNQ1Data"))->trigger();
        EXPECT_EQ(p->Display_NofO(138), c.programs);
        EXPECT_EQ(p->Display_NofO(155), c.multis);
        EXPECT_EQ(p->Display_NofO(156), c.chains);
        EXPECT_EQ(p->Display_NofO(149), c.algorithms);
    }
}

// The parts are found wherever they stand, in any order, among names full
// of the tags' stars; one whose end tag is missing is told as cut.
TEST_F(DataFileLoader, PartsAreFoundInAnyOrder) {
    NQ1Class file;
    file.Program[4100]->DATA = ArrangementImages::Program("**Prog*Bank", 4300, 0, 0, {{0, 0, 4500}});
    file.FXXChain[4300]->DATA = ArrangementImages::Chain("FX**Set*", 4300);
    file.Alg[4500]->DATA = StoreFiller::Image(149, 4500, 24);
    ObjMultiClass m;
    m.CopyFrom(MultiFixture::buildImage(MultiFixture::usedZones(1), "*Alg**Bank"));
    m.Change_Zone_Prg(0, 4100);
    file.Multi[4200]->DATA = m.DATA;
    const auto bank = [&](int type) { return NQ1_File_Module::BankText(file, type); };
    NQ1LoadCont panel;
    const auto counts = [&] {
        return std::vector<int>{panel.Display_NofO(138), panel.Display_NofO(155), panel.Display_NofO(156),
                                panel.Display_NofO(149)};
    };
    ASSERT_TRUE(panel.Load_ALL_User(bank(149) + bank(156) + bank(155) + bank(138)));
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(panel.NQ1mOBJ->Program[4100]->DATA, file.Program[4100]->DATA);
    EXPECT_EQ(panel.NQ1mOBJ->Multi[4200]->DATA, file.Multi[4200]->DATA);

    // The programs' end tag gone: told as cut, the rest read after the answer.
    user.answer = true;
    QByteArray cut = bank(138) + bank(155);
    cut.replace("<Prog*Bank", "<Prog*Bonk");
    ASSERT_TRUE(panel.Load_ALL_User(cut));
    ASSERT_EQ(user.questions.size(), 1);
    EXPECT_TRUE(user.questions[0].contains("programs: the file ends inside them"));
    EXPECT_EQ(counts()[0], 1);
}

// Sends of the selection: several rows each to its own number; one program
// through the write dialog to a new number with its chain renumbered; an
// effect chain refused at a factory number; nothing to send is told.
TEST_F(DataFileLoader, SendSelected) {
    NQ1_Loader* w = open(1);
    ASSERT_NE(w, nullptr);
    NQ1LoadCont* p = w->NQ1PrgC();
    p->SelectObj()->setCurrentIndex(1);
    p->ListObj()->topLevelItem(0)->setSelected(true);
    p->ListObj()->topLevelItem(1)->setSelected(true);
    p->SendSelected();
    EXPECT_NE(rig.Objects().Find(138, 4100), nullptr);
    EXPECT_NE(rig.Objects().Find(138, 4101), nullptr);
    EXPECT_EQ(rig.Objects().Find(156, 4300), nullptr) << "a batch sends the objects alone";

    p->ListObj()->clearSelection();
    p->ListObj()->topLevelItem(0)->setSelected(true);
    ASSERT_EQ(p->mPrgId, 4100);
    p->SAX->DestObj(*Declaration_Module::NQ1OBJ, SetupArrangeClass::Kind::Insert,
                    Declaration_Module::CUR_CHANNEL, 0, 4800);
    user.writeFor = [](const QString& dialog, const NQ1LoadCont::Written& offered) {
        EXPECT_EQ(dialog, "Write Program");
        EXPECT_EQ(offered.number, 4100);
        EXPECT_EQ(offered.name, "Strings");
        return std::optional<NQ1LoadCont::Written>({4700, "Strings Two"});
    };
    p->SendSelected();
    NQ1Class& working = *Declaration_Module::NQ1OBJ;
    EXPECT_EQ(working.Program[4700]->Name(), "Strings Two");
    EXPECT_EQ(working.Program[4700]->PAR_GET_Common(84), 4800);
    EXPECT_NE(rig.Objects().Find(156, 4800), nullptr);
    EXPECT_EQ(column(p->DependList(), 3), (QStringList{"", ""})) << "the list shows the file's state again";

    p->SelectObj()->setCurrentIndex(2);
    p->ListObj()->topLevelItem(0)->setSelected(true);
    user.writeFor = [](const QString&, const NQ1LoadCont::Written&) {
        return std::optional<NQ1LoadCont::Written>({300, {}});
    };
    p->SendSelected();
    EXPECT_EQ(user.messages.last(),
              "Objects can only be written to user numbers (4096 to 8191): nothing was sent.");

    w->MenuItem(QStringLiteral("MIDISendAllFXChains"))->trigger();
    w->MenuItem(QStringLiteral("MIDISendAllFXChains"))->trigger();
    EXPECT_TRUE(user.messages.last().startsWith("Nothing was sent")) << user.messages.last().toStdString();
}
