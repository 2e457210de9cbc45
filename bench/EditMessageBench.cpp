#include "state/MacModule.h"
#include "midi/NRPN_Module.h"

#include <benchmark/benchmark.h>

namespace {

// Edit messages per second through the whole send path (short-message send
// and its local echo) with no port open, so the figure is the program's own cost.

// A dragged control: the same address every step, only CC 114, 118, 119 go out.
void BM_SendNRPN_CacheHit(benchmark::State& state) {
    MacModule::MACX = true;
    NRPN_Module::Reset_NRPNs();
    NRPN_Module::Send_NRPN(0, 2, 1, 9, 0, 2, 64, 0);
    int64_t value = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(NRPN_Module::Send_NRPN(0, 2, 1, 9, 0, 2, 64, ++value & 127));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SendNRPN_CacheHit);

// Alternating classes: every message carries all seven controllers.
void BM_SendNRPN_CacheMiss(benchmark::State& state) {
    MacModule::MACX = true;
    NRPN_Module::Reset_NRPNs();
    int64_t value = 0;
    for (auto _ : state) {
        ++value;
        benchmark::DoNotOptimize(NRPN_Module::Send_NRPN(0, 2 + (value & 1), 1, 9, 0, 2, 64, value & 127));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SendNRPN_CacheMiss);

} // namespace
