// The settings files changed by another process while the program runs,
// and what a kill during a write leaves for the next start.
#include "app/App.h"
#include "app/PrefWin.h"
#include "midi/MIDI_Module.h"
#include "platform/Folders.h"
#include "platform/WritesBeside.h"
#include "state/Declaration_Module.h"
#include "state/Migration_Module.h"
#include "state/Win_Manage_Module.h"
#include "support/InstrumentFixture.h"
#include "support/ScopedValue.h"
#include "support/WaitFor.h"
#include "windows/main/BankCont.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QProcess>
#include <QSysInfo>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

namespace W = Win_Manage_Module;

QString preferencesFile() {
    return Migration_Module::app_Pref_Path() + "vspov4lb4emc.ini";
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

void putFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Line n (1-based) of a text replaced, the other bytes as they are.
QByteArray withLine(const QByteArray& text, int n, const QByteArray& line) {
    QList<QByteArray> lines = text.split('\n');
    lines[n - 1] = line;
    return lines.join('\n');
}

// Another process's hand on the file: a shell command, path as $1 and the
// bytes it puts there (written beside first) as $2.
void byAnotherProcess(const QString& command, const QString& path, const QByteArray& bytes = {}) {
    const QString prepared = path + ".by-hand";
    putFile(prepared, bytes);
    QProcess hand;
    hand.start("/bin/sh", {"-c", command, "sh", path, prepared});
    ASSERT_TRUE(hand.waitForFinished(30000));
    ASSERT_EQ(hand.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(hand.exitCode(), 0) << hand.readAllStandardError().toStdString();
    QFile::remove(prepared);
}

void removeBeside(const QString& path) {
    for (const char* end : {"", ".damaged", ".lock", ".by-hand"})
        QFile::remove(path + end);
    QDir(path + ".damaged").removeRecursively(); // a folder a test put in the copy's place
}

// Another run of the program on the same home, in a child process: its
// write of a settings file holds the lock, and is held at the disk before
// its rename for as long as the run lives.
constexpr const char* kHoldTheLock = "NQ2SE_HOLD_THE_SETTINGS_LOCK";

bool heldForEver(const QString&) {
    std::fputs("holding\n", stdout);
    std::fflush(stdout);
    for (;;)
        ::pause();
}

[[noreturn]] void holdTheLockUntilKilled(const QString& path) {
    const Platform::ScopedDiskSync sync(heldForEver);
    Platform::WritesBeside::Write(path, QByteArray("another run's\n"), "the preferences", true);
    for (;;)
        ::pause();
}

class AnotherRun {
public:
    // Runs the test that is running, as the other run.
    explicit AnotherRun(const QString& path) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kHoldTheLock, path);
        m_run.setProcessEnvironment(env);
        m_run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_run.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
    }
    ~AnotherRun() { kill(); }
    AnotherRun(const AnotherRun&) = delete;
    AnotherRun& operator=(const AnotherRun&) = delete;
    // Waits until its write holds the lock.
    bool holdsTheLock() {
        const QDeadlineTimer deadline(60000);
        if (!m_run.waitForStarted(30000))
            return false;
        while (!m_out.contains("holding\n") && !deadline.hasExpired() && m_run.state() == QProcess::Running) {
            m_run.waitForReadyRead(int(deadline.remainingTime()));
            m_out += m_run.readAllStandardOutput();
        }
        return m_out.contains("holding\n");
    }
    void kill() {
        if (m_run.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(m_run.processId()), SIGKILL);
        m_run.waitForFinished(30000);
    }

private:
    QProcess m_run;
    QByteArray m_out;
};

