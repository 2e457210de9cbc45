#pragma once

#include "model/ModBoxRows.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// What the virtual parameter table shows of the modulation boxes and control
// sources of each layer (the rows themselves: model/ModBoxRows.h).
namespace ModToVP_module {

// The description of a control-source parameter; empty for any other number.
QString GetModDescriprion(int64_t parameter);
// Appends every (parameter, layer) of the channel's layers 0..lastLayer whose
// source is source, parameter by parameter in the descriptions' order.
void isAssigned(int channel, int64_t source, int64_t lastLayer, std::vector<int64_t>& parameters,
                std::vector<int64_t>& layers);
// The source a parameter of a layer takes; 0 outside the tables.
int64_t Get_ModAssignedSource(int channel, int64_t parameter, int64_t layer);
// The name of that source, as the channel's program names sources outside its control map.
QString Get_ModAssignedValue(int channel, int64_t parameter, int64_t layer);
// Pops the value menu of the layer parameter at the pointer moved by dx, dy
// and gives the choice to the parameter's control for that channel and
// layer, which stores and sends it; the table row takes the value stored.
void ChangeModValue(int64_t parameter, int channel, int64_t layer, int64_t dx, int64_t dy);
QString GetDspBlockDesc();

} // namespace ModToVP_module
