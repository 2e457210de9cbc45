/*
 * Keeps a stored program as one byte image and works out from the image where its parts lie: name,
 * common block, organ block, layers, info pages, control map, arpeggiator and pads. The offsets
 * behind the layers form a chain, where one part's length gives the next part's place, so a broken
 * info block hides what follows it. IMPORT and EXPORT methods use the packed transfer form, SET
 * and GET the plain bytes. Sectioned records are rebuilt on a scratch program and taken over when
 * complete. Sending uses the transmit queue or a direct dump, and edit programs receive copies of
 * the parts.
 */
#include "model/ObjProgramClass.h"

#include "state/Declaration_Module.h"
#include "state/MacModule.h"
#include "platform/STCollection.h"
#include "midi/MIDI_codec_Module.h"
#include "midi/Model_Module.h"
#include "model/AlgFunctionCodes.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/NQ1ProgClass.h"
#include "model/NQ1_Program_Setup_Module.h"
#include "model/Program_Banks_Module.h"
#include "model/RecordText.h"
#include "model/StoredObjectLookup.h"
#include "platform/ErrorPolicy.h"
#include "platform/UserPrompt.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

namespace {

// A layer whose name field holds this text counts as unnamed: GET_Layer then shows its keymap's
// name, and DefaultImage writes it into the new layer.
constexpr const char* kNoOwnLayerName = "LayerNameHere0123456";

// 0, 0, then the length high byte first: the form the segments travel in.
MemoryBlock lengthHeader(int64_t length) {
    MemoryBlock h(4);
    // Two bytes carry lengths up to 65535; 300 becomes 1 and 44.
    h.setByte(2, static_cast<int>(length / 256));
    h.setByte(3, static_cast<int>(length % 256));
    return h;
}

MemoryBlock packWithHeader(const MemoryBlock& segment) {
    // The header counts the segment without itself: 12 bytes travel as 16 with a 12 in front.
    // takeSegment tests for exactly this.
    MemoryBlock all = lengthHeader(segment.size());
    all.append(segment);
    return MIDI_codec_Module::Data_Pack(all);
}

MemoryBlock unpack(const QByteArray& packed) {
    return MIDI_codec_Module::Data_Unpack(MemoryBlock::fromByteArray(packed));
}

using ByteSpan = std::span<const uint8_t>;

ByteSpan spanOf(const MemoryBlock& block) {
    // The span borrows the block's bytes, so it must not outlive the block or be kept across a
    // change of it.
    return {block.data(), size_t(block.size())};
}

int64_t spanLength(ByteSpan bytes) {
    return int64_t(bytes.size());
}

// The caller has checked that both bytes lie inside.
int word(ByteSpan bytes, int64_t offset) {
    // High byte first: 1 and 44 give 300.
    return bytes[size_t(offset)] << 8 | bytes[size_t(offset) + 1];
}

// Length of an info-page block at offset: 4 + the sum of 8 + L over its
// items; -1 when the block runs past the end.
int64_t infoLengthIn(ByteSpan bytes, int64_t offset) {
    // Two items with L of 3 and 0 measure 4 + 11 + 8 = 23. A negative offset is refused here too,
    // so a failed offset can be passed in.
    if (offset < 0 || offset + 4 > spanLength(bytes))
        return -1;
    const int count = word(bytes, offset + 2);
    int64_t p = offset + 4;
    for (int i = 0; i < count; ++i) {
        // The fixed 8 bytes must lie inside before the length word at p + 6 is read. The L bytes
        // behind them are covered by the next pass, or for the last item by the check after the
        // loop.
        if (p + 8 > spanLength(bytes))
            return -1;
        p += 8 + word(bytes, p + 6);
    }
    if (p > spanLength(bytes))
        return -1;
    return p - offset;
}

int64_t vpsLengthIn(ByteSpan bytes, int64_t offset) {
    if (offset < 0 || offset + 4 > spanLength(bytes))
        return -1;
    // Four bytes of head and four for each entry: a count of 3 gives 16. An offset of -1 from a
    // failed step before gives -1 again.
    const int64_t length = 4 + 4 * int64_t(word(bytes, offset + 2));
    return offset + length <= spanLength(bytes) ? length : -1;
}

// This and vpsBlockLength share one signature so that takeSegment can be given either as its
// measure.
int64_t infoBlockLength(const MemoryBlock& block, int64_t offset) {
    return infoLengthIn(spanOf(block), offset);
}

int64_t vpsBlockLength(const MemoryBlock& block, int64_t offset) {
    return vpsLengthIn(spanOf(block), offset);
}

// A segment as it arrives in a record or a dump: with or without the 4-byte
// length header that the sending form puts in front. The header is dropped
// when it is there and tells the truth, so a segment exported and imported
// again comes back exactly; anything that does not parse is refused.
std::optional<MemoryBlock> takeSegment(const MemoryBlock& unpacked,
                                       int64_t (*lengthOf)(const MemoryBlock&, int64_t)) {
    const int64_t n = unpacked.size();
    // The header is believed when four things agree: two zero bytes, a length word equal to the
    // rest, at least 8 bytes, and a segment that measures exactly that rest. A block of 20 bytes
    // passes with a 16 in its header and a 16-byte segment behind it.
    if (n >= 8 && unpacked.byteAt(0) == 0 && unpacked.byteAt(1) == 0 && unpacked.uint16BE(2) == n - 4 &&
        lengthOf(unpacked, 4) == n - 4)
        return unpacked.mid(4, n - 4);
    const int64_t length = lengthOf(unpacked, 0);
    if (length < 0)
        return std::nullopt;
    // Without a header the segment starts at byte 0, and bytes behind its measured end are
    // dropped.
    return unpacked.mid(0, length);
}

// The record's layers 0 .. count - 1, back to back, with the separator byte
// behind them below 32 layers; nothing when a layer is missing or short.
std::optional<MemoryBlock> layerSections(const QByteArray& record, int count, const char* operation) {
    MemoryBlock layers;
    for (int i = 0; i < count; ++i) {
        const MemoryBlock layer = unpack(RecordText::Between(record, "Layer*Dat>" + RecordText::Digits(i, 3),
                                                             "<Layer*Dat" + RecordText::Digits(i, 3)));
        // One missing layer drops the whole set, since the layers behind it would otherwise move
        // to wrong numbers.
        if (layer.size() < ObjProgramClass::kLayerLen) {
            Platform::LogError(operation, "layer missing from program record; ignored");
            return std::nullopt;
        }
        layers.append(layer.mid(0, ObjProgramClass::kLayerLen));
    }
    // OF_Info expects this byte below 32 layers; without it the info pages would be looked for one
    // byte too far on.
    if (count < ObjProgramClass::kMaxLayers)
        layers.append(uint8_t(0));
    return layers;
}

// The record's info pages and control map, where it has them.
void takeRecordTables(ObjProgramClass& work, const QByteArray& record) {
    // The results are not looked at: a malformed table is refused by the import, and work keeps
    // the table it already had, so the rest of the record still counts.
    const QByteArray info = RecordText::Between(record, "<InfoPages", "InfoPages>");
    if (!info.isEmpty())
        work.IMPORT_Info(MemoryBlock::fromByteArray(info));
    const QByteArray map = RecordText::Between(record, "<VirParTab", "VirParTab>");
    if (!map.isEmpty())
        work.IMPORT_VirPar(MemoryBlock::fromByteArray(map));
}

// 127 stays 127, 128 becomes -128 and 255 becomes -1.
int signedByte(int b) {
    return b >= 128 ? b - 256 : b;
}

// --- common parameters by number

enum class Enc { Plain, Signed, NoneAble, Word16, Bit, InvBit, Switch2, Split55, Low7, Bit177 };

// Maps a run of parameter numbers to consecutive image bytes and names their encoding. The bit
// field counts for the Bit, InvBit and Bit177 encodings.
struct CommonPar {
    int first;
    int last;
    int offset; // of the first number; a range runs on byte by byte
    Enc enc;
    int bit;
};

// Several numbers may share a byte, so their encodings must leave each other's bits alone: 83, 176
// and 177 lie in byte 108, and 100 and 102 to 105 in byte 61. Both 35 and 765 reach byte 60, the
// layer count. Rows running from 0 to -1 match no number.
constexpr std::array<CommonPar, 35> kCommonPars = {{
    {5, 5, 30, Enc::Plain, 0},       {6, 6, 31, Enc::Plain, 0},       {8, 8, 32, Enc::Word16, 0},
    {35, 35, 60, Enc::Plain, 0},     {37, 37, 62, Enc::Signed, 0},    {38, 38, 63, Enc::Plain, 0},
    {40, 51, 65, Enc::NoneAble, 0},  {52, 52, 77, Enc::Switch2, 0},   {53, 53, 78, Enc::Signed, 0},
    {55, 55, 79, Enc::Split55, 0},   {57, 57, 82, Enc::Plain, 0},     {58, 58, 83, Enc::Signed, 0},
    {61, 79, 86, Enc::Plain, 0},     {83, 83, 108, Enc::Bit, 0},      {84, 84, 109, Enc::Word16, 0},
    {86, 87, 111, Enc::Low7, 0},     {90, 91, 115, Enc::Plain, 0},    {95, 95, 120, Enc::Bit, 0},
    {96, 96, 121, Enc::Word16, 0},   {100, 100, 61, Enc::Bit, 2},     {102, 102, 61, Enc::Bit, 0},
    {103, 103, 61, Enc::InvBit, 4},  {104, 104, 61, Enc::Bit, 1},     {105, 105, 61, Enc::InvBit, 3},
    {107, 107, 132, Enc::Bit, 0},    {108, 108, 133, Enc::Word16, 0}, {176, 176, 108, Enc::Bit, 1},
    {177, 177, 108, Enc::Bit177, 2}, {186, 186, 111, Enc::Bit, 7},    {187, 187, 112, Enc::Bit, 7},
    {765, 765, 60, Enc::Plain, 0},   {0, -1, 0, Enc::Plain, 0},       {0, -1, 0, Enc::Plain, 0},
    {0, -1, 0, Enc::Plain, 0},       {0, -1, 0, Enc::Plain, 0},
}};

// The first matching row wins. Number 43 falls in the row 40 to 51 that starts at byte 65, so it
// lies at 65 + 3 = 68.
std::optional<std::pair<CommonPar, int>> findCommon(int n) {
    for (const CommonPar& p : kCommonPars)
        if (n >= p.first && n <= p.last)
            return std::make_pair(p, p.offset + (n - p.first));
    return std::nullopt;
}

// Organ parameters that PAR_SET_RQ8 stores as signed bytes, -1 as 255.
bool isSignedOrganPar(int n) {
    return (n >= 14 && n <= 22) || n == 24 || n == 25 || (n >= 28 && n <= 37) || (n >= 60 && n <= 65) ||
           n == 85;
}

} // namespace

