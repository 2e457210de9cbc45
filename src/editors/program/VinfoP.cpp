/*
 * Shows one channel's virtual parameters in an application-modal window and sends the edits on.
 * Opening a program decodes it into the shared per-channel table in VP_Module. The grid keeps no
 * copy: its captions and pictures are read from that table at each redraw, so a handler changes
 * the table and then redraws. To send or store, the table is collected back into the edit program
 * and packed from there. Handlers that may wait in a pop-up hold a Busy guard, because a close
 * accepted meanwhile would delete the window under them.
 */
#include "editors/program/VinfoP.h"

#include "model/EditPath.h"
#include "state/Declaration_Module.h"
#include "ui/widgets/values/RenameContainer.h"
#include "editors/program/VPaddCont.h"
#include "files/NQ1Class.h"
#include "model/EditObjects.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/NQ1ProgClass.h"
#include "model/ObjProgramClass.h"
#include "params/New_ProgramModule.h"
#include "params/VP_Module.h"
#include "params/VP_Module_Names.h"
#include "platform/CommandNames.h"
#include "platform/ErrorPolicy.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/UserPrompt.h"
#include "ui/widgets/Global_Module.h"
#include "windows/frame/OperationWindow.h"
#include "ui/widgets/grids/VptGridControl.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/FitLabel.h"
#include "ui/widgets/values/ModEditCont.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <string>

namespace D = Declaration_Module;

namespace {

constexpr QRgb kEditBackground = 0xFF141618;
constexpr QRgb kText = 0xFFEAEAEA;
constexpr QRgb kSubsystemText = 0xFF818181;
constexpr QRgb kSelected = 0xFF404040;
constexpr QRgb kGridLines = 0xFF727272;
// Both "none" marks lie outside the 0 to 127 range of real values and controller numbers, so a
// plain comparison tells them apart.
constexpr int kNoValue = 255;
constexpr int kNoCc = 255;
constexpr int kControlOffset = 140; // the cell shows the right 200 of the control's 340 pixels
// Widths by column number, starting at the grid's x of 10. Column 6 therefore begins at 10 + 0 +
// 40 + 340 + 85 + 120 + 50 = 645, which is why its heading sits at 649. A changed width means
// moving the headings in the constructor too.
const std::vector<int> kColumnWidths{0, 40, 340, 85, 120, 50, 200, 0, 0};
// The tag handed to the panels on ShowMe. The rename panel gives it back with its result, and
// RenameCon_RenameObj drops a result with another tag.
const QString kKind = QStringLiteral("VirDesc");
const QString kCantUpdate = QStringLiteral("Can't update the NQ2 SE Info...");

Button_Class* button(QWidget* parent, const QString& caption, QRect at, int look) {
    auto* b = new Button_Class(parent);
    b->setGeometry(at);
    b->FontSize = 11;
    b->RC = b->GC = b->BC = 35;
    b->TextColor = 0xFFEFEFEF;
    Global_Module::Set_But_RGB(*b, look);
    b->SetCaption(caption);
    return b;
}

// The font is set in pixels, not points, so the text keeps fitting its fixed rectangle whatever
// the screen's resolution setting.
QLabel* heading(QWidget* parent, const QString& text, QRect at) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(at);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("color: #DFDFDF; background: transparent;"));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    l->setFont(f);
    return l;
}

// Finds the shared control that draws and edits a table row. Table row 0 belongs to slot
// kFirstRow, not slot 0. The result is null for a row out of range or a list that is too short, so
// callers must test it; the list keeps ownership.
VtXVirPRGCont* rowControl(int row) {
    const int slot = VPTClass::kFirstRow + row;
    if (row < 0 || row >= VPTClass::kMaxEntries || slot >= int(New_ProgramModule::VTXCOM.size()))
        return nullptr;
    return New_ProgramModule::VTXCOM[size_t(slot)].get();
}

// Does nothing when no character was dropped. The box can wait on the user, so callers hold a Busy
// guard around this call.
void tellRefused(QWidget* over, const QString& refused) {
    if (refused.isEmpty())
        return;
    PromptGuard guard(over);
    Platform::TellUser(over, QStringLiteral("A description takes plain ASCII letters, digits and punctuation only; "
                                      "\"%1\" was left out.")
                           .arg(refused));
}

} // namespace

// A replaceable function, so the choice can be supplied without the real menu. IPT_PopCell treats
// an empty function as no choice made.
std::function<int(const VPTClass&, QPoint)> VinfoP::PopMidiCC = [](const VPTClass& table, QPoint at) {
    return table.Pop_MidiCC_VP(at.x(), at.y());
};

// ---------------------------------------------------------------- opening

