/*
 * Copies one zone of the instrument's edit multi into the zone copy buffer, behind a waiting
 * pop-up. StartUp binds the command, ShowMe refuses or loops, waitForZone runs the pop-up, and the
 * step built by CopySteps asks for the zone and exports it once it has come.
 * NewMLTModule::RecMLT_ON is true just while the pop-up waits.
 */
#include "editors/multi/RecMLT.h"

#include "windows/frame/OperationWindow.h"
#include "editors/layer/Copy_ModuleBuffers.h"
#include "editors/multi/MultiStatusPresenter.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/MultiClass.h"
#include "platform/CommandNames.h"
#include "platform/UserPrompt.h"
#include "state/NewMLTModule.h"

#include <QLabel>

namespace {

const QString kObjectName = QStringLiteral("RecMLT");

} // namespace

OperationWindow* RecMLT::ifOpen() {
    OperationWindow* w = OperationWindow::Current();
    // The current operation may be another one, so the window is recognised by the object name
    // that waitForZone gives it.
    return w && w->objectName() == kObjectName ? w : nullptr;
}

std::vector<InstrumentOperation::Step> RecMLT::CopySteps(ZoneRef zone) {
    InstrumentOperation::Step ask;
    ask.status = QStringLiteral("Copying Zone %1").arg(zone.zone + 1);
    // The lambdas hold the zone by value because they run after CopySteps has returned.
    ask.send = [zone] {
        ModelOutbound::current().askPart(ModelOutbound::Part::SetupZone, 0, 0, zone.zone);
        return true;
    };
    ask.await = OperationAwait::OfZone(zone);
    ask.waitsFor = QStringLiteral("zone %1").arg(zone.zone + 1);
    ask.done = QStringLiteral("zone %1 was copied").arg(zone.zone + 1);
    ask.refusal = QStringLiteral("the multi being edited holds no zone %1").arg(zone.zone + 1);
    ask.took = [zone] {
        // The edit multi is fetched when the reply has come, not when the step is built; if there
        // is none by then, the step fails with false.
        MultiClass* multi = EditObjects::Get().multi();
        if (!multi)
            return false;
        Copy_Module::Copy_Zone_Fun(MultiClass::ZoneName(zone.zone).toLatin1(),
                                   multi->EXPORT_ZONE(zone.zone).toByteArray());
        // The multi editor asks nothing again when it is active once more.
        emit ModelNotifications::instance().multiNoDump(true);
        return true;
    };
    return {ask};
}

namespace {

// While the pop-up waits, the multi replies take its path and a base that
// comes is told on its status line.
InstrumentOperation::Result waitForZone(int zone) {
    // The destructor clears the flag on every way out of the function, an exception included.
    struct Waiting {
        Waiting() { NewMLTModule::RecMLT_ON = true; }
        ~Waiting() { NewMLTModule::RecMLT_ON = false; }
    } waiting;
    // The connection is bound to this local object and so ends when the function returns.
    QObject context;
    QObject::connect(&ModelNotifications::instance(), &ModelNotifications::transferStatus, &context,
                     [](ModelNotifications::StatusLine line, const ModelNotifications::TransferStep& step) {
                         if (line != ModelNotifications::StatusLine::MultiReceive)
                             return;
                         // The pop-up is looked up for each message, since it does not exist yet
                         // when the connection is made.
                         if (OperationWindow* w = RecMLT::ifOpen())
                             w->Stat()->setText(MultiStatusPresenter::Text(step));
                     });
    return OperationWindow::Run(nullptr, RecMLT::CopySteps(ZoneRef{zone}), kObjectName);
}

} // namespace

bool RecMLT::ShowMe(int code, int zone) {
    if (code != kCopyZone)
        return false;
    // A second command can arrive while the first still waits; it is told so and does not start
    // another pop-up.
    if (OperationWindow* open = ifOpen()) {
        Platform::TellUser(open, QStringLiteral("%1 is still running.").arg(open->Stat()->text()));
        return false;
    }
    // Each round checks the queue again, because a transfer may have started while the question
    // was open.
    for (;;) {
        // The zone's reply must not land in the middle of another transfer.
        if (ModelOutbound::current().queueRunning()) {
            Platform::TellUser(Platform::NoWindow,
                QStringLiteral("A transfer to the instrument is running: zone %1 was not copied.")
                    .arg(zone + 1));
            return false;
        }
        const InstrumentOperation::Result result = waitForZone(zone);
        if (result.ok())
            return true;
        // A cancelled copy ends without a question; for any other failure the user decides whether
        // to ask again.
        if (result.outcome == InstrumentOperation::Outcome::Cancelled ||
            !Platform::AskUser(Platform::NoWindow, InstrumentOperation::AskAgainText(result)))
            return false;
    }
}

void RecMLT::StartUp() {
    // The command drops ShowMe's result, as ShowMe has already told the user what went wrong.
    Commands::Register(Commands::Names::MultiCopyZone, nullptr, [](int zone) { ShowMe(kCopyZone, zone); });
}