// ------------------------------------------------------------------ basics

void ObjProgramClass::Constructor() {
    DATA = MemoryBlock();
}

// The gate in front of reads and writes that need a whole range. An offset of -1, the mark of a
// segment that could not be found, is refused with a log line like a range past the end.
bool ObjProgramClass::holds(int64_t offset, int64_t length, const char* operation) const {
    if (offset >= 0 && length >= 0 && offset + length <= DATA.size())
        return true;
    Platform::LogError(operation, "stored program image too short; operation refused");
    return false;
}

// The quiet counterpart of holds(): a position outside the image reads as 0 and leaves no log
// line.
int ObjProgramClass::byteOr0(int64_t offset) const {
    return offset >= 0 && offset < DATA.size() ? DATA.byteAt(offset) : 0;
}

void ObjProgramClass::setWord(int64_t offset, int v) {
    const int hi = (v / 256) & 0xFF; // the low byte is worked out from the high byte as stored
    DATA.setByte(offset, hi);
    // 300 is stored as 1 and 300 - 256 = 44.
    DATA.setByte(offset + 1, v - 256 * hi);
}

int ObjProgramClass::FUN_Layer_Count() const {
    // The place of the info pages and of what follows hangs on this byte. An image too short to
    // have it counts as having no layers.
    return DATA.size() > 60 ? DATA.byteAt(60) : 0;
}

int64_t ObjProgramClass::OF_Info() const {
    const int count = FUN_Layer_Count();
    // With 5 layers the info pages start one byte behind OF_Layer(5), past the separator; a full
    // program of 32 has no separator to skip.
    return count == kMaxLayers ? OF_Layer(kMaxLayers) : OF_Layer(count) + 1;
}

void ObjProgramClass::ReName(const QByteArray& name) {
    if (!holds(0, kNameLen, "ObjProgramClass::ReName"))
        return;
    // Zeros fill the rest of the field so that no tail of a longer old name remains; a name beyond
    // the field's length is cut.
    for (int i = 0; i < kNameLen; ++i)
        DATA.setByte(i, i < name.size() ? static_cast<uint8_t>(name[i]) : 0);
}

int ObjProgramClass::CatM() const {
    return OK() ? byteOr0(30) : 0;
}

int ObjProgramClass::CatS() const {
    return OK() ? byteOr0(31) : 0;
}

void ObjProgramClass::ReCatM(int v) {
    if (OK() && holds(30, 1, "ObjProgramClass::ReCatM"))
        DATA.setByte(30, v);
}

void ObjProgramClass::ReCatS(int v) {
    if (OK() && holds(31, 1, "ObjProgramClass::ReCatS"))
        DATA.setByte(31, v);
}

bool ObjProgramClass::RQ8on() const {
    // The first byte of the organ block decides: with 120 the program is handled as an organ,
    // which sends and shows one layer and the organ block.
    return DATA.size() > kRQ8Off && DATA.byteAt(kRQ8Off) == 120;
}

MemoryBlock ObjProgramClass::GET_RQ8() const {
    if (!OK() || !holds(kRQ8Off, kRQ8Len, "ObjProgramClass::GET_RQ8"))
        return Empty();
    return DATA.mid(kRQ8Off, kRQ8Len);
}

int64_t ObjProgramClass::infoLength(int64_t offset, const char* operation) const {
    const int64_t length = infoBlockLength(DATA, offset);
    if (length < 0)
        Platform::LogError(operation, "info pages run past the end of the stored program");
    // A failure stays -1, so that callers can tell it from an info block without items, which
    // measures 4.
    return length;
}

int64_t ObjProgramClass::Len_Info() const {
    // For callers that just add lengths: a block that cannot be measured counts as 0.
    return std::max<int64_t>(0, infoLength(OF_Info(), "ObjProgramClass::Len_Info"));
}

MemoryBlock ObjProgramClass::GET_Info() const {
    if (!OK())
        return Empty();
    const int64_t off = OF_Info();
    const int64_t length = infoLength(off, "ObjProgramClass::GET_Info");
    return length < 0 ? Empty() : DATA.mid(off, length);
}

// Gives a copy of layer n for showing and editing. A missing name is filled in there and not in
// the stored image; EXPORT_Layer takes the stored bytes without this step.
MemoryBlock ObjProgramClass::GET_Layer(int64_t n) const {
    if (!OK() || n < 0)
        return Empty();
    const int64_t off = OF_Layer(n);
    if (off >= DATA.size())
        return Empty();
    // A layer cut off by the image's end comes back as far as it goes, so callers that need it
    // whole must check the size.
    MemoryBlock layer = DATA.mid(off, std::min(kLayerLen, DATA.size() - off));
    // The name field is bytes 290 to 309, so a shorter layer has no complete one to test or fill.
    if (layer.size() < 310)
        return layer;
    const QByteArray name(reinterpret_cast<const char*>(layer.data()) + 290, 20);
    if (name == kNoOwnLayerName || name == QByteArray(20, ' ')) {
        // Layers without a name of their own show their keymap's name.
        const int keymap = layer.uint16BE(142);
        // An unknown keymap leaves the placeholder or the blanks as they are.
        if (const std::optional<QByteArray> keymapName = StoredObjectLookup::KeyMapName(keymap)) {
            QByteArray field = *keymapName;
            MacModule::NameStrN(field, 20);
            for (int i = 0; i < 20; ++i)
                layer.setByte(290 + i, static_cast<uint8_t>(field[i]));
        }
    }
    return layer;
}

QByteArray ObjProgramClass::Name_Layer(int64_t n) const {
    const MemoryBlock layer = GET_Layer(n);
    if (layer.size() < 310) {
        Platform::LogError("ObjProgramClass::Name_Layer", "no such layer in the stored program");
        return {};
    }
    QByteArray field(reinterpret_cast<const char*>(layer.data()) + 290, 20);
    const qsizetype k = field.indexOf('\0');
    // "Piano" followed by zeros gives "Piano". A field without a zero comes back with its full 20
    // bytes, and so does one that begins with a zero.
    return k == 0 || k < 0 ? field : field.left(k);
}

void ObjProgramClass::ReName_Layer(int64_t n, const QByteArray& name) {
    // Behind the last layer lie the info records: a layer not held is refused.
    if (!OK() || n < 0 || n >= FUN_Layer_Count()) {
        Platform::LogError("ObjProgramClass::ReName_Layer", "no such layer in the stored program; refused");
        return;
    }
    if (!holds(OF_Layer(n) + 290, 20, "ObjProgramClass::ReName_Layer"))
        return;
    for (int i = 0; i < 20; ++i)
        DATA.setByte(OF_Layer(n) + 290 + i, i < name.size() ? static_cast<uint8_t>(name[i]) : 0);
}

int ObjProgramClass::CatM_Layer(int64_t n) const {
    return n < 0 ? 0 : byteOr0(OF_Layer(n) + 16);
}

int ObjProgramClass::FUN_FX_Layer_ID(int64_t n) const {
    // Tests the second byte of the word, so that a word half inside the image reads as 0.
    if (n < 0 || OF_Layer(n) + 277 >= DATA.size())
        return 0;
    return DATA.uint16BE(OF_Layer(n) + 276);
}

