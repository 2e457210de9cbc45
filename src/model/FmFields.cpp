/*
 * Builds one lookup table of parameter rows, indexed directly by id, and answers queries about it.
 * The layer-wide rows go in as written, while the operator rows are written once and repeated for
 * six operators with shifted ids and groups. The table is built on first use and does not change
 * after that, so lookups hand out copies or a const list. A row comes out of the lookup in ratio
 * form; a caller that knows the operator's frequency is fixed passes it through InMode and gives
 * BytesOf the same mode.
 */
#include "model/FmFields.h"

#include <array>

namespace FmFields {

namespace {

using S = Storage;

// An operator's rows at operator 0's ids; group 400 (main strip) or 500.
struct OperatorRow {
    int base, min, max, param, section, flag;
    Storage storage;
};
constexpr int kSourceMax = 998; // the source list's marker, stored in one byte
// Base ids run from 203 to 307, less than the 128 between operators, so the copies never overlap:
// operator 0 ends at 307 and operator 1 starts at 331. The last copy ends at 5 * 128 + 307 = 947,
// below the layer rows that start at 1001. A new row must keep clear of both. In the envelope rows
// the levels (flags 5..8) have lower ids than the rates (flags 1..4).
constexpr OperatorRow kOperatorRows[] = {
    {203, 0, 1, kModeFormat, kMainGroup, 0, S::Byte},
    {207, 0, kRatioMax, kRatioFormat, kMainGroup, 0, S::Frequency},
    {211, 0, 199, kFineRatioFormat, kMainGroup, kFineRatioFlag, S::Byte},
    {215, 0, 99, 0, kMainGroup, 0, S::Byte},
    {227, 0, 99, 0, kMainGroup, 5, S::Byte},
    {231, 0, 99, 0, kMainGroup, 6, S::Byte},
    {235, 0, 99, 0, kMainGroup, 7, S::Byte},
    {239, 0, 99, 0, kMainGroup, 8, S::Byte},
    {243, 0, 99, 0, kMainGroup, 1, S::Byte},
    {247, 0, 99, 0, kMainGroup, 2, S::Byte},
    {251, 0, 99, 0, kMainGroup, 3, S::Byte},
    {255, 0, 99, 0, kMainGroup, 4, S::Byte},
    {219, -7, 7, 910, kOperatorGroup, 0, S::Offset7},
    {259, 0, 7, 0, kOperatorGroup, 0, S::Byte},
    {263, 0, 7, 0, kOperatorGroup, 0, S::Byte},
    {267, 0, 3, 0, kOperatorGroup, 0, S::Byte},
    {271, 0, 127, 106, kOperatorGroup, 0, S::Byte},
    {275, 0, 99, 0, kOperatorGroup, 0, S::Byte},
    {279, 0, 99, 0, kOperatorGroup, 0, S::Byte},
    {283, 0, 3, 108, kOperatorGroup, 0, S::Byte},
    {287, 0, 3, 108, kOperatorGroup, 0, S::Byte},
    {291, 0, 2, 101, kOperatorGroup, 0, S::Byte},
    {292, 0, kSourceMax, kSourceFormat, kOperatorGroup, 0, S::Source},
    {293, -127, 127, 60, kOperatorGroup, 0, S::Signed},
    {294, 0, kSourceMax, kSourceFormat, kOperatorGroup, 0, S::Source},
    {295, -127, 127, 60, kOperatorGroup, 0, S::Signed},
    {296, -127, 127, 60, kOperatorGroup, 0, S::Signed},
    {297, 0, kSourceMax, kSourceFormat, kOperatorGroup, 0, S::Source},
    {298, 0, kSourceMax, kSourceFormat, kOperatorGroup, 0, S::Source},
    {299, -127, 127, 911, kOperatorGroup, 0, S::Signed},
    {300, 0, kSourceMax, kSourceFormat, kOperatorGroup, 0, S::Source},
    {301, -127, 127, 911, kOperatorGroup, 0, S::Signed},
    {302, -127, 127, 911, kOperatorGroup, 0, S::Signed},
    {303, 0, kSourceMax, kSourceFormat, kOperatorGroup, 0, S::Source},
    {307, 0, 2, 130, kOperatorGroup, 0, S::Byte},
};

// These rows carry their final id and group and are copied unchanged. Their order here doesn't
// matter, because Ids takes its order from the table.
constexpr Field kLayerRows[] = {
    {11, 1, 32, 5, kAlgorithmGroup, 0, S::Byte},
    {19, 0, 7, 0, kLayerGroup, 0, S::Byte},
    {23, 0, 1, 203, kLayerGroup, 0, S::Byte},
    {27, -128, 127, 71, kLayerGroup, 0, S::Signed},
    {35, 0, 4, 208, kLayerGroup, 0, S::Byte},
    {39, 0, 99, 0, kLayerGroup, 0, S::Byte},
    {43, 0, 99, 0, kLayerGroup, 0, S::Byte},
    {47, 0, 1, 203, kLayerGroup, 0, S::Byte},
    {51, 0, 99, 0, kLayerGroup, 0, S::Byte},
    {55, 0, 99, 0, kLayerGroup, 0, S::Byte},
    {59, 0, 7, 0, kLayerGroup, 0, S::Byte},
    {67, 0, 99, 0, kPitchEnvelopeGroup, 5, S::Byte},
    {71, 0, 99, 0, kPitchEnvelopeGroup, 6, S::Byte},
    {75, 0, 99, 0, kPitchEnvelopeGroup, 7, S::Byte},
    {79, 0, 99, 0, kPitchEnvelopeGroup, 8, S::Byte},
    {83, 0, 99, 0, kPitchEnvelopeGroup, 1, S::Byte},
    {87, 0, 99, 0, kPitchEnvelopeGroup, 2, S::Byte},
    {91, 0, 99, 0, kPitchEnvelopeGroup, 3, S::Byte},
    {95, 0, 99, 0, kPitchEnvelopeGroup, 4, S::Byte},
    {107, 0, 99, 0, kLayerGroup, 0, S::Byte},
    {111, 0, 99, 0, kLayerGroup, 0, S::Byte},
    {155, 0, 99, 0, kLayerGroup, 0, S::Byte},
    {159, 0, 99, 0, kLayerGroup, 0, S::Byte},
    {167, -100, 100, 502, kLayerGroup, 0, S::Signed},
    {1001, 0, 120, 51, kAmpGroup, 0, S::Byte},
    {1002, 0, 192, 51, kAmpGroup, 0, S::Byte},
    {1003, 0, 127, 303, kAmpGroup, 0, S::Byte},
    {1004, 0, kSourceMax, kSourceFormat, kAmpGroup, 0, S::Source},
    {1005, 0, 192, 51, kAmpGroup, 0, S::Byte},
    {1006, 0, kSourceMax, kSourceFormat, kAmpGroup, 0, S::Source},
    {1007, 0, kSourceMax, kSourceFormat, kAmpGroup, 0, S::Source},
    {1008, 0, 120, 51, kAmpGroup, 0, S::Byte},
    {1009, 0, 120, 51, kAmpGroup, 0, S::Byte},
    {1040, 0, 8, 314, kOutputGroup, 0, S::Byte},
    {1041, 0, 4, 315, kOutputGroup, 0, S::Byte},
    {1042, 0, 10, 317, kOutputGroup, 0, S::Byte},
    {1050, 0, 198, 355, kOutputGroup, 0, S::Byte},
    // Chooses from the source names but holds a plain byte.
    {1051, 0, 255, kSourceFormat, kOutputGroup, 0, S::Byte},
    {1052, 0, 1, 312, kOutputGroup, 0, S::Byte},
    {1053, 0, 2, 313, kOutputGroup, 0, S::Byte},
};

// Must be the highest id of both row lists: it sizes the array, and the fill below indexes without
// a bounds check.
constexpr int kLastId = 1053;

struct Table {
    // The index is the id itself; a slot whose own id is -1 has no parameter.
    std::array<Field, kLastId + 1> rows;
    std::vector<int> ids;
};

const Table& table() {
    static const Table t = [] {
        Table t;
        // Filled explicitly: every id without a parameter must read -1
        // (a brace default left most of them 0 here).
        t.rows.fill(Field{});
        for (const Field& f : kLayerRows)
            t.rows[size_t(f.id)] = f;
        for (int k = 0; k < kOperators; ++k)
            for (const OperatorRow& r : kOperatorRows) {
                // For example, base 219 of operator 2 becomes id 2 * 128 + 219 = 475 in group 500
                // + 2 = 502.
                const int id = 128 * k + r.base;
                // The values follow the order in which Field declares its members, so reordering
                // that struct would silently mix them up.
                t.rows[size_t(id)] = {id, r.min, r.max, r.param, r.section + k, r.flag, r.storage};
            }
        // Walking by index puts the ids in increasing order, as Ids promises.
        for (const Field& f : t.rows)
            if (f.id >= 0)
                t.ids.push_back(f.id);
        return t;
    }();
    return t;
}

} // namespace

// Groups 400..405 and 500..505 give 0..5. Neighbours such as 399 or 600 fall outside both ranges
// and give -1.
int Field::op() const {
    if (group >= kMainGroup && group < kMainGroup + kOperators)
        return group - kMainGroup;
    if (group >= kOperatorGroup && group < kOperatorGroup + kOperators)
        return group - kOperatorGroup;
    return -1;
}

std::optional<Field> Of(int64_t id) {
    // The range is tested on the 64-bit value before the cast and the indexing. An id inside the
    // range can still have no row: 206 gives none, though it is the high byte of operator 0's
    // fixed frequency.
    if (id < 0 || id > kLastId || table().rows[size_t(id)].id < 0)
        return std::nullopt;
    return table().rows[size_t(id)];
}

// Works on its own copy, so the table keeps the ratio form. The minimum stays 0 in both modes, and
// rows with other storage pass through untouched.
Field InMode(Field field, bool fixed) {
    if (field.storage == Storage::Frequency) {
        field.param = fixed ? kFixedFormat : kRatioFormat;
        field.max = fixed ? kFixedMax : kRatioMax;
    }
    return field;
}

Span BytesOf(const Field& field, bool fixed) {
    // The value grows downwards from its id: operator 1's frequency, id 128 + 207 = 335, takes
    // bytes 334..335 when fixed and only 335 as a ratio.
    if (field.storage == Storage::Frequency && fixed)
        return {field.id - 1, field.id};
    return {field.id, field.id};
}

const std::vector<int>& Ids() {
    return table().ids;
}

} // namespace FmFields
