/*
 * Gives the editors one bounds-checked way to the edit objects, which live in the globals of
 * Declaration_Module and Program_Banks_Module; the singleton itself holds no data. Layer lookups
 * go through program() first, so a bad channel or an empty program slot ends as null there too.
 * The pointers are borrowed from those globals, so look them up again once an object may have been
 * replaced.
 */
#include "model/EditObjects.h"

#include "state/Declaration_Module.h"
#include "model/EditChains.h"
#include "model/FXChainClass.h"
#include "model/LayerIntClass.h"
#include "model/MasterClass.h"
#include "model/MultiClass.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"

#include <algorithm>
#include <utility>

static_assert(Declaration_Module::NQ1Chain.size() == EditObjects::kChains);
// NQ1EDIT has more slots than there are MIDI channels; program() hands out only the first 16.
static_assert(Program_Banks_Module::NQ1EDIT.size() > EditObjects::kChannels);

EditObjects& EditObjects::Get() {
    static EditObjects objects;
    return objects;
}

LayerRef EditObjects::CurrentLayer() {
    return LayerRef{Declaration_Module::CUR_CHANNEL, Declaration_Module::CUR_LAYER};
}

ZoneRef EditObjects::CurrentZone() {
    return ZoneRef{Declaration_Module::CUR_CHANNEL};
}

const NQ1ProgClass* EditObjects::program(int64_t channel) const {
    if (channel < 0 || channel >= kChannels)
        return nullptr;
    return Program_Banks_Module::NQ1EDIT[static_cast<size_t>(channel)].get();
}

// The const overload keeps the one range check; the cast only takes off the const that as_const
// put on.
NQ1ProgClass* EditObjects::program(int64_t channel) {
    return const_cast<NQ1ProgClass*>(std::as_const(*this).program(channel));
}

int EditObjects::layerCount(int64_t channel) const {
    const NQ1ProgClass* p = program(channel);
    // A stored count of 40 reads as 32, and -1 as 0.
    return p ? static_cast<int>(std::clamp<int64_t>(p->ProgramLayerNo, 0, NQ1ProgClass::kMaxLayers)) : 0;
}

// With a count of 3, layer 3 gives null here even if its slot is filled; layerSlot() still reaches
// it.
const LayerIntClass* EditObjects::layer(int64_t channel, int64_t layer) const {
    const NQ1ProgClass* p = program(channel);
    // The program's slots beyond its layer count hold no layer of it.
    if (!p || layer < 0 || layer >= layerCount(channel))
        return nullptr;
    return p->LAY_X[static_cast<size_t>(layer)].get();
}

LayerIntClass* EditObjects::layer(int64_t channel, int64_t layer) {
    return const_cast<LayerIntClass*>(std::as_const(*this).layer(channel, layer));
}

const LayerIntClass* EditObjects::layerSlot(int64_t channel, int64_t slot) const {
    const NQ1ProgClass* p = program(channel);
    if (!p || slot < 0 || static_cast<size_t>(slot) >= p->LAY_X.size())
        return nullptr;
    return p->LAY_X[static_cast<size_t>(slot)].get();
}

LayerIntClass* EditObjects::layerSlot(int64_t channel, int64_t slot) {
    return const_cast<LayerIntClass*>(std::as_const(*this).layerSlot(channel, slot));
}

const MultiClass* EditObjects::multi() const {
    return Program_Banks_Module::NQ1SET.get();
}

MultiClass* EditObjects::multi() {
    return Program_Banks_Module::NQ1SET.get();
}

const MasterClass* EditObjects::master() const {
    return Declaration_Module::NQ1MASTER.get();
}

MasterClass* EditObjects::master() {
    return Declaration_Module::NQ1MASTER.get();
}

const NQ1Class* EditObjects::store() const {
    return Declaration_Module::NQ1OBJ.get();
}

NQ1Class* EditObjects::store() {
    return Declaration_Module::NQ1OBJ.get();
}

const FXChainClass* EditObjects::chain(int64_t n) const {
    // Even this const lookup can make the chain, as EditChain fills an empty slot while
    // NQ1ChainOnDemand is set.
    return Declaration_Module::EditChain(n);
}

FXChainClass* EditObjects::chain(int64_t n) {
    return const_cast<FXChainClass*>(std::as_const(*this).chain(n));
}
