/*
 * Blocks the caller in a modal dialog until a single-shot timer or a mouse click ends the wait.
 * Both paths meet in ExecutFun, which runs the deferred work and then closes the dialog, so exec()
 * returns in ShowWait only after that work is done.
 */
#include "app/WaitWin.h"

#include "platform/CommandNames.h"
#include "platform/ErrorPolicy.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <utility>

namespace {
// Turns null by itself when the window is destroyed, so instance() then builds a new one.
QPointer<WaitWin> s_wait;
}

WaitWin& WaitWin::instance() {
    if (!s_wait)
        s_wait = new WaitWin();
    return *s_wait;
}

bool WaitWin::exists() {
    return !s_wait.isNull();
}

WaitWin::WaitWin() {
    SetUpForm(this, QStringLiteral("Wait"), QSize(148, 20), Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x31, 0x31, 0x31));
    setPalette(pal);
    Timer1.setSingleShot(true);
    connect(&Timer1, &Platform::WaitTimer::timeout, this,
            [this] { Platform::Guarded("wait window", [this] { ExecutFun(); }); });
}

void WaitWin::ShowWait(const QString& message, int function, int period, std::function<void()> deferred) {
    Mess = message;
    Fun = function;
    m_deferred = std::move(deferred);
    Timer1.start(period);
    exec();
}

void WaitWin::ExecutFun() {
    // A click and the timer may both arrive: the function runs once.
    if (m_done)
        return;
    // Set before the work runs, so a click handled during it returns above; nothing resets it, so
    // a window serves one wait.
    m_done = true;
    Timer1.stop();
    // Function 101's request of the current zone is the multi editor's.
    if (m_deferred)
        std::exchange(m_deferred, {})();
    else if (Fun == 101)
        Commands::Run(Commands::Names::MultiRequestCurrentZone);
    close();
}

void WaitWin::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(Qt::white);
    QFont f = font();
    f.setPointSize(12);
    p.setFont(f);
    p.drawText(10, 14, Mess);
}

void WaitWin::mousePressEvent(QMouseEvent*) {
    ExecutFun();
}
