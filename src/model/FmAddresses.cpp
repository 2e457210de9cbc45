/*
 * Translates FM parameter ids into three-byte instrument addresses and sends edits to them.
 * Send_NRPN_FM goes through AddressOfFm, which picks the address table by the group of the id's
 * FmFields row; Send_NRPN_LFM looks straight into the table for the layer block. Both then adjust
 * the value where the instrument counts differently and pass it to send. An address of three zeros
 * means no address, except for the algorithm, whose real address it is.
 */
#include "model/FmAddresses.h"

#include "model/FmFields.h"
#include "model/ModelOutbound.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace FM_Module {

namespace {

using Row = std::pair<int, uint8_t>; // id (operator 0's for operator rows), parameter number

// Absent from the tables below. Its address equals the result of a failed lookup, so code that
// accepts it has to test the id itself.
constexpr int kAlgorithm = 11;

// Parameter numbers in these tables must not be 0: in section 0, operator 0, such a row would look
// like a missing address.
constexpr Row kMainRows[] = {{203, 1},   {207, 6},   {206, 2},   {211, 3},   {215, 4},
                             {227, 101}, {231, 102}, {235, 103}, {239, 104}, {243, 105},
                             {247, 106}, {251, 107}, {255, 108}};
constexpr Row kLayerRows[] = {{27, 21},  {167, 20}, {19, 1},   {23, 2},   {51, 3},   {55, 4},
                              {59, 5},   {39, 8},   {35, 6},   {107, 10}, {155, 12}, {43, 7},
                              {47, 9},   {111, 11}, {159, 13}, {67, 101}, {71, 102}, {75, 103},
                              {79, 104}, {83, 105}, {87, 106}, {91, 107}, {95, 108}};
// The ids span less than 128, the step between operators, so an id matches at most one row and
// operator. Keep that when adding rows.
constexpr Row kOperRows[] = {{307, 2},  {291, 4},  {219, 6},  {263, 8},  {259, 10}, {267, 12},
                             {271, 14}, {275, 16}, {283, 18}, {279, 20}, {287, 22}, {298, 1},
                             {299, 3},  {303, 5},  {300, 7},  {301, 9},  {302, 11}, {292, 13},
                             {293, 15}, {297, 17}, {294, 19}, {295, 21}, {296, 23}};
// The crossfade (1051) has no address.
constexpr Row kAmpOutRows[] = {{1001, 20}, {1002, 21}, {1003, 22}, {1004, 23}, {1005, 24},
                               {1006, 25}, {1007, 26}, {1008, 27}, {1009, 28}, {1050, 1},
                               {1052, 6},  {1053, 3},  {1040, 7},  {1041, 10}, {1042, 11}};
// These ids are numbered apart from those of kLayerRows and overlap them: 155 is parameter 9 here
// but 12 there, so the two lookups cannot be exchanged.
constexpr Row kInputRows[] = {{131, 50}, {164, 20}, {167, 21}, {166, 22}, {168, 23}, {169, 24},
                              {173, 25}, {170, 26}, {171, 27}, {172, 28}, {148, 1},  {151, 2},
                              {149, 3},  {161, 4},  {152, 5},  {153, 6},  {157, 7},  {154, 8},
                              {155, 9},  {156, 10}, {186, 30}, {189, 31}, {188, 32}, {190, 33},
                              {191, 34}, {195, 35}, {192, 36}, {193, 37}, {194, 38}};

template <size_t N> Address lookup(const Row (&rows)[N], int64_t id, uint8_t section) {
    for (const Row& r : rows)
        if (r.first == id)
            return {section, 0, r.second};
    return {0, 0, 0};
}

// Rows hold operator 0's ids, and operator k's lie 128 k higher. In kOperRows, 421 is 293 + 128
// and gives section 3, operator 1, parameter 15.
template <size_t N> Address lookupOperators(const Row (&rows)[N], int64_t id, uint8_t section) {
    for (int k = 0; k < FmFields::kOperators; ++k)
        for (const Row& r : rows)
            if (r.first + 128 * k == id)
                return {section, uint8_t(k), r.second};
    return {0, 0, 0};
}

bool empty(const Address& a) {
    return a[0] == 0 && a[1] == 0 && a[2] == 0;
}

// Matches the kOperRows entry with parameter number 15, for each operator; its values are indexes
// that must go out as cents.
bool isFrequencyDepth(int64_t id) {
    for (int k = 0; k < FmFields::kOperators; ++k)
        if (id == 293 + 128 * k)
            return true;
    return false;
}

constexpr int kSourceLayer = 131;

// The layer travels in a1, and the address follows as section, operator and parameter number in a2
// to a4. The result is what sendEdit reports.
bool send(int64_t channel, int64_t layer, const Address& a, int64_t value) {
    ModelOutbound::EditMessage m;
    m.sender = ModelOutbound::Sender::Any;
    m.channel = int(channel);
    m.cls = kEditClass;
    m.a1 = int(layer);
    m.a2 = a[0];
    m.a3 = a[1];
    m.a4 = a[2];
    m.value = value;
    return ModelOutbound::current().sendEdit(m);
}

} // namespace

