/*
 * Holds one program as raw blocks (common, organ, layers, info pages, control map and others) and
 * moves it between part dumps, a tagged text record, a stored image and the outgoing message
 * queue. Common and layer blocks of a wrong size are refused; an accepted common is expanded by
 * SetCommonEXP into separate values, which CollectCommon writes back. The layer count and organ
 * flag found there steer the other methods, so the common must be taken before layers are counted,
 * shown or sent. Beside the data stand marks of which program the parts came from and which are
 * still awaited; Spool consults them before sending an edit program. Open editors learn of changes
 * through ModelNotifications signals.
 */
#include "model/NQ1ProgClass.h"

#include "state/Declaration_Module.h"
#include "state/MacModule.h"
#include "platform/STCollection.h"
#include "state/Win_Manage_Module.h"
#include "model/FM_Class.h"
#include "model/CCS_Class.h"
#include "model/CCS_Class.h"
#include "midi/MIDI_codec_Module.h"
#include "midi/Model_Module.h"
#include "model/InfoRecordReader.h"
#include "model/LayerIntClass.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/NQ1ProgClassFields.h"
#include "model/NQ1_Program_Setup_Module.h"
#include "model/ObjProgramClass.h"
#include "model/Program_Banks_Module.h"
#include "model/StoredObjectLookup.h"
#include "platform/ErrorPolicy.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// Positions inside the common block. An organ program is recognised by the value 120 in byte 132,
// which is the last byte of the block.
constexpr int kLayerCountByte = 35;
constexpr int kOrganMarkerByte = 132;
constexpr int kOrganMarker = 120;
constexpr int kPartHeaderSize = 4;

// The numbers written after these tags are part of what the reader searches for: four digits after
// the head and tail tags, three after the organ and layer tags. Changing a tag or a width makes
// existing records unreadable.
const QByteArray kHeadTag("Prog*Dat*>");
const QByteArray kTailTag("<Prog*Dat*");
const QByteArray kCommonOpen("Prog*Comm>");
const QByteArray kCommonClose("<Prog*Comm");
const QByteArray kOrganOpen("RQ8**Data>");
const QByteArray kOrganClose("<RQ8**Data");
const QByteArray kLayerOpen("Layer*Dat>");
const QByteArray kLayerClose("<Layer*Dat");
// The info and control-map sections open with the "<" tag and close with the
// ">" tag, the reverse of every other section; files depend on it.
const QByteArray kInfoOpen("<InfoPages");
const QByteArray kInfoClose("InfoPages>");
const QByteArray kTableOpen("<VirParTab");
const QByteArray kTableClose("VirParTab>");

// Pads with zeros on the left and never cuts: 7 at width 4 gives "0007", while 12345 at width 4
// stays "12345".
QByteArray digits(int64_t value, int width) {
    return QByteArray::number(static_cast<qlonglong>(value)).rightJustified(width, '0');
}

// A name without a zero byte fills its field and is returned whole.
QByteArray cutAtZero(const QByteArray& name) {
    const qsizetype zero = name.indexOf('\0');
    return zero < 0 ? name : name.left(zero);
}

MemoryBlock unpack(const QByteArray& part) {
    return MIDI_codec_Module::Data_Unpack(MemoryBlock::fromByteArray(part));
}

// The header is dropped without comparing its length with the data. A block of four bytes or fewer
// holds no content and becomes empty.
MemoryBlock withoutHeader(const MemoryBlock& block) {
    if (block.size() <= kPartHeaderSize)
        return MemoryBlock();
    return block.mid(kPartHeaderSize, block.size() - kPartHeaderSize);
}

// The header is two zero bytes and the block's length, high byte first: 300 bytes give 0, 0, 1,
// 44. An empty block still goes out as a header of four zeros, which withoutHeader turns back into
// an empty block.
QByteArray packWithHeader(const MemoryBlock& block) {
    MemoryBlock joined{0, 0, static_cast<uint8_t>((block.size() / 256) & 0xFF),
                       static_cast<uint8_t>(block.size() % 256)};
    joined.append(block);
    return MIDI_codec_Module::Data_Pack(joined).toByteArray();
}

void refuse(const char* context, const std::string& why) {
    Platform::LogError(context, why.c_str());
}

// A common block is taken only whole and with a layer count the program can hold.
bool commonAcceptable(const MemoryBlock& block, const char* context) {
    // The size comes first, so that the layer count byte is known to exist when it is read. A
    // count of 0 is accepted.
    if (block.size() != NQ1ProgClass::kCommonSize) {
        refuse(context, "refused a common block of " + std::to_string(block.size()) + " bytes");
        return false;
    }
    if (block.byteAt(kLayerCountByte) > NQ1ProgClass::kMaxLayers) {
        refuse(context, "refused a program of " + std::to_string(block.byteAt(kLayerCountByte)) + " layers");
        return false;
    }
    return true;
}

// An empty block is a slot without data and is allowed; anything else must have the exact layer
// size, because fixed byte positions are read from it later.
bool layerAcceptable(const MemoryBlock& block, const char* context) {
    if (block.isEmpty() || block.size() == LayerIntClass::kBlockSize)
        return true;
    refuse(context, "refused a layer block of " + std::to_string(block.size()) + " bytes");
    return false;
}

bool organAcceptable(const MemoryBlock& block, const char* context) {
    if (block.size() == NQ1ProgClass::kOrganSize)
        return true;
    refuse(context, "refused an organ block of " + std::to_string(block.size()) + " bytes");
    return false;
}

// Sections of a program record. The end tag is looked for after the start
// tag; the cursor search goes on from the last section found.
class TagReader {
public:
    // Keeps a reference to the text, not a copy, so the text has to outlive the reader.
    explicit TagReader(const QByteArray& text) : m_text(text) {}

    // Searches from the start of the text and leaves the cursor alone, so it can be mixed freely
    // with calls of next.
    QByteArray section(const QByteArray& open, const QByteArray& close) const {
        qsizetype endTag = 0;
        return find(open, close, 0, endTag);
    }

