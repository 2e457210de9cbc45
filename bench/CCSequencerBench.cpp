#include "BenchApplication.h"
#include "state/Declaration_Module.h"
#include "model/CCS_Class.h"
#include "editors/performance/CCS_Module.h"
#include "editors/performance/SeqCC_Class.h"
#include "editors/performance/SeqCC_Group.h"
#include "editors/performance/StepScroll_Class.h"
#include "editors/performance/ccsWin.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "support/OutboundRecorder.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A block of 64 steps, every lane in mode "User" on controllers 20 to 23.
MemoryBlock Block64() {
    constexpr int steps = 64;
    MemoryBlock b(4 + CCS_Class::BlockSize(steps));
    b.setByte(4 + 27, steps);
    for (int lane = 0; lane < 4; ++lane) {
        const int base = 4 + lane * (44 + 4 * steps);
        b.setByte(base + 59, 20 + lane);
        b.setByte(base + 67, 100);
        for (int i = 0; i < steps; ++i)
            b.setByte(base + 99 + 4 * i, (8 * lane + 5 * i) % 128);
    }
    return b;
}

// The window on channel 0's edit program with four lanes of 64 steps.
struct Sequencer {
    TestSupport::OutboundRecorder out;
    ccsWin* window = nullptr;

    Sequencer() {
        CCS_Module::StartUp();
        Declaration_Module::CUR_CHANNEL = 0;
        auto& program = Program_Banks_Module::NQ1EDIT[0];
        if (!program)
            program = std::make_shared<NQ1ProgClass>();
        program->CC_S->ApplyCCSData(Block64(), 0);
        window = &ccsWin::instance();
        window->resize(ccsWin::kWidth, ccsWin::kHeight);
        window->Display_CCS();
    }
    ~Sequencer() { delete window; }
};

// Counts the paints a widget gets.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The whole window drawn again: four lanes of 64 steps re-read from the
// block, the five settings groups re-reading every control.
void BM_CCSequencerFullRepaint(benchmark::State& state) {
    ensureApplication();
    Sequencer s;
    QImage image(s.window->size(), QImage::Format_ARGB32_Premultiplied);
    s.window->render(&image);
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i)
            s.window->CCgroup(i)->RefreshAll();
        for (int i = 0; i < 4; ++i)
            s.window->SeqCC(i)->setMemValues();
        s.window->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_CCSequencerFullRepaint)->Unit(benchmark::kMillisecond);

// One step set as a drag sets it: stored in the block, sent, its column drawn again.
void BM_CCSequencerOneStep(benchmark::State& state) {
    ensureApplication();
    Sequencer s;
    SeqCC_Class* lane = s.window->SeqCC(2);
    QImage image(lane->size(), QImage::Format_ARGB32_Premultiplied);
    lane->render(&image);
    const QRect column(28 * 5, 0, 30, lane->height());
    int value = 0;
    for (auto _ : state) {
        value = (value + 1) % 128;
        lane->SetValue(5, value, true);
        lane->render(&image, column.topLeft(), QRegion(column));
        benchmark::DoNotOptimize(image.constBits());
        if (s.out.edits.size() > 4096)
            s.out.edits.clear();
    }
}
BENCHMARK(BM_CCSequencerOneStep)->Unit(benchmark::kMicrosecond);

// A burst of 1,000 controllers of the lanes: the indicators take each value
// and are painted once, when the events are handled.
void BM_CCSequencerIndicatorBurst(benchmark::State& state) {
    ensureApplication();
    Sequencer s;
    s.window->show();
    QCoreApplication::processEvents();
    PaintCounter counter;
    for (int i = 0; i < 4; ++i)
        s.window->ccInd(i)->installEventFilter(&counter);
    int bursts = 0;
    for (auto _ : state) {
        for (int n = 0; n < 1000; ++n)
            s.window->Fire_Indicator(20 + n % 4, n % 128);
        QCoreApplication::processEvents();
        ++bursts;
    }
    state.counters["paints per burst"] = bursts ? double(counter.paints) / bursts : 0;
    s.window->hide();
}
BENCHMARK(BM_CCSequencerIndicatorBurst)->Unit(benchmark::kMicrosecond);

} // namespace
