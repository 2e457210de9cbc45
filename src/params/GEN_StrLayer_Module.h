#pragma once

#include <array>

// The layer mixer's chosen parameter columns.
namespace GEN_StrLayer_Module {

// Layer parameter numbers of the five chosen columns; the preferences file keeps them.
inline std::array<int, 5> PARAMLAY{};

} // namespace GEN_StrLayer_Module
