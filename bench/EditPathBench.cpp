#include "BenchApplication.h"
#include "app/Declaration_Module.h"
#include "app/MacModule.h"
#include "midi/MidiOutbound.h"
#include "midi/NRPN_Module.h"
#include "model/LayerIntClass.h"
#include "model/ModelOutbound.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "params/LayerBoundsModule.h"
#include "params/New_ProgramModule.h"
#include "platform/MemoryBlock.h"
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

} // namespace
