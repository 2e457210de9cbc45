// The write dialog over a full store of user programs, and the where-used
// search over every multi: its first search reads all of them, later ones
// answer from the table.
#include "BenchApplication.h"

#include "state/Declaration_Module.h"
#include "platform/STCollection.h"
#include "files/NQ1Class.h"
#include "librarian/Property_Module.h"
#include "librarian/WritePRG.h"
#include "model/ObjMultiClass.h"
#include "support/MultiFixture.h"
#include "support/StoreFiller.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

namespace D = Declaration_Module;

// Every multi 1..8191 with four zones, each playing a program.
std::shared_ptr<NQ1Class> multiStore() {
    auto store = std::make_shared<NQ1Class>();
    for (int id = 1; id <= NQ1Class::kLastNumber; ++id) {
        std::vector<MemoryBlock> zones;
        for (int z = 0; z < 4; ++z) {
            MultiFixture::ZonePlaces places;
            MemoryBlock zone = MultiFixture::buildZone({}, &places);
            zone.setUInt16BE(places.program + 1, (id * 4 + z) % 8191 + 1);
            zones.push_back(zone);
        }
        store->Multi[size_t(id)]->DATA = MultiFixture::buildImage(zones, "Multi " + QByteArray::number(id));
    }
    return store;
}

void BM_WhereUsedFirstSearch(benchmark::State& state) {
    ensureApplication();
    D::NQ1OBJ = multiStore();
    for (auto _ : state) {
        Property_Module::ResetProgamInSetups();
        STCollection lines;
        Property_Module::FindProgamInSetups(4100, lines, nullptr);
        benchmark::DoNotOptimize(lines.Count);
    }
    D::NQ1OBJ.reset();
}
BENCHMARK(BM_WhereUsedFirstSearch)->Unit(benchmark::kMillisecond);

void BM_WhereUsedFromTheTable(benchmark::State& state) {
    ensureApplication();
    D::NQ1OBJ = multiStore();
    Property_Module::ResetProgamInSetups();
    STCollection warm;
    Property_Module::FindProgamInSetups(1, warm, nullptr);
    int64_t program = 0;
    for (auto _ : state) {
        STCollection lines;
        Property_Module::FindProgamInSetups(++program % 8191 + 1, lines, nullptr);
        benchmark::DoNotOptimize(lines.Count);
    }
    Property_Module::ResetProgamInSetups();
    D::NQ1OBJ.reset();
}
BENCHMARK(BM_WhereUsedFromTheTable)->Unit(benchmark::kMicrosecond);

// "Write Program" with a program in each of the 4,096 user slots: built,
// filled, a destination proposed and shown.
void BM_WriteProgramDialogOpens(benchmark::State& state) {
    ensureApplication();
    D::NQ1OBJ = std::make_shared<NQ1Class>();
    StoreFiller::FillUser(*D::NQ1OBJ);
    for (auto _ : state) {
        WritePRG dialog;
        dialog.Prepare(4100, WritePRG::kStoreEditProgram, "Bench", 1, 0);
        dialog.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(dialog.Destination());
    }
    D::NQ1OBJ.reset();
}
BENCHMARK(BM_WriteProgramDialogOpens)->Unit(benchmark::kMillisecond);

} // namespace
