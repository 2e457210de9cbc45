#include "model/MultiClassFields.h"

#include <array>
#include <climits>

namespace MultiFields {
namespace {

using S = Section;
using K = Kind;

constexpr Field kFields[] = {
    // Base block: ribbons, arpeggiator globals, mutes, channels, pads.
    {1003, S::Base, 26, K::U8}, // ribbon section 1 configuration
    {1004, S::Base, 27, K::U8}, // ribbon section 1 spring
    {1005, S::Base, 28, K::U8}, // ribbon section 1 center
    {1007, S::Base, 30, K::U8}, // ribbon section 2 configuration
    {1008, S::Base, 31, K::U8}, // ribbon section 2 spring
    {1009, S::Base, 32, K::U8}, // ribbon section 2 center
    kArpGlobal,
    {1011, S::Base, 34, K::U8}, // ribbon section 3 configuration
    {1012, S::Base, 35, K::U8}, // ribbon section 3 spring
    {1013, S::Base, 36, K::U8}, // ribbon section 3 center
    {1015, S::Base, 38, K::U8}, // ribbon configuration
    {1016, S::Base, 39, K::U8}, // mutes
    {1022, S::Base, 46, K::U8}, // AUX effect channel
    {1024, S::Base, 48, K::U8}, // organ (RQ8) channel
    {1029, S::Base, 54, K::U8}, // pads control

    // Effect block: per-channel AUX levels and routes, the two overrides.
    {3300, S::FxEntry, 34, K::S16}, // AUX 1 level
    {3400, S::FxEntry, 66, K::S16}, // AUX 2 level
    {3100, S::FxEntry, 131, K::U8}, // AUX 1 route
    {3200, S::FxEntry, 163, K::U8}, // AUX 2 route
    {3162, S::Fx, 226, K::S16},     // override 1 effect chain
    {3164, S::Fx, 228, K::S16},     // override 2 effect chain
    {3167, S::Fx, 233, K::U8},      // override 1 on
    {3169, S::Fx, 235, K::U8},      // override 2 on
    {3171, S::Fx, 239, K::U8},      // override 1 output
    {3173, S::Fx, 241, K::U8},      // override 2 output
    {3174, S::Fx, 244, K::U8},      // override 1 modulation
    {3175, S::Fx, 245, K::U8},      // override 2 modulation

    // Zone common fields.
    {2, S::Zone, 2, K::S8},    // status
    {3, S::Zone, 3, K::U8},    // MIDI channel
    {4, S::Zone, 5, K::S8},    // destination
    {5, S::Zone, 6, K::S8},    // bend range up
    {11, S::Zone, 11, K::S16}, // MIDI bank
    {12, S::Zone, 13, K::U8},  // MIDI program
    {13, S::Zone, 14, K::S8},  // entry program change
    {14, S::Zone, 15, K::S8},  // bank mode
    {17, S::Zone, 18, K::U8},  // key zone low
    {18, S::Zone, 19, K::U8},  // key zone high
    {19, S::Zone, 20, K::S8},  // note map
    {21, S::Zone, 21, K::S16}, // transpose
    {22, S::Zone, 23, K::S8},  // arpeggiator off/on
    {31, S::Zone, 27, K::S16}, // velocity scale
    {33, S::Zone, 29, K::S16}, // velocity offset
    {34, S::Zone, 31, K::U8},  // velocity low
    {35, S::Zone, 32, K::U8},  // velocity high
    {36, S::Zone, 33, K::U8},  // velocity curve
    {37, S::Zone, 34, K::U8},  // mode
    {38, S::Zone, 35, K::U8},  // mode, fixed setting
    // Program group; volume and pan lie in the entry/exit list after it.
    kZoneProgram,
    {95, S::ProgramGroup, 2, K::S8}, // bend range down
    {26, S::EntryList, 11, K::S8},   // volume
    {28, S::EntryList, 15, K::S8},   // pan

    // Controller items, by code (number = 10 x item + code).
    {7, S::ControlItem, 3, K::S8, Store::Never}, // Mode
    {0, S::ControlItem, 4, K::S16},              // Destination
    {2, S::ControlItem, 14, K::S16},             // Scale
    {3, S::ControlItem, 16, K::S16},             // Offset
    {6, S::ControlItem, 18, K::S8},              // Curve
    {4, S::ControlItem, 21, K::S8},              // EntryPos
    {5, S::ControlItem, 23, K::S8},              // ExitValue

    // Switch items (switches, pads, key controls), by code (number = 100 x item + code).
    {6, S::SwitchItem, 3, K::S8},               // Type
    {7, S::SwitchItem, 4, K::S8, Store::Never}, // Mode
    {0, S::SwitchItem, 5, K::S16},              // Destination
    {2, S::SwitchItem, 25, K::S16},             // ONValue
    {3, S::SwitchItem, 27, K::S16},             // OFFValue
    {4, S::SwitchItem, 33, K::S8},              // EntryState
    {5, S::SwitchItem, 35, K::S8},              // ExitState
    {18, S::SwitchItem, 45, K::S8},             // Velocity
    {10, S::SwitchItem, 46, K::S8},             // Key 0
    {11, S::SwitchItem, 47, K::S8},             // Key 1
    {12, S::SwitchItem, 48, K::S8},             // Key 2
    {13, S::SwitchItem, 49, K::S8},             // Key 3
    {14, S::SwitchItem, 50, K::S8},             // Key 4
    {15, S::SwitchItem, 51, K::S8},             // Key 5
    {16, S::SwitchItem, 52, K::S8},             // Key 6
    {17, S::SwitchItem, 53, K::S8},             // Key 7
    {19, S::SwitchItem, 54, K::S8},             // Trigger
    {8, S::SwitchItem, 54, K::S8},              // DoKey, the same byte as Trigger
    {9, S::SwitchItem, 55, K::S8},              // Do

    // Riff section.
    {257, S::Riff, 2, K::S8},   // Active
    {260, S::Riff, 3, K::S32},  // Song
    {262, S::Riff, 7, K::S8},   // Loop
    {263, S::Riff, 8, K::S8},   // RecChannel
    {264, S::Riff, 9, K::S8},   // Transpose
    {265, S::Riff, 10, K::S8},  // RootNote
    {266, S::Riff, 11, K::S8},  // TriggerLow
    {267, S::Riff, 12, K::S8},  // TriggerHigh
    {268, S::Riff, 13, K::S8},  // ReleaseLow
    {269, S::Riff, 14, K::S8},  // ReleaseHigh
    {270, S::Riff, 15, K::S8},  // CondRel
    {271, S::Riff, 16, K::S8},  // Local
    {272, S::Riff, 17, K::S8},  // SyncZone
    {273, S::Riff, 18, K::S8},  // SyncType
    {276, S::Riff, 19, K::S16}, // Tempo
    {278, S::Riff, 23, K::S8},  // SrcTrack
    {281, S::Riff, 27, K::S32}, // Start_1
    {285, S::Riff, 31, K::S32}, // Stop_1
    {291, S::Riff, 36, K::S16}, // TickOffset

    // Arpeggiator section: its mode and step count shape the zone, the rest is written.
    {6, S::Arp, 4, K::S8}, // KeyRangeL
    {5, S::Arp, 5, K::S8}, // KeyRangeH
    {16, S::Arp, 6, K::S8}, // State
    {7, S::Arp, 7, K::S8}, // Latch
    {11, S::Arp, 8, K::S8}, // PlayOrder
    {21, S::Arp, 11, K::S8}, // VelocityPattern
    {1, S::Arp, 13, K::S8}, // Beats
    {2, S::Arp, 15, K::S8}, // Duration
    kArpTempo,
    {19, S::Arp, 18, K::S8}, // Velocity
    {20, S::Arp, 19, K::S8}, // VelocityFixed
    {12, S::Arp, 21, K::S8}, // ShiftAmt
    {13, S::Arp, 22, K::S8}, // ShiftLimit
    {8, S::Arp, 23, K::S8}, // LimitOption
    {14, S::Arp, 26, K::S8}, // ShiftMode
    kArpSyncType,
    {3, S::Arp, 37, K::S8}, // DurationMode
    {4, S::Arp, 39, K::S8}, // DurationPattern
    {9, S::Arp, 41, K::S8, Store::Never},  // Mode
    {15, S::Arp, 45, K::S8}, // ShiftPattern
    kArpStepCount,
};

constexpr int lastNumber(const Field& f) {
    return f.section == Section::FxEntry ? f.number + kFxEntries - 1 : f.number;
}

struct Range {
    int lo = INT_MAX;
    int hi = -1;
};

constexpr Range rangeOf(Group g) {
    Range r;
    for (const Field& f : kFields) {
        if (f.number < 0 || GroupOf(f.section) != g)
            continue;
        r.lo = f.number < r.lo ? f.number : r.lo;
        r.hi = lastNumber(f) > r.hi ? lastNumber(f) : r.hi;
    }
    return r;
}

// No number of a group may lead to two rows.
constexpr bool numbersAreUnique() {
    for (size_t i = 0; i < std::size(kFields); ++i)
        for (size_t j = i + 1; j < std::size(kFields); ++j) {
            const Field &a = kFields[i], &b = kFields[j];
            if (a.number < 0 || b.number < 0 || GroupOf(a.section) != GroupOf(b.section))
                continue;
            if (a.number <= lastNumber(b) && b.number <= lastNumber(a))
                return false;
        }
    return true;
}
static_assert(numbersAreUnique(), "a multi parameter number leads to two fields");

template <Group G> struct Index {
    static constexpr Range range = rangeOf(G);
    static constexpr auto rows = [] {
        std::array<int16_t, size_t(range.hi - range.lo + 1)> a{};
        for (auto& r : a)
            r = -1;
        for (size_t i = 0; i < std::size(kFields); ++i) {
            const Field& f = kFields[i];
            if (f.number < 0 || GroupOf(f.section) != G)
                continue;
            for (int n = f.number; n <= lastNumber(f); ++n)
                a[size_t(n - range.lo)] = int16_t(i);
        }
        return a;
    }();
    static constexpr detail::GroupIndex index() { return {range.lo, range.hi, rows.data()}; }
};

} // namespace

namespace detail {
// In the order of Group.
static_assert(int(Group::Base) == 0 && int(Group::Arp) == 6);
const GroupIndex kGroupIndex[7] = {
    Index<Group::Base>::index(),    Index<Group::Fx>::index(),     Index<Group::ZoneCommon>::index(),
    Index<Group::Control>::index(), Index<Group::Switch>::index(), Index<Group::Riff>::index(),
    Index<Group::Arp>::index(),
};
const Field* const kRows = kFields;
} // namespace detail

std::span<const Field> All() {
    return kFields;
}

} // namespace MultiFields
