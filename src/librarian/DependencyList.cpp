/*
 * Builds and edits the table in which the user decides under which numbers an arrangement's
 * objects are sent. The arrangement holds the state: Fill copies its rows into the list, while the
 * menu, the number question and the check boxes write back into the arrangement. None of these
 * editing functions refills the list, so a caller runs Fill again after one reports a change. A
 * list position doubles as an index into Rows(), which is why the list must stay unsorted. Before
 * sending, the destinations are compared with the store to ask about replacements; the file
 * dialogs exchange their text through the shared FILEMANData.
 */
#include "librarian/DependencyList.h"

#include "files/NQ1Class.h"
#include "files/QRT_FileM_Module.h"
#include "librarian/ArrangementDialogs.h"
#include "midi/ProtocolCodes.h"
#include "model/ModelOutbound.h"
#include "model/MultiClass.h"
#include "model/Off_Line_Module.h"
#include "model/Program_Banks_Module.h"
#include "platform/Folders.h"
#include "platform/UserPrompt.h"
#include "ui/widgets/popups/MenuTree.h"
#include "ui/widgets/values/Button_Class.h"

#include <QHeaderView>
#include <QPointer>
#include <QTreeWidget>

#include <memory>

#include <set>

namespace DependencyList {

namespace {

using Kind = SetupArrangeClass::Kind;

// Pads with zeros to at least four digits: 12 gives "0012", while a five-digit number keeps all
// its digits.
QString four(int64_t n) {
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

// Each kind other than Program and LayerAlg counts as an effect chain here, the same grouping
// ChooseDestination uses for its number spaces.
int typeOf(Kind kind) {
    return kind == Kind::Program    ? ObjProgramClass::kObjectType
           : kind == Kind::LayerAlg ? ObjAlgClass::kObjectType
                                    : ObjFXChainClass::kObjectType;
}

} // namespace

// The list starts hidden and the caller shows it. Fill writes to these columns by position, so a
// change of their order has to be made in both places.
QTreeWidget* Make(QWidget* parent, QRect at, const QString& lastHeading) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QStringLiteral("DepList"));
    list->setGeometry(at);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setFocusPolicy(Qt::NoFocus);
    list->setSortingEnabled(false);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHeaderLabels({QStringLiteral("Send "), QStringLiteral("Kind"), QStringLiteral("Curr ID"),
                           QStringLiteral("New ID"), QStringLiteral("Object"), lastHeading});
    const int widths[] = {50, 60, 50, 50, 200, 100};
    for (int c = 0; c < 6; ++c)
        list->header()->resizeSection(c, widths[c]);
    list->header()->setSectionResizeMode(QHeaderView::Fixed);
    // The last column takes what is left of the list, so it reaches its edge.
    list->header()->setStretchLastSection(true);
    list->header()->setSectionsMovable(false);
    ShadeRows(list);
    list->hide();
    return list;
}

// Qt paints rows 0, 2, 4 with Base and the odd ones with AlternateBase, but only while alternating
// colours are switched on; without that last call every row would be pale blue.
void ShadeRows(QTreeWidget* list) {
    QPalette p = list->palette();
    p.setColor(QPalette::Base, QColor(0xF1, 0xF6, 0xFE));
    p.setColor(QPalette::AlternateBase, QColor(0xFF, 0xFF, 0xFF));
    p.setColor(QPalette::Text, Qt::black);
    list->setPalette(p);
    list->setAlternatingRowColors(true);
}

Button_Class* FlatButton(QWidget* parent, const QString& caption, QRect at, QRgb face) {
    auto* b = new Button_Class(parent);
    b->SetCaption(caption);
    b->Style = 0;
    b->RC = qRed(face);
    b->GC = qGreen(face);
    b->BC = qBlue(face);
    b->FontSize = 10;
    b->TextColor = qRgb(221, 221, 221);
    b->setFocusPolicy(Qt::NoFocus);
    b->setGeometry(at);
    return b;
}

