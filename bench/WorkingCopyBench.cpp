#include "state/Declaration_Module.h"
#include "files/Load_Obj_from_File_Module.h"
#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "support/StoreFiller.h"

#include <QDateTime>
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

// One byte of the last user object of every saved kind changed, as an edit does:
// quit then writes every working copy, not only the ones it knows unchanged.
void changeEveryKind(int round) {
    for (int typeId :
         {103, 112, 133, 151, 163, 164, 168, 174, codeOf(ObjectType::Program), codeOf(ObjectType::Algorithm),
          codeOf(ObjectType::EffectChain), codeOf(ObjectType::Multi)})
        Declaration_Module::NQ1OBJ->Visit(typeId, NQ1Class::kLastNumber, [round](auto& object) {
            if (object.DATA.size() > 0)
                object.DATA.setByte(object.DATA.size() - 1, round);
        });
}

void BM_SaveWorkingCopies(benchmark::State& state) {
    fullStore();
    int round = 0;
    const QString programs =
        NQ1_File_Module::WorkingCopyFolder() + "/" + NQ1_File_Module::get_obj_data_file_name(138);
    for (auto _ : state) {
        state.PauseTiming();
        changeEveryKind(++round);
        const QDateTime before = QFileInfo(programs).lastModified();
        state.ResumeTiming();
        saveAll();
        state.PauseTiming();
        // A save that skipped the file would time nothing worth reporting.
        if (QFileInfo(programs).lastModified() == before) {
            state.SkipWithError("the programs' working copy was not written");
            state.ResumeTiming();
            break;
        }
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * workingCopyBytes());
}
BENCHMARK(BM_SaveWorkingCopies)->Unit(benchmark::kMillisecond);

// What every quit pays when nothing changed: learning that no working copy needs writing.
void BM_SaveWorkingCopiesWithNothingChanged(benchmark::State& state) {
    fullStore();
    saveAll();
    for (auto _ : state)
        saveAll();
}
BENCHMARK(BM_SaveWorkingCopiesWithNothingChanged)->Unit(benchmark::kMillisecond);

void BM_LoadWorkingCopies_WarmProcessCachedFiles(benchmark::State& state) {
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
BENCHMARK(BM_LoadWorkingCopies_WarmProcessCachedFiles)->Unit(benchmark::kMillisecond);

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