VinfoP& VinfoP::instance() {
    if (VinfoP* open = ifOpen())
        return *open;
    // No one holds this pointer for deletion: the window deletes itself once a close is accepted.
    auto* w = new VinfoP();
    w->show();
    return *w;
}

void VinfoP::ShowForChannel(int channel) {
    if (channel < 0 || channel > 15)
        return;
    // A channel without a current program has nothing to show: no empty window opens.
    if (D::CUR_Prg[size_t(channel)] == 0)
        return;
    VinfoP& w = instance();
    // Panels go down before the new program is shown, so a reused window does not keep a rename or
    // add panel that was opened for the previous one.
    w.hidePanels();
    w.ShowMePrg(channel);
}

void VinfoP::ShowForProgram(int64_t number, int channel) {
    if (channel < 0 || channel > 15 || number < 1 || number > NQ1Class::kLastNumber)
        return;
    // An open window is reused, not closed and made anew: the old one's
    // late deletion would clear the open flag under the new one.
    VinfoP& w = instance();
    // The number selects the name in the title and the target of a write. The table itself comes
    // from the channel's edit program, so both arguments must belong together.
    w.hidePanels();
    w.ShowMeObj(number, channel);
}

VinfoP::VinfoP() {
    // An accepted close destroys the object, so any code that may wait must hold a Busy guard
    // before it touches members afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("0."));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setMinimumSize(kMinWidth, kMinHeight);
    setMaximumSize(32000, 32000);
    resize(kWidth, kHeight);
    SetOpenFlag(D::VinfoP_Win);
    SetForgetsEditAddress();
    // Modal without a nested loop: the opener returns at once, and the window
    // keeps every other window of the program out of reach until it closes.
    setWindowModality(Qt::ApplicationModal);

    m_grid = new VptGridControl(this);
    m_grid->setGeometry(10, 23, 860, 397);
    // An empty table says why over the grid.
    m_empty = new FitLabel(this);
    m_empty->setObjectName(QStringLiteral("EmptyNote"));
    m_empty->setGeometry(130, 70, 620, 76);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->setMargin(8);
    m_empty->setStyleSheet(QStringLiteral("color: #EAEAEA; background: #141618; border: 1px solid #727272;"));
    {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(13);
        m_empty->setFont(f);
    }
    m_empty->hide();
    m_caps[0] = heading(this, QStringLiteral("Unique ID#"), {10, 3, 94, 18});
    m_caps[1] = heading(this, QStringLiteral("Virtual Parameter"), {136, 3, 214, 18});
    m_caps[3] = heading(this, QStringLiteral("Sub System"), {413, 3, 77, 18});
    m_caps[2] = heading(this, QStringLiteral("Assigned to"), {503, 3, 134, 18});
    m_caps[5] = heading(this, QStringLiteral("Entry Value"), {649, 3, 186, 18});

    // The bars only group their buttons; their children sit at bar coordinates.
    m_fbar = new QWidget(this);
    m_fbar->setGeometry(0, 447, 466, 40);
    m_dbar = new QWidget(this);
    m_dbar->setGeometry(634, 447, 201, 40);
    // The index is both the slot in m_butF and the number ButF_Click receives, so it is
    // independent of the left-to-right order on the bar.
    const struct {
        int index;
        const char* caption;
        int left;
        bool shown;
    } fButtons[] = {{4, "Add", 50, true},
                    {5, "Edit Mods", 130, true},
                    {2, "Down", 210, false},
                    {3, "Up", 290, false},
                    {1, "Remove", 370, false}};
    for (const auto& f : fButtons) {
        Button_Class* b = button(m_fbar, QString::fromLatin1(f.caption), {f.left, 10, 69, 20}, 3);
        b->setVisible(f.shown);
        m_butF[size_t(f.index)] = b;
    }
    m_butF[0] = button(m_dbar, QStringLiteral("Write"), {45, 10, 52, 20}, 3);
    m_exit = button(m_dbar, QStringLiteral("OK"), {107, 10, 52, 20}, 5);
    // The loop runs after slots 0 to 5 are filled, since connecting needs the button pointers. The
    // index is captured by value, so each button reports its own number.
    for (int i = 0; i < int(m_butF.size()); ++i)
        QObject::connect(m_butF[size_t(i)], &Button_Class::Click, this, [this, i] { ButF_Click(i); });
    QObject::connect(m_exit, &Button_Class::Click, this, [this] { close(); });

    m_reqGB = button(this, QStringLiteral("Get Buffer"), {897, 42, 87, 20}, 3);
    m_reqGR = button(this, QStringLiteral("Get Rom"), {897, 65, 87, 20}, 3);
    m_reqSB = button(this, QStringLiteral("Send Buffer"), {897, 88, 87, 20}, 3);
    for (Button_Class* b : {m_reqGB, m_reqGR, m_reqSB})
        b->hide();
    // The channel here, and PNO in the next handler, are read at the click rather than captured,
    // so a reused window asks for the program it shows now.
    QObject::connect(m_reqGB, &Button_Class::Click, this, [this] {
        ModelOutbound::current().askPart(ModelOutbound::Part::ProgramCommon, 0, channel());
    });
    QObject::connect(m_reqGR, &Button_Class::Click, this, [this] {
        ModelOutbound::current().askPart(ModelOutbound::Part::ProgramCommon, PNO, 0);
    });
    QObject::connect(m_reqSB, &Button_Class::Click, this, [this] { Function_SendBuffer(); });

    m_rename = new RenameContainer(this);
    m_add = new VPaddCont(this);
    m_add->setGeometry(-1000, -1000, 100, 100);
    m_add->hide();
    m_mods = new ModEditCont(this);
    m_mods->setGeometry(-1000, -1000, 100, 100);
    m_mods->hide();
    QObject::connect(m_rename, &RenameContainer::RenameObj, this,
                     [this](const QString& kind, int64_t number, const QString& text) {
                         RenameCon_RenameObj(kind, number, text);
                     });
    // The rename panel hides the bars but leaves the grid in view, while the add and modulation
    // panels cover both. Each OnHide brings everything back.
    QObject::connect(m_rename, &RenameContainer::OnShow, this, [this] { setPanelsCover(true, false); });
    QObject::connect(m_rename, &RenameContainer::OnHide, this, [this] { setPanelsCover(false, false); });
    QObject::connect(m_add, &VPaddCont::AddVP, this, [this](const QString& description, int64_t controller) {
        VPadd_AddVP(description, controller);
    });
    QObject::connect(m_add, &VPaddCont::OnShow, this, [this] { setPanelsCover(true, true); });
    QObject::connect(m_add, &VPaddCont::OnHide, this, [this] { setPanelsCover(false, false); });
    QObject::connect(m_mods, &ModEditCont::OnShow, this,
                     [this](ModEditCont*) { setPanelsCover(true, true); });
    QObject::connect(m_mods, &ModEditCont::OnHide, this,
                     [this](ModEditCont*) { setPanelsCover(false, false); });

    IPT_Open();
    m_grid->GetVPCaption = [this](int row, int column) { return IPT_GetVPCaption(row, column); };
    // The column comes before the row here, the reverse of the caption and mouse callbacks. Both
    // are plain ints, so the compiler would not notice a swap.
    m_grid->GetPicture = [this](Graphics& g, int column, int row) { IPT_GetPicture(g, column, row); };
    QObject::connect(m_grid, &VptGridControl::PopCell, this,
                     [this](int row, int column, int top) { IPT_PopCell(row, column, top); });
    QObject::connect(m_grid, &VptGridControl::Mouse_Down, this,
                     [this](int row, int column, int x, int y) { IPT_Mouse_Down(row, column, x, y); });
    QObject::connect(m_grid, &VptGridControl::Mouse_Drag, this,
                     [this](int row, int column, int x, int y) { IPT_Mouse_Drag(row, column, x, y); });
    QObject::connect(m_grid, &VptGridControl::Mouse_Up, this,
                     [this](int row, int column, int x, int y) { IPT_Mouse_Up(row, column, x, y); });

    // Replies refresh the window only while it shows the channel they are for.
    auto& hub = ModelNotifications::instance();
    Follow(&hub, &ModelNotifications::programPartChanged,
           [this](int ch, ModelNotifications::ProgramPart part) {
               // A window hidden by closeWhenIdle or closeEvent also fails this test, so replies
               // no longer refresh it while it waits to be closed.
               if (!isVisible() || ch != channel())
                   return;
               // An info change needs just a redraw, since captions are read live. A new control
               // map may change the number of rows, so the row count and the empty note are worked
               // out again as well.
               if (part == ModelNotifications::ProgramPart::Info)
                   Display_IP_FromDump();
               else if (part == ModelNotifications::ProgramPart::ControlMap)
                   Display_VP_FromDump();
           });
    // Another program on any channel: what the window shows is no longer the program.
    Follow(&hub, &ModelNotifications::programSelected, [this](int, int) { closeWhenIdle(); });
    // Must come after the three panels are created, because ResizeMe asks each of them whether it
    // is visible.
    ResizeMe();
}

