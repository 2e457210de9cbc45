/*
 * Holds one CC sequencer image and translates between parameter numbers, byte positions and edit
 * messages. A received block or a preset is installed with padding and announced; reads and writes
 * then compute their positions from the step count byte inside the image itself. Changing that
 * count therefore moves the lanes in the same operation. Sending an edit is separate from storing
 * it: the static senders touch no image, so a caller that wants both must do both.
 */
#include "model/CCS_Class.h"

#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "platform/ErrorPolicy.h"

#include <algorithm>

namespace {

// Extra room behind the block; writes that fall past the received bytes but within it are still
// kept.
constexpr int64_t kPadding = 2000;
constexpr int kCommonBytes = 52;
constexpr int kLaneSettingBytes = 44;
constexpr int kNameBytes = 20;

// One row per editable parameter. The numbers are byte positions in a block of one step, where
// lanes lie 48 bytes apart: step parameters 99, 147, 195 and 243 are lanes 0 to 3.
struct Address {
    int parameter;
    bool perLane; // a3 is the lane or step
    int code;
    int min, max; // the values the instrument takes (steps: as StepByte keeps them)
};

// The parameter codes (CC 114) of the instrument's CC sequencer; code 6 is unused.
constexpr Address kAddresses[] = {
    {0, false, 0, 0, 127},    {15, false, 1, 0, 7},      {27, false, 2, 0, 63},    {23, false, 3, 1, 127},
    {31, false, 4, 0, 7},     {35, false, 5, 0, 4},      {55, true, 7, 0, 1},      {67, true, 8, 0, 200},
    {75, true, 9, 0, 95},     {71, true, 10, -127, 127}, {79, true, 11, 0, 95},    {59, true, 12, 0, 95},
    {63, true, 13, 0, 16},    {99, true, 14, -1, 127},   {147, true, 15, -1, 127}, {195, true, 16, -1, 127},
    {243, true, 17, -1, 127},
};

bool signedParameter(int64_t p) {
    return p >= 71 && p <= 74;
}

} // namespace

CCS_Class::CCS_Class() : Data(1000) {}

int64_t CCS_Class::get_StepNo() const {
    return Data.byteAt(kStepCountByte);
}

// Equals parameter + lane * (44 + 4n). With 16 steps, parameter 59 of lane 2 is at 59 + 2 * 108 =
// 275. The result is valid only for the count now in Data.
int64_t CCS_Class::calc_Param_offset(int64_t parameter, int64_t lane) const {
    const int64_t n = get_StepNo();
    return parameter + 48 * lane + (n - 1) * 4 * lane;
}

int64_t CCS_Class::CCS_Value_get(int64_t parameter, int64_t lane) const {
    const int64_t at = parameter < kFirstLaneParameter ? parameter : calc_Param_offset(parameter, lane);
    if (at < 0 || at >= Data.size())
        return 0;
    const int v = Data.byteAt(at);
    return signedParameter(parameter) && v > 127 ? v - 256 : v;
}

void CCS_Class::CCS_Value_set(int64_t parameter, int64_t lane, int64_t value) {
    // The value is the count minus one, so 15 gives 16 steps. The count byte must not be written
    // alone, because the lanes would then be looked up at positions they do not occupy.
    if (parameter == kStepCountByte) {
        relayOut(std::clamp<int64_t>(value + 1, 1, kMaxSteps));
        return;
    }
    const int64_t at = parameter < kFirstLaneParameter ? parameter : calc_Param_offset(parameter, lane);
    if (at < 0 || at >= Data.size())
        return;
    Data.setByte(at, static_cast<int>(value < 0 ? value + 256 : value));
}

// The instrument lays its lanes out for the new step count at once: so does
// the image, or later edits of lanes 1 to 3 would land in other lanes' bytes.
void CCS_Class::relayOut(int64_t steps) {
    const int64_t old = get_StepNo();
    if (old == steps)
        return;
    // Built apart from Data, as the copy below still reads the lanes at their old positions.
    MemoryBlock image(BlockSize(steps) + kPadding);
    for (int64_t i = 0; i < kCommonBytes && i < Data.size(); ++i)
        image.setByte(i, Data.byteAt(i));
    // Must follow the copy of the common bytes, which brings the old count along.
    image.setByte(kStepCountByte, static_cast<int>(steps));
    const int64_t kept = std::min(old, steps);
    for (int lane = 0; lane < 4; ++lane) {
        const int64_t from = kCommonBytes + lane * (kLaneSettingBytes + 4 * old);
        const int64_t to = kCommonBytes + lane * (kLaneSettingBytes + 4 * steps);
        // Settings and the steps both counts share move together. From 16 to 8 steps, lane 1 moves
        // from byte 160 to 128 and 76 of its 108 bytes are kept.
        const int64_t length = kLaneSettingBytes + 4 * kept;
        for (int64_t i = 0; i < length && from + i < Data.size(); ++i)
            image.setByte(to + i, Data.byteAt(from + i));
    }
    Data = image;
    // The distance between lanes: 108 for 16 steps, and 48 for a count of one.
    seq_Offset = steps > 1 ? (steps - 1) * 4 + 48 : 48;
}

bool CCS_Class::Accepts(int64_t parameter, int64_t lane, int64_t value) {
    // Step parameters, from 99 up, have an address in the table but are refused here as they are
    // not settings. Common settings also take the lane number 4.
    for (const Address& a : kAddresses)
        if (a.parameter == parameter && parameter < kStepParameter)
            return (a.perLane ? lane >= 0 && lane <= 3 : lane >= 0 && lane <= kCommonLane) &&
                   value >= a.min && value <= a.max;
    return false;
}

bool CCS_Class::HasStep(int64_t lane, int64_t step) {
    return lane >= 0 && lane <= 3 && step >= 0 && step < kMaxSteps;
}

