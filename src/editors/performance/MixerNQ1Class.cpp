/*
 * Builds and runs a sixteen-channel mixer panel over the program-common parameters of each
 * channel's edit program. A strip edit passes from the strip through ChnV_VtxMixCompAct and the
 * acceptance check in refuseEdit to the parameter's control, while model changes reach the strips
 * through UpChannel and xMIX_Parameter without being sent again. Copy, paste, save and load share
 * one block format: ChannelGet packs a strip, and ChannelSet selects the block's program and then
 * applies its levels. If that program is still arriving, the levels wait in m_waitingLevels until
 * UpChannel releases them. Event_Open has to follow construction, because it numbers the strips
 * and fixes the final layout.
 */
#include "editors/performance/MixerNQ1Class.h"

#include "model/ChannelPrograms.h"

#include "state/Declaration_Module.h"
#include "windows/frame/EditorWindow.h"
#include "state/Win_Manage_Module.h"
#include "editors/performance/ChanButClass.h"
#include "editors/performance/MixCatClass.h"
#include "editors/performance/MixComp.h"
#include "files/NQ1Class.h"
#include "files/QRT_FileM_Module.h"
#include "librarian/CommandModule.h"
#include "model/EditObjects.h"
#include "model/EditPath.h"
#include "model/ModelOutbound.h"
#include "model/NQ1ProgClass.h"
#include "model/ObjFXChainClass.h"
#include "model/ObjProgramClass.h"
#include "model/Program_Banks_Module.h"
#include "ui/widgets/popups/MenuTree.h"
#include "params/New_ProgramModule.h"
#include "params/New_SetupModule.h"
#include "platform/Canvas.h"
#include "platform/CommandNames.h"
#include "platform/Graphics.h"
#include "platform/UserPrompt.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/canvas/PBarClass.h"
#include "ui/widgets/skin/Pictures.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/VtxBut.h"
#include "ui/widgets/values/FitLabel.h"
#include "windows/frame/OperationWindow.h"

#include <QCursor>
#include <QLabel>
#include <QPainter>
#include <QPointer>

namespace {

namespace D = Declaration_Module;

// A channel-number button: a plain canvas whose events the panel handles.
class MixHeader : public Platform::Canvas {
public:
    MixHeader(MixerNQ1Class* panel, int index) : Platform::Canvas(panel), m_panel(panel), m_index(index) {}

protected:
    void Event_Paint(Graphics& g) override { m_panel->Paint_ButCH(m_index, g); }
    bool Event_MouseDown(int, int) override { return m_panel->ButCH_MouseDown(m_index); }
    void Event_MouseUp(int, int) override { m_panel->ButCH_MouseUp(m_index); }

private:
    MixerNQ1Class* m_panel;
    int m_index;
};

// Inverse of kParameters by linear search: parameter 96 gives element 3. The send types 176 and
// 177 are not in the table, so they give -1 and xMIX_Parameter handles them separately.
int elementOf(int parameter) {
    for (size_t e = 0; e < MixerNQ1Class::kParameters.size(); ++e)
        if (MixerNQ1Class::kParameters[e] == parameter)
            return int(e);
    return -1;
}

const NQ1ProgClass* editProgram(int channel) {
    return EditObjects::Read().program(channel);
}

// Gives an empty string when there is no store or no program under that number, so a caption can
// be built from the result without a check.
QString storedProgramName(int64_t number) {
    const auto store = D::NQ1OBJ;
    const ObjProgramClass* p = store ? NQ1Class::At(store->Program, number) : nullptr;
    return p ? QString::fromLatin1(p->Name()) : QString();
}

// A missing program counts as category 0 and so takes the first name of the table; an index
// outside the table gives an empty string.
QString storedCategory(int64_t number) {
    const auto store = D::NQ1OBJ;
    const ObjProgramClass* p = store ? NQ1Class::At(store->Program, number) : nullptr;
    const int cat = p ? p->CatM() : 0;
    return cat >= 0 && size_t(cat) < Program_Banks_Module::CategoryPrg_M.size()
               ? Program_Banks_Module::CategoryPrg_M[size_t(cat)]
               : QString();
}

// Same fallback as storedCategory, but the index comes from the working copy on the channel, which
// may be a different program from the one in the store.
QString editCategory(int channel) {
    const NQ1ProgClass* p = editProgram(channel);
    const int64_t cat = p ? p->ProgramCatM : 0;
    return cat >= 0 && size_t(cat) < Program_Banks_Module::CategoryPrg_M.size()
               ? Program_Banks_Module::CategoryPrg_M[size_t(cat)]
               : QString();
}

// A strip names a program the same whatever told it: the channel's edit
// program once it is that program (the instrument's own name, also where the
// working copies do not hold it), else the stored program.
bool editHolds(int channel, int64_t number) {
    // True guarantees that editProgram(channel) is not null, which programNameOn relies on when it
    // dereferences the result without a check of its own.
    const NQ1ProgClass* p = editProgram(channel);
    return p && p->CommonProgram() == number;
}
QString programNameOn(int channel, int64_t number) {
    return editHolds(channel, number) ? QString::fromLatin1(editProgram(channel)->ProgramName())
                                      : storedProgramName(number);
}
QString categoryOn(int channel, int64_t number) {
    return editHolds(channel, number) ? editCategory(channel) : storedCategory(number);
}

// Handed to each strip as its ChainName callback, so the strip can show a chain's name without
// knowing the store.
QString chainName(int64_t chain) {
    const auto store = D::NQ1OBJ;
    const ObjFXChainClass* c = store ? NQ1Class::At(store->FXXChain, chain) : nullptr;
    return c ? QString::fromLatin1(c->Name()) : QString();
}

// One tool button: command is the number that ToolB_VtxButAct switches on, left is the button's x
// in the panel and leftOffset is passed on to the button for its caption.
struct Tool {
    const char* caption;
    int command;
    int left;
    int leftOffset;
};
// Entry k becomes tool k + 2, so Load is ToolB(2) and Init is ToolB(7). The constructor and
// Event_Open both depend on this shift.
constexpr Tool kTools[] = {{"Load", 80, 19, 7},   {"Save", 81, 59, 7},  {"Copy", 82, 103, 6},
                           {"Paste", 83, 143, 6}, {"MIDI", 84, 187, 8}, {"Init", 85, 231, 10}};

} // namespace

