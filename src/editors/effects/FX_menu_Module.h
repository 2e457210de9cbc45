#pragma once

#include "editors/effects/RecFX.h"
#include "model/EditObjects.h"
#include "platform/MemoryBlock.h"

#include <QByteArray>
#include <QPoint>

#include <array>
#include <cstdint>
#include <memory>

class QWidget;

// A copied effect box: entry 0 holds the box the copy took (its number, its
// preset id and name, a copy of its data block); entry 1 is for the chain
// editor's exchange and paste.
class FXBoxObjClass {
public:
    std::array<int64_t, 2> FromBX{};
    std::array<int64_t, 2> FID{};
    std::array<QByteArray, 2> NameX{};
    std::array<MemoryBlock, 2> DATAX{};
};

// The effect chain menus' copy buffers (the list of copied chains, each a
// 20-byte name padded with blanks, then the chain's tagged record; the copied
// box), the box menu of the chain editor and the box operations behind it.
// Each operation runs in the transfer window: every message waits for the
// instrument's answer before the next goes, and every operation that changes
// the chain ends by reading it again.
namespace FX_menu_Module {

inline constexpr int kChainListSize = 2561;
inline std::array<QByteArray, kChainListSize> Copy_FXChain{};
inline int Copy_FXChain_count = 0; // the next record goes to this index
inline std::shared_ptr<const FXBoxObjClass> Copy_FXBox;
inline int MyIndex = 0; // the box whose menu was opened last

// The menu's command codes.
enum Code {
    kInsertBefore = 1,
    kRemove = 2,
    kCopy = 3,
    kPaste = 4,
    kInsertAfter = 5,
    kPasteOther = 35,
    kMoveUp = 40,
    kMoveDown = 41
};

// The menu of box (0-based) of chain at a screen point, naming the box as
// its rack's display does; runs the chosen command.
void PopUpFXChainBev(QWidget* over, ChainRef chain, int box, QPoint at, const QString& name);
// The chain editor's file menu at a screen point: "Load FX Chain " and
// "Save FX Chain As...".
void PopFX_ChainFile(QWidget* over, ChainRef chain, QPoint at);
// Asks for an effect chain file and sends its chain block, then its boxes, as
// the chain being edited; the chain is read again afterwards, so the editor
// shows what the instrument took.
RecFX::Result LoadChainFile(QWidget* over, ChainRef chain);
// Reads the chain again from the instrument, then offers to save it as an
// effect chain file named after it (the queued action "saveas").
void SaveChainAs(ChainRef chain);
// Runs command code on box: the menu's choice.
RecFX::Result RunCommand(QWidget* over, ChainRef chain, int box, int code);

// The operations (channel: the channel being edited). Each returns what the
// transfer window reports; a failed operation that may have changed the
// instrument's chain reads it again.
RecFX::Result ReceiveFX(QWidget* over, ChainRef chain);
RecFX::Result CopyBox(QWidget* over, ChainRef chain, int box);
RecFX::Result PasteBox(QWidget* over, ChainRef chain, int box);
// The same with a box taken from elsewhere (entry 0 of `from`).
RecFX::Result PasteBoxFrom(QWidget* over, ChainRef chain, int box, std::shared_ptr<const FXBoxObjClass> from);
RecFX::Result InsertBox(QWidget* over, ChainRef chain, int position);
RecFX::Result RemoveBox(QWidget* over, ChainRef chain, int box);
// Exchanges boxes a and b (a < b): "Move Up" on b is (b - 1, b), "Move Down" on a is (a, a + 1).
RecFX::Result MoveBoxes(QWidget* over, ChainRef chain, int a, int b);

// The chain message of chain with box preset ids and routings as given:
// its 20 name bytes, the packed block, F7.
QByteArray ChainMessage(const QByteArray& name, const MemoryBlock& block);

} // namespace FX_menu_Module
