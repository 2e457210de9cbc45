/*
 * Queues objects of a loader's store for writing to the instrument and builds the text reports
 * about that store. Each sending function first checks the connection, then fills one Send through
 * add, and last calls run, which transmits the queue and compares the working copies with the
 * images kept at queueing. The two walks hand a program or multi and what it uses to a visitor, so
 * sending with dependents and reporting follow the same order. Listed decides what may be sent,
 * while Report goes by the walks alone.
 */
#include "librarian/loader/LoaderSends.h"

#include "files/NQ1Class.h"
#include "model/EditObjects.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/RecordText.h"
#include "model/WriteStore.h"
#include "platform/UserPrompt.h"

#include <algorithm>
#include <set>

namespace LoaderSends {

namespace {

constexpr int64_t kFirstUser = 4096;

QByteArray four(int64_t n) {
    return RecordText::Digits(int(n), 4);
}

// NUL bytes are removed before trimming, because trimmed() strips white space only and would stop
// at a NUL: "Pad", a blank and two NULs become "Pad".
QByteArray shown(QByteArray name) {
    name.replace('\0', "");
    return name.trimmed();
}

const char* whatOf(int type) {
    switch (type) {
    case 155:
        return "Multi";
    case 138:
        return "Program";
    case 156:
        return "Effect chain";
    default:
        return "Algorithm";
    }
}

// One send: a fresh queue, the objects in the order queued, the report.
class Send {
public:
    explicit Send(bool onlyChanged) : m_onlyChanged(onlyChanged) {}

    // Queues the store's object of type at its number once; factory numbers never.
    void add(const NQ1Class& store, int type, int64_t from, int64_t id = 0) {
        // An id of 0 means that no other destination was given. From here on, from is where the
        // object is read and id is where it goes, so the user range is tested on id.
        if (id == 0)
            id = from;
        // The insert stands last, so a number is marked as seen only when the other tests have
        // passed. The key is the destination: a chain used by two programs is queued once, and of
        // two sources aimed at one slot the first would win.
        if (id < kFirstUser || id > NQ1Class::kLastNumber || !Listed(store, type, from) ||
            !m_seen.insert({type, id}).second)
            return;
        // newQueue is called only when an object has passed the tests, so a send that finds none
        // does not ask for a queue.
        if (!m_started) {
            ModelOutbound::current().newQueue();
            m_started = true;
        }
        bool ok = false;
        // The image is kept with the entry because run needs it to tell whether the write took
        // effect.
        MemoryBlock image;
        QByteArray name;
        store.Visit(type, from, [&](auto& object) {
            image = object.DATA;
            if constexpr (requires { object.Name(); })
                name = object.Name();
            switch (type) {
            case 155:
                ok = QueueStoredObject(object, type, "Multi: ", true, id, m_onlyChanged);
                break;
            case 138:
                ok = QueueStoredObject(object, type, "Program: ", true, id, m_onlyChanged);
                break;
            case 156:
                ok = QueueStoredObject(object, type, "FX Chain: ", true, id, m_onlyChanged);
                break;
            case 149:
                ok = QueueStoredObject(object, type, "Alg ", false, id, m_onlyChanged);
                break;
            default:
                break;
            }
        });
        // A false ok, which also covers a type without a case above, keeps the object out of
        // m_queued, so run neither counts nor reports it.
        if (ok)
            m_queued.push_back({type, id, image,
                                QStringLiteral("%1 %2 %3")
                                    .arg(QLatin1String(whatOf(type)), QString::fromLatin1(four(id)),
                                         type == 149 ? QString() : QString::fromLatin1(shown(name)))
                                    .trimmed()});
    }

