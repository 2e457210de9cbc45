// The settings files follow the changes said, merged into the files as they
// are on disk; a first start's settings are written at the start-up's end,
// and the quit does not wait for them.
#include "app/App.h"
#include "app/PrefWin.h"
#include "midi/Connection.h"
#include "midi/MIDI_IO.h"
#include "midi/MIDI_Module.h"
#include "model/ModelNotifications.h"
#include "platform/Folders.h"
#include "platform/WritesBeside.h"
#include "state/Declaration_Module.h"
#include "state/Migration_Module.h"
#include "state/Win_Manage_Module.h"
#include "support/InstrumentFixture.h"
#include "support/ManualTime.h"
#include "support/ScopedValue.h"
#include "support/WaitFor.h"

#include <QFile>
#include <QLockFile>

#include <algorithm>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

namespace D = Declaration_Module;
namespace W = Win_Manage_Module;

QString preferencesFile() {
    return Migration_Module::app_Pref_Path() + "vspov4lb4emc.ini";
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray fileLine(const QString& path, int line) {
    return fileBytes(path).split('\n').value(line - 1);
}

void putFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A start-up with no preferences file: a first start's.
class SettingsFiles : public StartedProgram::WithInstrument {
protected:
    void BeforeStart() override {
        QFile::remove(preferencesFile());
        QFile::remove(preferencesFile() + ".lock");
    }
    void TearDown() override {
        if (PrefWin::exists())
            delete &PrefWin::instance();
        WithInstrument::TearDown();
        QFile::remove(preferencesFile());
    }
    ScopedValue<int> soon{App::SettingsWriteDelayMs, 20};
    ScopedValue<std::array<int, 11>> startUp{W::Pref_StartUp};
};

// What a change hands is read, merged and replaced under the lock another
// run of the program waits on.
std::atomic<bool> s_lockHeldAtSync{false};
bool lockedAtSync(const QString& path) {
    if (path.endsWith("vspov4lb4emc.ini")) {
        QLockFile other(path + ".lock");
        s_lockHeldAtSync = !other.tryLock(0);
    }
    return true;
}

// A hand (or another run) changes the file while the program runs; a
// preference the user then changes in the Preferences window is written at
// once, into the file as it is on disk: the other lines keep what was
// written there, and the lock is held from the read to the rename.
TEST_F(SettingsFiles, AChangeIsWrittenWhenMadeIntoTheFileAsItIsOnDisk) {
    ASSERT_TRUE(Platform::WritesBeside::WaitForFile(preferencesFile(), 10000));
    const QList<QByteArray> first = fileBytes(preferencesFile()).split('\n');
    ASSERT_EQ(first.size(), 57) << "the start-up's end wrote a first start's 56 lines";
    QList<QByteArray> edited = first;
    edited[14] = first[14] == "1" ? "0" : "1"; // line 15: prompt on exit
    edited[49] = "kept by hand";
    putFile(preferencesFile(), edited.join('\n'));

    const Platform::ScopedDiskSync sync(lockedAtSync);
    s_lockHeldAtSync = false;
    PrefWin& w = PrefWin::instance();
    w.Activate();
    const bool checked = w.SUBox1->isChecked();
    w.SUBox1->click(); // line 14: check for USB MIDI
    const QByteArray wanted = checked ? "0" : "1";
    ASSERT_TRUE(TestSupport::WaitFor([&] { return fileLine(preferencesFile(), 14) == wanted; }, 5000))
        << fileBytes(preferencesFile()).toStdString();
    const QList<QByteArray> now = fileBytes(preferencesFile()).split('\n');
    EXPECT_EQ(now.size(), 57);
    EXPECT_EQ(now.value(14), edited[14]) << "the hand's line stays";
    EXPECT_EQ(now.value(49), "kept by hand");
    EXPECT_TRUE(s_lockHeldAtSync);
    ASSERT_TRUE(Platform::WritesBeside::WaitForFile(preferencesFile(), 10000));
    EXPECT_FALSE(QFile::exists(preferencesFile() + ".lock")) << "the lock goes with the write";

    // The quit writes nothing it did not change: the hand's lines stay.
    putFile(preferencesFile(), edited.join('\n'));
    App::Close_Editor();
    ASSERT_TRUE(Platform::WritesBeside::Wait(10000));
    EXPECT_EQ(fileBytes(preferencesFile()), edited.join('\n'));
}

// The disk holds the preferences' next write until released, then refuses
// it; it refuses every write of them while refusing is set.
class RefusingDisk {
public:
    RefusingDisk() : m_sync(&RefusingDisk::atSync) {}
    ~RefusingDisk() { release(); }
    static void holdNext() {
        const std::lock_guard lock(s_mutex);
        s_holdNext = true;
        s_held = false;
    }
    static void refuse(bool on) {
        const std::lock_guard lock(s_mutex);
        s_refusing = on;
    }
    static void release() {
        {
            const std::lock_guard lock(s_mutex);
            s_holdNext = s_held = false;
        }
        s_changed.notify_all();
    }
    static bool held() {
        const std::lock_guard lock(s_mutex);
        return s_held;
    }

private:
    static bool atSync(const QString& path) {
        if (!path.endsWith("vspov4lb4emc.ini"))
            return true;
        std::unique_lock lock(s_mutex);
        if (s_holdNext) {
            s_held = true;
            s_changed.wait_for(lock, std::chrono::seconds(20), [] { return !s_held; });
            return false;
        }
        return !s_refusing;
    }
    static inline std::mutex s_mutex;
    static inline std::condition_variable s_changed;
    static inline bool s_holdNext = false;
    static inline bool s_held = false;
    static inline bool s_refusing = false;
    Platform::ScopedDiskSync m_sync;
};

// A preference changed while the disk refuses its write reaches the file
// with the next change, also one made while the refused write was under way,
// and with the quit when no change follows; the failure is told.
TEST_F(SettingsFiles, AChangeWhoseWriteWasRefusedIsWrittenByTheNextChangeAndByTheQuit) {
    ASSERT_TRUE(Platform::WritesBeside::WaitForFile(preferencesFile(), 10000));
    const RefusingDisk disk;
    PrefWin& w = PrefWin::instance();
    w.Activate();
    const auto line = [](int n) { return fileLine(preferencesFile(), n); };
    const auto told = [this] {
        return std::count_if(user.messages.begin(), user.messages.end(), [](const QString& text) {
            return text.contains("The preferences could not be written");
        });
    };
    const auto handed = [] { return !App::SettingsWritePending(); };

    // Check for USB MIDI (line 14) is refused; Prompt on exit (line 15) is
    // changed while that write is under way.
    RefusingDisk::holdNext();
    const QByteArray usbBefore = line(14);
    w.SUBox1->click();
    ASSERT_TRUE(TestSupport::WaitFor(RefusingDisk::held, 5000));
    const QByteArray promptBefore = line(15);
    w.SUBox2->click();
    ASSERT_TRUE(TestSupport::WaitFor(handed, 5000));
    RefusingDisk::release();
    ASSERT_TRUE(TestSupport::WaitFor([&] { return told() == 1; }, 5000));
    ASSERT_TRUE(TestSupport::WaitFor([&] { return line(15) != promptBefore; }, 5000));
    ASSERT_TRUE(Platform::WritesBeside::Wait(10000));
    EXPECT_NE(line(14), usbBefore) << "the refused change came with the next";

    // Refused with no change after it: the quit writes it.
    const QByteArray usbNow = line(14);
    RefusingDisk::refuse(true);
    w.SUBox1->click();
    ASSERT_TRUE(TestSupport::WaitFor([&] { return told() == 2; }, 5000)) << "told again once written between";
    RefusingDisk::refuse(false);
    EXPECT_EQ(line(14), usbNow);
    App::Close_Editor();
    ASSERT_TRUE(Platform::WritesBeside::Wait(10000));
    EXPECT_EQ(line(14), usbBefore) << "the quit wrote the change its write lost";
    EXPECT_NE(line(15), promptBefore);
}

// The disk holds a write until released.
class HeldDisk {
public:
    HeldDisk() : m_sync(&HeldDisk::atSync) {
        const std::lock_guard lock(s_mutex);
        s_released = false;
        s_held = 0;
    }
    ~HeldDisk() { release(); }
    static void release() {
        {
            const std::lock_guard lock(s_mutex);
            s_released = true;
        }
        s_changed.notify_all();
    }
    static int held() {
        const std::lock_guard lock(s_mutex);
        return s_held;
    }

private:
    static bool atSync(const QString& path) {
        if (!path.endsWith("vspov4lb4emc.ini"))
            return true;
        std::unique_lock lock(s_mutex);
        ++s_held;
        s_changed.wait_for(lock, std::chrono::seconds(20), [] { return s_released; });
        return true;
    }
    static inline std::mutex s_mutex;
    static inline std::condition_variable s_changed;
    static inline bool s_released = true;
    static inline int s_held = 0;
    Platform::ScopedDiskSync m_sync;
};

// A first start: no settings file, and no port for the instrument to wire.
class FirstStart : public ::testing::Test {
protected:
    void SetUp() override {
        QFile::remove(preferencesFile());
        QFile::remove(MIDI_Module::SettingsFilePath());
        App::Open_Editor();
        ASSERT_TRUE(App::StartupFailures.isEmpty()) << App::StartupFailures.join(", ").toStdString();
    }
    void TearDown() override {
        HeldDisk::release();
        StartedProgram::Close();
        QFile::remove(preferencesFile());
        QFile::remove(MIDI_Module::SettingsFilePath());
    }
    MidiRig rig;
    HeldDisk disk;
    RecordingPrompt user;
    std::vector<QString> told;
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies, nullptr};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    ScopedValue<std::function<void(const QString&)>> tell{
        App::Tell, [this](const QString& text) { told.push_back(text); }};
    ScopedValue<int> bound{App::QuitWritesMs, 100};
    ScopedValue<std::array<int, 11>> startUp{W::Pref_StartUp};
};

