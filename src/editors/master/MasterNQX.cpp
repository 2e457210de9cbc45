/*
 * Runs the window that shows three pages of global parameters and holds the instrument in its
 * global mode from first show to close. Activation starts a chain: ask for the MIDI block, wait,
 * then ask for the edit block. Blocks reach the pages through model notifications, while the end
 * of each wait only advances the chain or sets a note, so a block that comes unasked is shown too.
 * m_waiting tells which wait is ending, and m_notReceived marks a note that the next MIDI block
 * must clear.
 */
#include "editors/master/MasterNQX.h"

#include "windows/frame/OperationWindow.h"
#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "editors/master/CMN_MST_Panel.h"
#include "editors/master/New_MasterModule.h"
#include "model/EditObjects.h"
#include "model/EditPath.h"
#include "model/MasterClass.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/Graphics.h"
#include "platform/ShutDown.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/values/Button_Class.h"
#include "ui/widgets/values/FitLabel.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>

namespace {

// A QPointer turns null by itself when the window is destroyed, so instance() then builds a new
// one instead of returning a dangling reference.
QPointer<MasterNQX> s_window;

// The rows a master MIDI block refreshes, panel by panel, and those of the edit block.
constexpr int kMidiRows[] = {4,   6,   70,  105, 106, 24,  109, 110, 111, 8,  10, 12, 14, 20,
                             204, 206, 207, 208, 209, 210, 211, 43,  301, 59, 53, 60, 58};
// 205 here and 208 in the MIDI rows are on no panel's list; each panel's Lists() check drops them,
// so these tables can name more rows than are shown.
constexpr int kEditRows[] = {205, 103, 104, 107};

// The instrument-mode command: 3 while the window is open.
void sendInstrumentMode(int mode) {
    EditPath::Apply({.kind = EditPath::Kind::InstrumentMode, .value = mode});
}

} // namespace

MasterNQX& MasterNQX::instance() {
    if (!s_window)
        s_window = new MasterNQX();
    return *s_window;
}

void MasterNQX::ShowMe() {
    MasterNQX& w = instance();
    ShowInFront(w);
}

void MasterNQX::StartUp() {
    namespace N = Commands::Names;
    Commands::Register(N::ModeMASTER, nullptr, [] {
        ShowMe();
        return true;
    });
    Commands::Register(N::ModeMIDISETTINGS, nullptr, [] {
        ShowMe();
        return true;
    });
    Commands::Register(N::MainGlobal, nullptr, [] { ShowMe(); });
}

