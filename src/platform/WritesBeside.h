#pragma once

#include <QByteArray>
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
// run of the program writing the same file waits for this one (a lock file
// beside it, path + ".lock"), so a merge reads what the other wrote.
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
// lost.
void Write(const QString& path, const Merge& merge, const QString& what, bool plural, bool mayGo = false);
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
// The whole file, whatever it holds.
void Write(const QString& path, const QByteArray& bytes, const QString& what, bool plural);
// The file at path is damaged: its next write makes the file from nothing,
// and once the new file is in place the damaged bytes are kept beside it as
// path + ".damaged" (replacing an older one), so a file of the name is there
// at every moment. told is said to the user once (TakeDamageNotices); empty
// when the reader tells it itself.
void KeepDamagedAside(const QString& path, const QString& told = {});
QString DamagedName(const QString& path);
// Called by a merge that finds the file on disk damaged (a hand changed it
// while the program runs) and makes it anew: once the new file is in place
// the damaged bytes are kept beside it, and told is said to the user.
void FoundDamaged(const QString& path, const QString& told);
// The last write of path failed: its change waits for the next write of the
// file, merged under the next change.
bool WriteFailed(const QString& path);
// The damage notices not yet taken, each taken once.
QStringList TakeDamageNotices();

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
// The quit takes the failures itself from now on (they are not told apart).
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
