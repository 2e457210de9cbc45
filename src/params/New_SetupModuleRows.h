#pragma once

#include "ui/widgets/virtual/VtxOwnerKeys.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The multi parameter rows as data: one row per multi parameter, shared by
// all 16 zones. A row is described either by its zone-message address (zone,
// riff, knob and ribbon destination rows) or by its index alone (effect, EQ,
// common, tempo and ribbon base rows), and may carry its place and look.
namespace New_SetupModule::Rows {

struct Bounds {
    int left, top, width, height;
    bool visible;
    int backStyle;
};

struct Look {
    int cntType, valueLabWidth, align;
    bool hasBevel, hasCaption;
    int sliderSize;
};

struct Row {
    int xIndex = 0;
    QString caption;
    int64_t min = 0, max = 0;
    int group = 0;
    int param = 0;
    // The zone-message address; described with it (SetCont) when set,
    // otherwise by index alone (InitParams).
    bool addressed = false;
    int s = 0, i = 0, p = 0;
    std::optional<Bounds> bounds;
    std::optional<Look> look;
    // The owners that hear the row's controls when the row names its own
    // (a key of one row only); none: those of the multi and the row's group.
    std::optional<VtxOwners::Route> owner;
};

// Where a pane puts rows that the set-up left without place or look.
struct Placement {
    int xIndex;
    Bounds bounds;
    Look look;
};

std::vector<Row> ZoneRows();
std::vector<Row> RiffRows();
std::vector<Row> CommonRows(); // rows of MLT_COMM; the AUX FX channel row is EffectChannelRow()
Row EffectChannelRow();        // MLT_MFX 1022
std::vector<Row> EffectRows();
std::vector<Row> EqRows();
std::vector<Row> KnobRows();
std::vector<Row> RibbonRows();
std::vector<Placement> ZonePlacements();
std::vector<Placement> RiffPlacements();

// The index blocks each array gets controls at (first, last), in creation order.
struct Block {
    int first, last;
};
std::vector<Block> ZoneBlocks();
std::vector<Block> RiffBlocks();
std::vector<Block> CommonBlocks();
std::vector<Block> EffectBlocks();
std::vector<Block> EqBlocks();
// MLT_CNT, family by family: wheels, pressure, continuous pedals, sliders, knobs.
std::vector<Block> WheelBlocks();
std::vector<Block> PressureBlocks();
std::vector<Block> PedalCCBlocks();
std::vector<Block> SliderBlocks();
std::vector<Block> KnobBlocks();
// MLT_SW: switch pedals, key triggers, the other switches, the pads.
std::vector<Block> PedalSWBlocks();
std::vector<Block> KeySWBlocks();
std::vector<Block> SwitchBlocksNQE();
std::vector<Block> PadBlocks();
std::vector<Block> ControllerBlocks(); // MLT_CNT, every family
std::vector<Block> SwitchBlocks();     // MLT_SW, pads included

} // namespace New_SetupModule::Rows