void CCS_Class::StoreStep(int lane, int step, int64_t value) {
    // HasStep knows only the limit of 64, so the current count is checked too. With 16 steps, step
    // 16 of lane 0 would land on byte 163, which is parameter 55 of lane 1.
    if (!HasStep(lane, step) || step >= get_StepNo())
        return;
    // Kept in the image, so the next display shows the edit and not the value before it.
    const int64_t at = calc_Param_offset(kStepParameter, lane) + 4 * step;
    if (at >= 0 && at < Data.size())
        Data.setByte(at, StepByte(value));
}

int64_t CCS_Class::stepAt(int lane, int step) const {
    const int64_t at = calc_Param_offset(kStepParameter, lane) + 4 * step;
    return at >= 0 && at < Data.size() ? Data.byteAt(at) : 0;
}

void CCS_Class::get_ccSequencer(int lane, MemoryBlock& steps) const {
    // A larger buffer keeps its size; only its first 65 bytes are written.
    if (steps.size() < 65)
        steps.resize(65);
    const int64_t n = get_StepNo();
    for (int i = 0; i < kMaxSteps; ++i)
        steps.setByte(i, i < n ? static_cast<int>(stepAt(lane, i)) : 255);
    steps.setByte(64, static_cast<int>(n - 1));
}

int CCS_Class::get_c_Mode(int lane) const {
    return static_cast<int>(CCS_Value_get(63, lane));
}

int CCS_Class::get_Sync() const {
    return static_cast<int>(CCS_Value_get(35, kCommonLane));
}

int CCS_Class::get_c_MIDICC(int lane) const {
    return static_cast<int>(CCS_Value_get(59, lane));
}

std::optional<int64_t> CCS_Class::calc_ZoneCCS_Offset(const MemoryBlock& block) const {
    const int z = Declaration_Module::CUR_CHANNEL;
    int64_t o = 0;
    // Zone blocks follow one another from byte 0 and differ in size, so each earlier one is
    // measured by its own count. If zones 0 and 1 have 16 and 8 steps, zone 2 starts at 484 + 356
    // = 840 and 841 is returned.
    for (int i = 0; i < z; ++i) {
        if (o + kStepCountByte >= block.size())
            return std::nullopt;
        o += BlockSize(block.byteAt(o + kStepCountByte));
    }
    // The zone's own block must be there whole; another zone's never stands in for it.
    if (o + kStepCountByte >= block.size() || o + BlockSize(block.byteAt(o + kStepCountByte)) > block.size())
        return std::nullopt;
    return o + 1;
}

void CCS_Class::install(const MemoryBlock& image, int channel) {
    MemoryBlock padded = image;
    padded.resize(image.size() + kPadding);
    Data = padded;
    m_received = true;
    const int64_t n = get_StepNo();
    seq_Offset = n > 1 ? (n - 1) * 4 + 48 : 48;
    // Announced last, so that a listener called at once finds the new image, the received mark and
    // the lane distance in place.
    emit ModelNotifications::instance().programPartChanged(channel,
                                                           ModelNotifications::ProgramPart::CCSequencer);
}

bool CCS_Class::ApplyCCSData(const MemoryBlock& block, int channel) {
    if (block.size() < 100)
        return false;
    // Outside multi mode four bytes precede the block; a multi reply has none.
    int64_t start = 4;
    if (Win_Manage_Module::NQ1_Mode == 1) {
        const auto at = calc_ZoneCCS_Offset(block);
        if (!at) {
            Platform::LogError("CC sequencer", "the multi reply holds no block for the zone being edited");
            return false;
        }
        // Back from the 1-based position to a byte offset.
        start = *at - 1;
    }
    if (start >= block.size())
        return false;
    // Takes the rest of the reply, so in multi mode the blocks of later zones may follow in the
    // image.
    install(block.mid(start, block.size() - start), channel);
    return true;
}

bool CCS_Class::InstallPreset(const MemoryBlock& preset, int channel) {
    // After the name this asks for 96 bytes, as many as the smallest accepted reply has after its
    // four leading bytes.
    if (preset.size() < kNameBytes + 96)
        return false;
    install(preset.mid(kNameBytes, preset.size() - kNameBytes), channel);
    return true;
}

QByteArray CCS_Class::get_XPM_ccs(int64_t parameter, int64_t index) {
    for (const Address& a : kAddresses)
        if (a.parameter == parameter) {
            // The leading 11 also marks success, since the sender takes a first byte of 0 as no
            // address. Step 5 of lane 1, parameter 147, gives 11, 5, 15.
            QByteArray address(3, char(0));
            address[0] = char(11);
            address[1] = char(a.perLane ? index : 0);
            address[2] = char(a.code);
            return address;
        }
    return QByteArray(3, char(0));
}

bool CCS_Class::Send_NRPN_CCS(int channel, int64_t parameter, int64_t index, int64_t value, bool zone) {
    // The value's range is not checked here; Accepts does that for settings.
    const QByteArray address = get_XPM_ccs(parameter, index);
    if (address[0] == 0)
        return false;
    // A zone's sequencer is its channel's: the zone is both the message's
    // channel and its CC 111.
    ModelOutbound::EditMessage m;
    m.sender = ModelOutbound::Sender::Any;
    m.channel = channel;
    m.cls = 1;
    m.a1 = zone ? channel : 0;
    m.a2 = address[0];
    m.a3 = static_cast<uint8_t>(address[1]);
    m.a4 = address[2];
    // The instrument gets the count itself, matching what CCS_Value_set stores: 15 is sent as 16.
    m.value = parameter == kStepCountByte ? value + 1 : value;
    return ModelOutbound::current().sendEdit(m);
}
