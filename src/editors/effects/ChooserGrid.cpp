/*
 * Builds the lists the effect choosers show and fills them from Row values. The table kind is a
 * QTableWidget with an item in every cell, where Fill keeps the id as user data in column 0 and
 * IdAt reads it back. VirtualList hands its grid only the ids and answers the grid's caption
 * requests from texts it keeps by id. Both fills replace the former content and share sortByName,
 * so a name order comes out the same in either kind.
 */
#include "editors/effects/ChooserGrid.h"

#include "ui/widgets/Global_Module.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/skin/Speech_Module.h"
#include "ui/widgets/values/Button_Class.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>
#include <utility>

namespace ChooserGrid {

QTableWidget* Make(QWidget* parent, const char* name, QRect at, int idWidth, const char* selection) {
    auto* grid = new QTableWidget(0, 2, parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setGeometry(at);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->horizontalHeader()->setFixedHeight(24);
    // The id column keeps idWidth; the text column takes whatever width is left.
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

namespace {

// An event filter that has the watched grid as its QObject parent, so it is deleted with the grid
// and nobody has to keep a pointer to it.
class FocusSpeaker : public QObject {
public:
    FocusSpeaker(QObject* grid, QString text) : QObject(grid), m_text(std::move(text)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            Speech_Module::Talk(m_text);
        // The base filter returns false, so the grid still handles the focus event itself.
        return QObject::eventFilter(watched, event);
    }

private:
    QString m_text;
};

} // namespace

void SpeakOnFocus(QTableWidget& grid, const QString& text) {
    grid.installEventFilter(new FocusSpeaker(&grid, text));
}

namespace {

// By name without regard to case, rows of one name in their order; each name
// lower-cased once, not at every comparison.
void sortByName(std::vector<Row>& rows) {
    // The sort moves only small pairs of key and row index. Names "b", "A", "a" give the keys
    // (b,0), (a,1), (a,2) and so the order 1, 2, 0; the comparison looks at the name alone, which
    // leaves equal names to the stable sort.
    std::vector<std::pair<QByteArray, size_t>> keys;
    keys.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        keys.emplace_back(rows[i].name.toLower(), i);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    // An index occurs once in keys, so no row is moved from twice.
    for (const auto& key : keys)
        sorted.push_back(std::move(rows[key.second]));
    rows = std::move(sorted);
}

} // namespace

void Fill(QTableWidget& grid, std::vector<Row> rows, bool byName, const QString& heading) {
    if (byName)
        sortByName(rows);
    // Holds back the grid's own signals until the function returns, so that neither the clearing
    // nor the final setCurrentCell looks like a choice by the user.
    const QSignalBlocker quiet(grid);
    grid.clearContents();
    grid.setRowCount(int(rows.size()));
    grid.setHorizontalHeaderLabels({heading, QString()});
    {
        // The view learns of the new cells once, not once per cell.
        QAbstractItemModel& model = *grid.model();
        // Blocks the model in this scope only. The row count and headings are set before it, so
        // the view hears of them, and the block must end before dataChanged is emitted or that
        // signal would be lost too.
        const QSignalBlocker still(model);
        for (int r = 0; r < int(rows.size()); ++r) {
            auto* id = new QTableWidgetItem(QString::number(rows[size_t(r)].id));
            id->setData(Qt::UserRole, qlonglong(rows[size_t(r)].id));
            grid.setItem(r, 0, id);
            grid.setItem(r, 1, new QTableWidgetItem(rows[size_t(r)].text));
        }
    }
    // An empty list has no last cell to name. With 3 rows the range runs from (0, 0) to (2, 1).
    if (!rows.empty())
        emit grid.model()->dataChanged(grid.model()->index(0, 0),
                                       grid.model()->index(int(rows.size()) - 1, 1));
    grid.setCurrentCell(-1, -1);
}

// A negative row, a row past the end and a cell without an item all give -1.
int64_t IdAt(const QTableWidget& grid, int row) {
    const QTableWidgetItem* item = row >= 0 ? grid.item(row, 0) : nullptr;
    return item ? item->data(Qt::UserRole).toLongLong() : -1;
}

VirtualList::VirtualList(QWidget* parent, const char* name, QRect at, int idWidth, QRgb selection)
    : m_grid(new VtxGridControl(parent)) {
    m_grid->setObjectName(QString::fromLatin1(name));
    m_grid->setGeometry(at);
    m_grid->DisplayType = 0;
    m_grid->RowHeight = 20;
    m_grid->HeadHeight = 24;
    m_grid->TextSize = 12;
    m_grid->MultiSelect = false;
    m_grid->DragON = false;
    m_grid->Initialize(idWidth, at.width() - idWidth, 0, 2, 0xFF000022);
    m_grid->ColorBack = 0xFF000022;
    m_grid->ColorFixBack = 0xFF000022;
    m_grid->ColorFixFore = 0xFF80FFFF;
    m_grid->ColorFore = 0xFF80FFFF;
    m_grid->ColorGrid = 0xFF4F4F4F;
    m_grid->ColorSel = selection;
    m_grid->ColorForeSel = 0xFFFFFFFF;
    m_grid->ColorHeadFore = 0xFFE2E2E2;
    // The callback captures this, so the list must stay at one address and must clear the callback
    // before it goes.
    m_grid->GetCaption = [this](int id, int column) { return Caption(id, column); };
}

// Writes through m_grid, so the list has to be destroyed while the grid still exists, that is
// before the grid's parent deletes its children.
VirtualList::~VirtualList() {
    // The grid may outlive the list for as long as its window's children do.
    m_grid->GetCaption = nullptr;
}

void VirtualList::Fill(std::vector<Row> rows, bool byName, const QString& heading) {
    if (byName)
        sortByName(rows);
    std::vector<int> ids;
    ids.reserve(rows.size());
    // Blanks the old texts but keeps the vector's length, so an id missing from the new rows shows
    // no text of an earlier fill.
    m_texts.assign(m_texts.size(), QString());
    for (Row& r : rows) {
        // Ids index m_texts directly: a negative one would turn into a huge index and a very large
        // one would allocate a huge vector. Rows outside 0 to 100000 are left out of the list.
        if (r.id < 0 || r.id > 100000)
            continue;
        // Id 500 on an empty vector makes 501 entries; those without a row of their own stay
        // empty.
        if (size_t(r.id) >= m_texts.size())
            m_texts.resize(size_t(r.id) + 1);
        m_texts[size_t(r.id)] = std::move(r.text);
        ids.push_back(int(r.id));
    }
    // The texts are in place before the ids go to the grid, because the grid can ask Caption for
    // them from here on.
    m_grid->ChangeMode(1, ids, int(ids.size()), heading);
}

QString VirtualList::Caption(int64_t id, int column) const {
    if (id < 0)
        return {};
    if (column == 0)
        return QString::number(id);
    return column == 1 && size_t(id) < m_texts.size() ? m_texts[size_t(id)] : QString();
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
