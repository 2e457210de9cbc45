#pragma once

#include "editors/effects/ObjFXPresetClass.h"
#include "editors/performance/ObjCCSClass.h"
#include "model/ObjAlgClass.h"
#include "model/ObjArpClass.h"
#include "model/ObjFXChainClass.h"
#include "model/ObjKeyMapClass.h"
#include "model/ObjMultiClass.h"
#include "model/ObjPatIntClass.h"
#include "model/ObjPatShiftClass.h"
#include "model/ObjPatVelClass.h"
#include "model/ObjProgramClass.h"
#include "model/ObjSampleClass.h"
#include "model/ObjSongClass.h"

#include <cstdint>
#include <memory>
#include <vector>

// The object store: one array of stored objects per kind, indexed by object
// number. Numbers 0..8191 hold an object from construction on; the slots
// above (to 8200, or 10000 for effect chains) stay empty.
class NQ1Class {
public:
    template <class T> using Array = std::vector<std::shared_ptr<T>>;

    static constexpr int kLastNumber = 8191;

    NQ1Class();

    Array<ObjAlgClass> Alg;
    Array<ObjPatIntClass> Patt_Int;
    Array<ObjPatShiftClass> Patt_Shift;
    Array<ObjPatVelClass> Patt_Vel;
    Array<ObjProgramClass> Program;
    Array<ObjSongClass> Song;
    Array<ObjFXChainClass> FXXChain;
    Array<ObjSampleClass> Sample;
    Array<ObjKeyMapClass> KeyMap;
    Array<ObjFXPresetClass> FX_Box;
    Array<ObjMultiClass> Multi;
    Array<ObjArpClass> Arp_Obj;
    Array<ObjCCSClass> CCS_Obj;

    // The object at number of array, or null outside 0..8191 (wire numbers are
    // checked here before they index anything).
    template <class T> static T* At(const Array<T>& array, int64_t number) {
        if (number < 0 || number > kLastNumber || number >= static_cast<int64_t>(array.size()))
            return nullptr;
        return array[static_cast<size_t>(number)].get();
    }

    // Calls fn with the stored object of an object-protocol type at number;
    // false (fn not called) for a type the store does not keep or a number
    // outside 0..8191.
    template <class Fn> bool Visit(int type, int64_t number, Fn&& fn) const {
        switch (type) {
        case 103:
            return apply(Patt_Int, number, fn);
        case 112:
            return apply(Song, number, fn);
        case 133:
            return apply(KeyMap, number, fn);
        case 138:
            return apply(Program, number, fn);
        case 149:
            return apply(Alg, number, fn);
        case 151:
            return apply(FX_Box, number, fn);
        case 155:
            return apply(Multi, number, fn);
        case 156:
            return apply(FXXChain, number, fn);
        case 158:
            return apply(Sample, number, fn);
        case 163:
            return apply(Patt_Shift, number, fn);
        case 164:
            return apply(Patt_Vel, number, fn);
        case 168:
            return apply(Arp_Obj, number, fn);
        case 174:
            return apply(CCS_Obj, number, fn);
        default:
            return false;
        }
    }
    // The image at type and number; null where Visit finds nothing.
    const MemoryBlock* ImageOf(int type, int64_t number) const;
    // Puts a new, empty object of type at number; false when the type is not
    // kept (or not emptied: samples) or the number is out of range.
    bool Renew(int type, int64_t number);

private:
    template <class T, class Fn> static bool apply(const Array<T>& array, int64_t number, Fn& fn) {
        T* object = At(array, number);
        if (object == nullptr)
            return false;
        fn(*object);
        return true;
    }
};
