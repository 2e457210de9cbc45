/*
 * Runs the librarian window, which shows a bank of stored programs beside one category of the
 * computer's library and moves programs between them. Buttons, menus, context menus and drops end
 * in the same move, paste, delete and load methods; these change LIB_PRG or the store and then
 * refresh the counts and lists. The two grids ask bankCaption and libCaption for their text, by
 * object number in the bank and by 1-based row in the library. Boxes and menus run event loops in
 * which the window may be closed and deleted, which is why many methods test a QPointer to it
 * afterwards.
 */
#include "librarian/library/window/Prg_LIB.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "librarian/CommandModule.h"
#include "windows/frame/RenWin.h"
#include "librarian/library/Lib_Prg_Module.h"
#include "librarian/library/window/MenuBank.h"
#include "librarian/properties/ProgProp.h"
#include "midi/M_REC_SM.h"
#include "midi/ProtocolCodes.h"
#include "model/EditObjects.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/NQ1ProgClass.h"
#include "model/ObjProgramClass.h"
#include "model/Program_Banks_Module.h"
#include "model/WriteStore.h"
#include "platform/CommandNames.h"
#include "platform/Graphics.h"
#include "platform/MenuHandlers.h"
#include "ui/widgets/popups/MenuTree.h"
#include "files/QRT_FileM_Module.h"
#include "librarian/Menu_Module.h"
#include "platform/UserPrompt.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/FitLabel.h"
#include "ui/widgets/values/RenameContainer.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QDesktopServices>
#include <QMenuBar>
#include <QUrl>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <functional>

namespace L = Lib_Prg_Module;

namespace {

// The pointer turns null by itself when the window is deleted, so ifExists then reports none and
// the next call of instance builds a new one.
QPointer<Prg_LIB> s_window;

// A category's name or count label: a press shows or targets the category,
// and a drag from either list drops onto it.
class CatLabel : public QLabel {
public:
    CatLabel(QWidget* parent, std::function<void()> press, std::function<void(const QString&)> drop)
        : QLabel(QStringLiteral("-"), parent), m_press(std::move(press)), m_drop(std::move(drop)) {
        setAcceptDrops(true);
    }
    // A name label shows white while the pointer or a drag is over it.
    QString plain;
    QString lit;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && m_press)
            m_press();
    }
    void enterEvent(QEnterEvent*) override { light(true); }
    void leaveEvent(QEvent*) override { light(false); }
    void dragEnterEvent(QDragEnterEvent* event) override {
        light(true);
        // Qt delivers a drop only to a widget that accepted the drag, so drags without the grids'
        // own format end here.
        if (event->mimeData()->hasFormat(QLatin1String(VtxGridControl::kDragType)))
            event->acceptProposedAction();
    }
    void dragLeaveEvent(QDragLeaveEvent*) override { light(false); }
    void dropEvent(QDropEvent* event) override {
        // A drop ends the drag without a leave event, so the highlight has to be taken back here.
        light(false);
        const QString payload =
            QString::fromUtf8(event->mimeData()->data(QLatin1String(VtxGridControl::kDragType)));
        event->acceptProposedAction();
        if (m_drop)
            m_drop(payload);
    }

private:
    // Does nothing while plain is empty. The count labels leave it unset, so their own style sheet
    // is not replaced when the pointer passes over them.
    void light(bool on) {
        if (!plain.isEmpty())
            setStyleSheet(on ? lit : plain);
    }
    std::function<void()> m_press;
    std::function<void(const QString&)> m_drop;
};

Button_Class* button(QWidget* parent, QRect at, const QString& caption, int style, const QString& tip = {}) {
    auto* b = new Button_Class(parent);
    b->setGeometry(at);
    b->TextColor = 0xFFFFFFFF;
    b->FontSize = 10;
    b->RC = b->GC = b->BC = 96;
    b->Style = style;
    b->SetCaption(caption);
    // A button that takes no focus leaves it in the list, so Delete still finds the library list
    // focused after a button was pressed.
    b->setFocusPolicy(Qt::NoFocus);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

// Both lists share this look. The caller chooses the place, the row count and the widths of column
// 1 (the name) and column 2 (the category in the bank, SEND in the library).
VtxGridControl* grid(QWidget* parent, QRect at, int rows, int col1, int col2) {
    auto* g = new VtxGridControl(parent);
    g->setGeometry(at);
    g->Rows = rows;
    g->RowHeight = 20;
    g->HeadHeight = 24;
    g->Cols = 3;
    g->TextSize = 12;
    g->DisplayType = 2;
    // Several rows may be chosen at once: moving and copying work through Selected(), while
    // renaming and editing take the single row of GetValue().
    g->MultiSelect = true;
    g->ColorBack = 0xFF0F0F0F;
    g->ColorSel = 0xFF313846;
    g->ColorFore = 0xFF78D8F8;
    g->ColorGrid = 0xFF4F4F4F;
    g->ColorFixBack = 0xFF27293A;
    g->ColorFixFore = 0xFF40CFDB;
    g->ColorHead = 0xFFE0DABE;
    g->ColorHeadFore = 0xFFD1D1D1;
    g->ColorForeCatM = 0xFFA5A5D3;
    g->ColorForeCatS = 0xFFD2D2D2;
    g->ColorForeSel = 0xFF000000;
    g->BackCokor = 0xFF000000;
    g->Initialize(40, col1, col2, 3, 0xFF141618);
    g->SetCustomColors(1, false);
    return g;
}

NQ1Class* store() {
    return Declaration_Module::NQ1OBJ.get();
}

// Null while there is no store. A slot may also exist without holding a program, so callers test
// the pointer first and then OK().
const ObjProgramClass* storedProgram(int64_t id) {
    NQ1Class* s = store();
    return s ? NQ1Class::At(s->Program, id) : nullptr;
}

// An empty category shows a dash instead of a zero; 12 entries show as (12).
QString countText(int category) {
    const int n = L::Size(category);
    return n ? QStringLiteral("(%1)").arg(n) : QStringLiteral("-");
}

} // namespace

// Builds the window on first use, without a parent. As closing deletes it, the reference must not
// be kept across anything that runs an event loop.
Prg_LIB& Prg_LIB::instance() {
    if (!s_window)
        s_window = new Prg_LIB();
    return *s_window;
}

Prg_LIB* Prg_LIB::ifExists() {
    return s_window.data();
}

// The handlers go through instance() or static methods and hold no window, so the commands work
// before the librarian was opened and after it was closed. Of the three, only MainLibrarian
// creates the window.
void Prg_LIB::StartUp(QObject* owner) {
    namespace N = Commands::Names;
    Commands::Register(N::MainLibrarian, owner, [] { instance().Show_Me(); });
    Commands::Register(N::ProgramAddToLibrary, owner, [](int channel) { AddCurrentProgram(channel); });
    Commands::Register(N::ProgramAddStoredToLibrary, owner, [](int64_t number) { AddStoredProgram(number); });
}

