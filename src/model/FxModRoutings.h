#pragma once

#include <array>

// The edited effect chain's modulation routings as the effect-modulation
// editor shows them, one entry per routing 0..29; the chain fills them when
// it unpacks.
namespace FX_Module {

inline std::array<int, 30> f_Mod_Exists{}; // box number; -1 no routing
inline std::array<int, 30> f_Mod_No{};     // parameter number; -1 none
inline std::array<int, 30> f_Mod_Adj{};
inline std::array<int, 30> f_Mod_Src{};
inline std::array<int, 30> f_Mod_Dph{};
inline std::array<int, 30> f_MOD_BoxNum{};  // box number again; -1 no routing
inline std::array<int, 30> f_MOD_BoxFXID{}; // effect algorithm of that box; 0 no routing

} // namespace FX_Module
