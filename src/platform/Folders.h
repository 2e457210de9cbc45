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

// Replaces the file at path with data: written aside, synced, then renamed
// over the old file, so a failed write (its sync included) leaves the
// previous file intact. Never creates folders. Returns false on any failure.
bool WriteFileAtomically(const QString& path, const QByteArray& data);
// Removes what a write killed half-way left in folder (its temporary files),
// unless the run that wrote it goes on; the number removed. For the start-up.
int RemoveLeftoverWrites(const QString& folder);

// Tests stand in for the disk: called on the writing thread once the new
// bytes are written aside, before they are synced and renamed over the old
// file. False fails the write as a failed sync would; a slow disk waits here.
using DiskSync = bool (*)(const QString& path);
inline std::atomic<DiskSync> DiskSyncHook{nullptr};
// Holds a DiskSync while it lives; the one before comes back after.
class ScopedDiskSync {
public:
    explicit ScopedDiskSync(DiskSync sync);
    ~ScopedDiskSync();
    ScopedDiskSync(const ScopedDiskSync&) = delete;
    ScopedDiskSync& operator=(const ScopedDiskSync&) = delete;

private:
    DiskSync m_before;
};

// WriteFileAtomically, unless the file already holds exactly data: then
// nothing is written and the answer is true.
bool WriteFileIfChanged(const QString& path, const QByteArray& data);

// A file's bytes mapped read-only; unmapped when the last holder lets go.
// Only for files the program replaces by a rename (WriteFileAtomically): a
// file cut short in place by another program would fault on a read.
struct MappedFile {
    const char* bytes = nullptr;
    int64_t size = 0;
    virtual ~MappedFile() = default;
};
// Null when the file is empty, cannot be opened or cannot be mapped, and on
// systems where a mapped file cannot be replaced while it is mapped.
std::shared_ptr<const MappedFile> MapFileReadOnly(const QString& path);
// Lets the system take the mapped pages out of the process's resident set
// (they stay in its file cache and are read back on the next access): the
// bytes are unchanged, only where they are held.
void LetGoOfResidentPages(const MappedFile& file);
// Copies size bytes at bytes into into. Where they lie in a live mapping of
// MapFileReadOnly they are read from the file, and no page of the mapping
// becomes resident: a page touched makes the whole piece of the page cache it
// lies in resident, as large as the write that filled the file (2 MiB of a
// file written at once, for a name of 20 bytes).
void CopyOutOfMapping(const void* bytes, int64_t size, void* into);

} // namespace Platform
