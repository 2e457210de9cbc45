// Another program's hand on the working copies while the program runs, after
// the real start-up and load: a user copies a backup over a working copy
// (cp cuts the file and writes it), overwrites it at the same size, renames
// another file over it, removes it or makes it unreadable, each in a process
// of its own, at any moment (also under the program's own write and during a
// receive). The program goes on with its own store, asks once over the main
// window whether to load the file or keep its own, and does as answered.
#include "app/App.h"
#include "app/MessageBoxPrompt.h"
#include "files/Load_Obj_from_File_Module.h"
#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "librarian/ArrangementDialogs.h"
#include "librarian/loader/NQ1_Loader.h"
#include "midi/ClockWin.h"
#include "midi/MIDI_Module.h"
#include "midi/M_REC.h"
#include "model/ModelNotifications.h"
#include "model/ObjectKinds.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/FileChooser.h"
#include "platform/Folders.h"
#include "state/Declaration_Module.h"
#include "state/Migration_Module.h"
#include "support/MidiRig.h"
#include "support/ObjectSynth.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedInterval.h"
#include "support/ScopedValue.h"
#include "support/StartedProgram.h"
#include "support/StoreFiller.h"
#include "support/TestProcess.h"
#include "support/WaitFor.h"
#include "support/WhileOpen.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/canvas/StatClass.h"
#include "windows/main/BankCont.h"
#include "windows/main/VMAIN.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include <csignal>

#include <sys/stat.h>

