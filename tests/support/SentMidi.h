#pragma once

#include "midi/NRPN_Module.h"
#include "support/MidiRig.h"

#include <QByteArray>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace TestSupport {

// The program's MIDI output on the loopback backend, connected to one
// destination whose traffic a test reads back in order.
class SentMidi {
public:
    SentMidi() {
        m_synth = m_rig.loop.addDestination("Synth", "Vantrell");
        m_rig.start({}, "Vantrell:Synth");
    }
    void clear() { m_rig.loop.clearSent(m_synth); }
    // Control changes sent since the last take or clear; other messages are dropped.
    std::vector<NRPN_Module::Controller> take() {
        std::vector<NRPN_Module::Controller> out;
        for (const QByteArray& m : m_rig.loop.sentTo(m_synth))
            if (m.size() == 3 && (static_cast<uint8_t>(m[0]) & 0xF0) == 0xB0)
                out.push_back(
                    {static_cast<uint8_t>(m[0]), static_cast<uint8_t>(m[1]), static_cast<uint8_t>(m[2])});
        clear();
        return out;
    }
    // SysEx messages sent since the last call, as hex text ("F0 07 ... F7");
    // other messages are dropped.
    std::vector<QByteArray> sysex() {
        std::vector<QByteArray> out;
        for (const QByteArray& m : m_rig.loop.sentTo(m_synth))
            if (!m.isEmpty() && static_cast<uint8_t>(m[0]) == 0xF0)
                out.push_back(m.toHex(' ').toUpper());
        clear();
        return out;
    }
    // Every message sent since the last clear, raw.
    std::vector<QByteArray> all() const { return m_rig.loop.sentTo(m_synth); }

private:
    MidiRig m_rig;
    int32_t m_synth = 0;
};

// One send and the single SysEx message it must put on the wire, as hex text
// (empty: nothing may be sent).
struct SysexCase {
    const char* what;
    std::function<void()> send;
    QByteArray bytes;
};

inline void ExpectSysex(SentMidi& sent, const std::vector<SysexCase>& cases) {
    for (const SysexCase& c : cases) {
        SCOPED_TRACE(c.what);
        sent.clear();
        c.send();
        const auto out = sent.sysex();
        if (c.bytes.isEmpty()) {
            EXPECT_TRUE(out.empty());
        } else {
            ASSERT_EQ(out.size(), 1u);
            EXPECT_EQ(out[0], c.bytes);
        }
    }
}

} // namespace TestSupport
