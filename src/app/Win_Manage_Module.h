#pragma once

#include <QString>

#include <array>

// Editor mode, the owner of the Edit menu and the preference choice tables.
namespace Win_Manage_Module {

inline int NQ1_Mode = 0; // 0 program, 1 multi, 2 song

// Code of the editor that owns the Edit menu: 1 main window, 100 program common,
// 101 layer, 102 organ program, 103 algorithm window or bank, 200 multi,
// 300 effect chain; 0 before the first window is activated.
inline int FRMcur = 0;
// Labels of the Edit commands for that editor; empty means disabled.
inline QString FRM_Copy;
inline QString FRM_Paste;
inline QString FRM_Write;
inline QString FRM_Rename;

inline bool SetupHasChanged = false; // set by the first multi edit, never cleared
inline bool Write_Prog_ON = false;   // the program write dialog is shown

// Preferences window choices. Pref_Control(0): wheel direction (1 or -1);
// (1): label-slider resolution 0..4; (2): knob drag 0 vertical, 1 circular;
// (3): value entry 0 list box, 1 autocomplete combo.
inline std::array<int, 11> Pref_Control{};
// Pref_StartUp(0): start screen; (1): check for USB MIDI; (2): 1 when not prompting on exit.
inline std::array<int, 11> Pref_StartUp{};
inline int LEdiType = 0;

} // namespace Win_Manage_Module
