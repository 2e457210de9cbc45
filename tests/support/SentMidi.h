#pragma once

#include "midi/NRPN_Module.h"
#include "support/MidiRig.h"

#include <QByteArray>

#include <vector>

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

} // namespace TestSupport
