#pragma once

#include <array>
#include <memory>

class Picture;

// Small pictures many controls share, prepared once at start-up: the LED sets
// (0 off, 1 on, 2 pressed), the value-label background and the bevel painter.
namespace Visual_Par_Module {

using PictureRef = std::shared_ptr<Picture>;

inline std::array<PictureRef, 11> ContrLabSurf{};
inline std::array<PictureRef, 3> LedRd{};
inline std::array<PictureRef, 3> LedYe{};
inline std::array<PictureRef, 3> LedGr{};
inline std::array<PictureRef, 3> LedPi{};
inline std::array<PictureRef, 3> LedRdm{};
inline std::array<PictureRef, 3> LedYem{};

// LoadLEDs, then LoadValueBack(0) and LoadValueBack(1).
void LoadAllControlSupport();
// Stores the accessors' own LED pictures (no copies); a picture that failed
// to load stays empty until the next call.
void LoadLEDs();
// Index 0 builds the 60 x 14 value-label background; other indexes do nothing.
void LoadValueBack(int index);
// A new dark bevel box of the given size with transparent corner pixels.
PictureRef DrawBevelGlobal(int width, int height);

} // namespace Visual_Par_Module
