#pragma once

#include "editors/effects/ObjFXPresetClass.h"
#include "editors/performance/ObjCCSClass.h"
#include "midi/ProtocolCodes.h"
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
        return WithArray(*this, type, [&](auto& array) { return apply(array, number, fn); });
    }
    // Calls fn with the array of an object-protocol type and returns its
    // answer; false (fn not called) for a type the store does not keep.
    template <class Self, class Fn> static bool WithArray(Self& store, int type, Fn&& fn) {
        bool answer = false;
        const auto row = [&](ObjectType kind, auto& array) {
            if (codeOf(kind) != type)
                return false;
            answer = fn(array);
            return true;
        };
        // One row per kind, in type order.
        (void)(row(ObjectType::IntonationTable, store.Patt_Int) || row(ObjectType::Song, store.Song) ||
               row(ObjectType::KeyMap, store.KeyMap) || row(ObjectType::Program, store.Program) ||
               row(ObjectType::Algorithm, store.Alg) || row(ObjectType::EffectPreset, store.FX_Box) ||
               row(ObjectType::Multi, store.Multi) || row(ObjectType::EffectChain, store.FXXChain) ||
               row(ObjectType::Sample, store.Sample) || row(ObjectType::ShiftPattern, store.Patt_Shift) ||
               row(ObjectType::VelocityPattern, store.Patt_Vel) ||
               row(ObjectType::ArpPreset, store.Arp_Obj) || row(ObjectType::CCSPreset, store.CCS_Obj));
        return answer;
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
