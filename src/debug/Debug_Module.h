#pragma once

// Which debug windows are open.
namespace Debug_Module {

inline bool Debug_Win = false;     // MIDI traffic monitor
inline bool DEBUGNRPN_WIN = false; // flipped by the DebugNRPNStaturONOFF menu command
inline bool DebugOb_Win = false;   // object inspector: received objects are shown in it
inline bool DebRq8_ON = false;     // organ-segment byte dump
inline bool DebVPT_ON = false;     // virtual-parameter-table dump
inline bool DebFX_ON = false;      // effect byte dump
inline bool DebExtra_ON = false;   // extra byte dump

// The DebugNRPNStaturONOFF menu command.
void DebugNRPNStaturONOFF();

// Binds the commands of the developer windows.
void StartUp();

} // namespace Debug_Module
