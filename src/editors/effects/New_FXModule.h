#pragma once

#include "model/EditObjects.h"

#include <array>
#include <cstdint>

class VtXVirPRGCont;

// The parameter controls of the effect box racks and their owner: control
// (b, p) is parameter p (0..70) of box b (0..15) of the chain being edited,
// shared by the editor's rack of that box and the enlarged rack. A value the
// user sets goes through the edit path (store in the chain, send, announce)
// and marks the chain changed; what a control shows is read from the chain.
namespace New_FXModule {

inline constexpr int kBoxes = 16;
inline constexpr int kParameters = 71;
inline constexpr int kControlWidth = 80;
inline constexpr int kControlHeight = 78;

// The chain the racks edit (the editor sets it when it opens).
inline ChainRef EditedChain{};
// Each box's on/off state as its LED last sent it, shared by the box's
// racks; every box is on when the editor opens (the instrument does not tell).
inline std::array<bool, 16> BoxOn{true, true, true, true, true, true, true, true,
                                  true, true, true, true, true, true, true, true};

// The user has been told that the effect catalogue files are missing (once a run).
inline bool CatalogueMissingTold = false;

// Control (box, parameter), made on first use; null outside the table.
VtXVirPRGCont* VTXFXR(int box, int parameter);
// Where parameter p sits in a rack: ten in the first row right of the
// display, then rows of thirteen from the rack's left on twelve columns.
int ParameterLeft(int parameter);
int ParameterTop(int parameter);

// A box parameter the user set: stored, sent and announced; false when the
// edit path refused it.
bool FX_ValueChanged(ChainRef chain, int box, int parameter, int64_t value);

// Registers the racks' owner and the catalogue's parameter facts for the controls.
void StartUp();

} // namespace New_FXModule