// A first start's preferences are handed to the disk at the start-up's end;
// a quit while the disk still holds them neither asks to wait nor tells a
// loss: the next start makes the same bytes. A change the user made is
// waited for.
TEST_F(FirstStart, TheQuitDoesNotWaitForTheSettingsTheNextStartMakesAnyway) {
    ASSERT_TRUE(TestSupport::WaitFor([] { return HeldDisk::held() == 1; }, 5000))
        << "the first start's preferences went to the disk at the start-up's end";
    App::Close_Editor();
    EXPECT_TRUE(user.questions.isEmpty()) << user.questions.join(" | ").toStdString();
    EXPECT_TRUE(told.empty()) << told.front().toStdString();
    HeldDisk::release();
    ASSERT_TRUE(Platform::WritesBeside::WaitForFile(preferencesFile(), 10000));
    EXPECT_EQ(fileBytes(preferencesFile()).count('\n'), 56);
}

// The views the main window chooses as it first comes are the start's own
// too: the next start chooses them again.
TEST_F(FirstStart, TheViewsTheMainWindowChoosesAsItComesDoNotHoldTheQuit) {
    ASSERT_TRUE(TestSupport::WaitFor([] { return HeldDisk::held() == 1; }, 5000));
    const std::array<int, 11> before = W::Pref_StartUp;
    App::OpenMainWindow();
    EXPECT_NE(W::Pref_StartUp, before) << "the main window chose its views";
    App::Close_Editor();
    EXPECT_TRUE(user.questions.isEmpty()) << user.questions.join(" | ").toStdString();
    EXPECT_TRUE(told.empty()) << told.front().toStdString();
}