    // Sections asked for in their written order are found without scanning the text from its start
    // again. One that is missing leaves the cursor where it was, so the sections after it can
    // still be found; an empty one moves it on.
    QByteArray next(const QByteArray& open, const QByteArray& close) {
        qsizetype endTag = 0;
        QByteArray found = find(open, close, m_cursor, endTag);
        if (endTag >= 0)
            m_cursor = endTag;
        return found;
    }

private:
    // An empty result can mean a missing section or one without content. The two differ in endTag:
    // -1 when either tag is missing, else the position of the closing tag.
    QByteArray find(const QByteArray& open, const QByteArray& close, qsizetype from,
                    qsizetype& endTag) const {
        endTag = -1;
        const qsizetype start = m_text.indexOf(open, from);
        if (start < 0)
            return QByteArray();
        const qsizetype contentStart = start + open.size();
        const qsizetype end = m_text.indexOf(close, contentStart);
        if (end < 0)
            return QByteArray();
        endTag = end;
        return m_text.mid(contentStart, end - contentStart);
    }

    const QByteArray& m_text;
    qsizetype m_cursor = 0;
};

// Stands in for a packed part: the given number of zero data bytes and then 0xF7, the MIDI
// end-of-exclusive byte, which the number does not include.
QByteArray zeroPart(int septets) {
    QByteArray data(septets, '\0');
    data.append(char(0xF7));
    return data;
}

// Seven data bits travel in each MIDI byte. A layer of 318 bytes is 2544 bits and needs 364
// septets; an organ block of 92 bytes is 736 bits and needs 106.
constexpr int kZeroLayerSeptets = 364;
constexpr int kZeroOrganSeptets = 106;

// An id that no stored chain answers to gives an empty name, so a report line then ends after the
// number.
QByteArray chainName(int64_t id) {
    return StoredObjectLookup::ChainName(static_cast<int>(id)).value_or(QByteArray());
}

} // namespace

// Layers are made on first use, even through a const program, and take the channel last set. An
// index past the slots throws from at() before anything is made.
std::shared_ptr<LayerIntClass>& LayerSlots::operator[](size_t n) const {
    std::shared_ptr<LayerIntClass>& layer = m_layers.at(n);
    if (!layer) {
        layer = std::make_shared<LayerIntClass>();
        layer->Channel = m_channel;
    }
    return layer;
}

// The channel is remembered as well as handed to the layers that exist, because slots still empty
// get it when operator[] fills them.
void LayerSlots::SetChannel(int channel) {
    m_channel = channel;
    for (auto& layer : m_layers)
        if (layer)
            layer->Channel = channel;
}

// The FM and CCS parts are made here because the unpack methods use them without a null test; the
// layers wait for their first use.
NQ1ProgClass::NQ1ProgClass() {
    for (int n = 0; n < 8; ++n)
        L_FM[n] = std::make_shared<FM_Class>();
    CC_S = std::make_shared<CCS_Class>();
}

NQ1ProgClass::~NQ1ProgClass() = default;

void NQ1ProgClass::SetChannel(int channel) {
    m_channel = channel;
    LAY_X.SetChannel(channel);
}

// The range is tested on the signed number, before the cast to an unsigned index. The layer
// returned can be changed even though the method is const, and an empty slot is filled by the
// call.
LayerIntClass& NQ1ProgClass::layer(int64_t n) const {
    if (n < 0 || n >= kLayerSlots)
        throw std::out_of_range("layer " + std::to_string(n) + " outside the program's slots");
    return *LAY_X[static_cast<size_t>(n)];
}

// ProgramLayerNo is a plain value that can be set apart from the checked common block; the clamp
// keeps loops over the layers within the slots whatever it holds.
int64_t NQ1ProgClass::layerCount() const {
    return std::clamp<int64_t>(ProgramLayerNo, 0, kMaxLayers);
}

// Marks the program as come whole from one source: the common, the organ block and all slots get
// the same number, and nothing is awaited any longer.
void NQ1ProgClass::TakenFrom(int64_t program) {
    m_commonOf = m_organOf = program;
    m_layerOf = filledWith(program);
    m_commonArriving = m_organArriving = false;
    m_layerArriving.reset();
}

// Call this after the new common has been expanded, since the loop uses its layer count and organ
// flag. With 3 layers, slots 3 and up stop being awaited; an organ program goes on waiting for
// slot 0 alone.
void NQ1ProgClass::CommonTakenFrom(int64_t program) {
    m_commonOf = program;
    m_commonArriving = false;
    // An insert writes the slot past the count; nothing of the program is asked for it.
    for (int64_t i = RQ8on ? 1 : layerCount(); i < kLayerSlots; ++i)
        m_layerArriving.reset(size_t(i));
}

// A layer number outside the slots is ignored here, where layer() would throw.
void NQ1ProgClass::LayerTakenFrom(int64_t layer, int64_t program) {
    if (layer >= 0 && layer < kLayerSlots) {
        m_layerOf[size_t(layer)] = program;
        m_layerArriving.reset(size_t(layer));
    }
}

// TakenFrom comes first because it clears the arriving marks that are set next. Every slot is
// marked, as the layer count is not known until the common arrives; CommonTakenFrom then releases
// the slots beyond it.
void NQ1ProgClass::Awaits() {
    TakenFrom(kNoProgram);
    m_commonArriving = m_organArriving = true;
    m_layerArriving.set();
    if (CC_S)
        CC_S->Awaits();
}

void NQ1ProgClass::AwaitsLayer(int64_t layer) {
    if (layer >= 0 && layer < kLayerSlots)
        m_layerArriving.set(size_t(layer));
}

bool NQ1ProgClass::Arriving() const {
    // Before its common, the count and kind the program holds are an earlier program's.
    if (m_commonArriving)
        return true;
    // An organ program consists of its common, the organ block and layer 0, so marks on other
    // slots do not count.
    if (RQ8on)
        return m_organArriving || m_layerArriving.test(0);
    for (int64_t i = 0; i < layerCount(); ++i)
        if (m_layerArriving.test(size_t(i)))
            return true;
    return false;
}