bool ObjProgramClass::FUN_FX_Layer_ON(int64_t n) const {
    return FUN_FX_Layer_Type(n) == 1;
}

int ObjProgramClass::FUN_Alg_Layer_ID(int64_t n) const {
    if (n < 0 || OF_Layer(n) + 160 >= DATA.size())
        return 0;
    // The id's two bytes are not neighbours: 4 at 158 and 10 at 160 give 1034. Byte 159 between
    // them belongs to another parameter.
    return DATA.byteAt(OF_Layer(n) + 158) * 256 + DATA.byteAt(OF_Layer(n) + 160);
}

int ObjProgramClass::FUN_FX_Layer_Type(int64_t n) const {
    // propertyReport reads the values as 0 for the program's effect, 1 for a chain of the layer's
    // own and 2 for the effect of another layer, named by byte 281.
    return n < 0 ? 0 : byteOr0(OF_Layer(n) + 280);
}

int ObjProgramClass::FUN_FX_Layer_Route(int64_t n) const {
    return n < 0 ? 0 : byteOr0(OF_Layer(n) + 281);
}

bool ObjProgramClass::is_FM(int64_t n) const {
    return n >= 0 && (byteOr0(OF_Layer(n) + 17) & 32) != 0;
}

// Builds the smallest complete program: one unnamed layer and empty tables. The parts have to be
// appended in the order in which the offset methods walk them.
MemoryBlock ObjProgramClass::DefaultImage() {
    MemoryBlock image(kLayersOff);
    const QByteArray stamp("NQ1");
    for (int i = 0; i < 3; ++i) {
        // Fills bytes 20 to 29 with the same ten values that Stamp_Version writes.
        image.setByte(20 + i, stamp[i]);
        image.setByte(25 + i, stamp[i]);
    }
    image.setByte(23, 4);
    image.setByte(24, 5);
    image.setByte(28, 3);
    image.setByte(29, 3);
    image.setByte(60, 1); // one layer
    MemoryBlock layer(kLayerLen);
    for (int i = 0; i < 20; ++i)
        layer.setByte(290 + i, kNoOwnLayerName[i]);
    image.append(layer);
    image.append(uint8_t(0)); // separator behind the last layer
    MemoryBlock info(4);      // info pages: version 1.2, no items
    info.setByte(0, 1);
    info.setByte(1, 2);
    image.append(info);
    image.append(MemoryBlock(4)); // control map without entries
    // With byte 41 at 0 the arpeggiator has its fixed length and no step entries behind it, so the
    // pads follow directly.
    image.append(MemoryBlock(kArpFixedLen));
    image.append(MemoryBlock(kPadLen));
    return image;
}

void ObjProgramClass::NEW_Program() {
    std::optional<MemoryBlock> templ = StoredObjectLookup::ProgramImage(kTemplateProgram);
    // A template is used if it reaches to the end of its first layer; a shorter one counts as
    // none.
    if (!templ || templ->size() < kLayersOff + kLayerLen) {
        // Without a template in the store a new program still has to come out whole.
        templ = DefaultImage();
    }
    CopyFrom(*templ);
    // Comes after the copy, which brought the template's own name along.
    ReName(QByteArray("INITIAL"));
}

// ------------------------------------------------------------------ exchange forms

MemoryBlock ObjProgramClass::EXPORT_Common() const {
    if (!OK() || !holds(0, kCommonOff + kCommonLen, "ObjProgramClass::EXPORT_Common"))
        return Empty();
    // The name stays readable in front and the packed common block follows; IMPORT_Common splits
    // the block at the same place.
    MemoryBlock out = DATA.mid(0, kNameLen);
    out.append(MIDI_codec_Module::Data_Pack(DATA.mid(kCommonOff, kCommonLen)));
    return out;
}

// Overwrites name and common block of a program that already has data. The layer count in byte 60
// comes in with the block while the layers stay as they are, so a caller that brings another count
// must supply matching layers.
bool ObjProgramClass::IMPORT_Common(const MemoryBlock& block) {
    if (!OK())
        return false;
    if (!holds(0, kCommonOff + kCommonLen, "ObjProgramClass::IMPORT_Common"))
        return false;
    if (block.size() < kNameLen) {
        Platform::LogError("ObjProgramClass::IMPORT_Common", "common block too short; refused");
        return false;
    }
    const MemoryBlock common = MIDI_codec_Module::Data_Unpack(block.mid(kNameLen, block.size() - kNameLen));
    // Tested on the unpacked bytes, before the image is touched, so a refused block leaves the
    // program whole.
    if (common.size() < kCommonLen) {
        Platform::LogError("ObjProgramClass::IMPORT_Common", "common block too short; refused");
        return false;
    }
    DATA.copyFrom(common, 0, kCommonOff, kCommonLen);
    ReName(block.mid(0, kNameLen).toByteArray());
    // Follows the copy so that the stamp in bytes 20 to 29 stands whatever version the block
    // brought.
    Stamp_Version();
    return true;
}

MemoryBlock ObjProgramClass::EXPORT_Layer(int64_t n) const {
    if (!OK() || n < 0 || !holds(OF_Layer(n), kLayerLen, "ObjProgramClass::EXPORT_Layer"))
        return Empty();
    // Packs the stored bytes themselves, so a placeholder name goes out unchanged.
    return MIDI_codec_Module::Data_Pack(DATA.mid(OF_Layer(n), kLayerLen));
}

bool ObjProgramClass::IMPORT_Layer(int64_t n, const MemoryBlock& block) {
    if (!OK())
        return false;
    // A layer beyond the count would land on the info pages behind the layers.
    if (n < 0 || n >= FUN_Layer_Count() || !holds(OF_Layer(n), kLayerLen, "ObjProgramClass::IMPORT_Layer")) {
        Platform::LogError("ObjProgramClass::IMPORT_Layer", "no such layer in the stored program; refused");
        return false;
    }
    const MemoryBlock layer = MIDI_codec_Module::Data_Unpack(block);
    // A longer block is accepted, but just the first kLayerLen bytes are copied, which keeps the
    // next layer untouched.
    if (layer.size() < kLayerLen) {
        Platform::LogError("ObjProgramClass::IMPORT_Layer", "layer block too short; refused");
        return false;
    }
    DATA.copyFrom(layer, 0, OF_Layer(n), kLayerLen);
    Stamp_Version_Layer(n);
    return true;
}

MemoryBlock ObjProgramClass::EXPORT_RQ8() const {
    if (!OK() || !holds(kRQ8Off, kRQ8Len, "ObjProgramClass::EXPORT_RQ8"))
        return Empty();
    return MIDI_codec_Module::Data_Pack(DATA.mid(kRQ8Off, kRQ8Len));
}

bool ObjProgramClass::IMPORT_RQ8(const MemoryBlock& block) {
    if (!OK() || !holds(kRQ8Off, kRQ8Len, "ObjProgramClass::IMPORT_RQ8"))
        return false;
    const MemoryBlock organ = MIDI_codec_Module::Data_Unpack(block);
    if (organ.size() < kRQ8Len) {
        Platform::LogError("ObjProgramClass::IMPORT_RQ8", "organ block too short; refused");
        return false;
    }
    // Brings the byte that RQ8on() tests, so an import can turn the program into an organ or back.
    DATA.copyFrom(organ, 0, kRQ8Off, kRQ8Len);
    Stamp_Version_RQ8();
    return true;
}

MemoryBlock ObjProgramClass::PACK_Info_Data() const {
    if (!OK())
        return Empty();
    const int64_t off = OF_Info();
    const int64_t length = infoLength(off, "ObjProgramClass::PACK_Info_Data");
    return length < 0 ? Empty() : packWithHeader(DATA.mid(off, length));
}

// Swaps a segment for one of any length and moves what lies behind it: 4 bytes in place of 23
// bring the following parts 19 bytes forward. No offsets need correcting, as they are worked out
// from the image when asked for. The caller must have made sure that the old range lies inside the
// image.
void ObjProgramClass::replaceSegment(int64_t offset, int64_t oldLength, const MemoryBlock& bytes) {
    MemoryBlock image = DATA.mid(0, offset);
    image.append(bytes);
    image.append(DATA.mid(offset + oldLength, DATA.size() - offset - oldLength));
    DATA = image;
}

bool ObjProgramClass::IMPORT_Info(const MemoryBlock& block) {
    const int64_t off = OF_Info();
    if (!OK() || DATA.size() < off)
        return false;
    // The old block has to be measurable, or there would be no telling where the control map
    // behind it begins.
    const int64_t old = infoLength(off, "ObjProgramClass::IMPORT_Info");
    if (old < 0)
        return false;
    const std::optional<MemoryBlock> info =
        takeSegment(MIDI_codec_Module::Data_Unpack(block), infoBlockLength);
    if (!info) {
        Platform::LogError("ObjProgramClass::IMPORT_Info", "malformed info pages; refused");
        return false;
    }
    replaceSegment(off, old, *info);
    // The new pages may carry another version in their first two bytes; this sets it to 1.2.
    Stamp_Version_Info();
    return true;
}

