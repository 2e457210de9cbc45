#pragma once

#include "params/ControlRows.h"
#include "ui/widgets/popups/MenuTree.h"

#include <cstdint>
#include <functional>

class VtXVirPRGCont;

// The program's intonation map, key and arpeggiator preset: three rows of
// the program-common table (400 to 402) with their value menus.
namespace ProgCommExtraModule {

ControlRows::RowSet ExtraRows();
// Describes the three rows; the common table holds controls at 400 to 402.
void Initialize_commonEXTRA(const ControlRows::ControlAt& controls);

// The menu of a row's values from first to last, captioned by the
// program-common value texts of the current channel; values without a text
// are left out. PopMenuEXTRAPar returns the chosen value, or 999.
MenuTree EXTRAParMenu(int64_t xIndex, int64_t first, int64_t last);
int PopMenuEXTRAPar(int64_t xIndex, int64_t first, int64_t last, int x, int y);

// A click on a row's value: the intonation map opens its chooser, the key
// its menu (a choice goes to the control on the current channel), the
// arpeggiator preset nothing.
void EXTRA_ShowMenu(VtXVirPRGCont& control, int64_t zone, int64_t xIndex, int64_t dx, int64_t dy);
// Opens the intonation-table chooser for row 400; bound by that window.
inline std::function<void()> ShowIntonationSelect;

} // namespace ProgCommExtraModule
