/*
 * Runs one read from the instrument behind a small modal window, or shows the progress of a
 * transmit queue. ShowRecR picks a row of kKinds, hands the request to the FIFO or to the object
 * engine and then blocks in ShowModal, while the engine reports back through the TransferProgress
 * methods. FireClose leads through TimerClose to Actions, which closes the window or keeps it open
 * with the failures. A receive or queue that falls silent ends in NoAnswer instead. The flags
 * m_closed, m_finished and m_cancelled tell these endings apart, so their order of setting
 * matters.
 */
#include "midi/M_BAR_PN.h"

#include "midi/FIFOClass.h"
#include "midi/IOClass.h"
#include "midi/NQ1_MIDI_Declarations_Module.h"
#include "midi/ObjectModule.h"
#include "midi/ProtocolCodes.h"
#include "midi/ReplyHooks.h"
#include "midi/Write_Module.h"
#include "model/InstrumentOperation.h"
#include "platform/ErrorPolicy.h"
#include "platform/NestedLoop.h"
#include "platform/ShutDown.h"
#include "platform/UserPrompt.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/canvas/PBarClass.h"
#include "ui/widgets/values/Button_Class.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include <algorithm>
#include <memory>

namespace {

// dumpFormat selects the path in ShowRecR: rows with true go to the FIFO and leave objectType
// unused, the others ask the object engine for objectType.
struct Kind {
    TransferOperation functionX;
    const char* caption;   // nullptr: "Receiving..."
    ObjectType objectType; // for the object reads
    bool dumpFormat;       // a receive through the dispatcher instead
};

using Op = TransferOperation;
using T = ObjectType;

// One row per operation kind.
constexpr Kind kKinds[] = {
    {Op::AddProgramToLibrary, "Receiving Program...", T::Program, false},
    {Op::ReadAlgorithm, nullptr, T::Algorithm, false},
    {Op::ReadChain, "Receiving FX Chain...", T::EffectChain, false},
    {Op::ReadIntonationTable, nullptr, T::IntonationTable, false},
    {Op::ReadShiftPattern, nullptr, T::ShiftPattern, false},
    {Op::ReadVelocityPattern, nullptr, T::VelocityPattern, false},
    {Op::ReadProgram, "Receiving Program...", T::Program, false},
    {Op::ReadMulti, "Receiving Multi", T::Multi, false},
    {Op::ReadSong, "Receiving FX Song...", T::Song, false},
    {Op::ReadArpPreset, nullptr, T::ArpPreset, false},
    {Op::ReadCCSPreset, nullptr, T::CCSPreset, false},
    {Op::CopyStoredProgram, "Receiving Program...", T::Program, false},
    {Op::CopyStoredMulti, "Receiving Multi", T::Multi, false},
    {Op::ReceiveEditMulti, "Receiving Multi...", {}, true},
    {Op::CopyEditProgram, "Copying Program..", {}, true},
    {Op::CopyEditChain, "Copying FX Chain...", {}, true},
    {Op::CopyEditLayer, "Copying Layer...", {}, true},
};

// Gives null for a code without a row; ShowRecR then starts no read.
const Kind* findKind(int functionX) {
    for (const Kind& k : kKinds)
        if (codeOf(k.functionX) == functionX)
            return &k;
    return nullptr;
}

// The window deletes itself on close, and the QPointer turns null with it, so Get never returns a
// dangling pointer.
QPointer<M_BAR_PN> g_window;

} // namespace

M_BAR_PN* M_BAR_PN::Get() {
    // A closed window waits for its deletion; the next transfer gets a new one.
    if (g_window.isNull() || g_window->m_closed)
        g_window = new M_BAR_PN;
    return g_window.data();
}

M_BAR_PN::M_BAR_PN() {
    Platform::ClosesByItself(*this);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    // Without a title bar there is no close box; Cancel, Escape and a mouse press are the user's
    // ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    setFixedSize(300, 36 + 24);
    Stat = new QLabel("-", this);
    Stat->setGeometry(6, 3, 222, 20);
    PBar = new PBarClass(this);
    PBar->setGeometry(3, 23, 222, 10);
    PBar->Multip = 2;
    PBar->Forecolor = qRgb(0x40, 0x40, 0x40);
    PBar->BAckColor = qRgb(0x59, 0xA8, 0xFF);
    Cancel = new Button_Class(this);
    Cancel->setGeometry(232, 8, 62, 20);
    Global_Module::Set_But_RGB(*Cancel, 0);
    // The skin draws the caption at this size; left at 0 the button showed no text.
    Cancel->FontSize = 11;
    Cancel->SetCaption("Cancel");
    connect(Cancel, &Button_Class::Click, this, [this] { UserClose(); });
    TimerClose.setSingleShot(true);
    connect(&TimerClose, &QTimer::timeout, this,
            [this] { Platform::Guarded("transfer window", [this] { Actions(); }); });
}

