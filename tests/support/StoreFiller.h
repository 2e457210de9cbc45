#pragma once

#include "files/NQ1Class.h"

#include <array>
#include <cstdint>
#include <vector>

// Fills an object store with objects of typical sizes and varied bytes
// (zero, 255 and tag characters included), as a full instrument would give.
namespace StoreFiller {

struct KindSize {
    int typeId;
    int size;
};

// A typical image size per kind.
inline constexpr std::array<KindSize, 12> kSizes = {{
    {138, 4000},
    {155, 2500},
    {156, 1200},
    {149, 24},
    {112, 2000},
    {133, 300},
    {164, 150},
    {163, 150},
    {168, 200},
    {174, 200},
    {103, 150},
    {151, 120},
}};

inline MemoryBlock Image(int typeId, int id, int size) {
    MemoryBlock image(size);
    // Written through the pointer: a full store is some 45 million bytes.
    uint8_t* bytes = image.data();
    uint32_t x = uint32_t(typeId) * 2654435761u + uint32_t(id) * 40503u + 1u;
    for (int i = 0; i < size; ++i) {
        x = x * 1664525u + 1013904223u;
        bytes[i] = uint8_t(x >> 24);
    }
    const uint8_t marks[] = {0, 255, '<', '>', '*'};
    for (int i = 0; i < 5 && i + 20 < size; ++i)
        bytes[20 + i] = marks[i];
    return image;
}

// Gives every listed id of every kind (samples aside) a typical object.
template <class Ids> void Fill(NQ1Class& store, const Ids& ids) {
    for (const KindSize& kind : kSizes)
        for (int id : ids) {
            if (kind.typeId == 103 && id > 132)
                continue;
            store.Visit(kind.typeId, id,
                        [&](auto& object) { object.DATA = Image(kind.typeId, id, kind.size); });
        }
}

// Every user id 4096..8191 (intonation tables 1..132).
inline void FillUser(NQ1Class& store) {
    std::vector<int> ids;
    for (int id = 1; id <= 132; ++id)
        ids.push_back(id);
    for (int id = 4096; id <= 8191; ++id)
        ids.push_back(id);
    for (const KindSize& kind : kSizes)
        for (int id : ids) {
            if ((kind.typeId == 103) != (id <= 132))
                continue;
            store.Visit(kind.typeId, id,
                        [&](auto& object) { object.DATA = Image(kind.typeId, id, kind.size); });
        }
}

// True when every id 0..8191 of type holds the same image in both stores.
inline bool SameKind(const NQ1Class& a, const NQ1Class& b, int typeId) {
    for (int id = 0; id <= NQ1Class::kLastNumber; ++id)
        if (!(*a.ImageOf(typeId, id) == *b.ImageOf(typeId, id)))
            return false;
    return true;
}

} // namespace StoreFiller
