/*
 * Maps a DSP function number to its code by two table lookups, with the number itself as the
 * fallback.
 */
#include "model/AlgFunctionCodes.h"

#include <algorithm>
#include <array>

namespace Alg_Fun_Module {

namespace {

constexpr std::array<int64_t, 42> kPlainFunctions = {
    0,  1,  6,  8,  10, 12, 13, 14, 17, 18, 21, 24, 25, 26, 28, 29, 30, 31, 32,  33,  35,
    44, 46, 47, 48, 49, 50, 52, 53, 54, 55, 56, 57, 58, 59, 60, 68, 71, 91, 102, 103, 108};

struct Renumbered {
    int64_t function;
    int64_t code;
};

constexpr Renumbered kRenumbered[] = {{5, 2}, {7, 3}, {9, 4}, {11, 51}, {22, 15}, {23, 16}, {34, 45}};

} // namespace

int64_t AlgFU(int64_t f) {
    if (std::find(kPlainFunctions.begin(), kPlainFunctions.end(), f) != kPlainFunctions.end())
        return 60;
    // The mapping cannot be reversed: 5 gives 2, and so does 2, which is in neither table and
    // falls through.
    for (const auto& r : kRenumbered)
        if (r.function == f)
            return r.code;
    return f;
}

} // namespace Alg_Fun_Module
