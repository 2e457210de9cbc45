// The window while the working copies follow a change: a program of a full
// store renamed, its working copy written as the program writes it after a
// change. The time reported is the longest gap between two turns of the
// window's event loop, from the change until its write has ended (under
// 16 ms: no stall a musician feels); the bytes written per change beside it.
// waited:1 is the same write waited for on the window's thread, as every
// change was written before the writer had a thread of its own (and as the
// quit still writes what changed after the last write).
#include "WindowWhileWorkingCopies.h"
#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "state/Declaration_Module.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int kPrograms = 138;

void BM_WindowWhileOneRenameIsWritten(benchmark::State& state) {
    const bool waited = state.range(0) != 0;
    NQ1Class* full = fullStoreWithItsWorkingCopies(state);
    if (full == nullptr)
        return;
    NQ1Class& store = *full;
    int round = 0;
    int64_t bytes = 0;
    double longestMs = 0;
    for (auto _ : state) {
        ++round;
        const qint64 longest = longestGapUntil(
            [&] {
                const int id = 4096 + round % 4000;
                store.Program[size_t(id)]->ReName("Renamed " + QByteArray::number(round));
                store.MarkChanged(kPrograms);
                if (waited)
                    NQ1_File_Module::Save_Changed_Working_Copies();
                else
                    NQ1_File_Module::Write_Changed_Working_Copies();
            },
            [] { return !NQ1_File_Module::WorkingCopyWriteRunning(); });
        state.SetIterationTime(double(longest) / 1e9);
        longestMs = std::max(longestMs, double(longest) / 1e6);
        const NQ1_File_Module::FileReport report = NQ1_File_Module::LastWriteReport();
        if (!report.ok || NQ1_File_Module::LastWriteBytes() == 0) {
            state.SkipWithError("the rename was not written");
            break;
        }
        bytes += NQ1_File_Module::LastWriteBytes();
    }
    state.counters["bytes_per_change"] = double(bytes) / double(std::max<int64_t>(1, int64_t(round)));
    endWithTheLongestGap(state, longestMs);
}
BENCHMARK(BM_WindowWhileOneRenameIsWritten)
    ->ArgName("waited")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace
