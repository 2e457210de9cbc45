#include "app/App.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>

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

// For the whole-process benchmark: once the main window has been drawn the
// first time, says how long the splash stood and the load took, then that the
// window is drawn, on stdout; waits for a line on stdin (time for the caller
// to read the memory in use) and quits as File > Exit would.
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
        if (!m_done && event->type() == QEvent::Paint && watched == App::MainWindow()) {
            m_done = true;
            QTimer::singleShot(0, qApp, [this] {
                std::printf("nq2se: splash %.1f ms, load %.1f ms\n", m_splashMs, m_loadMs);
                std::fputs("nq2se: main window drawn\n", stdout);
                std::fflush(stdout);
                char line[16];
                (void)std::fgets(line, sizeof line, stdin);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool m_done = false;
    QElapsedTimer m_clock;
    double m_splashShownMs = -1, m_splashMs = 0, m_loadMs = 0;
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
    if (qEnvironmentVariableIsSet("NQ2SE_QUIT_AFTER_FIRST_DRAW"))
        app.installEventFilter(new QuitAfterFirstDraw(&app));
    return app.Run();
}
