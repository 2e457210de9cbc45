#pragma once

#include "params/New_SetupModuleRows.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The multi parameter grid: one row per multi parameter, shared by all 16
// zones (the pane passes the zone being edited with every change), its change
// handler, riff positions, refresh and value menus.
namespace New_SetupModule {

inline bool MultiFX_ON = false; // the multi effects window is open

// Set by Initialize_VTXSTP: the multi rows are made when one of their arrays
// is first reached (the multi editor, the mixer's program change, a capture),
// not at start-up; most sessions never reach them.
inline bool RowsPending = false;
// Makes the pending multi rows now.
void MakePendingRows();

// Rows by index; an index without a row holds none.
class RowArray {
public:
    using Row = std::unique_ptr<VtXVirPRGCont>;
    size_t size() const { return rows().size(); }
    Row& operator[](size_t index) { return rows()[index]; }
    const Row& operator[](size_t index) const { return rows()[index]; }
    auto begin() { return rows().begin(); }
    auto end() { return rows().end(); }
    auto begin() const { return rows().cbegin(); }
    auto end() const { return rows().cend(); }
    void resize(size_t size) { rows().resize(size); }
    // No rows, and none pending for this array's next use.
    void clear() { m_rows.clear(); }

private:
    std::vector<Row>& rows() const {
        if (RowsPending) [[unlikely]]
            MakePendingRows();
        return m_rows;
    }
    mutable std::vector<Row> m_rows;
};
inline constexpr int kRowsUpper = 5300;
inline constexpr int kSwitchRowsUpper = 4600;
inline RowArray MLT_ZONE, MLT_RIFF, MLT_COMM, MLT_MFX, MLT_MEQ, MLT_CNT, MLT_SW;
// The ribbon rows are described once, when the ribbon page is first shown
// after the rows were made.
inline bool Initialized_VTXSTP_ini_Ribbon = false;

// --- rows as data, applied by one helper to the array given
// A new control at every index of the blocks (replacing what was there).
void CreateRows(RowArray& target, const std::vector<Rows::Block>& blocks);
// Bounds, description, then look, row by row; throws std::out_of_range for an
// index that holds no control.
void ApplyRows(RowArray& target, const std::vector<Rows::Row>& rows);
void PlaceRows(RowArray& target, const std::vector<Rows::Placement>& places);
// The row at index; throws std::out_of_range when there is none.
VtXVirPRGCont& Row(RowArray& rows, int index);

// --- set-up
// Registers the grid as the owner of the multi rows (domain 713) and of the
// control-map rows (799); every multi row is made anew in its array when the
// arrays are next reached.
void Initialize_VTXSTP();
void Initialize_VTXST_ini_IF_Common();
void Initialize_VTXST_effect();
void Initialize_VTXST_meq();
void Initialize_VTXSTP_ini_Zone();
void Initialize_VTXSTP_ini_Wheels();
void Initialize_VTXSTP_ini_Pressure();
void Initialize_VTXSTP_ini_PedalCC();
void Initialize_VTXSTP_ini_Sliders_NQE();
void Initialize_VTXSTP_ini_Knobs_NQE();
void Initialize_VTXSTP_ini_PedalSW_NQE();
void Initialize_VTXSTP_ini_KeySW();
void Initialize_VTXSTP_ini_Switches_NQE();
// All eight above, in this order.
void Initialize_VTXSTP_ini_Controllers();
void Initialize_VTXSTP_ini_Riff();
void Initialize_VTXSTP_ini_Ribbon();
void Initialize_VTXSTP_IF_Zone();
void Initialize_VTXSTP_IF_riff();
inline void FinishMakeNRPNS() {}

// --- changes
// Stores the row's value in the edit multi, sends it, announces it and marks
// the multi changed. A value the edit message cannot carry is refused whole.
void STP_ValueChanged(VtXVirPRGCont& row, int zone, int xIndex, int64_t value);
// The same for a linked row (zone volume or pan and its controller), without
// following links again.
void STP_ValueChanged_B(VtXVirPRGCont& row, int zone, int xIndex, int64_t value);
// A riff position from its MS (1..), LS (1..4) and fraction: stored and sent.
void Change_Riff_Start(int zone, int64_t ms, int64_t ls, int64_t fraction);
void Change_Riff_Stop(int zone, int64_t ms, int64_t ls, int64_t fraction);
int64_t RiffPosition(int64_t ms, int64_t ls, int64_t fraction);
// The lowest stop bar of a zone's riff, one bar after its start bar: set on
// the shared "Riff Stop MS" row for that zone, and returned for the stop box.
int64_t RiffStopMinimum(int zone);
void STP_Update(const VtXVirPRGCont& row, int zone, int index);
void STP_UpdateZones(const VtXVirPRGCont& row, int zone, int index);
// The value the edit multi holds for a row of the given zone.
int64_t STP_ReadValue(const VtXVirPRGCont& row, int zone);

// --- menus
struct MenuAction {
    enum class Kind {
        None,
        Put,          // put value at once
        ValueMenu,    // the row's value menu (label format, Min..Max)
        Destinations, // the controller-destination tree of the zone
        Sources,      // the control-source tree of the current channel
        ChainChooser, // context 601 or 602, chain preselected
        SongChooser
    };
    Kind kind = Kind::None;
    int zone = 0;      // the zone the choice is put with
    int64_t value = 0; // Put: the value; ChainChooser: the chain; SongChooser: 0
    int context = 0;   // ChainChooser
};
MenuAction STP_MenuAction(const VtXVirPRGCont& row, int zone, int index);
// Runs the action at the pointer moved by (dx, dy); a dismissed menu changes nothing.
void STP_ShowMenu(VtXVirPRGCont& row, int zone, int index, int dx, int dy);

} // namespace New_SetupModule
