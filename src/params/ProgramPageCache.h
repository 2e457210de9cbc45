#pragma once

#include "model/ParameterFacts.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

// What the program pages show, per MIDI channel (and layer): the values of
// the layer, program-common and organ parameters, and the limits of the
// parameters whose range follows others. A display copy of the edit
// programs, filled from them; every access is bounds-checked and throws
// std::out_of_range outside the arrays.
// Memory from calloc, its elements left as calloc gives them (zero): the
// pages of a large array that are never written are never made resident.
template <class T> struct ZeroPagesAllocator {
    using value_type = T;
    ZeroPagesAllocator() = default;
    template <class U> ZeroPagesAllocator(const ZeroPagesAllocator<U>&) {}
    T* allocate(size_t n) {
        if (void* p = std::calloc(n, sizeof(T)))
            return static_cast<T*>(p);
        throw std::bad_alloc();
    }
    void deallocate(T* p, size_t) { std::free(p); }
    // Value-initialised elements are the zero bytes calloc gave (the cache
    // never resizes its arrays, so no element is ever reused unwritten).
    template <class U> void construct(U*) {}
    template <class U, class... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    bool operator==(const ZeroPagesAllocator&) const { return true; }
};

struct ProgramPageCache {
    static constexpr int kChannels = 16;
    static constexpr int kLayers = 33;       // 0..32
    static constexpr int kLayerSlots = 1001; // parameter 0..1000
    static constexpr int kCommonSlots = 501; // parameter 0..500
    static constexpr int kOrganSlots = 1001; // parameter 0..1000

    // The ranges the limits hold until the parameters they follow arrive: those
    // the page rows describe (transpose -128..127 for timbre shift 0, coarse
    // pitch 0..127, the sends up to 120, nine drawbar steps).
    static constexpr int64_t kXposeMin = -128;
    static constexpr int64_t kXposeMax = 127;
    static constexpr int64_t kCoarseMin = 0;
    static constexpr int64_t kCoarseMax = 127;
    static constexpr int64_t kSendMaxDb = ParameterFacts::kSendMaxDb;
    static constexpr int64_t kSendMaxPercent = ParameterFacts::kSendMaxPercent;
    static constexpr int64_t kDrawbarSteps = 8;
    static constexpr int64_t kDrawbarContinuous = 127;

    ProgramPageCache();

    int64_t& lay(int channel, int layer, int parameter);
    int64_t& com(int channel, int parameter);
    int64_t& rq8(int channel, int parameter);

    int64_t& layMin2(int channel, int layer);
    int64_t& layMax2(int channel, int layer);
    int64_t& layMin218(int channel, int layer);
    int64_t& layMax218(int channel, int layer);
    int64_t& layMax278(int channel, int layer);
    int64_t& layMax279(int channel, int layer);
    int64_t& comMax86(int channel);
    int64_t& comMax87(int channel);
    int64_t& rq8Max8(int channel);

    bool operator==(const ProgramPageCache&) const = default;

private:
    std::vector<int64_t, ZeroPagesAllocator<int64_t>> m_lay;
    std::vector<int64_t> m_com;
    std::vector<int64_t> m_rq8;
    // Per channel and layer: min 2, max 2, min 218, max 218, max 278, max 279.
    std::vector<int64_t> m_layLimits;
    // Per channel: max 86, max 87, drawbar max.
    std::vector<int64_t> m_chLimits;
};
