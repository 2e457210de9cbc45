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

// Replaces the file at path with data: written aside, then renamed over the
// old file, so a failed write leaves the previous file intact. Never creates
// folders. Returns false on any failure.
bool WriteFileAtomically(const QString& path, const QByteArray& data);
// Tests hold a write here: called on the writing thread once the new bytes
// are written aside, before they are synced and renamed over the old file.
inline std::atomic<void (*)(const QString& path)> BeforeFileCommit{nullptr};
// While one is held on a thread, the files that thread replaces (the quit's
// settings and library) wait for the disk only for what is left of the
// quit's bound (Platform::ShutDown). The new bytes are synced and renamed over
// the old file by a process of its own, which the quit leaves to go on once
// the bound has passed: the quit ends on time, and a cut of the power still
// finds the old file or the new one, whole. Where no such process can be
// made, the write waits for the disk, as any other does.
class QuitWrites {
public:
    QuitWrites();
    ~QuitWrites();
    QuitWrites(const QuitWrites&) = delete;
    QuitWrites& operator=(const QuitWrites&) = delete;
};
// Tests make the disk slow for such a process: it waits this long before its sync.
inline std::atomic<int> QuitWriteDelayMs{0};

// WriteFileAtomically, unless the file already holds exactly data: then
// nothing is written (no wait for the disk) and the answer is true. For the
// small settings files written at every quit.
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

} // namespace Platform
