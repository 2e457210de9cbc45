#pragma once

#include "platform/MemoryBlock.h"

#include <QByteArray>

#include <optional>

// What the stored objects read of the global object store: the few lookups
// behind a program's template, a layer's keymap name and a chain's name.
// Nothing when the store or the object is not there.
namespace StoredObjectLookup {

std::optional<MemoryBlock> ProgramImage(int number);
std::optional<QByteArray> KeyMapName(int number);
std::optional<QByteArray> ChainName(int number);
std::optional<QByteArray> PresetName(int number);

} // namespace StoredObjectLookup
