// The real start-up on the JACK backend while the server has not taken the
// program's client in (as while it still holds the client of a run that was
// killed): nothing of the start-up waits for that open.
#include "app/App.h"
#include "app/Intr.h"
#include "midi/Connection.h"
#include "midi/MIDI_OSX_Module.h"
#include "platform/midi/JackBackend.h"
#include "support/ManualTime.h"
#include "support/MidiRig.h"
#include "support/RecordingPrompt.h"
#include "support/ScopedValue.h"
#include "support/StartedProgram.h"
#include "support/WaitFor.h"
#include "ui/widgets/canvas/StatClass.h"
#include "ui/widgets/skin/Speech_Module.h"

#include <QCoreApplication>
#include <QFile>
#include <QMainWindow>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#ifdef NQ2SE_HAVE_JACK

namespace {

// The client's open held at its first step until the test lets it go (or,
// should the start-up wait for it, until a bound passes: then the test fails
// instead of hanging).
struct HeldOpen {
    std::mutex mutex;
    std::condition_variable changed;
    bool reached = false;
    bool letGo = false;
    bool boundPassed = false;

    void hold() {
        std::unique_lock lock(mutex);
        reached = true;
        changed.notify_all();
        if (!changed.wait_for(lock, std::chrono::seconds(20), [this] { return letGo; }))
            boundPassed = true;
    }
    void release() {
        std::lock_guard lock(mutex);
        letGo = true;
        changed.notify_all();
    }
    bool wasReached() {
        std::lock_guard lock(mutex);
        return reached;
    }
};

class JackStartUp : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // Where the server's socket is looked for: there, so the client asks
        // the server (of a name nobody runs) and the seam holds that open.
        QFile socket(folder.filePath("socket"));
        ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
        qputenv("JACK_DEFAULT_SERVER",
                QStringLiteral("nq2se-nobody-%1").arg(QCoreApplication::applicationPid()).toUtf8());
        Platform::MidiClientFactory = [held = held,
                                       path = folder.filePath("socket").toStdString()](const QString& name) {
            return std::make_unique<JackBackend>(name, JackBackend::kOpenWaitMs,
                                                 [held](JackBackend::OpenStep at) {
                                                     if (at == JackBackend::OpenStep::Opening)
                                                         held->hold();
                                                 },
                                                 path);
        };
    }
    void TearDown() override {
        held->release();
        StartedProgram::Close(false);
        MIDI_OSX_Module::KillMIDI_OSX();
        if (previousServer.isNull())
            qunsetenv("JACK_DEFAULT_SERVER");
        else
            qputenv("JACK_DEFAULT_SERVER", previousServer);
    }

    const QByteArray previousServer = qgetenv("JACK_DEFAULT_SERVER");
    QTemporaryDir folder;
    const std::shared_ptr<HeldOpen> held = std::make_shared<HeldOpen>();
    MidiRig rig; // its factory is replaced above; it puts everything back at the end
    RecordingPrompt user;
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> load{App::LoadWorkingCopies,
                                                                  [] { return NQ1_File_Module::FileReport{}; }};
    ScopedValue<std::function<NQ1_File_Module::FileReport()>> save{App::SaveWorkingCopies, nullptr};
    ScopedValue<std::function<void(const QString&)>> tell{App::Tell, [](const QString&) {}};
    ScopedValue<bool> loaded{App::WorkingCopiesLoaded};
    ScopedValue<bool> speech{Speech_Module::SpeechON};
    ScopedValue<int> splashTick{Intr::TickMs, 20};
};

TEST_F(JackStartUp, WithTheOpenHeldTheMainWindowComesOnTheSeventhTickAndTheLineSaysTheServerHasNotTakenItIn) {
    App::Open_Editor();
    ASSERT_TRUE(App::StartupFailures.isEmpty()) << App::StartupFailures.join(", ").toStdString();
    int ticks = 0;
    {
        // The splash's clock stands still: it counts the timer's ticks alone.
        TestSupport::ManualTime time;
        Intr& splash = Intr::instance();
        QObject::connect(&splash.Timer3, &QTimer::timeout, [&] { ++ticks; });
        ASSERT_TRUE(TestSupport::WaitFor([&] { return held->wasReached(); }, 20000)) << "the client never asked";
        QPointer<Intr> watch(&splash);
        ASSERT_TRUE(TestSupport::WaitFor([&] { return watch.isNull(); }, 15000)) << "the splash stayed";
    }
    EXPECT_EQ(ticks, Intr::kTicks) << "the main window came on the seventh";
    ASSERT_NE(App::MainWindow(), nullptr);
    EXPECT_TRUE(App::MainWindow()->isVisible());

    ASSERT_NE(MIDI_OSX_Module::client, nullptr);
    EXPECT_TRUE(MIDI_OSX_Module::client->serviceBusy());
    auto* line = App::MainWindow()->findChild<StatClass*>("ConnectionStatus");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Caption().toStdString(), Connection::BusyText().trimmed().toStdString());

    // Let go, the open finds no server there: the line follows by itself.
    held->release();
    EXPECT_TRUE(TestSupport::WaitFor(
        [&] { return line->Caption() == "Not Connected: looking for the MIDI server"; }, 20000))
        << line->Caption().toStdString();
    std::lock_guard lock(held->mutex);
    EXPECT_FALSE(held->boundPassed) << "something waited for the held open";
}

} // namespace

#endif
