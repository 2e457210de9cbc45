// The working copies follow the store while the program runs, after the real
// start-up and load, against a fake instrument that answers the object
// protocol: what a receive brought or a delete took is on disk at once, so a
// crash after it loses nothing, and the quit has nothing left to write.
#include "app/App.h"
#include "files/Load_Obj_from_File_Module.h"
#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "librarian/library/Lib_Prg_Module.h"
#include "midi/ClockWin.h"
#include "midi/IOClass.h"
#include "midi/MIDI_Module.h"
#include "midi/M_REC.h"
#include "midi/ObjectModule.h"
#include "midi/Write_Module.h"
#include "model/ObjProgramClass.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/Folders.h"
#include "platform/WritesBeside.h"
#include "state/Declaration_Module.h"
#include "state/Migration_Module.h"
#include "state/SettingsChange.h"
#include "support/MidiRig.h"
#include "support/ObjectSynth.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedInterval.h"
#include "support/ScopedValue.h"
#include "support/StartedProgram.h"
#include "support/StoreFiller.h"
#include "support/WaitFor.h"
#include "support/WhileOpen.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/canvas/Static_Text.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace {

namespace N = Commands::Names;
using Fault = FakeObjectProtocol::Fault;
using FK = FakeObjectProtocol::FaultKind;
using Report = NQ1_File_Module::FileReport;

constexpr int kPrograms = 138;

// The quit writes the preferences file: the next test's start-up must not read it.
QString prefsPath() {
    return Migration_Module::app_Pref_Path() + "vspov4lb4emc.ini";
}

QString copyPath(int typeId) {
    return NQ1_File_Module::WorkingCopyFolder() + "/" + NQ1_File_Module::get_obj_data_file_name(typeId);
}

// The programs a working copy on disk holds, read into a store of its own.
std::unique_ptr<NQ1Class> programsOnDisk() {
    auto store = std::make_unique<NQ1Class>();
    QFile file(copyPath(kPrograms));
    if (file.open(QIODevice::ReadOnly))
        Load_Obj_from_File_Module::LoadKind(kPrograms, *store, file.readAll());
    return store;
}

bool onDisk(int64_t id) {
    return programsOnDisk()->ImageOf(kPrograms, id)->size() > 0;
}

// The working copies are written beside the window: what a change queued is
// on disk once no write runs or waits.
bool writesEnded() {
    return TestSupport::WaitFor([] {
        return !NQ1_File_Module::WorkingCopyWriteRunning() && !Declaration_Module::NQ1OBJ->AnyChanged();
    });
}

class WorkingCopiesFollowTheStore : public ::testing::Test {
protected:
    void SetUp() override {
        QFile::remove(prefsPath());
        QDir(NQ1_File_Module::WorkingCopyFolder()).removeRecursively();
        ASSERT_NO_FATAL_FAILURE(StartedProgram::OpenWithInstrumentPorts());
        // As the splash window's first tick does.
        App::PreLoad_NQ1();
        ASSERT_TRUE(App::WorkingCopiesSafeToSave);
    }
    void TearDown() override {
        m_timers.clear();
        StartedProgram::CloseAfterTransfers();
        QFile::remove(prefsPath());
    }

    NQ1Class& store() { return *Declaration_Module::NQ1OBJ; }
    bool held(int64_t id) { return store().ImageOf(kPrograms, id)->size() > 0; }

    // Runs step on the open receive dialog every 2 ms until it returns true.
    void WhileOpen(std::function<bool(M_REC&)> step) {
        TestSupport::RunWhileOpen<M_REC>(m_timers, std::move(step));
    }
    // MIDI > Receive Data > Programs over from..to; cancelled once the status
    // line starts with cancelAt, when given.
    void receive(int64_t from, int64_t to, const char* cancelAt = nullptr) {
        WhileOpen([from, to](M_REC& w) {
            w.E_From->setText(QString::number(from));
            w.E_To->setText(QString::number(to));
            QTest::mouseClick(w.StartCom, Qt::LeftButton);
            return true;
        });
        WhileOpen([cancelAt](M_REC& w) {
            const QString status = w.Stat->text();
            if (cancelAt != nullptr && status.startsWith(cancelAt)) {
                QTest::mouseClick(w.CancelCom, Qt::LeftButton);
                return true;
            }
            if (!status.startsWith("Failed"))
                return false;
            QTest::mouseClick(w.CancelCom, Qt::LeftButton);
            return true;
        });
        ASSERT_TRUE(Commands::Call(N::ReceiveProgramBank).value_or(false));
        ASSERT_EQ(M_REC::ifOpen(), nullptr);
    }

