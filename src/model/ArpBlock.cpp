/*
 * Reads and edits an arpeggiator block in place, byte by byte, for loading into a window and for
 * storing single edits. The mode and step count bytes decide where the lanes lie, so both loading
 * and storing derive their positions from them. An edit that changes the effective step count
 * rebuilds the block, after which step edits use the new positions.
 */
#include "model/ArpBlock.h"

#include <algorithm>

namespace ArpBlock {

namespace {

int64_t signedByte(int b) {
    return b >= 128 ? b - 256 : b;
}

// A new shape: header and gaps as they were, each lane's first steps kept.
void reshape(MemoryBlock& block, int64_t oldSteps, int64_t newSteps) {
    MemoryBlock shaped(SizeWithSteps(newSteps));
    const auto copy = [&](int64_t from, int64_t to, int64_t length) {
        for (int64_t k = 0; k < length; ++k)
            if (from + k < block.size())
                shaped.setByte(to + k, block.byteAt(from + k));
    };
    // The first 52 bytes include the mode and step count bytes, so the values just stored by the
    // caller survive the rebuild.
    copy(0, 0, LaneStart(0, Note));
    const int64_t kept = std::min(oldSteps, newSteps);
    for (int lane = Note; lane <= Beat; ++lane) {
        copy(LaneStart(oldSteps, lane), LaneStart(newSteps, lane), kept);
        // The gap after the lane (6, 6, 10 bytes; none after the beats).
        if (lane < Beat) {
            const int64_t gap = LaneStart(0, lane + 1) - LaneStart(0, lane);
            copy(LaneStart(oldSteps, lane) + oldSteps, LaneStart(newSteps, lane) + newSteps, gap);
        }
    }
    block = shaped;
}

} // namespace

int64_t ModeOf(const MemoryBlock& block) {
    if (block.size() <= kModeOffset)
        return -1;
    const int b = block.byteAt(kModeOffset);
    return b >= 128 ? -1 : b;
}

int64_t StepsOf(const MemoryBlock& block) {
    if (ModeOf(block) != 1 || block.size() <= kStepsOffset)
        return 0;
    return block.byteAt(kStepsOffset);
}

std::optional<Loaded> Load(const MemoryBlock& block) {
    if (block.size() < kSettingsSize)
        return std::nullopt;
    Loaded l;
    for (const Place& p : kPlaces)
        l.values[size_t(p.number)] = p.isSigned ? signedByte(block.byteAt(p.offset)) : block.byteAt(p.offset);
    // Replaces the signed reading from the table: a byte of 200 would read -56 there, but counts
    // as -1 here.
    l.values[9] = ModeOf(block);
    const int64_t t = block.uint16BE(kTempoOffset);
    l.values[17] = t / 100;
    l.values[18] = t - l.values[17] * 100;
    // The hundredths were taken before this floor: 1550 shows as 19 and 50.
    if (l.values[17] < 20)
        l.values[17] = 19;
    l.values[23] = 0;
    if (l.values[9] != 1)
        return l;
    if (block.size() <= kStepsOffset)
        return std::nullopt;
    const int64_t n = block.byteAt(kStepsOffset);
    if (block.size() < SizeWithSteps(n))
        return std::nullopt;
    l.values[10] = n;
    l.grid = true;
    l.steps = int(std::min<int64_t>(n, kMaxSteps));
    for (int lane = Note; lane <= Beat; ++lane)
        for (int s = 0; s < l.steps; ++s) {
            // Lanes are located with the block's own count n, not the capped l.steps; with n above
            // 48 the capped count would read the wrong lane.
            const int b = block.byteAt(LaneStart(n, lane) + s);
            l.lanes[size_t(lane)][size_t(s)] = lane <= Velocity ? signedByte(b) : b;
        }
    return l;
}

bool Store(MemoryBlock& block, int number, int64_t value) {
    if (block.size() < kSettingsSize)
        return false;
    if (number == 17 || number == 18) {
        const int64_t t = block.uint16BE(kTempoOffset);
        // The half not being edited is kept: setting 90 on 12050 stores 9050.
        const int64_t bpm = number == 17 ? value : t / 100;
        const int64_t fraction = number == 18 ? value : t % 100;
        block.setUInt16BE(kTempoOffset, int(std::clamp<int64_t>(bpm * 100 + fraction, 0, 0xFFFF)));
        return true;
    }
    if (number == 9) {
        // The count must be read before the mode byte changes, since leaving mode 1 makes it 0.
        // The steps are then dropped, though the count byte at 51 stays.
        const int64_t before = StepsOf(block);
        block.setByte(kModeOffset, value < 0 ? 255 : int(value));
        const int64_t after = StepsOf(block);
        if (block.size() != SizeWithSteps(after) || before != after)
            reshape(block, before, after);
        return true;
    }
    if (number == 10) {
        if (block.size() <= kStepsOffset)
            return false;
        const int64_t before = StepsOf(block);
        // Outside mode 1 both counts are 0, so only the byte changes unless the size is not 74. In
        // mode 1, going from 16 to 8 steps shrinks the block from 138 to 106 bytes.
        block.setByte(kStepsOffset, int(std::clamp<int64_t>(value, 0, kMaxSteps)));
        const int64_t after = StepsOf(block);
        if (before != after || block.size() != SizeWithSteps(after))
            reshape(block, before, after);
        return true;
    }
    for (const Place& p : kPlaces)
        if (p.number == number) {
            // Negative values are kept as two's complement, so -1 becomes 255.
            block.setByte(p.offset, int(value & 0xFF));
            return true;
        }
    return false;
}

bool StoreStep(MemoryBlock& block, int lane, int step, int64_t value) {
    const int64_t n = StepsOf(block);
    if (lane < Note || lane > Beat || step < 0 || step >= n || block.size() < SizeWithSteps(n))
        return false;
    block.setByte(LaneStart(n, lane) + step, int(value & 0xFF));
    return true;
}

} // namespace ArpBlock
