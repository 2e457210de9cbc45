#pragma once

#include "platform/MemoryBlock.h"

#include <QByteArray>

#include <array>
#include <vector>

// Builds multi images byte by byte from the instrument's layout, so tests can
// compare the walk with offsets worked out by hand.
namespace MultiFixture {

struct ZoneSpec {
    std::vector<bool> controls;    // true: a used controller item (53 bytes), false: a short one (3)
    std::vector<bool> switches;    // true: a used switch item, false: a short one (4)
    std::array<int, 8> padTypes{}; // 0..4, anything else is a 6-byte pad
    bool patternArp = false;       // step-sequencer form with these five length bytes
    std::array<int, 5> patternBytes{};
    std::array<int, 4> arpBlocks{}; // block form: extra bytes of each block
    int entryCount = 0;
    int switchLength = 157;
    int channel = 1;  // the zone's MIDI channel as the instrument holds it, 1..16
    int velCurve = 1; // "Linear"
};

// Offsets inside a zone that the builder placed (relative to the zone start).
struct ZonePlaces {
    int controls = 0, switches = 0, arp = 0, riff = 0, program = 0, entryExit = 0;
    std::vector<int> controlItems, switchItems;
};

inline MemoryBlock buildZone(const ZoneSpec& s, ZonePlaces* places = nullptr) {
    MemoryBlock b(6000);
    ZonePlaces p;
    b.setByte(3, s.channel);
    b.setByte(33, s.velCurve);
    int pos = 35;
    p.controls = pos;
    b.setByte(pos + 7, int(s.controls.size()) >> 8);
    b.setByte(pos + 8, int(s.controls.size()) & 0xFF);
    pos += 8;
    for (bool full : s.controls) {
        p.controlItems.push_back(pos);
        b.setByte(pos + 3, full ? 0 : 0xFF);
        pos += full ? 53 : 3;
    }
    p.switches = pos;
    b.setByte(pos + 7, int(s.switches.size()) >> 8);
    b.setByte(pos + 8, int(s.switches.size()) & 0xFF);
    pos += 8;
    for (bool full : s.switches) {
        p.switchItems.push_back(pos);
        b.setByte(pos + 4, full ? 0 : 0xFF);
        pos += full ? s.switchLength : 4;
    }
    const int padExtra[5] = {4, 6, 15, 33, 3};
    for (int t : s.padTypes) {
        b.setUInt32BE(pos + 3, uint32_t(t));
        pos += 6 + (t >= 0 && t <= 4 ? padExtra[t] : 0);
    }
    pos += 4;
    p.arp = pos;
    if (s.patternArp) {
        b.setByte(pos + 42, 1);
        int q = pos + 52;
        const int steps[5] = {6, 6, 4, 6, 4};
        for (int i = 0; i < 5; ++i) {
            b.setByte(q, s.patternBytes[size_t(i)]);
            q += steps[i] + (i == 3 ? 0 : s.patternBytes[size_t(i)]);
        }
        pos = q - 8;
    } else {
        int q = pos + 46;
        for (int n : s.arpBlocks) {
            if (n > 0) {
                b.setByte(q + 3, 1);
                b.setUInt16BE(q + 5, n);
            }
            q += 6 + n;
        }
        pos = q;
    }
    p.riff = pos;
    pos += 44;
    p.program = pos;
    pos += 8;
    p.entryExit = pos;
    b.setUInt16BE(pos, s.entryCount);
    pos += 1 + 4 * s.entryCount + 3;
    b.resize(pos);
    if (places)
        *places = p;
    return b;
}

// Zones on channels 1, 2, ... with every controller and switch item used and
// the zone volume and pan in their entry lists, as the multi editor shows them.
inline std::vector<MemoryBlock> usedZones(int count) {
    ZoneSpec spec;
    spec.controls = std::vector<bool>(28, true);
    spec.switches = std::vector<bool>(4, true);
    spec.entryCount = 2;
    std::vector<MemoryBlock> zones;
    for (int z = 0; z < count; ++z) {
        spec.channel = z + 1;
        zones.push_back(buildZone(spec));
    }
    return zones;
}

// Name, base and effect blocks (new layout, version 3.11) and the zones.
inline MemoryBlock buildImage(const std::vector<MemoryBlock>& zones, const QByteArray& name = "TESTMULTI",
                              int version = 11) {
    MemoryBlock image(462);
    for (int i = 0; i < name.size() && i < 20; ++i)
        image.setByte(i, uint8_t(name[i]));
    image.setByte(23, 3);
    image.setByte(24, version);
    image.setByte(67, int(zones.size()));
    for (int i = 68; i < 462; ++i)
        image.setByte(i, (i * 7) & 0x7F); // effect bytes that survive a round trip only when kept
    for (const auto& z : zones)
        image.append(z);
    return image;
}

} // namespace MultiFixture
