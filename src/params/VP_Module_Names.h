#pragma once

#include "ui/widgets/popups/MenuTree.h"

#include <QString>

#include <cstdint>
#include <functional>

// The names the control-map side of the program gives to control sources,
// multi controller destinations and control-map subsystems, and the panel
// and MIDI sub-menus of the control-source menu. (The control-map tables
// themselves live with the control-map object.)
namespace VP_Module {

// The name that channel's program (its info and effect-info records) gives
// to a control number, or an empty text. Bound where the per-channel
// control-map tables are kept; unbound, no control has a name.
inline std::function<QString(int channel, int control)> ControlDescription;
QString Control_Description(int channel, int control);

// Display name of a control source; with `flag` set, controllers 2 to 95 are
// first named by the channel's control map and the NQ2 panel.
QString get_ModControl(int channel, int64_t number, bool flag);
QString get_ModControl_NQE(int channel, int64_t number, bool flag);
QString VP_get_ModControl_NQS(int channel, int64_t number);
QString mod_Control_name_NQ2(int64_t number);

// "Global", "Synth", ... "Layer Insert 8" for 0 to 12; empty otherwise.
QString Description_SubSystem(int64_t number);

// Name of a multi controller destination; for 1 to 127 followed by the
// channel's name for that controller in brackets when there is one.
QString SEP_ModDestVP(int channel, int64_t number);
QString SEP_ModDestVP_NQE(int channel, int64_t number);

// Appends the panel and MIDI items of the control-source menu to the five
// headings (the caller makes them, empty), naming the controls that the
// channel's program describes.
void VP_ModPop_Sources_NQE(int channel, MenuEntry& knobs, MenuEntry& sliders, MenuEntry& switches,
                           MenuEntry& pedals, MenuEntry& midi);

} // namespace VP_Module
