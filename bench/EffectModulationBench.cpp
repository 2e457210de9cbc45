/*
 * Times the effect modulation page, once refreshed and painted whole and once with a single
 * control changed. ModWindow prepares the model, fills a chain with routings and opens the window
 * on it; the benchmarks then work on the window's rows widget. The window lives as long as the
 * ModWindow, so references to its rows must not outlive that object.
 */
#include "BenchApplication.h"
#include "state/Declaration_Module.h"
#include "model/EditChains.h"
#include "model/FXALGModule.h"
#include "model/FXChainClass.h"
#include "editors/effects/FXMODWin.h"
#include "editors/effects/FXModControls.h"
#include "editors/effects/New_FXModule.h"
#include "model/NQ1_Program_Setup_Module.h"
#include "support/ChainFixture.h"
#include "support/OutboundRecorder.h"
#include "ui/widgets/virtual/VtXVirFXMCont.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

// The insert chain with every routing in use, open in "FX Mods".
struct ModWindow {
    TestSupport::OutboundRecorder out;

    ModWindow() {
        ensureApplication();
        if (!Declaration_Module::NQ1ChainOnDemand)
            NQ1_Program_Setup_Module::InitializeNQ1Class();
        FXALGModule::FX_Alg_Obj = ChainFixture::Catalogue();
        New_FXModule::StartUp();
        New_FXModule::ModStartUp();
        MemoryBlock block = ChainFixture::ChainBlock(ChainFixture::SixBoxes());
        // Routings are spread over the six boxes in turn: r = 7 writes {7, 1, 1, 10, 8, 20}. They
        // go into the block before it is wrapped as a payload, so SetChain delivers them all at
        // once.
        for (int r = 0; r < 30; ++r)
            ChainFixture::SetRouting(block, {r, r % 6, 1, 10, 1 + r, 20});
        FXChainClass& c = *Declaration_Module::EditChain(35);
        c.SetChain(ChainFixture::PayloadOf("Routed", block), 35);
        for (int b = 0; b < 6; ++b)
            c.SetChainBox(ChainFixture::BoxPayload(ChainFixture::SixBoxes()[size_t(b)]), b);
        New_FXModule::EditedChain = ChainRef{35};
        FXMODWin::ShowFXMODS(0);
    }
    // The body runs before the members are destroyed, so the recorder is still there while the
    // window goes.
    ~ModWindow() { delete &FXMODWin::instance(); }
    FXModRows& rows() { return FXMODWin::instance().FXMOD().Rows(); }
};

// The routing page (30 rows, 150 row controls and their knobs) drawn anew.
void BM_RoutingPageRepaint(benchmark::State& state) {
    ModWindow w;
    FXModRows& rows = w.rows();
    QImage image(rows.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        rows.RefreshAll();
        rows.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_RoutingPageRepaint)->Unit(benchmark::kMillisecond);

// One routing's depth changed: stored in the chain block, sent, its control drawn again.
void BM_RoutingControlChange(benchmark::State& state) {
    ModWindow w;
    FXModRows& rows = w.rows();
    VtXVirFXMCont* depth = New_FXModule::VTXFXM(120 + 3);
    QImage image(rows.size(), QImage::Format_ARGB32_Premultiplied);
    // One full painting first; the timed passes then renew just the control's rectangle in a
    // complete picture.
    rows.render(&image);
    const QRect area(int(depth->Left), int(depth->Top), int(depth->width), int(depth->Height));
    int64_t v = 0;
    for (auto _ : state) {
        depth->PutValue(0, 0, v++ % 100);
        // QWidget::render puts the region's top left corner at the given offset, so passing the
        // area's own corner keeps the control in its place in the image.
        rows.render(&image, area.topLeft(), QRegion(area));
        w.out.edits.clear();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_RoutingControlChange)->Unit(benchmark::kMicrosecond);

} // namespace