void ObjProgramClass::Stamp_Version() {
    if (!holds(0, 30, "ObjProgramClass::Stamp_Version"))
        return;
    static constexpr std::array<uint8_t, 10> kStamp = {'N', 'Q', '1', 4, 5, 'N', 'Q', '1', 3, 3};
    for (int i = 0; i < 10; ++i)
        DATA.setByte(20 + i, kStamp[i]);
}

// ------------------------------------------------------------------ records

QByteArray ObjProgramClass::Format_PRG(int id) const {
    const QByteArray number = RecordText::Digits(id, 4);
    // The raw image stands between the inner tags, and the four-digit number opens and closes the
    // record.
    return "Prog*Dat*>" + number + "Prog_Dat*>" + DATA.toByteArray() + "<Prog_Dat*" + "<Prog*Dat*" + number;
}

// Takes a program from either record form. False is returned for a record that has the image tag
// but no usable image. A record that is too short, or whose sections are refused, gives true and
// leaves DATA as it was, so a caller who must know whether a program arrived has to look at DATA,
// as Convert does.
bool ObjProgramClass::U_Format_PRG(const QByteArray& record) {
    if (record.size() < RecordText::kShortestRecord)
        return true;
    if (record.contains("Prog_Dat*>")) {
        // ImageLength is passed along as the measure of the image's own length, since the raw
        // bytes between the tags may hold anything.
        const QByteArray image = RecordText::Framed(record, "Prog_Dat*>", "<Prog_Dat*", ImageLength);
        if (image.isEmpty()) {
            Platform::LogError("ObjProgramClass::U_Format_PRG", "program record without its image; ignored");
            return false;
        }
        if (RecordText::TooShortForRecord(image, "Prog_Dat*>", "<Prog_Dat*")) {
            Platform::LogError("ObjProgramClass::U_Format_PRG", "program record with a damaged image; ignored");
            return false;
        }
        DATA = MemoryBlock::fromByteArray(image);
        return true;
    }

    // The sectioned form the edit program writes: rebuilt on a scratch copy
    // of the template so that a damaged record leaves this program alone.
    const QByteArray common = RecordText::Between(record, "Prog*Comm>", "<Prog*Comm");
    if (common.size() < 100)
        return true;
    ObjProgramClass work;
    work.NEW_Program();
    // The template's info pages, control map, arpeggiator and pads are set aside before the cut
    // below, because the record's layers have to go in front of them.
    const int64_t tailOff = work.OF_Info();
    const MemoryBlock tail = work.DATA.mid(tailOff, work.DATA.size() - tailOff);
    // Leaves the name, common block and organ block of the template, the part that the two imports
    // below overwrite.
    work.DATA.resize(kLayersOff);
    if (!work.IMPORT_Common(MemoryBlock::fromByteArray(common)))
        return true;
    const QByteArray organ = RecordText::Between(record, "RQ8**Data>000", "<RQ8**Data000");
    // Must follow the common block, whose last byte is also the organ block's first. Without an
    // organ section the rest of the template's organ block stays.
    if (!organ.isEmpty() && !work.IMPORT_RQ8(MemoryBlock::fromByteArray(organ)))
        return true;
    // IMPORT_Common has just brought in the record's own layer count.
    const int count = work.FUN_Layer_Count();
    if (count < 1 || count > kMaxLayers) {
        Platform::LogError("ObjProgramClass::U_Format_PRG", "layer count out of range; record ignored");
        return true;
    }
    const std::optional<MemoryBlock> layers = layerSections(record, count, "ObjProgramClass::U_Format_PRG");
    if (!layers)
        return true;
    work.DATA.append(*layers);
    // layerSections has added the separator where one is due, so the tail begins exactly at
    // OF_Info().
    work.DATA.append(tail);
    takeRecordTables(work, record);
    // The one place in this branch where DATA changes; the returns above drop the scratch program.
    DATA = work.DATA;
    return true;
}

// Takes the sectioned form alone and puts the image together piece by piece from the start,
// without the template that U_Format_PRG cuts open. A record it cannot use leaves the program
// unchanged.
void ObjProgramClass::U_Format_PRG_Old(const QByteArray& record) {
    if (record.size() < RecordText::kShortestRecord || record.contains("Prog_Dat*>"))
        return;
    const QByteArray s = RecordText::Between(record, "Prog*Comm>", "<Prog*Comm");
    if (s.size() < 100)
        return;
    // The first 20 characters are the plain name; what follows is packed.
    const MemoryBlock common = unpack(s.mid(kNameLen));
    if (common.size() < kCommonLen) {
        Platform::LogError("ObjProgramClass::U_Format_PRG_Old", "common block too short; record ignored");
        return;
    }
    MemoryBlock organ;
    const QByteArray t = RecordText::Between(record, "RQ8**Data>000", "<RQ8**Data000");
    if (t.isEmpty()) {
        // A record without an organ section borrows the organ block of stored program 1, or that
        // of the default image when program 1 is missing or too short.
        std::optional<MemoryBlock> first = StoredObjectLookup::ProgramImage(1);
        if (!first || first->size() < kRQ8Off + kRQ8Len)
            first = DefaultImage();
        organ = first->mid(kRQ8Off, kRQ8Len);
    } else {
        organ = unpack(t);
        if (organ.size() < kRQ8Len) {
            Platform::LogError("ObjProgramClass::U_Format_PRG_Old", "organ block too short; record ignored");
            return;
        }
    }
    // The common block starts at image byte 25, behind the name and five stamp bytes, so its byte
    // 35 is image byte 60, the layer count.
    const int count = common.byteAt(35);
    if (count < 1 || count > kMaxLayers) {
        Platform::LogError("ObjProgramClass::U_Format_PRG_Old", "layer count out of range; record ignored");
        return;
    }
    MemoryBlock image = MemoryBlock::fromByteArray(s.left(kNameLen));
    image.append(MemoryBlock{'N', 'Q', '1', 4, 5});
    image.append(common.mid(0, kCommonLen - 1)); // its last byte is the organ block's first
    image.append(organ.mid(0, kRQ8Len));
    const std::optional<MemoryBlock> layers =
        layerSections(record, count, "ObjProgramClass::U_Format_PRG_Old");
    if (!layers)
        return;
    image.append(*layers);
    // Complete the stored layout behind the layers from the defaults, then
    // take the record's own tables.
    const MemoryBlock defaults = DefaultImage();
    // The default image has one layer, so its info pages start one separator byte behind
    // OF_Layer(1), whatever the record's own count is.
    const int64_t defaultsInfo = OF_Layer(1) + 1;
    image.append(defaults.mid(defaultsInfo, defaults.size() - defaultsInfo));
    ObjProgramClass work;
    work.DATA = image;
    takeRecordTables(work, record);
    DATA = work.DATA;
}

// Lists the effect chains this program refers to: insert, the two auxiliaries, then the layers in
// order. Repeated ids stay in the list, and a layer's id is taken whatever its effect type says.
std::vector<int> ObjProgramClass::Get_ObjDep_PrgFX() const {
    std::vector<int> out;
    auto take = [&out](int id) {
        // An id of 0 stands for no chain, as propertyReport shows it, and drops out here with ids
        // above 8191.
        if (id >= 1 && id <= 8191)
            out.push_back(id);
    };
    take(PAR_GET_Common(84));
    take(PAR_GET_Common(96));
    take(PAR_GET_Common(108));
    for (int i = 0; i < FUN_Layer_Count(); ++i)
        take(FUN_FX_Layer_ID(i));
    return out;
}

std::vector<int> ObjProgramClass::Get_ObjDep_PrgAlg() const {
    std::vector<int> out;
    for (int i = 0; i < FUN_Layer_Count(); ++i)
        if (FUN_Alg_Layer_ID(i) > 1024)
            out.push_back(FUN_Alg_Layer_ID(i));
    return out;
}

// Turns an edit program into a stored one by writing its record and reading that back.
bool ObjProgramClass::Convert(NQ1ProgClass& program) {
    ObjProgramClass work;
    work.U_Format_PRG(program.Format_PRG(0));
    // Success is read from the image, because U_Format_PRG also returns true for a sectioned
    // record it did not take.
    if (!work.OK())
        return false;
    DATA = work.DATA;
    return true;
}

// Measures an image that is still part of a longer run of bytes, by the same steps as OF_Info,
// OF_VPS, OF_ARP and Len_ARP. A change to the layout has to be made in both places. Bytes behind
// the measured end are allowed; -1 means that the image is cut short or its counts do not fit.
int64_t ObjProgramClass::ImageLength(std::span<const uint8_t> bytes) {
    if (spanLength(bytes) <= 60)
        return -1;
    const int count = bytes[60];
    const int64_t info = count == kMaxLayers ? OF_Layer(kMaxLayers) : OF_Layer(count) + 1;
    const int64_t infoLength = infoLengthIn(bytes, info);
    const int64_t vps = info + infoLength;
    // A failed info length leaves vps without meaning, so the map is not measured then; the one
    // test of vpsLength below catches both failures.
    const int64_t vpsLength = infoLength < 0 ? -1 : vpsLengthIn(bytes, vps);
    const int64_t arp = vps + vpsLength;
    if (vpsLength < 0 || arp + kArpFixedLen > spanLength(bytes))
        return -1;
    // Type 1 carries 4 bytes for each step counted in byte 51: 16 steps add 64 bytes to the fixed
    // part.
    const int64_t arpLength =
        bytes[size_t(arp + 41)] == 1 ? kArpFixedLen + 4 * bytes[size_t(arp + 51)] : kArpFixedLen;
    const int64_t end = arp + arpLength + kPadLen;
    return end <= spanLength(bytes) ? end : -1;
}