// The child widgets get the panel as their Qt parent, which deletes them, so the raw pointers in
// the arrays need no cleanup. Heights and the lower rows are provisional here; Event_Open sets
// them for good.
MixerNQ1Class::MixerNQ1Class(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Mix"));
    resize(kWidth, kHeight);
    setFocusPolicy(Qt::NoFocus);
    // Columns repeat every 61 pixels: the strip of column 3 starts at 6 + 61 * 3 = 189. paintEvent
    // uses the same pitch for its vertical lines, so the two must change together.
    for (int i = 0; i < 16; ++i) {
        auto* header = new MixHeader(this, i);
        header->setGeometry(5 + 61 * i, 46, 59, 15);
        m_headers[size_t(i)] = header;
        auto* program = new ChanButClass(this);
        // Column 11 stands at 678, one pixel right of the 677 that 6 + 61 * 11 would give; the
        // other columns follow the formula.
        program->setGeometry(i == 11 ? 678 : 6 + 61 * i, 62, 58, 44);
        m_programs[size_t(i)] = program;
        // Each lambda captures its own i by value, which is how the shared handlers learn which
        // column raised the signal.
        connect(program, &ChanButClass::showPRBanks, this, [this, i] { ChanBut_showPRBanks(i); });
        connect(program, &ChanButClass::showEdit, this, [this, i] { ChanBut_showEdit(i); });
        auto* strip = new MixComp(this);
        strip->setGeometry(6 + 61 * i, 109, 58, 546);
        strip->ChainName = chainName;
        m_strips[size_t(i)] = strip;
        connect(strip, &MixComp::VtxMixCompAct, this, [this, i] { ChnV_VtxMixCompAct(i); });
        auto* cat = new MixCatClass(this);
        cat->setGeometry(6 + 61 * i, 657, 58, 17);
        m_cats[size_t(i)] = cat;
    }
    for (int k = 0; k < 6; ++k) {
        auto* tool = new VtxBut(this);
        tool->setGeometry(kTools[k].left, 15, 36, 14);
        m_tools[size_t(k + 2)] = tool;
        connect(tool, &VtxBut::VtxButAct, this, &MixerNQ1Class::ToolB_VtxButAct);
    }
    m_bar = new PBarClass(this);
    m_bar->setGeometry(507, 19, 137, 6);
    m_bar->Forecolor = qRgb(0x00, 0xE1, 0xE1);
    m_bar->BAckColor = qRgb(0x00, 0x80, 0xC0);
    m_bar->Multip = 6;
    m_bar->hide();
    const auto button = [this](const QString& caption, int left) {
        auto* b = new Button_Class(this);
        b->TextColor = qRgb(0xE5, 0xE5, 0xE5);
        b->FontSize = 10;
        b->RC = 21;
        b->GC = 32;
        b->BC = 33;
        b->SetCaption(caption);
        b->setGeometry(left, 13, 64, 18);
        b->setFocusPolicy(Qt::StrongFocus);
        Global_Module::Set_But_RGB(*b, 3);
        return b;
    };
    m_fx = button(QStringLiteral("EFFECT"), 297);
    m_cn = button(QStringLiteral("CONTROLS"), 363);
    connect(m_fx, &Button_Class::Click, this, &MixerNQ1Class::ButFX_Click);
    connect(m_cn, &Button_Class::Click, this, &MixerNQ1Class::ButCN_Click);
    // With no effects window bound the button stays visible but disabled. CommandMenuEffect
    // repeats the test, since command 86 reaches it without this button.
    if (!Commands::IsBound(Commands::Names::MainEffects))
        m_fx->setEnabled(false);
    m_status = new FitLabel(this);
    // Placed under the category boxes once the strips have their height.
    m_status->setWordWrap(true);
    m_status->setStyleSheet(QStringLiteral("color: #FFC200; background: transparent; font: 8pt \"Arial\";"));
    // Any link in the status text cancels the current run; the link's target is ignored, so the
    // text can use whatever target it likes.
    connect(m_status, &QLabel::linkActivated, this, [] { Mix_Module::CancelRun(); });
}

MixerNQ1Class::~MixerNQ1Class() = default;

