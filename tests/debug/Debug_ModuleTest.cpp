/*
 * Checks that calling the NRPN switch twice turns its shared flag on and then off.
 */
#include "debug/Debug_Module.h"

#include <gtest/gtest.h>

TEST(Debug_Module, NrpnSwitchFlipsBackAfterTwoCommands) {
    Debug_Module::DEBUGNRPN_WIN = false;
    Debug_Module::DebugNRPNStaturONOFF();
    EXPECT_TRUE(Debug_Module::DEBUGNRPN_WIN);
    Debug_Module::DebugNRPNStaturONOFF();
    EXPECT_FALSE(Debug_Module::DEBUGNRPN_WIN);
}
