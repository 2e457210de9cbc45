/*
 * Lets the user pick a slot, name and categories for a program, and stores the edited program of
 * the current channel there. OpenForEditProgram prepares the dialog, asks the instrument for the
 * program's common part and runs the dialog modally; the answer reaches Prog_Set, which fills in
 * whatever the user has not touched. Write_Action makes the checks and records the choice, which
 * is passed to WriteStore after the dialog is deleted. An extra panel, folded away by default or
 * shown by a button, lists the multis that use the destination program.
 */
#include "librarian/WritePRG.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "platform/STCollection.h"
#include "files/NQ1Class.h"
#include "librarian/Property_Module.h"
#include "model/ChannelPrograms.h"
#include "model/EditObjects.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/NQ1ProgClass.h"
#include "model/NQ1_Program_Setup_Module.h"
#include "model/ObjProgramClass.h"
#include "model/Program_Banks_Module.h"
#include "model/WriteStore.h"
#include "platform/UserPrompt.h"
#include "ui/widgets/canvas/PBarClass.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

namespace {

namespace PB = Program_Banks_Module;

// May return an object that holds no valid program, so callers test OK() as well before they treat
// the slot as taken.
const ObjProgramClass* storedProgram(int id) {
    const auto& store = Declaration_Module::NQ1OBJ;
    return store ? NQ1Class::At(store->Program, id) : nullptr;
}

// Sub-category names exist for main categories 0..30 only.
QString subCategoryName(int m, int s) {
    if (m < 0 || m >= int(PB::CategoryPrg_S.size()) || s < 0 || s >= int(PB::CategoryPrg_S[0].size()))
        return {};
    return PB::CategoryPrg_S[size_t(m)][size_t(s)];
}

QString mainCategoryName(int m) {
    if (m < 0 || m >= int(PB::CategoryPrg_M.size()))
        return {};
    return PB::CategoryPrg_M[size_t(m)];
}

QString cell(int id, int column) {
    const ObjProgramClass* p = storedProgram(id);
    const bool held = p && p->OK();
    // A free slot is given category 0 and sub-category 0, so columns 2 and 3 show whatever the
    // tables have for those, while the name column stays empty.
    const int m = held ? p->CatM() : 0;
    const int s = held ? p->CatS() : 0;
    switch (column) {
    case 1:
        return held ? QString::fromLatin1(p->Name()).trimmed() : QString();
    case 2:
        return mainCategoryName(m);
    case 3:
        return subCategoryName(m, s);
    default:
        return {};
    }
}

} // namespace