// Drops any earlier wait first, so m_wait refers to one operation at a time.
void M_BAR_PN::awaitEngine(const QString& waitsFor) {
    stopWaiting();
    m_wait = InstrumentOperation::StartDriven(this, waitsFor, [this] { NoAnswer(); });
}

// Reads FunctionX, ChanX and LayerX, which must be set before the call. Both numbers count from 0
// and are told from 1: ChanX 0 and LayerX 2 give "layer 3 of channel 1".
QString M_BAR_PN::awaited() const {
    switch (static_cast<Op>(FunctionX)) {
    case Op::CopyEditProgram:
        return QStringLiteral("the program of channel %1").arg(ChanX + 1);
    case Op::CopyEditLayer:
        return QStringLiteral("layer %1 of channel %2").arg(LayerX + 1).arg(ChanX + 1);
    case Op::CopyEditChain:
        return QStringLiteral("the effect chain");
    case Op::ReceiveEditMulti:
        return QStringLiteral("the multi");
    default:
        return QStringLiteral("what was asked for");
    }
}

void M_BAR_PN::stopWaiting() {
    InstrumentOperation::Drop(m_wait, this);
}

void M_BAR_PN::heard() {
    if (m_wait)
        m_wait->heard(); // the instrument answers: the wait starts again
}

void M_BAR_PN::ShowRecR(int functionX, int recType, int chanX, int layerX, int prNo) {
    // Once the quit has begun the instrument is asked nothing and no wait comes up.
    if (Platform::ShutDown::Began() || InstrumentOperation::Closed) {
        m_cancelled = true;
        CloseNow();
        return;
    }
    NQ1_MIDI_Declarations_Module::Reset_FIFO();
    RecType = recType;
    PrNo = prNo;
    ChanX = chanX;
    LayerX = layerX;
    PBar->hide();
    FunctionX = functionX;
    if (const Kind* kind = findKind(functionX)) {
        if (kind->caption != nullptr)
            Stat->setText(kind->caption);
        if (kind->dumpFormat) {
            // The channel's place depends on the kind: a program on channel 2 passes (0, 2), layer
            // 3 on channel 2 passes (2, 3), and a multi passes (0, 0).
            int first = 0;
            int second = 0;
            if (kind->functionX == Op::CopyEditProgram)
                second = chanX;
            else if (kind->functionX == Op::CopyEditChain || kind->functionX == Op::CopyEditLayer) {
                first = chanX;
                second = layerX;
            }
            auto fifo = NQ1_MIDI_Declarations_Module::FIFO;
            // The wait starts before the request, so that the first piece already finds an m_wait
            // to restart.
            awaitEngine(awaited());
            fifo->StartRec(recType, first, second, this);
        } else {
            auto engine = ObjectModule::I_O_I;
            engine->PREPARE_CONTROLS(this);
            // prNo is both ends of the range, so a single object is read.
            engine->REQUEST_ROM_ONE(codeOf(kind->objectType), prNo, prNo, 0, 0);
        }
    }
    // "-" is the constructor's placeholder; a caption from the table or a text set by the engine
    // is kept.
    if (Stat->text() == "-")
        Stat->setText("Receiving...");
    ShowModal();
}

// Switches the FIFO's receive off before the completion hook runs. The hook is called just for the
// kinds listed, only when nothing failed, and while this window is still open.
void M_BAR_PN::Actions() {
    auto fifo = NQ1_MIDI_Declarations_Module::FIFO;
    if (fifo) {
        fifo->RecType = codeOf(ReceiveCode::None);
        fifo->TIMR_ON = false;
        fifo->FON = false;
    }
    switch (FunctionX) {
    case codeOf(Op::AddProgramToLibrary):
    case codeOf(Op::CopyEditLayer):
    case codeOf(Op::CopyEditChain):
    case codeOf(Op::CopyEditProgram):
    case codeOf(Op::CopyStoredProgram):
    case codeOf(Op::CopyStoredMulti):
        if (m_failures.isEmpty())
            ReplyHooks::Call(ReplyHooks::TransferCompleted, static_cast<int>(FunctionX),
                             static_cast<int>(ChanX), static_cast<int>(LayerX), static_cast<int>(PrNo));
        break;
    default:
        break;
    }
    if (fifo)
        fifo->RecType = codeOf(ReceiveCode::None);
    if (!m_failures.isEmpty()) {
        // Say what failed and let the user close the window.
        m_finished = true;
        Stat->setText("Failed: " + m_failures.join("; "));
        Cancel->SetCaption("Close");
        return;
    }
    CloseNow();
}

QString M_BAR_PN::StatusText() const {
    return Stat->text();
}

void M_BAR_PN::SetStatusText(const QString& text) {
    Stat->setText(text);
    heard();
}

// A maximum of 0 or less becomes 1, because SetValue divides by it.
void M_BAR_PN::SetMaximum(int maximum) {
    m_maximum = maximum > 0 ? maximum : 1;
    heard();
}

