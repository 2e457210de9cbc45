// The window while "Load it" takes in the programs' file another program
// copied over a full store's working copy (8,191 programs, about 16 MiB):
// the time reported is the longest gap between two turns of the window's
// event loop, from the answer until the store holds the file's programs
// (target: under 16 ms, no stall a musician feels). The question's box is
// not part of it. waited:1 is the same file read and walked on the window's
// thread, as "Load it" did before it loaded beside the window.
#include "WindowWhileWorkingCopies.h"
#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "platform/Folders.h"
#include "state/Declaration_Module.h"
#include "support/StoreFiller.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int kPrograms = 138;

void BM_WindowWhileLoadItTakesInTheProgramsFile(benchmark::State& state) {
    const bool waited = state.range(0) != 0;
    NQ1Class* full = fullStoreWithItsWorkingCopies(state);
    if (full == nullptr)
        return;
    NQ1Class& store = *full;
    // The other program's copy: every program another.
    NQ1Class other;
    for (int id = 1; id <= NQ1Class::kLastNumber; ++id)
        other.Program[id]->DATA = StoreFiller::Image(kPrograms, id, 2000);
    const QByteArray texts[] = {NQ1_File_Module::BankText(store, kPrograms),
                                NQ1_File_Module::BankText(other, kPrograms)};
    const QString path =
        NQ1_File_Module::WorkingCopyFolder() + "/" + NQ1_File_Module::get_obj_data_file_name(kPrograms);
    int round = 0;
    double longestMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        const QByteArray& copied = texts[round % 2];
        if (!Platform::WriteFileAtomically(path, copied) ||
            !NQ1_File_Module::Working_Copies_Changed_Elsewhere().contains(kPrograms)) {
            state.SkipWithError("the other program's copy was not found changed");
            break;
        }
        state.ResumeTiming();
        bool loaded = false;
        bool ended = false;
        const qint64 longest = longestGapUntil(
            [&] {
                NQ1_File_Module::Load_Working_Copy(kPrograms, [&](const NQ1_File_Module::FileReport& report) {
                    loaded = report.ok;
                    ended = true;
                });
                if (waited)
                    while (!ended && NQ1_File_Module::Working_Copy_Load_Running())
                        QCoreApplication::sendPostedEvents();
            },
            [&] { return ended; });
        state.SetIterationTime(double(longest) / 1e9);
        longestMs = std::max(longestMs, double(longest) / 1e6);
        if (!loaded || NQ1_File_Module::BankText(store, kPrograms) != copied) {
            state.SkipWithError("the file was not loaded");
            break;
        }
    }
    endWithTheLongestGap(state, longestMs);
}
BENCHMARK(BM_WindowWhileLoadItTakesInTheProgramsFile)
    ->ArgName("waited")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace
