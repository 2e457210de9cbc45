/*
 * Builds the multi parameter rows on first use and carries each accepted change from a row into
 * the edit multi, out to the instrument and on to the displays. Initialize_VTXSTP only registers
 * two owners and marks the rows as pending; the first access to a row array then runs
 * MakePendingRows, which sizes, creates and describes them. Row changes meet in change(), which
 * hands an edit to EditPath::Apply with stored() as the step between storing and sending, then
 * follows links between zone rows and controller rows. Menus are split in two: STP_MenuAction
 * decides what a row offers, STP_ShowMenu carries it out. The row arrays, the pending flag and the
 * ribbon flag are shared state, and changes need an edit multi to exist.
 */
#include "params/New_SetupModule.h"
#include "params/MultiZoneReads.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "model/EditPath.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/MultiClass.h"
#include "model/Program_Banks_Module.h"
#include "ui/widgets/popups/MenuTree.h"
#include "params/Modul_Module.h"
#include "params/VPTClass.h"
#include "params/VP_Module.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/ErrorPolicy.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"
#include "ui/widgets/virtual/VtxOwners.h"

#include <QCursor>

#include <array>
#include <limits>
#include <stdexcept>
#include <string>

namespace New_SetupModule {

namespace {

using VtxOwners::Domain;
constexpr int kMultiDomain = int(VtxOwners::Code(Domain::Multi));

// Gives the edit multi or throws std::logic_error when there is none, so callers need no null
// test. A paint can come without a multi, which is why SetupOwner::ReadValue tests the pointer
// itself before reading.
MultiClass& editMulti() {
    if (!Program_Banks_Module::NQ1SET)
        throw std::logic_error("the edit multi does not exist");
    return *Program_Banks_Module::NQ1SET;
}

// The upper constants are the last valid indexes, hence the + 1: 5300 gives 5301 slots, numbered 0
// to 5300. size() and resize() go through the pending check of RowArray, so RowsPending must
// already be false here.
void sizeArrays() {
    for (RowArray* a : {&MLT_ZONE, &MLT_RIFF, &MLT_COMM, &MLT_MFX, &MLT_MEQ, &MLT_CNT})
        if (a->size() != size_t(kRowsUpper + 1))
            a->resize(size_t(kRowsUpper + 1));
    if (MLT_SW.size() != size_t(kSwitchRowsUpper + 1))
        MLT_SW.resize(size_t(kSwitchRowsUpper + 1));
}

// Groups whose rows go out as zone messages, and the array that holds their address.
RowArray* zoneMessageRows(int group) {
    // The group alone decides which array is searched for the address. A null result means that
    // the edit carries no zone message address, not that the edit is refused.
    switch (group) {
    case 7:
    case 70:
    case 37:
    case 370:
    case 441:
        return &MLT_CNT;
    case 41:
    case 39:
    case 45:
    case 111:
        return &MLT_SW;
    case 43:
        return &MLT_ZONE;
    case 35:
        return &MLT_RIFF;
    case 372:
        return &MLT_COMM;
    default:
        return nullptr;
    }
}

std::array<int, 3> addressOf(const VtXVirPRGCont& row) {
    return {int(row.NRPN_s), int(row.NRPN_i), int(row.NRPN_p)};
}

// Sends a value under the address of the row at index, which lets a caller send something other
// than the value stored for that row. Row throws when the index holds no row.
bool zoneMessage(RowArray& rows, int zone, int index, int64_t value) {
    const auto a = addressOf(Row(rows, index));
    return editMulti().Upd_Zone(zone, index, value, a[0], a[1], a[2]);
}

// Sends the tempo rows of group 4. Row 1026 is not sent under its own number: it is turned into a
// value for 1025.
void tempoSteps(int index, int64_t value) {
    MultiClass& m = editMulti();
    switch (index) {
    case 1026:
        // With 1026 at 0, the stored 1025 is brought back in a usable form: 0 becomes 120, and
        // anything else below 30 becomes 30, so 20 goes out as 30. The corrected value is written
        // to the multi as well, so that multi and instrument agree.
        if (value == 0) {
            int64_t t = m.r_MULTI_PAR_VALUE_base(1025);
            if (t == 0)
                t = 120;
            if (t < 30)
                t = 30;
            m.w_MULTI_PAR_VALUE(4, 0, 1025, t);
            m.SendCommand(1025, t);
        } else {
            // Any other value of 1026 sends 0 for 1025 but leaves the stored 1025 alone, so that
            // the branch above can send it again later.
            m.SendCommand(1025, 0);
        }
        break;
    case 1025:
    case 1027:
        m.SendCommand(index, value);
        break;
    default:
        break;
    }
}

// Declared ahead because stored() needs them; the definitions stand further down in the same
// unnamed namespace, after RiffPosition, which they use.
bool placeRiffStart(int zone);
bool placeRiffStop(int zone);

// Riff rows the owner sends itself: the positions from their three parts,
// the tempo's "sync" value and the tempo in beats.
bool riffSendsItself(int index, int64_t value) {
    // For 276 only the value 1 is special; its other values take the ordinary send. Each row named
    // here needs a matching branch in group 35 of stored(), otherwise its change would be stored
    // but not sent.
    return (index >= 250 && index <= 255) || (index == 276 && value == 1) || index == 292;
}

// The special cases, run by the edit path after its store and before its
// send, so what follows goes out in the order the instrument expects.
void stored(const EditPath::Edit& e) {
    // In an edit, index holds the zone and number holds the parameter index; the locals give them
    // the names used in the rest of the grid.
    const int zone = e.index;
    const int index = e.number;
    const int64_t value = e.value;
    switch (e.group) {
    case 4:
        tempoSteps(index, value);
        break;
    case 43:
        if (index == 93) {
            // The assigned program also sets the zone's bank and program.
            VtXVirPRGCont& bank = Row(MLT_ZONE, 11);
            VtXVirPRGCont& program = Row(MLT_ZONE, 12);
            // The value counts programs through banks of 128: 300 gives bank 2 and program 44.
            // Both calls enter change() again as complete edits of rows 11 and 12, nested inside
            // the edit of row 93, and so finish before row 93 itself is sent.
            bank.mValue = value / 128;
            STP_ValueChanged(bank, zone, 11, value / 128);
            program.mValue = value % 128;
            STP_ValueChanged(program, zone, 12, value % 128);
        }
        break;
    case 35:
        // The edited part is already in the multi at this point, so placing the start or stop
        // reads all three parts back and combines the new one with the two unchanged ones.
        if (index >= 250 && index <= 252)
            placeRiffStart(zone);
        else if (index >= 253 && index <= 255)
            placeRiffStop(zone);
        else if (index == 276 && value == 1) {
            // For the value 1, the message for 276 carries 12000 instead, followed by 0 for 277.
            // The stored value stays 1.
            zoneMessage(MLT_RIFF, zone, 276, 12000);
            zoneMessage(MLT_RIFF, zone, 277, 0);
        } else if (index == 292) {
            // The tempo goes out in hundredths through the address of row 276, not that of 292: a
            // value of 120 with a fractional part of 50 sends 12050.
            zoneMessage(MLT_RIFF, zone, 276, value * 100 + editMulti().read_RIFF_TempoFractional(zone));
        }
        break;
    default:
        break;
    }
}

// The change path shared by the main and the linked handler: the edit path
// with the grid's special cases around it.
void change(VtXVirPRGCont& row, int zone, int index, int64_t value, bool followLinks) {
    // Runs one edit from start to end. followLinks is true for a change made on the row itself and
    // false for one that arrives through a link.
    MultiClass& m = editMulti();
    const int group = int(row.Group);
    EditPath::Edit e{EditPath::Kind::Multi, 0, zone, index, value};
    e.group = group;
    // Rows 1000 to 1029 of group 372 get no zone message address although their group has an
    // array. For the others the lookup comes before Apply, so a missing row throws before anything
    // is stored.
    if (RowArray* rows = zoneMessageRows(group); rows && !(group == 372 && index >= 1000 && index <= 1029))
        e.address = addressOf(Row(*rows, index));
    // These riff rows are still stored by the edit path; only its own send is switched off,
    // because stored() has sent the derived values by then.
    e.send = !(group == 35 && riffSendsItself(index, value));
    // A refused edit ends here, before the parameter is announced, a part is asked for or a linked
    // row is touched.
    if (!EditPath::Apply(e, stored).accepted)
        return;
    STP_UpdateZones(row, zone, index);
    switch (group) {
    case 13:
        ModelOutbound::current().askPart(ModelOutbound::Part::SetupFX, 0, 0);
        break;
    case 43:
        if (index == 2)
            ModelOutbound::current().askPart(ModelOutbound::Part::SetupZone, 0, 0, zone);
        // The assigned program reaches the zone's channel and the displays.
        if (index == 93 && followLinks)
            Commands::Run(Commands::Names::MultiProgramAssigned, zone, value);
        // Zone volume (26) and pan (28) are mirrored to the controller row that the zone uses for
        // them, if one is found. The _B handler is needed because the opposite link stands under
        // groups 37 and 370: with links followed on both sides, the two rows would keep calling
        // each other.
        if (followLinks && (index == 26 || index == 28)) {
            const int64_t k = index == 26 ? m.Find_Controller_Volume(zone) : m.Find_Controller_Pan(zone);
            if (k > 0)
                STP_ValueChanged_B(Row(MLT_CNT, int(k)), zone, int(k), value);
        }
        break;
    case 37:
    case 370:
        // The way back: a controller that acts as the zone's volume or pan updates row 26 or 28.
        // The two tests are independent, so both rows can be updated by one change.
        if (followLinks) {
            if (m.is_Controller_Volume(zone, index) > 0)
                STP_ValueChanged_B(Row(MLT_ZONE, 26), zone, 26, value);
            if (m.is_Controller_Pan(zone, index) > 0)
                STP_ValueChanged_B(Row(MLT_ZONE, 28), zone, 28, value);
        }
        break;
    default:
        break;
    }
}

// The grid's answers to its rows: changes, menus and the values they show.
class SetupOwner final : public VtxOwner {
public:
    // The layer of a call carries the zone, and xIndex the parameter number.
    void ValueChanged(const VtxCall& call, int64_t value, bool) override {
        STP_ValueChanged(call.control, int(call.layer), int(call.xIndex), value);
    }
    void ShowMenu(const VtxCall& call, int64_t, int64_t dx, int64_t dy) override {
        STP_ShowMenu(call.control, int(call.layer), int(call.xIndex), int(dx), int(dy));
    }
    // What the multi's controls show at every paint: the multi's value of
    // the row's group, zone and index.
    std::optional<int64_t> ReadValue(const VtxCall& call) override {
        // Without an edit multi there is no value to show; an empty answer avoids the exception
        // that editMulti() would throw during a paint.
        if (!Program_Banks_Module::NQ1SET)
            return std::nullopt;
        return ZoneValue(int(call.control.Group), int(call.layer), int(call.control.xIndex));
    }
};

// The program-common page's control-map rows: entry 200 + i of the channel's table.
class ControlMapOwner final : public VtxOwner {
public:
    void ValueChanged(const VtxCall& call, int64_t value, bool) override {
        const int channel = int(call.channel);
        if (channel < 0 || channel >= int(VP_Module::INFOVP.size()))
            return;
        VPTClass& table = VP_Module::INFOVP[size_t(channel)];
        const int entry = int(call.xIndex) - VPTClass::kFirstRow;
        // The table takes the value, and the map is kept, only after Send_NRPN_VPT has returned
        // true. With false the method leaves before either step.
        if (!table.Send_NRPN_VPT(channel, int(call.xIndex), value, 1))
            return;
        table.PVP.vp_value[size_t(entry)] = int(value);
        VP_Module::KeepControlMap(channel);
    }
    std::optional<int64_t> ReadValue(const VtxCall& call) override {
        const int channel = int(call.channel);
        // The row number is turned into a table position by taking off kFirstRow, and a position
        // outside 0 to Item_Count_VP - 1 has no value to show.
        const int entry = int(call.xIndex) - VPTClass::kFirstRow;
        if (channel < 0 || channel >= int(VP_Module::INFOVP.size()) || entry < 0 ||
            entry >= VP_Module::INFOVP[size_t(channel)].PVP.Item_Count_VP)
            return std::nullopt;
        const int v = VP_Module::INFOVP[size_t(channel)].PVP.vp_value[size_t(entry)];
        // Entries above 127 are shown as -1: 127 stays 127, while 128 becomes -1.
        return v > 127 ? -1 : v;
    }
};

// The static local is made on the first call and lives until the program ends, so the pointer
// given to VtxOwners::Register stays valid.
SetupOwner& setupOwner() {
    static SetupOwner owner;
    return owner;
}

ControlMapOwner& controlMapOwner() {
    static ControlMapOwner owner;
    return owner;
}

} // namespace

// ---------------------------------------------------------------- rows

VtXVirPRGCont& Row(RowArray& rows, int index) {
    // The negative test comes first, since a cast to size_t would turn -1 into a huge index.
    // Calling size() also makes pending rows, so the null test sees the finished array.
    if (index < 0 || size_t(index) >= rows.size() || !rows[size_t(index)])
        throw std::out_of_range("multi grid: no row at " + std::to_string(index));
    return *rows[size_t(index)];
}

// Both ends of a block are included, so {1022, 1022} makes one row. A control already at an index
// is destroyed together with its description, and references to it must not be used afterwards.
// The array must have been sized first.
void CreateRows(RowArray& target, const std::vector<Rows::Block>& blocks) {
    for (const auto& b : blocks)
        for (int i = b.first; i <= b.last; ++i) {
            if (size_t(i) >= target.size())
                throw std::out_of_range("multi grid: index " + std::to_string(i) + " beyond its array");
            target[size_t(i)] = std::make_unique<VtXVirPRGCont>();
            target[size_t(i)]->LazyFace = true; // made when the page first draws it
        }
}

// Expects the controls to exist already. Bounds, owner route and look are optional parts of a row
// and are left untouched when absent; the description is set every time.
void ApplyRows(RowArray& target, const std::vector<Rows::Row>& rows) {
    for (const auto& r : rows) {
        VtXVirPRGCont& c = Row(target, r.xIndex);
        if (r.bounds)
            c.InitBounds(r.bounds->left, r.bounds->top, r.bounds->width, r.bounds->height, r.bounds->visible,
                         r.bounds->backStyle);
        // An addressed row gets its s, i and p numbers, which addressOf later reads for zone
        // messages. Other rows are described without an address of their own.
        if (r.addressed)
            c.SetCont(r.xIndex, r.caption, r.min, r.max, kMultiDomain, r.group, r.s, r.i, r.p, r.param);
        else
            c.InitParams(r.xIndex, r.caption, kMultiDomain, r.min, r.max, 0, 5555, 0, r.param, r.group, 1111);
        if (r.owner)
            c.SetOwnerRoute(*r.owner);
        if (r.look)
            c.InitApear(r.look->cntType, r.look->valueLabWidth, r.look->align, r.look->hasBevel,
                        r.look->hasCaption, r.look->sliderSize);
    }
}

// Sets only geometry and look, so the range, group and address from ApplyRows stay in force.
void PlaceRows(RowArray& target, const std::vector<Rows::Placement>& places) {
    for (const auto& p : places) {
        VtXVirPRGCont& c = Row(target, p.xIndex);
        c.InitBounds(p.bounds.left, p.bounds.top, p.bounds.width, p.bounds.height, p.bounds.visible,
                     p.bounds.backStyle);
        c.InitApear(p.look.cntType, p.look.valueLabWidth, p.look.align, p.look.hasBevel, p.look.hasCaption,
                    p.look.sliderSize);
    }
}

// ---------------------------------------------------------------- set-up

void Initialize_VTXST_ini_IF_Common() {
    CreateRows(MLT_COMM, Rows::CommonBlocks());
    CreateRows(MLT_MFX, {{1022, 1022}});
    ApplyRows(MLT_MFX, {Rows::EffectChannelRow()});
    ApplyRows(MLT_COMM, Rows::CommonRows());
    // New objects for the ribbon rows: they are described again when the
    // ribbon page is next shown.
    Initialized_VTXSTP_ini_Ribbon = false;
}

void Initialize_VTXST_effect() {
    // The blocks must cover every index in Rows::EffectRows(), because ApplyRows throws for an
    // index without a control.
    CreateRows(MLT_MFX, {{3000, 3015},
                         {3162, 3175},
                         {3100, 3115},
                         {3200, 3215},
                         {3300, 3315},
                         {3400, 3415},
                         {3500, 3515},
                         {3600, 3615},
                         {3700, 3715}});
    ApplyRows(MLT_MFX, Rows::EffectRows());
}

void Initialize_VTXST_meq() {
    CreateRows(MLT_MEQ, Rows::EqBlocks());
    ApplyRows(MLT_MEQ, Rows::EqRows());
}

void Initialize_VTXSTP_ini_Zone() {
    CreateRows(MLT_ZONE, Rows::ZoneBlocks());
    ApplyRows(MLT_ZONE, Rows::ZoneRows());
}

// The zone controllers' rows, family by family; only the knob rows are
// described here, the controller pages describe the others when they build
// their blocks.
void Initialize_VTXSTP_ini_Wheels() {
    CreateRows(MLT_CNT, Rows::WheelBlocks());
}
void Initialize_VTXSTP_ini_Pressure() {
    CreateRows(MLT_CNT, Rows::PressureBlocks());
}
void Initialize_VTXSTP_ini_PedalCC() {
    CreateRows(MLT_CNT, Rows::PedalCCBlocks());
}
void Initialize_VTXSTP_ini_Sliders_NQE() {
    CreateRows(MLT_CNT, Rows::SliderBlocks());
}
void Initialize_VTXSTP_ini_Knobs_NQE() {
    CreateRows(MLT_CNT, Rows::KnobBlocks());
    ApplyRows(MLT_CNT, Rows::KnobRows());
}
void Initialize_VTXSTP_ini_PedalSW_NQE() {
    CreateRows(MLT_SW, Rows::PedalSWBlocks());
}
void Initialize_VTXSTP_ini_KeySW() {
    CreateRows(MLT_SW, Rows::KeySWBlocks());
}
void Initialize_VTXSTP_ini_Switches_NQE() {
    CreateRows(MLT_SW, Rows::SwitchBlocksNQE());
    // The pads' rows too, so that the pads page finds them in place.
    CreateRows(MLT_SW, Rows::PadBlocks());
}

// The first five calls fill MLT_CNT and the last three MLT_SW. No later call here creates rows in
// MLT_CNT, so the knob descriptions made by the fifth are not lost.
void Initialize_VTXSTP_ini_Controllers() {
    Initialize_VTXSTP_ini_Wheels();
    Initialize_VTXSTP_ini_Pressure();
    Initialize_VTXSTP_ini_PedalCC();
    Initialize_VTXSTP_ini_Sliders_NQE();
    Initialize_VTXSTP_ini_Knobs_NQE();
    Initialize_VTXSTP_ini_PedalSW_NQE();
    Initialize_VTXSTP_ini_KeySW();
    Initialize_VTXSTP_ini_Switches_NQE();
}

void Initialize_VTXSTP_ini_Riff() {
    CreateRows(MLT_RIFF, Rows::RiffBlocks());
    ApplyRows(MLT_RIFF, Rows::RiffRows());
}

void Initialize_VTXSTP_ini_Ribbon() {
    // Rows still to be made are made first: they describe their ribbon rows again.
    MakePendingRows();
    // The flag is meaningful only after MakePendingRows, which creates the MLT_COMM rows again and
    // clears it. Tested earlier, a true value left from the previous rows would keep the new ones
    // from being described.
    if (Initialized_VTXSTP_ini_Ribbon)
        return;
    Initialized_VTXSTP_ini_Ribbon = true;
    ApplyRows(MLT_COMM, Rows::RibbonRows());
}

void Initialize_VTXSTP_IF_Zone() {
    PlaceRows(MLT_ZONE, Rows::ZonePlacements());
    VtXVirPRGCont& active = Row(MLT_ZONE, 2);
    // Narrows row 2 to the values 1 and 2, which are also the bounds its value menu runs through.
    active.Min = 1;
    active.Max = 2;
}

void Initialize_VTXSTP_IF_riff() {
    PlaceRows(MLT_RIFF, Rows::RiffPlacements());
}

void MakePendingRows() {
    if (!RowsPending)
        return;
    // Must be cleared before any array is touched: every access through RowArray checks this flag
    // and would otherwise call this function again without end.
    RowsPending = false;
    // Sizing comes before the create calls, because CreateRows throws for an index beyond its
    // array and never enlarges it.
    sizeArrays();
    Initialize_VTXST_ini_IF_Common();
    Initialize_VTXST_effect();
    Initialize_VTXST_meq();
    Initialize_VTXSTP_ini_Zone();
    Initialize_VTXSTP_ini_Controllers();
    Initialize_VTXSTP_ini_Riff();
}

void Initialize_VTXSTP() {
    // Rows from an earlier set-up stay in their arrays until the next access replaces them;
    // references taken before that become invalid then.
    RowsPending = true;
    VtxOwners::Register({Domain::Multi, VtxOwners::kAnyGroup}, &setupOwner());
    VtxOwners::Register({Domain::ControlMap, VtxOwners::kAnyGroup}, &controlMapOwner());
}

// ---------------------------------------------------------------- changes

void STP_ValueChanged(VtXVirPRGCont& row, int zone, int xIndex, int64_t value) {
    change(row, zone, xIndex, value, true);
}

void STP_ValueChanged_B(VtXVirPRGCont& row, int zone, int xIndex, int64_t value) {
    change(row, zone, xIndex, value, false);
}

int64_t RiffPosition(int64_t ms, int64_t ls, int64_t fraction) {
    // MS and LS count from 1, the fraction from 0. One LS is 960 units and one MS is four of them,
    // 3840: MS 3, LS 2 and fraction 10 give 10 + 960 + 7680 = 8650.
    return fraction + (ls - 1) * 960 + (ms - 1) * 3840;
}

namespace {

// Stores a riff position and sends it as its high and low parts.
bool sendPosition(int zone, int highRow, int64_t position) {
    // Each half of the message must lie in 0 to 8191, so the highest position accepted is 8191 *
    // 8192 + 8191 = 67108863. A position outside the range is logged, and nothing is stored or
    // sent.
    if (position < 0 || position / 8192 > 8191) {
        Platform::LogError("riff position", ("position " + std::to_string(position) + " refused").c_str());
        return false;
    }
    // The multi keeps the position whole under highRow, while the message splits it over highRow
    // and the row after it: 8650 is sent as 1 and 458.
    editMulti().w_MULTI_PAR_VALUE(35, zone, highRow, position);
    zoneMessage(MLT_RIFF, zone, highRow, position / 8192);
    zoneMessage(MLT_RIFF, zone, highRow + 1, position % 8192);
    return true;
}

bool placeStart(int zone, int64_t ms, int64_t ls, int64_t fraction) {
    if (!sendPosition(zone, 281, RiffPosition(ms, ls, fraction)))
        return false;
    // RiffStopMinimum reads the start back from the edit multi instead of taking it as an
    // argument, so it has to follow the store. A refused start leaves the old minimum in place.
    RiffStopMinimum(zone);
    return true;
}

bool placeRiffStart(int zone) {
    const MultiClass& m = editMulti();
    return placeStart(zone, m.read_RIFF_RiffStartMS(zone), m.read_RIFF_RiffStartLS(zone),
                      m.read_RIFF_RiffStartFraction(zone));
}

bool placeRiffStop(int zone) {
    const MultiClass& m = editMulti();
    // The stop uses rows 285 and 286 in the way the start uses 281 and 282, but it moves no limit.
    return sendPosition(zone, 285,
                        RiffPosition(m.read_RIFF_RiffStopMS(zone), m.read_RIFF_RiffStopLS(zone),
                                     m.read_RIFF_RiffStopFraction(zone)));
}

} // namespace

int64_t RiffStopMinimum(int zone) {
    // The stop lies at least one bar after the start.
    const int64_t min = editMulti().read_RIFF_RiffStartMS(zone) + 1;
    // One row serves all zones, so this Min belongs to the zone asked for last. A start in bar 4
    // gives 5. Only the limit changes here; a stop already stored below it is not moved.
    Row(MLT_RIFF, 253).Min = min;
    return min;
}

void Change_Riff_Start(int zone, int64_t ms, int64_t ls, int64_t fraction) {
    // This route does not pass through EditPath::Apply, so the zone is announced here, and only
    // when the position was accepted.
    if (placeStart(zone, ms, ls, fraction))
        emit ModelNotifications::instance().multiZoneChanged(zone);
}

void Change_Riff_Stop(int zone, int64_t ms, int64_t ls, int64_t fraction) {
    if (sendPosition(zone, 285, RiffPosition(ms, ls, fraction)))
        emit ModelNotifications::instance().multiZoneChanged(zone);
}

void STP_Update(const VtXVirPRGCont& row, int, int) {
    // Handles the effects and base groups only; zone groups fall through to default and are
    // announced by STP_UpdateZones.
    switch (EditPath::MultiGroupOf(int(row.Group)).announce) {
    case EditPath::MultiAnnounce::Effects:
        emit ModelNotifications::instance().multiEffectsChanged();
        break;
    case EditPath::MultiAnnounce::Base:
        emit ModelNotifications::instance().multiBaseChanged();
        break;
    default:
        break;
    }
}

// The edit path has announced the zone; the controller pages redraw the one
// parameter, so an edit never runs a page's whole refresh and its requests.
void STP_UpdateZones(const VtXVirPRGCont& row, int zone, int index) {
    if (EditPath::MultiGroupOf(int(row.Group)).announce == EditPath::MultiAnnounce::Zone)
        emit ModelNotifications::instance().multiZoneParameterChanged(zone, int(row.Group), index);
}

int64_t STP_ReadValue(const VtXVirPRGCont& row, int zone) {
    const MultiClass& m = editMulti();
    const int group = int(row.Group);
    const int index = int(row.xIndex);
    // Values held beside the ordinary table are asked for first, since the switch below would look
    // in the wrong place for them. Among these only group 43 depends on the zone; the others are
    // read with zone 0.
    if (EditPath::MultiHeldBeside(group, index))
        return m.BesideValue(group, group == 43 ? zone : 0, index);
    switch (group) {
    case 17:
        // The aux readers count from 0, so the first index of the row's block is taken off: row
        // 3305 reads level 5. Each of the four groups has its own base, which must match the
        // blocks made in Initialize_VTXST_effect.
        return m.read_FX_AUX_1_Lev(index - 3300);
    case 23:
        return m.read_FX_AUX_2_Lev(index - 3400);
    case 19:
        return m.read_FX_AUX_1_Rt(index - 3100);
    case 25:
        return m.read_FX_AUX_2_Rt(index - 3200);
    case 3:
        if (index == 1020)
            return m.read_BASE_Arp_Global();
        return m.r_MULTI_PAR_VALUE_base(index);
    default:
        return m.r_MULTI_PAR_VALUE(group, zone, index);
    }
}

// ---------------------------------------------------------------- menus

MenuAction STP_MenuAction(const VtXVirPRGCont& row, int zone, int index) {
    using K = MenuAction::Kind;
    const int group = int(row.Group);
    const bool twoState = row.Min == 0 && row.Max == 1;
    // For rows that belong to the whole multi: the present value is read from the edit multi, not
    // from the row, and put back with zone 0. A 0 becomes 1, and any other value becomes 0.
    const auto toggled = [&] {
        MenuAction a;
        a.kind = K::Put;
        a.zone = 0;
        a.value = STP_ReadValue(row, 0) == 0 ? 1 : 0;
        return a;
    };
    MenuAction a;
    a.zone = zone;
    switch (group) {
    case 27:
    case 31:
        switch (index) {
        case 3167:
        case 3169:
            return toggled();
        case 3162:
            // The fields are kind, zone, value and context: the chain now in use goes along as the
            // value, and 601 or 602 tells the chooser which of the two overrides it serves.
            return {K::ChainChooser, 0, editMulti().read_FX_Override_1_Chain(), 601};
        case 3164:
            return {K::ChainChooser, 0, editMulti().read_FX_Override_2_Chain(), 602};
        case 3174:
        case 3175:
            return {K::Sources, 0, 0, 0};
        default:
            return {};
        }
    case 29:
    case 33:
        // Steps through three states without a menu, 0 to 1 to 2 and back to 0, starting from the
        // value held in the row; any unexpected value also leads to 0.
        return {K::Put, 0, row.mValue == 0 ? 1 : row.mValue == 1 ? 2 : 0, 0};
    case 13:
        return toggled();
    case 3:
    case 4:
        // A row that runs from 0 to 1 is switched at once, since a menu with two entries would
        // only add a click.
        if (twoState)
            return toggled();
        return {K::ValueMenu, 0, 0, 0};
    case 372:
        if (twoState)
            return toggled();
        if (index == 110 || index == 120 || index == 130)
            return {K::Destinations, 0, 0, 0};
        return {K::ValueMenu, 0, 0, 0};
    case 7:
    case 37:
    case 370:
    case 111:
    case 41:
    case 39:
    case 45:
    case 70:
    case 441:
        // Within these groups Param, not the index, tells a destination row from an ordinary one,
        // and the choice is put with the zone being edited.
        a.kind = row.Param == 188 ? K::Destinations : K::ValueMenu;
        return a;
    case 43:
        // The program assign row opens the program chooser through its own route.
        if (index == 93)
            return {};
        // The change handler sends the chosen value (and asks for the zone
        // after "Active"); no second send follows the menu: sent raw, a
        // "MIDI Program" would reach the instrument one higher than chosen.
        a.kind = K::ValueMenu;
        return a;
    case 35:
        if (index == 260)
            return {K::SongChooser, zone, 0, 0};
        a.kind = K::ValueMenu;
        return a;
    default:
        return {};
    }
}

namespace {

// A menu lists at most this many values; a longer range is typed or picked in
// the value-entry pop-up.
constexpr int64_t kMenuValues = 256;

// One item per value with a text; dismissal returns a tag no value has, so
// every value of the range (999 too) can be picked.
MenuTree valueMenu(const VtXVirPRGCont& row) {
    MenuTree tree;
    tree.dismissed = std::numeric_limits<int>::min();
    for (int64_t v = row.Min; v <= row.Max; ++v) {
        const QString text = LabelFamilies::TextOrNumber(LabelFamilies::kSetup, {0, 0, row.Param, v});
        // A value whose text is empty gets no entry, so the menu can be shorter than the range.
        // The tag is the value itself, not its position in the menu.
        if (!text.isEmpty())
            tree.entries.push_back(MenuEntry::Item(text, int(v)));
    }
    return tree;
}

} // namespace

void STP_ShowMenu(VtXVirPRGCont& row, int zone, int index, int dx, int dy) {
    const MenuAction a = STP_MenuAction(row, zone, index);
    const QPoint at = QCursor::pos() + QPoint(dx, dy);
    switch (a.kind) {
    case MenuAction::Kind::None:
        return;
    case MenuAction::Kind::Put:
        row.PutValue(0, a.zone, a.value);
        return;
    case MenuAction::Kind::ValueMenu: {
        // The difference is one less than the number of values: 0 to 255 is 256 values and still
        // gets a menu, while 0 to 256 goes to the pop-up.
        if (row.Max - row.Min >= kMenuValues) {
            row.CEXE_PopCnt(0, a.zone, index, row.mValue);
            return;
        }
        const MenuTree menu = valueMenu(row);
        const int choice = menu.Exec(nullptr, at);
        if (choice != menu.dismissed)
            row.PutValue(0, a.zone, choice);
        return;
    }
    case MenuAction::Kind::Destinations:
    case MenuAction::Kind::Sources: {
        const int choice =
            a.kind == MenuAction::Kind::Destinations
                ? Modul_Module::PopMenuMultiDest(zone, at.x(), at.y())
                // The multi's sources act on every program: the global ones only.
                : Modul_Module::PopMenuModContol(Declaration_Module::CUR_CHANNEL, at.x(), at.y(), true);
        // These two menus report a dismissal as 999, unlike valueMenu, which has its own tag so
        // that 999 can be a real choice.
        if (choice != 999)
            row.PutValue(0, a.zone, choice);
        return;
    }
    case MenuAction::Kind::SongChooser:
        // The choosers are only started here. No value is put by this function afterwards, so the
        // zone or the context must travel with the command.
        Commands::Run(Commands::Names::SongChooser, QStringLiteral("SSSR"), 0, a.zone);
        return;
    case MenuAction::Kind::ChainChooser:
        Commands::Run(Commands::Names::EffectChainChooser, a.context, Declaration_Module::CUR_CHANNEL, 0, a.value);
        return;
    }
}

} // namespace New_SetupModule
