/*
 * Forwards program-common edits to EditPath, marking each value as a Common edit for Apply and
 * passing the block-send calls straight through; no state is kept here.
 */
#include "editors/program/ProgComm_Module.h"

#include "model/EditPath.h"

namespace ProgComm_Module {

void COM_Parameter(int channel, int parameter, int64_t value) {
    EditPath::Apply(
        {.kind = EditPath::Kind::Common, .channel = channel, .number = parameter, .value = value});
}

bool BlockSendPending(int channel) {
    return EditPath::BlockSendPending(channel);
}

void FlushBlockSends() {
    EditPath::FlushBlockSends();
}

void CancelBlockSends() {
    EditPath::CancelBlockSends();
}

} // namespace ProgComm_Module
