#include "BenchApplication.h"
#include "editors/performance/SeqClass.h"

#include <QImage>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

// The arpeggiator window's grid with 48 steps in all four lanes, every column shown.
struct Grid {
    QWidget window;
    SeqClass* grid;
    Grid() {
        window.resize(48 * 36 + 20, 700);
        grid = new SeqClass(&window);
        grid->setGeometry(6, 115, 776, 405);
        grid->InitializeMe(1.0f, true, false, true);
        grid->ResizeMe(window.width(), window.height());
        grid->SetStepNum(48);
        for (int s = 0; s < 48; ++s) {
            grid->set_NOTE(s, s % 24 - 12);
            grid->set_VEL(s, (s * 37) % 256 - 128);
            grid->set_DUR(s, (s * 13) % 101);
            grid->set_BEAT(s, 1 << (s % 6));
        }
    }
};

// The whole grid painted again: 48 columns of step number and four cells, and the scroll bar.
void BM_StepGridFullRepaint(benchmark::State& state) {
    ensureApplication();
    Grid g;
    QImage image(g.grid->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        g.grid->PaintBUFF();
        g.grid->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_StepGridFullRepaint)->Unit(benchmark::kMillisecond);

// One step's note changes: its cell is drawn and only its rectangle reaches the screen.
void BM_StepGridOneStepChange(benchmark::State& state) {
    ensureApplication();
    Grid g;
    QImage image(g.grid->size(), QImage::Format_ARGB32_Premultiplied);
    g.grid->render(&image);
    const QRect cell(20 * 36, g.grid->Tops(SeqClass::kNote), 36,
                     g.grid->Tops(SeqClass::kNote + 1) - g.grid->Tops(SeqClass::kNote));
    int64_t value = 0;
    for (auto _ : state) {
        value = (value + 1) % 100;
        g.grid->set_NOTE(20, value);
        g.grid->render(&image, cell.topLeft(), QRegion(cell));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_StepGridOneStepChange)->Unit(benchmark::kMicrosecond);

} // namespace
