#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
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

bool WriteFileAtomically(const QString& path, const QByteArray& data) {
    if (path.isEmpty())
        return false;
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
