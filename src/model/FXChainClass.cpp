/*
 * Holds one effect chain in parallel forms: the messages as received, their unpacked bytes, and
 * tables decoded from those. SetChain fills the routings and box numbers, SetChainBox one box's
 * algorithm and values, and each announces itself once its tables are complete. StoreField and
 * SetBoxValue change bytes and tables together without a signal; UpdChain goes through EditPath
 * instead. Format_FXC writes the message forms as text, and U_Format_FXC feeds such text back
 * through the same two setters, chain first.
 */
#include "model/FXChainClass.h"

#include "state/Declaration_Module.h"
#include "model/FXALGModule.h"
#include "model/FX_Alg_Class.h"
#include "midi/MIDI_codec_Module.h"
#include "model/EditPath.h"
#include "model/ModelNotifications.h"
#include "model/RecordText.h"
#include "model/StoredObjectLookup.h"
#include "platform/ErrorPolicy.h"

#include <QString>

#include <algorithm>

namespace {

// A routing word: 16-bit two's complement, so sources above 255 survive.
int signedField(const MemoryBlock& b, int64_t at) {
    // Bytes 255 and 254 make 65534, which reads as -2.
    const int w = 256 * b.byteAt(at) + b.byteAt(at + 1);
    return w >= 32768 ? w - 65536 : w;
}

// Only logs; the caller decides whether to stop. SetChain logs an oversized box count and still
// takes the chain.
void refuse(const QString& what) {
    Platform::LogError("FXChainClass", what.toUtf8().constData());
}

} // namespace

// Full-size blocks give the readers bytes before anything arrives. ModExists starts at -1 because
// 0 would name the first box.
FXChainClass::FXChainClass() : DAT_C(kBlockSize) {
    for (MemoryBlock& box : DAT_X)
        box = MemoryBlock(kBlockSize);
    ModExists.fill(-1);
}

bool FXChainClass::SetChain(const QByteArray& message, int chainNumber) {
    // The first 20 bytes are the name, the rest the packed block. mid(20) of a shorter message is
    // empty, so unpacking may come before the size check; no member changes until both checks
    // pass.
    const MemoryBlock block = MIDI_codec_Module::Data_Unpack(MemoryBlock::fromByteArray(message.mid(20)));
    if (message.size() < 20 || block.size() < kMinChainBlock) {
        refuse(
            QStringLiteral("chain %1: a chain block of %2 bytes is too short (at least %3); nothing stored")
                .arg(chainNumber)
                .arg(block.size())
                .arg(kMinChainBlock));
        return false;
    }
    Chain = message;
    DAT_C = block;
    for (int i = 0; i < kRoutings; ++i) {
        // A routing is five big-endian words: box, parameter, adjust, source, depth. A high byte
        // of 128 or more means a negative box word, read as no box.
        const int r = kRoutingBase + 10 * i;
        // A box index beyond the chain's 16 boxes reads as no box.
        if (DAT_C.byteAt(r) < 128 && DAT_C.byteAt(r + 1) < kBoxes) {
            ModExists[size_t(i)] = DAT_C.byteAt(r + 1);
            ModNo[size_t(i)] = 256 * DAT_C.byteAt(r + 2) + DAT_C.byteAt(r + 3);
        } else {
            ModExists[size_t(i)] = -1;
            ModNo[size_t(i)] = -1;
        }
        ModAdj[size_t(i)] = signedField(DAT_C, r + 4);
        ModSrc[size_t(i)] = signedField(DAT_C, r + 6);
        ModDph[size_t(i)] = signedField(DAT_C, r + 8);
    }
    const int count = DAT_C.byteAt(kBoxCount);
    if (count > kBoxes)
        refuse(QStringLiteral("chain %1 says it has %2 boxes; its first %3 are shown")
                   .arg(chainNumber)
                   .arg(count)
                   .arg(kBoxes));
    // The limit keeps this loop, and later ones that run to NoOfBoxes, inside the 16-entry tables.
    NoOfBoxes = std::min(count, kBoxes);
    for (int j = 0; j < NoOfBoxes; ++j)
        FXID[size_t(j)] = DAT_C.uint16BE(kBoxNumbers + 2 * j);
    // Sent last, so that a listener called directly reads the finished tables.
    emit ModelNotifications::instance().effectChainChanged(Number);
    return true;
}

