#include "model/ObjFXChainClass.h"

#include "state/Declaration_Module.h"
#include "model/FXALGModule.h"
#include "model/FX_Alg_Class.h"
#include "midi/MIDI_codec_Module.h"
#include "midi/Model_Module.h"
#include "model/FxModRoutings.h"
#include "model/ModelOutbound.h"
#include "model/RecordText.h"
#include "model/StoredObjectLookup.h"
#include "platform/ErrorPolicy.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

int signedField(int hi, int lo) {
    return hi < 128 ? lo : lo - 256;
}

struct ChainAddress {
    int kind;  // 0 LFO, 1 ASR, 2 function, 3 modulation routing
    int which; // LFO, ASR, function or routing number
    int index; // the parameter's index at the instrument
};

// Where the instrument takes a chain-block offset as a live edit; none for
// bytes it does not edit one by one (gaps, the routings' depth low bytes).
std::optional<ChainAddress> chainAddress(int param) {
    static constexpr int kLfoIndex[5] = {2, 0, 1, 4, 3}; // rate control, min, max, phase, shape
    if (param >= 4 && param <= 8)
        return ChainAddress{0, 0, kLfoIndex[param - 4]};
    if (param >= 12 && param <= 16)
        return ChainAddress{0, 1, kLfoIndex[param - 12]};
    if (param >= 20 && param <= 23)
        return ChainAddress{1, 0, param - 20};
    if (param == 25)
        return ChainAddress{1, 0, 4};
    if (param >= 28 && param <= 31)
        return ChainAddress{1, 1, param - 28};
    if (param == 33)
        return ChainAddress{1, 1, 4};
    for (int f = 0; f < 4; ++f) // functions: three bytes from 35, 39, 43, 47
        if (param >= 35 + 4 * f && param <= 37 + 4 * f)
            return ChainAddress{2, f, param - 35 - 4 * f};
    if (param >= 50 && param <= 348 && (param - 50) % 10 != 9)
        return ChainAddress{3, (param - 50) / 10, (param - 50) % 10 / 2};
    return std::nullopt;
}

} // namespace

void ObjFXChainClass::ReName(const QByteArray& name) {
    if (!OK())
        return;
    if (DATA.size() < 20) {
        Platform::LogError("ObjFXChainClass::ReName", "chain image shorter than its name; refused");
        return;
    }
    for (int i = 0; i < 20; ++i)
        DATA.setByte(i, i < name.size() ? static_cast<uint8_t>(name[i]) : 0);
}

// ------------------------------------------------------------------ image and boxes

const ObjFXChainClass::BoxWalk& ObjFXChainClass::boxWalk() const {
    // An empty chain has no boxes and needs no walk of its own.
    static const BoxWalk kNoWalk;
    if (!OK())
        return kNoWalk;
    // The base and the boxes move only with the image's bytes.
    BoxWalk& walk = m_walk.get();
    if (walk.revision == DATA.revision())
        return walk;
    BoxWalk w;
    w.revision = DATA.revision();
    for (int64_t i = 20; i < DATA.size() && w.base == 0; ++i)
        if (DATA.byteAt(i) == 20 && DATA.byteAt(i - 1) == 0 && DATA.byteAt(i - 2) == 0)
            w.base = i;
    const auto damaged = [&w](const char* why) {
        Platform::LogError("ObjFXChainClass::Set_Par_Obj", why);
        return w;
    };
    walk = [&]() -> BoxWalk {
        if (w.base == 0 || !OK())
            return w;
        if (w.base + 349 >= DATA.size())
            return damaged("chain block runs past the image; no boxes");
        const int count = DATA.byteAt(w.base + 349);
        if (count > kMaxBoxes)
            return damaged("more than 16 boxes; chain taken as damaged");
        int64_t pos = w.base + 350;
        for (int i = 0; i < count; ++i) {
            if (pos + 8 > DATA.size() || pos + 8 + 2 * int64_t(word(pos + 6)) > DATA.size())
                return damaged("box runs past the image; no boxes");
            w.offset[i] = pos;
            w.id[i] = word(pos);
            w.length[i] = 8 + 2 * int64_t(word(pos + 6));
            pos += w.length[i];
            w.walked = i + 1;
        }
        w.count = count;
        w.info = pos;
        return w;
    }();
    return walk;
}

int64_t ObjFXChainClass::OFS_BASE() const {
    return boxWalk().base;
}

void ObjFXChainClass::Set_Par_Obj() {
    if (!OK())
        return;
    const BoxWalk& w = boxWalk();
    BoxTables& boxes = Boxes();
    // Boxes walked before a damaged one keep their places, as the walk found them.
    for (int i = 0; i < w.walked; ++i) {
        boxes.Box_Offset[i] = w.offset[i];
        boxes.Box_IDno[i] = w.id[i];
        boxes.Box_Len[i] = w.length[i];
    }
    Box_Count = w.count;
    OFF_INFO = w.info;
}

