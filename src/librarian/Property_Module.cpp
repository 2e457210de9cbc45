/*
 * Finds which stored objects refer to a given number by scanning cached tables of references, one
 * table per question. The three public searches differ only in the table they hand to find, which
 * carries its own reader and place wording. A search builds its table on first use, after a reset,
 * or when the store was replaced; otherwise it rereads just the rows that changed, then walks all
 * rows in number order and appends the matches. Change notices from the store, connected by the
 * first search, mark single rows or whole tables as out of date.
 */
#include "librarian/Property_Module.h"

#include "state/Declaration_Module.h"
#include "platform/STCollection.h"
#include "files/NQ1Class.h"
#include "model/ModelNotifications.h"
#include "model/ObjMultiClass.h"
#include "model/ObjProgramClass.h"
#include "platform/Progress.h"

#include <QObject>
#include <QString>

#include <algorithm>
#include <memory>
#include <vector>

namespace Property_Module {

namespace {

constexpr int kProgramType = 138;
constexpr int kMultiType = 155;
constexpr int64_t kLast = NQ1Class::kLastNumber;
// Counts read from damaged data never reach past what an object can hold.
constexpr int kMaxZones = 16;
constexpr int kMaxLayers = 32;

// One reference of a referring object: what it names and where.
struct Ref {
    int64_t target;
    int place; // zone or layer index; for chains -3 insert, -2 aux 1, -1 aux 2, else the layer
};

// The cached references of one referring object. An object that is absent or not OK has a row that
// is read but holds no references.
struct Row {
    bool read = false;
    int64_t size = -1; // of the object's data when read: a change in place reads it again
    std::vector<Ref> refs;
};

// The cache of one kind of search. The type, the wording and the reader are fixed where the table
// is defined; the rest is filled by find. While valid is false the dirty list has no meaning,
// because the next search drops every row anyway.
struct Table {
    int type; // of the referring objects
    bool valid = false;
    std::weak_ptr<NQ1Class> store; // a store that went away, even one at the same address, builds anew
    std::vector<Row> rows;
    std::vector<int64_t> dirty; // numbers changed since the build
    QString (*placeText)(int place);
    void (*read)(const NQ1Class& store, int64_t n, std::vector<Ref>& refs);
};

QString zonePlace(int place) {
    return QStringLiteral(":  Zone ") + QString::number(place + 1);
}

QString layerPlace(int place) {
    return QStringLiteral(":  Layer ") + QString::number(place + 1);
}

QString chainPlace(int place) {
    switch (place) {
    case -3:
        return QStringLiteral(":  FX Insert");
    case -2:
        return QStringLiteral(":  Aux 1");
    case -1:
        return QStringLiteral(":  Aux 2");
    default:
        return layerPlace(place);
    }
}

ObjMultiClass* multiAt(const NQ1Class& store, int64_t n) {
    return NQ1Class::At(store.Multi, n);
}

const ObjProgramClass* programAt(const NQ1Class& store, int64_t n) {
    return NQ1Class::At(store.Program, n);
}

// Adds one reference per zone, so a multi that plays the same program in zones 1 and 3 adds two
// with the same target and places 0 and 2.
void readMulti(const NQ1Class& store, int64_t n, std::vector<Ref>& refs) {
    ObjMultiClass* m = multiAt(store, n);
    if (!m || !m->OK())
        return;
    // The clamp bounds the loop whatever the data says: a count of 40 reads 16 zones, a negative
    // one reads none.
    const int count = std::clamp(m->FUN_Zone_Count(), 0, kMaxZones);
    for (int k = 0; k < count; ++k)
        refs.push_back({m->FUN_Zone_Program(k), k});
}

void readAlgorithms(const NQ1Class& store, int64_t n, std::vector<Ref>& refs) {
    const ObjProgramClass* p = programAt(store, n);
    if (!p || !p->OK())
        return;
    const int count = std::clamp(p->FUN_Layer_Count(), 0, kMaxLayers);
    for (int k = 0; k < count; ++k)
        refs.push_back({p->FUN_Alg_Layer_ID(k), k});
}

void readChains(const NQ1Class& store, int64_t n, std::vector<Ref>& refs) {
    const ObjProgramClass* p = programAt(store, n);
    if (!p || !p->OK())
        return;
    // The three program-wide chains take negative places so that they can't collide with layer
    // indexes, which start at 0.
    refs.push_back({p->PAR_GET_Common(84), -3});
    refs.push_back({p->PAR_GET_Common(96), -2});
    refs.push_back({p->PAR_GET_Common(108), -1});
    const int count = std::clamp(p->FUN_Layer_Count(), 0, kMaxLayers);
    for (int k = 0; k < count; ++k)
        if (p->FUN_FX_Layer_ON(k)) // a layer whose effect is off uses no chain
            refs.push_back({p->FUN_FX_Layer_ID(k), k});
}

// The type in a table is that of the objects scanned, not of the number searched for. Two tables
// scan programs, so one notice about a changed program marks a row in both.
Table g_programInSetups{kMultiType, false, {}, {}, {}, &zonePlace, &readMulti};
Table g_chainInPrograms{kProgramType, false, {}, {}, {}, &chainPlace, &readChains};
Table g_algInPrograms{kProgramType, false, {}, {}, {}, &layerPlace, &readAlgorithms};

// An object without an image counts as size 0, so one that appears or vanishes shows up as a size
// change in find.
int64_t dataSize(const NQ1Class& store, int type, int64_t n) {
    const MemoryBlock* image = store.ImageOf(type, n);
    return image ? image->size() : 0;
}

QByteArray nameOf(const NQ1Class& store, int type, int64_t n) {
    if (type == kMultiType) {
        const ObjMultiClass* m = multiAt(store, n);
        return m ? m->Name() : QByteArray();
    }
    const ObjProgramClass* p = programAt(store, n);
    return p ? p->Name() : QByteArray();
}

// Clears the old references before reading, since the readers only append, and notes the size that
// find later compares.
void readRow(Table& t, const NQ1Class& store, int64_t n) {
    Row& row = t.rows[size_t(n)];
    row.refs.clear();
    t.read(store, n, row.refs);
    row.size = dataSize(store, t.type, n);
    row.read = true;
}

// The tables follow the store: a changed object is read again at the next
// search, a whole kind changed (a bank received or loaded) builds anew.
void follow() {
    static QObject context;
    static bool connected = false;
    if (connected)
        return;
    connected = true;
    // A notice about a table that isn't valid is dropped: its next search reads every row anyway.
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::storedObjectChanged, &context,
                     [](int type, int number) {
                         for (Table* t : {&g_programInSetups, &g_chainInPrograms, &g_algInPrograms}) {
                             if (t->type != type || !t->valid)
                                 continue;
                             // A number outside the store's range stands for the whole kind. This
                             // check also keeps the dirty numbers usable as row indexes in find.
                             if (number < 1 || number > kLast)
                                 t->valid = false;
                             else
                                 t->dirty.push_back(number);
                         }
                     });
}

void find(Table& t, int64_t number, STCollection& lines, Platform::StepProgress* bar) {
    if (number == 0)
        return;
    const auto& store = Declaration_Module::NQ1OBJ;
    if (!store)
        return;
    follow();
    // When neither pointer orders before the other, both share the same owner, which means the
    // table was built from this very store.
    const bool build = !t.valid || t.store.owner_before(store) || store.owner_before(t.store) || t.store.expired();
    if (build) {
        // One extra row lets object numbers index the table directly; row 0 stays unused.
        t.rows.assign(size_t(kLast + 1), Row{});
        t.dirty.clear();
        t.store = store;
    } else {
        // Only the read flag is dropped here; the loop below does the rereading. A number listed
        // twice does no harm.
        for (const int64_t n : t.dirty)
            t.rows[size_t(n)].read = false;
        t.dirty.clear();
    }
    for (int64_t n = 1; n <= kLast; ++n) {
        Row& row = t.rows[size_t(n)];
        // The size comparison also catches an object whose data changed length without a notice.
        if (!row.read || row.size != dataSize(*store, t.type, n))
            readRow(t, *store, n);
        for (const Ref& ref : row.refs) {
            if (ref.target != number)
                continue;
            // For object 12 and a reference at place 2 in a multi, this gives "0012  ", the name,
            // then ":  Zone 3".
            lines.Add((QStringLiteral("%1  ").arg(n, 4, 10, QLatin1Char('0')) +
                       QString::fromLatin1(nameOf(*store, t.type, n)) + t.placeText(ref.place))
                          .toLatin1());
        }
        if (build && bar)
            bar->stepTo(n / 16);
    }
    t.valid = true;
}

} // namespace

void FindProgamInSetups(int64_t program, STCollection& lines, Platform::StepProgress* bar) {
    find(g_programInSetups, program, lines, bar);
}

void FindFXChainInPrograms(int64_t chain, STCollection& lines, Platform::StepProgress* bar) {
    find(g_chainInPrograms, chain, lines, bar);
}

void FindAlgInPrograms(int64_t algorithm, STCollection& lines, Platform::StepProgress* bar) {
    find(g_algInPrograms, algorithm, lines, bar);
}

// Only drops the valid flag; the old rows stay until the next search replaces them.
void ResetProgamInSetups() {
    g_programInSetups.valid = false;
}

void ResetFXChainInPrograms() {
    g_chainInPrograms.valid = false;
}

void ResetAlgInPrograms() {
    g_algInPrograms.valid = false;
}

} // namespace Property_Module
