#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// The instrument's own layer commands (duplicate, delete, add). The
// instrument changes its edit buffer itself, so after a command the program
// is asked for again and a wait window says what the instrument is doing
// until it has arrived, the user cancels, or a time-out passes (then a
// message says what did not arrive).
namespace Copy_Module {

// The copied layer: a 20-byte name padded with zero bytes, then the framed
// layer block (the name alone when the block is 20 bytes or shorter).
inline QByteArray Copy_Layer;
void Copy_Layer_Fun(const QByteArray& name, const QByteArray& data);
// What the copied layer holds: its name (20 bytes) and its block (empty when none).
QByteArray CopiedLayerName();
QByteArray CopiedLayerBlock();

// Copies the layer as the instrument holds it: the layer is asked for and
// copied once it has arrived, so a change made on the instrument's own panel
// is in the copy. When it does not arrive in time the user is asked whether
// to ask again; declined or cancelled, the buffer keeps what it held. With no
// instrument answering, the editor's layer is copied at once. A non-zero
// skip does nothing. True when the buffer now holds the layer.
bool CALL_Layer_Copy(int64_t skip, int channel, int64_t layer);

// Each sends its command, asks for the program's common part again and
// waits for it; false when it did not arrive in time (the user is asked
// whether to ask again), the wait was cancelled or the command could not be sent.
bool Fun_Duplicate_Layer(int channel, int64_t layer);
bool Fun_Delete_Layer(int channel, int64_t layer);
bool Fun_Add_Layer(int channel, int64_t value, int64_t layer);

// The text shown while a command runs: "Duplicating Layer 1 ..." and the like.
QString LayerCommandText(int command, int64_t layer);

} // namespace Copy_Module
