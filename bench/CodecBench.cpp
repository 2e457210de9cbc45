/*
 * Measures the throughput of the MIDI codec in both directions on one mebibyte of pseudo-random
 * bytes.
 */
#include "midi/MIDI_codec_Module.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

MemoryBlock randomBlock(int64_t size) {
    // The fixed seed gives the same bytes in every run, so figures can be compared.
    std::mt19937 rng(1);
    MemoryBlock block(size);
    for (int64_t i = 0; i < size; ++i)
        block.setByte(i, static_cast<int>(rng() & 0xFF));
    return block;
}

constexpr int64_t kMiB = 1 << 20;

void BM_Pack1MiB(benchmark::State& state) {
    const MemoryBlock source = randomBlock(kMiB);
    for (auto _ : state)
        benchmark::DoNotOptimize(MIDI_codec_Module::Data_Pack(source));
    state.SetBytesProcessed(state.iterations() * kMiB);
}
BENCHMARK(BM_Pack1MiB);

void BM_Unpack1MiB(benchmark::State& state) {
    const MemoryBlock packed = MIDI_codec_Module::Data_Pack(randomBlock(kMiB));
    for (auto _ : state)
        benchmark::DoNotOptimize(MIDI_codec_Module::Data_Unpack(packed));
    // Counts unpacked bytes, not packed ones, so this rate compares directly with packing.
    state.SetBytesProcessed(state.iterations() * kMiB);
}
BENCHMARK(BM_Unpack1MiB);

} // namespace
