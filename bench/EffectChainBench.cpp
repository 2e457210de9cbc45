/*
 * Times the effect editors on data that ChainFixture makes in memory: loading a catalogue, laying
 * out a chain, editing one parameter and listing stored chains. Apart from the catalogue load,
 * each benchmark first makes an Editor, which prepares the application, the shared model and the
 * catalogue. Payloads and stored chains are prepared before the timed loop, so a pass covers the
 * change or rebuild and the painting or lookup that follows. Windows are deleted by hand while the
 * Editor still exists.
 */
#include "BenchApplication.h"
#include "state/Declaration_Module.h"
#include "model/EditChains.h"
#include "model/FXALGModule.h"
#include "editors/effects/FXC_Sort_Module.h"
#include "model/FXChainClass.h"
#include "editors/effects/FXRackCon.h"
#include "editors/effects/FXSelect.h"
#include "editors/effects/FXWin.h"
#include "model/FX_Alg_Class.h"
#include "editors/effects/New_FXModule.h"
#include "files/NQ1Class.h"
#include "model/NQ1_Program_Setup_Module.h"
#include "model/ObjFXChainClass.h"
#include "support/ChainFixture.h"
#include "support/OutboundRecorder.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

// A catalogue of the instrument's size: 1,501 names, records for ids 0 to
// 1,000 of ten parameters each.
ChainFixture::Files fullCatalogue() {
    ChainFixture::Files f = ChainFixture::CatalogueFiles();
    f.parameters.clear();
    for (int id = 0; id <= 1000; ++id) {
        // Padding does not shorten, so 7 becomes 007 while 1000 keeps its four digits.
        const QByteArray digits = QByteArray::number(id).rightJustified(3, '0');
        QByteArray record = "<FXP" + digits;
        // Each parameter takes 42 bytes: two digits, a name padded to 20 and 20 bytes of value 1.
        // Ten of them put 420 bytes between the record's tags.
        for (int k = 0; k < 10; ++k)
            record += QByteArray::number(k).rightJustified(2, '0') +
                      QByteArray("Parameter").leftJustified(20, ' ') + QByteArray(20, '\1');
        f.parameters += record + ">FXP" + digits;
    }
    return f;
}

void BM_EffectCatalogueLoad_FromMemory_WarmProcess(benchmark::State& state) {
    const ChainFixture::Files f = fullCatalogue();
    for (auto _ : state) {
        // A new object each pass, so no pass loads over tables left by the one before. Its
        // construction and destruction are timed with the load.
        FX_Alg_Class c;
        c.Load(f.names, f.categories, f.counts, f.offsets, f.presetNames, f.parameters);
        benchmark::DoNotOptimize(c.FXAPar[1000].size());
    }
}
BENCHMARK(BM_EffectCatalogueLoad_FromMemory_WarmProcess)->Unit(benchmark::kMillisecond);

struct Editor {
    TestSupport::OutboundRecorder out;
    std::vector<ChainFixture::Box> boxes;

    Editor() {
        ensureApplication();
        // This state outlives the Editor, and the benchmark library may call a function several
        // times to settle its iteration count, so a later Editor that finds it set skips the
        // initialisation.
        if (!Declaration_Module::NQ1ChainOnDemand)
            NQ1_Program_Setup_Module::InitializeNQ1Class();
        FXALGModule::FX_Alg_Obj = ChainFixture::Catalogue();
        New_FXModule::StartUp();
        // The six fixture boxes repeat to fill 16 places: box 6 is box 0 again, and box 15 is box
        // 3.
        for (int b = 0; b < 16; ++b)
            boxes.push_back(ChainFixture::SixBoxes()[size_t(b % 6)]);
    }
    FXChainClass& chain() { return *Declaration_Module::EditChain(35); }
};

