#pragma once

#include <cstdint>

class FXChainClass;

namespace Declaration_Module {

// Edit chain n (0..500), made now if it is due (NQ1ChainOnDemand); null otherwise.
FXChainClass* EditChain(int64_t n);

} // namespace Declaration_Module
