// The program library at its largest: 32,001 programs written as one library
// file and read back, and the librarian's two lists drawn over a full bank
// and a full category.
#include "BenchApplication.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "librarian/library/Lib_Prg_Module.h"
#include "librarian/library/window/Prg_LIB.h"
#include "ui/widgets/grids/VtxGridControl.h"

#include <benchmark/benchmark.h>

namespace {

namespace L = Lib_Prg_Module;

void fill(int count) {
    L::Clear();
    ObjProgramClass p;
    p.DATA = ObjProgramClass::DefaultImage();
    for (int i = 0; i < count; ++i) {
        p.ReName("Program " + QByteArray::number(i));
        L::LIB_PRG[size_t(i % L::kCategories)].push_back(L::Stamped(p, i % L::kCategories));
    }
    L::LIB_PRG_On = true; // loaded: the user's own library file is never read here
}

void BM_LibraryWrite_ToMemory_WarmProcess(benchmark::State& state) {
    fill(32001);
    for (auto _ : state)
        benchmark::DoNotOptimize(L::F_Collect_Library_Program());
    L::Clear();
}
BENCHMARK(BM_LibraryWrite_ToMemory_WarmProcess)->Unit(benchmark::kMillisecond);

void BM_LibraryRead_FromMemory_WarmProcess(benchmark::State& state) {
    fill(32001);
    const QByteArray text = L::F_Collect_Library_Program();
    for (auto _ : state) {
        L::Clear();
        benchmark::DoNotOptimize(L::F_Load_Library_Program(text));
    }
    L::Clear();
    L::LIB_PRG_On = false;
}
BENCHMARK(BM_LibraryRead_FromMemory_WarmProcess)->Unit(benchmark::kMillisecond);

// Both lists refilled and painted: the USER bank and a category of 1,524 programs.
void BM_LibrarianViews(benchmark::State& state) {
    ensureApplication();
    auto store = std::make_shared<NQ1Class>();
    ObjProgramClass p;
    p.DATA = ObjProgramClass::DefaultImage();
    for (int id = 4096; id <= 8191; ++id) {
        p.ReName("User " + QByteArray::number(id));
        store->Program[size_t(id)]->CopyFrom(p.DATA);
    }
    const auto previous = Declaration_Module::NQ1OBJ;
    Declaration_Module::NQ1OBJ = store;
    fill(32001);
    {
        Prg_LIB& w = Prg_LIB::instance();
        for (auto _ : state) {
            w.Bank_DisplayAllx(1);
            w.Libra_DisplayCat(5);
            w.PRGGrid()->grab();
            w.LIBGrid()->grab();
        }
        delete &w;
    }
    Declaration_Module::NQ1OBJ = previous;
    L::Clear();
    L::LIB_PRG_On = false;
}
BENCHMARK(BM_LibrarianViews)->Unit(benchmark::kMillisecond);

} // namespace