int ObjFXChainClass::FUN_Box_Count() {
    const int64_t base = OFS_BASE();
    const int count = base == 0 || base + 349 >= DATA.size() ? 0 : DATA.byteAt(base + 349);
    Box_Count = count <= kMaxBoxes ? count : 0;
    return Box_Count;
}

bool ObjFXChainClass::boxInRange(int n, const char* operation) const {
    if (n >= 0 && n < Box_Count)
        return true;
    Platform::LogError(operation, "no such box in the effect chain");
    return false;
}

MemoryBlock ObjFXChainClass::GET_BOX(int n) {
    Set_Par_Obj();
    if (!boxInRange(n, "ObjFXChainClass::GET_BOX"))
        return MemoryBlock();
    const BoxTables& boxes = std::as_const(*this).Boxes();
    return DATA.mid(boxes.Box_Offset[n] + 2, boxes.Box_Len[n] - 2);
}

void ObjFXChainClass::Set_Par_Box(int n) {
    const MemoryBlock b = GET_BOX(n);
    if (b.isEmpty())
        return;
    const int alg = b.uint16BE(2);
    BoxTables& boxes = Boxes();
    boxes.FXAlg[n] = alg;
    const FX_Alg_Class* catalogue = FXALGModule::FX_Alg_Obj.get();
    if (!catalogue)
        Platform::LogError("ObjFXChainClass::Set_Par_Box", "no effect algorithm catalogue");
    boxes.NoOfBoxParam[n] = catalogue ? catalogue->algParCount(alg) : 0;
    const int offset = catalogue ? catalogue->algParOffset(alg) : 0;
    boxes.AlgCat[n] = catalogue ? catalogue->algCategory(alg) : QByteArray();
    boxes.ChainMap_Caption[n] = boxes.AlgCat[n];
    // The algorithm's values start at its offset and run up to, not including,
    // the box's last word.
    int k = 0;
    for (int64_t j = 6 + 2 * int64_t(offset); j <= b.size() - 3 && k < int(boxes.FBX_PAR[n].size()); j += 2) {
        const int v = b.uint16BE(j);
        boxes.FBX_PAR[n][k++] = v > 32000 ? v - 65536 : v;
    }
}

void ObjFXChainClass::Set_Par_Box_src(int n) {
    const MemoryBlock b = GET_BOX(n);
    if (b.isEmpty())
        return;
    BoxTables& boxes = Boxes();
    boxes.FXAlg[n] = b.uint16BE(2);
    const FX_Alg_Class* catalogue = FXALGModule::FX_Alg_Obj.get();
    boxes.AlgCat[n] = catalogue ? catalogue->algCategory(boxes.FXAlg[n]) : QByteArray();
}

QByteArray ObjFXChainClass::FXBOXNAME(int n) const {
    const BoxTables& boxes = Boxes();
    if (n < 0 || n >= int(boxes.Box_IDno.size()))
        return {};
    return StoredObjectLookup::PresetName(boxes.Box_IDno[n]).value_or(QByteArray());
}

MemoryBlock ObjFXChainClass::GET_BASE() {
    Set_Par_Obj();
    const int64_t base = OFS_BASE();
    if (base == 0)
        return MemoryBlock();
    // The marker can sit right behind the name, leaving no room for the two head bytes.
    if (DATA.size() < 22) {
        Platform::LogError("ObjFXChainClass::GET_BASE", "chain image too short for its chain base; refused");
        return MemoryBlock();
    }
    MemoryBlock block = DATA.mid(20, 2);
    block.append(DATA.mid(base, std::min<int64_t>(350, DATA.size() - base)));
    block.resize(kChainBlockSize);
    for (int i = 352; i < kChainBlockSize; ++i)
        block.setByte(i, 0);
    const BoxTables& boxes = std::as_const(*this).Boxes();
    for (int j = 0; j < Box_Count; ++j)
        block.setUInt16BE(352 + 2 * j, boxes.Box_IDno[j]);
    return block;
}

MemoryBlock ObjFXChainClass::GET_MODS() {
    const MemoryBlock block = GET_BASE();
    return block.isEmpty() ? MemoryBlock() : block.mid(50, 300);
}

MemoryBlock ObjFXChainClass::GET_INFO() {
    Set_Par_Obj();
    if (OFF_INFO <= 0 || OFF_INFO > DATA.size())
        return MemoryBlock();
    return DATA.mid(OFF_INFO, DATA.size() - OFF_INFO);
}

