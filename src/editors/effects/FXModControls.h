#pragma once

#include "model/EditObjects.h"
#include "ui/widgets/popups/MenuTree.h"

#include <array>
#include <cstdint>

class FXChainClass;
class ObjFXChainClass;
class MemoryBlock;
class VtXVirFXMCont;
class VtXVirPRGCont;

// The controls of the effect modulation window and what they edit: the 30
// routing rows (five fields each), the four functions, the two LFOs and the
// two ASRs of the chain being edited (New_FXModule::EditedChain). Every edit
// is stored in the chain block and sent through the edit path at once; a box
// or source change then has the chain read again, once, after a short pause.
namespace New_FXModule {

inline constexpr int kRows = 30;
inline constexpr int kFieldSlots = 151;

// Row control `slot` (0..149): slot r the box of row r, 30 + r the
// parameter, 60 + r the adjust, 90 + r the source, 120 + r the depth; null
// outside. Made once, on first use.
VtXVirFXMCont* VTXFXM(int slot);
// Function, LFO or ASR control at its slot (the LFO and ASR slots are their
// chain-block offsets; 112..123 the functions); null for an empty slot. The
// controls are made anew by InitializeVTXFXF, so callers look them up by
// slot at every use and keep no pointer.
VtXVirPRGCont* VTXFXF(int slot);
void InitializeVTXFXF();
// The slots that hold function, LFO and ASR controls.
const std::array<int, 32>& FieldSlots();

// What the controls show.
inline std::array<int64_t, kFieldSlots> VTX_FXF{};
inline std::array<int64_t, kFieldSlots> VTX_FXM{};
// Per row: the box it acts on (from 0; -1 none), that box's algorithm and
// the chosen parameter; the chain's last box index.
inline std::array<int, 33> MOD_BoxNum = [] {
    std::array<int, 33> a{};
    a.fill(-1);
    return a;
}();
inline std::array<int, 33> MOD_BoxFXID{};
inline std::array<int, 33> MOD_ParPerBox{};
inline int MOD_NOB = -1;

// The chain-block offset a function, LFO or ASR slot is stored at; -1 for none.
int FieldOffset(int slot);
// The slot of a chain-block offset: the field slot (LFO, ASR, function) or
// the row control slot; -1 for none. rowControl tells which.
int SlotOfOffset(int offset, bool& rowControl);

// Loading the chain into the controls' values and ranges.
void APL_FX_LFO(const MemoryBlock& block);
void APL_FX_ASR(const MemoryBlock& block);
void APL_FXFUN(const MemoryBlock& block);
void APL_FXMOD(const FXChainClass& chain);
// All four, from the chain being edited.
void LoadAll();

// A value the user set on a function, LFO or ASR control (slot) or a row
// control (slot); false when nothing was stored.
bool FX_ValueChangedF(int slot, int64_t value);
bool FXM_ValueChanged(int slot, int64_t value, int64_t exception);
// Routing edits that keep a row consistent after its box or parameter changed.
void MOD_ChangeBox(int row, int box);
void MOD_ChangeParamA(int row);
void MOD_ChangeParamD(int row);

// The menus of a row's box and parameter fields.
MenuTree MOD_PopFXBoxes(const FXChainClass* chain, int last);
MenuTree MOD_PopFXParam(int algorithm, int last);

// The routing report of a stored chain: its routings decoded into the
// modulation table, then one line per routing in use, each begun with the
// line end: "B o x  " and the value texts of the row's box, parameter,
// adjust, source and depth controls (j, j + 30, ... j + 120), one space
// apart. The texts are what these controls show; the chain decides which
// routings have a line. Empty for a chain without routings or chain base.
QString FX_MODX(ObjFXChainClass& chain);

// The chain read again by the open modulation window after a box or source
// change: once, RereadMs after the last such change.
inline int RereadMs = 200;
void ScheduleReread();
bool RereadPending();

// Registers the owner of the modulation controls and the parameter names.
void ModStartUp();

} // namespace New_FXModule