void VinfoP::ShowMePrg(int ch) {
    if (ch < 0 || ch > 15)
        return;
    const int n = D::CUR_Prg[size_t(ch)];
    if (n == 0)
        return;
    C_CHAN = ch;
    ShowMeObj(n, ch);
}

void VinfoP::ShowMeObj(int64_t number, int ch) {
    // PNO and C_CHAN are set first because channel() and table() depend on them. The decode then
    // fills the table before the two display calls read it.
    PNO = number;
    C_CHAN = std::clamp(ch, 0, 15);
    VP_Module::Decode_EditProgram(channel());
    Display_IP_FromDump();
    Display_VP_FromDump();
    m_grid->reDraw(false);
    ModelOutbound::current().askPart(ModelOutbound::Part::ProgramCommon, 0, channel());

    QByteArray name;
    if (const auto& store = D::NQ1OBJ)
        if (const ObjProgramClass* p = NQ1Class::At(store->Program, number))
            name = p->Name().trimmed();
    // The number is padded to four digits, so program 37 named Pad gives "(0037 Pad)". A program
    // that is not in the store leaves the name empty. The name is filled in last, so a percent
    // sign in it is not taken for a placeholder.
    setWindowTitle(QStringLiteral("Vitrual Parameter Table:  (%1 %2)")
                       .arg(number, 4, 10, QLatin1Char('0'))
                       .arg(QString::fromLatin1(name)));
    show();
    raise();
    activateWindow();
}

