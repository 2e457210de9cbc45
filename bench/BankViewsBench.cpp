/*
 * Times how the bank browser's views are made from a full store: the stored programs and multis as
 * they come, sorted by name, filtered by category, and as a search list by number. These
 * benchmarks call the view functions directly on one store that is built on first use and then
 * shared. The last one goes through the real window instead, so it needs a widget application and
 * puts the full store in the global place for as long as the window lives.
 */
#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "model/NQ1_Program_Setup_Module.h"
#include "platform/Folders.h"
#include "platform/Fonts.h"
#include "BenchApplication.h"
#include "support/StoreFiller.h"
#include "windows/main/BankCont.h"
#include "windows/main/VMAIN_Module.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Every program and multi id 1..8191 stored, as a full instrument gives them.
const NQ1Class& fullStore() {
    // Built by the first benchmark that asks, ahead of its timed loop; the others reuse it, so
    // none of them may change it.
    static const std::shared_ptr<NQ1Class> store = [] {
        auto s = std::make_shared<NQ1Class>();
        std::vector<int> ids;
        for (int id = 1; id <= NQ1Class::kLastNumber; ++id)
            ids.push_back(id);
        for (int id : ids) {
            s->Program[size_t(id)]->DATA = StoreFiller::Image(138, id, 4000);
            s->Multi[size_t(id)]->DATA = StoreFiller::Image(155, id, 2500);
        }
        return s;
    }();
    return *store;
}

using namespace VMAIN_Module;

void BM_ViewFoundPrograms(benchmark::State& state) {
    const NQ1Class& store = fullStore();
    for (auto _ : state)
        benchmark::DoNotOptimize(StoredPrograms(store));
}
BENCHMARK(BM_ViewFoundPrograms)->Unit(benchmark::kMillisecond);

void BM_ViewProgramsByName(benchmark::State& state) {
    const NQ1Class& store = fullStore();
    for (auto _ : state) {
        // The view is made again each pass, since sorting one that is already in order would be a
        // different measurement. The figure is therefore listing plus sorting; the found view
        // above gives the listing alone.
        View view = StoredPrograms(store);
        SortByName(view);
        benchmark::DoNotOptimize(view);
    }
}
BENCHMARK(BM_ViewProgramsByName)->Unit(benchmark::kMillisecond);

void BM_ViewCategoryAndFm(benchmark::State& state) {
    const NQ1Class& store = fullStore();
    for (auto _ : state) {
        // One pass makes both views, so the time shown is the sum of an ordinary category and the
        // FM one.
        benchmark::DoNotOptimize(ProgramsOfCategory(store, 5));
        benchmark::DoNotOptimize(ProgramsOfCategory(store, kFmCategory));
    }
}
BENCHMARK(BM_ViewCategoryAndFm)->Unit(benchmark::kMillisecond);

void BM_ViewMultisByName(benchmark::State& state) {
    const NQ1Class& store = fullStore();
    for (auto _ : state) {
        View view = StoredMultis(store);
        SortByName(view);
        benchmark::DoNotOptimize(view);
    }
}
BENCHMARK(BM_ViewMultisByName)->Unit(benchmark::kMillisecond);

void BM_SearchListByNumber(benchmark::State& state) {
    const NQ1Class& store = fullStore();
    for (auto _ : state)
        benchmark::DoNotOptimize(SearchEntries(store, SearchMode::ProgramNumber));
}
BENCHMARK(BM_SearchListByNumber)->Unit(benchmark::kMillisecond);

// The whole click: a view button fills the bank browser's list, which repaints.
void BM_BankBrowserFillsItsListsOnAView(benchmark::State& state) {
    ensureApplication();
    // ensureApplication leaves an existing application as it is, and that could be one without
    // widgets. The message carries no set-up mark, so the runner counts this as a failure.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs a widget application");
        return;
    }
    const auto keep = Declaration_Module::NQ1OBJ;
    Declaration_Module::NQ1OBJ = std::make_shared<NQ1Class>(fullStore());
    NQ1_Program_Setup_Module::Category_NQS_Load();
    {
        // The inner scope destroys the window before the previous global store is put back.
        BankCont bank;
        bank.resize(1009, 620);
        for (auto _ : state) {
            bank.BOrgClick_prg(1); // A...Z over every program
            bank.BOrgClick_mlt(1); // and every multi
            bank.ShowCategory(kFmCategory);
        }
    }
    Declaration_Module::NQ1OBJ = keep;
}
BENCHMARK(BM_BankBrowserFillsItsListsOnAView)->Unit(benchmark::kMillisecond);

} // namespace
