/*
 * Lists the stored objects of one kind and applies the picked one to a target that a subclass
 * supplies. GridShow_Type() fills the grid from the store, a click passes through SelectObject()
 * to ApplyToTarget(), and the status line follows. Object names are not kept here: Caption() and
 * StatusOf() look them up in the store at each call, so a change there needs a repaint, plus a new
 * list in the list views. The library pane is driven through a bound command and takes the place
 * of the grid while shown.
 */
#include "windows/frame/ObjectChooser.h"

#include "platform/Canvas.h"
#include "state/Declaration_Module.h"
#include "windows/frame/EditorWindow.h"
#include "platform/WaitingCommands.h"
#include "state/Win_Manage_Module.h"
#include "files/NQ1Class.h"
#include "librarian/CommandModule.h"
#include "windows/frame/LibControl.h"
#include "model/ModelNotifications.h"
#include "platform/CommandNames.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/FitLabel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {

struct Held {
    bool present = false;
    QByteArray name;
    int size = 0;
};

// Copies out what the callers need, so nobody holds a reference into the store. Without a store
// the result keeps its defaults: not present, no name, size 0.
Held heldAt(int type, int64_t n) {
    Held h;
    const auto& store = Declaration_Module::NQ1OBJ;
    if (!store)
        return h;
    store->Visit(type, n, [&](const auto& object) {
        h.present = object.DATA.size() > 0;
        h.name = object.Name();
        h.size = int(object.DATA.size());
        return true;
    });
    return h;
}

Button_Class* skinned(QWidget* parent, QRect at, const QString& caption, int fontSize, int skin) {
    auto* b = new Button_Class(parent);
    b->setGeometry(at);
    b->FontSize = fontSize;
    Global_Module::Set_But_RGB(*b, skin);
    b->SetCaption(caption);
    return b;
}

} // namespace

MenuTree ObjectChooser::ViewMenu() {
    MenuTree m;
    m.dismissed = kDismissed;
    m.entries = {
        MenuEntry::Item(QStringLiteral("Found"), 1), MenuEntry::Item(QStringLiteral("Sorted A...Z"), 2),
        MenuEntry::Item(QStringLiteral("All Patterns:"), 3), MenuEntry::Item(QStringLiteral("User"), 4)};
    return m;
}

std::vector<int> ObjectChooser::Found(const NQ1Class& store, int type, int first, int last, bool byName) {
    std::vector<int> ids = CommandModule::FillList_Object(store, type, first, byName);
    // FillList_Object takes a first number but no last one, so numbers above the kind's range are
    // dropped here; the order by number or name is kept.
    std::erase_if(ids, [last](int n) { return n > last; });
    return ids;
}

