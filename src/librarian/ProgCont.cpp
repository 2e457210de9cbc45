/*
 * Runs the program arrangement panel: it builds an arrangement from the working copies, after an
 * optional read from the instrument, or from a file, and lists it with its dependencies. Either
 * source fills a new SetupArrangeClass first, and show() swaps it into SA only when it is
 * complete, so a failed load keeps the old list. ImpType remembers the source and decides which
 * cells react and whether a reload is possible. Reads, prompts and sends can run the event loop,
 * so several methods guard the panel with a QPointer before touching members again.
 */
#include "librarian/ProgCont.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "files/QRT_FileM_Module.h"
#include "librarian/CommandModule.h"
#include "librarian/DependencyList.h"
#include "librarian/WritePRG.h"
#include "midi/M_REC_SM.h"
#include "midi/ProtocolCodes.h"
#include "model/EditObjects.h"
#include "model/ModelOutbound.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "platform/Folders.h"
#include "platform/ShutDown.h"
#include "platform/UserPrompt.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTreeWidget>


namespace {

constexpr int kProgramFileKind = 9;

// Callers take the store anew for each operation and give up when it is null.
const NQ1Class* store() {
    return EditObjects::Read().store();
}

using DependencyList::ShownName;

std::optional<ProgCont::Written> writeDialog(int64_t proposed, const QByteArray& name, int catM, int catS) {
    auto* dialog = new WritePRG(Platform::PromptWindow(Platform::NoWindow));
    // With this attribute off, closing the dialog does not delete it, so the pointer given to
    // RunWriteDialog stays valid past the close.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->Prepare(proposed, 987, name, catM, catS);
    const auto chosen = DependencyList::RunWriteDialog(dialog, proposed);
    if (!chosen)
        return std::nullopt;
    return ProgCont::Written{chosen->id, chosen->name};
}

} // namespace

ProgCont::ProgCont(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ArrPrgC"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    const struct {
        QRect at;
        int size;
        bool bold;
        QRgb colour;
    } captionSlots[4] = {{{36, 0, 280, 20}, 14, true, qRgb(255, 255, 255)},
                         {{39, 21, 87, 15}, 11, false, qRgb(0xE9, 0xE9, 0xE9)},
                         {{129, 21, 107, 15}, 11, false, qRgb(0xE9, 0xE9, 0xE9)},
                         {{242, 21, 81, 15}, 11, false, qRgb(0xE9, 0xE9, 0xE9)}};
    for (size_t i = 0; i < 4; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("LCD%1").arg(i));
        l->setGeometry(captionSlots[i].at);
        QFont f = l->font();
        f.setPixelSize(captionSlots[i].size); // the given sizes are screen points of 72 per inch
        f.setBold(captionSlots[i].bold);
        l->setFont(f);
        // The mask drops the alpha byte that qRgb sets, leaving six hex digits: qRgb(0xE9, 0xE9,
        // 0xE9) becomes "e9e9e9".
        l->setStyleSheet(QStringLiteral("color: #%1; background: transparent;")
                             .arg(captionSlots[i].colour & 0xFFFFFF, 6, 16, QLatin1Char('0')));
        m_captions[i] = l;
    }
    m_list = DependencyList::Make(this, QRect(354, 1, 536, 326));
    // QTreeWidget emits itemChanged for changes in every column, so the slot filters for the check
    // box column itself.
    connect(m_list, &QTreeWidget::itemChanged, this, &ProgCont::itemChanged);
    connect(m_list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int column) {
        // An item that is not at top level gives row -1, which CellClicked turns away.
        CellClicked(m_list->indexOfTopLevelItem(item), column);
    });
}

ProgCont::~ProgCont() = default;

// The result points into SA and is valid only until SA is replaced or destroyed. Null means no
// arrangement, or a slot without a valid program. The channel is clamped so that a mCHAN out of
// range cannot index past the zones.
const ObjProgramClass* ProgCont::Program() const {
    if (!SA)
        return nullptr;
    const ObjProgramClass& p = SA->ObjPrg[size_t(std::clamp(SA->mCHAN, 0, SetupArrangeClass::kZones - 1))];
    return p.OK() ? &p : nullptr;
}

