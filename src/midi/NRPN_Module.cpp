/*
 * Turns parameter edits into runs of control changes and sends them to the instrument. A parameter
 * number is looked up as an address a2, a3, a4; the Prepare functions work out the value, packing
 * fields together where they share a message; the value is then raised, usually by 8192, split
 * into two 7-bit halves and handed to Send_NRPN. The NRPN_ variables remember the last address
 * sent, and Plan_NRPN leaves out controllers that would repeat it. Code that writes those
 * controllers by another way must therefore clear that memory, as sendZMB does. The layer and
 * organ address arrays are built on first use.
 */
#include "midi/NRPN_Module.h"
#include "midi/MidiTraffic.h"

#include "midi/MIDI_Module.h"
#include "midi/ReplyHooks.h"
#include "model/LayerIntClass.h"
#include "model/NQ1ProgClass.h"
#include "model/ParameterFacts.h"
#include "model/Program_Banks_Module.h"
#include "platform/ErrorPolicy.h"

#include <QString>

#include <initializer_list>
#include <string>

namespace NRPN_Module {

namespace {

// ---------------------------------------------------------------------------
// Address tables, one row per run of parameter numbers, in parameter order.

// A run of parameters first..last sharing a2 and a3, with a4 listed per number.
// kA3Cycle4 stands for a3 = (n - first) mod 4 (the four layer functions).
constexpr int kA3Cycle4 = -1;
// At most 20 numbers fit one row, as the run 34..53 in kProgRows does; a longer run must be split,
// or lookup would index past a4. Places left out of a list become 0, and lookup returns that 0
// like a listed value.
struct Row {
    int first;
    int last;
    int a2;
    int a3;
    std::array<int, 20> a4;
};

// Layer parameters (class 2). The envelope-control grid 124..143 is kGrid below.
constexpr Row kLayerRows[] = {
    {0, 0, 10, 0, {10}},
    {1, 1, 10, 0, {7}},
    {2, 2, 10, 0, {1}},
    {3, 5, 10, 0, {3, 4, 9}},
    {6, 6, 1, 0, {8}},
    {7, 9, 10, 0, {13, 25, 12}},
    {10, 11, 1, 0, {5, 5}},
    {12, 12, 1, 0, {18}},
    {13, 13, 0, 0, {0}},
    {14, 27, 1, 0, {11, 12, 13, 6, 25, 0, 10, 24, 20, 21, 17, 19, 22, 23}},
    {28, 40, 9, 0, {2, 4, 6, 8, 10, 12, 14, 1, 3, 5, 7, 9, 11}},
    {41, 41, 6, 0, {0}},
    {42, 43, 9, 0, {0, 0}},
    {44, 57, 9, 1, {2, 4, 6, 8, 10, 12, 14, 1, 3, 5, 7, 9, 11, 13}},
    {58, 59, 9, 1, {0, 0}},
    {60, 73, 9, 2, {2, 4, 6, 8, 10, 12, 14, 1, 3, 5, 7, 9, 11, 13}},
    {74, 75, 9, 2, {0, 0}},
    {76, 80, 11, 0, {1, 3, 4, 17, 2}},
    {83, 83, 1, 0, {14}},
    {84, 84, 2, 0, {0}},
    {85, 85, 0, 0, {0}},
    {86, 90, 3, 0, {0, 1, 2, 3, 4}},
    {91, 95, 3, 1, {0, 1, 2, 3, 4}},
    {96, 100, 5, 0, {1, 2, 0, 4, 3}},
    {101, 105, 5, 1, {1, 2, 0, 4, 3}},
    {106, 107, 1, 0, {3, 4}},
    {112, 123, 4, kA3Cycle4, {1, 1, 1, 1, 2, 2, 2, 2, 0, 0, 0, 0}},
    {144, 144, 9, 0, {13}},
    {164, 174, 11, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    {177, 177, 11, 1, {12}},
    {186, 196, 11, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    {199, 199, 11, 2, {12}},
    {210, 217, 11, 0, {3, 4, 5, 6, 7, 8, 9, 10}},
    {218, 227, 10, 0, {15, 16, 17, 18, 19, 20, 21, 22, 23, 24}},
    {228, 228, 10, 0, {27}},
    {230, 240, 11, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    {243, 243, 11, 3, {12}},
    {252, 262, 11, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    {265, 265, 11, 4, {12}},
    {275, 275, 12, 0, {0}},
    {277, 283, 12, 0, {1, 2, 3, 4, 5, 6, 7}},
    {300, 301, 10, 0, {26, 0}},
    {320, 320, 11, 0, {18}},
    {323, 323, 11, 0, {13}},
    {325, 326, 11, 0, {14, 15}},
    {334, 334, 11, 1, {0}},
    {354, 354, 11, 2, {0}},
    {374, 374, 11, 3, {0}},
    {394, 394, 11, 4, {0}},
};

// Envelope-control grid, n = 124 + 4 * row + column: (a2, a4), a3 0.
constexpr int kGridFirst = 124;
// Parameter 137 is 13 past the start, so row 3 and column 1, and its address is 6, 0, 8.
// Parameters 133 and 134 both give 6, 0, 0, which is also the address of parameter 41.
constexpr std::array<std::array<std::array<int, 2>, 4>, 5> kGrid = {{
    {{{6, 1}, {6, 6}, {6, 10}, {7, 0}}},
    {{{6, 2}, {6, 7}, {6, 11}, {7, 1}}},
    {{{6, 3}, {6, 0}, {6, 0}, {7, 2}}},
    {{{6, 4}, {6, 8}, {6, 12}, {7, 3}}},
    {{{6, 5}, {6, 9}, {6, 13}, {7, 4}}},
}};

// Organ parameters (class 3): a run first..last with a2, a4 of the first
// number rising by one per number; a3 is always 0.
struct OrganRow {
    int first;
    int last;
    int a2;
    int a4First;
};
constexpr OrganRow kOrganRows[] = {
    {2, 25, 0, 1},   {28, 29, 0, 25}, {30, 37, 0, 28}, {38, 38, 1, 0},  {40, 63, 1, 1},
    {64, 64, 0, 27}, {65, 65, 0, 36}, {66, 70, 1, 25}, {72, 85, 1, 30}, {87, 87, 1, 44},
};

// Program-common parameters (class 1); 1102..1105 and 1199 are rows the
// sender uses for the switches 102..105 and 199.
constexpr Row kProgRows[] = {
    {6, 6, 0, 0, {1}},
    {8, 8, 0, 0, {2}},
    {9, 9, 0, 0, {3}},
    {34, 53, 1, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
    {55, 55, 1, 0, {20}},
    {56, 56, 1, 0, {0}},
    {57, 59, 1, 0, {21, 22, 23}},
    {61, 65, 2, 0, {0, 1, 2, 3, 4}},
    {67, 68, 3, 0, {0, 1}},
    {71, 75, 4, 0, {0, 1, 2, 3, 4}},
    {77, 79, 3, 1, {0, 1, 2}},
    {83, 91, 5, 0, {0, 1, 1, 2, 3, 4, 5, 6, 7}},
    {95, 103, 5, 1, {0, 1, 1, 2, 3, 4, 5, 6, 7}},
    {107, 115, 5, 2, {0, 1, 1, 2, 3, 4, 5, 6, 7}},
    {1102, 1102, 1, 0, {24}},
    {1103, 1103, 1, 0, {27}},
    {1104, 1104, 1, 0, {25}},
    {1105, 1105, 1, 0, {26}},
    {1199, 1199, 1, 0, {28}},
};

// Takes the first row that holds n. Parameter 18 is place 4 of the run 14..27 and gives 1, 0, 25;
// parameter 117 is place 5 of 112..123, so a3 is 5 mod 4 = 1 and a4 is 2. A number in no row
// yields a default Address, which the senders test with hasAddress.
Address lookup(const Row* begin, const Row* end, int64_t n) {
    for (const Row* r = begin; r != end; ++r) {
        if (n < r->first || n > r->last)
            continue;
        const int i = static_cast<int>(n - r->first);
        return {r->a2, r->a3 == kA3Cycle4 ? i % 4 : r->a3, r->a4[static_cast<size_t>(i)]};
    }
    return {};
}

// Global common settings (class 14, a2 0, a3 0): parameter -> a4.
struct ParamA4 {
    int parameter;
    int a4;
};
constexpr ParamA4 kMasterComm[] = {
    {2, 0},   {4, 1},   {6, 2},   {8, 3},   {10, 4},  {12, 5},  {14, 6},  {16, 7},
    {18, 8},  {20, 9},  {21, 10}, {22, 11}, {24, 12}, {26, 13}, {29, 15}, {30, 16},
    {32, 17}, {33, 18}, {34, 19}, {36, 20}, {40, 21}, {70, 22},
};
// Global MIDI settings (class 14, a2 1, a3 0).
constexpr ParamA4 kMasterMIDI[] = {
    {42, 0}, {43, 1}, {45, 2},  {47, 3},  {48, 4},  {49, 5},  {50, 6},  {51, 7},
    {52, 8}, {53, 9}, {55, 10}, {57, 11}, {58, 12}, {59, 13}, {60, 14}, {62, 15},
};

// System settings of the per-model senders (class 14 unless stated, a1 0).
enum class Code { None, Minute, Switch, Pedal, NotSent };
// The code says how the value is translated before the offset is added. NotSent marks a parameter
// that the model does not send, and the other fields of such a row are not used.
struct MasterRow {
    int parameter;
    int klass;
    int a2;
    int a3;
    int a4;
    Code code;
    int offset; // raw = value (or code) + offset
};
// The base table: TVL and TK3 fall back on it for parameters that their own tables do not list.
// Parameters 110 and 111 share one address.
constexpr MasterRow kMasterTVO[] = {
    {103, 14, 3, 0, 2, Code::None, 8192},    {104, 14, 3, 0, 5, Code::None, 8192},
    {105, 14, 0, 0, 24, Code::None, 8192},   {106, 14, 0, 0, 25, Code::Minute, 8192},
    {107, 14, 3, 0, 3, Code::None, 8192},    {109, 14, 0, 0, 21, Code::None, 8192},
    {110, 14, 0, 0, 0, Code::None, 8192},    {111, 14, 0, 0, 0, Code::None, 8192},
    {204, 14, 0, 0, 30, Code::None, 8192},   {205, 14, 3, 0, 4, Code::None, 8192},
    {206, 14, 0, 0, 28, Code::Switch, 8192}, {207, 14, 0, 1, 28, Code::Switch, 8192},
    {208, 14, 0, 2, 28, Code::Switch, 8192}, {242, 14, 0, 2, 28, Code::Switch, 8192},
    {243, 14, 0, 3, 28, Code::Switch, 8192}, {209, 14, 0, 0, 27, Code::Pedal, 8192},
    {210, 14, 0, 1, 27, Code::Pedal, 8192},  {211, 14, 0, 0, 29, Code::None, 8192},
    {301, 14, 1, 0, 5, Code::None, 8192},
};
// Rows where the TVL sender differs from the TVO sender.
constexpr MasterRow kMasterTVL[] = {
    {80, 14, 0, 0, 13, Code::None, 8192},    {81, 14, 3, 0, 9, Code::None, 8192},
    {82, 14, 3, 0, 8, Code::None, 8192},     {83, 14, 3, 0, 10, Code::None, 8192},
    {85, 14, 3, 0, 11, Code::None, 8192},    {86, 14, 0, 0, 32, Code::None, 8192},
    {87, 14, 3, 0, 3, Code::None, 8192},     {88, 15, 6, 0, 0, Code::None, 8192},
    {89, 15, 6, 0, 1, Code::None, 8192},     {90, 15, 6, 0, 2, Code::None, 8192},
    {112, 0, 0, 0, 0, Code::NotSent, 0},     {207, 14, 0, 2, 28, Code::Switch, 8192},
    {208, 14, 0, 1, 28, Code::Switch, 8192}, {209, 14, 0, 3, 28, Code::Switch, 8192},
    {210, 14, 0, 0, 27, Code::Pedal, 8192},  {242, 0, 0, 0, 0, Code::NotSent, 0},
    {243, 0, 0, 0, 0, Code::NotSent, 0},
};
// Rows where the TK3 sender differs from the TVL sender.
constexpr MasterRow kMasterTK3[] = {
    {103, 14, 7, 0, 6, Code::None, 8160},
    {112, 14, 3, 0, 4, Code::None, 8192},
};

// The edited value is a position in the list and the entry is what goes out: position 3 is sent as
// 120, raw 8312.
constexpr int kMinuteCodes[] = {15, 30, 60, 120, 240, 480};
constexpr int kSwitchCodes[] = {64, 66, 67, 96, 97, 2000, 2001, 147, 157}; // 7 and 8: TVL and TK3 only
constexpr int kPedalCodes[] = {1, 4, 7, 11, 132};

// Negative positions and those from usable on pass through unchanged. On TVO, with 7 usable switch
// codes, value 7 stays 7; on TVL it becomes 147.
template <size_t N> int64_t codeOf(const int (&codes)[N], int64_t value, size_t usable = N) {
    return value >= 0 && static_cast<size_t>(value) < usable ? codes[value] : value;
}

// The first match wins, and nullptr lets Master_Edit go on to the next table or give up.
template <size_t N> const MasterRow* findRow(const MasterRow (&rows)[N], int64_t parameter) {
    for (const MasterRow& r : rows)
        if (r.parameter == parameter)
            return &r;
    return nullptr;
}

// ---------------------------------------------------------------------------

bool inRange(int64_t v, int64_t lo, int64_t hi) {
    return v >= lo && v <= hi;
}

// Only logs; the caller still has to return its own failure.
void refuse(const char* context, const QString& what) {
    Platform::LogError(context, what.toUtf8().constData());
}

QString describe(std::initializer_list<int64_t> fields) {
    QString s;
    for (int64_t f : fields)
        s += (s.isEmpty() ? QString() : QStringLiteral(" ")) + QString::number(f);
    return s;
}

// Keeps the order in which the plan added the controllers, which puts the address before the
// value.
void sendRun(const ControllerRun& run) {
    for (int i = 0; i < run.count; ++i)
        MIDI_Module::Send_CC(run.cc[static_cast<size_t>(i)].status, run.cc[static_cast<size_t>(i)].number,
                             run.cc[static_cast<size_t>(i)].data);
}

// Needs no range check of its own: a raw value outside 0..16383 splits into a part that Send_NRPN
// refuses and logs.
bool sendRaw(int64_t channel, int64_t klass, int64_t a1, const Address& a, int64_t raw) {
    const Split s = SplitRaw(raw);
    return Send_NRPN(channel, klass, a1, a.a2, a.a3, a.a4, s.msb, s.lsb);
}

bool isPedal(int64_t parameter, bool organ) {
    return ParameterFacts::LayerPedalRoute(int(parameter), organ);
}

bool isSignedLayerRow(int64_t n) {
    return ParameterFacts::Layer(int(n)).sign == ParameterFacts::Sign::Byte;
}

// Common path of the standard and organ layer senders. Pedal parameters branch off to their own
// sender; the rest are prepared, addressed by the row that Prepare_Layer names, and sent as class
// 2 with the layer number as a1.
bool sendLayer(int64_t channel, int64_t layer, int64_t parameter, int64_t value, const LayerValues& values,
               bool organ) {
    if (!LayerSetNRPN)
        Set_Layer_NRPN();
    // Has to come before the facts lookups, which take the number cast down to int.
    if (!inRange(parameter, 0, 512))
        return false;
    if (isPedal(parameter, organ)) {
        Send_NRPN_Lay_Ped(channel, layer, parameter, value);
        return true;
    }
    const Prepared p = Prepare_Layer(parameter, value, values, organ);
    const Address a = LayerAddress(p.row);
    // A parameter without an address is dropped without a log line.
    if (!a.hasAddress())
        return false;
    // Zero sits at 8192, the middle of the 14-bit range, so that negative values fit. 7936 is 8192
    // - 256: on the Exception_Env addresses 200 stands for the byte -56 and becomes 8136, halves
    // 63 and 72. A value that Prepare_Layer has already made negative fails the test and is not
    // lowered twice.
    int64_t raw = p.value + 8192;
    if (!organ && Exception_Env(a.a2, a.a3, a.a4) && p.value > 127)
        raw = p.value + 7936;
    return sendRaw(channel, 2, layer, a, raw);
}

// The result can be null for a valid channel too, when its slot is empty, so callers test it
// before use.
std::shared_ptr<NQ1ProgClass> editProgram(int64_t channel) {
    if (channel < 0 || channel > 15)
        return nullptr;
    return Program_Banks_Module::NQ1EDIT[static_cast<size_t>(channel)];
}

std::shared_ptr<LayerIntClass> editLayer(int64_t channel, int64_t layer) {
    const auto program = editProgram(channel);
    if (!program || layer < 0 || layer >= static_cast<int64_t>(program->LAY_X.size()))
        return nullptr;
    return program->LAY_X[static_cast<size_t>(layer)];
}

// The shared pointer l keeps the layer alive while sendLayer reads it through the references that
// ValuesOf holds.
bool sendEditLayer(int64_t channel, int64_t layer, int64_t parameter, int64_t value, bool organ) {
    const auto l = editLayer(channel, layer);
    if (!l) {
        refuse("NRPN_Module::Send_NRPN_Layer",
               QStringLiteral("no layer %1 on channel %2").arg(layer).arg(channel));
        return false;
    }
    return sendLayer(channel, layer, parameter, value, ValuesOf(*l), organ);
}

} // namespace

// 8192 gives 64 and 0, and 16383 gives 127 and 127. A negative raw value leaves a negative part,
// as -1 gives 0 and -1, so the range checks of the planners catch it.
Split SplitRaw(int64_t raw) {
    return {raw / 128, raw % 128};
}

// Reads the cache but does not change it; Send_NRPN does that after the run has gone out. One byte
// out of range rejects the whole message, so no partly valid address is planned.
std::optional<ControllerRun> Plan_NRPN(int64_t channel, int64_t klass, int64_t a1, int64_t a2, int64_t a3,
                                       int64_t a4, int64_t msb, int64_t lsb) {
    if (!inRange(channel, 0, 15) || !inRange(klass, 0, 127) || !inRange(a1, 0, 127) || !inRange(a2, 0, 127) ||
        !inRange(a3, 0, 127) || !inRange(a4, 0, 127) || !inRange(msb, 0, 127) || !inRange(lsb, 0, 127))
        return std::nullopt;
    // 176 is 0xB0, control change on channel 0; channel 3 gives 179.
    const int status = static_cast<int>(176 + channel);
    ControllerRun run;
    // A new channel or class repeats the address from the top, controllers 110 to 113, which makes
    // seven controllers with 114, 118 and 119.
    if (klass != NRPN_1 || channel != NRPN_0) {
        run.add(status, 110, static_cast<int>(klass));
        run.add(status, 111, static_cast<int>(a1));
        run.add(status, 112, static_cast<int>(a2));
        run.add(status, 113, static_cast<int>(a3));
    } else if (a1 != NRPN_2) {
        // Channel and class still hold, so 110 is left out, but a2 and a3 are sent again under the
        // new a1 even if they equal the cached ones.
        run.add(status, 111, static_cast<int>(a1));
        run.add(status, 112, static_cast<int>(a2));
        run.add(status, 113, static_cast<int>(a3));
    } else {
        // Here a2 and a3 are compared one by one. If only a2 has changed, the run is 112, 114,
        // 118, 119: four controllers instead of seven.
        if (a2 != NRPN_3)
            run.add(status, 112, static_cast<int>(a2));
        if (a3 != NRPN_4)
            run.add(status, 113, static_cast<int>(a3));
    }
    // a4 and both value halves are part of each message, also when a4 is the same as last time;
    // NRPN_5 is recorded but not compared here.
    run.add(status, 114, static_cast<int>(a4));
    run.add(status, 118, static_cast<int>(msb));
    run.add(status, 119, static_cast<int>(lsb));
    return run;
}

// Plans, sends, then records. A refusal returns before sendRun, so neither the instrument nor the
// cache has changed.
bool Send_NRPN(int64_t channel, int64_t klass, int64_t a1, int64_t a2, int64_t a3, int64_t a4, int64_t msb,
               int64_t lsb) {
    const auto run = Plan_NRPN(channel, klass, a1, a2, a3, a4, msb, lsb);
    if (!run) {
        refuse("NRPN_Module::Send_NRPN",
               QStringLiteral(
                   "edit message not sent, a byte is out of range (channel class a1 a2 a3 a4 msb lsb: %1)")
                   .arg(describe({channel, klass, a1, a2, a3, a4, msb, lsb})));
        return false;
    }
    sendRun(*run);
    // Only a complete message moves the cache: after a failed send the next
    // message is compared with what the instrument last got in full.
    NRPN_0 = channel;
    NRPN_1 = klass;
    NRPN_2 = a1;
    NRPN_3 = a2;
    NRPN_4 = a3;
    NRPN_5 = a4;
    // The hook gets the full address, including the parts that the run left out as repeats.
    if (MidiTraffic::SentEdit)
        MidiTraffic::SentEdit({channel, klass, a1, a2, a3, a4, msb, lsb});
    return true;
}

// Takes values from -8192 to 8191: 5 becomes 8197, halves 64 and 5, and -1 becomes 8191, halves 63
// and 127.
bool Send_NRPN_Any(int64_t channel, int64_t klass, int64_t a1, int64_t a2, int64_t a3, int64_t a4,
                   int64_t value) {
    const Split s = SplitRaw(value + 8192);
    return Send_NRPN(channel, klass, a1, a2, a3, a4, s.msb, s.lsb);
}

// -1 equals no valid byte, so the next edit differs from the cache at the channel and sends its
// address in full.
void Reset_NRPNs() {
    NRPN_0 = NRPN_1 = NRPN_2 = NRPN_3 = NRPN_4 = NRPN_5 = -1;
}

// c, d and e are signed, -8192..8191, and take two controllers each, while command, a and b are
// plain 7-bit values. A c of 0 goes out as 64 on controller 113 and 0 on 114.
std::optional<ControllerRun> Plan_ZMB(int64_t channel, int64_t command, int64_t a, int64_t b, int64_t c,
                                      int64_t d, int64_t e) {
    const Split sc = SplitRaw(c + 8192), sd = SplitRaw(d + 8192), se = SplitRaw(e + 8192);
    for (int64_t byte : {command, a, b, sc.msb, sc.lsb, sd.msb, sd.lsb, se.msb, se.lsb})
        if (!inRange(byte, 0, 127))
            return std::nullopt;
    if (!inRange(channel, 0, 15))
        return std::nullopt;
    const int status = static_cast<int>(176 + channel);
    ControllerRun run;
    run.add(status, 115, static_cast<int>(command));
    run.add(status, 111, static_cast<int>(a));
    run.add(status, 112, static_cast<int>(b));
    run.add(status, 113, static_cast<int>(sc.msb));
    run.add(status, 114, static_cast<int>(sc.lsb));
    run.add(status, 116, static_cast<int>(sd.msb));
    run.add(status, 117, static_cast<int>(sd.lsb));
    run.add(status, 118, static_cast<int>(se.msb));
    run.add(status, 119, static_cast<int>(se.lsb));
    return run;
}

namespace {
// Class 0 in the cleared cache differs from any class of 1 or higher, so the next such edit sends
// 110 to 113 again. After a refused command this merely makes the next message longer. The run is
// returned so that Send_ZMB_test can print it.
std::optional<ControllerRun> sendZMB(int64_t channel, int64_t command, int64_t a, int64_t b, int64_t c,
                                     int64_t d, int64_t e) {
    // Cleared before the first controller: the command overwrites what the
    // instrument holds on CC 111 to 114, even if it fails part-way.
    NRPN_0 = NRPN_1 = NRPN_2 = NRPN_3 = 0;
    const auto run = Plan_ZMB(channel, command, a, b, c, d, e);
    if (!run) {
        refuse("NRPN_Module::Send_ZMB",
               QStringLiteral("command not sent, a byte is out of range (channel command a b c d e: %1)")
                   .arg(describe({channel, command, a, b, c, d, e})));
        return std::nullopt;
    }
    sendRun(*run);
    return run;
}
} // namespace

bool Send_ZMB(int64_t channel, int64_t command, int64_t a, int64_t b, int64_t c, int64_t d, int64_t e) {
    return sendZMB(channel, command, a, b, c, d, e).has_value();
}

// Really sends the command, then lists what went out. Status 176, number 115 and data 5 give a row
// of B0, 73 and 5 in hex, followed by the decimal number (115); the hex values are not padded. A
// refused command gives an empty list.
QStringList Send_ZMB_test(int64_t channel, int64_t command, int64_t a, int64_t b, int64_t c, int64_t d,
                          int64_t e) {
    QStringList rows;
    const auto run = sendZMB(channel, command, a, b, c, d, e);
    if (!run)
        return rows;
    const QString sep = QStringLiteral("  ");
    for (int i = 0; i < run->count; ++i) {
        const Controller& cc = run->cc[static_cast<size_t>(i)];
        rows << QString::number(cc.status, 16).toUpper() + sep + QString::number(cc.number, 16).toUpper() +
                    sep + QString::number(cc.data, 16).toUpper() +
                    QStringLiteral("          (%1)").arg(cc.number);
    }
    return rows;
}

// Matches the addresses of layer parameters 28..34, 44..50 and 60..66, which hold the even a4
// values of their runs. The callers lower values above 127 on these addresses by 256.
bool Exception_Env(int64_t a2, int64_t a3, int64_t a4) {
    return a2 == 9 && a3 >= 0 && a3 <= 2 && a4 >= 2 && a4 <= 14 && a4 % 2 == 0;
}

// Fills the three arrays for 0..512 in one go. The callers here test LayerSetNRPN first, so the
// tables are searched once and later lookups are plain indexing.
void Set_Layer_NRPN() {
    LayerSetNRPN = true;
    for (int n = 0; n <= 512; ++n) {
        Address a = lookup(std::begin(kLayerRows), std::end(kLayerRows), n);
        // kLayerRows leaves 124..143 out, so lookup found no row for these numbers and the grid
        // cell supplies the address.
        if (n >= kGridFirst && n < kGridFirst + 20) {
            const auto& cell =
                kGrid[static_cast<size_t>((n - kGridFirst) / 4)][static_cast<size_t>((n - kGridFirst) % 4)];
            a = {cell[0], 0, cell[1]};
        }
        NR_LAY_S[static_cast<size_t>(n)] = a.a2;
        NR_LAY_I[static_cast<size_t>(n)] = a.a3;
        NR_LAY_P[static_cast<size_t>(n)] = a.a4;
    }
}

// Builds the arrays itself if needed, so it can be called before anything has been sent.
Address LayerAddress(int64_t parameter) {
    if (!LayerSetNRPN)
        Set_Layer_NRPN();
    if (!inRange(parameter, 0, 512))
        return {};
    const auto n = static_cast<size_t>(parameter);
    return {NR_LAY_S[n], NR_LAY_I[n], NR_LAY_P[n]};
}

// Sends the parameter at its own address, without Prepare_Layer and so without packing in other
// fields.
void Send_NRPN_Lay_Ped(int64_t channel, int64_t layer, int64_t parameter, int64_t value) {
    if (!LayerSetNRPN)
        Set_Layer_NRPN();
    int64_t v = value;
    // Parameter 12 is numbered differently in the message: 0, 1, 2 go out as 2, 0, 1 and other
    // values pass unchanged. Value 0 thus becomes raw 8194, halves 64 and 2.
    if (parameter == 12)
        v = v == 0 ? 2 : v == 1 ? 0 : v == 2 ? 1 : v;
    const Address a = LayerAddress(parameter);
    if (!a.hasAddress())
        return;
    int64_t raw = v + 8192;
    if (Exception_Env(a.a2, a.a3, a.a4) && v > 127)
        raw = v + 7936;
    sendRaw(channel, 2, layer, a, raw);
}

// Works out the value to send and the row whose address carries it. Where the result is built from
// stored values D and block bytes B alone, the value argument is not used, so the edit must
// already be stored in the layer before this is called.
Prepared Prepare_Layer(int64_t parameter, int64_t value, const LayerValues& layer, bool organ) {
    const auto D = [&](int n) { return layer.D(n); };
    const auto B = [&](int k) { return static_cast<int64_t>(layer.B(k)); };
    // The row whose address carries the value; the lone switches of a
    // standard program never reach here from the senders.
    const ParameterFacts::Descriptor facts = ParameterFacts::Layer(int(parameter));
    const int64_t row = !organ && facts.aloneOnStandard ? parameter : facts.row();
    switch (parameter) {
    // Bits 6 and 7 stay as the block has them, 11 fills bits 3 to 5, and 10 is counted down from
    // 7. With B(4) = 197, D(11) = 3 and D(10) = 2 this is 192 + 24 + 5 = 221.
    case 10:
    case 11:
        return {(B(4) / 64) * 64 + 8 * D(11) + (7 - D(10)), row};
    case 2:
        return {D(2), row};
    // An organ layer sends the sum of 218 and 7 as one value; a standard layer sends 218 alone.
    case 218:
        return {organ ? D(218) + D(7) : D(218), row};
    case 12:
    case 18:
    case 21:
        if (!organ)
            break; // the pedal route; never reaches here from the senders
        [[fallthrough]];
    // Six fields travel in one value, whichever of them was edited. With D(12) = 2, D(18) = 1,
    // D(21) = 0, D(85) = 1, D(6) = 1, D(13) = 1 and bit 6 set in B(7), the sum is 2 + 4 + 0 + 16 +
    // 32 + 128 + 64 = 246.
    case 6:
    case 13:
    case 85:
        // Bit 6 belongs to none of the six fields; keep what the layer block
        // holds there, as the other packed rows keep their free bits.
        return {D(12) + 4 * D(18) + 8 * D(21) + 16 * D(85) + 32 * D(6) + 128 * D(13) + (B(7) & 0x40), row};
    // The field takes bits 1 and 2; bit 0 and bits 3 to 7 are kept from the block. B(159) = 249
    // and D(8) = 2 give 248 + 1 + 4 = 253.
    case 8:
        return {(B(159) / 8) * 8 + (B(159) % 2) + 2 * D(8), row};
    case 320:
        return {32 * D(320), row};
    // Two 3-bit fields below two kept bits, as in the pairs 58/59 and 74/75 that follow. B(83) =
    // 130, D(42) = 3 and D(43) = 2 give 128 + 3 + 16 = 147.
    case 42:
    case 43:
        return {(B(83) / 64) * 64 + D(42) + 8 * D(43), row};
    case 58:
    case 59:
        return {(B(99) / 64) * 64 + D(58) + 8 * D(59), row};
    case 74:
    case 75:
        return {(B(115) / 64) * 64 + D(74) + 8 * D(75), row};
    // The second field is bit 7, which lands in the high half of the message: D(278) = 5 and
    // D(292) = 1 give 133, raw 8325, halves 65 and 5.
    case 278:
    case 292:
        return {D(278) + 128 * D(292), row};
    case 279:
    case 293:
        return {D(279) + 128 * D(293), row};
    // Three switches share bits 0 to 2, so editing one sends the stored state of the other two as
    // well.
    case 275:
    case 290:
    case 291:
        return {D(275) + 2 * D(290) + 4 * D(291), row};
    // Only 1 is translated; it goes out as 32.
    case 5:
        return {value == 1 ? 32 : value, row};
    // On an organ layer the stored D(19) chooses the range and the value argument is shifted, so
    // the two should agree. With both at -64 the result is 127, at 0 it is 192 and at 64 it is 0.
    case 19:
        if (organ) {
            const int64_t d = D(19);
            if (d >= -128 && d <= -64)
                return {value + 191, row};
            if (d >= -63 && d <= 63)
                return {value + 192, row};
            if (d >= 64 && d <= 127)
                return {value - 64, row};
        }
        break;
    // The same scheme as 19 with other limits: 0 becomes 129, 126 becomes 255, 127 wraps to 0 and
    // -1 becomes 127.
    case 20:
        if (organ) {
            const int64_t d = D(20);
            if (d >= 0 && d <= 126)
                return {value + 129, row};
            if (d == 127)
                return {0, row};
            if (d >= -127 && d <= -1)
                return {value + 128, row};
        }
        break;
    default:
        break;
    }
    // On a signed parameter a byte above 127 is negative: 200 becomes -56, which sendLayer raises
    // to 8136. Organ layers skip this step.
    if (!organ && isSignedLayerRow(parameter) && value > 127)
        return {value - 256, row};
    return {value, row};
}

// Both functions hold the layer by reference and read it when called, so the result must not
// outlive the layer.
LayerValues ValuesOf(const LayerIntClass& layer) {
    return {[&layer](int n) { return layer.DAT_L.at(static_cast<size_t>(n)); },
            [&layer](int k) { return static_cast<int>(layer.MLbL.byteAt(k)); }};
}

// The caller supplies the stored fields here, so no edit program is needed; the overload without
// values takes them from the edit layer of the channel.
bool Send_NRPN_Layer(int64_t channel, int64_t layer, int64_t parameter, int64_t value,
                     const LayerValues& values) {
    return sendLayer(channel, layer, parameter, value, values, false);
}

bool Send_NRPN_LayerSTRQ8(int64_t channel, int64_t layer, int64_t parameter, int64_t value,
                          const LayerValues& values) {
    return sendLayer(channel, layer, parameter, value, values, true);
}

bool Send_NRPN_Layer(int64_t channel, int64_t layer, int64_t parameter, int64_t value) {
    return sendEditLayer(channel, layer, parameter, value, false);
}

bool Send_NRPN_LayerSTRQ8(int64_t channel, int64_t layer, int64_t parameter, int64_t value) {
    return sendEditLayer(channel, layer, parameter, value, true);
}

// Numbers in no row keep 0, 0, 0, which is why the arrays are cleared before the runs are written.
void Set_RQ8_NRPN() {
    RQ8SetNRPN = true;
    NR_RQ8_S.fill(0);
    NR_RQ8_I.fill(0);
    NR_RQ8_P.fill(0);
    for (const OrganRow& r : kOrganRows)
        for (int n = r.first; n <= r.last; ++n) {
            NR_RQ8_S[static_cast<size_t>(n)] = r.a2;
            // Parameter 45 lies 5 into the run 40..63, whose first a4 is 1, so it gets 6.
            NR_RQ8_P[static_cast<size_t>(n)] = r.a4First + (n - r.first);
        }
}

Address OrganAddress(int64_t parameter) {
    if (!RQ8SetNRPN)
        Set_RQ8_NRPN();
    if (!inRange(parameter, 0, 150))
        return {};
    const auto n = static_cast<size_t>(parameter);
    return {NR_RQ8_S[n], NR_RQ8_I[n], NR_RQ8_P[n]};
}

// A number outside 0..150 is logged; one inside the range that has no address only returns false.
bool Send_NRPN_RQ8(int64_t channel, int64_t parameter, int64_t value) {
    if (!inRange(parameter, 0, 150)) {
        refuse("NRPN_Module::Send_NRPN_RQ8", QStringLiteral("no organ parameter %1").arg(parameter));
        return false;
    }
    const Address a = OrganAddress(parameter);
    if (!a.hasAddress())
        return false;
    return sendRaw(channel, 3, 0, a, value + 8192);
}

// The rows from 1102 on keep the switches apart from the ordinary runs: 102 itself falls in the
// run 95..103 and gives 5, 1, 6, while 1102 gives 1, 0, 24.
std::array<int, 3> Get_Prog_NRPN(int64_t parameter) {
    const Address a = lookup(std::begin(kProgRows), std::end(kProgRows), parameter);
    return {a.a2, a.a3, a.a4};
}

// As in Prepare_Layer, cases that read E send what the program already holds, so the edit has to
// be stored first. Negated parameters leave before the switch: 5 goes out as -5.
Prepared Prepare_Prog(int64_t parameter, int64_t value, const ProgramValues& program) {
    const auto E = [&](int n) { return program.CMN_E(n); };
    const auto C = [&](int k) { return static_cast<int64_t>(program.DAT_C(k)); };
    const ParameterFacts::Descriptor facts = ParameterFacts::Common(int(parameter));
    const int64_t row = facts.row();
    if (facts.sign == ParameterFacts::Sign::Negated)
        return {-value, row};
    switch (parameter) {
    case 84:
        return {value, row};
    case 86:
    case 186:
        // The second field sits above the 7 bits of the first: E(86) = 3 and E(186) = 1 give 131.
        return {E(86) + 128 * E(186), row};
    case 87:
    case 187:
        return {E(87) + 128 * E(187), row};
    case 83:
    case 176:
    case 177:
        return {E(83) + 2 * E(176) + 4 * E(177), row};
    // The field is bit 0 and the other bits are kept from the program's block: C(95) = 75 and
    // E(95) = 0 give 74. Parameter 107 works the same way.
    case 95:
        return {(C(95) / 2) * 2 + E(95), row};
    case 107:
        return {(C(107) / 2) * 2 + E(107), row};
    case 100:
        return {E(100), row};
    case 102:
        return {E(102), row};
    // 0 and 1 trade places on the way out, here and for 105; other stored values pass unchanged.
    case 103:
        return {E(103) == 0 ? 1 : E(103) == 1 ? 0 : E(103), row};
    case 104:
        return {E(104), row};
    case 105:
        return {E(105) == 0 ? 1 : E(105) == 1 ? 0 : E(105), row};
    case 199:
        return {E(199), row};
    default:
        return {value, row};
    }
}

// The row from Prepare_Prog, not the parameter itself, is looked up for the address, since a
// packed field can be carried by another row.
bool Send_NRPN_Prg(int64_t channel, int64_t a1, int64_t parameter, int64_t value,
                   const ProgramValues& program) {
    const Prepared p = Prepare_Prog(parameter, value, program);
    const auto row = Get_Prog_NRPN(p.row);
    const Address a{row[0], row[1], row[2]};
    if (!a.hasAddress())
        return false;
    if (!sendRaw(channel, 1, a1, a, p.value + 8192))
        return false;
    // Reached only after a successful send, so a refused edit of 102 or 104 does not ask for the
    // common data again.
    if (parameter == 102 || parameter == 104)
        ReplyHooks::Call(ReplyHooks::RequestProgramCommonAgain);
    return true;
}

bool Send_NRPN_Prg(int64_t channel, int64_t a1, int64_t parameter, int64_t value) {
    const auto program = editProgram(channel);
    if (!program) {
        refuse("NRPN_Module::Send_NRPN_Prg", QStringLiteral("no edit program on channel %1").arg(channel));
        return false;
    }
    // The shared pointer above keeps the program alive through the send, so the lambdas below can
    // hold p by reference.
    const NQ1ProgClass& p = *program;
    // These messages carry bits of the program's block: none without it.
    if ((parameter == 95 || parameter == 107) && p.DAT_C.size() <= parameter) {
        refuse("NRPN_Module::Send_NRPN_Prg",
               QStringLiteral("the program of channel %1 has not arrived: parameter %2 is not sent")
                   .arg(channel)
                   .arg(parameter));
        return false;
    }
    return Send_NRPN_Prg(channel, a1, parameter, value,
                         {[&p](int n) { return p.CMN_E.at(static_cast<size_t>(n)); },
                          [&p](int k) { return static_cast<int>(p.DAT_C.byteAt(k)); }});
}

// Class 4 on channel 0 with a1 0; Send_NRPN_SetFX and Send_NRPN_MstFX differ from it only in the
// class, 6 and 15.
bool Send_NRPN_SetB(int64_t a2, int64_t a3, int64_t a4, int64_t value) {
    return Send_NRPN_Any(0, 4, 0, a2, a3, a4, value);
}

bool Send_NRPN_SetFX(int64_t a2, int64_t a3, int64_t a4, int64_t value) {
    return Send_NRPN_Any(0, 6, 0, a2, a3, a4, value);
}

// The zone travels as a1 in class 5. For parameter 276 a value of 12050 is sent as 120, with the
// fraction cut off, while 1000 goes out unchanged.
bool Send_NRPN_Setup_Zone(int64_t channel, int64_t zone, int64_t parameter, int64_t value, int64_t a2,
                          int64_t a3, int64_t a4) {
    // "Tempo" above 1000 is held in hundredths; the instrument takes whole beats.
    const int64_t v = parameter == 276 && value > 1000 ? value / 100 : value;
    return Send_NRPN_Any(channel, 5, zone, a2, a3, a4, v);
}

// Class and a1 are left to the caller; only the shift by 8192 and the split are added.
bool Send_NRPN_Arp(int64_t channel, int64_t klass, int64_t a1, int64_t a2, int64_t a3, int64_t a4,
                   int64_t value) {
    return Send_NRPN_Any(channel, klass, a1, a2, a3, a4, value);
}

bool Send_NRPN_MstFX(int64_t a2, int64_t a3, int64_t a4, int64_t value) {
    return Send_NRPN_Any(0, 15, 0, a2, a3, a4, value);
}

// Two parameters share one a4: 225 and 226 give 0, 227 and 228 give 1.
bool Send_NRPN_MstCOMP(int64_t parameter, int64_t value) {
    // Parameters 218..224 give no valid a4; Send_NRPN refuses them with a log line.
    return Send_NRPN_Any(0, 15, 0, 5, 0, (parameter - 225) / 2, value);
}

// Parameters 282 and 283 have a4 8 and 9; other numbers use a4 0.
bool Send_NRPN_MstCERoute(int64_t parameter, int64_t value) {
    const int64_t a4 = parameter == 282 ? 8 : parameter == 283 ? 9 : 0;
    return Send_NRPN_Any(0, 15, 0, 0, 0, a4, value);
}

// Builds the edit without sending it: parameter 20 with value 3 gives class 14, address 0, 0, 9
// and raw 8195. An unlisted parameter gives nullopt.
std::optional<MasterEdit> MasterComm_Edit(int64_t parameter, int64_t value) {
    for (const ParamA4& r : kMasterComm)
        if (r.parameter == parameter)
            return MasterEdit{14, {0, 0, r.a4}, value + 8192};
    return std::nullopt;
}

// Works like MasterComm_Edit, with a2 1: parameter 45 gets the address 1, 0, 2.
std::optional<MasterEdit> MasterMIDI_Edit(int64_t parameter, int64_t value) {
    for (const ParamA4& r : kMasterMIDI)
        if (r.parameter == parameter)
            return MasterEdit{14, {1, 0, r.a4}, value + 8192};
    return std::nullopt;
}

// Searches from the model's own table down to the base table: TK3 tries three tables, TVL two and
// TVO one. Parameter 112 is therefore sent on TK3, although the TVL table marks it NotSent.
std::optional<MasterEdit> Master_Edit(MasterModel model, int64_t parameter, int64_t value) {
    const MasterRow* row = nullptr;
    if (model == MasterModel::TK3)
        row = findRow(kMasterTK3, parameter);
    if (!row && model != MasterModel::TVO)
        row = findRow(kMasterTVL, parameter);
    if (!row)
        row = findRow(kMasterTVO, parameter);
    // A NotSent row ends the search with nothing to send. Without its TVL row, parameter 242 would
    // fall back on the TVO address for TVL and TK3.
    if (!row || row->code == Code::NotSent)
        return std::nullopt;
    int64_t v = value;
    switch (row->code) {
    case Code::Minute:
        v = codeOf(kMinuteCodes, value);
        break;
    case Code::Switch:
        v = codeOf(kSwitchCodes, value, model == MasterModel::TVO ? 7 : 9);
        break;
    case Code::Pedal:
        v = codeOf(kPedalCodes, value);
        break;
    default:
        break;
    }
    // Parameter 103 with value 0 gives raw 8192 on TVO and TVL but 8160 on TK3, halves 63 and 96.
    return MasterEdit{row->klass, {row->a2, row->a3, row->a4}, v + row->offset};
}

namespace {
// An empty edit returns false without sending or logging. System settings go out on channel 0 with
// a1 0.
bool sendMaster(const std::optional<MasterEdit>& edit) {
    return edit && sendRaw(0, edit->klass, 0, edit->address, edit->raw);
}
} // namespace

bool Send_NRPN_MstComm(int64_t parameter, int64_t value) {
    return sendMaster(MasterComm_Edit(parameter, value));
}

bool Send_NRPN_MstMIDI(int64_t parameter, int64_t value) {
    return sendMaster(MasterMIDI_Edit(parameter, value));
}

bool Send_NRPN_MstTarvoTVO(int64_t parameter, int64_t value) {
    return sendMaster(Master_Edit(MasterModel::TVO, parameter, value));
}

bool Send_NRPN_MstTarvoTVL(int64_t parameter, int64_t value) {
    return sendMaster(Master_Edit(MasterModel::TVL, parameter, value));
}

bool Send_NRPN_MstTarvoTK3(int64_t parameter, int64_t value) {
    return sendMaster(Master_Edit(MasterModel::TK3, parameter, value));
}

} // namespace NRPN_Module
