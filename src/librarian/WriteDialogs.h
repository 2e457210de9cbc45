#pragma once

// The write dialogs' commands: the program and multi write dialogs, the
// editors' Write buttons, the main window's WRITE and Edit > Write there.
namespace WriteDialogs {

void StartUp();

} // namespace WriteDialogs
