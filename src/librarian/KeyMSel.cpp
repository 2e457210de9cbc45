/*
 * Lets the user pick a stored keymap from a list filled by category and puts it into one keymap
 * slot of one layer. ShowMe sets the channel, layer and slot, and SelectMe fills the grid from the
 * store. A row change then runs through SampleG_ValueChanged to SelectObject_KM, which checks the
 * choice and hands it to the layer's control. Changes in the store lead back to UpdateList, which
 * rebuilds the same category. One window exists at a time; hiding keeps it with its list, closing
 * deletes it.
 */
#include "librarian/KeyMSel.h"

#include "platform/Canvas.h"
#include "state/Declaration_Module.h"
#include "platform/WaitingCommands.h"
#include "state/Win_Manage_Module.h"
#include "files/NQ1Class.h"
#include "librarian/KeymapLists.h"
#include "windows/frame/LibControl.h"
#include "midi/ProtocolCodes.h"
#include "model/EditObjects.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "params/New_ProgramModule.h"
#include "platform/CommandNames.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/grids/SamplesGrid.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/values/FitLabel.h"

#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {

// Turns null by itself when the closed window is deleted, so instance() then builds a new one
// instead of returning a dead pointer.
QPointer<KeyMSel> s_window;

// left and top are window coordinates; the constructor takes off the panel's origin, so "Piano" at
// 254, 73 lands at 18, 57 inside the panel.
struct CategoryButton {
    const char* caption;
    int left, top, width;
};
// The captions are also the category keys given to KeymapLists::RowsOf, so rewording one changes
// the lookup. The order counts too: the constructor picks out entries 27 to 29 (All, User, Found)
// and 30 (Other...) by index.
constexpr CategoryButton kButtons[KeyMSel::kCategories] = {
    {"Piano", 254, 73, 194},
    {"Electric Piano", 254, 95, 194},
    {"Clavier", 254, 117, 194},
    {"Classic Key Misc", 254, 140, 194},
    {"Vox", 254, 162, 194},
    {"Brass", 254, 184, 194},
    {"Saxes", 254, 206, 194},
    {"Winds", 254, 228, 194},
    {"Guitar", 254, 250, 194},
    {"Bass", 254, 272, 194},
    {"Synth Waveforms", 254, 294, 194},
    {"Partials", 254, 316, 194},
    {"Organs", 254, 338, 194},
    {"Drums", 460, 52, 194},
    {"Percussion", 460, 74, 194},
    {"Orch Percussion", 460, 96, 194},
    {"Mallets/Tuned Percussion", 460, 118, 194},
    {"GM Drums", 460, 140, 194},
    {"GM Percussion/SFX", 460, 162, 194},
    {"Simple Strings", 460, 184, 194},
    {"Solo Strings", 460, 206, 194},
    {"String Sections - Full, Single Inst.", 460, 228, 194},
    {"String Sections - Divisi, Single Inst.", 460, 250, 194},
    {"String Sections - Full, Multiple Inst.", 460, 272, 194},
    {"String Sections - Divisi, Multiple Inst.", 460, 294, 194},
    {"Ethnic/GM Misc", 460, 316, 194},
    {"Silence", 460, 338, 194},
    {"All", 254, 51, 65},
    {"User", 384, 51, 64},
    {"Found", 319, 51, 65},
    {"Other...", 254, 361, 194},
};

// The panel of the category buttons, in window coordinates.
constexpr QRect kPanel(236, 16, 434, 373);

} // namespace

// A newly built window is neither shown nor aimed at a layer; ShowMe does both.
KeyMSel& KeyMSel::instance() {
    if (!s_window)
        s_window = new KeyMSel();
    return *s_window;
}

KeyMSel* KeyMSel::ifExists() {
    return s_window.data();
}

void KeyMSel::StartUp(QObject* owner) {
    Commands::Register(Commands::Names::LayerKeymapSelector, owner,
                       [](int channel, int layer, int slot, int64_t current, QPoint at) {
                           instance().ShowMe(channel, layer, false, slot, current, at);
                       });
}

