#include "BenchApplication.h"
#include "FreshProcess.h"
#include "MultiWindowCommands.h"
#include "app/WindowManagement.h"
#include "state/Declaration_Module.h"
#include "editors/multi/SetupWin.h"
#include "editors/multi/SetupZoneCon.h"
#include "editors/multi/Setup_Module.h"
#include "librarian/CommandModule.h"
#include "model/ModelNotifications.h"
#include "model/MultiClass.h"
#include "model/Program_Banks_Module.h"
#include "params/New_SetupModule.h"
#include "support/MultiFixture.h"
#include "support/OutboundRecorder.h"
#include "support/ScopedCommand.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QElapsedTimer>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <sys/resource.h>
#include <string>

namespace {

// The multi window over a four-zone edit multi, requests recorded, not sent,
// with the commands the start-up binds for it.
struct Window {
    TestSupport::OutboundRecorder out;
    MultiWindowCommands commands{out};
    SetupWin* window = nullptr;
    QImage image;

    Window() {
        const std::vector<MemoryBlock> zones = MultiFixture::usedZones(4);
        auto multi = std::make_shared<MultiClass>();
        multi->OBJ_Set_Multi_Data(MultiFixture::buildImage(zones));
        for (int z = 0; z < 4; ++z)
            multi->w_MULTI_PAR_VALUE(43, z, 2, 2);
        Program_Banks_Module::NQ1SET = multi;
        New_SetupModule::Initialize_VTXSTP();
        Setup_Module::InstallLabels();
        SetupWin::StartUp();
        SetupWin::Edit_Setup(true);
        window = SetupWin::ifOpen();
        image = QImage(window->size(), QImage::Format_ARGB32_Premultiplied);
        window->render(&image);
    }
    ~Window() {
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The user picks another zone with the COMMON page shown: the zone pane and
// the page follow, and the window is painted.
void BM_MultiZonePickWithPageShown(benchmark::State& state) {
    ensureApplication();
    Window w;
    w.window->DisplayCon(SetupWin::kCommon);
    int zone = 0;
    for (auto _ : state) {
        zone = (zone + 1) % 4;
        SetupWin::Edit_Zone(zone);
        w.window->render(&w.image);
        benchmark::DoNotOptimize(w.image.constBits());
    }
}
BENCHMARK(BM_MultiZonePickWithPageShown)->Unit(benchmark::kMillisecond);

// A zone of the current zone arrives: the multi announces it and the window
// shows it again.
void BM_MultiReceivedZoneShown(benchmark::State& state) {
    ensureApplication();
    Window w;
    for (auto _ : state) {
        emit ModelNotifications::instance().multiZoneChanged(Declaration_Module::CUR_CHANNEL);
        w.window->render(&w.image);
        benchmark::DoNotOptimize(w.image.constBits());
    }
}
BENCHMARK(BM_MultiReceivedZoneShown)->Unit(benchmark::kMillisecond);

// One zone row changed by the user: stored, recorded as sent, announced and
// the zone pane painted.
void BM_MultiZoneRowChange(benchmark::State& state) {
    ensureApplication();
    Window w;
    SetupZoneCon& pane = *w.window->ZonePanel();
    QImage paneImage(pane.size(), QImage::Format_ARGB32_Premultiplied);
    VtXVirPRGCont& transpose = New_SetupModule::Row(New_SetupModule::MLT_ZONE, 21);
    int64_t value = 0;
    for (auto _ : state) {
        value = (value + 1) % 24;
        transpose.PutValue(0, Declaration_Module::CUR_CHANNEL, value);
        pane.render(&paneImage);
        w.out.edits.clear();
        benchmark::DoNotOptimize(paneImage.constBits());
    }
}
BENCHMARK(BM_MultiZoneRowChange)->Unit(benchmark::kMicrosecond);

// A page shown for the first time in a newly opened multi window: the page
// and its controls made, filled for the zone and the window painted, once
// per process. A process shows a page for the first time only once, so each
// show is timed in a fresh process: pictures, fonts and tables a page loads
// when it is first shown are part of it.
double showPageOnce(Window& w, int page) {
    QElapsedTimer clock;
    clock.start();
    w.window->DisplayCon(page);
    const double madeMs = double(clock.nsecsElapsed()) / 1e6;
    w.window->render(&w.image);
    benchmark::DoNotOptimize(w.image.constBits());
    if (qEnvironmentVariableIsSet("NQ2SE_BENCH_EACH_RUN"))
        std::fprintf(stderr, "page made and filled in %.2f ms\n", madeMs);
    return double(clock.nsecsElapsed()) / 1e6;
}

long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

[[maybe_unused]] const bool kFirstShowTask = FreshProcess::Register("multi-page-first-show", [](const QStringList& args) {
    ensureApplication();
    Window w;
    const long faults = minorFaults();
    const double ms = showPageOnce(w, args.value(0).toInt());
    std::printf("first show %.4f ms, %ld page faults\n", ms, minorFaults() - faults);
    return 0;
});

void BM_MultiPageFirstShow_FreshProcess(benchmark::State& state) {
    ensureApplication();
    const QString page = QString::number(state.range(0));
    double pageFaults = 0;
    for (auto _ : state) {
        const FreshProcess::Result r = FreshProcess::Run("multi-page-first-show", {page});
        const QByteArray out = r.output.toLatin1();
        const qsizetype at = out.indexOf("first show ");
        double ms = 0;
        long faults = 0;
        if (!r.ok || at < 0 ||
            std::sscanf(out.constData() + at, "first show %lf ms, %ld page faults", &ms, &faults) != 2) {
            static std::string why;
            why = (r.ok ? QStringLiteral("the fresh process printed no time") : r.error).toStdString();
            state.SkipWithError(why.c_str());
            return;
        }
        if (qEnvironmentVariableIsSet("NQ2SE_BENCH_EACH_RUN"))
            std::fprintf(stderr, "run: page %s first show %.2f ms, %ld page faults\n", qPrintable(page), ms, faults);
        state.SetIterationTime(ms / 1000.0);
        pageFaults += double(faults);
    }
    state.counters["page_faults"] = benchmark::Counter(pageFaults, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MultiPageFirstShow_FreshProcess)
    ->ArgName("page")
    ->Arg(SetupWin::kCommon)
    ->Arg(SetupWin::kKeys)
    ->Arg(SetupWin::kPads)
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);

// The same page shown in a newly opened window of a process that has shown
// it before: what a page costs once what it loads is loaded.
void BM_MultiPageShowInNewWindow_WarmProcess(benchmark::State& state) {
    ensureApplication();
    const int page = int(state.range(0));
    {
        Window w;
        showPageOnce(w, page);
    }
    for (auto _ : state) {
        state.PauseTiming();
        {
            Window w;
            state.ResumeTiming();
            w.window->DisplayCon(page);
            w.window->render(&w.image);
            benchmark::DoNotOptimize(w.image.constBits());
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MultiPageShowInNewWindow_WarmProcess)
    ->ArgName("page")
    ->Arg(SetupWin::kCommon)
    ->Arg(SetupWin::kKeys)
    ->Arg(SetupWin::kPads)
    ->Unit(benchmark::kMillisecond);

} // namespace
