#pragma once

#include <cstdint>

// What the edit path sends for an effect-modulation value whose scale differs
// from its parameter's own. Defined with the other exception codes
// (params/FXM_Exceptions_Module), which hold the value scales.
namespace FXM_Exceptions_Module {

// The number sent to the instrument for `value` under exception `code`.
int64_t Exception_Value_FXM(int64_t code, int64_t value);

} // namespace FXM_Exceptions_Module
