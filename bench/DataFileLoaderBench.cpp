// The data-file loader over a full file: every user program, multi, chain and
// algorithm read into the loader's own store under 0.4 s; the dependency
// report of 8,191 programs under 100 ms.
#include "BenchApplication.h"

#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "files/ROM_Obj_Module.h"
#include "librarian/loader/LoaderSends.h"
#include "librarian/loader/NQ1LoadCont.h"
#include "support/ArrangementImages.h"
#include "support/MultiFixture.h"
#include "support/StoreFiller.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Every number holds an object; each program uses three chains and two algorithms.
struct FullFile {
    // The store is filled first and then written out as text: the loader benchmark reads the text,
    // the report benchmark the store.
    std::shared_ptr<NQ1Class> store = std::make_shared<NQ1Class>();
    QByteArray text;
    FullFile() {
        ObjMultiClass m;
        m.CopyFrom(MultiFixture::buildImage(MultiFixture::usedZones(4), "Four"));
        for (int id = 1; id <= NQ1Class::kLastNumber; ++id) {
            // Program 1 refers to chains 4097, 4101 and 5001 and to algorithms 1101 and 6001. The
            // remainders make many programs share the same ones, for example only 50 different
            // chains in the second place.
            store->Program[size_t(id)]->DATA =
                ArrangementImages::Program("Program", 4096 + id % 4000, 4100 + id % 50, 0,
                                           {{1, 5000 + id % 100, 1100 + id % 300}, {0, 0, 6000 + id % 90}});
            for (int z = 0; z < 4; ++z)
                m.Change_Zone_Prg(z, 4096 + (id + z) % 4096);
            store->Multi[size_t(id)]->DATA = m.DATA;
            store->FXXChain[size_t(id)]->DATA = ArrangementImages::Chain("Chain", id);
            store->Alg[size_t(id)]->DATA = StoreFiller::Image(149, id, 24);
        }
        // Written only after every object is in place, one bank text per type, joined into a
        // single file text.
        for (int type : {138, 155, 156, 149})
            text += NQ1_File_Module::BankText(*store, type);
    }
};

const FullFile& full() {
    static const FullFile f;
    return f;
}

void BM_LoadFullDataFileIntoTheLoader_FromMemory_WarmProcess(benchmark::State& state) {
    ensureApplication();
    ROM_Obj_Module::Initialize_ROM_Obj();
    const FullFile& f = full();
    // One panel serves all passes, so from the second pass on the file is loaded over a store that
    // is already full.
    NQ1LoadCont panel;
    for (auto _ : state) {
        const bool read = panel.Load_ALL_User(f.text);
        benchmark::DoNotOptimize(read);
    }
    // Decimal megabytes of file text, to set against the time.
    state.counters["MB"] = double(f.text.size()) / 1e6;
}
BENCHMARK(BM_LoadFullDataFileIntoTheLoader_FromMemory_WarmProcess)->Unit(benchmark::kMillisecond);

void BM_DependencyReportOf8191Programs(benchmark::State& state) {
    const FullFile& f = full();
    for (auto _ : state) {
        const QStringList rows = LoaderSends::Report(*f.store, false);
        benchmark::DoNotOptimize(rows.size());
    }
}
BENCHMARK(BM_DependencyReportOf8191Programs)->Unit(benchmark::kMillisecond);

} // namespace
