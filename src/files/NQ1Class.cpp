#include "files/NQ1Class.h"

namespace {

template <class T> void build(NQ1Class::Array<T>& array, size_t count) {
    array.resize(count);
}

// The objects of numbers 0..8191 of one kind, made side by side in one
// allocation; each slot shares the ownership of the whole run, so the store
// costs one allocation per kind instead of one per slot.
template <class T> void fill(NQ1Class::Array<T>& array) {
    constexpr size_t kObjects = NQ1Class::kLastNumber + 1;
    auto run = std::make_shared<std::vector<T>>(kObjects);
    for (size_t n = 0; n < kObjects; ++n)
        array[n] = std::shared_ptr<T>(run, &(*run)[n]);
}

template <class T> bool renew(NQ1Class::Array<T>& array, int64_t number) {
    if (NQ1Class::At(array, number) == nullptr)
        return false;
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
    fill(Program);
    fill(Multi);
    fill(Sample);
    fill(KeyMap);
    fill(FXXChain);
    fill(Patt_Vel);
    fill(Patt_Shift);
    fill(Patt_Int);
    fill(Song);
    fill(Alg);
    fill(FX_Box);
    fill(Arp_Obj);
    fill(CCS_Obj);
    // The instrument's built-in keymap 0.
    KeyMap[0]->CopyFrom(MemoryBlock::fromByteArray(QByteArray("ZLF Sine") + QByteArray(14, ' ')));
}

const MemoryBlock* NQ1Class::ImageOf(int type, int64_t number) const {
    const MemoryBlock* image = nullptr;
    Visit(type, number, [&](auto& object) { image = &object.DATA; });
    return image;
}

bool NQ1Class::Renew(int type, int64_t number) {
    if (type == codeOf(ObjectType::Sample))
        return false; // samples are never emptied from here
    return WithArray(*this, type, [&](auto& array) { return renew(array, number); });
}