    MidiRig rig;
    std::unique_ptr<MidiClient> device = rig.loop.createClient("device");
    ObjectSynth synth{*device};
    RecordingPrompt user; // answers no
    std::vector<std::unique_ptr<QTimer>> m_timers;
    int requestsWithTheFileThere = 0;
    ScopedValue<std::function<Report()>> load{App::LoadWorkingCopies, NQ1_File_Module::PreLoad_NQ1};
    ScopedValue<std::function<Report()>> save{App::SaveWorkingCopies,
                                              [] { return NQ1_File_Module::PreSave_App(); }};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
    ScopedInterval repeat{ClockWin::instance().TimerRR(), 150};
    ScopedValue<int> closing{M_REC::CloseMs, 1};
};

} // namespace

TEST_F(WorkingCopiesFollowTheStore,
       AReceiveADeleteAndACancelledReceiveAreOnDiskAtOnceAndTheQuitWritesNothing) {
    ScopedValue<bool> connected{Global_Module::offline, true}; // the instrument said who it is
    for (int64_t id = 4100; id <= 4103; ++id)
        synth.objects.Put(kPrograms, id, "Program " + QByteArray::number(id),
                          QByteArray(700, char('a' + id % 8)));
    synth.objects.Put(kPrograms, 4200, "Arrives", QByteArray(700, 'r'));
    synth.objects.Put(kPrograms, 4202, "Silent", QByteArray(700, 's'));

    // A bulk receive writes once, at its end: not an object at a time.
    synth.onRequest = [this](const QByteArray&) {
        requestsWithTheFileThere += QFileInfo::exists(copyPath(kPrograms));
    };
    receive(4100, 4103);
    synth.onRequest = nullptr;
    EXPECT_EQ(requestsWithTheFileThere, 0) << "written while the instrument was still being asked";
    ASSERT_TRUE(writesEnded());
    for (int64_t id = 4100; id <= 4103; ++id)
        EXPECT_TRUE(onDisk(id)) << id;
    EXPECT_TRUE(*programsOnDisk()->ImageOf(kPrograms, 4102) == *store().ImageOf(kPrograms, 4102));

    // A delete the user agreed to.
    user.answer = true;
    ASSERT_TRUE(Commands::Run(N::DeleteStoredObject, nullptr, kPrograms, int64_t(4101)));
    user.answer = false;
    EXPECT_FALSE(held(4101));
    EXPECT_TRUE(TestSupport::WaitFor([] { return !onDisk(4101); })) << "the delete reaches the working copy";
    EXPECT_TRUE(onDisk(4100));

    // Cancelled while the instrument keeps 4202 to itself: what arrived stays, on disk too.
    synth.objects.Faults.push_back(Fault{0x20, 4202, FK::Drop, 0, 100});
    receive(4200, 4203, "Checking... 4201");
    ASSERT_TRUE(writesEnded());
    EXPECT_TRUE(held(4200));
    EXPECT_TRUE(onDisk(4200)) << "a cancelled receive keeps what arrived on disk";
    EXPECT_FALSE(onDisk(4202));

    // A crash now loses nothing; a quit has nothing left to write.
    const QDateTime written = QFileInfo(copyPath(kPrograms)).lastModified();
    ASSERT_TRUE(TestSupport::WaitFor([&] { return QDateTime::currentDateTime() > written.addMSecs(5); }));
    App::Close_Editor();
    EXPECT_EQ(QFileInfo(copyPath(kPrograms)).lastModified(), written) << "the quit wrote the programs again";
    for (int typeId : {149, 155, 156, 112, 133, 151, 163, 164, 168, 174, 103})
        EXPECT_FALSE(QFileInfo::exists(copyPath(typeId))) << "unchanged, never written: " << typeId;
}

