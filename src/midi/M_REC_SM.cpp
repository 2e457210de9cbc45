/*
 * Runs one fetch at a time for a queued action. start() records the request, opens a driven
 * operation that times the instrument's silence, and names this window as the progress target of
 * the shared dispatcher. The dispatcher's progress calls then restart that wait, and FireClose()
 * starts a short timer whose timeout runs the action in Actions(). Success, a failed action,
 * cancelling, a refused start and silence all end in finish(), which records the modal answer,
 * closes the window and shows a message if there is one.
 */
#include "midi/M_REC_SM.h"

#include "midi/FIFOClass.h"
#include "midi/NQ1_MIDI_Declarations_Module.h"
#include "midi/ProtocolCodes.h"
#include "model/InstrumentOperation.h"
#include "platform/ErrorPolicy.h"
#include "platform/NestedLoop.h"
#include "platform/ShutDown.h"
#include "platform/UserPrompt.h"
#include "ui/widgets/canvas/PBarClass.h"
#include "ui/widgets/values/Button_Class.h"

#include <QApplication>
#include <QScreen>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace {

// Turns null by itself when Qt deletes the window, so no code here has to clear it.
QPointer<M_REC_SM> g_window;

// Returns a shared_ptr copy, which keeps the dispatcher alive for the caller even if the module's
// own pointer changes meanwhile.
std::shared_ptr<FIFOClass> dispatcher() {
    return NQ1_MIDI_Declarations_Module::FIFO;
}

} // namespace

M_REC_SM& M_REC_SM::instance() {
    // A closed window waits for its deletion; the next fetch gets a new one.
    if (g_window.isNull() || g_window->m_closed)
        g_window = new M_REC_SM;
    return *g_window;
}

// A closed window that Qt has not deleted yet counts as absent.
M_REC_SM* M_REC_SM::ifExists() {
    return g_window.isNull() || g_window->m_closed ? nullptr : g_window.data();
}