KeyMSel::KeyMSel() {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Keymap Select"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setMinimumSize(kWidth, kHeight);
    setMaximumSize(kMaxWidth, 32000);
    // Qt holds back the resize event of a hidden window until it is shown. ResizeMe, which needs
    // m_grid, is therefore not reached before the grid exists.
    resize(kWidth, kHeight);
    SetCleanUpName("KeyMSel");
    SetForgetsEditAddress();

    m_panel = new QWidget(this);
    m_panel->setGeometry(kPanel);
    m_panel->setAttribute(Qt::WA_TranslucentBackground);
    for (int i = 0; i < kCategories; ++i) {
        const CategoryButton& c = kButtons[i];
        auto* b = new Button_Class(m_panel);
        b->setGeometry(c.left - kPanel.x(), c.top - kPanel.y(), c.width, 19);
        b->TextColor = i >= 27 && i <= 29 ? 0xFFFBFBFB : 0xFFF2F2F2;
        b->FontSize = 11;
        b->NotCentered = true;
        b->RC = b->GC = b->BC = 35;
        b->Style = 0;
        b->SetCaption(QString::fromLatin1(c.caption));
        connect(b, &Button_Class::Click, this,
                [this, i] { SelectMe(QString::fromLatin1(kButtons[i].caption)); });
        m_buttons[size_t(i)] = b;
    }
    m_buttons[30]->setToolTip(QStringLiteral("Keymaps ID# 2561 and up"));

    m_grid = new SamplesGrid(this);
    m_grid->setGeometry(4, 29, 234, 378);
    m_grid->RowHeight = 18;
    m_grid->HeadHeight = 20;
    m_grid->TextSize = 12;
    m_grid->Cols = 2;
    m_grid->ColorBack = 0xFF0F0F0F;
    m_grid->ColorSel = 0xFF000000;
    m_grid->ColorFore = 0xFFC6C600;
    m_grid->ColorGrid = 0xFF404040;
    m_grid->ColorFixBack = 0xFF313131;
    m_grid->ColorFixFore = 0xFFC0C0C0;
    m_grid->ColorHead = 0xFF5E5C48;
    m_grid->ColorHeadFore = 0xFFDDDDDD;
    m_grid->Initialize(40, 200, 2);
    m_grid->setFocus();
    connect(m_grid, &SamplesGrid::ValueChanged, this, [this](int row) { SampleG_ValueChanged(row); });
    connect(m_grid, &SamplesGrid::Double_Click, this, [this] { hide(); });
    connect(m_grid, &SamplesGrid::Pop, this, [this](int row, int) {
        // Right below the last row there is no keymap: idOfRow gives -1 and no menu opens.
        const int64_t id = idOfRow(row);
        if (id < 1)
            return;
        PromptGuard guard(this);
        // When the command gives no answer, -1 matches neither case below and the list stays as it
        // is.
        const int answer =
            Commands::Call(Commands::Names::ObjectPopupMenu, int(ObjectType::KeyMap), id, QCursor::pos())
                .value_or(-1);
        if (answer == 2) {
            // The pop-up has stored and sent the pasted keymap: show its name and take it.
            UpdateList();
            SelectObject_KM(id);
        } else if (answer == 3) {
            UpdateList();
        }
    });

    m_ok = new Button_Class(this);
    m_ok->setGeometry(602, 392, 52, 18);
    m_ok->TextColor = 0xFFEFEFEF;
    m_ok->FontSize = 11;
    Global_Module::Set_But_RGB(*m_ok, 5);
    m_ok->SetCaption(QStringLiteral("OK"));
    // ShowMe sets Typex to -999, so OK does nothing in a window that has not been aimed yet.
    connect(m_ok, &Button_Class::Click, this, [this] {
        if (Typex == -999)
            close();
    });

    m_stat = new FitLabel(QStringLiteral("-"), this);
    m_stat->setGeometry(236, 3, 511, 20);
    QFont f(QStringLiteral("System"));
    f.setPixelSize(11);
    m_stat->setFont(f);
    m_stat->setStyleSheet(QStringLiteral("color: #DABC54; background: transparent;"));

    // The button stays over the keymap library pane and toggles it.
    m_lib = new Button_Class(this);
    m_lib->setGeometry(10, 2, 70, 18);
    m_lib->FontSize = 10;
    Global_Module::Set_But_RGB(*m_lib, 93);
    m_lib->TextColor = 0xFFEEC68A;
    m_lib->SetCaption(QStringLiteral("MANAGER"));
    if (!Commands::IsBound(Commands::Names::ObjectBrowserPane))
        m_lib->setToolTip(WaitingCommands::WaitingTip(Commands::Names::ObjectBrowserPane.text));
    connect(m_lib, &Button_Class::Click, this, [this] { ShowLib(!LibControl::ShownIn(this)); });

    // Keymaps received, written, pasted or deleted show their names at once;
    // a bulk receive refreshes once.
    Follow(&ModelNotifications::instance(), &ModelNotifications::storedObjectChanged, [this](int type, int) {
        // While a refresh is queued, further changes are dropped: a hundred keymaps arriving
        // before the event loop runs again cost one rebuild, which reads the store as it is then.
        if (type != int(ObjectType::KeyMap) || m_refreshQueued)
            return;
        m_refreshQueued = true;
        // With this as its context the call is discarded if the window is deleted first.
        QTimer::singleShot(0, this, [this] {
            // Cleared before the rebuild, so that a change announced during it queues another
            // refresh.
            m_refreshQueued = false;
            UpdateList();
        });
    });

    Declaration_Module::KeyMSel_win = 1;
    // Comes last because it fills m_grid.
    SelectMe(QStringLiteral("Piano"));
}

