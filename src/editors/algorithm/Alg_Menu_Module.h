#pragma once

#include "ui/widgets/popups/MenuTree.h"

#include <QPoint>

// The File and MIDI menus of the algorithm bank window: saving and loading
// the algorithm bank, receiving it from the instrument and sending it there.
namespace Alg_Menu_Module {

inline constexpr int kSaveBank = 3, kLoadBank = 4;
inline constexpr int kReceiveFactory = 1, kReceiveUser = 2, kSendBank = 3;

MenuTree FileMenu();
MenuTree MidiMenu();
// Start the action of a chosen tag; a dismissed menu (999) does nothing.
void FileAction(int tag);
void MidiAction(int tag);

// The menus at a screen point, for the channel and layer of the window.
void PopAlgFile(QWidget* owner, int channel, int layer, int x, int y);
void PopAlgMidi(QWidget* owner, int channel, int layer, int x, int y);

} // namespace Alg_Menu_Module