TEST_F(FirstStart, AChangeToAFirstStartsSettingsIsWaitedFor) {
    ASSERT_TRUE(TestSupport::WaitFor([] { return HeldDisk::held() == 1; }, 5000));
    D::MIDIVolume = 33;
    App::Close_Editor();
    ASSERT_EQ(user.questions.size(), 1) << "the quit asks to wait for the disk";
    EXPECT_TRUE(user.questions.front().startsWith("The preferences are still being written to disk."))
        << user.questions.front().toStdString();
    HeldDisk::release();
    ASSERT_TRUE(Platform::WritesBeside::WaitForFile(preferencesFile(), 10000));
}

// The connection's note timers show the notes that arrive without MIDI
// Setup: the start-up makes no window for them.
TEST_F(SettingsFiles, TheStartUpMakesNoMidiSetupAndArrivingNotesReachTheirIndicators) {
    EXPECT_FALSE(MIDI_IO::exists());
    ScopedValue accept(D::Accept_Note, 2);
    std::vector<int> shown;
    bool cleared = false;
    QObject context;
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::noteArrived, &context,
                     [&](int, int, int note) { shown.push_back(note); });
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::notesCleared, &context,
                     [&](int) { cleared = true; });
    // The second the marks stay passes on the test's clock.
    TestSupport::ManualTime time;
    synth->send(MidiRig::bytes({0x90, 60, 100}));
    ASSERT_TRUE(TestSupport::WaitFor([&] { return !shown.empty(); }));
    EXPECT_EQ(shown, std::vector<int>{60});
    time.Advance(999);
    EXPECT_FALSE(cleared) << "the marks stay a second";
    time.Advance(1);
    EXPECT_TRUE(cleared) << "the marks are cleared a second later";
    EXPECT_FALSE(MIDI_IO::exists());
}

} // namespace
