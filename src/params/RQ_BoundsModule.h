#pragma once

#include "params/ControlRows.h"

#include <array>

// The organ page: the rectangles of its sections and the tops of its scroll
// bands, and the rows of its panes (organ rows, and the layer and common rows
// the organ page shares).
namespace RQ_BoundsModule {

using Bounds = std::array<int, 31>;

struct PageLayout {
    Bounds L{}, T{}, W{}, H{}, Y{};
};
// Sections 0 to 11 and bands 0 to 8; the rest stay 0.
PageLayout OrganPageLayout();

inline Bounds RQC_L{};
inline Bounds RQC_T{};
inline Bounds RQC_W{};
inline Bounds RQC_H{};
inline Bounds RQC_Y{};
// Fills the five arrays (start-up; again after a restart).
void MakeRQbounds();

// The top band b gets when band `shown` is scrolled under the window header;
// a band that would start at 61 or above the header is moved out of sight (-1000).
int BandTop(int band, int shown);

ControlRows::RowSet DrawBarRows();   // drawbars, their knobs, "Mode" and "Steps"
ControlRows::RowSet PercRows();      // percussion and key click
ControlRows::RowSet ToneWheelRows(); // tone wheels, with shared layer and common rows
ControlRows::RowSet EQRows();
ControlRows::RowSet MiscRows(); // with the layer pedal rows 22 and 23
ControlRows::RowSet DSPRows();  // pitch and amp: the layer rows 210 to 228
ControlRows::RowSet OutputRows();

// The routines, each applying its row set to the controls of its tables.
void Initialize_rq_DrawBars(const ControlRows::ControlAt& controls);
void Initialize_rq_Perc(const ControlRows::ControlAt& controls);
void Initialize_rq_ToneWheel(const ControlRows::ControlAt& controls);
void Initialize_rq_EQ(const ControlRows::ControlAt& controls);
void Initialize_rq_Misc(const ControlRows::ControlAt& controls);
void Initialize_rq_DSP(const ControlRows::ControlAt& controls);
void Initialize_rq_Output(const ControlRows::ControlAt& controls);

} // namespace RQ_BoundsModule
