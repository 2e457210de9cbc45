#include "editors/effects/FXChainClass.h"

#include "model/StoredObjectLookup.h"

FXChainClass::FXChainClass() : DAT_C(kBlockSize) {
    for (MemoryBlock& box : DAT_X)
        box = MemoryBlock(kBlockSize);
}

QByteArray FXChainClass::FXBOXNAME(int64_t n) const {
    const int64_t at = kBoxNumbers + 2 * n;
    if (n < 0 || n >= kBoxes || at + 1 >= DAT_C.size())
        return {};
    return StoredObjectLookup::PresetName(DAT_C.uint16BE(at)).value_or(QByteArray());
}