int64_t NQ1ProgClass::LayerProgram(int64_t layer) const {
    return layer >= 0 && layer < kLayerSlots ? m_layerOf[size_t(layer)] : kNoProgram;
}

// Gives a number only when the common and each part in use carry the same one. Unused slots are
// not looked at, and a layered program with a count of 0 is whole with its common alone.
std::optional<int64_t> NQ1ProgClass::WholeProgram() const {
    const int64_t p = m_commonOf;
    if (p == kNoProgram)
        return std::nullopt;
    if (RQ8on)
        return m_organOf == p && m_layerOf[0] == p ? std::optional<int64_t>(p) : std::nullopt;
    for (int64_t i = 0; i < layerCount(); ++i)
        if (m_layerOf[size_t(i)] != p)
            return std::nullopt;
    return p;
}

// Parts without a mark do not count as foreign. With the common from program 12 and a layer that
// has no mark, HoldsPartsOfOtherThan(12) is false although WholeProgram finds nothing; MixedNote
// relies on this difference to choose its message.
bool NQ1ProgClass::HoldsPartsOfOtherThan(int64_t program) const {
    const auto other = [program](int64_t of) { return of != kNoProgram && of != program; };
    if (other(m_commonOf) || (RQ8on && (other(m_organOf) || other(m_layerOf[0]))))
        return true;
    if (!RQ8on)
        for (int64_t i = 0; i < layerCount(); ++i)
            if (other(m_layerOf[size_t(i)]))
                return true;
    return false;
}

QByteArray NQ1ProgClass::ProgramName() const {
    return cutAtZero(pName);
}

// Stores the name as given. ProgramName cuts it at a zero byte when read, and PackCommon and
// Render_Obj bring it to the field width when written.
void NQ1ProgClass::Rename(const QByteArray& name) {
    pName = name;
}

// at() throws for a layer outside the table; a negative number becomes a very large index in the
// cast and is refused the same way.
void NQ1ProgClass::SetAlgData(int64_t layer, const QByteArray& data) {
    Alg_Data.at(static_cast<size_t>(layer)) = data;
}

// ---- Common block ----

void NQ1ProgClass::SetCommonEXP() {
    // The size is tested before any byte is read or any value changed, so a short block leaves the
    // expanded values as they were.
    if (DAT_C.size() < kCommonSize)
        throw std::out_of_range("common block too short to expand");
    P_VersionMj = DAT_C.byteAt(31);
    P_VersionMn = DAT_C.byteAt(32);
    ProgramLayerNo = DAT_C.byteAt(kLayerCountByte);
    ProgramCatM = DAT_C.byteAt(5);
    ProgramCatS = DAT_C.byteAt(6);
    RQ8on = DAT_C.byteAt(kOrganMarkerByte) == kOrganMarker;
    // The entries are filed under their field number, which is why fixed indexes such as 84 for
    // the insert id can be used on CMN_E.
    for (const auto& f : CommonFields::All())
        CMN_E[f.number] = CommonFields::Read(DAT_C, f);
    // These are copies for quick use. Code that changes a chain id has to change the CMN_E entry
    // too, as the Change_ methods do.
    ID_Insert = CMN_E[84];
    ID_Aux1 = CMN_E[96];
    ID_Aux2 = CMN_E[108];
    GlobalsON = CMN_E[100] != 0;
}

// The way back from SetCommonEXP: it writes into the block already held, so bytes that no value
// here covers keep what they had.
void NQ1ProgClass::CollectCommon() {
    if (DAT_C.size() < kCommonSize)
        throw std::out_of_range("common block too short to collect into");
    // The mask keeps the low byte, so these three values are meant to lie within 0 to 255; 256
    // would be stored as 0.
    DAT_C.setByte(kLayerCountByte, static_cast<int>(ProgramLayerNo & 0xFF));
    DAT_C.setByte(5, static_cast<int>(ProgramCatM & 0xFF));
    DAT_C.setByte(6, static_cast<int>(ProgramCatS & 0xFF));
    const int routing = CommonFields::kRoutingByte;
    // Clears the routing byte's bits outside kRoutingBits. This has to precede the field writes,
    // since masking afterwards could wipe a bit that a field had just set.
    DAT_C.setByte(routing, DAT_C.byteAt(routing) & CommonFields::kRoutingBits);
    for (const auto& f : CommonFields::All())
        CommonFields::Write(DAT_C, f, CMN_E[f.number]);
    // The expanded entries are the masters of the three chain ids.
    ID_Insert = CMN_E[84];
    ID_Aux1 = CMN_E[96];
    ID_Aux2 = CMN_E[108];
}

// The part starts with the name as plain bytes and only the rest is packed, hence the split at
// kNameSize. The block is checked before the name is taken, so a refused part changes nothing.
bool NQ1ProgClass::Unpack_Common(const QByteArray& part) {
    const MemoryBlock block = unpack(part.mid(kNameSize));
    if (!commonAcceptable(block, "program common part"))
        return false;
    pName = cutAtZero(part.left(kNameSize));
    DAT_C = block;
    SetCommonEXP();
    return true;
}

// Packs DAT_C as it stands. A value changed in CMN_E alone is not in the result until
// CollectCommon has run.
QByteArray NQ1ProgClass::PackCommon() const {
    QByteArray name = MacModule::FixName(pName);
    MacModule::NameStrN(name, kNameSize);
    return name + MIDI_codec_Module::Data_Pack(DAT_C).toByteArray();
}

// ---- Layers and the organ block ----

bool NQ1ProgClass::Unpack_Layer(int64_t n, const QByteArray& part) {
    return Set_Layer(n, unpack(part));
}

// Returns false and changes nothing when the block has a wrong size, and throws for a slot that
// does not exist. An empty block is accepted and empties the slot's ids.
bool NQ1ProgClass::Set_Layer(int64_t n, const MemoryBlock& block) {
    LayerIntClass& l = layer(n);
    if (!layerAcceptable(block, "program layer"))
        return false;
    l.SETLayer(n, block);
    // Follows SETLayer because the ids are read from the bytes just stored. The FM data kept for
    // the layer belonged to the earlier content and is dropped; only the first 8 layers have any.
    Set_LayerDataEXP(n);
    if (n >= 0 && n < 8 && L_FM[static_cast<size_t>(n)])
        L_FM[static_cast<size_t>(n)]->Forget(n);
    return true;
}

