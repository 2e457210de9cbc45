#pragma once

#include <cstdint>

// The organ editor's shared rules.
namespace RQ8_Module {

// Vibrato/chorus selector position 1..5 as the controller value the
// instrument takes (25, 50, 75, 100, 127); any other position 0.
int64_t VibChorSelect_set(int64_t position);
// A controller value back to a selector position 0..5 by bands.
int64_t VibChorSelect_get(int64_t value);

} // namespace RQ8_Module
