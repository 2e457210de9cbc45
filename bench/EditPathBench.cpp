#include "BenchApplication.h"
#include "state/Declaration_Module.h"
#include "state/MacModule.h"
#include "midi/MidiOutbound.h"
#include "midi/NRPN_Module.h"
#include "model/LayerIntClass.h"
#include "model/MultiClass.h"
#include "model/ModelOutbound.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "params/LayerBoundsModule.h"
#include "params/New_ProgramModule.h"
#include "params/New_SetupModule.h"
#include "platform/MemoryBlock.h"
#include "support/MultiFixture.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// One step of a layer page control, from the control to the port: the page
// tables with their owners over an edit program of two layers on channel 0,
// the real outbound with no port open, so the figure is the program's own cost.
void BM_LayerControlStep(benchmark::State& state) {
    ensureApplication();
    MacModule::MACX = true;
    LayerBoundsModule::MakeLayerBounds();
    New_ProgramModule::Initialize_VTXCOM();
    New_ProgramModule::Initialize_VTXLAY();
    New_ProgramModule::Initialize_VTXRQ8();
    New_ProgramModule::RegisterOwners();
    auto program = std::make_shared<NQ1ProgClass>();
    program->SetChannel(0);
    program->ProgramLayerNo = 2;
    for (int l = 0; l < 2; ++l)
        program->Set_Layer(l, MemoryBlock(LayerIntClass::kBlockSize));
    Program_Banks_Module::NQ1EDIT[0] = program;
    Declaration_Module::CUR_CHANNEL = 0;
    Declaration_Module::CUR_LAYER = 1;
    ModelOutbound::Scope outbound(MidiOutbound::instance());
    VtXVirPRGCont& knob = *New_ProgramModule::VTXLAY[46];
    int64_t value = 0;
    for (auto _ : state) {
        value = (value + 1) % 100;
        knob.PutValue(0, 1, value);
    }
    Program_Banks_Module::NQ1EDIT[0].reset();
    state.SetItemsProcessed(state.iterations());
    // The class and layer of the last edit message sent: 2 and 1 when the steps went out.
    state.counters["class"] = double(NRPN_Module::NRPN_1);
    state.counters["layer"] = double(NRPN_Module::NRPN_2);
}
BENCHMARK(BM_LayerControlStep)->Unit(benchmark::kMicrosecond);

// One step of a multi row, from the control to the port: a zone row, a
// controller row and an effect row in turn, over an edit multi of three zones.
void BM_MultiRowStep(benchmark::State& state) {
    ensureApplication();
    MultiFixture::ZoneSpec spec;
    spec.controls = std::vector<bool>(28, true);
    spec.switches = std::vector<bool>(4, true);
    spec.entryCount = 1;
    std::vector<MemoryBlock> zones;
    for (int z = 0; z < 3; ++z) {
        spec.channel = z;
        zones.push_back(MultiFixture::buildZone(spec));
    }
    auto multi = std::make_shared<MultiClass>();
    multi->OBJ_Set_Multi_Data(MultiFixture::buildImage(zones));
    Program_Banks_Module::NQ1SET = multi;
    New_SetupModule::Initialize_VTXSTP();
    ModelOutbound::Scope outbound(MidiOutbound::instance());
    using New_SetupModule::Row;
    VtXVirPRGCont* rows[] = {&Row(New_SetupModule::MLT_ZONE, 31), &Row(New_SetupModule::MLT_CNT, 194),
                             &Row(New_SetupModule::MLT_MFX, 3302)};
    int64_t value = 0;
    for (auto _ : state) {
        value = (value + 1) % 100;
        for (VtXVirPRGCont* row : rows)
            row->CEXE_ValueChanged(0, 1, row->xIndex, value);
    }
    Program_Banks_Module::NQ1SET.reset();
    state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_MultiRowStep)->Unit(benchmark::kMicrosecond);

} // namespace