WritePRG::WritePRG(QWidget* parent) : WriteSlotDialog(tr("Write Program"), &cell, parent) {
    NameCap->setGeometry(373, 35, 166, 16);
    NameText->setGeometry(373, 55, 222, 22);
    CatMainCap = new QLabel(tr("Category:"), this);
    CatMainCap->setGeometry(373, 81, 166, 16);
    CatMainCap->setFont(NameCap->font());
    CatMainMenu = new QComboBox(this);
    CatMainMenu->setGeometry(373, 101, 224, 20);
    CatSubCapA = new QLabel(tr("Sub Category:"), this);
    CatSubCapA->setGeometry(373, 130, 166, 16);
    CatSubCapA->setFont(NameCap->font());
    CatSubMenu = new QComboBox(this);
    CatSubMenu->setGeometry(373, 151, 224, 20);
    MoreB = new QPushButton(tr("Usage"), this);
    MoreB->setGeometry(373, 185, 70, 20);
    MoreB->setFont(CancelB->font());
    MoreB->setAutoDefault(false);
    pbAR = new PBarClass(this);
    pbAR->setGeometry(13, 222, 525, 6);
    pbAR->Forecolor = 0xFFA74FFF;
    pbAR->BAckColor = 0xFF8000FF;
    pbAR->Multip = 4;
    StatCap1 = new QLabel(tr("Used in Setups:"), this);
    StatCap1->setGeometry(13, 226, 327, 20);
    EditF = new QPlainTextEdit(this);
    EditF->setReadOnly(true); // the multis that use the program: a report
    EditF->setGeometry(13, 247, 324, 234);
    EditF->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    EditF->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #D7D7D7; color: #000017; }"));
    RefreshB = new QPushButton(tr("Refresh"), this);
    RefreshB->setGeometry(373, 247, 70, 20);
    RefreshB->setFont(CancelB->font());
    RefreshB->setAutoDefault(false);
    CancelB->setGeometry(450, 185, 70, 20);
    WriteB->setGeometry(527, 185, 70, 20);
    setTabOrder(WriteB, CancelB);
    setTabOrder(CancelB, BankList);
    setTabOrder(BankList, CatSubMenu);
    setTabOrder(CatSubMenu, CatMainMenu);
    setTabOrder(CatMainMenu, NameText);
    setTabOrder(NameText, EditF);
    setTabOrder(EditF, RefreshB);
    setTabOrder(RefreshB, EFT);

    // Brings the panel's widgets in line with the Usage flag before the dialog is first shown.
    showUsage();
    connect(MoreB, &QPushButton::clicked, this, &WritePRG::MoreB_Action);
    connect(RefreshB, &QPushButton::clicked, this, [this] {
        Property_Module::ResetProgamInSetups();
        DisplayProp(LastChecked);
    });
    // Every new destination refreshes the panel while it is shown.
    connect(this, &WriteSlotDialog::destinationChanged, this, &WritePRG::DisplayProp);

    connect(CatMainMenu, &QComboBox::activated, this, [this](int row) {
        if (row < 0)
            return;
        // The menu leaves out category 0, so row 0 is category 1. The sub-category menu is rebuilt
        // because its names depend on the main category.
        C_pCat = row + 1;
        m_categoriesChosen = true;
        Load_CategorySub();
    });
    // Sub-category rows need no offset, as row 0 is the dashed entry for sub-category 0. The
    // activated signal comes only from the user, so filling the menus in code does not mark the
    // categories as chosen.
    connect(CatSubMenu, &QComboBox::activated, this, [this](int row) {
        if (row >= 0) {
            C_pSubCat = row;
            m_categoriesChosen = true;
        }
    });
    // textEdited, unlike textChanged, is not sent for setText. Names set by Prepare or Prog_Set
    // thus do not count as typed.
    connect(NameText, &QLineEdit::textEdited, this, [this] { m_nameTyped = true; });
}

// Lists the categories from 1 up to the first empty name, so the names must be contiguous for row
// and number to stay one apart. Category 5 selects row 4, and a category beyond the list shows the
// first row.
void WritePRG::Load_Category() {
    CatMainMenu->clear();
    for (size_t i = 1; i < PB::CategoryPrg_M.size(); ++i) {
        if (PB::CategoryPrg_M[i].isEmpty())
            break;
        CatMainMenu->addItem(PB::CategoryPrg_M[i]);
    }
    CatMainMenu->setCurrentIndex(C_pCat <= CatMainMenu->count() ? C_pCat - 1 : 0);
}

// Uses C_pCat, so that has to be set before the call. The list ends at the first empty name or at
// 127, and a sub-category without a row shows the dashes.
void WritePRG::Load_CategorySub() {
    CatSubMenu->clear();
    CatSubMenu->addItem(QStringLiteral("--------"));
    for (int i = 1; i < 128; ++i) {
        const QString name = subCategoryName(C_pCat, i);
        if (name.isEmpty())
            break;
        CatSubMenu->addItem(name);
    }
    CatSubMenu->setCurrentIndex(C_pSubCat >= 0 && C_pSubCat < CatSubMenu->count() ? C_pSubCat : 0);
}

void WritePRG::Prepare(int64_t id, int code, const QByteArray& name, int cat, int subcat) {
    TypeX = code;
    C_pCat = cat <= 0 ? 1 : cat;
    C_pSubCat = subcat;
    Load_Category();
    Load_CategorySub();
    NameText->setText(QString::fromLatin1(name).trimmed().left(16));
    // Cleared after the fields are filled: from here on, only what the user changes is protected
    // from Prog_Set.
    m_nameTyped = false;
    m_categoriesChosen = false;
    m_chosen.reset();
    // Remembers the slot the edited program came from, so that writing back to it needs no replace
    // question. 0 means it has no user slot of its own, as when it came from an id below kFirst.
    m_ownId = code == kStoreEditProgram && id >= kFirst && id <= kLast ? id : 0;
    int64_t proposal = id;
    // A program from outside the user range cannot go back to its own id, so the first free slot
    // is proposed, or kFirst when all are taken.
    if (id < kFirst || id > kLast) {
        const int free = FirstFree();
        proposal = free > 0 ? free : kFirst;
    }
    if (code == 987 || code == 988)
        proposal = kFirst;
    AssertObj(proposal);
}

