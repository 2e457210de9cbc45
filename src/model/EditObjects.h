#pragma once

#include "model/EditRefs.h"

#include <cstdint>

class NQ1ProgClass;
class LayerIntClass;
class MultiClass;
class MasterClass;
class NQ1Class;
class FXChainClass;


// The objects the editors edit: the edit program of each MIDI channel and its
// layers, the edit multi, the master, the object store and the effect chains.
// A number out of range, or an object not made yet, gives null. Read through
// Read() (or any const reference), what comes back is const: reading never
// changes an object.
class EditObjects {
public:
    static constexpr int kChannels = 16;
    static constexpr int kChains = 501;

    static EditObjects& Get();
    static const EditObjects& Read() { return Get(); }
    // The given current channel and layer, read where a window opens.
    static LayerRef CurrentLayer();
    // The given current zone (in multi mode the current channel), read where a window opens.
    static ZoneRef CurrentZone();

    // The edit program of MIDI channel 0..15.
    NQ1ProgClass* program(int64_t channel);
    const NQ1ProgClass* program(int64_t channel) const;
    // A layer of the program, within its layer count.
    LayerIntClass* layer(int64_t channel, int64_t layer);
    const LayerIntClass* layer(int64_t channel, int64_t layer) const;
    LayerIntClass* layer(LayerRef ref) { return layer(ref.channel, ref.layer); }
    const LayerIntClass* layer(LayerRef ref) const { return layer(ref.channel, ref.layer); }
    // Any of the program's layer slots, also those past its layer count
    // (replies fill them whatever the count says).
    LayerIntClass* layerSlot(int64_t channel, int64_t slot);
    const LayerIntClass* layerSlot(int64_t channel, int64_t slot) const;
    // The program's layer count, 0..32; 0 without a program.
    int layerCount(int64_t channel) const;

    MultiClass* multi();
    const MultiClass* multi() const;
    MasterClass* master();
    const MasterClass* master() const;
    NQ1Class* store();
    const NQ1Class* store() const;
    FXChainClass* chain(int64_t n);
    const FXChainClass* chain(int64_t n) const;
    FXChainClass* chain(ChainRef ref) { return chain(ref.chain); }
    const FXChainClass* chain(ChainRef ref) const { return chain(ref.chain); }

private:
    EditObjects() = default;
};
