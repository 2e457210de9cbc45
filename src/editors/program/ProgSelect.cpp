/*
 * Lets the user pick a program from a grid and hands the picked number to whichever target opened
 * the window. ShowMe records the kind of target, and SelectPRG, reached from the grid, the search
 * box and the NONE button, routes the number by that kind. The grid shows either plain numbers
 * (mode 0) or a list built by listOf (mode 1), and m_listView remembers which list it was. When
 * stored programs change, followStore uses that number to build the same list again. Program data
 * is read from the shared store at each use, so a redraw is enough to show a changed name.
 */
#include "editors/program/ProgSelect.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "files/NQ1Class.h"
#include "windows/frame/YOXSearchCombo.h"
#include "model/ModelNotifications.h"
#include "model/Program_Banks_Module.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/Graphics.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/grids/VtxPrgGridControl.h"
#include "ui/widgets/values/Button_Class.h"
#include "windows/frame/CategoryControl.h"
#include "windows/main/VMAIN_Module.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace {

// Every lookup here goes through this check, so a missing store, a negative number or one past the
// end gives null instead of an invalid access.
std::shared_ptr<ObjProgramClass> stored(int id) {
    const auto& store = Declaration_Module::NQ1OBJ;
    if (!store || id < 0 || id >= static_cast<int>(store->Program.size()))
        return nullptr;
    return store->Program[id];
}

bool holdsData(int id) {
    const auto p = stored(id);
    return p && p->OK();
}

QString nameOf(int id) {
    const auto p = stored(id);
    return p && p->OK() ? QString::fromLatin1(p->Name()) : QString();
}

Button_Class* viewButton(QWidget* parent, const QString& caption, QRect at, int size) {
    auto* b = new Button_Class(parent);
    b->setGeometry(at);
    b->Style = 101;
    b->RC = 21;
    b->GC = 32;
    b->BC = 33;
    b->TextColor = 0xFFE1E1E1;
    b->FontSize = size;
    b->SetCaption(caption);
    return b;
}

} // namespace

// Closing deletes the window (WA_DeleteOnClose), so a caller must not keep this reference past a
// close; the next call then builds a new one.
ProgSelect& ProgSelect::instance() {
    if (ProgSelect* open = ifOpen())
        return *open;
    return *new ProgSelect();
}