void NQ1ProgClass::Set_LayerDataEXP(int64_t n) {
    const MemoryBlock& l = layer(n).MLbL;
    // A slot without data has no bytes to read, so its ids are set to 0, which the report shows as
    // none for a chain.
    if (l.isEmpty()) {
        ID_LayInsert[n] = 0;
        ID_Alg[n] = 0;
        return;
    }
    // The high byte comes first: 1 and 44 give 1 * 256 + 44 = 300.
    ID_LayInsert[n] = l.byteAt(276) * 256 + l.byteAt(277);
    ID_Alg[n] = l.byteAt(158) * 256 + l.byteAt(160); // byte 159 is not part of the id
}

// Collect_Layer runs first to see whether the layer has data at all. An empty result means an
// empty slot; Format_PRG writes it as an empty section, while SpoolItems replaces it with zeros.
QByteArray NQ1ProgClass::PackLayer(int64_t n) {
    LayerIntClass& l = layer(n);
    if (l.Collect_Layer(n).isEmpty())
        return QByteArray();
    return l.PackLayer(n);
}

bool NQ1ProgClass::Unpack_RQ8(const QByteArray& part) {
    MemoryBlock block = unpack(part);
    if (!organAcceptable(block, "program organ part"))
        return false;
    DAT_K = block;
    return true;
}

QByteArray NQ1ProgClass::PackRQ8() const {
    return MIDI_codec_Module::Data_Pack(DAT_K).toByteArray();
}

// Turns an edit value into the byte to be stored. Parameter 5 gives 255 for 0 and 0 for anything
// else; parameters 7 to 9 give 255 for 1 and 0 for anything else; other values pass unchanged.
int64_t NQ1ProgClass::RQ8EditValue(int64_t parameter, int64_t value) {
    if (parameter == 5)
        return value == 0 ? 255 : 0; // stored inverted: off is 255
    if (parameter >= 7 && parameter <= 9)
        return value == 1 ? 255 : 0;
    return value;
}

// The parameter number is also the byte position in the organ block. A number that none of the
// branches names is not written.
void NQ1ProgClass::StoreRQ8(int64_t parameter, int64_t value) {
    const auto signedStore = [&] {
        // Negative values are stored in two's complement: -3 becomes 253.
        DAT_K.setByte(parameter, static_cast<int>(value < 0 ? value + 256 : value));
    };
    if (parameter == 5 || (parameter >= 7 && parameter <= 9)) {
        DAT_K.setByte(parameter, static_cast<int>(RQ8EditValue(parameter, value)));
    } else if ((parameter >= 14 && parameter <= 22) || parameter == 24 || parameter == 25 ||
               (parameter >= 28 && parameter <= 37) || (parameter >= 60 && parameter <= 65) ||
               parameter == 85) {
        signedStore();
    } else if (parameter == 40) {
        DAT_K.setByte(parameter, static_cast<int>(value & 0xFF));
    }
}

namespace {
// A 16-bit id split into high = id / 256 (cut toward zero) and the rest.
void writeId(MemoryBlock& block, int high, int low, int64_t id) {
    // For 300 the high byte is 1 and the low byte 300 - 256 = 44, the pair that Set_LayerDataEXP
    // joins again.
    block.setByte(high, static_cast<int>(id / 256));
    block.setByte(low, static_cast<int>(id - (id / 256) * 256));
}
} // namespace

void NQ1ProgClass::Change_Insert(int64_t id) {
    // The id lives in three places that must agree: ID_Insert, CMN_E and the block. If CMN_E kept
    // the old id, the next CollectCommon would set ID_Insert back to it.
    ID_Insert = CMN_E[84] = id;
    writeId(DAT_C, 84, 85, id);
}

void NQ1ProgClass::Change_AUX2(int64_t id) {
    ID_Aux2 = CMN_E[108] = id;
    writeId(DAT_C, 108, 109, id);
}

void NQ1ProgClass::Change_AUX1(int64_t id) {
    ID_Aux1 = CMN_E[96] = id;
    writeId(DAT_C, 96, 97, id);
}

void NQ1ProgClass::Change_LayInsert(int64_t n, int64_t id) {
    // Fetching the layer first lets a slot number out of range throw before it is used to index
    // the id table.
    MemoryBlock& l = layer(n).MLbL;
    ID_LayInsert[n] = id;
    writeId(l, 276, 277, id);
}

void NQ1ProgClass::Change_LayAlg(int64_t n, int64_t id) {
    MemoryBlock& l = layer(n).MLbL;
    ID_Alg[n] = id;
    // The low byte goes to 160, not 159, matching the positions Set_LayerDataEXP reads.
    writeId(l, 158, 160, id);
}

// ---- Tagged text record ----

QByteArray NQ1ProgClass::Format_PRG(int64_t id) {
    QByteArray r = kHeadTag + digits(id, 4) + kCommonOpen + PackCommon() + kCommonClose;
    // The organ section is written only when there is an organ block, whatever the program's kind.
    // Its tags carry a fixed "000" that U_Format_PRG looks for.
    if (!DAT_K.isEmpty())
        r += kOrganOpen + "000" + PackRQ8() + kOrganClose + "000";
    for (int64_t i = 0; i < layerCount(); ++i) {
        // The layer's number stands after both tags, so the reader can tell which slot a section
        // belongs to even when another is missing.
        r += kLayerOpen + digits(i, 3) + PackLayer(i) + kLayerClose + digits(i, 3);
    }
    r += kInfoOpen + Pack_Info() + kInfoClose + kTableOpen + Pack_VPS() + kTableClose;
    r += kTailTag + digits(id, 4);
    return r;
}

