#include "BenchApplication.h"
#include "app/ModelWidgetProviders.h"
#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "ui/widgets/popups/Cnt_Combo.h"
#include "ui/widgets/popups/ValueLists.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A store whose every program and keymap slot holds a named object, read by
// the lists through the providers the start-up binds (bound here, so that a
// benchmark run alone lists the store as one run after others does).
std::shared_ptr<NQ1Class> fullStore() {
    ModelWidgetProviders::Install();
    static std::shared_ptr<NQ1Class> store = [] {
        auto s = std::make_shared<NQ1Class>();
        for (int id = 0; id <= NQ1Class::kLastNumber; ++id) {
            for (StoredImage* obj : {static_cast<StoredImage*>(s->Program[size_t(id)].get()),
                                     static_cast<StoredImage*>(s->KeyMap[size_t(id)].get())}) {
                obj->DATA = MemoryBlock(64);
                obj->ReName(QByteArray("Object ") + QByteArray::number(id));
            }
        }
        return s;
    }();
    return store;
}

// The zone's program list over a full store: the longest list of a single pass.
void BM_ProgramListOfFullStore(benchmark::State& state) {
    Declaration_Module::NQ1OBJ = fullStore();
    const ValueLists::Sources sources = ValueLists::StoreSources();
    ValueList list;
    for (auto _ : state) {
        list.clear();
        ValueLists::MakePrgNo(sources, list);
        benchmark::DoNotOptimize(list.size());
    }
    state.counters["rows"] = list.size();
    if (list.size() < NQ1Class::kLastNumber)
        state.SkipWithError("the list does not hold every stored program");
}
BENCHMARK(BM_ProgramListOfFullStore)->Unit(benchmark::kMillisecond);

// The keymap list lists every keymap twice: the most rows of any list.
void BM_KeymapListOfFullStore(benchmark::State& state) {
    Declaration_Module::NQ1OBJ = fullStore();
    const ValueLists::Sources sources = ValueLists::StoreSources();
    ValueLists::Control keymap;
    keymap.xIndex = 0;
    ValueList list;
    for (auto _ : state) {
        list.clear();
        ValueLists::Make_LAY(keymap, sources, list);
        benchmark::DoNotOptimize(list.size());
    }
    state.counters["rows"] = list.size();
    if (list.size() < 2 * NQ1Class::kLastNumber)
        state.SkipWithError("the list does not hold every stored keymap twice");
}
BENCHMARK(BM_KeymapListOfFullStore)->Unit(benchmark::kMillisecond);

// Typed text that begins no caption walks the whole keymap list.
void BM_TypedTextWithoutMatchInKeymapList(benchmark::State& state) {
    Declaration_Module::NQ1OBJ = fullStore();
    ValueLists::Control keymap;
    ValueList list;
    ValueLists::Make_LAY(keymap, ValueLists::StoreSources(), list);
    for (auto _ : state)
        benchmark::DoNotOptimize(list.matchRow(QStringLiteral("zzz")));
    state.counters["rows"] = list.size();
    if (list.size() < 2 * NQ1Class::kLastNumber)
        state.SkipWithError("the list does not hold every stored keymap twice");
}
BENCHMARK(BM_TypedTextWithoutMatchInKeymapList)->Unit(benchmark::kMillisecond);

// Opening the strip for a keymap control: the list built and shown as rows.
void BM_OpenKeymapStrip(benchmark::State& state) {
    ensureApplication();
    Declaration_Module::NQ1OBJ = fullStore();
    Cnt_Combo combo;
    VtXVirPRGCont keymap;
    keymap.DomainType = ValueLists::kLayer;
    keymap.xIndex = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(combo.Set_Me(keymap, 0, 0, 0));
    state.counters["rows"] = combo.count();
    if (combo.count() < 2 * NQ1Class::kLastNumber)
        state.SkipWithError("the strip does not show every stored keymap twice");
}
BENCHMARK(BM_OpenKeymapStrip)->Unit(benchmark::kMillisecond);

} // namespace
