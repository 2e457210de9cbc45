#include "params/ALg_DSPModule.h"
#include "params/AlgControl.h"
#include "params/Alg_Fun_Module.h"
#include "params/FX_Module.h"

#include <QStringList>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A value pop-up's list: the text of every value of the control's range,
// leaving out the values without one.
template <class Text> QStringList valueList(int64_t min, int64_t max, Text text) {
    QStringList rows;
    for (int64_t v = min; v <= max; ++v)
        if (const QString t = text(v); !t.isEmpty())
            rows << t;
    return rows;
}

// The widest effect list: tempo delay times over 0..254.
void BM_EffectValueList_TempoDelay(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            valueList(0, 254, [](int64_t v) { return FX_Module::Let_FX_VALUELAB(90, 26, v); }));
}
BENCHMARK(BM_EffectValueList_TempoDelay);

// A DSP block's cutoff: note name and frequency for every step.
void BM_DspValueList_Frequency(benchmark::State& state) {
    auto saved = Alg_Fun_Module::AlgCnt;
    Alg_Fun_Module::AlgCnt = std::make_shared<AlgControl>();
    Alg_Fun_Module::ALGTSETCAPTION(0, 15);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            valueList(-48, 79, [](int64_t v) { return ALg_DSPModule::Let_AlgMod_Label(0, 0, v); }));
    Alg_Fun_Module::AlgCnt = saved;
}
BENCHMARK(BM_DspValueList_Frequency);

// The function menu: 127 caption queries.
void BM_FunctionMenu(benchmark::State& state) {
    auto saved = Alg_Fun_Module::AlgCnt;
    Alg_Fun_Module::AlgCnt = std::make_shared<AlgControl>();
    for (auto _ : state)
        benchmark::DoNotOptimize(Alg_Fun_Module::AlgFunMenu(0));
    Alg_Fun_Module::AlgCnt = saved;
}
BENCHMARK(BM_FunctionMenu);

} // namespace