MasterNQX::MasterNQX() {
    SetUpForm(this, QStringLiteral("Global Settings"), QSize(kWidth, kHeight),
              Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setObjectName(QStringLiteral("MasterNQX"));
    SetOpenFlag(Declaration_Module::MasterTab_Win);
    SetForgetsEditAddress();
    setFocusPolicy(Qt::StrongFocus);
    m_main1 = new CMN_MST_Panel(CMN_MST_Panel::Kind::Main1, this);
    m_main1->setGeometry(0, 0, CMN_MST_Panel::kWidth, CMN_MST_Panel::kHeight);
    m_main2 = new CMN_MST_Panel(CMN_MST_Panel::Kind::Main2, this);
    // Panels are 260 wide with gaps of 4, giving left edges 0, 264 and 528; 528 + 260 = 788 is
    // exactly kWidth. Changing a panel's width means moving these edges as well.
    m_main2->setGeometry(264, 0, CMN_MST_Panel::kWidth, CMN_MST_Panel::kHeight);
    m_main3 = new CMN_MST_Panel(CMN_MST_Panel::Kind::Midi, this);
    m_main3->setGeometry(528, 0, CMN_MST_Panel::kWidth, CMN_MST_Panel::kHeight);

    m_exit = new Button_Class(this);
    m_exit->setObjectName(QStringLiteral("ExitC"));
    m_exit->setGeometry(704, 393, 52, 18);
    m_exit->FontSize = 11;
    m_exit->RC = m_exit->GC = m_exit->BC = 35;
    m_exit->TextColor = 0xFFEFEFEF;
    Global_Module::Set_But_RGB(*m_exit, 5);
    m_exit->SetCaption(QStringLiteral("OK"));
    connect(m_exit, &Button_Class::Click, this, &QWidget::close);

    m_note = new FitLabel(this);
    m_note->setObjectName(QStringLiteral("AnswerNote"));
    // The note ends at 12 + 680 = 692, just left of the OK button at 704, so a long wrapped text
    // does not run under it.
    m_note->setGeometry(12, 380, 680, 44);
    m_note->setWordWrap(true);
    m_note->setStyleSheet(QStringLiteral("color: #F4C060; background: transparent;"));
    m_note->hide();

    m_ask = new OperationLine(this, nullptr);
    m_ask->SetOffersAgain(false);
    connect(m_ask, &OperationLine::ended, this, &MasterNQX::ended);
    Follow(&ModelNotifications::instance(), &ModelNotifications::masterBlockChanged,
           [this](ModelNotifications::MasterBlock block) { blockArrived(int(block)); });
    // The settings of the three global pages.
    Follow(&ModelNotifications::instance(), &ModelNotifications::masterParameterChanged, [this](int number) {
        const VtXVirPRGCont* c = New_MasterModule::Slot(number);
        // Other master parameters, such as the effect settings, raise the same signal; the group
        // test keeps them away from these panels.
        if (c && c->Group >= 31 && c->Group <= 33)
            Par_SetValue(number);
    });
}

QString MasterNQX::AnswerNote() const {
    // isVisible() is also false while the window itself is hidden, so a text set earlier reads as
    // empty then.
    return m_note->isVisible() ? m_note->text() : QString();
}

void MasterNQX::say(const QString& text) {
    m_note->setText(text);
    m_note->setVisible(!text.isEmpty());
}

void MasterNQX::Par_SetValue(int param) {
    // Every panel gets the number and ignores it unless listed, so callers need not know which
    // page holds a parameter.
    for (CMN_MST_Panel* panel : {m_main1, m_main2, m_main3})
        panel->Par_SetValue(param);
}

void MasterNQX::Display_MIDI() {
    for (int n : kMidiRows)
        Par_SetValue(n);
    // The tempo came with the block too.
    Par_SetValue(400);
    // 400 and 401 both request a repaint of the tempo box; Qt normally merges such requests into
    // one paint.
    Par_SetValue(401);
}

void MasterNQX::Display_EDIT() {
    for (int n : kEditRows)
        Par_SetValue(n);
}

void MasterNQX::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event again when a minimized window is restored; the flag keeps the mode
    // commands from being repeated then.
    if (m_opened)
        return;
    m_opened = true;
    // The editor goes to program mode, then the instrument to its global mode.
    Commands::Run(Commands::Names::ModeSelect, 1);
    // Sent after the editor's mode change, so that global mode is the last one this handler
    // requests.
    sendInstrumentMode(3);
}

void MasterNQX::closeEvent(QCloseEvent* event) {
    // The mode is put back once per window object, and only if showEvent had switched it; closing
    // a window that was never shown sends nothing.
    if (!m_closed && m_opened) {
        m_closed = true;
        // Reset before Cancel(), so an end reported from inside that call finds no block awaited
        // and cannot start the next ask.
        m_waiting = Waiting::Nothing;
        m_ask->Cancel();
        // The instrument and the editor go back to program mode; during the
        // quit only the instrument does (the editor's mode change would ask
        // the instrument for what no window shows any more).
        sendInstrumentMode(1);
        if (!Platform::ShutDown::Began())
            Commands::Run(Commands::Names::ModeSelect, 1);
    }
    QWidget::closeEvent(event);
}