QByteArray ObjProgramClass::Format_LIB(int n) const {
    const QByteArray number = RecordText::Digits(n, 5);
    return "<NQ1Pr_Lib" + number + DATA.toByteArray() + "NQ1Pr_Lib>" + number;
}

// ------------------------------------------------------------------ sections and copies

MemoryBlock ObjProgramClass::GET_Common() const {
    if (!OK() || !holds(kCommonOff, kCommonLen, "ObjProgramClass::GET_Common"))
        return Empty();
    return DATA.mid(kCommonOff, kCommonLen);
}

// The counterpart of IMPORT_Common for plain bytes, with the name handed over apart from the
// block.
void ObjProgramClass::SET_Common(const QByteArray& name, const MemoryBlock& block) {
    if (!OK())
        return;
    if (!holds(kCommonOff, kCommonLen, "ObjProgramClass::SET_Common") || block.size() < kCommonLen) {
        Platform::LogError("ObjProgramClass::SET_Common", "common block too short; refused");
        return;
    }
    ReName(name);
    DATA.copyFrom(block, 0, kCommonOff, kCommonLen);
    Stamp_Version();
}

void ObjProgramClass::SET_RQ8(const MemoryBlock& block) {
    if (!OK())
        return;
    if (!holds(kRQ8Off, kRQ8Len, "ObjProgramClass::SET_RQ8") || block.size() < kRQ8Len) {
        Platform::LogError("ObjProgramClass::SET_RQ8", "organ block too short; refused");
        return;
    }
    DATA.copyFrom(block, 0, kRQ8Off, kRQ8Len);
    Stamp_Version_RQ8();
}

// The plain-byte form of IMPORT_Layer, with the same limits: layer n must exist, and the block
// must be at least a layer long.
void ObjProgramClass::SET_Layer(int64_t n, const MemoryBlock& block) {
    if (!OK())
        return;
    if (n < 0 || n >= FUN_Layer_Count() || !holds(OF_Layer(n), kLayerLen, "ObjProgramClass::SET_Layer") ||
        block.size() < kLayerLen) {
        Platform::LogError("ObjProgramClass::SET_Layer", "no such layer or block too short; refused");
        return;
    }
    DATA.copyFrom(block, 0, OF_Layer(n), kLayerLen);
    Stamp_Version_Layer(n);
}

void ObjProgramClass::SET_Info(const MemoryBlock& block) {
    const int64_t a = OF_Info();
    if (!OK() || DATA.size() < a)
        return;
    const int64_t d = infoLength(a, "ObjProgramClass::SET_Info");
    // The block is already unpacked; takeSegment drops a length header if there is one.
    const std::optional<MemoryBlock> info = takeSegment(block, infoBlockLength);
    if (d < 0 || !info) {
        Platform::LogError("ObjProgramClass::SET_Info", "malformed info pages; refused");
        return;
    }
    replaceSegment(a, d, *info);
    Stamp_Version_Info();
}

void ObjProgramClass::Stamp_Version_Info() {
    const int64_t a = OF_Info();
    if (!holds(a, 2, "ObjProgramClass::Stamp_Version_Info"))
        return;
    DATA.setByte(a, 1);
    DATA.setByte(a + 1, 2);
}

MemoryBlock ObjProgramClass::EXPORT_info() const {
    return OK() ? PACK_Info_Data() : Empty();
}

void ObjProgramClass::Change_Layer_Count(int n) {
    // Changes the byte and moves no layers. OF_Info() follows it at once, so the image must
    // already have, or be about to get, the matching number of layers.
    if (OK() && holds(60, 1, "ObjProgramClass::Change_Layer_Count"))
        DATA.setByte(60, n);
}

bool ObjProgramClass::GlobalsON() const {
    return (byteOr0(61) & 4) != 0;
}

void ObjProgramClass::Set_GlobalsON(bool on) {
    if (!OK() || !holds(61, 1, "ObjProgramClass::Set_GlobalsON"))
        return;
    const int old = DATA.byteAt(61);
    // Bit 2 is common parameter 100; the other bits of the byte hold parameters 102 to 105 and
    // must be kept.
    DATA.setByte(61, on ? (old | 4) : (old & ~4));
}

// ------------------------------------------------------------------ single parameters

int ObjProgramClass::PAR_GET_Common(int n) const {
    // One test covers the whole table, whose highest position is byte 134, the low byte of
    // parameter 108.
    if (DATA.size() < 152)
        return 0;
    const auto found = findCommon(n);
    // An unknown number reads as 0, which cannot be told from a stored 0.
    if (!found)
        return 0;
    const auto [p, off] = *found;
    const int b = DATA.byteAt(off);
    switch (p.enc) {
    case Enc::Plain:
        return b;
    case Enc::Signed:
        return signedByte(b);
    case Enc::NoneAble:
        // 255 marks "none" and comes back as -1; PAR_SET_Common turns a negative value into 255
        // again.
        return b == 255 ? -1 : b;
    case Enc::Word16:
        return DATA.uint16BE(off);
    case Enc::Bit:
    case Enc::Bit177:
        return (b >> p.bit) & 1;
    case Enc::InvBit:
        // The stored bit has the opposite sense: a set bit reads as 0.
        return ((b >> p.bit) & 1) ? 0 : 1;
    case Enc::Switch2:
        return b & 1;
    case Enc::Split55:
        // Parameter 55 is a signed value spread over two bytes. Byte 80 alone gives it back, since
        // byte 79 just repeats the sign.
        return signedByte(DATA.byteAt(80));
    case Enc::Low7:
        // The top bit of these bytes is a parameter of its own, 186 or 187, and is taken off here.
        return b % 128;
    }
    return 0;
}

void ObjProgramClass::PAR_SET_Common(int n, int v) {
    const auto found = findCommon(n);
    if (!found)
        return;
    const auto [p, off] = *found;
    // The two-byte encodings must have both bytes inside the image before the first is written.
    const int width = (p.enc == Enc::Word16 || p.enc == Enc::Split55) ? 2 : 1;
    if (!holds(off, width, "ObjProgramClass::PAR_SET_Common"))
        return;
    const int old = DATA.byteAt(off);
    const int mask = 1 << p.bit;
    switch (p.enc) {
    case Enc::Plain:
        DATA.setByte(off, v);
        break;
    case Enc::Signed:
        // -3 is stored as 253, which signedByte reads back as -3.
        DATA.setByte(off, v < 0 ? v + 256 : v);
        break;
    case Enc::NoneAble:
    case Enc::Switch2:
        // A negative value becomes 255. Read as Switch2 that gives 1, because its lowest bit is
        // set, so -1 works as "on" there.
        DATA.setByte(off, v < 0 ? 255 : v);
        break;
    case Enc::Word16:
        setWord(off, v);
        break;
    case Enc::Bit:
        DATA.setByte(off, v != 0 ? (old | mask) : (old & ~mask));
        break;
    case Enc::InvBit:
        // A 1 clears the bit and another value sets it, the reverse that PAR_GET_Common expects.
        DATA.setByte(off, v != 1 ? (old | mask) : (old & ~mask));
        break;
    case Enc::Split55:
        // Writes the sign into the high byte: -3 gives 255 and 253, 3 gives 0 and 3.
        DATA.setByte(79, v < 0 ? 255 : 0);
        DATA.setByte(80, v < 0 ? v + 256 : v);
        break;
    case Enc::Low7:
        // Keeps the top bit for its own parameter; a value of 200 is cut to 72.
        DATA.setByte(off, (old & 0x80) | (v & 0x7F));
        break;
    case Enc::Bit177:
        // Keeps bits 0 and 1, which are parameters 83 and 176, and places v from bit 2 upwards:
        // old 3 with v 1 gives 7.
        DATA.setByte(off, (old % 4) + 4 * v);
        break;
    }
}

int ObjProgramClass::PAR_GET_RQ8(int n) const {
    if (n < 0 || n >= kRQ8Len || !holds(kRQ8Off + n, 1, "ObjProgramClass::PAR_GET_RQ8"))
        return 0;
    // Gives the stored byte as it is, so a signed parameter set to -1 reads as 255.
    return DATA.byteAt(kRQ8Off + n);
}

