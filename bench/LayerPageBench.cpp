#include "BenchApplication.h"
#include "FreshProcess.h"
#include "state/Declaration_Module.h"
#include "editors/layer/LayerContainer.h"
#include "editors/layer/Layer_Module.h"
#include "editors/layer/panels/LRC_Panel.h"
#include "model/ModelNotifications.h"
#include "params/LayerBoundsModule.h"
#include "params/New_ProgramModule.h"
#include "platform/Folders.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QApplication>
#include <QImage>

#include <algorithm>
#include <cstdio>

#include <benchmark/benchmark.h>

namespace {

// The page tables with their owners and the value texts the start-up
// installs, made before the page: its panels take their controls from the
// tables when they are made, and tables made again after them would leave
// them holding controls that are gone.
struct Tables {
    Tables() {
        LayerBoundsModule::MakeLayerBounds();
        New_ProgramModule::Initialize_VTXCOM();
        New_ProgramModule::Initialize_VTXLAY();
        New_ProgramModule::Initialize_VTXRQ8();
        New_ProgramModule::RegisterOwners();
        Layer_Module::InstallLabels();
    }
};

// The layer page tall enough for every row, over the page tables with their
// owners, showing layer 0 of channel 0 with every control on show.
struct Page {
    Tables tables;
    LayerContainer page{LayerRef{0, 0}};
    QImage image;

    Page() {
        Declaration_Module::CUR_CHANNEL = 0;
        Declaration_Module::CUR_LAYER = 0;
        New_ProgramModule::PRG_LAY(0, 0, 6) = 1;   // stereo: both keymaps and pans
        New_ProgramModule::PRG_LAY(0, 0, 280) = 1; // the layer's own effects
        page.resize(LayerContainer::kWidth, 2810);
        page.DisplayLayer(0, 0);
        image = QImage(page.size(), QImage::Format_ARGB32_Premultiplied);
        page.render(&image);
    }
};

// Every value the page tables show moved to one of two points of its range,
// turn by turn: a layer that differs from the one shown in every control, as
// a dump or a paste of another layer gives. The three that decide which
// controls are on show (stereo, amp envelope mode, layer FX mode) stay, so
// the page shows every control each time.
void ChangeEveryValue(int turn) {
    auto spread = [turn](const VtXVirPRGCont& c) {
        const int64_t span = c.Max - c.Min;
        return span <= 0 ? c.Min : c.Min + (turn % 2 ? span / 3 : 2 * span / 3 + 1);
    };
    for (const auto& c : New_ProgramModule::VTXLAY)
        if (c && c->xIndex != 6 && c->xIndex != 41 && c->xIndex != 280)
            New_ProgramModule::PRG_LAY(0, 0, int(c->xIndex)) = spread(*c);
    for (const auto& c : New_ProgramModule::VTXCOM)
        if (c)
            New_ProgramModule::PRG_COM(0, int(c->xIndex)) = spread(*c);
}

// A changed layer displayed on the page: visibility applied, every panel
// painted again, every control's face and every graph drawn anew. The panels
// are opaque: as in the window, nothing is drawn under them first.
[[gnu::noinline]] void RepaintFrame(Page& p, int turn) {
    ChangeEveryValue(turn);
    p.page.DisplayLayer(0, 0);
    p.page.render(&p.image, QPoint(), QRegion(), QWidget::DrawChildren);
    benchmark::DoNotOptimize(p.image.constBits());
}

void BM_LayerPageFullRepaint(benchmark::State& state) {
    ensureApplication();
    Page p;
    int turn = 0;
    for (auto _ : state)
        RepaintFrame(p, ++turn);
}
BENCHMARK(BM_LayerPageFullRepaint)->Unit(benchmark::kMillisecond);

// The frames scripts/frame-counts counts under valgrind: a few first, so
// that what the first frames load is loaded, then as many as asked inside
// CountedRepaintFrames, the function whose cost is counted.
[[gnu::noinline]] void CountedRepaintFrames(Page& p, int& turn, int frames) {
    for (int i = 0; i < frames; ++i)
        RepaintFrame(p, ++turn);
}

[[maybe_unused]] const bool kCountedFramesTask =
    FreshProcess::Register("layer-page-frames", [](const QStringList& args) {
        ensureApplication();
        Page p;
        int turn = 0;
        for (int i = 0; i < 4; ++i)
            RepaintFrame(p, ++turn);
        const int frames = std::max(1, args.value(0).toInt());
        CountedRepaintFrames(p, turn, frames);
        std::printf("frames %d, page %lld bytes\n", frames, static_cast<long long>(p.image.sizeInBytes()));
        return 0;
    });

// One envelope 2 knob changes: announced by the model, routed by its group to
// its panel, and the panel's dirty area painted.
void BM_LayerPageOneChange(benchmark::State& state) {
    ensureApplication();
    Page p;
    QWidget& panel = *p.page.panel(LayerContainer::ENV2P);
    const VtXVirPRGCont& knob = *New_ProgramModule::VTXLAY[46];
    const QRect area(int(knob.Left), int(knob.Top), int(knob.width), int(knob.Height));
    QImage image(panel.size(), QImage::Format_ARGB32_Premultiplied);
    panel.render(&image);
    int64_t value = 0;
    for (auto _ : state) {
        value = (value + 1) % 256;
        New_ProgramModule::PRG_LAY(0, 0, 46) = value;
        emit ModelNotifications::instance().layerParameterChanged(0, 0, 46);
        panel.render(&image, area.topLeft(), QRegion(area));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_LayerPageOneChange)->Unit(benchmark::kMicrosecond);

} // namespace
