#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#endif
#if defined(Q_OS_UNIX)
#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

namespace Platform {

static QString ensured(const QString& path) {
    if (!path.isEmpty())
        QDir().mkpath(path);
    return path;
}

QString PreferencesFolder() {
    return ensured(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

QString DataFolder() {
    return ensured(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

static QString& resourcesOverride() {
    static QString folder;
    return folder;
}

void SetResourcesFolder(const QString& folder) {
    resourcesOverride() = folder;
}

QString ResourcesFolder() {
    if (!resourcesOverride().isEmpty())
        return resourcesOverride();
    const QString exeDir = QCoreApplication::applicationDirPath();
#ifdef Q_OS_MACOS
    const QString bundled = QDir(exeDir + "/../Resources").absolutePath();
    if (QDir(bundled).exists())
        return bundled;
#endif
    return exeDir + "/resources";
}

QString ResourcePath(const QString& name) {
    return ResourcesFolder() + "/" + name;
}

namespace {

// The writers' temporary files: "<file>.writing-<pid>-<n>", beside the file
// (the rename stays on one file system). Older versions left "<file>.quit-<pid>".
const QLatin1String kWriting(".writing-");
const QLatin1String kOlderQuit(".quit-");

#if defined(Q_OS_UNIX)
QString asideName(const QString& path) {
    static std::atomic<unsigned> s_next{0};
    return path + kWriting + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-') +
           QString::number(++s_next);
}

// Written in pieces of 64 KiB: the page cache keeps a file in pieces as
// large as the writes that filled it, and a later mapping that reads one
// byte maps the whole piece. A working copy written at once would then make
// 2 MiB of it resident for every program name the next start shows.
constexpr qsizetype kWritePiece = 64 * 1024;

bool writeAll(int fd, const QByteArray& data) {
    for (qsizetype at = 0; at < data.size();) {
        const ssize_t n = ::write(fd, data.constData() + at, size_t(std::min(kWritePiece, data.size() - at)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        at += n;
    }
    return true;
}

#if defined(Q_OS_LINUX)
FileIdentity identityOf(const struct stat& st) {
    return {true,
            uint64_t(st.st_dev),
            uint64_t(st.st_ino),
            int64_t(st.st_size),
            int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}
#endif

// The file written, from its descriptor: another program may write over its
// name at any moment after the rename.
FileIdentity identityOf(int fd, [[maybe_unused]] const QString& path) {
#if defined(Q_OS_LINUX)
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? identityOf(st) : FileIdentity();
#else
    (void)fd;
    return IdentityOf(path);
#endif
}

// Written aside with the old file's permissions (the owner's reading and
// writing always among them: a file another program made unreadable would
// be lost to the next start), synced, renamed over the old file unless it is
// no longer the one expected, the folder synced: a cut of the power finds
// the old file or the new one, whole; a kill leaves at most the temporary
// file, which the next start removes.
Replaced replaceFile(const QString& path, const QByteArray& data, const FileIdentity* expected,
                     FileIdentity* written) {
    const QByteArray name = QFile::encodeName(path);
    const QByteArray aside = QFile::encodeName(asideName(path));
    struct stat held {};
    const bool keepMode = ::stat(name.constData(), &held) == 0;
    const int fd = ::open(aside.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, keepMode ? 0600 : 0666);
    if (fd < 0)
        return Replaced::Failed;
    const mode_t mode = (held.st_mode & 07777) | S_IRUSR | S_IWUSR;
    bool whole = (!keepMode || ::fchmod(fd, mode) == 0) && writeAll(fd, data);
    if (whole)
        if (const DiskSync sync = DiskSyncHook.load())
            whole = sync(path);
    whole = whole && ::fsync(fd) == 0;
    const FileIdentity before = whole ? identityOf(fd, path) : FileIdentity();
    // What another program put there meanwhile is its own: it is not replaced.
    const bool changed = whole && expected && IdentityOf(path) != *expected;
    if (!whole || changed || ::rename(aside.constData(), name.constData()) != 0) {
        ::close(fd);
        ::unlink(aside.constData());
        return changed ? Replaced::ChangedMeanwhile : Replaced::Failed;
    }
    // The rename gives the file a new change time; anything else that
    // differs is another program's write since, kept to be seen as one.
    const FileIdentity after = identityOf(fd, path);
    FileIdentity renamed = after;
    renamed.changedNs = before.changedNs;
    if (written)
        *written = renamed == before ? after : before;
    if (const FolderSync sync = FolderSyncHook.load())
        sync(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (const int dir = ::open(folder.constData(), O_RDONLY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return ::close(fd) == 0 ? Replaced::Written : Replaced::Failed;
}

bool processRuns(qint64 pid) {
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}
#else
Replaced replaceFile(const QString& path, const QByteArray& data, const FileIdentity* expected,
                     FileIdentity* written) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Replaced::Failed;
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return Replaced::Failed;
    }
    if (const DiskSync sync = DiskSyncHook.load(); sync && !sync(path)) {
        file.cancelWriting();
        return Replaced::Failed;
    }
    if (expected && IdentityOf(path) != *expected) {
        file.cancelWriting();
        return Replaced::ChangedMeanwhile;
    }
    if (!file.commit())
        return Replaced::Failed;
    if (written)
        *written = IdentityOf(path);
    if (const FolderSync sync = FolderSyncHook.load())
        sync(path);
    return Replaced::Written;
}

bool processRuns(qint64) {
    return false;
}
#endif

} // namespace

ScopedDiskSync::ScopedDiskSync(DiskSync sync) : m_before(DiskSyncHook.exchange(sync)) {}

ScopedDiskSync::~ScopedDiskSync() {
    DiskSyncHook = m_before;
}

bool WriteFileAtomically(const QString& path, const QByteArray& data) {
    return !path.isEmpty() && replaceFile(path, data, nullptr, nullptr) == Replaced::Written;
}

Replaced ReplaceFileUnlessChanged(const QString& path, const QByteArray& data, const FileIdentity* expected,
                                  FileIdentity& written) {
    written = FileIdentity();
    return path.isEmpty() ? Replaced::Failed : replaceFile(path, data, expected, &written);
}

int RemoveLeftoverWrites(const QString& folder) {
    int removed = 0;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.writing-*"), QStringLiteral("*.quit-*")},
                                             QDir::Files | QDir::Hidden | QDir::System)) {
        const bool writing = name.contains(kWriting);
        const QLatin1String marker = writing ? kWriting : kOlderQuit;
        QString pid = name.mid(name.lastIndexOf(marker) + marker.size());
        if (writing)
            pid.truncate(pid.indexOf(QLatin1Char('-')));
        bool number = false;
        const qint64 writer = pid.toLongLong(&number);
        // A run that goes on (this one, or another instance) keeps its file.
        if (!number || processRuns(writer))
            continue;
        removed += QFile::remove(dir.filePath(name)) ? 1 : 0;
    }
    return removed;
}

bool WriteFileIfChanged(const QString& path, const QByteArray& data) {
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.size() == data.size() && current.readAll() == data)
        return true;
    current.close();
    return WriteFileAtomically(path, data);
}

FileIdentity IdentityOf(const QString& path) {
#if defined(Q_OS_LINUX)
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? identityOf(st) : FileIdentity();
#else
    FileIdentity id;
    const QFileInfo file(path);
    if (!file.exists())
        return id;
    id.exists = true;
    id.size = file.size();
    id.modifiedNs = file.lastModified().toMSecsSinceEpoch() * 1000000;
    return id;
#endif
}

#if defined(Q_OS_LINUX)
namespace {

struct PrivateCopy;
// The live copies, for the reads that go to their files; loads map on
// their own thread.
// Never destroyed: a copy held by a global store goes after the function
// statics at the process's end, and must still find the list.
std::mutex& copiesLock() {
    static auto* lock = new std::mutex;
    return *lock;
}
std::vector<const PrivateCopy*>& liveCopies() {
    static auto* copies = new std::vector<const PrivateCopy*>;
    return *copies;
}

struct PrivateCopy final : MappedFile {
    int fd = -1;
    void* mapped = nullptr;
    ~PrivateCopy() override {
        if (mapped != nullptr) {
            {
                const std::lock_guard held(copiesLock());
                auto& live = liveCopies();
                live.erase(std::remove(live.begin(), live.end(), this), live.end());
            }
            ::munmap(mapped, size_t(size));
        }
        if (fd >= 0)
            ::close(fd);
    }
};

// The whole of from into to, from where each stands; the bytes copied, -1
// on a failure. The system copies within the disk where it can.
int64_t copyWhole(int from, int to) {
    int64_t copied = 0;
    bool inKernel = true;
    std::vector<char> piece;
    for (;;) {
        ssize_t n = 0;
        if (inKernel) {
            n = ::copy_file_range(from, nullptr, to, nullptr, size_t(1) << 30, 0);
            if (n < 0 && copied == 0 &&
                (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
                inKernel = false;
                continue;
            }
        } else {
            piece.resize(size_t(kWritePiece));
            n = ::read(from, piece.data(), piece.size());
            if (n > 0 && !writeAll(to, QByteArray::fromRawData(piece.data(), qsizetype(n))))
                return -1;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            return copied;
        copied += n;
    }
}

} // namespace
#endif

std::shared_ptr<const MappedFile> MapPrivateCopy(const QString& path, const QString& folder) {
#if defined(Q_OS_LINUX)
    const int from = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return nullptr;
    auto copy = std::make_shared<PrivateCopy>();
    copy->fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    int64_t copied = -1;
    // A file written while it is copied is copied again: the copy holds one
    // content of it, never a mix.
    for (int tries = 0; copy->fd >= 0 && tries < 3; ++tries) {
        struct stat before {}, after {};
        if (::fstat(from, &before) != 0 || ::lseek(from, 0, SEEK_SET) != 0 ||
            ::lseek(copy->fd, 0, SEEK_SET) != 0 || ::ftruncate(copy->fd, 0) != 0)
            break;
        copied = copyWhole(from, copy->fd);
        if (copied < 0 || ::fstat(from, &after) != 0) {
            copied = -1;
            break;
        }
        copy->source = identityOf(after);
        if (identityOf(before) == copy->source)
            break;
    }
    ::close(from);
    if (copied <= 0)
        return nullptr;
    copy->mapped = ::mmap(nullptr, size_t(copied), PROT_READ, MAP_SHARED, copy->fd, 0);
    if (copy->mapped == MAP_FAILED) {
        copy->mapped = nullptr;
        return nullptr;
    }
    copy->bytes = static_cast<const char*>(copy->mapped);
    copy->size = copied;
    const std::lock_guard held(copiesLock());
    liveCopies().push_back(copy.get());
    return copy;
#else
    (void)path;
    (void)folder;
    return nullptr;
#endif
}

void CopyOutOfMapping(const void* bytes, int64_t size, void* into) {
    if (size <= 0)
        return;
#if defined(Q_OS_LINUX)
    const char* at = static_cast<const char*>(bytes);
    {
        const std::lock_guard held(copiesLock());
        for (const PrivateCopy* c : liveCopies()) {
            if (at < c->bytes || at + size > c->bytes + c->size)
                continue;
            // Only this process reaches the copy: its file holds the mapped bytes.
            if (::pread(c->fd, into, size_t(size), off_t(at - c->bytes)) == ssize_t(size))
                return;
            break;
        }
    }
#endif
    std::memcpy(into, bytes, size_t(size));
}

void LetGoOfResidentPages(const MappedFile& file) {
#if defined(Q_OS_LINUX)
    // A read-only mapping of the program's own copy: dropping its pages loses nothing.
    if (file.bytes != nullptr && file.size > 0)
        madvise(const_cast<char*>(file.bytes), size_t(file.size), MADV_DONTNEED);
#else
    (void)file;
#endif
}

} // namespace Platform
