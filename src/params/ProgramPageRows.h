#pragma once

#include "params/ControlRows.h"

#include <cstdint>
#include <span>

// The descriptor rows the program pages give their own controls: place and
// size, parameter, range, label kind, page group and appearance, one row per
// control in the order the pages describe them, applied by
// ControlRows::ApplyRows like the other page tables.
namespace ProgramPageRows {

// Domain codes of the program pages' controls.
constexpr int kCommon = ControlRows::kCommonDomain;
constexpr int kOrgan = ControlRows::kOrganDomain;
constexpr int kLayer = ControlRows::kLayerDomain;
constexpr int kControlMap = int(VtxOwners::Code(VtxOwners::Domain::ControlMap));

// A row is a control row as every page table describes its controls; the
// layer rows name the layer table, the others the common table.
using Row = ControlRows::Row;

// Layer page: the algorithm rows, the three envelopes, the amplitude
// envelope's seventh level and the velocity and key-zone rows.
std::span<const Row> LayerRows();
// Program-common page: song, drum remap, mono and portamento, the globals
// switch, the controller rows and the control-map rows (200 + entry).
std::span<const Row> CommonRows();
// The globals switch as the standard common page shows it.
const Row& CommonGlobalsRow();

// Rows whose page group follows the program's mode (standard or organ).
enum class Table { Layer, Common };
struct GroupRun {
    Table table;
    int first;
    int last;
    int standard;
    int organ;
};
std::span<const GroupRun> ModeGroups();

// Layer slots that only carry a group, which routes a refresh of their
// parameter to the layer page.
struct GroupOnly {
    int slot;
    int group;
};
std::span<const GroupOnly> LayerGroupOnly();

// Knob picture families set after the rows are described: slot and family.
struct KnobFamily {
    int slot;
    int knobType;
};
std::span<const KnobFamily> LayerKnobFamilies();
std::span<const KnobFamily> CommonKnobFamilies();

// Slots the tables hold controls in.
struct SlotRun {
    int first;
    int last;
};
std::span<const SlotRun> LayerSlots();  // 0..340 and the four DSP blocks' 0..13
constexpr SlotRun kCommonSlots{0, 300}; // 400..402 are made by the extra rows
constexpr SlotRun kOrganSlots{0, 100};

// DSP block rows: slot 400 + 100 * block + row.
constexpr int kBlockBase = 400;
constexpr int kBlockStride = 100;
constexpr int kBlockRows = 14;
constexpr int kBlockGroup = 379;

// Control-map rows: entry n of a channel's control map is common slot 200 + n.
constexpr int kControlMapFirst = 200;
constexpr int kControlMapLast = 300;

} // namespace ProgramPageRows