// Every section is decoded and checked before any is applied, so a damaged
// record leaves the program as it was.
bool NQ1ProgClass::U_Format_PRG(const QByteArray& record) {
    TagReader reader(record);
    const QByteArray common = reader.section(kCommonOpen, kCommonClose);
    if (common.isEmpty())
        return false;
    const MemoryBlock commonBlock = unpack(common.mid(kNameSize));
    if (!commonAcceptable(commonBlock, "program record"))
        return false;
    // The count comes from the decoded block, because ProgramLayerNo still describes the program
    // held until now.
    const int count = commonBlock.byteAt(kLayerCountByte);

    std::optional<MemoryBlock> organ;
    const QByteArray organText = reader.section(kOrganOpen + "000", kOrganClose + "000");
    if (!organText.isEmpty()) {
        organ = unpack(organText);
        if (!organAcceptable(*organ, "program record"))
            return false;
    }
    // One entry for each layer the common announces. An entry stays unset when its section is
    // missing or empty, and Set_Layer is then not called for that slot.
    std::vector<std::optional<MemoryBlock>> layers(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The sections are asked for in rising order, the order Format_PRG writes them in, which
        // is what the reader's moving cursor needs.
        const QByteArray text = reader.next(kLayerOpen + digits(i, 3), kLayerClose + digits(i, 3));
        if (text.isEmpty())
            continue;
        layers[i] = unpack(text);
        if (!layerAcceptable(*layers[i], "program record"))
            return false;
    }
    const QByteArray info = reader.section(kInfoOpen, kInfoClose);
    const QByteArray table = reader.section(kTableOpen, kTableClose);

    // From here on the program changes; the refusals above have all returned by now.
    pName = cutAtZero(common.left(kNameSize));
    DAT_C = commonBlock;
    SetCommonEXP();
    if (organ)
        DAT_K = *organ;
    for (int i = 0; i < count; ++i) {
        if (layers[i])
            Set_Layer(i, *layers[i]);
    }
    Unpack_Info(info);
    Unpack_VPTB(table);
    return true;
}

// Picks one program out of a text that may hold several, by its four-digit id. When the id is not
// there the record is empty, has no common section, and the result is false.
bool NQ1ProgClass::U_Format_PRG_no(const QByteArray& text, int64_t id) {
    const QByteArray record = TagReader(text).section(kHeadTag + digits(id, 4), kTailTag + digits(id, 4));
    return U_Format_PRG(record);
}

// ---- Copying and rendering ----

bool NQ1ProgClass::CopyFrom_Common(const QByteArray& name, const MemoryBlock& block) {
    if (!commonAcceptable(block, "program copy"))
        return false;
    pName = cutAtZero(name);
    DAT_C = block;
    SetCommonEXP();
    return true;
}

// Takes the block without the size test of Unpack_RQ8, so DAT_K can be empty afterwards;
// Format_PRG and Render_Obj both allow for that.
void NQ1ProgClass::CopyFrom_RQ8(const MemoryBlock& block) {
    DAT_K = block;
}

bool NQ1ProgClass::CopyFrom_Layer(int64_t n, const MemoryBlock& block) {
    return Set_Layer(n, block);
}

void NQ1ProgClass::CopyFrom_Info(const MemoryBlock& block) {
    DAT_I = block;
}

void NQ1ProgClass::CopyFrom_VPS(const MemoryBlock& block) {
    DAT_VPS = block;
}

void NQ1ProgClass::CopyFrom_ARP(const MemoryBlock& block) {
    DAT_ARP = block;
}

void NQ1ProgClass::CopyFrom_PAD(const MemoryBlock& block) {
    DAT_PAD = block;
}

// The common is copied first, so that layerCount() below is already the source's count. Slots past
// the count are not touched. A refused common ends the copy before anything has changed.
bool NQ1ProgClass::CopyFrom_NQ1ProgClass(const NQ1ProgClass& source) {
    if (!CopyFrom_Common(source.pName, source.DAT_C))
        return false;
    CopyFrom_RQ8(source.DAT_K);
    for (int64_t i = 0; i < layerCount(); ++i) {
        CopyFrom_Layer(i, source.layer(i).MLbL);
    }
    CopyFrom_Info(source.DAT_I);
    CopyFrom_VPS(source.DAT_VPS);
    CopyFrom_ARP(source.DAT_ARP);
    CopyFrom_PAD(source.DAT_PAD);
    // The marks travel with the data, so the copy gives the same answers as its source about being
    // whole or still arriving.
    m_commonOf = source.m_commonOf;
    m_organOf = source.m_organOf;
    m_layerOf = source.m_layerOf;
    m_commonArriving = source.m_commonArriving;
    m_organArriving = source.m_organArriving;
    m_layerArriving = source.m_layerArriving;
    return true;
}

// The name is the start of the stored image, limited to the bytes it has. The marks of origin are
// not set here and stay as they were.
bool NQ1ProgClass::CopyFrom_Obj(const ObjProgramClass& stored) {
    if (!CopyFrom_Common(stored.DATA.mid(0, std::min<int64_t>(kNameSize, stored.DATA.size())).toByteArray(),
                         stored.GET_Common()))
        return false;
    CopyFrom_RQ8(stored.GET_RQ8());
    for (int64_t i = 0; i < layerCount(); ++i) {
        CopyFrom_Layer(i, stored.GET_Layer(i));
    }
    CopyFrom_Info(stored.GET_Info());
    CopyFrom_VPS(stored.GET_VPS());
    CopyFrom_ARP(stored.GET_ARP());
    CopyFrom_PAD(stored.GET_PAD());
    return true;
}

