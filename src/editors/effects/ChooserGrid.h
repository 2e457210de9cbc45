#pragma once

#include <QByteArray>
#include <QRect>
#include <QRgb>
#include <QString>

#include <cstdint>
#include <vector>

class Button_Class;
class QTableWidget;
class QWidget;
class VtxGridControl;

// What the effect choosers share: their two-column lists of stored objects
// (id, text; each row's id in the first cell's user data) and their skinned
// buttons.
namespace ChooserGrid {

struct Row {
    int64_t id = 0;
    QByteArray name; // the sort key of the name order
    QString text;    // the second column
};

// A list on parent at `at`: rows of 20 under a 24-pixel heading, one row
// selected at a time, the given selection colour ("#RRGGBB").
QTableWidget* Make(QWidget* parent, const char* name, QRect at, int idWidth, const char* selection);
// The list speaks text whenever it gets the keyboard focus.
void SpeakOnFocus(QTableWidget& grid, const QString& text);
// Fills the list (sorted by name when byName), heading over the ids, no row selected.
void Fill(QTableWidget& grid, std::vector<Row> rows, bool byName, const QString& heading);
// The id of a row's entry; -1 for none.
int64_t IdAt(const QTableWidget& grid, int row);
// A long list (every stored chain) in the program's virtual grid: the ids are
// the grid's row values and each visible cell is asked for as it is painted,
// so a fill of thousands of rows makes nothing per row but its text. The grid
// is a child of parent; the list belongs to its owner window.
class VirtualList {
public:
    VirtualList(QWidget* parent, const char* name, QRect at, int idWidth, QRgb selection);
    ~VirtualList();
    VirtualList(const VirtualList&) = delete;
    VirtualList& operator=(const VirtualList&) = delete;

    VtxGridControl& grid() const { return *m_grid; }
    // Shows the rows (sorted by name when byName) under heading, no row selected.
    void Fill(std::vector<Row> rows, bool byName, const QString& heading);
    // Column 0 the id, column 1 the text the id was listed with.
    QString Caption(int64_t id, int column) const;

private:
    VtxGridControl* m_grid;
    std::vector<QString> m_texts; // by id
};

// A skinned button of the choosers.
Button_Class* MakeButton(QWidget* parent, const char* name, QRect at, const QString& caption, int kind,
                         int fontSize = 10);

} // namespace ChooserGrid
