#pragma once

#include <cstdint>
#include <memory>

class AlgControl;

// DSP function catalogue: the function codes the modulation tables use.
namespace Alg_Fun_Module {

// Function code of DSP function f: the functions without modulation inputs
// share code 60, a few are renumbered, every other f stands for itself.
int64_t AlgFU(int64_t f);

// The one diagram the algorithm views draw: replaced by every algorithm
// received or sent, so the views show the last one.
inline std::shared_ptr<AlgControl> AlgCnt;

} // namespace Alg_Fun_Module