// The stored image has fixed places: common 25..157 (its last byte is also the
// organ block's first), organ 158..248, layer n at 249 + 318n, and one
// end-of-layers byte only when fewer than 32 layers follow, as the stored
// program's reader expects. Short parts are filled with zeros so that nothing
// after them moves.
MemoryBlock NQ1ProgClass::Render_Obj() const {
    QByteArray name = pName;
    MacModule::NameStrN(name, kNameSize);
    MemoryBlock image = MemoryBlock::fromByteArray(name);
    for (int b : {0x4E, 0x51, 0x31, 0x04, 0x05})
        image.append(static_cast<uint8_t>(b));
    // The blocks are resized as copies; the program's own data keeps its length.
    MemoryBlock common = DAT_C;
    common.resize(kCommonSize);
    image.append(common);
    MemoryBlock organ = DAT_K.size() > 1 ? DAT_K.mid(1, DAT_K.size() - 1) : MemoryBlock();
    organ.resize(kOrganSize - 1);
    image.append(organ);
    const int64_t count = layerCount();
    MemoryBlock layers;
    layers.reserve(count * LayerIntClass::kBlockSize);
    for (int64_t i = 0; i < count; ++i) {
        MemoryBlock block = layer(i).MLbL;
        block.resize(LayerIntClass::kBlockSize);
        layers.append(block);
    }
    image.append(layers);
    // With 2 layers the last one ends before 249 + 2 * 318 = 885, the end byte lies at 885 and the
    // info block starts at 886. With 32 layers there is no end byte and it starts at 10425.
    if (count < kMaxLayers)
        image.append(0);
    image.append(DAT_I);
    image.append(DAT_VPS);
    image.append(DAT_ARP);
    image.append(DAT_PAD);
    return image;
}

void NQ1ProgClass::Bring_Program(int channel) {
    // Without a common there is no name, kind or layer count to show, so no editor is told
    // anything.
    if (DAT_C.size() < 10)
        return;
    Display_Common(channel);
    if (RQ8on) {
        Display_RQ8(channel);
        Display_Layer(channel, 0);
        return;
    }
    for (int64_t i = 0; i < layerCount(); ++i) {
        Display_Layer(channel, i);
    }
}

// ---- Sending ----

std::vector<NQ1ProgClass::SpoolItem> NQ1ProgClass::SpoolItems(int64_t object, int channel) {
    const bool stored = object != 0;
    const int c = stored ? 32 : channel;
    const int64_t n = layerCount();
    const QString name = QString::fromLatin1(ProgramName());
    const QString id4 = QString::fromLatin1(digits(object, 4));
    const QString prefix = stored ? id4 + " " : QString();
    std::vector<SpoolItem> items;
    // The kind repeats the part number, except for zero fillers, which carry -1.
    const auto add = [&](int part, int64_t index, const QByteArray& data, int flag, const QString& text,
                         int kind) {
        items.push_back({Model_Module::Dump_Print(object, 2, c, part, index, data, flag), text, kind});
    };
    // An empty layer slot inside the count goes out as an all-zero layer, never
    // as a message without data.
    const auto layerData = [&](int64_t i) {
        const QByteArray packed = PackLayer(i);
        return packed.isEmpty() ? zeroPart(kZeroLayerSeptets) : packed;
    };
    const QString filler = stored ? QString() : QStringLiteral(" *** ");
    if (!DAT_I.isEmpty())
        add(4, 0, Pack_Info(), 3, stored ? id4 + " Info Page " : QStringLiteral(" Info Page "), 4);
    // The control map of an edit program is sent even when empty, as a bare header; a stored
    // program sends it only when it has one.
    if (!stored || !DAT_VPS.isEmpty())
        add(5, 0, Pack_VPS(), 3,
            stored ? id4 + " Virrual Par Table " : QStringLiteral(" Virtual Parameter Table  "), 5);
    // Either kind of program also sends zeros for what it does not have: an organ program a zero
    // layer at index 1, a layered one a zero organ block and a zero layer after its last. An edit
    // program of 3 layers without info pages gives 7 messages: map, zero organ, three layers, zero
    // layer, common.
    if (RQ8on) {
        add(1, 0, layerData(0), 3, prefix + name + " Layer 1", 1);
        add(1, 1, zeroPart(kZeroLayerSeptets), 3, filler, -1);
        add(2, 0, PackRQ8(), 3, stored ? id4 + " " + " RQ8 Seg" : name + " RQ8 Segment", 2);
    } else {
        add(2, 0, zeroPart(kZeroOrganSeptets), 3, filler, -1);
        for (int64_t i = 0; i < n; ++i) {
            add(1, i, layerData(i), 3, prefix + name + " Layer " + QString::number(i + 1), 1);
        }
        if (n < kMaxLayers)
            add(1, n, zeroPart(kZeroLayerSeptets), 3, filler, -1);
    }
    add(0, 0, PackCommon(), 1, stored ? prefix + name + " Common " : QStringLiteral("Common"), 0);
    return items;
}

// Looks at every slot, also those past the layer count, so one mark anywhere is enough.
bool NQ1ProgClass::AnyTaken() const {
    return m_commonOf != kNoProgram || m_organOf != kNoProgram ||
           std::any_of(m_layerOf.begin(), m_layerOf.end(), [](int64_t of) { return of != kNoProgram; });
}

// Returns the reason why the edit program must not be used, or an empty string when nothing speaks
// against it. The tests run from the most specific reason to the most general: foreign parts,
// parts on their way, parts that never came. The channel is shown counted from 1.
QString NQ1ProgClass::MixedNote(int channel, const char* what) const {
    const int64_t held = Declaration_Module::CUR_Prg.at(static_cast<size_t>(channel));
    if (HoldsPartsOfOtherThan(held))
        return QObject::tr("The edit program of channel %1 was not %2: it holds parts of another program "
                           "than program %3, which the channel holds.")
            .arg(channel + 1)
            .arg(QString::fromLatin1(what))
            .arg(held);
    if (Arriving())
        return QObject::tr(
                   "The edit program of channel %1 was not %2: program %3, which the channel holds, is "
                   "still arriving from the instrument.")
            .arg(channel + 1)
            .arg(QString::fromLatin1(what))
            .arg(held);
    // A program with no marks at all passes, since it was not put together from marked parts and
    // cannot be missing one.
    if (AnyTaken() && !WholeProgram())
        return QObject::tr("The edit program of channel %1 was not %2: not all of program %3 has arrived "
                           "from the instrument yet.")
            .arg(channel + 1)
            .arg(QString::fromLatin1(what))
            .arg(held);
    return {};
}

