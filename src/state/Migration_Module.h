#pragma once

#include <QColor>
#include <QFileInfo>
#include <QString>

#include <optional>

class QPainter;
class QRect;

namespace Migration_Module {

// The item's full native path; an empty item is a programming error (throws).
QString GetFolderPath(const QFileInfo& item);
// The user's preferences folder, ending with the separator.
QString app_Pref_Path();
// The folder of the program's executable, ending with the separator.
QString app_App_Path();
// The part of path up to and including its last separator; empty without one.
QString PathUpToLastSeparator(const QString& path);
QString FILE_SEP();

// Cell background of the data-file loader's object list: black in the light
// appearance, the platform's own background in the dark one.
void List_CellBack(QPainter& g, const QRect& cell, bool dark);
// Text colour of a cell of that list, or nothing to keep the platform's colour.
std::optional<QColor> List_CellText(int row, int selectedRow, int column, bool dark);

} // namespace Migration_Module
