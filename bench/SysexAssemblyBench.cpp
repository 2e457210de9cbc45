/*
 * Feeds a SysEx message to the filter in pieces and counts the whole messages that come out
 * through FIFO_Receive. Each pass sends 2048 / 256 = 8 packets and must complete exactly one
 * message.
 */
#include "midi/NQ1_MIDI_Module.h"

#include <benchmark/benchmark.h>

namespace {

// 2 KB SysEx messages as the backend delivers a dump: in 256-byte packets.
void BM_SysexAssembly2KBIn256BytePackets(benchmark::State& state) {
    constexpr int kMessage = 2048;
    constexpr int kPacket = 256;
    QByteArray message(kMessage, '\x2A');
    message[0] = char(0xF0);
    message[kMessage - 1] = char(0xF7);
    std::vector<QByteArray> packets;
    for (int at = 0; at < kMessage; at += kPacket)
        packets.push_back(message.mid(at, kPacket));

    int64_t completed = 0;
    NQ1_MIDI_Module::Reset();
    NQ1_MIDI_Module::FIFO_Receive = [&](const MemoryBlock& m) { completed += m.size() == kMessage; };
    for (auto _ : state) {
        for (const QByteArray& p : packets)
            NQ1_MIDI_Module::SysexFilter(p);
    }
    // The callback holds references to this function's locals, so it must be gone before they are.
    NQ1_MIDI_Module::FIFO_Receive = nullptr;
    // Checked after timing, so lost messages invalidate the run.
    if (completed != state.iterations())
        state.SkipWithError("a message went missing");
    state.SetItemsProcessed(completed); // messages per second
    state.SetBytesProcessed(completed * kMessage);
}
BENCHMARK(BM_SysexAssembly2KBIn256BytePackets);

} // namespace