MixComp* MixerNQ1Class::ChnV(int i) const {
    return i >= 0 && i < 16 ? m_strips[size_t(i)] : nullptr;
}
ChanButClass* MixerNQ1Class::ChanBut(int i) const {
    return i >= 0 && i < 16 ? m_programs[size_t(i)] : nullptr;
}
VtxBut* MixerNQ1Class::ToolB(int i) const {
    return i >= 2 && i < 8 ? m_tools[size_t(i)] : nullptr;
}
Platform::Canvas* MixerNQ1Class::ButCH(int i) const {
    return i >= 0 && i < 16 ? m_headers[size_t(i)] : nullptr;
}
MixCatClass* MixerNQ1Class::MixCat(int i) const {
    return i >= 0 && i < 16 ? m_cats[size_t(i)] : nullptr;
}

void MixerNQ1Class::Event_Open() {
    for (int i = 0; i < 16; ++i) {
        // ChanNo is the channel that strip edits are written to in ChnV_VtxMixCompAct, so it must
        // be set before the strip is used.
        ChnV(i)->ChanNo = i;
        ChanBut(i)->ChanNo = i;
        ChanBut(i)->InitializeMe(QStringLiteral("01:BS1:000 "), QStringLiteral("Arial"), 11,
                                 qRgb(0xDD, 0xF8, 0xF8), false, 0);
        ChnV(i)->Open();
        ChanBut(i)->Open();
        MixCat(i)->Open();
    }
    for (int k = 2; k < 8; ++k) {
        const Tool& t = kTools[k - 2];
        VtxBut* b = ToolB(k);
        b->Initialize(QString::fromLatin1(t.caption), t.command, qRgb(0x46, 0x46, 0x46),
                      qRgb(0x20, 0x20, 0x20), qRgb(0xFF, 0xC2, 0x00), qRgb(0x73, 0x73, 0x73), qRgb(0, 0, 0),
                      0);
        b->SetJustific(36, 11);
        b->leftOffset = t.leftOffset;
    }
    // Replaces the height of 546 given in the constructor. The category row and the status line
    // are placed from the strip's real height, so this has to come first.
    for (int i = 0; i < 16; ++i)
        ChnV(i)->resize(58, MixComp::kHeight);
    // Two pixels below the strips: with the strips at y 109 this is 111 + MixComp::kHeight. The
    // status line then goes one pixel under the category boxes.
    const int top = ChnV(0)->y() + ChnV(0)->height() + 2;
    for (int i = 0; i < 16; ++i)
        MixCat(i)->move(MixCat(i)->x(), top);
    // The line spans the strips the window shows at its first width, in two
    // lines of its small type (a longer text is cut, whole in the tip): in the
    // header it had only the gap between the EFFECT/CONTROLS frame and the logo.
    m_status->setGeometry(8, top + MixCat(0)->height() + 1, 968, 26);
}

// ---- refresh

void MixerNQ1Class::xMIX_Parameter(int channel, int parameter, int64_t value, bool apply) {
    // The strip is updated first, whatever apply says; apply then decides whether the value also
    // goes to the parameter's control as an edit.
    MixComp* strip = ChnV(channel);
    if (!strip)
        return;
    // Parameter 96 is element 3 and goes to the strip as a level. Parameters 176 and 177 set the
    // send types under the indexes 4 and 8, the same two that ChannelGet reads back from dbt.
    if (const int e = elementOf(parameter); e >= 0)
        strip->ValueChanged_NQ2(e, value);
    else if (parameter == 176)
        strip->SetSendType(4, value);
    else if (parameter == 177)
        strip->SetSendType(8, value);
    // A refresh from the model stops here. Without this, showing a value would write it back as a
    // new edit.
    if (!apply)
        return;
    // Not every parameter number needs to have a control: the range is checked before indexing,
    // and an empty entry in the table is skipped.
    if (parameter < 0 || size_t(parameter) >= New_ProgramModule::VTXCOM.size())
        return;
    if (const auto& control = New_ProgramModule::VTXCOM[size_t(parameter)])
        control->PutValue(channel, 0, value);
}