Prg_LIB::Prg_LIB() : m_menus(std::make_unique<MenuBank>()) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setWindowTitle(QStringLiteral("NQ2 SE Programs") + QStringLiteral(" Manager"));
    setMenuBar(m_menus->widget());
    m_menus->ScopeKeysTo(this);
    // The layout's rectangles are the content's, below a menu bar in the window.
    m_content = new QWidget(this);
    setCentralWidget(m_content);
    // A native menu bar takes no height inside the window. Any other bar does, so its height is
    // added to the size and to both limits, and the content keeps its full kHeight.
    const int bar = menuBar()->isNativeMenuBar() ? 0 : menuBar()->sizeHint().height();
    setMinimumSize(200, 100 + bar);
    setMaximumSize(1000, 3200 + bar);
    resize(kWidth, kHeight + bar);
    SetOpenFlag(L::Win_Lib);

    m_bankButton = button(m_content, QRect(6, 5, 120, 20), QStringLiteral("Bank A"), 100);
    m_edit = button(m_content, QRect(341, 3, 60, 20), QStringLiteral("Edit"), 100);
    m_addCur = button(m_content, QRect(413, 3, 120, 20), QStringLiteral("Add Current Program"), 100);
    const char* files[] = {"New", "Load", "Save"};
    const char* fileTips[] = {"", "Load Librarian file", "Save Librarian"};
    const int fileLeft[] = {599, 665, 729};
    for (int i = 0; i < 3; ++i)
        m_libBut[size_t(i)] = button(m_content, QRect(fileLeft[i], 3, 60, 20), QString::fromLatin1(files[i]), 100,
                                     QString::fromLatin1(fileTips[i]));
    // The scroll strip takes the last 24 pixels: with a 160-pixel name column
    // "GUITAR / BASS" lost its last letter, so the names give up 20.
    m_bank = grid(m_content, QRect(6, 32, 310, 519), 2560, 140, 100);
    // An empty bank says so over its rows, and how to fill it; clicks and
    // drops go through to the list.
    m_bankNote = FitLabel::NoteOver(*m_bank, m_content, QStringLiteral("BankNote"));
    m_moveToLib = button(m_content, QRect(332, 74, 38, 95), QStringLiteral("->->->"), 0,
                         QStringLiteral("Add Selected Programs to Library"));
    m_moveToBank = button(m_content, QRect(332, 186, 38, 95), QStringLiteral("<-<-<-"), 0,
                          QStringLiteral("Write selected programs to banks"));
    m_catArr = new QLabel(QStringLiteral("\u25B6"), m_content);
    m_catArr->setGeometry(389, 49, 12, 11);
    m_catArr->setStyleSheet(QStringLiteral("color: #F0A030; background: transparent; font-size: 9px;"));
    // Name and count of a category share one height, 20 pixels below the category before: category
    // 3 sits at 46 + 20 * 3 = 106. The arrow and the move button later take their height from
    // these labels.
    for (int i = 0; i < L::kCategories; ++i) {
        const auto drop = [this, i](const QString& payload) {
            // A category's drop acts only beside a library list that has rows.
            if (m_lib->getRows() == 0)
                return;
            if (payload == QLatin1String(kBankPayload))
                Move_BankToCat(i);
            else if (payload == QLatin1String(kLibPayload))
                Move_LibToCat(i);
        };
        auto* name = new CatLabel(m_content, [this, i] { Libra_DisplayCat(i); }, drop);
        name->setGeometry(405, 46 + 20 * i, 100, 15);
        name->plain = QStringLiteral("color: #E2E2E2; background: transparent;");
        name->lit = QStringLiteral("color: #FFFFFF; background: transparent;");
        name->setStyleSheet(name->plain);
        // A press on the count only picks the target of the move button, while a press on the name
        // shows the category. Both take drops in the same way.
        auto* count = new CatLabel(m_content, [this, i] { placeMoveButton(i); }, drop);
        count->setGeometry(512, 46 + 20 * i, 40, 15);
        count->setAlignment(Qt::AlignCenter);
        count->setStyleSheet(QStringLiteral("color: #C0C0C0; background: transparent; font-size: 11px;"));
        m_catN[size_t(i)] = name;
        m_catNu[size_t(i)] = count;
        name->setText(Program_Banks_Module::CategoryPrg_M[size_t(i)]);
    }
    m_moveToCat = button(m_content, QRect(552, 48, 30, 14), QStringLiteral("<-"), 0,
                         QStringLiteral("Move selected Programs to another Category"));
    m_lib = grid(m_content, QRect(601, 32, 280, 519), 0, 160, 70);
    // An empty category says so over the list, as the bank does.
    m_libNote = FitLabel::NoteOver(*m_lib, m_content, QStringLiteral("LibraryNote"));
    // The move buttons' faces are arrows; their captions stay for a missing picture.
    const std::pair<Button_Class*, std::shared_ptr<Picture>> faces[] = {
        {m_moveToLib, Pictures::Arrowright()}, {m_moveToBank, Pictures::Arrowleft()},
        {m_moveToCat, Pictures::ArrowRedLeft()}};
    for (const auto& [b, face] : faces) {
        b->Image = face;
        b->HasPicture = face != nullptr;
    }

    m_bank->GetCaption = [this](int value, int column) { return bankCaption(value, column); };
    m_lib->GetCaption = [this](int value, int column) { return libCaption(value, column); };
    m_bank->GetDragType = [] { return QString::fromLatin1(kBankPayload); };
    m_lib->GetDragType = [] { return QString::fromLatin1(kLibPayload); };
    // Following the selection keeps the program chosen for the current channel in step with the
    // bank list; the value is the object number, and 0 or less means no row.
    connect(m_bank, &VtxGridControl::ValueChanged, this, [](int id, int) {
        if (id > 0)
            CommandModule::Select_Program(Declaration_Module::CUR_CHANNEL, id, false);
    });
    // Rows count from 1 and library entries from 0, hence value - 1. Columns above 1 are the SEND
    // column, and only there is the program sent.
    connect(m_lib, &VtxGridControl::ValueChanged, this,
            [this](int value, int column) {
                if (value > 0)
                    Change_LibSelection(value - 1, column > 1);
            });
    connect(m_bank, &VtxGridControl::Double_Click, this, [this] { MenuFunctions_Bank(kRename, 0); });
    connect(m_lib, &VtxGridControl::Double_Click, this, [this] { MenuFunctions_Lib(kRename, 0); });
    connect(m_bank, &VtxGridControl::Pop, this, [this](int, int column, int x, int y) { PRGGrid_Pop(column, x, y); });
    connect(m_lib, &VtxGridControl::Pop, this, [this](int, int column, int x, int y) { LIBGrid_Pop(column, x, y); });
    connect(m_bank, &VtxGridControl::PopHeader, this, [this](int) { PRGGrid_PopHeader(); });
    // The bank list is a view of the store: renames and writes show at once.
    Follow(&ModelNotifications::instance(), &ModelNotifications::storedObjectChanged, [this](int type, int) {
        if (type == ObjProgramClass::kObjectType) {
            m_bank->PaintMe();
            showBankNote();
        }
    });
    connect(m_bankButton, &Button_Class::Click, this, [this] { Bank_DisplayAllx(LibCur_objBank == 0 ? 1 : 0); });
    connect(m_edit, &Button_Class::Click, this, [this] { MenuFunctions_Bank(kEdit, 0); });
    connect(m_addCur, &Button_Class::Click, this, [] { AddCurrentProgram(Declaration_Module::CUR_CHANNEL); });
    connect(m_libBut[0], &Button_Class::Click, this, [this] { Libra_NewLibrary(); });
    connect(m_libBut[1], &Button_Class::Click, this, [this] { LoadLibrary(); });
    connect(m_libBut[2], &Button_Class::Click, this, [this] { SaveLibrary(); });
    connect(m_moveToLib, &Button_Class::Click, this, [this] { Move_BankToLib(); });
    connect(m_moveToBank, &Button_Class::Click, this, [this] { Move_LibToBank(); });
    connect(m_moveToCat, &Button_Class::Click, this, [this] { Move_LibToCat(int(Cur_MoveTo)); });
    // Last child of the content, so it lies over the lists while a rename runs.
    m_rename = new RenameContainer(m_content);
    m_rename->setObjectName(QStringLiteral("RenameCon"));
    connect(m_rename, &RenameContainer::RenameObj, this,
            [this](const QString& kind, int64_t index, const QString& text) {
                RenameCon_RenameObj(kind, index, text);
            });

    // The library is read before Changed is set and before the first display, so the lists start
    // with the loaded entries and the reading does not call back into a window still being built.
    L::EnsureLoaded();
    // The counts are refreshed for a change in any category, but the list only when its own
    // category changed: Libra_DisplayCat drops the chosen row, which would be lost for nothing
    // otherwise.
    L::Changed = [this](int category) {
        Libra_DispNumsInCat();
        if (category == L::Cur_LPrgCat)
            Libra_DisplayCat(category);
    };
    Libra_DispNumsInCat();
    Libra_DisplayCat(L::Cur_LPrgCat);
    Bank_DisplayAllx(LibCur_objBank);
    AddMenuHandlers();
    UpdateMenus();
    // Library programs dropped on the bank list go to the bank, bank programs
    // dropped on the library list into the library.
    for (VtxGridControl* list : {m_bank, m_lib}) {
        list->setAcceptDrops(true);
        list->installEventFilter(this);
    }
    ResizeMe();
}

