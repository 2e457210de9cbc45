/*
 * Feeds chain and box payloads straight to the FIFOClass handlers and checks which entry of the
 * global chain table each one changes.
 */
#include "state/Declaration_Module.h"
#include "model/FXALGModule.h"
#include "model/FXChainClass.h"
#include "midi/FIFOClass.h"
#include "midi/ObjectModule.h"
#include "model/NQ1_Program_Setup_Module.h"
#include "support/ChainFixture.h"
#include "support/ScopedValue.h"

#include <gtest/gtest.h>

namespace D = Declaration_Module;

// A chain reply goes to the chain it names; a box reply to the chain under edit.
TEST(FIFOClassChains, ARepliedChainGoesToItsOwnNumber) {
    ScopedValue<std::array<std::shared_ptr<FXChainClass>, 501>> chains{D::NQ1Chain};
    ScopedValue<int> edited{ObjectModule::Cur_Chain, 35};
    ScopedValue<std::shared_ptr<FX_Alg_Class>> catalogue{FXALGModule::FX_Alg_Obj, ChainFixture::Catalogue()};
    // One object per entry, numbered by its index; with a shared object the check that chain 35
    // stays empty would prove nothing.
    for (size_t n = 0; n < D::NQ1Chain.size(); ++n) {
        D::NQ1Chain[n] = std::make_shared<FXChainClass>();
        D::NQ1Chain[n]->Number = int(n);
    }
    FIFOClass fifo;
    fifo.Receive_Edit_FX_Chain(ChainFixture::ChainPayload("Aux Two", ChainFixture::SixBoxes()), 33);
    EXPECT_EQ(D::NQ1Chain[33]->ChainName(), QByteArray("Aux Two"));
    EXPECT_EQ(D::NQ1Chain[33]->NoOfBoxes, 6);
    EXPECT_FALSE(D::NQ1Chain[35]->HasChain());
    EXPECT_EQ(ObjectModule::Cur_Chain, 35) << "the chain under edit stays";
    fifo.Receive_Edit_FX_ChainBox(ChainFixture::BoxPayload({12, 0, {9}}), 4);
    EXPECT_EQ(D::NQ1Chain[35]->FXAlg[4], 12);
    // The table has 501 entries, 0 to 500, so 501 is the first number past its end.
    fifo.Receive_Edit_FX_Chain(ChainFixture::ChainPayload("Nowhere", {}), 501); // no such chain: logged
    // The text counts boxes from one: box 0 reads as "Box 1".
    EXPECT_EQ(fifo.Receive_ROM_FX_ChainBox(7, 0, "ignored", false), QStringLiteral("No.  7    Box 1"));
}
