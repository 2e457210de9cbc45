#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <atomic>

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

bool writeAll(int fd, const QByteArray& data) {
    for (qsizetype at = 0; at < data.size();) {
        const ssize_t n = ::write(fd, data.constData() + at, size_t(data.size() - at));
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
            int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec,
            uint32_t(st.st_mode & 07777)};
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
    if (const FolderSync sync = FolderSyncHook.load())
        sync(path);
    // The rename gives the file a new change time; anything else that
    // differs (its mode too: a chmod in the same clock tick leaves the
    // change time as the rename made it) is another program's hand since,
    // kept to be seen as one.
    const FileIdentity after = identityOf(fd, path);
    FileIdentity renamed = after;
    renamed.changedNs = before.changedNs;
    if (written)
        *written = renamed == before ? after : before;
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
    id.mode = uint32_t(file.permissions());
    return id;
#endif
}

#if defined(Q_OS_LINUX)
namespace {
// From offset 0 to the file's end, however long it has grown since size was
// taken; false on a failed read.
bool readToEnd(int fd, int64_t size, QByteArray& bytes) {
    // Exactly the file's size: the loaded objects keep this array for the
    // whole run, and a resize would round its room up for growth it never has.
    bytes = QByteArray(qsizetype(size), Qt::Uninitialized);
    qsizetype at = 0;
    while (at < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + at, size_t(bytes.size() - at), off_t(at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) {
            bytes.resize(at);
            return true;
        }
        at += n;
    }
    for (char more[4096];;) {
        const ssize_t n = ::pread(fd, more, sizeof more, off_t(at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0;
        bytes.append(more, qsizetype(n));
        at += n;
    }
}
} // namespace
#endif

WholeRead ReadWholeFile(const QString& path, QByteArray& bytes, FileIdentity& read) {
    bytes.clear();
#if defined(Q_OS_LINUX)
    read = FileIdentity();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        read = IdentityOf(path);
        return WholeRead::Failed;
    }
    WholeRead outcome = WholeRead::ChangedWhileRead;
    // A file written while it is read is read again, three reads at most.
    for (int tries = 0; outcome == WholeRead::ChangedWhileRead && tries < 3; ++tries) {
        struct stat before {}, after {};
        if (::fstat(fd, &before) != 0) {
            outcome = WholeRead::Failed;
            break;
        }
        read = identityOf(before);
        const bool whole = readToEnd(fd, before.st_size, bytes);
        if (const WhileRead hook = WhileReadHook.load())
            hook(path);
        if (!whole || ::fstat(fd, &after) != 0) {
            outcome = WholeRead::Failed;
            break;
        }
        read = identityOf(after);
        if (identityOf(before) == read)
            outcome = WholeRead::Read;
    }
    ::close(fd);
    // Reads that disagree are no file: nothing of them is loaded.
    if (outcome != WholeRead::Read)
        bytes.clear();
    return outcome;
#else
    read = IdentityOf(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return WholeRead::Failed;
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        bytes.clear();
        return WholeRead::Failed;
    }
    return WholeRead::Read;
#endif
}

} // namespace Platform
