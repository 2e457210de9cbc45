#pragma once

#include "ui/widgets/popups/MenuTree.h"

#include <QByteArray>
#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>

// The layer logic every layer editor shares: one write path for a layer
// parameter, solo and mute of layers, and the function vocabulary.
namespace Layer_Module {

// A single layer parameter through the edit path (New_ProgramModule::
// LayerEdit): stored in the layer's values and its block (so the block never
// brings back an older value), sent unless sending is suppressed, announced.
// A standard-program parameter the sender cannot address arms the deferred
// algorithm request. A channel, layer or parameter outside the edit program
// is refused with a log line and nothing changes (false).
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

// The operations a layer function offers, as a menu (dismissal 999).
MenuTree FunctionMenu();
// Shows it at the global position; the chosen operation code or 999.
int PopMenuFunContol(QPoint at);
// Text of a function input: a constant -0.99..0.99 or the control source's name.
QString PEPModFunControl(int64_t value);

// ---- value texts ----

// The text of a layer parameter's value beside its control, in its value
// lists and menus. 1277 is the list form of the insert chain (empty for a
// chain without a name). A number without a text of its own reads as the
// number. The aux sends read their unit from the page cache of that layer.
QString Let_Layer_Label(int64_t channel, int64_t layer, int64_t parameter, int64_t value);
// The same for a layer of the current channel, for controls that step over
// values without a meaning: those read as the empty text, and the aux sends
// take their unit from the edit program.
QString Let_Layer_LabelX(int64_t layer, int64_t parameter, int64_t value);
// The text of a program-common value. 1008, 1084, 1096 and 1108 are the
// list forms of the song and the effect chains (empty for an object without
// a name); the program-global ASR, LFO and functions read like the layer's.
QString Let_PrgCommon_Label(int64_t channel, int64_t parameter, int64_t value);
// Makes these the texts of the layer and program-common controls.
void InstallLabels();

// ---- value menus (each returns the chosen value, or 999 when dismissed) ----

// The menu of a layer parameter's values at the global position: a control
// source, function operation, other layer or LFO shape menu where the
// parameter names one, else every value from min to max with its text.
// Choosing changes nothing; the caller applies the value.
int PopMenuLayerPar(int64_t layer, int64_t parameter, int64_t min, int64_t max, QPoint at);
// "NONE" (127), then every other layer of the current program by its number
// from 1 (value: its index). The layer that asks is left out.
int PopMenuAltInp(int64_t layer, QPoint at);
int PopMenuUseFX(int64_t layer, QPoint at);
// The LFO shapes that have a name.
int PopMenuLFOShape(int64_t layer, QPoint at);
// The menus as data.
MenuTree LayerValueMenu(int64_t layer, int64_t parameter, int64_t min, int64_t max);
MenuTree OtherLayerMenu(int64_t layer);
MenuTree LFOShapeMenu(int64_t layer);

} // namespace Layer_Module