// Redraws one column from the channel's edit program, then releases levels that were waiting for
// it. Without an edit program it returns at once and the waiting levels stay where they are.
void MixerNQ1Class::UpChannel(int c) {
    MixComp* strip = ChnV(c);
    const NQ1ProgClass* p = editProgram(c);
    if (!strip || !p)
        return;
    // The bar counts finished channels: channel 0 sets 1, channel 14 sets 15, and channel 15
    // resets it instead of showing 16.
    if (m_bar) {
        if (c < 15)
            m_bar->SetValue(c + 1);
        else
            m_bar->Reset();
    }
    // Number, name and category from the same program: the edit program on
    // the channel, once it is the program the channel holds.
    if (!showNotArrived(c)) {
        // An edit program that carries no number of its own is captioned with the number selected
        // on the channel.
        const int64_t of =
            p->CommonProgram() != NQ1ProgClass::kNoProgram ? p->CommonProgram() : D::CUR_Prg[size_t(c)];
        ChanBut(c)->SetCaptions(of, QString::fromLatin1(p->ProgramName()));
        MixCat(c)->SetCatCap(editCategory(c));
    }
    strip->SetSendType(4, p->CMN_E[176]);
    strip->SetSendType(8, p->CMN_E[177]);
    // Keeps the shared organ flag in step with the edit program, because ChannelGet packs the flag
    // from here and not from the program.
    D::RQ8_MODE[size_t(c)] = p->RQ8on;
    strip->ForgetShown();
    // These are the thirteen parameters of kParameters in another order. A new strip element has
    // to be added to this list too, or a refresh would leave it showing an old value.
    for (int parameter : {100, 55, 58, 86, 87, 84, 96, 108, 83, 95, 107, 186, 187})
        xMIX_Parameter(c, parameter, p->CMN_E[size_t(parameter)], false);
    // Levels pasted or loaded for the program that has now arrived go out.
    if (const QByteArray waiting = std::exchange(m_waitingLevels[size_t(c)], {}); !waiting.isEmpty()) {
        // The slot was emptied by the exchange before anything is sent, so a refresh set off by
        // these edits finds nothing waiting and cannot apply them twice.
        const Mix_Module::ChannelState state = Mix_Module::ReadBlock(waiting);
        // The levels belong to one program. If the block names program 12 and the channel has
        // since moved to 30, they are dropped and not put on the wrong program.
        if (!ChannelPrograms::Arriving(c) && D::CUR_Prg[size_t(c)] == state.program)
            setLevels(c, state, true);
    }
}

bool MixerNQ1Class::showNotArrived(int c) {
    // While the edit program is not the program the channel holds (it is
    // arriving, or edits kept for the instrument's return wait for their
    // answer), the strip names the channel's program and that it has not
    // arrived: no other program's name stands for it.
    const auto held = ChannelPrograms::Arriving(c);
    if (!held || !ChanBut(c))
        return false;
    // The category is cleared along with the name, so the column does not pair the new number with
    // the previous program's category.
    ChanBut(c)->SetCaptions(*held, tr("not arrived"));
    MixCat(c)->SetCatCap(QString());
    return true;
}

// Changes the captions and nothing else: D::CUR_Prg is left to the caller, as the chooser callback
// in ChanBut_showPRBanks shows. A program that is still arriving keeps its "not arrived" caption.
void MixerNQ1Class::SetPrgChannel(int c, int64_t program) {
    if (!ChanBut(c) || showNotArrived(c))
        return;
    // Name and category of the same program: the stored one now selected.
    ChanBut(c)->SetCaptions(program, programNameOn(c, program));
    MixCat(c)->SetCatCap(categoryOn(c, program));
}

// Like SetPrgChannel, but takes the number from D::CUR_Prg. The index must be 0 to 15, as it is
// used on that array directly.
void MixerNQ1Class::UpdateVolpChannel(int i) {
    const int n = D::CUR_Prg[size_t(i)];
    if (!ChanBut(i) || showNotArrived(i))
        return;
    ChanBut(i)->SetCaptions(n, programNameOn(i, n));
    MixCat(i)->SetCatCap(categoryOn(i, n));
}

void MixerNQ1Class::UpdateVolp() {
    for (int i = 0; i < 16; ++i)
        UpdateVolpChannel(i);
}

// ---- snapshots

QByteArray MixerNQ1Class::ChannelGet(int channel) const {
    // Packs what the strip shows, not what the model holds; program and organ flag come from the
    // shared channel state. The channel must be 0 to 15, since the strip is used without a null
    // check.
    const MixComp* strip = ChnV(channel);
    Mix_Module::ChannelState s;
    s.channel = channel;
    s.program = D::CUR_Prg[size_t(channel)];
    s.organ = D::RQ8_MODE[size_t(channel)];
    s.sendType1 = strip->dbt[4];
    s.sendType2 = strip->dbt[8];
    for (int e = 0; e < 13; ++e)
        s.values[size_t(e)] = strip->Par_Value[size_t(e)];
    return Mix_Module::ChannelBlock(s);
}

// Each channel goes through ChannelGet and is read back, so a whole snapshot and a single copied
// channel hold the same fields. The callers here use number 0, which is also the number LoadMix is
// asked to find.
QByteArray MixerNQ1Class::PackMixer(int number) const {
    std::array<Mix_Module::ChannelState, 16> channels;
    for (int c = 0; c < 16; ++c)
        channels[size_t(c)] = Mix_Module::ReadBlock(ChannelGet(c));
    return Mix_Module::Snapshot(channels, number);
}

