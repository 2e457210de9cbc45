#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>

namespace Platform {

// The user's preferences folder (created when missing), without a trailing separator.
QString PreferencesFolder();
// Where the program writes its own data, e.g. the working copies of the banks
// (created when missing). Never beside the executable: a bundle may be read-only.
QString DataFolder();
// Pictures and data files: resources/ beside the executable, or the bundle's
// Contents/Resources on macOS.
QString ResourcesFolder();
// Full path of a resource file by name (it may not exist).
QString ResourcePath(const QString& name);
// Makes ResourcesFolder() answer folder from now on (an empty folder restores
// the default). The tests point it at the build's generated resources.
void SetResourcesFolder(const QString& folder);

struct FileIdentity;

// Replaces the file at path with data: written aside, synced, then renamed
// over the old file, so a failed write (its sync included) leaves the
// previous file intact. The file stays readable and writable by its owner
// (its other permission bits are kept). Never creates folders. Returns false
// on any failure.
bool WriteFileAtomically(const QString& path, const QByteArray& data);

// What a replacement that another program may race did.
enum class Replaced {
    Written,
    Failed,
    // The file was not the one expected just before the rename: it is left
    // as the other program made it, and nothing was written.
    ChangedMeanwhile,
};
// WriteFileAtomically, unless the file at path is no longer `expected` just
// before the new one is renamed over it. written is the new file as it was
// written, taken from the file written (never by its name, which another
// program may have written over by then).
Replaced ReplaceFileUnlessChanged(const QString& path, const QByteArray& data, const FileIdentity* expected,
                                  FileIdentity& written);
// Removes what a write killed half-way left in folder (its temporary files),
// unless the run that wrote it goes on; the number removed. For the start-up.
int RemoveLeftoverWrites(const QString& folder);

// Tests stand in for the disk: called on the writing thread once the new
// bytes are written aside, before they are synced and renamed over the old
// file. False fails the write as a failed sync would; a slow disk waits here.
using DiskSync = bool (*)(const QString& path);
inline std::atomic<DiskSync> DiskSyncHook{nullptr};

// Holds a test's hook in its place while it lives; the one before comes back after.
template <class Hook, std::atomic<Hook>& place> class ScopedHook {
public:
    explicit ScopedHook(Hook hook) : m_before(place.exchange(hook)) {}
    ~ScopedHook() { place = m_before; }
    ScopedHook(const ScopedHook&) = delete;
    ScopedHook& operator=(const ScopedHook&) = delete;

private:
    Hook m_before;
};
using ScopedDiskSync = ScopedHook<DiskSync, DiskSyncHook>;

// Tests stand in for the disk once more: called on the writing thread right
// after the new file is renamed over the old one, before the file renamed in
// is looked at and the folder synced.
using FolderSync = void (*)(const QString& path);
inline std::atomic<FolderSync> FolderSyncHook{nullptr};
using ScopedFolderSync = ScopedHook<FolderSync, FolderSyncHook>;

// WriteFileAtomically, unless the file already holds exactly data: then
// nothing is written and the answer is true.
bool WriteFileIfChanged(const QString& path, const QByteArray& data);

// Which file a name leads to and how it stood: another program's hand on it
// (written in place, cut, a file renamed over it, removed) gives another
// identity, and so does the program's own replacement.
struct FileIdentity {
    bool exists = false;
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = -1;
    int64_t modifiedNs = 0;
    int64_t changedNs = 0;
    // Its permission bits: who may read it is part of what was written.
    uint32_t mode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
FileIdentity IdentityOf(const QString& path);

enum class WholeRead {
    Read,
    // No file there, or one that cannot be read.
    Failed,
    // It changed during each of the reads: none of them is the file.
    ChangedWhileRead,
};
// Reads the whole file at path into bytes, memory the program owns: no
// other program can cut or change what was read. A file written while it is
// read is read again (three reads at most); read is the file as it stood
// after the read, taken from the descriptor read. Bytes stay empty unless
// the file was read (read as far as it was known).
WholeRead ReadWholeFile(const QString& path, QByteArray& bytes, FileIdentity& read);

// Tests stand in for another program writing a file while it is read:
// called after each read of it, before the file is looked at again.
using WhileRead = void (*)(const QString& path);
inline std::atomic<WhileRead> WhileReadHook{nullptr};
using ScopedWhileRead = ScopedHook<WhileRead, WhileReadHook>;

} // namespace Platform
