#include "librarian/SetProgCont.h"

#include "app/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "files/QRT_FileM_Module.h"
#include "librarian/ArrangementDialogs.h"
#include "librarian/DependencyList.h"
#include "librarian/WriteSTP.h"
#include "model/EditObjects.h"
#include "model/ModelOutbound.h"
#include "model/MultiClass.h"
#include "platform/Folders.h"
#include "platform/UserPrompt.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

#include <memory>

namespace {

using Kind = SetupArrangeClass::Kind;

constexpr int kMultiFileKind = 14;
constexpr int kSequential = ObjSelect::kSequential;
constexpr int kAssignUnused = ObjSelect::kAssignUnused;

const NQ1Class* store() {
    return EditObjects::Read().store();
}

using DependencyList::ShownName;

QString four(int64_t n) {
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

std::optional<SetProgCont::Written> writeDialog(int64_t proposed, const QByteArray& name) {
    auto* dialog = new WriteSTP(QApplication::activeWindow());
    dialog->Prepare(988, name);
    const auto chosen = DependencyList::RunWriteDialog(dialog, proposed);
    if (!chosen)
        return std::nullopt;
    return SetProgCont::Written{chosen->id, chosen->name};
}

} // namespace

SetProgCont::SetProgCont(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SetPrgC"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("SetCaption"));
    m_caption->setGeometry(0, 0, kWidth, 20);
    m_caption->setStyleSheet(QStringLiteral("color: rgb(230,230,230); background: transparent;"));
    QFont f = m_caption->font();
    f.setPointSize(12);
    f.setBold(true);
    m_caption->setFont(f);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("DepList"));
    m_list->setGeometry(0, 24, kWidth, kHeight - 24);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setHeaderLabels({QStringLiteral("Send "), QStringLiteral("Kind"), QStringLiteral("Curr ID"),
                             QStringLiteral("New ID"), QStringLiteral("Object"), QStringLiteral("Data - Reload")});
    const int widths[] = {50, 90, 80, 80, 440, 120};
    for (int c = 0; c < 6; ++c)
        m_list->header()->resizeSection(c, widths[c]);
    m_list->setStyleSheet(QStringLiteral("QTreeWidget { background: rgb(20,22,24); color: rgb(221,221,221); "
                                         "alternate-background-color: rgb(28,31,34); }"
                                         "QHeaderView::section { background: rgb(35,35,35); color: rgb(221,221,221); }"));
    m_list->setAlternatingRowColors(true);
    m_list->hide();
    connect(m_list, &QTreeWidget::itemChanged, this, &SetProgCont::itemChanged);
    connect(m_list, &QTreeWidget::itemClicked, this, &SetProgCont::itemClicked);
}

SetProgCont::~SetProgCont() = default;

bool SetProgCont::Listed() const {
    return SA && SA->ObjSet.OK() && !m_list->isHidden();
}

void SetProgCont::resizeEvent(QResizeEvent*) {
    m_list->setGeometry(0, 24, width(), std::max(0, height() - 24));
}

void SetProgCont::show(std::unique_ptr<SetupArrangeClass> arrangement, bool fromFile) {
    // Only the first 16 zones are listed and sent: the user hears of the rest.
    if (const int zones = arrangement->ObjSet.FUN_Zone_Count(); zones > SetupArrangeClass::kZones)
        Platform::TellUser(QStringLiteral("The multi names %1 zones: only the first 16 are listed and sent.").arg(zones));
    SA = std::move(arrangement);
    ImpType = fromFile;
    Refill();
    m_list->show();
    emit listedChanged(true);
}

