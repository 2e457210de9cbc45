#pragma once

#include <QByteArray>
#include <QString>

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

} // namespace Platform
