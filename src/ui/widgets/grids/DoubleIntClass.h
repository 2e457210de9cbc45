#pragma once

#include <array>
#include <cstdint>
#include <vector>

// A table of integers indexed 0..9000 by 0..40, all 0 at creation, for the
// where-used searches. Values.at(i).at(j) throws std::out_of_range outside it.
class DoubleIntClass {
public:
    DoubleIntClass();

    std::vector<std::array<int64_t, 41>> Values;
};