int64_t ObjFXChainClass::z_Len_Info() const {
    const int64_t a = OFF_INFO;
    auto at = [this](int64_t x) { return x >= 0 && x < DATA.size() ? DATA.byteAt(x) : 0; };
    const int n = at(a + 3);
    int64_t c = 3;
    for (int i = 0; i < n; ++i)
        c += 8 + at(a + c + 8);
    return c + 1;
}

MemoryBlock ObjFXChainClass::z_GET_INFO(int) {
    Set_Par_Obj();
    if (OFF_INFO <= 0 || OFF_INFO > DATA.size())
        return MemoryBlock();
    return DATA.mid(OFF_INFO, std::min(z_Len_Info(), DATA.size() - OFF_INFO));
}

int ObjFXChainClass::VP_Version() {
    Set_Par_Obj();
    return OFF_INFO > 0 ? InfoRecordReader::Version(DATA, OFF_INFO) : 0;
}

int ObjFXChainClass::VP_Item_Count_FX() {
    Set_Par_Obj();
    return OFF_INFO > 0 ? InfoRecordReader::Count(DATA, OFF_INFO) : 0;
}

std::optional<InfoRecordReader::InfoRecord> ObjFXChainClass::infoItem(int k) {
    Set_Par_Obj();
    if (OFF_INFO <= 0)
        return std::nullopt;
    return InfoRecordReader::Info(DATA, OFF_INFO, k, "effect chain info pages");
}

QByteArray ObjFXChainClass::VP_fx_String(int k) {
    const auto record = infoItem(k);
    return record ? record->name : QByteArray();
}

int ObjFXChainClass::VP_fx_Cnt_No(int k) {
    const auto record = infoItem(k);
    return record ? record->control : 0;
}

int ObjFXChainClass::VP_fx_Cnt_Val(int k) {
    const auto record = infoItem(k);
    return record ? record->value : 0;
}

// ------------------------------------------------------------------ chain parameters

bool ObjFXChainClass::storeChainParameter(int param, int value) {
    const int64_t base = OFS_BASE();
    if (base == 0 || param < 2 || param > 351) {
        Platform::LogError("ObjFXChainClass::PAR_SET_Chain", "no such chain parameter in the image; refused");
        return false;
    }
    const int64_t pos = base + param - 2;
    const bool routing = param >= 50 && param <= 349;
    const int i = (param - 50) / 10;
    const int field = (param - 50) % 10;
    const bool twoBytes = routing && field % 2 == 0;
    if (pos + (twoBytes ? 2 : 1) > DATA.size()) {
        Platform::LogError("ObjFXChainClass::PAR_SET_Chain", "chain block runs past the image; refused");
        return false;
    }
    if (!twoBytes) {
        DATA.setByte(pos, value);
        return true;
    }
    switch (field) {
    case 0: // box
        DATA.setByte(pos, value == -1 ? 255 : 0);
        DATA.setByte(pos + 1, value == -1 ? 255 : value);
        FX_Module::f_Mod_Exists[i] = value;
        break;
    case 2: // parameter
        if (value == -1) {
            DATA.setByte(pos, 255);
            DATA.setByte(pos + 1, 255);
        } else {
            const int hi = (value / 256) & 0xFF;
            DATA.setByte(pos, hi);
            DATA.setByte(pos + 1, value - 256 * hi);
        }
        FX_Module::f_Mod_No[i] = value;
        break;
    default: // adjust, source, depth
        DATA.setByte(pos, value < 0 ? 255 : 0);
        DATA.setByte(pos + 1, value < 0 ? value + 256 : value);
        (field == 4   ? FX_Module::f_Mod_Adj
         : field == 6 ? FX_Module::f_Mod_Src
                      : FX_Module::f_Mod_Dph)[i] = value;
        break;
    }
    return true;
}

void ObjFXChainClass::PAR_SET_Chain(int param, int value) {
    if (!storeChainParameter(param, value))
        return;
    const std::optional<ChainAddress> address = chainAddress(param);
    if (!address)
        return;
    // The layer matters when the chain being edited is a layer's.
    ModelOutbound::current().sendEdit({.sender = ModelOutbound::Sender::FXChain,
                                       .channel = Declaration_Module::CUR_CHANNEL,
                                       .a1 = Declaration_Module::CUR_LAYER,
                                       .a2 = address->kind,
                                       .a3 = address->which,
                                       .a4 = address->index,
                                       .value = value});
}

