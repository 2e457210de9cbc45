#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The settings files and the program library, written when they change on a
// thread of their own, in the program's own process (nothing on the window's
// thread waits on the disk, and no writer outlives the program). Each file is
// replaced atomically (Platform::WriteFileAtomically); a write that fails
// keeps the previous file and is told once, and again only after the file
// was written. The quit waits for what is left within its bound. Another
// run of the program writing the same file waits for this one (a lock on a
// file beside it, path + ".lock", that the system lets go of when its run
// ends, killed or not), so a merge reads what the other wrote.
namespace Platform::WritesBeside {

// Makes the file's new bytes on the writer's thread from what the file holds
// when it is written: nothing when there is no file, it cannot be read, or it
// is damaged (KeepDamagedAside). A change merged into a file that another
// run or a hand changed since it was read keeps what they wrote.
using Merge = std::function<QByteArray(const std::optional<QByteArray>& onDisk)>;

// Hands the file's new bytes to the writer and returns at once. Bytes the
// file holds already are not written again (the writer reads it to know).
// A merge handed while an earlier one of the same file waits is made over
// what that one makes, so neither's change is lost. what names the file for
// the user ("the preferences"); plural says how it is spoken of. mayGo: the
// bytes are those the next start makes anyway when the file is not there
// (a first start's settings): the quit neither waits for them nor calls them
// lost. A write that failed is not tried again: its owner hands its change
// anew (LineRecord). done is told on the window's thread once the write has ended (TellEnded):
// written says whether the file now holds what the merge made.
using Done = std::function<void(bool written)>;
void Write(const QString& path, const Merge& merge, const QString& what, bool plural, bool mayGo = false,
           const Done& done = {});
// Tells the writes ended so far their Done, in the order handed, on the
// calling thread (the window's). The writer asks the window's thread for it
// itself; an owner calls it before it looks at what it knows of its file.
void TellEnded();
// A settings file of one value a line, as its merge reads and makes it.
struct LineFile {
    std::function<QStringList(const QByteArray&)> lines;
    std::function<QByteArray(const QStringList&)> text;
    // Why the bytes on disk are damaged; empty when they are sound.
    std::function<QString(const QByteArray& onDisk, const QStringList& lines)> damage;
    // The user's words for a file damaged on disk since it was read.
    std::function<QString(const QString& why)> notice;
    int linesWritten = 0; // a file with fewer is made anew
};
// The lines changed (index, text) put into the file as it is on disk, so
// another run's or a hand's lines stay; whole when there is no file, when
// it is short, or when it is damaged (kept aside and told, FoundDamaged).
Merge LineChanges(const QString& path, const std::vector<std::pair<int, QString>>& changes,
                  const QStringList& whole, const LineFile& file);
// What this run knows a settings file of one value a line holds, and the
// writes that bring the values there. What it knows moves forward only when
// a write succeeded: a change whose write failed is in the next write, the
// next change's or the quit's. Used on the window's thread only.
class LineRecord {
public:
    // The read found no file.
    void ReadMissing();
    // The read found the file (damaged: kept aside, KeepDamagedAside) and
    // the values stand as view.
    void Read(const QStringList& view, bool damaged);
    // Nothing known: the next write hands every line.
    void Forget();
    bool Missing() const { return m_missing; }
    bool MissingOrDamaged() const { return m_missing || m_damaged; }
    // Hands the lines of view that differ from what the file is known to hold
    // or from what was handed and is not yet written, merged into the file as
    // the writer finds it (LineChanges); every line when nothing is known.
    // Nothing is handed while a write under way brings the file to view.
    // With none changed (and the file neither found missing or damaged by
    // the read, nor gone since) the writer only looks at the file: one a
    // hand damaged since is kept aside and told (FoundDamaged) and the lines
    // of view are written whole, as they are for a file cut short; a sound
    // one stays as it is. mayGo: as Write's; the look may go behind a
    // write that may go.
    void Write(const QString& path, const QStringList& view, const LineFile& file, const QString& what,
               bool mayGo);
    // Only the look of Write, when nothing is to be written (the file is
    // known to hold view, and is there): a file a hand damaged is kept
    // aside and told, and the lines of view written whole. The quit neither
    // waits for it nor calls it lost: the file held what the program holds.
    // False while a write of the file is handed or under way: look again
    // after it.
    bool Look(const QString& path, const QStringList& view, const LineFile& file, const QString& what);

private:
    std::optional<QStringList> m_onDisk; // as read or last written
    std::optional<QStringList> m_handed; // the last handed, until its write ends
    bool m_missing = false;
    bool m_damaged = false;
    unsigned m_read = 0;   // a write handed before the last read tells nothing
    unsigned m_tickets = 0; // the writes handed since
};
// The whole file, whatever it holds.
void Write(const QString& path, const QByteArray& bytes, const QString& what, bool plural);
// The file at path is damaged: its next write makes the file from nothing,
// and before the new file takes the name the damaged bytes are kept beside
// it as path + ".damaged" (replacing an older one); the damaged file keeps
// its name until then, so a file of the name is there at every moment and a
// kill between the two leaves both. A damaged file that cannot be kept
// aside is not replaced (the write fails). told (the file, and why it is
// damaged) is said to the user once that write has ended, with what it did:
// the file kept aside and a new one written, or the file left as it is
// (TakeDamageNotices, DamageFound), instead of the write's failure. Empty
// when the reader tells it itself.
void KeepDamagedAside(const QString& path, const QString& told = {});
QString DamagedName(const QString& path);
// Called by a merge that finds the file on disk damaged (a hand changed it
// while the program runs) and makes it anew: the damaged bytes are kept
// beside it first, as KeepDamagedAside's, and told is said to the user as
// KeepDamagedAside's is.
void FoundDamaged(const QString& path, const QString& told);
// Follows a settings file from the start-up's end: a change another program
// or a hand makes to it, and the program's own replacement of it, calls look
// on the window's thread once the disk has been quiet a moment (the owner's
// LineRecord::Look, called again a moment later while it answers false), so
// that damage is found and told when it comes, not at the next change.
// Nothing is followed once the quit begins, nor after Reset.
void Follow(const QString& path, const std::function<bool()>& look);
// The damage notices not yet taken, each taken once.
QStringList TakeDamageNotices();
// Says on the window's thread that a write ended with a damaged file kept
// aside, or left as it is because it could not be kept: the shell
// takes the notices (TakeDamageNotices) and tells them where it tells those
// the start-up found. While nothing follows it, the writer tells them itself.
class DamageFound : public QObject {
    Q_OBJECT
public:
    static DamageFound& instance();
    bool followed() const;

signals:
    void found();
};

// Nothing waits and nothing is being written, but what may go.
bool Ended();
// Waits at most ms for every write handed so far; false when one is left.
bool Wait(int ms);
struct Pending {
    QString what;
    bool plural = false;
};
// The files handed and not yet written, in the order handed (what may go aside).
QList<Pending> NotYetWritten();
// The quit does not wait: no further file is begun (the one under way stays
// whole, the old file or the new). What was not begun is given back.
QList<Pending> LetGo();
// The failures since the last take, in words for the user, each once; while
// none takes them the writer tells them itself, on the window's thread.
QStringList TakeFailures();
// The quit takes the failures itself from now on (they are not told apart),
// and the settings files are watched no more.
void QuitBegins();

// A write of path waits or runs.
bool Handed(const QString& path);
// Waits at most ms until no write of path waits or runs: a reader then reads
// what was last handed (a start-up after a quit in one process).
bool WaitForFile(const QString& path, int ms);

// Forgets every failure and damaged file, after what was handed is
// written (a start-up; tests start up many times in one process).
void Reset();

} // namespace Platform::WritesBeside
