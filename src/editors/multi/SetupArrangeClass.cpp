/*
 * Gathers a multi or a single program with the programs, effect chains and algorithms it names,
 * gives them new numbers on request, and writes them as file text or sends them to the instrument.
 * Collecting from a store or importing a file fills parallel tables by zone and layer (old number,
 * new number, enabled, image) and the list m_rows. The destination methods change only the new
 * numbers. Rendering and sending first call VerifyMe, then write the new numbers into the images,
 * so that each object names the others by the numbers they go out under.
 */
#include "editors/multi/SetupArrangeClass.h"

#include "files/NQ1Class.h"
#include "files/ROM_Obj_Module.h"
#include "model/EditObjects.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/RecordText.h"
#include "model/WriteStore.h"
#include "platform/CountedWords.h"
#include "platform/UserPrompt.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <iterator>
#include <memory>
#include <set>
#include <utility>

namespace {

using Kind = SetupArrangeClass::Kind;

// The kinds with one entry per zone. The two layer kinds have one per zone and layer and are
// walked separately.
constexpr Kind kZoneKinds[] = {Kind::Program, Kind::Insert, Kind::Aux1, Kind::Aux2};

QByteArray four(int64_t n) {
    // Record keys hold the number in four characters, so this spelling has to match the one in the
    // file.
    return RecordText::Digits(int(n), 4);
}

bool printable(const QByteArray& name) {
    // Bytes from 0x80 up fail whether char is signed or not: they are either negative or above
    // 0x7E. An empty name passes.
    return std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

int typeOf(Kind kind) {
    switch (kind) {
    case Kind::Program:
        return ObjProgramClass::kObjectType;
    case Kind::LayerAlg:
        return ObjAlgClass::kObjectType;
    default:
        // Insert, Aux1, Aux2 and LayerInsert all land here. They are one object type and therefore
        // share one range of numbers.
        return ObjFXChainClass::kObjectType;
    }
}

const char* whatOf(Kind kind) {
    switch (kind) {
    case Kind::Program:
        return "program";
    case Kind::LayerAlg:
        return "algorithm";
    default:
        return "effect chain";
    }
}

template <class T> const T* storedAt(const NQ1Class::Array<T>& array, int64_t n) {
    return NQ1Class::At(array, n);
}

// One record of an arrangement file. Images may hold any bytes, tag
// characters included, so a record ends at its whole closing sequence (inner
// end tag, outer end tag and the same number) searched after its start.
struct Found {
    // Three outcomes are told apart: not in the file (present is false), in the file but damaged
    // (damage holds the reason), and whole (data holds the image).
    bool present = false;
    QByteArray data;
    QString damage; // a record that starts but is cut or malformed
};

struct RecordKind {
    const char* open;
    const char* innerOpen;
    const char* innerClose;
    const char* close;
};
// The order counts: RecordWalk takes row 0 for the multi and row 1 for the program, and cutRecord
// pairs the rows with its words by position. Algorithms have no inner tags.
constexpr RecordKind kRecordKinds[] = {
    {"Set**Dat*>", "Set*-Dat*>", "<Set*-Dat*", "<Set**Dat*"},
    {"Prog*Dat*>", "Prog_Dat*>", "<Prog_Dat*", "<Prog*Dat*"},
    {"FX***Data>", "FX*-*Data>", "<FX*-*Data", "<FX***Data"},
    {"Alg**Data>", nullptr, nullptr, "<Alg**Data"},
};
// Every start tag in the table, inner or outer, is ten characters long. A key is the outer tag and
// four digits, fourteen in all.
constexpr qsizetype kOpenSize = 10;

// The records of a file, walked in order: each one's data is skipped to its
// own end, so tag text inside an image (a name, a chain's bytes) is never
// taken for a record. The first record of each tag and number counts.
struct RecordWalk {
    // Pointer and size serve only to recognise the text again in covers. The walk does not own the
    // text, which must stay alive and unchanged while the walk is in use.
    const char* data = nullptr;
    qsizetype size = 0;
    QHash<QByteArray, Found> first;
    QByteArray firstMulti, firstProgram; // keys: tag and number
    QByteArray cutKey;                   // the record the file ends inside

    // Goes through the text once, at each turn taking the nearest start tag of any kind and
    // jumping past that record's end. It stops when no tag is left or when a record has no end.
    explicit RecordWalk(const QByteArray& text) : data(text.constData()), size(text.size()) {
        // Where each tag next occurs at or after the walk's position.
        qsizetype next[std::size(kRecordKinds)];
        for (size_t k = 0; k < std::size(kRecordKinds); ++k)
            next[k] = text.indexOf(kRecordKinds[k].open);
        qsizetype pos = 0;
        for (;;) {
            size_t kind = std::size(kRecordKinds);
            for (size_t k = 0; k < std::size(kRecordKinds); ++k) {
                // A tag is searched again only when its last hit lies behind the position, that
                // is, inside a record already passed. Once a tag gives -1 it is not searched
                // again.
                if (next[k] >= 0 && next[k] < pos)
                    next[k] = text.indexOf(kRecordKinds[k].open, pos);
                if (next[k] >= 0 && (kind == std::size(kRecordKinds) || next[k] < next[kind]))
                    kind = k;
            }
            if (kind == std::size(kRecordKinds))
                return;
            const RecordKind& r = kRecordKinds[kind];
            const qsizetype at = next[kind];
            // Near the end of the text the key can come out shorter than fourteen characters,
            // which is why the position below moves on by its real size.
            const QByteArray key = text.mid(at, kOpenSize + 4);
            Found f;
            f.present = true;
            qsizetype from = at + key.size();
            bool whole = true;
            if (r.innerOpen) {
                // Without the inner start tag the record counts as present but damaged, and no
                // data is taken from it.
                if (text.mid(from, kOpenSize) != r.innerOpen) {
                    f.damage = QStringLiteral("lacks its inner start tag");
                    whole = false;
                } else {
                    from += kOpenSize;
                }
            }
            // For multi 0037 the end is "<Set*-Dat*<Set**Dat*0037". Demanding both tags and the
            // number keeps a stray end tag inside the image from closing the record early.
            const QByteArray end = QByteArray(r.innerClose ? r.innerClose : "") + r.close + key.mid(kOpenSize);
            const qsizetype stop = text.indexOf(end, from);
            if (stop < 0 && whole)
                f.damage = QStringLiteral("is cut off");
            if (whole && stop >= 0)
                f.data = text.mid(from, stop - from);
            const bool cut = stop < 0 && whole;
            // A damaged first record also counts, so a later whole one with the same number does
            // not replace it.
            if (!first.contains(key)) { // a later record of the same number is never read
                first.insert(key, f);
                if (kind == 0 && firstMulti.isEmpty())
                    firstMulti = key;
                if (kind == 1 && firstProgram.isEmpty())
                    firstProgram = key;
            }
            if (cut) {
                cutKey = key;
                return; // the rest of the file lies inside this record
            }
            // A malformed record whose end is found is passed whole. Without an end the walk goes
            // on right after its header, so the records that follow are still seen.
            pos = stop >= 0 ? stop + end.size() : from;
        }
    }
    // Compares the buffer's address, not its content. A QByteArray copy shares the buffer until
    // one of the two is changed, so the copy in ArrData is recognised as well.
    bool covers(const QByteArray& text) const { return text.constData() == data && text.size() == size; }
    Found find(const char* open, int64_t n) const { return first.value(QByteArray(open) + four(n)); }
};
// The walk of the import in progress, null at other times. There is one pointer, so only one
// WalkScope may be alive at a time.
const RecordWalk* g_walk = nullptr;

struct WalkScope {
    RecordWalk walk;
    explicit WalkScope(const QByteArray& text) : walk(text) { g_walk = &walk; }
    // Clears the pointer on every return of an import, before the walk it points to is gone.
    ~WalkScope() { g_walk = nullptr; }
};

Found findRecord(const QByteArray& text, const char* open, int64_t n) {
    // During an import this is a hash lookup. For any other text the whole of it is walked again
    // on each call.
    if (g_walk && g_walk->covers(text))
        return g_walk->find(open, n);
    return RecordWalk(text).find(open, n);
}

// The record the file ends inside, told even when nothing names it: the file
// is cut, and what it lost cannot be known.
QString cutRecord(const RecordWalk& walk) {
    if (walk.cutKey.isEmpty())
        return {};
    // In the same order as kRecordKinds.
    static const char* const kWhat[] = {"multi", "program", "effect chain", "algorithm"};
    QString what = QStringLiteral("a record");
    for (size_t k = 0; k < std::size(kRecordKinds); ++k)
        if (walk.cutKey.startsWith(kRecordKinds[k].open))
            what = QStringLiteral("the record of %1 %2")
                       .arg(QLatin1String(kWhat[k]), QString::fromLatin1(walk.cutKey.mid(kOpenSize)));
    return QStringLiteral("The arrangement file is damaged: %1 is cut off. Nothing was loaded.").arg(what);
}

// The reasons a program image cannot be taken: its layers must fit it.
QString programDamage(const QByteArray& image) {
    // Checked before anything else because the layer count is read from inside this fixed part.
    if (image.size() < ObjProgramClass::kLayersOff)
        return QStringLiteral("holds %1, too few for a program")
            .arg(Platform::Counted(image.size(), QStringLiteral("byte"), QStringLiteral("bytes")));
    // Byte 60 holds the layer count. The cast keeps a value of 128 or more from turning negative
    // and slipping past the limit.
    const int count = static_cast<uint8_t>(image.at(60));
    if (count > ObjProgramClass::kMaxLayers)
        return QStringLiteral("claims %1 layers").arg(count);
    // Layers count from 0, so the offset of layer number count is where the last one ends: with 3
    // layers the image must reach OF_Layer(3).
    if (image.size() < ObjProgramClass::OF_Layer(count))
        return QStringLiteral("is too short for its %1")
            .arg(Platform::Counted(count, QStringLiteral("layer"), QStringLiteral("layers")));
    return {};
}

QString damaged(const QString& what, const QString& why) {
    return QStringLiteral("The arrangement file is damaged: %1 %2. Nothing was loaded.").arg(what, why);
}

} // namespace

// ------------------------------------------------------------------ tags

const char* SetupArrangeClass::TagOf(Kind kind) {
    switch (kind) {
    case Kind::Program:
        return "PROG_";
    case Kind::Insert:
        return "INSRT";
    case Kind::Aux1:
        return "AUX1";
    case Kind::Aux2:
        return "AUX2";
    case Kind::LayerInsert:
        // The two layer tags end in a space because the row label puts the layer number behind
        // them, as in "Lr INS 2".
        return "Lr INS ";
    case Kind::LayerAlg:
        return "Lr ALG ";
    }
    return "";
}

// The whole tag must match, trailing space included. A label with a number behind it is not
// recognised, and kind then stays as it was.
bool SetupArrangeClass::KindOf(const QString& tag, Kind& kind) {
    for (Kind k : {Kind::Program, Kind::Insert, Kind::Aux1, Kind::Aux2, Kind::LayerInsert, Kind::LayerAlg})
        if (tag == QLatin1String(TagOf(k))) {
            kind = k;
            return true;
        }
    return false;
}

// Looks at the first four characters only, so numbered labels work too: "PROG_3" gives 138 and "Lr
// ALG 2" gives 149. An unknown label gives 0.
int SetupArrangeClass::Det_Type(const QString& label) {
    struct Prefix {
        const char* four;
        int type;
    };
    static constexpr Prefix kPrefixes[] = {{"Lr A", 149}, {"Lr I", 156}, {"AUX1", 156}, {"AUX2", 156},
                                           {"INSR", 156}, {"PROG", 138}, {"SETU", 155}};
    const QString head = label.left(4);
    for (const Prefix& p : kPrefixes)
        if (head == QLatin1String(p.four))
            return p.type;
    return 0;
}

// ------------------------------------------------------------------ entries

namespace {
// The entry of one of the six parallel tables that the kind names: four by
// zone, two by zone and layer.
template <class R, class P, class I, class A1, class A2, class LI, class LA>
R& entryOf(SetupArrangeClass::Kind kind, int z, int l, P& program, I& insert, A1& aux1, A2& aux2, LI& layerInsert,
           LA& layerAlg) {
    using K = SetupArrangeClass::Kind;
    // The layer index is ignored for the four zone kinds. LayerAlg leaves the switch and is served
    // by the last line, so every path returns a reference.
    switch (kind) {
    case K::Program:
        return program[size_t(z)];
    case K::Insert:
        return insert[size_t(z)];
    case K::Aux1:
        return aux1[size_t(z)];
    case K::Aux2:
        return aux2[size_t(z)];
    case K::LayerInsert:
        return layerInsert[size_t(z)][size_t(l)];
    case K::LayerAlg:
        break;
    }
    return layerAlg[size_t(z)][size_t(l)];
}
} // namespace

// The number under which the multi or the program names the object, as collected. Below 1 means
// there is no such entry.
int64_t& SetupArrangeClass::oldRef(Kind kind, int z, int l) {
    return entryOf<int64_t>(kind, z, l, IDP_PN, IDP_Ins, IDP_Aux1, IDP_Aux2, IDL_Ins, IDL_Alg);
}

// The destination chosen for the entry; 0 means none was chosen and the old number stands.
int64_t& SetupArrangeClass::newRef(Kind kind, int z, int l) {
    return entryOf<int64_t>(kind, z, l, nIDP_PN, nIDP_Ins, nIDP_Aux1, nIDP_Aux2, nIDL_Ins, nIDL_Alg);
}

// Whether the entry takes part in sending. Files are written without regard to it.
bool& SetupArrangeClass::okRef(Kind kind, int z, int l) {
    return entryOf<bool>(kind, z, l, okIDP_PN, okIDP_Ins, okIDP_Aux1, okIDP_Aux2, okIDL_Ins, okIDL_Alg);
}

// Gives the common base of the images. Callers that need a chain cast it back, which is right only
// for a chain kind.
StoredImage& SetupArrangeClass::objectOf(Kind kind, int z, int l) {
    return entryOf<StoredImage>(kind, z, l, ObjPrg, ObjFXins, ObjFXaux1, ObjFXaux2, ObjFXinsLR, Obj_Alg);
}

// Visits the entries that have an old number, zone by zone: program, insert, aux 1, aux 2, then
// for each layer its chain and its algorithm. AssignUnused hands out numbers in this order. The
// visit cannot be ended early.
void SetupArrangeClass::forEachEntry(const std::function<void(Kind, int, int)>& fn) const {
    for (int z = 0; z < kZones; ++z) {
        for (Kind k : kZoneKinds)
            if (const_cast<SetupArrangeClass*>(this)->oldRef(k, z, 0) >= 1)
                fn(k, z, 0);
        for (int l = 0; l < kLayers; ++l) {
            if (IDL_Ins[size_t(z)][size_t(l)] >= 1)
                fn(Kind::LayerInsert, z, l);
            if (IDL_Alg[size_t(z)][size_t(l)] >= 1)
                fn(Kind::LayerAlg, z, l);
        }
    }
}

int64_t SetupArrangeClass::destOf(Kind kind, int z, int l) const {
    auto* self = const_cast<SetupArrangeClass*>(this);
    const int64_t n = self->newRef(kind, z, l);
    // With old number 4100 and new number 4200 this gives 4200; with new number 0 it gives 4100.
    return n >= 1 ? n : self->oldRef(kind, z, l);
}

const NQ1Class* SetupArrangeClass::factory() const {
    // A set given by the owner goes first; otherwise the built-in one is initialised before its
    // pointer is read.
    if (Factory)
        return Factory;
    ROM_Obj_Module::Initialize_ROM_Obj();
    return ROM_Obj_Module::rom_OBJECT.get();
}

// True when the image equals the factory object of that number byte for byte. The number alone
// proves nothing, as an image collected under a factory number may have been changed.
bool SetupArrangeClass::factoryEqual(int type, int64_t n, const MemoryBlock& image) const {
    const NQ1Class* rom = factory();
    if (!rom || image.isEmpty())
        return false;
    const MemoryBlock* twin = rom->ImageOf(type, n);
    return twin && *twin == image;
}

// ------------------------------------------------------------------ the model

void SetupArrangeClass::Reset() {
    // Clears the rows, the multi and both number tables. The images stay where they are, but with
    // old numbers of 0 forEachEntry no longer reaches them.
    m_rows.clear();
    ObjSet = ObjMultiClass();
    for (int z = 0; z < kZones; ++z) {
        for (Kind k : kZoneKinds) {
            oldRef(k, z, 0) = 0;
            newRef(k, z, 0) = 0;
        }
        for (int l = 0; l < kLayers; ++l)
            for (Kind k : {Kind::LayerInsert, Kind::LayerAlg}) {
                oldRef(k, z, l) = 0;
                newRef(k, z, l) = 0;
            }
    }
}

// Returns false and changes nothing when the name holds a character outside printable ASCII or
// when there is no multi.
bool SetupArrangeClass::RenameSet(const QByteArray& name) {
    if (!printable(name) || !ObjSet.OK())
        return false;
    ObjSet.ReName(name);
    return true;
}

bool SetupArrangeClass::RenamePrg(const QByteArray& name) {
    // mCHAN is the zone that holds the single program; it is clamped so that it can index the
    // tables.
    ObjProgramClass& p = ObjPrg[size_t(std::clamp(mCHAN, 0, kZones - 1))];
    if (!printable(name) || !p.OK())
        return false;
    p.ReName(name);
    return true;
}

// ------------------------------------------------------------------ collecting

void SetupArrangeClass::CollectSetup(const NQ1Class& store) {
    // The multi must already be in ObjSet. Rows are appended, so an object used before needs Reset
    // first, and because Reset empties ObjSet the multi has to be put in after it.
    const int zones = std::clamp(ObjSet.FUN_Zone_Count(), 0, kZones);
    for (int z = 0; z < zones; ++z)
        Ad__Zone(store, z, ObjSet.FUN_Zone_Program(z));
    // The flags are set by walking the rows, so this comes after all zones are collected.
    EditSelectAll(true);
}

// The order matters: the program image comes first, Ad_Program reads the chain and algorithm
// numbers from it, and the collecting calls after that look those numbers up.
void SetupArrangeClass::Ad__Zone(const NQ1Class& store, int z, int64_t number) {
    IDP_PN[size_t(z)] = number;
    ObjPrg[size_t(z)] = ObjProgramClass();
    // If the store lacks the program, the empty image made above stays, and Ad_Program marks the
    // row as missing.
    if (const ObjProgramClass* p = storedAt(store.Program, number))
        ObjPrg[size_t(z)].CopyFrom(p->DATA);
    Ad_Program(z);
    collectChain(&store, Kind::Insert, z);
    collectChain(&store, Kind::Aux1, z);
    collectChain(&store, Kind::Aux2, z);
    Ad_LayIns(store, z);
    Ad_LayAlg(store, z);
}

// Fills the zone's tables of old numbers from its program image. Without a readable program the
// zone chains become 0 and the layer loops find nothing to do.
void SetupArrangeClass::readLayers(int z) {
    const ObjProgramClass& p = ObjPrg[size_t(z)];
    const bool ok = p.OK();
    // Common parameters 84, 96 and 108 hold the numbers of the insert, aux 1 and aux 2 chains.
    IDP_Ins[size_t(z)] = ok ? p.PAR_GET_Common(84) : 0;
    IDP_Aux1[size_t(z)] = ok ? p.PAR_GET_Common(96) : 0;
    IDP_Aux2[size_t(z)] = ok ? p.PAR_GET_Common(108) : 0;
    const int count = ok ? std::clamp(p.FUN_Layer_Count(), 0, kLayers) : 0;
    // Holds the index of the last layer, not the count: 3 layers give 2, and none gives -1, which
    // ends every loop running to it before its first turn.
    IDP_PNLAYS[size_t(z)] = count - 1;
    for (int l = 0; l < count; ++l) {
        IDL_FXMode[size_t(z)][size_t(l)] = p.FUN_FX_Layer_Type(l);
        IDL_Ins[size_t(z)][size_t(l)] = p.FUN_FX_Layer_ID(l);
        IDL_Alg[size_t(z)][size_t(l)] = p.FUN_Alg_Layer_ID(l);
    }
}

void SetupArrangeClass::Ad_Program(int z) {
    readLayers(z);
    const ObjProgramClass& p = ObjPrg[size_t(z)];
    const int64_t n = IDP_PN[size_t(z)];
    Row row{Kind::Program, z, 0, QStringLiteral("PROG_") + QString::number(z + 1), {}, {}};
    // A program the store lacks is missing whatever its number: writing or
    // sending it would give the instrument an empty program.
    if (n < 1)
        row.origin = QStringLiteral("ROM");
    else if (p.OK())
        row.origin = n < kFirstUser ? QStringLiteral("ROM") : QStringLiteral("USER");
    else
        row.origin = QStringLiteral("!");
    if (p.OK())
        row.name = QString::fromLatin1(p.Name());
    m_rows.push_back(row);
}

void SetupArrangeClass::addChainRow(Kind kind, int z, int l, const ObjFXChainClass& copy, int64_t) {
    Row row{kind, z, l, QString::fromLatin1(TagOf(kind)), {}, {}};
    if (kind == Kind::LayerInsert)
        row.label += QString::number(l + 1);
    // A chain the store lacks has no name; its row still reads as an object of the program.
    row.name = QStringLiteral("      - ") + (copy.OK() ? QString::fromLatin1(copy.Name()) : QString());
    // ROM has to be set on the copy before this call. The "!" is what VerifyMe looks for when it
    // refuses to write or send.
    if (copy.OK())
        row.origin = copy.ROM ? QStringLiteral("ROM") : QStringLiteral("USER");
    else
        row.origin = QStringLiteral("!");
    m_rows.push_back(row);
}

void SetupArrangeClass::addAlgRow(int z, int l, const ObjAlgClass& copy, int64_t) {
    Row row{Kind::LayerAlg, z, l, QStringLiteral("Lr ALG ") + QString::number(l + 1), {}, {}};
    // An algorithm is named by its layer, whether the store holds it or not.
    row.name = QStringLiteral("      - Layer %1 Alg").arg(l + 1);
    if (copy.OK())
        row.origin = copy.ROM ? QStringLiteral("ROM") : QStringLiteral("USER");
    else
        row.origin = QStringLiteral("!");
    m_rows.push_back(row);
}

// Takes one zone chain whose number is already in the old table, from the store or, when store is
// null, from the file text in ArrData. A number below 1 adds neither image nor row.
void SetupArrangeClass::collectChain(const NQ1Class* store, Kind kind, int z) {
    const int64_t n = oldRef(kind, z, 0);
    if (n < 1)
        return;
    auto& copy = static_cast<ObjFXChainClass&>(objectOf(kind, z, 0));
    // Starts from an empty chain so that nothing of an earlier one remains when the number is not
    // found.
    copy = ObjFXChainClass();
    if (store) {
        if (const ObjFXChainClass* c = storedAt(store->FXXChain, n))
            copy.CopyFrom(c->DATA);
    } else {
        copy.CopyFrom(MemoryBlock::fromByteArray(
            findRecord(ArrData, "FX***Data>", n).data));
    }
    // Compared after the image is in place, and before addChainRow, which shows the result as the
    // origin.
    copy.ROM = factoryEqual(ObjFXChainClass::kObjectType, n, copy.DATA);
    addChainRow(kind, z, 0, copy, n);
}

void SetupArrangeClass::Ad_ProgInsert(const NQ1Class& store, int z) {
    collectChain(&store, Kind::Insert, z);
}
void SetupArrangeClass::Ad_ProgAux1(const NQ1Class& store, int z) {
    collectChain(&store, Kind::Aux1, z);
}
void SetupArrangeClass::Ad_ProgAux2(const NQ1Class& store, int z) {
    collectChain(&store, Kind::Aux2, z);
}

// Relies on the mode, number and last layer that readLayers has stored for the zone.
void SetupArrangeClass::Ad_LayIns(const NQ1Class& store, int z) {
    for (int l = 0; l <= IDP_PNLAYS[size_t(z)]; ++l) {
        int64_t& n = IDL_Ins[size_t(z)][size_t(l)];
        // A layer names a chain of its own only in mode 1. Otherwise the number is set to 0
        // through the reference, so that forEachEntry, zoneRecords and sending all pass the layer
        // over.
        if (IDL_FXMode[size_t(z)][size_t(l)] != 1 || n < 1) {
            n = 0;
            continue;
        }
        ObjFXChainClass& copy = ObjFXinsLR[size_t(z)][size_t(l)];
        copy = ObjFXChainClass();
        if (const ObjFXChainClass* c = storedAt(store.FXXChain, n))
            copy.CopyFrom(c->DATA);
        copy.ROM = factoryEqual(ObjFXChainClass::kObjectType, n, copy.DATA);
        addChainRow(Kind::LayerInsert, z, l, copy, n);
    }
}

// Needs no mode check, unlike the layer chains: an algorithm number of 1 or more is enough.
void SetupArrangeClass::Ad_LayAlg(const NQ1Class& store, int z) {
    for (int l = 0; l <= IDP_PNLAYS[size_t(z)]; ++l) {
        const int64_t n = IDL_Alg[size_t(z)][size_t(l)];
        if (n < 1)
            continue;
        ObjAlgClass& copy = Obj_Alg[size_t(z)][size_t(l)];
        copy = ObjAlgClass();
        if (const ObjAlgClass* a = storedAt(store.Alg, n))
            copy.CopyFrom(a->DATA);
        copy.ROM = factoryEqual(ObjAlgClass::kObjectType, n, copy.DATA);
        addAlgRow(z, l, copy, n);
    }
}

// Lists the layer objects of the program already at z, layer by layer, with the chain and the
// algorithm of one layer next to each other. Unlike Ad_LayIns it does not look at the layer's
// mode, and its labels carry no layer number.
void SetupArrangeClass::Ad_ProgLayObj(const NQ1Class& store, int z) {
    const ObjProgramClass& p = ObjPrg[size_t(z)];
    IDP_PNLAYS[size_t(z)] = (p.OK() ? std::clamp(p.FUN_Layer_Count(), 0, kLayers) : 0) - 1;
    for (int l = 0; l <= IDP_PNLAYS[size_t(z)]; ++l) {
        IDL_FXMode[size_t(z)][size_t(l)] = p.FUN_FX_Layer_Type(l);
        IDL_Ins[size_t(z)][size_t(l)] = p.FUN_FX_Layer_ID(l);
        IDL_Alg[size_t(z)][size_t(l)] = p.FUN_Alg_Layer_ID(l);
        ObjFXChainClass& chain = ObjFXinsLR[size_t(z)][size_t(l)];
        chain = ObjFXChainClass();
        if (const int64_t n = IDL_Ins[size_t(z)][size_t(l)]; n >= 1) {
            if (const ObjFXChainClass* c = storedAt(store.FXXChain, n))
                chain.CopyFrom(c->DATA);
            chain.ROM = factoryEqual(ObjFXChainClass::kObjectType, n, chain.DATA);
            addChainRow(Kind::LayerInsert, z, l, chain, n);
            // back() is the row that addChainRow has just appended; its numbered label is replaced
            // by the plain tag.
            m_rows.back().label = QString::fromLatin1(TagOf(Kind::LayerInsert));
        }
        ObjAlgClass& alg = Obj_Alg[size_t(z)][size_t(l)];
        alg = ObjAlgClass();
        if (const int64_t n = IDL_Alg[size_t(z)][size_t(l)]; n >= 1) {
            if (const ObjAlgClass* a = storedAt(store.Alg, n))
                alg.CopyFrom(a->DATA);
            alg.ROM = factoryEqual(ObjAlgClass::kObjectType, n, alg.DATA);
            addAlgRow(z, l, alg, n);
            m_rows.back().label = QStringLiteral("Lr ALG ");
            // Here the algorithm is named by its number instead of its layer.
            m_rows.back().name = QStringLiteral("      - Alg: ") + QString::fromLatin1(four(n));
        }
    }
}

// Collects the chains and algorithms for a program that the caller has already put into ObjPrg. It
// neither copies the program from the store nor adds a row for it.
void SetupArrangeClass::Ad__ProgramEdit(const NQ1Class& store, int z) {
    readLayers(z);
    // Ad_LayIns skips layers without a chain of their own, so their old images are cleared here.
    for (int l = 0; l <= IDP_PNLAYS[size_t(z)]; ++l)
        ObjFXinsLR[size_t(z)][size_t(l)] = ObjFXChainClass();
    collectChain(&store, Kind::Insert, z);
    collectChain(&store, Kind::Aux1, z);
    collectChain(&store, Kind::Aux2, z);
    Ad_LayIns(store, z);
    Ad_LayAlg(store, z);
}

// ------------------------------------------------------------------ files

QByteArray SetupArrangeClass::zoneRecords(int z) const {
    // Writes each entry under its destination number, so new numbers show in the record headers.
    // An object named in two places gets two records; when the file is read, the first one counts.
    QByteArray text;
    if (IDP_PN[size_t(z)] >= 1)
        text += ObjPrg[size_t(z)].Format_PRG(int(destOf(Kind::Program, z, 0)));
    if (IDP_Ins[size_t(z)] >= 1)
        text += ObjFXins[size_t(z)].Format_FXC(int(destOf(Kind::Insert, z, 0)));
    if (IDP_Aux1[size_t(z)] >= 1)
        text += ObjFXaux1[size_t(z)].Format_FXC(int(destOf(Kind::Aux1, z, 0)));
    if (IDP_Aux2[size_t(z)] >= 1)
        text += ObjFXaux2[size_t(z)].Format_FXC(int(destOf(Kind::Aux2, z, 0)));
    for (int l = 0; l < kLayers; ++l) {
        if (IDL_Ins[size_t(z)][size_t(l)] >= 1)
            text += ObjFXinsLR[size_t(z)][size_t(l)].Format_FXC(int(destOf(Kind::LayerInsert, z, l)));
        if (IDL_Alg[size_t(z)][size_t(l)] >= 1)
            text += Obj_Alg[size_t(z)][size_t(l)].Format_Alg(int(destOf(Kind::LayerAlg, z, l)));
    }
    return text;
}

// Returns the file text of the multi and its objects, or an empty text when VerifyMe refuses. It
// changes the images it holds: the new numbers are written into the multi and the programs.
QByteArray SetupArrangeClass::RenderSTP(int64_t number) {
    if (!VerifyMe())
        return {};
    // Done before Format_STP, as the multi's record has to name the programs by the numbers their
    // own records will carry.
    for (int z = 0; z < kZones; ++z)
        if (nIDP_PN[size_t(z)] >= 1)
            ObjSet.Change_Zone_Prg(z, nIDP_PN[size_t(z)]);
    QByteArray text = ObjSet.Format_STP(int(number));
    // For the same reason the programs get their new chain and algorithm numbers before
    // zoneRecords formats them.
    ApplyNewDest();
    for (int z = 0; z < kZones; ++z)
        text += zoneRecords(z);
    return text;
}

QByteArray SetupArrangeClass::RenderPRG(int64_t number) {
    if (!VerifyMe())
        return {};
    ApplyNewDest();
    const int c = std::clamp(mCHAN, 0, kZones - 1);
    // Setting the number to 0 makes zoneRecords leave the program out, since its record is already
    // written under the caller's number. The old value is put back afterwards.
    const int64_t keep = IDP_PN[size_t(c)];
    // The program record carries the caller's number; the rest as in a zone.
    QByteArray text = ObjPrg[size_t(c)].Format_PRG(int(number));
    IDP_PN[size_t(c)] = 0;
    text += zoneRecords(c);
    IDP_PN[size_t(c)] = keep;
    return text;
}

// Returns the number of the first multi in the text. A result of 0 can also mean that there is no
// multi or that its number cannot be read.
int64_t SetupArrangeClass::FileSetupNumber(const QByteArray& text) {
    const RecordWalk walk(text);
    if (walk.firstMulti.isEmpty())
        return 0;
    const QByteArray digits = walk.firstMulti.mid(kOpenSize);
    bool ok = false;
    const int64_t n = digits.size() == 4 ? digits.toLongLong(&ok) : 0;
    // toLongLong accepts a sign, so "-001" reads as -1 and is turned away here.
    return ok && n >= 0 && n <= kLast ? n : 0;
}

// Everything is read into a separate object that replaces this one at the very end, so a refused
// file leaves the present arrangement as it was. An empty result means success; otherwise it is
// the message for the user.
QString SetupArrangeClass::ImportSetup(const QByteArray& text) {
    auto work = std::make_unique<SetupArrangeClass>();
    // The comparison with the factory objects must use the same set as this object does.
    work->Factory = Factory;
    work->ArrData = text;
    SetupArrangeClass& w = *work;
    // One walk serves every findRecord below. It also covers ArrData, which shares its buffer with
    // text.
    const WalkScope walk(text);

    // The multi block: the first multi record and its number.
    if (walk.walk.firstMulti.isEmpty())
        return QStringLiteral("The file holds no multi. Nothing was loaded.");
    const QByteArray digits = walk.walk.firstMulti.mid(kOpenSize);
    // Each character is tested because toInt would accept a sign as well.
    bool digitsOk = digits.size() == 4 && std::all_of(digits.begin(), digits.end(), [](char c) {
                        return c >= '0' && c <= '9';
                    });
    if (!digitsOk || digits.toInt() > kLast)
        return damaged(QStringLiteral("the multi's record"), QStringLiteral("carries no number from 0 to 8191"));
    const int64_t setNo = digits.toInt();
    const Found multi = findRecord(text, "Set**Dat*>", setNo);
    if (!multi.damage.isEmpty())
        return damaged(QStringLiteral("the multi's record"), multi.damage);
    MemoryBlock image = MemoryBlock::fromByteArray(multi.data);
    w.ObjSet.CopyFrom(image);
    const int zones = w.ObjSet.FUN_Zone_Count();
    // The offsets are calculated before WalkedZones is asked, and the count is compared with the
    // zones really found, so the loop below does not run past the image.
    if (!w.ObjSet.OK() || image.size() < 100 || !w.ObjSet.Calculate_Offsets() || zones < 0 || zones > kZones ||
        w.ObjSet.WalkedZones() < zones)
        return damaged(QStringLiteral("the multi"), QStringLiteral("cannot be read as a multi"));
    w.SetID = setNo;

    for (int z = 0; z < zones; ++z) {
        const int64_t n = w.ObjSet.FUN_Zone_Program(z);
        const QString zoneName = QStringLiteral("zone %1").arg(z + 1);
        if (n < 0 || n > kLast)
            return damaged(zoneName, QStringLiteral("names program %1, outside 0 to 8191").arg(n));
        w.IDP_PN[size_t(z)] = n;
        w.ObjPrg[size_t(z)] = ObjProgramClass();
        // Number 0 is allowed but names no record, so nothing is searched and the program stays
        // empty.
        if (n >= 1) {
            const Found p = findRecord(text, "Prog*Dat*>", n);
            const QString what = QStringLiteral("the record of program %1").arg(QString::fromLatin1(four(n)));
            if (!p.damage.isEmpty())
                return damaged(what, p.damage);
            // A record that is not there at all is no damage: the import goes on, the row gets "!"
            // and VerifyMe names the object later.
            if (p.present) {
                if (const QString why = programDamage(p.data); !why.isEmpty())
                    return damaged(what, why);
                w.ObjPrg[size_t(z)].CopyFrom(MemoryBlock::fromByteArray(p.data));
            }
        }
        // Must run before importObjects, which checks and looks up the numbers that this call
        // reads from the program.
        w.Ad_Program(z);
        if (const QString why = w.importObjects(text, z, n); !why.isEmpty())
            return why;
    }
    // Asked after the named records, so that damage to an object in use is reported by its own
    // message first.
    if (const QString why = cutRecord(walk.walk); !why.isEmpty())
        return why;
    w.EditSelectAll(true);
    // The file text was needed only for the lookups and is not carried into the result.
    w.ArrData.clear();
    *this = std::move(w);
    return {};
}

// Checks and takes from the file the chains and algorithms the program at z names.
QString SetupArrangeClass::importObjects(const QByteArray& text, int z, int64_t n) {
    SetupArrangeClass& w = *this;
    // Every number the program names is checked before anything looks it up.
    const auto outside = [](int64_t v) { return v < 0 || v > kLast; };
    for (Kind k : {Kind::Insert, Kind::Aux1, Kind::Aux2})
        if (outside(w.oldRef(k, z, 0)))
            return damaged(QStringLiteral("program %1").arg(n),
                           QStringLiteral("names effect chain %1, outside 0 to 8191").arg(w.oldRef(k, z, 0)));
    for (int l = 0; l <= w.IDP_PNLAYS[size_t(z)]; ++l)
        for (Kind k : {Kind::LayerInsert, Kind::LayerAlg})
            if (outside(w.oldRef(k, z, l)))
                return damaged(QStringLiteral("layer %1 of program %2").arg(l + 1).arg(n),
                               QStringLiteral("names %1 %2, outside 0 to 8191")
                                   .arg(QLatin1String(whatOf(k)))
                                   .arg(w.oldRef(k, z, l)));
    // Chains and algorithms: every record that starts must be whole.
    const auto checkChain = [&](int64_t c) -> QString {
        const Found f = findRecord(text, "FX***Data>", c);
        const QString what = QStringLiteral("the record of effect chain %1").arg(QString::fromLatin1(four(c)));
        if (!f.damage.isEmpty())
            return damaged(what, f.damage);
        // An absent record passes here and shows up as a missing object in its row; a record that
        // exists must hold at least 80 bytes.
        if (f.present && f.data.size() < 80)
            return damaged(what, QStringLiteral("holds %1, too few for an effect chain")
                                             .arg(Platform::Counted(f.data.size(), QStringLiteral("byte"),
                                                                    QStringLiteral("bytes"))));
        return {};
    };
    for (Kind k : {Kind::Insert, Kind::Aux1, Kind::Aux2})
        if (const int64_t c = w.oldRef(k, z, 0); c >= 1)
            if (const QString why = checkChain(c); !why.isEmpty())
                return why;
    for (int l = 0; l <= w.IDP_PNLAYS[size_t(z)]; ++l) {
        // Tests the same condition as the loop that takes the chains below, so a chain no layer
        // uses in mode 1 cannot stop the import here.
        if (w.IDL_FXMode[size_t(z)][size_t(l)] == 1 && w.IDL_Ins[size_t(z)][size_t(l)] >= 1)
            if (const QString why = checkChain(w.IDL_Ins[size_t(z)][size_t(l)]); !why.isEmpty())
                return why;
        if (const int64_t a = w.IDL_Alg[size_t(z)][size_t(l)]; a >= 1) {
            const Found f = findRecord(text, "Alg**Data>", a);
            const int size = int(f.data.size());
            // Sizes 24, 28 and 29 are accepted. The damage test comes first in effect, as a
            // damaged record is left to the next check with its own reason.
            if (f.present && f.damage.isEmpty() && size != 24 && size != 28 && size != 29)
                return damaged(QStringLiteral("the record of algorithm %1").arg(QString::fromLatin1(four(a))),
                               QStringLiteral("holds %1 bytes, not an algorithm's 24").arg(size));
            if (!f.damage.isEmpty())
                return damaged(QStringLiteral("the record of algorithm %1").arg(QString::fromLatin1(four(a))),
                               f.damage);
        }
    }
    // A null store makes collectChain read from ArrData, so ArrData must hold the same text as the
    // one checked above.
    w.collectChain(nullptr, Kind::Insert, z);
    w.collectChain(nullptr, Kind::Aux1, z);
    w.collectChain(nullptr, Kind::Aux2, z);
    // Layer chains and algorithms from the file, as a collection takes them from a store.
    for (int l = 0; l <= w.IDP_PNLAYS[size_t(z)]; ++l) {
        int64_t& c = w.IDL_Ins[size_t(z)][size_t(l)];
        if (w.IDL_FXMode[size_t(z)][size_t(l)] != 1 || c < 1) {
            // As in Ad_LayIns, a number the layer does not use is cleared so that later steps do
            // not take it for an entry.
            c = 0;
            continue;
        }
        ObjFXChainClass& copy = w.ObjFXinsLR[size_t(z)][size_t(l)];
        copy = ObjFXChainClass();
        copy.CopyFrom(MemoryBlock::fromByteArray(
            findRecord(text, "FX***Data>", c).data));
        copy.ROM = w.factoryEqual(ObjFXChainClass::kObjectType, c, copy.DATA);
        w.addChainRow(Kind::LayerInsert, z, l, copy, c);
    }
    // A loop of its own, so that the rows list all layer chains before the algorithms, just as
    // after a collection from a store.
    for (int l = 0; l <= w.IDP_PNLAYS[size_t(z)]; ++l) {
        const int64_t a = w.IDL_Alg[size_t(z)][size_t(l)];
        if (a < 1)
            continue;
        ObjAlgClass& copy = w.Obj_Alg[size_t(z)][size_t(l)];
        copy = ObjAlgClass();
        const Found f = findRecord(text, "Alg**Data>", a);
        if (!f.data.isEmpty())
            copy.CopyFrom(MemoryBlock::fromByteArray(f.data));
        copy.ROM = w.factoryEqual(ObjAlgClass::kObjectType, a, copy.DATA);
        w.addAlgRow(z, l, copy, a);
    }
    return {};
}

// Loads the first program of the text into zone z, which is clamped to the valid zones. As in
// ImportSetup, this object changes only when everything has been read.
QString SetupArrangeClass::ImportProgram(const QByteArray& text, int z) {
    z = std::clamp(z, 0, kZones - 1);
    auto work = std::make_unique<SetupArrangeClass>();
    work->Factory = Factory;
    work->ArrData = text;
    SetupArrangeClass& w = *work;
    const WalkScope walk(text);
    if (walk.walk.firstProgram.isEmpty())
        return QStringLiteral("The file holds no program. Nothing was loaded.");
    const QByteArray digits = walk.walk.firstProgram.mid(kOpenSize);
    const bool digitsOk = digits.size() == 4 && std::all_of(digits.begin(), digits.end(), [](char c) {
                              return c >= '0' && c <= '9';
                          });
    if (!digitsOk || digits.toInt() > kLast)
        return damaged(QStringLiteral("the program's record"), QStringLiteral("carries no number from 0 to 8191"));
    const int64_t n = digits.toInt();
    const Found p = findRecord(text, "Prog*Dat*>", n);
    const QString what = QStringLiteral("the record of program %1").arg(QString::fromLatin1(four(n)));
    if (!p.damage.isEmpty())
        return damaged(what, p.damage);
    if (const QString why = programDamage(p.data); !why.isEmpty())
        return damaged(what, why);
    // Makes z the zone that RenderPRG and SendProgramArr work on.
    w.mCHAN = z;
    w.PrgId = n;
    // SetNo is the number SendProgramArr writes to. Taken from the file it may be a factory
    // number, which is refused there.
    w.SetNo = n;
    w.IDP_PN[size_t(z)] = n;
    w.ObjPrg[size_t(z)].CopyFrom(MemoryBlock::fromByteArray(p.data));
    // Called directly instead of through Ad_Program, so the list holds the program's chains and
    // algorithms but no row for the program itself.
    w.readLayers(z);
    for (int l = 0; l <= w.IDP_PNLAYS[size_t(z)]; ++l)
        w.ObjFXinsLR[size_t(z)][size_t(l)] = ObjFXChainClass();
    if (const QString why = w.importObjects(text, z, n); !why.isEmpty())
        return why;
    if (const QString why = cutRecord(walk.walk); !why.isEmpty())
        return why;
    w.EditSelectAll(true);
    w.ArrData.clear();
    *this = std::move(w);
    return {};
}

// ------------------------------------------------------------------ destinations

bool SetupArrangeClass::VerifyMe() {
    // An empty list fails without a message; missing objects are all named in a single one.
    if (m_rows.empty())
        return false;
    QStringList missing;
    for (const Row& r : m_rows)
        if (r.origin == QLatin1String("!"))
            missing << r.label + QLatin1Char(' ') + QString::fromLatin1(four(OldOf(r))) + QLatin1Char(' ') +
                           r.name;
    if (missing.isEmpty())
        return true;
    Platform::TellUser(Platform::NoWindow, QStringLiteral("Missing object data: ") + missing.join(QLatin1String("\n")));
    return false;
}

// After this destOf gives the old numbers again. Numbers already written into the images by
// ApplyNewDest are not taken back.
void SetupArrangeClass::ClearAllnewdest() {
    for (int z = 0; z < kZones; ++z) {
        for (Kind k : kZoneKinds)
            newRef(k, z, 0) = 0;
        for (int l = 0; l < kLayers; ++l) {
            nIDL_Ins[size_t(z)][size_t(l)] = 0;
            nIDL_Alg[size_t(z)][size_t(l)] = 0;
        }
    }
}

void SetupArrangeClass::EditSelectAll(bool on) {
    for (const Row& r : m_rows)
        ObjEnable(r.kind, r.zone, r.layer, on);
}

// Ignores a zone or layer out of range. For a zone kind the layer is taken as 0, whatever valid
// value was passed.
void SetupArrangeClass::ObjEnable(Kind kind, int zone, int layer, bool on) {
    if (zone < 0 || zone >= kZones || layer < 0 || layer >= kLayers)
        return;
    okRef(kind, zone, (kind == Kind::LayerInsert || kind == Kind::LayerAlg) ? layer : 0) = on;
}

// Tells whether another entry of the same number space will end up at n. An entry with old number
// 4100 and new number 4200 claims 4200 and leaves 4100 free.
bool SetupArrangeClass::CheckForObj(Kind kind, int64_t n, int zone, int layer) const {
    if (n < 1)
        return false;
    auto* self = const_cast<SetupArrangeClass*>(this);
    bool claimed = false;
    forEachEntry([&](Kind k, int z, int l) {
        if (claimed)
            return;
        // All chain kinds compete for the same numbers; programs and algorithms each have their
        // own range.
        const bool sameSpace = IsChain(kind) ? IsChain(k) : k == kind;
        if (!sameSpace)
            return;
        // The entry asked about does not count against itself. Its layer is compared only for the
        // layer kinds.
        const bool self_ = k == kind && z == zone && (k == Kind::LayerInsert || k == Kind::LayerAlg ? l == layer : true);
        if (self_)
            return;
        const int64_t nn = self->newRef(k, z, l);
        claimed = nn == n || (nn == 0 && self->oldRef(k, z, l) == n);
    });
    return claimed;
}

// Gives every entry of the space a new number, each the next empty slot above the last one given.
// With 4096 and 4098 free, the first two entries get those. Entries left over when the slots run
// out keep what they had.
void SetupArrangeClass::AssignUnused(const NQ1Class& store, Kind space) {
    if (m_rows.empty())
        return;
    // Factory numbers are never given: the instrument keeps its own objects there.
    int64_t counter = kFirstUser - 1;
    const int type = typeOf(space);
    // A search that found nothing above the counter finds nothing later either.
    bool exhausted = false;
    const auto nextFree = [&]() -> int64_t {
        for (int64_t n = counter + 1; !exhausted && n <= kLast; ++n) {
            const MemoryBlock* held = store.ImageOf(type, n);
            // A null result is not taken as free; a slot counts only when the store has it and it
            // is empty.
            if (held && held->isEmpty())
                return n;
        }
        exhausted = true;
        return 0;
    };
    forEachEntry([&](Kind k, int z, int l) {
        const bool inSpace = IsChain(space) ? IsChain(k) : k == space;
        if (!inSpace)
            return;
        if (const int64_t n = nextFree(); n > 0) {
            newRef(k, z, l) = n;
            // Moved up at once, because the store does not know of the number just given and would
            // offer it again.
            counter = n;
        }
    });
}

// Numbers a run of entries upward from first: three entries from 5000 get 5000, 5001 and 5002. All
// checks and the question to the user come before the first number is written, so a refusal
// changes nothing.
bool SetupArrangeClass::MakeItSequential(const NQ1Class& store, Kind kind, int zone, int layer, int64_t first) {
    if (first < kFirstUser || first > kLast) {
        Platform::TellUser(Platform::NoWindow, QStringLiteral("Destinations lie in 4096 to 8191: numbering from %1 was refused.")
                               .arg(first));
        return false;
    }
    // The entries of the run, in the list's order from the chosen row on.
    std::vector<std::pair<const Row*, int64_t>> run;
    // For programs the run is every program row from the given zone on.
    if (kind == Kind::Program) {
        for (const Row& r : m_rows)
            if (r.kind == Kind::Program && r.zone >= zone)
                run.emplace_back(&r, 0);
    } else {
        // If no row matches, the run starts at the top of the list.
        size_t start = 0;
        for (size_t i = 0; i < m_rows.size(); ++i)
            if (m_rows[i].kind == kind && m_rows[i].zone == zone &&
                (kind == Kind::LayerInsert || kind == Kind::LayerAlg ? m_rows[i].layer == layer : true)) {
                start = i;
                break;
            }
        for (size_t i = start; i < m_rows.size(); ++i) {
            const Row& r = m_rows[i];
            // A run begun at an insert also takes in the aux and layer chains after it, as they
            // share one number space.
            const bool inSpace = IsChain(kind) ? IsChain(r.kind) : r.kind == kind;
            if (inSpace && OldOf(r) >= 1)
                run.emplace_back(&r, 0);
        }
    }
    int64_t next = first;
    for (auto& [row, number] : run)
        number = next++;
    // Three entries from 8190 would end at 8192, so the run is refused as a whole. An empty run
    // passes all checks and returns true.
    if (!run.empty() && run.back().second > kLast) {
        Platform::TellUser(Platform::NoWindow, QStringLiteral("Numbering %1 objects from %2 passes 8191: nothing was changed.")
                               .arg(run.size())
                               .arg(first));
        return false;
    }
    // A number claimed by an entry outside the run would give two objects one slot.
    QSet<const Row*> inRun;
    for (const auto& e : run)
        inRun.insert(e.first);
    for (const auto& [row, number] : run)
        for (const Row& other : m_rows) {
            if (inRun.contains(&other))
                continue;
            const bool sameSpace = IsChain(row->kind) ? IsChain(other.kind) : other.kind == row->kind;
            // The same rule as in CheckForObj: the new number if there is one, otherwise the old
            // one.
            const int64_t claim = NewOf(other) >= 1 ? NewOf(other) : OldOf(other);
            if (sameSpace && claim == number) {
                Platform::TellUser(Platform::NoWindow, QStringLiteral(" ID# %1 is already assigned.").arg(QString::fromLatin1(four(number))));
                return false;
            }
        }
    int held = 0;
    for (const auto& [row, number] : run) {
        const MemoryBlock* image = store.ImageOf(typeOf(row->kind), number);
        // An entry that gets its own old number back is not counted, since it replaces only
        // itself.
        if (image && !image->isEmpty() && number != OldOf(*row))
            ++held;
    }
    // arg fills the lowest marker still in the text. The plural text has used up %1 for the count,
    // so both versions go on with %2 to %4.
    if (held > 0 &&
        !Platform::AskUser(Platform::NoWindow, (held == 1 ? QStringLiteral("1 of the numbers %2 to %3 holds a stored %4. "
                                                                           "Replace it when the arrangement is sent?")
                                                          : QStringLiteral("%1 of the numbers %2 to %3 hold stored %4s. "
                                                                           "Replace them when the arrangement is sent?")
                                                                .arg(held))
                               .arg(first)
                               .arg(run.back().second)
                               .arg(QLatin1String(whatOf(kind)))))
        return false;
    for (const auto& [row, number] : run)
        newRef(row->kind, row->zone, row->layer) = number;
    return true;
}

// Gives one entry a new number. Returns true only when the number was taken; a bad range, a
// claimed number or a "no" from the user leaves the entry as it was.
bool SetupArrangeClass::DestObj(const NQ1Class& store, Kind kind, int zone, int layer, int64_t number) {
    if (zone < 0 || zone >= kZones || layer < 0 || layer >= kLayers)
        return false;
    // A zone kind has just one entry, so the layer is dropped before the comparisons.
    if (kind != Kind::LayerInsert && kind != Kind::LayerAlg)
        layer = 0;
    if (number < kFirstUser || number > kLast) {
        Platform::TellUser(Platform::NoWindow, QStringLiteral("Destinations lie in 4096 to 8191: ID# %1 was not taken.").arg(number));
        return false;
    }
    if (CheckForObj(kind, number, zone, layer)) {
        Platform::TellUser(Platform::NoWindow, QStringLiteral(" ID# %1 is already assigned.").arg(QString::fromLatin1(four(number))));
        return false;
    }
    // The entry's own old number is no new destination and needs no question.
    if (number == oldRef(kind, zone, layer))
        return false;
    const MemoryBlock* image = store.ImageOf(typeOf(kind), number);
    if (image && !image->isEmpty()) {
        QByteArray name;
        store.Visit(typeOf(kind), number, [&](auto& object) {
            // For a stored type without a Name() the name stays empty and the question shows empty
            // quotes.
            if constexpr (requires { object.Name(); })
                name = object.Name();
        });
        if (!Platform::AskUser(Platform::NoWindow, QStringLiteral("ID# %1 holds the stored %2 \"%3\". Replace it when the arrangement "
                                              "is sent?")
                                   .arg(QString::fromLatin1(four(number)), QLatin1String(whatOf(kind)),
                                        QString::fromLatin1(name).trimmed())))
            return false;
    }
    newRef(kind, zone, layer) = number;
    return true;
}

// Writes the new chain and algorithm numbers into the program images. The programs' own new
// numbers are not handled here: they belong in the multi, and RenderSTP and SendSetupArr put them
// there. Calling it again writes the same numbers.
void SetupArrangeClass::ApplyNewDest() {
    for (int z = 0; z < kZones; ++z) {
        ObjProgramClass& p = ObjPrg[size_t(z)];
        // A zone without a readable program has no image to write into.
        if (!p.OK())
            continue;
        if (nIDP_Ins[size_t(z)] >= 1)
            p.Change_Insert(int(nIDP_Ins[size_t(z)]));
        if (nIDP_Aux1[size_t(z)] >= 1)
            p.Change_AUX1(int(nIDP_Aux1[size_t(z)]));
        if (nIDP_Aux2[size_t(z)] >= 1)
            p.Change_AUX2(int(nIDP_Aux2[size_t(z)]));
        for (int l = 0; l < kLayers; ++l) {
            if (nIDL_Ins[size_t(z)][size_t(l)] >= 1)
                p.Change_LayInsert(l, int(nIDL_Ins[size_t(z)][size_t(l)]));
            if (nIDL_Alg[size_t(z)][size_t(l)] >= 1)
                p.Change_LayAlg(l, int(nIDL_Alg[size_t(z)][size_t(l)]));
        }
    }
}

// ------------------------------------------------------------------ sending

// Queues every enabled entry but the programs at its destination (an object
// reached twice once); changed factory objects kept back are told in the report.
void SetupArrangeClass::queueEntries(bool onlyIfChanged, bool programs, SendReport& report, std::vector<Queued>& queued) {
    std::set<std::pair<int, int64_t>> handled;
    forEachEntry([&](Kind k, int z, int l) {
        if (!okRef(k, z, l) || (k == Kind::Program && !programs))
            return;
        const int64_t d = destOf(k, z, l);
        const int type = typeOf(k);
        // If two zones use chain 4100, both entries reach type and number alike, and only the
        // first is queued. The destination counts here, not the old number.
        if (!handled.insert({type, d}).second)
            return;
        StoredImage& object = objectOf(k, z, l);
        const QString label = QStringLiteral("%1 %2 %3")
                                  .arg(k == Kind::Program ? QStringLiteral("Program")
                                       : k == Kind::LayerAlg ? QStringLiteral("Algorithm")
                                                             : QStringLiteral("Effect chain"),
                                       QString::fromLatin1(four(d)),
                                       k == Kind::LayerAlg ? QString() : QString::fromLatin1(object.Name()).trimmed())
                                  .trimmed();
        if (d < kFirstUser) {
            // The instrument keeps its own factory objects; a changed factory
            // chain or algorithm needs a user number, never its factory slot.
            if (k != Kind::Program && !object.ROM)
                report.notWritten << label + QStringLiteral(": a changed factory object needs a user number");
            return;
        }
        bool ok = false;
        if (k == Kind::Program)
            ok = QueueStoredObject(ObjPrg[size_t(z)], ObjProgramClass::kObjectType, "Program: ", true, d,
                                   onlyIfChanged);
        else if (k == Kind::LayerAlg)
            ok = QueueStoredObject(Obj_Alg[size_t(z)][size_t(l)], ObjAlgClass::kObjectType, "Alg ", false, d,
                                   onlyIfChanged);
        else
            ok = QueueStoredObject(static_cast<ObjFXChainClass&>(object), ObjFXChainClass::kObjectType,
                                   "FX Chain: ", true, d, onlyIfChanged);
        if (ok)
            queued.push_back({type, d, object.DATA, label});
    });
}

// Runs the queue and tells what the instrument did not acknowledge.
void SetupArrangeClass::runAndReport(SendReport& report, const std::vector<Queued>& queued) {
    if (queued.empty()) {
        // Reached when no object was queued. The reasons collected in notWritten are still told.
        report.refusal = QStringLiteral("nothing to send");
        if (!report.notWritten.isEmpty())
            Platform::TellUser(Platform::NoWindow, QStringLiteral("Nothing was sent:\n") + report.notWritten.join(QLatin1Char('\n')));
        return;
    }
    // The comparison below counts on the transfer having ended when this returns.
    ModelOutbound::current().runQueue();
    report.sent = true;
    // The store takes an object only once the instrument acknowledged it:
    // what it does not hold now did not arrive.
    if (const NQ1Class* store = EditObjects::Read().store()) {
        for (const Queued& q : queued) {
            const MemoryBlock* held = store->ImageOf(q.type, q.id);
            // The number alone would not do: an older object may still be in the slot, so the
            // bytes are compared.
            if (held && *held == q.image)
                report.written << q.label;
            else
                report.notWritten << q.label + QStringLiteral(": not acknowledged by the instrument");
        }
    }
    // Announced for every queued object, including those the instrument did not acknowledge.
    for (const Queued& q : queued)
        emit ModelNotifications::instance().storedObjectChanged(q.type, int(q.id));
    if (!report.notWritten.isEmpty())
        Platform::TellUser(Platform::NoWindow, QStringLiteral("These objects were not written:\n") + report.notWritten.join(QLatin1Char('\n')));
}

// Sends the multi to SetNo and its enabled entries to their destinations. The refusals all come
// before newQueue, and a refused call leaves the images unchanged.
SetupArrangeClass::SendReport SetupArrangeClass::SendSetupArr(bool onlyIfChanged) {
    SendReport report;
    // Stores the reason, tells the user and hands back the report, so that a refusal is a single
    // return.
    const auto refuse = [&](const QString& why) {
        report.refusal = why;
        Platform::TellUser(Platform::NoWindow, why);
        return report;
    };
    if (SetNo < kFirstUser || SetNo > kLast)
        return refuse(QStringLiteral("The multi can only be written to a user number (4096 to 8191): "
                                     "nothing was sent."));
    ModelOutbound& out = ModelOutbound::current();
    // A new queue would orphan the one that runs.
    if (out.queueRunning())
        return refuse(QStringLiteral("A transfer to the instrument is running: the arrangement was not sent. "
                                     "Send it again when the transfer has ended."));
    // Refused at once, as every stored-object write is: no wait for an instrument not there.
    if (WriteStore::RefusedOffline(Platform::NoWindow, QStringLiteral("The arrangement was not sent"))) {
        report.refusal = QStringLiteral("the instrument is not connected");
        return report;
    }
    // VerifyMe has already told the user what is missing, so only the report is filled in.
    if (!VerifyMe()) {
        report.refusal = QStringLiteral("missing objects");
        return report;
    }
    out.newQueue();

    // The multi names the new numbers of the programs that are sent with it.
    for (int z = 0; z < kZones; ++z)
        if (nIDP_PN[size_t(z)] >= 1 && okIDP_PN[size_t(z)])
            ObjSet.Change_Zone_Prg(z, nIDP_PN[size_t(z)]);
    // Only programs that are enabled got their new number into the multi above; for the others it
    // keeps naming the old one.
    std::vector<Queued> queued;
    const QString multiLabel =
        QStringLiteral("Multi %1 %2").arg(QString::fromLatin1(four(SetNo)), QString::fromLatin1(ObjSet.Name()).trimmed());
    if (QueueStoredObject(ObjSet, ObjMultiClass::kObjectType, "Multi: ", true, SetNo, onlyIfChanged))
        queued.push_back({ObjMultiClass::kObjectType, SetNo, ObjSet.DATA, multiLabel});
    // Must come before queueEntries, which takes the program images as they are at that moment.
    ApplyNewDest();
    queueEntries(onlyIfChanged, true, report, queued);
    runAndReport(report, queued);
    return report;
}

// Sends the program of zone mCHAN to SetNo, together with the enabled chains and algorithms. The
// sequence is that of SendSetupArr, with the program in the place of the multi.
SetupArrangeClass::SendReport SetupArrangeClass::SendProgramArr(bool onlyIfChanged) {
    SendReport report;
    const auto refuse = [&](const QString& why) {
        report.refusal = why;
        Platform::TellUser(Platform::NoWindow, why);
        return report;
    };
    const int c = std::clamp(mCHAN, 0, kZones - 1);
    ObjProgramClass& program = ObjPrg[size_t(c)];
    if (!program.OK())
        return refuse(QStringLiteral("The arrangement holds no program: nothing was sent."));
    if (SetNo < kFirstUser || SetNo > kLast)
        return refuse(QStringLiteral("The program can only be written to a user number (4096 to 8191): "
                                     "nothing was sent."));
    ModelOutbound& out = ModelOutbound::current();
    if (out.queueRunning())
        return refuse(QStringLiteral("A transfer to the instrument is running: the arrangement was not sent. "
                                     "Send it again when the transfer has ended."));
    // Refused at once, as every stored-object write is: no wait for an instrument not there.
    if (WriteStore::RefusedOffline(Platform::NoWindow, QStringLiteral("The arrangement was not sent"))) {
        report.refusal = QStringLiteral("the instrument is not connected");
        return report;
    }
    if (!VerifyMe()) {
        report.refusal = QStringLiteral("missing objects");
        return report;
    }
    out.newQueue();
    // Comes before the program is queued, so that the image sent already names the new chain and
    // algorithm numbers.
    ApplyNewDest();
    std::vector<Queued> queued;
    const QString label =
        QStringLiteral("Program %1 %2").arg(QString::fromLatin1(four(SetNo)), QString::fromLatin1(program.Name()).trimmed());
    if (QueueStoredObject(program, ObjProgramClass::kObjectType, "Program: ", true, SetNo, onlyIfChanged))
        queued.push_back({ObjProgramClass::kObjectType, SetNo, program.DATA, label});
    // The program itself went to SetNo above; its entry only names its origin.
    queueEntries(onlyIfChanged, false, report, queued);
    runAndReport(report, queued);
    return report;
}

// Sends the program to an edit channel from 0 to 15 instead of a stored number. ApplyNewDest is
// not called, so the program goes out with the chain and algorithm numbers now in its image. True
// means it was handed over; no acknowledgement is checked.
bool SetupArrangeClass::SendProgramAudit(int channel) {
    const ObjProgramClass& program = ObjPrg[size_t(std::clamp(mCHAN, 0, kZones - 1))];
    if (!program.OK() || channel < 0 || channel > 15)
        return false;
    // Refused while a queue runs, so that the program does not get in between the objects of that
    // transfer.
    if (ModelOutbound::current().queueRunning()) {
        Platform::TellUser(Platform::NoWindow, QStringLiteral("A transfer to the instrument is running: the program was not sent."));
        return false;
    }
    if (!VerifyMe())
        return false;
    program.Send_EDIT(channel);
    return true;
}
