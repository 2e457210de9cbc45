// Another program's hand on the working copies while the program runs, after
// the real start-up and load: a user copies a backup over a working copy
// (cp cuts the file and writes it), overwrites it at the same size, renames
// another file over it or removes it, each in a process of its own. The
// program goes on: the bank list paints what the store holds, the word is on
// the main window's status line, an edit is written, and the quit writes the
// program's own store, whole, over the file.
#include "app/App.h"
#include "files/Load_Obj_from_File_Module.h"
#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "model/ModelNotifications.h"
#include "platform/Folders.h"
#include "state/Declaration_Module.h"
#include "state/Migration_Module.h"
#include "support/MidiRig.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "support/StartedProgram.h"
#include "support/StoreFiller.h"
#include "support/WaitFor.h"
#include "ui/widgets/canvas/StatClass.h"
#include "windows/main/BankCont.h"
#include "windows/main/VMAIN.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

using Report = NQ1_File_Module::FileReport;
constexpr int kPrograms = 138;
constexpr int kMultis = 155;
constexpr std::array kIds{1, 2, 700, 4096, 4097, 6000, 8191};
// Under load a watch and a write on a busy disk may take a while.
constexpr int kWaitMs = 60000;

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

// What a working copy on disk holds, read into a store of its own.
std::unique_ptr<NQ1Class> onDisk(int typeId) {
    auto store = std::make_unique<NQ1Class>();
    Load_Obj_from_File_Module::LoadKind(typeId, *store, read(copyPath(typeId)));
    return store;
}

// One hand of another program, run as a process of its own: the command and
// its arguments (%1 the working copy, %2 a backup of other programs, %3 a
// file of the working copy's size holding other bytes), and the word's verb.
struct Hand {
    const char* name;
    std::vector<const char*> command;
    const char* verb;
};

const Hand kHands[] = {
    {"CutInPlace", {"truncate", "-s", "0", "%1"}, "changed"},
    {"BackupCopiedOver", {"cp", "%2", "%1"}, "changed"},
    {"OverwrittenAtTheSameSize", {"dd", "if=%3", "of=%1", "conv=notrunc", "status=none"}, "changed"},
    {"ReplacedByARename", {"mv", "%2", "%1"}, "changed"},
    {"Removed", {"rm", "%1"}, "removed"},
};

void PrintTo(const Hand& hand, std::ostream* os) {
    *os << hand.name;
}

class WorkingCopiesUnderAnotherProgram : public ::testing::TestWithParam<Hand> {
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
        NQ1Class backup;
        StoreFiller::Fill(backup, std::array{3, 5000});
        m_backup = m_folder.filePath("backup.dat");
        m_sameSize = m_folder.filePath("same-size.dat");
        ASSERT_TRUE(Platform::WriteFileAtomically(m_backup, NQ1_File_Module::BankText(backup, kPrograms)));
        ASSERT_TRUE(
            Platform::WriteFileAtomically(m_sameSize, QByteArray(read(copyPath(kPrograms)).size(), 'x')));

        ASSERT_NO_FATAL_FAILURE(StartedProgram::OpenWithInstrumentPorts());
        App::PreLoad_NQ1(); // as the splash window's first tick does
        ASSERT_TRUE(App::WorkingCopiesLoaded) << App::WorkingCopiesProblem.toStdString();
        m_loaded = std::make_unique<NQ1Class>(store());
        for (int id : kIds)
            ASSERT_TRUE(*m_loaded->ImageOf(kPrograms, id) == *m_banks.ImageOf(kPrograms, id)) << id;
        App::OpenMainWindow();
        // The user works in the program when the word comes.
        VMAIN::instance().activateWindow();
        ASSERT_TRUE(TestSupport::WaitFor(
            [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }, kWaitMs));
    }
    void TearDown() override {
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

    // held's programs are the store's as the start-up loaded them, with edited
    // the name of its program 4097 when given: none of the other file's bytes.
    void expectTheProgramsOwnStore(const NQ1Class& held, const QByteArray& edited = {}) {
        for (int id = 1; id <= NQ1Class::kLastNumber; ++id) {
            if (!edited.isEmpty() && id == 4097) {
                EXPECT_EQ(held.Program[size_t(id)]->Name(), edited);
                continue;
            }
            if (!(*held.ImageOf(kPrograms, id) == *m_loaded->ImageOf(kPrograms, id)))
                ADD_FAILURE() << "program " << id << " is not the program's own";
        }
    }

    QTemporaryDir m_folder;
    QString m_backup, m_sameSize;
    NQ1Class m_banks;
    std::unique_ptr<NQ1Class> m_loaded;
    MidiRig rig;
    RecordingPrompt user;
    ScopedValue<std::function<Report()>> load{App::LoadWorkingCopies, NQ1_File_Module::PreLoad_NQ1};
    ScopedValue<std::function<Report()>> save{App::SaveWorkingCopies, App::SaveWorkingCopiesAtQuit};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
};

} // namespace

TEST_P(WorkingCopiesUnderAnotherProgram, TheProgramGoesOnWithItsOwnStoreAndSaysSo) {
    const Hand& hand = GetParam();
    paintTheBankList();
    ASSERT_NO_FATAL_FAILURE(act(hand));

    // The next paint reads the store, which shares nothing with the file.
    ASSERT_NO_FATAL_FAILURE(paintTheBankList());
    expectTheProgramsOwnStore(store());
    EXPECT_TRUE(StoreFiller::SameKind(store(), *m_loaded, kMultis));

    // The word, once, on the main window.
    const QString word =
        QStringLiteral("Another program %1 NQ2SE_Program Data.dat: the programs here are kept and saved")
            .arg(QString::fromLatin1(hand.verb));
    StatClass* status = VMAIN::instance().StatO;
    ASSERT_TRUE(TestSupport::WaitFor([&] { return status->Caption().startsWith(word); }, kWaitMs))
        << status->Caption().toStdString();

    // An edit is written: the file holds the program's own store, the edit with it.
    store().Program[4097]->ReName("Edited here");
    emit ModelNotifications::instance().storedObjectChanged(kPrograms, 4097);
    ASSERT_TRUE(TestSupport::WaitFor(
        [] {
            return !NQ1_File_Module::WorkingCopyWriteRunning() && !Declaration_Module::NQ1OBJ->AnyChanged() &&
                   onDisk(kPrograms)->Program[4097]->Name() == "Edited here";
        },
        kWaitMs));
    expectTheProgramsOwnStore(*onDisk(kPrograms), "Edited here");
    ASSERT_NO_FATAL_FAILURE(paintTheBankList());
    // The program's own write is no other hand: nothing more is said.
    status->setCaption(QString());
    EXPECT_EQ(NQ1_File_Module::Working_Copies_Changed_Elsewhere(), QString());

    // The quit: nothing lost, nothing of the other file in the working copies.
    App::Close_Editor();
    expectTheProgramsOwnStore(*onDisk(kPrograms), "Edited here");
    EXPECT_TRUE(StoreFiller::SameKind(*onDisk(kMultis), *m_loaded, kMultis));
    EXPECT_TRUE(status->Caption().isEmpty()) << "said again: " << status->Caption().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Hands, WorkingCopiesUnderAnotherProgram, ::testing::ValuesIn(kHands),
                         [](const ::testing::TestParamInfo<Hand>& info) {
                             return std::string(info.param.name);
                         });