ProgSelect::ProgSelect() {
    SetForgetsEditAddress();
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Program Select"));
    setWindowFlags(Qt::Tool | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setMinimumSize(320, 64);
    setMaximumSize(kWidth, 32000);
    // The window is still hidden, so Qt holds the resize event back until just before it is shown.
    // By then m_grid exists, which ResizeMe needs.
    resize(kWidth, 430);

    m_stat = new QLabel(QStringLiteral("-"), this);
    m_stat->setGeometry(13, 4, 389, 20);
    QFont bold = m_stat->font();
    bold.setBold(true);
    bold.setPixelSize(14);
    m_stat->setFont(bold);
    m_stat->setStyleSheet(QStringLiteral("color: #F8D9C9"));

    m_grid = new VtxPrgGridControl(this);
    m_grid->setGeometry(3, 27, 310, 390);
    m_grid->DisplayType = 2;
    m_grid->RowHeight = 20;
    m_grid->HeadHeight = 24;
    m_grid->TextSize = 12;
    m_grid->Initialize(40, 46, 144, 120, 4, 0xFF030405);
    m_grid->SetCustomColors(1, false);
    // Starts in number mode with kStartRows rows; the All Programs button later extends the same
    // mode to the last program number.
    m_grid->ChangeMode(0, {}, kStartRows, QString());
    m_grid->GetCaption = [this](int id, int column) { return PRGSGrid_GetCaption(id, column); };
    m_grid->GetCatM = [](int id) {
        const auto p = stored(id);
        return p && p->OK() ? p->CatM() : 0;
    };
    m_grid->GetCatS = [](int id) {
        const auto p = stored(id);
        return p && p->OK() ? p->CatS() : 0;
    };
    m_grid->setFocus();
    QObject::connect(m_grid, &VtxPrgGridControl::ValueChanged, this, [this](int id, int) { SelectPRG(id); });
    QObject::connect(m_grid, &VtxPrgGridControl::Double_Click, this, [this] { close(); });

    const int x0 = 325, y0 = 21; // the view frame's buttons, in window coordinates
    m_user = viewButton(this, QStringLiteral("USER"), QRect(x0 + 7, y0 + 8, 88, 20), 10);
    m_all = viewButton(this, QStringLiteral("All Programs"), QRect(x0 + 7, y0 + 37, 88, 20), 10);
    const char* orgCaptions[] = {"A...Z", "Found", "By Name", "By ID"};
    const QRect orgAt[] = {{x0 + 104, y0 + 8, 88, 20},
                           {x0 + 104, y0 + 37, 88, 20},
                           {x0 + 201, y0 + 8, 88, 20},
                           {x0 + 201, y0 + 37, 88, 20}};
    // The index is passed on plus one, because BOrg_Click counts its elements from 1: A...Z is 1
    // and By ID is 4.
    for (int i = 0; i < 4; ++i) {
        m_org[i] = viewButton(this, QString::fromLatin1(orgCaptions[i]), orgAt[i], 11);
        QObject::connect(m_org[i], &Button_Class::Click, this, [this, i] { BOrg_Click(i + 1); });
    }
    m_org[2]->setToolTip(QStringLiteral("Search by Name"));
    m_org[3]->setToolTip(QStringLiteral("Search by ID"));
    m_lib = viewButton(this, QStringLiteral("LIBRARIAN"), QRect(x0 + 296, y0 + 8, 88, 20), 10);
    m_lib->TextColor = 0xFF65B4E9;
    QObject::connect(m_lib, &Button_Class::Click, this,
                     [] { Commands::Run(Commands::Names::MainLibrarian); });
    m_search = new YOXSearchCombo(this);
    m_search->setGeometry(526, 90, 183, 20);
    m_search->hide();
    QObject::connect(m_search, &YOXSearchCombo::SearchResult, this, [this](int id) { SelectPRG(id); });
    // Installed only after m_search exists, because the filter hides that box when the mouse
    // enters the grid.
    m_grid->installEventFilter(this);

    // The category panel of the chooser (location type 1) fills this window's grid.
    m_cats = new CategoryControl(this);
    m_cats->LocationType = 1;
    m_cats->move(334, 156);
    QObject::connect(m_cats, &CategoryControl::CategoryChosen, this,
                     [this](int category) { FillList_Category(category); });

    QObject::connect(m_user, &Button_Class::Click, this, [this] { Sel_User_Prg(); });
    QObject::connect(m_all, &Button_Class::Click, this, [this] { BBank3_Click(); });

    m_none = new Button_Class(this);
    m_none->setGeometry(553, 392, 58, 18);
    m_ok = new Button_Class(this);
    m_ok->setGeometry(636, 392, 52, 18);
    for (auto [b, caption] : {std::pair{m_none, "NONE"}, std::pair{m_ok, "OK"}}) {
        b->FontSize = 11; // without it the caption is drawn a pixel high
        b->RC = b->GC = b->BC = 35;
        Global_Module::Set_But_RGB(*b, 5);
        b->SetCaption(QString::fromLatin1(caption));
    }
    // Received, written, pasted or deleted programs join or leave the list at
    // once, once per burst.
    Follow(&ModelNotifications::instance(), &ModelNotifications::storedObjectChanged, [this](int type, int) {
        if (type != 138 || m_refillQueued)
            return;
        m_refillQueued = true;
        // The zero timer runs once control is back in the event loop, so notifications arriving
        // before then find the flag set and add no second refill. With this window as its context,
        // the timer is dropped if the window is deleted first.
        QTimer::singleShot(0, this, [this] {
            m_refillQueued = false;
            followStore();
        });
    });
    // OK has nothing to apply: a pick takes effect in SelectPRG as soon as the grid's value
    // changes, so both this button and a double click just close the window.
    QObject::connect(m_ok, &Button_Class::Click, this, [this] { close(); });
    QObject::connect(m_none, &Button_Class::Click, this, [this] {
        SelectPRG(0);
        close();
    });
}

// An open window is retargeted by a second call, and later picks go to the new kind and channel.
// The target is stored before the window is shown, so no pick can reach the previous one. NONE,
// which picks program 0, is offered only for "Szone".
void ProgSelect::ShowMe(const QString& kind, int64_t channel, int64_t program) {
    mPN = program;
    MyChan = channel;
    TypeX = kind;
    m_none->setVisible(kind == QLatin1String("Szone"));
    show();
    m_grid->reDraw(false);
}

// The target is chosen when the pick is made, so a mode change while the window is open redirects
// "CMix" picks. "Szone" uses the current channel at that moment rather than MyChan. If the
// matching callback is not set, only the status line changes.
void ProgSelect::SelectPRG(int n) {
    if (TypeX == QLatin1String("CMix")) {
        // The mixer's program button: the channel's program in program
        // mode, the zone's in multi and song mode.
        if (Win_Manage_Module::NQ1_Mode == 0) {
            if (ChangeChannelProgram)
                ChangeChannelProgram(MyChan, n);
        } else if (SetZoneProgram) {
            SetZoneProgram(MyChan, n);
        }
    } else if (TypeX == QLatin1String("Szone")) {
        if (SetZoneProgram)
            SetZoneProgram(Declaration_Module::CUR_CHANNEL, n);
    } else if (TypeX == QLatin1String("Pad")) {
        if (SetPadProgram)
            SetPadProgram(n);
    }
    // The number is filled in before the name, so a percent sign in a program name is not taken
    // for a placeholder.
    m_stat->setText(QStringLiteral("ID# %1  %2").arg(n).arg(nameOf(n)));
}

void ProgSelect::showList(const std::vector<int>& ids) {
    std::vector<int> values(1, 0); // counted from 1
    values.insert(values.end(), ids.begin(), ids.end());
    m_grid->ChangeMode(1, values, static_cast<int>(ids.size()), QString());
}

// View 1 is the user programs, 2 all stored programs by name, 3 the same by number, and 100 or
// more a category: 107 means category 7. Without a store the result is empty.
std::vector<int> ProgSelect::listOf(int view) {
    std::vector<int> ids;
    if (view >= 100) {
        if (const auto& store = Declaration_Module::NQ1OBJ)
            ids = VMAIN_Module::Numbers(VMAIN_Module::ProgramsOfCategory(*store, view - 100));
        return ids;
    }
    // Number 0 is never listed, and holdsData skips empty slots as well as numbers beyond the
    // store's size.
    for (int id = view == 1 ? 4096 : 1; id <= NQ1Class::kLastNumber; ++id)
        if (holdsData(id))
            ids.push_back(id);
    // The sort ignores case and is stable, so programs with equal names stay in number order.
    if (view == 2)
        std::stable_sort(ids.begin(), ids.end(),
                         [](int a, int b) { return nameOf(a).compare(nameOf(b), Qt::CaseInsensitive) < 0; });
    return ids;
}

// Number mode has no list to rebuild, so a redraw is enough there. A list is replaced only if its
// programs or their order changed, which spares the user a jump in the grid when just a detail of
// a program was edited.
void ProgSelect::followStore() {
    if (m_grid->ModeX != 1 || m_listView == 0) {
        m_grid->reDraw(false);
        return;
    }
    const std::vector<int> ids = listOf(m_listView);
    // Taking the smaller count, and comparing sizes first, keeps std::equal from reading past the
    // end of UAU.
    const int shown = std::min<int>(m_grid->getRows(), int(m_grid->UAU.size()));
    if (int(ids.size()) == shown && std::equal(ids.begin(), ids.end(), m_grid->UAU.begin())) {
        m_grid->reDraw(false);
        return;
    }
    // Scroll position, selection and heading are read before ChangeMode replaces the list, so that
    // they can be handed back to the grid.
    const int top = m_grid->IndexTop;
    const int picked = m_grid->GetValue();
    const QString heading = m_grid->Heading;
    std::vector<int> values(1, 0); // counted from 1
    values.insert(values.end(), ids.begin(), ids.end());
    m_grid->ChangeMode(1, values, int(ids.size()), heading);
    // The inner maximum keeps the upper bound at 0 for an empty list; std::clamp requires that it
    // not fall below the lower bound.
    m_grid->TopIndex(std::clamp(top, 0, std::max(0, int(ids.size()) - 1)), false);
    if (picked > 0)
        m_grid->SetValue(picked, false);
}

void ProgSelect::Sel_User_Prg() {
    m_search->hide();
    m_listView = 1;
    showList(listOf(1));
}

// Setting the view to 0 tells followStore that there is no list to compare, just numbers to
// redraw.
void ProgSelect::BBank3_Click() {
    m_search->hide();
    m_listView = 0;
    m_grid->ChangeMode(0, {}, NQ1Class::kLastNumber, QString());
}

void ProgSelect::BOrg_Click(int element) {
    m_search->hide();
    if (element == 3 || element == 4) {
        if (const auto& store = Declaration_Module::NQ1OBJ)
            m_search->PREPARESEARCH(*store, element == 3 ? VMAIN_Module::SearchMode::ProgramName
                                                         : VMAIN_Module::SearchMode::ProgramNumber);
        return;
    }
    // A...Z and Found act only from number mode. Once a list is shown, All Programs has to be
    // chosen before either of them works again.
    if ((element != 1 && element != 2) || m_grid->ModeX != 0)
        return;
    m_listView = element == 1 ? 2 : 3;
    showList(listOf(m_listView));
}

void ProgSelect::FillList_Category(int category) {
    const auto& store = Declaration_Module::NQ1OBJ;
    if (!store)
        return;
    // The offset of 100 keeps categories apart from views 1 to 3. A negative category is listed as
    // category 0, while the heading below still gets the number as passed.
    m_listView = 100 + std::max(0, category);
    std::vector<int> values(1, 0); // counted from 1
    const std::vector<int> ids = listOf(m_listView);
    values.insert(values.end(), ids.begin(), ids.end());
    m_grid->ChangeMode(1, values, int(ids.size()), VMAIN_Module::CategoryHeading(category));
}

// Fits the grid to whole rows: 20 is its RowHeight and 24 its HeadHeight. At a height of 430 with
// the grid at y 27, 373 / 20 gives 18 rows, so the grid becomes 384 high. In a very low window the
// row count stops at 0 and only the heading is left.
void ProgSelect::ResizeMe() {
    const int rows = std::max(0, (height() - m_grid->y() - 30) / 20);
    m_grid->ResizeMe(rows * 20 + 24, m_grid->width());
}

QString ProgSelect::PRGSGrid_GetCaption(int id, int column) const {
    switch (column) {
    case 0:
        return QString::number(id);
    case 1:
        return nameOf(id);
    case 2: {
        const auto p = stored(id);
        const int cat = p && p->OK() ? p->CatM() : 0;
        // The category comes from program data, so it is checked against the table before
        // indexing; an unknown one gives an empty caption.
        return cat >= 0 && cat < static_cast<int>(Program_Banks_Module::CategoryPrg_M.size())
                   ? Program_Banks_Module::CategoryPrg_M[cat]
                   : QString();
    }
    default:
        return {};
    }
}

void ProgSelect::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x32, 0x34, 0x38));
    p.setPen(QColor(0x4A, 0x4E, 0x60));
    // This frame repeats the origin 325, 21 that the constructor uses to place the view buttons,
    // so the two must be moved together.
    p.drawRoundedRect(QRect(325, 21, 402, 64), 8, 8);
    p.setPen(QColor(0xCE, 0xCE, 0xCE));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    p.setFont(f);
    p.drawText(325 + 14, 21 + 21, QStringLiteral("View:"));
}

void ProgSelect::mousePressEvent(QMouseEvent* event) {
    m_search->hide();
    QWidget::mousePressEvent(event);
}

bool ProgSelect::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grid && event->type() == QEvent::Enter)
        m_search->hide();
    return EditorWindow::eventFilter(watched, event);
}

void ProgSelect::keyPressEvent(QKeyEvent* event) {
    // Escape and the close key (Ctrl+W) close it; other typed keys play notes.
    if (CloseKey(this, event))
        return;
    // Ctrl combinations can carry text too, as control characters, so they are excluded by the
    // modifier; keys without text, such as the arrows, play nothing.
    if (!event->text().isEmpty() && !event->modifiers().testFlag(Qt::ControlModifier))
        Commands::Run(Commands::Names::PianoPlayKey, event->text());
    QWidget::keyPressEvent(event);
}

void ProgSelect::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ResizeMe();
}
