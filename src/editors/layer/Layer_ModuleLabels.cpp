/*
 * Turns the numeric value of a layer or program-common parameter into the text shown beside its
 * control. Layer texts come from one table of rows, layerRow, keyed by parameter number; the aux
 * sends are handled ahead of it because their unit depends on another parameter. The two layer
 * entry points differ in where they read that unit and in what they return for values without a
 * meaning. Program-common texts have a switch of their own, which borrows layer rows where both
 * read alike. InstallLabels hooks the lookups up for the controls.
 */
#include "editors/layer/Layer_Module.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "model/EditObjects.h"
#include "model/LayerIntClass.h"
#include "model/NQ1ProgClass.h"
#include "params/NQ1_Labels_Module.h"
#include "params/New_ProgramModule.h"
#include "params/SegmentText.h"
#include "params/VP_Module_Names.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <optional>

namespace Layer_Module {

namespace {

using namespace NQ1_Labels_Module;

QString number(int64_t value) {
    return SegmentText::Decimal(value);
}

// The unit brings its own leading space, so 12 with " dB" reads "12 dB".
QString withUnit(int64_t value, const char* unit) {
    return number(value) + QLatin1String(unit);
}

QString sourceName(int64_t channel, int64_t source) {
    return VP_Module::get_ModControl(int(channel), source, false);
}

bool isOneOf(int64_t n, std::initializer_list<int64_t> set) {
    for (int64_t m : set)
        if (m == n)
            return true;
    return false;
}

// Both ends belong to the range.
bool inRange(int64_t n, int64_t first, int64_t last) {
    return n >= first && n <= last;
}

// The name of stored object id, cut at its first zero byte; empty for an
// empty slot, an id the store does not hold, or no store.
template <class T> QString storedName(NQ1Class::Array<T> NQ1Class::*array, int64_t id) {
    const auto& store = Declaration_Module::NQ1OBJ;
    // The store may not exist yet; the caller then shows the number with no name after it.
    if (!store)
        return {};
    // Gives null for an id without an object, which ends in the same empty name.
    const T* object = NQ1Class::Peek((*store).*array, id);
    if (!object)
        return {};
    QByteArray name = object->Name();
    // Names can be padded with zero bytes. indexOf returns -1 when there is none, and the name is
    // then used whole.
    const int zero = name.indexOf('\0');
    if (zero >= 0)
        name.truncate(zero);
    return QString::fromLatin1(name);
}

// The aux send level by its unit: dB (type 0) or percent (any other type).
QString auxSend(int64_t type, int64_t value) {
    return type != 0 ? withUnit(value, " %") : PEPDBFX(value);
}

// The unit of a layer's aux send from the page cache; a channel or layer
// the cache does not hold reads as dB.
int64_t cachedAuxType(int64_t channel, int64_t layer, int parameter) {
    // The cache is indexed directly by channel and layer, so both are checked first. The fallback
    // 0 is the dB type of auxSend.
    if (!inRange(channel, 0, ProgramPageCache::kChannels - 1) ||
        !inRange(layer, 0, ProgramPageCache::kLayers - 1))
        return 0;
    return New_ProgramModule::PRG_LAY(int(channel), int(layer), parameter);
}

// The same unit from the current channel's edit program; none without that layer.
std::optional<int64_t> programAuxType(int64_t layer, int parameter) {
    // An empty result means the type is unknown, which differs from type 0 (dB); Let_Layer_LabelX
    // relies on this to know when to ask the cache instead.
    const LayerIntClass* l = EditObjects::Read().layerSlot(Declaration_Module::CUR_CHANNEL, layer);
    if (!l)
        return std::nullopt;
    const auto& values = l->DAT_L;
    // The value list is not assumed to reach the parameter, so a short one also counts as unknown.
    if (size_t(parameter) >= values.size())
        return std::nullopt;
    return values[size_t(parameter)];
}

// The text of every row that reads neither the cache nor the program;
// none for the aux sends and for numbers without a row.
std::optional<QString> layerRow(int64_t channel, int64_t parameter, int64_t value) {
    // The tests run from top to bottom and the first match returns, so a number must stand in one
    // row only; a second row further down would never be reached. A missing row is reported as no
    // value rather than as an empty text, because the two callers treat that case differently.
    const int64_t p = parameter;
    // The number comes first, so a key map without a name still reads as its number and a space.
    if (p == 0 || p == 1)
        return number(value) + QLatin1Char(' ') + storedName(&NQ1Class::KeyMap, value);
    if (p == 2)
        return PEP1Xpose(value);
    if (p == 3 || p == 220)
        return PEP1KeyTrk(value);
    if (isOneOf(p, {4, 221, 223, 225, 226}))
        return PEP1VelTrk(value);
    if (p == 5)
        return PEP1AltMethod(value);
    if (isOneOf(p, {6, 21}) || inRange(p, 23, 27))
        return PEPOFFON(value);
    if (p == 7 || p == 218)
        return withUnit(value, " ST");
    if (isOneOf(p, {8, 13, 85}))
        return PEP1PlayBack(value);
    // These parameters hold a control source, and the channel is passed on because the source's
    // name is looked up for it.
    if (isOneOf(p, {9, 14, 17, 83, 86, 91, 98, 103, 212, 214, 217, 222, 224, 227, 282, 283}) ||
        inRange(p, 136, 139))
        return sourceName(channel, value);
    if (p == 10 || p == 11)
        return PEP2VelZone(value);
    if (p == 12)
        return PEP2PBMode(value);
    if (p == 15 || p == 16)
        return PEP2MinMax(value);
    if (p == 18)
        return PEP2S(value);
    if (isOneOf(p, {19, 20, 79, 80, 300, 326}))
        return number(value);
    if (p == 22) {
        static const char* const kSustain[] = {"Off", "On", "On2", "On3"};
        // The range test guards the array index; a value past the four names reads as its number.
        return inRange(value, 0, 3) ? QString::fromLatin1(kSustain[value]) : number(value);
    }
    // Three like groups 16 apart: 28 to 34, 44 to 50 and 60 to 66. The percent rows below start at
    // 35, 51 and 67 in the same rhythm, but the first of them ends one number earlier, at 40,
    // since 41 has a row of its own.
    if (inRange(p, 28, 34) || inRange(p, 44, 50) || inRange(p, 60, 66) || inRange(p, 88, 90) ||
        inRange(p, 93, 95))
        return PEPASR(value);
    if (inRange(p, 35, 40) || inRange(p, 51, 57) || inRange(p, 67, 73) || p == 144)
        return PEPPERCENT(value);
    if (p == 41)
        return PEPEnvMode(value);
    if (isOneOf(p, {42, 58, 74}))
        return PEPLoopSeg(value);
    if (isOneOf(p, {43, 59, 75}))
        return PEPLoopX(value);
    if (isOneOf(p, {76, 213, 215, 216, 323}))
        return PEPDB(value);
    if (p == 84)
        return PEPPANT(value);
    if (p == 87 || p == 92)
        return PEPLASRMODE(value);
    if (isOneOf(p, {96, 97, 101, 102}))
        return PEPLFOMinMax(value);
    if (p == 99 || p == 104)
        return PEPLFOShape(value);
    if (p == 100 || p == 105)
        return PEPLFOPhase(value);
    if (inRange(p, 112, 119))
        return PEPModFunControl(value);
    if (inRange(p, 120, 123))
        return PEPFunFun(value);
    if (inRange(p, 124, 126) || inRange(p, 128, 130) || inRange(p, 132, 134) || inRange(p, 140, 142))
        return PEPEnvCntAdj(value);
    // These close the groups of four whose first three numbers are in the row above. 131 is in the
    // same position but has its own text below.
    if (isOneOf(p, {127, 135, 143}))
        return PEPEnvDBAdj(value);
    if (p == 131)
        return PEPEnvDBKey(value);
    if (p == 210)
        return PEPLevKeyTrk(value);
    if (p == 211)
        return withUnit(value, " dB");
    if (p == 219)
        return withUnit(value, " ct");
    if (p == 228)
        return PEP_L10Hz(value);
    if (p == 277)
        return PEPINSERT(value);
    if (p == 280)
        return PEPFXMODE(value);
    if (p == 281)
        return PEPUSEFX(value);
    if (p == 290 || p == 291)
        return PEPDBPERCENT(value);
    if (p == 292 || p == 293)
        return PEPPREPOST(value);
    if (p == 301)
        return PEP2AltInput(value);
    if (p == 320 || p == 325)
        return PEPOutPanMode(value);
    return std::nullopt;
}

} // namespace

QString Let_Layer_Label(int64_t channel, int64_t layer, int64_t parameter, int64_t value) {
    // Must come before layerRow, which has no row for these two. The unit of 278 is stored in
    // parameter 290 and that of 279 in 291.
    if (parameter == 278 || parameter == 279)
        return auxSend(cachedAuxType(channel, layer, parameter == 278 ? 290 : 291), value);
    if (parameter == 1277)
        return PEPINSERTclean(value);
    // Tests whether there is a row, not whether its text is empty: a row that gives an empty text
    // is returned as it is, and only a number without a row falls back to the plain value.
    if (auto text = layerRow(channel, parameter, value))
        return *text;
    return number(value);
}

QString Let_Layer_LabelX(int64_t layer, int64_t parameter, int64_t value) {
    const int64_t channel = Declaration_Module::CUR_CHANNEL;
    if (parameter == 278 || parameter == 279) {
        const int typeParameter = parameter == 278 ? 290 : 291;
        const auto type = programAuxType(layer, typeParameter);
        // The edit program is asked first and the page cache only when the program has no such
        // layer or value. The cache lookup in turn falls back to dB.
        return auxSend(type ? *type : cachedAuxType(channel, layer, typeParameter), value);
    }
    // layerRow would give the number here. With value 5, Let_Layer_Label reads "5" while this
    // returns the empty text, which tells a stepping control to pass over the value.
    if (parameter == 22 && !inRange(value, 0, 3))
        return {};
    // A parameter without a row also reads as empty here, not as its number.
    return layerRow(channel, parameter, value).value_or(QString());
}

QString Let_PrgCommon_Label(int64_t channel, int64_t parameter, int64_t value) {
    const int64_t p = parameter;
    // Layer 0 is only a filler: the layer matters for the aux sends 278 and 279 alone, and no case
    // below asks for those.
    const auto layerText = [&](int64_t n) { return Let_Layer_Label(channel, 0, n, value); };
    constexpr int64_t kNoSong = 60000;
    switch (p) {
    case 8:
        // Every value from kNoSong up means that no song is chosen; below it the value is a song
        // id, shown as number and name.
        return value >= kNoSong ? QStringLiteral("NONE")
                                : number(value) + QLatin1Char(' ') + storedName(&NQ1Class::Song, value);
    case 1008:
        return PEPSONGNAMEclean(value);
    case 37:
    case 53:
        return PEP1VelTrk(value);
    case 38:
        return PEPPORTO(value);
    case 40:
        return value == 0   ? QStringLiteral("OFF")
               : value == 1 ? QStringLiteral("Vant 1")
               : value == 2 ? QStringLiteral("Vant 2")
                            : number(value);
    case 52:
    case 105:
        return PEPOFFON(value);
    case 55:
        return withUnit(value, " dB");
    case 57:
        return value == 0 ? QStringLiteral("Fixed") : value == 1 ? QStringLiteral("+MIDI") : number(value);
    case 61:
    case 62:
    case 63:
    case 64:
    case 65:
        // 61 to 65 correspond to layer parameters 91 to 95: 61 reads as a control source, 62
        // through the row of 87 and 92, and 63 to 65 like the ASR values.
        return layerText(p + 30);
    case 67:
    case 77:
        // Uses the function operation row of the layer, while 113 below is a function input row.
        return layerText(121);
    case 68:
    case 69:
    case 78:
    case 79:
        return layerText(113);
    case 71:
        return layerText(103);
    case 72:
        return layerText(101);
    case 73:
        return layerText(102);
    case 74:
        // The order turns round here: 74 takes the phase row (105) and 75 the shape row (104).
        return layerText(105);
    case 75:
        return layerText(104);
    case 83:
    case 95:
    case 107:
        return value == 0 ? QStringLiteral("MAIN") : QStringLiteral("SEC.");
    case 84:
    case 96:
    case 108:
        return PEPFXCHAIN(value);
    case 1084:
    case 1096:
    case 1108:
        return PEPFXCHAINclean(value);
    case 86:
    case 87: {
        // 86 finds its unit in common parameter 176 and 87 in 177. A channel outside the cache
        // counts as type 0 and reads in dB. Unlike auxSend, a type other than 0 or 1 gives the
        // bare number and not a percentage.
        const int64_t type = inRange(channel, 0, ProgramPageCache::kChannels - 1)
                                 ? New_ProgramModule::PRG_COM(int(channel), p == 86 ? 176 : 177)
                                 : 0;
        if (type == 1)
            return withUnit(value, " %");
        if (type == 0)
            return PEPDBFX(value);
        return number(value);
    }
    case 90:
    case 91:
        return sourceName(channel, value);
    case 100:
    case 102:
    case 103:
    case 104:
        // Anything below 1, negative values included, reads as off; every other value reads as on.
        return value < 1 ? QStringLiteral("OFF") : QStringLiteral("ON");
    case 176:
    case 177:
        return value == 0 ? QStringLiteral("dB") : value == 1 ? QStringLiteral("%") : number(value);
    case 186:
    case 187:
        return PEPPREPOST(value);
    case 400:
        return MSF_Inton(value);
    case 401: {
        static const char* const kKeys[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
        // Twelve keys from C at 0 to B at 11; the range test guards the index.
        return inRange(value, 0, 11) ? QString::fromLatin1(kKeys[value]) : number(value);
    }
    default:
        return number(value);
    }
}

void InstallLabels() {
    namespace L = LabelFamilies;
    // The lambdas capture nothing and take all they need from the query. The common one passes no
    // layer, since those parameters belong to the whole program.
    L::Install(L::kLayer,
               [](const L::Query& q) { return Let_Layer_Label(q.channel, q.layer, q.parameter, q.value); });
    L::Install(L::kCommon,
               [](const L::Query& q) { return Let_PrgCommon_Label(q.channel, q.parameter, q.value); });
}

} // namespace Layer_Module
