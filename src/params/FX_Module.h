#pragma once

#include <QString>

#include <array>
#include <cstdint>

// Effect value texts, the effect chain map's captions and unsaved-change flag,
// and the effect chain's modulation routings as the effect-modulation editor
// shows them, one entry per routing 0..29.
namespace FX_Module {

inline std::array<int, 30> f_Mod_Exists{}; // box number; -1 no routing
inline std::array<int, 30> f_Mod_No{};     // parameter number; -1 none
inline std::array<int, 30> f_Mod_Adj{};
inline std::array<int, 30> f_Mod_Src{};
inline std::array<int, 30> f_Mod_Dph{};
inline std::array<int, 30> f_MOD_BoxNum{};  // box number again; -1 no routing
inline std::array<int, 30> f_MOD_BoxFXID{}; // effect algorithm of that box; 0 no routing

inline std::array<QString, 17> ChainMapCaption{}; // category of the algorithm in each box
inline bool FXCHANGED = false;                    // the edited chain has unwritten changes

// Text of an effect parameter's value by its display type and unit type;
// empty when the pair has no text for the value (value lists leave it out).
QString Let_FX_VALUELAB(int64_t displayType, int64_t unitType, int64_t value);

} // namespace FX_Module