// The working copy cannot be written (a folder stands in its place): the user
// is told once, however many objects the receive brought and whatever changes
// follow, and the store keeps everything.
TEST_F(WorkingCopiesFollowTheStore, AWriteThatFailsIsToldOnce) {
    ScopedValue<bool> connected{Global_Module::offline, true}; // the instrument said who it is
    ASSERT_TRUE(QDir().mkpath(copyPath(kPrograms)));
    // As a start that found the folder there: no other program's hand to ask about.
    NQ1_File_Module::ForgetLoad();
    for (int64_t id = 4100; id <= 4103; ++id)
        synth.objects.Put(kPrograms, id, "Program", QByteArray(700, 'p'));
    receive(4100, 4103);
    ASSERT_TRUE(writesEnded());
    for (int64_t id = 4100; id <= 4103; ++id)
        EXPECT_TRUE(held(id)) << id;
    ASSERT_EQ(user.messages.size(), 1) << user.messages.join(" | ").toStdString();
    EXPECT_TRUE(user.messages[0].contains(NQ1_File_Module::get_obj_data_file_name(kPrograms)))
        << user.messages[0].toStdString();
    EXPECT_TRUE(user.messages[0].contains("previous file is unchanged")) << user.messages[0].toStdString();

    // Another change, and the write it queues: still the one message.
    user.answer = true;
    ASSERT_TRUE(Commands::Run(N::DeleteStoredObject, nullptr, kPrograms, int64_t(4101)));
    user.answer = false;
    App::SaveChangedWorkingCopies();
    ASSERT_TRUE(writesEnded());
    EXPECT_EQ(user.messages.size(), 1) << "not told again: " << user.messages.join(" | ").toStdString();
    EXPECT_TRUE(QFileInfo(copyPath(kPrograms)).isDir()) << "nothing was put in its place";
}

// The window goes on while a write runs: a delete made while the programs
// received are being written starts no write of its own, is not overtaken,
// and is on disk once the write that follows has ended; the two writes are
// all there is.
TEST_F(WorkingCopiesFollowTheStore, AChangeMadeWhileAWriteRunsIsOnDiskAfterIt) {
    ScopedValue<bool> connected{Global_Module::offline, true}; // the instrument said who it is
    for (int64_t id = 4100; id <= 4101; ++id)
        synth.objects.Put(kPrograms, id, "Program " + QByteArray::number(id), QByteArray(700, 'p'));
    static std::atomic<int> files;
    static std::atomic<bool> release;
    files = 0;
    release = false;
    ScopedValue<void (*)()> gate{NQ1_File_Module::BeforeEachFile, [] {
                                     // The first write waits until the window has changed the store.
                                     if (files++ > 0)
                                         return;
                                     const QDeadlineTimer deadline(10000);
                                     while (!release && !deadline.hasExpired())
                                         std::this_thread::yield();
                                 }};
    receive(4100, 4101);
    ASSERT_TRUE(TestSupport::WaitFor([] { return files == 1; })) << "the receive's write started";
    EXPECT_TRUE(NQ1_File_Module::WorkingCopyWriteRunning());

    user.answer = true;
    ASSERT_TRUE(Commands::Run(N::DeleteStoredObject, nullptr, kPrograms, int64_t(4101)));
    user.answer = false;
    EXPECT_FALSE(held(4101));
    EXPECT_EQ(files, 1) << "no second write while the first runs";
    release = true;

    ASSERT_TRUE(writesEnded());
    EXPECT_TRUE(onDisk(4100));
    EXPECT_FALSE(onDisk(4101)) << "the delete reached the disk after the write that ran";
    EXPECT_EQ(files, 2);
    EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(" | ").toStdString();

    // The quit has nothing left to write.
    const QDateTime written = QFileInfo(copyPath(kPrograms)).lastModified();
    App::Close_Editor();
    EXPECT_EQ(QFileInfo(copyPath(kPrograms)).lastModified(), written);
    EXPECT_EQ(files, 2);
}

