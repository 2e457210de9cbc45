// A multi arrangement of 16 zones, each a 32-layer program whose layers have
// their own chain and algorithm, over a store where every number holds an
// object: collection under 20 ms, rendering plus import under 20 ms, and
// assigning unused numbers over the full store under 10 ms.
#include "editors/multi/SetupArrangeClass.h"
#include "files/NQ1Class.h"
#include "support/MultiFixture.h"
#include "support/StoreFiller.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kMulti = 4200;

// Builds a 32-layer program by repeating the first layer of the default image behind its header,
// then adding a 600 byte tail. The setters then give it its own references.
MemoryBlock bigProgram(int id) {
    const MemoryBlock base = ObjProgramClass::DefaultImage();
    MemoryBlock image = base.mid(0, ObjProgramClass::kLayersOff);
    for (int l = 0; l < 32; ++l)
        image.append(base.mid(ObjProgramClass::kLayersOff, ObjProgramClass::kLayerLen));
    image.append(MemoryBlock(600));
    // The layer count has to say 32 before the image is handed to the program object, whose layer
    // setters are used below.
    image.setByte(60, 32);
    ObjProgramClass p;
    p.CopyFrom(image);
    p.ReName(QByteArray("Program ") + QByteArray::number(id));
    // Programs 4100 to 4115 get inserts 5004 to 5019, one each, while both AUX chains are the same
    // for all of them.
    p.Change_Insert(5000 + id % 64);
    p.Change_AUX1(5100);
    p.Change_AUX2(5101);
    for (int l = 0; l < 32; ++l) {
        p.DATA.setByte(ObjProgramClass::OF_Layer(l) + 280, 1);
        // Chains 6000 to 6031 and algorithms 7000 to 7031 differ within a program but repeat in
        // all 16, so 512 layers refer to just 32 of each and the collection meets many duplicates.
        p.Change_LayInsert(l, 6000 + l);
        p.Change_LayAlg(l, 7000 + l);
    }
    return p.DATA;
}

// The shared setting of all three benchmarks: a filled store, and a second store that serves as
// the factory one.
struct Full {
    std::shared_ptr<NQ1Class> store = std::make_shared<NQ1Class>();
    NQ1Class factory;
    Full() {
        std::vector<int> ids;
        for (int id = 1; id <= NQ1Class::kLastNumber; ++id)
            ids.push_back(id);
        // This general fill must run before the real programs and the multi are stored, or it
        // would overwrite them.
        for (int typeId : {138, 155, 156, 149})
            for (int id : ids)
                store->Visit(typeId, id, [&](auto& object) {
                    object.DATA = StoreFiller::Image(typeId, id, typeId == 149 ? 24 : typeId == 138 ? 600 : 1200);
                });
        ObjMultiClass m;
        m.CopyFrom(MultiFixture::buildImage(MultiFixture::usedZones(16), "Sixteen"));
        // Zone z plays program 4100 + z, so 16 different programs are pulled in through the one
        // multi.
        for (int z = 0; z < 16; ++z) {
            m.Change_Zone_Prg(z, 4100 + z);
            store->Program[size_t(4100 + z)]->DATA = bigProgram(4100 + z);
        }
        store->Multi[kMulti]->DATA = m.DATA;
    }
    // The result keeps a pointer to this object's factory store, so it must not outlive it; the
    // static in full() sees to that.
    SetupArrangeClass collect() const {
        SetupArrangeClass a;
        a.Factory = &factory;
        a.Reset();
        a.ObjSet.CopyFrom(store->Multi[kMulti]->DATA);
        a.CollectSetup(*store);
        return a;
    }
};

const Full& full() {
    static const Full f;
    return f;
}

void BM_CollectSixteenZonesOf32Layers(benchmark::State& state) {
    const Full& f = full();
    for (auto _ : state) {
        // A new arrangement each pass means that nothing collected earlier shortens the work.
        auto a = std::make_unique<SetupArrangeClass>();
        a->Factory = &f.factory;
        a->Reset();
        a->ObjSet.CopyFrom(f.store->Multi[kMulti]->DATA);
        a->CollectSetup(*f.store);
        benchmark::DoNotOptimize(a->Rows().size());
    }
}
BENCHMARK(BM_CollectSixteenZonesOf32Layers)->Unit(benchmark::kMillisecond);

void BM_RenderAndImport(benchmark::State& state) {
    const Full& f = full();
    // Collected once ahead of the loop, so the figure covers only rendering to text and reading
    // that text back.
    auto a = std::make_unique<SetupArrangeClass>(f.collect());
    for (auto _ : state) {
        const QByteArray text = a->RenderSTP(kMulti);
        auto b = std::make_unique<SetupArrangeClass>();
        b->Factory = &f.factory;
        const QString why = b->ImportSetup(text);
        benchmark::DoNotOptimize(why.size() + b->Rows().size());
    }
}
BENCHMARK(BM_RenderAndImport)->Unit(benchmark::kMillisecond);

void BM_AssignUnusedOverAFullStore(benchmark::State& state) {
    const Full& f = full();
    auto a = std::make_unique<SetupArrangeClass>(f.collect());
    for (auto _ : state) {
        // The same arrangement is used again each pass, so later passes start from the numbers the
        // previous one left in it.
        a->AssignUnused(*f.store, SetupArrangeClass::Kind::Program);
        a->AssignUnused(*f.store, SetupArrangeClass::Kind::Insert);
        a->AssignUnused(*f.store, SetupArrangeClass::Kind::LayerAlg);
        benchmark::DoNotOptimize(a->nIDP_PN[0]);
    }
}
BENCHMARK(BM_AssignUnusedOverAFullStore)->Unit(benchmark::kMillisecond);

} // namespace
