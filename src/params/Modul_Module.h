#pragma once

#include "ui/widgets/popups/MenuTree.h"

#include <QString>

#include <cstdint>

// Control sources: their short names, the names of the panel's control
// inputs, and the pop-up menus of control sources, effect modulation sources
// and multi zone controller destinations. Each menu is built as data by its
// *Menu function; the Pop* routines show it and return the chosen number, or
// 999 when the menu is dismissed.
namespace Modul_Module {

// Short name of a control source number (the effect modulation rows).
QString get_FXModControl(int64_t number);
QString get_FXModControl_NQE(int64_t number);
// Installs the label families of control-source names (layer and effect rows).
void InstallLabels();

// Upper-case name of a panel control input by the controller it sends.
QString Description_Control_NQE(int64_t number);

// The control-source menu; globalOnly leaves out the per-voice sources.
MenuTree ModContolMenu(int channel, bool globalOnly);
int PopMenuModContol(int channel, int x, int y, bool globalOnly);
int PopMenuModContol_NQE(int channel, int x, int y, bool globalOnly);

// The effect modulation source menu.
MenuTree ModFXMenu();
int PopMenuModFX(int x, int y);
int PopMenuModFX_NQE(int x, int y);

// The multi zone controller destination menu for the program on channel.
MenuTree MultiDestMenu(int channel);
int PopMenuMultiDest(int channel, int x, int y);
int PopMenuMultiDest_NQE(int channel, int x, int y);

} // namespace Modul_Module
