/*
 * Holds one multi arrangement, shows it as a caption and a list, and carries out importing,
 * loading, saving and sending it. Import and load each build a new arrangement aside and pass it
 * to show, which replaces SA and refills the list; a failed attempt leaves the earlier one in
 * place. ImpType then decides what a row allows: new numbers for a file's objects, rereading for
 * the instrument's. Dialogs and transfers can run the event loop and destroy this panel, so
 * several methods check a QPointer to themselves before going on.
 */
#include "librarian/SetProgCont.h"

#include "state/Declaration_Module.h"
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
#include <QLabel>
#include <QPointer>
#include <QTreeWidget>

#include <memory>

namespace {

using Kind = SetupArrangeClass::Kind;

constexpr int kMultiFileKind = 14;

// The working copies of stored objects, or null when there are none; callers check it each time
// instead of keeping it across a transfer.
const NQ1Class* store() {
    return EditObjects::Read().store();
}

using DependencyList::ShownName;

// Gives nothing when the dialog ends without a choice, which Send takes as a cancel.
std::optional<SetProgCont::Written> writeDialog(int64_t proposed, const QByteArray& name) {
    auto* dialog = new WriteSTP(Platform::PromptWindow(Platform::NoWindow));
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
    // The display names the multi shown; the dependency list stands right of it.
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("LCD"));
    m_caption->setGeometry(63, 0, 220, 20);
    m_caption->setStyleSheet(QStringLiteral("color: #FFFFFF; background: transparent;"));
    QFont f = m_caption->font();
    f.setPointSize(13);
    f.setBold(true);
    m_caption->setFont(f);

    m_list = DependencyList::Make(this, QRect(353, 1, 538, 329));
    connect(m_list, &QTreeWidget::itemChanged, this, &SetProgCont::itemChanged);
    // An item that isn't at top level has index -1, which CellClicked rejects.
    connect(m_list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int column) {
        CellClicked(m_list->indexOfTopLevelItem(item), column);
    });
}

SetProgCont::~SetProgCont() = default;

// isHidden tells whether the list itself was hidden, so a list inside a window not yet shown still
// counts as listed.
bool SetProgCont::Listed() const {
    return SA && SA->ObjSet.OK() && !m_list->isHidden();
}

void SetProgCont::resizeEvent(QResizeEvent*) {
    // Only the height follows the panel, keeping 5 pixels free below: at a height of 351 the list,
    // starting at 1, gets 345. The lower bound of 0 covers a panel shorter than that margin.
    m_list->setGeometry(m_list->x(), m_list->y(), m_list->width(), std::max(0, height() - m_list->y() - 5));
}

// Takes ownership of a finished arrangement and makes it the listed one. It hides QWidget::show
// inside this class, so a plain show call with no arguments won't compile here.
void SetProgCont::show(std::unique_ptr<SetupArrangeClass> arrangement, bool fromFile) {
    // Only the first 16 zones are listed and sent: the user hears of the rest.
    if (const int zones = arrangement->ObjSet.FUN_Zone_Count(); zones > SetupArrangeClass::kZones)
        Platform::TellUser(this, QStringLiteral("The multi names %1 zones: only the first 16 are listed and sent.").arg(zones));
    SA = std::move(arrangement);
    ImpType = fromFile;
    Refill();
    m_list->show();
    emit listedChanged(true);
}

void SetProgCont::Refill() {
    // Filling the list can emit itemChanged for each check box set. The flag keeps itemChanged
    // from writing those back into the arrangement as if the user had clicked.
    m_filling = true;
    if (SA) {
        // The multi's name follows a rename by the write dialog.
        m_caption->setText(QString::fromLatin1(ShownName(SA->ObjSet.Name())));
        DependencyList::Fill(m_list, *SA);
    } else {
        m_list->clear();
    }
    m_filling = false;
}

// Only column 0 holds the check box; a change there by the user is carried over to the
// arrangement's row.
void SetProgCont::itemChanged(QTreeWidgetItem* item, int column) {
    if (m_filling || column != 0 || !SA)
        return;
    DependencyList::TakeCheck(m_list, *SA, item);
}

// A row is an index into both the list and SA->Rows(), so the two must stay in the same order. The
// bounds check covers a click on a list that no longer matches.
void SetProgCont::CellClicked(int row, int column) {
    if (!SA || row < 0 || size_t(row) >= SA->Rows().size())
        return;
    if (column == 3) {
        ChooseDestination(row);
    } else if (column == 5 && !ImpType) {
        // The row's object read again from the instrument, then the list from the store.
        const SetupArrangeClass::Row r = SA->Rows()[size_t(row)];
        const int operation = DependencyList::ReadOperation(SetupArrangeClass::Det_Type(r.label));
        const int64_t id = SA->OldOf(r);
        // Rows whose kind has no read operation, or that carry no number, can't be requested from
        // the instrument.
        if (operation == 0 || id < 1)
            return;
        QPointer<SetProgCont> self(this);
        ModelOutbound::current().readObject(operation, -1, 0, 0, id);
        // This builds a new arrangement from the store, so changes made to the rows before, such
        // as check marks, are not carried over.
        if (self)
            Internal_Load_Set_Arr(false);
    }
}

void SetProgCont::ChooseDestination(int row) {
    // New numbers are given to what a file brings; what the instrument holds keeps its own.
    const NQ1Class* s = store();
    if (!SA || !ImpType || !s)
        return;
    if (DependencyList::ChooseDestination(this, *SA, *s, row))
        Refill();
}

