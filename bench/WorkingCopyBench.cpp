#include "app/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "support/StoreFiller.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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

} // namespace