// Here the whole message is packed data, with no name in front. `box` counts from 0, while the log
// lines count from 1.
bool FXChainClass::SetChainBox(const QByteArray& message, int box) {
    if (box < 0 || box >= kBoxes) {
        refuse(QStringLiteral("chain %1: no box %2 (boxes are 1 to 16); nothing stored")
                   .arg(Number)
                   .arg(box + 1));
        return false;
    }
    const MemoryBlock block = MIDI_codec_Module::Data_Unpack(MemoryBlock::fromByteArray(message));
    if (block.size() < kMinBoxBlock) {
        refuse(QStringLiteral("chain %1, box %2: a box block of %3 bytes is too short; nothing stored")
                   .arg(Number)
                   .arg(box + 1)
                   .arg(block.size()));
        return false;
    }
    const auto b = size_t(box);
    ChainBox[b] = message;
    DAT_X[b] = block;
    FXAlg[b] = block.uint16BE(2);
    // Without a catalogue the box is still taken, with no parameters, offset 0 and an empty
    // category.
    const FX_Alg_Class* catalogue = FXALGModule::FX_Alg_Obj.get();
    NoOfBoxParam[b] = catalogue ? catalogue->algParCount(FXAlg[b]) : 0;
    POffset[b] = catalogue ? catalogue->algParOffset(FXAlg[b]) : 0;
    AlgCat[b] = catalogue ? catalogue->algCategory(FXAlg[b]) : QByteArray();
    // Cleared first, or values of the previous algorithm would remain beyond the end of a shorter
    // block. The loop needs DAT_X and POffset already set, since BoxWordAt uses both.
    Values[b].fill(0);
    // Every word from the algorithm's first parameter on, as far as the table reaches.
    for (int k = 0; k < kBoxValues; ++k) {
        const int at = BoxWordAt(box, k);
        if (at < 0)
            break;
        Values[b][size_t(k)] = BoxValue(box, k);
    }
    emit ModelNotifications::instance().effectBoxChanged(Number, box);
    return true;
}

void FXChainClass::Set_FVP(const QByteArray& message) {
    DAT_FVP = MIDI_codec_Module::Data_Unpack(MemoryBlock::fromByteArray(message));
    emit ModelNotifications::instance().effectChainInfoChanged(Number);
}

// Turns a byte offset of the chain block into group (0 LFO, 1 ASR, 2 function, 3 routing), index
// and field. Offset 14 lies in the second LFO, which starts at 12, and its third entry gives field
// 1, so the result is {0, 1, 1}. Offsets between the fields give no address.
std::optional<FXChainClass::FieldAddress> FXChainClass::ModAddress(int offset) {
    static constexpr int kLfoField[5] = {2, 0, 1, 4, 3}; // rate control, min, max, phase, shape
    for (int n = 0; n < 2; ++n) {
        const int lfo = 4 + 8 * n;
        if (offset >= lfo && offset <= lfo + 4)
            return FieldAddress{0, n, kLfoField[offset - lfo]};
        const int asr = 20 + 8 * n;
        if (offset >= asr && offset <= asr + 3)
            return FieldAddress{1, n, offset - asr};
        // The fifth ASR field lies one byte apart from the first four: 25 for the first ASR, 33
        // for the second.
        if (offset == asr + 5)
            return FieldAddress{1, n, 4};
    }
    for (int k = 0; k < 4; ++k)
        if (offset >= 35 + 4 * k && offset <= 37 + 4 * k)
            return FieldAddress{2, k, offset - 35 - 4 * k};
    // Only the first byte of a routing word has an address. kRoutingBase + 24 is row 2, field 2.
    if (offset >= kRoutingBase && offset < kRoutingBase + 10 * kRoutings && (offset - kRoutingBase) % 2 == 0)
        return FieldAddress{3, (offset - kRoutingBase) / 10, (offset - kRoutingBase) % 10 / 2};
    return std::nullopt;
}

