#pragma once

#include <array>
#include <cstdint>

// The instrument's addresses of the FM parameters (section, operator,
// parameter number) and the class-22 edit messages that carry them.
namespace FM_Module {

using Address = std::array<uint8_t, 3>; // 0, 0, 0: none (but the algorithm's)

Address get_XPM_FM_Main(int64_t id);   // the algorithm and the operators' main strip
Address get_XPM_FM_Layer(int64_t id);  // layer-wide parameters and the pitch envelope
Address get_XPM_FM_Oper(int64_t id);   // the operators' sections
Address get_XPM_FM_AmpOut(int64_t id); // amplifier, output and miscellaneous
Address get_XPM_FM_Input(int64_t id);  // FM parameters of the layer block (its own ids)

// The address of an FM block parameter by the group of its row; none for
// an id without a row or without an instrument address (the crossfade).
bool AddressOfFm(int64_t id, Address& out);

// A frequency-depth index (-127..127, held to -123..123) in cents.
int64_t FIX_FM_OP_FreqDepth(int64_t index);

constexpr int kEditClass = 22;

// Send the edit of an FM block parameter, or of an FM parameter of the
// layer block, through ModelOutbound. False when the parameter has no
// address or nothing went out.
bool Send_NRPN_FM(int64_t channel, int64_t layer, int64_t id, int64_t value);
bool Send_NRPN_LFM(int64_t channel, int64_t layer, int64_t id, int64_t value);

} // namespace FM_Module