// A 16-box chain arriving: the chain block, then each box, laid out in the editor.
void BM_SixteenBoxChainLaidOut(benchmark::State& state) {
    Editor e;
    const QByteArray chain = ChainFixture::ChainPayload("Sixteen", e.boxes);
    std::vector<QByteArray> boxes;
    for (const auto& b : e.boxes)
        boxes.push_back(ChainFixture::BoxPayload(b));
    FXWin::ShowFXEdit(503, 0);
    FXWin& w = FXWin::instance();
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        e.chain().SetChain(chain, 35);
        for (int b = 0; b < 16; ++b)
            e.chain().SetChainBox(boxes[size_t(b)], b);
        w.render(&image);
        // Emptied inside the loop so that recorded requests do not pile up over thousands of
        // passes.
        e.out.chainsAsked.clear();
        benchmark::DoNotOptimize(image.constBits());
    }
    // The reference must not be used after this. The Editor is destroyed later, at the end of the
    // function, so its recorder outlives the window.
    delete &w;
}
BENCHMARK(BM_SixteenBoxChainLaidOut)->Unit(benchmark::kMillisecond);

// One parameter edit on a rack: stored, sent, the control drawn again.
void BM_RackParameterChange(benchmark::State& state) {
    Editor e;
    e.chain().SetChain(ChainFixture::ChainPayload("Six", ChainFixture::SixBoxes()), 35);
    for (int b = 0; b < 6; ++b)
        e.chain().SetChainBox(ChainFixture::BoxPayload(ChainFixture::SixBoxes()[size_t(b)]), b);
    FXWin::ShowFXEdit(503, 0);
    FXWin& w = FXWin::instance();
    FXRackCon& rack = w.FXRack(2);
    QImage image(rack.size(), QImage::Format_ARGB32_Premultiplied);
    rack.render(&image);
    int64_t v = 0;
    for (auto _ : state) {
        // The value runs from 0 to 99 and wraps to 0, so two passes in a row never put the same
        // one.
        New_FXModule::VTXFXR(2, 3)->PutValue(0, 0, v++ % 100);
        rack.render(&image);
        e.out.edits.clear();
        benchmark::DoNotOptimize(image.constBits());
    }
    delete &w;
}
BENCHMARK(BM_RackParameterChange)->Unit(benchmark::kMicrosecond);

// The chooser's list over 8,191 stored chains, by id and by name, filled and painted.
void BM_ChainListOver8191Chains(benchmark::State& state) {
    Editor e;
    auto& store = *Declaration_Module::NQ1OBJ;
    // Slot 0 is left as it is. The numbers in the names run against the ids, id 1 being "Chain
    // 8190" and id 8191 "Chain 0", so an order by name cannot just follow the order by id.
    for (int id = 1; id <= 8191; ++id)
        store.FXXChain[size_t(id)]->CopyFrom(
            ChainFixture::StoredChainImage("Chain " + QByteArray::number(8191 - id), {{7, 300, {}}}));
    FXSelect::ShowMe(503, 0, 0, 0);
    FXSelect& w = FXSelect::instance();
    QImage image(w.FXGrid().size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        w.GridShow_Type(int(state.range(0)));
        w.FXGrid().render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    delete &w;
}
BENCHMARK(BM_ChainListOver8191Chains)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The category lists built anew over 8,191 stored chains of three boxes, then one kind's list.
void BM_CategoryListsOver8191Chains(benchmark::State& state) {
    Editor e;
    auto& store = *Declaration_Module::NQ1OBJ;
    for (int id = 1; id <= 8191; ++id)
        store.FXXChain[size_t(id)]->CopyFrom(ChainFixture::StoredChainImage(
            "Chain " + QByteArray::number(id), {{7, 300, {}}, {12, 301, {}}, {600, 302, {}}}));
    for (auto _ : state) {
        // Without this, later passes could be answered from lists already built and would time a
        // lookup instead of the rebuild.
        FXC_Sort_Module::Invalidate();
        benchmark::DoNotOptimize(FXC_Sort_Module::Get_FXBoxType(QStringLiteral("Chorus")).size());
    }
}
BENCHMARK(BM_CategoryListsOver8191Chains)->Unit(benchmark::kMillisecond);

} // namespace