// Guards nest by counting. Adding a parameter holds one guard and Function_SendBuffer a second, so
// the end of the inner one lowers the count from 2 to 1 and the window stays.
VinfoP::Busy::Busy(VinfoP& window) : m_window(&window) {
    ++window.m_busy;
}

VinfoP::Busy::~Busy() {
    // The last guard to end carries out a close that was put off. The count is already 0 here, so
    // closeEvent lets it through. Handlers declare their guard early so that it outlives the
    // locals declared after it.
    if (m_window && --m_window->m_busy == 0 && m_window->m_closePending)
        m_window->close();
}

void VinfoP::closeWhenIdle() {
    if (m_busy == 0) {
        close();
        return;
    }
    // A handler of ours is waiting on a pop-up: it must find the window still
    // there. Past the refusal a close meets while a loop of the window's own runs.
    m_closePending = true;
    // Hiding is also the signal to the waiting handler: IPT_PopCell and IPT_Mouse_Up test
    // isVisible() before they go on.
    hide();
}

void VinfoP::closeEvent(QCloseEvent* event) {
    // A handler of ours is waiting in a loop (a pop-up, a box, the write
    // dialog): it must find the window still there when the loop returns. A
    // close would delete the window within that loop.
    if (m_busy > 0) {
        event->ignore();
        m_closePending = true;
        hide();
        return;
    }
    QWidget::closeEvent(event);
}

// ---------------------------------------------------------------- table and refresh

VPTClass& VinfoP::table() const {
    // This is the module's own table for the channel, not a copy, so changes made through the
    // reference are edits of shared state.
    return VP_Module::INFOVP[size_t(channel())];
}

int VinfoP::channel() const {
    // The clamp keeps the result a valid index into the per-channel arrays whatever C_CHAN holds.
    return int(std::clamp<int64_t>(C_CHAN, 0, 15));
}

void VinfoP::Display_VP_FromDump() {
    // MostCount may exceed the number of control-map entries when the info table is longer. Those
    // extra rows are shown, but their entry fields stay blank.
    m_grid->Rows = std::clamp(table().PVP.MostCount, 0, VPTClass::kRows);
    m_grid->reDraw(false);
    showEmptyNote();
}

void VinfoP::showEmptyNote() {
    QString note;
    if (m_grid->Rows == 0) {
        const NQ1ProgClass* p = EditObjects::Read().program(channel());
        const QString missing =
            tr("The control map of this program has not arrived from the instrument yet.");
        // Data in DAT_VPS proves that the map did arrive and is simply empty, so this case is
        // tested before the ones that speak of missing data. The program pointer may be null.
        if (p && !p->DAT_VPS.isEmpty())
            note = tr("The control map of this program holds no virtual parameter.");
        else if (OperationLine::NoInstrument())
            note = OperationLine::NotReceivedText(missing, tr("Open this table again once it answers."));
        else
            note = missing;
    }
    m_empty->setText(note);
    m_empty->setVisible(!note.isEmpty());
}

QString VinfoP::EmptyNote() const {
    // isHidden() reads the label's own state, whereas isVisible() would also be false whenever the
    // window itself is not on screen.
    return m_empty->isHidden() ? QString() : m_empty->text();
}

void VinfoP::Display_IP_FromDump() {
    m_grid->reDraw(false);
}

void VinfoP::reDrawRect(int left, int top, int width, int height, bool) {
    update(left, top, width, height);
}

