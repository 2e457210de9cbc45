/*
 * Answers two questions about a layer parameter number: how its value row looks, and whether its
 * value hangs on the layer's effect routing. The looks come from a constant table searched by
 * number, the routing answer from a separate switch, so a new parameter may need an entry in both.
 */
#include "editors/layer/arrays/LRARR_Rows.h"

#include <initializer_list>

namespace LRARR_Rows {

namespace {

// A flat list of inclusive pairs, so the count must be even; a single number is written twice. 5,
// 5, 8, 9 covers 5, 8 and 9.
struct Row {
    std::initializer_list<int> numbers; // pairs first, last
    RowLook look;
};

// One row per look: the parameter ranges (first, last) that take it.
const Row kRows[] = {
    {{0, 1}, {0, false, 170}},
    {{5, 5, 8, 9, 14, 14, 17, 17, 98, 99, 103, 104, 120, 123, 136, 139}, {0, false, 120}},
    {{10, 12}, {0, false, 60}},
    {{13, 13}, {0, false, 70}},
    {{18, 18, 301, 301, 325, 325}, {0, false, 80}},
    {{83, 85, 212, 212, 214, 214, 217, 217, 222, 222, 224, 224, 227, 227, 281, 281, 320, 320},
     {0, false, 100}},
    {{112, 119}, {0, false, 130}},
    {{277, 277, 280, 280}, {0, false, 150}},
    {{106, 107, 290, 291}, {0, true, 40}},
    {{43, 43, 59, 59, 75, 75}, {0, true, 50}},
    {{292, 293, 300, 300}, {0, true, 60}},
    {{41, 42, 58, 58, 74, 74}, {0, true, 65}},
    {{87, 87, 92, 92}, {0, true, 72}},
    {{86, 86, 91, 91}, {0, true, 110}},
    {{282, 283}, {0, true, 130}},
    {{6, 6, 21, 27}, {1, false, 120}},
    {{19, 20}, {5, true, 35}},
    {{79, 80, 278, 279, 323, 323, 326, 326}, {5, true, 40}},
    {{76, 76, 100, 100, 105, 105, 211, 211, 215, 216, 218, 219, 221, 221, 225, 226}, {5, true, 50}},
    {{28, 40, 44, 57, 60, 73, 88, 90, 93, 95, 144, 144, 213, 213, 223, 223, 228, 228}, {5, true, 55}},
    {{2, 2, 7, 7, 15, 16, 96, 97, 101, 102}, {5, true, 60}},
    {{4, 4}, {5, true, 70}},
    {{3, 3, 124, 135, 140, 143}, {5, true, 80}},
    {{210, 210, 220, 220}, {5, true, 90}},
};

} // namespace

std::optional<RowLook> LookOf(int n) {
    // The first matching range wins. For 98 the pairs 5-5 to 17-17 fail and 98-99 matches, giving
    // kind 0, no bevel, width 120.
    for (const Row& row : kRows)
        for (auto it = row.numbers.begin(); it != row.numbers.end(); it += 2)
            if (n >= *it && n <= *(it + 1))
                return row.look;
    return std::nullopt;
}

// Independent of the looks: 277 and 280 share one look, yet just 277 is listed here.
bool OwnEffectsOnly(int n) {
    switch (n) {
    case 275:
    case 277:
    case 278:
    case 279:
    case 282:
    case 283:
    case 290:
    case 291:
    case 292:
    case 293:
    case 323:
    case 325:
    case 326:
        return true;
    default:
        return false;
    }
}

} // namespace LRARR_Rows
