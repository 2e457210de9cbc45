#include "debug/Debug_Module.h"

namespace Debug_Module {

void DebugNRPNStaturONOFF() {
    DEBUGNRPN_WIN = !DEBUGNRPN_WIN;
}

} // namespace Debug_Module
