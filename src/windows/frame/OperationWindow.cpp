/*
 * Runs instrument operations behind two kinds of front. OperationWindow is a modal window: its
 * Run() blocks in a nested loop until the operation has ended and returns the result.
 * OperationLine reports through a text callback without blocking, and keeps the function that
 * builds the steps, so that a failed request can be made again. Both lean on the operation's
 * statusChanged and ended signals, and both must expect their owner window to be closed while a
 * loop or a question is up.
 */
#include "windows/frame/OperationWindow.h"

#include "midi/Connection.h"
#include "windows/frame/EditorWindow.h"
#include "model/InstrumentPresence.h"
#include "platform/NestedLoop.h"
#include "platform/UserPrompt.h"
#include "ui/widgets/Global_Module.h"
#include "ui/widgets/values/FitLabel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// The window of the innermost Run(), null when none is up; the QPointer clears itself if that
// window is deleted.
QPointer<OperationWindow> s_current;

} // namespace

OperationWindow* OperationWindow::Current() {
    return s_current.data();
}

OperationWindow::OperationWindow(QWidget* parent, std::vector<InstrumentOperation::Step> steps)
    : QDialog(parent), m_op(new InstrumentOperation(std::move(steps), this)) {
    Platform::ClosesByItself(*this);
    setWindowTitle(QStringLiteral("Receiving"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(kWidth, kHeight);
    setModal(true);
    m_stat = new FitLabel(QStringLiteral("Receiving"), this);
    m_stat->setObjectName(QStringLiteral("Stat"));
    m_stat->setGeometry(10, 10, 222, 20);
    m_stat->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    QFont f = m_stat->font();
    f.setPointSize(11);
    m_stat->setFont(f);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("Cancel"));
    m_cancel->setGeometry(236, 8, 60, 22);
    connect(m_cancel, &QPushButton::clicked, m_op, &InstrumentOperation::cancel);
    connect(m_op, &InstrumentOperation::statusChanged, m_stat, &QLabel::setText);
    connect(m_op, &InstrumentOperation::ended, this, [this] {
        // An operation can end inside start(), before the window is shown. There is no loop to
        // leave then, and Run() sees finished() and skips the dialog.
        if (isVisible())
            done(m_op->result().ok() ? Accepted : Rejected);
    });
}

InstrumentOperation::Result OperationWindow::Run(QWidget* over, std::vector<InstrumentOperation::Step> steps,
                                                 const QString& objectName) {
    if (!over)
        over = Platform::PromptWindow(Platform::NoWindow);
    std::unique_ptr<PromptGuard> guard;
    if (over)
        guard = std::make_unique<PromptGuard>(over);
    // On the heap: the window under it may go while it is up, and take it along.
    QPointer<OperationWindow> window = new OperationWindow(over, std::move(steps));
    window->setObjectName(objectName);
    // Runs can nest, so the window that was current is remembered and put back afterwards.
    const QPointer<OperationWindow> before = s_current;
    s_current = window;
    window->m_op->start();
    if (window && !window->m_op->finished())
        Platform::RunDialog(*window);
    // A loop ended from outside (a quit, a signal) ends the operation as
    // cancelled: nothing the caller says of an unfinished result is true.
    if (window && !window->m_op->finished())
        window->m_op->cancel();
    s_current = before;
    // The window was deleted together with the one under it, and its operation too, so a cancelled
    // result is made up for the caller.
    if (!window) {
        InstrumentOperation::Result gone;
        gone.outcome = InstrumentOperation::Outcome::Cancelled;
        return gone;
    }
    // Copied before the delete, since the operation is a child of the window.
    const InstrumentOperation::Result result = window->m_op->result();
    delete window.data();
    return result;
}

QString OperationWindow::StatusText() const {
    return m_stat->text();
}

void OperationWindow::SetStatusText(const QString& text) {
    m_stat->setText(text);
    m_op->heard();
}

// The window has no progress bar: SetMaximum() and SetValue() drop their numbers and merely pass
// the call on to the operation as heard().
void OperationWindow::SetMaximum(int) {
    m_op->heard();
}

void OperationWindow::SetValue(int) {
    m_op->heard();
}

// Empty like ShowModal(): Run() shows the window, and the operation's ended signal closes it.
void OperationWindow::FireClose() {}

// Failures are collected, one line each, and the tooltip shows the whole list so far.
void OperationWindow::ReportFailure(const QString& line) {
    m_failures << line;
    setToolTip(m_failures.join('\n'));
}

void OperationWindow::ShowModal() {}

void OperationWindow::CloseNow() {
    m_op->cancel();
}

// The base class is not called, so Escape ends the operation instead of rejecting the dialog
// directly, and other keys, Return included, do nothing here.
void OperationWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        m_op->cancel();
}

void OperationWindow::mousePressEvent(QMouseEvent*) {
    m_op->cancel();
}

void OperationWindow::closeEvent(QCloseEvent* event) {
    m_op->cancel();
    QDialog::closeEvent(event);
}

// ---- the status line ----

OperationLine::OperationLine(QObject* owner, Show show) : QObject(owner), m_show(std::move(show)) {}

OperationLine::~OperationLine() {
    // The operation is a child and is deleted only in the QObject destructor, when the line's own
    // members are already gone; no signal may reach the line by then.
    if (m_op)
        m_op->disconnect(this);
}

bool OperationLine::Running() const {
    return m_op && !m_op->finished();
}

bool OperationLine::NoInstrument() {
    return !Global_Module::offline || InstrumentPresence::Away;
}

