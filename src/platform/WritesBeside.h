#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The settings files and the program library, written when they change on a
// thread of their own, in the program's own process (nothing on the window's
// thread waits on the disk, and no writer outlives the program). Each file is
// replaced atomically (Platform::WriteFileAtomically); a write that fails
// keeps the previous file and is told once, and again only after the file
// was written. The quit waits for what is left within its bound.
namespace Platform::WritesBeside {

// Hands the file's new bytes to the writer and returns at once. Bytes the
// file holds already are not written again (the writer reads it to know);
// bytes handed while an earlier write of the same file waits take its
// place. what names the file for the user ("the preferences"); plural says
// how it is spoken of.
void Write(const QString& path, const QByteArray& bytes, const QString& what, bool plural);
// The file at path is damaged: before the next write of it, it is renamed
// to path + ".damaged" (replacing an older one), so it is kept beside the new
// file. told is said to the user once (TakeDamageNotices); empty when the
// reader tells it itself.
void KeepDamagedAside(const QString& path, const QString& told = {});
QString DamagedName(const QString& path);
// The damage notices not yet taken, each taken once.
QStringList TakeDamageNotices();

// Nothing waits and nothing is being written.
bool Ended();
// Waits at most ms for every write handed so far; false when one is left.
bool Wait(int ms);
struct Pending {
    QString what;
    bool plural = false;
};
// The files handed and not yet written, in the order handed.
QList<Pending> NotYetWritten();
// The quit does not wait: no further file is begun (the one under way stays
// whole, the old file or the new). What was not begun is given back.
QList<Pending> LetGo();
// The failures since the last take, in words for the user, each once; while
// none takes them the writer tells them itself, on the window's thread.
QStringList TakeFailures();
// The quit takes the failures itself from now on (they are not told apart).
void QuitBegins();

// Waits at most ms until no write of path waits or runs: a reader then reads
// what was last handed (a start-up after a quit in one process).
bool WaitForFile(const QString& path, int ms);

// Forgets every failure and damaged file, after what was handed is
// written (a start-up; tests start up many times in one process).
void Reset();

} // namespace Platform::WritesBeside
