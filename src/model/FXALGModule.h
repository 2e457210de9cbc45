#pragma once

#include <memory>

class FX_Alg_Class;

// The one effect algorithm catalogue, created at start-up.
namespace FXALGModule {

inline std::shared_ptr<FX_Alg_Class> FX_Alg_Obj;

} // namespace FXALGModule
