#pragma once

#include <cstdint>
#include <span>

// Where every field of the edit multi lives: one row per field with the
// parameter number its page group addresses it by (controller and switch
// fields by their item code), the section it lies in, its offset there and
// how it is read. MultiClass reads and writes every row through one generic
// pair; its named accessors forward to the rows.
namespace MultiFields {

enum class Section : uint8_t {
    Base,         // absolute position in the image
    Fx,           // from the effect block's start
    FxEntry,      // from the effect block's start, entry n (one per MIDI channel) 2n bytes on
    Zone,         // from the zone's first byte, inside the zone
    ProgramGroup, // from the program group + 1, inside the program group
    EntryList,    // from the program group + 1, inside the entry/exit list that follows it
    Riff,         // from the riff section, inside it
    Arp,          // from the arpeggiator section + 1, inside it
    ControlItem,  // from a controller item's position, inside the item
    SwitchItem,   // from a switch item's position, inside the item
};

// Big-endian, two's complement; a write keeps the value's low bits.
enum class Kind : uint8_t { U8, S8, S16, S32 };

// Fields never written here. A controller's or switch's Mode decides its
// item's size: the new Mode is sent and the zone asked for again. The
// arpeggiator's mode and step count shape the zone the same way. So no field
// that is written holds a byte the zone walk reads.
enum class Store : uint8_t { Yes, Never };

// The number spaces of the multi pages.
enum class Group : uint8_t { Base, Fx, ZoneCommon, Control, Switch, Riff, Arp };

struct Field {
    int number; // in the group of its section; kNoNumber where no page addresses it
    Section section;
    int offset;
    Kind kind;
    Store store = Store::Yes;
};

constexpr int kNoNumber = -1;
// FxEntry rows answer numbers number .. number + kFxEntries - 1.
constexpr int kFxEntries = 16;

// Fields the pages do not address by number.
inline constexpr Field kArpGlobal{kNoNumber, Section::Base, 33, Kind::U8};
inline constexpr Field kZoneProgram{kNoNumber, Section::ProgramGroup, 0, Kind::S16};
inline constexpr Field kArpTempo{kNoNumber, Section::Arp, 16, Kind::S16};
inline constexpr Field kArpSyncType{kNoNumber, Section::Arp, 28, Kind::S8};
inline constexpr Field kArpStepCount{kNoNumber, Section::Arp, 51, Kind::S8, Store::Never};

constexpr Group GroupOf(Section s) {
    switch (s) {
    case Section::Base:
        return Group::Base;
    case Section::Fx:
    case Section::FxEntry:
        return Group::Fx;
    case Section::Zone:
    case Section::ProgramGroup:
    case Section::EntryList:
        return Group::ZoneCommon;
    case Section::Riff:
        return Group::Riff;
    case Section::Arp:
        return Group::Arp;
    case Section::ControlItem:
        return Group::Control;
    case Section::SwitchItem:
        return Group::Switch;
    }
    return Group::Base;
}

constexpr int Width(Kind k) {
    return k == Kind::S32 ? 4 : k == Kind::S16 ? 2 : 1;
}

// The value of a field whose Width(k) bytes start at b. Always inline: walks
// decode every field of every zone.
[[gnu::always_inline]] constexpr int64_t Decode(const uint8_t* b, Kind k) {
    switch (k) {
    case Kind::U8:
        return b[0];
    case Kind::S8:
        return int8_t(b[0]);
    case Kind::S16:
        return int16_t(uint16_t((b[0] << 8) | b[1]));
    case Kind::S32:
        return int32_t((uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]));
    }
    return 0;
}

// Every row, in the order of the field families.
std::span<const Field> All();

namespace detail {
// Row index by number, per group, built at compile time.
struct GroupIndex {
    int lo;
    int hi;
    const int16_t* rows; // -1: no row
};
extern const GroupIndex kGroupIndex[7];
extern const Field* const kRows;
} // namespace detail

// The row that answers number in group g, or null. Inline: every multi read goes through it.
inline const Field* Find(Group g, int number) {
    const detail::GroupIndex& index = detail::kGroupIndex[int(g)];
    if (number < index.lo || number > index.hi)
        return nullptr;
    const int16_t row = index.rows[number - index.lo];
    return row < 0 ? nullptr : detail::kRows + row;
}

} // namespace MultiFields
