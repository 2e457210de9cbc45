#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

class QObject;

// Storing what the instrument edits under a user id: the store command goes
// through the transmit queue and counts only once acknowledged; then the
// object is read back, and only the read-back copy reaches the object store.
// Every step tells the user what did not happen, in one message. A store
// command sent and left unanswered is not confirmed: the instrument may still
// take it, and its late acknowledgement has the slot read back.
namespace WriteStore {

inline constexpr int64_t kFirstUserId = 4096;
inline constexpr int64_t kLastUserId = 8191;
inline constexpr int kNameLength = 16;

// The typed name as it may travel: printable ASCII (32..126) only, at most
// maxLength characters. Characters left out are listed in refused (empty
// when none was).
QByteArray PrintableName(const QString& typed, int maxLength, QString* refused = nullptr);
// The user's note naming the refused characters ("" when refused is empty).
QString RefusedNote(const QString& refused);

// Every command that writes a stored object to the instrument (write, rename,
// paste, delete, category) is refused at once while the instrument is not
// connected: true then, and the user told over owner "<what>: the instrument
// is not connected." (what: "Program 4100 was not renamed").
bool RefusedOffline(QObject* owner, const QString& what);

// Stores sent and not confirmed wait for the instrument's late acknowledgement;
// this forgets them (nothing is read back for them any more).
void ForgetUnconfirmedStores();

// The store command: dump header, area, id, channel, 0, index (the effect
// chain for area 13, else 0), flag 17, the name as an 18-byte field and F7
// (31 bytes). Empty for an id below 1.
QByteArray StoreCommand(int area, int64_t id, int channel, const QByteArray& name, int64_t index = 0);

enum class Outcome {
    Stored,          // acknowledged and read back into the store
    NotSent,         // refused before anything went out (a factory id, no queue)
    NotAcknowledged, // the instrument refused, or nothing of the store command went out
    Unconfirmed,     // sent, then no answer in time (or cancelled): a late acknowledgement is still taken
    ReadBackMissing  // stored by the instrument, but the read-back did not arrive
};

// The edit program of channel stored under id with name: the categories
// (when they differ from the edit program's) and the store command are queued
// and acknowledged one by one, then the channel changes to id and the
// program is read back. catM below 0 keeps the edit program's categories.
// Every store is refused at once while the instrument is not connected; the
// user is told over owner (the window whose command wrote).
Outcome StoreEditProgram(int channel, int64_t id, const QByteArray& name, int catM, int catS,
                         QObject* owner = nullptr);
// The edit multi stored under id with name; read back, then made the current
// multi: the edit multi is taken from the read-back copy only.
Outcome StoreEditMulti(int64_t id, const QByteArray& name, QObject* owner = nullptr);
// Why the edit program of channel may not be stored under user slot id (no
// instrument connected); empty when it may. The Write dialog says it over
// itself and stays open.
QString EditProgramRefusal(int channel, int64_t id);
// Why the edit multi may not be stored under user slot id (no instrument
// connected, or no multi received from it); empty when it may.
QString EditMultiRefusal(int64_t id);

// A preset whose store command carries only its name (the arpeggiator's,
// area 6, and the CC sequencer's, area 15): stored once acknowledged, then
// read back into the object store.
struct PresetKind {
    int area;
    int objectType;
    int readOperation;
    const char* what; // for the user: "arpeggiator preset"
};
extern const PresetKind kArpPreset;
extern const PresetKind kCCSPreset;
Outcome StoreEditPreset(const PresetKind& kind, int64_t id, const QByteArray& name, QObject* owner = nullptr);
// The effect chain the instrument edits (chain) stored under id with name:
// once acknowledged, the instrument leaves the chain's box mode and the chain
// is read back into the object store.
Outcome StoreEditChain(int64_t id, const QByteArray& name, int64_t chain, QObject* owner = nullptr);

} // namespace WriteStore