M_REC_SM::M_REC_SM() : QDialog(nullptr, Qt::Tool | Qt::FramelessWindowHint) {
    Platform::ClosesByItself(*this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    setFixedSize(kWidth, kHeight);
    m_stat = new QLabel(QStringLiteral("-"), this);
    m_stat->setGeometry(8, 0, 292, 13);
    QFont f(QStringLiteral("System"));
    f.setPixelSize(11);
    m_stat->setFont(f);
    m_bar = new PBarClass(this);
    m_bar->setGeometry(8, 14, 292, 10);
    m_bar->Multip = 2;
    m_bar->Forecolor = qRgb(0x40, 0x40, 0x40);
    m_bar->BAckColor = qRgb(0x59, 0xA8, 0xFF);
    // Right of the window's width: never seen; Return presses it.
    m_startCom = new Button_Class(this);
    m_startCom->setGeometry(558, -4, 48, 22);
    m_startCom->FontSize = 12;
    m_startCom->SetCaption(QStringLiteral("X"));
    connect(m_startCom, &Button_Class::Click, this, [this] { CloseMe(); });
    m_timerClose.setSingleShot(true);
    m_timerClose.setInterval(CloseMs);
    connect(&m_timerClose, &QTimer::timeout, this,
            [this] { Platform::Guarded("queued editor action", [this] { Actions(); }); });
}

M_REC_SM::~M_REC_SM() {
    releaseDispatcher();
}

// A refusal goes through finish(), so when this returns false the window is already closed and a
// modal answer is false. The callers then neither place nor show it.
bool M_REC_SM::start(const QString& key, int64_t recType, int64_t channel, int64_t layer, int64_t program,
                     Action action) {
    // Once the quit has begun the instrument is asked nothing and no wait comes up.
    if (Platform::ShutDown::Began() || InstrumentOperation::Closed) {
        finish(false, QString());
        return false;
    }
    auto fifo = dispatcher();
    if (!fifo) {
        finish(false, tr("There is no connection to the instrument: nothing was received."));
        return false;
    }
    // Another window's transfer keeps the dispatcher; taking it over would
    // leave that window waiting for replies that come here.
    if (fifo->RecType != codeOf(ReceiveCode::None) && fifo->Controls && !(fifo->Controls == this)) {
        finish(false, tr("Another transfer from the instrument is under way; try again when it has ended."));
        return false;
    }
    FunctionX = key;
    RecType = recType;
    ChanX = channel;
    LayerX = layer;
    PrNo = program;
    m_action = std::move(action);
    // An open window may be reused for a new fetch. missingPart() reads both counters, so they go
    // back to their start before it is asked for the first name below.
    m_maximumsSeen = 0;
    m_lastLayer = -1;
    m_bar->SetValue(0);
    // An earlier fetch may have finished with its close delay still running; left on, the timer
    // would run the new action before its data is in.
    m_timerClose.stop();
    stopFetch();
    // The operation is set up before the request is made, so the first piece to arrive finds a
    // wait to restart.
    m_fetch = InstrumentOperation::StartDriven(this, missingPart(), [this] { noAnswer(); });
    fifo->StartRec(recType, 0, channel, this);
    return true;
}

void M_REC_SM::ShowMe(const QString& key, int64_t recType, int64_t channel, int64_t layer, int64_t program,
                      Action action) {
    if (!start(key, recType, channel, layer, program, std::move(action)))
        return;
    place();
    show();
    raise();
}

bool M_REC_SM::ShowMeModal(const QString& key, int64_t recType, int64_t channel, int64_t layer,
                           int64_t program, Action action) {
    // The window is gone when this returns: its answer is kept apart.
    auto answer = std::make_shared<bool>(false);
    // Stored before start(), because a refusal there already writes the answer. A caller still
    // waiting on a replaced fetch holds its own bool, which stays false.
    m_answer = answer;
    if (!start(key, recType, channel, layer, program, std::move(action)))
        return false;
    ShowModal();
    return *answer;
}

void M_REC_SM::ShowModal() {
    if (m_closed)
        return; // ended before it was shown
    setWindowModality(Qt::ApplicationModal);
    place();
    show();
    raise();
    activateWindow(); // Escape reaches it
    Platform::RunDialog(*this); // the window is gone when this returns
}

void M_REC_SM::place() {
    // Over the window that asked, where the user looks; else mid-screen.
    const QWidget* over = Platform::PromptWindow(Platform::NoWindow);
    QRect area = over && over != this ? over->frameGeometry() : QRect();
    if (area.isEmpty())
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            area = screen->availableGeometry();
    if (!area.isEmpty())
        move(area.center() - QPoint(kWidth / 2, kHeight / 2));
}

void M_REC_SM::Actions() {
    if (m_closed)
        return;
    // Hidden, not closed: closing would set off WA_DeleteOnClose while the action has yet to run.
    hide();
    stopFetch();
    // Given back before the action runs, so the dispatcher no longer counts as taken by this
    // window during it.
    releaseDispatcher();
    QString failure;
    if (m_action)
        failure = m_action();
    // Without an action the text stays empty, which counts as done: the modal answer is then true.
    finish(failure.isEmpty(), failure);
}

void M_REC_SM::CloseMe() {
    stopFetch();
    m_timerClose.stop();
    releaseDispatcher();
    finish(false, QString());
}

// Can be called repeatedly: once Controls is reset, or belongs to another transfer, the call does
// nothing. The destructor relies on this after the normal endings have already released it.
void M_REC_SM::releaseDispatcher() {
    auto fifo = dispatcher();
    if (!fifo || !(fifo->Controls == this))
        return;
    // Replies still on their way are taken as usual; none switches this
    // window's timer on any more.
    fifo->RecType = codeOf(ReceiveCode::None);
    fifo->TIMR_ON = false;
    fifo->FON = false;
    fifo->Controls = ProgressLink();
}

void M_REC_SM::stopFetch() {
    InstrumentOperation::Drop(m_fetch, this);
}

void M_REC_SM::heard() {
    if (!m_fetch)
        return;
    m_fetch->SetWaitsFor(missingPart());
    m_fetch->heard();
}

QString M_REC_SM::missingPart() const {
    if (RecType == codeOf(ReceiveCode::EditChain))
        return tr("the effect chain being edited");
    const QString program = tr("the program of channel %1").arg(ChanX + 1);
    if (m_maximumsSeen == 0)
        return tr("the common part of %1").arg(program);
    if (m_maximumsSeen == 1)
        return tr("the info part of %1").arg(program);
    // Layers count from 0 inside and from 1 in the text. Before the first layer m_lastLayer is -1,
    // giving "layer 1"; after SetValue(0) the wait is for "layer 2".
    return tr("layer %1 of %2").arg(m_lastLayer + 2).arg(program);
}

// The report is copied out before finish(), which drops the operation it comes from.
void M_REC_SM::noAnswer() {
    if (m_closed)
        return;
    // The operation's report is the window's words.
    const QString report = m_fetch ? m_fetch->result().report : QString();
    releaseDispatcher();
    finish(false, report);
}

void M_REC_SM::finish(bool done, const QString& message) {
    if (m_answer)
        *m_answer = done;
    // Set before close(), so a timeout that still arrives finds the window closed and returns, and
    // instance() makes a new one.
    m_closed = true;
    stopFetch();
    m_timerClose.stop();
    close(); // also ends the modal wait
    if (!message.isEmpty())
        Platform::TellUser(this, message);
}

QString M_REC_SM::StatusText() const {
    return m_stat->text();
}

void M_REC_SM::SetStatusText(const QString& text) {
    m_stat->setText(text);
    heard();
}

void M_REC_SM::SetMaximum(int maximum) {
    // At least 1, because SetValue() divides by it.
    m_maximum = std::max(1, maximum);
    ++m_maximumsSeen;
    heard(); // the instrument answers: the wait starts again
}

// The value is both the bar's position and the number of the last layer, stored before heard() so
// that the restarted wait names the layer after it. With a bar 292 wide and Multip 2 there are 146
// steps; value 1 of maximum 4 gives 146 / 4 = 36. Values outside the range stop at 0 or 146.
void M_REC_SM::SetValue(int value) {
    m_lastLayer = value;
    heard();
    const int64_t steps = m_bar->width() / std::max<int64_t>(1, m_bar->Multip);
    m_bar->SetValue(std::clamp<int64_t>(int64_t(value) * steps / m_maximum, 0, steps));
}

void M_REC_SM::FireClose() {
    if (m_fetch)
        m_fetch->arrived();
    // The action waits for the timeout. A second call within the delay restarts the single-shot
    // timer, so the action is put off and not run twice.
    m_timerClose.start();
}

void M_REC_SM::ReportFailure(const QString& line) {
    m_failures << line;
}

void M_REC_SM::CloseNow() {
    CloseMe();
}

// Keys are not handed to QDialog, whose own Escape handling would reject the dialog without going
// through CloseMe().
void M_REC_SM::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        CloseMe();
        return;
    }
    event->ignore();
}

void M_REC_SM::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0xE8, 0xE8, 0xE8));
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
