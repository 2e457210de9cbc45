#pragma once

#include "model/LayerIntClass.h"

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
