#pragma once

#include "params/ControlRows.h"

#include <vector>

// The FM page's controls as rows: where each sits in its pane and how it
// looks. What a control edits (range, value-format code, group) is not
// repeated here: it comes from the FM field rows of the FM block and from the
// layer block's FM input rows, so controls and storage read the same rows.
namespace FmControlRows {

// Every control, in the order they are built: the main strip and the
// operators' main sections, the operators' sections, layer, pitch envelope,
// amplifier, output, alternative input, key level, key pitch.
const std::vector<ControlRows::Row>& Rows();
// The rows with the knob faces written after them (the bipolar pan knob).
ControlRows::RowSet Set();

} // namespace FmControlRows
