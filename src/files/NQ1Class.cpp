#include "files/NQ1Class.h"

namespace {

template <class T> void build(NQ1Class::Array<T>& array, size_t count) {
    array = NQ1Class::Array<T>(count);
}

template <class T> bool renew(NQ1Class::Array<T>& array, int64_t number) {
    if (NQ1Class::Peek(array, number) == nullptr)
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
    // The instrument's built-in keymap 0.
    KeyMap[0]->CopyFrom(MemoryBlock::fromByteArray(QByteArray("ZLF Sine") + QByteArray(14, ' ')));
}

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
    return WithArray(*this, type, [&](auto& array) { return renew(array, number); });
}