void SetProgCont::Refill() {
    m_filling = true;
    m_list->clear();
    if (SA) {
        // The multi's name follows a rename by the write dialog.
        const QByteArray name = ShownName(SA->ObjSet.Name());
        const int64_t n = SA->SetID;
        const QString origin =
            n >= 1 && n < 4096 ? QStringLiteral("ROM") : n >= 4096 ? QStringLiteral("USER") : QString();
        m_caption->setText(QString::fromLatin1(name) +
                           (origin.isEmpty() ? QString() : QStringLiteral("     ( %1 ID# %2 )").arg(origin).arg(n)));
        for (const SetupArrangeClass::Row& r : SA->Rows()) {
            auto* item = new QTreeWidgetItem(m_list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, SA->EnabledOf(r) ? Qt::Checked : Qt::Unchecked);
            item->setText(1, r.label);
            item->setText(2, four(SA->OldOf(r)));
            item->setText(3, SA->NewOf(r) >= 1 ? four(SA->NewOf(r)) : QString());
            item->setText(4, r.name);
            item->setText(5, r.origin);
            if (r.kind == Kind::Program) {
                QFont bold = item->font(4);
                bold.setBold(true);
                item->setFont(4, bold);
            }
            if (r.origin == QLatin1String("!"))
                item->setForeground(5, QColor(255, 90, 90));
        }
    }
    m_filling = false;
}

void SetProgCont::itemChanged(QTreeWidgetItem* item, int column) {
    if (m_filling || column != 0 || !SA)
        return;
    DependencyList::TakeCheck(m_list, *SA, item);
}

void SetProgCont::itemClicked(QTreeWidgetItem* item, int column) {
    if (column == 3)
        ChooseDestination(m_list->indexOfTopLevelItem(item));
}

void SetProgCont::ChooseDestination(int row) {
    if (!SA || row < 0 || size_t(row) >= SA->Rows().size() || !store())
        return;
    const SetupArrangeClass::Row r = SA->Rows()[size_t(row)];
    const int64_t shown = SA->NewOf(r) >= 1 ? SA->NewOf(r) : SA->OldOf(r);
    QString caption = r.name;
    if (caption.startsWith(QLatin1String("      - ")))
        caption.remove(0, 8);
    const int64_t choice =
        AskDestination ? AskDestination(caption, shown)
                       : ObjSelect::ShowMe(*SA, *store(), QString::fromLatin1(SetupArrangeClass::TagOf(r.kind)), shown,
                                           caption);
    if (choice < 1)
        return;
    const Kind space = r.kind == Kind::Program ? Kind::Program : r.kind == Kind::LayerAlg ? Kind::LayerAlg : Kind::Insert;
    if (choice == kAssignUnused)
        SA->AssignUnused(*store(), space);
    else if (choice > kSequential)
        SA->MakeItSequential(*store(), r.kind, r.zone, r.layer, choice - kSequential);
    else
        SA->DestObj(*store(), r.kind, r.zone, r.layer, choice);
    Refill();
}

void SetProgCont::OptionsMenu(int x, int y) {
    if (!SA)
        return;
    // The menu's loop may close the window, and the menu with it: not on the stack.
    const QPointer<SetProgCont> self(this);
    const QPointer<QMenu> menu = new QMenu(this);
    QAction* clear = menu->addAction(QStringLiteral("Clear All New Destination IDs"));
    QAction* assign = menu->addAction(QStringLiteral("Assign IDs to Empty Locations"));
    menu->addSeparator();
    QAction* all = menu->addAction(QStringLiteral("Select All"));
    QAction* none = menu->addAction(QStringLiteral("Deselect All"));
    QAction* chosen = menu->exec(QPoint(x, y));
    if (!self || !menu)
        return;
    const std::unique_ptr<QMenu> done(menu.data());
    if (chosen == clear)
        SA->ClearAllnewdest();
    else if (chosen == assign && store()) {
        SA->AssignUnused(*store(), Kind::Program);
        SA->AssignUnused(*store(), Kind::Insert);
        SA->AssignUnused(*store(), Kind::LayerAlg);
    } else if (chosen == all || chosen == none)
        SA->EditSelectAll(chosen == all);
    Refill();
}

bool SetProgCont::Internal_Load_Set_Arr(bool ask) {
    if (ask && mSetID > 0) {
        // Returns when the transfer window has closed, whether or not the multi came.
        QPointer<SetProgCont> self(this);
        ModelOutbound::current().readObject(DependencyList::ReadOperation(ObjMultiClass::kObjectType), -1, 0,
                                            0, mSetID);
        if (!self)
            return false;
    }
    const NQ1Class* s = store();
    const ObjMultiClass* stored = s && mSetID > 0 ? NQ1Class::At(s->Multi, mSetID) : nullptr;
    if (!stored || !stored->OK()) {
        Platform::TellUser(QStringLiteral("Multi %1 holds nothing in the working copies: there is no arrangement "
                                          "to show.")
                               .arg(mSetID));
        return false;
    }
    auto a = std::make_unique<SetupArrangeClass>();
    a->SetID = mSetID;
    a->Reset();
    a->ObjSet.CopyFrom(stored->DATA);
    a->CollectSetup(*s);
    show(std::move(a), false);
    return true;
}

