#include "model/EditPath.h"

#include "model/ArpBlock.h"
#include "model/CCS_Class.h"
#include "model/EditObjects.h"
#include "model/FM_Class.h"
#include "model/FXChainClass.h"
#include "model/FmAddresses.h"
#include "model/FmFields.h"
#include "model/FxWireValues.h"
#include "model/InstrumentPresence.h"
#include "model/LayerIntClass.h"
#include "model/MasterClass.h"
#include "model/ModBoxRows.h"
#include "model/ModelNotifications.h"
#include "model/MultiClass.h"
#include "model/NQ1ProgClass.h"
#include "model/ParameterFacts.h"
#include "model/Program_Banks_Module.h"
#include "platform/ErrorPolicy.h"
#include "platform/UserPrompt.h"
#include "platform/WaitClock.h"
#include "state/Declaration_Module.h"
#include "state/Win_Manage_Module.h"

#include <QString>
#include <QTimer>

#include <algorithm>
#include <bitset>
#include <memory>
#include <optional>

namespace EditPath {

namespace {

using Sender = ModelOutbound::Sender;
using ParameterFacts::Follow;
using ParameterFacts::Storage;

constexpr int kLastLayerParameter = 500;
constexpr int kLastCommonParameter = 402;
constexpr int kFirstExtra = 400;
constexpr int kLastExtra = 402;


bool organ(int channel) {
    return Declaration_Module::RQ8_MODE[static_cast<size_t>(channel)];
}

// ---- layer ----

bool checkLayer(const Edit& e) {
    const LayerIntClass* l = EditObjects::Get().layer(e.channel, e.index);
    return l && e.number >= 0 && e.number <= kLastLayerParameter &&
           static_cast<size_t>(e.number) < l->DAT_L.size();
}

// Into the layer's values and, where the parameter has a field, its block:
// the block is what saving and sending the program use, and what a later
// re-read of the layer brings back.
void put(LayerIntClass& l, int parameter, int64_t value) {
    if (!l.SetParameterValue(parameter, value))
        l.DAT_L[static_cast<size_t>(parameter)] = value;
}

void storeLayer(const Edit& e) {
    LayerIntClass& l = *EditObjects::Get().layer(e.channel, e.index);
    const ParameterFacts::Descriptor d = ParameterFacts::Layer(e.number);
    const bool organProgram = organ(e.channel);
    const bool organTranspose = organProgram && e.index == 0 && e.number == 2;
    put(l, e.number, organTranspose ? e.value + ParameterFacts::kOrganTransposeOffset : e.value);
    if (d.storage == Storage::Pedal)
        l.PED_VALUE[static_cast<size_t>(e.number)] = e.value;
    // The coarse pitch of a standard program is kept inside the range the
    // timbre shift gives it.
    if (d.follow == Follow::ShiftedRange && !organProgram) {
        const int coarse = ParameterFacts::kCoarsePitch;
        put(l, coarse,
            ParameterFacts::KeptInside(l.DAT_L[size_t(coarse)], ParameterFacts::ShiftedRange(e.value)));
    }
}

void announceLayer(const Edit& e) {
    auto& hub = ModelNotifications::instance();
    emit hub.layerParameterChanged(e.channel, e.index, e.number);
    // The coarse pitch follows the timbre shift (on an organ program, its first layer's).
    if (ParameterFacts::Layer(e.number).follow == Follow::ShiftedRange && (!organ(e.channel) || e.index == 0))
        emit hub.layerParameterChanged(e.channel, e.index, ParameterFacts::kCoarsePitch);
}

// ---- program common ----

bool checkCommon(const Edit& e) {
    if (e.channel < 0 || e.channel > 15 || e.number < 0 || e.number > kLastCommonParameter)
        return false;
    // The edit messages of these carry the block's other bits beside the
    // value: without the program's block they cannot be built.
    if (e.number == 95 || e.number == 107) {
        const NQ1ProgClass* p = EditObjects::Get().program(e.channel);
        return p && p->DAT_C.size() > e.number;
    }
    return true;
}

bool checkExtra(const Edit& e) {
    return e.channel >= 0 && e.channel <= 15 && e.number >= kFirstExtra && e.number <= kLastExtra;
}

// ---- organ ----

bool checkOrgan(const Edit& e) {
    const NQ1ProgClass* p = EditObjects::Get().program(e.channel);
    // Only a program with its organ part takes organ edits.
    return p && e.number >= 0 && p->DAT_K.size() > e.number;
}

void storeOrgan(const Edit& e) {
    EditObjects::Get().program(e.channel)->StoreRQ8(e.number, e.value);
}

void storeCommon(const Edit& e) {
    StoreCommon(e.channel, e.number, e.value);
}

void announceCommon(const Edit& e) {
    emit ModelNotifications::instance().commonParameterChanged(e.channel, e.number);
}

// ---- the multi ----

MultiClass* editMulti() {
    return Program_Banks_Module::NQ1SET.get();
}

// The value an edit message carries: value + 8192 in two 7-bit halves.
bool fitsMessage(int64_t value) {
    return value >= -8192 && value <= 8191;
}

// The riff tempo above 1000 travels in whole beats (the sender divides it).
int64_t zoneMessageValue(int number, int64_t value) {
    return number == 276 && value > 1000 ? value / 100 : value;
}

// Zone and effect rows carry their value in an edit message.
bool sentInEditMessage(MultiSend send) {
    return send == MultiSend::Zone || send == MultiSend::Fx || send == MultiSend::FxEntry ||
           send == MultiSend::ChannelOutput;
}

// The zone an edit of a zone row addresses; nothing for the multi's own rows.
std::optional<int> zoneOf(const Edit& e, const MultiGroup& g) {
    if (g.send == MultiSend::Zone)
        return e.index;
    if (g.send == MultiSend::CommandOrZone && (e.number < g.base || e.number > g.base + 29))
        return 0;
    return std::nullopt;
}

// Told once until a zone edit is taken again, so a drag gives one message.
bool s_toldNoZone = false;

bool checkMulti(const Edit& e) {
    const MultiGroup& g = MultiGroupOf(e.group);
    const int64_t carried = g.send == MultiSend::Zone ? zoneMessageValue(e.number, e.value) : e.value;
    if (!editMulti() || g.store == MultiStore::NoEdits || (sentInEditMessage(g.send) && !fitsMessage(carried)))
        return false;
    // An edit of a zone the edit multi does not hold (nothing has arrived yet)
    // would change nothing yet mark the multi edited.
    if (const auto zone = zoneOf(e, g); zone && (*zone < 0 || *zone >= editMulti()->WalkedZones())) {
        if (!s_toldNoZone) {
            s_toldNoZone = true;
            Platform::TellUser(Platform::NoWindow,
                QObject::tr("The edit multi has no zone %1 to edit: receive the multi from the instrument first.")
                    .arg(*zone + 1));
        }
        return false;
    }
    if (zoneOf(e, g))
        s_toldNoZone = false;
    return true;
}

void storeMulti(const Edit& e) {
    MultiClass& m = *editMulti();
    const MultiGroup& g = MultiGroupOf(e.group);
    const bool beside = MultiHeldBeside(e.group, e.number);
    if (g.store == MultiStore::FxEntry) {
        const int n = e.number - g.base;
        switch (g.base) {
        case 3300:
            m.write_FX_AUX_1_Lev(n, e.value);
            break;
        case 3400:
            m.write_FX_AUX_2_Lev(n, e.value);
            break;
        case 3100:
            m.write_FX_AUX_1_Rt(n, e.value);
            break;
        case 3200:
            m.write_FX_AUX_2_Rt(n, e.value);
            break;
        default:
            break;
        }
    } else if (beside) {
        m.setBesideValue(e.group, e.group == 43 ? e.index : 0, e.number, e.value);
    } else if (g.store == MultiStore::Field) {
        m.w_MULTI_PAR_VALUE(e.group, e.index, e.number, e.value);
    }
    Win_Manage_Module::SetupHasChanged = true;
}

bool zoneMessage(MultiClass& m, int zone, const Edit& e) {
    // The instrument counts a zone's programs from 0 and takes 255 for none.
    const int64_t value = e.group == 43 && e.number == 12 ? (e.value == 0 ? 255 : e.value - 1) : e.value;
    return m.Upd_Zone(zone, e.number, value, e.address[0], e.address[1], e.address[2]);
}

bool sendMulti(const Edit& e) {
    MultiClass& m = *editMulti();
    const MultiGroup& g = MultiGroupOf(e.group);
    switch (g.send) {
    case MultiSend::None:
        return false;
    case MultiSend::FxEntry:
        return m.UpdFX(2 * (e.number - g.base) + g.fxNumber, e.value);
    case MultiSend::Fx:
        return m.UpdFX(e.number - g.base, e.value);
    case MultiSend::ChannelOutput:
        return ModelOutbound::current().sendEdit(
            {.sender = Sender::SetFX, .cls = 6, .a2 = 1, .a3 = e.number - g.base, .a4 = 6, .value = e.value});
    case MultiSend::Command:
        return m.SendCommand(e.number - g.base, e.value);
    case MultiSend::CommandOrZone:
        if (e.number >= g.base && e.number <= g.base + 29)
            return m.SendCommand(e.number - g.base, e.value);
        return zoneMessage(m, 0, e);
    case MultiSend::Zone:
        return zoneMessage(m, e.index, e);
    }
    return false;
}

void announceMulti(const Edit& e) {
    auto& hub = ModelNotifications::instance();
    switch (MultiGroupOf(e.group).announce) {
    case MultiAnnounce::None:
        break;
    case MultiAnnounce::Effects:
        emit hub.multiEffectsChanged();
        break;
    case MultiAnnounce::Base:
        emit hub.multiBaseChanged();
        break;
    case MultiAnnounce::Zone:
        emit hub.multiZoneChanged(e.index);
        break;
    }
}

using MS = MultiStore;
using MX = MultiSend;
using MA = MultiAnnounce;
constexpr MultiGroup kMultiGroups[] = {
    // effect send levels and returns, one entry a MIDI channel
    {17, MS::FxEntry, MX::FxEntry, 3300, 34, MA::Effects},
    {23, MS::FxEntry, MX::FxEntry, 3400, 66, MA::Effects},
    {19, MS::FxEntry, MX::FxEntry, 3100, 98, MA::Effects},
    {25, MS::FxEntry, MX::FxEntry, 3200, 130, MA::Effects},
    // effect overrides and routing
    {27, MS::Field, MX::Fx, 3000, 0, MA::Effects},
    {31, MS::Field, MX::Fx, 3000, 0, MA::Effects},
    {29, MS::Field, MX::Fx, 3000, 0, MA::Effects},
    {33, MS::Field, MX::Fx, 3000, 0, MA::Effects},
    {46, MS::Field, MX::ChannelOutput, 3700, 0, MA::Effects},
    // effect allocation (the owner asks for the effects again)
    {13, MS::Field, MX::Fx, 2998, 0, MA::Effects},
    // equaliser and compressor
    {9, MS::NoEdits, MX::None},
    {5, MS::NoEdits, MX::None},
    {11, MS::NoEdits, MX::None},
    // base, ribbon and tempo (the owner sends the tempo steps)
    {3, MS::Field, MX::Command, 1000, 0, MA::Base},
    {372, MS::Field, MX::CommandOrZone, 1000, 0, MA::Base},
    {4, MS::Field, MX::None, 0, 0, MA::Base},
    // controllers, switches and the zone's own rows (the owner follows links)
    {7, MS::Field, MX::Zone, 0, 0, MA::Zone},
    {70, MS::Field, MX::Zone, 0, 0, MA::Zone},
    {441, MS::Field, MX::Zone, 0, 0, MA::Zone},
    {37, MS::Field, MX::Zone, 0, 0, MA::Zone},
    {370, MS::Field, MX::Zone, 0, 0, MA::Zone},
    {41, MS::Field, MX::Zone, 0, 0, MA::Zone},
    {39, MS::Field, MX::Zone, 0, 0, MA::Zone},
    {45, MS::Field, MX::Zone, 0, 0, MA::Zone},
    {111, MS::Field, MX::Zone, 0, 0, MA::Zone},
    {43, MS::Field, MX::Zone, 0, 0, MA::Zone},
    // the riff (the owner sends positions and the tempo's special values)
    {35, MS::Field, MX::Zone, 0, 0, MA::Zone},
    // the zone's arpeggiator (its window shows what it sends)
    {470, MS::Field, MX::Zone, 0, 0, MA::None},
};
constexpr MultiGroup kOtherGroup{-1, MS::Beside, MX::None};

// Row by group, built at compile time: every multi step reads it four times.
constexpr int kLastGroup = 470;
constexpr auto kMultiGroupIndex = [] {
    std::array<int8_t, kLastGroup + 1> index{};
    index.fill(-1);
    for (size_t i = 0; i < std::size(kMultiGroups); ++i)
        index[size_t(kMultiGroups[i].group)] = int8_t(i);
    return index;
}();

// ---- a DSP block of a layer ----

bool knownBlockSlot(int slot) {
    return (slot >= 0 && slot <= 10) || slot == 13 || slot == 14;
}

bool checkLayerBlock(const Edit& e) {
    return e.group >= 0 && e.group < 4 && knownBlockSlot(e.slot) && e.channel >= 0 &&
           e.channel < ModToVP_module::kChannels && e.index >= 0 && e.index < ModToVP_module::kLayers;
}

// The block's settings the box keeps, and the layer's own bytes, so writing
// the program back keeps the edit. Only a new function makes the block's
// other settings meaningless.
void storeLayerBlock(const Edit& e) {
    constexpr int kCleared[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13};
    const bool function = e.slot == 14;
    auto& row = ModToVP_module::Box(e.group)[size_t(e.channel)][size_t(e.index)];
    if (function)
        for (int k : kCleared)
            row[size_t(k)] = 0;
    row[size_t(e.slot)] = e.value;
    LayerIntClass* lay = EditObjects::Get().layerSlot(e.channel, e.index);
    if (!lay || lay->MLbL.isEmpty())
        return;
    const int functionByte = ModToVP_module::kBoxFunctionByte[size_t(e.group)];
    const auto put = [&](int offset, int64_t v) {
        if (offset < lay->MLbL.size())
            lay->MLbL.setByte(offset, int(v & 0xFF));
    };
    if (function) {
        put(functionByte, e.value);
        for (int k : kCleared)
            put(functionByte + 1 + k, 0);
    } else {
        put(functionByte + 1 + e.slot, e.value);
    }
}

void announceLayerBlock(const Edit& e) {
    if (e.index != e.layer)
        return;
    if (e.slot == 14)
        emit ModelNotifications::instance().algorithmChanged(e.channel, e.index);
    else
        emit ModelNotifications::instance().layerChanged(e.channel, e.index);
}

// ---- the pads ----

bool checkPad(const Edit& e) {
    return e.channel >= 0 && e.channel <= 15;
}

// ---- FM parameters ----

// Only a layer the program has, 0..7, has an FM block.
FM_Class* fmOf(const Edit& e) {
    NQ1ProgClass* p = EditObjects::Get().program(e.channel);
    if (!p || e.index < 0 || e.index > 7 || !EditObjects::Get().layer(e.channel, e.index))
        return nullptr;
    return p->L_FM[size_t(e.index)].get();
}

// The mode row of the operator whose frequency form a mode edit changes.
std::optional<int> modeOperator(const Edit& e) {
    const auto f = FmFields::Of(e.number);
    if (f && f->param == FmFields::kModeFormat)
        return f->op();
    return std::nullopt;
}

// The row's range (the frequency's by the layer's mode) and the block's length.
bool checkFm(const Edit& e) {
    const FM_Class* fm = fmOf(e);
    return fm && fm->Accepts(e.index, e.number, e.value);
}

// A new mode gives the frequency a new form: it starts from 0 in it.
void storeFm(const Edit& e) {
    FM_Class& fm = *fmOf(e);
    fm.FM_Value_set(e.index, e.number, e.value);
    if (const auto k = modeOperator(e)) {
        const int64_t frequency = FM_Class::fm_main_Freq_ms(*k);
        fm.FM_Value_set(e.index, frequency, 0);
    }
}

// The frequency reset goes out before the mode, as the instrument expects.
bool sendFm(const Edit& e) {
    if (const auto k = modeOperator(e))
        FM_Module::Send_NRPN_FM(e.channel, e.index, FM_Class::fm_main_Freq_ms(*k), 0);
    return FM_Module::Send_NRPN_FM(e.channel, e.index, e.number, e.value);
}

void announceFm(const Edit& e) {
    auto& hub = ModelNotifications::instance();
    const bool input = e.kind == Kind::FmInput;
    emit hub.fmParameterChanged(e.channel, e.index, e.number, input);
    if (const auto k = !input ? modeOperator(e) : std::nullopt)
        emit hub.fmParameterChanged(e.channel, e.index, int(FM_Class::fm_main_Freq_ms(*k)), false);
}

bool checkFmInput(const Edit& e) {
    const LayerIntClass* l = EditObjects::Get().layer(e.channel, e.index);
    return l && l->FML_Accepts(e.number, e.value);
}

void storeFmInput(const Edit& e) {
    EditObjects::Get().layer(e.channel, e.index)->FML_Value_set(e.index, e.number, e.value);
}

bool sendFmInput(const Edit& e) {
    return FM_Module::Send_NRPN_LFM(e.channel, e.index, e.number, e.value);
}

// ---- the arpeggiator ----

bool checkArp(const Edit& e) {
    return EditObjects::Get().program(e.channel) && e.number >= 1 && e.number <= 23;
}

// A block that never arrived has nothing to keep the value in: only sent.
void storeArp(const Edit& e) {
    ArpBlock::Store(EditObjects::Get().program(e.channel)->DAT_ARP, e.number, e.value);
}

int laneOf(const Edit& e) {
    return e.number - ArpBlock::kLaneCode[0];
}

bool checkArpStep(const Edit& e) {
    if (laneOf(e) < 0 || laneOf(e) > 3 || e.slot < 0 || e.slot >= ArpBlock::kMaxSteps)
        return false;
    if (e.group == 713)
        return editMulti() && e.index >= 0 && e.index < editMulti()->WalkedZones();
    return e.group == 701 && EditObjects::Get().program(e.channel);
}

void storeArpStep(const Edit& e) {
    if (e.group == 713) {
        editMulti()->write_ZONE_Arp_SQ(e.index, laneOf(e), e.slot, e.value);
        Win_Manage_Module::SetupHasChanged = true;
    } else {
        ArpBlock::StoreStep(EditObjects::Get().program(e.channel)->DAT_ARP, laneOf(e), e.slot, e.value);
    }
}

// A program's steps go as class 1 at 0, 6 on the channel; a zone's as class 5
// at the zone, 5 on channel 0, as the zone's other arpeggiator parameters.
bool sendArpStep(const Edit& e) {
    const bool zone = e.group == 713;
    return ModelOutbound::current().sendEdit({.sender = Sender::Any,
                                              .channel = zone ? 0 : e.channel,
                                              .cls = zone ? 5 : 1,
                                              .a1 = zone ? e.index : 0,
                                              .a2 = zone ? 5 : 6,
                                              .a3 = e.slot,
                                              .a4 = e.number,
                                              .value = e.value});
}

// ---- the common block sent whole ----

std::bitset<16> s_pending;
std::bitset<16> s_toldNoCommon;

// The block of the channel that was edited goes out, not the block of
// whichever channel is current when the timer fires.
void sendBlock(int channel) {
    NQ1ProgClass* program = EditObjects::Get().program(channel);
    // A program whose common part never arrived has no block worth sending:
    // it would overwrite the instrument's program with defaults. Said to the
    // user once until a block goes out again, so a drag gives one message.
    if (!program || program->DAT_C.size() < NQ1ProgClass::kCommonSize) {
        if (!s_toldNoCommon.test(static_cast<size_t>(channel))) {
            s_toldNoCommon.set(static_cast<size_t>(channel));
            Platform::TellUser(Platform::NoWindow,
                               QObject::tr("Channel %1 has no program to edit: nothing was sent. Receive the "
                                           "program from the instrument first.")
                                   .arg(channel + 1));
        }
        return;
    }
    s_toldNoCommon.reset(static_cast<size_t>(channel));
    // Before the channel's program has arrived the block holds another's values.
    const int64_t held = Declaration_Module::CUR_Prg[size_t(channel)];
    const int64_t of = program->CommonProgram();
    if (program->CommonArriving() || (of != NQ1ProgClass::kNoProgram && of != held)) {
        const QString note = QObject::tr("The common block of channel %1 was not sent: program %2, which the "
                                         "channel holds, has not arrived from the instrument yet.")
                                 .arg(channel + 1)
                                 .arg(held);
        Platform::LogError("EditPath: common block", note.toUtf8().constData());
        emit ModelNotifications::instance().statusNote(note);
        return;
    }
    program->CollectCommon();
    ModelOutbound::current().sendDump(
        {.id = 0, .area = 2, .channel = channel, .part = 0, .data = program->PackCommon(), .flag = 1});
}

Platform::WaitTimer& blockTimer() {
    static std::unique_ptr<Platform::WaitTimer> timer = [] {
        auto t = std::make_unique<Platform::WaitTimer>();
        t->setSingleShot(true);
        t->setInterval(kBlockSendMs);
        QObject::connect(t.get(), &Platform::WaitTimer::timeout, [] { FlushBlockSends(); });
        return t;
    }();
    return *timer;
}

// ---- effect chains ----

bool checkChainBox(const Edit& e) {
    const FXChainClass* chain = EditObjects::Get().chain(e.index);
    return chain && e.group >= 0 && e.group < FXChainClass::kBoxes && e.group < chain->NoOfBoxes &&
           e.number >= 0 && e.number < FXChainClass::kBoxValues && e.value >= -32768 && e.value <= 32000;
}

void storeChainBox(const Edit& e) {
    EditObjects::Get().chain(e.index)->SetBoxValue(e.group, e.number, e.value);
}

bool checkChainField(const Edit& e) {
    const FXChainClass* chain = EditObjects::Get().chain(e.index);
    return chain && chain->FieldFits(e.number, e.value);
}

void storeChainField(const Edit& e) {
    EditObjects::Get().chain(e.index)->StoreField(e.number, e.value);
}

bool sendChainField(const Edit& e) {
    const auto address = FXChainClass::ModAddress(e.number);
    if (!address)
        return false;
    int64_t value = e.value;
    if (address->section == 3 && address->field == 0)
        value = e.value + 1; // boxes go out counted from 1, 0 for none
    else if (e.slot > 0 && address->section == 3 && (address->field == 2 || address->field == 4))
        value = FXM_Exceptions_Module::Exception_Value_FXM(e.slot, e.value);
    ModelOutbound::EditMessage m;
    m.sender = ModelOutbound::Sender::FXChain;
    m.channel = e.channel;
    m.a1 = e.layer;
    m.a2 = address->section;
    m.a3 = address->instance;
    m.a4 = address->field;
    m.value = value;
    return ModelOutbound::current().sendEdit(m);
}

// ---- global settings ----

// How a page group's settings reach the instrument.
enum class MasterRoute {
    Setting,   // a setting of the global pages, by its number
    Effect,    // an effect routing setting, by its byte offset in the effect block
    Allocation // a channel's effect allocation: by its offset, then the effect block asked for again
};

std::optional<MasterRoute> masterRoute(int group) {
    switch (group) {
    case 31:
    case 32:
    case 33:
        return MasterRoute::Setting;
    case 7:
        return MasterRoute::Allocation;
    case 11:
    case 13:
    case 19:
    case 21:
    case 23:
    case 25:
    case 27:
    case 29:
        return MasterRoute::Effect;
    default:
        return std::nullopt;
    }
}

constexpr int kLastSetting = 401; // the tempo's hundredths

MasterClass* editMaster() {
    return EditObjects::Get().master();
}

bool checkMaster(const Edit& e) {
    const auto route = masterRoute(e.group);
    if (!editMaster() || !route || !fitsMessage(e.value))
        return false;
    const bool allocation = e.number >= 3000 && e.number <= 3015;
    switch (*route) {
    case MasterRoute::Setting:
        return e.number >= 0 && e.number <= kLastSetting;
    case MasterRoute::Allocation:
        return allocation;
    case MasterRoute::Effect:
        return !allocation && MasterClass::FxOffsetOf(e.number).has_value();
    }
    return false;
}

// By number, then an effect setting in its offset's form too (a send point's
// whole word, the allocation, which the number does not store).
void storeMaster(const Edit& e) {
    MasterClass& m = *editMaster();
    m.write_Master(e.number, e.value);
    if (*masterRoute(e.group) != MasterRoute::Setting)
        m.StoreFX(*MasterClass::FxOffsetOf(e.number), e.value);
}

bool sendMaster(const Edit& e) {
    MasterClass& m = *editMaster();
    switch (*masterRoute(e.group)) {
    case MasterRoute::Setting:
        return m.Upd_XPM(e.number, e.value);
    case MasterRoute::Effect:
        return m.SendFX(*MasterClass::FxOffsetOf(e.number), e.value);
    case MasterRoute::Allocation: {
        const bool sent = m.SendFX(*MasterClass::FxOffsetOf(e.number), e.value);
        // The instrument works out the channels' effect places anew: its block comes back.
        ModelOutbound::current().askPart(ModelOutbound::Part::MasterFX, 0, 0);
        return sent;
    }
    }
    return false;
}

// ---- a layer's algorithm ----

constexpr int kLastLayer = 31;
constexpr int kLastPlace = 9; // the output stage's inputs reach 1 + two outputs of four blocks

bool checkAlgorithm(const Edit& e) {
    if (e.channel < 0 || e.channel > 15 || e.index < 0 || e.index > kLastLayer)
        return false;
    const bool flag = e.value == 0 || e.value == 1;
    const auto place = [](int64_t v) { return v >= 0 && v <= kLastPlace; };
    switch (AlgorithmPart(e.number)) {
    case AlgorithmPart::StageInputs:
    case AlgorithmPart::Outputs:
        return flag && e.slot >= 0 && e.slot <= 3;
    case AlgorithmPart::OutputMode:
        return flag;
    case AlgorithmPart::Connection:
        return e.slot >= 0 && e.slot <= 9 && place(e.value) && place(e.group);
    }
    return false;
}

// Into the layer's algorithm tables, which writing the algorithm packs; a
// reply replaces them with the instrument's.
void storeAlgorithm(const Edit& e) {
    LayerIntClass* l = EditObjects::Get().layerSlot(e.channel, e.index);
    if (!l)
        return;
    const auto slot = size_t(e.slot);
    switch (AlgorithmPart(e.number)) {
    case AlgorithmPart::StageInputs:
        l->NoIns[slot] = e.value;
        break;
    case AlgorithmPart::Outputs:
        l->NoOuts[slot] = e.value;
        break;
    case AlgorithmPart::OutputMode:
        l->NoIns[4] = e.value;
        break;
    case AlgorithmPart::Connection:
        l->ConnectIN[slot % 5][slot / 5] = e.value;
        break;
    }
}

bool algorithmMessage(const Edit& e, int a3, int64_t value) {
    return ModelOutbound::current().sendEdit({.sender = Sender::Any,
                                              .channel = e.channel,
                                              .cls = 11,
                                              .a1 = e.index,
                                              .a2 = 0,
                                              .a3 = a3,
                                              .a4 = e.number,
                                              .value = value});
}

// Inputs and outputs go as a step up or down, the output mode as its value;
// a connection moves one place a message, so a move of n places sends n.
bool sendAlgorithm(const Edit& e) {
    switch (AlgorithmPart(e.number)) {
    case AlgorithmPart::StageInputs:
    case AlgorithmPart::Outputs:
        return algorithmMessage(e, e.slot + 1, e.value == 1 ? 1 : -1);
    case AlgorithmPart::OutputMode:
        return algorithmMessage(e, 0, e.value);
    case AlgorithmPart::Connection: {
        bool sent = false;
        const int step = e.value > e.group ? 1 : -1;
        for (int64_t k = e.group; k != e.value; k += step)
            sent = algorithmMessage(e, e.slot + 1, step) || sent;
        return sent;
    }
    }
    return false;
}

// ---- the CC sequencer ----

// A zone's sequencer is kept in the edit program of the channel of the zone's number.
CCS_Class* ccsOf(const Edit& e) {
    NQ1ProgClass* p = EditObjects::Get().program(e.channel);
    return p ? p->CC_S.get() : nullptr;
}

bool ccsZone(const Edit& e) {
    return e.group == 713;
}

bool checkCCS(const Edit& e) {
    return ccsOf(e) && CCS_Class::Accepts(e.number, e.index, e.value);
}

void storeCCS(const Edit& e) {
    ccsOf(e)->CCS_Value_set(e.number, e.index, e.value);
}

bool sendCCS(const Edit& e) {
    return CCS_Class::Send_NRPN_CCS(e.channel, e.number, e.index, e.value, ccsZone(e));
}

bool checkCCSStep(const Edit& e) {
    return ccsOf(e) && CCS_Class::HasStep(e.index, e.slot);
}

void storeCCSStep(const Edit& e) {
    ccsOf(e)->StoreStep(e.index, e.slot, e.value);
}

// A skipped step goes out as -1.
bool sendCCSStep(const Edit& e) {
    const int kept = CCS_Class::StepByte(e.value);
    return CCS_Class::Send_NRPN_CCS(e.channel, CCS_Class::kStepParameter + 48 * e.index, e.slot,
                                    kept == 255 ? -1 : kept, ccsZone(e));
}

// Settings by their number and lane; steps as parameter 99 with the step.
void announceCCS(const Edit& e) {
    const bool step = e.kind == Kind::CCSequencerStep;
    emit ModelNotifications::instance().ccsParameterChanged(
        e.channel, step ? CCS_Class::kStepParameter : e.number, e.index, step ? e.slot : 0);
}

// ---- the control map and the commands ----

bool checkControlMap(const Edit& e) {
    return e.channel >= 0 && e.channel <= 15 && e.number >= 0 && e.number <= 127 &&
           (e.slot == 1 || e.slot == 2);
}

bool checkAlgorithmCommand(const Edit& e) {
    return e.channel >= 0 && e.channel <= 15 && e.index >= 0 && e.index <= kLastLayer &&
           (e.number == 6 || e.number == 8);
}

bool checkInstrumentMode(const Edit& e) {
    return e.value >= 0 && e.value <= 3;
}

// The whole address goes out: the instrument must not take it for another edit.
bool sendInstrumentMode(const Edit& e) {
    ModelOutbound& out = ModelOutbound::current();
    out.forgetEditAddress();
    return out.sendEdit({.sender = Sender::Any, .channel = 0, .cls = 12, .a4 = 11, .value = e.value});
}

// ---- the rows ----

constexpr Row kRows[] = {
    {Kind::Layer, "no such layer or parameter", checkLayer, storeLayer, Sender::Layer, Sender::LayerRQ8,
     Announcement::LayerParameter},
    {Kind::Common, "channel or parameter out of range, or the channel's program has not arrived", checkCommon, storeCommon, Sender::Program,
     Sender::Program, Announcement::CommonParameter},
    {Kind::CommonExtra, "channel or parameter out of range", checkExtra, storeCommon, Sender::Any,
     Sender::Any, Announcement::CommonParameter},
    {Kind::Organ, "no organ part or no such organ parameter", checkOrgan, storeOrgan, Sender::RQ8,
     Sender::RQ8, Announcement::OrganParameter},
    {Kind::Multi, "no edit multi, a page that takes no edits or a value its message cannot carry", checkMulti,
     storeMulti, Sender::Any, Sender::Any, Announcement::Multi, sendMulti},
    {Kind::LayerBlock, "no such block, slot, channel or layer", checkLayerBlock, storeLayerBlock,
     Sender::Layer, Sender::Layer, Announcement::LayerBlock},
    {Kind::Pad, "no such channel", checkPad, nullptr, Sender::Any, Sender::Any, Announcement::None},
    {Kind::Fm, "no FM layer, no such FM parameter, outside the FM block or out of range", checkFm, storeFm,
     Sender::Any, Sender::Any, Announcement::Fm, sendFm},
    {Kind::FmInput, "no such layer or FM input parameter, or out of range", checkFmInput, storeFmInput,
     Sender::Any, Sender::Any, Announcement::Fm, sendFmInput},
    {Kind::ChainBox, "no such chain, box or box parameter, or out of range", checkChainBox, storeChainBox,
     Sender::FXChain, Sender::FXChain, Announcement::ChainBox},
    {Kind::Arp, "no edit program or no such arpeggiator parameter", checkArp, storeArp, Sender::Any,
     Sender::Any, Announcement::Arp},
    {Kind::ArpStep, "no such step, lane, program or zone", checkArpStep, storeArpStep, Sender::Any,
     Sender::Any, Announcement::None, sendArpStep},
    {Kind::ChainField, "no such chain or chain field, or out of range", checkChainField, storeChainField,
     Sender::FXChain, Sender::FXChain, Announcement::ChainField, sendChainField},
    {Kind::Master, "no master, a page group that sends nothing, no such setting or a value its message "
                   "cannot carry",
     checkMaster, storeMaster, Sender::Any, Sender::Any, Announcement::Master, sendMaster},
    {Kind::Algorithm, "no such channel, layer, algorithm part or place, or a value it cannot take",
     checkAlgorithm, storeAlgorithm, Sender::Any, Sender::Any, Announcement::Algorithm, sendAlgorithm},
    {Kind::CCSequencer, "no edit program, no such CC-sequencer setting or lane, or out of range", checkCCS,
     storeCCS, Sender::Any, Sender::Any, Announcement::CCSequencer, sendCCS},
    {Kind::CCSequencerStep, "no edit program or no such CC-sequencer lane or step", checkCCSStep,
     storeCCSStep, Sender::Any, Sender::Any, Announcement::CCSequencer, sendCCSStep},
    {Kind::ControlMap, "no such channel, control-map entry or field", checkControlMap, nullptr, Sender::Any,
     Sender::Any, Announcement::None},
    {Kind::AlgorithmCommand, "no such channel, layer or algorithm editor command", checkAlgorithmCommand,
     nullptr, Sender::Any, Sender::Any, Announcement::None},
    {Kind::InstrumentMode, "no such instrument mode", checkInstrumentMode, nullptr, Sender::Any, Sender::Any,
     Announcement::None, sendInstrumentMode},
};

ModelOutbound::EditMessage messageOf(const Row& row, const Edit& e) {
    ModelOutbound::EditMessage m;
    m.sender = organ(e.channel) ? row.organSender : row.sender;
    m.channel = e.channel;
    m.value = e.value;
    m.number = e.number;
    switch (e.kind) {
    case Kind::Layer:
    case Kind::LayerBlock:
        m.a1 = e.index;
        m.layer = EditObjects::Get().layerSlot(e.channel, e.index);
        break;
    case Kind::ChainBox:
        // Class, and the layer or bus, follow from the chain being edited.
        m.channel = e.channel;
        m.a1 = e.layer;
        m.a2 = 4;
        m.a3 = e.group;
        m.a4 = e.number;
        break;
    case Kind::Multi:
    case Kind::Fm:
    case Kind::FmInput:
    case Kind::ArpStep:
    case Kind::ChainField:
    case Kind::Master:
    case Kind::Algorithm:
    case Kind::CCSequencer:
    case Kind::CCSequencerStep:
    case Kind::InstrumentMode:
        break;
    case Kind::ControlMap:
        // Class 1 edits at the entry's subsystem, 9, the entry and the field.
        m.cls = 1;
        m.a1 = e.address[0];
        m.a2 = 9;
        m.a3 = e.number;
        m.a4 = e.slot;
        break;
    case Kind::AlgorithmCommand:
        m.cls = 11;
        m.a1 = e.index;
        m.a4 = e.number;
        m.value = 0;
        break;
    case Kind::Arp:
        m.cls = 1;
        m.a2 = e.address[0];
        m.a3 = e.address[1];
        m.a4 = e.address[2];
        break;
    case Kind::Pad:
        // Class 1 edits at 0, 7 and the pad's place.
        m.cls = 1;
        m.a2 = 7;
        m.a3 = e.address[1];
        m.a4 = e.address[2];
        break;
    case Kind::Common:
        break;
    case Kind::CommonExtra:
        // Class 1 edits at 0, 10, 0 and the row's place.
        m.cls = 1;
        m.a2 = 10;
        m.a4 = e.number - kFirstExtra;
        break;
    case Kind::Organ:
        // Organ edits go out on the channel being edited, whichever program was changed.
        m.channel = e.editChannel;
        m.value = NQ1ProgClass::RQ8EditValue(e.number, e.value);
        break;
    }
    return m;
}

void announce(const Row& row, const Edit& e) {
    switch (row.announcement) {
    case Announcement::LayerParameter:
        announceLayer(e);
        break;
    case Announcement::CommonParameter:
        announceCommon(e);
        break;
    case Announcement::OrganParameter:
        emit ModelNotifications::instance().organParameterChanged(e.channel, e.number);
        break;
    case Announcement::Multi:
        announceMulti(e);
        break;
    case Announcement::LayerBlock:
        announceLayerBlock(e);
        break;
    case Announcement::Fm:
        announceFm(e);
        break;
    case Announcement::ChainBox:
        emit ModelNotifications::instance().effectBoxParameterChanged(e.index, e.group, e.number);
        break;
    case Announcement::ChainField:
        emit ModelNotifications::instance().effectChainFieldChanged(e.index, e.number);
        break;
    case Announcement::Arp:
        emit ModelNotifications::instance().arpParameterChanged(e.channel, e.number);
        break;
    case Announcement::Master:
        emit ModelNotifications::instance().masterParameterChanged(e.number);
        break;
    case Announcement::Algorithm:
        emit ModelNotifications::instance().algorithmChanged(e.channel, e.index);
        break;
    case Announcement::CCSequencer:
        announceCCS(e);
        break;
    case Announcement::None:
        break;
    }
}

// ---- what has arrived ----

// The object an edit changes, as far as its arrival goes.
enum class Object { Common, Layer, Organ, Multi, Chain, MasterSettings, MasterEffects, None };

Object objectOf(const Edit& e) {
    switch (e.kind) {
    case Kind::Layer:
    case Kind::LayerBlock:
    case Kind::Fm:
    case Kind::FmInput:
    case Kind::Algorithm:
    case Kind::AlgorithmCommand:
        return Object::Layer;
    case Kind::Common:
    case Kind::CommonExtra:
    case Kind::Pad:
    case Kind::Arp:
    case Kind::ControlMap:
        return Object::Common;
    case Kind::Organ:
        return Object::Organ;
    case Kind::ArpStep:
        return e.group == 713 ? Object::Multi : Object::Common;
    // A zone's sequencer comes on its own, apart from the multi; it is kept in a program.
    case Kind::CCSequencer:
    case Kind::CCSequencerStep:
        return e.group == 713 ? Object::None : Object::Common;
    case Kind::Multi:
        return Object::Multi;
    case Kind::ChainBox:
    case Kind::ChainField:
        return Object::Chain;
    case Kind::Master: {
        const auto route = masterRoute(e.group);
        return route == MasterRoute::Setting ? Object::MasterSettings : Object::MasterEffects;
    }
    case Kind::InstrumentMode:
        return Object::None;
    }
    return Object::None;
}

// The program the channel holds while the part of it the edit changes has
// not arrived (what the edit program holds is another program's, or
// nothing); none once it has, or when the edit program was made here.
std::optional<int64_t> programArriving(const Edit& e, Object object) {
    if (e.channel < 0 || e.channel > 15)
        return std::nullopt;
    const NQ1ProgClass* p = EditObjects::Get().program(e.channel);
    if (!p)
        return std::nullopt;
    const int64_t held = Declaration_Module::CUR_Prg[size_t(e.channel)];
    const auto other = [held](int64_t of) { return of != NQ1ProgClass::kNoProgram && of != held; };
    bool arriving = p->CommonArriving() || other(p->CommonProgram());
    // A layer past the program's count is refused by the edit's own check.
    const bool inCount = e.index >= 0 && (p->RQ8on ? e.index == 0 : e.index < p->ProgramLayerNo);
    if (object == Object::Layer && inCount)
        arriving = arriving || p->LayerArriving(e.index) || other(p->LayerProgram(e.index));
    else if (object == Object::Layer)
        arriving = arriving || p->LayerArriving(e.index); // the slot an insert fills
    else if (object == Object::Organ)
        arriving = arriving || p->OrganArriving() || other(p->OrganProgram());
    return arriving ? std::optional<int64_t>(held) : std::nullopt;
}

} // namespace

QString ArrivalNote(const Edit& edit) {
    const Object object = objectOf(edit);
    switch (object) {
    case Object::Common:
    case Object::Layer:
    case Object::Organ:
        if (const auto held = programArriving(edit, object))
            return QObject::tr("Program %1 on channel %2 has not arrived from the instrument yet: edits wait "
                               "until it has.")
                .arg(*held)
                .arg(edit.channel + 1);
        return {};
    case Object::Multi:
        if (const MultiClass* m = editMulti(); m && !m->Received())
            return QObject::tr("The multi has not arrived from the instrument yet: edits wait until it has.");
        return {};
    case Object::Chain:
        // The chain is edited for the channel's program: not before that has arrived.
        if (const auto held = programArriving(edit, Object::Common))
            return QObject::tr("Program %1 on channel %2 has not arrived from the instrument yet: edits wait "
                               "until it has.")
                .arg(*held)
                .arg(edit.channel + 1);
        if (const FXChainClass* chain = EditObjects::Get().chain(edit.index); chain && chain->Chain.isEmpty())
            return QObject::tr("Effect chain %1 has not arrived from the instrument yet: edits wait until "
                               "it has.")
                .arg(edit.index);
        return {};
    case Object::MasterSettings:
        if (const MasterClass* m = editMaster(); m && !m->MidiArrived())
            return QObject::tr("The global settings have not arrived from the instrument yet: edits wait "
                               "until they have.");
        return {};
    case Object::MasterEffects:
        if (const MasterClass* m = editMaster(); m && m->FXData.isEmpty())
            return QObject::tr("The global effect settings have not arrived from the instrument yet: edits "
                               "wait until they have.");
        return {};
    case Object::None:
        return {};
    }
    return {};
}

std::span<const Row> Rows() {
    return kRows;
}

const Row& RowOf(Kind kind) {
    return kRows[static_cast<size_t>(kind)];
}

QString RefusalNote(const Edit& edit) {
    const Row& row = RowOf(edit.kind);
    const bool layer = edit.kind == Kind::Layer || edit.kind == Kind::Fm || edit.kind == Kind::FmInput;
    if (layer && edit.channel >= 0 && edit.channel < 16 &&
        !EditObjects::Get().layer(edit.channel, edit.index))
        return QObject::tr("Nothing stored or sent: the program on channel %1 has no layer %2.")
            .arg(edit.channel + 1)
            .arg(edit.index + 1);
    return QObject::tr("Nothing stored or sent: %1 (channel %2, parameter %3).")
        .arg(QString::fromLatin1(row.checks))
        .arg(edit.channel + 1)
        .arg(edit.number);
}

bool Accepts(const Edit& edit) {
    return ArrivalNote(edit).isEmpty() && RowOf(edit.kind).check(edit);
}

bool Waits(const Edit& edit) {
    const QString note = ArrivalNote(edit);
    if (note.isEmpty())
        return false;
    emit ModelNotifications::instance().statusNote(note);
    return true;
}

namespace {

// The arrival rule for the commands that change an object without a
// parameter edit: kept by the shared send path for every one of them.
bool commandWaits(const ModelOutbound::Change& change) {
    using O = ModelOutbound::Change::Object;
    const int channel = change.channel < 0 ? Declaration_Module::CUR_CHANNEL : change.channel;
    const int index = int(change.index);
    switch (change.object) {
    case O::Common:
        return Waits({.kind = Kind::Common, .channel = channel});
    case O::Layer:
        return Waits({.kind = Kind::Layer, .channel = channel, .index = index});
    case O::Algorithm:
        return Waits({.kind = Kind::Algorithm, .channel = channel, .index = index});
    case O::Arp:
        return Waits({.kind = Kind::Arp, .channel = channel});
    case O::ControlMap:
        return Waits({.kind = Kind::ControlMap, .channel = channel});
    case O::Chain:
        return Waits({.kind = Kind::ChainBox, .channel = channel, .index = index});
    case O::Multi:
        return Waits({.kind = Kind::Multi, .channel = channel});
    }
    return false;
}

[[maybe_unused]] const bool kCommandsKeepTheRule = (ModelOutbound::KeepRule(&commandWaits), true);

} // namespace

Result Apply(const Edit& edit, void (*stored)(const Edit&)) {
    const Row& row = RowOf(edit.kind);
    Result result;
    // Nothing is stored into, or sent as an edit of, an object that has not
    // arrived: what it holds is another's, or nothing.
    if (Waits(edit))
        return result;
    if (!row.check(edit)) {
        Platform::LogError("EditPath::Apply",
                           QStringLiteral("%1 (channel %2, %3, parameter %4); nothing stored or sent")
                               .arg(QString::fromLatin1(row.checks))
                               .arg(edit.channel)
                               .arg(edit.index)
                               .arg(edit.number)
                               .toUtf8()
                               .constData());
        // The user moved a control: a refused edit is said, not only logged.
        if (edit.send)
            emit ModelNotifications::instance().statusNote(RefusalNote(edit));
        return result;
    }
    result.accepted = true;
    if (row.store)
        row.store(edit);
    if (stored)
        stored(edit);
    // Global settings and the instrument's mode are the instrument's own, an algorithm edit is
    // asked back at once and entering or leaving algorithm editing edits nothing: none is kept
    // for the instrument's return.
    const bool kept = edit.kind != Kind::Master && edit.kind != Kind::Algorithm &&
                      edit.kind != Kind::AlgorithmCommand && edit.kind != Kind::InstrumentMode;
    if (!Declaration_Module::GONOT && edit.send) {
        try {
            result.sent = row.send ? row.send(edit) : ModelOutbound::current().sendEdit(messageOf(row, edit));
        } catch (...) {
            // The value is stored: the other windows follow it even when it could not go out.
            announce(row, edit);
            throw;
        }
        // A common edit without an edit address of its own goes out in the
        // whole block, organ programs too: it must not be lost.
        if (!result.sent && edit.kind == Kind::Common) {
            s_pending.set(static_cast<size_t>(edit.channel));
            blockTimer().start();
        }
    }
    // After the send: the instrument may have gone under it.
    if (!Declaration_Module::GONOT && edit.send && kept && InstrumentPresence::Away) {
        // Kept in the edit objects for when the instrument is back.
        const bool multi = edit.kind == Kind::Multi ||
                           ((edit.kind == Kind::ArpStep || edit.kind == Kind::CCSequencer ||
                             edit.kind == Kind::CCSequencerStep) &&
                            edit.group == 713);
        if (InstrumentPresence::NoteEdit(multi ? -1 : edit.channel))
            emit ModelNotifications::instance().editsKeptWhileAway();
    }
    announce(row, edit);
    return result;
}

const MultiGroup& MultiGroupOf(int group) {
    if (group < 0 || group > kLastGroup || kMultiGroupIndex[size_t(group)] < 0)
        return kOtherGroup;
    return kMultiGroups[kMultiGroupIndex[size_t(group)]];
}

bool MultiHeldBeside(int group, int number) {
    switch (group) {
    case 43:
        return number == 40 || number == 93;
    case 3:
        return number == 1021;
    case 15:
    case 21:
    case 46:
        return true;
    default:
        return false;
    }
}

void StoreCommon(int channel, int parameter, int64_t value) {
    NQ1ProgClass* program = EditObjects::Get().program(channel);
    if (!program || parameter < 0 || static_cast<size_t>(parameter) >= program->CMN_E.size())
        return;
    const bool negated = ParameterFacts::Common(parameter).sign == ParameterFacts::Sign::Negated;
    program->CMN_E[static_cast<size_t>(parameter)] = negated ? -value : value;
    if (parameter == 100)
        program->GlobalsON = value != 0;
    if (program->DAT_C.size() >= NQ1ProgClass::kCommonSize)
        program->CollectCommon();
}

bool BlockSendPending(int channel) {
    return channel >= 0 && channel < 16 && s_pending.test(static_cast<size_t>(channel));
}

void FlushBlockSends() {
    blockTimer().stop();
    const std::bitset<16> pending = s_pending;
    s_pending.reset();
    for (int c = 0; c < 16; ++c)
        if (pending.test(static_cast<size_t>(c)))
            sendBlock(c);
}

void CancelBlockSends() {
    blockTimer().stop();
    s_pending.reset();
    s_toldNoCommon.reset();
}

} // namespace EditPath
