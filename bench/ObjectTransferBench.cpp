#include "BenchApplication.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "midi/IOClass.h"
#include "midi/M_REC.h"
#include "midi/M_TRN.h"
#include "midi/ObjectModule.h"
#include "midi/SpoolClass.h"
#include "midi/Write_Module.h"
#include "support/InstrumentRig.h"
#include "ui/widgets/Global_Module.h"

#include <QCoreApplication>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A bank scan of the 4096 user program slots through the loopback, against
// the fake instrument. Typical programs: a few layers, 1,500 bytes each.
void BM_BankScan4096Programs(benchmark::State& state) {
    // One application for every benchmark: the transmit's window needs widgets.
    ensureApplication();

    constexpr int kFirst = 4096;
    constexpr int kLast = 8191;
    constexpr int kSize = 1500;
    InstrumentRig rig;
    for (int id = kFirst; id <= kLast; ++id)
        rig.Objects().Put(138, id, "Program " + QByteArray::number(id), QByteArray(kSize, char(id & 0x7F)));

    // Bytes on the wire per object: open 13, information 37, read request 19,
    // data chunk 21 + the packed object.
    const int64_t packed = kSize + (kSize + 6) / 7;
    const int64_t wireBytes = 13 + 37 + 19 + 21 + packed;
    const double cableSeconds = (kLast - kFirst + 1) * wireBytes * 10.0 / 31250.0; // 10 bits a byte

    int64_t objects = 0;
    for (auto _ : state) {
        auto engine = ObjectModule::I_O_I;
        engine->REQUEST_ROM_BANK(138, kFirst, kLast, 0, 0);
        if (!InstrumentRig::WaitFor([&] { return !engine->Receive_ON; }, 600000)) {
            state.SkipWithError("the scan did not finish");
            return;
        }
        if (!Declaration_Module::NQ1OBJ->Program[kLast]->OK()) {
            state.SkipWithError("the last program was not stored");
            return;
        }
        objects += kLast - kFirst + 1;
    }
    state.SetItemsProcessed(objects); // objects per second
    state.counters["objects_per_s"] =
        benchmark::Counter(static_cast<double>(objects), benchmark::Counter::kIsRate);
    // How many times faster than the same bytes on a 31,250-baud DIN cable.
    state.counters["x_cable_speed"] = benchmark::Counter(
        cableSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BankScan4096Programs)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The same scan shown in the bulk receive dialog, as MIDI > Receive Data runs
// it: a status line for each program, the dialog painting as it goes.
void BM_ReceiveDialog4096Programs(benchmark::State& state) {
    ensureApplication();
    constexpr int kFirst = 4096;
    constexpr int kLast = 8191;
    constexpr int kSize = 1500;
    InstrumentRig rig;
    for (int id = kFirst; id <= kLast; ++id)
        rig.Objects().Put(138, id, "Program " + QByteArray::number(id), QByteArray(kSize, char(id & 0x7F)));
    const int closeMs = M_REC::CloseMs;
    M_REC::CloseMs = 0;
    // The instrument on the port has said who it is: Receive Data is refused without one.
    const bool saidWhoItIs = Global_Module::offline;
    Global_Module::offline = true;
    int64_t objects = 0;
    for (auto _ : state) {
        Declaration_Module::NQ1OBJ->Program[kLast]->DATA = MemoryBlock();
        QTimer::singleShot(0, [] {
            if (M_REC* dialog = M_REC::ifOpen())
                dialog->StartCom_Action();
        });
        M_REC::ShowMeRange(1, kFirst, kLast);
        if (!Declaration_Module::NQ1OBJ->Program[kLast]->OK()) {
            state.SkipWithError("the last program was not stored");
            break;
        }
        objects += kLast - kFirst + 1;
    }
    M_REC::CloseMs = closeMs;
    Global_Module::offline = saidWhoItIs;
    state.SetItemsProcessed(objects);
}
BENCHMARK(BM_ReceiveDialog4096Programs)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

namespace {

// Bulk transmit of every user program to the instrument on the loopback, one
// message per acknowledgement (prepare, data, save per program).
void transmit4096Programs(benchmark::State& state) {
    constexpr int kFirst = 4096;
    constexpr int kLast = 8191;
    constexpr int kSize = 1500;
    InstrumentRig rig;
    for (int id = kFirst; id <= kLast; ++id) {
        QByteArray image = QByteArray("Program " + QByteArray::number(id)).leftJustified(20, '\0');
        image += QByteArray(kSize, char(id & 0x7F));
        Declaration_Module::NQ1OBJ->Program[size_t(id)]->DATA = MemoryBlock::fromByteArray(image);
    }
    // Bytes on the wire per program: prepare 34, its acknowledgement 13, one
    // data message 19 + the packed object, its acknowledgement, save 13 and its acknowledgement.
    const int64_t packed = kSize + (kSize + 6) / 7;
    const int64_t wireBytes = 34 + 13 + 19 + packed + 13 + 13 + 13;
    const double cableSeconds = (kLast - kFirst + 1) * wireBytes * 10.0 / 31250.0;
    int64_t objects = 0;
    for (auto _ : state) {
        rig.Objects().Store.clear();
        Write_Module::SpoolProgram_ALL(*Declaration_Module::NQ1OBJ, kFirst, kLast, false);
        if (!InstrumentRig::WaitFor([] { return !Write_Module::SendSpoolON; }, 600000) ||
            !rig.Objects().Find(138, kLast)) {
            state.SkipWithError("the transmit did not finish");
            return;
        }
        objects += kLast - kFirst + 1;
    }
    state.SetItemsProcessed(objects);
    state.counters["x_cable_speed"] = benchmark::Counter(
        cableSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

void BM_Transmit4096Programs(benchmark::State& state) {
    ensureApplication();
    transmit4096Programs(state);
}
BENCHMARK(BM_Transmit4096Programs)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// The same run shown in the bulk transmit dialog, as MIDI > Transmit Data runs it.
void BM_TransmitDialog4096Programs(benchmark::State& state) {
    ensureApplication();
    SpoolClass::TransmitDialog = [](bool) -> TransferProgress* { return M_TRN::Get(); };
    transmit4096Programs(state);
    SpoolClass::TransmitDialog = nullptr;
}
BENCHMARK(BM_TransmitDialog4096Programs)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