    Result run() {
        Result result;
        result.queued = int(m_queued.size());
        // With nothing queued, add may not have called newQueue at all, so this return also keeps
        // runQueue away from a queue this send did not begin.
        if (m_queued.empty()) {
            Platform::TellUser(Platform::NoWindow,
                QStringLiteral("Nothing was sent: the file holds no user objects of that kind, or "
                               "they equal the working copies."));
            return result;
        }
        ModelOutbound::current().runQueue();
        const NQ1Class* working = EditObjects::Read().store();
        for (const Queued& q : m_queued) {
            // Success is judged by content: an object counts as written when the working copy at
            // its destination now equals the queued image. A missing store or image counts as not
            // written.
            const MemoryBlock* held = working ? working->ImageOf(q.type, q.id) : nullptr;
            if (held && *held == q.image)
                result.written << q.label;
            else
                result.notWritten << q.label;
            // The signal goes out for objects that failed as well.
            emit ModelNotifications::instance().storedObjectChanged(q.type, int(q.id));
        }
        if (!result.notWritten.isEmpty())
            Platform::TellUser(Platform::NoWindow, QStringLiteral("These objects were not written (not acknowledged by the "
                                              "instrument):\n") +
                               result.notWritten.join(QLatin1Char('\n')));
        return result;
    }

private:
    struct Queued {
        int type;
        int64_t id;
        MemoryBlock image;
        QString label;
    };
    bool m_onlyChanged;
    bool m_started = false;
    std::set<std::pair<int, int64_t>> m_seen;
    std::vector<Queued> m_queued;
};

// The walk of programs and multis with what they use.
template <class Visit> void walkProgram(const NQ1Class& store, int64_t id, Visit&& visit) {
    const ObjProgramClass* p = NQ1Class::At(store.Program, id);
    if (!p || !p->OK())
        return;
    // The program comes before its chains and algorithms, and a dependent without data is passed
    // over. Shared dependents are visited again for each program: Send drops the repeats, Report
    // lists them.
    visit(138, id);
    for (int c : p->Get_ObjDep_PrgFX())
        if (const ObjFXChainClass* chain = NQ1Class::At(store.FXXChain, c); chain && chain->OK())
            visit(156, c);
    for (int a : p->Get_ObjDep_PrgAlg())
        if (const ObjAlgClass* alg = NQ1Class::At(store.Alg, a); alg && alg->OK())
            visit(149, a);
}

template <class Visit> void walkMulti(const NQ1Class& store, int64_t id, Visit&& visit) {
    ObjMultiClass* m = NQ1Class::At(store.Multi, id);
    if (!m || !m->OK())
        return;
    visit(155, id);
    // A damaged image may name any number: At refuses those outside the store.
    for (int64_t p : m->Get_ObjDep_Setup())
        walkProgram(store, p, visit);
}

// Refused at once, as every stored-object write is, while the instrument is not connected.
bool refusedOffline() {
    return WriteStore::RefusedOffline(Platform::NoWindow, QStringLiteral("Nothing was sent"));
}

} // namespace

bool Listed(const NQ1Class& store, int type, int64_t id) {
    // The range is tested first, so Visit is not asked for a number beyond the store.
    if (id < 1 || id > NQ1Class::kLastNumber)
        return false;
    bool listed = false;
    store.Visit(type, id, [&](auto& object) { listed = object.OK() && !object.ROM; });
    return listed;
}

Result SendKinds(const NQ1Class& store, const std::vector<int>& types, bool onlyChanged,
                 const std::vector<int64_t>& ids) {
    if (refusedOffline())
        return {};
    Send send(onlyChanged);
    for (int type : types) {
        if (ids.empty())
            for (int64_t id = kFirstUser; id <= NQ1Class::kLastNumber; ++id)
                send.add(store, type, id);
        else
            for (int64_t id : ids)
                send.add(store, type, id);
    }
    return send.run();
}

Result SendWithDependents(const NQ1Class& store, bool multis, bool onlyChanged) {
    if (refusedOffline())
        return {};
    Send send(onlyChanged);
    const auto add = [&](int type, int64_t id) { send.add(store, type, id); };
    // The loop starts at 1, not at the first user number: add drops a factory program itself, but
    // its user dependents still go. Program 12 is not sent, yet chain 4100 used by it is.
    for (int64_t id = 1; id <= NQ1Class::kLastNumber; ++id) {
        if (multis)
            walkMulti(store, id, add);
        else
            walkProgram(store, id, add);
    }
    return send.run();
}

Result SendOne(const NQ1Class& store, int type, int64_t id, int64_t to, bool onlyChanged) {
    if (refusedOffline())
        return {};
    Send send(onlyChanged);
    // A to of 0 would mean the object's own number here, by the rule in add.
    send.add(store, type, id, to);
    return send.run();
}

QStringList Report(const NQ1Class& store, bool multis) {
    QStringList rows;
    // The walks test OK but not Listed, so factory objects that hold data get rows too.
    const auto line = [&](int type, int64_t id) {
        QByteArray name;
        store.Visit(type, id, [&](auto& object) {
            if constexpr (requires { object.Name(); })
                name = object.Name();
        });
        name.replace('\0', "");
        // ShowReport of the loader panel cuts these rows at fixed positions: the number at 4 and
        // the name at 9, or the number at 8 for an algorithm. Changing a prefix means changing it
        // there too.
        switch (type) {
        case 155:
            rows << QString::fromLatin1("SET " + four(id) + ' ' + name);
            break;
        case 138:
            rows << QString::fromLatin1("PRG " + four(id) + ' ' + name);
            break;
        case 156:
            rows << QString::fromLatin1("FXC " + four(id) + ' ' + name);
            break;
        default:
            rows << QString::fromLatin1("Alg ID# " + four(id));
            break;
        }
    };
    for (int64_t id = 1; id <= NQ1Class::kLastNumber; ++id) {
        if (multis)
            walkMulti(store, id, line);
        else
            walkProgram(store, id, line);
    }
    return rows;
}

QStringList Replacements(const NQ1Class& store, const NQ1Class& working, const std::vector<int>& types,
                         const std::vector<int64_t>& ids) {
    QStringList lines;
    for (int type : types)
        for (int64_t id = kFirstUser; id <= NQ1Class::kLastNumber; ++id) {
            if (!Listed(store, type, id) ||
                (!ids.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()))
                continue;
            const MemoryBlock* mine = store.ImageOf(type, id);
            const MemoryBlock* held = working.ImageOf(type, id);
            // A slot that is missing or empty loses nothing, and equal content changes nothing, so
            // neither is reported.
            if (!mine || !held || held->isEmpty() || *held == *mine)
                continue;
            QByteArray name;
            // The name comes from the working store, since the user has to recognise the object
            // about to be lost, not the one replacing it.
            working.Visit(type, id, [&](auto& object) {
                if constexpr (requires { object.Name(); })
                    name = object.Name();
            });
            lines << QStringLiteral("%1 %2 %3")
                         .arg(QLatin1String(whatOf(type)), QString::fromLatin1(four(id)),
                              type == 149 ? QString() : QString::fromLatin1(shown(name)))
                         .trimmed();
        }
    return lines;
}

} // namespace LoaderSends