// The real start-up with both settings files on disk, the main window up and
// what the program tells recorded.
class SettingsFilesUnderAnotherHand : public StartedProgram::WithInstrument {
protected:
    void BeforeStart() override {
        if (qEnvironmentVariableIsSet(kHoldTheLock))
            holdTheLockUntilKilled(qEnvironmentVariable(kHoldTheLock));
        removeBeside(preferencesFile());
        removeBeside(MIDI_Module::SettingsFilePath());
    }
    void TearDown() override {
        if (PrefWin::exists())
            delete &PrefWin::instance();
        WithInstrument::TearDown();
        ASSERT_TRUE(Platform::WritesBeside::Wait(10000));
        removeBeside(preferencesFile());
        removeBeside(MIDI_Module::SettingsFilePath());
    }
    // The main window up, the first start's preferences on disk.
    void showTheMainWindow() {
        App::OpenMainWindow();
        ASSERT_TRUE(App::MainWindow() && App::MainWindow()->isVisible());
        ASSERT_TRUE(Platform::WritesBeside::WaitForFile(preferencesFile(), 10000));
        ASSERT_TRUE(Platform::WritesBeside::WaitForFile(MIDI_Module::SettingsFilePath(), 10000));
        ASSERT_TRUE(QFile::exists(preferencesFile()));
    }
    // The bank list drawn, as the next paint after the change draws it.
    static void paintTheBankList() {
        auto* list = App::MainWindow()->findChild<BankCont*>();
        ASSERT_NE(list, nullptr);
        EXPECT_FALSE(list->grab().isNull());
    }
    // "Check for USB MIDI" (line 14 of the preferences) pressed in the
    // Preferences window, and its write waited for.
    QByteArray changeAPreference() {
        PrefWin& w = PrefWin::instance();
        w.Activate();
        const QByteArray wanted = w.SUBox1->isChecked() ? "0" : "1";
        w.SUBox1->click();
        EXPECT_TRUE(TestSupport::WaitFor(
            [&] { return fileBytes(preferencesFile()).split('\n').value(13) == wanted; }, 10000))
            << fileBytes(preferencesFile()).toStdString();
        EXPECT_TRUE(Platform::WritesBeside::WaitForFile(preferencesFile(), 10000));
        EXPECT_TRUE(Platform::WritesBeside::WaitForFile(MIDI_Module::SettingsFilePath(), 10000));
        return wanted;
    }

    QStringList told;
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell,
                                                          [this](const QString& text) { told << text; }};
    ScopedValue<int> soon{App::SettingsWriteDelayMs, 20};
    ScopedValue<std::array<int, 11>> startUp{W::Pref_StartUp};
    ScopedValue<std::array<int, 11>> control{W::Pref_Control};
    ScopedValue<int> volume{Declaration_Module::MIDIVolume};
};

enum class File { Preferences, MidiSettings };

struct Change {
    const char* what;
    File file;
    // The hand's bytes made from the file as the program wrote it.
    std::function<QByteArray(const QByteArray& written)> bytes;
    const char* command;
    // How the word on the damage begins; empty: the file stays sound (or
    // goes), and nothing is told.
    const char* why;
    // The file the running program leaves: its own bytes, or the hand's.
    bool handsBytesStay;
};

void PrintTo(const Change& change, std::ostream* out) {
    *out << change.what;
}

// Line n holds "zzz"-like letters of its own length.
QByteArray lettersOnLine(const QByteArray& written, int n) {
    const QByteArray line = written.split('\n').value(n - 1);
    return withLine(written, n, QByteArray(line.size(), 'z'));
}

// The velocity line (6).
QByteArray lettersOnLineSix(const QByteArray& written) {
    return lettersOnLine(written, 6);
}

const char* const kCut = "truncate -s \"$(wc -c < \"$2\")\" \"$1\"";
const char* const kEmpty = ": > \"$1\"";
const char* const kOverwrite = "dd if=\"$2\" of=\"$1\" conv=notrunc status=none";
const char* const kReplace = "cp \"$2\" \"$1.new\" && mv \"$1.new\" \"$1\"";
const char* const kRemove = "rm \"$1\"";

