#include "model/MultiZoneWalk.h"

#include "ui/widgets/Global_Module.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace MultiZoneWalk {

namespace {

constexpr int64_t kCommonLength = 35;
constexpr int64_t kListHeader = 8;
constexpr int kPadCount = 8;
constexpr int64_t kFxLength = 4;
constexpr int64_t kRiffLength = 44;
constexpr int64_t kProgramLength = 8;
constexpr int64_t kTrailerLength = 3;

// Extra bytes of a drum pad by its type, after the 6 that every pad has.
constexpr std::array<int64_t, 5> kPadExtra{4, 6, 15, 33, 3};

// Global_Module::get_ValInt32, reading the four bytes in place when they lie
// in the image: a walk reads ten a zone.
int64_t valInt32(const MemoryBlock& image, int64_t at) {
    if (at < 0 || at + 4 > image.size())
        return Global_Module::get_ValInt32(image, at); // refused as it refuses
    const uint8_t* b = image.data() + at;
    return b[0] != 0 || b[1] != 0 ? -1 : int64_t(b[2]) << 8 | b[3];
}

int64_t padStep(const MemoryBlock& image, int64_t p) {
    const int64_t type = valInt32(image, p + 3);
    const int64_t extra = (type >= 0 && type < int64_t(kPadExtra.size())) ? kPadExtra[size_t(type)] : 0;
    return p + 6 + extra;
}

// Returns the position after the arpeggiator section at a; patternLength is
// set in the step-pattern form only.
int64_t arpStep(const MemoryBlock& image, int64_t a, int64_t& patternLength) {
    if (image.byteAt(a + 42) == 1) {
        int64_t q = a + 52;
        for (int pattern = 0; pattern < 5; ++pattern)
            q = PatternStep(image, pattern, q);
        patternLength = q - (a + 1);
        return q - 8;
    }
    int64_t q = a + 46;
    for (int block = 0; block < 4; ++block) {
        const int flag = int8_t(image.byteAt(q + 3));
        if (flag >= 1) {
            const int n = Global_Module::get_ValInt16(image, q + 5);
            q += 6 + (n > 0 ? n : 0);
        } else {
            q += 6;
        }
    }
    return q;
}

// Steps over count items; every step reads a checked byte of the image, and
// the walk gives up as soon as the position leaves the image.
template <typename Step> bool stepItems(const MemoryBlock& image, int64_t& pos, int64_t count, Step step) {
    for (int64_t i = 0; i < count; ++i) {
        pos = step(pos);
        if (pos > image.size())
            return false;
    }
    return true;
}

enum class ListEnd { Done, PastImage, ModeOutside };

// Steps over count controller or switch items from pos as ControlItemStep
// and SwitchItemStep step, and puts each item in items when given: the Mode
// byte at P + modeAt decides the step, P + modeAt when it is shortFrom or
// more (the item has only its Mode), else P + longStep. The image's bytes are
// read once for the list, every Mode byte inside it (the one out-of-range
// read the checked step would refuse is ModeOutside), so that a walk of a
// bank's multis steps quickly.
ListEnd stepList(const MemoryBlock& image, int64_t& pos, int64_t count, int64_t modeAt, uint8_t shortFrom,
                 int64_t longStep, std::vector<ItemSpan>* items) {
    const uint8_t* bytes = image.data();
    const int64_t size = image.size();
    int64_t p = pos;
    // Room for every item the list can put there, taken once: each item's
    // Mode byte lies inside the image, and each item steps at least the
    // shorter of the two steps.
    ItemSpan* out = nullptr;
    if (items && count > 0) {
        const int64_t step = std::min(modeAt, longStep);
        const int64_t room = step > 0 ? std::min(count, std::max<int64_t>(size - p, 0) / step + 1) : count;
        const size_t before = items->size();
        items->resize(before + size_t(room));
        out = items->data() + before;
    }
    ListEnd end = ListEnd::Done;
    // One loop for the walk that keeps the items and one for the walk that
    // does not: no item asks again whether to keep it.
    const auto step = [&](auto keep) {
        for (int64_t i = 0; i < count; ++i) {
            const int64_t mode = p + modeAt;
            if (mode < 0 || mode >= size) {
                end = ListEnd::ModeOutside;
                break;
            }
            const int64_t next = bytes[mode] >= shortFrom ? mode : p + longStep;
            if (next > size) {
                p = next;
                end = ListEnd::PastImage;
                break;
            }
            keep(next);
            p = next;
        }
    };
    // An item at P holds bytes P + 1 to its next item's P. No item lies at
    // 0, the position of none: the list's count was read before its first.
    if (out)
        step([&](int64_t next) { *out++ = {int32_t(p), int32_t(std::min(next + 1, size) - p)}; });
    else
        step([](int64_t) {});
    if (out)
        items->resize(size_t(out - items->data()));
    pos = p;
    return end;
}

} // namespace