// Identifies an entry by what it controls rather than by its position. IPT_PopCell compares keys
// from before and after its menu to notice that a reply has put another entry in the row.
VinfoP::RowKey VinfoP::keyOf(int row) const {
    const PVP_Class& p = table().PVP;
    if (row < 0 || row >= p.Item_Count_VP)
        return {};
    return {p.vp_subsystem[size_t(row)], p.vp_control_id[size_t(row)]};
}

// ---------------------------------------------------------------- grid

void VinfoP::IPT_Open() {
    m_grid->RowHeight = kRowHeight;
    m_grid->TextSize = 12;
    m_grid->ColorGrid = kGridLines;
    m_grid->Initialize(kColumnWidths, int(kColumnWidths.size()));
    // The loop gives every column the same look. The single-column settings below must follow it,
    // or it would overwrite them.
    for (size_t c = 0; c < kColumnWidths.size(); ++c) {
        m_grid->Color_Back[c] = 0xFF000000;
        m_grid->Color_Fore[c] = kText;
        m_grid->Color_BackSel[c] = kSelected;
        m_grid->Color_ForeSel[c] = kText;
        m_grid->ColCentred[c] = true;
    }
    m_grid->Color_Back[0] = kSelected;
    m_grid->Color_BackGrd = 0xFF000000;
    m_grid->ColCentred[kNameColumn] = false;
    m_grid->ColCentred[4] = false;
    m_grid->ColType[kValueColumn] = 1;
    m_grid->Color_Fore[3] = kSubsystemText;
    m_grid->Color_ForeSel[3] = kSubsystemText;
    m_grid->Rows = 0;
    m_grid->SetRow(0);
}

QString VinfoP::IPT_GetVPCaption(int row, int column) const {
    const VPTClass& t = table();
    const PVP_Class& p = t.PVP;
    if (row < 0 || row >= VPTClass::kRows)
        return {};
    // Columns 0 and 7 are answered before the entry count is checked, because they also apply to
    // rows that exist in the info table alone. Row 0 is captioned "1.".
    if (column == 0)
        return QString::number(row + 1) + QLatin1Char('.');
    if (column == 7)
        return t.ItemExists_IP(row) ? t.Get_ip_Cnt_Val(row) : QString();
    // Rows past the last entry (a longer info table) show no entry fields.
    if (row >= p.Item_Count_VP)
        return {};
    switch (column) {
    case 1:
        return QString::number(p.vp_control_id[size_t(row)]);
    case 2:
        return QString::fromLatin1(t.Description_Info(row));
    case 3:
        return t.Get_SubSystem(row);
    case 4:
        return t.Description_CntAssign(row);
    case 5: {
        // A controller number such as 74 reads "# 74"; the mark 255 reads "-".
        const int cc = p.vp_midi_cc[size_t(row)];
        return cc < kNoCc ? QStringLiteral("# %1").arg(cc) : QStringLiteral("-");
    }
    // The value column ends here with no text, since IPT_GetPicture draws it instead.
    default:
        return {};
    }
}

void VinfoP::IPT_GetPicture(Graphics& g, int column, int row) {
    if (column == kValueColumn)
        drawValueCell(g, row, false);
}

void VinfoP::drawValueCell(Graphics& g, int row, bool framed) {
    const int w = g.width();
    const int h = g.height();
    const PVP_Class& p = table().PVP;
    VtXVirPRGCont* c = rowControl(row);
    // The range test also protects the vp_value read below. A row without an entry or without a
    // control gets a plain dark cell.
    if (row < 0 || row > p.Item_Count_VP - 1 || !c) {
        g.setForeColor(kEditBackground);
        g.fillRect(1, 1, w - 1, h - 1);
        return;
    }
    const int value = p.vp_value[size_t(row)];
    QString text;
    int baseline = 0;
    if (value == kNoValue || value < 0) {
        g.setForeColor(kEditBackground);
        g.fillRect(1, 1, w - 2, h - 2);
        text = QStringLiteral("NONE");
        baseline = 20;
    } else {
        // The row control shows the table's value: it keeps what it is given.
        c->mValue = value > 127 ? -1 : value;
        // The face is drawn from mValue, so the value must be set first. A table value from 128 to
        // 254 reaches the control as -1, while 255 was already handled above as NONE.
        const auto face = c->ImageX(channel(), 0);
        // The shift to the left puts the control's pixel 140 at the cell's left edge, so pixels
        // 140 to 339 fill the 200-pixel cell.
        g.drawPicture(face.get(), -kControlOffset, 0);
        // The frame is asked for by the drag path, which paints the cell picture itself instead of
        // going through the grid's redraw.
        if (framed) {
            g.setForeColor(m_grid->ColorGrid);
            g.drawRect(0, 0, m_grid->ColWidth[kValueColumn] + 1, m_grid->RowHeight + 1);
        }
        text = table().Get_vpValue(row);
        baseline = 30;
    }
    g.setForeColor(m_grid->Color_Fore[kValueColumn]);
    g.setBold(false);
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(m_grid->TextSize);
    // Centres the text: 50 pixels of text in a 200-pixel column start at 75. Text wider than the
    // column gives a negative start and loses both ends.
    const int x = int(std::trunc((m_grid->ColWidth[kValueColumn] - g.stringWidth(text)) / 2.0));
    g.drawString(text, x, baseline);
}

