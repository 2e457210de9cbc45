#include "app/App.h"
#include "state/Declaration_Module.h"
#include "app/Intr.h"
#include "midi/MIDI_OSX_Module.h"
#include "platform/Fonts.h"
#include "platform/midi/LoopbackBackend.h"
#include "platform/midi/MidiClient.h"
#include "support/StoreFiller.h"

#include <QApplication>
#include <QMainWindow>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

namespace {

// Start-up to the main window and shut-down, as the user waits for them: the
// open sequence, the splash window's ticks (without the 180 ms between them)
// and the close sequence, with full working copies to load and save. The MIDI
// side runs on the loopback backend.
void startUp(benchmark::State& state, bool timeShutdown) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    static int argc = 1;
    static char name[] = "nq2se_bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        new QApplication(argc, argv);
        Platform::InstallFonts();
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs a widget application");
        return;
    }
    LoopbackBackend loop;
    loop.addDestination("Synth", "Vantrell");
    loop.addSource("Synth", "Vantrell");
    Platform::MidiClientFactory = [&loop](const QString& n) { return loop.createClient(n); };
    App::Tell = [](const QString&) {};
    // Full working copies on disk: every user id of every kind.
    App::Open_Editor();
    StoreFiller::FillUser(*Declaration_Module::NQ1OBJ);
    App::WorkingCopiesSafeToSave = true;
    App::Close_Editor();
    for (auto _ : state) {
        App::Open_Editor();
        Intr& splash = Intr::instance();
        for (int tick = 0; tick < 7; ++tick)
            splash.Timer3_Action();
        QCoreApplication::processEvents();
        if (!timeShutdown)
            state.PauseTiming();
        App::Close_Editor();
        if (timeShutdown)
            state.PauseTiming();
        delete App::MainWindow();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    Platform::MidiClientFactory = nullptr;
    App::Tell = nullptr;
}
void BM_StartupToMainWindowAndShutdown_WarmProcess(benchmark::State& state) {
    startUp(state, true);
}
BENCHMARK(BM_StartupToMainWindowAndShutdown_WarmProcess)->Unit(benchmark::kMillisecond);

// Start-up alone, up to the main window showing the working copies' banks.
void BM_StartupToMainWindow_WarmProcess(benchmark::State& state) {
    startUp(state, false);
}
BENCHMARK(BM_StartupToMainWindow_WarmProcess)->Unit(benchmark::kMillisecond);

} // namespace
