#pragma once

#include <QString>

#include <array>
#include <functional>
#include <map>

class QKeyEvent;
class QWidget;

// Editor mode, the owner of the Edit menu and the preference choice tables.
namespace Win_Manage_Module {

inline int NQ1_Mode = 0; // 0 program, 1 multi, 2 song

// Codes of the editors that own the Edit menu besides the main window (1) and
// the effect chain (300).
inline constexpr int kEditProgramCommon = 100;
inline constexpr int kEditLayer = 101;
inline constexpr int kEditOrgan = 102;     // acts as the program common editor
inline constexpr int kEditAlgorithm = 103; // the algorithm window or bank
inline constexpr int kEditMulti = 200;
inline constexpr int kEditEffectChain = 300; // owns the Edit menu with every entry off
// Code of the editor that owns the Edit menu: 1 main window, one of the codes
// above, 300 effect chain; 0 before the first window is activated.
inline int FRMcur = 0;
// Labels of the Edit commands for that editor; empty means disabled.
inline QString FRM_Copy;
inline QString FRM_Paste;
inline QString FRM_Write;
inline QString FRM_Rename;

// Stored-object types and actions of the command storedObject.function
// (Editor_ROM_Functions of the shell).
inline constexpr int kProgramObject = 138;
inline constexpr int kMultiObject = 155;
enum RomAction { kRomCopy = 1, kRomPaste = 2, kRomWrite = 3 };

// Addresses the Help commands open; an empty one leaves its entry disabled.
inline QString HelpOnLineAddress;
inline QString UsersGuideAddress;

inline bool SetupHasChanged = false; // set by a multi edit, cleared when the multi is stored
inline bool Write_Prog_ON = false;   // the program write dialog is shown

// Preferences window choices. Pref_Control(0): wheel direction (1 or -1);
// (1): label-slider resolution 0..4; (2): knob drag 0 vertical, 1 circular;
// (3): value entry 0 list box, 1 autocomplete combo.
inline std::array<int, 11> Pref_Control{};
// Pref_StartUp(0): start screen; (1): check for USB MIDI; (2): 1 when not prompting on exit.
inline std::array<int, 11> Pref_StartUp{};
inline int LEdiType = 0;

// What the Edit commands do for one editor. Each operation is bound by the
// part that owns it; an unbound one does nothing and leaves its Edit entry
// disabled.
struct EditOps {
    std::function<void()> copy, paste, write, rename;
};
// The main window's, by editor mode: 0 program, 1 multi (song mode has none).
inline std::array<EditOps, 2> MainEditOps{};
// The other editors' by editor code (kEditProgramCommon ... kEditMulti).
inline std::map<int, EditOps> EditorEditOps;
// The operations of the editor in front (FRMcur, and NQ1_Mode for the main
// window); nullptr when that editor has none.
const EditOps* CurrentEditOps();
// The operation of one command letter: "c" copy, "p" paste, "w" write, "r" rename.
const std::function<void()>* EditOp(const EditOps& ops, const QString& letter);

// Runs an Edit command ("c", "p", "w", "r", "u", "d") on the editor in front;
// Undo ("u"), Redo ("d") and any other text do nothing.
void FRM_Function(const QString& command);

// How a window of the clean-up table closes: bound by the window while it
// exists. Indexed by row 1..33; row 0 is unused.
inline std::array<std::function<void()>, 34> CleanUpClose{};
inline constexpr int kCleanUpRows = 33;
// The window's name in row 1..33 of the clean-up table, in its closing order;
// "" outside it.
const char* CleanUpWindow(int row);

// Asked when the editor leaves multi mode with an edited multi that was not
// stored: true when the user goes on and leaves the edits unsaved.
bool AskToSaveSetup();

// The key text of an event as the editor windows read it (Platform::KeyText):
// its first byte is 3 Enter, 13 Return, 27 Escape, 28..31 left, right, up,
// down only for those keys; a key with Ctrl held other than Ctrl+W is empty.
QString KeyCodeText(const QKeyEvent& event);

// The common key handler of the editor windows. Escape and Command+W close
// the window; Enter, Return and the arrows go to the active parameter
// control; every other key plays notes from the computer keyboard.
bool Win_Key_Down(QWidget* window, int context1, int context2, const QString& key, bool commandKey = false);
// The active parameter control's key handler, bound by its owner; other keys
// go to the computer-keyboard player (the command piano.playKey).
inline std::function<bool(int context1, int context2, const QString& key)> ActiveControlKeyDown;

} // namespace Win_Manage_Module
