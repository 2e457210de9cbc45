#pragma once

#include "model/EditObjects.h"
#include "model/LayerIntClass.h"
#include "model/NQ1ProgClass.h"

#include <QByteArray>

#include <optional>

// What the algorithm views show of a layer, for the senders and commands
// that pack "the current algorithm". Defined with the diagram
// (params/AlgControl), which the model cannot include.
namespace Alg_Fun_Module {

// The shared diagram's tables while it was made from that layer of the
// channel's edit program; none while it shows another layer or none.
std::optional<AlgTables> DiagramTables(int channel, int layer);

} // namespace Alg_Fun_Module

// The layer's current algorithm as a record to send or copy (MakeAlg): the
// diagram's tables while the diagram shows this layer, else the layer's own,
// which every edit of the algorithm also reaches. Never another layer's.
inline QByteArray MakeAlgOf(LayerIntClass& layer, int channel, int index) {
    return layer.MakeAlg(Alg_Fun_Module::DiagramTables(channel, index).value_or(layer.Tables()));
}

// What the diagram shows of that layer of the channel's edit program, as a
// record (MakeAlgOf), packed from a copy since taking it changes nothing of
// the edit program. None while the layer has no algorithm received or sent:
// then no view shows one.
inline std::optional<QByteArray> CurrentAlgorithmRecord(int channel, int layer) {
    const NQ1ProgClass* program = EditObjects::Read().program(channel);
    const LayerIntClass* slot = EditObjects::Read().layerSlot(channel, layer);
    if (!program || !slot || layer < 0 || size_t(layer) >= program->Alg_Data.size() ||
        program->Alg_Data[size_t(layer)].isEmpty())
        return std::nullopt;
    LayerIntClass scratch = *slot;
    return MakeAlgOf(scratch, channel, layer);
}
