#pragma once

#include "platform/MemoryBlock.h"

#include <QByteArray>
#include <QString>

#include <array>

#include <cstdint>
#include <optional>
#include <vector>

// The one zone walk of the multi images, shared by the edit multi and the
// stored multi. Nothing in a multi image says where a zone or a section
// starts: it is found by stepping over counts and type bytes. Every step is
// checked against the image, so a damaged count can never send a reader or a
// writer outside the zone it addresses.
namespace MultiZoneWalk {

// Where the zone count and the first zone lie, and how long a used switch
// item is; the edit multi always has the new layout.
struct Layout {
    int64_t zoneCountOffset;
    int64_t firstZoneOffset;
    int64_t switchItemLength;
};
inline constexpr Layout NewLayout{67, 462, 157};
inline constexpr Layout OldLayout{49, 369, 153};

// Multis hold at most 16 zones.
inline constexpr int kMaxZones = 16;
// Images shorter than this are never walked.
inline constexpr int64_t kMinImage = 100;

// Section positions of one zone (absolute offsets in the image).
struct Zone {
    int64_t offset = 0;       // Z, first byte of the zone
    int64_t length = 0;       // trailer included
    int64_t controls = 0;     // C, controller section (8-byte header)
    int64_t controlCount = 0; // as read: -1 when the count's high bytes are not 0
    int64_t switches = 0;     // S, switch section (8-byte header)
    int64_t switchCount = 0;
    int64_t drumPads = 0;          // D
    int64_t fx = 0;                // F
    int64_t arp = 0;               // A
    int64_t arpPatternLength = -1; // step-pattern form only: last pattern end - (A + 1)
    int64_t riff = 0;              // R
    int64_t program = 0;           // G
    int64_t entryExit = 0;         // E
    int64_t entryExitCount = 0;
    int64_t trailer = 0; // T
    // Where the zone's controller and switch items begin in Walk's item list
    // (when one is asked for); a list holds max(count, 0) items.
    uint32_t firstControlItem = 0, firstSwitchItem = 0;
    int64_t end() const { return offset + length; }
};

// A walked item: its position P (the byte before its first byte) and the
// bytes from P up to the item's last byte or the image's end, whichever comes
// first (the item's step follows from its Mode byte). Positions lie well
// inside 32 bits for the images asked (a zone's counts bound them). Eight
// bytes: a read finds one by a scaled index.
struct ItemSpan {
    // Made unset: the walk takes room for a list's items before it steps
    // over them and sets every span it keeps, so the room is not zeroed first.
    ItemSpan() {} // not "= default": that would zero the room
    ItemSpan(int32_t p, int32_t r) : pos(p), readable(r) {}
    int32_t pos;
    int32_t readable;
};

struct Result {
    int64_t zoneCount = 0;   // the count the image claims
    std::vector<Zone> zones; // the zones that walked inside the image, in order
    bool ok = false;         // every claimed zone walked
    QString error;           // why not, for the log
};

// Walks the zones of image that begin at layout.firstZoneOffset. Stops at
// the first zone that does not fit; a count above 16 walks nothing. With
// items, the items of the walked zones are put there as the walk steps over
// them; the caller keeps such images below 2 GB.
Result Walk(const MemoryBlock& image, const Layout& layout, int64_t zoneCount,
            std::vector<ItemSpan>* items = nullptr);

// Walks one zone starting at offset; empty with error set when it does not
// fit. With items, its items are appended there (and left there on failure).
std::optional<Zone> WalkZone(const MemoryBlock& image, int64_t offset, int64_t switchItemLength,
                             QString* error = nullptr, std::vector<ItemSpan>* items = nullptr);

// Item steps from an item position P (the byte before the item's first byte).
// Inline: a walk steps over every item twice, to find the zone's end and its items.
inline int64_t ControlItemStep(const MemoryBlock& image, int64_t p) {
    return image.byteAt(p + 3) == 0xFF ? p + 3 : p + 53;
}
inline int64_t SwitchItemStep(const MemoryBlock& image, int64_t p, int64_t switchItemLength) {
    // A Mode byte with bit 7 set is a short (unused) item; the accessors read it as negative.
    return image.byteAt(p + 4) >= 0x80 ? p + 4 : p + switchItemLength;
}

// The name field (bytes 0 to 19): up to its first zero byte; all 20 bytes
// when the first is zero or none is; empty for an image of fewer than 20 bytes.
QByteArray ImageName(const MemoryBlock& image);
// Program high and low byte, key low, key high and channel of a walked zone.
std::array<int64_t, 5> ZoneSummary(const MemoryBlock& image, const Zone& zone);

// Arpeggiator step patterns of the step-sequencer form, from the first pattern position.
int64_t PatternStep(const MemoryBlock& image, int pattern, int64_t q);

} // namespace MultiZoneWalk
