#pragma once

#include "midi/MIDI_codec_Module.h"
#include "platform/MemoryBlock.h"
#include "support/DumpInstrument.h"

#include <QByteArray>

#include <vector>

// The wire forms of the edit multi's and the master's dump parts, and a fake
// instrument loaded with them, so a receive can run against it.
namespace MultiMasterParts {

inline QByteArray packed(const MemoryBlock& block) {
    return MIDI_codec_Module::Data_Pack(block).toByteArray();
}

// Part 0: the 20 name bytes as they are, then the packed base block.
inline QByteArray basePart(const MemoryBlock& image) {
    return image.mid(0, 20).toByteArray() + packed(image.mid(23, 45));
}
inline QByteArray fxPart(const MemoryBlock& image) {
    return packed(image.mid(68, 394));
}

// The instrument's edit multi: base, effects and each zone (zones as cut by the caller).
inline void PutEditMulti(DumpInstrument& synth, const MemoryBlock& image,
                         const std::vector<MemoryBlock>& zones) {
    synth.setPart(DumpInstrument::Key(0, 11, 0, 0, 0), basePart(image));
    synth.setPart(DumpInstrument::Key(0, 11, 0, 1, 0), fxPart(image));
    for (size_t k = 0; k < zones.size(); ++k)
        synth.setPart(DumpInstrument::Key(0, 11, 0, 2, int(k)), packed(zones[k]));
}

// The CC sequencers of the edit multi's zones: one reply holds every zone's
// block, one after another, whichever zone is asked for.
inline void PutEditMultiCCS(DumpInstrument& synth, const std::vector<MemoryBlock>& blocks) {
    MemoryBlock all;
    for (const MemoryBlock& b : blocks)
        all.append(b);
    for (size_t z = 0; z < blocks.size(); ++z)
        synth.setPart(DumpInstrument::Key(0, 11, 0, 4, int(z)), packed(all));
}

// The master blocks by part: 0 MIDI, 1 effects, 2 edit, 3 mixer volumes, 5 the sibling models' block.
inline void PutMaster(DumpInstrument& synth, int part, const MemoryBlock& block) {
    synth.setPart(DumpInstrument::Key(0, 4, 0, part, 0), packed(block));
}

// 16 mixer records of 8 bytes: program, enable, pan, volume per channel.
struct Channel {
    int program = 0, enable = 0, pan = 0, volume = 0;
};
inline MemoryBlock MixerBlock(const std::vector<Channel>& channels) {
    MemoryBlock b(128);
    for (size_t i = 0; i < channels.size() && i < 16; ++i) {
        const auto& c = channels[i];
        const int64_t at = int64_t(8 * i);
        b.setUInt16BE(at + 2, c.program);
        b.setByte(at + 4, c.enable);
        b.setByte(at + 5, c.pan & 0xFF);
        b.setByte(at + 6, c.volume & 0xFF);
    }
    return b;
}

} // namespace MultiMasterParts
