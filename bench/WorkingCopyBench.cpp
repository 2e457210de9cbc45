#include "app/Declaration_Module.h"
#include "files/Load_Obj_from_File_Module.h"
#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "support/StoreFiller.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The main store with every user id of every kind filled.
void fullStore() {
    // Never the user's real data folder.
    static QTemporaryDir home;
    static const bool once = [] {
        qputenv("HOME", home.path().toLocal8Bit());
        QStandardPaths::setTestModeEnabled(true);
        return true;
    }();
    (void)once;
    if (Declaration_Module::NQ1OBJ && Declaration_Module::NQ1OBJ->Program[8191]->OK())
        return;
    Declaration_Module::NQ1OBJ = std::make_shared<NQ1Class>();
    StoreFiller::FillUser(*Declaration_Module::NQ1OBJ);
}

int64_t workingCopyBytes() {
    int64_t bytes = 0;
    for (const QFileInfo& file : QDir(NQ1_File_Module::WorkingCopyFolder()).entryInfoList(QDir::Files))
        bytes += file.size();
    return bytes;
}

void saveAll() {
    NQ1_File_Module::PreSave_App();
    for (int typeId : {103, 112, 133, 151, 163, 164, 168, 174})
        NQ1_File_Module::FILE_OBJ_SAVE(typeId);
}

void BM_SaveWorkingCopies(benchmark::State& state) {
    fullStore();
    for (auto _ : state)
        saveAll();
    state.SetBytesProcessed(state.iterations() * workingCopyBytes());
}
BENCHMARK(BM_SaveWorkingCopies)->Unit(benchmark::kMillisecond);

void BM_LoadWorkingCopies(benchmark::State& state) {
    fullStore();
    saveAll();
    for (auto _ : state) {
        state.PauseTiming();
        Declaration_Module::NQ1OBJ = std::make_shared<NQ1Class>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(NQ1_File_Module::PreLoad_NQ1());
    }
    state.SetBytesProcessed(state.iterations() * workingCopyBytes());
    Declaration_Module::NQ1OBJ.reset();
}
BENCHMARK(BM_LoadWorkingCopies)->Unit(benchmark::kMillisecond);

// A full programs copy (8,191 records, about 16 MiB), intact or with every
// record's closing tag damaged. A damaged copy must load in about the time of
// an intact one, or a start-up after a bad write stalls under the splash window.
QByteArray fullProgramCopy(bool damaged) {
    NQ1Class store;
    for (int id = 1; id <= 8191; ++id)
        store.Program[id]->DATA = StoreFiller::Image(138, id, 2000);
    QByteArray text = NQ1_File_Module::BankText(store, 138);
    if (damaged)
        text.replace("<Prog*Dat*", "<Prog#Dat*");
    return text;
}

void BM_LoadProgramCopy(benchmark::State& state) {
    const bool damaged = state.range(0) != 0;
    const QByteArray text = fullProgramCopy(damaged);
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<NQ1Class>();
        state.ResumeTiming();
        const auto walk = Load_Obj_from_File_Module::LoadKind(138, *store, text);
        if (walk.sound() == damaged)
            state.SkipWithError("the copy did not load as expected");
        benchmark::DoNotOptimize(walk);
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_LoadProgramCopy)->ArgName("damaged")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