Address get_XPM_FM_Main(int64_t id) {
    if (id == kAlgorithm)
        return {0, 0, 0};
    return lookupOperators(kMainRows, id, 0);
}

Address get_XPM_FM_Layer(int64_t id) {
    return lookup(kLayerRows, id, 2);
}

Address get_XPM_FM_Oper(int64_t id) {
    return lookupOperators(kOperRows, id, 3);
}

Address get_XPM_FM_AmpOut(int64_t id) {
    return lookup(kAmpOutRows, id, 5);
}

Address get_XPM_FM_Input(int64_t id) {
    return lookup(kInputRows, id, 4);
}

// On a false result out may be untouched (no row, or a group not handled here) or set to zeros (no
// table entry), so callers should read it only after true.
bool AddressOfFm(int64_t id, Address& out) {
    const auto field = FmFields::Of(id);
    if (!field)
        return false;
    const int g = field->group;
    if (g == FmFields::kAlgorithmGroup || (g >= FmFields::kMainGroup && g < FmFields::kMainGroup + 6))
        out = get_XPM_FM_Main(id);
    else if (g >= FmFields::kOperatorGroup && g < FmFields::kOperatorGroup + 6)
        out = get_XPM_FM_Oper(id);
    else if (g == FmFields::kLayerGroup || g == FmFields::kPitchEnvelopeGroup)
        out = get_XPM_FM_Layer(id);
    else if (g == FmFields::kAmpGroup || g == FmFields::kOutputGroup)
        out = get_XPM_FM_AmpOut(id);
    else
        return false;
    return id == kAlgorithm || !empty(out);
}

int64_t FIX_FM_OP_FreqDepth(int64_t index) {
    // Clamping comes before abs, so extreme inputs cannot overflow, and x stays within 0 to 123,
    // which also bounds the index into kTop.
    const int64_t x = std::min<int64_t>(std::abs(std::clamp<int64_t>(index, -123, 123)), 123);
    int64_t cents;
    // The steps grow from 1 to 2, 5, 10, 20, 50 and 100 cents, each formula continuing from the
    // previous range's end: 20, 50, 100, 200, 400, 1000, then 5000 at 117. Index -40 gives x = 40,
    // 5 * 40 - 125 = 75, and so -75.
    if (x <= 20)
        cents = x;
    else if (x <= 35)
        cents = 2 * x - 20;
    else if (x <= 45)
        cents = 5 * x - 125;
    else if (x <= 55)
        cents = 10 * x - 350;
    else if (x <= 65)
        cents = 20 * x - 900;
    else if (x <= 77)
        cents = 50 * x - 2850;
    else if (x <= 117)
        cents = 100 * x - 6700;
    else {
        constexpr int64_t kTop[] = {5300, 5500, 6000, 6500, 6700, 7200}; // 118..123
        cents = kTop[x - 118];
    }
    return index < 0 ? -cents : cents;
}

bool Send_NRPN_FM(int64_t channel, int64_t layer, int64_t id, int64_t value) {
    Address a{};
    if (!AddressOfFm(id, a))
        return false;
    // Only the frequency depth is converted; other values go out as given, without a range check
    // here.
    return send(channel, layer, a, isFrequencyDepth(id) ? FIX_FM_OP_FreqDepth(value) : value);
}

bool Send_NRPN_LFM(int64_t channel, int64_t layer, int64_t id, int64_t value) {
    const Address a = get_XPM_FM_Input(id);
    // The zero test is enough here, because rows of this table carry section 4 and the algorithm
    // is not among them.
    if (empty(a))
        return false;
    // The instrument counts source layers from 1 (0: none).
    return send(channel, layer, a, id == kSourceLayer ? value + 1 : value);
}

} // namespace FM_Module
