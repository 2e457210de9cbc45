/*
 * Builds the object store's arrays and gives access to them by object-protocol type and number.
 * Type-based calls go through WithArray to the one array of that kind, and the number is then
 * checked against 0..8191 before a slot is touched. Renew ends in MarkChanged, which records the
 * kind and calls the Marked hook. The lookups at the end read the program's current store, or one
 * passed in.
 */
#include "files/NQ1Class.h"

#include "state/Declaration_Module.h"
#include "model/StoredObjectLookup.h"

namespace {

template <class T> void build(NQ1Class::Array<T>& array, size_t count) {
    array = NQ1Class::Array<T>(count);
}

template <class T> bool renew(NQ1Class::Array<T>& array, int64_t number) {
    // Peek serves as the range check and makes nothing: 8192 is refused although the array has
    // 8201 slots, while a slot not made yet passes.
    if (NQ1Class::Peek(array, number) == nullptr)
        return false;
    // The slot gets a new object instead of a cleared one, so a pointer taken earlier still holds
    // the old contents.
    array[static_cast<size_t>(number)] = std::make_shared<T>();
    return true;
}

} // namespace

NQ1Class::NQ1Class() {
    constexpr size_t kSlots = 8201;
    build(Alg, kSlots);
    build(Patt_Int, kSlots);
    build(Patt_Shift, kSlots);
    build(Patt_Vel, kSlots);
    build(Program, kSlots);
    build(Song, kSlots);
    build(FXXChain, 10001);
    build(Sample, kSlots);
    build(KeyMap, kSlots);
    build(FX_Box, kSlots);
    build(Multi, kSlots);
    build(Arp_Obj, kSlots);
    build(CCS_Obj, kSlots);
    // The instrument's built-in keymap 0.
    KeyMap[0]->CopyFrom(MemoryBlock::fromByteArray(QByteArray("ZLF Sine") + QByteArray(14, ' ')));
}

// For a slot never made, the pointer leads to the image of the kind's one shared empty object;
// null means an unkept type or a number out of range.
const MemoryBlock* NQ1Class::ImageOf(int type, int64_t number) const {
    const MemoryBlock* image = nullptr;
    WithArray(*this, type, [&](const auto& array) {
        if (const auto* object = Peek(array, number))
            image = &object->DATA;
        return image != nullptr;
    });
    return image;
}

bool NQ1Class::Renew(int type, int64_t number) {
    if (type == codeOf(ObjectType::Sample))
        return false; // samples are never emptied from here
    const bool renewed = WithArray(*this, type, [&](auto& array) { return renew(array, number); });
    if (renewed)
        MarkChanged(type);
    return renewed;
}

void NQ1Class::MarkChanged(int type) {
    if (type < 0 || size_t(type) >= m_changed.size())
        return;
    // The bit is set before the hook runs, so Marked already sees the kind as changed.
    m_changed.set(size_t(type));
    if (Marked != nullptr)
        Marked(*this, type);
}

bool NQ1Class::Changed(int type) const {
    return type >= 0 && size_t(type) < m_changed.size() && m_changed.test(size_t(type));
}

void NQ1Class::ClearChanged(int type) {
    if (type >= 0 && size_t(type) < m_changed.size())
        m_changed.reset(size_t(type));
}

namespace StoredObjectLookup {

namespace {

template <class T> const T* find(NQ1Class::Array<T> NQ1Class::*array, int number) {
    auto store = Declaration_Module::NQ1OBJ;
    return store ? NQ1Class::Peek((*store).*array, number) : nullptr;
}

} // namespace

// An unused number in range gives an empty image, not nullopt; nullopt means no store or a number
// outside 0..8191.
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

// Goes through At, so asking makes the object's whole page, even in a const store.
ObjProgramClass* Program(const NQ1Class& store, int64_t number) {
    return NQ1Class::At(store.Program, number);
}

ObjMultiClass* Multi(const NQ1Class& store, int64_t number) {
    return NQ1Class::At(store.Multi, number);
}

std::shared_ptr<NQ1Class> NewStore() {
    return std::make_shared<NQ1Class>();
}

} // namespace StoredObjectLookup