bool NQ1ProgClass::Spool(int64_t object, int channel) {
    // A channel's edit program goes into the channel's edit buffer only whole
    // and only as the program the channel holds: never one program's layers
    // under another's common.
    if (object == 0 && channel >= 0 && channel < 16 &&
        Program_Banks_Module::NQ1EDIT[static_cast<size_t>(channel)].get() == this) {
        if (const QString note = MixedNote(channel, "sent"); !note.isEmpty()) {
            refuse("program send", note.toStdString());
            emit ModelNotifications::instance().statusNote(note);
            return false;
        }
    }
    // All messages are built before the first is queued, which makes it possible to refuse the
    // program as a whole.
    const std::vector<SpoolItem> items = SpoolItems(object, channel);
    // A message the dump printer refused (an address outside 0..127) would
    // leave a half-written program on the instrument: nothing is queued.
    for (const SpoolItem& item : items)
        if (item.message.isEmpty()) {
            refuse("program send", "refused: program " + std::to_string(object) + " on channel " +
                                       std::to_string(channel) + " cannot be addressed");
            return false;
        }
    // The messages join a queue that already exists, so several programs can be spooled one after
    // another; nothing is sent until the queue is run.
    ModelOutbound& out = ModelOutbound::current();
    if (!out.hasQueue())
        out.newQueue();
    for (const SpoolItem& item : items)
        out.queueMessage(item.message, item.description, item.kind);
    return true;
}

// With newSpooler false the program is added to the waiting queue and everything in it is run.
// When Spool refuses, the queue is not run, though a new one may already have been made.
bool NQ1ProgClass::Send(int channel, int64_t object, bool newSpooler) {
    if (newSpooler || !ModelOutbound::current().hasQueue())
        ModelOutbound::current().newQueue();
    if (!Spool(object, channel))
        return false;
    return ModelOutbound::current().runQueue();
}

// ---- Showing in the open editors ----

// The followers of the common part: the organ window on an organ program, the
// program common window (captions, layer strip) otherwise, the write window
// and the mixer's channel strip.
void NQ1ProgClass::Display_Common(int channel) {
    auto& hub = ModelNotifications::instance();
    emit hub.channelCaptionChanged(
        channel, {Declaration_Module::CUR_Prg.at(static_cast<size_t>(channel)), pName, RQ8on},
        ModelNotifications::CaptionChange::EditProgram);
    // Set before the part is announced, so a listener that reads the channel's mode finds the kind
    // of this program and not of the one before.
    Declaration_Module::RQ8_MODE.at(static_cast<size_t>(channel)) = RQ8on;
    // The program pages fill their value caches from this and the layer and
    // organ announcements.
    emit hub.programPartChanged(channel, ModelNotifications::ProgramPart::Common);
}

// The call of layer() makes a missing slot or throws for a wrong number, so the announcement never
// names a layer that cannot be read.
void NQ1ProgClass::Display_Layer(int channel, int64_t layerNo) {
    (void)layer(layerNo);
    emit ModelNotifications::instance().layerChanged(channel, static_cast<int>(layerNo));
    if (!RQ8on)
        Set_Summary(channel, layerNo);
}

void NQ1ProgClass::Display_RQ8(int channel) {
    emit ModelNotifications::instance().programPartChanged(channel, ModelNotifications::ProgramPart::Organ);
}

// The organ window shows the organ's control map on its layer page.
void NQ1ProgClass::Display_VPT(int channel) {
    emit ModelNotifications::instance().programPartChanged(channel,
                                                           ModelNotifications::ProgramPart::ControlMap);
}

// This and the two methods below announce on the program's own channel, the one given to
// SetChannel, as their callers pass none.
void NQ1ProgClass::Display_Arp() {
    emit ModelNotifications::instance().programPartChanged(m_channel, ModelNotifications::ProgramPart::Arp);
}

void NQ1ProgClass::Display_Extra() {
    emit ModelNotifications::instance().programPartChanged(m_channel, ModelNotifications::ProgramPart::Extra);
}

void NQ1ProgClass::Display_Pads() {
    emit ModelNotifications::instance().programPartChanged(m_channel, ModelNotifications::ProgramPart::Pads);
}

// The program common window's strip row of the layer shows the layer whole:
// name, keymaps, gain, key range and both ASRs.
void NQ1ProgClass::Set_Summary(int channel, int64_t layerNo) {
    // There is one strip, for the current channel, and organ programs do not appear on it; in
    // other cases nothing is announced.
    if (!Declaration_Module::PrgCOMM_Win || channel != Declaration_Module::CUR_CHANNEL || RQ8on)
        return;
    (void)layer(layerNo);
    emit ModelNotifications::instance().layerSummaryChanged(channel, static_cast<int>(layerNo));
}

// ---- Other part blocks ----

void NQ1ProgClass::Unpack_Info(const QByteArray& part) {
    DAT_I = withoutHeader(unpack(part));
}

void NQ1ProgClass::Unpack_VPTB(const QByteArray& part) {
    DAT_VPS = withoutHeader(unpack(part));
}

// Has the same four-byte header as the info and map parts, but the editors are told at once; for
// those two the caller has to do it.
void NQ1ProgClass::Unpack_Arp(const QByteArray& part) {
    DAT_ARP = withoutHeader(unpack(part));
    Display_Arp();
}

// This part and the pads part are kept whole: no header is taken off them.
void NQ1ProgClass::Unpack_Extra(const QByteArray& part) {
    DAT_EX = unpack(part);
    Display_Extra();
}

void NQ1ProgClass::Unpack_FM(int channel, int64_t layerNo, const QByteArray& part) {
    // There are eight FM objects, for layers 0 to 7, so the number is tested before it is used as
    // an index.
    if (layerNo < 0 || layerNo > 7) {
        refuse("program FM part", "refused an FM part for layer " + std::to_string(layerNo));
        return;
    }
    // A part too short to be an FM block is ignored and told to no one.
    if (L_FM[static_cast<size_t>(layerNo)]->ApplyData(layerNo, unpack(part)))
        emit ModelNotifications::instance().fmPartArrived(channel, int(layerNo));
}

