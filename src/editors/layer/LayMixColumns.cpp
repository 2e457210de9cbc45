/*
 * Derives from a parameter number how a mixer column looks, when a row shows it and how far its
 * control may run. The answers come from constant tables and the arguments, with no stored state,
 * so the functions can be called in any order. Looks are found by binary search over sorted runs
 * of numbers, and a compile-time check keeps that table searchable. Visibility and ranges also
 * depend on values of the row's own layer, so a caller has to ask again when one of those changes.
 */
#include "editors/layer/LayMixColumns.h"

#include <algorithm>
#include <iterator>

namespace LayMixColumns {

namespace {

enum Kind { Box = 0, Led = 1, Knob = 3, Field = 5 };

struct Row {
    int first, last; // parameter numbers, both included
    Look look;
};

// One row per run of numbers that look alike, in number order.
constexpr Row kLooks[] = {
    {0, 1, {Box, 170, false}},     {2, 2, {Field, 60, true}},     {3, 3, {Field, 80, true}},
    {4, 4, {Field, 70, true}},     {5, 5, {Box, 120, false}},     {6, 6, {Led, 120, false}},
    {7, 7, {Field, 60, true}},     {8, 9, {Box, 120, false}},     {10, 12, {Box, 60, false}},
    {13, 13, {Box, 70, false}},    {14, 14, {Box, 120, false}},   {15, 16, {Knob, 60, true}},
    {17, 17, {Box, 120, false}},   {18, 18, {Box, 80, false}},    {19, 20, {Knob, 35, true}},
    {21, 27, {Led, 120, false}},   {28, 40, {Knob, 55, true}},    {41, 42, {Box, 65, true}},
    {43, 43, {Box, 50, true}},     {44, 57, {Knob, 55, true}},    {58, 58, {Box, 65, true}},
    {59, 59, {Box, 50, true}},     {60, 73, {Knob, 55, true}},    {74, 74, {Box, 65, true}},
    {75, 75, {Box, 50, true}},     {76, 76, {Knob, 50, true}},    {79, 80, {Knob, 40, true}},
    {83, 85, {Box, 100, false}},   {86, 86, {Box, 110, true}},    {87, 87, {Box, 72, true}},
    {88, 90, {Knob, 55, true}},    {91, 91, {Box, 110, true}},    {92, 92, {Box, 72, true}},
    {93, 95, {Knob, 55, true}},    {96, 97, {Knob, 60, true}},    {98, 99, {Box, 120, false}},
    {100, 100, {Knob, 50, true}},  {101, 102, {Knob, 60, true}},  {103, 104, {Box, 120, false}},
    {105, 105, {Knob, 50, true}},  {106, 107, {Box, 40, true}},   {112, 119, {Box, 130, false}},
    {120, 123, {Box, 120, false}}, {124, 135, {Knob, 80, true}},  {136, 139, {Box, 120, false}},
    {140, 143, {Knob, 80, true}},  {144, 144, {Field, 55, true}}, {210, 210, {Field, 90, true}},
    {211, 211, {Field, 50, true}}, {212, 212, {Box, 100, false}}, {213, 213, {Field, 55, true}},
    {214, 214, {Box, 100, false}}, {215, 216, {Field, 50, true}}, {217, 217, {Box, 100, false}},
    {218, 219, {Field, 50, true}}, {220, 220, {Field, 90, true}}, {221, 221, {Field, 50, true}},
    {222, 222, {Box, 100, false}}, {223, 223, {Field, 55, true}}, {224, 224, {Box, 100, false}},
    {225, 226, {Field, 50, true}}, {227, 227, {Box, 100, false}}, {228, 228, {Field, 55, true}},
    {277, 277, {Box, 150, false}}, {278, 279, {Knob, 40, true}},  {280, 280, {Box, 150, false}},
    {281, 281, {Box, 100, false}}, {282, 283, {Box, 130, true}},  {290, 291, {Box, 40, true}},
    {292, 293, {Box, 60, true}},   {300, 300, {Box, 60, true}},   {301, 301, {Box, 80, false}},
    {320, 320, {Box, 100, false}}, {323, 323, {Knob, 40, true}},  {325, 325, {Box, 80, false}},
    {326, 326, {Knob, 40, true}},
};

// The binary search in LookOf needs runs that are in order and do not overlap; an entry added in
// the wrong place stops the build. Gaps are allowed, such as 77 and 78.
constexpr bool ordered() {
    for (size_t i = 0; i < std::size(kLooks); ++i) {
        if (kLooks[i].first > kLooks[i].last)
            return false;
        if (i > 0 && kLooks[i - 1].last >= kLooks[i].first)
            return false;
    }
    return true;
}
static_assert(ordered(), "look rows are runs in number order");

// The search over this set is linear, so its order does not matter. 275 belongs to it although
// kLooks has no entry for that number.
constexpr int kLayerEffects[] = {275, 277, 278, 279, 282, 283, 290, 291, 292, 293, 323, 325, 326};

} // namespace

std::optional<Look> LookOf(int parameter) {
    // Finds the first run whose end is not below the number. For 9 that is 8 to 9, a hit; for 77
    // it is 79 to 80, which starts too late, so the test on first gives no look.
    const auto it = std::lower_bound(std::begin(kLooks), std::end(kLooks), parameter,
                                     [](const Row& row, int n) { return row.last < n; });
    if (it == std::end(kLooks) || parameter < it->first)
        return std::nullopt;
    return it->look;
}

bool InLayerEffectSet(int parameter) {
    return std::find(std::begin(kLayerEffects), std::end(kLayerEffects), parameter) !=
           std::end(kLayerEffects);
}

bool ShownInFxMode(int parameter, int64_t fxMode) {
    if (parameter == 281)
        return fxMode == 2;
    if (InLayerEffectSet(parameter))
        return fxMode == 1;
    return true;
}

Range RangeOf(int parameter, const RowValues& row, Range catalogue) {
    const int64_t ts = row.timbreShift;
    // A shift of 12 gives -116 to 139 here and -140 to 115 for 218.
    if (parameter == 2)
        return {ts - 128, ts + 127};
    if (parameter == 218)
        return {-128 - ts, 127 - ts};
    if (parameter == 278 || parameter == 279) {
        const int64_t type = parameter == 278 ? row.aux1Type : row.aux2Type;
        // A send type other than 0 and 1 falls through to the catalogue range.
        if (type == 0)
            return {0, 120};
        if (type == 1)
            return {0, 100};
    }
    return catalogue;
}

} // namespace LayMixColumns
