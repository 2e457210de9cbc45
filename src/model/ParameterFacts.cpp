/*
 * Expands two short lists of exceptional parameters into full tables at compile time, so that a
 * lookup is a range check and an array read. Layer and Common return their descriptor by value and
 * answer a number outside their table with a plain row instead of failing. LayerPedalRoute builds
 * on Layer, while the range and maximum helpers are pure arithmetic on what the caller passes in.
 */
#include "model/ParameterFacts.h"

#include <algorithm>
#include <array>

namespace ParameterFacts {

namespace {

using D = Descriptor;

// The parameters with a fact of their own; every other one is plain.
constexpr D kLayerRows[] = {
    {.number = 7, .dependents = {2, kCoarsePitch}, .follow = Follow::ShiftedRange},
    {.number = 11, .addressRow = 10},
    {.number = 12, .addressRow = 6, .aloneOnStandard = true},
    {.number = 13, .addressRow = 6},
    {.number = 18, .addressRow = 6, .aloneOnStandard = true},
    {.number = 21, .addressRow = 6, .aloneOnStandard = true},
    {.number = 22, .storage = Storage::Pedal},
    {.number = 23, .storage = Storage::Pedal},
    {.number = 24, .storage = Storage::Pedal},
    {.number = 25, .storage = Storage::Pedal},
    {.number = 26, .storage = Storage::Pedal},
    {.number = 27, .storage = Storage::Pedal},
    {.number = 76, .dependents = {302, -1}, .follow = Follow::Mirror},
    {.number = 85, .addressRow = 6},
    {.number = 136, .sign = Sign::Byte},
    {.number = 137, .sign = Sign::Byte},
    {.number = 138, .sign = Sign::Byte},
    {.number = 139, .sign = Sign::Byte},
    {.number = 168, .sign = Sign::Byte},
    {.number = 170, .sign = Sign::Byte},
    {.number = 173, .sign = Sign::Byte},
    {.number = 190, .sign = Sign::Byte},
    {.number = 192, .sign = Sign::Byte},
    {.number = 195, .sign = Sign::Byte},
    {.number = 234, .sign = Sign::Byte},
    {.number = 236, .sign = Sign::Byte},
    {.number = 239, .sign = Sign::Byte},
    {.number = 256, .sign = Sign::Byte},
    {.number = 258, .sign = Sign::Byte},
    {.number = 261, .sign = Sign::Byte},
    {.number = 290, .dependents = {278, -1}, .follow = Follow::SendUnit, .addressRow = 275},
    {.number = 291, .dependents = {279, -1}, .follow = Follow::SendUnit, .addressRow = 275},
    {.number = 292, .addressRow = 278},
    {.number = 293, .addressRow = 279},
};
// One more than the highest number, 1000, because a parameter's number is also its index.
constexpr int kLayerNumbers = 1001;
// Both ends are inclusive: 400 and 799 are block rows, 800 is a plain field again.
constexpr int kBlockFirst = 400;
constexpr int kBlockLast = 799;

// Address rows such as 1102 lie beyond the last index of this table, 500. They are values for the
// descriptor's row(), not indexes into kCommon.
constexpr D kCommonRows[] = {
    {.number = 53, .sign = Sign::Negated},
    {.number = 100, .addressRow = 36},
    {.number = 102, .addressRow = 1102},
    {.number = 103, .addressRow = 1103},
    {.number = 104, .addressRow = 1104},
    {.number = 105, .addressRow = 1105},
    {.number = 176, .dependents = {86, -1}, .follow = Follow::SendUnit, .addressRow = 83},
    {.number = 177, .dependents = {87, -1}, .follow = Follow::SendUnit, .addressRow = 83},
    {.number = 186, .addressRow = 86},
    {.number = 187, .addressRow = 87},
    {.number = 199, .addressRow = 1199},
};
constexpr int kCommonNumbers = 501;

// The default bounds, N and -1, describe an empty block, so a table built without them has no
// block rows.
template <int N, size_t R>
constexpr std::array<D, N> index(const D (&rows)[R], int blockFirst = N, int blockLast = -1) {
    std::array<D, N> all{};
    for (int n = 0; n < N; ++n) {
        // Unlisted parameters need their number too, since row() returns it when addressRow is -1.
        all[size_t(n)].number = n;
        if (n >= blockFirst && n <= blockLast)
            all[size_t(n)].storage = Storage::Block;
    }
    // This runs last and replaces the whole descriptor, storage included: a row added for a number
    // in 400..799 must name Storage::Block itself.
    for (const D& r : rows)
        all[size_t(r.number)] = r;
    return all;
}

constexpr auto kLayer = index<kLayerNumbers>(kLayerRows, kBlockFirst, kBlockLast);
constexpr auto kCommon = index<kCommonNumbers>(kCommonRows);

Descriptor plain(int number) {
    Descriptor d;
    d.number = number;
    return d;
}

} // namespace

Descriptor Layer(int number) {
    if (number < 0 || number >= kLayerNumbers)
        return plain(number);
    return kLayer[size_t(number)];
}

Descriptor Common(int number) {
    if (number < 0 || number >= kCommonNumbers)
        return plain(number);
    return kCommon[size_t(number)];
}

// Number 22 gives true on both program types; number 12 gives true on a standard program and false
// on an organ program.
bool LayerPedalRoute(int number, bool organ) {
    const Descriptor d = Layer(number);
    return d.storage == Storage::Pedal || (!organ && d.aloneOnStandard);
}

// A shift of 12 gives -140..115, so that value plus shift stays within -128..127.
Range ShiftedRange(int64_t timbreShift) {
    return {-128 - timbreShift, 127 - timbreShift};
}

// Needs range.min <= range.max, which std::clamp requires; ShiftedRange keeps to this, its ends
// being 255 apart.
int64_t KeptInside(int64_t value, Range range) {
    return std::clamp(value, range.min, range.max);
}

int64_t SendUnitMax(int64_t unit, int64_t current) {
    return unit == 0 ? kSendMaxDb : unit == 1 ? kSendMaxPercent : current;
}

} // namespace ParameterFacts
