#include "files/NQ1Class.h"

namespace {

template <class T> void build(NQ1Class::Array<T>& array, size_t count) {
    array.resize(count);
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
    for (size_t n = 0; n <= kLastNumber; ++n) {
        Program[n] = std::make_shared<ObjProgramClass>();
        Multi[n] = std::make_shared<ObjMultiClass>();
        Sample[n] = std::make_shared<ObjSampleClass>();
        KeyMap[n] = std::make_shared<ObjKeyMapClass>();
        FXXChain[n] = std::make_shared<ObjFXChainClass>();
        Patt_Vel[n] = std::make_shared<ObjPatVelClass>();
        Patt_Shift[n] = std::make_shared<ObjPatShiftClass>();
        Patt_Int[n] = std::make_shared<ObjPatIntClass>();
        Song[n] = std::make_shared<ObjSongClass>();
        Alg[n] = std::make_shared<ObjAlgClass>();
        FX_Box[n] = std::make_shared<ObjFXPresetClass>();
        Arp_Obj[n] = std::make_shared<ObjArpClass>();
        CCS_Obj[n] = std::make_shared<ObjCCSClass>();
    }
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
