/*
 * Keeps the CC sequencer's data as one byte image and finds where the current zone's block begins
 * in a received reply. ApplyCCSData copies from that start to the end, adds 2000 bytes, and reads
 * the step count from the new image to set seq_Offset.
 */
#include "editors/performance/CCS_Class.h"

#include "app/Declaration_Module.h"
#include "app/Win_Manage_Module.h"

namespace {
constexpr int kStepCountByte = 27;
constexpr int64_t kZoneBase = 228;
constexpr int64_t kPadding = 2000;
} // namespace

CCS_Class::CCS_Class() : Data(1000) {}

int64_t CCS_Class::get_StepNo() const {
    return Data.byteAt(kStepCountByte);
}

// Blocks follow one another, each 228 bytes plus 16 per step, so the lengths before a zone are
// added up. With 16 steps in the first block, zone 1 starts at byte 484 and the result is 485.
int64_t CCS_Class::calc_ZoneCCS_Offset(const MemoryBlock& block) const {
    const int z = Declaration_Module::CUR_CHANNEL;
    if (z <= 0)
        return 1;
    int64_t o = 16 * block.byteAt(kStepCountByte) + kZoneBase;
    if (z == 1)
        return o + 1;
    for (int i = 2; i <= z; ++i) {
        // A zone that lies past the reply falls back to the first zone.
        if (o + kStepCountByte >= block.size())
            return 1;
        o += kZoneBase + 16 * block.byteAt(o + kStepCountByte);
    }
    return o < Data.size() ? o + 1 : 1;
}

void CCS_Class::ApplyCCSData(const MemoryBlock& block) {
    if (block.size() < 100)
        return;
    const int64_t start = Win_Manage_Module::NQ1_Mode == 1 ? calc_ZoneCCS_Offset(block) - 1 : 4;
    MemoryBlock image;
    if (start < block.size())
        image = block.mid(start, block.size() - start);
    image.resize(image.size() + kPadding);
    Data = image;
    const int64_t n = get_StepNo();
    // 16 steps give 15 * 4 + 48 = 108; a count of 0 or 1 gives 48.
    seq_Offset = n > 1 ? (n - 1) * 4 + 48 : 48;
    // Hook: the CC sequencer window redisplays (ccsWin.Display_CCS) once it exists.
}
