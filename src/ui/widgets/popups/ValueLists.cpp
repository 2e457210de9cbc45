/*
 * Fills a ValueList with the values a control can take, captioned from the functions in Sources.
 * BuildForDomain picks a builder by domain code; most builders turn the control's fields into a
 * label query and let labelWalk run it over min to max. The canvas builders share layerList and
 * multiList with the virtual ones, a flag marking where they differ. Builders only append, so the
 * caller hands in a cleared list. A result of false means there is no list for the control, while
 * true can still come with no rows added.
 */
#include "ui/widgets/popups/ValueLists.h"

#include "state/Declaration_Module.h"
#include "ui/widgets/WidgetProviders.h"
#include "ui/widgets/virtual/VtxOwners.h"

namespace ValueLists {

namespace {

QString dec(int64_t v) {
    return QString::number(v);
}

// A stored name as shown: Latin-1, without the padding of its name field.
QString shownName(const QByteArray& name) {
    // NUL bytes become spaces first, so trimmed() removes padding of either kind, and a NUL inside
    // a name shows as a space instead of cutting it short.
    QByteArray n = name;
    n.replace('\0', ' ');
    return QString::fromLatin1(n).trimmed();
}

// Both ends are included, and a max below min adds nothing. ValueList::add drops empty captions,
// so a row index is not v - min: for 0 to 3 with no text for 1, rows 0, 1, 2 stand for 0, 2, 3.
template <class Fn> void labelWalk(int64_t min, int64_t max, ValueList& out, Fn&& text) {
    for (int64_t v = min; v <= max; ++v)
        out.add(text(v), v);
}

namespace L = LabelFamilies;

// The text of a label family, or no text when the sources have none.
QString textOf(const Sources& s, L::Key family, const L::Query& query) {
    return s.Text ? s.Text(family, query) : QString();
}

// The query of a family read by (channel, layer, parameter, value).
L::Query at(int64_t channel, int64_t layer, int64_t parameter, int64_t value) {
    L::Query q;
    q.channel = channel;
    q.layer = layer;
    q.parameter = parameter;
    q.value = value;
    return q;
}
L::Query ofValue(int64_t value) {
    return at(0, 0, 0, value);
}
// The format id travels in the query's parameter field; channel and layer stay 0.
L::Query byFormat(int64_t format, int64_t value) {
    return at(0, 0, format, value);
}

// Both bounds of a range belong to it.
bool inAny(int n, std::initializer_list<std::pair<int, int>> ranges) {
    for (auto [lo, hi] : ranges)
        if (n >= lo && n <= hi)
            return true;
    return false;
}

// The time and level ranges interleave without overlapping: 34 is a time, 35 a level. A number in
// neither, such as 91, gets its text by parameter number in layerList.
bool isTimeParameter(int n) {
    return inAny(n, {{28, 34}, {44, 50}, {60, 66}, {88, 90}, {93, 95}});
}
bool isLevelParameter(int n) {
    return inAny(n, {{35, 40}, {51, 57}, {67, 73}, {144, 144}});
}

void addKeymaps(const Sources& s, ValueList& out) {
    if (!s.KeyMaps)
        return;
    // One walk of the store; the scratch list keeps its room between openings.
    static std::vector<std::pair<int, QString>> maps;
    // The list is static and still holds the rows of the last opening. Being shared, it must not
    // be refilled while the loops below read it.
    maps.clear();
    s.KeyMaps([&](int id, const QString& name) { maps.emplace_back(id, name); });
    // By name first, then by number and name, so either can be typed.
    for (const auto& [id, name] : maps)
        out.add(name, id);
    // matchRow takes the first caption that fits, so typing "12" reaches "12  Piano" only if no
    // name in the first pass begins with "12". Both rows carry the same id; a keymap without a
    // name has just this one.
    for (const auto& [id, name] : maps)
        out.add(dec(id) + QStringLiteral("  ") + name, id);
}

// Layers are stored from 0 and shown from 1. With three layers and layer 1 being edited, the rows
// are NONE (127), "1" (0) and "3" (2). Without a position the count is 0 and NONE stands alone.
void addOtherLayers(const Sources& s, ValueList& out) {
    out.add(QStringLiteral("NONE"), 127);
    const EditPosition at = s.Position ? s.Position() : EditPosition{};
    for (int64_t k = 0; k < at.layerCount; ++k)
        if (k != at.layer)
            out.add(dec(k + 1), k);
}

// Lists shared by the virtual layer control and the canvas layer controls.
bool layerList(int n, const Control& c, const Sources& s, ValueList& out, bool canvas) {
    // Keymap and layer references list what exists and ignore c.min and c.max; the branches below
    // walk that range.
    if (n == 0 || n == 1) {
        addKeymaps(s, out);
    } else if (n == 301) {
        addOtherLayers(s, out);
    } else if (isTimeParameter(n)) {
        // The time and percent texts depend on the value alone, so the parameter number is not
        // passed on.
        labelWalk(c.min, c.max, out, [&](int64_t v) { return textOf(s, L::kAsrTime, ofValue(v)); });
    } else if (isLevelParameter(n)) {
        labelWalk(c.min, c.max, out, [&](int64_t v) { return textOf(s, L::kPercent, ofValue(v)); });
    } else if (canvas && (n == 290 || n == 291)) {
        // These captions are made here without the text source. With dbOn, value 96 reads "0 dB"
        // and 0 reads "-96 dB"; otherwise 96 reads "96 %".
        for (int64_t v = c.min; v <= c.max; ++v)
            out.add(c.dbOn ? dec(v - 96) + QStringLiteral(" dB") : dec(v) + QStringLiteral(" %"), v);
    } else {
        // Only the virtual control asks for 277 under the number 1277; the canvas control keeps
        // 277.
        const int param = !canvas && n == 277 ? 1277 : n;
        labelWalk(c.min, c.max, out, [&](int64_t v) { return textOf(s, L::kLayer, at(0, 0, param, v)); });
    }
    return true;
}

// Lists shared by the virtual multi control and the canvas one; they differ
// in their song list.
bool multiList(int n, const Control& c, const Sources& s, ValueList& out, bool canvas) {
    // n chooses which list is built, while c.param only chooses the label format of the general
    // case.
    const int p = c.param;
    if (n == 93)
        return MakePrgNo(s, out);
    if (n == 460) {
        // No song is stored as 65535, outside the walk, which starts at 1. An unnamed slot gives
        // the virtual control an empty caption and so no row; the canvas control still gets its
        // number.
        out.add(QStringLiteral("0 NONE"), 65535);
        // The virtual control lists the named songs, the canvas control every song slot.
        for (int i = 1; i <= c.max; ++i)
            if (canvas)
                out.add(dec(i) + QLatin1Char(' ') + (s.SongName ? s.SongName(i) : QString()), i);
            else
                out.add(s.SongNameClean ? s.SongNameClean(i) : QString(), i);
        return true;
    }
    labelWalk(c.min, c.max, out, [&](int64_t v) { return textOf(s, L::kSetup, byFormat(p, v)); });
    // Bare numbers follow the labelled rows, so digits find a value even where its label begins
    // otherwise. A label beginning with the same digits still wins, as it comes first.
    if (n == 472)
        for (int64_t k = 1; k <= c.max; ++k)
            out.add(dec(k), k);
    return true;
}

// Without a store the visitor is not called and the list stays empty. Names are cleaned here, so
// the builders receive them ready to show.
void visitHoldingData(WidgetStore::Kind kind, int firstId, const Sources::SlotVisitor& visit) {
    if (const WidgetStore* store = WidgetProviders::Store)
        store->VisitHoldingData(kind, firstId,
                                [&](int id, const QByteArray& name) { visit(id, shownName(name)); });
}

} // namespace

// The functions look up the WidgetProviders pointers on each call, so they keep no store or edit
// view of their own.
Sources StoreSources() {
    Sources s;
    // The label families, read when a list is built, so a family installed
    // later is used at once.
    s.Text = [](L::Key family, const L::Query& query) { return L::Text(family, query); };
    s.KeyMaps = [](const Sources::SlotVisitor& visit) { visitHoldingData(WidgetStore::Kind::KeyMap, 0, visit); };
    // Program 0 is the edit buffer, never a stored program.
    s.Programs = [](const Sources::SlotVisitor& visit) { visitHoldingData(WidgetStore::Kind::Program, 1, visit); };
    // A missing name and one that is only padding both give an empty text, which leaves the slot
    // out. Song 7 named "Intro" gives "7  Intro".
    s.SongNameClean = [](int id) {
        const WidgetStore* store = WidgetProviders::Store;
        const auto kept = store ? store->Name(WidgetStore::Kind::Song, id) : std::nullopt;
        const QString name = kept ? shownName(*kept) : QString();
        return name.isEmpty() ? QString() : dec(id) + QStringLiteral("  ") + name;
    };
    // The bare name, because multiList puts the number in front itself.
    s.SongName = [](int id) {
        const WidgetStore* store = WidgetProviders::Store;
        const auto kept = store ? store->Name(WidgetStore::Kind::Song, id) : std::nullopt;
        return kept ? shownName(*kept) : QString();
    };
    s.Position = [] {
        EditPosition at{Declaration_Module::CUR_CHANNEL, Declaration_Module::CUR_LAYER, 0};
        if (const WidgetEditView* edits = WidgetProviders::Edits)
            at.layerCount = edits->LayerCount(Declaration_Module::CUR_CHANNEL);
        return at;
    };
    return s;
}

// Built on the first call. Callers share this one object, so replacing a function in it changes
// what later lists read.
Sources& Bound() {
    static Sources bound = StoreSources();
    return bound;
}

bool BuildForDomain(int domainType, const Control& c, const Sources& s, ValueList& out) {
    switch (domainType) {
    case kProgramCommon:
        return Make_COM(c, s, out);
    case kEffectFunctions:
        return Make_FXF(c, s, out);
    case kEffectRack:
        return Make_FXR(c, s, out);
    case kOrgan:
        return Make_RQ8(c, s, out);
    case kLayer:
        // An FM control in the layer domain must not reach layerList, which would take an xIndex
        // of 28 for a time parameter.
        return c.domain == kFmSubDomain ? Make_FM(c, s, out) : Make_LAY(c, s, out);
    case kFm:
        return Make_FM(c, s, out);
    case kGlobal:
        return Make_MST(c, s, out);
    case kMulti:
        return Make_STP(c, s, out);
    case kCCSequencer:
        return Make_CCS(c, s, out);
    default:
        return false;
    }
}

bool Make_CCS(const Control& c, const Sources& s, ValueList& out) {
    labelWalk(c.min, c.max, out, [&](int64_t v) { return textOf(s, L::kCCSequencer, at(0, 0, c.param, v)); });
    return true;
}

bool Make_COM(const Control& c, const Sources& s, ValueList& out) {
    // Controller numbers caption themselves; a range from -1 gives "NONE", "0", "1" and so on.
    if (c.domain == 99) {
        for (int64_t v = c.min; v <= c.max; ++v)
            out.add(v < 0 ? QStringLiteral("NONE") : dec(v), v);
        return true;
    }
    // Song and effect chains take the variant that gives the bare reference.
    const bool reference = c.xIndex == 8 || c.xIndex == 84 || c.xIndex == 96 || c.xIndex == 108;
    // For example, xIndex 84 is asked for as 1084.
    const int param = reference ? c.xIndex + 1000 : c.xIndex;
    labelWalk(c.min, c.max, out,
              [&](int64_t v) { return textOf(s, L::kCommon, at(c.channel, 0, param, v)); });
    return true;
}

bool Make_FM(const Control& c, const Sources& s, ValueList& out) {
    labelWalk(c.min, c.max, out, [&](int64_t v) { return textOf(s, L::kLayer, at(c.channel, 0, c.xIndex, v)); });
    return true;
}

// For a DSP-block parameter the block's offset is taken out of xIndex: 605 in block 2 gives 605 -
// 200 - 400 = 5. The block goes separately in q.box, so the blocks share parameter numbers.
bool Make_LAY(const Control& c, const Sources& s, ValueList& out) {
    if (c.domain == 5) {
        const int n = c.xIndex - 100 * c.mixP - 400;
        labelWalk(c.min, c.max, out, [&](int64_t v) {
            L::Query q = at(0, 0, n, v);
            q.box = c.mixP;
            return textOf(s, L::kBlock, q);
        });
        return true;
    }
    return layerList(c.xIndex, c, s, out, false);
}

bool Make_RQ8(const Control& c, const Sources& s, ValueList& out) {
    // The channel comes from the edit position, not from c.channel, and is 0 when no position is
    // bound.
    const int channel = s.Position ? s.Position().channel : 0;
    // With a range of 0 to 8, value 0 reads "8" and value 8 reads "0".
    if (c.param == 25) {
        // Drawbars read opposite to the stored value.
        for (int64_t k = c.min; k <= c.max; ++k)
            out.add(dec(c.max - k), k);
    } else if (c.param == 18) {
        // The number is always part of the caption, so a value keeps its row even when the label
        // text is empty.
        for (int64_t v = c.min; v <= c.max; ++v)
            out.add(dec(v) + textOf(s, L::kOrgan, at(channel, 0, 18, v)), v);
    } else {
        labelWalk(c.min, c.max, out,
                  [&](int64_t v) { return textOf(s, L::kOrgan, at(channel, 0, c.param, v)); });
    }
    return true;
}

bool Make_STP(const Control& c, const Sources& s, ValueList& out) {
    return multiList(c.xIndex, c, s, out, false);
}

bool Make_MST(const Control& c, const Sources& s, ValueList& out) {
    const int p = c.param;
    // The group code chooses the label family and c.param the format within it. An unlisted group
    // returns false, so no list opens.
    switch (c.group) {
    case 31:
    case 32:
    case 33:
    case 34:
    case 35: {
        // Formats 200 and 220 are asked for as 1200 and 1220.
        const int f = p == 200 || p == 220 ? p + 1000 : p;
        labelWalk(c.min, c.max, out, [&](int64_t v) { return textOf(s, L::kMaster, byFormat(f, v)); });
        return true;
    }
    case 1:
    case 3:
    case 5:
        labelWalk(c.min, c.max, out, [&](int64_t v) { return textOf(s, L::kSetup, byFormat(p, v)); });
        return true;
    case 7:
    case 11:
    case 13:
    case 19:
    case 21:
    case 23:
    case 25:
    case 27:
    case 29: {
        // Only these groups replace format 101 by 1101; groups 1, 3 and 5 pass it unchanged.
        const int f = p == 101 ? 1101 : p;
        labelWalk(c.min, c.max, out, [&](int64_t v) { return textOf(s, L::kSetup, byFormat(f, v)); });
        return true;
    }
    default:
        return false;
    }
}

bool Make_FXF(const Control& c, const Sources& s, ValueList& out) {
    // Groups 3 and 5 both read the layer family, but 3 takes its parameter number from xIndex and
    // 5 from param.
    switch (c.group) {
    case 3:
        labelWalk(c.min, c.max, out, [&](int64_t v) { return textOf(s, L::kLayer, at(0, 0, c.xIndex, v)); });
        return true;
    case 5:
        labelWalk(c.min, c.max, out, [&](int64_t v) { return textOf(s, L::kLayer, at(0, 0, c.param, v)); });
        return true;
    case 7:
        labelWalk(c.min, c.max, out, [&](int64_t v) {
            // Here the format alone does not settle the text: the modulated effect, display type,
            // unit and exception code go into the query too.
            L::Query q = byFormat(c.param, v);
            q.effect = c.modBoxFxId;
            q.display = c.displayType;
            q.unit = c.unitType;
            q.exception = c.exception;
            return textOf(s, L::kEffectFunctions, q);
        });
        return true;
    default:
        return false;
    }
}

bool Make_FXR(const Control& c, const Sources& s, ValueList& out) {
    // No parameter number is passed; display type and unit tell the texts apart.
    labelWalk(c.min, c.max, out, [&](int64_t v) {
        L::Query q = ofValue(v);
        q.display = c.displayType;
        q.unit = c.unitType;
        return textOf(s, L::kEffectRack, q);
    });
    return true;
}

// The rows are the stored programs, whatever the control's range. A program without a name keeps
// its number as caption.
bool MakePrgNo(const Sources& s, ValueList& out) {
    if (s.Programs)
        s.Programs([&](int id, const QString& name) { out.add(dec(id) + QLatin1Char(' ') + name, id); });
    return true;
}

bool MakeFXC(const Control& c, const Sources& s, ValueList& out) {
    labelWalk(c.min, c.max, out, [&](int64_t v) { return textOf(s, L::kEffectChainCommon, ofValue(v)); });
    return true;
}

bool MakeMAFX(const SendRow& row, ValueList& out) {
    // Offset by 96: value 96 reads "0 dB" and 1 reads "-95 dB". Type 1 rows do not use it, as
    // their value is already the figure shown.
    const auto dB = [](int64_t v) { return dec(v - 96) + QStringLiteral(" dB"); };
    for (int64_t v = row.min; v <= row.max; ++v) {
        switch (row.paramType) {
        case 0:
            out.add(dec(v), v);
            break;
        case 1:
            out.add(dec(v) + QStringLiteral(" dB"), v);
            break;
        case 2:
            // percent is tested first, so 0 reads "0 %" in a percent row and "OFF" in a dB row.
            out.add(row.percent ? dec(v) + QStringLiteral(" %") : v == 0 ? QStringLiteral("OFF") : dB(v), v);
            break;
        case 3:
            out.add(v == -1 ? QStringLiteral("PRG") : dB(v), v);
            break;
        // An unknown type leaves at the first value, with no row added.
        default:
            return true;
        }
    }
    return true;
}

bool MakeFXMST(int typeX, ValueList& out, int64_t* maxOut) {
    static const std::vector<std::vector<const char*>> kStates = {
        {"Main", "Sub"}, {"Post", "Pre"}, {"Auto", "Main", "Sub"}, {"Prg", "Post", "Pre"}};
    // An unknown kind leaves both the list and *maxOut as they were, so the caller should set
    // *maxOut beforehand.
    if (typeX < 0 || typeX >= static_cast<int>(kStates.size()))
        return true;
    const auto& states = kStates[static_cast<size_t>(typeX)];
    // The position in the table is the stored state: for typeX 2, Auto is 0, Main 1 and Sub 2, and
    // maxOut gets 2.
    for (size_t i = 0; i < states.size(); ++i)
        out.add(QString::fromLatin1(states[i]), static_cast<int64_t>(i));
    if (maxOut)
        *maxOut = static_cast<int64_t>(states.size()) - 1;
    return true;
}

// n arrives as the parameter number itself, so unlike in Make_LAY no block offset is subtracted
// and c.xIndex is not read.
bool MakeLMX(int n, const Control& c, const Sources& s, ValueList& out) {
    if (c.domain == 5) {
        labelWalk(c.min, c.max, out, [&](int64_t v) {
            L::Query q = at(0, 0, n, v);
            q.box = c.mixP;
            return textOf(s, L::kBlock, q);
        });
        return true;
    }
    return layerList(n, c, s, out, true);
}

// n takes the place of c.xIndex, but c.param must still be set, since multiList formats the
// general case by it.
bool MakeSTP(int n, const Control& c, const Sources& s, ValueList& out) {
    return multiList(n, c, s, out, true);
}

} // namespace ValueLists