KeyMSel::~KeyMSel() {
    Declaration_Module::KeyMSel_win = 0;
}

// Aims the window and brings it to the front, also when it was hidden or aimed elsewhere. The grid
// is not refilled, so the category and scroll position of the last use remain.
void KeyMSel::ShowMe(int64_t channel, int64_t layer, bool organ, int64_t slot, int64_t, QPoint) {
    RQ8_ON = organ;
    Cur_Keymap = slot;
    K_LAYER = layer;
    K_CHANNEL = channel;
    // Layer and slot count from 0 but are shown from 1: layer 0 with slot 1 reads "Layer: 1
    // Keymap: 2". The text is kept so that SelectObject_KM can put it back over a message.
    m_title = QStringLiteral("Layer: %1 Keymap: %2").arg(layer + 1).arg(slot + 1);
    setWindowTitle(m_title);
    m_stat->setText(m_title);
    Typex = -999;
    show();
    raise();
    activateWindow();
}

// Changes the list only, not the layer. No row is selected afterwards, and without a store the
// grid stays empty under its heading.
void KeyMSel::SelectMe(const QString& category) {
    m_category = category;
    m_grid->Rows = 0;
    m_grid->Heading = category;
    m_grid->SetListIndex(-1);
    if (const auto& store = Declaration_Module::NQ1OBJ)
        for (const KeymapLists::Row& r : KeymapLists::RowsOf(*store, category))
            m_grid->AddRow(r.id, r.name);
    m_grid->TopIndex(0, true);
}

// Remembers the selected keymap by its number, not its row, since rows shift when keymaps are
// added or deleted. If that keymap is no longer listed, nothing is selected.
void KeyMSel::UpdateList() {
    const int top = m_grid->indexTop();
    const int64_t selected = idOfRow(m_grid->ListIndex());
    SelectMe(m_category);
    for (int r = 0; r < m_grid->Rows && selected > 0; ++r)
        if (idOfRow(r) == selected) {
            m_grid->SetListIndex(r);
            break;
        }
    // Has to follow SelectMe, which scrolls back to the top.
    m_grid->TopIndex(top, true);
}

// Gives -1 for a row outside the list, and 0 when the cell's text is not a number.
int64_t KeyMSel::idOfRow(int row) const {
    if (row < 0 || row >= m_grid->Rows)
        return -1;
    return m_grid->Cell(row, 0).toLongLong();
}

void KeyMSel::SampleG_ValueChanged(int row) {
    const int64_t id = idOfRow(row);
    if (id < 0)
        return;
    SelectObject_KM(id);
}

