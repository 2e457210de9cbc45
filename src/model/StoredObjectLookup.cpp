/*
 * Answers questions about the global object store by copying out an image or a name, so callers
 * hold no pointer into the store. Each lookup goes through find and gives nullopt when find
 * returns null.
 */
#include "model/StoredObjectLookup.h"

#include "state/Declaration_Module.h"
#include "files/NQ1Class.h"

namespace StoredObjectLookup {

namespace {

// The pointer to member selects which array of the store is searched, so one template serves all
// four kinds.
template <class T> const T* find(NQ1Class::Array<T> NQ1Class::*array, int number) {
    auto store = Declaration_Module::NQ1OBJ;
    return store ? NQ1Class::Peek((*store).*array, number) : nullptr;
}

} // namespace

std::optional<MemoryBlock> ProgramImage(int number) {
    if (const auto* program = find(&NQ1Class::Program, number))
        return program->DATA;
    return std::nullopt;
}

std::optional<QByteArray> KeyMapName(int number) {
    if (const auto* keymap = find(&NQ1Class::KeyMap, number))
        return keymap->Name();
    return std::nullopt;
}

std::optional<QByteArray> ChainName(int number) {
    if (const auto* chain = find(&NQ1Class::FXXChain, number))
        return chain->Name();
    return std::nullopt;
}

std::optional<QByteArray> PresetName(int number) {
    if (const auto* preset = find(&NQ1Class::FX_Box, number))
        return preset->Name();
    return std::nullopt;
}

} // namespace StoredObjectLookup
