#include "BenchApplication.h"
#include "editors/performance/PattShiftControl.h"
#include "editors/performance/SliderGroupClass.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

// The velocity chooser's step editor holding 48 steps of every kind of value.
struct Editor {
    PattShiftControl psc;
    Editor() {
        psc.resize(PattShiftControl::kWidth, 386);
        QByteArray data = QByteArray::fromHex("000101000030");
        for (int s = 0; s < 48; ++s)
            data.append(char(((s * 37) % 255 - 127) & 0xFF));
        data.append(QByteArray(3, '\0'));
        psc.SetPattern(4100, MemoryBlock::fromByteArray(data), "Bench");
    }
};

// Everything the editor shows drawn again: every slider tile, then the whole control.
void BM_PatternEditorFullRepaint(benchmark::State& state) {
    ensureApplication();
    Editor e;
    QImage image(e.psc.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        e.psc.PatSlid()->PaintMe();
        e.psc.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PatternEditorFullRepaint)->Unit(benchmark::kMillisecond);

// One step changes: its slider tile, LED and label are drawn and its column reaches the screen.
void BM_PatternEditorOneStepChange(benchmark::State& state) {
    ensureApplication();
    Editor e;
    QImage image(e.psc.size(), QImage::Format_ARGB32_Premultiplied);
    e.psc.render(&image);
    const QRect column(24 + 20 * 21, 40, 21, 330);
    int64_t value = 0;
    for (auto _ : state) {
        value = (value + 1) % 100;
        e.psc.SetValue(20, value);
        e.psc.render(&image, column.topLeft(), QRegion(column));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PatternEditorOneStepChange)->Unit(benchmark::kMicrosecond);

} // namespace
