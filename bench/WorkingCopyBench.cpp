#include "IsolatedDataFolder.h"
#include "state/Declaration_Module.h"
#include "files/Load_Obj_from_File_Module.h"
#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "model/ObjProgramClass.h"
#include "support/StoreFiller.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// The main store with every user id of every kind filled.
void fullStore() {
    isolateDataFolder();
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

// Every kind with a working copy.
constexpr int kWorkingCopyKinds[] = {138, 149, 156, 155, 103, 112, 133, 151, 163, 164, 168, 174};

QString copyPath(int typeId) {
    return NQ1_File_Module::WorkingCopyFolder() + "/" + NQ1_File_Module::get_obj_data_file_name(typeId);
}

// The last user object FillUser fills: intonation tables end at 132.
int lastFilled(int typeId) {
    return typeId == 103 ? 132 : NQ1Class::kLastNumber;
}

// One byte of the last user object of every kind changed, as an edit does:
// quit then writes every working copy. False when a kind had no object to change.
bool changeEveryKind(int round) {
    bool changed = true;
    for (int typeId : kWorkingCopyKinds)
        Declaration_Module::NQ1OBJ->Visit(typeId, lastFilled(typeId), [&](auto& object) {
            if (object.DATA.size() == 0)
                changed = false;
            else
                object.DATA.setByte(object.DATA.size() - 1, round & 0x7F);
        });
    return changed;
}

// Writing all twelve working copies of a full store, as a quit after a
// session that changed every kind does. The store is its own, filled anew:
// never one an earlier benchmark left. The byte rate counts the files the
// timed saves wrote, over the time they took.
void BM_SaveWorkingCopies(benchmark::State& state) {
    isolateDataFolder();
    QDir(NQ1_File_Module::WorkingCopyFolder()).removeRecursively();
    NQ1_File_Module::ForgetLoad();
    Declaration_Module::NQ1OBJ = std::make_shared<NQ1Class>();
    StoreFiller::FillUser(*Declaration_Module::NQ1OBJ);
    NQ1_File_Module::PreSave_App();
    int round = 0;
    int64_t written = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!changeEveryKind(++round)) {
            state.SkipWithError("a kind held no object to change");
            break;
        }
        std::vector<QDateTime> before;
        for (int typeId : kWorkingCopyKinds)
            before.push_back(QFileInfo(copyPath(typeId)).lastModified());
        state.ResumeTiming();
        NQ1_File_Module::PreSave_App();
        state.PauseTiming();
        // A save that skipped a file would time less than its name says.
        QString skipped;
        for (size_t k = 0; k < std::size(kWorkingCopyKinds); ++k) {
            const QFileInfo file(copyPath(kWorkingCopyKinds[k]));
            if (!file.exists() || file.lastModified() == before[k])
                skipped += (skipped.isEmpty() ? "" : ", ") + file.fileName();
            written += file.size();
        }
        if (!skipped.isEmpty()) {
            const std::string why = ("working copies not written: " + skipped).toStdString();
            state.SkipWithError(why.c_str());
            break;
        }
        state.ResumeTiming();
    }
    state.SetBytesProcessed(written);
    Declaration_Module::NQ1OBJ.reset();
    NQ1_File_Module::ForgetLoad();
}
// The files are the work: the rate and the time are both of the wall clock.
BENCHMARK(BM_SaveWorkingCopies)->Unit(benchmark::kMillisecond)->UseRealTime();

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

// A full programs copy whose every image says its info page holds 65,535
// items and gives each a length of 0, over zero bytes: a walk of those items
// that is not held to the record's own bytes runs half a megabyte into the
// records after it, for each of the 8,191 records.
void BM_LoadProgramCopyWithImplausibleInfoPages(benchmark::State& state) {
    NQ1Class written;
    const int64_t info = ObjProgramClass::OF_Layer(1) + 1;
    for (int id = 1; id <= 8191; ++id) {
        MemoryBlock image(4000);
        image.setByte(60, 1); // one layer: the info page follows it
        image.setByte(info + 2, 0xFF);
        image.setByte(info + 3, 0xFF);
        written.Program[id]->DATA = image;
    }
    const QByteArray text = NQ1_File_Module::BankText(written, 138);
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<NQ1Class>();
        state.ResumeTiming();
        const auto walk = Load_Obj_from_File_Module::LoadKind(138, *store, text);
        if (walk.found != 8191)
            state.SkipWithError("a record was not found");
        benchmark::DoNotOptimize(walk);
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_LoadProgramCopyWithImplausibleInfoPages)->Unit(benchmark::kMillisecond);

} // namespace
