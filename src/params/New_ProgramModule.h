#pragma once

#include "model/EditPath.h"
#include "params/ProgramPageCache.h"
#include "ui/widgets/virtual/VtXVirFMCont.h"
#include "ui/widgets/virtual/VtXVirPRGCont.h"

#include <QPoint>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

class MemoryBlock;
class QObject;

// The program editor pages (layer, organ, program common): the values they
// show per channel and layer, the limits that follow other parameters, and
// the routines that fill them from the edit programs.
namespace New_ProgramModule {

// The parameter control the pointer entered last; Return, Enter and the arrow
// keys go to it while ACT_READY is set. A control clears it when it goes.
inline VtXVirPRGCont*& VTXACT = VtXVirPRGCont::Active;
// Set when the pointer enters a control, cleared by the hosts when the
// pointer is over none of theirs.
inline bool& ACT_READY = VtXVirPRGCont::ActiveReady;

// The pages' controls by slot (an empty slot holds none): layer parameters
// 0..340 and the DSP block rows 400 + 100 * block + row; program-common
// parameters 0..300, the control-map rows being 200 + entry; organ
// parameters 0..100.
inline std::array<std::shared_ptr<VtXVirPRGCont>, 1001> VTXLAY{};
inline std::array<std::shared_ptr<VtXVirPRGCont>, 501> VTXCOM{};
inline std::array<std::shared_ptr<VtXVirPRGCont>, 301> VTXRQ8{};
// The FM page's controls, built once for every channel and layer: by FM
// parameter id (the FM block), and by layer-block number (its FM inputs).
inline std::array<std::shared_ptr<VtXVirFMCont>, 2001> VTX_FM{};
inline std::array<std::shared_ptr<VtXVirFMCont>, 201> VTX_LFM{};
// Whether the FM controls take keys; nothing sets it.
inline bool& ACT_FMREADY = VtXVirFMCont::KeysReady;
// Which description the rows the layer and organ pages share carry.
inline bool Initialize_VTXLAY_STD_OK = false;
inline bool Initialize_VTXLAY_RQ8_OK = false;

// The pages' value caches and limits (module state).
inline ProgramPageCache Cache;

inline int64_t& PRG_LAY(int channel, int layer, int parameter) {
    return Cache.lay(channel, layer, parameter);
}
inline int64_t& PRG_COM(int channel, int parameter) {
    return Cache.com(channel, parameter);
}
inline int64_t& PRG_RQ8(int channel, int parameter) {
    return Cache.rq8(channel, parameter);
}

// Stores a layer value with what follows from it: the level also in its
// second control (302), the timbre shift the ranges of transpose and coarse
// pitch (the cached coarse pitch kept inside), an aux send type the maximum
// of its send.
void PRG_LAY_SET(int channel, int layer, int parameter, int64_t value);
// Stores an organ value; Steps (8) sets the drawbars' maximum.
void PRG_RQ8_SET(int channel, int parameter, int64_t value);
// Stores a program-common value; a send unit (176, 177) sets its send's
// maximum. Visibility that follows "Globals" (100) belongs to the page tables.
void PRG_COM_SET(int channel, int parameter, int64_t value);

// Drawbar steps 0..8 and the controller values the instrument uses for them.
int64_t Drawbar_8_Value_Set(int64_t step);
int64_t Drawbar_8_Value_Get(int64_t value);

// Parameters 0..326 are read from a layer's values.
constexpr size_t kLayerValuesRead = 327;
// Fills the layer cache from a layer's values (indexed by parameter number),
// in the order that lets each limit follow the values it depends on.
void APL_StdLayer(int channel, int layer, std::span<const int64_t> values);

// The organ segment must hold every byte the organ page reads.
constexpr int kOrganBytesRead = 88;
// Fills the organ cache from the program's organ segment. A segment too
// short for its fields is refused with a log line and nothing changes (false).
bool APL_RQ8Layer(int channel, const MemoryBlock& segment);
// The same, except that the parameters the control map drives take their
// values from the control-map rows: drivingRow(parameter) gives the value
// of the row that drives it, or nothing when no row does (the segment's byte
// is used then).
bool APL_RQ8Layer_VP(int channel, const MemoryBlock& segment,
                     const std::function<std::optional<int64_t>(int parameter)>& drivingRow);

// ---- tables ----

// Builds the tables once at start-up: creates the controls and gives them
// the rows the pages describe. Common first, then layer, then organ.
void Initialize_VTXCOM();
void Initialize_VTXLAY();
void Initialize_VTXRQ8();
// Puts the standard or the organ description on the shared rows; nothing
// while that description is in force.
void Initialize_VTXLAY_STD();
void Initialize_VTXLAY_RQ8();
// The shared rows take the layout (organ or standard) of the channel's
// program when it is the edited channel; nothing for any other channel.
void ShowLayoutOf(int channel);
// Shows the program-global ASR, LFO and function rows and hides the layer's
// rows they stand in for, or the other way round.
void ShowGlobalRows(bool on);

// ---- the pages' handlers ----

// A layer edit through the edit path, the page cache filled from the layer
// before the change is announced. A standard-program parameter the sender
// cannot address arms the deferred algorithm request. False (logged, nothing
// changed) for a channel, layer or parameter outside the edit program.
bool LayerEdit(int channel, int layer, int parameter, int64_t value);
// A program-common edit (or one of the extra rows) the same way.
EditPath::Result CommonEdit(int channel, int parameter, int64_t value,
                            EditPath::Kind kind = EditPath::Kind::Common);

// A layer control's new value: cached, stored in the channel's edit program,
// sent and announced. Pedal 22 is sent once. A new algorithm number asks for
// that algorithm, the layer and the layer's algorithm once each.
void LAYR_ValueChanged(int channel, int layer, int parameter, int64_t value);
// A DSP block row's new value (block 0..3, row 0..13): cached, stored in the
// layer, sent and announced.
void LAYR_ValueChangedM(int channel, int layer, int block, int index, int64_t value);
// A menu request on a layer control, the menu opened at the pointer moved by
// (dx, dy): a two-state control toggles, others choose from their value menu
// (a DSP block row from the control sources); the choice goes through the
// control like an edit, a dismissed menu changes nothing. The algorithm and
// keymap rows open the algorithm bank and the keymap chooser instead.
void LAYR_ShowMenu(int channel, int layer, int parameter, int64_t dx, int64_t dy);

// An organ control's new value. Drawbars and the switches the control map
// drives are put into their control-map row; a drawbar is also written into
// the organ segment, so saving or sending the program keeps it.
void RQ8L_ValueChanged(int channel, int parameter, int64_t value, bool send);
// An organ value the instrument already holds (it sent the controller that
// set it): stored in the page, the control-map entry that carries it (as the
// controller value `received`) and the edit program, announced, never sent.
void RQ8L_Received(int channel, int parameter, int64_t value, int64_t received);
// A menu request on an organ control: a two-state control toggles, others
// choose from the organ value menu.
void RQ8L_ShowMenu(int channel, int parameter, int64_t dx, int64_t dy);
// The organ value menu (label format, first and last value, position): the
// chosen value or 999. Unset: the organ editor's menu.
inline std::function<int64_t(int64_t format, int64_t first, int64_t last, QPoint at)> OrganValueMenu;

// A program-common value into the channel's edit program (values and block);
// nothing sent or announced.
void StoreCommon(int channel, int parameter, int64_t value);
// A program-common control's new value; limits and row visibility follow.
void PCMN_ValueChanged(int channel, int parameter, int64_t value);
// A menu request on a common control: two-state controls toggle, three-state
// ones step; the program-global ASR, LFO and function rows and the send
// sources choose from the menu of the layer parameter they stand for. The
// song and effect chain rows open the song and effect chain choosers.
void PCMN_ShowMenu(int channel, int parameter, int64_t dx, int64_t dy);

// Fills the common cache from a program's common values after putting the
// row set of the channel's mode in place.
void APL_PrgCom(int channel, std::span<const int64_t> values);

// Mono (102) and portamento (104) show the common rows that only mean
// something while they are on (103, 104, 105, 199, 38); the common page's
// owner runs it whenever one of them shows a value.
void MonoPortamentoRule(int64_t parameter, int64_t value);

// Registers the handlers as the owners of the layer (709, DSP blocks
// included), organ (707) and program-common (701) controls.
void RegisterOwners();
// The caches follow the model while the returned context lives: received
// and replaced parts are applied as the model announces them.
std::unique_ptr<QObject> FollowModel();
// The context the start-up made: the caches follow the model while it lives.
extern std::unique_ptr<QObject> ModelFollowed;
// The start-up step: the layer and common value texts, the three tables,
// the owners and the model followed for the rest of the run.
void StartUp();

} // namespace New_ProgramModule
