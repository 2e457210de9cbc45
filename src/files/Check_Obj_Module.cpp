/*
 * Tests an effect chain for its main block first and then box by box, and returns a message for
 * the first gap it meets.
 */
#include "files/Check_Obj_Module.h"

#include "model/FXChainClass.h"

namespace Check_Obj_Module {

QString Check_FXChain(const FXChainClass* chain) {
    // A null chain gets the same message as an empty block.
    if (!chain || chain->Chain.isEmpty())
        return QStringLiteral("FXChain data missing - Receive object again.");
    // Only the first missing box is named.
    for (int64_t i = 0; i < chain->NoOfBoxes && i < FXChainClass::kBoxes; ++i)
        if (chain->ChainBox[size_t(i)].isEmpty())
            return QStringLiteral("FXChain Box No. %1 - Receive object again.").arg(i + 1);
    return {};
}

} // namespace Check_Obj_Module