int ObjFXChainClass::PAR_GET_Chain(int param) const {
    int k = 0;
    if ((param >= 4 && param <= 8) || (param >= 12 && param <= 16) || (param >= 20 && param <= 23) ||
        param == 25 || (param >= 28 && param <= 31) || param == 33 || param == 351)
        k = param;
    else if (param >= 112 && param <= 115)
        k = 36 + 4 * (param - 112);
    else if (param >= 116 && param <= 119)
        k = 37 + 4 * (param - 116);
    else if (param >= 120 && param <= 123)
        k = 35 + 4 * (param - 120);
    else
        return 0;
    const int64_t base = OFS_BASE();
    const int64_t pos = base + k - 2;
    return base != 0 && pos < DATA.size() ? DATA.byteAt(pos) : 0;
}

bool ObjFXChainClass::decodeModulations() {
    const MemoryBlock b = GET_BASE();
    if (b.isEmpty()) {
        Platform::LogError("ObjFXChainClass::FX_MODX", "effect chain without chain base");
        return false;
    }
    for (int i = 0; i < 30; ++i) {
        const int r = 50 + 10 * i;
        const bool present = b.byteAt(r) < 128;
        FX_Module::f_Mod_Exists[i] = present ? b.byteAt(r + 1) : -1;
        FX_Module::f_Mod_No[i] = present ? b.uint16BE(r + 2) : -1;
        FX_Module::f_Mod_Adj[i] = signedField(b.byteAt(r + 4), b.byteAt(r + 5));
        FX_Module::f_Mod_Src[i] = signedField(b.byteAt(r + 6), b.byteAt(r + 7));
        FX_Module::f_Mod_Dph[i] = signedField(b.byteAt(r + 8), b.byteAt(r + 9));
    }
    for (int j = 0; j < 30; ++j) {
        const BoxTables& boxes = std::as_const(*this).Boxes();
        const int box = FX_Module::f_Mod_Exists[j];
        FX_Module::f_MOD_BoxNum[j] = box < 0 ? -1 : box;
        FX_Module::f_MOD_BoxFXID[j] = box < 0 || box >= int(boxes.FXAlg.size()) ? 0 : boxes.FXAlg[box];
    }
    return true;
}

// ------------------------------------------------------------------ records

QByteArray ObjFXChainClass::Format_FXC(int n) const {
    const QByteArray number = RecordText::Digits(n, 4);
    return "FX***Data>" + number + "FX*-*Data>" + DATA.toByteArray() + "<FX*-*Data" + "<FX***Data" + number;
}

bool ObjFXChainClass::U_Format_FXC(const QByteArray& body) {
    if (body.size() < RecordText::kShortestRecord)
        return true;
    if (!body.contains("FX*-*Data>"))
        return false;
    const QByteArray image = RecordText::Framed(body, "FX*-*Data>", "<FX*-*Data");
    if (image.isEmpty()) {
        Platform::LogError("ObjFXChainClass::U_Format_FXC", "effect chain record without its image; ignored");
        return false;
    }
    if (RecordText::TooShortForRecord(image, "FX*-*Data>", "<FX*-*Data")) {
        Platform::LogError("ObjFXChainClass::U_Format_FXC", "effect chain record with a damaged image; ignored");
        return false;
    }
    DATA = MemoryBlock::fromByteArray(image);
    return true;
}

// ------------------------------------------------------------------ transfer

void ObjFXChainClass::Spool_Object(int64_t n, bool onlyIfChanged) {
    QueueStoredObject(*this, kObjectType, "FX Chain: ", true, n, onlyIfChanged);
}

void ObjFXChainClass::Spool_Object_USER(int64_t n) {
    QueueStoredObject(*this, kObjectType, "FX Chain: ", true, n, false, true);
}

void ObjFXChainClass::Send_ROM(int64_t n, bool newSpool) {
    if (newSpool || !ModelOutbound::current().hasQueue())
        ModelOutbound::current().newQueue();
    Spool_Object(n, false);
    StartCurrentQueue();
}

void ObjFXChainClass::SendMe(int64_t n) {
    if (!OK())
        return;
    SendOnFreshQueue([&] { Spool_Object(n, false); });
}

void ObjFXChainClass::Spool_Edit(int64_t n, int64_t) {
    if (!OK())
        return;
    ModelOutbound& out = ModelOutbound::current();
    if (!out.hasQueue())
        throw std::logic_error("no transmit queue to spool on");
    // The effect chain area of the dump format, stored slot, whole chain.
    const QByteArray message =
        Model_Module::Dump_Print(n, 13, 32, 0, 0, MIDI_codec_Module::Data_Pack(DATA).toByteArray(), 3);
    if (message.isEmpty())
        return;
    out.queueMessage(message, QString::fromLatin1("FX Chain: " + StoredRecords::FourDigits(n) + " " + Name()),
                     0);
}
