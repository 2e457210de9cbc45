/*
 * Edits byte strings to fixed lengths and writes whole files through the platform's atomic writer.
 * The name helpers share padOrCut, and Save_File_Folder makes its folder before it hands over to
 * Save_File.
 */
#include "state/MacModule.h"

#include "state/Migration_Module.h"
#include "platform/Folders.h"

#include <QDir>

namespace MacModule {

void MidStr(QByteArray& s, int64_t start, int64_t count, const QByteArray& t) {
    if (s.size() < t.size() || s.size() < start)
        return;
    if (start < 1 || count < 0)
        return; // outside the format; nothing sensible to replace
    // With s "ABCDEF", start 3, count 2 and t "xy", the three pieces are "AB", "xy" and "EF".
    QByteArray out = s.left(start - 1);
    out += t.left(count);
    out += s.mid(start - 1 + count);
    s = out;
}

static void padOrCut(QByteArray& s, int64_t n, char pad) {
    if (n < 0)
        n = 0;
    if (s.size() < n)
        s.append(QByteArray(n - s.size(), pad));
    if (s.size() > n)
        s.truncate(n);
}

void NameStrN(QByteArray& s, int64_t n) {
    padOrCut(s, n, '\0');
}

void NameStr(QByteArray& s, int64_t n) {
    padOrCut(s, n, ' ');
}

QByteArray FixName(const QByteArray& name) {
    // Cutting to 16 before padding to 18 keeps two zero bytes at the end, however long the name
    // is.
    QByteArray field = name.left(16);
    padOrCut(field, 18, '\0');
    return field;
}

bool Save_File(const QString& path, const QByteArray& data) {
    return Platform::WriteFileAtomically(path, data);
}

bool Save_File_Folder(const QString& folder, const QString& name, const QByteArray& data) {
    const QString folderPath = Platform::DataFolder() + Migration_Module::FILE_SEP() + folder;
    // mkpath also succeeds when the folder already exists, so only a real failure stops the write.
    if (!QDir().mkpath(folderPath))
        return false;
    return Save_File(folderPath + Migration_Module::FILE_SEP() + name, data);
}

} // namespace MacModule
