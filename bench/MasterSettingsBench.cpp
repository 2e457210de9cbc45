/*
 * Times the global settings: building their parameter table, and refreshing and painting two
 * windows that show them. A GlobalSettings object sets up the master object, the table and its
 * owner before a window is asked for, and takes the table and owner away at the end.
 */
#include "BenchApplication.h"
#include "state/Declaration_Module.h"
#include "editors/master/MasterNQX.h"
#include "editors/master/Master_AFX.h"
#include "editors/master/New_MasterModule.h"
#include "model/MasterClass.h"
#include "ui/widgets/LabelFamilies.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

// The global settings as the program has them after its start-up.
struct GlobalSettings {
    GlobalSettings() {
        ensureApplication();
        Declaration_Module::NQ1MASTER = std::make_shared<MasterClass>();
        New_MasterModule::Initialize_MSTPAR();
        VtxOwners::Register({VtxOwners::Domain::Global, VtxOwners::kAnyGroup}, &New_MasterModule::Owner());
    }
    // The owner is unregistered before the table is emptied. The master object stays set until the
    // next GlobalSettings replaces it.
    ~GlobalSettings() {
        VtxOwners::Register({VtxOwners::Domain::Global, VtxOwners::kAnyGroup}, nullptr);
        New_MasterModule::MSTPAR = {};
    }
};

void BM_BuildGlobalParameterTable_WarmProcess(benchmark::State& state) {
    GlobalSettings settings;
    // The constructor has already built the table once, so each timed pass builds it over an
    // existing one.
    for (auto _ : state)
        New_MasterModule::Initialize_MSTPAR();
}
BENCHMARK(BM_BuildGlobalParameterTable_WarmProcess)->Unit(benchmark::kMillisecond);

// The 31 rows a MIDI and an edit block refresh, drawn.
void BM_GlobalSettingsRefreshOf31Rows(benchmark::State& state) {
    GlobalSettings settings;
    MasterNQX& w = MasterNQX::instance();
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    w.render(&image);
    int64_t v = 0;
    for (auto _ : state) {
        // A new value in every row, so each one draws anew.
        v = (v + 1) % 2;
        // The stored value alternates 1, 0, 1, while the shown values are overwritten just below;
        // both must come before the Display calls that refresh the rows.
        Declaration_Module::NQ1MASTER->w_MASTER_MAIN_1_tune(v);
        for (int n : {4,  6,   70,  103, 104, 105, 106, 107, 24,  109, 110, 111, 8,  10, 12, 14,
                      20, 204, 205, 206, 207, 208, 209, 210, 211, 43,  301, 59,  53, 60, 58})
            New_MasterModule::Slot(n)->nValue = -999;
        w.Display_MIDI();
        w.Display_EDIT();
        w.render(&image);
    }
    // Deleted before settings goes out of scope, so the table still exists while the window is
    // destroyed.
    delete &w;
}
BENCHMARK(BM_GlobalSettingsRefreshOf31Rows)->Unit(benchmark::kMillisecond);

void BM_MasterEffectsUpdateAFX(benchmark::State& state) {
    GlobalSettings settings;
    Master_AFX& w = Master_AFX::instance();
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    w.render(&image);
    int64_t v = 0;
    for (auto _ : state) {
        v = (v + 1) % 100;
        // Items 3300 to 3315 all get the same value, which differs from the last pass's: 1 to 99,
        // then 0.
        for (int k = 0; k < 16; ++k)
            Declaration_Module::NQ1MASTER->w_MASTER_FX(3300 + k, v);
        w.UpdateAFX();
        w.render(&image);
    }
    delete &w;
}
BENCHMARK(BM_MasterEffectsUpdateAFX)->Unit(benchmark::kMillisecond);

} // namespace
