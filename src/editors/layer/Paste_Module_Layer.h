#pragma once

#include <QByteArray>

#include <cstdint>

// Whole layers of a channel's edit program: written, appended, removed.
namespace Paste_Module_Layer {

// Makes the block that layer of the channel's edit program and sends it as a
// layer dump with the given write flag. Only a whole layer block is taken:
// anything else is refused (the user is told when it is not empty) and
// nothing changes. False when refused.
bool Paste_Layer_Fun_One(int channel, int64_t layer, int mode, const QByteArray& record);
// Appends the block as a new last layer: the common part with the new layer
// count, the layer, then the common part again go to the instrument. A
// program of 32 layers takes no more, and a block that is not a whole layer
// is refused before the count changes (the user is told in both cases).
// The paste-layer window then opens on the new layer.
bool Insert_Layer(int channel, const QByteArray& record);
// Asks the instrument to delete the layer; the only layer of a program is
// never removed (the user is told). False when refused or when the program
// did not come back afterwards.
bool Remove_Layer(int channel, int64_t layer);
// The first layer of a new program: the block a new layer starts from.
QByteArray Initial_Layer();

} // namespace Paste_Module_Layer
