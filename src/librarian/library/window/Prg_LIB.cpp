#include "librarian/library/window/Prg_LIB.h"

#include "app/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "librarian/CommandModule.h"
#include "librarian/RenWin.h"
#include "librarian/library/Lib_Prg_Module.h"
#include "midi/M_REC_SM.h"
#include "midi/ProtocolCodes.h"
#include "model/EditObjects.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/NQ1ProgClass.h"
#include "model/ObjProgramClass.h"
#include "model/Program_Banks_Module.h"
#include "platform/CommandNames.h"
#include "platform/Graphics.h"
#include "platform/UserPrompt.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/grids/VtxGridControl.h"
#include "ui/widgets/values/Button_Class.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <functional>

namespace L = Lib_Prg_Module;

namespace {

QPointer<Prg_LIB> s_window;

// A category's name or count label: a press shows or targets the category,
// and a drag from either list drops onto it.
class CatLabel : public QLabel {
public:
    CatLabel(QWidget* parent, std::function<void()> press, std::function<void(const QString&)> drop)
        : QLabel(QStringLiteral("-"), parent), m_press(std::move(press)), m_drop(std::move(drop)) {
        setAcceptDrops(true);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && m_press)
            m_press();
    }
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (event->mimeData()->hasFormat(QLatin1String(VtxGridControl::kDragType)))
            event->acceptProposedAction();
    }
    void dropEvent(QDropEvent* event) override {
        const QString payload =
            QString::fromUtf8(event->mimeData()->data(QLatin1String(VtxGridControl::kDragType)));
        event->acceptProposedAction();
        if (m_drop)
            m_drop(payload);
    }

private:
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
    b->setFocusPolicy(Qt::NoFocus);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

VtxGridControl* grid(QWidget* parent, QRect at, int rows, int col2) {
    auto* g = new VtxGridControl(parent);
    g->setGeometry(at);
    g->Rows = rows;
    g->RowHeight = 20;
    g->HeadHeight = 24;
    g->Cols = 3;
    g->TextSize = 12;
    g->DisplayType = 2;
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
    g->Initialize(40, 160, col2, 3, 0xFF141618);
    g->SetCustomColors(1, false);
    return g;
}

NQ1Class* store() {
    return Declaration_Module::NQ1OBJ.get();
}

const ObjProgramClass* storedProgram(int64_t id) {
    NQ1Class* s = store();
    return s ? NQ1Class::At(s->Program, id) : nullptr;
}

QString countText(int category) {
    const int n = L::Size(category);
    return n ? QStringLiteral("(%1)").arg(n) : QStringLiteral("-");
}

} // namespace

Prg_LIB& Prg_LIB::instance() {
    if (!s_window)
        s_window = new Prg_LIB();
    return *s_window;
}

Prg_LIB* Prg_LIB::ifExists() {
    return s_window.data();
}

void Prg_LIB::StartUp(QObject* owner) {
    if (!AskYesNoCancel)
        AskYesNoCancel = [](QWidget* over, const QString& question) {
            const auto b = QMessageBox::question(over, QStringLiteral("NQ2 SE Programs Manager"), question,
                                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                                 QMessageBox::Cancel);
            return b == QMessageBox::Yes ? Answer::Yes : b == QMessageBox::No ? Answer::No : Answer::Cancel;
        };
    namespace N = Commands::Names;
    Commands::Register(N::MainLibrarian, owner, [] { instance().Show_Me(); });
    Commands::Register(N::ProgramAddToLibrary, owner, [](int channel) { AddCurrentProgram(channel); });
    Commands::Register(N::ProgramAddStoredToLibrary, owner, [](int64_t number) { AddStoredProgram(number); });
}