const Change kChanges[] = {
    // Cut to its first 40 bytes: fewer lines than the program writes.
    {"the preferences cut", File::Preferences, [](const QByteArray& w) { return w.left(40); }, kCut,
     "it has ", false},
    {"the preferences overwritten at the same size", File::Preferences, lettersOnLineSix, kOverwrite,
     "line 6 held no value in range", false},
    {"the preferences replaced by a sound file", File::Preferences,
     [](const QByteArray& w) { return withLine(w, 50, "kept by hand"); }, kReplace, "", true},
    {"the preferences emptied", File::Preferences, [](const QByteArray&) { return QByteArray(); }, kEmpty,
     "it has 0 lines where the program writes 56", false},
    {"the preferences removed", File::Preferences, [](const QByteArray&) { return QByteArray(); }, kRemove,
     "", false},
    // Cut to its three port numbers: the lines the program wrote after them are lost.
    {"the MIDI settings cut", File::MidiSettings,
     [](const QByteArray& w) {
         return w.left(w.indexOf('\n', w.indexOf('\n', w.indexOf('\n') + 1) + 1) + 1);
     },
     kCut, "it has 3 of the 24 lines the program writes", false},
    {"the MIDI settings emptied", File::MidiSettings, [](const QByteArray&) { return QByteArray(); }, kEmpty,
     "it is empty", false},
    {"the MIDI settings overwritten at the same size", File::MidiSettings,
     [](const QByteArray& w) { return lettersOnLine(w, 7); }, kOverwrite,
     "line 7 is neither \"on\" nor \"off\"", false},
    {"the MIDI settings replaced by a sound file", File::MidiSettings,
     [](const QByteArray& w) { return withLine(w, 5, "Keyboard by hand"); }, kReplace, "", true},
    {"the MIDI settings removed", File::MidiSettings, [](const QByteArray&) { return QByteArray(); }, kRemove,
     "", false},
};

class FileChanged : public SettingsFilesUnderAnotherHand, public ::testing::WithParamInterface<Change> {};

// Another process cuts, empties, overwrites at the same size, replaces or
// removes a settings file while the program runs; the bank list is drawn, a
// preference is changed and written, and the program quits. Nothing ends
// the program; a file left damaged is kept aside as it was and told on the
// main window when it happens, before any change, and the program's own
// settings are written in its place; a sound file keeps the hand's lines;
// one removed is made anew. The quit leaves what the edit wrote, and the
// next start reads it undamaged.
TEST_P(FileChanged, NothingOfTheProgramsIsLostAndDamageIsKeptAsideAndToldWhenItHappens) {
    const Change& change = GetParam();
    showTheMainWindow();
    const QString path = change.file == File::Preferences ? preferencesFile() : MIDI_Module::SettingsFilePath();
    const QByteArray written = fileBytes(path);
    const QByteArray hands = change.bytes(written);
    ASSERT_NE(hands, written);
    told.clear();

    byAnotherProcess(change.command, path, hands);
    ASSERT_EQ(fileBytes(path), QFile::exists(path) ? hands : QByteArray("(no file)"));
    const bool damaged = *change.why != '\0';
    if (damaged) {
        ASSERT_TRUE(TestSupport::WaitFor([&] { return !told.isEmpty(); }, 10000))
            << "told when it happens, not at the next change";
        ASSERT_EQ(told.size(), 1) << told.join(" | ").toStdString();
        const QString head =
            change.file == File::Preferences ? "The preferences file " : "The MIDI settings file ";
        EXPECT_TRUE(told[0].startsWith(head + path + " was damaged while the program ran: " + change.why))
            << told[0].toStdString();
        EXPECT_TRUE(told[0].endsWith(". It is kept as \"" + QFileInfo(path).fileName() +
                                     ".damaged\" and a new one is written."))
            << told[0].toStdString();
        EXPECT_EQ(fileBytes(path + ".damaged"), hands) << "kept aside as the hand left it";
        EXPECT_EQ(fileBytes(path), written) << "the program's own settings in its place";
    }
    paintTheBankList();
    const QByteArray usb = changeAPreference();

    QByteArray mine = change.handsBytesStay ? hands : written;
    if (change.file == File::Preferences)
        mine = withLine(mine, 14, usb);
    EXPECT_EQ(fileBytes(path), mine) << "what the program holds is written, and a hand's sound lines stay";
    if (damaged) {
        EXPECT_EQ(told.size(), 1) << "told once: " << told.join(" | ").toStdString();
        EXPECT_EQ(fileBytes(path + ".damaged"), hands);
    } else {
        EXPECT_TRUE(told.isEmpty()) << told.join(" | ").toStdString();
        EXPECT_FALSE(QFile::exists(path + ".damaged"));
    }
    paintTheBankList();

    told.clear();
    App::Close_Editor();
    ASSERT_TRUE(Platform::WritesBeside::Wait(10000));
    EXPECT_TRUE(told.isEmpty()) << "told once: " << told.join(" | ").toStdString();
    EXPECT_EQ(fileBytes(path), mine) << "the quit leaves what the edit wrote";
    const int velocity = Declaration_Module::MIDIVolume;

    // The next start finds the files undamaged and the program's settings in them.
    StartedProgram::Close(false);
    Declaration_Module::MIDIVolume = velocity == 1 ? 2 : 1;
    App::Open_Editor();
    ASSERT_TRUE(App::StartupFailures.isEmpty()) << App::StartupFailures.join(", ").toStdString();
    App::TellLoadProblems();
    EXPECT_TRUE(told.isEmpty()) << told.join(" | ").toStdString();
    EXPECT_EQ(Declaration_Module::MIDIVolume, velocity);
    EXPECT_EQ(W::Pref_StartUp[1], usb.toInt());
}

