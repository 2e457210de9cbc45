#pragma once

#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class LayerIntClass;

// Parameter-edit messages: a run of Control Change messages on CC 110 to 119
// naming an address (class, a1..a4) and carrying a 14-bit value, and the zone
// and layer commands on CC 111 to 119 with CC 115. Every data byte that would
// leave the program outside 0..127 makes the whole message refused with a log
// line: nothing half-valid reaches the instrument.
namespace NRPN_Module {

// Address of the last message sent: channel, class, a1, a2, a3, a4. Class 0 is
// never sent, so NRPN_1 = 0 means "nothing cached".
inline int64_t NRPN_0 = 0;
inline int64_t NRPN_1 = 0;
inline int64_t NRPN_2 = 0;
inline int64_t NRPN_3 = 0;
inline int64_t NRPN_4 = 0;
inline int64_t NRPN_5 = 0;

// Layer parameter address table (a2, a3, a4 by layer parameter number), filled
// on first use by Set_Layer_NRPN.
inline std::array<int, 513> NR_LAY_S{};
inline std::array<int, 513> NR_LAY_I{};
inline std::array<int, 513> NR_LAY_P{};
inline bool LayerSetNRPN = false;

// Organ parameter address table (by byte index of the organ block), filled on
// first use by Set_RQ8_NRPN.
inline std::array<int, 151> NR_RQ8_S{};
inline std::array<int, 151> NR_RQ8_I{};
inline std::array<int, 151> NR_RQ8_P{};
inline bool RQ8SetNRPN = false;

// One 3-byte Control Change message.
struct Controller {
    int status = 0;
    int number = 0;
    int data = 0;
    friend bool operator==(const Controller&, const Controller&) = default;
};

// The controllers of one message in wire order (edit messages 3 to 7, commands 9).
struct ControllerRun {
    std::array<Controller, 9> cc{};
    int count = 0;
    void add(int status, int number, int data) { cc[static_cast<size_t>(count++)] = {status, number, data}; }
};

// The value halves of a signed value: raw = value + 8192, MSB = raw \ 128,
// LSB = raw mod 128 (both truncating toward zero, as the instrument expects).
struct Split {
    int64_t msb = 0;
    int64_t lsb = 0;
};
Split SplitRaw(int64_t raw);

// The controllers Send_NRPN would send now, given the cache; the cache is not
// changed. Empty when a byte lies outside its range.
std::optional<ControllerRun> Plan_NRPN(int64_t channel, int64_t klass, int64_t a1, int64_t a2, int64_t a3,
                                       int64_t a4, int64_t msb, int64_t lsb);
// Sends one edit message, leaving out address controllers the cache shows
// unchanged; the cache takes the address after the last controller went out.
// False (logged, nothing sent) when a byte lies outside its range.
bool Send_NRPN(int64_t channel, int64_t klass, int64_t a1, int64_t a2, int64_t a3, int64_t a4, int64_t msb,
               int64_t lsb);
// The same with a signed value: raw = value + 8192.
bool Send_NRPN_Any(int64_t channel, int64_t klass, int64_t a1, int64_t a2, int64_t a3, int64_t a4,
                   int64_t value);
// Invalidates the whole cache: the next message carries its full address.
void Reset_NRPNs();

// Zone and layer commands: nine controllers CC 115, 111, 112, 113, 114, 116,
// 117, 118, 119. Clears NRPN_0..NRPN_3 first, since the command reuses the
// address controllers.
std::optional<ControllerRun> Plan_ZMB(int64_t channel, int64_t command, int64_t a, int64_t b, int64_t c,
                                      int64_t d, int64_t e);
bool Send_ZMB(int64_t channel, int64_t command, int64_t a, int64_t b, int64_t c, int64_t d, int64_t e);
// Send_ZMB for the command test bench: returns one log row per controller sent
// ("B0  73  1          (115)"), none when the command was refused.
QStringList Send_ZMB_test(int64_t channel, int64_t command, int64_t a, int64_t b, int64_t c, int64_t d,
                          int64_t e);

// An edit address: a2, a3, a4. A row with a2 + a4 = 0 has no edit address.
struct Address {
    int a2 = 0;
    int a3 = 0;
    int a4 = 0;
    bool hasAddress() const { return a2 + a4 != 0; }
    friend bool operator==(const Address&, const Address&) = default;
};

// True for the segment times of the three layer envelopes, whose values 128
// to 255 travel as value - 256.
bool Exception_Env(int64_t a2, int64_t a3, int64_t a4);

// Fills the layer address table (sets LayerSetNRPN first).
void Set_Layer_NRPN();
// The layer address of a parameter, filling the table on first use; no
// address outside 0..512.
Address LayerAddress(int64_t parameter);
void Send_NRPN_Lay_Ped(int64_t channel, int64_t layer, int64_t parameter, int64_t value);

// What the layer senders read of the layer being edited: D(n) its stored
// parameter values, B(k) byte k of its 318-byte block.
struct LayerValues {
    std::function<int64_t(int)> D;
    std::function<int(int)> B;
};

// A prepared edit: the value and the parameter whose address carries it.
struct Prepared {
    int64_t value = 0;
    int64_t row = 0;
};
// Value preparation of the layer sender (organ = false) and of its twin for
// organ programs (organ = true).
Prepared Prepare_Layer(int64_t parameter, int64_t value, const LayerValues& layer, bool organ);

// What the layer senders read of a layer object.
LayerValues ValuesOf(const LayerIntClass& layer);

bool Send_NRPN_Layer(int64_t channel, int64_t layer, int64_t parameter, int64_t value,
                     const LayerValues& values);
bool Send_NRPN_LayerSTRQ8(int64_t channel, int64_t layer, int64_t parameter, int64_t value,
                          const LayerValues& values);
// The same for a layer of the channel's edit program; false (nothing sent)
// when the channel or the layer does not exist.
bool Send_NRPN_Layer(int64_t channel, int64_t layer, int64_t parameter, int64_t value);
bool Send_NRPN_LayerSTRQ8(int64_t channel, int64_t layer, int64_t parameter, int64_t value);

// Organ parameters: class 3, a1 0.
void Set_RQ8_NRPN();
Address OrganAddress(int64_t parameter); // fills the table on first use
bool Send_NRPN_RQ8(int64_t channel, int64_t parameter, int64_t value);

// Program-common parameters: class 1.
std::array<int, 3> Get_Prog_NRPN(int64_t parameter);
// What the program-common sender reads of the edit program: CMN_E(n) the
// common values by parameter number, DAT_C(k) byte k of the common block.
struct ProgramValues {
    std::function<int64_t(int)> CMN_E;
    std::function<int(int)> DAT_C;
};
Prepared Prepare_Prog(int64_t parameter, int64_t value, const ProgramValues& program);
bool Send_NRPN_Prg(int64_t channel, int64_t a1, int64_t parameter, int64_t value,
                   const ProgramValues& program);
// The same for the channel's edit program.
bool Send_NRPN_Prg(int64_t channel, int64_t a1, int64_t parameter, int64_t value);

// Multi, arpeggiator and master senders.
bool Send_NRPN_SetB(int64_t a2, int64_t a3, int64_t a4, int64_t value);
bool Send_NRPN_SetFX(int64_t a2, int64_t a3, int64_t a4, int64_t value);
bool Send_NRPN_Setup_Zone(int64_t channel, int64_t zone, int64_t parameter, int64_t value, int64_t a2,
                          int64_t a3, int64_t a4);
bool Send_NRPN_Arp(int64_t channel, int64_t klass, int64_t a1, int64_t a2, int64_t a3, int64_t a4,
                   int64_t value);
bool Send_NRPN_MstFX(int64_t a2, int64_t a3, int64_t a4, int64_t value);
bool Send_NRPN_MstCOMP(int64_t parameter, int64_t value);
bool Send_NRPN_MstCERoute(int64_t parameter, int64_t value);
bool Send_NRPN_MstComm(int64_t parameter, int64_t value);
bool Send_NRPN_MstMIDI(int64_t parameter, int64_t value);
bool Send_NRPN_MstTarvoTVO(int64_t parameter, int64_t value);
bool Send_NRPN_MstTarvoTVL(int64_t parameter, int64_t value);
bool Send_NRPN_MstTarvoTK3(int64_t parameter, int64_t value);

// A global setting's edit message: class, address and raw value (before the
// split); empty for a parameter the model's table does not list.
struct MasterEdit {
    int klass = 14;
    Address address;
    int64_t raw = 0;
};
enum class MasterModel { TVO, TVL, TK3 };
std::optional<MasterEdit> Master_Edit(MasterModel model, int64_t parameter, int64_t value);
std::optional<MasterEdit> MasterComm_Edit(int64_t parameter, int64_t value);
std::optional<MasterEdit> MasterMIDI_Edit(int64_t parameter, int64_t value);

} // namespace NRPN_Module
