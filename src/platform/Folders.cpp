#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "platform/ShutDown.h"

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#endif
// Quit writes are finished apart where the C library has _Fork and close_range.
#if defined(__GLIBC__)
#if __GLIBC_PREREQ(2, 34)
#define NQ2SE_QUIT_WRITES_APART 1
#endif
#endif
#if defined(NQ2SE_QUIT_WRITES_APART)
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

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

thread_local int t_quitWrites = 0;

#if defined(NQ2SE_QUIT_WRITES_APART)
// In the process made for it, which may only make system calls: writes the
// bytes aside (beside the file, so the rename stays on one file system, with
// the old file's permissions), syncs them, renames them over the old file and
// syncs the folder. The quit itself writes nothing: under a disk that is
// behind, even a write to the system's cache may wait.
bool finishApart(const char* aside, const char* path, const char* folder, const QByteArray& data, int delayMs) {
    mode_t mode = 0666;
    bool keepMode = false;
    if (const int old = ::open(path, O_RDONLY | O_CLOEXEC); old >= 0) {
        struct stat held {};
        keepMode = ::fstat(old, &held) == 0;
        if (keepMode)
            mode = held.st_mode & 07777;
        ::close(old);
    }
    ::unlink(aside);
    const int fd = ::open(aside, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, keepMode ? 0600 : mode);
    if (fd < 0)
        return false;
    bool written = !keepMode || ::fchmod(fd, mode) == 0;
    for (qsizetype at = 0; written && at < data.size();) {
        const ssize_t n = ::write(fd, data.constData() + at, size_t(data.size() - at));
        if (n < 0 && errno == EINTR)
            continue;
        written = n > 0;
        at += written ? n : 0;
    }
    if (delayMs > 0) {
        const timespec pause{delayMs / 1000, (delayMs % 1000) * 1000000L};
        ::nanosleep(&pause, nullptr);
    }
    written = written && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(aside, path) != 0) {
        ::unlink(aside);
        return false;
    }
    if (const int dir = ::open(folder, O_RDONLY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// A quit's write: a process of its own (a child's child, so none is left to
// wait for) syncs and renames; the quit waits for its word only for what is
// left of its bound. 1: done, 0: failed, -1: no process could be made.
int writeWithinQuit(const QString& path, const QByteArray& data) {
    const QString aside = path + QStringLiteral(".quit-%1").arg(QCoreApplication::applicationPid());
    const QByteArray asideName = QFile::encodeName(aside);
    const QByteArray pathName = QFile::encodeName(path);
    const QByteArray folderName = QFile::encodeName(QFileInfo(path).absolutePath());
    const int delayMs = QuitWriteDelayMs.load();
    int word[2];
    if (::pipe2(word, O_CLOEXEC) != 0)
        return -1;
    // _Fork: no fork handlers of the libraries run; the child makes system calls only.
    const pid_t child = ::_Fork();
    if (child == 0) {
        const pid_t worker = ::_Fork();
        if (worker != 0)
            ::_exit(worker < 0 ? 1 : 0);
        // Nothing of the program held open (a caller reading its output
        // sees its end when it ends), but the word back.
        if (word[1] > 0)
            ::close_range(0, unsigned(word[1]) - 1, 0);
        ::close_range(unsigned(word[1]) + 1, ~0U, 0);
        const char done =
            finishApart(asideName.constData(), pathName.constData(), folderName.constData(), data, delayMs) ? 1 : 0;
        (void)!::write(word[1], &done, 1);
        ::_exit(0);
    }
    ::close(word[1]);
    int status = 0;
    pid_t waited = -1;
    if (child > 0)
        do
            waited = ::waitpid(child, &status, 0);
        while (waited < 0 && errno == EINTR);
    const bool made = waited == child && WIFEXITED(status) &&
                      WEXITSTATUS(status) == 0;
    if (!made) {
        ::close(word[0]);
        return -1;
    }
    pollfd answer{word[0], POLLIN, 0};
    char done = 0;
    int ready = 0;
    do
        ready = ::poll(&answer, 1, ShutDown::LeftMs());
    while (ready < 0 && errno == EINTR);
    const bool answered = ready > 0 && ::read(word[0], &done, 1) == 1;
    ::close(word[0]);
    if (!answered) {
        ShutDown::Phase("a write the disk was slow to take left to finish apart");
        return 1;
    }
    return done ? 1 : 0;
}
#endif

} // namespace

QuitWrites::QuitWrites() {
    ++t_quitWrites;
}

QuitWrites::~QuitWrites() {
    --t_quitWrites;
}

bool WriteFileAtomically(const QString& path, const QByteArray& data) {
    if (path.isEmpty())
        return false;
#if defined(NQ2SE_QUIT_WRITES_APART)
    if (t_quitWrites > 0 && ShutDown::Began())
        if (const int written = writeWithinQuit(path, data); written >= 0)
            return written == 1;
#endif
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    if (const auto hold = BeforeFileCommit.load())
        hold(path);
    return file.commit();
}

bool WriteFileIfChanged(const QString& path, const QByteArray& data) {
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.size() == data.size() && current.readAll() == data)
        return true;
    current.close();
    return WriteFileAtomically(path, data);
}

namespace {
// The file stays open: closing it would take the mapping away.
struct QFileMapping final : MappedFile {
    QFile file;
    uchar* mapped = nullptr;
    ~QFileMapping() override {
        if (mapped != nullptr)
            file.unmap(mapped);
    }
};
} // namespace

std::shared_ptr<const MappedFile> MapFileReadOnly(const QString& path) {
#if defined(Q_OS_LINUX)
    auto mapping = std::make_shared<QFileMapping>();
    mapping->file.setFileName(path);
    if (!mapping->file.open(QIODevice::ReadOnly))
        return nullptr;
    const qint64 size = mapping->file.size();
    if (size <= 0)
        return nullptr;
    mapping->mapped = mapping->file.map(0, size);
    if (mapping->mapped == nullptr)
        return nullptr;
    mapping->bytes = reinterpret_cast<const char*>(mapping->mapped);
    mapping->size = size;
    return mapping;
#else
    // Elsewhere a mapped file may refuse to be replaced: saves would fail.
    (void)path;
    return nullptr;
#endif
}

void LetGoOfResidentPages(const MappedFile& file) {
#if defined(Q_OS_LINUX)
    // A read-only file mapping: dropping its pages loses nothing.
    if (file.bytes != nullptr && file.size > 0)
        madvise(const_cast<char*>(file.bytes), size_t(file.size), MADV_DONTNEED);
#else
    (void)file;
#endif
}

} // namespace Platform