void WritePRG::MoreB_Action() {
    // The flag is flipped before the lookup because DisplayProp returns at once while Usage is
    // false.
    Usage = !Usage;
    if (Usage)
        DisplayProp(Destination());
    // The folded height of 214 ends above the panel, whose topmost widget starts at 222. The
    // unfolded height of 488 leaves room for the report, which ends at 481.
    setFixedSize(width(), Usage ? 488 : 214);
    showUsage();
}

void WritePRG::showUsage() {
    // Below the folded dialog's edge the usage panel is out of sight: hidden.
    for (QWidget* w : {static_cast<QWidget*>(pbAR), static_cast<QWidget*>(StatCap1),
                       static_cast<QWidget*>(EditF), static_cast<QWidget*>(RefreshB)})
        w->setVisible(Usage);
}

// Does nothing while the panel is folded, which saves the search through the multis on every
// change of destination. Unfolding runs it for the current destination instead.
void WritePRG::DisplayProp(int64_t id) {
    if (!Usage || id == 0)
        return;
    STCollection lines;
    Property_Module::FindProgamInSetups(id, lines, pbAR);
    QString text;
    for (int64_t i = 0; i < lines.Count; ++i)
        text += QString::fromLatin1(lines.Item[size_t(i)]) + QLatin1Char('\n');
    // Kept for the Refresh button, which repeats the search for the program the report is about.
    LastChecked = id;
    const ObjProgramClass* p = storedProgram(int(id));
    StatCap1->setText(NQ1_Program_Setup_Module::BANKNOPROGNO(id) +
                      (p ? QString::fromLatin1(p->Name()) : QString()) + QStringLiteral(" is used in Setups:"));
    EditF->setPlainText(text);
}

// Runs when the common part of the edit program changes, which may be after the user has begun to
// type. Name and categories are guarded separately, so a typed name survives while untouched
// categories are still updated.
void WritePRG::Prog_Set(const QByteArray& name, int cat, int subcat) {
    if (!m_nameTyped)
        NameText->setText(QString::fromLatin1(name).trimmed().left(16));
    if (m_categoriesChosen)
        return; // what the user chose stays
    C_pCat = cat <= 0 ? 1 : cat;
    C_pSubCat = subcat;
    CatMainMenu->setCurrentIndex(C_pCat <= CatMainMenu->count() ? C_pCat - 1 : 0);
    Load_CategorySub();
}

// Checks run from the name, through whether the edit program can be stored, to the replace
// question. Each failure returns with the dialog open and m_chosen unset; only the last lines
// record a choice and close it.
void WritePRG::Write_Action() {
    QString refused;
    const QByteArray name = WriteStore::PrintableName(NameText->text(), WriteStore::kNameLength, &refused);
    if (!refused.isEmpty()) {
        // Shown cleaned; the user writes it after seeing what is left.
        NameText->setText(QString::fromLatin1(name));
        Platform::TellUser(this, WriteStore::RefusedNote(refused));
        return;
    }
    const int64_t id = Destination();
    // No instrument to store it, or a program still arriving: said over the
    // dialog, which stays open so the user can write once it can be stored.
    if (TypeX == kStoreEditProgram && m_editChannel >= 0)
        if (const QString note = WriteStore::EditProgramRefusal(m_editChannel, id); !note.isEmpty()) {
            Platform::TellUser(this, note);
            return;
        }
    // Applies whatever the dialog's mode, as long as a channel was assigned. OpenForEditProgram
    // assigns it after Prepare.
    if (m_editChannel >= 0)
        if (const NQ1ProgClass* edit = EditObjects::Read().program(m_editChannel))
            if (const QString note = edit->MixedNote(m_editChannel, "written"); !note.isEmpty()) {
                Platform::TellUser(this, note);
                return;
            }
    // Saving the edited program under its own number asks nothing; another
    // program stored elsewhere is replaced only when the user says so.
    const ObjProgramClass* held = storedProgram(int(id));
    // With an own id of 4200, writing to 4200 goes straight through, while writing to an occupied
    // 4300 asks first. In other modes this dialog does not ask.
    if (TypeX == kStoreEditProgram && id != m_ownId && held && held->OK() &&
        !Platform::AskUser(this,
            tr("Program %1 \"%2\" is stored there. Replace it?").arg(id).arg(cell(int(id), 1))))
        return;
    // Categories the user did not choose stay as the edit program holds them
    // (a category 0 is shown as the first but is not changed into it).
    m_chosen = Choice{id, name, m_categoriesChosen ? C_pCat : -1, m_categoriesChosen ? C_pSubCat : -1};
    accept();
}