Prg_LIB::Prg_LIB() {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setWindowTitle(QStringLiteral("NQ2 SE Programs") + QStringLiteral(" Manager"));
    setMinimumSize(200, 100);
    setMaximumSize(1000, 3200);
    resize(kWidth, kHeight);
    SetOpenFlag(L::Win_Lib);

    m_bankButton = button(this, QRect(6, 5, 120, 20), QStringLiteral("Bank A"), 100);
    m_edit = button(this, QRect(341, 3, 60, 20), QStringLiteral("Edit"), 100);
    m_addCur = button(this, QRect(413, 3, 120, 20), QStringLiteral("Add Current Program"), 100);
    const char* files[] = {"New", "Load", "Save"};
    const char* fileTips[] = {"", "Load Librarian file", "Save Librarian"};
    const int fileLeft[] = {599, 665, 729};
    for (int i = 0; i < 3; ++i)
        m_libBut[size_t(i)] = button(this, QRect(fileLeft[i], 3, 60, 20), QString::fromLatin1(files[i]), 100,
                                     QString::fromLatin1(fileTips[i]));
    m_bank = grid(this, QRect(6, 32, 310, 519), 2560, 100);
    m_moveToLib = button(this, QRect(332, 74, 38, 95), QStringLiteral("->->->"), 0,
                         QStringLiteral("Add Selected Programs to Library"));
    m_moveToBank = button(this, QRect(332, 186, 38, 95), QStringLiteral("<-<-<-"), 0,
                          QStringLiteral("Write selected programs to banks"));
    m_catArr = new QLabel(QStringLiteral("\u25B6"), this);
    m_catArr->setGeometry(389, 49, 12, 11);
    m_catArr->setStyleSheet(QStringLiteral("color: #F0A030; background: transparent; font-size: 9px;"));
    for (int i = 0; i < L::kCategories; ++i) {
        const auto drop = [this, i](const QString& payload) {
            if (payload == QLatin1String(kBankPayload))
                Move_BankToCat(i);
            else if (payload == QLatin1String(kLibPayload))
                Move_LibToCat(i);
        };
        auto* name = new CatLabel(this, [this, i] { Libra_DisplayCat(i); }, drop);
        name->setGeometry(405, 46 + 20 * i, 100, 15);
        name->setStyleSheet(QStringLiteral("color: #E2E2E2; background: transparent;"));
        auto* count = new CatLabel(this, [this, i] { placeMoveButton(i); }, drop);
        count->setGeometry(512, 46 + 20 * i, 40, 15);
        count->setAlignment(Qt::AlignCenter);
        count->setStyleSheet(QStringLiteral("color: #C0C0C0; background: transparent; font-size: 11px;"));
        m_catN[size_t(i)] = name;
        m_catNu[size_t(i)] = count;
        name->setText(Program_Banks_Module::CategoryPrg_M[size_t(i)]);
    }
    m_moveToCat = button(this, QRect(552, 48, 30, 14), QStringLiteral("<-"), 0,
                         QStringLiteral("Move selected Programs to another Category"));
    m_lib = grid(this, QRect(601, 32, 280, 519), 0, 70);

    m_bank->GetCaption = [this](int value, int column) { return bankCaption(value, column); };
    m_lib->GetCaption = [this](int value, int column) { return libCaption(value, column); };
    m_bank->GetDragType = [] { return QString::fromLatin1(kBankPayload); };
    m_lib->GetDragType = [] { return QString::fromLatin1(kLibPayload); };
    connect(m_bank, &VtxGridControl::ValueChanged, this, [](int id, int) {
        if (id > 0)
            CommandModule::Select_Program(Declaration_Module::CUR_CHANNEL, id, false);
    });
    connect(m_lib, &VtxGridControl::ValueChanged, this,
            [this](int value, int column) {
                if (value > 0)
                    Change_LibSelection(value - 1, column > 1);
            });
    connect(m_bank, &VtxGridControl::Double_Click, this, [this] { Rename_Bank(); });
    connect(m_lib, &VtxGridControl::Double_Click, this, [this] { Rename_Lib(); });
    // The bank list is a view of the store: renames and writes show at once.
    Follow(&ModelNotifications::instance(), &ModelNotifications::storedObjectChanged, [this](int type, int) {
        if (type == ObjProgramClass::kObjectType)
            m_bank->PaintMe();
    });
    connect(m_bankButton, &Button_Class::Click, this, [this] { Bank_DisplayAllx(LibCur_objBank == 0 ? 1 : 0); });
    connect(m_edit, &Button_Class::Click, this, [this] { Edit_BankProg(); });
    connect(m_addCur, &Button_Class::Click, this, [] { AddCurrentProgram(Declaration_Module::CUR_CHANNEL); });
    connect(m_libBut[0], &Button_Class::Click, this, [this] { Libra_NewLibrary(); });
    connect(m_libBut[1], &Button_Class::Click, this, [this] { LoadLibrary(); });
    connect(m_libBut[2], &Button_Class::Click, this, [this] { SaveLibrary(); });
    connect(m_moveToLib, &Button_Class::Click, this, [this] { Move_BankToLib(); });
    connect(m_moveToBank, &Button_Class::Click, this, [this] { Move_LibToBank(); });
    connect(m_moveToCat, &Button_Class::Click, this, [this] { Move_LibToCat(int(Cur_MoveTo)); });

    L::EnsureLoaded();
    L::Changed = [this](int category) {
        Libra_DispNumsInCat();
        if (category == L::Cur_LPrgCat)
            Libra_DisplayCat(category);
    };
    Libra_DispNumsInCat();
    Libra_DisplayCat(L::Cur_LPrgCat);
    Bank_DisplayAllx(LibCur_objBank);
    ResizeMe();
}

