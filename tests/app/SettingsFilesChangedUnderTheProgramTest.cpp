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
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMainWindow>
#include <QProcess>

#include <sys/wait.h>
#include <unistd.h>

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
}

// The real start-up with both settings files on disk, the main window up and
// what the program tells recorded.
class SettingsFilesUnderAnotherHand : public StartedProgram::WithInstrument {
protected:
    void BeforeStart() override {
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

// The velocity line (6) holds "zzz"-like letters of its own length.
QByteArray lettersOnLineSix(const QByteArray& written) {
    const QByteArray line = written.split('\n').value(5);
    return withLine(written, 6, QByteArray(line.size(), 'z'));
}

const char* const kCut = "truncate -s \"$(wc -c < \"$2\")\" \"$1\"";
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
    {"the preferences removed", File::Preferences, [](const QByteArray&) { return QByteArray(); }, kRemove, "",
     false},
    // Cut to its three port numbers: an older version's length, made whole again.
    {"the MIDI settings cut", File::MidiSettings,
     [](const QByteArray& w) { return w.left(w.indexOf('\n', w.indexOf('\n', w.indexOf('\n') + 1) + 1) + 1); },
     kCut, "", false},
    {"the MIDI settings overwritten at the same size", File::MidiSettings,
     [](const QByteArray& w) {
         const QByteArray line = w.split('\n').value(6);
         return withLine(w, 7, QByteArray(line.size(), 'z'));
     },
     kOverwrite, "line 7 is neither \"on\" nor \"off\"", false},
    {"the MIDI settings replaced by a sound file", File::MidiSettings,
     [](const QByteArray& w) { return withLine(w, 5, "Keyboard by hand"); }, kReplace, "", true},
    {"the MIDI settings removed", File::MidiSettings, [](const QByteArray&) { return QByteArray(); }, kRemove, "",
     false},
};

class FileChanged : public SettingsFilesUnderAnotherHand, public ::testing::WithParamInterface<Change> {};

// Another process cuts, overwrites at the same size, replaces or removes a
// settings file while the program runs; the bank list is drawn, a
// preference is changed and written, and the program quits. Nothing ends
// the program; a file left damaged is kept aside as it was and told at once
// on the main window, and the program's own settings are written in its
// place; a sound file keeps the hand's lines; one removed is made anew. The
// quit leaves what the edit wrote, and the next start reads it undamaged.
TEST_P(FileChanged, NothingOfTheProgramsIsLostAndDamageIsKeptAsideAndToldAtOnce) {
    const Change& change = GetParam();
    showTheMainWindow();
    const QString path = change.file == File::Preferences ? preferencesFile() : MIDI_Module::SettingsFilePath();
    const QByteArray written = fileBytes(path);
    const QByteArray hands = change.bytes(written);
    ASSERT_NE(hands, written);
    told.clear();

    byAnotherProcess(change.command, path, hands);
    ASSERT_EQ(fileBytes(path), QFile::exists(path) ? hands : QByteArray("(no file)"));
    paintTheBankList();
    const QByteArray usb = changeAPreference();

    const bool damaged = *change.why != '\0';
    QByteArray mine = change.handsBytesStay ? hands : written;
    if (change.file == File::Preferences)
        mine = withLine(mine, 14, usb);
    EXPECT_EQ(fileBytes(path), mine) << "what the program holds is written, and a hand's sound lines stay";
    if (damaged) {
        ASSERT_TRUE(TestSupport::WaitFor([&] { return !told.isEmpty(); }, 10000)) << "told at once";
        ASSERT_EQ(told.size(), 1) << told.join(" | ").toStdString();
        EXPECT_TRUE(told[0].contains(path + " was damaged while the program ran: " + change.why))
            << told[0].toStdString();
        EXPECT_TRUE(told[0].contains('"' + QFileInfo(path).fileName() + ".damaged\"")) << told[0].toStdString();
        EXPECT_EQ(fileBytes(path + ".damaged"), hands) << "kept aside as the hand left it";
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
// again and tells it. The lock the kill left (its process gone, or its
// number this start's own, as a sandbox numbers processes anew) neither
// holds nor silences that start's write.
TEST_F(SettingsFilesUnderAnotherHand, AKillDuringTheFirstWriteLeavesTheDamagedFileAndItsCopy) {
    showTheMainWindow();
    const QByteArray sound = fileBytes(preferencesFile());
    const QByteArray damaged = lettersOnLineSix(sound);
    for (const bool ownNumber : {false, true}) {
        SCOPED_TRACE(ownNumber ? "the lock names this start's process" : "the lock names a process that ended");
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
        QByteArray lock = s_left.lock;
        if (!ownNumber)
            lock = QByteArray::number(endedProcess()) + lock.mid(lock.indexOf('\n'));
        putFile(preferencesFile() + ".lock", lock);
        told.clear();
        testing::internal::CaptureStderr();
        App::Open_Editor();
        ASSERT_TRUE(Platform::WritesBeside::WaitForFile(preferencesFile(), 10000));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(QFile::exists(preferencesFile() + ".lock")) << "the lock the kill left was taken and let go";
        EXPECT_EQ(log.find("stays locked"), std::string::npos) << log;
        App::OpenMainWindow();
        App::TellLoadProblems();
        ASSERT_EQ(told.size(), 1) << told.join(" | ").toStdString();
        EXPECT_TRUE(told[0].startsWith("The preferences file " + preferencesFile() +
                                       " is damaged: line 6 held no value in range"))
            << told[0].toStdString();
        EXPECT_EQ(fileBytes(preferencesFile() + ".damaged"), damaged);
        EXPECT_EQ(fileBytes(preferencesFile()).count('\n'), 56);
        EXPECT_NE(fileBytes(preferencesFile()), damaged) << "a new file of the program's own";
        ASSERT_TRUE(Platform::WritesBeside::WaitForFile(preferencesFile(), 10000));
    }
}

} // namespace