void NQ1ProgClass::Unpack_CCS(int channel, const QByteArray& part) {
    CC_S->ApplyCCSData(unpack(part), channel);
}

void NQ1ProgClass::Unpack_Pads(const QByteArray& part) {
    DAT_PAD = unpack(part);
    Display_Pads();
}

QByteArray NQ1ProgClass::Pack_Info() const {
    return packWithHeader(DAT_I);
}

QByteArray NQ1ProgClass::Pack_VPS() const {
    return packWithHeader(DAT_VPS);
}

// ---- Info pages and control map ----

namespace {
constexpr char kInfoContext[] = "program info pages";
constexpr char kMapContext[] = "program control map";
} // namespace

int64_t NQ1ProgClass::VP_Version_IP() const {
    return InfoRecordReader::Version(DAT_I, 0);
}

int64_t NQ1ProgClass::VP_Item_Count_IP() const {
    return InfoRecordReader::Count(DAT_I, 0);
}

// A record the reader cannot supply gives 0, which looks the same as a stored 0, so callers should
// keep the index below VP_Item_Count_IP(). The other record getters here behave alike, the name
// getter with an empty name.
int64_t NQ1ProgClass::VP_ip_Cnt_No(int64_t index) const {
    const auto record = InfoRecordReader::Info(DAT_I, 0, index, kInfoContext);
    return record ? record->control : 0;
}

int64_t NQ1ProgClass::VP_ip_Cnt_Val(int64_t index) const {
    const auto record = InfoRecordReader::Info(DAT_I, 0, index, kInfoContext);
    return record ? record->value : 0;
}

QByteArray NQ1ProgClass::VP_ip_String(int64_t index) const {
    const auto record = InfoRecordReader::Info(DAT_I, 0, index, kInfoContext);
    return record ? record->name : QByteArray();
}

int64_t NQ1ProgClass::VP_Version_VP() const {
    return InfoRecordReader::Version(DAT_VPS, 0);
}

int64_t NQ1ProgClass::VP_Item_Count_VP() const {
    return InfoRecordReader::Count(DAT_VPS, 0);
}

int64_t NQ1ProgClass::VP_vp_subsystem(int64_t index) const {
    const auto item = InfoRecordReader::ControlMap(DAT_VPS, 0, index, kMapContext);
    return item ? item->subsystem : 0;
}

int64_t NQ1ProgClass::VP_vp_control_id(int64_t index) const {
    const auto item = InfoRecordReader::ControlMap(DAT_VPS, 0, index, kMapContext);
    return item ? item->controlId : 0;
}

int64_t NQ1ProgClass::VP_vp_midi_cc(int64_t index) const {
    const auto item = InfoRecordReader::ControlMap(DAT_VPS, 0, index, kMapContext);
    return item ? item->midiCc : 0;
}

// The longer of the two lists decides: 5 info records and 8 map items give 8, so a loop over both
// can ask the shorter one for records it does not have.
int64_t NQ1ProgClass::VP_MostCount() const {
    return std::max(VP_Item_Count_IP(), VP_Item_Count_VP());
}

// ---- Report ----

void NQ1ProgClass::GetProgramProperty(STCollection& list) const {
    // Id 0 means that no chain is assigned and is reported as NONE without a lookup.
    const auto chainEntry = [&list](const char* label, int64_t id) {
        if (id == 0)
            list.Add(QByteArray(label) + "NONE");
        else
            list.Add(QByteArray(label) + QByteArray::number(static_cast<qlonglong>(id)) + " " +
                     chainName(id));
    };
    chainEntry("FX Insert: ", CMN_E[84]);
    chainEntry("Aux 1: ", CMN_E[96]);
    chainEntry("Aux 2: ", CMN_E[108]);
    // An organ program has no list of layers to report, so the report ends here.
    if (RQ8on) {
        list.Add("Layers: RQ8");
        return;
    }
    list.Add("Layers: " + QByteArray::number(static_cast<qlonglong>(ProgramLayerNo)));
    for (int64_t i = 0; i < layerCount(); ++i) {
        const LayerIntClass& l = layer(i);
        const QByteArray head = "Layer " + QByteArray::number(static_cast<qlonglong>(i + 1));
        // Values cannot be read from a slot without data, so it gets its own line and the loop
        // moves on.
        if (l.MLbL.isEmpty()) {
            list.Add(head + " NO DATA!");
            list.Add(Declaration_Module::NL.toLatin1());
            continue;
        }
        // Read from the layer's bytes: the report decodes nothing again.
        const int64_t mode = l.ParameterValue(280);
        // Where the layer's effect comes from: 0 the program's, 1 a chain of its own, 2 that of
        // another layer. For any other value no FX line is written.
        if (mode == 0) {
            list.Add(head + " FX: PROGRAM");
        } else if (mode == 1) {
            const int64_t id = l.ParameterValue(277);
            list.Add(id == 0 ? head + " FX: NONE"
                             : head + " FX: " + QByteArray::number(static_cast<qlonglong>(id)) + " " +
                                   chainName(id));
        } else if (mode == 2) {
            const int64_t k = l.ParameterValue(281);
            list.Add(k == 0 ? head + " FX: NONE"
                            : head + " FX: -> Layer FX " + QByteArray::number(static_cast<qlonglong>(k)));
        }
        const int64_t alg = l.ParameterValue(300);
        list.Add(alg == 0 ? head + " ALG: NONE"
                          : head + " ALG: " + QByteArray::number(static_cast<qlonglong>(alg)));
    }
}

bool NQ1ProgClass::is_FML(int64_t layerNo) const {
    const MemoryBlock& b = layer(layerNo).MLbL;
    // Byte 17 exists from a size of 18 on, so an empty or short layer answers false. The test
    // looks at the bit of value 32: 40 (32 + 8) answers true, 31 false.
    return b.size() >= 18 && (b.byteAt(17) & 32) != 0;
}
