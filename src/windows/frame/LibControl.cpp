/*
 * Shows two lists of one kind of stored object side by side, a bank loaded from file on the left
 * and the working bank on the right, and writes a selected object from left to right. ShowIn finds
 * or creates the pane in its host, then InitializeLib fixes the kind and opens both views before
 * ResizeMe fits the grids. The grids fetch captions through callbacks and report selections into
 * Cur_obj_Lb and Cur_obj_Bn, which the buttons act on. Send_Obj does the write: it checks source,
 * destination and connection, asks before replacing, and reports success only after the queue has
 * run successfully. Change notifications refresh the right side.
 */
#include "windows/frame/LibControl.h"
#include "windows/frame/LibHost.h"

#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "librarian/CommandModule.h"
#include "librarian/ObjectSelect_Module.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/WriteStore.h"
#include "platform/CommandNames.h"
#include "platform/Graphics.h"
#include "platform/UserPrompt.h"
#include "state/Declaration_Module.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/values/Button_Class.h"
#include "windows/frame/EditorWindow.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <type_traits>

namespace {

// Ties an object type to the file kind used for loading and saving its bank; name goes into the
// grid headings and the bank label.
struct KindRow {
    int type;
    int fileKind;
    const char* name; // used exactly: some carry a blank at one end
};

// The kinds the choosers browse, with their bank file kinds.
constexpr KindRow kKinds[] = {
    {133, 17, "Key Maps"},        {103, 18, "Intonation Table "}, {156, 3, "FX Chains"},
    {163, 19, "Shifts Patterns"}, {168, 195, "Arp Presets"},      {174, 197, "CCS Presets"},
    {164, 20, "Velocity Patterns"}, {112, 21, " Songs and Riffs"},
};

const KindRow* kindOf(int type) {
    for (const KindRow& k : kKinds)
        if (k.type == type)
            return &k;
    return nullptr;
}

// The kinds whose cells have texts: the browsed kinds and samples.
bool captioned(int type) {
    return kindOf(type) != nullptr || type == 158;
}

QLabel* label(QWidget* parent, QRect at, const QString& text, const char* colour) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(at);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: #%1; background: transparent;").arg(QLatin1String(colour)));
    return l;
}

Button_Class* button(QWidget* parent, QRect at, const QString& caption) {
    auto* b = new Button_Class(parent);
    b->setGeometry(at);
    b->TextColor = 0xFFFFFFFF;
    b->FontSize = 10;
    b->RC = b->GC = b->BC = 96;
    b->Style = 0;
    b->SetCaption(caption);
    return b;
}

VtxGridControl* grid(QWidget* parent, QRect at) {
    auto* g = new VtxGridControl(parent);
    g->setGeometry(at);
    g->Rows = 2560;
    g->RowHeight = 20;
    g->Cols = 2;
    g->HeadHeight = 24;
    g->TextSize = 12;
    g->DisplayType = 2;
    g->ModeX = 0;
    g->DragON = false;
    g->MultiSelect = false;
    g->ColorBack = 0xFF220000;
    g->ColorSel = 0xFF00002D;
    g->ColorFore = 0xFF80FFFF;
    g->ColorGrid = 0xFF4F4F4F;
    g->ColorFixBack = 0xFF3A2927;
    g->ColorFixFore = 0xFFDBCF40;
    g->ColorHead = 0xFFBEDAE0;
    g->ColorHeadFore = 0xFFE2E2E2;
    g->ColorForeCatM = 0xFFDBB5B5;
    g->ColorForeCatS = 0xFFD2D2D2;
    g->ColorForeSel = 0xFF000000;
    g->BackCokor = 0xFF000000;
    g->Initialize(40, 165, 44, 2, 0xFF141618);
    g->SetCustomColors(8, false);
    return g;
}

