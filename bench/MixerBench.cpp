/*
 * Times the mixer panel and the Controllers window: a whole repaint, one strip's change, a refresh
 * of all columns from edit programs, and a burst of incoming controllers. Mixer opens the panel
 * and gives its strips varied values, then paints once so that first-time work falls outside the
 * timed loops. The application must exist before a Mixer is made, as its panel is a widget.
 */
#include "BenchApplication.h"
#include "state/Declaration_Module.h"
#include "editors/performance/CC_Controls.h"
#include "editors/performance/MixComp.h"
#include "editors/performance/MixerNQ1Class.h"
#include "midi/NQ1_MIDI_Module.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The mixer panel with 16 channels whose strips show values across their ranges.
struct Mixer {
    MixerNQ1Class panel;
    QImage image;
    Mixer() {
        panel.resize(1126, 740);
        panel.Event_Open();
        // Channel 5, for example, gets 1, 30, 70, 1, -24 and -30 in the order of the calls below,
        // so neighbouring strips differ.
        for (int c = 0; c < 16; ++c) {
            MixComp& s = *panel.ChnV(c);
            s.ForgetShown();
            s.ValueChanged_NQ2(0, c % 2);
            s.ValueChanged_NQ2(4, 6 * c);
            s.ValueChanged_NQ2(8, 100 - 6 * c);
            s.ValueChanged_NQ2(6, c % 2);
            s.ValueChanged_NQ2(11, 8 * c - 64);
            s.ValueChanged_NQ2(12, -6 * c);
        }
        image = QImage(panel.size(), QImage::Format_ARGB32_Premultiplied);
        panel.render(&image);
    }
};

void BM_MixerFullRepaint(benchmark::State& state) {
    ensureApplication();
    Mixer m;
    for (auto _ : state) {
        m.panel.render(&m.image);
        benchmark::DoNotOptimize(m.image.constBits());
    }
}
BENCHMARK(BM_MixerFullRepaint)->Unit(benchmark::kMillisecond);

// One fader value shown and its strip painted again.
void BM_MixerOneStripValue(benchmark::State& state) {
    ensureApplication();
    Mixer m;
    MixComp& strip = *m.panel.ChnV(5);
    QImage image(strip.size(), QImage::Format_ARGB32_Premultiplied);
    int64_t v = 0;
    for (auto _ : state) {
        // Switches between -12 and 0, so each pass shows a changed value; the strip starts at -30
        // from the setup.
        v = v == 0 ? -12 : 0;
        strip.ValueChanged_NQ2(12, v);
        strip.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_MixerOneStripValue)->Unit(benchmark::kMicrosecond);

// The end of a request run: every column refreshed from its edit program, then painted.
void BM_MixerRefreshAfterRun(benchmark::State& state) {
    ensureApplication();
    // A copy of the shared edit programs, put back at the end so that later benchmarks do not see
    // the ones made here.
    auto saved = Program_Banks_Module::NQ1EDIT;
    for (int c = 0; c < 16; ++c) {
        auto p = std::make_shared<NQ1ProgClass>();
        // Values depend on the channel: channel 5 holds -5, 5 and 10 in these three places.
        p->CMN_E[55] = -c;
        p->CMN_E[58] = c;
        p->CMN_E[86] = 2 * c;
        Program_Banks_Module::NQ1EDIT[size_t(c)] = p;
    }
    {
        // The inner block destroys the mixer before the saved programs return, so the panel never
        // outlives the programs it was refreshed from.
        Mixer m;
        for (auto _ : state) {
            for (int c = 0; c < 16; ++c)
                m.panel.UpChannel(c);
            m.panel.render(&m.image);
            benchmark::DoNotOptimize(m.image.constBits());
        }
    }
    Program_Banks_Module::NQ1EDIT = saved;
}
BENCHMARK(BM_MixerRefreshAfterRun)->Unit(benchmark::kMillisecond);

// 1,000 controllers arriving on the Controllers window's channel, then the window painted.
void BM_ControllersThousandIncoming(benchmark::State& state) {
    ensureApplication();
    NQ1_MIDI_Module::set_cc_controllers_NQE();
    CC_Controls::StartUp();
    CC_Controls& w = CC_Controls::instance();
    w.show();
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    constexpr int kControllers[] = {24, 25, 14, 17, 85, 7, 26, 18};
    for (auto _ : state) {
        // Eight controllers take turns, 125 messages each. As 8 divides 128, each one meets just
        // 16 values: controller 24 gets 0, 8, 16 up to 120, then 0 again. The last message, i =
        // 999, gives controller 18 the value 103.
        for (int i = 0; i < 1000; ++i)
            NQ1_MIDI_Module::Update_CC(0, kControllers[i % 8], i % 128);
        w.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    w.close();
    delete &w;
}
BENCHMARK(BM_ControllersThousandIncoming)->Unit(benchmark::kMillisecond);

} // namespace