namespace {

// The disk taking its time: the commit (sync and rename) of one working copy
// waits until released, while the hold is bound.
class DiskHold {
public:
    explicit DiskHold(const QStringList& files) : m_sync((prepare(files), &DiskHold::atCommit)) {}
    explicit DiskHold(const QString& file) : DiskHold(QStringList{file}) {}
    ~DiskHold() { release(); }
    DiskHold(const DiskHold&) = delete;
    DiskHold& operator=(const DiskHold&) = delete;

    static bool holding() {
        const std::lock_guard lock(s_mutex);
        return s_holding;
    }
    static void release() {
        {
            const std::lock_guard lock(s_mutex);
            s_released = true;
        }
        s_changed.notify_all();
    }

private:
    static void prepare(const QStringList& files) {
        s_files = files;
        s_holding = s_released = false;
    }
    static bool atCommit(const QString& path) {
        if (std::none_of(s_files.begin(), s_files.end(),
                         [&](const QString& file) { return path.endsWith(file); }))
            return true;
        std::unique_lock lock(s_mutex);
        s_holding = true;
        s_changed.wait_for(lock, std::chrono::seconds(30), [] { return s_released; });
        s_holding = false;
        return true;
    }
    Platform::ScopedDiskSync m_sync;
    static inline std::mutex s_mutex;
    static inline std::condition_variable s_changed;
    static inline bool s_holding = false;
    static inline bool s_released = false;
    static inline QStringList s_files;
};

// The quit's bound while the disk holds a write: it only has to pass. After
// the answer that lets the disk go on, the bound the quit waits again is
// time enough for a loaded machine's disk.
constexpr int kHeldMs = 20;
constexpr int kAfterTheAnswerMs = 60000;

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The disk holds the programs' write at its sync when the quit comes, and the
// algorithms changed after that write began. The quit waits one bound for all
// its writing, then asks, naming both. No quits at once: the programs' file
// is whole as it was, and no other file is begun (the held one ends when the
// disk lets it, whole too). Yes waits on and writes both, and so does a No
// that comes after the disk took the write under the question.
TEST_F(WorkingCopiesFollowTheStore, AQuitUnderASlowDiskAsksBeforeAnythingIsLost) {
    ScopedValue<std::function<Report()>> atQuit{App::SaveWorkingCopies, App::SaveWorkingCopiesAtQuit};
    // Every file the quit would wait for is held: the bound only has to pass.
    ScopedValue<int> bound{App::QuitWritesMs, kHeldMs};
    constexpr int kAlgorithms = 149;
    const struct {
        const char* what;
        bool answer;
        bool diskGoesOnUnderTheQuestion;
    } cases[] = {
        {"No: quit at once", false, false},
        {"Yes: waited for", true, true},
        {"No after the disk took the write", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool wait = c.diskGoesOnUnderTheQuestion;
        ObjProgramClass& program = *store().Program[4100];
        program.DATA = ObjProgramClass::DefaultImage();
        program.ReName("Before");
        NQ1_File_Module::MarkChanged(kPrograms);
        App::SaveChangedWorkingCopies();
        // The settings the start changed are on disk: the question is the working copies' alone.
        App::WriteChangedSettings();
        ASSERT_TRUE(writesEnded());
        ASSERT_TRUE(Platform::WritesBeside::Wait(10000));
        const QByteArray before = bytesOf(copyPath(kPrograms));
        ASSERT_FALSE(before.isEmpty());

        DiskHold disk(NQ1_File_Module::get_obj_data_file_name(kPrograms));
        program.ReName("Held back");
        NQ1_File_Module::MarkChanged(kPrograms);
        App::SaveChangedWorkingCopies();
        ASSERT_TRUE(TestSupport::WaitFor(DiskHold::holding));
        const MemoryBlock algorithm = StoreFiller::Image(kAlgorithms, 2000, 24);
        store().Alg[2000]->DATA = algorithm;
        NQ1_File_Module::MarkChanged(kAlgorithms);

        user.questions.clear();
        user.answer = c.answer;
        user.whileAsked = [&] {
            if (!wait)
                return;
            DiskHold::release();
            App::QuitWritesMs = kAfterTheAnswerMs;
            if (!c.answer) {
                EXPECT_TRUE(TestSupport::WaitFor(NQ1_File_Module::Working_Copy_Write_Ended));
            }
        };
        App::Close_Editor();
        user.whileAsked = nullptr;
        App::QuitWritesMs = kHeldMs;
        ASSERT_FALSE(user.questions.isEmpty()) << "the quit went without asking";
        EXPECT_EQ(
            user.questions.front().toStdString(),
            "The working copies of the programs and algorithms are still being written to disk. Wait for "
            "the disk? No quits now: the changes made to them since they were last written are lost, and "
            "their files keep what they held before.");
        if (!wait) {
            EXPECT_EQ(user.questions.size(), 1);
            EXPECT_TRUE(DiskHold::holding()) << "the quit ended while the disk held the write";
            EXPECT_EQ(bytesOf(copyPath(kPrograms)), before) << "whole, as it was";
            DiskHold::release();
            ASSERT_TRUE(NQ1_File_Module::Wait_For_Working_Copy_Write(10000));
            EXPECT_EQ(programsOnDisk()->Program[4100]->Name(), "Held back") << "the held file was not cut";
            EXPECT_FALSE(QFileInfo::exists(copyPath(kAlgorithms))) << "begun after the quit let the write go";
        } else {
            EXPECT_FALSE(NQ1_File_Module::WorkingCopyWriteRunning());
            EXPECT_EQ(programsOnDisk()->Program[4100]->Name(), "Held back");
            NQ1Class algorithms;
            Load_Obj_from_File_Module::LoadKind(kAlgorithms, algorithms, bytesOf(copyPath(kAlgorithms)));
            EXPECT_EQ(algorithms.Alg[2000]->DATA, algorithm);
        }
        QStringList files = QDir(NQ1_File_Module::WorkingCopyFolder()).entryList(QDir::Files);
        files.removeAll(NQ1_File_Module::get_obj_data_file_name(kPrograms));
        files.removeAll(NQ1_File_Module::get_obj_data_file_name(kAlgorithms));
        EXPECT_TRUE(files.isEmpty()) << files.join(", ").toStdString();

        // The next start.
        App::Open_Editor();
        App::PreLoad_NQ1();
        ASSERT_TRUE(App::WorkingCopiesSafeToSave);
    }
}

namespace {

// While one is held, this process adopts what its children leave behind (a
// child's child whose parent ended), so that a writer the quit left shows as
// one of its own children below, whatever other test programs run beside it.
struct AdoptingOrphans {
#ifdef Q_OS_LINUX
    AdoptingOrphans() {
        prctl(PR_SET_CHILD_SUBREAPER, 1);
    }
    ~AdoptingOrphans() {
        prctl(PR_SET_CHILD_SUBREAPER, 0);
    }
#endif
};

// The processes of this program's executable that this one started or
// adopted: a writer the quit left behind (also one a child made and left).
QStringList otherRunsOfThisProgram() {
    QStringList others;
#ifdef Q_OS_LINUX
    const QString self = QFileInfo("/proc/self/exe").symLinkTarget();
    const QString own = QString::number(QCoreApplication::applicationPid());
    const auto parentOf = [](const QString& pid) {
        QFile status("/proc/" + pid + "/status");
        if (!status.open(QIODevice::ReadOnly))
            return QString();
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("PPid:"))
                return QString::fromLatin1(line.mid(5).trimmed());
        return QString();
    };
    for (const QString& pid : QDir("/proc").entryList(QDir::Dirs)) {
        if (pid.toLongLong() > 0 && pid != own && parentOf(pid) == own &&
            QFileInfo("/proc/" + pid + "/exe").symLinkTarget() == self)
            others << pid;
    }
#endif
    return others;
}

// The files of the preferences folder the writers made aside and left.
QStringList leftAside() {
    return QDir(Migration_Module::app_Pref_Path()).entryList({"*.writing-*", "*.quit-*"}, QDir::Files);
}

// A disk whose sync fails (as with EIO) for the files named.
struct FailingDisk {
    explicit FailingDisk(const QStringList& files) : sync((s_files = files, &FailingDisk::atSync)) {}
    static bool atSync(const QString& path) {
        return std::none_of(s_files.begin(), s_files.end(),
                            [&](const QString& file) { return path.endsWith(file); });
    }
    static inline QStringList s_files;
    Platform::ScopedDiskSync sync;
};

} // namespace

// The settings and the library are written while the program runs: a
// change is on disk without a quit. At the quit, a disk whose sync fails is
// told, file by file, in the quit's one message, and every old file stays
// whole, with nothing left beside it and no process left behind.
TEST_F(WorkingCopiesFollowTheStore, TheSettingsAreWrittenWhenTheyChangeAndAFailedSyncAtTheQuitIsTold) {
    const AdoptingOrphans adopting;
    ScopedValue<int> soon{App::SettingsWriteDelayMs, 20};
    QStringList told;
    ScopedValue<std::function<void(const QString&)>> telling{App::Tell,
                                                             [&](const QString& text) { told << text; }};
    App::FollowSettingsChanges();
    Declaration_Module::MIDIVolume = 77;
    MIDI_Module::VF_ClockOn = !MIDI_Module::VF_ClockOn;
    SettingsChange::Made();
    Lib_Prg_Module::EnsureLoaded();
    ObjProgramClass program;
    program.DATA = ObjProgramClass::DefaultImage();
    program.ReName("Kept in the library");
    ASSERT_TRUE(Lib_Prg_Module::Libra_Program_AddItem(program, 0));
    const auto holds = [](const QString& path, const QByteArray& text) {
        return bytesOf(path).contains(text);
    };
    const QString library = Lib_Prg_Module::DefaultPath();
    EXPECT_TRUE(TestSupport::WaitFor([&] {
        return bytesOf(prefsPath()).split('\n').value(5) == "77" && holds(library, "Kept in the library") &&
               bytesOf(MIDI_Module::SettingsFilePath()).split('\n').value(10) ==
                   (MIDI_Module::VF_ClockOn ? "on" : "off");
    })) << "written while the program runs";
    const QByteArray prefsBefore = bytesOf(prefsPath());
    const QByteArray midiBefore = bytesOf(MIDI_Module::SettingsFilePath());
    const QByteArray libraryBefore = bytesOf(library);

    Declaration_Module::MIDIVolume = 78;
    MIDI_Module::VF_ClockOn = !MIDI_Module::VF_ClockOn;
    Lib_Prg_Module::RenameEntry(0, 0, "Renamed at the quit");
    const FailingDisk disk({"vspov4lb4emc.ini", "vnq1med.ini", Lib_Prg_Module::kDefaultFileName});
    App::Close_Editor();
    EXPECT_TRUE(user.questions.isEmpty()) << user.questions.join(" | ").toStdString();
    ASSERT_EQ(told.size(), 1) << told.join(" | ").toStdString();
    for (const QString& path : {MIDI_Module::SettingsFilePath(), prefsPath(), library})
        EXPECT_TRUE(told[0].contains(path + "; the previous file is unchanged.")) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains("The preferences could not be written to")) << told[0].toStdString();
    EXPECT_EQ(bytesOf(prefsPath()), prefsBefore);
    EXPECT_EQ(bytesOf(MIDI_Module::SettingsFilePath()), midiBefore);
    EXPECT_EQ(bytesOf(library), libraryBefore);
    EXPECT_TRUE(leftAside().isEmpty()) << leftAside().join(", ").toStdString();
    EXPECT_TRUE(otherRunsOfThisProgram().isEmpty()) << otherRunsOfThisProgram().join(", ").toStdString();
    QFile::remove(library);
}

