#pragma once

#include <optional>

// How the layer array's value rows look for a layer parameter: the control
// kind (0 menu box, 1 LED switch, 5 value field), bevel and value-box width.
namespace LRARR_Rows {

struct RowLook {
    int kind = 0;
    bool bevel = false;
    int width = 0;
};

// The look of parameter n; none for a number the table does not list, whose
// rows keep the look they had.
std::optional<RowLook> LookOf(int n);

// The layer parameters whose value depends on the layer's effect routing.
// Shown only while the layer has effects of its own (mode 1).
bool OwnEffectsOnly(int n);

} // namespace LRARR_Rows