// Works in a fixed order: program, organ flag, levels. The levels have to come last because they
// are edits of the program that the block selects.
int MixerNQ1Class::ChannelSet(int channel, const QByteArray& block, bool send) {
    MixComp* strip = ChnV(channel);
    // A block that is too short changes nothing. The 0 returned means no refused levels, so the
    // caller reports nothing either.
    if (!strip || block.size() < Mix_Module::kBlockSize)
        return 0;
    // The channel stored in the block is not used; the argument decides the target. That is what
    // lets a block copied from channel 3 be pasted to channel 7.
    const Mix_Module::ChannelState s = Mix_Module::ReadBlock(block);
    // Without a program there is nothing the levels could be edits of, so a block with program 0
    // changes the strip but sends no levels.
    const bool sending = send && s.program >= 1;
    strip->ForgetShown();
    // A block without a program (0) selects nothing: program 0 is no program.
    if (s.program >= 1) {
        // In mode 0 the program is selected by a program change on the channel. In the other modes
        // it is written to the zone's setup row, the same row 93 that the chooser's toZone writes.
        if (Win_Manage_Module::NQ1_Mode == 0)
            ModelOutbound::current().sendCommand(ModelOutbound::Command::ProgramChange, channel, s.program);
        else
            New_SetupModule::Row(New_SetupModule::MLT_ZONE, 93).PutValue(0, channel, s.program);
        SetPrgChannel(channel, s.program);
    }
    D::RQ8_MODE[size_t(channel)] = s.organ;
    // The levels are edits of the program just selected: while it arrives
    // they wait, and go out once it has (an edit of a program still
    // arriving is refused).
    if (sending && ChannelPrograms::Arriving(channel) == s.program) {
        // Replaces any block already waiting, so the latest paste or load wins. UpChannel picks it
        // up when it next refreshes the channel.
        m_waitingLevels[size_t(channel)] = block.left(Mix_Module::kBlockSize);
        return 0;
    }
    // These levels apply now, so an older waiting block must go; otherwise the next UpChannel
    // could put its values over them.
    m_waitingLevels[size_t(channel)].clear();
    return setLevels(channel, s, sending);
}

// Applies two send types and thirteen levels, so the result runs from 0 to 15. With send false
// nothing is tested or refused and the values go to the strip alone.
int MixerNQ1Class::setLevels(int channel, const Mix_Module::ChannelState& s, bool send) {
    MixComp* strip = ChnV(channel);
    int refused = 0;
    const auto level = [&](int parameter, int64_t value) {
        // A level the channel's program cannot take yet is not sent to be
        // refused: the strip keeps showing what the program holds.
        if (send &&
            !EditPath::Accepts(
                {.kind = EditPath::Kind::Common, .channel = channel, .number = parameter, .value = value})) {
            // A refused value is replaced on the strip by the model's, with apply false, so the
            // strip does not show a setting the program lacks.
            ++refused;
            if (const NQ1ProgClass* p = editProgram(channel); p && size_t(parameter) < p->CMN_E.size())
                xMIX_Parameter(channel, parameter, p->CMN_E[size_t(parameter)], false);
            return;
        }
        xMIX_Parameter(channel, parameter, value, send);
    };
    level(176, s.sendType1);
    level(177, s.sendType2);
    for (int e = 0; e < 13; ++e)
        level(int(strip->Par_kIndex[size_t(e)]), s.values[size_t(e)]);
    return refused;
}

// With 3 settings on channels 2 and 5 the line reads "3 of the settings of channel 2, 5 were not
// applied: their programs have not arrived from the instrument." Zero leaves the line as it is, so
// callers clear it beforehand.
void MixerNQ1Class::tellNotApplied(int settings, const QStringList& channels) {
    if (settings == 0)
        return;
    QString text = QStringLiteral("%1 of the settings of channel %2 %3 not applied: %4 not arrived from the "
                                  "instrument.")
                       .arg(settings)
                       .arg(channels.join(QStringLiteral(", ")))
                       .arg(settings == 1 ? QStringLiteral("was") : QStringLiteral("were"))
                       .arg(channels.size() == 1 ? QStringLiteral("its program has")
                                                 : QStringLiteral("their programs have"));
    if (OperationLine::NoInstrument())
        text = OperationLine::NotConnectedText(text);
    ShowStatus(text);
}

QString MixerNQ1Class::LoadMix(const QByteArray& text, int number) {
    QString problem;
    // A negative position means no usable snapshot; returning the reason here, before the loop, is
    // what keeps the channels untouched.
    const qsizetype start = Mix_Module::FindSnapshot(text, number, &problem);
    if (start < 0)
        return problem;
    // One word for the whole snapshot, not one for each level.
    int refused = 0;
    QStringList channels;
    for (int c = 0; c < 16; ++c)
        if (const int n = ChannelSet(
                c, text.mid(start + qsizetype(c) * Mix_Module::kBlockSize, Mix_Module::kBlockSize), true);
            n > 0) {
            // Blocks lie one after another, so channel 2 is read at start + 2 * kBlockSize.
            // Channels that refuse nothing are left out of the message.
            refused += n;
            channels << QString::number(c + 1);
        }
    // Refused levels are not a failed load: they go to the status line, and the empty string
    // returned still means the snapshot was found and applied.
    tellNotApplied(refused, channels);
    return {};
}

// ---- handlers

