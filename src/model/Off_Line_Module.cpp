/*
 * Passes the zones of a multi from the model to the interface through a notification, without
 * sending anything to the instrument.
 */
#include "model/Off_Line_Module.h"

#include "model/ModelNotifications.h"
#include "model/MultiClass.h"

#include <algorithm>

namespace Off_Line_Module {

void Get_OFFLINE(bool, const QByteArray&) {}

void SetV_SetupSum(MultiClass& multi) {
    ModelNotifications::ZoneSummary zones;
    // A count of 0 gives -1, so the loop is skipped and an empty summary is still emitted.
    const int last = std::min(multi.read_ZONE_COUNT() - 1, 15);
    for (int zone = 0; zone <= last; ++zone)
        zones.push_back(multi.ZoneSumValues(zone));
    emit ModelNotifications::instance().multiSummaryChanged(zones);
}

} // namespace Off_Line_Module