ObjectChooser::ObjectChooser(const Kind& kind, QWidget* parent) : QWidget(parent), m_kind(kind) {
    m_grid = new VtxGridControl(this);
    m_grid->setGeometry(0, 22, 230, 424);
    m_grid->DisplayType = 2;
    m_grid->RowHeight = 20;
    m_grid->HeadHeight = 24;
    m_grid->TextSize = 12;
    m_grid->MultiSelect = false;
    m_grid->DragON = false;
    m_grid->Initialize(40, 165, 44, 2, 0xFF141618);
    m_grid->SetCustomColors(8, false);
    m_grid->GetCaption = [this](int n, int column) { return Caption(n, column); };
    connect(m_grid, &VtxGridControl::ValueChanged, this, [this](int n, int) {
        // Negative numbers from the grid are not objects and must not reach the target.
        if (n >= 0)
            SelectObject(n);
    });
    connect(m_grid, &VtxGridControl::Double_Click, this, [this] { window()->close(); });
    connect(m_grid, &VtxGridControl::Pop, this, [this](int, int, int x, int y) { popObject(x, y); });

    m_stat = new FitLabel(QStringLiteral("-"), this);
    m_stat->setGeometry(234, 22, 243, 16);
    QFont f(QStringLiteral("System"));
    f.setPixelSize(11);
    m_stat->setFont(f);
    m_stat->setStyleSheet(QStringLiteral("color: #00FFFF; background: transparent;"));

    m_ok = skinned(this, QRect(376, 428, 52, 18), QStringLiteral("OK"), 11, 5);
    connect(m_ok, &Button_Class::Click, this, [this] { window()->close(); });

    m_view = skinned(this, QRect(168, 2, 62, 18), QStringLiteral("Found"), 10, 92);
    connect(m_view, &Button_Class::Click, this, [this] {
        if (m_cycle > 0) {
            GridShow_Type(GridMode);
            return;
        }
        const QPoint at = mapToGlobal(QPoint(m_view->x(), m_view->y() + m_view->height()));
        const int v = ViewMenu().Exec(this, at);
        if (v > 0)
            GridShow_Type(v);
    });

    // The button stays over the library pane and toggles it.
    m_lib = skinned(this, QRect(10, 2, 70, 18), QStringLiteral("MANAGER"), 10, 95);
    m_lib->TextColor = 0xFFEEC68A;
    if (!Commands::IsBound(Commands::Names::ObjectBrowserPane))
        m_lib->setToolTip(WaitingCommands::WaitingTip(Commands::Names::ObjectBrowserPane.text));
    connect(m_lib, &Button_Class::Click, this, [this] { ShowLib(!LibControl::ShownIn(this)); });

    // Names are read live: a received, renamed or pasted object shows at the next paint.
    connect(&ModelNotifications::instance(), &ModelNotifications::storedObjectChanged, this,
            [this](int type, int) {
                // A burst of changes before the event loop runs again leads to one refresh. The
                // flag is cleared before followStore(), so a change arriving during the refresh
                // queues the next one.
                if (type != m_kind.type || m_repaintQueued)
                    return;
                m_repaintQueued = true;
                QTimer::singleShot(0, this, [this] {
                    m_repaintQueued = false;
                    followStore();
                });
            });
}

void ObjectChooser::SetCyclingViews(int count) {
    m_cycle = std::clamp(count, 0, 4);
    // The view after the current one, wrapping round: with 3 views, view 1 gives 1 % 3 + 1 = 2 and
    // view 3 gives 1. At count 0 GridMode is left alone, which also avoids a modulo by zero.
    GridMode = m_cycle > 0 ? View % m_cycle + 1 : GridMode;
}

void ObjectChooser::GridShow_Type(int view) {
    // A cycling button names the sorted view short; the view menu's button names it in full.
    const char* const captions[] = {"Found", m_cycle > 0 ? "A...Z" : "Sorted A...Z", m_kind.allCaption,
                                    "User"};
    const char* const headings[] = {"Found:", "Sorted A...Z:", m_kind.allHeading, m_kind.userHeading};
    if (view < 1 || view > 4)
        return;
    View = view;
    if (m_cycle > 0)
        GridMode = view % m_cycle + 1;
    if (view == 3) {
        // The all-numbers view hands over just the last number and no list, since empty slots are
        // shown too.
        m_grid->ChangeMode(0, {}, m_kind.last, QString::fromLatin1(headings[2]));
    } else {
        std::vector<int> ids;
        // Without a store the list stays empty and the grid is still switched to the view and its
        // heading.
        if (const auto& store = Declaration_Module::NQ1OBJ)
            ids = Found(*store, m_kind.type, view == 4 ? m_kind.firstUser : 1, m_kind.last, view == 2);
        m_grid->ChangeMode(1, ids, int(ids.size()), QString::fromLatin1(headings[view - 1]));
    }
    m_view->SetCaption(QString::fromLatin1(captions[view - 1]));
    m_view->PicUP();
}

void ObjectChooser::followStore() {
    // A list view gains what arrived and loses what was deleted; the row
    // picked and the scroll place stay where they still are.
    const auto& store = Declaration_Module::NQ1OBJ;
    // Only the list views have rows to add or remove; in the all-numbers view, or without a store,
    // a repaint is enough to show new names.
    if (m_grid->ModeX != 1 || View == 3 || View < 1 || View > 4 || !store) {
        m_grid->reDraw(false);
        return;
    }
    m_grid->FollowList(Found(*store, m_kind.type, View == 4 ? m_kind.firstUser : 1, m_kind.last, View == 2));
}

