#pragma once

#include "ui/widgets/popups/MenuTree.h"

#include <QPoint>

// The pop-up menus of single layers: built as data for the layer shown at
// the moment, then the chosen tag is carried out by the menu's handler
// (other windows call the handlers with a fixed tag).
namespace Layer_Menu_Module {

MenuTree FileMenu(int channel, int layer);
MenuTree EditMenu(int channel, int layer);
MenuTree MIDIMenu(int channel, int layer);
MenuTree OneLayerMenu(int channel, int layer);
MenuTree AddMenu();

void HandlerPopUpFile(int channel, int layer, int tag);
void HandlerPopUpLayerEdit(int channel, int layer, int tag);
void HandlerPopUpMIDI(int channel, int layer, int tag);
void HandlerPopUpOne(int channel, int layer, int tag);
void HandlerPopUpAdd(int channel, int tag);

// Binds what other windows call of the layer menus: the mixer's layer edit
// menu and the layer's copy buffer.
void StartUp();

// Each pops its menu up at the global point over the owner's window and
// carries out the choice while that window is there.
void PopUpFile(QWidget* owner, int channel, int layer, QPoint at);
void PopUpEdit(QWidget* owner, int channel, int layer, QPoint at);
void PopUpMIDI(QWidget* owner, int channel, int layer, QPoint at);
void PopOneLayer(QWidget* owner, int layer, QPoint at); // on the current channel
void PopUpAdd(QWidget* owner, int channel, QPoint at);

} // namespace Layer_Menu_Module
