/*
 * Three modal dialogs that settle where loaded objects go. Two of them offer a few buttons and
 * answer with the pressed button's index. ObjSelect, between them, lists the numbers of one kind,
 * and there the list, the number field and the buttons all feed NewDest. The buttons end a dialog
 * through accept(), Cancel included, so callers read Value or NewDest and ignore what exec()
 * returns. ObjSelect must be filled before it is shown, because its answers are worked out from
 * row positions.
 */
#include "librarian/ArrangementDialogs.h"

#include "editors/multi/SetupArrangeClass.h"
#include "files/NQ1Class.h"
#include "librarian/DependencyList.h"
#include "platform/UserPrompt.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

#include <cmath>

namespace {

// CustomizeWindowHint drops the default title bar controls, so only the title is asked for and the
// user leaves by a button or a key.
constexpr Qt::WindowFlags kNoCloseBox = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

// Pads with zeros to at least four digits: 7 gives "0007", while 12345 keeps its five.
QString four(int64_t n) {
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

// A name as the user reads it: the NUL padding left out.
QString shown(QByteArray name) {
    // The NULs go first, so that blanks standing before the padding become trailing ones and
    // trimmed() removes them too. The argument is a copy; the caller's name stays as it was.
    name.replace('\0', "");
    return QString::fromLatin1(name.trimmed());
}

// The parent owns the label and deletes it, so the pointers kept by the dialogs are never deleted
// by hand.
QLabel* label(QWidget* parent, const QString& text, QRect at, bool bold = false) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(at);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// Buttons in a QDialog are auto-default unless told otherwise, and the focused one would then take
// over as the default. Turning that off leaves the role to the button given setDefault(true).
QPushButton* push(QWidget* parent, const QString& text, QRect at) {
    auto* b = new QPushButton(text, parent);
    b->setGeometry(at);
    b->setAutoDefault(false);
    return b;
}

// The leading number of a text, cut toward zero; 0 without one.
int64_t leadingNumber(const QString& text) {
    // Finds the longest leading run of sign, digits, one point and more digits, and converts only
    // that. "12.9 abc" is cut to "12.9" and gives 12, "-5x" gives -5, and "abc" leaves an empty
    // run, which fails to convert and gives 0.
    const QString t = text.trimmed();
    qsizetype end = 0;
    // A sign counts only in first place, so "1-2" stops at the minus and gives 1.
    while (end < t.size() &&
           (t[end].isDigit() || (end == 0 && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+')))))
        ++end;
    if (end < t.size() && t[end] == QLatin1Char('.'))
        ++end;
    while (end < t.size() && t[end].isDigit())
        ++end;
    bool ok = false;
    const double v = t.left(end).toDouble(&ok);
    // The bound keeps the cast to int64_t within range; a number of 1e12 or more counts as no
    // number and gives 0.
    return ok && std::isfinite(v) && std::abs(v) < 1e12 ? int64_t(std::trunc(v)) : 0;
}

} // namespace

// ------------------------------------------------------------------ SelectLoad

SelectLoad::SelectLoad(QWidget* parent) : QDialog(parent, kNoCloseBox) {
    setObjectName(QStringLiteral("SelectLoad"));
    setWindowTitle(QStringLiteral("Select Loading Mode"));
    setFixedSize(294, 193);
    setModal(true);
    m_statO = label(this, QStringLiteral("-"), QRect(0, 7, 294, 14));
    m_statO->setAlignment(Qt::AlignCenter);
    QFont f = m_statO->font();
    f.setPointSize(11);
    m_statO->setFont(f);
    // The index is both the answer a button gives and its place in m_pushB, so the order of the
    // entries is free but the indices must stay below 4.
    const struct {
        int index;
        const char* text;
        QRect at;
    } buttons[] = {{3, "Send to original locations", {41, 29, 209, 20}},
                   {2, "Send to unused locations", {166, -54, 209, 20}},
                   {1, "Custom", {41, 70, 209, 20}},
                   {0, "Cancel", {166, 159, 84, 20}}};
    for (const auto& b : buttons) {
        QPushButton* p = push(this, QString::fromLatin1(b.text), b.at);
        p->setObjectName(QStringLiteral("PushB%1").arg(b.index));
        QFont bf = p->font();
        bf.setPointSize(12);
        p->setFont(bf);
        m_pushB[size_t(b.index)] = p;
        // The index is copied into the lambda, because b is gone by the time the button is
        // clicked.
        connect(p, &QPushButton::clicked, this, [this, i = b.index] { PushB_Action(i); });
    }
    // Never offered: the button lies above the window and cannot be pressed.
    m_pushB[2]->setEnabled(false);
    m_pushB[2]->hide();
    m_pushB[1]->setDefault(true);
}

// Value must be set before accept() ends exec(), since the caller reads it as soon as exec()
// returns.
void SelectLoad::PushB_Action(int index) {
    Value = index;
    accept();
}

// Both keys are taken before QDialog sees them. Its own handling of Escape would reject the dialog
// without going through PushB_Action.
void SelectLoad::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        PushB_Action(0); // Cancel
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        PushB_Action(1);
        return;
    }
    QDialog::keyPressEvent(event);
}

int SelectLoad::SelectMode(int, const QString& caption) {
    // The dialog may be destroyed together with its parent window while exec() runs. The QPointer
    // then turns null and the answer is 0, the same as Cancel.
    QPointer<SelectLoad> dialog = new SelectLoad(Platform::PromptWindow(Platform::NoWindow));
    dialog->StatO()->setText(caption);
    dialog->exec();
    if (!dialog)
        return 0;
    // Read before the delete, as Value dies with the dialog.
    const int answer = dialog->Value;
    delete dialog.data();
    return answer;
}

// ------------------------------------------------------------------ ObjSelect

ObjSelect::ObjSelect(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ObjSelect"));
    setWindowTitle(QStringLiteral("Select new destination..."));
    // Unlike the two button dialogs, this one asks for a close box. Closing that way leaves
    // NewDest as the last selection set it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(390, 396);
    setModal(true);
    m_newD = label(this, QStringLiteral("-"), QRect(3, 0, 384, 16), true);
    m_curD2 = label(this, QStringLiteral("With:"), QRect(0, 14, 112, 16));
    m_eft = new QLineEdit(this);
    m_eft->setObjectName(QStringLiteral("EFT"));
    m_eft->setGeometry(290, 11, 80, 22);
    m_curD = label(this, QStringLiteral("-"), QRect(3, 28, 384, 16), true);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListB"));
    m_list->setGeometry(0, 47, 390, 257);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setHeaderLabels({QStringLiteral("ID#"), QStringLiteral("Object"), QStringLiteral("Destination")});
    m_list->header()->resizeSection(0, 50);
    m_list->header()->resizeSection(1, 180);
    m_list->header()->setSectionsMovable(false);
    m_list->header()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->header()->setStretchLastSection(true);
    // Sorting must stay off: a row's position is its number less one, and selection, typing and
    // marking all count on that.
    m_list->setSortingEnabled(false);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DependencyList::ShadeRows(m_list);
    m_seqUU = push(this, QStringLiteral("Assign IDs to Empty Locations"), QRect(183, 314, 196, 18));
    m_seqP = push(this, QStringLiteral("Select and make it sequential"), QRect(183, 341, 196, 18));
    m_canP = push(this, QStringLiteral("Cancel"), QRect(183, 368, 80, 18));
    m_selP = push(this, QStringLiteral("Select"), QRect(299, 368, 80, 18));
    m_selP->setDefault(true);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &ObjSelect::selectionChanged);
    // A double click takes its answer from the clicked row itself and so does not depend on
    // NewDest: the first row, index 0, answers 1.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { finish(m_list->indexOfTopLevelItem(item) + 1); });
    connect(m_eft, &QLineEdit::textChanged, this, &ObjSelect::typed);
    connect(m_selP, &QPushButton::clicked, this, [this] { finish(NewDest); });
    connect(m_canP, &QPushButton::clicked, this, [this] { finish(-1); });
    // The offset tells the caller that the following objects go in sequence: with row 25 selected
    // the answer is 10025.
    connect(m_seqP, &QPushButton::clicked, this, [this] { finish(NewDest + kSequential); });
    connect(m_seqUU, &QPushButton::clicked, this, [this] { finish(kAssignUnused); });
}

// The one way out for the buttons and the double click. It overwrites NewDest, so the codes for
// Cancel and for empty locations replace the selected number.
void ObjSelect::finish(int64_t answer) {
    NewDest = answer;
    accept();
}

// Keeps NewDest, the number field and the top caption in step with the list. When the selection
// becomes empty nothing changes, and the last number stays the answer.
void ObjSelect::selectionChanged() {
    const QList<QTreeWidgetItem*> chosen = m_list->selectedItems();
    if (chosen.isEmpty())
        return;
    QTreeWidgetItem* item = chosen.first();
    NewDest = m_list->indexOfTopLevelItem(item) + 1;
    // While typed() drives the selection the field is left alone; otherwise "0012" would turn into
    // "12" under the user's hands.
    if (!m_gonX) {
        // Without the blocker, setText() would emit textChanged and typed() would select the row a
        // second time.
        const QSignalBlocker quiet(m_eft);
        m_eft->setText(QString::number(NewDest));
    }
    m_newD->setText(item->text(0) + QStringLiteral("    ") + item->text(1));
}

// Follows the field at each keystroke: typing "25" selects number 2 and then number 25. Text
// without a number in the list's range leaves the selection and NewDest as they were.
void ObjSelect::typed(const QString& text) {
    const int64_t n = leadingNumber(text);
    if (n < 1 || n > m_list->topLevelItemCount())
        return;
    // Set only around the calls that move the selection, as selectionChanged() runs inside
    // setCurrentItem().
    m_gonX = true;
    QTreeWidgetItem* item = m_list->topLevelItem(int(n - 1));
    m_list->setCurrentItem(item);
    m_list->scrollToItem(item);
    m_gonX = false;
}

// Builds a row for each number first, then writes the arrangement's destinations into those rows,
// and hands them to the list last. It appends, so it is meant for a chooser whose list is still
// empty.
void ObjSelect::Fill(const SetupArrangeClass& a, const NQ1Class& store, const QString& kind, int64_t current,
                     const QString& name) {
    using Kind = SetupArrangeClass::Kind;
    SetupArrangeClass::Kind k = Kind::Program;
    SetupArrangeClass::KindOf(kind, k);
    const bool programs = k == Kind::Program;
    const bool algorithms = k == Kind::LayerAlg;
    const int last = NQ1Class::kLastNumber;
    QList<QTreeWidgetItem*> rows;
    rows.reserve(last);
    // Numbers with nothing stored get a row as well, with a blank name. Skipping them would break
    // the rule that number n sits at index n - 1.
    for (int id = 1; id <= last; ++id) {
        auto* item = new QTreeWidgetItem();
        item->setText(0, four(id));
        if (programs) {
            if (const ObjProgramClass* p = NQ1Class::Filled(store.Program, id))
                item->setText(1, shown(p->Name()));
        } else if (algorithms) {
            if (NQ1Class::Filled(store.Alg, id))
                item->setText(1, QStringLiteral("Alg %1").arg(id));
        } else if (const ObjFXChainClass* c = NQ1Class::Filled(store.FXXChain, id)) {
            item->setText(1, shown(c->Name()));
        }
        rows << item;
    }
    // Where the arrangement's objects go, named as the store holds their origin.
    const auto mark = [&](int64_t newId, int64_t oldId, auto nameOf) {
        // A new number below 1 means the object has not been redirected, so it counts at its old
        // one. Old 12 with new 0 marks row index 11; old 12 with new 40 marks index 39 with the
        // name of object 12. If two objects head for the same number, the one marked later shows.
        const int64_t at = newId >= 1 ? newId : oldId;
        if (at < 1 || at > last || oldId < 1 || oldId > last)
            return;
        QTreeWidgetItem* row = rows[int(at - 1)];
        row->setText(2, nameOf(oldId));
        QFont italic = row->font(2);
        italic.setItalic(true);
        row->setFont(2, italic);
    };
    // A number whose program is absent or not OK gives an empty text, so its destination cell
    // stays blank.
    const auto programName = [&](int64_t id) {
        const ObjProgramClass* p = NQ1Class::At(store.Program, id);
        return p && p->OK() ? shown(p->Name()) : QString();
    };
    const auto chainName = [&](int64_t id) {
        const ObjFXChainClass* c = NQ1Class::At(store.FXXChain, id);
        return c && c->OK() ? shown(c->Name()) : QString();
    };
    if (programs) {
        for (int z = 0; z < SetupArrangeClass::kZones; ++z)
            mark(a.nIDP_PN[size_t(z)], a.IDP_PN[size_t(z)], programName);
    } else if (!algorithms) {
        // Effect chains are referred to from four places: each zone's insert and two aux slots,
        // and the insert of each layer in the zone. Algorithms fall through both branches and get
        // no destinations.
        for (int z = 0; z < SetupArrangeClass::kZones; ++z) {
            mark(a.nIDP_Ins[size_t(z)], a.IDP_Ins[size_t(z)], chainName);
            mark(a.nIDP_Aux1[size_t(z)], a.IDP_Aux1[size_t(z)], chainName);
            mark(a.nIDP_Aux2[size_t(z)], a.IDP_Aux2[size_t(z)], chainName);
            for (int l = 0; l < SetupArrangeClass::kLayers; ++l)
                mark(a.nIDL_Ins[size_t(z)][size_t(l)], a.IDL_Ins[size_t(z)][size_t(l)], chainName);
        }
    }
    // The list takes ownership of the rows here. Until now they belong to no widget, so marking
    // them sets off no signals.
    m_list->addTopLevelItems(rows);
    m_curD->setText(four(current) + QStringLiteral("    ") + name);
    if (current >= 1 && current <= last) {
        QTreeWidgetItem* item = m_list->topLevelItem(int(current - 1));
        // On a fresh chooser this runs selectionChanged(), which sets NewDest to current. Pressing
        // "Select" straight away therefore answers the number the object already had.
        m_list->setCurrentItem(item);
        m_list->scrollToItem(item, QAbstractItemView::PositionAtCenter);
    }
    // Matters when current has no row: the field still shows it, typed() ignores it, and NewDest
    // stays 0 in a fresh chooser.
    m_eft->setText(QString::number(current));
}

void ObjSelect::keyPressEvent(QKeyEvent* event) {
    // Going through the button makes the answer -1. Left to QDialog, Escape would close the
    // chooser with the selected number still in NewDest.
    if (event->key() == Qt::Key_Escape) {
        m_canP->click(); // Cancel: the object stays where it is headed
        return;
    }
    QDialog::keyPressEvent(event);
}

int64_t ObjSelect::ShowMe(const SetupArrangeClass& arrangement, const NQ1Class& store, const QString& kind,
                          int64_t current, const QString& name) {
    // If the dialog is destroyed while it is shown, the answer is -1, which callers already have
    // to treat as Cancel.
    QPointer<ObjSelect> dialog = new ObjSelect(Platform::PromptWindow(Platform::NoWindow));
    dialog->Fill(arrangement, store, kind, current, name);
    dialog->exec();
    if (!dialog)
        return -1;
    // Every way out answers NewDest; the close box that of the selected row, as "Select" does.
    const int64_t answer = dialog->NewDest;
    delete dialog.data();
    return answer;
}

// ------------------------------------------------------------------ SelectLoadALL

int SelectLoadALL::TypeOfRow(int row) {
    // Gives the object type that Lister is asked for. A row outside kRows gives 0.
    switch (row) {
    case 0:
        return 155;
    case 1:
        return 138;
    case 2:
        return 156;
    case 9:
        return 149;
    default:
        return 0;
    }
}

// Turns a row index into a place in the label and button arrays. The two differ because the rows
// are not consecutive: row 9 sits at place 3, and row 5 gives -1.
int SelectLoadALL::slot(int row) {
    for (size_t i = 0; i < kRows.size(); ++i)
        if (kRows[i] == row)
            return int(i);
    return -1;
}

SelectLoadALL::SelectLoadALL(QWidget* parent) : QDialog(parent, kNoCloseBox) {
    setObjectName(QStringLiteral("SelectLoadALL"));
    setWindowTitle(QStringLiteral("Select Load Mode"));
    setFixedSize(439, 181);
    setModal(true);
    m_statO = label(this, QStringLiteral("-"), QRect(0, 0, 439, 14));
    m_statO->setAlignment(Qt::AlignCenter);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(11);
    m_statO->setFont(arial);
    m_statO->setStyleSheet(QStringLiteral("color: #000040;"));
    const char* names[4] = {"Multi", "Programs", "FX Chains", "Algs"};
    // The names run parallel to kRows, so a new row needs an entry in both and room in the arrays.
    // Rows are 20 pixels apart: place 3, the algorithms, starts at 80.
    for (size_t i = 0; i < kRows.size(); ++i) {
        const int top = 20 + 20 * int(i);
        m_stat[i] = label(this, QString::fromLatin1(names[i]), QRect(14, top, 100, 18));
        m_nObj[i] = label(this, QStringLiteral("-"), QRect(141, top, 58, 18));
        m_nObj[i]->setAlignment(Qt::AlignCenter);
        m_nObj[i]->setObjectName(QStringLiteral("NObj%1").arg(kRows[i]));
        m_bevB[i] = push(this, QStringLiteral("i"), QRect(206, top, 17, 18));
        QFont small(QStringLiteral("Arial"));
        small.setPointSize(10);
        m_bevB[i]->setFont(small);
        connect(m_bevB[i], &QPushButton::clicked, this, [this, row = kRows[i]] { BevB_Action(row); });
    }
    m_popM = new QComboBox(this);
    m_popM->setObjectName(QStringLiteral("PopM"));
    m_popM->setGeometry(226, 18, 201, 20);
    // Stays hidden until an "i" button finds something to list.
    m_popM->hide();
    const struct {
        int index;
        const char* text;
        QRect at;
    } buttons[] = {{3, "Send to original locations", {14, 137, 200, 24}},
                   {1, "Custom", {228, 137, 88, 24}},
                   {0, "Cancel", {328, 137, 88, 24}}};
    // No button has index 2 here, so that entry of m_pushB stays null, and PushB(2) returns null.
    for (const auto& b : buttons) {
        QPushButton* p = push(this, QString::fromLatin1(b.text), b.at);
        p->setObjectName(QStringLiteral("PushB%1").arg(b.index));
        m_pushB[size_t(b.index)] = p;
        connect(p, &QPushButton::clicked, this, [this, i = b.index] { PushB_Action(i); });
    }
    m_pushB[1]->setDefault(true);
}

// Like the two lookups below it, gives null for a row that is not in kRows, so callers can pass an
// index without testing it first.
QLabel* SelectLoadALL::NObj(int row) const {
    const int s = slot(row);
    return s < 0 ? nullptr : m_nObj[size_t(s)];
}

QLabel* SelectLoadALL::Stat(int row) const {
    const int s = slot(row);
    return s < 0 ? nullptr : m_stat[size_t(s)];
}

QPushButton* SelectLoadALL::BevB(int row) const {
    const int s = slot(row);
    return s < 0 ? nullptr : m_bevB[size_t(s)];
}

void SelectLoadALL::PushB_Action(int index) {
    Value = index;
    accept();
}

void SelectLoadALL::BevB_Action(int row) {
    QPushButton* button = BevB(row);
    if (!button)
        return;
    // Hidden and emptied before the new names are fetched, so a row with no objects, or a dialog
    // without a Lister, does not leave the list of another row on show.
    m_popM->hide();
    m_popM->clear();
    if (Lister)
        m_popM->addItems(Lister(TypeOfRow(row)));
    if (m_popM->count() == 0)
        return;
    // Only the height changes: the list moves level with the pressed button and covers the space
    // to its right.
    m_popM->move(m_popM->x(), button->y());
    m_popM->setCurrentIndex(0);
    m_popM->show();
}

void SelectLoadALL::keyPressEvent(QKeyEvent* event) {
    // Value outlives a showing, as the same dialog can be run again. Escape has to write 0, or an
    // earlier answer would be returned.
    if (event->key() == Qt::Key_Escape) {
        PushB_Action(0); // Cancel
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        PushB_Action(1);
        return;
    }
    QDialog::keyPressEvent(event);
}

// Not static, unlike the one in SelectLoad: the caller creates the dialog, can fill in the counts
// and Lister first, and still owns it afterwards.
int SelectLoadALL::SelectMode(int, const QString& caption) {
    m_statO->setText(caption);
    exec();
    return Value;
}
