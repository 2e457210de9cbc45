/*
 * Builds requests with the dump-request builder, passes them to Off_Line_Module and returns the
 * same bytes.
 */
#include "midi/DataReq_Module.h"

#include "midi/DumpReq_Module.h"
#include "model/Off_Line_Module.h"

namespace DataReq_Module {

QByteArray Data_Request(int64_t id, int64_t area, int64_t channel, int64_t part, int64_t index) {
    const QByteArray request = DumpReq_Module::Print_Request(id, area, channel, part, index);
    // A refused request is handed over too, as an empty array.
    Off_Line_Module::Get_OFFLINE(true, request);
    return request;
}

QByteArray GDT_PROGRAM_COMM(int64_t id, int64_t channel) {
    return Data_Request(id, 2, id != 0 ? DumpReq_Module::kStoredObject : channel, 0, 0);
}

} // namespace DataReq_Module
