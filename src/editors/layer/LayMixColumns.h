#pragma once

#include <cstdint>
#include <optional>

// What the layer mixer's value columns need to know about a layer parameter:
// how its column looks and when a row shows it.
namespace LayMixColumns {

// Kind of control (a ParameterControl kind), value-text width, bevel.
struct Look {
    int kind = 0;
    int width = 0;
    bool bevel = false;
};

// The look of a column bound to the parameter; none for numbers that have
// no look of their own (the column keeps the one it had). Sliders come back
// as knobs: a column has no room for them.
std::optional<Look> LookOf(int parameter);

// The effect parameters a row shows only while its layer uses its own
// effects ("Layer FX Mode" 1).
bool InLayerEffectSet(int parameter);

// Whether a row whose layer has this "Layer FX Mode" shows the parameter.
bool ShownInFxMode(int parameter, int64_t fxMode);

// The range of a column control on a row: the transposition follows the
// row's timbre shift and the coarse pitch runs against it; an aux send's
// range follows its send type (dB 0..120, % 0..100); other parameters keep
// their catalogue range.
struct Range {
    int64_t min = 0;
    int64_t max = 0;
    bool operator==(const Range&) const = default;
};
struct RowValues {
    int64_t timbreShift = 0; // 7
    int64_t aux1Type = 0;    // 290
    int64_t aux2Type = 0;    // 291
};
Range RangeOf(int parameter, const RowValues& row, Range catalogue);

} // namespace LayMixColumns