namespace {

using Report = NQ1_File_Module::FileReport;
namespace N = Commands::Names;
constexpr int kPrograms = 138;
constexpr int kMultis = 155;
constexpr std::array kIds{1, 2, 700, 4096, 4097, 6000, 8191};
// Under load a watch and a write on a busy disk may take a while.
constexpr int kWaitMs = 60000;
const QString kQuestion = QStringLiteral("Another program changed NQ2SE_Program Data.dat.");

QString prefsPath() {
    return Migration_Module::app_Pref_Path() + "vspov4lb4emc.ini";
}

QString copyPath(int typeId) {
    return NQ1_File_Module::WorkingCopyFolder() + "/" + NQ1_File_Module::get_obj_data_file_name(typeId);
}

QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The inotify watches this process holds on these files (fdinfo names each
// watch's inode, in hex).
int watchesOn(const QStringList& paths) {
    QSet<quint64> inodes;
    for (const QString& path : paths)
        if (struct stat st{}; ::stat(QFile::encodeName(path).constData(), &st) == 0)
            inodes.insert(st.st_ino);
    int watches = 0;
    const QDir fds(QStringLiteral("/proc/self/fdinfo"));
    for (const QString& fd : fds.entryList(QDir::Files)) {
        QFile info(fds.filePath(fd));
        if (!info.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : info.readAll().split('\n')) {
            const qsizetype at = line.indexOf(" ino:");
            if (!line.startsWith("inotify wd:") || at < 0)
                continue;
            bool ok = false;
            const quint64 inode = line.mid(at + 5).split(' ').first().toULongLong(&ok, 16);
            watches += ok && inodes.contains(inode);
        }
    }
    return watches;
}

// A kind's bank as these bytes hold it, read into a store of its own.
std::unique_ptr<NQ1Class> storeOf(int typeId, const QByteArray& bytes) {
    auto store = std::make_unique<NQ1Class>();
    Load_Obj_from_File_Module::LoadKind(typeId, *store, bytes);
    return store;
}

// The programs a start-up loads where there is no working copy.
std::unique_ptr<NQ1Class> factorySet() {
    const ObjectKind* kind = ObjectKinds::Find(kPrograms);
    return storeOf(kPrograms, kind && kind->factoryText ? kind->factoryText() : QByteArray());
}

// The ids whose programs differ between two stores.
QList<int> programsNotAlike(const NQ1Class& a, const NQ1Class& b) {
    QList<int> differ;
    for (int id = 1; id <= NQ1Class::kLastNumber; ++id)
        if (!(*a.ImageOf(kPrograms, id) == *b.ImageOf(kPrograms, id)))
            differ << id;
    return differ;
}

// What "Load it" makes of the file the hand left.
enum class Loaded { TheBackup, TheFactorySet, NothingTheFileIsDamaged };

// One hand of another program, run as a process of its own: the command and
// its arguments (%1 the working copy, %2 a backup of other programs, %3 a
// file of the working copy's size holding other bytes).
struct Hand {
    const char* name;
    std::vector<const char*> command;
    Loaded loaded;
    const char* question = "Another program changed NQ2SE_Program Data.dat.";
};

const Hand kHands[] = {
    {"CutInPlace", {"truncate", "-s", "0", "%1"}, Loaded::TheFactorySet,
     "Another program emptied NQ2SE_Program Data.dat."},
    {"BackupCopiedOver", {"cp", "%2", "%1"}, Loaded::TheBackup},
    {"OverwrittenAtTheSameSize",
     {"dd", "if=%3", "of=%1", "conv=notrunc", "status=none"},
     Loaded::NothingTheFileIsDamaged},
    {"ReplacedByARename", {"mv", "%2", "%1"}, Loaded::TheBackup},
    {"Removed", {"rm", "%1"}, Loaded::TheFactorySet, "Another program removed NQ2SE_Program Data.dat."},
};

// The answer other than "Keep these": what the bank becomes.
QString actFor(const Hand& hand) {
    if (hand.loaded != Loaded::TheFactorySet)
        return QStringLiteral("Load it");
    const ObjectKind* kind = ObjectKinds::Find(kPrograms);
    const bool none = !kind || !kind->factoryText || !kind->factoryText().contains("Prog*Dat*>");
    return none ? QStringLiteral("Clear the programs") : QStringLiteral("Load the factory programs");
}

void PrintTo(const Hand& hand, std::ostream* os) {
    *os << hand.name;
}

class WorkingCopiesUnderAnotherProgram : public ::testing::Test {
protected:
    void SetUp() override {
        QFile::remove(prefsPath());
        QDir(NQ1_File_Module::WorkingCopyFolder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(NQ1_File_Module::WorkingCopyFolder()));
        // The user's banks, as the program wrote them in an earlier run.
        StoreFiller::Fill(m_banks, kIds);
        for (int typeId : {kPrograms, kMultis})
            ASSERT_TRUE(
                Platform::WriteFileAtomically(copyPath(typeId), NQ1_File_Module::BankText(m_banks, typeId)));
        // A backup of other programs, and other bytes of the working copy's size.
        StoreFiller::Fill(m_backupBank, std::array{3, 5000});
        m_backupBytes = NQ1_File_Module::BankText(m_backupBank, kPrograms);
        m_backup = m_folder.filePath("backup.dat");
        m_sameSize = m_folder.filePath("same-size.dat");
        ASSERT_TRUE(Platform::WriteFileAtomically(m_backup, m_backupBytes));
        ASSERT_TRUE(
            Platform::WriteFileAtomically(m_sameSize, QByteArray(read(copyPath(kPrograms)).size(), 'x')));

        ASSERT_NO_FATAL_FAILURE(StartedProgram::OpenWithInstrumentPorts());
        App::PreLoad_NQ1(); // as the splash window's first tick does
        if (m_startUpLoadsWhole) {
            ASSERT_TRUE(App::WorkingCopiesLoaded) << App::WorkingCopiesProblem.toStdString();
        }
        App::OpenMainWindow();
        // The user works in the program when the question comes.
        VMAIN::instance().activateWindow();
        ASSERT_TRUE(TestSupport::WaitFor(
            [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }, kWaitMs));
    }
    void TearDown() override {
        m_timers.clear();
        StartedProgram::CloseAfterTransfers();
        QFile::remove(prefsPath());
    }

    NQ1Class& store() { return *Declaration_Module::NQ1OBJ; }

    // The hand, by a process of its own while the program runs.
    void act(const Hand& hand) {
        QStringList arguments;
        for (size_t i = 1; i < hand.command.size(); ++i)
            arguments << QString::fromLatin1(hand.command[i])
                             .replace("%1", copyPath(kPrograms))
                             .replace("%2", m_backup)
                             .replace("%3", m_sameSize);
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(hand.command[0]));
        ASSERT_FALSE(program.isEmpty()) << hand.command[0] << " is not installed";
        ASSERT_EQ(QProcess::execute(program, arguments), 0) << arguments.join(' ').toStdString();
    }

    // The bank list draws every name it shows, as at its next paint.
    void paintTheBankList() {
        BankCont* list = VMAIN::instance().findChild<BankCont*>();
        ASSERT_NE(list, nullptr);
        list->repaint();
        (void)list->grab();
    }

    // The question, asked once over the main window, in these words.
    void expectAskedOnceOverTheMainWindow(const QString& question = kQuestion) {
        ASSERT_TRUE(TestSupport::WaitFor([&] { return !user.questions.isEmpty(); }, kWaitMs))
            << whyNotAsked();
        EXPECT_EQ(user.questions.join(" | ").toStdString(), question.toStdString())
            << "not asked once in words that tell what the other program did";
        ASSERT_FALSE(user.overs.isEmpty());
        EXPECT_EQ(user.overs.first(), &VMAIN::instance());
    }

    // Where the question about the programs' file stopped on its way.
    static std::string whyNotAsked() {
        const QString file = NQ1_File_Module::get_obj_data_file_name(kPrograms);
        if (!NQ1_File_Module::Working_Copy_Awaits_Answer(kPrograms))
            return ("the change to " + file +
                    " was never found: the watch did not look at the file after the other program's hand, "
                    "or took its change for the program's own")
                .toStdString();
        if (NQ1_File_Module::Working_Copies_To_Ask())
            return ("the change to " + file + " was found but never put to the user: " +
                    (QGuiApplication::applicationState() != Qt::ApplicationActive
                         ? "the program is not the one the user works in"
                     : NQ1_File_Module::WorkingCopyWriteRunning() ? "a write of the working copies never ended"
                     : !VMAIN::instance().isVisible()            ? "the main window does not show"
                                                                  : "it waits for a box or loop that never ends"))
                .toStdString();
        return ("the change to " + file + " was taken off the questions to ask but never asked").toStdString();
    }

    // The programs' working copy holds the store: the program's own was written over the file.
    bool programsWrittenOver() {
        return TestSupport::WaitFor(
            [this] {
                return !NQ1_File_Module::WorkingCopyWriteRunning() && !store().AnyChanged() &&
                       read(copyPath(kPrograms)) == NQ1_File_Module::BankText(store(), kPrograms);
            },
            kWaitMs);
    }

    // Edits program 4097: the change a write follows.
    void edit(const QByteArray& name) {
        store().Program[4097]->ReName(name);
        emit ModelNotifications::instance().storedObjectChanged(kPrograms, 4097);
    }

    bool m_startUpLoadsWhole = true;

    // In a child process: the hand, then what "Keep these" does, each step said
    // before it is taken and each failure said; 0 when all went as it should.
    int keepTheseAfter(const Hand& hand, const NQ1Class& before) {
        int failures = 0;
        const auto say = [](const std::string& line) {
            std::fprintf(stderr, "%s\n", line.c_str());
            std::fflush(stderr);
        };
        const auto step = [&](const char* what) { say(std::string("step: ") + what); };
        const auto check = [&](bool ok, const std::string& failure) {
            if (!ok) {
                ++failures;
                say("FAILED: " + failure);
            }
            return ok;
        };
        const auto notAlike = [](const QList<int>& differ, const char* what) {
            return std::to_string(differ.size()) + " programs " + what + ", the first " +
                   (differ.isEmpty() ? std::string("-") : std::to_string(differ.first()));
        };
        step("another program's hand on the programs' file");
        act(hand);
        if (!check(!::testing::Test::HasFailure(), "the hand did not run"))
            return failures;
        step("painting the bank list after the hand");
        paintTheBankList();
        const QList<int> differ = programsNotAlike(store(), before);
        check(differ.isEmpty(), notAlike(differ, "differ from the file before the hand") +
                                    ": the store shows the other program's bytes, it shares the file's bytes");
        step("waiting for the question");
        if (!check(TestSupport::WaitFor([&] { return !user.questions.isEmpty(); }, kWaitMs), whyNotAsked()))
            return failures;
        check(user.questions == QStringList{hand.question},
              "asked \"" + user.questions.join(" | ").toStdString() + "\", not \"" + hand.question + "\"");
        check(user.overs.value(0) == &VMAIN::instance(), "the question was not asked over the main window");
        check(!VMAIN::instance().StatO->Caption().contains("Another program"),
              "the status line tells the change instead of the question: " +
                  VMAIN::instance().StatO->Caption().toStdString());
        step("Keep these writing the program's own over the file");
        check(programsWrittenOver(), "Keep these did not write the program's own over the file");
        check(programsNotAlike(*storeOf(kPrograms, read(copyPath(kPrograms))), before).isEmpty(),
              notAlike(programsNotAlike(*storeOf(kPrograms, read(copyPath(kPrograms))), before),
                       "in the file after Keep these are not the program's own"));
        check(StoreFiller::SameKind(store(), m_banks, kMultis), "the multis changed under the programs' answer");
        step("an edit after the answer");
        check(NQ1_File_Module::Working_Copies_Changed_Elsewhere().isEmpty(),
              "the program's own write was taken for another program's");
        edit("Edited here");
        check(programsWrittenOver(), "the edit after the answer was not written");
        step("the quit");
        App::Close_Editor();
        check(storeOf(kPrograms, read(copyPath(kPrograms)))->Program[4097]->Name() == "Edited here",
              "the quit did not leave the edit in the file");
        check(user.questions.size() == 1, "asked again: " + user.questions.join(" | ").toStdString());
        // Nothing of the child stays behind it.
        QDir(NQ1_File_Module::WorkingCopyFolder()).removeRecursively();
        m_folder.remove();
        return failures;
    }

    QTemporaryDir m_folder;
    QString m_backup, m_sameSize;
    QByteArray m_backupBytes;
    NQ1Class m_banks, m_backupBank;
    MidiRig rig;
    RecordingPrompt user; // keeps the program's own unless told otherwise
    std::vector<std::unique_ptr<QTimer>> m_timers;
    ScopedValue<std::function<Report()>> load{App::LoadWorkingCopies, NQ1_File_Module::PreLoad_NQ1};
    ScopedValue<std::function<Report()>> save{App::SaveWorkingCopies, App::SaveWorkingCopiesAtQuit};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
};

class EachHand : public WorkingCopiesUnderAnotherProgram, public ::testing::WithParamInterface<Hand> {};

} // namespace