void ObjectChooser::SelectObject(int64_t n) {
    Cur_Obj = n;
    // What the target does with it (a box, a wait) may close the window.
    const QPointer<ObjectChooser> self(this);
    ApplyToTarget(n);
    // A number above the kind's last one is still applied, but the status line keeps its former
    // text.
    if (self && n <= m_kind.last)
        m_stat->setText(StatusOf(n));
}

// The size shown leaves out the name: with 20 name bytes, an object of 404 bytes reads "size:384",
// while one of 12 bytes counts as empty.
QString ObjectChooser::StatusOf(int64_t n) const {
    const Held h = heldAt(m_kind.type, n);
    // An empty slot has no size to show (its data less the name bytes would be negative).
    if (!h.present || h.size < m_kind.nameBytes)
        return QStringLiteral("%1     ( empty )").arg(QString::fromLatin1(h.name));
    return QStringLiteral("%1     ( size:%2 )")
        .arg(QString::fromLatin1(h.name))
        .arg(h.size - m_kind.nameBytes);
}

QString ObjectChooser::Caption(int n, int column) const {
    if (column == 0)
        return QString::number(n);
    if (column == 1)
        return QString::fromLatin1(heldAt(m_kind.type, n).name);
    return {};
}

// Opens the kind's pop-up menu at the click and acts on its answer: 2 after a paste, 3 after a
// delete. A command that gives no value counts as a dismissed menu and changes nothing.
void ObjectChooser::popObject(int x, int y) {
    PromptGuard guard(this);
    const QPoint at = m_grid->mapToGlobal(QPoint(x, y));
    const QPointer<ObjectChooser> self(this); // the menu's loop may close the window
    const int answer =
        Commands::Call(Commands::Names::ObjectPopupMenu, m_kind.type, Cur_Obj, at).value_or(kDismissed);
    if (!self)
        return;
    if (answer == 2) {
        // The pop-up has stored the pasted object and sent it once; the target takes it again.
        m_grid->reDraw(false);
        SelectObject(Cur_Obj);
    } else if (answer == 3) {
        // The deleted number has to leave the list, so the grid is refilled in the view the kind
        // names for this.
        GridShow_Type(m_kind.afterDelete);
    }
}

// Swaps the chooser's own controls for the library pane or back. The pane covers the whole window,
// so the toggle button is raised last; beneath the pane it could not be clicked to close it.
void ObjectChooser::ShowLib(bool show) {
    m_view->setVisible(!show);
    m_ok->setVisible(!show);
    m_grid->setVisible(!show);
    m_lib->TextColor = show ? 0xFFFFFFFF : 0xFFEEC68A;
    m_lib->SetCaption(show ? QStringLiteral("Close") : QStringLiteral("MANAGER"));
    Commands::Run(Commands::Names::ObjectBrowserPane, this, m_kind.type, show);
    if (!show)
        ResizeMe();
    m_lib->raise();
}

void ObjectChooser::ResizeMe() {
    // 22 is the grid's top edge: a window 446 high gives a grid of 424, reaching the bottom.
    m_grid->ResizeMe(height() - 22, m_grid->width());
    m_ok->move(width() - 60, height() - 40);
    // Showing the pane again while it is up fits it to the window's new size.
    if (LibControl::ShownIn(this))
        Commands::Run(Commands::Names::ObjectBrowserPane, this, m_kind.type, true);
}

void ObjectChooser::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgb(kBackground));
}

// The key is offered first to the editor windows' common close handling, then to the program's key
// handler, and goes to Qt only when both leave it.
void ObjectChooser::keyPressEvent(QKeyEvent* event) {
    if (EditorWindowBase::CloseKey(this, event))
        return;
    if (Win_Manage_Module::Win_Key_Down(this, 0, 0, Platform::TypedText(*event)))
        return;
    QWidget::keyPressEvent(event);
}

void ObjectChooser::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The status line ends at the window's edge in the narrower choosers.
    m_stat->resize(std::clamp(width() - m_stat->x(), 0, 243), m_stat->height());
    ResizeMe();
}
