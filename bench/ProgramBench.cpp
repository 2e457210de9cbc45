/*
 * Times turning packed programs back into memory images. The 4096 inputs are generated and packed
 * before the timed loop, so only unpacking and rendering are measured. One NQ1ProgClass takes
 * every program in turn: the common part first, then its layers by index, and Render_Obj once all
 * of them are in.
 */
#include "midi/MIDI_codec_Module.h"
#include "model/NQ1ProgClass.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kPrograms = 4096;

// One program as the instrument sends it: common part and packed layers.
struct Parts {
    QByteArray common;
    std::vector<QByteArray> layers;
};

QByteArray packed(const MemoryBlock& block) {
    return MIDI_codec_Module::Data_Pack(block).toByteArray();
}

std::vector<Parts> makePrograms() {
    std::vector<Parts> programs;
    programs.reserve(kPrograms);
    for (int p = 0; p < kPrograms; ++p) {
        // Layer counts cycle from 1 to 8: p = 0 gives 1, p = 7 gives 8, p = 8 gives 1 again.
        const int layers = 1 + p % 8;
        MemoryBlock common(NQ1ProgClass::kCommonSize);
        for (int i = 0; i < common.size(); ++i)
            common.setByte(i, (i * 31 + p) & 0xFF);
        // Must follow the fill loop, whose pattern would otherwise replace the layer count here.
        common.setByte(35, layers);
        Parts parts;
        // The name goes in unpacked, its 13 characters padded with seven zero bytes to 20; the
        // packed block follows.
        parts.common = QByteArray("Bench program").leftJustified(20, '\0') + packed(common);
        for (int l = 0; l < layers; ++l) {
            MemoryBlock block(318);
            for (int i = 0; i < block.size(); ++i)
                block.setByte(i, (i * 7 + l + p) & 0xFF);
            parts.layers.push_back(packed(block));
        }
        programs.push_back(std::move(parts));
    }
    return programs;
}

void BM_UnpackAndRender4096Programs(benchmark::State& state) {
    const std::vector<Parts> programs = makePrograms();
    NQ1ProgClass program;
    int64_t bytes = 0;
    for (auto _ : state) {
        for (const Parts& parts : programs) {
            program.Unpack_Common(parts.common);
            for (size_t l = 0; l < parts.layers.size(); ++l)
                program.Unpack_Layer(static_cast<int64_t>(l), parts.layers[l]);
            const MemoryBlock image = program.Render_Obj();
            bytes += image.size();
            benchmark::DoNotOptimize(image.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kPrograms);
    state.counters["programs/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kPrograms), benchmark::Counter::kIsRate);
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_UnpackAndRender4096Programs)->Unit(benchmark::kMillisecond);

} // namespace