namespace {

bool routingWord(int offset) {
    return offset >= FXChainClass::kRoutingBase && offset < FXChainClass::kRoutingBase + 10 * FXChainClass::kRoutings &&
           (offset - FXChainClass::kRoutingBase) % 2 == 0;
}

} // namespace

bool FXChainClass::FieldFits(int offset, int64_t value) const {
    const bool routing = routingWord(offset);
    // A routing word needs its second byte inside the block too.
    if (offset < 0 || offset + (routing ? 1 : 0) >= DAT_C.size())
        return false;
    if (!routing)
        return value >= 0 && value <= 255;
    // The box word takes -1 for no box or 0..15; the other routing words take the full signed 16
    // bits.
    if ((offset - kRoutingBase) % 10 == 0)
        return value >= -1 && value < kBoxes;
    return value >= -32768 && value <= 32767;
}

bool FXChainClass::StoreField(int offset, int64_t value) {
    if (!FieldFits(offset, value))
        return false;
    if (!routingWord(offset)) {
        DAT_C.setByte(offset, int(value));
        return true;
    }
    const auto row = size_t((offset - kRoutingBase) / 10);
    const int field = (offset - kRoutingBase) % 10 / 2;
    // Two's complement, the reverse of signedField: -2 is stored as 65534. The switch below then
    // keeps the decoded table equal to the bytes.
    DAT_C.setUInt16BE(offset, int(value < 0 ? value + 65536 : value));
    switch (field) {
    case 0:
        ModExists[row] = int(value);
        break;
    case 1:
        ModNo[row] = int(value);
        break;
    case 2:
        ModAdj[row] = int(value);
        break;
    case 3:
        ModSrc[row] = int(value);
        break;
    default:
        ModDph[row] = int(value);
        break;
    }
    return true;
}

// EditPath reads no cursor, so the current channel and layer are filled in here. True means
// checked and stored, not that a message went out.
bool FXChainClass::UpdChain(int offset, int64_t value, int64_t exception) {
    EditPath::Edit e;
    e.kind = EditPath::Kind::ChainField;
    e.channel = Declaration_Module::CUR_CHANNEL;
    e.index = Number;
    e.layer = Declaration_Module::CUR_LAYER;
    e.number = offset;
    e.value = value;
    e.slot = int(exception);
    return EditPath::Apply(e).accepted;
}

// Parameter words start at byte 6, shifted by the algorithm's offset. With offset 3, parameter 2
// lies at byte 16 and needs a block of at least 18 bytes; otherwise the result is -1.
int FXChainClass::BoxWordAt(int box, int parameter) const {
    if (box < 0 || box >= kBoxes || parameter < 0 || parameter >= kBoxValues)
        return -1;
    const int at = 6 + 2 * (POffset[size_t(box)] + parameter);
    return at + 1 < DAT_X[size_t(box)].size() ? at : -1;
}

int64_t FXChainClass::BoxValue(int box, int parameter) const {
    const int at = BoxWordAt(box, parameter);
    if (at < 0)
        return 0;
    const int w = DAT_X[size_t(box)].uint16BE(at);
    // Words above 32000 read as negative, so 65535 is -1. SetBoxValue stops at 32000 for this
    // reason: a larger value would not read back the same.
    return w > 32000 ? w - 65536 : w;
}

bool FXChainClass::SetBoxValue(int box, int parameter, int64_t value) {
    if (box < 0 || box >= kBoxes || parameter < 0 || parameter >= kBoxValues || value < -32768 ||
        value > 32000)
        return false;
    // The table takes the value even where the block has no word for it; the result is true in
    // both cases.
    Values[size_t(box)][size_t(parameter)] = value;
    if (const int at = BoxWordAt(box, parameter); at >= 0)
        DAT_X[size_t(box)].setUInt16BE(at, int(value < 0 ? value + 65536 : value));
    return true;
}