Prg_LIB::~Prg_LIB() {
    L::Changed = nullptr;
    L::Win_Lib = 0;
}

void Prg_LIB::Show_Me() {
    Bank_DisplayAllx(LibCur_objBank);
    show();
    raise();
    activateWindow();
}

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
}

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
    m_catArr->move(m_catArr->x(), m_catN[size_t(category)]->y() + 4);
    m_catNu[size_t(category)]->setText(countText(category));
    m_lib->setRow(-1);
    m_lib->setRows(L::Size(category));
    m_lib->Heading = m_catN[size_t(category)]->text();
    m_lib->PaintMe();
}

void Prg_LIB::Libra_DispNumsInCat() {
    for (int i = 0; i < L::kCategories; ++i)
        m_catNu[size_t(i)]->setText(countText(i));
}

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

QString Prg_LIB::libCaption(int value, int column) const {
    if (column == 0)
        return QString::number(value);
    if (column == 2)
        return QStringLiteral("  SEND");
    const L::Category& list = L::LIB_PRG[size_t(L::Cur_LPrgCat)];
    return value >= 1 && value <= int(list.size()) ? QString::fromLatin1(list[size_t(value - 1)].Name()) : QString();
}

std::vector<int> Prg_LIB::selectedLibPositions() const {
    std::vector<int> positions;
    for (int value : m_lib->Selected())
        if (value >= 1 && value <= L::Size(L::Cur_LPrgCat))
            positions.push_back(value - 1);
    return positions;
}

void Prg_LIB::placeMoveButton(int category) {
    Cur_MoveTo = category;
    m_moveToCat->move(m_moveToCat->x(), m_catNu[size_t(category)]->y());
}

void Prg_LIB::Move_BankToLib() {
    for (int id : m_bank->Selected())
        if (const ObjProgramClass* p = storedProgram(id); p && p->OK())
            L::AddPresetToLibLg(*p, L::FiledCategory(p->CatM()));
    L::LIB_PRG_On = true;
    Libra_DispNumsInCat();
    Libra_DisplayCat(L::Cur_LPrgCat);
}

void Prg_LIB::Move_BankToCat(int category) {
    for (int id : m_bank->Selected())
        if (const ObjProgramClass* p = storedProgram(id); p && p->OK())
            L::AddPresetToLibLg(*p, category);
    L::LIB_PRG_On = true;
    Libra_DispNumsInCat();
    Libra_DisplayCat(L::Cur_LPrgCat);
}