// The store never shares the file's bytes: what it shows after the hand is
// what the file held before it, read then, and nothing reading the store
// ends the program. The user is asked once; "Keep these" writes the
// program's own over the file at once, and after that nothing is asked
// again, the quit included. All that follows the hand runs in a child
// process of its own, which says each step before it takes it and each
// failure: a fault there (a store that maps the file and dies at its cut, or
// one in code both processes run) is named by the step the child died in,
// and the test program, which never meets the hand, goes on to say so.
TEST_P(EachHand, TheStoreStaysTheProgramsOwnTheUserIsAskedOnceAndKeepTheseWritesItOver) {
    const Hand& hand = GetParam();
    const std::unique_ptr<NQ1Class> before = storeOf(kPrograms, read(copyPath(kPrograms)));
    ASSERT_EQ(programsNotAlike(*before, m_banks), QList<int>()) << "the working copy does not hold the user's programs";

    // The child runs the test anew up to here, in a process of its own: a
    // fork of this one could wait for a lock another thread held.
    const ScopedValue<std::string> style{::testing::GTEST_FLAG(death_test_style), std::string("threadsafe")};
    EXPECT_EXIT(std::_Exit(keepTheseAfter(hand, *before)), ::testing::ExitedWithCode(0), "")
        << "after the hand " << hand.name
        << " the program went wrong or died: the child's last step and its failures are above";
}

