/*
 * Runs the steps of an effect transfer under the modal operation window and keeps the window's
 * line in step with the chain and boxes the model announces. ReloadSteps and BoxReply build steps
 * and awaits that a caller can hand to Run; a flag shared by Run and Running admits one operation
 * at a time.
 */
#include "editors/effects/RecFX.h"

#include "windows/frame/OperationWindow.h"
#include "model/FXChainClass.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"

#include <QLabel>

namespace {

// Lets Running answer null when the current operation window, if there is one, was not opened by
// Run.
bool s_running = false;

} // namespace

OperationWindow* RecFX::Running() {
    return s_running ? OperationWindow::Current() : nullptr;
}

RecFX::Result RecFX::Refused(const QString& report) {
    Result r;
    r.outcome = InstrumentOperation::Outcome::Refused;
    r.report = report;
    r.notSent = true;
    return r;
}

OperationAwait RecFX::BoxReply(int command, int channel, int chain, int box) {
    // Each value is cut to seven bits; channel 2 and chain 5 give the number 2 * 128 + 5 = 261.
    OperationAwait a = OperationAwait::Reply(command & 0x7F, box & 0x7F, -1, -1);
    a.number = (channel & 0x7F) * 128 + (chain & 0x7F);
    return a;
}

std::vector<RecFX::Step> RecFX::ReloadSteps(int channel, ChainRef chain) {
    Step ask;
    ask.send = [channel, chain] {
        ModelOutbound::current().askChain(channel, chain.chain, ModelOutbound::kChainBlock);
        return true;
    };
    ask.await = OperationAwait::OfChain(chain);
    ask.done = QStringLiteral("the chain was read");
    ask.waitsFor = QStringLiteral("the chain");
    Step boxes;
    // This step has no send: it only waits for what the chain's arrival sets off.
    boxes.await = OperationAwait::Boxes(chain);
    boxes.done = QStringLiteral("its boxes were read");
    boxes.waitsFor = QStringLiteral("the chain's boxes");
    return {ask, boxes};
}

RecFX::Result RecFX::Run(QWidget* over, ChainRef chain, std::vector<Step> steps) {
    // One operation at a time: a second one waits for nothing and reports so.
    if (s_running)
        return Refused(QStringLiteral("Another effect transfer is running; nothing was sent."));
    s_running = true;
    // The line follows what arrives while the window is up; it goes with the operation.
    QObject follower;
    auto& hub = ModelNotifications::instance();
    QObject::connect(&hub, &ModelNotifications::effectChainChanged, &follower, [chain](int c) {
        OperationWindow* w = Running();
        const FXChainClass* fx = EditObjects::Read().chain(chain);
        if (w && c == chain.chain && fx)
            w->Stat()->setText(QStringLiteral("Base: ") + QString::fromLatin1(fx->ChainName()));
    });
    QObject::connect(&hub, &ModelNotifications::effectBoxChanged, &follower, [chain](int c, int box) {
        // Boxes count from 0, so box 3 reads "Receiving FX Box: 4".
        if (OperationWindow* w = Running(); w && c == chain.chain)
            w->Stat()->setText(QStringLiteral("Receiving FX Box: %1").arg(box + 1));
    });
    const Result result = OperationWindow::Run(over, std::move(steps), QStringLiteral("RecFX"));
    // Without this reset, each later Run would be refused.
    s_running = false;
    return result;
}