Prg_LIB::~Prg_LIB() {
    // The callback holds a pointer to this window. Clearing it keeps a later change of the library
    // from calling into a window that is gone.
    L::Changed = nullptr;
    L::Win_Lib = 0;
}

// Lists the bank anew before showing, since the store may have changed while the window was
// hidden. Raising and activating matter when it is open already but lies behind another window.
void Prg_LIB::Show_Me() {
    Bank_DisplayAllx(LibCur_objBank);
    show();
    raise();
    activateWindow();
}

// Takes any number but 0 as the user bank. Bank 0 lists the objects 1 to 4095, the user bank 4096
// to 8191, which makes 4096 rows. The object number itself is the value of a row, so GetValue and
// Selected give numbers that storedProgram takes unchanged.
void Prg_LIB::Bank_DisplayAllx(int64_t bank) {
    LibCur_objBank = bank == 0 ? 0 : 1;
    std::vector<int> ids;
    const int first = LibCur_objBank == 0 ? 1 : 4096;
    const int last = LibCur_objBank == 0 ? 4095 : 8191;
    ids.reserve(size_t(last - first + 1));
    for (int id = first; id <= last; ++id)
        ids.push_back(id);
    const QString name = Program_Banks_Module::BankNameLGx(LibCur_objBank);
    m_bank->ChangeMode(1, ids, int(ids.size()), name);
    m_bankButton->SetCaption(name);
    // Reads LibCur_objBank, so it has to come after the bank was set above.
    applyBankRule();
    showBankNote();
}

// Looks for the first slot that holds a program and stops there, so only an empty bank is searched
// to its end. The text differs by bank because each is filled through another menu.
void Prg_LIB::showBankNote() {
    const int first = LibCur_objBank == 0 ? 1 : 4096;
    const int last = LibCur_objBank == 0 ? 4095 : 8191;
    for (int id = first; id <= last; ++id) {
        if (const ObjProgramClass* p = storedProgram(id); p && p->OK()) {
            m_bankNote->hide();
            return;
        }
    }
    m_bankNote->setText(
        LibCur_objBank == 0
            ? tr("Nothing received yet: the ROM bank is empty. In the main window, MIDI > Receive "
                 "Data > Programs with From 1 fills it from the instrument.")
            : tr("Nothing received yet: the USER bank is empty. MIDI > Receive USER Bank fills it "
                 "from the instrument."));
    m_bankNote->show();
}

QString Prg_LIB::BankNote() const {
    // isHidden asks for the note's own state, not whether it is on screen, so the answer is right
    // even while the window is not shown.
    return m_bankNote->isHidden() ? QString() : m_bankNote->text();
}

// Makes category the one shown: the library commands read Cur_LPrgCat to know which list they work
// on. A number outside the 21 changes nothing. The chosen row is given up even when the category
// was shown before, so this also serves as the refresh after entries came or went.
void Prg_LIB::Libra_DisplayCat(int category) {
    if (category < 0 || category >= L::kCategories)
        return;
    L::Cur_LPrgCat = category;
    for (int i = 0; i < L::kCategories; ++i) {
        QFont f = m_catN[size_t(i)]->font();
        f.setPixelSize(i == category ? 13 : 12);
        f.setBold(i == category);
        m_catN[size_t(i)]->setFont(f);
    }
    // Only the height changes: the label of category 2 sits at 86, so the arrow goes to 90.
    m_catArr->move(m_catArr->x(), m_catN[size_t(category)]->y() + 4);
    m_catNu[size_t(category)]->setText(countText(category));
    // The row is dropped before the new count is set, because a row of the longer list shown
    // before may not exist in this one.
    m_lib->setRow(-1);
    m_lib->setRows(L::Size(category));
    m_lib->Heading = m_catN[size_t(category)]->text();
    m_lib->PaintMe();
    m_libNote->setText(tr("No program in this category of the library yet: choose programs in the bank and "
                          "press the arrow button to add them."));
    m_libNote->setVisible(m_lib->getRows() == 0);
}

QString Prg_LIB::LibraryNote() const {
    return m_libNote->isHidden() ? QString() : m_libNote->text();
}

void Prg_LIB::Libra_DispNumsInCat() {
    for (int i = 0; i < L::kCategories; ++i)
        m_catNu[size_t(i)]->setText(countText(i));
}

// Column 0 is the object number, column 1 the name and column 2 the main category. A slot without
// a program gives an empty name and a row of dashes; a category number beyond the name table gives
// an empty text instead of reading past its end.
QString Prg_LIB::bankCaption(int id, int column) const {
    if (column == 0)
        return QString::number(id);
    const ObjProgramClass* p = storedProgram(id);
    if (column == 1)
        return p && p->OK() ? QString::fromLatin1(p->Name()) : QString();
    const int cat = p && p->OK() ? p->CatM() : 0;
    if (!p || !p->OK())
        return QStringLiteral("-----------");
    return cat >= 0 && cat < int(Program_Banks_Module::CategoryPrg_M.size())
               ? Program_Banks_Module::CategoryPrg_M[size_t(cat)]
               : QString();
}

// Rows count from 1. Only the name depends on the entry, and a row beyond the list's end gives an
// empty one.
QString Prg_LIB::libCaption(int value, int column) const {
    if (column == 0)
        return QString::number(value);
    if (column == 2)
        return QStringLiteral("  SEND");
    const L::Category& list = L::LIB_PRG[size_t(L::Cur_LPrgCat)];
    return value >= 1 && value <= int(list.size()) ? QString::fromLatin1(list[size_t(value - 1)].Name()) : QString();
}

// Turns the chosen rows into positions that count from 0 and leaves out rows beyond the list: rows
// 1, 3 and 9 of a list of five give 0 and 2. The order is that of Selected(), and the methods that
// erase from the back rely on it running upwards.
std::vector<int> Prg_LIB::selectedLibPositions() const {
    std::vector<int> positions;
    for (int value : m_lib->Selected())
        if (value >= 1 && value <= L::Size(L::Cur_LPrgCat))
            positions.push_back(value - 1);
    return positions;
}

// Moves no program yet. It remembers the target and puts the button beside that category's count;
// the button's click then calls Move_LibToCat with Cur_MoveTo.
void Prg_LIB::placeMoveButton(int category) {
    Cur_MoveTo = category;
    m_moveToCat->move(m_moveToCat->x(), m_catNu[size_t(category)]->y());
}

// Files each chosen program into its own category. AddPresetToLibLg leaves the redraw and the
// changed flag to its caller, so both are done once after the loop and not for each of what may be
// thousands of programs.
void Prg_LIB::Move_BankToLib() {
    for (int id : m_bank->Selected())
        if (const ObjProgramClass* p = storedProgram(id); p && p->OK())
            L::AddPresetToLibLg(*p, L::FiledCategory(p->CatM()));
    L::MarkChanged();
    Libra_DispNumsInCat();
    Libra_DisplayCat(L::Cur_LPrgCat);
}

// Puts the chosen programs into the given category whatever their own says; the library stamps its
// copy with the new one. The number is not tested here, so it must be one of the 21, as the
// labels' drops pass it.
void Prg_LIB::Move_BankToCat(int category) {
    for (int id : m_bank->Selected())
        if (const ObjProgramClass* p = storedProgram(id); p && p->OK())
            L::AddPresetToLibLg(*p, category);
    L::MarkChanged();
    Libra_DispNumsInCat();
    Libra_DisplayCat(L::Cur_LPrgCat);
}

