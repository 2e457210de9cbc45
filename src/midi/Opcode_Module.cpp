/*
 * Runs the follow-up armed in ACK_OPCODE when an acknowledgement arrives, and tidies received
 * object names. A read-back passes the acknowledged number on to the ShowRecR hook, and is dropped
 * if that hook is unset.
 */
#include "midi/Opcode_Module.h"

#include "state/Declaration_Module.h"
#include "midi/DumpReq_Module.h"

namespace Opcode_Module {

void ACK_ACTION(int64_t number, int64_t, int64_t, int64_t, int64_t, int64_t) {
    const int64_t pending = ACK_OPCODE;
    ACK_OPCODE = 0; // before anything runs: a follow-up may arm the next one
    switch (pending) {
    case 1301:
        // Only the chain selector was stored on arming; the channel is whichever is current now.
        DumpReq_Module::ASK_FX_CHAIN(0, Declaration_Module::CUR_CHANNEL, ACK_LayerPlus);
        break;
    case 3002:
        if (DumpReq_Module::ShowRecR)
            DumpReq_Module::ShowRecR(506, 5, 0, 0, number);
        break;
    case 3011:
        if (DumpReq_Module::ShowRecR)
            DumpReq_Module::ShowRecR(508, 10, 0, 0, number);
        break;
    case 3013:
        if (DumpReq_Module::ShowRecR)
            DumpReq_Module::ShowRecR(501, 502, 0, 0, number);
        break;
    default:
        break; // 3005 (an algorithm) and the others only clear
    }
}

QByteArray TrimSpaceName(MemoryBlock& bytes) {
    for (int64_t i = 0; i < bytes.size(); ++i) {
        const int b = bytes.byteAt(i);
        if (b < 20 || b > 127)
            bytes.setByte(i, ' ');
    }
    QByteArray name = bytes.toByteArray();
    // A 12-byte name gains 8 blanks, while a 24-byte one keeps its full length.
    if (name.size() < 20)
        name.append(QByteArray(20 - name.size(), ' '));
    return name;
}

} // namespace Opcode_Module
