#pragma once

class QWidget;

// A window whose description gives it no place of its own opens over the
// main window, as the program's boxes do, not where the window manager puts
// a new window (a corner far from the program).
namespace OverMainWindow {

// From the window's own show, before the window system shows it: its frame
// centred over the main window's and kept inside the screen's available
// area, framed as the main window is until it has a frame of its own. Does
// nothing while the main window is not shown.
void Place(QWidget& window);

} // namespace OverMainWindow