void MixerNQ1Class::ChnV_VtxMixCompAct(int channel) {
    MixComp* strip = ChnV(channel);
    if (!strip)
        return;
    // The strip leaves the touched element in Param and the kind of action in CallType before it
    // signals. Param is checked because it indexes the arrays below.
    const int64_t e = strip->Param;
    if (e < 0 || e >= MixComp::kElements)
        return;
    const int parameter = int(strip->Par_kIndex[size_t(e)]);
    // The strip is not set here. The new value comes back to it as a change of the parameter, the
    // same way as an edit made on the program common page.
    const auto put = [&](int64_t value) {
        if (const auto& control = New_ProgramModule::VTXCOM[size_t(parameter)])
            control->PutValue(strip->ChanNo, 0, value);
    };
    // Kinds 1 and 4 are both value edits and differ in the array the new value is taken from. Both
    // ask refuseEdit first, so nothing is written while the program cannot take it.
    switch (strip->CallType) {
    case 1:
        if (!refuseEdit(int(strip->ChanNo), parameter))
            put(strip->chValue[size_t(e)]);
        break;
    case 4:
        if (!refuseEdit(int(strip->ChanNo), parameter))
            put(strip->Par_mValue[size_t(e)]);
        break;
    case 3:
        // The effect chain fields open what the program common page opens for them.
        if (e == 1 || e == 3 || e == 7)
            New_ProgramModule::PCMN_ShowMenu(int(strip->ChanNo), parameter, 0, 0);
        break;
    default:
        break;
    }
}

// True means refused and already reported, so the caller just stops. Unlike setLevels it passes no
// value: the question is whether the channel's program can take an edit of this parameter.
bool MixerNQ1Class::refuseEdit(int channel, int parameter) {
    EditPath::Edit edit;
    edit.kind = EditPath::Kind::Common;
    edit.channel = channel;
    edit.number = parameter;
    if (EditPath::Accepts(edit))
        return false;
    ShowStatus(QStringLiteral("Channel %1: its program has not arrived yet; nothing was changed").arg(channel + 1));
    if (const NQ1ProgClass* p = editProgram(channel); p && size_t(parameter) < p->CMN_E.size())
        xMIX_Parameter(channel, parameter, p->CMN_E[size_t(parameter)], false);
    return true;
}

void MixerNQ1Class::ChanBut_showPRBanks(int channel) {
    // The chooser gets callbacks that can outlive the panel. The guarded pointer lets the program
    // still be selected and recorded when the panel is gone; only the caption update is skipped.
    QPointer<MixerNQ1Class> self = this;
    const auto toChannel = [self](int64_t ch, int program) {
        const auto store = D::NQ1OBJ;
        const ObjProgramClass* p = store ? NQ1Class::At(store->Program, program) : nullptr;
        CommandModule::Select_Program(int(ch), program, p && p->RQ8on());
        // Recorded before the caption is refreshed, so the shared number and the column agree. A
        // program missing from the store is selected with the organ flag false.
        D::CUR_Prg[size_t(ch)] = program;
        if (self)
            self->SetPrgChannel(int(ch), program);
    };
    const auto toZone = [](int64_t zone, int program) {
        New_SetupModule::Row(New_SetupModule::MLT_ZONE, 93).PutValue(0, zone, program);
    };
    Commands::Run(Commands::Names::ProgramChooser, QStringLiteral("CMix"), channel, toChannel, toZone);
}

void MixerNQ1Class::ChanBut_showEdit(int channel) {
    // Raised before the editor opens, because the mixer window looks at the flag on its next
    // activation. The pointer is null until an owner sets it.
    if (DISREC)
        *DISREC = true;
    Commands::Run(Commands::Names::ProgramEdit, channel, true);
}

// Commands 80 to 85 come from kTools. No entry there carries 86; it leads to the same action as
// the EFFECT button. Unknown numbers do nothing.
void MixerNQ1Class::ToolB_VtxButAct(int command, int x, int y) {
    switch (command) {
    case 80:
        CommandMenuLoad(x, y);
        break;
    case 81:
        CommandMenuSave();
        break;
    case 82:
        CommandMenuCopy(x, y);
        break;
    case 83:
        CommandMenuPaste(x, y);
        break;
    case 84:
        CommandMenuDump(x, y);
        break;
    case 85:
        CommandMenuInit(x, y);
        break;
    case 86:
        CommandMenuEffect();
        break;
    default:
        break;
    }
}

// bDown is one flag for the whole panel, not one per header; the repaint asked for here is what
// makes the pressed look appear.
bool MixerNQ1Class::ButCH_MouseDown(int channel) {
    bDown = true;
    if (Platform::Canvas* b = ButCH(channel))
        b->invalidate(false);
    return true;
}

// The channel is selected on release, not on press. The flag is cleared before the repaint is
// requested, so the header is drawn raised again.
void MixerNQ1Class::ButCH_MouseUp(int channel) {
    CommandModule::Select_ProgramChannel(channel);
    bDown = false;
    if (Platform::Canvas* b = ButCH(channel))
        b->invalidate(false);
}

// The pressed look comes from swapping the colours of the two edge pairs and moving the number one
// pixel right and one up, for example from (26, 11) to (27, 10).
void MixerNQ1Class::Paint_ButCH(int i, Graphics& g) const {
    g.setForeColor(qRgb(0x24, 0x24, 0x24));
    g.fillRect(0, 0, 59, 15);
    g.setForeColor(bDown ? qRgb(0x5B, 0x5B, 0x5B) : qRgb(0, 0, 0));
    g.drawLine(1, 13, 57, 13);
    g.drawLine(57, 1, 57, 13);
    g.setForeColor(bDown ? qRgb(0, 0, 0) : qRgb(0x5B, 0x5B, 0x5B));
    g.drawLine(1, 0, 59, 0);
    g.drawLine(0, 0, 0, 14);
    g.setTextFont(QStringLiteral("Arial"));
    g.setTextSize(10);
    g.setBold(false);
    g.setForeColor(bDown ? qRgb(0xFF, 0xFF, 0xFF) : qRgb(0xF0, 0xF0, 0xF0));
    const int x = i < 10 ? (bDown ? 27 : 26) : (bDown ? 24 : 23);
    g.drawString(QString::number(i + 1) + QLatin1Char('.'), x, bDown ? 10 : 11);
}

