#include "editors/fm/FM_Class.h"

#include "app/Declaration_Module.h"

void FM_Class::ApplyData(int64_t layer, const MemoryBlock& block) {
    if (block.size() < 100 || layer < 0 || layer >= static_cast<int64_t>(DATA.size()))
        return;
    DATA[static_cast<size_t>(layer)] = block;
    if (Declaration_Module::LAYR_Win) {
        // Hook: the layer window's FM panel shows the layer again (Display_FM).
    }
}
