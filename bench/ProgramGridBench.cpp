/*
 * Measures painting of the program grid into an off-screen image, once as repeated full repaints
 * and once as a scroll through the whole list. Both benchmarks start from the same grid of 8192
 * ids, whose captions and categories are computed by callbacks from the id alone, so no program
 * store is needed.
 */
#include "BenchApplication.h"
#include "platform/Folders.h"
#include "ui/widgets/grids/VtxPrgGridControl.h"

#include <QApplication>
#include <QImage>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kIds = 8192;

// The bank browser's grid listing every id, with names and categories.
std::unique_ptr<VtxPrgGridControl> makeGrid() {
    ensureApplication();
    auto grid = std::make_unique<VtxPrgGridControl>();
    // The height is the 24 of the head plus twenty rows of 20: 24 + 400 = 424.
    grid->resize(400, 424);
    grid->RowHeight = 20;
    grid->HeadHeight = 24;
    grid->TextSize = 12;
    grid->Initialize(40, 46, 144, 120, 4, qRgb(3, 4, 5));
    grid->SetCustomColors(1, false);
    grid->GetCaption = [](int value, int index) {
        return index == 0 ? QString::number(value) : QStringLiteral("Program %1").arg(value);
    };
    grid->GetCatM = [](int value) { return value % 11; };
    grid->GetCatS = [](int value) { return value % 4; };
    // Entries start at index 1, hence the extra element: values[1] is id 0 and values[8192] is id
    // 8191.
    std::vector<int> values(kIds + 1);
    for (int i = 1; i <= kIds; ++i)
        values[size_t(i)] = i - 1;
    grid->ChangeMode(1, values, kIds, QStringLiteral("All programs"));
    grid->SetValue(0, false);
    return grid;
}

void wheelDown(QWidget& w) {
    // An angle delta of -120 is one standard wheel notch downwards.
    QWheelEvent e(QPointF(100, 100), w.mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -120),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &e);
}

// One repaint of the whole grid, as the screen gets it.
void BM_ProgramGridFullRepaint(benchmark::State& state) {
    auto grid = makeGrid();
    QImage image(grid->size(), QImage::Format_ARGB32_Premultiplied);
    // A first paint outside the timed loop keeps one-time set-up out of the result.
    grid->render(&image);
    for (auto _ : state) {
        grid->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ProgramGridFullRepaint)->Unit(benchmark::kMillisecond);

// Wheel from the first id to the last, one row per notch, with a repaint at
// every notch as the user sees it.
void BM_ProgramGridScrollEndToEnd(benchmark::State& state) {
    auto grid = makeGrid();
    QImage image(grid->size(), QImage::Format_ARGB32_Premultiplied);
    int64_t steps = 0;
    for (auto _ : state) {
        // Back to the top for each iteration; without it the second would start at the end and
        // scroll nothing.
        grid->TopIndex(0, false);
        grid->SetPosition(0, false);
        grid->SetMax(false);
        // Ends only because wheel notches raise IndexTop; sendEvent has handled the event by the
        // time it is read again.
        while (grid->IndexTop < grid->Max) {
            wheelDown(*grid);
            grid->render(&image);
            ++steps;
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["steps/s"] = benchmark::Counter(double(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ProgramGridScrollEndToEnd)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