void MixerNQ1Class::ButFX_Click() {
    CommandMenuEffect();
}

void MixerNQ1Class::ButCN_Click() {
    MenuTree menu;
    // Closing the menu without a choice gives 0, which falls outside 1 to 16 and ends the handler.
    // Tags are one-based, hence n - 1 for the channel.
    menu.dismissed = 0;
    for (int n = 1; n <= 16; ++n)
        menu.entries.push_back(MenuEntry::Item(QStringLiteral("Channel ") + QString::number(n), n));
    const int n = menu.Exec(this, m_cn->mapToGlobal(QPoint(0, m_cn->height())));
    if (n < 1 || n > 16)
        return;
    CommandModule::Select_ProgramChannel(n - 1);
    if (LoadON)
        *LoadON = true;
    if (Commands::IsBound(Commands::Names::MainControls))
        Commands::Run(Commands::Names::MainControls);
}

void MixerNQ1Class::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Graphics g(p, width(), height());
    g.setForeColor(qRgb(0x14, 0x16, 0x18));
    g.fillRect(0, 0, width(), height());
    g.drawPicture(Pictures::vantlogoM().get(), 620, 10);
    g.setForeColor(qRgb(0x5B, 0x5B, 0x5B));
    // The line tops repeat every four columns: column 5 takes entry 1, so its line runs from y 83
    // to 122 at x 6 + 61 * 5 = 311.
    constexpr int kTops[] = {65, 83, 101, 123};
    for (int i = 0; i < 16; ++i)
        g.drawLine(6 + 61 * i, kTops[i % 4], 6 + 61 * i, 122);
    g.setForeColor(qRgb(0x77, 0x77, 0x77));
    g.drawRoundRect(8, 7, 270, 30, 8, 8);
    g.drawRoundRect(288, 7, 150, 30, 8, 8);
}

// ---- commands

QPoint MixerNQ1Class::menuPoint(int x, int y) const {
    // Turns the release point back into the tool's lower left corner. With the cursor at (500,
    // 300) and a release at (10, 4) in a 14-high tool, y arrives as -10 and the menu opens at
    // (490, 310).
    return QCursor::pos() - QPoint(x, y);
}

void MixerNQ1Class::ShowStatus(const QString& text) {
    m_status->setText(text);
}

void MixerNQ1Class::CommandMenuSave() {
    // The focus the file dialog gives back reads nothing.
    PromptGuard guard(window());
    // The snapshot is packed before the save call starts, so the file holds the strips as they
    // were when Save was chosen.
    Mix_Module::Save_Single_Mixer(PackMixer(0), true, QString());
}

void MixerNQ1Class::CommandMenuLoad(int, int) {
    // While the file dialog and the load's word are over the mixer, and in
    // the activation their close brings, the mixer reads nothing: the line
    // keeps what the load said.
    PromptGuard guard(window());
    const QPointer<MixerNQ1Class> self(this); // the file dialog's loop may close the window
    if (!Mix_Module::LoadTo_Single_Mixer(true, QString()) || !self)
        return;
    // Clears the previous message first, since LoadMix writes to the line only when levels were
    // refused.
    ShowStatus(QString());
    // The load dialog leaves the file's bytes in FILEMANData, so this must follow a successful
    // LoadTo_Single_Mixer.
    const QString problem = LoadMix(QRT_FileM_Module::FILEMANData, 0);
    if (!problem.isEmpty())
        Platform::TellUser(this, QStringLiteral("The mixer file was not loaded: ") + problem +
                                     QStringLiteral(" Nothing was changed or sent."));
}

void MixerNQ1Class::CommandMenuCopy(int x, int y) {
    MenuTree menu;
    menu.dismissed = 0;
    for (int n = 1; n <= 16; ++n)
        menu.entries.push_back(MenuEntry::Item(QStringLiteral("Copy Channel ") + QString::number(n) +
                                                   QStringLiteral("  ") + ChanBut(n - 1)->nCaption,
                                               n));
    menu.entries.push_back(MenuEntry::Separator());
    menu.entries.push_back(MenuEntry::Item(QStringLiteral("Copy All Channels "), 17));
    const int tag = menu.Exec(this, menuPoint(x, y));
    // One channel and the whole mixer go to separate buffers, so copying one does not overwrite
    // the other. Both live in Mix_Module and not in this panel.
    if (tag >= 1 && tag <= 16)
        Mix_Module::COPY_MIXER_CH = ChannelGet(tag - 1);
    else if (tag == 17)
        Mix_Module::COPY_MIXER = PackMixer(0);
}