// "Load it": the list and the store become the file's as the start-up loads
// it (a file cut to nothing or removed gives the factory set, and the
// question and its answer say so: "Clear the programs" where that set holds
// none), and the quit
// writes nothing over it; a damaged file is refused in words and the store
// kept.
TEST_P(EachHand, LoadItMakesTheStoreTheFilesOrRefusesADamagedOne) {
    const Hand& hand = GetParam();
    int listsShown = 0;
    QObject context;
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::storedObjectChanged, &context,
                     [&](int type, int number) { listsShown += type == kPrograms && number < 0; });
    user.actFor = [](const QString&) { return true; };
    const QByteArray before = read(copyPath(kPrograms));
    ASSERT_NO_FATAL_FAILURE(act(hand));
    ASSERT_NO_FATAL_FAILURE(expectAskedOnceOverTheMainWindow(hand.question));
    EXPECT_EQ(user.acts.join(" | ").toStdString(), actFor(hand).toStdString())
        << "the answer does not say what the bank becomes";
    const QByteArray left = read(copyPath(kPrograms));

    switch (hand.loaded) {
    case Loaded::TheBackup:
        ASSERT_TRUE(TestSupport::WaitFor([&] { return listsShown > 0; }, kWaitMs));
        EXPECT_EQ(programsNotAlike(store(), m_backupBank), QList<int>());
        break;
    case Loaded::TheFactorySet:
        ASSERT_TRUE(TestSupport::WaitFor([&] { return listsShown > 0; }, kWaitMs));
        EXPECT_EQ(programsNotAlike(store(), *factorySet()), QList<int>())
            << "not what a start without the file loads";
        break;
    case Loaded::NothingTheFileIsDamaged:
        ASSERT_TRUE(TestSupport::WaitFor([&] { return !user.messages.isEmpty(); }, kWaitMs));
        EXPECT_EQ(
            user.messages,
            QStringList{QStringLiteral("The working copy of the programs (%1) is damaged: the file is cut "
                                       "short. Nothing was loaded: the programs here are kept.")
                            .arg(copyPath(kPrograms))});
        EXPECT_EQ(programsNotAlike(store(), *storeOf(kPrograms, before)), QList<int>());
        EXPECT_EQ(listsShown, 0);
        break;
    }
    EXPECT_EQ(read(copyPath(kPrograms)), left) << "the answer wrote over the file";
    App::Close_Editor();
    if (hand.loaded == Loaded::NothingTheFileIsDamaged)
        EXPECT_EQ(
            programsNotAlike(*storeOf(kPrograms, read(copyPath(kPrograms))), *storeOf(kPrograms, before)),
            QList<int>())
            << "the quit saves the programs kept over the damaged file";
    else
        EXPECT_EQ(read(copyPath(kPrograms)), left) << "the quit wrote over the file loaded";
    EXPECT_EQ(user.questions.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Hands, EachHand, ::testing::ValuesIn(kHands),
                         [](const ::testing::TestParamInfo<Hand>& info) {
                             return std::string(info.param.name);
                         });

namespace {

// The program's message box that is up, if any.
QMessageBox* boxUp() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            return box;
    return nullptr;
}

