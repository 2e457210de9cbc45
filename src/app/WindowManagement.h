#pragma once

// What the shell does for the editors: the clean-up of the mode change, the
// program information and write commands, and the copy, paste and write of a
// stored program or multi. The state these read is in state/Win_Manage_Module.h.
namespace Win_Manage_Module {

// Registers the operations the windows run by name (program.info,
// program.write, program.edit, layer.edit, window.closeByCleanUpName,
// window.closeEditors (the editor-mode change runs it, from the model),
// storedObject.function) for the run.
void StartUp();

// Closes the editor windows of the clean-up table whose open flags are set,
// in the table's order; the editor-mode change runs it first.
void CleanUp();
// True when the flag of row 1..33 holds its open value.
bool CleanUpFlagOpen(int row);
// Closes the window of that name in the clean-up table when it is open.
void CloseByCleanUpName(const char* window);

// Opens the control-map and info window for the current channel's current
// program (program 1 is selected first when none was since start-up); an
// open window shows it instead. Nothing for a channel without a program.
void Program_Info();
// Opens the program editor of channel, made the current channel first: the
// organ editor for an organ program, the program common window otherwise,
// showing what the edit program holds. Before any program was selected since
// start-up the instrument keeps the program it plays: no program change.
void Edit_Program(int channel, bool show);
// Opens the program write dialog for the current channel's edit program, in
// program and multi mode; a current program 0 becomes 1 first.
void Write_Program();
// Copy (read from the instrument into the copy buffer), paste (the copied
// program or multi into stored slot number, written to the instrument) or
// write (the write dialog) of a stored program or multi. Numbers below 1 and
// an empty copy buffer do nothing; a paste never writes a factory slot and
// asks before it replaces a user slot that holds an object.
void Editor_ROM_Functions(int objectType, int action, int number);

} // namespace Win_Manage_Module
