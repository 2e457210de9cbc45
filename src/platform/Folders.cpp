#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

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
    return file.commit();
}

} // namespace Platform
