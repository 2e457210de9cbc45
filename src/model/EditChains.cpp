/*
 * Looks up an effect chain by number; an empty slot is filled and numbered on first access only
 * while NQ1ChainOnDemand is set.
 */
#include "model/EditChains.h"

#include "model/FXChainClass.h"
#include "state/Declaration_Module.h"

namespace Declaration_Module {

FXChainClass* EditChain(int64_t n) {
    if (n < 0 || n >= int64_t(NQ1Chain.size()))
        return nullptr;
    auto& slot = NQ1Chain[size_t(n)];
    if (!slot && NQ1ChainOnDemand) {
        slot = std::make_shared<FXChainClass>();
        slot->Number = int(n);
    }
    return slot.get();
}

} // namespace Declaration_Module
