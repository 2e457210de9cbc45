#include "editors/effects/FXChainClass.h"

FXChainClass::FXChainClass() : DAT_C(kBlockSize) {
    for (MemoryBlock& box : DAT_X)
        box = MemoryBlock(kBlockSize);
}
