#include "editors/organ/RQ8_Module.h"

namespace RQ8_Module {

int64_t VibChorSelect_set(int64_t position) {
    switch (position) {
    case 1:
        return 25;
    case 2:
        return 50;
    case 3:
        return 75;
    case 4:
        return 100;
    case 5:
        return 127;
    default:
        return 0;
    }
}

int64_t VibChorSelect_get(int64_t value) {
    if (value < 22 || value >= 128)
        return 0;
    if (value <= 42)
        return 1;
    if (value <= 63)
        return 2;
    if (value <= 84)
        return 3;
    if (value <= 105)
        return 4;
    return 5;
}

} // namespace RQ8_Module