// Joins the report and the connection's state into sentences: the report "No answer." with a state
// of "-" gives "No answer. Not Connected."
QString OperationLine::NotConnectedText(const QString& report) {
    QString why = Connection::instance().text();
    if (why.isEmpty() || why == QLatin1String("-"))
        why = QStringLiteral("Not Connected");
    if (!why.endsWith(QLatin1Char('.')))
        why += QLatin1Char('.');
    return report.isEmpty() ? why : report + QLatin1Char(' ') + why;
}

QString OperationLine::NotReceivedText(const QString& what, const QString& then) {
    QString text = NotConnectedText(what);
    // The advice is added only when the connection's own text does not mention MIDI Setup already.
    if (!text.contains(QLatin1String("MIDI Setup")))
        text += QStringLiteral(" Connect the instrument in MIDI Setup.");
    return then.isEmpty() ? text : text + QLatin1Char(' ') + then;
}

void OperationLine::Start(Build build) {
    start(std::move(build), false);
}

void OperationLine::StartAsked(Build build) {
    // Unlike Start(), this counts as the user's own request: it lifts an earlier No and may raise
    // the question again.
    start(std::move(build), true);
}

bool OperationLine::AskAgain() {
    if (!m_build)
        return false;
    start(m_build, true);
    return true;
}

// One control at a time carries the click to ask again; null takes it away from the present one.
void OperationLine::AskAgainOn(QWidget* control) {
    if (m_againControl)
        m_againControl->removeEventFilter(this);
    m_againControl = control;
    if (control)
        control->installEventFilter(this);
}

bool OperationLine::eventFilter(QObject* watched, QEvent* event) {
    // The press is swallowed only when it repeats a missed request; otherwise the control handles
    // it as usual.
    if (watched == m_againControl && event->type() == QEvent::MouseButtonPress && m_missed && !Running() &&
        !m_asking) {
        AskAgain();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void OperationLine::start(Build build, bool byUser) {
    if (m_op) {
        // Disconnected before the cancel, or the old operation's end would run finished() in the
        // middle of the new start. deleteLater() is used because this may be called from one of
        // its own signals.
        m_op->disconnect(this);
        m_op->cancel();
        m_op->deleteLater();
    }
    m_build = std::move(build);
    m_byUser = byUser;
    if (byUser)
        m_declined = false; // the user asks: the No given before is over
    m_missed = false;
    if (m_againControl)
        m_againControl->setToolTip(QString());
    // The steps are built afresh for each start, as the former operation has taken its own. m_op
    // is set before op->start(), so an operation that ends at once is already known to Running().
    auto* op = new InstrumentOperation(m_build(), this);
    m_op = op;
    connect(op, &InstrumentOperation::statusChanged, this, [this](const QString& text) {
        if (m_show)
            m_show(text);
    });
    connect(op, &InstrumentOperation::ended, this, &OperationLine::finished);
    op->start();
}

void OperationLine::Cancel() {
    if (Running())
        m_op->cancel();
}

// The line's own window may itself be modal and does not count; with a parent that is no widget,
// any modal window does.
bool OperationLine::otherModalWindow() const {
    QWidget* modal = QApplication::activeModalWidget();
    auto* widget = qobject_cast<QWidget*>(parent());
    return modal && (!widget || modal != widget->window());
}

// Listeners hear of the end first, then the line is updated. Success and cancelling clear the
// text; a failure leaves its report standing, arms the click on the control and may lead to a
// question.
void OperationLine::finished(const InstrumentOperation::Result& result) {
    emit ended(result);
    if (result.ok() || result.outcome == InstrumentOperation::Outcome::Cancelled) {
        if (m_show)
            m_show(QString());
        return;
    }
    m_missed = true;
    const bool away = NoInstrument();
    const QString said = away ? NotConnectedText(result.report) : result.report;
    if (m_againControl)
        m_againControl->setToolTip(said + QStringLiteral("\nClick to ask the instrument again."));
    if (m_show)
        m_show(said);
    // One question at a time, none without an instrument, none over a
    // transfer that runs (or another modal window), and none for the
    // window's own asks once the user said No: the line says it.
    if (!m_offersAgain || m_asking || away || (m_declined && !m_byUser) ||
        InstrumentOperation::TransferRunning() || otherModalWindow())
        return;
    if (result.notSent) {
        // Nothing went out: asking again would be refused the same way.
        Platform::TellUser(parent(), result.report);
        return;
    }
    // Set already here, not when the question opens, so that neither a click nor a second failure
    // gets in between.
    m_asking = true;
    // Asked once the announcement that ended it has run its course.
    QTimer::singleShot(0, this, [this, text = InstrumentOperation::AskAgainText(result)] {
        // A turn of the event loop has passed since the failure, so the conditions are tested
        // again; m_asking must be cleared on this way out too, or no question would ever follow.
        if (Running() || InstrumentOperation::Closed || InstrumentOperation::TransferRunning() ||
            otherModalWindow() || NoInstrument()) {
            m_asking = false;
            return;
        }
        // The window may be closed under the question: it takes the line along.
        const QPointer<OperationLine> self(this);
        bool again = false;
        {
            // The window under the question asks nothing when it gets the focus back.
            auto* widget = qobject_cast<QWidget*>(parent());
            std::unique_ptr<PromptGuard> guard;
            if (widget)
                guard = std::make_unique<PromptGuard>(widget->window());
            again = Platform::AskUser(parent(), text);
        }
        if (!self)
            return;
        m_asking = false;
        if (InstrumentOperation::Closed || Running())
            return;
        if (!again) {
            // Later failures of Start() then only show their text, until StartAsked() or
            // AskAgain() clears this.
            m_declined = true;
            return;
        }
        // The instrument may have gone while the question was up.
        if (NoInstrument()) {
            if (m_show)
                m_show(NotConnectedText(QString()));
            return;
        }
        start(m_build, true);
    });
}
