/*
 * Looks up effect chains by number, creating missing ones on demand, and maps a key's first
 * character to a numeric code.
 */
#include "app/Declaration_Module.h"

#include "editors/effects/FXChainClass.h"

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

int Select_Key(const QString& key) {
    // An empty key becomes -1, which no case matches, so it gives -999.
    switch (key.isEmpty() ? -1 : key.at(0).unicode()) {
    case 3:
    case 13:
        return 100;
    case 27:
        return 999;
    case 28:
    case 31:
        return -1;
    case 29:
    case 30:
        return 1;
    default:
        return -999;
    }
}

} // namespace Declaration_Module