// Adds one top-level item per row in the order of Rows(), with nothing left out. TakeCheck turns
// an item's position back into a row index, so skipping or grouping rows here would make a check
// box change the wrong entry.
void Fill(QTreeWidget* list, const SetupArrangeClass& a) {
    const QSignalBlocker quiet(list);
    list->clear();
    for (const SetupArrangeClass::Row& r : a.Rows()) {
        auto* item = new QTreeWidgetItem(list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, a.EnabledOf(r) ? Qt::Checked : Qt::Unchecked);
        item->setText(1, r.label);
        item->setText(2, four(a.OldOf(r)));
        // A new number below 1 means that none is set: the cell stays blank and the object keeps
        // its current number.
        item->setText(3, a.NewOf(r) >= 1 ? four(a.NewOf(r)) : QString());
        item->setText(4, r.name);
        item->setText(5, r.origin);
        for (int c : {2, 3, 5})
            item->setTextAlignment(c, Qt::AlignCenter);
        if (r.kind == Kind::Program) {
            QFont bold = item->font(4);
            bold.setBold(true);
            item->setFont(4, bold);
        }
        if (r.origin == QLatin1String("!"))
            item->setForeground(5, QColor(200, 0, 0));
    }
}

bool OptionsMenu(QWidget* parent, SetupArrangeClass& a, const NQ1Class& store, QPoint at) {
    enum { kClear = 1, kAssign, kAll, kNone };
    MenuTree menu;
    // The entries' ids start at 1, so 0 can stand for a menu closed without a choice.
    menu.dismissed = 0;
    menu.entries = {MenuEntry::Item(QStringLiteral("Clear All New Destination IDs"), kClear),
                    MenuEntry::Item(QStringLiteral("Assign IDs to Empty Locations"), kAssign),
                    MenuEntry::Separator(),
                    MenuEntry::Item(QStringLiteral("Select All"), kAll),
                    MenuEntry::Item(QStringLiteral("Deselect All"), kNone)};
    // The menu's loop may close the window, and the arrangement with it: nothing is chosen then.
    const int chosen = menu.Exec(parent, at);
    // The arrangement is touched only behind a match with an entry's id. After a dismissal it may
    // no longer exist, so do not add code here that uses it unconditionally.
    if (chosen == kClear)
        a.ClearAllnewdest();
    else if (chosen == kAssign) {
        // AssignUnused fills one number space per call, hence one call each for programs, effect
        // chains and algorithms.
        a.AssignUnused(store, Kind::Program);
        a.AssignUnused(store, Kind::Insert);
        a.AssignUnused(store, Kind::LayerAlg);
    } else if (chosen == kAll || chosen == kNone)
        a.EditSelectAll(chosen == kAll);
    return chosen != menu.dismissed;
}

// The question opens on the row's effective number: the new one when set, else the current one. A
// row with neither, a cancelled question or an answer below 1 leaves the arrangement as it is and
// returns false.
bool ChooseDestination(QWidget* owner, SetupArrangeClass& a, const NQ1Class& store, int row) {
    if (row < 0 || size_t(row) >= a.Rows().size())
        return false;
    // A copy rather than a reference, so it stays valid if the arrangement's rows are rebuilt
    // while the question is open.
    const SetupArrangeClass::Row r = a.Rows()[size_t(row)];
    const int64_t shown = a.NewOf(r) >= 1 ? a.NewOf(r) : a.OldOf(r);
    if (shown < 1)
        return false;
    QString caption = r.name;
    // Drops the indent of a subordinate row, six spaces, a hyphen and a space, which makes the 8
    // characters removed.
    if (caption.startsWith(QLatin1String("      - ")))
        caption.remove(0, 8);
    const std::optional<int64_t> answer = Platform::AskNumber(owner, caption, shown, [&] {
        return ObjSelect::ShowMe(a, store, QString::fromLatin1(SetupArrangeClass::TagOf(r.kind)), shown, caption);
    });
    if (!answer || *answer < 1)
        return false;
    const int64_t choice = *answer;
    const Kind space = r.kind == Kind::Program    ? Kind::Program
                       : r.kind == Kind::LayerAlg ? Kind::LayerAlg
                                                  : Kind::Insert;
    // This has to be tested before the sequential case: 777777 is also above 10000 and would
    // otherwise be taken as numbering from 767777.
    if (choice == ObjSelect::kAssignUnused) {
        a.AssignUnused(store, space);
        return true;
    }
    // An answer of 12000 numbers the rows from 2000 on, starting with this one; an answer of 2000
    // sets this row alone.
    if (choice > ObjSelect::kSequential)
        return a.MakeItSequential(store, r.kind, r.zone, r.layer, choice - ObjSelect::kSequential);
    return a.DestObj(store, r.kind, r.zone, r.layer, choice);
}

