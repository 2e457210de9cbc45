#include "editors/algorithm/AlgControl.h"

void AlgControl::Constructor() {
    width = 450;
    height = 90;
}

void AlgControl::ALGTYPECONFIG(int64_t a, int64_t b, int64_t c, int64_t d) {
    BlockFunction = {a, b, c, d};
    SetAlg();
}
