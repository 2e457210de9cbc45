/*
 * Builds effect chains, boxes and a three-algorithm catalogue as bytes, in the forms tests need:
 * raw blocks, packed payloads, catalogue files and stored images. The catalogue files and the
 * records put into a DumpInstrument both draw on kAlgorithms, so the two agree. The payload
 * functions pack what the block functions build, and the Hold functions put the payloads into the
 * instrument under their keys.
 */
#include "support/ChainFixture.h"

#include "model/FXChainClass.h"
#include "model/FX_Alg_Class.h"
#include "midi/MIDI_codec_Module.h"
#include "support/DumpInstrument.h"

#include <QDir>
#include <QFile>

namespace ChainFixture {

namespace {

// category has to be four characters, blanks included, since CatalogueFiles copies four bytes.
// count and offset are each written as a single byte, and offset is the number of words BoxBlock
// skips before the first value.
struct Algorithm {
    int id;
    const char* name;
    const char* category;
    int count;
    int offset;
};
// Ids index the catalogue's tables and are written as three digits in its parameter records, so
// they have to stay below 1000.
constexpr Algorithm kAlgorithms[] = {
    {7, "Plate Reverb", "Rvrb", 4, 0},
    {12, "Stereo Chorus", "Chor", 6, 2},
    {600, "EQ 3 Band", "EQ  ", 5, 1},
};

const Algorithm* find(int id) {
    for (const Algorithm& a : kAlgorithms)
        if (a.id == id)
            return &a;
    return nullptr;
}

// Appends a 16-bit word, high byte first, negatives in two's complement: -100 becomes 65436, the
// bytes FF 9C.
void word(QByteArray& out, int v) {
    const int w = v < 0 ? v + 65536 : v;
    out.append(char(w >> 8));
    out.append(char(w & 0xFF));
}

} // namespace

MemoryBlock ChainBlock(const std::vector<Box>& boxes) {
    MemoryBlock block(FXChainClass::kBlockSize);
    // The first two words of each ten-byte routing become 0xFFFF, the same mark SetRouting writes
    // for a negative box.
    for (int i = 0; i < FXChainClass::kRoutings; ++i)
        for (int k = 0; k < 4; ++k)
            block.setByte(FXChainClass::kRoutingBase + 10 * i + k, 0xFF);
    block.setByte(FXChainClass::kBoxCount, int(boxes.size()));
    // At most sixteen preset numbers are written, two bytes each: the fifth box's goes 8 bytes
    // past kBoxNumbers.
    for (size_t j = 0; j < boxes.size() && j < 16; ++j)
        block.setUInt16BE(FXChainClass::kBoxNumbers + 2 * int64_t(j), boxes[j].preset);
    return block;
}

QByteArray ChainPayload(const QByteArray& name, const std::vector<Box>& boxes) {
    // The name is cut or zero-filled to 20 bytes and stays outside the packing; only the block is
    // packed.
    QByteArray out = name.left(20);
    out.append(QByteArray(20 - out.size(), '\0'));
    return out + MIDI_codec_Module::Data_Pack(ChainBlock(boxes)).toByteArray();
}

MemoryBlock BoxBlock(const Box& box) {
    MemoryBlock block(64);
    block.setUInt16BE(2, box.algorithm);
    const Algorithm* a = find(box.algorithm);
    // An algorithm that is not in the table gets offset 0, so its values start at byte 6.
    const int offset = a ? a->offset : 0;
    for (size_t k = 0; k < box.values.size(); ++k) {
        // For algorithm 12, with offset 2, the first value goes to 6 + 2 * 2 = 10. A value that
        // would pass the end of the 64 bytes is dropped.
        const int at = 6 + 2 * (offset + int(k));
        if (at + 1 < block.size())
            block.setUInt16BE(at, box.values[k] < 0 ? box.values[k] + 65536 : box.values[k]);
    }
    return block;
}

QByteArray BoxPayload(const Box& box) {
    return MIDI_codec_Module::Data_Pack(BoxBlock(box)).toByteArray();
}

Files CatalogueFiles() {
    Files f;
    f.names = QByteArray(20 * 1501, ' ');
    f.categories = QByteArray(4 * 1501, ' ');
    f.counts = QByteArray(1501, '\0');
    f.offsets = QByteArray(2 * 1500, '\0');
    f.presetNames = QByteArray(20 * 1501, ' ');
    for (const Algorithm& a : kAlgorithms) {
        // Each replacement is as long as what it replaces, so the table keeps its size and the
        // other ids' slots do not move. The rest of the name's slot stays blank.
        f.names.replace(20 * a.id, int(qstrlen(a.name)), a.name);
        f.categories.replace(4 * a.id, 4, a.category);
        f.counts[a.id] = char(a.count);
        // Offsets are two bytes, high byte first; only the low one is set.
        f.offsets[2 * a.id + 1] = char(a.offset);
        const QByteArray digits = QByteArray::number(a.id).rightJustified(3, '0');
        QByteArray record = "<FXP" + digits;
        // Each parameter is a two-digit number and a 40-byte record. Algorithm 7, with four, gives
        // 7 + 4 * 42 + 7 = 182 bytes with its opening and closing tags.
        for (int k = 0; k < a.count; ++k)
            record += QByteArray::number(k).rightJustified(2, '0') + ParamRecord(a.id, k);
        f.parameters += record + ">FXP" + digits;
    }
    return f;
}

// Each call loads a new object, so a change to one catalogue does not reach the next.
std::shared_ptr<FX_Alg_Class> Catalogue() {
    const Files f = CatalogueFiles();
    auto c = std::make_shared<FX_Alg_Class>();
    c->Load(f.names, f.categories, f.counts, f.offsets, f.presetNames, f.parameters);
    return c;
}

void WriteCatalogue(const QString& folder) {
    const Files f = CatalogueFiles();
    QDir().mkpath(folder);
    const std::pair<const char*, const QByteArray*> files[] = {
        {"FXAlg_Names.bin", &f.names},           {"FXAlg_Categories.bin", &f.categories},
        {"FXAlg_ParamNum.bin", &f.counts},       {"FXAlg_ParOffset.bin", &f.offsets},
        {"FX_Preset_Names.bin", &f.presetNames}, {"FXAlg_ParametersDat.bin", &f.parameters},
    };
    for (const auto& [name, bytes] : files) {
        QFile file(folder + QLatin1Char('/') + QLatin1String(name));
        // A file that cannot be opened is skipped without a report.
        if (file.open(QIODevice::WriteOnly))
            file.write(*bytes);
    }
}

QByteArray InfoRecord(int algorithm) {
    const Algorithm* a = find(algorithm);
    if (!a)
        return {};
    // 28 bytes: the name in 20, count and offset as two-byte words with a zero high byte, then the
    // category in 4.
    QByteArray r = QByteArray(a->name).leftJustified(20, ' ');
    r += '\0';
    r += char(a->count);
    r += '\0';
    r += char(a->offset);
    return r + QByteArray(a->category);
}

QByteArray ParamRecord(int algorithm, int param) {
    if (!find(algorithm))
        return {};
    QByteArray entry = QByteArray("Par " + QByteArray::number(param)).leftJustified(20, ' ');
    // Parameter 1 gets -100 and 100, so that negative words occur; the others get 0 and 200.
    word(entry, param == 1 ? -100 : 0);
    word(entry, param == 1 ? 100 : 200);
    word(entry, 0);
    word(entry, 0);
    return entry + QByteArray(12, '\0');
}

void HoldCatalogue(DumpInstrument& synth) {
    const auto packed = [](const QByteArray& r) {
        return MIDI_codec_Module::Data_Pack(MemoryBlock::fromByteArray(r)).toByteArray();
    };
    for (const Algorithm& a : kAlgorithms) {
        synth.setPart(DumpInstrument::Key(a.id, 12, 0, 0, 0), packed(InfoRecord(a.id)));
        for (int k = 0; k < a.count; ++k)
            synth.setPart(DumpInstrument::Key(a.id, 12, 0, 1, k), packed(ParamRecord(a.id, k)));
    }
    // These two keys start with 1 and 2, which are not ids from kAlgorithms.
    synth.setPart(DumpInstrument::Key(1, 12, 0, 2, 0), packed(QByteArray("Big Plate").leftJustified(20, ' ')));
    synth.setPart(DumpInstrument::Key(2, 12, 0, 2, 0), packed(QByteArray("Wide Chorus").leftJustified(20, ' ')));
}

void Hold(DumpInstrument& synth, int channel, int chain, const QByteArray& name,
          const std::vector<Box>& boxes) {
    // The chain goes under 0 in the key's fourth place and its boxes under 16 and up, so the third
    // box is at 18.
    synth.setPart(DumpInstrument::Key(0, 13, channel, 0, chain), ChainPayload(name, boxes));
    for (size_t b = 0; b < boxes.size(); ++b)
        synth.setPart(DumpInstrument::Key(0, 13, channel, 16 + int(b), chain), BoxPayload(boxes[b]));
}

void SetRouting(MemoryBlock& block, const Routing& r) {
    // The row is not checked, so it has to be below kRoutings. A negative box empties the routing:
    // its parameter is ignored and both words become 0xFFFF.
    const int at = FXChainClass::kRoutingBase + 10 * r.row;
    block.setUInt16BE(at, r.box < 0 ? 0xFFFF : r.box);
    block.setUInt16BE(at + 2, r.box < 0 ? 0xFFFF : r.parameter);
    const auto word = [&](int off, int v) { block.setUInt16BE(at + off, v < 0 ? v + 65536 : v); };
    word(4, r.adjust);
    word(6, r.source);
    word(8, r.depth);
}

// Unlike ChainPayload, takes a finished block, so routings and other bytes can be set before it is
// packed.
QByteArray PayloadOf(const QByteArray& name, const MemoryBlock& block) {
    QByteArray out = name.left(20);
    out.append(QByteArray(20 - out.size(), '\0'));
    return out + MIDI_codec_Module::Data_Pack(block).toByteArray();
}

MemoryBlock InfoPage(const std::vector<InfoItem>& items) {
    QByteArray out;
    out.append(char(1));
    out.append(char(0));
    word(out, int(items.size()));
    // An item is four words and its text without a terminator, as the fourth word gives the
    // length: "Wet Amount" takes 8 + 10 = 18 bytes.
    for (const InfoItem& item : items) {
        word(out, 0);
        word(out, item.controller);
        word(out, 0xFFFF);
        word(out, int(item.text.size()));
        out += item.text;
    }
    return MemoryBlock::fromByteArray(out);
}

void HoldInfo(DumpInstrument& synth, int channel, int chain, const MemoryBlock& page) {
    synth.setPart(DumpInstrument::Key(0, 13, channel, 4, chain), MIDI_codec_Module::Data_Pack(page).toByteArray());
}

void HoldModulated(DumpInstrument& synth, int channel, int chain, const QByteArray& name,
                   const std::vector<Box>& boxes) {
    // Puts the boxes' payloads in place. The chain's own part is set again below under the same
    // key, this time with routings and controller bytes.
    Hold(synth, channel, chain, name, boxes);
    MemoryBlock block = ChainBlock(boxes);
    SetRouting(block, {0, 0, 1, 10, 1, 20});
    SetRouting(block, {1, 2, 0, 0, 4, 30});
    // LFO 1 at a slow rate, ASR 1 with its three times, function 1 multiplying wheel and foot.
    for (auto [offset, value] : {std::pair{4, 1}, {5, 20}, {6, 120}, {7, 1}, {8, 3}, {20, 1}, {21, 1}, {22, 40},
                                 {23, 100}, {25, 160}, {35, 2}, {36, 1}, {37, 4}})
        block.setByte(offset, value);
    synth.setPart(DumpInstrument::Key(0, 13, channel, 0, chain), PayloadOf(name, block));
    HoldInfo(synth, channel, chain, InfoPage({{1, "Wet Amount"}, {4, "Foot Swell"}}));
}

MemoryBlock StoredChainImage(const QByteArray& name, const std::vector<Box>& boxes) {
    MemoryBlock image = MemoryBlock::fromByteArray(name.left(20).leftJustified(20, '\0'));
    image.append(MemoryBlock{0x11, 0x22, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0});
    MemoryBlock block(350);
    block.setByte(0, 20);
    // Here all ten bytes of a routing are 255, where ChainBlock sets only four. The thirty rows
    // fill bytes 48 to 347, and the box count is in the last byte, 349.
    for (int i = 0; i < 30; ++i)
        for (int f = 0; f < 10; ++f)
            block.setByte(48 + 10 * i + f, 255);
    block.setByte(349, int(boxes.size()));
    image.append(block);
    for (const Box& b : boxes) {
        // A stored box is as long as its values need, 16 bytes for four, and they start at byte 8
        // whatever the algorithm's offset.
        MemoryBlock box(8 + 2 * int64_t(b.values.size()));
        box.setUInt16BE(0, b.preset);
        box.setUInt16BE(4, b.algorithm);
        box.setUInt16BE(6, int(b.values.size()));
        for (size_t w = 0; w < b.values.size(); ++w)
            box.setUInt16BE(8 + 2 * int64_t(w), b.values[w] < 0 ? b.values[w] + 65536 : b.values[w]);
        image.append(box);
    }
    image.append(MemoryBlock{0, 0, 0, 0});
    return image;
}

MemoryBlock StoredPresetImage(const QByteArray& name, int algorithm) {
    MemoryBlock image = MemoryBlock::fromByteArray(name.left(20).leftJustified(20, '\0'));
    MemoryBlock box(64);
    // The algorithm is at byte 2 of the box, as in BoxBlock, so at byte 22 of the image after the
    // name.
    box.setUInt16BE(2, algorithm);
    image.append(box);
    return image;
}

// Uses each algorithm twice, with as many values as its count in kAlgorithms. The presets 300 to
// 305 all differ, so boxes of the same algorithm can be told apart.
std::vector<Box> SixBoxes() {
    return {
        {7, 300, {120, -40, 64, 10}}, {600, 301, {100, 10, 20, 30, 40}}, {12, 302, {50, 0, 100, 20, 30, 40}},
        {7, 303, {10, 20, 30, 40}},   {12, 304, {1, 2, 3, 4, 5, 6}},     {600, 305, {5, 4, 3, 2, 1}},
    };
}

} // namespace ChainFixture
