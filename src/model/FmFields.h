#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// Every parameter of an FM block, one row each: its id (the byte offset in
// the block), range, value-format code, the group of controls that shows it,
// the envelope point it drives and how it is stored. The FM layer object
// reads and writes every value through these rows, the edit path checks
// against them and the FM controls are built from them; nothing else
// repeats them.
namespace FmFields {

enum class Storage : uint8_t {
    Byte,      // one unsigned byte
    Signed,    // one signed byte
    Offset7,   // one byte holding value + 7 (operator detune)
    Source,    // one byte: a modulation source number (the source list)
    Frequency, // ratio mode: one byte; fixed mode: 16 bits, high byte at id - 1
};

// Groups: which pane shows the control and which address table sends it.
constexpr int kAlgorithmGroup = 399;
constexpr int kMainGroup = 400;     // + operator: level, mode, frequency, fine ratio, envelope
constexpr int kOperatorGroup = 500; // + operator: the operator's section
constexpr int kLayerGroup = 600;
constexpr int kPitchEnvelopeGroup = 601;
constexpr int kAmpGroup = 700;
constexpr int kOutputGroup = 701;

// Value-format codes with a meaning beyond their text.
constexpr int kModeFormat = 2;
constexpr int kRatioFormat = 4;
constexpr int kFineRatioFormat = 304;
constexpr int kFixedFormat = 333;
constexpr int kSourceFormat = 567;
// Flags: rates 1..4 move segment n's time, levels 5..8 point n - 4's level;
// the fine ratio's text shows in the frequency control.
constexpr int kFineRatioFlag = 304;

// The frequency's range in each mode.
constexpr int kRatioMax = 63;
constexpr int kFixedMax = 399;

constexpr int kOperators = 6;

struct Field {
    int id = -1;
    int min = 0;
    int max = 0;
    int param = 0; // value-format code
    int group = 0;
    int flag = 0;
    Storage storage = Storage::Byte;

    // The operator 0..5 of an operator row, -1 for a layer-wide row.
    int op() const;
};

// The row of the id; the frequency in ratio form. None for an id no
// parameter has.
std::optional<Field> Of(int64_t id);
// The row as it stands for an operator whose frequency is fixed or not:
// the frequency takes code 333 and 0..399 in fixed mode, 4 and 0..63 else.
Field InMode(Field field, bool fixed);

// The bytes of the block a value of the row occupies: first .. last.
struct Span {
    int64_t first = 0;
    int64_t last = 0;
};
Span BytesOf(const Field& field, bool fixed);

// Every id with a row, in increasing order, for tables built from the rows.
const std::vector<int>& Ids();

} // namespace FmFields
