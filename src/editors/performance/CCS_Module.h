#pragma once

#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class CCS_Class;
#include "editors/performance/VtXVirCCSCont.h"
#include "model/EditPath.h"

// The controller sequencer's catalogue: its parameter controls, their value
// texts and menus, and the open flags of its windows.
namespace CCS_Module {

inline bool CCSLib_on = false;      // the CC-sequencer library window is open
inline bool ccsWin_ON = false;      // the CC-sequencer window is open
inline bool CCSSelect_win = false;  // the CC-sequence preset chooser is open
inline bool Initialized_CCS = false;
inline int DrawMode = 1; // the step lanes' drawing mode: 0 the pressed step, 1 free hand

// The controls by control number (the parameter for the common ones, base + lane for the lanes').
inline std::array<std::shared_ptr<VtXVirCCSCont>, 401> VTX_CCS{};

// Control numbers of the settings.
inline constexpr int kPreset = 0, kState = 15, kNoteValue = 23, kSteps = 27, kMidiDest = 31, kSync = 35;
inline constexpr int kSeqState = 55, kMidiCC = 59, kMode = 63, kScale = 67, kAdd = 71, kScaleMod = 75,
                     kAddMod = 79;

// Creates the controls once per run.
void Initialize_CCS();
// The control of number n, null when there is none.
VtXVirCCSCont* Control(int n);

QString Let_Label_CCS(int64_t family, int64_t value);
QString PCC_MIDIcc(int64_t value);
QString PCC_MIDIDest(int64_t value);
QString PCC_Sync(int64_t value);
QString PCC_Mode(int64_t value);

// The value menu of control at the pointer moved by (dx, dy); a choice goes to its PutValue.
void CCS_ShowMenu(int64_t family, int64_t channel, int64_t control, int64_t dx, int64_t dy);
// The values min..max as a menu at screen point at; the chosen value, 999 when dismissed.
int64_t PopMenuCCSPar(int64_t family, int64_t min, int64_t max, QPoint at);

// The CC sequencer of the edit program of channel (in multi mode the zone's); null when there is none.
CCS_Class* BlockOf(int64_t channel);

// The edits of the CC sequencer of channel (in multi mode of zone `channel`):
// a setting of a lane (4: the settings the lanes share), a step of a lane.
EditPath::Edit SettingEdit(int64_t channel, int64_t parameter, int64_t lane, int64_t value);
EditPath::Edit StepEdit(int64_t channel, int lane, int step, int64_t value);

// The controls' owner, the value texts and the windows' commands.
void StartUp();

} // namespace CCS_Module
