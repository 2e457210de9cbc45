#include "params/VP_Module.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"
#include "midi/ReplyHooks.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "support/ProgramFixtures.h"
#include "support/ScopedValue.h"

#include <gtest/gtest.h>

// Replies and a program brought into an edit buffer land in that channel's
// table only.
TEST(ControlMapTables, EditProgramsDecodeIntoTheirChannelsTable) {
    ScopedValue edit(Program_Banks_Module::NQ1EDIT[4], std::make_shared<NQ1ProgClass>());
    ScopedValue store(Declaration_Module::NQ1OBJ, std::make_shared<NQ1Class>());
    VP_Module::Initialize_INFOVP();

    ProgramFixtures::Receive(*Program_Banks_Module::NQ1EDIT[4], ProgramFixtures::LayerProgram(2));
    VP_Module::Decode_EditProgram(4);
    EXPECT_EQ(VP_Module::INFOVP[4].PVP.Item_Count_VP, 5);
    EXPECT_EQ(VP_Module::INFOVP[4].PVP.Item_Count_IP, 3);
    EXPECT_EQ(VP_Module::INFOVP[4].ip_String[1], "Brightness");
    EXPECT_EQ(VP_Module::INFOVP[3].PVP.Item_Count_VP, 0);

    ReplyHooks::Decode_VP(3, ProgramFixtures::ControlMap(2));
    ReplyHooks::Decode_IP(3, ProgramFixtures::InfoPages({"Drive"}));
    EXPECT_EQ(VP_Module::INFOVP[3].PVP.Item_Count_VP, 2);
    EXPECT_EQ(VP_Module::INFOVP[3].Control_Description(1), "Drive");
    EXPECT_EQ(VP_Module::INFOVP[4].PVP.Item_Count_VP, 5);
    // A channel outside the tables is ignored.
    ReplyHooks::Decode_VP(16, ProgramFixtures::ControlMap(2));
    VP_Module::Decode_EditProgram(-1);
}

// The tables are made on first use: a copy still holds tables of its own, and
// putting it back (as a test's saved state is) brings back what it held.
TEST(ControlMapTables, ACopyKeepsItsOwnTablesAndPutsThemBack) {
    VP_Module::Initialize_INFOVP();
    VP_Module::INFOVP[3].Decode_VP(ProgramFixtures::ControlMap(2));
    const VP_Module::ChannelTables saved = VP_Module::INFOVP;
    VP_Module::INFOVP[3].Decode_VP(ProgramFixtures::ControlMap(4));
    VP_Module::INFOVP[5].Decode_VP(ProgramFixtures::ControlMap(1));
    EXPECT_EQ(saved[3].PVP.Item_Count_VP, 2);
    EXPECT_EQ(saved[5].PVP.Item_Count_VP, 0);

    VP_Module::INFOVP = saved;
    EXPECT_EQ(VP_Module::INFOVP[3].PVP.Item_Count_VP, 2);
    EXPECT_EQ(VP_Module::INFOVP[5].PVP.Item_Count_VP, 0);
    VP_Module::Initialize_INFOVP();
    EXPECT_EQ(VP_Module::INFOVP[3].PVP.Item_Count_VP, 0);
    EXPECT_EQ(saved[3].PVP.Item_Count_VP, 2);
    EXPECT_THROW(VP_Module::INFOVP[16], std::out_of_range);
}
