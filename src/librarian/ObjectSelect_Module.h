#pragma once

#include <QByteArray>
#include <QPoint>

#include <cstdint>
#include <map>

class QObject;
class QWidget;

// The small pop-up menus of one object kind in the object browsers and
// selector windows, and one copy buffer per kind (not the desktop clipboard):
// the transfer menu opens the bulk receive or transmit dialog of the kind;
// the edit menu copies an object into the kind's buffer, pastes the buffer
// over a user object (asking first when one is stored there) or deletes it.
namespace ObjectSelect_Module {

// Kind code (object type) to the copied object's bytes, name in bytes 0..19.
inline std::map<int, QByteArray> Clipboards;

// "Receive <kind> Data" and "Send <kind> Data" at the screen position.
void PopSubObjMIDI(int64_t kind, int64_t id, QPoint at);
// Copy, paste and delete of object id of kind, over the owner's window; -1
// when no menu was shown, nothing was chosen or the window went under the
// menu, else the chosen tag: 1 copy, 2 paste, 3 delete.
int PopSubObjEdit(QWidget* owner, int64_t kind, int64_t id, QPoint at);

// Binds the choosers' object menu command to PopSubObjEdit while owner
// lives (null: for the run).
void StartUp(QObject* owner = nullptr);

// The bulk dialogs' code of a kind; 0 for samples and unknown kinds.
int BulkTag(int64_t kind);
// The first id a paste may write: factory objects are never written.
int64_t FirstUserId(int64_t kind);

} // namespace ObjectSelect_Module
