#pragma once

#include "platform/MemoryBlock.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <optional>

class NQ1Class;
class ObjMultiClass;
class ObjProgramClass;

// What the model reads of the object store without including it: the store
// includes every stored-object class, so their code reaches it through these
// few lookups, which the store's own module defines.
namespace StoredObjectLookup {

// The lookups behind a program's template, a layer's keymap name and a
// chain's name in the global store. Nothing when the store or the object is
// not there.
std::optional<MemoryBlock> ProgramImage(int number);
std::optional<QByteArray> KeyMapName(int number);
std::optional<QByteArray> ChainName(int number);
std::optional<QByteArray> PresetName(int number);

// The stored program or multi at number of store (made when first asked
// for); null outside 0..8191.
ObjProgramClass* Program(const NQ1Class& store, int64_t number);
ObjMultiClass* Multi(const NQ1Class& store, int64_t number);

// A new store with every slot empty.
std::shared_ptr<NQ1Class> NewStore();

} // namespace StoredObjectLookup