void MixerNQ1Class::CommandMenuPaste(int x, int y) {
    MenuTree menu;
    menu.dismissed = 0;
    for (int n = 1; n <= 16; ++n)
        menu.entries.push_back(MenuEntry::Item(QStringLiteral("Paste to Channel ") + QString::number(n), n));
    menu.entries.push_back(MenuEntry::Separator());
    menu.entries.push_back(MenuEntry::Item(QStringLiteral("Paste to All Channels "), 17));
    const int tag = menu.Exec(this, menuPoint(x, y));
    // The size test makes a paste without an earlier copy do nothing; the status line then keeps
    // its text.
    if (tag >= 1 && tag <= 16 && Mix_Module::COPY_MIXER_CH.size() >= Mix_Module::kBlockSize) {
        ShowStatus(QString());
        tellNotApplied(ChannelSet(tag - 1, Mix_Module::COPY_MIXER_CH.left(Mix_Module::kBlockSize), true),
                       {QString::number(tag)});
    } else if (tag == 17 && Mix_Module::COPY_MIXER.size() >= Mix_Module::kBlockSize) {
        ShowStatus(QString());
        // COPY_MIXER is a full snapshot packed with number 0, so it goes through the same path as
        // a file and refused levels are gathered into one message.
        LoadMix(Mix_Module::COPY_MIXER, 0);
    }
}

void MixerNQ1Class::CommandMenuDump(int x, int y) {
    MenuTree menu;
    menu.dismissed = 0;
    menu.entries.push_back(MenuEntry::Item(QStringLiteral("Receive All Channels"), 100));
    menu.entries.push_back(MenuEntry::Separator());
    for (int n = 1; n <= 16; ++n)
        menu.entries.push_back(MenuEntry::Item(QStringLiteral("Send Channel ") + QString::number(n), n));
    menu.entries.push_back(MenuEntry::Separator());
    menu.entries.push_back(MenuEntry::Item(QStringLiteral("Send All Channels "), 17));
    const int tag = menu.Exec(this, menuPoint(x, y));
    // Tag 100 keeps the receive entry clear of the channel tags 1 to 16 and of 17 for all
    // channels.
    if (tag == 100) {
        ShowStatus(QString());
        Mix_Module::Start_Request_Mixer();
    } else if (tag >= 1 && tag <= 16) {
        if (!SendChannel(tag - 1))
            ShowStatus(QStringLiteral("Channel %1 was not sent: its program has not arrived yet").arg(tag));
    } else if (tag == 17) {
        // Every channel that can go goes, whichever could not before it.
        QStringList notSent;
        for (int c = 0; c < 16; ++c)
            if (!SendChannel(c))
                notSent << QString::number(c + 1);
        if (!notSent.isEmpty())
            ShowStatus(QStringLiteral("Not sent, their programs have not arrived yet: channel %1")
                           .arg(notSent.join(QStringLiteral(", "))));
    }
}

bool MixerNQ1Class::SendChannel(int channel) {
    const NQ1ProgClass* program = editProgram(channel);
    // An incomplete common block means the program has not arrived. The test comes before the
    // first put, so a channel is either sent in full or not at all.
    if (!program || program->DAT_C.size() < NQ1ProgClass::kCommonSize)
        return false;
    const MixComp* strip = ChnV(channel);
    const auto put = [channel](int parameter, int64_t value) {
        if (const auto& control = New_ProgramModule::VTXCOM[size_t(parameter)])
            control->PutValue(channel, 0, value);
    };
    // Sends fifteen edits, two send types and thirteen levels, taken from the strip. They go
    // straight to the controls because the strip already shows these values.
    put(176, strip->dbt[4]);
    put(177, strip->dbt[8]);
    for (int e = 0; e < 13; ++e)
        put(int(strip->Par_kIndex[size_t(e)]), strip->Par_Value[size_t(e)]);
    return true;
}

void MixerNQ1Class::CommandMenuInit(int x, int y) {
    MenuTree menu;
    menu.dismissed = 0;
    for (int n = 1; n <= 16; ++n)
        menu.entries.push_back(
            MenuEntry::Item(QStringLiteral("Initialize Channel ") + QString::number(n), n));
    menu.entries.push_back(MenuEntry::Separator());
    menu.entries.push_back(MenuEntry::Item(QStringLiteral("Initialize All Channels "), 17));
    const int tag = menu.Exec(this, menuPoint(x, y));
    if (tag >= 1 && tag <= 16) {
        InitChannel(tag - 1);
    } else if (tag == 17) {
        for (int c = 0; c < 16; ++c)
            InitChannel(c);
    }
}

// Zeroes elements 4, 8, 12 and 11, which kParameters maps to parameters 86, 87, 55 and 58. The
// program and the other levels stay as they are.
void MixerNQ1Class::InitChannel(int c) {
    MixComp* strip = ChnV(c);
    for (int e : {4, 8, 12, 11})
        strip->Par_Value[size_t(e)] = 0;
    // A second loop, so the four strip values are already zero before the first control is written
    // and may cause a refresh.
    for (int e : {4, 8, 12, 11})
        if (const auto& control = New_ProgramModule::VTXCOM[size_t(strip->Par_kIndex[size_t(e)])])
            control->PutValue(c, 0, 0);
}

void MixerNQ1Class::CommandMenuEffect() {
    // Tested before LoadON is raised, so the mixer window is not told of a window that will not
    // open.
    if (!Commands::IsBound(Commands::Names::MainEffects))
        return;
    if (LoadON)
        *LoadON = true;
    Commands::Run(Commands::Names::MainEffects);
}
