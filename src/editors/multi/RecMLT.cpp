#include "editors/multi/RecMLT.h"

#include "editors/layer/Copy_ModuleBuffers.h"
#include "midi/ReplyHooks.h"
#include "model/EditObjects.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/MultiClass.h"
#include "platform/CommandNames.h"
#include "platform/UserPrompt.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QPointer>
#include <QTimer>

RecMLT::RecMLT(int code, int zone, QWidget* parent) : QDialog(parent), FlagX(code), Exchange_A(zone) {
    setObjectName(QStringLiteral("RecMLT"));
    setWindowTitle(QStringLiteral("Receiving"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(kWidth, kHeight);
    setModal(true);
    m_stat = new QLabel(QStringLiteral("Receiving"), this);
    m_stat->setObjectName(QStringLiteral("Stat"));
    m_stat->setGeometry(10, 10, 222, 20);
    m_stat->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    QFont f = m_stat->font();
    f.setPointSize(11);
    m_stat->setFont(f);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("Cancel"));
    m_cancel->setGeometry(236, 8, 60, 22);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(&ModelNotifications::instance(), &ModelNotifications::transferStatus, this,
            [this](ModelNotifications::StatusLine line, const ModelNotifications::TransferStep& step) {
                if (line == ModelNotifications::StatusLine::MultiReceive &&
                    step.kind == ModelNotifications::TransferStep::Kind::MultiBaseReceived)
                    m_stat->setText(QStringLiteral("Received Multi Base..."));
            });
}

bool RecMLT::ShowMe(int code, int zone) {
    if (s_open) {
        Platform::TellUser(QStringLiteral("Zone %1 is still being copied.").arg(s_open->Exchange_A + 1));
        return false;
    }
    ModelOutbound& out = ModelOutbound::current();
    // The zone's reply must not land in the middle of another transfer.
    if (out.queueRunning()) {
        Platform::TellUser(QStringLiteral("A transfer to the instrument is running: zone %1 was not copied.")
                               .arg(zone + 1));
        return false;
    }
    // On the heap: the window under it may go while it is up, and take it along.
    auto* dialog = new RecMLT(code, zone, QApplication::activeWindow());
    const QPointer<RecMLT> alive(dialog);
    s_open = dialog;
    if (code == kCopyZone) {
        dialog->m_stat->setText(QStringLiteral("Copying Zone %1").arg(zone + 1));
        out.askPart(ModelOutbound::Part::SetupZone, 0, 0, zone);
    }
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, dialog, [dialog] {
        dialog->m_timedOut = true;
        dialog->reject();
    });
    timeout.start(TimeoutMs);
    if (!dialog->m_copied)
        dialog->exec();
    s_open = nullptr;
    if (!alive)
        return false;
    const bool copied = dialog->m_copied;
    const bool timedOut = dialog->m_timedOut;
    delete dialog;
    if (timedOut)
        Platform::TellUser(QStringLiteral("No answer from the instrument: zone %1 did not arrive").arg(zone + 1));
    return copied;
}

void RecMLT::Action(int zone) {
    if (FlagX == kCopyZone) {
        // Only the zone asked for is copied; another zone's reply leaves the buffer alone.
        if (zone != Exchange_A)
            return;
        MultiClass* multi = EditObjects::Get().multi();
        if (!multi)
            return;
        Copy_Module::Copy_Zone_Fun(MultiClass::ZoneName(zone).toLatin1(), multi->EXPORT_ZONE(zone).toByteArray());
        m_copied = true;
        // The multi editor asks nothing again when it is active once more.
        emit ModelNotifications::instance().multiNoDump(true);
    }
    accept();
}

void RecMLT::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        reject();
}

void RecMLT::mousePressEvent(QMouseEvent*) {
    reject();
}

void RecMLT::StartUp() {
    ReplyHooks::RecMLT_ON = [] { return bool(s_open); };
    ReplyHooks::RecMLT_FlagX = [] { return s_open ? s_open->FlagX : 0; };
    ReplyHooks::RecMLT_ZoneArrived = [](int zone) {
        if (s_open)
            s_open->Action(zone);
    };
    // The acknowledgements that reach the pop-up change nothing.
    ReplyHooks::Handle_Err_Multi = [](const MemoryBlock&) {};
    Commands::Register(Commands::Names::MultiCopyZone, nullptr, [](int zone) { ShowMe(kCopyZone, zone); });
}
