#pragma once

#include "ui/widgets/virtual/VtxOwnerKeys.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

class VtXVirPRGCont;

// The description of one page control as constant data: where it sits in
// its panel, what it edits and how it looks. Row tables of the layer, common
// and organ pages are lists of these, applied by ApplyRows.
namespace ControlRows {

enum class Table { Layer, Common, Organ, Master, Fm, FmInput }; // VTXLAY, VTXCOM, VTXRQ8, MSTPAR, VTX_FM, VTX_LFM

inline constexpr int kLayerDomain = int(VtxOwners::Code(VtxOwners::Domain::Layer));
inline constexpr int kCommonDomain = int(VtxOwners::Code(VtxOwners::Domain::ProgramCommon));
inline constexpr int kOrganDomain = int(VtxOwners::Code(VtxOwners::Domain::Organ));
inline constexpr int kMasterDomain = int(VtxOwners::Code(VtxOwners::Domain::Global));
inline constexpr int kFmDomain = int(VtxOwners::Code(VtxOwners::Domain::Fm));
inline constexpr int kUnused = 5555; // the set-up's ignored seventh value
inline constexpr int kXPM = 1111;
inline constexpr int kSourceParam = 567; // a control-source chooser: the wheel leaves it alone

// Control kinds.
inline constexpr int kBox = 0, kLED = 1, kHSlider = 2, kKnob = 3, kVSlider = 4, kLabelButton = 5,
                     kPictureButton = 11, kDrawbar = 77;

struct Row {
    Table table = Table::Layer;
    int index = 0; // the control's place in its table
    // Bounds.
    int left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    int backStyle = 0;
    // Parameters.
    int xIndex = 0; // the parameter the control edits
    const char* caption = "";
    int domainType = kLayerDomain;
    int min = 0, max = 0;
    int domain = 0;
    int paramType = 0;
    int param = 0;
    int group = 0;
    // Appearance.
    int cntType = kBox;
    int valueLabWidth = 0;
    int align = 0;
    bool hasBevel = false;
    bool hasCaption = true;
    int sliderSize = 0;
    // Organ drawbar knobs store a drag without sending each step.
    bool blockDragSend = false;
    // The DSP block (0 to 3) of a DSP block control; -1 leaves MixP alone.
    int mixP = -1;
    // The owners that hear the control when the row names its own (a key of
    // one row only); none: those of its domain and group (RouteOf).
    std::optional<VtxOwners::Route> owner;
};

// The owners that hear the row's control.
constexpr VtxOwners::Route OwnerRoute(const Row& row) {
    return row.owner ? *row.owner : VtxOwners::RouteOf(row.domainType, row.group);
}

// A knob face written after the rows (1 plain, 2 pan); the set-up calls keep it.
struct KnobStyle {
    Table table;
    int index;
    int knobType;
};

// The edit address some rows carry (NRPN_s, NRPN_i, NRPN_p).
struct EditAddress {
    Table table;
    int index;
    int s, i, p;
};

struct RowSet {
    std::span<const Row> rows;
    std::span<const KnobStyle> knobStyles = {};
    std::span<const EditAddress> addresses = {};
};

// The control at a table's index, or null when there is none.
using ControlAt = std::function<VtXVirPRGCont*(Table table, int index)>;

// Applies a row set: bounds of every row, then parameters, then appearance
// (which draws by what the first two stored), then the knob faces and edit
// addresses. Every control is looked up first: a missing one throws
// std::out_of_range before any control has changed.
void ApplyRows(const RowSet& set, const ControlAt& controlAt);

} // namespace ControlRows