void Prg_LIB::Move_LibToCat(int category) {
    const int from = L::Cur_LPrgCat;
    // Moving into the category shown would append the entries and then take them out of the same
    // list, so it is refused along with numbers out of range.
    if (category == from || category < 0 || category >= L::kCategories)
        return;
    std::vector<int> positions = selectedLibPositions();
    // Appended in list order, taken out from the end so positions stay valid.
    for (int position : positions)
        L::AddPresetToLibLg(L::LIB_PRG[size_t(from)][size_t(position)], category);
    // The source is changed only after all copies were appended. As source and target are
    // different vectors, growing the target does not move the entries still being read.
    L::Category& list = L::LIB_PRG[size_t(from)];
    for (auto it = positions.rbegin(); it != positions.rend(); ++it)
        list.erase(list.begin() + *it);
    L::MarkChanged();
    Libra_DispNumsInCat();
    Libra_DisplayCat(from);
}

// Writes the chosen library programs into consecutive bank slots, beginning at the bank's current
// row. Yes sends them to the instrument through writeToBank, No replaces the computer's copy
// alone, and Cancel changes nothing. The result is false when nothing was chosen, the start is
// refused or the write fails.
bool Prg_LIB::Move_LibToBank() {
    const std::vector<int> positions = selectedLibPositions();
    const int start = m_bank->GetValue();
    if (positions.empty() || start < 1)
        return false;
    // A box's loop may close the librarian.
    const QPointer<Prg_LIB> alive(this);
    {
        PromptGuard guard(this);
        if (L::is_ROM(start) || !alive)
            return false;
    }
    NQ1Class* s = store();
    if (!s)
        return false;
    // Programs that would run past the last slot are left out. With a limit of 8191, five programs
    // from 8190 on give min(8191, 8194) = 8191, so the first two are written.
    const int last = std::min<int>(UpperLimit(), start + int(positions.size()) - 1);
    const auto nameOf = [](int id) {
        const ObjProgramClass* p = storedProgram(id);
        return p ? QString::fromLatin1(p->Name()).trimmed() : QString();
    };
    const QString question = positions.size() == 1
                                 ? QStringLiteral("Write/Replace Program:  ") + nameOf(start) +
                                       QStringLiteral("  in the Bank?")
                                 : QStringLiteral("Write/Replace Programs:  ") + nameOf(start) +
                                       QStringLiteral("...") + nameOf(last) + QStringLiteral("  in the Bank?");
    const Answer answer = ask(question);
    if (answer == Answer::Cancel)
        return false;
    const L::Category& list = L::LIB_PRG[size_t(L::Cur_LPrgCat)];
    // Holds just the entries that fit, so the two ways of writing below need no limit of their
    // own. The pointers lead into the category's vector, which must not change while they are in
    // use.
    std::vector<const ObjProgramClass*> programs;
    for (int id = start, k = 0; id <= last; ++id, ++k)
        programs.push_back(&list[size_t(positions[size_t(k)])]);
    if (answer == Answer::No) {
        // The bank programs are replaced on the computer side only.
        int id = start;
        for (const ObjProgramClass* p : programs) {
            if (ObjProgramClass* target = NQ1Class::At(s->Program, id))
                target->CopyFrom(p->DATA);
            // Told slot by slot, so every view of the store follows, the list of this window among
            // them.
            emit ModelNotifications::instance().storedObjectChanged(ObjProgramClass::kObjectType, id++);
        }
        m_bank->PaintMe();
        return true;
    }
    return writeToBank(start, programs);
}

// Writes programs to consecutive slots from start on and waits for the transfer to end. It gives
// true only when the queue reports success. After a failure the programs acknowledged before it
// stay stored, so the list is repainted either way.
bool Prg_LIB::writeToBank(int start, const std::vector<const ObjProgramClass*>& programs) {
    // Refused at once, as every stored-object write is: no wait for an instrument not there.
    const int last = start + int(programs.size()) - 1;
    if (WriteStore::RefusedOffline(
            this, programs.size() == 1
                      ? QStringLiteral("Program %1 was not stored").arg(start)
                      : QStringLiteral("Programs %1 to %2 were not stored").arg(start).arg(last)))
        return false;
    // Every program on one queue: the store takes each once it is acknowledged.
    ModelOutbound& out = ModelOutbound::current();
    out.newQueue();
    int id = start;
    for (const ObjProgramClass* p : programs) {
        // The spool works on a copy, so neither the library entry nor the copy buffer behind the
        // pointer is touched, and the pointers are no longer needed once the transfer runs.
        ObjProgramClass copy = *p;
        copy.Spool_Object(id++, true, false);
    }
    bool written = false;
    const QPointer<Prg_LIB> alive(this); // the transfer window's loop may close the librarian
    {
        PromptGuard guard(this);
        written = out.runQueue();
    }
    if (alive)
        m_bank->PaintMe();
    if (!written) {
        PromptGuard guard(this);
        Platform::TellUser(this, QStringLiteral("The instrument did not acknowledge every program (refused, no answer or "
                                          "cancelled): the bank shows what it stored."));
        return false;
    }
    // The store marked the programs it took: their working copy follows
    // beside the window (a failed write is told by the writer).
    return true;
}

// Takes the chosen entries out of the shown category without asking; with nothing chosen the
// library is not marked as changed.
void Prg_LIB::Delete_Lib() {
    const std::vector<int> positions = selectedLibPositions();
    if (positions.empty())
        return;
    L::Category& list = L::LIB_PRG[size_t(L::Cur_LPrgCat)];
    // From the back, since each erase shifts what follows. With positions 1 and 3, erasing 1 first
    // would move the other entry to 2, and the second erase would hit its neighbour.
    for (auto it = positions.rbegin(); it != positions.rend(); ++it)
        list.erase(list.begin() + *it);
    L::MarkChanged();
    Libra_DispNumsInCat();
    Libra_DisplayCat(L::Cur_LPrgCat);
}

// Asks about saving only when the library holds a program. Cancel or a save that did not happen
// keeps the library, No gives it up, and Yes goes on once the file is written.
void Prg_LIB::Libra_NewLibrary() {
    // The question's and the file dialog's loops may close the window.
    const QPointer<Prg_LIB> self(this);
    if (L::Libra_CheckYes()) {
        const Answer answer = ask(QStringLiteral("Save changes to the library?"));
        if (answer == Answer::Cancel)
            return;
        if (answer == Answer::Yes) {
            PromptGuard guard(this);
            if (!L::F_Save_Library_As(QString()) || !self)
                return; // not saved: the library stays
        }
    }
    L::NewLibrary();
    // Emptying the library does not need this window, but the two calls below use its labels and
    // list, so the test stands between them.
    if (!self)
        return;
    Libra_DispNumsInCat();
    Libra_DisplayCat(L::Cur_LPrgCat);
}

// Adds the file's programs to those already there. The counts and the list are refreshed whatever
// came of the dialog, so its report is not looked at here.
void Prg_LIB::LoadLibrary() {
    const QPointer<Prg_LIB> self(this);
    PromptGuard guard(this);
    L::F_Load_Library_As();
    if (!self)
        return; // the window went while the file dialog was up
    Libra_DispNumsInCat();
    Libra_DisplayCat(L::Cur_LPrgCat);
}

void Prg_LIB::SaveLibrary() {
    PromptGuard guard(this);
    L::F_Save_Library_As(QString());
}

// Opens the name box over the content and returns at once. The rename itself follows in
// RenameCon_RenameObj, when the box emits its signal with the object number given here.
void Prg_LIB::Rename_Bank() {
    const int id = m_bank->GetValue();
    if (id < 1 || L::is_ROM(id))
        return;
    // A slot without a program has no name to give; writing it would send an empty program.
    const ObjProgramClass* p = storedProgram(id);
    if (!p || !p->OK())
        return;
    // The new name is written to the instrument: refused before anything is typed without one.
    if (WriteStore::RefusedOffline(this, tr("Program %1 was not renamed").arg(id)))
        return;
    m_rename->ShowMe(QStringLiteral("Bank"), QString::fromLatin1(p->Name()), 0, 0, m_content->width(),
                     m_content->height(), id, kRenameBarWidth);
}

