/*
 * Turns a transfer step into its status text; zones count from one, so step.zone 0 reads
 * "Receiving Zone 1", and an unhandled kind gives an empty string.
 */
#include "editors/multi/MultiStatusPresenter.h"

namespace MultiStatusPresenter {

QString Text(const ModelNotifications::TransferStep& step) {
    switch (step.kind) {
    case ModelNotifications::TransferStep::Kind::MultiBaseReceived:
        return QStringLiteral("Received Multi Base...");
    case ModelNotifications::TransferStep::Kind::ZoneReceived:
        return "Receiving Zone " + QString::number(step.zone + 1) + ". . . (" + QString::number(step.bytes) +
               ")";
    }
    return QString();
}

} // namespace MultiStatusPresenter
