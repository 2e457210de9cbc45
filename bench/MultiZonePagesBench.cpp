/*
 * Times how fast the multi window's zone pane and riff page refresh when the multi behind them
 * changes. Both benchmarks build the same fixture, a thousand multis and one open window, before
 * the clock starts. Each pass then makes every multi current in turn through the shared NQ1SET
 * pointer, updates the widget for a fixed zone and renders it into an image that is reused.
 */
#include "BenchApplication.h"
#include "MultiWindowCommands.h"
#include "state/Declaration_Module.h"
#include "editors/multi/SetupRiffCon.h"
#include "editors/multi/SetupWin.h"
#include "editors/multi/SetupZoneCon.h"
#include "editors/multi/Setup_Module.h"
#include "librarian/CommandModule.h"
#include "model/MultiClass.h"
#include "model/Program_Banks_Module.h"
#include "params/New_SetupModule.h"
#include "support/MultiFixture.h"
#include "support/OutboundRecorder.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kMultis = 1000;
constexpr int kZones = 4;

// The multi window open, and 1000 four-zone multis whose zone and riff fields
// all hold values of their own; requests recorded, not sent, with the
// commands the start-up binds for the window.
struct Multis {
    TestSupport::OutboundRecorder out;
    // Declared after out because its command keeps a reference to out; members are destroyed in
    // reverse order, so out outlives it.
    MultiWindowCommands commands{out};
    std::vector<std::shared_ptr<MultiClass>> multis;
    SetupWin* window = nullptr;

    Multis() {
        ensureApplication();
        const MemoryBlock image = MultiFixture::buildImage(MultiFixture::usedZones(kZones));
        New_SetupModule::Initialize_VTXSTP();
        for (int i = 0; i < kMultis; ++i) {
            auto m = std::make_shared<MultiClass>();
            // Every multi starts from the same image, so they differ only by the writes below.
            m->OBJ_Set_Multi_Data(image);
            for (int z = 0; z < kZones; ++z) {
                for (int n : SetupZoneCon::kHosted) {
                    const VtXVirPRGCont& r = New_SetupModule::Row(New_SetupModule::MLT_ZONE, n);
                    // The remainder wraps the sum into Min..Max, both ends included. With Min -24
                    // and Max 24 there are 49 values: n 21, i 30, z 1 gives 52 % 49 = 3, so -21 is
                    // stored.
                    m->w_MULTI_PAR_VALUE(43, z, n, r.Min + (n + i + z) % (r.Max - r.Min + 1));
                }
                for (int e : SetupRiffCon::kHosted) {
                    const VtXVirPRGCont& r = New_SetupModule::Row(New_SetupModule::MLT_RIFF, e);
                    m->w_MULTI_PAR_VALUE(35, z, e, r.Min + (e + i + z) % (r.Max - r.Min + 1));
                }
                // These three writes follow both loops so that they replace whatever the loops
                // stored there, the same in each multi.
                m->w_MULTI_PAR_VALUE(43, z, 2, 2);
                m->w_MULTI_PAR_VALUE(43, z, 37, 0);
                m->w_MULTI_PAR_VALUE(35, z, 257, 1);
            }
            multis.push_back(std::move(m));
        }
        Program_Banks_Module::NQ1SET = multis.front();
        Setup_Module::InstallLabels();
        SetupWin::StartUp();
        SetupWin::Edit_Setup(true);
        window = SetupWin::ifOpen();
    }
    ~Multis() {
        window->close();
        // Carries out pending deferred deletes now, without waiting for an event loop, while out
        // and commands still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The zone pane's whole refresh for each multi in turn: display, bars and
// every row read from the multi's current zone, and the pane drawn.
void BM_ZonePaneRefresh1000Multis(benchmark::State& state) {
    Multis all;
    SetupZoneCon& pane = *all.window->ZonePanel();
    QImage image(pane.size(), QImage::Format_ARGB32_Premultiplied);
    const int zone = Declaration_Module::CUR_CHANNEL;
    for (auto _ : state) {
        for (const auto& m : all.multis) {
            // UpdateZN gets only a zone number, so the multi must be current before the call.
            Program_Banks_Module::NQ1SET = m;
            pane.UpdateZN(zone);
            pane.render(&image);
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    // One iteration covers all the multis: 5 iterations count as 5000 items.
    state.SetItemsProcessed(state.iterations() * kMultis);
    state.SetLabel("items = multis");
}
BENCHMARK(BM_ZonePaneRefresh1000Multis)->Unit(benchmark::kMillisecond);

// The riff page's whole refresh for each multi in turn.
void BM_RiffPageRefresh1000Multis(benchmark::State& state) {
    Multis all;
    // Shown before the loop, so the cost of making the page is not timed.
    all.window->DisplayCon(SetupWin::kRiff);
    auto* riff = qobject_cast<SetupRiffCon*>(all.window->PageWidget(SetupWin::kRiff));
    QImage image(riff->size(), QImage::Format_ARGB32_Premultiplied);
    const int zone = Declaration_Module::CUR_CHANNEL;
    for (auto _ : state) {
        for (const auto& m : all.multis) {
            Program_Banks_Module::NQ1SET = m;
            riff->UpdateRF(zone);
            riff->render(&image);
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kMultis);
    state.SetLabel("items = multis");
}
BENCHMARK(BM_RiffPageRefresh1000Multis)->Unit(benchmark::kMillisecond);

} // namespace
