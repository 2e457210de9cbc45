/*
 * Measures what the open traffic monitor adds to each MIDI message, for SysEx and for short
 * messages. Each iteration pushes 10000 messages through MidiTraffic without running the event
 * loop in between. The row count is read before the monitor is closed.
 */
#include "BenchApplication.h"

#include "debug/DebugTaps.h"
#include "debug/monitor/Debug_SR.h"
#include "midi/MidiTraffic.h"

#include <benchmark/benchmark.h>

namespace {

// With the monitor open, what each message costs the MIDI path: the tap
// logs it and leaves the drawing to the monitor's timer.
void BM_MonitorTakesSysex(benchmark::State& state) {
    ensureApplication();
    Debug_SR& monitor = Debug_SR::instance();
    QByteArray message(64, char(0x11));
    // F0 and F7 frame the 62 bytes between them as one complete SysEx message.
    message[0] = char(0xF0);
    message[5] = char(2);
    message[63] = char(0xF7);
    for (auto _ : state)
        for (int i = 0; i < 10000; ++i)
            MidiTraffic::ReceivedSysex(message);
    state.SetItemsProcessed(state.iterations() * 10000);
    state.counters["rows"] = static_cast<double>(monitor.Log.Rows().size());
    monitor.close();
    // No event loop runs here, so deferred deletions are carried out now instead of reaching into
    // the next benchmark.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_MonitorTakesSysex)->Unit(benchmark::kMillisecond);

void BM_MonitorTakesShortMessages(benchmark::State& state) {
    ensureApplication();
    Debug_SR& monitor = Debug_SR::instance();
    // The last argument wraps at 128: i = 127 sends 127, i = 128 sends 0.
    for (auto _ : state)
        for (int i = 0; i < 10000; ++i)
            MidiTraffic::SentShort(0xB0, 7, i & 0x7F);
    state.SetItemsProcessed(state.iterations() * 10000);
    state.counters["rows"] = static_cast<double>(monitor.Log.Rows().size());
    monitor.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_MonitorTakesShortMessages)->Unit(benchmark::kMillisecond);

} // namespace