// The disk holds the preferences (and the programs' working copy) at their
// sync when the quit comes: one bound for every file, then one question,
// naming what is still being written. No quits at once, the old files
// whole; Yes waits and writes them all; a No that comes after the disk took
// the writes loses nothing. No question comes twice, no process stays.
TEST_F(WorkingCopiesFollowTheStore, AQuitUnderASlowDiskAsksOnceForEveryFileItWrites) {
    const AdoptingOrphans adopting;
    ScopedValue<std::function<Report()>> atQuit{App::SaveWorkingCopies, App::SaveWorkingCopiesAtQuit};
    // Every file the quit would wait for is held: the bound only has to pass.
    ScopedValue<int> bound{App::QuitWritesMs, kHeldMs};
    const QString programs = NQ1_File_Module::get_obj_data_file_name(kPrograms);
    const struct {
        const char* what;
        bool withTheWorkingCopies;
        bool answer;
        bool diskGoesOnUnderTheQuestion;
        const char* question;
    } cases[] = {
        {"the preferences alone, No", false, false, false,
         "The preferences are still being written to disk. Wait for the disk? No quits now: the changes made "
         "to them since they were last written are lost, and their files keep what they held before."},
        {"with the working copies, No", true, false, false,
         "The working copies of the programs and the preferences are still being written to disk. Wait for "
         "the disk? No quits now: the changes made to them since they were last written are lost, and their "
         "files keep what they held before."},
        {"with the working copies, Yes", true, true, true, nullptr},
        {"with the working copies, No after the disk took them", true, false, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Declaration_Module::MIDIVolume = 90;
        ObjProgramClass& program = *store().Program[4100];
        program.DATA = ObjProgramClass::DefaultImage();
        program.ReName("Before");
        NQ1_File_Module::MarkChanged(kPrograms);
        App::SaveChangedWorkingCopies();
        App::WriteChangedSettings();
        ASSERT_TRUE(writesEnded());
        ASSERT_TRUE(Platform::WritesBeside::Wait(10000));
        const QByteArray prefsBefore = bytesOf(prefsPath());
        const QByteArray programsBefore = bytesOf(copyPath(kPrograms));
        ASSERT_EQ(prefsBefore.split('\n').value(5), "90");

        DiskHold disk(c.withTheWorkingCopies ? QStringList{"vspov4lb4emc.ini", programs}
                                             : QStringList{"vspov4lb4emc.ini"});
        Declaration_Module::MIDIVolume = 91;
        if (c.withTheWorkingCopies) {
            program.ReName("Held back");
            NQ1_File_Module::MarkChanged(kPrograms);
            App::SaveChangedWorkingCopies();
        }
        user.questions.clear();
        user.answer = c.answer;
        user.whileAsked = [&] {
            if (!c.diskGoesOnUnderTheQuestion)
                return;
            DiskHold::release();
            App::QuitWritesMs = kAfterTheAnswerMs;
            if (!c.answer) {
                EXPECT_TRUE(TestSupport::WaitFor([] {
                    return NQ1_File_Module::Working_Copy_Write_Ended() && Platform::WritesBeside::Ended();
                }));
            }
        };
        App::Close_Editor();
        user.whileAsked = nullptr;
        App::QuitWritesMs = kHeldMs;
        ASSERT_EQ(user.questions.size(), 1) << user.questions.join(" | ").toStdString();
        if (c.question != nullptr) {
            EXPECT_EQ(user.questions.front(), c.question);
        }
        if (!c.diskGoesOnUnderTheQuestion) {
            EXPECT_TRUE(DiskHold::holding()) << "the quit ended while the disk held the write";
            EXPECT_EQ(bytesOf(prefsPath()), prefsBefore) << "whole, as it was";
            EXPECT_EQ(bytesOf(copyPath(kPrograms)), programsBefore);
            DiskHold::release();
            ASSERT_TRUE(NQ1_File_Module::Wait_For_Working_Copy_Write(10000));
        } else {
            EXPECT_EQ(bytesOf(prefsPath()).split('\n').value(5), "91");
            EXPECT_EQ(programsOnDisk()->Program[4100]->Name(), "Held back");
        }
        EXPECT_TRUE(otherRunsOfThisProgram().isEmpty()) << otherRunsOfThisProgram().join(", ").toStdString();

        // The next start.
        App::Open_Editor();
        App::PreLoad_NQ1();
        ASSERT_TRUE(App::WorkingCopiesSafeToSave);
    }
}