// Judges each enabled row by the number it would be sent to, the new one or, when none is set, the
// current one. A row whose object keeps its place is therefore listed too if the stored content
// differs.
QStringList Replacements(const SetupArrangeClass& a, const NQ1Class& store) {
    QStringList lines;
    std::set<std::pair<int, int64_t>> seen;
    for (const SetupArrangeClass::Row& r : a.Rows()) {
        if (!a.EnabledOf(r))
            continue;
        const int64_t d = a.NewOf(r) >= 1 ? a.NewOf(r) : a.OldOf(r);
        const int type = typeOf(r.kind);
        // The type is part of the key because program 1100 and algorithm 1100 are different
        // objects. A destination that several rows share gives at most one line.
        if (d < SetupArrangeClass::kFirstUser || d > SetupArrangeClass::kLast ||
            !seen.insert({type, d}).second)
            continue;
        const MemoryBlock* held = store.ImageOf(type, d);
        const StoredImage& object = a.ObjectOf(r);
        // There is nothing to warn about when the place is empty, when the arrangement has no
        // usable object for the row, or when both hold the same bytes.
        if (!held || held->isEmpty() || !object.OK() || *held == object.DATA)
            continue;
        QByteArray name;
        // For stored types without a Name() the assignment is dropped at compile time. The name
        // then stays empty, and the outer trimmed() takes away the space left after the number.
        store.Visit(type, d, [&](auto& stored) {
            if constexpr (requires { stored.Name(); })
                name = stored.Name();
        });
        name.replace('\0', "");
        const QString what = r.kind == Kind::Program    ? QStringLiteral("Program")
                             : r.kind == Kind::LayerAlg ? QStringLiteral("Algorithm")
                                                        : QStringLiteral("Effect chain");
        lines << QStringLiteral("%1 %2 %3").arg(what, four(d), QString::fromLatin1(name.trimmed())).trimmed();
    }
    return lines;
}

// The 0 for other types means "no read": ReloadObjects passes over such objects without asking for
// them.
int ReadOperation(int type) {
    switch (type) {
    case 138:
        return codeOf(TransferOperation::ReadProgram);
    case 156:
        return codeOf(TransferOperation::ReadChain);
    case 149:
        return codeOf(TransferOperation::ReadAlgorithm);
    case 155:
        return codeOf(TransferOperation::ReadMulti);
    default:
        return 0;
    }
}

bool NotConnected(QWidget* panel) {
    if (ModelOutbound::current().instrumentConnected())
        return false;
    Platform::TellUser(panel ? panel->window() : nullptr,
                       QObject::tr("The instrument is not connected: the objects were not asked for again, the "
                                   "list shows them as the editor holds them."));
    return true;
}