// Stores an organ parameter in the form its number calls for and, if asked, sends it to the
// current channel as a live edit. If the image cannot take the value, nothing is sent either.
void ObjProgramClass::PAR_SET_RQ8(int n, int v, bool send) {
    int sendValue = v;
    // Stays empty for numbers without a rule below; these leave the image alone but can still be
    // sent.
    std::optional<int> stored;
    if (n == 5)
        stored = v == 0 ? 255 : 0;
    else if (n == 7 || n == 8 || n == 9)
        stored = v == 1 ? 255 : 0;
    else if (isSignedOrganPar(n))
        stored = v < 0 ? v + 256 : v;
    else if (n == 40)
        stored = v;
    if (stored) {
        if (!holds(kRQ8Off + n, 1, "ObjProgramClass::PAR_SET_RQ8"))
            return;
        DATA.setByte(kRQ8Off + n, *stored);
        if (n == 5 || n == 7 || n == 8 || n == 9)
            sendValue = DATA.byteAt(kRQ8Off + n);
    }
    if (send)
        Send_NRPN_RQ8(Declaration_Module::CUR_CHANNEL, n, sendValue);
}

void ObjProgramClass::Change_Insert(int id) {
    if (OK() && holds(109, 2, "ObjProgramClass::Change_Insert"))
        setWord(109, id);
}

void ObjProgramClass::Change_AUX1(int id) {
    if (OK() && holds(121, 2, "ObjProgramClass::Change_AUX1"))
        setWord(121, id);
}

void ObjProgramClass::Change_AUX2(int id) {
    if (OK() && holds(133, 2, "ObjProgramClass::Change_AUX2"))
        setWord(133, id);
}

// Writes a two-byte id whose halves need not be neighbours. The range check spans from the high to
// the low byte, three bytes for the algorithm at 158 and 160.
void ObjProgramClass::setLayerWord(int64_t n, int64_t hiOffset, int64_t loOffset, int id,
                                   const char* operation) {
    if (!OK() || n < 0 || !holds(OF_Layer(n) + hiOffset, loOffset - hiOffset + 1, operation))
        return;
    const int hi = (id / 256) & 0xFF;
    DATA.setByte(OF_Layer(n) + hiOffset, hi);
    // Id 1034 gives a high byte of 4 and a low byte of 10.
    DATA.setByte(OF_Layer(n) + loOffset, id - 256 * hi);
}

void ObjProgramClass::Change_LayAlg(int64_t n, int id) {
    setLayerWord(n, 158, 160, id, "ObjProgramClass::Change_LayAlg"); // byte 159 is another parameter
}

void ObjProgramClass::Change_LayInsert(int64_t n, int id) {
    setLayerWord(n, 276, 277, id, "ObjProgramClass::Change_LayInsert");
}

// ------------------------------------------------------------------ layers

void ObjProgramClass::Layer_Insert(int64_t n) {
    const int c = FUN_Layer_Count();
    if (c >= kMaxLayers || !OK())
        return;
    // The extra byte in the length is the separator, which has to be there because the program is
    // not full.
    if (c < 1 || n < 0 || !holds(OF_Layer(0), kLayerLen * c + 1, "ObjProgramClass::Layer_Insert"))
        return;
    n = std::min<int64_t>(n, c);
    const int64_t d = OF_Layer(n);
    MemoryBlock image = DATA.mid(0, d);
    // The new layer is a copy of the first. It comes through GET_Layer, so an unnamed first layer
    // hands on its keymap's name if that is known.
    image.append(GET_Layer(0));
    image.append(DATA.mid(d, DATA.size() - d));
    // A full program has no separator byte behind its layers.
    if (c + 1 == kMaxLayers) {
        // Going from 31 to 32 layers, the old separator has moved to just behind the last layer
        // and is cut out at that place.
        const int64_t separator = OF_Layer(kMaxLayers);
        MemoryBlock joined = image.mid(0, separator);
        joined.append(image.mid(separator + 1, image.size() - separator - 1));
        image = joined;
    }
    DATA = image;
    // The joined image still carries the old count, so this has to follow the assignment; until
    // then OF_Info() would point into the layers.
    Change_Layer_Count(c + 1);
    Stamp_Version_Layer(n);
}

void ObjProgramClass::Layer_Delete(int64_t n) {
    const int c = FUN_Layer_Count();
    // The last remaining layer cannot be deleted.
    if (c < 2 || !OK())
        return;
    // A number past the end means the last layer; a negative one is refused below.
    n = std::min<int64_t>(n, c - 1);
    if (n < 0 || !holds(OF_Layer(0), kLayerLen * c, "ObjProgramClass::Layer_Delete"))
        return;
    const int64_t d = OF_Layer(n);
    MemoryBlock image = DATA.mid(0, d);
    image.append(DATA.mid(d + kLayerLen, DATA.size() - d - kLayerLen));
    if (c == kMaxLayers) {
        // Fewer than 32 layers: the separator byte comes back behind them.
        const int64_t separator = OF_Layer(kMaxLayers - 1);
        MemoryBlock joined = image.mid(0, separator);
        joined.append(uint8_t(0));
        joined.append(image.mid(separator, image.size() - separator));
        image = joined;
    }
    DATA = image;
    Change_Layer_Count(c - 1);
}

// ------------------------------------------------------------------ control map, info items, arpeggiator,
// pads

int64_t ObjProgramClass::OF_VPS() const {
    const int64_t info = OF_Info();
    const int64_t length = infoBlockLength(DATA, info);
    return length < 0 ? -1 : info + length;
}

int64_t ObjProgramClass::Len_VPS() const {
    // A map that is there measures at least 4, so 0 means that none could be found.
    return std::max<int64_t>(0, vpsBlockLength(DATA, OF_VPS()));
}

int64_t ObjProgramClass::OF_ARP() const {
    const int64_t vps = OF_VPS();
    const int64_t length = vps < 0 ? -1 : vpsBlockLength(DATA, vps);
    return length < 0 ? -1 : vps + length;
}

int64_t ObjProgramClass::Len_ARP() const {
    if (!OK())
        return 0;
    const int64_t arp = OF_ARP();
    if (arp < 0)
        return 0;
    // Type 1 has a step table behind the fixed part, 4 bytes for each step; other types have the
    // fixed part alone.
    return byteOr0(arp + 41) == 1 ? kArpFixedLen + 4 * byteOr0(arp + 51) : kArpFixedLen;
}

int64_t ObjProgramClass::OF_PAD() const {
    const int64_t arp = OF_ARP();
    return arp < 0 ? -1 : arp + Len_ARP();
}

MemoryBlock ObjProgramClass::GET_VPS() const {
    const int64_t off = OF_VPS();
    // When the map cannot be found the offset is -1 and holds() refuses it, so the result is an
    // empty block.
    if (!OK() || !holds(off, Len_VPS(), "ObjProgramClass::GET_VPS") || Len_VPS() == 0)
        return Empty();
    return DATA.mid(off, Len_VPS());
}

MemoryBlock ObjProgramClass::GET_ARP() const {
    const int64_t off = OF_ARP();
    if (!OK() || !holds(off, Len_ARP(), "ObjProgramClass::GET_ARP"))
        return Empty();
    return DATA.mid(off, Len_ARP());
}

MemoryBlock ObjProgramClass::GET_PAD() const {
    const int64_t off = OF_PAD();
    if (!OK() || !holds(off, kPadLen, "ObjProgramClass::GET_PAD"))
        return Empty();
    return DATA.mid(off, kPadLen);
}

namespace {
constexpr char kInfoContext[] = "stored program info pages";
constexpr char kMapContext[] = "stored program control map";
} // namespace

int ObjProgramClass::VP_Version_IP() const {
    return InfoRecordReader::Version(DATA, OF_Info());
}

int ObjProgramClass::VP_Item_Count_IP() const {
    return InfoRecordReader::Count(DATA, OF_Info());
}

int ObjProgramClass::VP_ip_Cnt_No(int n) const {
    const auto record = InfoRecordReader::Info(DATA, OF_Info(), n, kInfoContext);
    // An item that cannot be read gives 0, the same as a stored 0; compare n with
    // VP_Item_Count_IP() to tell them apart.
    return record ? record->control : 0;
}

int ObjProgramClass::VP_ip_Cnt_Val(int n) const {
    const auto record = InfoRecordReader::Info(DATA, OF_Info(), n, kInfoContext);
    return record ? record->value : 0;
}

QByteArray ObjProgramClass::VP_ip_String(int n) const {
    const auto record = InfoRecordReader::Info(DATA, OF_Info(), n, kInfoContext);
    return record ? record->name : QByteArray();
}

int ObjProgramClass::VP_Version_VP() const {
    return InfoRecordReader::Version(DATA, OF_VPS());
}

int ObjProgramClass::VP_Item_Count_VP() const {
    return InfoRecordReader::Count(DATA, OF_VPS());
}

// The four readers below fetch the item anew on each call; to go through the whole map,
// VP_vp_Items() reads it in one pass.
std::optional<InfoRecordReader::ControlMapItem> ObjProgramClass::vpItem(int n) const {
    return InfoRecordReader::ControlMap(DATA, OF_VPS(), n, kMapContext);
}

int ObjProgramClass::VP_vp_subsystem(int n) const {
    const auto item = vpItem(n);
    return item ? item->subsystem : 0;
}