INSTANTIATE_TEST_SUITE_P(ByAnotherProcess, FileChanged, ::testing::ValuesIn(kChanges));

// A hand damages a settings file and the user changes nothing after it: the
// quit finds the damage, keeps the file aside, writes the program's own
// settings in its place and tells it with what else it tells.
TEST_F(SettingsFilesUnderAnotherHand, TheQuitFindsAFileDamagedWhileNothingChanged) {
    showTheMainWindow();
    const QByteArray written = fileBytes(preferencesFile());
    const QByteArray midi = fileBytes(MIDI_Module::SettingsFilePath());
    const QByteArray hands = lettersOnLineSix(written);
    byAnotherProcess(kOverwrite, preferencesFile(), hands);
    told.clear();
    App::Close_Editor();
    ASSERT_EQ(told.size(), 1) << told.join(" | ").toStdString();
    EXPECT_TRUE(told[0].contains(preferencesFile() +
                                 " was damaged while the program ran: line 6 held no value in range"))
        << told[0].toStdString();
    EXPECT_EQ(fileBytes(preferencesFile() + ".damaged"), hands);
    EXPECT_EQ(fileBytes(preferencesFile()), written);
    EXPECT_EQ(fileBytes(MIDI_Module::SettingsFilePath()), midi) << "a sound file is not written again";
}

// What a kill during the first write of a session leaves, with a damaged
// preferences file on disk: taken at the moment the new file is synced,
// the last step before its rename.
struct Left {
    QByteArray named;
    QByteArray damaged;
    QByteArray lock;
};
Left s_left;
bool s_taken = false;
bool takeWhatAKillLeaves(const QString& path) {
    if (path == preferencesFile() && !s_taken) {
        s_taken = true;
        s_left = {fileBytes(path), fileBytes(path + ".damaged"), fileBytes(path + ".lock")};
    }
    return true;
}

