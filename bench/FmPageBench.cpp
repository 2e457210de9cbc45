#include "BenchApplication.h"
#include "state/Declaration_Module.h"
#include "editors/layer/fm/FMC_Group.h"
#include "model/FM_Class.h"
#include "editors/layer/fm/FM_Module.h"
#include "editors/layer/fm/fmContainer.h"
#include "model/LayerIntClass.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "params/New_ProgramModule.h"
#include "platform/Bytes.h"
#include "support/MidiRig.h"
#include "ui/widgets/canvas/EnvFMClass.h"
#include "ui/widgets/virtual/VtXVirFMCont.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Channel 0's edit program: two layers, the first an FM layer whose FM part
// has come, values inside their ranges.
void bringFmProgram() {
    auto program = std::make_shared<NQ1ProgClass>();
    program->ProgramLayerNo = 2;
    for (int l = 0; l < 2; ++l)
        program->LAY_X[size_t(l)]->SETLayer(l, MemoryBlock(LayerIntClass::kBlockSize));
    MemoryBlock block(1060);
    block.setByte(11, 7);
    for (int op = 0; op < 6; ++op)
        for (int k = 0; k < 4; ++k)
            block.setByte(128 * op + 243 + 4 * k, 20 * k + op);
    program->L_FM[0]->ApplyData(0, block);
    Program_Banks_Module::NQ1EDIT[0] = program;
    Declaration_Module::CUR_CHANNEL = 0;
    Declaration_Module::CUR_LAYER = 0;
    FM_Module::StartUp();
}

// The FM page showing a layer again: every pane and graph on show drawn,
// every control reading its value and text; the page as the layer window
// shows it (628 high: three panes) and as a tall window shows it (eleven).
void BM_FmPageFullRepaint(benchmark::State& state) {
    ensureApplication();
    bringFmProgram();
    fmContainer page(LayerRef{0, 0});
    page.resize(fmContainer::kWidth, int(state.range(0)));
    page.ArrControls(0);
    page.Display_FM(0);
    QImage image(page.size(), QImage::Format_ARGB32_Premultiplied);
    page.render(&image);
    for (auto _ : state) {
        page.Display_FM(0);
        page.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FmPageFullRepaint)->Arg(628)->Arg(2000)->Unit(benchmark::kMillisecond);

// An edit message's value goes out last, on controllers 118 and 119 of its
// channel (channel 0 here), 8192 above the value.
bool endsWithValue(const std::vector<QByteArray>& sent, int64_t value) {
    if (sent.size() < 2)
        return false;
    const QByteArray& msb = sent[sent.size() - 2];
    const QByteArray& lsb = sent.back();
    if (msb.size() != 3 || lsb.size() != 3 || uint8_t(msb[0]) != 0xB0 || uint8_t(lsb[0]) != 0xB0 || msb[1] != 118 ||
        lsb[1] != 119)
        return false;
    return 128 * int64_t(msb[2]) + int64_t(lsb[2]) - 8192 == value;
}

// One rate edited through its control: stored, sent to the instrument as an
// edit message through the program's own MIDI engines (on the loopback),
// announced, its knob and its operator's envelope graph drawn again (the
// graph's picture drawn anew and both areas painted, as the window's next
// paint does).
void BM_FmPageOneChange(benchmark::State& state) {
    ensureApplication();
    MidiRig rig;
    const int32_t synth = rig.loop.addDestination("Synth", "Vantrell");
    rig.start({}, "Vantrell:Synth");
    bringFmProgram();
    fmContainer page(LayerRef{0, 0});
    page.resize(fmContainer::kWidth, 2000);
    page.ArrControls(0);
    page.Display_FM(0);
    FMC_Group& pane = *page.FMC_GR(0);
    QImage image(pane.size(), QImage::Format_ARGB32_Premultiplied);
    pane.render(&image);
    VtXVirFMCont& knob = *FM_Module::Control(FM_Class::fm_main_R2(0), false);
    EnvFMClass& graph = *page.EnvFM(0);
    const QRegion area = QRegion(int(knob.Left), int(knob.Top), int(knob.width), int(knob.Height)) |
                         QRegion(graph.geometry());
    const QPoint at = area.boundingRect().topLeft();
    rig.loop.clearSent(synth);
    int64_t value = 0;
    int64_t changes = 0;
    for (auto _ : state) {
        value = (value + 1) % 100;
        knob.PutValue(0, 0, value);
        pane.render(&image, at, area);
        benchmark::DoNotOptimize(image.constBits());
        // What the loopback keeps of the sends is not the program's: let it go now and then.
        if (++changes % 4096 == 0) {
            state.PauseTiming();
            rig.loop.clearSent(synth);
            state.ResumeTiming();
        }
    }
    // Every change went out as an edit message (at least its item and value
    // controllers), the last one carrying the last value.
    const std::vector<QByteArray> sent = rig.loop.sentTo(synth);
    const size_t since = size_t(changes % 4096);
    if (sent.size() < 3 * since || (since > 0 && !endsWithValue(sent, value))) {
        static std::string why;
        why = "sent " + std::to_string(sent.size()) + " controllers for " + std::to_string(since) +
              " changes, the last " + Bytes::hex(sent.empty() ? QByteArray() : sent.back()).toStdString();
        state.SkipWithError(why.c_str());
        return;
    }
    // The graph follows the rate: its second point moves with it.
    const QPoint before = graph.PointAt(2);
    knob.PutValue(0, 0, (value + 50) % 100);
    if (graph.PointAt(2) == before)
        state.SkipWithError("the envelope graph did not follow the rate");
}
BENCHMARK(BM_FmPageOneChange)->Unit(benchmark::kMicrosecond);

// Every FM control of the page built once, as the first FM page does.
void BM_FmControlsBuiltOnce_WarmProcess(benchmark::State& state) {
    ensureApplication();
    for (auto _ : state) {
        FM_Module::FM_initialized = false;
        FM_Module::Initialize_FM();
        benchmark::DoNotOptimize(New_ProgramModule::VTX_FM[11].get());
    }
}
BENCHMARK(BM_FmControlsBuiltOnce_WarmProcess)->Unit(benchmark::kMillisecond);

} // namespace