void VinfoP::IPT_PopCell(int row, int column, int) {
    const Busy busy(*this);
    VPTClass& t = table();
    // An empty info table stops the controller menu as well as the rename.
    if (t.PVP.Item_Count_IP == 0)
        return;
    if (column == kNameColumn) {
        // Only a description that is one of the program's own info records is
        // renamed here; effect-chain records belong to their chains.
        const auto found = t.Description_Source(row);
        if (!found || found->table != VPTClass::Table::Info)
            return;
        Cur_R = row;
        // The record is remembered by its control number, because its position in the info table
        // can differ from the grid row and can change while the panel is up.
        m_renameControl = t.ip_Cnt_No[size_t(found->row)];
        showRename(found->row);
        return;
    }
    if (column != kCcColumn || row < 0 || row >= t.PVP.Item_Count_VP)
        return;
    // Taken before the menu opens, since replies are handled while it is up and may replace the
    // table's contents.
    const RowKey before = keyOf(row);
    int cc = VPTClass::kNone;
    {
        PromptGuard guard(this);
        cc = PopMidiCC ? PopMidiCC(t, QCursor::pos()) : VPTClass::kNone;
    }
    // A reply handled while the menu was up may have closed the window or
    // brought another table in.
    if (!isVisible() || cc == VPTClass::kNone)
        return;
    VPTClass& now = table();
    // The choice is dropped if the row is gone, holds another entry, or the number is outside 1 to
    // 127. With row 5 chosen and a reply that leaves four entries, the first test stops it before
    // the arrays are touched.
    if (row >= now.PVP.Item_Count_VP || keyOf(row) != before || cc < 1 || cc > 127) {
        Platform::LogError("control map", "the MIDI CC choice was for an entry that is no longer there");
        return;
    }
    now.PVP.vp_midi_cc[size_t(row)] = cc;
    // The table already holds the new number at this point; the control map is kept only if the
    // send reports success. The slot is counted from kFirstRow, as in rowControl.
    if (now.Send_NRPN_VPT(channel(), VPTClass::kFirstRow + row, cc, 2))
        VP_Module::KeepControlMap(channel());
    m_grid->reDraw(false);
}

void VinfoP::IPT_Mouse_Down(int row, int column, int x, int y) {
    if (column != kValueColumn || row < 0 || row >= table().PVP.Item_Count_VP)
        return;
    const Busy busy(*this); // a contextual press opens the control's menu
    // Cell coordinates become control coordinates by adding the hidden left part: a press at x 10
    // in the cell is x 150 on the control. Drag and release do the same.
    if (VtXVirPRGCont* c = rowControl(row))
        c->EH_MouseDown(channel(), 0, x + kControlOffset, y);
}

void VinfoP::IPT_Mouse_Drag(int row, int column, int x, int y) {
    PVP_Class& p = table().PVP;
    if (column != kValueColumn || p.Item_Count_VP == 0 || row < 0 || row > p.Item_Count_VP - 1)
        return;
    VtXVirPRGCont* c = rowControl(row);
    if (!c)
        return;
    c->EH_MouseDrag(channel(), 0, x + kControlOffset, y);
    // A control below 0 means no value, which the table stores as 255. drawValueCell reads that
    // back and shows NONE, so the two sides must agree on the mark.
    if (c->mValue < 0)
        c->mValue = kNoValue;
    c->nValue = c->mValue;
    p.vp_value[size_t(row)] = int(c->mValue);
    VP_Module::KeepControlMap(channel());
    Picture* cell = m_grid->CellPic(kValueColumn);
    if (!cell)
        return;
    Graphics g(*cell);
    drawValueCell(g, row, true);
    // Only the dragged cell is refreshed, not the whole grid. Its top counts from the first
    // visible row: row 7 with IndexTop 5 lies two row heights down.
    m_grid->reDrawRect(m_grid->ColLeft[kValueColumn], (row - m_grid->IndexTop) * m_grid->RowHeight,
                       cell->width(), cell->height(), false);
}