// A name that fills all 20 bytes has no zero to end it and is returned whole.
QByteArray FXChainClass::ChainName() const {
    if (Chain.size() < 20)
        return {};
    const QByteArray field = Chain.left(20);
    const int zero = field.indexOf('\0');
    return zero < 0 ? field : field.left(zero);
}

QByteArray FXChainClass::Format_FXC(int number) const {
    if (Chain.isEmpty())
        return {};
    const QByteArray digits = RecordText::Digits(number, 4);
    QByteArray text = "FX***Data>" + digits + "FXCh*Data>" + Chain + "<FXCh*Data";
    const int64_t boxes = std::clamp<int64_t>(NoOfBoxes, 0, kBoxes);
    for (int i = 0; i < boxes; ++i) {
        // A box without a message is left out; its number in the markers keeps the others in their
        // places when read back.
        const QByteArray& box = ChainBox[size_t(i)];
        if (box.isEmpty())
            continue;
        const QByteArray two = RecordText::Digits(i, 2);
        text += "FXBX*Data>" + two + box + "<FXBX*Data" + two;
    }
    return text + "<FX***Data" + digits;
}

// The chain must come first because SetChain sets the NoOfBoxes the loop runs to. The result
// speaks for the chain alone: a box that is absent or refused keeps what it held.
bool FXChainClass::U_Format_FXC(const QByteArray& text) {
    const QByteArray chain = RecordText::Between(text, "FXCh*Data>", "<FXCh*Data");
    if (chain.isEmpty() || !SetChain(chain, Number))
        return false;
    for (int i = 0; i < NoOfBoxes; ++i) {
        const QByteArray two = RecordText::Digits(i, 2);
        const QByteArray box = RecordText::Between(text, "FXBX*Data>" + two, "<FXBX*Data" + two);
        if (!box.isEmpty())
            SetChainBox(box, i);
    }
    return true;
}

// All routings as raw bytes; where the chain block ends early, the rest stays as the new block had
// it.
MemoryBlock FXChainClass::GET_MODS() const {
    MemoryBlock out(10 * kRoutings);
    for (int i = 0; i < 10 * kRoutings && kRoutingBase + i < DAT_C.size(); ++i)
        out.setByte(i, DAT_C.byteAt(kRoutingBase + i));
    return out;
}

MemoryBlock FXChainClass::GET_MOD(int i) const {
    MemoryBlock out(10);
    if (i < 0 || i >= kRoutings)
        return out;
    for (int k = 0; k < 10; ++k)
        out.setByte(k, DAT_C.byteAt(kRoutingBase + 10 * i + k));
    return out;
}

// A preset outside 0..8191 or without a stored name shows as its number and two spaces.
QString FXChainClass::ShownPresetName(int64_t preset) {
    const QByteArray name = preset >= 0 && preset <= 8191
                                ? StoredObjectLookup::PresetName(int(preset)).value_or(QByteArray())
                                : QByteArray();
    return QString::number(preset) + QStringLiteral("  ") + QString::fromLatin1(name);
}

// Reads the number from the chain block rather than FXID, so the limit is kBoxes, not NoOfBoxes.
// Box 2 has its word at kBoxNumbers + 4.
QByteArray FXChainClass::FXBOXNAME(int64_t n) const {
    const int64_t at = kBoxNumbers + 2 * n;
    if (n < 0 || n >= kBoxes || at + 1 >= DAT_C.size())
        return {};
    const int64_t id = DAT_C.uint16BE(at);
    // A box's preset field is 16 bits; the store holds 0..8191.
    if (id > 8191)
        return {};
    return StoredObjectLookup::PresetName(int(id)).value_or(QByteArray());
}
