/*
 * Keeps an effect chain in two forms, the packed blocks as sent and their unpacked bytes, and
 * decodes the fields from the latter. SetChain takes the chain block with its routings, box count
 * and preset numbers; SetChainBox takes one box and asks the algorithm catalogue where its
 * parameters lie. Both check before they store and announce the change last, so listeners read
 * finished data. BoxWordAt turns a parameter into a byte position for BoxValue and SetBoxValue
 * alike. Format_FXC writes the packed form, while SetBoxValue changes the unpacked one.
 */
#include "editors/effects/FXChainClass.h"

#include "editors/effects/FXALGModule.h"
#include "editors/effects/FX_Alg_Class.h"
#include "midi/MIDI_codec_Module.h"
#include "model/ModelNotifications.h"
#include "model/RecordText.h"
#include "model/StoredObjectLookup.h"
#include "platform/ErrorPolicy.h"

#include <QString>

#include <algorithm>

namespace {

// The high byte serves only as a sign: 128 or more takes 256 from the low byte. FF F0 gives 240 -
// 256 = -16 and 00 40 gives 64, so results lie in -256 to 255.
int signedField(const MemoryBlock& b, int64_t at) {
    const int low = b.byteAt(at + 1);
    return b.byteAt(at) >= 128 ? low - 256 : low;
}

void refuse(const QString& what) {
    Platform::LogError("FXChainClass", what.toUtf8().constData());
}

} // namespace

// Marks the routings as absent with -1, the same mark SetChain gives to an unused one.
FXChainClass::FXChainClass() : DAT_C(kBlockSize) {
    for (MemoryBlock& box : DAT_X)
        box = MemoryBlock(kBlockSize);
    ModExists.fill(-1);
}

// The first 20 bytes are the name field that ChainName reads; they are not packed, so unpacking
// starts behind them. A refused message leaves the former chain untouched.
bool FXChainClass::SetChain(const QByteArray& message, int chainNumber) {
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
        // A routing takes ten bytes: four for ModExists and ModNo, then three signed fields of two
        // bytes. Routing 2 starts at kRoutingBase + 20. A first byte of 128 or more marks it
        // unused.
        const int r = kRoutingBase + 10 * i;
        if (DAT_C.byteAt(r) < 128) {
            ModExists[size_t(i)] = DAT_C.byteAt(r + 1);
            // High byte first: 01 2C gives 256 + 44 = 300.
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
    // The excess count is only logged and the chain still stored, so this limit keeps the loops
    // over the box arrays within 16.
    NoOfBoxes = std::min(count, kBoxes);
    for (int j = 0; j < NoOfBoxes; ++j)
        FXID[size_t(j)] = DAT_C.uint16BE(kBoxNumbers + 2 * j);
    emit ModelNotifications::instance().effectChainChanged(Number);
    return true;
}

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
    // Without a catalogue the offset stays 0, and parameters are then read from the first word
    // after the six-byte head.
    FXAlg[b] = block.uint16BE(2);
    const FX_Alg_Class* catalogue = FXALGModule::FX_Alg_Obj.get();
    NoOfBoxParam[b] = catalogue ? catalogue->algParCount(FXAlg[b]) : 0;
    POffset[b] = catalogue ? catalogue->algParOffset(FXAlg[b]) : 0;
    AlgCat[b] = catalogue ? catalogue->algCategory(FXAlg[b]) : QByteArray();
    // Words the new block does not reach must read 0, not a value of the box's former algorithm.
    Values[b].fill(0);
    // Every word from the algorithm's first parameter on, as far as the table reaches.
    for (int k = 0; k < kBoxValues; ++k) {
        // Positions rise with k, so once one lies outside the block the rest do too.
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
}

int FXChainClass::BoxWordAt(int box, int parameter) const {
    if (box < 0 || box >= kBoxes || parameter < 0 || parameter >= kBoxValues)
        return -1;
    // With offset 3 and parameter 2 the word is at 6 + 2 * 5 = 16; both byte 16 and byte 17 must
    // lie inside the block.
    const int at = 6 + 2 * (POffset[size_t(box)] + parameter);
    return at + 1 < DAT_X[size_t(box)].size() ? at : -1;
}

int64_t FXChainClass::BoxValue(int box, int parameter) const {
    const int at = BoxWordAt(box, parameter);
    if (at < 0)
        return 0;
    const int w = DAT_X[size_t(box)].uint16BE(at);
    return w > 32000 ? w - 65536 : w;
}

// Accepts -32768 to 32000, because BoxValue reads any word above 32000 as negative: -1 is stored
// as 65535 and comes back as -1, while 32001 would not come back as itself.
bool FXChainClass::SetBoxValue(int box, int parameter, int64_t value) {
    if (box < 0 || box >= kBoxes || parameter < 0 || parameter >= kBoxValues || value < -32768 ||
        value > 32000)
        return false;
    // Values takes the number even when the block has no word for it; the result is true in that
    // case as well.
    Values[size_t(box)][size_t(parameter)] = value;
    if (const int at = BoxWordAt(box, parameter); at >= 0)
        DAT_X[size_t(box)].setUInt16BE(at, int(value < 0 ? value + 65536 : value));
    return true;
}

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
        const QByteArray& box = ChainBox[size_t(i)];
        if (box.isEmpty())
            continue;
        // Boxes without data are skipped but the others keep their own index, so a gap shows in
        // the numbers.
        const QByteArray two = RecordText::Digits(i, 2);
        text += "FXBX*Data>" + two + box + "<FXBX*Data" + two;
    }
    return text + "<FX***Data" + digits;
}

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

QByteArray FXChainClass::FXBOXNAME(int64_t n) const {
    // Box 3 is read from bytes 358 and 359 of the chain block.
    const int64_t at = kBoxNumbers + 2 * n;
    if (n < 0 || n >= kBoxes || at + 1 >= DAT_C.size())
        return {};
    const int64_t id = DAT_C.uint16BE(at);
    // A box's preset field is 16 bits; the store holds 0..8191.
    if (id > 8191)
        return {};
    return StoredObjectLookup::PresetName(int(id)).value_or(QByteArray());
}