void VinfoP::IPT_Mouse_Up(int row, int column, int x, int y) {
    if (column != kValueColumn || row < 0 || row >= table().PVP.Item_Count_VP)
        return;
    VtXVirPRGCont* c = rowControl(row);
    if (!c)
        return;
    const Busy busy(*this);
    c->EH_MouseUp(channel(), 0, x + kControlOffset, y);
    // The release may have opened the value entry, and a reply under it may have closed us.
    if (isVisible())
        m_grid->reDraw(false);
}

// ---------------------------------------------------------------- panels

void VinfoP::hidePanels() {
    if (m_rename->isVisible())
        m_rename->HideMe();
    if (m_add->isVisible())
        m_add->HideMe();
    if (m_mods->isVisible())
        m_mods->HideMe();
}

void VinfoP::setPanelsCover(bool barsHidden, bool gridHidden) {
    m_fbar->setVisible(!barsHidden);
    m_dbar->setVisible(!barsHidden);
    m_grid->setVisible(!gridHidden);
    // The note lies over the grid and must go with it. On the way back it is worked out anew
    // instead of just shown, as the table may have been filled while the panel was up.
    if (gridHidden)
        m_empty->hide();
    else
        showEmptyNote();
}

void VinfoP::showRename(int record) {
    const VPTClass& t = table();
    if (record < 0 || record >= t.PVP.Item_Count_IP)
        return;
    // The record number travels with the panel so that ResizeMe can pass it back on a new layout.
    // The result handler ignores it and searches by control number.
    m_rename->ShowMe(kKind, QString::fromLatin1(t.ip_String[size_t(record)]), 0, 0, width(), height(), record,
                     kRenameBarWidth);
}

void VinfoP::RenameCon_RenameObj(const QString& kind, int64_t, const QString& text) {
    if (kind.compare(kKind, Qt::CaseInsensitive) != 0)
        return;
    const Busy busy(*this);
    // The record is found again by its control number: a reply may have
    // brought a new table in while the panel was up.
    VPTClass& t = table();
    // The search stops at the filled records, so a leftover control number beyond the count cannot
    // match.
    const int n = std::clamp(t.PVP.Item_Count_IP, 0, VPTClass::kRows);
    const auto end = t.ip_Cnt_No.begin() + n;
    const auto at = std::find(t.ip_Cnt_No.begin(), end, m_renameControl);
    if (m_renameControl < 0 || at == end) {
        Platform::LogError("control map", "the renamed description is no longer in the info table");
        return;
    }
    QString refused;
    // The new text stays in the table until programForWriting collects it for the next send or
    // write.
    t.ip_String[size_t(at - t.ip_Cnt_No.begin())] = InfoText(text, &refused);
    m_grid->reDraw(false);
    tellRefused(this, refused);
}

void VinfoP::VPadd_AddVP(const QString& description, int64_t controller) {
    const Busy busy(*this);
    QString refused;
    // The entry is added to the table first, because Function_SendBuffer collects the program from
    // it. After a successful send the program is asked for again, and the reply refreshes the
    // window.
    table().Add_Parameter(InfoText(description, &refused), int(controller));
    if (!Function_SendBuffer())
        return;
    ModelOutbound::current().askPart(ModelOutbound::Part::ProgramCommon, 0, channel());
    tellRefused(this, refused);
}

// Keeps printable ASCII and gathers the rest in refused, which may be null. "Café 2" becomes "Caf
// 2" with "é" refused. The cut to kNameLimit comes after the filter, so dropped characters use up
// no room, and text lost to the cut is not reported.
QByteArray VinfoP::InfoText(const QString& typed, QString* refused) {
    QByteArray kept;
    for (QChar c : typed) {
        if (c.unicode() >= 0x20 && c.unicode() <= 0x7E)
            kept += char(c.unicode());
        else if (refused)
            *refused += c;
    }
    // One byte a character, so the cut never splits one.
    return kept.left(kNameLimit);
}

// ---------------------------------------------------------------- commands

void VinfoP::ButF_Click(int index) {
    switch (index) {
    case 0:
        Function_Write();
        break;
    case 4:
        Function_Add();
        break;
    case 5:
        Function_EditMods();
        break;
    default:
        break; // Remove, Down and Up have no action
    }
}

NQ1ProgClass* VinfoP::programForWriting() {
    NQ1ProgClass* program = EditObjects::Get().program(channel());
    // A common block shorter than kCommonReceived counts as not yet received, and nothing is
    // collected. Otherwise the edit program itself is changed here, so the Pack calls that follow
    // contain the table's edits.
    if (program && program->DAT_C.size() >= kCommonReceived) {
        program->DAT_I = table().Collect_IP();
        program->DAT_VPS = table().Collect_VP();
        return program;
    }
    {
        PromptGuard guard(this);
        Platform::TellUser(this, kCantUpdate);
    }
    // Both callers hold a Busy guard, so this hides the window and leaves the close to the end of
    // the outermost guard. Callers must return on null.
    closeWhenIdle();
    return nullptr;
}

