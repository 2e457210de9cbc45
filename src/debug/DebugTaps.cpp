/*
 * Fills and clears the hook slots of MidiTraffic to match the debug windows that exist at the
 * moment. Sent and short messages go to the Debug_SR log, edits also to DebNRPN, and received
 * sysex is sorted further by toDumps, which unpacks a part's data for its dump window. Refresh
 * works the slots out afresh from exists(), so a window has to set or clear its instance pointer
 * before calling it.
 */
#include "debug/DebugTaps.h"

#include "debug/Debug_Module.h"
#include "debug/dumps/DumpFrame.h"
#include "midi/MIDI_codec_Module.h"

#include "debug/monitor/DebNRPN.h"
#include "debug/monitor/Debug_SR.h"
#include "midi/MidiTraffic.h"

namespace DebugTaps {

namespace {

Debug_SR* monitor() {
    return Debug_SR::exists() ? &Debug_SR::instance() : nullptr;
}

QByteArray unpacked(const QByteArray& packed) {
    return MIDI_codec_Module::Data_Unpack(MemoryBlock::fromByteArray(packed)).toByteArray();
}

// A part with data, unpacked, to the dump window that shows it.
void toDumps(const QByteArray& m) {
    // Twelve header bytes, one byte of data and one closing byte make 14. The size is tested first
    // so that the fixed positions read below exist.
    if (m.size() < 14 || m.at(11) != 1)
        return;
    const int area = static_cast<unsigned char>(m.at(5));
    // Drops the 12 leading bytes and the last one: a 14-byte message leaves a payload of 1.
    const QByteArray payload = m.mid(12, m.size() - 13);
    if ((area == 12 || area == 13) && DebFX::exists()) {
        // A chain part opens with its 20-byte name, unpacked.
        const bool chain = area == 13 && m.at(9) == 0;
        // With area 13 and a zero in byte 9 the first 20 bytes pass through unchanged and only the
        // rest is unpacked.
        DebFX::instance().ShowMB(chain ? payload.left(20) + unpacked(payload.mid(20)) : unpacked(payload));
        return;
    }
    if (area != 2)
        return;
    const int part = m.at(9);
    if (part == 6 && DebARP::exists()) {
        // The value 32 in byte 8 picks the separate left list; other values go to the two lists
        // that take turns.
        if (static_cast<unsigned char>(m.at(8)) == 32)
            DebARP::instance().ShowMB_2(unpacked(payload));
        else
            DebARP::instance().ShowMB(unpacked(payload), QStringLiteral("Edit buffer "));
        return;
    }
    DumpFrame* window = nullptr;
    if (part == 2)
        window = DebRQ8::exists() ? &DebRQ8::instance() : nullptr;
    else if (part == 7 || part == 9)
        window = DebEXTRA::exists() ? &DebEXTRA::instance() : nullptr;
    if (!window)
        return;
    // ShowMB is virtual, so DebEXTRA's own version runs here and sets its title.
    window->ShowMB(unpacked(payload));
}

} // namespace

void Refresh() {
    namespace T = MidiTraffic;
    const bool debug = Debug_SR::exists();
    const bool log = DebNRPN::exists();
    if (debug) {
        // The hooks capture nothing and look the window up at each message, so none of them holds
        // a pointer to a window that has closed.
        T::SentSysex = [](const QByteArray& m) {
            if (Debug_SR* w = monitor()) {
                w->Log.SendSysex(m);
                w->markDirty();
            }
        };
        T::SentShort = [](int s, int a, int b) {
            if (Debug_SR* w = monitor()) {
                w->Log.SendCC(s, a, b);
                w->markDirty();
            }
        };
        T::ReceivedShort = [](int s, int a, int b) {
            if (Debug_SR* w = monitor()) {
                w->Log.RecCC(s, a, b);
                w->markDirty();
            }
        };
    } else {
        T::SentSysex = nullptr;
        T::SentShort = nullptr;
        T::ReceivedShort = nullptr;
    }
    // Five windows share this one slot, so it stays hooked until none of them is left.
    if (debug || DebRQ8::exists() || DebEXTRA::exists() || DebFX::exists() || DebARP::exists())
        T::ReceivedSysex = [](const QByteArray& m) {
            if (Debug_SR* w = monitor()) {
                w->Log.RecSysex(m);
                w->markDirty();
            }
            toDumps(m);
        };
    else
        T::ReceivedSysex = nullptr;
    if (debug || log)
        T::SentEdit = [](const std::array<int64_t, 8>& v) {
            if (Debug_SR* w = monitor()) {
                w->Log.PrintNRPN(v);
                w->markDirty();
            }
            if (DebNRPN::exists())
                DebNRPN::instance().ShowMe(v);
        };
    else
        T::SentEdit = nullptr;
}

} // namespace DebugTaps
