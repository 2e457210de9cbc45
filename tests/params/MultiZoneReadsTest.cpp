#include "params/MultiZoneReads.h"

#include "model/MultiClass.h"
#include "model/Program_Banks_Module.h"
#include "support/MultiFixture.h"
#include "support/ScopedValue.h"

#include <gtest/gtest.h>

#include <memory>

using New_SetupModule::ZoneReads;
using New_SetupModule::ZoneValue;

namespace {

std::shared_ptr<MultiClass> multiWithKeyLows(int first) {
    auto m = std::make_shared<MultiClass>();
    EXPECT_TRUE(m->OBJ_Set_Multi_Data(MultiFixture::buildImage(MultiFixture::usedZones(3))));
    for (int z = 0; z < 3; ++z)
        m->w_MULTI_PAR_VALUE(43, z, 17, first + z);
    return m;
}

// A standing read answers only its own zone of the multi it was made for:
// another zone, a replaced edit multi, a change since, or no multi at all
// read what the checked read reads.
TEST(MultiZoneReads, AnswerOnlyTheirZoneOfTheirMultiAndFollowChanges) {
    ScopedValue<std::shared_ptr<MultiClass>> edit(Program_Banks_Module::NQ1SET, multiWithKeyLows(10));
    {
        const ZoneReads outer(1);
        EXPECT_EQ(ZoneValue(43, 1, 17), 11);
        EXPECT_EQ(ZoneValue(43, 2, 17), 12);
        {
            const ZoneReads inner(2);
            EXPECT_EQ(ZoneValue(43, 1, 17), 11);
            EXPECT_EQ(ZoneValue(43, 2, 17), 12);
        }
        Program_Banks_Module::NQ1SET->w_MULTI_PAR_VALUE(43, 1, 17, 40);
        EXPECT_EQ(ZoneValue(43, 1, 17), 40);
        Program_Banks_Module::NQ1SET = multiWithKeyLows(60);
        EXPECT_EQ(ZoneValue(43, 1, 17), 61);
        Program_Banks_Module::NQ1SET.reset();
        EXPECT_EQ(ZoneValue(43, 1, 17), 0);
    }
    Program_Banks_Module::NQ1SET = multiWithKeyLows(20);
    EXPECT_EQ(ZoneValue(43, 1, 17), 21);
}

} // namespace
