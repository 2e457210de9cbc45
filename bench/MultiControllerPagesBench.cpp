#include "BenchApplication.h"
#include "state/Declaration_Module.h"
#include "editors/multi/ControllerPageFactory.h"
#include "editors/multi/MultiControllerPage.h"
#include "midi/MidiOutbound.h"
#include "model/ModelOutbound.h"
#include "model/MultiClass.h"
#include "model/Program_Banks_Module.h"
#include "params/New_SetupModule.h"
#include "support/MultiFixture.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A four-zone edit multi whose controllers and switches are all in use, and
// one controller page shown at its working place.
struct ShownPage {
    std::vector<MemoryBlock> zones;
    std::unique_ptr<MultiControllerPage> page;
    QImage image;

    explicit ShownPage(int number) {
        MultiFixture::ZoneSpec spec;
        spec.controls = std::vector<bool>(28, true);
        spec.switches = std::vector<bool>(46, false);
        for (int used = 1; used <= 17; ++used)
            spec.switches[size_t(used)] = true;
        spec.entryCount = 1;
        for (int z = 0; z < 4; ++z) {
            spec.channel = z;
            zones.push_back(MultiFixture::buildZone(spec));
        }
        Program_Banks_Module::NQ1SET = std::make_shared<MultiClass>();
        Program_Banks_Module::NQ1SET->OBJ_Set_Multi_Data(MultiFixture::buildImage(zones));
        New_SetupModule::Initialize_VTXSTP();
        Declaration_Module::CUR_CHANNEL = 0;
        page.reset(static_cast<MultiControllerPage*>(MakeControllerPage(number, nullptr)));
        page->RestoreMe();
        image = QImage(page->size(), QImage::Format_ARGB32_Premultiplied);
        page->render(&image);
    }
    void paint() { page->render(&image); }
};

// Another zone picked with the switches page (full height, nine blocks) shown.
void BM_MultiZoneChangeFullHeightPage(benchmark::State& state) {
    ensureApplication();
    ModelOutbound::Scope outbound(MidiOutbound::instance());
    ShownPage shown(3);
    int zone = 0;
    for (auto _ : state) {
        zone = (zone + 1) % 4;
        Declaration_Module::CUR_CHANNEL = zone;
        shown.page->SetZone(ZoneRef{zone});
        shown.page->Update_Controls();
        shown.paint();
    }
}
BENCHMARK(BM_MultiZoneChangeFullHeightPage)->Unit(benchmark::kMillisecond);

// A zone received from the instrument: unpacked into the edit multi, the shown knobs page refreshed.
void BM_MultiReceivedZoneRefreshed(benchmark::State& state) {
    ensureApplication();
    ModelOutbound::Scope outbound(MidiOutbound::instance());
    ShownPage shown(22);
    const MemoryBlock zone = shown.zones[0];
    for (auto _ : state) {
        Program_Banks_Module::NQ1SET->Set_Zone(0, zone);
        shown.page->Update_Controls();
        shown.paint();
    }
}
BENCHMARK(BM_MultiReceivedZoneRefreshed)->Unit(benchmark::kMillisecond);

// One control changed by the user on the knobs page: stored, sent, its block redrawn.
void BM_MultiOneControlChange(benchmark::State& state) {
    ensureApplication();
    ModelOutbound::Scope outbound(MidiOutbound::instance());
    ShownPage shown(22);
    VtXVirPRGCont& scale = New_SetupModule::Row(New_SetupModule::MLT_CNT, 192);
    int64_t value = 0;
    for (auto _ : state) {
        value = (value + 1) % 300;
        scale.PutValue(0, 0, value);
        shown.paint();
    }
}
BENCHMARK(BM_MultiOneControlChange)->Unit(benchmark::kMicrosecond);

} // namespace
