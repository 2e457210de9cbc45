#include "app/App.h"
#include "app/Intr.h"
#include "midi/StartUpHandshake.h"
#include "platform/ShutDown.h"
#include "platform/midi/MidiClient.h"

#include <QAction>
#include <QElapsedTimer>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#ifdef NQ2SE_PACKED_RELOCATIONS
// The program's relative relocations are packed: the C library loads such a
// program only when it names this version of the library.
extern "C" char GLIBC_ABI_DT_RELR;
[[gnu::used]] extern const void* const nq2sePackedRelocationsVersion = &GLIBC_ABI_DT_RELR;
#endif

namespace {

// The main window's File > Exit, as a user chooses it.
QAction* fileExit() {
    QMainWindow* main = App::MainWindow();
    if (!main || !main->menuBar())
        return nullptr;
    for (QAction* menu : main->menuBar()->actions())
        if (menu->objectName() == QLatin1String("FileMenu") && menu->menu())
            for (QAction* item : menu->menu()->actions())
                if (item->objectName() == QLatin1String("FileExit"))
                    return item;
    return nullptr;
}

// Calls taken with what stdin has brought so far and whether it has ended,
// at each read, from the event loop; stops when taken returns true or stdin ends.
void WatchStdin(QObject* owner, std::function<bool(const QByteArray& brought, bool ended)> taken) {
    auto* notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner,
                     [notifier, taken = std::move(taken), brought = QByteArray()]() mutable {
                         char buffer[64];
                         const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
                         if (n > 0)
                             brought.append(buffer, n);
                         if (taken(brought, n <= 0) || n <= 0)
                             notifier->setEnabled(false);
                     });
}

// For the whole-process benchmark: once the main window has been drawn the
// first time (its paint has run, and every paint asked for by then), says how
// long the splash stood and the load took, then that the window is drawn, on
// stdout; at a line on stdin (time for the caller to read the memory in use;
// the program goes on working meanwhile) chooses File > Exit, answering Yes
// to "Are you sure you want to exit?" as soon as it shows (a first start asks it).
class QuitAfterFirstDraw : public QObject {
public:
    explicit QuitAfterFirstDraw(QObject* parent) : QObject(parent) {
        m_clock.start();
        // The load runs inside the splash's ticks: timed apart, so the caller
        // can tell the work from the ticks.
        if (App::LoadWorkingCopies)
            App::LoadWorkingCopies = [this, load = App::LoadWorkingCopies] {
                QElapsedTimer t;
                t.start();
                NQ1_File_Module::FileReport report = load();
                m_loadMs = t.nsecsElapsed() / 1e6;
                return report;
            };
        App::ShowMainWindow = [this, show = App::ShowMainWindow] {
            m_splashMs = m_clock.nsecsElapsed() / 1e6 - m_splashShownMs;
            show ? show() : App::OpenMainWindow();
        };
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_splashShownMs < 0 && event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->windowType() == Qt::SplashScreen)
            m_splashShownMs = m_clock.nsecsElapsed() / 1e6;
        if (m_exitChosen && event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(watched))
                QTimer::singleShot(0, box, [box] {
                    if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                        yes->click();
                });
        if (!m_done && event->type() == QEvent::Paint && watched == App::MainWindow()) {
            m_done = true;
            // Said once the paint being delivered has run, with any other it asked for.
            QTimer::singleShot(0, qApp, [this] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
                std::printf("nq2se: splash %.1f ms, load %.1f ms\n", m_splashMs, m_loadMs);
                std::fputs("nq2se: main window drawn\n", stdout);
                std::fflush(stdout);
                // The line is awaited with the event loop running: a MIDI
                // server that takes the program in late is still connected to.
                WatchStdin(this, [this](const QByteArray& brought, bool ended) {
                    if (!ended && !brought.contains('\n'))
                        return false;
                    m_exitChosen = true;
                    if (QAction* exit = fileExit()) {
                        exit->trigger();
                    } else {
                        std::fputs("nq2se: no File > Exit in the main window\n", stdout);
                        QCoreApplication::exit(1);
                    }
                    return true;
                });
            });
        }
        return false;
    }

private:
    bool m_done = false;
    bool m_exitChosen = false;
    QElapsedTimer m_clock;
    double m_splashShownMs = -1, m_splashMs = 0, m_loadMs = 0;
};

// For the benchmark of a quit while connected: says on stdout when the main
// window has been drawn and when the instrument has answered the start-up
// dialogue (its identity, then its MIDI, global and volume dumps); at a line
// "exit" on stdin chooses File > Exit in the main window's menu bar, as a
// user does. The program goes on working meanwhile.
class ExitWhenAsked : public QObject {
public:
    explicit ExitWhenAsked(QObject* parent) : QObject(parent) {
        WatchStdin(this, [](const QByteArray& brought, bool) {
            if (!brought.contains("exit\n"))
                return false;
            if (QAction* exit = fileExit())
                exit->trigger();
            else
                say("nq2se: no File > Exit in the main window\n");
            return true;
        });
        // The dialogue says nothing when it is done: looked at every few
        // milliseconds until it is.
        m_answered.setInterval(5);
        connect(&m_answered, &QTimer::timeout, this, [this] {
            const StartUpHandshake* handshake = StartUpHandshake::current();
            if (!handshake || handshake->step() != StartUpState::MasterVolumesRequested ||
                handshake->state() != StartUpHandshake::State::Done)
                return;
            m_answered.stop();
            say("nq2se: instrument answered\n");
        });
        m_answered.start();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_drawn && event->type() == QEvent::Paint && watched == App::MainWindow()) {
            m_drawn = true;
            QTimer::singleShot(0, this, [] { say("nq2se: main window drawn\n"); });
        }
        return false;
    }

private:
    static void say(const char* text) {
        std::fputs(text, stdout);
        std::fflush(stdout);
    }
    QTimer m_answered;
    bool m_drawn = false;
};

} // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Blocks from half a megabyte (pictures, the banks' texts) come from the
    // system and go back to it when freed. Left to itself the allocator
    // raises this bound at the first such free and keeps every later one in
    // its heap for good.
    mallopt(M_MMAP_THRESHOLD, 512 * 1024);
    // The threads Qt, JACK and RtMidi start allocate little: they share the
    // one heap instead of each keeping a heap of its own resident.
    mallopt(M_ARENA_MAX, 1);
#endif
    App app(argc, argv);
    // For tests that start the program: the splash's tick, shorter than a user's.
    if (const int tickMs = qEnvironmentVariableIntValue("NQ2SE_SPLASH_TICK_MS"); tickMs > 0)
        Intr::TickMs = tickMs;
    if (qEnvironmentVariableIsSet("NQ2SE_QUIT_AFTER_FIRST_DRAW"))
        app.installEventFilter(new QuitAfterFirstDraw(&app));
    else if (qEnvironmentVariableIsSet("NQ2SE_EXIT_WHEN_ASKED"))
        app.installEventFilter(new ExitWhenAsked(&app));
    const int code = app.Run();
    Platform::ShutDown::Phase("the event loop ended");
    Platform::EndMidiClosesAtQuit();
    Platform::ShutDown::Phase("the MIDI client's close ended");
    std::atexit([] { Platform::ShutDown::Phase("the exit began"); });
    return code;
}
