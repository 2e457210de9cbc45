#include "editors/effects/RecFX.h"

#include "app/EditorWindow.h"
#include "editors/effects/FXChainClass.h"
#include "midi/ReplyHooks.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

QPointer<RecFX> s_running;

} // namespace

RecFX* RecFX::Running() {
    return s_running.data();
}

QByteArray RecFX::BoxKey(int command, int channel, int chain, int box) {
    QByteArray key;
    key.append(char(command & 0x7F));
    key.append(char(channel & 0x7F));
    key.append(char(chain & 0x7F));
    key.append(char(box & 0x7F));
    return key;
}

std::vector<RecFX::Step> RecFX::ReloadSteps(int channel, ChainRef chain) {
    Step ask;
    ask.send = [channel, chain] {
        ModelOutbound::current().askChain(channel, chain.chain, ModelOutbound::kChainBlock);
        return true;
    };
    ask.await = Await::Chain;
    ask.done = QStringLiteral("the chain was read");
    ask.waitsFor = QStringLiteral("the chain");
    Step boxes;
    boxes.await = Await::AllBoxes;
    boxes.done = QStringLiteral("its boxes were read");
    boxes.waitsFor = QStringLiteral("the chain's boxes");
    return {ask, boxes};
}

void RecFX::StartUp() {
    ReplyHooks::EffectBoxStatus = [](const MemoryBlock& reply) {
        RecFX* r = Running();
        return r && r->takeStatus(reply);
    };
    ReplyHooks::RecFX_FlagX = [] {
        const RecFX* r = Running();
        return r && !r->m_finished && r->m_at < r->m_steps.size() ? r->m_steps[r->m_at].flag : 0;
    };
    ReplyHooks::RecFX_Action = [] {
        RecFX* r = Running();
        if (r && !r->m_finished && r->m_at < r->m_steps.size() && r->m_steps[r->m_at].await == Await::Action)
            r->stepDone();
    };
}

RecFX::RecFX(QWidget* parent, ChainRef chain, std::vector<Step> steps)
    : QDialog(parent), m_chain(chain), m_steps(std::move(steps)) {
    setObjectName(QStringLiteral("RecFX"));
    setWindowTitle(QStringLiteral("Receiving"));
    setFixedSize(kWidth, kHeight);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    m_stat = new QLabel(QStringLiteral("Receiving"), this);
    m_stat->setObjectName(QStringLiteral("Stat"));
    m_stat->setGeometry(10, 10, 292, 20);
    QFont f = m_stat->font();
    f.setPointSize(11);
    m_stat->setFont(f);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("Cancel"));
    m_cancel->setGeometry(kWidth - 80, 32, 70, 22);
    connect(m_cancel, &QPushButton::clicked, this, [this] { fail(QString(), true); });
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(TimeoutMs);
    connect(&m_timeout, &QTimer::timeout, this, [this] { fail(QString()); });
    auto& hub = ModelNotifications::instance();
    connect(&hub, &ModelNotifications::effectChainChanged, this, &RecFX::chainArrived);
    connect(&hub, &ModelNotifications::effectBoxChanged, this, &RecFX::boxArrived);
}

RecFX::Result RecFX::Run(QWidget* over, ChainRef chain, std::vector<Step> steps) {
    // One operation at a time: a second one waits for nothing and reports so.
    if (Running())
        return {false, false, QStringLiteral("Another effect transfer is running; nothing was sent.")};
    std::unique_ptr<PromptGuard> guard;
    if (over)
        guard = std::make_unique<PromptGuard>(over);
    QPointer<RecFX> window = new RecFX(over, chain, std::move(steps));
    s_running = window;
    window->startStep();
    if (window && !window->m_finished)
        window->exec();
    Result result = window ? window->m_result : Result{false, true, QString()};
    delete window.data();
    return result;
}

