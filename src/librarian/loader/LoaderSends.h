#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class NQ1Class;

// What the data-file loader sends from its own store and what it reports of
// it. Only user numbers (4096..8191) are ever written; each send runs on a
// fresh transmit queue and tells the user what did not arrive, or that
// nothing was to be sent.
namespace LoaderSends {

struct Result {
    int queued = 0;
    QStringList written;
    QStringList notWritten;
};

// An object of the loader's store that is listed, counted and sent: number
// in 1..8191, data held, not a factory object.
bool Listed(const NQ1Class& store, int type, int64_t id);

// The objects of the types (155, 138, 156, 149, in the order given) that
// the store lists, each at its own number; with onlyChanged those equal to
// the working copies are left out. ids: only these numbers (empty: all).
Result SendKinds(const NQ1Class& store, const std::vector<int>& types, bool onlyChanged,
                 const std::vector<int64_t>& ids = {});
// Every program (or multi) the store lists, each followed by the chains and
// algorithms (and for a multi the programs) it uses that the store lists.
Result SendWithDependents(const NQ1Class& store, bool multis, bool onlyChanged);
// One object of the store written to another number (to in 4096..8191).
Result SendOne(const NQ1Class& store, int type, int64_t id, int64_t to, bool onlyChanged);

// One row per object: "SET 0000 name", "PRG 0000 name", "FXC 0000 name",
// "Alg ID# 0000"; programs (or multis) with what they use, as the store holds it.
QStringList Report(const NQ1Class& store, bool multis);

// The user objects of the working copies that writing every listed object of
// the store at its own number replaces with other content, "Program 4100 name" each.
QStringList Replacements(const NQ1Class& store, const NQ1Class& working,
                         const std::vector<int>& types = {155, 138, 156, 149},
                         const std::vector<int64_t>& ids = {});

} // namespace LoaderSends