// Queues the object-protocol write of one stored object under number; false
// when the kind is not written from the browser.
template <class T> bool queueWrite(T& object, int type, int64_t number) {
    // The choice is made at compile time and the branches not taken are not instantiated, so a
    // type without Spool_Object still compiles and simply yields false.
    if constexpr (std::is_base_of_v<StoredObject, T>) {
        object.Spool_Object(number, false);
        return true;
    } else if constexpr (std::is_same_v<T, ObjFXChainClass>) {
        object.Spool_Object(number, false);
        return true;
    } else if constexpr (std::is_same_v<T, ObjCCSClass>) {
        return QueueStoredObject(object, type, "CCS Preset: ", true, number, false);
    } else {
        return false;
    }
}

} // namespace

LibControl::LibControl(QWidget* parent) : QWidget(parent) {
    // Created hidden and left of the host's visible area; ShowIn moves it into place.
    setGeometry(-512, 0, kWidth, kHeight);
    setAttribute(Qt::WA_TranslucentBackground);
    hide();

    m_stat = label(this, QRect(187, 1, 382, 14), QStringLiteral("-"), "54BCDA");
    m_oLab = label(this, QRect(21, 23, 230, 19), QStringLiteral("Buffer Bank"), "EBEBEB");
    m_bLab = label(this, QRect(343, 23, 230, 19), QStringLiteral("-"), "E2E2E2");

    m_butLoad = button(this, QRect(20, 45, 54, 18), QStringLiteral("Load"));
    m_butSave = button(this, QRect(342, 45, 54, 18), QStringLiteral("Save"));
    m_butEdit = button(this, QRect(396, 45, 54, 18), QStringLiteral("Edit"));
    m_butMidi = button(this, QRect(450, 45, 54, 18), QStringLiteral("MIDI"));
    m_butFB = button(this, QRect(512, 45, 60, 18), QStringLiteral("Found"));
    // Inside the panel, over the file grid's right edge as the bank side's is,
    // so the file grid's views can be reached.
    m_butFL = button(this, QRect(190, 45, 60, 18), QStringLiteral("Found"));

    m_obGrid = grid(this, QRect(20, 64, 230, 384));
    m_bnGrid = grid(this, QRect(342, 64, 230, 384));
    // Captions are fetched by number when the grid asks, so the grids need no copy of the names.
    m_obGrid->GetCaption = [this](int id, int column) { return GetCaption_LB(id, column); };
    m_bnGrid->GetCaption = [this](int id, int column) { return GetCaption_BN(id, column); };
    connect(m_obGrid, &VtxGridControl::ValueChanged, this, [this](int id, int) { Cur_obj_Lb = id; });
    connect(m_bnGrid, &VtxGridControl::ValueChanged, this, [this](int id, int) { Cur_obj_Bn = id; });

    m_butWrite = button(this, QRect(263, 80, 66, 18), QStringLiteral("->->->"));
    m_butWrite->setToolTip(QStringLiteral("Send to Bank"));
    m_butWrite->Image = Pictures::Arrowright_X();
    m_butWrite->HasPicture = m_butWrite->Image != nullptr;
    // The hint follows the pointer over this button; eventFilter picks up its enter and leave
    // events.
    m_butWrite->installEventFilter(this);

    connect(m_butFB, &Button_Class::Click, this, [this] { GridShow_Type_BN(GridMode_BN); });
    connect(m_butFL, &Button_Class::Click, this, [this] { GridShow_Type_LB(GridMode_LB); });
    connect(m_butLoad, &Button_Class::Click, this, [this] { ButLoad_Click(); });
    connect(m_butSave, &Button_Class::Click, this, [this] { ButSAVE_Click(); });
    connect(m_butEdit, &Button_Class::Click, this, [this] { ButEDIT_Click(); });
    connect(m_butMidi, &Button_Class::Click, this, [this] { ButMIDI_Click(); });
    connect(m_butWrite, &Button_Class::Click, this, [this] { ButWriteTo_Click(); });

    // Names on the bank side are read live: received, written, pasted or
    // deleted objects show at the next paint, once per burst.
    connect(&ModelNotifications::instance(), &ModelNotifications::storedObjectChanged, this, [this](int type, int) {
        if (type != TypeObj || m_repaintQueued)
            return;
        // Further notifications are dropped until the zero timer fires, so fifty received objects
        // cost one followStore. With the pane as the timer's context, nothing fires once it is
        // gone.
        m_repaintQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_repaintQueued = false;
            followStore();
        });
    });
}

