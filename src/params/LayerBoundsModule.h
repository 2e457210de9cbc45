#pragma once

#include "params/ControlRows.h"

#include <array>

// The layer page: the rectangles of its sections and the tops of its rows,
// and the control rows of its panels and of the program-common panels.
namespace LayerBoundsModule {

using Bounds = std::array<int, 31>;

// Section rectangles (by section number) and page-row tops (by row number).
struct PageLayout {
    Bounds L{}, T{}, W{}, H{}, Y{};
};
// The layer page: sections 0 to 13 and 15, rows 0 to 11; the rest stay 0.
PageLayout LayerPageLayout();

inline Bounds LC_L{};
inline Bounds LC_T{};
inline Bounds LC_W{};
inline Bounds LC_H{};
inline Bounds LC_Y{};
// Fills the five arrays (start-up; again after a restart).
void MakeLayerBounds();

// Which description the rows that the layer and organ pages share carry.
// The start-up set-up gives them the standard one; a restart runs it again,
// so nothing of the organ description survives a restart.
enum class SharedRows { Standard, Organ };
inline SharedRows SharedRowsLayout = SharedRows::Standard;
// Gives the shared rows the wanted description (standard: the common output
// and bend rows, keymap, layer, output and pitch-and-amp rows; organ: the
// organ output, tone-wheel and pitch-and-amp rows) unless it is already in
// force. True when it described them; the layout value changes only then.
bool DescribeSharedRows(SharedRows wanted, const ControlRows::ControlAt& controls);

// Row sets of the layer page's panels (VTXLAY) ...
ControlRows::RowSet LayerLayerRows();  // LAYER panel, and the output pan knobs' face
ControlRows::RowSet LayerKeymapRows(); // KEYMAP
ControlRows::RowSet LayerASRRows();    // ASR 1 and 2
ControlRows::RowSet LayerLFORows();    // LFO 1 and 2
ControlRows::RowSet LayerFUNRows();    // functions 1 to 4
ControlRows::RowSet LayerECNTRows();   // amplitude envelope controls
ControlRows::RowSet LayerOUTRows();    // OUTPUT, and the level control 76
ControlRows::RowSet LayerLFXRows();    // LAYER FX, and the send, gain and pan knob faces
ControlRows::RowSet LayerDRALRows();   // the four DSP blocks
ControlRows::RowSet LayerDSPRows();    // pitch and amplitude
// ... and of the program-common panels (VTXCOM).
ControlRows::RowSet CommonCOMMRows();
ControlRows::RowSet CommonASRRows();
ControlRows::RowSet CommonLFORows(); // with the rate knobs' face
ControlRows::RowSet CommonFUNRows();
// The effect-routing controls dressed for the organ window (style 1) or the
// program common window (any other style).
ControlRows::RowSet FXComRows(int style);

// The routines, each applying its row set to the controls of its tables.
void Initialize_LayerLayer(const ControlRows::ControlAt& controls);
void Initialize_LayerKeymap(const ControlRows::ControlAt& controls);
void Initialize_LayerASR(const ControlRows::ControlAt& controls);
void Initialize_LayerLFO(const ControlRows::ControlAt& controls);
void Initialize_LayerFUN(const ControlRows::ControlAt& controls);
void Initialize_LayerECNT(const ControlRows::ControlAt& controls);
void Initialize_LayerOUT(const ControlRows::ControlAt& controls);
void Initialize_LayerLFX(const ControlRows::ControlAt& controls);
void Initialize_LayerDRAL(const ControlRows::ControlAt& controls);
void Initialize_LayerDSP(const ControlRows::ControlAt& controls);
void Initialize_commonCOMM(const ControlRows::ControlAt& controls);
void Initialize_commonASR(const ControlRows::ControlAt& controls);
void Initialize_commonLFO(const ControlRows::ControlAt& controls);
void Initialize_commonFUN(const ControlRows::ControlAt& controls);
void Switch_FXCom_ControlStype(int style, const ControlRows::ControlAt& controls);

} // namespace LayerBoundsModule