bool ProgCont::HasProgram() const {
    return Program() != nullptr;
}

void ProgCont::resizeEvent(QResizeEvent*) {
    // Only the height follows the panel: it ends 5 pixels above the bottom edge. With the list at
    // y 1, a panel height of 351 gives 345, and a very low panel gives 0 instead of a negative
    // height.
    m_list->setGeometry(m_list->x(), m_list->y(), m_list->width(), std::max(0, height() - m_list->y() - 5));
}

void ProgCont::setCaptions(const ObjProgramClass& p) {
    m_captions[0]->setText(QString::fromLatin1(ShownName(p.Name())));
    const int cat = p.CatM();
    // A category number outside the name list leaves the caption blank instead of indexing past
    // its end.
    m_captions[1]->setText(cat >= 0 && cat < int(Program_Banks_Module::CategoryPrg_M.size())
                               ? Program_Banks_Module::CategoryPrg_M[size_t(cat)]
                               : QString());
    m_captions[2]->clear();
    m_captions[3]->setText(p.RQ8on() ? QStringLiteral("RQ8")
                                     : QStringLiteral("Layers:") + QString::number(p.FUN_Layer_Count()));
}

// This overload hides QWidget::show() for calls made through ProgCont. Taking the new arrangement
// destroys the old one, so pointers from Program() and references to rows must not be kept across
// this call.
void ProgCont::show(std::unique_ptr<SetupArrangeClass> arrangement, bool fromFile) {
    SA = std::move(arrangement);
    ImpType = fromFile;
    // SA must already be the new arrangement, as Refill reads captions and rows from it. The
    // signal comes last, when listeners can find the finished list.
    Refill();
    m_list->show();
    emit listedChanged(true);
}

// Without an arrangement the list is emptied, but the captions keep their last text, as they are
// set only from a valid program.
void ProgCont::Refill() {
    // The name follows a rename by the write dialog.
    if (const ObjProgramClass* p = Program())
        setCaptions(*p);
    if (SA)
        DependencyList::Fill(m_list, *SA);
    else
        m_list->clear();
}

bool ProgCont::Internal_Load_Prg_Arr(bool receive) {
    const int channel = std::clamp(mCHAN, 0, 15);
    if (receive) {
        // Both reads return when their window has closed, whether or not the
        // data came; the panel may have gone with its window meanwhile.
        const QPointer<ProgCont> self(this);
        if (mPrgID < 1)
            M_REC_SM::instance().ShowMeModal(QStringLiteral("LoadToPrgLoader"),
                                             codeOf(ReceiveCode::EditProgram), channel, 0, 0);
        else
            ModelOutbound::current().readObject(DependencyList::ReadOperation(138), -1, 0, 0, mPrgID);
        // A read refused for the quit ends the loader's work: nothing is said after the Yes.
        if (!self || Platform::ShutDown::Began())
            return false;
    }
    // Taken after the reads, so the arrangement is gathered from the store as it stands once they
    // have returned.
    const NQ1Class* s = store();
    if (!s)
        return false;
    auto a = std::make_unique<SetupArrangeClass>();
    // For the edit program this number is below 1. A value of 0 is the case in which send() looks
    // for a number to propose.
    a->SetNo = mPrgID;
    a->PrgId = mPrgID;
    a->mCHAN = channel;
    a->Reset();
    ObjProgramClass& p = a->ObjPrg[size_t(channel)];
    // The edit program has to be converted to the stored form, while a stored program is copied as
    // it is. An empty or absent stored slot leaves p untouched, and the OK test below then reports
    // it.
    if (mPrgID < 1) {
        NQ1ProgClass* edit = EditObjects::Get().program(channel);
        if (!edit || !p.Convert(*edit)) {
            Platform::TellUser(this, QStringLiteral("The edit program of channel %1 could not be read: there is no "
                                              "arrangement to show.")
                                   .arg(channel + 1));
            return false;
        }
    } else if (const ObjProgramClass* stored = NQ1Class::At(s->Program, mPrgID); stored && stored->OK()) {
        p.CopyFrom(stored->DATA);
    }
    if (!p.OK()) {
        Platform::TellUser(this, QStringLiteral("Program %1 holds nothing in the working copies: there is no "
                                          "arrangement to show.")
                               .arg(mPrgID));
        return false;
    }
    // The program must be in its channel slot before this call, which adds what that program uses.
    a->Ad__ProgramEdit(*s, channel);
    a->EditSelectAll(true);
    show(std::move(a), false);
    return true;
}