void Prg_LIB::Move_LibToCat(int category) {
    const int from = L::Cur_LPrgCat;
    if (category == from || category < 0 || category >= L::kCategories)
        return;
    std::vector<int> positions = selectedLibPositions();
    // Appended in list order, taken out from the end so positions stay valid.
    for (int position : positions)
        L::AddPresetToLibLg(L::LIB_PRG[size_t(from)][size_t(position)], category);
    L::Category& list = L::LIB_PRG[size_t(from)];
    for (auto it = positions.rbegin(); it != positions.rend(); ++it)
        list.erase(list.begin() + *it);
    L::LIB_PRG_On = true;
    Libra_DispNumsInCat();
    Libra_DisplayCat(from);
}

bool Prg_LIB::Move_LibToBank() {
    const std::vector<int> positions = selectedLibPositions();
    const int start = m_bank->GetValue();
    if (positions.empty() || start < 1)
        return false;
    {
        PromptGuard guard(this);
        if (L::is_ROM(start))
            return false;
    }
    NQ1Class* s = store();
    if (!s)
        return false;
    const int last = std::min<int>(UpperLimit(), start + int(positions.size()) - 1);
    int occupied = 0;
    for (int id = start; id <= last; ++id)
        occupied += storedProgram(id) && storedProgram(id)->OK() ? 1 : 0;
    QString question = QStringLiteral("Write %1 program(s) to the USER bank, slots %2 to %3?")
                           .arg(last - start + 1)
                           .arg(start)
                           .arg(last);
    if (occupied)
        question += QStringLiteral(" %1 of these slots hold a program that will be replaced.").arg(occupied);
    {
        PromptGuard guard(this);
        if (!Platform::AskUser(question))
            return false;
    }
    // Every program on one queue: the store takes each once it is acknowledged.
    ModelOutbound& out = ModelOutbound::current();
    out.newQueue();
    const L::Category& list = L::LIB_PRG[size_t(L::Cur_LPrgCat)];
    for (int id = start, k = 0; id <= last; ++id, ++k) {
        ObjProgramClass copy = list[size_t(positions[size_t(k)])];
        copy.Spool_Object(id, true, false);
    }
    bool written = false;
    {
        PromptGuard guard(this);
        written = out.runQueue();
    }
    m_bank->PaintMe();
    if (!written) {
        PromptGuard guard(this);
        Platform::TellUser(QStringLiteral("The instrument did not acknowledge every program (refused, no answer or "
                                          "cancelled): the bank shows what it stored."));
        return false;
    }
    const NQ1_File_Module::FileReport report = NQ1_File_Module::Save_Working_Copy(ObjProgramClass::kObjectType);
    if (!report.ok && !report.problems.isEmpty()) {
        PromptGuard guard(this);
        Platform::TellUser(report.problems.join(QLatin1Char('\n')));
    }
    return true;
}

void Prg_LIB::Delete_Lib() {
    const std::vector<int> positions = selectedLibPositions();
    if (positions.empty())
        return;
    L::Category& list = L::LIB_PRG[size_t(L::Cur_LPrgCat)];
    for (auto it = positions.rbegin(); it != positions.rend(); ++it)
        list.erase(list.begin() + *it);
    L::LIB_PRG_On = true;
    Libra_DispNumsInCat();
    Libra_DisplayCat(L::Cur_LPrgCat);
}

void Prg_LIB::Libra_NewLibrary() {
    if (L::Libra_CheckYes()) {
        Answer answer = Answer::Cancel;
        {
            PromptGuard guard(this);
            answer = AskYesNoCancel ? AskYesNoCancel(this, QStringLiteral("Save changes to the library?"))
                                    : Answer::Cancel;
        }
        if (answer == Answer::Cancel)
            return;
        if (answer == Answer::Yes) {
            PromptGuard guard(this);
            if (!L::F_Save_Library_As(QString()))
                return; // not saved: the library stays
        }
    }
    L::NewLibrary();
    Libra_DispNumsInCat();
    Libra_DisplayCat(L::Cur_LPrgCat);
}