void WritePRG::OpenForEditProgram() {
    namespace D = Declaration_Module;
    // Only modes 0 and 1 have an edit program to write; in any other mode the command does
    // nothing.
    if (Win_Manage_Module::NQ1_Mode != 0 && Win_Manage_Module::NQ1_Mode != 1)
        return;
    // Held for the whole call, so the program that is stored belongs to the channel that was
    // current at opening, even if another becomes current meanwhile.
    const int channel = D::CUR_CHANNEL;
    const NQ1ProgClass* program = EditObjects::Read().program(channel);
    // Write_Prog_ON blocks a second dialog, which the command could otherwise open from within the
    // event loop that exec runs.
    if (!program || Win_Manage_Module::Write_Prog_ON)
        return;
    if (D::CUR_Prg[size_t(channel)] == 0)
        D::CUR_Prg[size_t(channel)] = 1;
    QPointer<WritePRG> dialog = new WritePRG(OwnerWindow());
    // The dialog must outlive its closing, because the choice is read from it after exec. It is
    // deleted by hand below.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    // Before the channel's common has come, its name and categories are an
    // earlier program's, or none: nothing is offered until it has.
    const bool arriving = ChannelPrograms::Arriving(channel) || !ChannelPrograms::Filled(channel);
    if (arriving) {
        dialog->Prepare(D::CUR_Prg[size_t(channel)], kStoreEditProgram, QByteArray(), 0, 0);
        // Row -1 leaves both menus blank rather than showing a category that is not known yet.
        // Prog_Set fills them when the common part comes in.
        dialog->CatMainMenu->setCurrentIndex(-1);
        dialog->CatSubMenu->setCurrentIndex(-1);
    } else {
        dialog->Prepare(D::CUR_Prg[size_t(channel)], kStoreEditProgram, program->ProgramName(),
                        int(program->ProgramCatM), int(program->ProgramCatS));
    }
    dialog->m_editChannel = channel;
    // The edit buffer's own name and categories replace what the editor had.
    connect(&ModelNotifications::instance(), &ModelNotifications::programPartChanged, dialog,
            [dialog, channel](int changed, ModelNotifications::ProgramPart part) {
                // Other channels and other parts of the program are ignored, since only the common
                // part concerns the name and categories shown here.
                if (changed != channel || part != ModelNotifications::ProgramPart::Common)
                    return;
                if (const NQ1ProgClass* p = EditObjects::Read().program(channel))
                    dialog->Prog_Set(p->ProgramName(), int(p->ProgramCatM), int(p->ProgramCatS));
            });
    connect(&ModelNotifications::instance(), &ModelNotifications::storedObjectChanged, dialog,
            [dialog](int type, int) {
                if (type == ObjProgramClass::kObjectType)
                    dialog->Refresh();
            });
    // Asked after the connections are made, so the answer cannot arrive before the dialog is
    // listening for it.
    ModelOutbound::current().askPart(ModelOutbound::Part::ProgramCommon, 0, channel);
    Win_Manage_Module::Write_Prog_ON = true;
    dialog->exec();
    Win_Manage_Module::Write_Prog_ON = false;
    // Null if the dialog was destroyed along with its parent during exec. The flag above is reset
    // first, so writing stays possible afterwards.
    if (!dialog)
        return;
    // The choice and the parent are taken out before the delete. The parent is held through a
    // guarded pointer because it may go away while the store is running.
    const std::optional<Choice> chosen = dialog->Chosen();
    const QPointer<QWidget> asker = dialog->parentWidget(); // its messages show over the window that asked
    delete dialog.data();
    if (chosen)
        WriteStore::StoreEditProgram(channel, chosen->id, chosen->name, chosen->catM, chosen->catS, asker);
}
