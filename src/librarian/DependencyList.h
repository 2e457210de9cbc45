#pragma once

#include "editors/multi/SetupArrangeClass.h"

#include <QByteArray>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

#include <QColor>

class Button_Class;
class NQ1Class;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// The dependency list the arrangement panels share: one row per object of an
// arrangement (send check box, kind, current and new number, object, origin),
// rows shaded pale blue and white, never sorted.
namespace DependencyList {

QTreeWidget* Make(QWidget* parent, QRect at, const QString& lastHeading = QStringLiteral("Data - Reload"));
// Rows 0, 2, 4 pale blue (F1F6FE), rows 1, 3, 5 white, black text.
void ShadeRows(QTreeWidget* list);
// The loader windows' flat skinned buttons: caption size 10 in DDDDDD on the given face colour.
Button_Class* FlatButton(QWidget* parent, const QString& caption, QRect at, QRgb face);
// Shows the arrangement's rows and numbers; the check boxes emit no change while filling.
void Fill(QTreeWidget* list, const SetupArrangeClass& arrangement);
// "Clear All New Destination IDs", "Assign IDs to Empty Locations" (free
// numbers judged in store), "Select All", "Deselect All" at a screen point;
// true when an item was chosen.
bool OptionsMenu(QWidget* parent, SetupArrangeClass& arrangement, const NQ1Class& store, QPoint at);

// Lets the user of the window `owner` choose the destination of one row (the
// number picked, that number + 10000 to number the following rows from it,
// 777777 to give every object an empty number, below 1 for none) and applies
// the answer; true when the arrangement changed.
bool ChooseDestination(QWidget* owner, SetupArrangeClass& arrangement, const NQ1Class& store, int row);

// With no instrument connected no object could come: says so once, over the
// panel's window, instead of a question for every object; true then.
bool NotConnected(QWidget* panel);
// The user objects the store holds at the destinations of the arrangement's
// enabled entries with other content, one "Kind 0000 name" line each.
QStringList Replacements(const SetupArrangeClass& arrangement, const NQ1Class& store);
// The transfer operation that reads one stored object of type (138, 156, 149, 155); 0 for others.
int ReadOperation(int type);
// Reads again, once each, every object of the rows that is not a factory one;
// false when the panel went away meanwhile (the reads run the event loop).
bool ReloadObjects(const SetupArrangeClass& arrangement, QWidget* panel);

// Asks before replacing them; true when nothing is replaced or the user agreed.
// An arrangement file's text: chosen in the open dialog of file kind `kind`
// (with `ask` or no path) or read from `path`. A file that cannot be read or
// is empty is told and gives nothing.
std::optional<QByteArray> ReadArrangementFile(int kind, bool ask, const QString& path);

bool AskBeforeReplacing(const SetupArrangeClass& arrangement, const NQ1Class& store);

// Writes an arrangement file's text: through the save dialog of file kind
// `kind` (with `ask` or no name) or to `name`; false for no text or when
// nothing was written.
bool SaveArrangementFile(int kind, const QByteArray& text, bool ask, const QString& name);
// A name as the user reads it: the NUL padding of an empty or short name left out.
QByteArray ShownName(QByteArray name);
// The send check box of the list's row item changed: the arrangement's entry follows it.
void TakeCheck(QTreeWidget* list, SetupArrangeClass& arrangement, QTreeWidgetItem* item);

// Shows a prepared write dialog, pointed first at proposed when that is a
// user number, and deletes it; what it chose, none when cancelled or gone.
template <class Dialog>
std::optional<typename Dialog::Choice> RunWriteDialog(Dialog* prepared, int64_t proposed) {
    QPointer<Dialog> dialog = prepared;
    if (proposed >= Dialog::kFirst && proposed <= Dialog::kLast)
        dialog->AssertObj(proposed);
    dialog->exec();
    if (!dialog)
        return std::nullopt;
    // Built in place from the dialog's answer: GCC 12 takes a copied
    // optional's strings as maybe uninitialised.
    std::optional<typename Dialog::Choice> chosen;
    if (const auto& answer = dialog->Chosen())
        chosen.emplace(*answer);
    delete dialog.data();
    return chosen;
}

} // namespace DependencyList