void Prg_LIB::Rename_Lib() {
    const int value = m_lib->GetValue();
    if (value < 1 || m_lib->getRows() == 0 || value > L::Size(L::Cur_LPrgCat))
        return;
    // The position passed to the box counts from 0; RenameCon_RenameObj adds the one again for
    // RenWin.
    const int position = value - 1;
    m_rename->ShowMe(QStringLiteral("Lib"),
                     QString::fromLatin1(L::LIB_PRG[size_t(L::Cur_LPrgCat)][size_t(position)].Name()), 0, 0,
                     m_content->width(), m_content->height(), position, kRenameBarWidth);
}

// The kind given to ShowMe comes back here and decides how index is read: as an object number for
// the bank, as a position from 0 for the library. Any other kind is ignored.
void Prg_LIB::RenameCon_RenameObj(const QString& kind, int64_t index, const QString& text) {
    const bool bank = kind == QLatin1String("Bank");
    if (!bank && kind != QLatin1String("Lib"))
        return;
    QString refused;
    // Characters a name cannot hold come back in refused. They are told to the user, and the
    // rename goes on with the bytes that remain.
    const QByteArray name = RenWin::NameBytes(text, &refused);
    if (!refused.isEmpty())
        Platform::TellUser(this, WriteStore::RefusedNote(refused));
    // The stored program takes the name in the store and on the instrument; a
    // library entry keeps it until the library is saved.
    if (bank)
        RenWin::Rename(QStringLiteral("ProgComRom"), index, name, this);
    else
        RenWin::Rename(QStringLiteral("LibRename"), index + 1, name, this);
}

void Prg_LIB::Edit_BankProg() {
    const int id = m_bank->GetValue();
    const ObjProgramClass* p = storedProgram(id);
    if (id < 1 || !p || !p->OK())
        return;
    // The program is sent to the edit buffer before the editor is called for the same channel, so
    // that the editor opens on this program and not on the one before.
    p->Send_EDIT(Declaration_Module::CUR_CHANNEL);
    Commands::Run(Commands::Names::ProgramEdit, Declaration_Module::CUR_CHANNEL, true);
}

// Runs for each change of row, but sends only for a click in the SEND column. Walking through the
// list therefore leaves the edit program of the current channel alone.
void Prg_LIB::Change_LibSelection(int index, bool send) {
    if (index < 0 || m_lib->getRows() == 0 || !send)
        return;
    const L::Category& list = L::LIB_PRG[size_t(L::Cur_LPrgCat)];
    if (index < int(list.size()) && list[size_t(index)].OK())
        list[size_t(index)].Send_EDIT(Declaration_Module::CUR_CHANNEL);
}

// Fetches the edit program of channel from the instrument and adds it once it is there. The
// function handed over does the adding; it holds the channel number and no window, so the
// librarian may be closed meanwhile. An empty text from it means success, any other text is the
// message for the user.
bool Prg_LIB::AddCurrentProgram(int channel) {
    if (channel < 0 || channel > 15)
        return false;
    // Not modal: the user goes on working while the program comes.
    M_REC_SM::instance().ShowMe(
        QStringLiteral("AddLib"), codeOf(ReceiveCode::EditProgram), channel, 0, 0, [channel]() -> QString {
            NQ1ProgClass* edit = EditObjects::Get().program(channel);
            ObjProgramClass program;
            if (!edit || !program.Convert(*edit))
                return QStringLiteral("The edit program could not be read; nothing was added to the library.");
            if (!L::Add_Program_To_Lib(program, L::FiledCategory(program.CatM())))
                return QStringLiteral("The program was not added to the library.");
            return QString();
        });
    // Says only that the receive window is up. Whether the program reached the library is not
    // known yet.
    return M_REC_SM::ifExists() != nullptr;
}

// Adds a program the store holds already, so nothing is received. It needs no window, and
// Add_Program_To_Lib reads the default file first when the library is not loaded.
bool Prg_LIB::AddStoredProgram(int64_t number) {
    const ObjProgramClass* p = storedProgram(number);
    if (!p || !p->OK())
        return false;
    return L::Add_Program_To_Lib(*p, L::FiledCategory(p->CatM()));
}

void Prg_LIB::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Graphics g(painter, width(), height());
    Global_Module::PaintBackground_MAIN(g, width(), height());
}

void Prg_LIB::keyPressEvent(QKeyEvent* event) {
    if (CloseKey(this, event))
        return;
    // Tied to the focus of the library list, so the same keys pressed in the bank list take no
    // library entry out.
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && m_lib->hasFocus()) {
        Delete_Lib();
        return;
    }
    // Letters and the like play notes from the computer keyboard.
    const QString key = event->text();
    // With Control held the text belongs to a shortcut and must not sound a note.
    if (!key.isEmpty() && key.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier) &&
        Win_Manage_Module::Win_Key_Down(this, 0, 0, key))
        return;
    QWidget::keyPressEvent(event);
}

