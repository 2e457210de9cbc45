#pragma once

#include <cstdint>

// The function codes the modulation tables keep for a DSP block's function.
namespace Alg_Fun_Module {

// Function code of DSP function f: the functions without modulation inputs
// share code 60, a few are renumbered, every other f stands for itself.
int64_t AlgFU(int64_t f);

} // namespace Alg_Fun_Module