void SetProgCont::OptionsMenu(int x, int y) {
    if (!SA)
        return;
    // Without working copies every number counts as free.
    const NQ1Class* s = store();
    std::unique_ptr<NQ1Class> none = s ? nullptr : std::make_unique<NQ1Class>();
    // The menu's loop may close the window, and this panel with it.
    const QPointer<SetProgCont> self(this);
    if (DependencyList::OptionsMenu(this, *SA, s ? *s : *none, QPoint(x, y)) && self)
        Refill();
}

// With ask set, multi mSetID is first read from the instrument into the working copies; without it
// they are used as they are. A false result means that the panel is gone or no valid multi is
// stored there, and in the second case the user has been told and the list is unchanged.
bool SetProgCont::Internal_Load_Set_Arr(bool ask) {
    if (ask && mSetID > 0) {
        // Returns when the transfer window has closed, whether or not the multi came.
        QPointer<SetProgCont> self(this);
        ModelOutbound::current().readObject(DependencyList::ReadOperation(ObjMultiClass::kObjectType), -1, 0,
                                            0, mSetID);
        if (!self)
            return false;
    }
    // Fetched only after the transfer, so the arrangement is built from what the working copies
    // hold now.
    const NQ1Class* s = store();
    const ObjMultiClass* stored = s && mSetID > 0 ? NQ1Class::At(s->Multi, mSetID) : nullptr;
    if (!stored || !stored->OK()) {
        Platform::TellUser(this, QStringLiteral("Multi %1 holds nothing in the working copies: there is no arrangement "
                                          "to show.")
                               .arg(mSetID));
        return false;
    }
    auto a = std::make_unique<SetupArrangeClass>();
    a->SetID = mSetID;
    a->Reset();
    // The multi's image must be in place before CollectSetup, which gathers the objects it depends
    // on from the store.
    a->ObjSet.CopyFrom(stored->DATA);
    a->CollectSetup(*s);
    show(std::move(a), false);
    return true;
}

// Prefers the edit multi, which may differ from the stored one of the same number. It counts as
// received once it has at least one zone.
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

// Everything that can fail comes before the first change to this panel, so a refused file leaves
// both the list and LoadedText as they were. mSetID is not set from the file; the caller sets it.
bool SetProgCont::Load_Setup_Arrangement(bool ask, const QString& path) {
    const std::optional<QByteArray> read = DependencyList::ReadArrangementFile(kMultiFileKind, ask, path);
    if (!read)
        return false;
    const QByteArray& text = *read;
    auto a = std::make_unique<SetupArrangeClass>();
    if (const QString why = a->ImportSetup(text); !why.isEmpty()) {
        Platform::TellUser(this, why);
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

// Reads in two stages, because the multi has to arrive first to tell which objects it names. The
// first call lists the multi as just read, ReloadObjects then fetches the objects in that list,
// and the last call lists them again from the store. Without a connection only the stored copies
// are listed. An arrangement from a file is left alone.
void SetProgCont::ReloadAll() {
    if (ImpType)
        return;
    if (DependencyList::NotConnected(this)) {
        Internal_Load_Set_Arr(false);
        return;
    }
    QPointer<SetProgCont> self(this);
    if (!Internal_Load_Set_Arr(true) || !self)
        return;
    if (DependencyList::ReloadObjects(*SA, this))
        Internal_Load_Set_Arr(false);
}

// Asks for number and name, then for leave to replace what is stored, and only then changes the
// arrangement and sends it. Leaving at any question sends nothing.
void SetProgCont::Send() {
    if (!SA || !SA->ObjSet.OK())
        return;
    // Stays off until every question is answered, so an abandoned send doesn't leave the multi
    // marked for writing.
    SA->WriteON = false;
    // A destination set earlier wins over the multi's own number: SetNo 30 offers 30, while SetNo
    // 0 with SetID 12 offers 12.
    const Written offered{SA->SetNo >= 1 ? SA->SetNo : SA->SetID, ShownName(SA->ObjSet.Name())};
    const auto chosen = Platform::AskNumberAndName(this, QStringLiteral("Write Multi"), offered,
                                                   [&] { return writeDialog(offered.number, offered.name); });
    if (!chosen)
        return;
    const NQ1Class* s = store();
    const ObjMultiClass* held = s ? NQ1Class::At(s->Multi, chosen->number) : nullptr;
    // Keeping the multi's own number raises no question here; another number that holds a valid
    // multi does.
    if (held && held->OK() && chosen->number != SA->SetID &&
        !Platform::AskUser(this, QStringLiteral("Multi %1 \"%2\" is stored there. Replace it?")
                               .arg(chosen->number)
                               .arg(QString::fromLatin1(held->Name()).trimmed())))
        return;
    // Objects going to numbers that hold other stored objects are replaced only after asking.
    if (s && !DependencyList::AskBeforeReplacing(*SA, *s))
        return;
    // The name is tried before SetNo and WriteON are set, so a refused name leaves the destination
    // as it was.
    if (!SA->RenameSet(chosen->name)) {
        Platform::TellUser(this, QStringLiteral("The name may hold printable ASCII characters only: nothing was sent."));
        return;
    }
    SA->SetNo = chosen->number;
    SA->WriteON = true;
    QPointer<SetProgCont> self(this);
    SA->SendSetupArr(false);
    // The send's progress window runs the event loop: the window may have gone.
    if (self)
        Refill();
}

// The window's buttons pass their index straight in, so the case numbers must match the button
// order there. An unknown number does nothing.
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