bool ProgCont::Load_Program_Arrangement(bool ask, const QString& path) {
    const std::optional<QByteArray> read = DependencyList::ReadArrangementFile(kProgramFileKind, ask, path);
    if (!read)
        return false;
    const QByteArray& text = *read;
    // The file is checked whole before the panel changes.
    auto a = std::make_unique<SetupArrangeClass>();
    // ImportProgram gives the reason for a refusal, and an empty string means success. On refusal
    // the temporary arrangement is dropped, while SA and m_loaded stay as they were.
    if (const QString why = a->ImportProgram(text, std::clamp(mCHAN, 0, 15)); !why.isEmpty()) {
        Platform::TellUser(this, why);
        return false;
    }
    // Kept for LoadedText(), from which the loader window reads the program's number. It is set
    // before show(), so a listener of listedChanged finds the text that belongs to the new list.
    m_loaded = text;
    show(std::move(a), true);
    return true;
}

bool ProgCont::Save_Program_Arrangement(bool ask, const QString& name) {
    if (!HasProgram())
        return false;
    const QByteArray text = SA->RenderPRG(mPrgID);
    // The list is refreshed before the file is saved, so this happens even if the save is then
    // cancelled.
    Refill();
    return DependencyList::SaveArrangementFile(kProgramFileKind, text, ask, name);
}

// True means that a read was requested, not that data arrived. Ids below 1 and types without a
// read operation are turned away.
bool ProgCont::reloadObject(int type, int64_t id) {
    const int operation = DependencyList::ReadOperation(type);
    if (id < 1 || operation == 0)
        return false;
    ModelOutbound::current().readObject(operation, -1, 0, 0, id);
    return true;
}

void ProgCont::ReloadAll() {
    // An arrangement from a file is left alone, since gathering again would replace it with the
    // instrument's program.
    if (ImpType)
        return;
    if (DependencyList::NotConnected(this)) {
        Internal_Load_Prg_Arr(false);
        return;
    }
    // Three steps in fixed order: receive the program and gather it to learn which objects it
    // uses, read those objects, then gather once more without receiving so that the list shows
    // what came in.
    if (!Internal_Load_Prg_Arr(true))
        return;
    if (DependencyList::ReloadObjects(*SA, this))
        Internal_Load_Prg_Arr(false);
}

void ProgCont::CellClicked(int row, int column) {
    if (!SA || row < 0 || size_t(row) >= SA->Rows().size())
        return;
    const NQ1Class* s = store();
    // Column 3 reacts only for a file arrangement and column 5 only for one gathered from the
    // instrument.
    if (column == 3 && ImpType && s) {
        if (DependencyList::ChooseDestination(this, *SA, *s, row))
            Refill();
    } else if (column == 5 && !ImpType) {
        // Copied rather than referenced, because gathering again replaces SA and its rows.
        const SetupArrangeClass::Row r = SA->Rows()[size_t(row)];
        QPointer<ProgCont> self(this);
        if (reloadObject(SetupArrangeClass::Det_Type(r.label), SA->OldOf(r)) && self)
            Internal_Load_Prg_Arr(false);
    }
}