bool VinfoP::Function_SendBuffer() {
    const Busy busy(*this);
    // Asked before programForWriting, so a send that has to wait leaves the edit program as it
    // was.
    if (EditPath::Waits({.kind = EditPath::Kind::ControlMap, .channel = channel()}))
        return false;
    const auto program = programForWriting();
    if (!program)
        return false;
    const int ch = channel();
    ModelOutbound& out = ModelOutbound::current();
    using Part = ModelOutbound::EditPart;
    out.sendPart({.part = Part::ProgramInfo, .channel = ch, .data = program->Pack_Info(), .flag = 3});
    out.sendPart({.part = Part::ProgramVPS, .channel = ch, .data = program->Pack_VPS(), .flag = 3});
    out.sendPart({.part = Part::ProgramCommon, .channel = ch, .data = program->PackCommon()});
    return true;
}

void VinfoP::Function_Write() {
    const Busy busy(*this);
    const auto program = programForWriting();
    if (!program || PNO < 1)
        return;
    // Numbers from 1024 up are written straight to their own place, so 1030 is stored under 1030.
    // A lower one, such as 37, goes through the edit buffer and the write dialog.
    if (PNO >= 1024) {
        ModelOutbound& out = ModelOutbound::current();
        using W = ModelOutbound::Write;
        out.writeStored({.what = W::ProgramInfo, .id = PNO, .data = program->Pack_Info()});
        out.writeStored({.what = W::ProgramVPS, .id = PNO, .data = program->Pack_VPS()});
        out.writeStored({.what = W::ProgramCommon, .id = PNO, .data = program->PackCommon()});
        return;
    }
    // The dialog opens only after the buffer was sent, so a send that waits or fails does not lead
    // to storing a program without these edits.
    if (!Function_SendBuffer())
        return;
    // The main window's write dialog stores it in a user slot.
    Commands::Run(Commands::Names::ProgramWriteDialog);
}

void VinfoP::Function_Add() {
    m_add->ShowMe(kKind, 0, 0, width(), height());
}

void VinfoP::Function_EditMods() {
    m_mods->ShowMe(kKind, 0, 0, width(), height(), kAddDim);
}

// ---------------------------------------------------------------- window events

void VinfoP::ResizeMe() {
    const int h = height();
    const int w = width();
    // The bars stay 40 pixels above the bottom edge and the grid ends 10 pixels above them. At a
    // height of 500 the grid is 500 - 23 - 50 = 427 high and ends at 450, and the bars start at
    // 460.
    m_fbar->move(m_fbar->x(), h - 40);
    m_dbar->move(w - m_dbar->width(), h - 40);
    m_grid->resize(m_grid->width(), h - m_grid->y() - 50);
    if (m_mods->isVisible())
        m_mods->ShowMe(kKind, 0, 0, w, h, kAddDim);
    if (m_add->isVisible())
        m_add->ShowMe(kKind, 0, 0, w, h);
    if (m_rename->isVisible()) {
        // Laid out again over the new size, with what was typed so far and
        // the same record; the original name stays the one compared with.
        const QString typed = m_rename->EditF()->text();
        // Both texts are copied before ShowMe, which fills the panel anew and would otherwise
        // replace what was typed.
        const QString original = m_rename->nText;
        m_rename->ShowMe(kKind, original, 0, 0, w, h, m_rename->PatchNum, kRenameBarWidth);
        m_rename->EditF()->setText(typed);
    }
}

void VinfoP::onActivated() {
    ModelOutbound& out = ModelOutbound::current();
    out.askPart(ModelOutbound::Part::Algorithm, 0, channel(), D::CUR_LAYER);
}

void VinfoP::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Graphics g(painter, width(), height());
    Global_Module::PaintBackground_EDIT(g, width(), height());
}

void VinfoP::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ResizeMe();
}

void VinfoP::keyPressEvent(QKeyEvent* event) {
    // The rename panel's field takes the keys; Escape must not close the window under it.
    if (m_rename->isVisible()) {
        event->accept();
        return;
    }
    const Busy busy(*this); // Return opens the value entry of the active control
    const QString key = Win_Manage_Module::KeyCodeText(*event);
    // A key the shared handler does not take goes on to Qt's default handling.
    if (!Win_Manage_Module::Win_Key_Down(this, 0, 0, key, event->modifiers().testFlag(Qt::ControlModifier)))
        QWidget::keyPressEvent(event);
}