QAbstractButton* buttonNamed(QMessageBox& box, const QString& text) {
    for (QAbstractButton* b : box.buttons())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace

// The program's own box: over the main window, its two buttons, "Keep
// these" the default; Escape keeps, as the button does, and "Load it" loads.
// A file removed is told as removed, and Escape writes the program's own
// back. Each change is asked about once, each answer acted on.
TEST_F(WorkingCopiesUnderAnotherProgram, TheBoxOverTheMainWindowAnswersByItsButtonsAndEscape) {
    const Platform::ScopedUserPrompt boxes(&MessageBoxPrompt::instance());
    const Hand& renamed = kHands[3];
    const Hand& removed = kHands[4];
    const struct {
        const char* answer;
        bool loads;
        const Hand& hand;
    } answers[] = {{"Escape", false, renamed},
                   {"Keep these", false, renamed},
                   {"Escape", false, removed},
                   {"Load it", true, renamed}};
    int boxes_seen = 0;
    for (const auto& a : answers) {
        SCOPED_TRACE(std::string(a.answer) + " after " + a.hand.name);
        // The backup over the working copy again: a change each time.
        ASSERT_TRUE(Platform::WriteFileAtomically(m_backup, m_backupBytes));
        const int seenBefore = boxes_seen;
        QString text;
        QWidget* parent = nullptr;
        QString byDefault;
        auto timer = std::make_unique<QTimer>();
        QTimer* t = timer.get();
        t->setInterval(5);
        QObject::connect(t, &QTimer::timeout, [&, t] {
            QMessageBox* box = boxUp();
            if (!box)
                return;
            t->stop();
            ++boxes_seen;
            text = box->text();
            parent = box->parentWidget();
            byDefault = box->defaultButton() ? box->defaultButton()->text() : QString();
            EXPECT_NE(buttonNamed(*box, actFor(a.hand)), nullptr)
                << "no button \"" << actFor(a.hand).toStdString() << "\": the answer does not say what the bank becomes";
            EXPECT_NE(buttonNamed(*box, "Keep these"), nullptr);
            if (QString(a.answer) == "Escape")
                QTest::keyClick(box, Qt::Key_Escape);
            else if (QAbstractButton* b = buttonNamed(*box, a.answer))
                b->click();
        });
        t->start();
        m_timers.push_back(std::move(timer));
        ASSERT_NO_FATAL_FAILURE(act(a.hand));
        if (a.loads) {
            ASSERT_TRUE(TestSupport::WaitFor(
                [&] { return boxes_seen > seenBefore && programsNotAlike(store(), m_backupBank).isEmpty(); },
                kWaitMs))
                << (boxes_seen > seenBefore ? "Load it did not make the store the file's"
                                            : "the box never came up");
        } else {
            ASSERT_TRUE(TestSupport::WaitFor([&] { return boxes_seen > seenBefore; }, kWaitMs))
                << "the box never came up";
            EXPECT_TRUE(programsWrittenOver()) << "the answer did not write the program's own over the file";
            EXPECT_EQ(programsNotAlike(store(), m_banks), QList<int>())
                << "these programs are not the program's own after \"" << a.answer
                << "\": the answer loaded the other program's file or changed the store";
        }
        EXPECT_EQ(text.toStdString(), a.hand.question) << "the words do not tell what the other program did";
        EXPECT_EQ(parent, &VMAIN::instance());
        EXPECT_EQ(byDefault, "Keep these");
        EXPECT_EQ(boxes_seen, seenBefore + 1);
    }
    App::Close_Editor();
    EXPECT_EQ(boxes_seen, int(std::size(answers)));
    EXPECT_EQ(read(copyPath(kPrograms)), m_backupBytes) << "the quit wrote over the file loaded";
}

// The quit lets go of the watches on the working copies and the settings
// files as it begins, so that the kernel frees them while the quit goes on:
// a watch left to the watcher's close at the end holds the program's end.
TEST_F(WorkingCopiesUnderAnotherProgram, TheQuitLetsGoOfEveryFileWatchAsItBegins) {
    const QString folder = NQ1_File_Module::WorkingCopyFolder();
    const QStringList copies{folder, QFileInfo(folder).path(), copyPath(kPrograms), copyPath(kMultis)};
    const QStringList settings{MIDI_Module::SettingsFilePath(), prefsPath()};
    // A first start writes its settings files and then watches them.
    ASSERT_TRUE(TestSupport::WaitFor([&] { return watchesOn(settings) == 2; }, kWaitMs))
        << "the settings files are not watched while the program runs";
    QStringList unwatched;
    for (const QString& path : copies)
        if (watchesOn({path}) != 1)
            unwatched << path;
    ASSERT_TRUE(unwatched.isEmpty()) << "not watched while the program runs: "
                                     << unwatched.join(", ").toStdString();
    App::Close_Editor();
    EXPECT_EQ(watchesOn(copies), 0) << "a watch on the working copies is left for the close at the end";
    EXPECT_EQ(watchesOn(settings), 0) << "a watch on a settings file is left for the close at the end";
}

// A second change, made while the question about the first is up, is asked
// about once the first is answered: "Keep these" does not write over it.
TEST_F(WorkingCopiesUnderAnotherProgram, AChangeMadeWhileTheQuestionIsUpIsAskedAboutAfterIt) {
    user.actFor = [this](const QString&) {
        if (user.questions.size() == 1)
            act(kHands[2]); // written over at the same size
        return false;
    };
    ASSERT_NO_FATAL_FAILURE(act(kHands[1])); // a backup copied over it
    ASSERT_TRUE(TestSupport::WaitFor([&] { return user.questions.size() == 2; }, kWaitMs))
        << "the second change was written over unasked";
    EXPECT_TRUE(programsWrittenOver());
    App::Close_Editor();
    EXPECT_EQ(user.questions, QStringList({kQuestion, kQuestion}));
}

// A change made between the program's own write and its rename is not
// written over: the file stays as the other program left it until the user
// answers, once the write has ended.
TEST_F(WorkingCopiesUnderAnotherProgram, AChangeBetweenTheWriteAndItsRenameIsKeptAndAskedAbout) {
    static QByteArray s_backup;
    s_backup = m_backupBytes;
    const Platform::ScopedDiskSync sync([](const QString& path) {
        if (path.endsWith("NQ2SE_Program Data.dat")) {
            QFile file(path);
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                file.write(s_backup);
        }
        return true;
    });
    QByteArray whenAsked;
    bool writeRanWhenAsked = true;
    user.actFor = [&](const QString&) {
        whenAsked = read(copyPath(kPrograms));
        writeRanWhenAsked = NQ1_File_Module::WorkingCopyWriteRunning();
        return false;
    };
    edit("Edited here");
    ASSERT_NO_FATAL_FAILURE(expectAskedOnceOverTheMainWindow());
    EXPECT_FALSE(writeRanWhenAsked);
    EXPECT_EQ(whenAsked, m_backupBytes) << "the write went over the other program's file before the answer";
    const Platform::ScopedDiskSync plain(nullptr);
    EXPECT_TRUE(programsWrittenOver());
    EXPECT_EQ(store().Program[4097]->Name(), "Edited here");
    App::Close_Editor();
    EXPECT_EQ(user.questions.size(), 1);
}

namespace {

// Another program's hand on the programs' file right after the program's
// rename (before its folder is synced), once: a same-size write in place, or
// a mode that leaves it unreadable (in the same tick of the file system's
// clock, the change time stays as the rename made it).
std::atomic<const char*> s_afterTheRename{nullptr};
void handAfterTheRename(const QString& path) {
    if (!path.endsWith("NQ2SE_Program Data.dat"))
        return;
    const char* hand = s_afterTheRename.exchange(nullptr);
    if (hand == nullptr)
        return;
    if (std::string_view(hand) == "chmod 000") {
        ::chmod(QFile::encodeName(path).constData(), 0);
        return;
    }
    QFile file(path);
    if (file.open(QIODevice::ReadWrite))
        file.write(QByteArray(int(file.size()), 'x'));
}

// Another program writes the programs' file during each read of it, for as
// many reads as are left.
std::atomic<int> s_readsChanged{0};
void changedWhileRead(const QString& path) {
    if (!path.endsWith("NQ2SE_Program Data.dat") || s_readsChanged <= 0)
        return;
    --s_readsChanged;
    QFile file(path);
    if (file.open(QIODevice::Append))
        file.write("\n");
}

QString changingText() {
    return QStringLiteral("The working copy of the programs (%1) was being changed by another program while it "
                          "was read: nothing of it was loaded, and it is asked about again once it is still.")
        .arg(copyPath(kPrograms));
}

} // namespace

// Another program's hand right after the program's rename is its own, not
// the program's: asked about over the main window, and "Keep these" writes
// the program's own back, readable and writable by its owner.
TEST_F(WorkingCopiesUnderAnotherProgram, AHandRightAfterTheRenameIsAskedAbout) {
    const Platform::ScopedFolderSync after(handAfterTheRename);
    const char* const hands[] = {"a same-size write in place", "chmod 000"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(hands[i]);
        s_afterTheRename = hands[i];
        edit("Edited " + QByteArray::number(i));
        ASSERT_TRUE(TestSupport::WaitFor([&] { return user.questions.size() == i + 1; }, kWaitMs))
            << "the other program's hand was taken for the program's own write";
        EXPECT_EQ(user.questions.last(), kQuestion);
        EXPECT_EQ(user.overs.last(), &VMAIN::instance());
        EXPECT_TRUE(programsWrittenOver());
        EXPECT_TRUE(QFile::permissions(copyPath(kPrograms)).testFlags(QFileDevice::ReadOwner |
                                                                       QFileDevice::WriteOwner))
            << "the next start cannot read the programs";
    }
    App::Close_Editor();
    EXPECT_EQ(storeOf(kPrograms, read(copyPath(kPrograms)))->Program[4097]->Name(), "Edited 1");
    EXPECT_EQ(user.questions.size(), 2) << user.questions.join(" | ").toStdString();
}

// "Load it" on a file another program writes during each read loads none of
// the reads: it is refused in words, the store kept, and asked about again
// once the file is still; then "Load it" loads it.
TEST_F(WorkingCopiesUnderAnotherProgram, AFileChangingAtEveryReadIsRefusedAndAskedAboutOnceStill) {
    const Platform::ScopedWhileRead other(changedWhileRead);
    QList<int> differAtSecondQuestion{-1};
    user.actFor = [&](const QString&) {
        if (user.questions.size() == 1)
            s_readsChanged = 3; // the three reads of "Load it"
        else
            differAtSecondQuestion = programsNotAlike(store(), m_banks);
        return true;
    };
    ASSERT_NO_FATAL_FAILURE(act(kHands[1])); // a backup copied over it
    ASSERT_TRUE(TestSupport::WaitFor([&] { return !user.messages.isEmpty(); }, kWaitMs))
        << "a file whose reads disagreed was loaded";
    EXPECT_EQ(user.messages, QStringList{changingText() + " Meanwhile the programs here are kept."});
    ASSERT_TRUE(TestSupport::WaitFor([&] { return user.questions.size() == 2; }, kWaitMs))
        << "the file is not asked about again once it is still";
    EXPECT_EQ(differAtSecondQuestion, QList<int>()) << "the refused load changed the store";
    ASSERT_TRUE(TestSupport::WaitFor([&] { return programsNotAlike(store(), m_backupBank).isEmpty(); }, kWaitMs))
        << "Load it on the file once still did not load it";
    App::Close_Editor();
    EXPECT_EQ(user.questions, QStringList({kQuestion, kQuestion}));
    EXPECT_EQ(user.messages.size(), 1);
}

namespace {

// The start-up's load while another program writes the programs' file
// during each of its reads.
class StartedWhileTheProgramsChange : public WorkingCopiesUnderAnotherProgram {
protected:
    StartedWhileTheProgramsChange() {
        m_startUpLoadsWhole = false;
        s_readsChanged = 3;
    }
    ~StartedWhileTheProgramsChange() override { s_readsChanged = 0; }
    Platform::ScopedWhileRead other{changedWhileRead};
};

} // namespace

// The start-up loads none of the reads that disagreed (the programs are
// the factory set's, and it says why), asks about the file once it is
// still, and "Load it" then loads the user's programs.
TEST_F(StartedWhileTheProgramsChange, TheStartUpLoadsNoneOfTheReadsAndAsksAboutTheFileOnceStill) {
    EXPECT_EQ(App::WorkingCopiesProblem.toStdString(), changingText().toStdString());
    EXPECT_EQ(programsNotAlike(store(), *factorySet()), QList<int>())
        << "the start-up loaded a file whose reads disagreed";
    EXPECT_TRUE(StoreFiller::SameKind(store(), m_banks, kMultis));
    user.actFor = [](const QString&) { return true; };
    ASSERT_NO_FATAL_FAILURE(expectAskedOnceOverTheMainWindow())
        << "the file the start-up found changing was never asked about";
    ASSERT_TRUE(TestSupport::WaitFor([&] { return programsNotAlike(store(), m_banks).isEmpty(); }, kWaitMs))
        << "Load it did not load the user's programs";
    App::Close_Editor();
    EXPECT_EQ(user.questions.size(), 1);
}

// A working copy another program made unreadable (mode 000) is written back
// readable and writable by its owner, its other bits as they were.
TEST_F(WorkingCopiesUnderAnotherProgram, AFileMadeUnreadableIsWrittenBackReadableByItsOwner) {
    ASSERT_NO_FATAL_FAILURE(act({"MadeUnreadable", {"chmod", "000", "%1"}, Loaded::TheBackup}));
    ASSERT_NO_FATAL_FAILURE(expectAskedOnceOverTheMainWindow());
    EXPECT_TRUE(programsWrittenOver());
    const QFileDevice::Permissions mode = QFile::permissions(copyPath(kPrograms));
    EXPECT_EQ(mode & (QFileDevice::ReadOwner | QFileDevice::WriteOwner),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        << "the program's write kept the other program's mode: the next start cannot read its own file";
    EXPECT_EQ(mode & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther), 0)
        << "the program's write opened the file to others";
    // The next start reads it: the user's programs are there.
    App::Close_Editor();
    EXPECT_EQ(programsNotAlike(*storeOf(kPrograms, read(copyPath(kPrograms))), m_banks), QList<int>());
}

// File > Load NQ2 SE Data File offers the working copies' files beside the
// all-data files, and a working copy chosen there loads as one.
TEST_F(WorkingCopiesUnderAnotherProgram, LoadDataFileOffersTheWorkingCopies) {
    struct Chooser : Platform::FileChooser {
        QString filter, path;
        QString choosePath(Platform::FileChoice, const QString&, const QString& offered, const QString&,
                           const QString&) override {
            filter = offered;
            return path;
        }
    } chooser;
    chooser.path = copyPath(kPrograms);
    const Platform::ScopedFileChooser bound(&chooser);
    QString programs;
    user.choiceFor = [&](const QString&) {
        SelectLoadALL dialog;
        NQ1_Loader::instance().FillCounts(dialog);
        programs = dialog.NObj(1)->text(); // the programs' row
        return 0;
    };
    Commands::Run(N::FileLoadNQ1);
    EXPECT_EQ(chooser.filter, "NQ2SE All Data (*.vnq2se NQ2SE_*.dat)");
    // The user programs of the file (its factory slots are the instrument's).
    EXPECT_EQ(programs, QStringLiteral("(%1)").arg(
                            std::count_if(kIds.begin(), kIds.end(), [](int id) { return id >= 4096; })));
    if (NQ1_Loader* w = NQ1_Loader::ifOpen())
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

class DuringAReceive : public WorkingCopiesUnderAnotherProgram {
protected:
    // Runs step on the open receive dialog every 2 ms until it returns true.
    void whileOpen(std::function<bool(M_REC&)> step) {
        TestSupport::RunWhileOpen<M_REC>(m_timers, std::move(step));
    }

    std::unique_ptr<MidiClient> device = rig.loop.createClient("device");
    ObjectSynth synth{*device};
    ScopedInterval repeat{ClockWin::instance().TimerRR(), 150};
    ScopedValue<int> closing{M_REC::CloseMs, 1};
};

} // namespace

// A backup copied over the programs' file while the instrument sends its
// programs: nothing is asked while the receive's window is up, the received
// programs are not written over the backup before the user answers, and
// the question comes once, after the receive; "Keep these" writes them.
TEST_F(DuringAReceive, ABackupCopiedInDuringAReceiveIsAskedAboutAfterItAndNotWrittenOverFirst) {
    ScopedValue<bool> connected{Global_Module::offline, true}; // the instrument said who it is
    for (int64_t id = 4100; id <= 4103; ++id)
        synth.objects.Put(kPrograms, id, "Program " + QByteArray::number(id), QByteArray(700, 'r'));
    bool copied = false;
    synth.onRequest = [&](const QByteArray&) {
        if (std::exchange(copied, true))
            return;
        ASSERT_NO_FATAL_FAILURE(act(kHands[1]));
    };
    bool receiveUpWhenAsked = true;
    QByteArray whenAsked;
    user.actFor = [&](const QString&) {
        receiveUpWhenAsked = M_REC::ifOpen() != nullptr;
        whenAsked = read(copyPath(kPrograms));
        return false;
    };
    whileOpen([](M_REC& w) {
        w.E_From->setText("4100");
        w.E_To->setText("4103");
        QTest::mouseClick(w.StartCom, Qt::LeftButton);
        return true;
    });
    ASSERT_TRUE(Commands::Call(N::ReceiveProgramBank).value_or(false));
    synth.onRequest = nullptr;
    ASSERT_TRUE(copied);
    ASSERT_NO_FATAL_FAILURE(expectAskedOnceOverTheMainWindow());
    EXPECT_FALSE(receiveUpWhenAsked);
    EXPECT_EQ(whenAsked, m_backupBytes) << "the received programs were written over the backup unasked";
    EXPECT_TRUE(programsWrittenOver());
    const std::unique_ptr<NQ1Class> written = storeOf(kPrograms, read(copyPath(kPrograms)));
    for (int64_t id = 4100; id <= 4103; ++id)
        EXPECT_EQ(written->Program[size_t(id)]->Name().left(12), "Program " + QByteArray::number(id)) << id;
    App::Close_Editor();
    EXPECT_EQ(user.questions.size(), 1);
}

#ifdef Q_OS_LINUX
namespace {

// The program itself in folders of its own, the user's programs in their
// working copy, every event it handles logged (so that the question's box is
// seen once it is up).
class ProgramWithTheUsersPrograms {
public:
    ProgramWithTheUsersPrograms() {
        QProcessEnvironment env = ProgramEnvironment(m_home);
        env.insert("NQ2SE_SPLASH_TICK_MS", "1");
        env.insert("NQ2SE_FRAME_LOG", "0");
        m_process.setProcessEnvironment(env);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setReadChannel(QProcess::StandardError);
        QDir().mkpath(QFileInfo(programsCopy()).path());
    }
    ~ProgramWithTheUsersPrograms() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    QString programsCopy() const {
        return m_home.filePath("data/" + QCoreApplication::applicationName() + "/" +
                               NQ1_File_Module::kDataFolderName + "/" +
                               NQ1_File_Module::get_obj_data_file_name(kPrograms));
    }
    QString backup() const { return m_home.filePath("backup.dat"); }

    void start() { m_process.start(QStringLiteral(NQ2SE_PROGRAM), {}); }
    // Waits for text in the error output after what was read before.
    bool waitForLog(const QByteArray& text) {
        const qsizetype from = m_log.size();
        QDeadlineTimer deadline(kWaitMs);
        while (m_log.indexOf(text, from) < 0 && !deadline.hasExpired() &&
               m_process.state() != QProcess::NotRunning) {
            m_process.waitForReadyRead(int(deadline.remainingTime()));
            m_log += m_process.readAllStandardError();
        }
        return m_log.indexOf(text, from) >= 0;
    }
    void signal(int signo) { ::kill(pid_t(m_process.processId()), signo); }
    bool waitForEnd() {
        const bool ended = m_process.waitForFinished(kWaitMs);
        m_log += m_process.readAllStandardError();
        return ended;
    }
    // The log without the events' lines.
    std::string words() const {
        QByteArray said;
        for (const QByteArray& line : m_log.split('\n'))
            if (!line.startsWith("frame: "))
                said += line + '\n';
        return said.toStdString();
    }

    QProcess m_process;
    QByteArray m_log;

private:
    QTemporaryDir m_home;
};

} // namespace

// A session that ends (a logout, a shut-down: SIGTERM or SIGHUP) while the
// question about a backup copied over the programs' file is up answers
// nothing: the quit closes the box with no button pressed, the file stays as
// the other program left it, and the quit's report says so.
TEST(WorkingCopiesUnderAnotherProgramAtTheQuit, ASignalWithTheQuestionUpLeavesTheOtherProgramsFile) {
    for (const int signo : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signo == SIGTERM ? "SIGTERM" : "SIGHUP");
        ProgramWithTheUsersPrograms run;
        NQ1Class users, backup;
        StoreFiller::Fill(users, kIds);
        StoreFiller::Fill(backup, std::array{3, 5000});
        const QByteArray backupBytes = NQ1_File_Module::BankText(backup, kPrograms);
        ASSERT_TRUE(Platform::WriteFileAtomically(run.programsCopy(), NQ1_File_Module::BankText(users, kPrograms)));
        ASSERT_TRUE(Platform::WriteFileAtomically(run.backup(), backupBytes));
        run.start();
        ASSERT_TRUE(run.waitForLog("event 24 for VMAIN")) << "the main window never came up: " << run.words();
        const QString cp = QStandardPaths::findExecutable("cp");
        ASSERT_FALSE(cp.isEmpty()) << "cp is not installed";
        ASSERT_EQ(QProcess::execute(cp, {run.backup(), run.programsCopy()}), 0);
        ASSERT_TRUE(run.waitForLog("event 24 for QMessageBox"))
            << "the question never came up: " << run.words();
        run.signal(signo);
        ASSERT_TRUE(run.waitForEnd()) << "the quit did not end: " << run.words();
        EXPECT_EQ(run.m_process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.m_process.exitCode(), 0);
        EXPECT_TRUE(read(run.programsCopy()) == backupBytes)
            << "the quit wrote the program's own over the other program's file: the box it closed was taken "
               "for \"Keep these\"";
        EXPECT_NE(run.words().find("The working copy of the programs (" + run.programsCopy().toStdString() +
                                   ") was not saved: another program changed it, and whether to load it or "
                                   "keep these was not answered."),
                  std::string::npos)
            << "the quit does not say the file was left as it is: " << run.words();
    }
}
#endif