// A process that has ended: its number names no process.
qint64 endedProcess() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// A kill during the first write of a damaged file leaves the damaged file
// under its name and its copy beside it: the next start finds it damaged
// again and tells it. The lock file the kill left, whatever it holds (as
// the kill left it, nothing, bytes no run wrote, an older run's lock naming
// a process that ended or this start's own number), holds no run: that
// start's write neither waits for it nor is silenced.
TEST_F(SettingsFilesUnderAnotherHand, AKillDuringTheFirstWriteLeavesTheDamagedFileAndItsCopy) {
    showTheMainWindow();
    const QByteArray sound = fileBytes(preferencesFile());
    const QByteArray damaged = lettersOnLineSix(sound);
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const struct {
        const char* what;
        std::function<QByteArray(const QByteArray& left)> lock;
    } locks[] = {
        {"as the kill left it", [](const QByteArray& left) { return left; }},
        {"empty", [](const QByteArray&) { return QByteArray(); }},
        {"bytes no run wrote", [](const QByteArray&) { return QByteArray("\xff\xfe\0lock?", 8); }},
        {"an older run's, naming a process that ended",
         [&](const QByteArray&) { return QByteArray::number(endedProcess()) + "\nnq2se\n" + host + "\n"; }},
        {"an older run's, naming this start's process",
         [&](const QByteArray&) {
             return QByteArray::number(QCoreApplication::applicationPid()) + "\nnq2se\n" + host + "\n";
         }},
    };
    for (const auto& kind : locks) {
        SCOPED_TRACE(kind.what);
        StartedProgram::Close(false);
        putFile(preferencesFile(), damaged);
        QFile::remove(preferencesFile() + ".damaged");
        told.clear();
        s_taken = false;
        {
            const Platform::ScopedDiskSync sync(takeWhatAKillLeaves);
            App::Open_Editor();
            ASSERT_TRUE(Platform::WritesBeside::Wait(10000));
        }
        ASSERT_TRUE(s_taken);
        EXPECT_EQ(s_left.named, damaged) << "the damaged file keeps its name until the new one is whole";
        EXPECT_EQ(s_left.damaged, damaged) << "its copy is beside it before";
        ASSERT_NE(s_left.lock, "(no file)") << "the write holds the lock";

        // The next start, from what the kill left.
        StartedProgram::Close(false);
        putFile(preferencesFile(), s_left.named);
        putFile(preferencesFile() + ".damaged", s_left.damaged);
        putFile(preferencesFile() + ".lock", kind.lock(s_left.lock));
        told.clear();
        testing::internal::CaptureStderr();
        App::Open_Editor();
        ASSERT_TRUE(Platform::WritesBeside::WaitForFile(preferencesFile(), 10000));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(QFile::exists(preferencesFile() + ".lock")) << "the lock the kill left was taken and let go";
        EXPECT_EQ(log.find("stays locked"), std::string::npos)
            << "a lock no live run holds was waited for: " << log;
        App::OpenMainWindow();
        App::TellLoadProblems();
        ASSERT_EQ(told.size(), 1) << told.join(" | ").toStdString();
        EXPECT_EQ(told[0].toStdString(),
                  ("The preferences file " + preferencesFile() +
                   " is damaged: line 6 held no value in range, and its setting kept its value. "
                   "It is kept as \"vspov4lb4emc.ini.damaged\" and a new one is written.")
                      .toStdString());
        EXPECT_EQ(fileBytes(preferencesFile() + ".damaged"), damaged);
        EXPECT_EQ(fileBytes(preferencesFile()).count('\n'), 56);
        EXPECT_NE(fileBytes(preferencesFile()), damaged) << "a new file of the program's own";
        ASSERT_TRUE(Platform::WritesBeside::WaitForFile(preferencesFile(), 10000));
    }
}

// Another run of the program holds the preferences' lock while it writes
// them: this run's write waits for it, and says so, as long as it lives.
// Killed during that write, it leaves its lock file behind, which holds no
// run: the next change and the quit write at once, without a word of a lock.
TEST_F(SettingsFilesUnderAnotherHand, ALockIsWaitedForOnlyWhileTheRunThatTookItLives) {
    showTheMainWindow();
    AnotherRun other(preferencesFile());
    ASSERT_TRUE(other.holdsTheLock());
    testing::internal::CaptureStderr();
    changeAPreference();
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find((preferencesFile() + " stays locked by another run").toStdString()), std::string::npos)
        << "the live run's lock is waited for: " << log;

    other.kill();
    ASSERT_TRUE(QFile::exists(preferencesFile() + ".lock")) << "the kill left its lock file";
    Platform::RemoveLeftoverWrites(Migration_Module::app_Pref_Path()); // its new file, as the next start does
    testing::internal::CaptureStderr();
    const QByteArray usb = changeAPreference();
    told.clear();
    App::Close_Editor();
    ASSERT_TRUE(Platform::WritesBeside::WaitForFile(preferencesFile(), 10000));
    log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("stays locked"), std::string::npos)
        << "a lock no live run holds was waited for: " << log;
    EXPECT_TRUE(told.isEmpty()) << told.join(" | ").toStdString();
    EXPECT_EQ(fileBytes(preferencesFile()).split('\n').value(13), usb);
    EXPECT_FALSE(QFile::exists(preferencesFile() + ".lock")) << "taken and let go";
}