void RecFX::startStep() {
    while (m_at < m_steps.size()) {
        Step& s = m_steps[m_at];
        if (!s.status.isEmpty())
            m_stat->setText(s.status);
        m_boxesSeen = 0;
        m_boxSeen.assign(FXChainClass::kBoxes, false);
        if (s.send && !s.send()) {
            fail(s.refusal.isEmpty() ? QStringLiteral("a message was refused before it went out")
                                     : s.refusal);
            return;
        }
        if (s.await == Await::AllBoxes) {
            const FXChainClass* c = EditObjects::Read().chain(m_chain);
            if (!c || c->NoOfBoxes == 0) {
                m_done << s.done;
                ++m_at;
                continue;
            }
        }
        if (s.await == Await::Nothing) {
            m_done << s.done;
            ++m_at;
            continue;
        }
        m_timeout.start();
        return;
    }
    m_result.ok = true;
    m_finished = true;
    m_timeout.stop();
    s_running = nullptr;
    if (isVisible())
        accept();
}

void RecFX::stepDone() {
    m_timeout.stop();
    if (!m_steps[m_at].done.isEmpty())
        m_done << m_steps[m_at].done;
    ++m_at;
    startStep();
}

void RecFX::fail(const QString& why, bool cancelled) {
    if (m_finished)
        return;
    m_finished = true;
    m_timeout.stop();
    s_running = nullptr;
    m_result.ok = false;
    m_result.cancelled = cancelled;
    QString report;
    if (m_at < m_steps.size()) {
        const Step& s = m_steps[m_at];
        const QString what = !s.waitsFor.isEmpty() ? s.waitsFor : QStringLiteral("the instrument's answer");
        const QString step = s.status.isEmpty() ? QString() : QStringLiteral("\"%1\": ").arg(s.status);
        if (cancelled)
            report = QStringLiteral("%1cancelled while waiting for %2.").arg(step, what);
        else if (why.isEmpty())
            report = QStringLiteral("%1%2 did not come in time.").arg(step, what);
        else
            report = QStringLiteral("%1%2.").arg(step, why);
        report[0] = report[0].toUpper();
    }
    report += m_done.isEmpty() ? QStringLiteral(" Nothing was done yet.")
                               : QStringLiteral(" Done: %1.").arg(m_done.join(QStringLiteral(", ")));
    m_result.report = report.trimmed();
    if (isVisible())
        reject();
}

bool RecFX::takeStatus(const MemoryBlock& reply) {
    if (m_finished || m_at >= m_steps.size() || m_steps[m_at].await != Await::Status)
        return false;
    const QByteArray& key = m_steps[m_at].key;
    if (reply.size() < 11 || reply.size() < 4 + key.size())
        return false;
    for (int i = 0; i < key.size(); ++i)
        if (reply.byteAt(4 + i) != uint8_t(key[i]))
            return false;
    const int status = reply.byteAt(10);
    if (status != 0)
        fail(QStringLiteral("the instrument refused it (status %1)").arg(status));
    else
        stepDone();
    return true;
}

void RecFX::chainArrived(int chain) {
    if (m_finished || chain != m_chain.chain || m_at >= m_steps.size())
        return;
    if (const FXChainClass* c = EditObjects::Read().chain(m_chain))
        m_stat->setText(QStringLiteral("Base: ") + QString::fromLatin1(c->ChainName()));
    if (m_steps[m_at].await == Await::Chain)
        stepDone();
}

void RecFX::boxArrived(int chain, int box) {
    if (m_finished || chain != m_chain.chain || m_at >= m_steps.size())
        return;
    m_stat->setText(QStringLiteral("Receiving FX Box: %1").arg(box + 1));
    const Step& s = m_steps[m_at];
    if (s.await == Await::Box && s.box == box) {
        stepDone();
        return;
    }
    if (s.await != Await::AllBoxes || box < 0 || box >= FXChainClass::kBoxes)
        return;
    if (!m_boxSeen[size_t(box)]) {
        m_boxSeen[size_t(box)] = true;
        ++m_boxesSeen;
    }
    const FXChainClass* c = EditObjects::Read().chain(m_chain);
    if (!c || m_boxesSeen >= c->NoOfBoxes)
        stepDone();
}

void RecFX::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        fail(QString(), true);
        return;
    }
    QDialog::keyPressEvent(event);
}

void RecFX::closeEvent(QCloseEvent* event) {
    if (!m_finished)
        fail(QString(), true);
    QDialog::closeEvent(event);
}
