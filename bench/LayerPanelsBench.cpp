#include "BenchApplication.h"
#include "state/Declaration_Module.h"
#include "editors/layer/panels/LRC_EnvGraph.h"
#include "editors/layer/panels/LRC_Panel.h"
#include "editors/layer/panels/LRC_PanelGraphs.h"
#include "params/LayerBoundsModule.h"
#include "params/New_ProgramModule.h"
#include "platform/Folders.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Every panel of the layer page (graphs included) and the title bar, opened over the page
// tables with their owners, showing layer 0 of channel 0 with every control
// on show.
struct LayerPage {
    std::vector<std::unique_ptr<LRC_Panel>> panels;
    std::vector<QImage> images;

    LayerPage() {
        LayerBoundsModule::MakeLayerBounds();
        New_ProgramModule::Initialize_VTXCOM();
        New_ProgramModule::Initialize_VTXLAY();
        New_ProgramModule::Initialize_VTXRQ8();
        New_ProgramModule::RegisterOwners();
        Declaration_Module::CUR_CHANNEL = 0;
        Declaration_Module::CUR_LAYER = 0;
        New_ProgramModule::PRG_LAY(0, 0, 6) = 1;   // stereo: both keymaps and pans
        New_ProgramModule::PRG_LAY(0, 0, 280) = 1; // the layer's own effects
        for (const LRC_PanelTables::Panel* description : LRC_PanelTables::All()) {
            auto panel = std::make_unique<LRC_Panel>(*description, LayerRef{0, 0});
            panel->Open();
            panel->ApplyVisibility(0, 0);
            images.emplace_back(panel->size(), QImage::Format_ARGB32_Premultiplied);
            panel->render(&images.back());
            panels.push_back(std::move(panel));
        }
    }
    LRC_Panel& panel(const LRC_PanelTables::Panel& description) {
        for (auto& p : panels)
            if (&p->Description() == &description)
                return *p;
        return *panels.front();
    }
};

// A layer displayed: every panel painted again, every control reading its value.
void BM_LayerPanelsFullRepaint(benchmark::State& state) {
    ensureApplication();
    LayerPage page;
    for (auto _ : state) {
        for (size_t i = 0; i < page.panels.size(); ++i) {
            page.panels[i]->update_Group();
            page.panels[i]->render(&page.images[i]);
        }
        benchmark::DoNotOptimize(page.images.front().constBits());
    }
}
BENCHMARK(BM_LayerPanelsFullRepaint)->Unit(benchmark::kMillisecond);

// One knob of the amp envelope changes in the cache and only it is repainted.
void BM_LayerPanelsOneChange(benchmark::State& state) {
    ensureApplication();
    LayerPage page;
    LRC_Panel& panel = page.panel(LRC_PanelTables::AmpEnvelope);
    QImage image(panel.size(), QImage::Format_ARGB32_Premultiplied);
    panel.render(&image);
    const VtXVirPRGCont& knob = *New_ProgramModule::VTXLAY[30];
    const QRect area(int(knob.Left), int(knob.Top), int(knob.width), int(knob.Height));
    int64_t value = 0;
    for (auto _ : state) {
        value = (value + 1) % 256;
        New_ProgramModule::PRG_LAY(0, 0, 30) = value;
        panel.Par_SetValueL(30);
        panel.render(&image, area.topLeft(), QRegion(area));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_LayerPanelsOneChange)->Unit(benchmark::kMicrosecond);

// One envelope time changes: the graph that shows it is drawn again from the cache.
void BM_LayerPanelsGraphChange(benchmark::State& state) {
    ensureApplication();
    LayerPage page;
    LRC_Panel& panel = page.panel(LRC_PanelTables::Envelope2);
    LRC_EnvGraph& graph = *panel.Graphs()->Env();
    QImage image(graph.size(), QImage::Format_ARGB32_Premultiplied);
    int64_t value = 0;
    for (auto _ : state) {
        value = (value + 1) % 256;
        New_ProgramModule::PRG_LAY(0, 0, 46) = value;
        panel.Graphs()->Refresh();
        graph.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_LayerPanelsGraphChange)->Unit(benchmark::kMicrosecond);

} // namespace
