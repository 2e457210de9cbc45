#pragma once

// The controller sequencer's shared state.
namespace CCS_Module {

inline bool CCSLib_on = false; // the CC-sequence preset library window is open
inline bool ccsWin_ON = false; // the CC-sequencer window is open

} // namespace CCS_Module