void M_BAR_PN::SetValue(int value) {
    heard();
    // The bar's steps are two pixels wide.
    const int64_t steps = PBar->width() / PBar->Multip;
    // With the bar 222 wide there are 111 steps, so value 50 of 100 gives 50 * 111 / 100 = 55. The
    // product is taken in 64 bits so that large values don't overflow, and a value past the
    // maximum stops at the full bar.
    PBar->SetValue(std::clamp<int64_t>(int64_t(value) * steps / m_maximum, 0, steps));
}

// Closing goes through the timer, so the calling engine returns before Actions runs.
void M_BAR_PN::FireClose() {
    if (m_wait)
        m_wait->arrived();
    TimerClose.start(CloseMs);
}

// Called when the silence time-out ends. A queue whose caller tells the user just closes; another
// queue names the status line last shown; a receive uses the wait's own report.
void M_BAR_PN::NoAnswer() {
    if (m_closed || m_finished)
        return;
    // A reply that comes after this ends nothing: the receive is over.
    if (auto fifo = NQ1_MIDI_Declarations_Module::FIFO) {
        fifo->RecType = codeOf(ReceiveCode::None);
        fifo->TIMR_ON = false;
        fifo->FON = false;
    }
    if (m_acknowledgements) {
        // A late acknowledgement ends nothing either: the run has failed.
        Write_Module::SendSpoolON = false;
        if (m_callerTells) {
            stopWaiting();
            CloseNow();
            return;
        }
        // An error status reply shows its line and is not followed by an acknowledgement.
        const QString shown = Stat->text();
        m_failures.append(
            shown.startsWith(QLatin1String("Error"))
                ? QStringLiteral("the instrument refused the message: %1").arg(shown)
                : QStringLiteral("no answer from the instrument: \"%1\" was not acknowledged").arg(shown));
        fail("Failed: " + m_failures.join("; "));
        return;
    }
    // The operation's report is the window's words.
    m_failures.append(m_wait ? m_wait->result().report : QStringLiteral("No answer from the instrument."));
    // Has to come after the report is read above, since fail drops the wait that holds it.
    fail("Failed: " + m_failures.join("; "));
}

// Setting m_finished makes a late NoAnswer return at once and keeps the user's closing from
// counting as a cancel.
void M_BAR_PN::fail(const QString& text) {
    stopWaiting();
    setToolTip(m_failures.join('\n'));
    m_finished = true;
    // The bar is hidden during these transfers: the message takes its place.
    PBar->hide();
    Stat->setWordWrap(true);
    Stat->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The label takes the full height, 60 - 6 = 54, but keeps its width, so it ends at 228, left
    // of the button at 232.
    Stat->setGeometry(6, 3, 222, height() - 6);
    Stat->setText(text);
    Stat->setToolTip(text);
    Cancel->SetCaption("Close");
}

void M_BAR_PN::AwaitAcknowledgements(bool callerTells) {
    m_acknowledgements = true;
    m_callerTells = callerTells;
    awaitEngine(QStringLiteral("the acknowledgement"));
}

// A receive only collects the line, and Actions shows the list at the end. In a queue the first
// failure is shown at once; later ones reach just the list and the window's tool tip.
void M_BAR_PN::ReportFailure(const QString& line) {
    m_failures.append(line);
    setToolTip(m_failures.join('\n'));
    // A refused message ends the queue: the window says so at once, not after the silence.
    if (m_acknowledgements && !m_finished && !m_closed)
        fail(line.startsWith(QLatin1String("Failed")) ? line : "Failed: " + line);
}

void M_BAR_PN::ShowModal() {
    if (m_closed)
        return; // ended before it was shown
    Platform::RunDialog(*this);
}

void M_BAR_PN::CloseNow() {
    // Set before close(), so that ShowModal and Get see the end even if the window was never
    // shown.
    m_closed = true;
    close();
}

void M_BAR_PN::UserClose() {
    if (!m_finished && !m_closed)
        m_cancelled = true;
    CloseNow();
}

// Repeats the clean-up flags here because a dialog can also end without CloseNow. m_cancelled must
// be set before this point for the engine to be stopped.
void M_BAR_PN::done(int result) {
    m_closed = true;
    TimerClose.stop();
    stopWaiting();
    if (m_cancelled) {
        // Tell the engine that was working for this window to stop.
        auto engine = ObjectModule::I_O_I;
        // The engine is cancelled only while it still works for this window; a receive bound to
        // other controls goes on.
        if (engine && engine->Receive_ON && engine->Controls == this)
            engine->CancelReceive();
    }
    QDialog::done(result);
}

// Escape goes through UserClose, as QDialog's own handling would end the dialog without setting
// m_cancelled. Other keys are swallowed.
void M_BAR_PN::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        UserClose();
}

void M_BAR_PN::mousePressEvent(QMouseEvent*) {
    UserClose();
}

void M_BAR_PN::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The window takes the focus itself so that Escape reaches keyPressEvent.
    setFocus();
}