void MasterNQX::onActivated() {
    setFocus();
    say({});
    // Cleared together with the note it describes; otherwise the next MIDI block would wipe a text
    // that has nothing to do with it.
    m_notReceived = false;
    if (!OperationLine::NoInstrument()) {
        // Only the MIDI block is asked for here; ended() asks for the edit block when this wait is
        // over.
        ask(Waiting::Midi);
        return;
    }
    // No instrument answers: nothing to wait for. The asks go out all the
    // same, and the note says whose settings the panels show.
    m_ask->Cancel();
    m_waiting = Waiting::Nothing;
    ModelOutbound::current().askPart(ModelOutbound::Part::MasterMidi, 0, 0);
    ModelOutbound::current().askPart(ModelOutbound::Part::MasterEdit, 0, 0);
    // MidiArrived() chooses the wording: either the panels hold settings the instrument sent
    // earlier, or nothing has come from it yet.
    const MasterClass* master = EditObjects::Read().master();
    if (master && master->MidiArrived())
        say(OperationLine::NotConnectedText(tr("The settings shown are those the instrument sent last.")));
    else
        say(OperationLine::NotReceivedText(
            tr("Nothing received yet: these are not the instrument's settings."),
            tr("Its settings show here once it answers.")));
    // Set for both wordings, so blockArrived() removes the note as soon as a MIDI block does come.
    // It must follow say(), which leaves the flag alone.
    m_notReceived = true;
}

void MasterNQX::onInstrumentReturned() {
    // The start-up that ended the return read the MIDI and edit blocks, which
    // showed as they arrived: asking them again would read each twice.
    m_ask->Cancel();
    m_waiting = Waiting::Nothing;
    const MasterClass* master = EditObjects::Read().master();
    if (master && master->MidiArrived()) {
        m_notReceived = false;
        say({});
        return;
    }
    // The MIDI block has not arrived after all, so the normal activation path asks for it or
    // explains its absence.
    onActivated();
}

void MasterNQX::ask(Waiting block) {
    // Set before Start(), because ended() reads it to tell which block's wait is over, even if the
    // end is reported at once.
    m_waiting = block;
    const bool midi = block == Waiting::Midi;
    // The step is built by a callable that captures just the flag by value, so it does not depend
    // on this call's locals still existing when it runs.
    m_ask->Start([midi] {
        InstrumentOperation::Step step;
        step.send = [midi] {
            ModelOutbound::current().askPart(midi ? ModelOutbound::Part::MasterMidi : ModelOutbound::Part::MasterEdit,
                                             0, 0);
            return true;
        };
        step.await = OperationAwait::OfMaster(midi ? ModelNotifications::MasterBlock::Midi
                                                   : ModelNotifications::MasterBlock::Edit);
        step.waitsFor = midi ? QStringLiteral("the master MIDI settings") : QStringLiteral("the master edit settings");
        return std::vector<InstrumentOperation::Step>{step};
    });
}

void MasterNQX::blockArrived(int block) {
    using B = ModelNotifications::MasterBlock;
    // The instrument's own settings are shown now: the note about the others goes.
    if (block == int(B::Midi) && m_notReceived) {
        m_notReceived = false;
        say({});
    }
    // Blocks of other kinds, such as the effects block, come through the same signal and fall
    // through both tests.
    if (block == int(B::Midi))
        Display_MIDI();
    else if (block == int(B::Edit))
        Display_EDIT();
}

void MasterNQX::ended(const InstrumentOperation::Result& result) {
    // A cancel comes from closing, from an activation without an instrument or from the
    // instrument's return; none of them may continue to the edit block.
    if (result.outcome == InstrumentOperation::Outcome::Cancelled)
        return;
    const bool timedOut = result.outcome == InstrumentOperation::Outcome::TimedOut;
    if (m_waiting == Waiting::Midi) {
        if (timedOut)
            say(tr("No answer from the instrument: the master MIDI settings did not arrive"));
        // The edit block is asked for all the same.
        ask(Waiting::Edit);
    } else if (m_waiting == Waiting::Edit) {
        m_waiting = Waiting::Nothing;
        // A note already on show wins: if the MIDI wait timed out as well, its message stays and
        // the edit message is dropped.
        if (timedOut && AnswerNote().isEmpty())
            say(tr("No answer from the instrument: the master edit settings did not arrive"));
    }
}

void MasterNQX::keyPressEvent(QKeyEvent* event) {
    // The close key is tried first, then the program's window-wide keys; what neither takes goes
    // to Qt's default handling, which passes it on to a parent if there is one.
    if (CloseKey(this, event))
        return;
    const QString key = Win_Manage_Module::KeyCodeText(*event);
    if (!Win_Manage_Module::Win_Key_Down(this, 0, 0, key, event->modifiers().testFlag(Qt::ControlModifier)))
        QWidget::keyPressEvent(event);
}

void MasterNQX::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(25, 26, 28));
}
