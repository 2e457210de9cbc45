/*
 * Builds synthetic programs as raw byte blocks, turns them into the packed payloads an instrument
 * would send, and hands those to a fake instrument or straight to the program model. LayerProgram
 * and OrganProgram fill a ProgramParts with unpacked blocks; its part methods pack a block only
 * when asked, so a test can alter bytes in between. Hold stores the payloads under request keys,
 * while Receive feeds them to the model's unpackers, common part first. Both take an empty organ
 * block to mean a layer program.
 */
#include "support/ProgramFixtures.h"

#include "midi/MIDI_codec_Module.h"
#include "model/NQ1ProgClass.h"
#include "support/DumpInstrument.h"

#include <gtest/gtest.h>

#include <utility>

namespace ProgramFixtures {

namespace {

QByteArray packed(const MemoryBlock& block) {
    return MIDI_codec_Module::Data_Pack(block).toByteArray();
}

// The header is two zero bytes, then the block's own length, high byte first: 74 bytes give 0, 0,
// 0, 74. Header and block are joined before packing, so they are packed as one run.
QByteArray packedWithHeader(const MemoryBlock& block) {
    MemoryBlock joined{0, 0, static_cast<uint8_t>(block.size() / 256),
                       static_cast<uint8_t>(block.size() % 256)};
    joined.append(block);
    return packed(joined);
}

MemoryBlock CommonBlock(int layers, bool organ) {
    MemoryBlock c(133);
    // As 37 is odd, the 133 values all differ, so a field read from a wrong offset shows. The
    // fixed settings must follow this fill, which would overwrite them.
    for (int i = 0; i < 133; ++i)
        c.setByte(i, (i * 37 + 11) & 0xFF);
    c.setByte(5, 7);  // main category SYNTH
    c.setByte(6, 2);  // sub-category Lead
    c.setByte(31, 4); // format version
    c.setByte(32, 5);
    c.setByte(35, layers);
    c.setByte(36, 0x65);
    c.setByte(54, 0xFF); // out gain -3, sign byte in step
    c.setByte(55, 0xFD);
    c.setByte(52, 1);
    c.setByte(40, 1); // drum remap and out pan mode inside their ranges
    c.setByte(57, 1);
    c.setByte(83, 0x05);
    c.setUInt16BE(84, 300);  // insert chain
    c.setUInt16BE(96, 4097); // aux 1 chain
    c.setUInt16BE(108, 0);   // no aux 2 chain
    c.setByte(132, organ ? 120 : 0);
    return c;
}

} // namespace

QByteArray ProgramParts::commonPart() const {
    QByteArray n = name;
    // The name stays unpacked and is zero-filled to 20 bytes, where the packed block starts:
    // "Strings 2" gets 11 zeros. Nothing cuts a longer name, which would push the block along.
    n.append(QByteArray(20 - n.size(), '\0'));
    return n + packed(common);
}

QByteArray ProgramParts::layerPart(size_t i) const {
    return packed(layers.at(i));
}

QByteArray ProgramParts::organPart() const {
    return packed(organ);
}

QByteArray ProgramParts::infoPart() const {
    return packedWithHeader(info);
}

QByteArray ProgramParts::controlMapPart() const {
    return packedWithHeader(controlMap);
}

QByteArray ProgramParts::arpeggiatorPart() const {
    return packedWithHeader(arpeggiator);
}

QByteArray ProgramParts::padsPart() const {
    return packed(pads);
}

QByteArray ProgramParts::ccSequencerPart() const {
    MemoryBlock joined(4);
    joined.append(ccSequencer);
    return packed(joined);
}

MemoryBlock CCSPreset(const QByteArray& name, int steps) {
    MemoryBlock image(20);
    for (int i = 0; i < name.size() && i < 20; ++i)
        image.setByte(i, uint8_t(name[i]));
    image.append(CCSequencer(steps));
    return image;
}

MemoryBlock CCSequencer(int steps) {
    MemoryBlock b(228 + 16 * steps);
    b.setByte(15, 1);
    b.setByte(23, 16);
    b.setByte(27, steps);
    b.setByte(31, 0);
    b.setByte(35, 1);
    for (int lane = 0; lane < 4; ++lane) {
        // With 16 steps a lane takes 108 bytes, so lane 3 starts at 324 and its last step lands at
        // 324 + 99 + 60 = 483, the end of the 484-byte block. Stride and block size must change
        // together.
        const int base = lane * (44 + 4 * steps);
        b.setByte(base + 55, 1);
        b.setByte(base + 59, 20 + lane);
        b.setByte(base + 63, 0);
        b.setByte(base + 67, 100 + 10 * lane);
        // The mask keeps negative values in one byte: lanes 0 to 3 give 254, 255, 0 and 1.
        b.setByte(base + 71, (lane - 2) & 0xFF);
        b.setByte(base + 75, 0);
        b.setByte(base + 79, 0);
        for (int i = 0; i < steps; ++i)
            b.setByte(base + 99 + 4 * i, (8 * lane + 5 * i) % 128);
    }
    return b;
}

// Each record is copied out of its layer block, so the summary agrees with the layer parts even
// after a test has changed a layer.
QByteArray ProgramParts::summaryPart() const {
    MemoryBlock records;
    for (const MemoryBlock& layer : layers) {
        MemoryBlock r(52);
        for (int k = 0; k < 20; ++k)
            r.setByte(2 + k, layer.byteAt(290 + k));
        r.setByte(22, layer.byteAt(3) % 128); // the layer's key zone, high then low
        r.setByte(23, layer.byteAt(2) % 128);
        r.setByte(40, layer.byteAt(208));
        // Keeps the bit in place instead of making it 0 or 1: LayerBlock(1) has 123 here and gives
        // 32, LayerBlock(0) has 94 and gives 0.
        r.setByte(43, layer.byteAt(7) & 0x20); // stereo keymaps
        r.setUInt16BE(44, layer.uint16BE(142));
        r.setUInt16BE(46, layer.uint16BE(138));
        // The two ASRs' delay, attack and release.
        for (const auto& [at, from] : {std::pair{28, 24}, std::pair{29, 25}, std::pair{31, 26},
                                       std::pair{36, 30}, std::pair{37, 31}, std::pair{38, 32}})
            r.setByte(at, layer.byteAt(from));
        records.append(r);
    }
    return QByteArray(1, static_cast<char>(layers.size())) + packed(records);
}

void Hold(DumpInstrument& instrument, int64_t id, int channel, const ProgramParts& parts) {
    // Only the edit buffer is keyed by the caller's channel; any other object is put under 32,
    // whatever channel is passed.
    const int c = id == 0 ? channel : 32;
    const auto put = [&](int part, int index, const QByteArray& data) {
        instrument.setPart(DumpInstrument::Key(id, 2, c, part, index), data);
    };
    put(0, 0, parts.commonPart());
    for (size_t i = 0; i < parts.layers.size(); ++i)
        put(1, static_cast<int>(i), parts.layerPart(i));
    // A layer program still gets a 92-byte block here, so that a request for this part finds an
    // answer.
    put(2, 0, parts.organ.isEmpty() ? packed(MemoryBlock(92)) : parts.organPart());
    put(3, 0, parts.summaryPart());
    put(4, 0, parts.infoPart());
    put(5, 0, parts.controlMapPart());
    put(6, 0, parts.arpeggiatorPart());
    put(11, 0, parts.padsPart());
    if (!parts.ccSequencer.isEmpty())
        put(10, 0, parts.ccSequencerPart());
}

MemoryBlock LayerBlock(int seed) {
    MemoryBlock l(318);
    for (int i = 0; i < 318; ++i)
        l.setByte(i, (i * 13 + seed * 29 + 3) & 0xFF);
    const QByteArray name = "Layer " + QByteArray::number(seed + 1);
    for (int k = 0; k < 20; ++k)
        l.setByte(290 + k, k < name.size() ? name[k] : 0);
    l.setByte(280, seed % 3); // effect mode
    l.setByte(281, seed % 3 == 2 ? 1 : 0);
    // Only effect mode 1 carries a chain: seed 1 gives 4101, seeds 0 and 2 give 0.
    l.setUInt16BE(276, seed % 3 == 1 ? 4100 + seed : 0);
    l.setByte(158, 0);
    l.setByte(160, seed == 0 ? 0 : 200 + seed);
    return l;
}

MemoryBlock InfoPages(const std::vector<QByteArray>& names) {
    MemoryBlock b{1, 2, 0, static_cast<uint8_t>(names.size())};
    for (size_t i = 0; i < names.size(); ++i) {
        MemoryBlock head(8);
        head.setUInt16BE(2, static_cast<int>(i + 1));
        head.setUInt16BE(4, static_cast<int>(10 * i));
        // The length counts exactly the bytes appended after the head, with no terminator added; a
        // name that should end in a zero must bring its own.
        head.setUInt16BE(6, static_cast<int>(names[i].size()));
        b.append(head);
        b.append(names[i]);
    }
    return b;
}

namespace {

MemoryBlock Arpeggiator() {
    MemoryBlock b(74);
    for (int i = 0; i < 74; ++i)
        b.setByte(i, (i * 5 + 2) & 0x7F);
    b.setByte(41, 0); // no step table follows
    return b;
}

MemoryBlock Pads() {
    MemoryBlock b(22);
    for (int i = 0; i < 22; ++i)
        b.setByte(i, 36 + i);
    return b;
}

} // namespace

MemoryBlock ClassicArpeggiator(int mode) {
    MemoryBlock b(74);
    const struct {
        int offset, value;
    } settings[] = {{4, 36}, {5, 96}, {6, 1},  {7, 1},   {8, 2},  {13, 16}, {15, 80}, {18, 5},
                    {19, 100}, {21, 12}, {22, 24}, {23, 1}, {26, 0}, {37, 0}, {39, 2}, {45, 0}};
    for (const auto& s : settings)
        b.setByte(s.offset, s.value);
    b.setUInt16BE(16, 12000);
    // Off is stored as 255, so mode -1 becomes that byte.
    b.setByte(41, mode < 0 ? 255 : mode);
    return b;
}

MemoryBlock StepArpeggiator(int steps) {
    MemoryBlock b = ClassicArpeggiator(1);
    // The lanes lie partly beyond the classic 74 bytes, so the block grows before they are
    // written. With 16 steps they start at 52, 74, 96 and 122, and the last ends at 137, the final
    // byte of 138.
    b.resize(74 + 4 * steps);
    b.setByte(51, steps);
    for (int i = 0; i < steps; ++i) {
        b.setByte(52 + i, (i % 8) * 2 - 5);
        b.setByte(58 + steps + i, 40 + (i * 23) % 88);
        b.setByte(64 + 2 * steps + i, 20 + (i * 13) % 80);
        b.setByte(74 + 3 * steps + i, 1 << (i % 4));
    }
    return b;
}

MemoryBlock ControlMap(int items) {
    MemoryBlock b{1, 2, 0, static_cast<uint8_t>(items)};
    for (int i = 0; i < items; ++i)
        for (int v : {i % 4, 10 + i, 64, 20 + i})
            b.append(static_cast<uint8_t>(v));
    return b;
}

ProgramParts LayerProgram(int layers) {
    ProgramParts p;
    p.name = "Strings " + QByteArray::number(layers);
    p.common = CommonBlock(layers, false);
    for (int i = 0; i < layers; ++i)
        p.layers.push_back(LayerBlock(i));
    // The explicit length 11 keeps the zero after "Brightness", so one name of the three arrives
    // with a terminator.
    p.info = InfoPages({"Cutoff", QByteArray("Brightness\0", 11), "Drive"});
    p.controlMap = ControlMap(5);
    p.arpeggiator = Arpeggiator();
    p.ccSequencer = CCSequencer(16);
    p.pads = Pads();
    return p;
}

ProgramParts OrganProgram() {
    ProgramParts p;
    p.name = "Tonewheel B";
    p.common = CommonBlock(1, true);
    p.organ = MemoryBlock(92);
    for (int i = 0; i < 92; ++i)
        p.organ.setByte(i, (i * 7 + 1) & 0xFF);
    p.organ.setByte(0, 120);
    p.layers.push_back(LayerBlock(0));
    p.info = InfoPages({"Drawbar 1"});
    p.controlMap = ControlMap(2);
    p.arpeggiator = Arpeggiator();
    p.pads = Pads();
    return p;
}

// A failed ASSERT_TRUE leaves only this function; the calling test runs on unless it checks for a
// fatal failure itself.
void Receive(NQ1ProgClass& p, const ProgramParts& parts) {
    ASSERT_TRUE(p.Unpack_Common(parts.commonPart()));
    if (!parts.organ.isEmpty()) {
        ASSERT_TRUE(p.Unpack_RQ8(parts.organPart()));
    }
    for (size_t i = 0; i < parts.layers.size(); ++i)
        ASSERT_TRUE(p.Unpack_Layer(static_cast<int64_t>(i), parts.layerPart(i)));
    p.Unpack_Info(parts.infoPart());
    p.Unpack_VPTB(parts.controlMapPart());
}

} // namespace ProgramFixtures