int64_t PatternStep(const MemoryBlock& image, int pattern, int64_t q) {
    const int64_t length = image.byteAt(q);
    switch (pattern) {
    case 0:
    case 1:
        return q + 6 + length;
    case 3:
        return q + 6;
    default:
        return q + 4 + length;
    }
}

std::optional<Zone> WalkZone(const MemoryBlock& image, int64_t offset, int64_t switchItemLength,
                             QString* error, std::vector<ItemSpan>* items) {
    auto fail = [&](const QString& why) -> std::optional<Zone> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    Zone z;
    z.offset = offset;
    try {
        int64_t pos = offset + kCommonLength;

        const auto listFailure = [](ListEnd end, const char* pastImage) {
            return end == ListEnd::ModeOutside ? QStringLiteral("a count or length leads past the image")
                                               : QString::fromLatin1(pastImage);
        };
        z.controls = pos;
        z.controlCount = valInt32(image, pos + 5);
        pos += kListHeader;
        z.firstControlItem = items ? uint32_t(items->size()) : 0;
        if (const ListEnd end = stepList(image, pos, z.controlCount, 3, 0xFF, 53, items);
            end != ListEnd::Done)
            return fail(listFailure(end, "controller list runs past the image"));

        z.switches = pos;
        z.switchCount = valInt32(image, pos + 5);
        pos += kListHeader;
        z.firstSwitchItem = items ? uint32_t(items->size()) : 0;
        if (const ListEnd end = stepList(image, pos, z.switchCount, 4, 0x80, switchItemLength, items);
            end != ListEnd::Done)
            return fail(listFailure(end, "switch list runs past the image"));

        z.drumPads = pos;
        if (!stepItems(image, pos, kPadCount, [&](int64_t p) { return padStep(image, p); }))
            return fail(QStringLiteral("drum pads run past the image"));

        z.fx = pos;
        pos += kFxLength;

        z.arp = pos;
        pos = arpStep(image, pos, z.arpPatternLength);

        z.riff = pos;
        pos += kRiffLength;

        z.program = pos;
        pos += kProgramLength;

        z.entryExit = pos;
        image.byteAt(pos + 3); // the list's first bytes must exist, even for an empty list
        z.entryExitCount = Global_Module::get_ValInt16(image, pos);
        if (z.entryExitCount < 0)
            return fail(QStringLiteral("negative entry/exit count %1").arg(z.entryExitCount));
        pos += 1 + 4 * z.entryExitCount;

        z.trailer = pos;
        pos += kTrailerLength;
        if (pos > image.size())
            return fail(
                QStringLiteral("zone ends at %1, past the image of %2 bytes").arg(pos).arg(image.size()));
        z.length = pos - offset;
    } catch (const std::out_of_range&) {
        return fail(QStringLiteral("a count or length leads past the image"));
    }
    return z;
}

Result Walk(const MemoryBlock& image, const Layout& layout, int64_t zoneCount, std::vector<ItemSpan>* items) {
    Result r;
    r.zoneCount = zoneCount;
    if (image.size() < kMinImage) {
        r.error = QStringLiteral("image of %1 bytes is too short for a multi").arg(image.size());
        return r;
    }
    if (zoneCount < 0 || zoneCount > kMaxZones) {
        r.error = QStringLiteral("zone count %1 is more than a multi holds").arg(zoneCount);
        return r;
    }
    int64_t pos = layout.firstZoneOffset;
    r.zones.reserve(size_t(zoneCount));
    for (int64_t i = 0; i < zoneCount; ++i) {
        QString why;
        const size_t itemsBefore = items ? items->size() : 0;
        const auto zone = WalkZone(image, pos, layout.switchItemLength, &why, items);
        if (!zone) {
            if (items) // only the walked zones' items
                items->resize(itemsBefore);
            r.error = QStringLiteral("zone %1: %2").arg(i + 1).arg(why);
            return r;
        }
        r.zones.push_back(*zone);
        pos = zone->end();
    }
    r.ok = true;
    return r;
}

QByteArray ImageName(const MemoryBlock& image) {
    if (image.size() < 20)
        return QByteArray();
    const QByteArray field = image.mid(0, 20).toByteArray();
    const auto zero = field.indexOf('\0');
    return zero <= 0 ? field : field.left(zero);
}

std::array<int64_t, 5> ZoneSummary(const MemoryBlock& image, const Zone& z) {
    return {image.byteAt(z.program + 1), image.byteAt(z.program + 2), image.byteAt(z.offset + 18),
            image.byteAt(z.offset + 19), image.byteAt(z.offset + 3)};
}

} // namespace MultiZoneWalk