// Works in two passes: it first collects what to read from the rows, then reads. The reads run the
// event loop, in which the window and its arrangement may go away, so the second pass uses only
// its own list and not the arrangement.
bool ReloadObjects(const SetupArrangeClass& a, QWidget* panel) {
    // An object several rows name is read once.
    std::set<std::pair<int, int64_t>> met;
    std::vector<std::pair<int, int64_t>> wanted;
    for (const SetupArrangeClass::Row& r : a.Rows()) {
        // The key takes the current number, not the new one, since the source object is to be read
        // again whatever destination was chosen for it.
        const std::pair<int, int64_t> key{SetupArrangeClass::Det_Type(r.label), a.OldOf(r)};
        if (r.origin == QLatin1String("ROM") || key.second < 1 || !met.insert(key).second)
            continue;
        wanted.push_back(key);
    }
    QPointer<QWidget> self(panel);
    for (const auto& [type, id] : wanted) {
        if (const int operation = ReadOperation(type))
            ModelOutbound::current().readObject(operation, -1, 0, 0, id);
        // Checked after every read, because closing the panel during one must end the whole
        // series.
        if (!self)
            return false;
    }
    // The main window's zone strip shows the edit multi again, read or not.
    if (!wanted.empty() && Program_Banks_Module::NQ1SET)
        Off_Line_Module::SetV_SetupSum(*Program_Banks_Module::NQ1SET);
    return true;
}

// Returns false only when the user declines; with nothing to replace no question appears.
bool AskBeforeReplacing(const SetupArrangeClass& a, const NQ1Class& store) {
    const QStringList lines = Replacements(a, store);
    if (lines.isEmpty())
        return true;
    const bool one = lines.size() == 1;
    return Platform::AskUser(Platform::NoWindow,
                             (one ? QStringLiteral("Sending replaces this stored object:\n")
                                  : QStringLiteral("Sending replaces these stored objects:\n")) +
                                 lines.join(QLatin1Char('\n')) +
                                 (one ? QStringLiteral("\nReplace it?") : QStringLiteral("\nReplace them?")));
}

// Cancelling the dialog gives nothing without a message, as the user did that knowingly; an
// unreadable or empty file is reported.
std::optional<QByteArray> ReadArrangementFile(int kind, bool ask, const QString& path) {
    QByteArray text;
    if (ask || path.isEmpty()) {
        // The second argument selects the direction: 1 opens here, 2 saves in SaveArrangementFile.
        if (!QRT_FileM_Module::SetFileDial(kind, 1, QString()))
            return std::nullopt;
        text = QRT_FileM_Module::FILEMANData;
    } else if (!QRT_FileM_Module::ReadWholeFile(path, text)) {
        Platform::TellUser(Platform::NoWindow, QStringLiteral("The file could not be read: nothing was loaded."));
        return std::nullopt;
    }
    if (text.isEmpty()) {
        Platform::TellUser(Platform::NoWindow, QStringLiteral("The file is empty: nothing was loaded."));
        return std::nullopt;
    }
    return text;
}

bool SaveArrangementFile(int kind, const QByteArray& text, bool ask, const QString& name) {
    if (text.isEmpty())
        return false;
    // Must come before the dialog, which is handed no text and finds it here.
    QRT_FileM_Module::FILEMANData = text;
    if (ask || name.isEmpty())
        return QRT_FileM_Module::SetFileDial(kind, 2, name);
    return Platform::WriteFileAtomically(name, text);
}

// The NULs go first because trimmed() strips white space only: in a name such as "Bass " followed
// by NUL padding, the space becomes the last character only once the padding is gone.
QByteArray ShownName(QByteArray name) {
    name.replace('\0', "");
    return name.trimmed();
}

// The entry is addressed by kind, zone and layer, which come from the row at the item's position.
// An item that is not a top-level one of this list gives -1 and is ignored, as is a position
// beyond the rows.
void TakeCheck(QTreeWidget* list, SetupArrangeClass& arrangement, QTreeWidgetItem* item) {
    const int row = list->indexOfTopLevelItem(item);
    if (row < 0 || size_t(row) >= arrangement.Rows().size())
        return;
    const auto& r = arrangement.Rows()[size_t(row)];
    arrangement.ObjEnable(r.kind, r.zone, r.layer, item->checkState(0) == Qt::Checked);
}

} // namespace DependencyList
