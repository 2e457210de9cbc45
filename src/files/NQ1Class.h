#pragma once

#include "midi/ProtocolCodes.h"
#include "model/ObjAlgClass.h"
#include "model/ObjArpClass.h"
#include "model/ObjCCSClass.h"
#include "model/ObjFXChainClass.h"
#include "model/ObjFXPresetClass.h"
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
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// The stored objects of one kind by number, in pages of 256 neighbours. A
// page's objects are made empty, side by side in one allocation, the first
// time one of its slots is asked for, and then stay, so every caller finds
// them as if they had been there from the start; a page nobody asked for
// costs nothing. A slot reads its page's object until another object is put
// there; only then does the page keep a pointer of its own for each slot,
// so a page of objects costs one allocation, not another page of pointers.
// Peek reads without making: a slot not made reads as the one empty object
// of the kind. Numbers from kHeld on hold no object unless one is put there.
template <class T> class ObjectSlots {
    static constexpr size_t kPageSize = 256;

public:
    static constexpr size_t kHeld = 8192;

    // What array[number] gives: the slot itself, as a reference to its
    // pointer would be. It reads the slot's object at each use, takes
    // another object by assignment and hands out a sharing pointer.
    class Slot {
    public:
        Slot(const Slot&) = default;
        T* get() const { return m_slots->objectAt(m_number); }
        T* operator->() const { return get(); }
        T& operator*() const { return *get(); }
        explicit operator bool() const { return get() != nullptr; }
        // A pointer that shares the object, as a copy of the slot's pointer would.
        std::shared_ptr<T> shared() const { return m_slots->sharedAt(m_number); }
        operator std::shared_ptr<T>() const { return shared(); }
        const Slot& operator=(std::shared_ptr<T> object) const {
            m_slots->put(m_number, std::move(object));
            return *this;
        }
        // Puts the other slot's object here, as assigning its pointer would.
        const Slot& operator=(const Slot& other) const { return *this = other.shared(); }
        friend bool operator==(const Slot& slot, std::nullptr_t) { return slot.get() == nullptr; }
        friend bool operator==(const Slot& slot, const std::shared_ptr<T>& object) {
            return slot.get() == object.get();
        }

    private:
        friend class ObjectSlots;
        Slot(const ObjectSlots& array, size_t number) : m_slots(&array), m_number(number) {}

        const ObjectSlots* m_slots;
        size_t m_number;
    };

    ObjectSlots() = default;
    explicit ObjectSlots(size_t count) : m_count(count), m_pages((count + kPageSize - 1) / kPageSize) {}
    // A copy shares the objects made so far, as a copy of their pointers would.
    ObjectSlots(const ObjectSlots& other) : m_count(other.m_count), m_pages(other.m_pages.size()) {
        for (size_t p = 0; p < m_pages.size(); ++p) {
            m_pages[p].run = other.m_pages[p].run;
            if (other.m_pages[p].put)
                m_pages[p].put = std::make_unique<Pointers>(*other.m_pages[p].put);
        }
    }
    ObjectSlots& operator=(const ObjectSlots& other) {
        if (this != &other)
            *this = ObjectSlots(other);
        return *this;
    }
    ObjectSlots(ObjectSlots&&) noexcept = default;
    ObjectSlots& operator=(ObjectSlots&&) noexcept = default;

    size_t size() const { return m_count; }

    // The slot, whose object is made empty on first access below kHeld. The
    // number must be below size().
    Slot operator[](size_t number) const { return Slot(*this, number); }
    // The slot's object, or the kind's empty object when it was never made.
    // Never makes one: for walks that read many slots and keep no pointer.
    const T& peek(size_t number) const {
        const T* object = number < m_count ? readAt(number) : nullptr;
        return object ? *object : Empty();
    }
    bool made(size_t number) const { return number < m_count && readAt(number) != nullptr; }
    // What a slot never made reads as.
    static const T& Empty() {
        static const T empty{};
        return empty;
    }

private:
    using Run = std::array<T, kPageSize>;
    using Pointers = std::array<std::shared_ptr<T>, kPageSize>;
    struct Page {
        std::shared_ptr<Run> run;      // the objects made with the page (below kHeld)
        std::unique_ptr<Pointers> put; // the objects put in its slots since, where any was
    };

    // The page of number, its objects made on first use below kHeld.
    Page& pageOf(size_t number) const {
        if (number >= m_count) [[unlikely]]
            throw std::out_of_range("object number " + std::to_string(number) + " outside the store");
        Page& page = m_pages[number / kPageSize];
        if (!page.run && number < kHeld)
            page.run = std::make_shared<Run>();
        return page;
    }
    // The slot's object as it is, made or not; null where none is.
    T* readAt(size_t number) const { return readAt(m_pages[number / kPageSize], number); }
    static T* readAt(const Page& page, size_t number) {
        if (page.put)
            if (T* object = (*page.put)[number % kPageSize].get())
                return object;
        return page.run ? &(*page.run)[number % kPageSize] : nullptr;
    }
    T* objectAt(size_t number) const { return readAt(pageOf(number), number); }
    std::shared_ptr<T> sharedAt(size_t number) const {
        Page& page = pageOf(number);
        const size_t n = number % kPageSize;
        if (page.put && (*page.put)[n])
            return (*page.put)[n];
        return page.run ? std::shared_ptr<T>(page.run, &(*page.run)[n]) : nullptr;
    }
    void put(size_t number, std::shared_ptr<T> object) const {
        Page& page = pageOf(number);
        // A slot below kHeld always holds an object: an empty one in place of none.
        if (!object && number < kHeld)
            object = std::make_shared<T>();
        if (!page.put)
            page.put = std::make_unique<Pointers>();
        (*page.put)[number % kPageSize] = std::move(object);
    }

    size_t m_count = 0;
    // Made on first use, also through a const store: what is made is what
    // was always there to be read.
    mutable std::vector<Page> m_pages;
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