struct NotKept {
    const char* what;
    File file;
    bool atStart; // found by the start-up's read, or made by a hand while the program runs
    const char* told;
};

void PrintTo(const NotKept& c, std::ostream* out) {
    *out << c.what;
}

const NotKept kNotKept[] = {
    {"the preferences at start", File::Preferences, true,
     " is damaged: line 6 held no value in range, and its setting kept its value. It could not be kept as "
     "\"vspov4lb4emc.ini.damaged\", so it stays as it is and nothing is written to it."},
    {"the preferences while the program runs", File::Preferences, false,
     " was damaged while the program ran: line 6 held no value in range. It could not be kept as "
     "\"vspov4lb4emc.ini.damaged\", so it stays as it is and nothing is written to it."},
    {"the MIDI settings at start", File::MidiSettings, true,
     " is damaged: line 7 is neither \"on\" nor \"off\". What could be read was taken. It could not be kept "
     "as \"vnq1med.ini.damaged\", so it stays as it is and nothing is written to it."},
    {"the MIDI settings while the program runs", File::MidiSettings, false,
     " was damaged while the program ran: line 7 is neither \"on\" nor \"off\". It could not be kept as "
     "\"vnq1med.ini.damaged\", so it stays as it is and nothing is written to it."},
};

class DamagedNotKeptAside : public SettingsFilesUnderAnotherHand,
                            public ::testing::WithParamInterface<NotKept> {};

// A damaged settings file that cannot be kept aside (a folder has its
// copy's name) stays as it is and is told once, in words that say so:
// nothing of a copy or a new file that are not there, and no failed write
// told besides, neither then nor at the next change or the quit.
TEST_P(DamagedNotKeptAside, StaysAsItIsAndIsToldOnceInTrueWords) {
    const NotKept& c = GetParam();
    showTheMainWindow();
    const bool preferences = c.file == File::Preferences;
    const QString path = preferences ? preferencesFile() : MIDI_Module::SettingsFilePath();
    const QByteArray damaged = lettersOnLine(fileBytes(path), preferences ? 6 : 7);
    ASSERT_TRUE(QDir().mkpath(path + ".damaged/held"));
    if (c.atStart) {
        StartedProgram::Close(false);
        putFile(path, damaged);
        told.clear();
        App::Open_Editor();
        ASSERT_TRUE(Platform::WritesBeside::WaitForFile(path, 10000)) << "the start-up's write ended";
        App::OpenMainWindow();
        App::TellLoadProblems();
    } else {
        told.clear();
        byAnotherProcess(kOverwrite, path, damaged);
        ASSERT_TRUE(TestSupport::WaitFor([&] { return !told.isEmpty(); }, 10000)) << "told when it happens";
    }
    ASSERT_EQ(told.size(), 1) << told.join(" | ").toStdString();
    EXPECT_EQ(
        told[0].toStdString(),
        ((preferences ? "The preferences file " : "The MIDI settings file ") + path + c.told).toStdString())
        << "one word, and true";
    EXPECT_EQ(fileBytes(path), damaged) << "it stays as it is";

    PrefWin& w = PrefWin::instance();
    w.Activate();
    w.SUBox1->click();
    ASSERT_TRUE(TestSupport::WaitFor([] { return !App::SettingsWritePending(); }, 10000));
    ASSERT_TRUE(Platform::WritesBeside::Wait(10000));
    App::Close_Editor();
    ASSERT_TRUE(Platform::WritesBeside::Wait(10000));
    EXPECT_EQ(told.size(), 1) << "told once: " << told.join(" | ").toStdString();
    EXPECT_EQ(fileBytes(path), damaged);
}

INSTANTIATE_TEST_SUITE_P(ACopyOfTheNameIsAFolder, DamagedNotKeptAside, ::testing::ValuesIn(kNotKept));

} // namespace
