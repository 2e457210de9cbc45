#pragma once

#include "model/ObjectKinds.h"

#include <QByteArray>
#include <QStringList>

#include <functional>

class NQ1Class;

// Turns tagged text into stored objects: one loader per object kind walks the
// records of its kind in LoadedDATA and hands each to the object of its id.
namespace Load_Obj_from_File_Module {

// The text the kind loaders read; the caller sets it before each call.
inline QByteArray LoadedDATA;

// What one walk met: records found (empty ones included), records taken,
// and the damage it passed over. Sound when nothing was passed over.
struct WalkReport {
    int found = 0;
    int taken = 0;
    QStringList damage;
    bool sound() const { return damage.isEmpty(); }
};
// The report of the last kind loader that ran.
inline WalkReport LastWalk;

// Hands a record's content to the object of id; false when the object refused it.
using RecordSink = std::function<bool(int id, const QByteArray& content)>;
// Walks the records of one kind through text in one pass, ids firstId..lastId
// in ascending order. A record not closed, a record behind one of a higher id
// or a damaged number is passed over and reported; what is sound is read.
// Ids outside the range are skipped. An image may hold its record's closing
// tag: a program's image ends at its own length, any record at a closing tag
// of its number that the record of a higher number follows (the last such
// before that record's own closing tag, so an image holding the pair reads
// whole), else at the first that the end of the bank or of the text follows.
WalkReport WalkRecords(const QByteArray& text, const ObjectKind& kind, int firstId, int lastId,
                       const RecordSink& take);
// Walks the records of an object-protocol type through text into store.
WalkReport LoadKind(int typeId, NQ1Class& store, const QByteArray& text, int firstId = 1);

// Repaints the grid of a kind after a loader with its refresh switch set.
inline std::function<void(int typeId)> RefreshGrid;

bool LoadTo_Program_All(NQ1Class& store, bool refresh);
bool LoadTo_Setup_All(NQ1Class& store, bool refresh);
bool LoadTo_FXChain_All(NQ1Class& store, bool refresh);
bool LoadTo_Song_All(NQ1Class& store);
bool LoadTo_Keymap_All(NQ1Class& store);
bool LoadTo_Alg_All(NQ1Class& store);
bool LoadTo_Pat_Vel_All(NQ1Class& store);
bool LoadTo_Pat_Shift_All(NQ1Class& store);
bool LoadTo_Pat_Int_All(NQ1Class& store);
bool LoadTo_FX_Presets_All(NQ1Class& store);
bool LoadTo_Arp_All(NQ1Class& store);
bool LoadTo_CCS_All(NQ1Class& store);

// The arrangement loaders of an all-data file: programs and multis 1..4095
// are flagged as factory objects and not read; algorithms and effect chains
// equal to the reference store's object of their id are flagged.
void LoadTo_USER_Program_All(NQ1Class& target, NQ1Class& reference, const QByteArray& text);
void LoadTo_USER_Setup_All(NQ1Class& target, NQ1Class& reference, const QByteArray& text);
void LoadTo_USER_Alg_All(NQ1Class& target, NQ1Class& reference, const QByteArray& text);
void LoadTo_USER_FXChain_All(NQ1Class& target, NQ1Class& reference, const QByteArray& text);

} // namespace Load_Obj_from_File_Module