int ObjProgramClass::VP_vp_control_id(int n) const {
    const auto item = vpItem(n);
    return item ? item->controlId : 0;
}

int ObjProgramClass::VP_vp_value(int n) const {
    const auto item = vpItem(n);
    return item ? item->value : 0;
}

int ObjProgramClass::VP_vp_midi_cc(int n) const {
    const auto item = vpItem(n);
    return item ? item->midiCc : 0;
}

std::vector<InfoRecordReader::InfoRecord> ObjProgramClass::VP_ip_Records() const {
    return InfoRecordReader::Infos(DATA, OF_Info(), kInfoContext);
}

std::vector<InfoRecordReader::ControlMapItem> ObjProgramClass::VP_vp_Items() const {
    return InfoRecordReader::ControlMapItems(DATA, OF_VPS(), kMapContext);
}

int ObjProgramClass::VP_MostCount() const {
    // The larger of the two counts, enough rows to show info items and control map entries side by
    // side.
    return std::max(VP_Item_Count_IP(), VP_Item_Count_VP());
}

bool ObjProgramClass::IMPORT_VirPar(const MemoryBlock& block) {
    const int64_t o = OF_VPS();
    if (!OK() || o < 0 || DATA.size() < o)
        return false;
    const int64_t old = vpsBlockLength(DATA, o);
    const std::optional<MemoryBlock> map = takeSegment(MIDI_codec_Module::Data_Unpack(block), vpsBlockLength);
    // Both the block being replaced and the new one must measure properly; otherwise the
    // arpeggiator and pads behind the map could not be kept in place.
    if (old < 0 || !map) {
        Platform::LogError("ObjProgramClass::IMPORT_VirPar", "malformed control map; refused");
        return false;
    }
    replaceSegment(o, old, *map);
    return true;
}

MemoryBlock ObjProgramClass::PACK_VirTable_Data() const {
    const MemoryBlock map = GET_VPS();
    return map.isEmpty() ? Empty() : packWithHeader(map);
}

MemoryBlock ObjProgramClass::PACK_Arp_Data(bool on) const {
    MemoryBlock arp = GET_ARP();
    if (arp.isEmpty())
        return Empty();
    if (on)
        arp.setByte(6, 1);
    return packWithHeader(arp);
}

QByteArray ObjProgramClass::get_ARP_Type() const {
    if (!OK())
        return {};
    const int64_t arp = OF_ARP();
    if (arp < 0)
        return {};
    switch (byteOr0(arp + 41)) {
    case 0:
        return "CLASSIC";
    case 1:
        // A step sequence with 16 steps shows as "STEP SEQ  16".
        return "STEP SEQ  " + QByteArray::number(byteOr0(arp + 51));
    default:
        return {};
    }
}

// ------------------------------------------------------------------ DSP block readers

int ObjProgramClass::modBox(int64_t layer, int64_t functionOffset, int64_t itemsOffset, int64_t item13Offset,
                            int item) const {
    if (layer < 0)
        return 0;
    const int64_t base = OF_Layer(layer);
    if (item >= 0 && item <= 10)
        return signedByte(byteOr0(base + itemsOffset + item));
    if (item == 13)
        return signedByte(byteOr0(base + item13Offset));
    if (item == 14)
        return static_cast<int>(Alg_Fun_Module::AlgFU(byteOr0(base + functionOffset)));
    return 0;
}

int ObjProgramClass::get_Mod_A_Box(int64_t layer, int item) const {
    // Item 3 of this block is layer byte 164 + 3 = 167.
    return modBox(layer, 163, 164, 177, item);
}

int ObjProgramClass::get_Mod_B_Box(int64_t layer, int item) const {
    return modBox(layer, 185, 186, 199, item);
}

int ObjProgramClass::get_Mod_C_Box(int64_t layer, int item) const {
    return modBox(layer, 229, 230, 243, item);
}

int ObjProgramClass::get_Mod_D_Box(int64_t layer, int item) const {
    return modBox(layer, 251, 252, 265, item);
}

// ------------------------------------------------------------------ property report

QStringList ObjProgramClass::propertyCaptions(int n) const {
    const QString name = QString::fromLatin1(Name());
    const int m = CatM();
    const int sub = CatS();
    QStringList captions;
    // Without a slot number of 1 or more the caption is the name alone.
    captions << (n >= 1 ? NQ1_Program_Setup_Module::BANKNOPROGNO(n) + name : name);
    // Main categories from 31 up get an empty subcategory caption, and the table is not consulted
    // for them.
    captions << (m < 31 ? Program_Banks_Module::CategoryPrg_S[m][sub] : QString());
    captions << Program_Banks_Module::CategoryPrg_M[m];
    captions << QString() << QString();
    return captions;
}

void ObjProgramClass::propertyReport(STCollection& list) const {
    const auto chainLine = [&list](const QByteArray& head, int id) {
        list.Add(id == 0
                     ? head + "NONE"
                     : head + QByteArray::number(id) + " " + StoredObjectLookup::ChainName(id).value_or(""));
    };
    chainLine("FX Insert: ", PAR_GET_Common(84));
    chainLine("Aux 1: ", PAR_GET_Common(96));
    chainLine("Aux 2: ", PAR_GET_Common(108));
    if (RQ8on()) {
        list.Add("Layers: RQ8");
        // An organ's report ends here, so no lines for single layers follow.
        return;
    }
    const int count = FUN_Layer_Count();
    list.Add("Layers: " + QByteArray::number(count));
    for (int j = 0; j < count; ++j) {
        const QByteArray head = "Layer " + QByteArray::number(j + 1);
        switch (FUN_FX_Layer_Type(j)) {
        case 0:
            list.Add(head + " FX: PROGRAM");
            break;
        case 1: {
            const int c = FUN_FX_Layer_ID(j);
            if (c == 0)
                list.Add(head + " FX: NONE");
            else
                list.Add(head + " FX: " + QByteArray::number(c) + " " +
                         StoredObjectLookup::ChainName(c).value_or(""));
            break;
        }
        case 2: {
            const int r = FUN_FX_Layer_Route(j);
            list.Add(r == 0 ? head + " FX: NONE" : head + " FX: -> Layer FX " + QByteArray::number(r));
            break;
        }
        default:
            // An unknown effect type gets no effect line, but the layer's algorithm is still
            // listed below.
            break;
        }
        const int a = FUN_Alg_Layer_ID(j);
        list.Add(a == 0 ? head + " ALG: NONE" : head + " ALG: " + QByteArray::number(a));
    }
}

// ------------------------------------------------------------------ transmission

void ObjProgramClass::Send_NRPN_RQ8(int channel, int parameter, int value) const {
    ModelOutbound::current().sendEdit(
        {.sender = ModelOutbound::Sender::RQ8, .channel = channel, .value = value, .number = parameter});
}

namespace {

// Stored slot 0 is the edit buffer: a single-part write there is refused.
bool refuseSlot0(int id, const char* operation) {
    // True means refused, and the caller has to stop. Negative ids are refused like 0.
    if (id > 0)
        return false;
    Platform::LogError(operation, "Cannot save object with ID# 0!");
    Platform::TellUser(Platform::NoWindow, QStringLiteral("Cannot save object with ID# 0!"));
    return true;
}

// The edit program of a channel with this program's common copied in and
// shown; none when the image, the channel or the copy is refused.
std::shared_ptr<NQ1ProgClass> editWithCommon(const ObjProgramClass& program, int channel) {
    if (!program.OK() || channel < 0 || channel > 15)
        return nullptr;
    // Holding a shared pointer keeps the edit program alive while the caller fills in the rest.
    std::shared_ptr<NQ1ProgClass> edit = Program_Banks_Module::NQ1EDIT[static_cast<size_t>(channel)];
    // The display follows a successful copy; after a refusal the callers get no program and change
    // nothing more.
    if (!edit || !edit->CopyFrom_Common(program.Name(), program.GET_Common()))
        return nullptr;
    edit->Display_Common(channel);
    return edit;
}

} // namespace

void ObjProgramClass::Spool_Object(int64_t id, bool grid, bool changedOnly) {
    if (!OK())
        return;
    // changedOnly is passed on, as is the slot; the grid is told about the slot even if the write
    // was left out as unchanged.
    QueueStoredObject(*this, kObjectType, "Program: ", true, id, changedOnly);
    if (grid)
        emit ModelNotifications::instance().storedObjectChanged(kObjectType, static_cast<int>(id));
}

void ObjProgramClass::Spool_Object_USER(int64_t id) {
    // The final argument marks a user-data send; no change signal goes with it.
    QueueStoredObject(*this, kObjectType, "Program: ", true, id, false, true);
}

void ObjProgramClass::Send_ROM(int64_t id, bool newQueue) {
    // A queue is also opened when none exists, because Spool_Object needs one to write to.
    if (newQueue || !ModelOutbound::current().hasQueue())
        ModelOutbound::current().newQueue();
    // grid is false because the change is announced on the next line; true would announce it
    // twice.
    Spool_Object(id, false, false);
    emit ModelNotifications::instance().storedObjectChanged(kObjectType, static_cast<int>(id));
    StartCurrentQueue();
}

