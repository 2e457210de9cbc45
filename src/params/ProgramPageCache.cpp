/*
 * Stores page values and limits in flat arrays and turns channel, layer and parameter into one
 * offset. Each accessor returns a reference into its array, so the same call reads and writes. The
 * constructor sizes the arrays first, then sets the starting limits through those accessors.
 */
#include "params/ProgramPageCache.h"

#include <stdexcept>
#include <string>

namespace {

constexpr int kLayerLimits = 6;
constexpr int kChannelLimits = 3;

// Each coordinate is checked on its own: a parameter that is too large could still give an offset
// inside the array, but in the next layer's block. The check comes before the cast, which would
// turn a negative number into a huge one.
size_t index(int i, int count, const char* what) {
    if (i < 0 || i >= count)
        throw std::out_of_range(std::string("program page cache: ") + what + " " + std::to_string(i));
    return static_cast<size_t>(i);
}

} // namespace

ProgramPageCache::ProgramPageCache()
    : m_lay(size_t(kChannels) * kLayers * kLayerSlots), m_com(size_t(kChannels) * kCommonSlots),
      m_rq8(size_t(kChannels) * kOrganSlots), m_layLimits(size_t(kChannels) * kLayers * kLayerLimits),
      m_chLimits(size_t(kChannels) * kChannelLimits) {
    // Every layer, 32 included, has its limits before its first value arrives.
    for (int c = 0; c < kChannels; ++c) {
        // Only limits are written here; touching m_lay as well would make its untouched zero pages
        // resident.
        for (int l = 0; l < kLayers; ++l) {
            layMin2(c, l) = kXposeMin;
            layMax2(c, l) = kXposeMax;
            layMin218(c, l) = kCoarseMin;
            layMax218(c, l) = kCoarseMax;
            layMax278(c, l) = kSendMaxDb;
            layMax279(c, l) = kSendMaxDb;
        }
        comMax86(c) = kSendMaxDb;
        comMax87(c) = kSendMaxDb;
        rq8Max8(c) = kDrawbarSteps;
    }
}

// Channel 1, layer 2, parameter 5 gives (1 * 33 + 2) * 1001 + 5 = 35040.
int64_t& ProgramPageCache::lay(int channel, int layer, int parameter) {
    return m_lay[(index(channel, kChannels, "channel") * kLayers + index(layer, kLayers, "layer")) *
                     kLayerSlots +
                 index(parameter, kLayerSlots, "layer parameter")];
}

int64_t& ProgramPageCache::com(int channel, int parameter) {
    return m_com[index(channel, kChannels, "channel") * kCommonSlots +
                 index(parameter, kCommonSlots, "common parameter")];
}

int64_t& ProgramPageCache::rq8(int channel, int parameter) {
    return m_rq8[index(channel, kChannels, "channel") * kOrganSlots +
                 index(parameter, kOrganSlots, "organ parameter")];
}

#define LAYER_LIMIT(name, slot)                                                                              \
    int64_t& ProgramPageCache::name(int channel, int layer) {                                                \
        return m_layLimits[(index(channel, kChannels, "channel") * kLayers +                                 \
                            index(layer, kLayers, "layer")) *                                                \
                               kLayerLimits +                                                                \
                           slot];                                                                            \
    }
// The second argument is the position within a layer's six limits; it isn't checked, so it must be
// unique and below kLayerLimits.
LAYER_LIMIT(layMin2, 0)
LAYER_LIMIT(layMax2, 1)
LAYER_LIMIT(layMin218, 2)
LAYER_LIMIT(layMax218, 3)
LAYER_LIMIT(layMax278, 4)
LAYER_LIMIT(layMax279, 5)
#undef LAYER_LIMIT

int64_t& ProgramPageCache::comMax86(int channel) {
    // Offsets 0 to 2 share one block of kChannelLimits per channel; channel 2 starts at 6.
    return m_chLimits[index(channel, kChannels, "channel") * kChannelLimits + 0];
}
int64_t& ProgramPageCache::comMax87(int channel) {
    return m_chLimits[index(channel, kChannels, "channel") * kChannelLimits + 1];
}
int64_t& ProgramPageCache::rq8Max8(int channel) {
    return m_chLimits[index(channel, kChannels, "channel") * kChannelLimits + 2];
}