bool SetProgCont::Load_Current_Multi() {
    const NQ1Class* s = store();
    const MultiClass* edit = EditObjects::Read().multi();
    if (!s || !edit || edit->Number_Of_Zones() < 1) {
        // Nothing received from the instrument: the stored copy of its number stands for it.
        mSetID = Declaration_Module::CUR_SetNo;
        return Internal_Load_Set_Arr(false);
    }
    auto a = std::make_unique<SetupArrangeClass>();
    mSetID = Declaration_Module::CUR_SetNo;
    a->SetID = mSetID;
    a->Reset();
    a->ObjSet.CopyFrom(edit->DATA);
    // A received multi keeps its name beside its image, not in it.
    if (!edit->getName().isEmpty())
        a->ObjSet.ReName(edit->getName());
    a->CollectSetup(*s);
    show(std::move(a), false);
    return true;
}

bool SetProgCont::Load_Setup_Arrangement(bool ask, const QString& path) {
    const std::optional<QByteArray> read = DependencyList::ReadArrangementFile(kMultiFileKind, ask, path);
    if (!read)
        return false;
    const QByteArray& text = *read;
    auto a = std::make_unique<SetupArrangeClass>();
    if (const QString why = a->ImportSetup(text); !why.isEmpty()) {
        Platform::TellUser(why);
        return false;
    }
    m_loaded = text;
    show(std::move(a), true);
    return true;
}

bool SetProgCont::Save_Setup_Arrangement(bool ask, const QString& name) {
    if (!SA || !SA->ObjSet.OK())
        return false;
    const QByteArray text = SA->RenderSTP(mSetID);
    Refill();
    return DependencyList::SaveArrangementFile(kMultiFileKind, text, ask, name);
}

void SetProgCont::ReloadAll() {
    if (ImpType)
        return;
    QPointer<SetProgCont> self(this);
    if (!Internal_Load_Set_Arr(true) || !self)
        return;
    if (DependencyList::ReloadObjects(*SA, this))
        Internal_Load_Set_Arr(false);
}

void SetProgCont::Send() {
    if (!SA || !SA->ObjSet.OK())
        return;
    SA->WriteON = false;
    const auto ask = AskWrite ? AskWrite : writeDialog;
    const auto chosen = ask(SA->SetNo >= 1 ? SA->SetNo : SA->SetID, ShownName(SA->ObjSet.Name()));
    if (!chosen)
        return;
    const NQ1Class* s = store();
    const ObjMultiClass* held = s ? NQ1Class::At(s->Multi, chosen->id) : nullptr;
    if (held && held->OK() && chosen->id != SA->SetID &&
        !Platform::AskUser(QStringLiteral("Multi %1 \"%2\" is stored there. Replace it?")
                               .arg(chosen->id)
                               .arg(QString::fromLatin1(held->Name()).trimmed())))
        return;
    // Objects going to numbers that hold other stored objects are replaced only after asking.
    if (s && !DependencyList::AskBeforeReplacing(*SA, *s))
        return;
    if (!SA->RenameSet(chosen->name)) {
        Platform::TellUser(QStringLiteral("The name may hold printable ASCII characters only: nothing was sent."));
        return;
    }
    SA->SetNo = chosen->id;
    SA->WriteON = true;
    QPointer<SetProgCont> self(this);
    SA->SendSetupArr(false);
    // The send's progress window runs the event loop: the window may have gone.
    if (self)
        Refill();
}

void SetProgCont::ButtFunction(int k) {
    switch (k) {
    case 0:
        Internal_Load_Set_Arr(true);
        break;
    case 1:
        Load_Setup_Arrangement(true, QString());
        break;
    case 2:
        if (SA && SA->ObjSet.OK())
            Save_Setup_Arrangement(true, QString::fromLatin1(ShownName(SA->ObjSet.Name())));
        break;
    case 3:
        Send();
        break;
    default:
        break;
    }
}
