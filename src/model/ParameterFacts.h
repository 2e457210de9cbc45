#pragma once

#include <array>
#include <cstdint>

// The facts of the layer and program-common parameters, one descriptor row
// each: where a value is kept, which parameters follow it, its sign and the
// row whose edit address carries it. The edit path, the page handlers and the
// edit-message senders read them; nothing else repeats them.
namespace ParameterFacts {

enum class Storage {
    Field, // the values and, where the parameter has one, its byte field
    Pedal, // also the pedal value a layer keeps apart (PED_VALUE)
    Block  // a DSP block row: the block tables and the layer's bytes
};

enum class Sign {
    Plain,
    Byte,   // the layer sender sends 128..255 as value - 256
    Negated // the program keeps it positive, the page shows it negative
};

// How the dependents follow the parameter.
enum class Follow {
    None,
    Mirror,       // they show the same value
    ShiftedRange, // their range moves down by the value; a value outside is kept inside
    SendUnit      // their maximum is the unit's (dB or percent)
};

struct Descriptor {
    int number = -1;
    Storage storage = Storage::Field;
    std::array<int, 2> dependents{-1, -1};
    Follow follow = Follow::None;
    Sign sign = Sign::Plain;
    int addressRow = -1; // the row whose address carries the value; -1 its own
    // Sent alone at its own address on standard programs (a pedal-like switch),
    // in the packed row on organ programs.
    bool aloneOnStandard = false;

    int row() const { return addressRow < 0 ? number : addressRow; }
    bool hasDependents() const { return dependents[0] >= 0; }
};

// Layer parameters 0..1000 (DSP block rows from 400) and program-common
// parameters 0..500; any other number gets a plain row of its own.
Descriptor Layer(int number);
Descriptor Common(int number);

// The sender's pedal route: pedal values on every program, the lone
// switches on standard programs.
bool LayerPedalRoute(int number, bool organ);

// The range of transposition and coarse pitch under a timbre shift.
struct Range {
    int64_t min = 0;
    int64_t max = 0;
};
Range ShiftedRange(int64_t timbreShift);
int64_t KeptInside(int64_t value, Range range);

// The maximum a send level takes under its unit (0 dB, 1 percent); another
// unit leaves the current maximum.
constexpr int64_t kSendMaxDb = 120;
constexpr int64_t kSendMaxPercent = 100;
int64_t SendUnitMax(int64_t unit, int64_t current);

// The organ program's first layer keeps its transposition this much up.
constexpr int64_t kOrganTransposeOffset = 40;
constexpr int kTimbreShift = 7;
constexpr int kCoarsePitch = 218;

} // namespace ParameterFacts