bool Prg_LIB::eventFilter(QObject* watched, QEvent* event) {
    // The lists take every key while several rows may be chosen: the keys of
    // the window (Escape, Ctrl+W, Delete, notes) are seen before the list's.
    if ((watched == m_bank || watched == m_lib) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // These keys stay with the list, which needs them for moving through its rows.
        const bool arrowOrReturn = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down ||
                                   key->key() == Qt::Key_Left || key->key() == Qt::Key_Right ||
                                   key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (!arrowOrReturn && (key->key() == Qt::Key_Escape || key->matches(QKeySequence::Close) ||
                               key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace ||
                               (!key->text().isEmpty() && key->text().at(0).isPrint()))) {
            keyPressEvent(key);
            // Counts as used even when keyPressEvent found no use for the key, so the list never
            // acts on it as well.
            return true;
        }
        return false;
    }
    if ((watched == m_bank || watched == m_lib) &&
        (event->type() == QEvent::DragEnter || event->type() == QEvent::Drop)) {
        // A drag-enter event is a kind of drop event in Qt, so one cast serves both types.
        auto* drop = static_cast<QDropEvent*>(event);
        const QString type = QLatin1String(VtxGridControl::kDragType);
        if (!drop->mimeData()->hasFormat(type))
            return false;
        drop->acceptProposedAction();
        if (event->type() == QEvent::Drop) {
            const QString payload = QString::fromUtf8(drop->mimeData()->data(type));
            // Only a drop from the other list acts. Rows dropped on the list they came from are
            // accepted and change nothing.
            if (watched == m_lib && payload == QLatin1String(kBankPayload))
                Move_BankToLib();
            else if (watched == m_bank && payload == QLatin1String(kLibPayload))
                Move_LibToBank();
        }
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void Prg_LIB::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    ResizeMe();
}

// Fits the height of both lists to the window and keeps their widths. A window 600 high with a bar
// of 20 and lists at 32 gives 600 - 20 - 32 - 5 = 543.
void Prg_LIB::ResizeMe() {
    // The window may not have laid out its content yet: its height is the window's less the bar's.
    const int bar = menuBar()->isNativeMenuBar() ? 0 : menuBar()->sizeHint().height();
    const int h = height() - bar - m_bank->y() - 5;
    m_bank->ResizeMe(h, m_bank->width());
    m_lib->ResizeMe(h, m_lib->width());
    // A rename under way keeps covering the window, with what was typed.
    if (m_rename && m_rename->isVisible()) {
        // ShowMe is called again for the new size and starts from the original name, so the typed
        // text is kept aside and put back.
        const QString typed = m_rename->EditF()->text();
        m_rename->ShowMe(m_rename->TypeX, m_rename->nText, 0, 0, width(), height() - bar, m_rename->PatchNum,
                         kRenameBarWidth);
        m_rename->EditF()->setText(typed);
    }
}

// ---- menu bar ----

void Prg_LIB::AddMenuHandlers() {
    namespace N = Commands::Names;
    // The three helpers turn a call into a handler that returns true, which tells the caller that
    // the entry was dealt with, even where the method found nothing to do.
    const auto bank = [this](int code) {
        return [this, code] {
            MenuFunctions_Bank(code, 0);
            return true;
        };
    };
    const auto lib = [this](int code) {
        return [this, code] {
            MenuFunctions_Lib(code, 0);
            return true;
        };
    };
    const auto does = [](std::function<void()> fn) {
        return [fn = std::move(fn)] {
            fn();
            return true;
        };
    };
    const std::pair<const char*, std::function<bool()>> handlers[] = {
        {"FileQuit", does([this] { close(); })},
        {"mnuBankCopy", bank(kCopy)},
        {"mnuBankPaste", bank(kPaste)},
        {"mnuBankRename", bank(kRename)},
        {"mnuBankSelectAll", does([this] { m_bank->SelectAll(); })},
        {"mnuBankDelete", does([this] { MenuFunctions_Bank(kDelete, m_bank->GetValue()); })},
        {"mnuBankEdit", bank(kEdit)},
        {"mnuBankLoadUserBank", does([this] {
             const QPointer<Prg_LIB> alive(this); // the file box's loop may close the librarian
             {
                 PromptGuard guard(this);
                 Menu_Module::HandlerPopUpBank(LibCur_objBank, 500);
             }
             // The list is filled again because the file may have replaced stored programs.
             if (alive)
                 Bank_DisplayAllx(LibCur_objBank);
         })},
        // The whole user bank is saved, under a name that says so.
        {"mnuBankSaveUserBank", does([this] {
             PromptGuard guard(this);
             Menu_Module::HandlerPopUpBank(1, 600);
         })},
        {"mnuLibCopy", lib(kCopy)},
        {"mnuLibPaste", lib(kPaste)},
        {"mnuLibCut", lib(kCut)},
        {"mnuLibDelete", does([this] { MenuFunctions_Lib(kDelete, L::Cur_LPrgCat); })},
        {"mnuLibSelectAll", does([this] { m_lib->SelectAll(); })},
        {"mnuLibEdit", lib(kEdit)},
        {"mnuLibRename", lib(kRename)},
        {"mnuLibNew", does([this] { Libra_NewLibrary(); })},
        {"mnuLibClearCat", does([this] {
             if (m_lib->getRows() > 0)
                 Libra_ClearCat(L::Cur_LPrgCat);
         })},
        {"mnuLibLoad", does([this] { LoadLibrary(); })},
        {"mnuLibSave", does([this] { SaveLibrary(); })},
        {"mnuLibLoadFromBank", does([this] { MenuFunctions_Lib(kLoadFromBank, int(LibCur_objBank)); })},
        {"mnuLibImportFromFile", [this] { return ImportFromProgramBankFile(); }},
        {"MidiReceiveUserBank", does([this] {
             PromptGuard guard(this);
             Commands::Call(N::BulkReceive, 1);
         })},
        {"MidiTransmitUserBank", does([this] {
             PromptGuard guard(this);
             Commands::Call(N::BulkTransmit, 1);
         })},
        {"MIDIMIDISetup", does([] { Commands::Run(N::MIDIMIDISetup); })},
        {"OptionsPiano", does([] { Commands::Run(N::PianoShow); })},
        {"HelpHelpOnLine", does([] { Commands::Run(N::HelpHelpOnLine); })},
        // Names no entry of the bar carries.
        {"CloseMenu", does([this] { close(); })},
        {"mnuBankEditProgram", bank(kEdit)},
        {"EditClearCategory", does([] {})},
    };
    for (const auto& [name, handler] : handlers) {
        // Kept in lower case, so RunMenuCommand finds a name however it is written; of two names
        // that differ only in case, the later one would win. The platform's menus get the same
        // handler under the exact name.
        m_menuCommands[QString::fromLatin1(name).toLower()] = handler;
        Platform::MenuHandlers::AddMenuHandler(this, QString::fromLatin1(name), handler);
    }
    // Entries whose windows or addresses the program does not have are greyed.
    m_menus->Item(QStringLiteral("OptionsPiano")).setEnabled(Commands::IsBound(N::PianoShow));
    m_menus->Item(QStringLiteral("HelpHelpOnLine")).setEnabled(!Win_Manage_Module::HelpOnLineAddress.isEmpty());
}

// Runs the same handlers as the menu bar. An unknown name gives false, a known one whatever its
// handler returns.
bool Prg_LIB::RunMenuCommand(const QString& name) {
    const auto it = m_menuCommands.find(name.toLower());
    return it != m_menuCommands.end() && it->second();
}

// Paste can be chosen only while the copy buffer holds something. Both dispatch methods call this
// at their end, since a copy or cut may just have filled the buffer.
void Prg_LIB::UpdateMenus() {
    const bool filled = LIB_COPY_COUNT() > 0;
    m_menus->Item(QStringLiteral("mnuBankPaste")).setEnabled(filled);
    m_menus->Item(QStringLiteral("mnuLibPaste")).setEnabled(filled);
}

// Entries that make sense only for the user bank are hidden, not greyed, while the factory bank is
// shown, together with the separator that belongs to them. When they come back they get their
// texts anew, which differ from those in the menu table.
void Prg_LIB::applyBankRule() {
    static const char* const kUserItems[] = {"mnuBankLoadUserBank", "MidiTransmitUserBank", "SpacerMenu1",
                                             "mnuBankSaveUserBank", "MidiReceiveUserBank", "mnuBankDelete",
                                             "mnuBankPaste",        "mnuBankRename"};
    const bool user = LibCur_objBank != 0;
    for (const char* name : kUserItems)
        m_menus->Item(QString::fromLatin1(name)).setVisible(user);
    if (!user)
        return;
    m_menus->Item(QStringLiteral("mnuBankLoadUserBank")).setText(QStringLiteral("Load to USER Bank "));
    m_menus->Item(QStringLiteral("mnuBankSaveUserBank")).setText(QStringLiteral("Save USER Bank"));
    m_menus->Item(QStringLiteral("MidiTransmitUserBank")).setText(QStringLiteral("Send USER Bank"));
    m_menus->Item(QStringLiteral("MidiReceiveUserBank")).setText(QStringLiteral("Receive USER Bank"));
}

// ---- the two dispatch tables ----

void Prg_LIB::MenuFunctions_Bank(int code, int n) {
    // Only delete and property use n, as an object number; the other commands take their rows from
    // the list. Several of them run boxes in which the window may go, and UpdateMenus would then
    // reach for a menu bar that no longer exists.
    QPointer<Prg_LIB> self(this);
    switch (code) {
    case kCopy:
        CopyFromBank();
        break;
    case kDelete:
        Delete_FromBank(n);
        break;
    case kPaste:
        Paste_ToBank();
        break;
    case kProperty: {
        PromptGuard guard(this);
        ProgProp::DisplayStored(n);
        break;
    }
    case kRename:
        Rename_Bank();
        break;
    case kSelectAll:
        m_bank->SelectAll();
        break;
    case kEdit:
        Edit_BankProg();
        break;
    case kLoadFromBank:
        Load_LibFromBank(LibCur_objBank);
        break;
    default:
        break;
    }
    if (self)
        UpdateMenus();
}

// Here n counts, from 1, the row whose properties are shown, and no other command reads it. Delete
// therefore works on the chosen rows, whether the menu bar passes a category or the context menu a
// row.
void Prg_LIB::MenuFunctions_Lib(int code, int n) {
    QPointer<Prg_LIB> self(this);
    switch (code) {
    case kCopy:
        CopyFromLibrary();
        break;
    case kCut:
        // Copying comes first because both steps read the same selection: after the delete there
        // would be nothing left to copy.
        CopyFromLibrary();
        Delete_Lib();
        break;
    case kDelete:
        Delete_Lib();
        break;
    case kPaste:
        Paste_ToLib();
        break;
    case kProperty:
        if (n >= 1 && n <= L::Size(L::Cur_LPrgCat)) {
            PromptGuard guard(this);
            ProgProp::instance().Display(L::LIB_PRG[size_t(L::Cur_LPrgCat)][size_t(n - 1)], 0);
        }
        break;
    case kRename:
        Rename_Lib();
        break;
    case kSelectAll:
        m_lib->SelectAll();
        break;
    case kEdit:
        Edit_LibProg();
        break;
    case kLoadFromBank:
        Load_LibFromBank(LibCur_objBank);
        break;
    default:
        break;
    }
    if (self)
        UpdateMenus();
}

// ---- context menus ----

int Prg_LIB::LibPopMenu(const QStringList& texts, const std::vector<int>& codes, QPoint at) {
    // Texts and codes run side by side. An empty text ends the menu, a dash makes a separator, and
    // a single blank is skipped along with its code.
    MenuTree tree;
    tree.dismissed = -1;
    for (qsizetype k = 0; k < texts.size(); ++k) {
        const QString& text = texts[k];
        if (text.isEmpty())
            break;
        if (text == QLatin1String("-"))
            tree.entries.push_back(MenuEntry::Separator());
        else if (text != QLatin1String(" "))
            tree.entries.push_back(MenuEntry::Item(text, size_t(k) < codes.size() ? codes[size_t(k)] : 0));
    }
    const int chosen = tree.Exec(ifExists(), at);
    // Code 0, which a text without a code gets, is treated like a dismissed menu, so callers see
    // one value for nothing chosen.
    return chosen == 0 ? -1 : chosen;
}

// Lists the chosen rows that hold a program as number and name, shortened to the first and the
// last. One text therefore means one program and two texts mean two or more, which is how span and
// singleProgram read the result.
QStringList Prg_LIB::entryTexts(bool bank) const {
    QStringList found;
    for (int value : (bank ? m_bank : m_lib)->Selected()) {
        const ObjProgramClass* p = nullptr;
        if (bank)
            p = storedProgram(value);
        else if (value >= 1 && value <= L::Size(L::Cur_LPrgCat))
            p = &L::LIB_PRG[size_t(L::Cur_LPrgCat)][size_t(value - 1)];
        if (p && p->OK())
            found << (QString::number(value) + QLatin1Char(' ') + QString::fromLatin1(p->Name())).trimmed();
    }
    if (found.size() > 2)
        found = QStringList{found.front(), found.back()};
    return found;
}

// Names for the Paste entry: none for an empty buffer, one for a single program, otherwise the
// first and the last.
QStringList Prg_LIB::bufferNames() const {
    if (LIB_COPY.empty())
        return {};
    QStringList names{QString::fromLatin1(LIB_COPY.front().Name()).trimmed()};
    if (LIB_COPY.size() > 1)
        names << QString::fromLatin1(LIB_COPY.back().Name()).trimmed();
    return names;
}

namespace {

// "first" or "first ... last".
QString span(const QStringList& texts) {
    // value(0) gives an empty text for an empty list, where front() must not be called.
    return texts.size() > 1 ? texts.front() + QStringLiteral(" ... ") + texts.back() : texts.value(0);
}

// Whether exactly one row is selected and it holds a program.
bool singleProgram(const QStringList& texts, size_t selected) {
    // Both numbers are needed, because entryTexts leaves out empty slots: two rows of which one is
    // empty give one text but are not a single choice.
    return selected == 1 && texts.size() == 1;
}

} // namespace

// Builds the menu from what can be done at this moment. Paste, Rename and Delete need the user
// bank, Rename, Delete and Program Property also a single chosen program. The last column and a
// click without a row open no menu.
void Prg_LIB::PRGGrid_Pop(int column, int x, int y) {
    const int v = m_bank->GetValue();
    if (column > 1 || v < 1)
        return;
    const QStringList entries = entryTexts(true);
    const QStringList buffer = bufferNames();
    const bool user = LibCur_objBank == 1;
    const bool single = singleProgram(entries, m_bank->Selected().size());
    QStringList texts;
    std::vector<int> codes;
    // Adds text and code together, separators included, since LibPopMenu pairs the two lists by
    // position.
    const auto add = [&](const QString& text, int code) {
        texts << text;
        codes.push_back(code);
    };
    if (!entries.isEmpty())
        add(QStringLiteral("Copy: ") + span(entries), kCopy);
    if (user && !buffer.isEmpty()) {
        add(QStringLiteral("Paste ") + span(buffer), kPaste);
        if (buffer.size() > 1)
            add(QStringLiteral("-"), kSeparator);
    }
    add(QStringLiteral("Select All"), kSelectAll);
    add(QStringLiteral("-"), kSeparator);
    if (user && single) {
        add(QStringLiteral("Rename ") + entries.front(), kRename);
        add(QStringLiteral("Delete ") + entries.front(), kDelete);
    }
    if (single) {
        add(QStringLiteral("-"), kSeparator);
        add(QStringLiteral("Program Property"), kProperty);
    }
    const QPointer<Prg_LIB> self(this); // the menu's loop may close the window
    const int chosen = LibPopMenu(texts, codes, m_bank->mapToGlobal(QPoint(x, y)));
    // The row was read before the menu opened, so delete and property work on the one that was
    // clicked.
    if (self && chosen >= 0)
        MenuFunctions_Bank(chosen, v);
}

// Differs from the bank's menu in that Paste, Rename and Delete need no particular bank, and Cut
// is offered as well.
void Prg_LIB::LIBGrid_Pop(int column, int x, int y) {
    const QStringList buffer = bufferNames();
    const QPoint at = m_lib->mapToGlobal(QPoint(x, y));
    if (m_lib->getRows() == 0) {
        // An empty category offers only to paste into it.
        if (buffer.isEmpty())
            return;
        const QPointer<Prg_LIB> self(this); // the menu's loop may close the window
        if (LibPopMenu({QStringLiteral("Paste ") + span(buffer)}, {kPaste}, at) == kPaste && self)
            MenuFunctions_Lib(kPaste, 0);
        return;
    }
    const int v = m_lib->GetValue();
    if (column > 1 || v < 1)
        return;
    const QStringList entries = entryTexts(false);
    const bool single = singleProgram(entries, m_lib->Selected().size());
    QStringList texts;
    std::vector<int> codes;
    const auto add = [&](const QString& text, int code) {
        texts << text;
        codes.push_back(code);
    };
    if (!entries.isEmpty())
        add(QStringLiteral("Copy: ") + span(entries), kCopy);
    if (!buffer.isEmpty()) {
        add(QStringLiteral("Paste ") + span(buffer), kPaste);
        if (buffer.size() > 1)
            add(QStringLiteral("-"), kSeparator);
    }
    if (!entries.isEmpty()) {
        add(QStringLiteral("Cut ") + span(entries), kCut);
        add(QStringLiteral("-"), kSeparator);
    }
    add(QStringLiteral("Select All"), kSelectAll);
    add(QStringLiteral("-"), kSeparator);
    if (single) {
        add(QStringLiteral("Rename ") + entries.front(), kRename);
        add(QStringLiteral("Delete ") + entries.front(), kDelete);
        add(QStringLiteral("-"), kSeparator);
        add(QStringLiteral("Program Property"), kProperty);
    }
    const QPointer<Prg_LIB> self(this); // the menu's loop may close the window
    const int chosen = LibPopMenu(texts, codes, at);
    if (self && chosen >= 0)
        MenuFunctions_Lib(chosen, v);
}

void Prg_LIB::PRGGrid_PopHeader() {
    const QPointer<Prg_LIB> self(this); // the menu's loop may close the window
    // The banks are coded 1 and 2 because LibPopMenu turns a chosen 0 into a dismissal; taking one
    // off gives the bank number.
    const int chosen = LibPopMenu({Program_Banks_Module::BankNameLGx(0), Program_Banks_Module::BankNameLGx(1)},
                                  {1, 2}, m_bank->mapToGlobal(QPoint(0, m_bank->RowHeight)));
    if (self && chosen > 0)
        Bank_DisplayAllx(chosen - 1);
}

// ---- copy, paste, delete ----

void Prg_LIB::CopyFromBank() {
    // Emptied before the rows are looked at, so copying rows without a program leaves an empty
    // buffer and not the former content.
    LIB_COPY.clear();
    for (int id : m_bank->Selected())
        if (const ObjProgramClass* p = storedProgram(id); p && p->OK())
            LIB_COPY.push_back(L::Stamped(*p, p->CatM()));
}

void Prg_LIB::CopyFromLibrary() {
    if (m_lib->GetValue() < 1 || m_lib->getRows() == 0)
        return; // the buffer keeps what was copied before
    LIB_COPY.clear();
    const L::Category& list = L::LIB_PRG[size_t(L::Cur_LPrgCat)];
    for (int position : selectedLibPositions()) {
        ObjProgramClass copy;
        // The buffer holds programs of its own, so Cut can erase the entries right after this.
        copy.DATA = MemoryBlock::fromByteArray(list[size_t(position)].DATA.toByteArray());
        LIB_COPY.push_back(std::move(copy));
    }
}

// Writes the copy buffer into consecutive bank slots from the current row on. Only Yes writes: No
// and Cancel both leave store and instrument alone, unlike in Move_LibToBank, where No changes the
// computer's side.
bool Prg_LIB::Paste_ToBank() {
    const int t = m_bank->GetValue();
    if (LIB_COPY.empty() || !LIB_COPY.front().OK() || t < 1)
        return false;
    {
        PromptGuard guard(this);
        if (L::is_ROM(t))
            return false;
    }
    const int count = LIB_COPY_COUNT();
    // Several programs are cut off at the last slot of the bank, so the loop below never asks the
    // buffer for more than it holds.
    const int last = count == 1 ? t : std::min(UpperLimit(), t + count - 1);
    const auto nameOf = [](int id) {
        const ObjProgramClass* p = storedProgram(id);
        return p ? QString::fromLatin1(p->Name()).trimmed() : QString();
    };
    const QString question =
        count == 1 ? QStringLiteral("Write/Replace Program: ") + nameOf(t) + QStringLiteral(" with ") +
                         QString::fromLatin1(LIB_COPY.front().Name()).trimmed() + QLatin1Char('?')
                   : QStringLiteral("Write/Replace Programs: ") + nameOf(t) + QStringLiteral("...") + nameOf(last) +
                         QStringLiteral(" in the Bank?");
    const Answer answer = ask(question);
    if (answer == Answer::Cancel)
        return false;
    if (answer == Answer::No) {
        m_bank->PaintMe();
        return false;
    }
    std::vector<const ObjProgramClass*> programs;
    for (int id = t, k = 0; id <= last; ++id, ++k)
        programs.push_back(&LIB_COPY[size_t(k)]);
    return writeToBank(t, programs);
}

// Pastes into the category shown and skips what it holds already. Libra_Program_AddItem marks the
// library itself, so no MarkChanged is needed here.
void Prg_LIB::Paste_ToLib() {
    for (const ObjProgramClass& p : LIB_COPY)
        L::Libra_Program_AddItem(p, L::Cur_LPrgCat);
    Libra_DispNumsInCat();
    Libra_DisplayCat(L::Cur_LPrgCat);
}

// Deletes a single slot, the one given, however many rows are chosen. Factory slots are refused
// with their message before anything is asked.
void Prg_LIB::Delete_FromBank(int id) {
    if (id < 1)
        return;
    {
        PromptGuard guard(this);
        if (L::is_ROM(id))
            return;
        // Asks first; Cancel leaves store, instrument and list alike.
        Commands::Run(Commands::Names::DeleteStoredObject, this, ObjProgramClass::kObjectType, int64_t(id));
    }
    m_bank->PaintMe();
}

// Empties one category without a question and then shows it. Marking the library makes the emptied
// category reach the file as well.
void Prg_LIB::Libra_ClearCat(int category) {
    if (category < 0 || category >= L::kCategories)
        return;
    L::LIB_PRG[size_t(category)].clear();
    L::MarkChanged();
    Libra_DispNumsInCat();
    Libra_DisplayCat(category);
}

namespace {

// Appends programs to the library, each into its own category (sort) or into
// the one shown; full categories are told once. Returns the number added.
// evenIfHeld: also what the category already holds (a bank file's import).
int addAll(const std::vector<const ObjProgramClass*>& programs, bool sort, bool evenIfHeld = false) {
    // Full categories are counted and told in one message at the end, not once for each program.
    // Null pointers and empty slots are passed over, so a caller may hand in a whole bank as it
    // stands.
    int added = 0;
    int full = 0;
    for (const ObjProgramClass* p : programs) {
        if (!p || !p->OK())
            continue;
        const int target = sort ? L::FiledCategory(p->CatM()) : L::Cur_LPrgCat;
        if (L::Size(target) >= L::kMaxInCategory) {
            ++full;
            continue;
        }
        added += (evenIfHeld ? L::AppendToLibLg(*p, target) : L::AddPresetToLibLg(*p, target)) ? 1 : 0;
    }
    // When nothing was added, because all was held already or the categories were full, the
    // library stays unmarked.
    if (added > 0)
        L::MarkChanged();
    if (full > 0)
        Platform::TellUser(Prg_LIB::ifExists(),
                           (full == 1 ? QStringLiteral("1 program was not added: its library category is full (%2 programs).")
                                      : QStringLiteral("%1 programs were not added: their library category is full "
                                                       "(%2 programs).")
                                            .arg(full))
                               .arg(L::kMaxInCategory));
    return added;
}

} // namespace

bool Prg_LIB::askSortOk() {
    return Platform::AskOkCancel(this, QStringLiteral("Sort bank programs into corresponding library categories?"));
}

// Closing the box without an answer counts as Cancel, which the callers take as leaving everything
// as it is.
Prg_LIB::Answer Prg_LIB::ask(const QString& question) {
    return Platform::AskThreeWay(this, QStringLiteral("NQ2 SE Programs Manager"), question).value_or(Answer::Cancel);
}

// Loads the whole bank, not just the chosen rows. Cancel in the sort question does not stop it:
// the programs then all go into the category shown.
void Prg_LIB::Load_LibFromBank(int64_t bank) {
    const bool sort = askSortOk();
    const int first = bank == 0 ? 1 : 4096;
    const int last = bank == 0 ? 4095 : 8191;
    std::vector<const ObjProgramClass*> programs;
    programs.reserve(size_t(last - first + 1));
    for (int id = first; id <= last; ++id)
        programs.push_back(storedProgram(id));
    {
        PromptGuard guard(this);
        addAll(programs, sort);
    }
    Libra_DispNumsInCat();
    Libra_DisplayCat(L::Cur_LPrgCat);
}

// False means that the file dialog brought nothing. A file without programs is told to the user
// and still counts as handled.
bool Prg_LIB::ImportFromProgramBankFile() {
    QByteArray text;
    {
        PromptGuard guard(this);
        if (!QRT_FileM_Module::SetFileDial(10, 1, QString()))
            return false;
        // The text is taken over and the shared buffer emptied at once, so the file's content does
        // not stay behind in it.
        text = QRT_FileM_Module::FILEMANData;
        QRT_FileM_Module::FILEMANData.clear();
    }
    std::vector<MemoryBlock> images;
    if (!NQ1_File_Module::User_Bank_Programs_For_Lib(text, images) || images.empty()) {
        PromptGuard guard(this);
        Platform::TellUser(this, QStringLiteral("This file holds no programs of a program bank; nothing was added."));
        return true;
    }
    // OK sorts; Cancel (or closing the box) files them all into the category shown.
    const bool sort = askSortOk();
    // Sized in full before the loop, because refs points at the elements: a vector that grew on
    // the way would move them and leave those pointers dangling.
    std::vector<ObjProgramClass> programs(images.size());
    std::vector<const ObjProgramClass*> refs;
    for (size_t i = 0; i < images.size(); ++i) {
        programs[i].DATA = images[i];
        refs.push_back(&programs[i]);
    }
    {
        PromptGuard guard(this);
        addAll(refs, sort, true);
    }
    Libra_DispNumsInCat();
    Libra_DisplayCat(L::Cur_LPrgCat);
    return true;
}

// Sends the current entry to the edit buffer of the current channel and gets the window out of the
// way. It is hidden, not closed, so it is not deleted and Show_Me brings it back.
void Prg_LIB::Edit_LibProg() {
    const int r = m_lib->GetValue() - 1;
    if (r < 0 || m_lib->getRows() == 0)
        return;
    const L::Category& list = L::LIB_PRG[size_t(L::Cur_LPrgCat)];
    if (r < int(list.size()) && list[size_t(r)].OK())
        list[size_t(r)].Send_EDIT(Declaration_Module::CUR_CHANNEL);
    hide();
}
