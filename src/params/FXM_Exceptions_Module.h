#pragma once

#include "model/FxWireValues.h"

#include <QString>

#include <cstdint>

// Effect-modulation values whose scale differs from their parameter's own:
// the exception codes of depth and adjust cells, the numbers the instrument
// expects for them, their texts, and the tempo delay texts.
namespace FXM_Exceptions_Module {

// Depth code of a modulated parameter: 1030, 1020, 1040, 1051, 822 or 0.
int64_t FXMOD_Exceptions_Depth(int64_t displayType, int64_t unitType, int64_t min, int64_t max,
                               int64_t value);
// Adjust code: 1010, 1011, 1050, 22 or 0.
int64_t FXMOD_Exceptions_Adjust(int64_t displayType, int64_t unitType, int64_t min, int64_t max,
                                int64_t value);
// Hertz of a pitch adjust index (code 22).
int64_t z_Adjust_8Hz(int64_t value);

// Text of a depth value that carries an exception code.
QString Let_FX_VALUELAB_X(int64_t code, int64_t displayType, int64_t unitType, int64_t value);

// Tempo delay times: in 24ths of a beat up to 32 beats, and in twelfths up
// to 8 beats (the depth of a tempo delay); empty beyond their tables.
QString FXF_DlyTime(int64_t index);
QString FXF_DlyTime_X(int64_t index);

} // namespace FXM_Exceptions_Module
