#pragma once

#include "params/MenuTree.h"

#include <QByteArray>
#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>

// The layer logic every layer editor shares: one write path for a layer
// parameter, solo and mute of layers, and the function vocabulary.
namespace Layer_Module {

// The one way a single layer parameter reaches the edit program, the windows
// and the instrument: stored in the layer's values and its block (so the
// block never brings back an older value), announced, then sent unless
// sending is suppressed. A standard-program parameter the sender cannot
// address arms the deferred algorithm request. A channel, layer or
// parameter outside the edit program is refused with a log line and
// nothing changes (false).
bool LAY_Parameter(int64_t channel, int64_t layer, int64_t parameter, int64_t value);

// Solo and mute per channel (0..16) and layer (0..31): 1 on, 0 off. Not saved.
inline std::array<std::array<int, 32>, 17> SoloL_ON{};
inline std::array<std::array<int, 32>, 17> MuteL_ON{};

// Solo (state 1) or no solo (state 0) for a layer; solo is exclusive within
// the channel. The flags and the switches that show them take exactly the
// state the message tells the instrument. False when refused (an argument
// out of range): nothing changes and nothing is sent.
bool SoloLayer(int channel, int layer, int state);
// kind 0: no layer of the channel muted; 1: the layer not muted; 2: the
// layer muted. Other kinds are refused, as are channels and layers out of
// range, so no message says what no switch shows.
bool MuteLayer(int channel, int layer, int kind);
// The instrument's messages for them.
QByteArray COM_SoloLayerMessage(int channel, int layer, int state);
QByteArray COM_MuteLayerMessage(int channel, int layer, int kind);

// The operations a layer function offers, as a menu (dismissal 999).
MenuTree FunctionMenu();
// Shows it at the global position; the chosen operation code or 999.
int PopMenuFunContol(QPoint at);
// Text of a function input: a constant -0.99..0.99 or the control source's name.
QString PEPModFunControl(int64_t value);

} // namespace Layer_Module
