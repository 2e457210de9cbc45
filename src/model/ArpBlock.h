#pragma once

#include "platform/MemoryBlock.h"

#include <array>
#include <cstdint>
#include <optional>

// The arpeggiator block: a program's arpeggiator part (without its four-byte
// header), a stored arpeggiator preset after its name, and a multi zone's
// arpeggiator section share one layout. Parameters are numbered 1..23 as the
// arpeggiator editor numbers them. Mode (41) and the step count (51) shape
// the block: 74 bytes, or 74 + 4n in step-sequencer mode.
namespace ArpBlock {

constexpr int kSettingsSize = 46; // what a block needs for its settings
constexpr int kFixedSize = 74;
constexpr int kMaxSteps = 48;
constexpr int kModeOffset = 41;
constexpr int kStepsOffset = 51;
constexpr int kTempoOffset = 16; // big-endian, hundredths of a beat per minute

enum Lane { Note = 0, Velocity = 1, Duration = 2, Beat = 3 };
// The lanes' codes in step edit messages (a4).
constexpr int kLaneCode[4] = {34, 35, 36, 37};

// The single-byte places of the settings, in the order a load reads them.
struct Place {
    int number;
    int offset;
    bool isSigned;
};
inline constexpr Place kPlaces[] = {
    {16, 6, false},  {7, 7, false},   {11, 8, false},  {21, 11, false}, {1, 13, false}, {9, 41, true},
    {8, 23, false},  {3, 37, false},  {14, 26, false}, {2, 15, false},  {20, 19, false}, {15, 45, false},
    {19, 18, false}, {13, 22, false}, {12, 21, true},  {4, 39, false},  {6, 4, false},   {5, 5, false},
};

// The first byte of a lane for a block of n steps.
constexpr int64_t LaneStart(int64_t n, int lane) {
    constexpr int64_t gap[4] = {52, 58, 64, 74};
    return gap[lane] + lane * n;
}
// The length of a block with n steps in step-sequencer mode.
constexpr int64_t SizeWithSteps(int64_t n) {
    return kFixedSize + 4 * n;
}

// Mode as the block holds it: 128..255 read as -1 (255 is Off).
int64_t ModeOf(const MemoryBlock& block);
// The step count the block's mode gives it (0 outside step-sequencer mode).
int64_t StepsOf(const MemoryBlock& block);

// What a load shows: every setting, and the steps in step-sequencer mode.
struct Loaded {
    std::array<int64_t, 24> values{}; // by parameter number; 10, 22 and 23 as below
    bool grid = false;                // step-sequencer mode: the grid shows `steps` steps
    int steps = 0;                    // at most kMaxSteps are shown
    std::array<std::array<int64_t, kMaxSteps>, 4> lanes{};
};
// Reads a block as the window shows it. None when the block is too short for
// its settings (under 46 bytes) or, in step-sequencer mode, for its steps
// (under 74 + 4n): such a block is refused whole. Sync Type reads 0.
std::optional<Loaded> Load(const MemoryBlock& block);

// Stores parameter number's value into the block; false when the block does
// not hold it (too short, or a number without a place: 22, 23). Mode and the
// step count reshape the block, keeping the steps both sizes hold.
bool Store(MemoryBlock& block, int number, int64_t value);
// Stores one step's lane value; false outside the block's steps.
bool StoreStep(MemoryBlock& block, int lane, int step, int64_t value);

} // namespace ArpBlock
