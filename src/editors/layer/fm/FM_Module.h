#pragma once

#include "ui/widgets/popups/MenuTree.h"

#include <QString>

#include <cstdint>

class VtXVirFMCont;

// The texts and value menus of the FM parameters.
namespace FM_Module {

// Entry e (0..99) of the fixed-frequency mantissas, 1000 * 10^(e / 100)
// rounded; 0 for any other e.
double char_fm_fixed_freqs(int64_t index);
// A fixed frequency 0..399 as text ("1.023 Hz" .. "9772 Hz").
QString PFM_FreqFixed(int64_t value);
// The fine ratio of operator op of the current layer as three digits ("050").
QString PFM_FreqRatioFine(int64_t op);

// The text of a value by the parameter's value-format code; op serves the
// ratio (code 4) only, channel the source names (567) only. A code without
// a rule gives the decimal.
QString Let_Layer_Label_FM(int64_t channel, int64_t layer, int64_t kind, int64_t value, int64_t op);
QString PFM_keylist(int64_t value);  // "A-1", "A#-1", "B-1", "C0" .. "E10"
QString PFM_PanTable(int64_t value); // "1 DrmPan01" ..
QString PFM_srclayer(int64_t value); // "None", "Layer 1" ..

// The value menu of a code over min..max: one item a value, captioned as the
// control shows it, tagged with the value.
MenuTree ValueMenu(int64_t kind, int64_t min, int64_t max);
// The source-layer menu: "None" (-1) and every layer of the current
// channel's program but the current one, from min on.
MenuTree SourceLayerMenu(int64_t min);
// The menu a value box of that code opens: the control sources (567), the
// source layers (222) or the value list.
MenuTree MenuFor(int64_t kind, int64_t min, int64_t max);

// The FM controls are built once, for every channel and layer, the first
// time the FM page opens.
inline bool FM_initialized = false;
// Whether the user was told that a parameter without an instrument address
// (the crossfade) is kept in the editor only; once a run.
inline bool UnsentToldOnce = false;
void Initialize_FM();
// The control of an FM block parameter or of an FM input of the layer
// block; null for an id without one (or before the build).
VtXVirFMCont* Control(int64_t id, bool inLayerBlock);

// The value menu of a control at the pointer moved by (dx, dy); a chosen
// value goes to the control's PutValue, a 0..1 box toggles instead.
void FM_ShowMenu(VtXVirFMCont& control, int64_t channel, int64_t layer, int64_t dx, int64_t dy);

// The owners of the FM controls' domains: they read, store, send and name
// the values of the layer drawn.
void StartUp();

} // namespace FM_Module
