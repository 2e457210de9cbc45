#pragma once

#include "model/ObjFXPresetClass.h"
#include "model/ObjCCSClass.h"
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

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// The stored objects of one kind by number, in pages of 256 neighbours. A
// page's objects are made empty, side by side in one allocation, the first
// time one of its slots is asked for, and then stay, so every caller finds
// them as if they had been there from the start; a page nobody asked for
// costs nothing. Peek reads without making: a slot not made reads as the one
// empty object of the kind. Numbers from kHeld on hold no object unless one
// is put there.
template <class T> class ObjectSlots {
public:
    static constexpr size_t kHeld = 8192;

    ObjectSlots() = default;
    explicit ObjectSlots(size_t count) : m_count(count), m_pages((count + kPageSize - 1) / kPageSize) {}
    // A copy shares the objects made so far, as a copy of their pointers would.
    ObjectSlots(const ObjectSlots& other) : m_count(other.m_count), m_pages(other.m_pages.size()) {
        for (size_t p = 0; p < m_pages.size(); ++p)
            if (other.m_pages[p])
                m_pages[p] = std::make_unique<Page>(*other.m_pages[p]);
    }
    ObjectSlots& operator=(const ObjectSlots& other) {
        if (this != &other)
            *this = ObjectSlots(other);
        return *this;
    }
    ObjectSlots(ObjectSlots&&) noexcept = default;
    ObjectSlots& operator=(ObjectSlots&&) noexcept = default;

    size_t size() const { return m_count; }

    // The slot's object, made empty on first access below kHeld. The number
    // must be below size().
    std::shared_ptr<T>& operator[](size_t number) const {
        std::shared_ptr<T>& slot = slotOf(number);
        if (!slot && number < kHeld)
            slot = std::make_shared<T>();
        return slot;
    }
    // The slot's object, or the kind's empty object when it was never made.
    // Never makes one: for walks that read many slots and keep no pointer.
    const T& peek(size_t number) const {
        const Page* page = number < m_count ? m_pages[number / kPageSize].get() : nullptr;
        const T* object = page ? (*page)[number % kPageSize].get() : nullptr;
        return object ? *object : Empty();
    }
    bool made(size_t number) const {
        const Page* page = number < m_count ? m_pages[number / kPageSize].get() : nullptr;
        return page && (*page)[number % kPageSize];
    }
    // What a slot never made reads as.
    static const T& Empty() {
        static const T empty{};
        return empty;
    }

private:
    static constexpr size_t kPageSize = 256;
    using Page = std::array<std::shared_ptr<T>, kPageSize>;

    std::shared_ptr<T>& slotOf(size_t number) const {
        std::unique_ptr<Page>& page = m_pages.at(number / kPageSize);
        if (number >= m_count)
            throw std::out_of_range("object number " + std::to_string(number) + " outside the store");
        if (!page) {
            // Each slot shares the ownership of the page's run: one allocation for 256 objects.
            page = std::make_unique<Page>();
            const size_t first = number / kPageSize * kPageSize;
            if (first < kHeld) {
                auto run = std::make_shared<std::array<T, kPageSize>>();
                for (size_t n = 0; n < kPageSize && first + n < kHeld; ++n)
                    (*page)[n] = std::shared_ptr<T>(run, &(*run)[n]);
            }
        }
        return (*page)[number % kPageSize];
    }

    size_t m_count = 0;
    // Made on first use, also through a const store: what is made is what
    // was always there to be read.
    mutable std::vector<std::unique_ptr<Page>> m_pages;
};

// The object store: one array of stored objects per kind, indexed by object
// number. Numbers 0..8191 hold an object (made when first asked for); the
// slots above (to 8200, or 10000 for effect chains) stay empty.
class NQ1Class {
public:
    template <class T> using Array = ObjectSlots<T>;

    static constexpr int kLastNumber = 8191;
    static_assert(ObjectSlots<ObjAlgClass>::kHeld == kLastNumber + 1);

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
    // The same without making the object: a slot not made yet reads as the
    // kind's empty object. For reads that keep no pointer.
    template <class T> static const T* Peek(const Array<T>& array, int64_t number) {
        if (number < 0 || number > kLastNumber || number >= static_cast<int64_t>(array.size()))
            return nullptr;
        return &array.peek(static_cast<size_t>(number));
    }
    // The object at number when it holds an image, else null; makes nothing.
    // For walks that pass over empty slots.
    template <class T> static T* Filled(const Array<T>& array, int64_t number) {
        if (number < 0 || number > kLastNumber || !array.made(static_cast<size_t>(number)))
            return nullptr;
        T* object = array[static_cast<size_t>(number)].get();
        return object->OK() ? object : nullptr;
    }

    // Calls fn with the stored object of an object-protocol type at number;
    // false (fn not called) for a type the store does not keep or a number
    // outside 0..8191.
    template <class Fn> bool Visit(int type, int64_t number, Fn&& fn) const {
        return WithArray(*this, type, [&](auto& array) { return apply(array, number, fn); });
    }
    // Visit without making the object: fn reads the stored object, or the
    // kind's empty object where none was made.
    template <class Fn> bool Peek(int type, int64_t number, Fn&& fn) const {
        return WithArray(*this, type, [&](const auto& array) {
            const auto* object = Peek(array, number);
            if (object == nullptr)
                return false;
            fn(*object);
            return true;
        });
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
    // The image at type and number; null where Visit finds nothing. Makes
    // no object: a slot not made yet gives an empty image.
    const MemoryBlock* ImageOf(int type, int64_t number) const;
    // Puts a new, empty object of type at number; false when the type is not
    // kept (or not emptied: samples) or the number is out of range.
    bool Renew(int type, int64_t number);

    // Kinds changed since the working copies' writer last looked: every path
    // that changes a stored object marks its kind here (a receive, a write, a
    // rename, a delete, a paste, a file load), and each mark is told to
    // Marked, so the writer wakes. What the writer writes is not the marks: it
    // compares each kind's images with what its file holds, so a change
    // nobody marked is still written with the next one or at the quit. Types
    // outside 0..255 are never marked.
    void MarkChanged(int type);
    bool Changed(int type) const;
    bool AnyChanged() const { return m_changed.any(); }
    void ClearChanged(int type);
    void ClearAllChanged() { m_changed.reset(); }
    static inline void (*Marked)(const NQ1Class& store, int type) = nullptr;

private:
    std::bitset<256> m_changed;

    template <class T, class Fn> static bool apply(const Array<T>& array, int64_t number, Fn& fn) {
        T* object = At(array, number);
        if (object == nullptr)
            return false;
        fn(*object);
        return true;
    }
};