void ObjProgramClass::Send_EDIT(int channel) const {
    // Target 0 addresses the channel's edit buffer instead of a stored slot.
    SendOnFreshQueue([&] { Spool_PRG(0, channel); });
}

// Loads the complete program into the channel's edit program. The copy is made for whichever
// channel is asked, while organ and layers are drawn just for the current one.
bool ObjProgramClass::Bring_Program_Obj(int channel, int64_t) const {
    const std::shared_ptr<NQ1ProgClass> edit = editWithCommon(*this, channel);
    if (!edit)
        return false;
    const bool organ = RQ8on();
    // An organ uses its first layer alone; otherwise the count byte is held to 0 to 32.
    const int64_t count = organ ? 1 : std::clamp<int64_t>(FUN_Layer_Count(), 0, kMaxLayers);
    if (organ)
        edit->CopyFrom_RQ8(GET_RQ8());
    for (int64_t n = 0; n < count; ++n)
        edit->Set_Layer(n, GET_Layer(n));
    // A section the image does not hold leaves its part empty. The arpeggiator
    // and pads go with the program too: left as they were, the editors would
    // show the previous program's as this one's.
    const int64_t arp = OF_ARP(), pad = OF_PAD();
    // A valid OF_VPS() proves that the info pages could be measured; testing it first spares
    // GET_Info's log line for a damaged image.
    edit->CopyFrom_Info(OF_VPS() >= 0 ? GET_Info() : Empty());
    edit->CopyFrom_VPS(arp >= 0 ? GET_VPS() : Empty());
    edit->CopyFrom_ARP(arp >= 0 && arp + Len_ARP() <= DATA.size() ? GET_ARP() : Empty());
    edit->CopyFrom_PAD(pad >= 0 && pad + kPadLen <= DATA.size() ? GET_PAD() : Empty());
    if (channel != Declaration_Module::CUR_CHANNEL)
        return true;
    if (organ)
        edit->Display_RQ8(channel);
    for (int64_t n = 0; n < count; ++n)
        edit->Display_Layer(channel, n);
    return true;
}

// Loads common block, organ and layers and leaves the edit program's info pages, control map,
// arpeggiator and pads alone. Unlike Bring_Program_Obj it shows the parts whatever the current
// channel is.
bool ObjProgramClass::Mod_Program_Obj(int channel, int64_t) const {
    const std::shared_ptr<NQ1ProgClass> edit = editWithCommon(*this, channel);
    if (!edit)
        return false;
    if (RQ8on()) {
        edit->CopyFrom_RQ8(GET_RQ8());
        edit->Display_RQ8(channel);
        edit->Set_Layer(0, GET_Layer(0));
        edit->Display_Layer(channel, 0);
        return true;
    }
    const int64_t count = std::clamp<int64_t>(FUN_Layer_Count(), 0, kMaxLayers);
    for (int64_t n = 0; n < count; ++n) {
        edit->Set_Layer(n, GET_Layer(n));
        edit->Display_Layer(channel, n);
    }
    return true;
}

void ObjProgramClass::Spool_PRG(int target, int channel) const {
    ModelOutbound& out = ModelOutbound::current();
    // Spooling without a queue is a caller's error; Send_EDIT opens one first.
    if (!out.hasQueue())
        throw std::logic_error("no transmit queue to spool on");
    for (const SpoolItem& item : Spool_PRG_Items(target, channel))
        out.queueMessage(item.message, QString::fromLatin1(item.description), item.kind);
}

bool ObjProgramClass::Write_ProgCom(int id, bool) {
    if (refuseSlot0(id, "ObjProgramClass::Write_ProgCom"))
        return false;
    const MemoryBlock common = EXPORT_Common();
    if (common.isEmpty())
        return false;
    return ModelOutbound::current().sendDump({id, 2, 32, 0, 0, common.toByteArray(), 1});
}

bool ObjProgramClass::Write_Prog_Info(int id, const MemoryBlock& info) {
    if (refuseSlot0(id, "ObjProgramClass::Write_Prog_Info"))
        return false;
    // Malformed pages change neither copy and are not sent.
    if (!IMPORT_Info(info))
        return false;
    // The store may hold another object for the same slot, which must follow the change. When that
    // object is this one the step is skipped. GET_Info() gives the plain, stamped pages that
    // SET_Info takes.
    if (ObjProgramClass* twin = StoredObjectLookup::Program(Store(), id); twin && twin != this)
        twin->SET_Info(GET_Info());
    return ModelOutbound::current().sendDump({id, 2, 32, 4, 0, info.toByteArray(), 3});
}

QByteArray ObjProgramClass::Write_RQ8(int id, bool) {
    if (refuseSlot0(id, "ObjProgramClass::Write_RQ8"))
        return {};
    const MemoryBlock organ = EXPORT_RQ8();
    if (organ.isEmpty()) {
        Platform::LogError("ObjProgramClass::Write_RQ8", "program without an organ segment; nothing sent");
        return {};
    }
    // Here the store's copy follows a dump that went out; after a failed send it stays as it was.
    if (ModelOutbound::current().sendDump({id, 2, 32, 2, 0, organ.toByteArray(), 3})) {
        if (ObjProgramClass* twin = StoredObjectLookup::Program(Store(), id); twin && twin != this)
            twin->IMPORT_RQ8(organ);
    }
    return {};
}

// Builds the messages of a whole program in sending order: layers and organ block, info pages,
// control map, and the common block last. Parts that the image cannot supply are skipped. A target
// above 0 writes a stored slot, otherwise the channel's edit buffer is addressed.
std::vector<ObjProgramClass::SpoolItem> ObjProgramClass::Spool_PRG_Items(int target, int channel) const {
    std::vector<SpoolItem> items;
    if (!OK())
        return items; // nothing to send, and no message without its F7
    const bool stored = target > 0;
    const int object = stored ? target : 0;
    // Stored writes use 32 in the place where an edit send carries its channel.
    const int slot = stored ? 32 : channel;
    const QByteArray name = Name();
    const QByteArray id4 = stored ? RecordText::Digits(target, 4) : QByteArray();
    // These fillers go out as raw payloads, so the closing F7 is added by hand.
    const QByteArray emptyLayer = QByteArray(364, '\0') + char(0xF7);
    const QByteArray emptyOrgan = QByteArray(106, '\0') + char(0xF7);
    const QByteArray marker = stored ? QByteArray() : QByteArray(" *** ");
    auto add = [&](int c, int part, int index, const MemoryBlock& payload, int flag, QByteArray text,
                   int kind) {
        items.push_back({Model_Module::Dump_Print(object, 2, c, part, index, payload.toByteArray(), flag),
                         std::move(text), kind});
    };
    // Fillers carry the kind -1, which sets them apart from the parts with kinds 0 to 5.
    auto addRaw = [&](int c, int part, int index, const QByteArray& payload, QByteArray text) {
        items.push_back(
            {Model_Module::Dump_Print(object, 2, c, part, index, payload, 3), std::move(text), -1});
    };
    auto layerText = [&](int n) {
        return (stored ? id4 + " " : QByteArray()) + name + " Layer " + QByteArray::number(n + 1);
    };
    const int count = std::min(FUN_Layer_Count(), kMaxLayers);
    if (RQ8on()) {
        const MemoryBlock layer0 = EXPORT_Layer(0);
        if (!layer0.isEmpty()) {
            add(slot, 1, 0, layer0, 3, layerText(0), 1);
            // An empty layer at index 1 follows the organ's single layer, as it does behind the
            // last layer of other programs.
            addRaw(stored ? 32 : 0, 1, 1, emptyLayer, marker);
        }
        const MemoryBlock organ = EXPORT_RQ8();
        if (!organ.isEmpty())
            add(slot, 2, 0, organ, 3, stored ? id4 + "  RQ8 Seg" : name + " RQ8 Segment", 2);
    } else {
        // A program that is no organ sends an empty organ block ahead of its layers.
        addRaw(slot, 2, 0, emptyOrgan, marker);
        for (int n = 0; n < count; ++n) {
            const MemoryBlock layer = EXPORT_Layer(n);
            if (!layer.isEmpty())
                add(slot, 1, n, layer, 3, layerText(n), 1);
        }
        // With 32 layers there is no index left for an empty one, so none is sent.
        if (count < kMaxLayers)
            addRaw(stored ? 32 : 0, 1, count, emptyLayer, marker); // ends the layer list
    }
    const MemoryBlock info = PACK_Info_Data();
    if (!info.isEmpty())
        add(slot, 4, 0, info, 3, id4 + " Info Page ", 4);
    const MemoryBlock map = PACK_VirTable_Data();
    if (!map.isEmpty())
        add(slot, 5, 0, map, 3, id4 + " Virtual Param Table ", 5);
    const MemoryBlock common = EXPORT_Common();
    if (!common.isEmpty())
        add(slot, 0, 0, common, 1, stored ? id4 + " " + name + " Common " : QByteArray("Common"), 0);
    return items;
}
