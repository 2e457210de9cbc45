/*
 * Works out folder and file paths, and picks the colours of a list by appearance, row and column.
 * The two folder functions return text that ends with FILE_SEP, so a file name can be appended
 * directly.
 */
#include "state/Migration_Module.h"

#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>

#include <stdexcept>

namespace Migration_Module {

QString GetFolderPath(const QFileInfo& item) {
    if (item.filePath().isEmpty())
        throw std::invalid_argument("GetFolderPath: no file-system item");
    // This result has the platform's own separators, backslashes on Windows, while FILE_SEP is a
    // slash everywhere.
    return QDir::toNativeSeparators(item.absoluteFilePath());
}

QString app_Pref_Path() {
    return Platform::PreferencesFolder() + FILE_SEP();
}

QString app_App_Path() {
    return PathUpToLastSeparator(QCoreApplication::applicationFilePath());
}

QString PathUpToLastSeparator(const QString& path) {
    // "/a/b.txt" gives "/a/", and a path that already ends with the separator comes back
    // unchanged.
    const qsizetype last = path.lastIndexOf(FILE_SEP());
    return last < 0 ? QString() : path.left(last + 1);
}

QString FILE_SEP() {
    return QStringLiteral("/");
}

void List_CellBack(QPainter& g, const QRect& cell, bool dark) {
    if (!dark)
        g.fillRect(cell, QColor(QRgb(0x000000)));
}

std::optional<QColor> List_CellText(int row, int selectedRow, int column, bool dark) {
    // The dark appearance ignores the selection: a selected row is coloured by column like the
    // others.
    if (dark) {
        if (column == 0)
            return QColor(QRgb(0xB58B0F));
        if (column == 3)
            return QColor(QRgb(0x6098D7));
        return std::nullopt;
    }
    if (row == selectedRow)
        return QColor(QRgb(0x000000));
    switch (column) {
    case 0:
        return QColor(QRgb(0xD3A412));
    case 1:
        return QColor(QRgb(0xFFFFFF));
    case 2:
        return QColor(QRgb(0x6098D7));
    default:
        return std::nullopt;
    }
}

} // namespace Migration_Module
