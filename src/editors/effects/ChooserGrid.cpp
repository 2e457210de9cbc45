#include "editors/effects/ChooserGrid.h"

#include "ui/widgets/Global_Module.h"
#include "ui/widgets/values/Button_Class.h"

#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>

namespace ChooserGrid {

QTableWidget* Make(QWidget* parent, const char* name, QRect at, int idWidth, const char* selection) {
    auto* grid = new QTableWidget(0, 2, parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setGeometry(at);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->horizontalHeader()->setFixedHeight(24);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setColumnWidth(0, idWidth);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setStyleSheet(
        QStringLiteral("QTableWidget { background: #000022; color: #80FFFF; gridline-color: #4F4F4F;"
                       " selection-background-color: %1; selection-color: #FFFFFF; font-size: 12px; }"
                       "QHeaderView::section { background: #27293A; color: #E2E2E2; border: 0; }")
            .arg(QString::fromLatin1(selection)));
    return grid;
}

void Fill(QTableWidget& grid, std::vector<Row> rows, bool byName, const QString& heading) {
    if (byName)
        std::stable_sort(rows.begin(), rows.end(),
                         [](const Row& a, const Row& b) { return a.name.toLower() < b.name.toLower(); });
    const QSignalBlocker quiet(grid);
    grid.clearContents();
    grid.setRowCount(int(rows.size()));
    grid.setHorizontalHeaderLabels({heading, QString()});
    for (int r = 0; r < int(rows.size()); ++r) {
        auto* id = new QTableWidgetItem(QString::number(rows[size_t(r)].id));
        id->setData(Qt::UserRole, qlonglong(rows[size_t(r)].id));
        grid.setItem(r, 0, id);
        grid.setItem(r, 1, new QTableWidgetItem(rows[size_t(r)].text));
    }
    grid.setCurrentCell(-1, -1);
}

int64_t IdAt(const QTableWidget& grid, int row) {
    const QTableWidgetItem* item = row >= 0 ? grid.item(row, 0) : nullptr;
    return item ? item->data(Qt::UserRole).toLongLong() : -1;
}

Button_Class* MakeButton(QWidget* parent, const char* name, QRect at, const QString& caption, int kind,
                         int fontSize) {
    auto* b = new Button_Class(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(at);
    b->FontSize = fontSize;
    b->SetCaption(caption);
    Global_Module::Set_But_RGB(*b, kind);
    return b;
}

} // namespace ChooserGrid