// Passes the choice through several checks before the layer changes: a valid slot, an existing
// control, a number in its range and a layer that has arrived. Cur_obj_KM records the choice even
// when one of them refuses it.
void KeyMSel::SelectObject_KM(int64_t id) {
    Cur_obj_KM = id;
    // Also guards the index into VTXLAY below.
    if (Cur_Keymap < 0 || Cur_Keymap > 1)
        return;
    VtXVirPRGCont* c = New_ProgramModule::VTXLAY[size_t(Cur_Keymap)].get();
    if (!c)
        return;
    if (id < c->Min || id > c->Max) {
        // The views list every id, but a layer takes keymaps of its control's range only.
        m_stat->setText(QStringLiteral("Keymap %1 is beyond what a layer takes (%2 to %3): nothing changed")
                            .arg(id)
                            .arg(c->Min)
                            .arg(c->Max));
        return;
    }
    if (!EditObjects::Read().layer(int(K_CHANNEL), int(K_LAYER))) {
        // The program's common part (and with it its layers) has not arrived:
        // the choice would change nothing. Asked for again; the user is told.
        ModelOutbound::current().askPart(ModelOutbound::Part::ProgramCommon, 0, int(K_CHANNEL));
        // Short enough for the status line's width.
        m_stat->setText(QStringLiteral("Layer %1 of channel %2 has not arrived: asked for it; choose again "
                                       "once shown")
                            .arg(K_LAYER + 1)
                            .arg(K_CHANNEL + 1));
        return;
    }
    // Clears a refusal left by an earlier choice; a window never aimed has no title and shows "-".
    m_stat->setText(m_title.isEmpty() ? QStringLiteral("-") : m_title);
    c->PutValue(K_CHANNEL, K_LAYER, id);
}

// The category panel and the library pane take turns, and the button's caption and colour follow.
// Closing the pane refits the grid to the present window height.
void KeyMSel::ShowLib(bool show) {
    m_panel->setVisible(!show);
    m_lib->TextColor = show ? 0xFFFFFFFF : 0xFFEEC68A;
    m_lib->SetCaption(show ? QStringLiteral("Close") : QStringLiteral("MANAGER"));
    Commands::Run(Commands::Names::ObjectBrowserPane, this, int(ObjectType::KeyMap), show);
    if (!show)
        ResizeMe();
    // Raised last, because the pane just laid over the window would otherwise cover the button
    // that closes it.
    m_lib->raise();
}

// Fits the grid to whole rows; 18 and 20 repeat its RowHeight and HeadHeight and must change with
// them. At the height of 420 with the grid at 29, 371 pixels remain, which makes 20 rows or 360,
// plus 20 for the heading: 380.
void KeyMSel::ResizeMe() {
    const int h = ((height() - m_grid->y() - 20) / 18) * 18 + 20;
    m_grid->resize(m_grid->width(), std::max(h, 20));
    // Runs the pane's command again so that an open pane is laid out for the new size.
    if (LibControl::ShownIn(this))
        Commands::Run(Commands::Names::ObjectBrowserPane, this, int(ObjectType::KeyMap), true);
}

void KeyMSel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgb(kBackground));
}

// The closing keys come first, then the keys shared by the windows; only what neither takes goes
// on to Qt.
void KeyMSel::keyPressEvent(QKeyEvent* event) {
    if (CloseKey(this, event))
        return;
    if (Win_Manage_Module::Win_Key_Down(this, 0, 0, Platform::TypedText(*event)))
        return;
    QWidget::keyPressEvent(event);
}

void KeyMSel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ResizeMe();
}

// The flag is cleared here as well as in the destructor, because a window with WA_DeleteOnClose is
// deleted only some time after it has closed.
void KeyMSel::closeEvent(QCloseEvent* event) {
    Declaration_Module::KeyMSel_win = 0;
    QWidget::closeEvent(event);
}

// Returns the keyboard to the list whenever the window becomes active, for instance after a button
// had it.
void KeyMSel::onActivated() {
    m_grid->setFocus();
}