LibControl::~LibControl() = default;

// Looks at direct children only, so a pane inside a nested widget is not taken for the host's own.
// Null means no host or no pane yet.
LibControl* LibControl::Of(const QWidget* host) {
    return host ? host->findChild<LibControl*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool LibControl::ShownIn(const QWidget* host) {
    const LibControl* pane = Of(host);
    // isHidden, unlike isVisible, does not depend on the host: a pane switched on in a host not
    // yet on screen counts as shown.
    return pane && !pane->isHidden();
}

void LibControl::ShowIn(QWidget* host, int type, bool show) {
    if (!host)
        return;
    LibControl* pane = Of(host);
    if (!show) {
        if (pane)
            pane->hide();
        return;
    }
    if (!pane)
        pane = new LibControl(host);
    // Over the whole window, the pane is painted in the window's own background.
    if (const auto* own = dynamic_cast<const LibHost*>(host))
        pane->MeColor = own->LibBackground();
    pane->move(0, 0);
    pane->resize(pane->width(), host->height());
    // A narrow host is widened to fit the pane, but not past its maximum width; the pane then
    // takes whatever size the host ended up with.
    if (host->width() < pane->width())
        host->resize(std::min(pane->width(), host->maximumWidth()), host->height());
    pane->resize(host->width(), host->height());
    pane->InitializeLib(type);
    pane->ResizeMe();
    pane->show();
    pane->raise();
}

void LibControl::StartUp(QObject* owner) {
    Commands::Register(Commands::Names::ObjectBrowserPane, owner,
                       [](QWidget* host, int type, bool show) { ShowIn(host, type, show); });
}

void LibControl::InitializeLib(int type) {
    // Runs once per pane. Showing it again keeps the loaded file bank and the views, and also the
    // type given the first time.
    if (Loaded)
        return;
    LIBOBJ = std::make_shared<NQ1Class>();
    TypeObj = type;
    Loaded = true;
    // For a type missing from kKinds, TypeOfFile and TypeName keep their previous values.
    if (const KindRow* k = kindOf(type)) {
        TypeOfFile = k->fileKind;
        TypeName = QString::fromLatin1(k->name);
    }
    m_bLab->setText(QStringLiteral("NQ2 SE ") + TypeName + QStringLiteral(" Bank"));
    // Both sides open on what they hold; the view buttons go on from there.
    GridShow_Type_BN(1);
    GridShow_Type_LB(1);
}

bool LibControl::LoadTo_Library(bool showDialog, const QString& path) {
    // On failure the view is left as it was; on success the file side returns to its list of found
    // objects.
    if (!LIBOBJ || !NQ1_File_Module::LoadTo_Bank_Obj(int(TypeOfFile), *LIBOBJ, showDialog, path))
        return false;
    GridShow_Type_LB(1);
    return true;
}

// Shows the asked view and stores in mode the view the next click will ask for, while the button
// names the one on show. Starting with 1: "Found" is shown and mode becomes 2; a click then shows
// the sorted list and sets 3; the next shows "All" and sets 1 again. Any other view changes
// neither grid nor mode.
void LibControl::gridShow(VtxGridControl& grid, Button_Class& button, int& mode, const NQ1Class* store, int view,
                          const char* sortedCaption) {
    if (view == 1 || view == 2) {
        const bool sorted = view == 2;
        // Without a store the list is empty, so the grid shows no rows.
        const std::vector<int> ids =
            store ? CommandModule::FillList_Object(*store, TypeObj, 1, sorted) : std::vector<int>();
        grid.ChangeMode(1, ids, int(ids.size()),
                        TypeName + QLatin1String(sorted ? " - Sorted A...Z:" : " - Found:"));
        button.SetCaption(QLatin1String(sorted ? sortedCaption : "Found"));
        mode = sorted ? 3 : 2;
    } else if (view == 3) {
        button.SetCaption(QStringLiteral("All"));
        // "All" passes no list of numbers, only the highest one, so empty slots get a row too.
        grid.ChangeMode(0, {}, CommandModule::LastObjectNumber(TypeObj), TypeName + QStringLiteral(" - All:"));
        mode = 1;
    }
    button.PicUP();
}

void LibControl::followStore() {
    // The bank side's Found and A...Z lists gain what arrived and lose what
    // was deleted; the scroll place stays.
    const NQ1Class* store = Declaration_Module::NQ1OBJ.get();
    // GridMode_BN holds the next view, so 2 means "Found" is on show and 3 the sorted list. In
    // "All" the rows do not depend on what is stored, and a redraw is enough.
    if (!store || m_bnGrid->ModeX != 1 || (GridMode_BN != 2 && GridMode_BN != 3)) {
        m_bnGrid->reDraw(false);
        return;
    }
    const std::vector<int> ids = CommandModule::FillList_Object(*store, TypeObj, 1, GridMode_BN == 3);
    // The smaller of the two counts keeps std::equal from reading past the end of UAU. An
    // unchanged list is only redrawn, which picks up new names.
    const int shown = std::min<int>(m_bnGrid->getRows(), int(m_bnGrid->UAU.size()));
    if (int(ids.size()) == shown && std::equal(ids.begin(), ids.end(), m_bnGrid->UAU.begin())) {
        m_bnGrid->reDraw(false);
        return;
    }
    // Read before ChangeMode replaces the list, then handed back so the user stays at the same
    // row.
    const int top = m_bnGrid->indexTop();
    m_bnGrid->ChangeMode(1, ids, int(ids.size()), m_bnGrid->Heading);
    m_bnGrid->ShowFromRow(top);
}

void LibControl::GridShow_Type_BN(int mode) {
    gridShow(*m_bnGrid, *m_butFB, GridMode_BN, Declaration_Module::NQ1OBJ.get(), mode, "A...Z");
    // The old selection may not be in the new view; at 0, Send_Obj refuses to write until a
    // destination is selected again.
    Cur_obj_Bn = 0;
}

void LibControl::GridShow_Type_LB(int mode) {
    gridShow(*m_obGrid, *m_butFL, GridMode_LB, LIBOBJ.get(), mode, " A...Z");
}

// Column 0 is the number and needs no store; column 1 is the name, which stays empty when Visit
// finds nothing to hand to the callback.
QString LibControl::captionIn(const NQ1Class* store, int64_t id, int column) const {
    if (!captioned(TypeObj))
        return {};
    if (column == 0)
        return QString::number(id);
    if (column != 1 || !store)
        return {};
    QString name;
    store->Visit(TypeObj, id, [&](const auto& object) {
        name = QString::fromLatin1(object.Name());
        return true;
    });
    return name;
}

QString LibControl::GetCaption_BN(int64_t id, int column) const {
    return captionIn(Declaration_Module::NQ1OBJ.get(), id, column);
}

QString LibControl::GetCaption_LB(int64_t id, int column) const {
    return captionIn(LIBOBJ.get(), id, column);
}

void LibControl::ResizeMe() {
    // Gives the head of 24 plus whole rows of 20, so no row is cut. With a height of 500 and the
    // grid at y 64, 406 is left, rounded down to 400, plus 4 is 404: the head and 19 rows. A host
    // too small gives 0 or 4, not a negative height.
    const int h = std::max(0, (height() - m_obGrid->y() - 30) / 20 * 20 + 4);
    for (VtxGridControl* g : {m_obGrid, m_bnGrid}) {
        g->resize(g->width(), h);
        g->PaintMe();
    }
    update();
}

// Tells what is still missing, in the order source, destination, content, or else what a click
// would write. Nothing is changed; Send_Obj makes its own checks.
QString LibControl::WriteHint() const {
    if (Cur_obj_Lb < 1)
        return QStringLiteral("Select source from the ") + m_oLab->text();
    if (Cur_obj_Bn < 1)
        return QStringLiteral("Select destination from the ") + m_bLab->text();
    const QString source = GetCaption_LB(Cur_obj_Lb, 1).trimmed();
    if (source.isEmpty())
        return QStringLiteral("Selected source is empty");
    return QStringLiteral("Write ") + GetCaption_LB(Cur_obj_Lb, 0) + QStringLiteral("  : ") + source +
           QStringLiteral(" to ") + GetCaption_BN(Cur_obj_Bn, 0) + QStringLiteral("  : ") +
           GetCaption_BN(Cur_obj_Bn, 1).trimmed();
}

void LibControl::ButWriteTo_MouseEnter() {
    m_stat->setText(WriteHint());
}

void LibControl::ButWriteTo_MouseExit() {
    m_stat->clear();
}

void LibControl::ButWriteTo_Click() {
    if (LIBOBJ)
        Send_Obj(*LIBOBJ, Cur_obj_Lb, Cur_obj_Bn);
}

// Writes object a of store to number b of the instrument. Every refusal before runQueue leaves the
// instrument untouched, and true is returned only when the queue reports success.
bool LibControl::Send_Obj(NQ1Class& store, int64_t a, int64_t b) {
    if (a < 1 || b < 1 || !kindOf(TypeObj))
        return false;
    QByteArray sourceName;
    // Stays false when Visit never calls back, so a missing object is treated like an empty one.
    bool present = false;
    store.Visit(TypeObj, a, [&](const auto& object) {
        // A song goes out only with its data, not as a name alone.
        if constexpr (std::is_same_v<std::decay_t<decltype(object)>, ObjSongClass>)
            present = object.OKD().isEmpty();
        else
            present = object.DATA.size() > 0;
        // Copied out because the object is only at hand inside the callback, while the messages
        // below need its name.
        sourceName = object.Name();
        return true;
    });
    // An empty source would only empty the destination's name: nothing goes out.
    if (!present) {
        m_stat->setText(QStringLiteral("Selected source is empty"));
        return false;
    }
    // Both ends are allowed. The range is checked before the replace question, so the user is not
    // asked about a slot that would be refused anyway.
    const int64_t firstUser = ObjectSelect_Module::FirstUserId(TypeObj);
    if (b < firstUser || b > CommandModule::LastObjectNumber(TypeObj)) {
        Platform::TellUser(this, tr("%1 is a factory slot; objects are written only to user slots (%2 to %3). "
                              "Nothing was written.")
                               .arg(b)
                               .arg(firstUser)
                               .arg(CommandModule::LastObjectNumber(TypeObj)));
        return false;
    }
    // Refused at once, as a write is.
    if (WriteStore::RefusedOffline(
            this, tr("%1 was not written to %2").arg(QString::fromLatin1(sourceName).trimmed()).arg(b)))
        return false;
    const QString held = GetCaption_BN(b, 1).trimmed();
    // Judged by the data, not the name, so an object with an empty name still brings up the
    // question. With no working bank loaded the write goes on without asking.
    bool occupied = false;
    if (const auto& main = Declaration_Module::NQ1OBJ)
        main->Visit(TypeObj, b, [&](const auto& object) {
            occupied = object.DATA.size() > 0;
            return true;
        });
    if (occupied) {
        PromptGuard guard(window());
        if (!Platform::AskUser(this, tr("%1 \"%2\" is stored there. Replace it with \"%3\"?")
                                   .arg(b)
                                   .arg(held, QString::fromLatin1(sourceName).trimmed())))
            return false;
    }
    ModelOutbound& out = ModelOutbound::current();
    // The new queue must be started before the object is spooled into it, and runQueue comes last.
    out.newQueue();
    bool queued = false;
    store.Visit(TypeObj, a, [&](auto& object) {
        // The source is spooled under the destination number b. A kind queueWrite does not handle
        // leaves queued false.
        queued = queueWrite(object, TypeObj, b);
        return true;
    });
    bool written = false;
    {
        PromptGuard guard(window());
        // When nothing was queued, runQueue is skipped and the write counts as failed. The guard
        // covers the run, during which the window must neither close nor take a returning focus
        // for a new activation.
        written = queued && out.runQueue();
    }
    // Repainted on failure too, since captions come from the store and show what it really holds.
    m_bnGrid->PaintMe();
    if (!written) {
        Platform::TellUser(this, tr("The instrument did not acknowledge the write of %1 to %2 (refused, no answer or "
                              "cancelled): it was not stored.")
                               .arg(QString::fromLatin1(sourceName).trimmed())
                               .arg(b));
        return false;
    }
    // The store holds the acknowledged object and marked its kind: the
    // working copy follows beside the window (a failed write is told by the writer).
    return true;
}

void LibControl::ButEDIT_Click() {
    PromptGuard guard(window());
    // The point (0, height) of the button, in screen coordinates, opens the menu just below it.
    ObjectSelect_Module::PopSubObjEdit(this, TypeObj, Cur_obj_Bn, m_butEdit->mapToGlobal(QPoint(0, m_butEdit->height())));
    // The menu may have changed the selected object, so its caption is fetched again; without a
    // selection there is nothing to refresh.
    if (Cur_obj_Bn >= 1)
        m_bnGrid->PaintMe();
}

void LibControl::ButMIDI_Click() {
    PromptGuard guard(window());
    ObjectSelect_Module::PopSubObjMIDI(TypeObj, Cur_obj_Bn, m_butMidi->mapToGlobal(QPoint(0, m_butMidi->height())));
}

void LibControl::ButSAVE_Click() {
    PromptGuard guard(window());
    // Only the file kind is passed, not LIBOBJ: the bank loaded on the left is not handed over for
    // saving.
    NQ1_File_Module::Save_Bank_Obj(int(TypeOfFile), true, QString());
}

void LibControl::ButLoad_Click() {
    PromptGuard guard(window());
    LoadTo_Library(true, QString());
}

bool LibControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_butWrite) {
        if (event->type() == QEvent::Enter)
            ButWriteTo_MouseEnter();
        else if (event->type() == QEvent::Leave)
            ButWriteTo_MouseExit();
    }
    // The events are only observed: the base filter returns false, so the button still gets them
    // for its own handling.
    return QWidget::eventFilter(watched, event);
}

void LibControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgb(MeColor));
    p.setPen(QColor(0x8F, 0x8F, 0x8F));
    p.setBrush(Qt::NoBrush);
    // Each frame leaves 8 pixels at the sides and below, and 40 above for the label and buttons. A
    // grid at (20, 64), 230 wide, gets a frame starting at (12, 24), 246 wide.
    for (const VtxGridControl* g : {m_obGrid, m_bnGrid})
        p.drawRoundedRect(QRect(g->x() - 8, g->y() - 40, g->width() + 16, g->height() + 48), 5, 5);
}

void LibControl::mousePressEvent(QMouseEvent* event) {
    // Qt passes an ignored press on to the parent. Accepting it keeps clicks on bare parts of the
    // pane from reaching the host it covers.
    event->accept();
}

void LibControl::wheelEvent(QWheelEvent* event) {
    // Likewise for the wheel, so turning it over the pane does not act on the host beneath.
    event->accept();
}