void Prg_LIB::LoadLibrary() {
    PromptGuard guard(this);
    L::F_Load_Library_As();
    Libra_DispNumsInCat();
    Libra_DisplayCat(L::Cur_LPrgCat);
}

void Prg_LIB::SaveLibrary() {
    PromptGuard guard(this);
    L::F_Save_Library_As(QString());
}

void Prg_LIB::Rename_Bank() {
    const int id = m_bank->GetValue();
    const ObjProgramClass* p = storedProgram(id);
    if (id < 1 || !p || !p->OK())
        return;
    const int row = id - (LibCur_objBank == 0 ? 1 : 4096) - m_bank->indexTop();
    const QPoint at = m_bank->mapToGlobal(QPoint(40, m_bank->HeadHeight + row * m_bank->RowHeight));
    RenWin::instance().ShowMe(QStringLiteral("ProgComRom"), id, QString::fromLatin1(p->Name()), 12,
                              QColor(0x84, 0x8A, 0xDD), QColor(Qt::white), at.x(), at.y(), 160, 20);
}

void Prg_LIB::Rename_Lib() {
    const int value = m_lib->GetValue();
    if (value < 1 || value > L::Size(L::Cur_LPrgCat))
        return;
    const int row = value - 1 - m_lib->indexTop();
    const QPoint at = m_lib->mapToGlobal(QPoint(40, m_lib->HeadHeight + row * m_lib->RowHeight));
    RenWin::instance().ShowMe(QStringLiteral("LibRename"), value,
                              QString::fromLatin1(L::LIB_PRG[size_t(L::Cur_LPrgCat)][size_t(value - 1)].Name()),
                              12, QColor(0x84, 0x8A, 0xDD), QColor(Qt::white), at.x(), at.y(), 160, 20);
}

void Prg_LIB::Edit_BankProg() {
    const int id = m_bank->GetValue();
    const ObjProgramClass* p = storedProgram(id);
    if (id < 1 || !p || !p->OK())
        return;
    p->Send_EDIT(Declaration_Module::CUR_CHANNEL);
    CommandModule::Edit_Program(Declaration_Module::CUR_CHANNEL, true);
}

void Prg_LIB::Change_LibSelection(int index, bool send) {
    if (index < 0 || m_lib->getRows() == 0 || !send)
        return;
    const L::Category& list = L::LIB_PRG[size_t(L::Cur_LPrgCat)];
    if (index < int(list.size()) && list[size_t(index)].OK())
        list[size_t(index)].Send_EDIT(Declaration_Module::CUR_CHANNEL);
}

bool Prg_LIB::AddCurrentProgram(int channel) {
    if (channel < 0 || channel > 15)
        return false;
    return M_REC_SM::instance().ShowMeModal(
        QStringLiteral("AddToLib"), codeOf(ReceiveCode::EditProgram), channel, 0, 0, [channel]() -> QString {
            NQ1ProgClass* edit = EditObjects::Get().program(channel);
            ObjProgramClass program;
            if (!edit || !program.Convert(*edit))
                return QStringLiteral("The edit program could not be read; nothing was added to the library.");
            if (!L::Add_Program_To_Lib(program, L::FiledCategory(program.CatM())))
                return QStringLiteral("The program was not added to the library.");
            return QString();
        });
}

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
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && m_lib->hasFocus()) {
        Delete_Lib();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Prg_LIB::resizeEvent(QResizeEvent*) {
    ResizeMe();
}

void Prg_LIB::ResizeMe() {
    const int h = height() - m_bank->y() - 5;
    m_bank->ResizeMe(h, m_bank->width());
    m_lib->ResizeMe(h, m_lib->width());
}
