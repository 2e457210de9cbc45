#include "ui/widgets/Global_Module.h"

#include "app/Win_Manage_Module.h"

namespace Global_Module {

void Change_Advanced_type(int level) {
    if (level == USER_TYPE_ADV)
        return;
    USER_TYPE_ADV = level;
    // Only the multi-mode bank view shows the user level.
    if (Win_Manage_Module::NQ1_Mode == 1 && BankBrowserRepaint)
        BankBrowserRepaint();
}

int get_ValInt16(const MemoryBlock& block, int64_t offset) {
    return block.int16BE(offset);
}

int64_t get_ValInt32(const MemoryBlock& block, int64_t offset) {
    if (block.byteAt(offset) != 0)
        return -1;
    if (block.byteAt(offset + 1) != 0)
        return -1;
    return block.uint16BE(offset + 2);
}

} // namespace Global_Module
