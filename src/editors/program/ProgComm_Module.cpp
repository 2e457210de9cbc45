#include "editors/program/ProgComm_Module.h"

#include "app/Declaration_Module.h"
#include "model/EditObjects.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/NQ1ProgClass.h"
#include "params/New_ProgramModule.h"
#include "platform/ErrorPolicy.h"

#include <QString>
#include <QTimer>

#include <bitset>
#include <memory>

namespace ProgComm_Module {

namespace {

std::bitset<16> s_pending;

QTimer& blockTimer() {
    static std::unique_ptr<QTimer> timer = [] {
        auto t = std::make_unique<QTimer>();
        t->setSingleShot(true);
        t->setInterval(kBlockSendMs);
        QObject::connect(t.get(), &QTimer::timeout, [] { FlushBlockSends(); });
        return t;
    }();
    return *timer;
}

// The block of the channel that was edited goes out, not the block of
// whichever channel is current when the timer fires.
void sendBlock(int channel) {
    NQ1ProgClass* program = EditObjects::Get().program(channel);
    // A program whose common part never arrived has no block worth sending:
    // it would overwrite the instrument's program with defaults.
    if (!program || program->DAT_C.size() < NQ1ProgClass::kCommonSize) {
        Platform::LogError(
            "ProgComm_Module::COM_Parameter",
            QStringLiteral("channel %1 has no common block to send").arg(channel + 1).toUtf8().constData());
        return;
    }
    program->CollectCommon();
    ModelOutbound::current().sendDump(
        {.id = 0, .area = 2, .channel = channel, .part = 0, .data = program->PackCommon(), .flag = 1});
}

} // namespace

void COM_Parameter(int channel, int parameter, int64_t value) {
    if (channel < 0 || channel > 15 || parameter < 0 || parameter > 402) {
        Platform::LogError("ProgComm_Module::COM_Parameter",
                           QStringLiteral("channel %1, parameter %2 out of range; ignored")
                               .arg(channel)
                               .arg(parameter)
                               .toUtf8()
                               .constData());
        return;
    }
    // Stored before the send: some messages carry values built from several
    // stored parameters (a send with its pre/post switch).
    New_ProgramModule::StoreCommon(channel, parameter, value);
    if (!Declaration_Module::GONOT) {
        const bool sent = ModelOutbound::current().sendEdit({.sender = ModelOutbound::Sender::Program,
                                                             .channel = channel,
                                                             .value = value,
                                                             .number = parameter});
        // Organ programs too: an edit that has no message of its own must not be lost.
        if (!sent) {
            s_pending.set(static_cast<size_t>(channel));
            blockTimer().start();
        }
    }
    emit ModelNotifications::instance().commonParameterChanged(channel, parameter);
}

bool BlockSendPending(int channel) {
    return channel >= 0 && channel < 16 && s_pending.test(static_cast<size_t>(channel));
}

void FlushBlockSends() {
    blockTimer().stop();
    const std::bitset<16> pending = s_pending;
    s_pending.reset();
    for (int c = 0; c < 16; ++c)
        if (pending.test(static_cast<size_t>(c)))
            sendBlock(c);
}

void CancelBlockSends() {
    blockTimer().stop();
    s_pending.reset();
}

} // namespace ProgComm_Module