void ProgCont::itemChanged(QTreeWidgetItem* item, int column) {
    if (column != 0 || !SA)
        return;
    DependencyList::TakeCheck(m_list, *SA, item);
}

void ProgCont::OptionMenu(int x, int y) {
    const NQ1Class* s = store();
    if (!SA || !s)
        return;
    if (DependencyList::OptionsMenu(this, *SA, *s, QPoint(x, y)))
        Refill();
}

void ProgCont::send() {
    const ObjProgramClass* program = Program();
    const NQ1Class* s = store();
    if (!program || !s)
        return;
    // Stays false through every early return below and is set only once all questions are
    // answered.
    SA->WriteON = false;
    // With SetNo 0 the channel's current program number is proposed, and 1 if that is 0 too. The 1
    // is only a proposal: the range check below refuses it as a target.
    if (SA->SetNo == 0)
        SA->SetNo = Declaration_Module::CUR_Prg[size_t(std::clamp(mCHAN, 0, 15))];
    if (SA->SetNo == 0)
        SA->SetNo = 1;
    const Written offered{SA->SetNo, ShownName(program->Name())};
    const auto chosen = Platform::AskNumberAndName(this, QStringLiteral("Write Program"), offered, [&] {
        return writeDialog(offered.number, offered.name, program->CatM(), program->CatS());
    });
    if (!chosen)
        return;
    QPointer<ProgCont> self(this);
    if (chosen->number < SetupArrangeClass::kFirstUser || chosen->number > SetupArrangeClass::kLast) {
        Platform::TellUser(this,
            QStringLiteral("A program can only be written to a user number (4096 to 8191): nothing "
                           "was sent."));
        return;
    }
    const ObjProgramClass* held = NQ1Class::At(s->Program, chosen->number);
    // No question is asked when the slot already holds the same bytes, as replacing them would
    // change nothing.
    if (held && held->OK() && held->DATA != program->DATA &&
        !Platform::AskUser(this, QStringLiteral("Program %1 \"%2\" is stored there. Replace it?")
                               .arg(chosen->number)
                               .arg(QString::fromLatin1(ShownName(held->Name())))))
        return;
    if (!DependencyList::AskBeforeReplacing(*SA, *s))
        return;
    // The rename comes after the questions, so declining one of them leaves the arrangement's name
    // unchanged.
    if (!SA->RenamePrg(chosen->name)) {
        Platform::TellUser(this,
            QStringLiteral("The name may hold printable ASCII characters only: nothing was sent."));
        return;
    }
    SA->SetNo = chosen->number;
    SA->WriteON = true;
    // Copied to a local so that the number is at hand after the send without reading SA again.
    const int64_t number = SA->SetNo;
    const SetupArrangeClass::SendReport report = SA->SendProgramArr(false);
    if (!self)
        return; // the send's progress window ran the event loop
    // The program is selected only if the first written entry is the program itself, so a send
    // that wrote something else first does not switch to that number.
    if (report.sent && !report.written.isEmpty() &&
        report.written.first().startsWith(QLatin1String("Program")))
        CommandModule::Select_Program(Declaration_Module::CUR_CHANNEL, int(number), false);
    if (self)
        Refill();
}

// The index matches the button order in the loader window, and that window's save command and load
// mode also call in here by number. Load, Save, Send and Audition do nothing harmful to the list
// when there is no program to work on.
void ProgCont::ButtFunctions(int index) {
    switch (index) {
    case 0:
        Internal_Load_Prg_Arr(true);
        break;
    case 1:
        Load_Program_Arrangement(true, QString());
        break;
    case 2:
        if (const ObjProgramClass* p = Program())
            Save_Program_Arrangement(true, QString::fromLatin1(ShownName(p->Name())));
        break;
    case 3:
        send();
        break;
    case 4:
        if (HasProgram())
            SA->SendProgramAudit(Declaration_Module::CUR_CHANNEL);
        break;
    default:
        break;
    }
}
