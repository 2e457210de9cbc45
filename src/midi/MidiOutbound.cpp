#include "midi/MidiOutbound.h"

#include "midi/ClockWin.h"
#include "midi/Connection.h"
#include "midi/DataReq_Module.h"
#include "midi/DumpReq_Module.h"
#include "midi/FIFOClass.h"
#include "midi/MIDI_Module.h"
#include "midi/M_BAR_PN.h"
#include "midi/Master_Module.h"
#include "midi/Model_Module.h"
#include "midi/NQ1_MIDI_Declarations_Module.h"
#include "midi/NRPN_Module.h"
#include "midi/ObjectModule.h"
#include "midi/Sent_Module.h"
#include "midi/SpoolClass.h"
#include "midi/Write_Module.h"
#include "model/InstrumentPresence.h"
#include "platform/ErrorPolicy.h"
#include "ui/widgets/Global_Module.h"

#include <memory>

namespace {

// A parameter of the effect chain being edited: a layer's chain (0..31) goes
// out as class 8 on the layer, the insert, aux 1 and master chains as class 7;
// the other chains are not edited live and send nothing.
bool sendChainEdit(const ModelOutbound::EditMessage& m) {
    const int chain = ObjectModule::Cur_Chain;
    int klass = 7;
    int a1 = 0;
    if (chain >= 0 && chain <= 31) {
        klass = 8;
        a1 = m.a1;
    } else if (chain == 32 || chain == 33 || chain == 35) {
        a1 = chain - 32;
    } else {
        return false;
    }
    return NRPN_Module::Send_NRPN_Any(m.channel, klass, a1, m.a2, m.a3, m.a4, m.value);
}

} // namespace

MidiOutbound& MidiOutbound::instance() {
    static MidiOutbound outbound;
    return outbound;
}

bool MidiOutbound::sendDump(const Dump& d) {
    return d.slow ? DumpReq_Module::Dump_Send_Slow(d.id, d.area, d.channel, d.part, d.index, d.data, d.flag)
                  : DumpReq_Module::Dump_Send(d.id, d.area, d.channel, d.part, d.index, d.data, d.flag);
}

bool MidiOutbound::sendEdit(const EditMessage& m) {
    using namespace NRPN_Module;
    switch (m.sender) {
    case Sender::Any:
        return Send_NRPN_Any(m.channel, m.cls, m.a1, m.a2, m.a3, m.a4, m.value);
    case Sender::SetB:
        return Send_NRPN_SetB(m.a2, m.a3, m.a4, m.value);
    case Sender::SetFX:
        return Send_NRPN_SetFX(m.a2, m.a3, m.a4, m.value);
    case Sender::Setup_Zone:
        return Send_NRPN_Setup_Zone(m.channel, m.a1, m.number, m.value, m.a2, m.a3, m.a4);
    case Sender::RQ8:
        return Send_NRPN_RQ8(m.channel, m.number, m.value);
    case Sender::FXChain:
        return sendChainEdit(m);
    case Sender::MstMIDI:
        return Send_NRPN_MstMIDI(m.number, m.value);
    case Sender::MstComm:
        return Send_NRPN_MstComm(m.number, m.value);
    case Sender::AnyTempo:
        return Send_NRPN_Any(0, 5, 0, 5, 0, 24, m.value);
    case Sender::AnyFraction:
        return Send_NRPN_Any(0, 5, 0, 5, 0, 25, m.value);
    case Sender::MstTarvoTVO:
        return Send_NRPN_MstTarvoTVO(m.number, m.value);
    case Sender::MstTarvoTVL:
        return Send_NRPN_MstTarvoTVL(m.number, m.value);
    case Sender::MstTarvoTK3:
        return Send_NRPN_MstTarvoTK3(m.number, m.value);
    case Sender::MstFX:
        return Send_NRPN_MstFX(m.a2, m.a3, m.a4, m.value);
    case Sender::MstCOMP:
        return Send_NRPN_MstCOMP(m.number, m.value);
    case Sender::MstCERoute:
        return Send_NRPN_MstCERoute(m.number, m.value);
    // The edit path hands the layer it stored into: the sender reads it, no look-up.
    case Sender::Layer:
        return m.layer ? Send_NRPN_Layer(m.channel, m.a1, m.number, m.value, ValuesOf(*m.layer))
                       : Send_NRPN_Layer(m.channel, m.a1, m.number, m.value);
    case Sender::LayerRQ8:
        return m.layer ? Send_NRPN_LayerSTRQ8(m.channel, m.a1, m.number, m.value, ValuesOf(*m.layer))
                       : Send_NRPN_LayerSTRQ8(m.channel, m.a1, m.number, m.value);
    case Sender::Program:
        return Send_NRPN_Prg(m.channel, 0, m.number, m.value);
    }
    return false;
}

bool MidiOutbound::sendCommand(Command command, int64_t a, int64_t b) {
    switch (command) {
    case Command::ChangeChannel:
        Master_Module::COM_ChangeChannel(a);
        return true;
    case Command::Mode:
        Master_Module::COM_Mode(a);
        return true;
    case Command::GetChannel:
        Master_Module::COM_GetChannel();
        return true;
    case Command::Zone:
        return NRPN_Module::Send_ZMB(0, 4, 0, a, b, 0, 0);
    case Command::ProgramChange:
        Master_Module::COM_ChangeProgram(a, b);
        return true;
    case Command::MultiChange:
        Master_Module::COM_ChangeSetup(a);
        return true;
    case Command::EffectBoxLeave:
        Master_Module::COM_FXBOXleave(a);
        return true;
    case Command::EffectBoxEnter:
        switch (a) {
        case 501: ObjectModule::Cur_Chain = 32; break;
        case 502: ObjectModule::Cur_Chain = 33; break;
        case 503: ObjectModule::Cur_Chain = 35; break;
        case 504: ObjectModule::Cur_Chain = int(b); break;
        default: break; // multi and master contexts keep the chain
        }
        Master_Module::COM_FXBOXenter(ObjectModule::Cur_Chain);
        return true;
    case Command::Poll:
        Platform::Guarded("polling the instrument", MIDI_Module::POLL);
        Connection::instance().SearchLater();
        return true;
    }
    return false;
}

void MidiOutbound::forgetEditAddress() {
    NRPN_Module::NRPN_1 = 0;
}

bool MidiOutbound::sendLayerCommand(LayerCommand command, int channel, int64_t layer, int64_t value) {
    switch (command) {
    case LayerCommand::Solo:
        return Master_Module::COM_SoloLayer(channel, layer, value);
    case LayerCommand::Mute:
        return Master_Module::COM_MuteLayer(channel, layer, value);
    case LayerCommand::Add:
        return NRPN_Module::Send_ZMB(channel, 1, 0, 2, value, layer, 0);
    case LayerCommand::Duplicate:
        return NRPN_Module::Send_ZMB(channel, 1, 0, 3, layer, 0, 0);
    case LayerCommand::Delete:
        return NRPN_Module::Send_ZMB(channel, 1, 0, 4, layer, 0, 0);
    }
    return false;
}

bool MidiOutbound::sendPart(const PartSend& p) {
    switch (p.part) {
    case EditPart::ProgramCommon:
        Sent_Module::Send_Edit_ProgCom(p.channel, p.data, p.flag, p.apply);
        break;
    case EditPart::Layer:
        Sent_Module::Send_Edit_Layer(p.channel, p.layer, p.data, p.flag);
        break;
    case EditPart::ProgramInfo:
        Sent_Module::Send_Edit_Prog_Info(p.channel, MemoryBlock::fromByteArray(p.data), p.flag, p.apply);
        break;
    case EditPart::ProgramVPS:
        Sent_Module::Send_Edit_Prog_VPS(p.channel, MemoryBlock::fromByteArray(p.data), p.flag, p.apply);
        break;
    case EditPart::Algorithm:
        Sent_Module::Send_Edit_Alg(p.channel, p.layer, p.data, p.flag, p.apply);
        break;
    case EditPart::ProgramArp:
        Sent_Module::Send_Edit_Prog_Arp(p.channel, MemoryBlock::fromByteArray(p.data), p.flag, p.apply);
        break;
    case EditPart::ChainInfo:
        Sent_Module::Send_Edit_FXBase_Info(ObjectModule::Cur_Chain, p.data, p.flag, p.apply);
        break;
    }
    return true;
}

bool MidiOutbound::writeStored(const StoredWrite& w) {
    using namespace Write_Module;
    switch (w.what) {
    case Write::ProgramCommon:
        Write_ProgCom(w.id, w.data, false);
        break;
    case Write::ProgramInfo:
        Write_Prog_Info(w.id, MemoryBlock::fromByteArray(w.data), false);
        break;
    case Write::ProgramVPS:
        Write_Prog_VPS(w.id, MemoryBlock::fromByteArray(w.data), false);
        break;
    case Write::SetupBase:
        Write_SetupBase(w.id, w.data, false);
        break;
    case Write::StoreProgram:
        Write_Prog_Obj(w.data, w.channel, w.id);
        break;
    case Write::StoreSetup:
        Write_Setup_Obj(w.data, w.id);
        break;
    case Write::StoreFXChain:
        Write_FXChain_Obj(w.data, w.id, w.index);
        break;
    case Write::StoreAlgorithm:
        Write_Alg_As(w.channel, w.index, w.id);
        break;
    case Write::ProgramNameEdit:
        Change_ProgNameEdit(w.channel, w.data);
        break;
    case Write::ProgramCategoryEdit:
        Change_ProgCatMEdit(w.channel, w.value);
        break;
    case Write::ProgramSubCategoryEdit:
        Change_ProgCatSEdit(w.channel, w.value);
        break;
    case Write::LayerNameEdit:
        Change_ProgLayerNameEdit(w.channel, w.index, w.data);
        break;
    case Write::SetupNameEdit:
        Change_SetupNameEdit(w.data);
        break;
    case Write::ProgramNameStored:
        Change_ProgNameRom(w.id, w.data);
        break;
    case Write::ProgramCategoryStored:
        Change_ProgCatMRom(w.id, w.value);
        break;
    case Write::SetupNameStored:
        Change_SetupNameRom(w.id, w.data);
        break;
    }
    return true;
}

void MidiOutbound::askPartOffLine(Part part, int64_t id, int channel) {
    if (part == Part::ProgramCommon)
        DataReq_Module::GDT_PROGRAM_COMM(id, channel);
}

void MidiOutbound::askPart(Part part, int64_t id, int channel, int index) {
    switch (part) {
    case Part::ProgramLayer:
        DumpReq_Module::ASK_PROGRAM_LAYER(id, channel, index);
        break;
    case Part::ProgramRQ8:
        DumpReq_Module::ASK_PROGRAM_RQ8(id, channel);
        break;
    case Part::ProgramVPT:
        DumpReq_Module::ASK_PROGRAM_VPT(id, channel);
        break;
    case Part::SetupZone:
        DumpReq_Module::ASK_SETUP_ZONE(id, index);
        break;
    case Part::SetupFX:
        DumpReq_Module::ASK_SETUP_FX(id);
        break;
    case Part::MasterVolp:
        DumpReq_Module::ASK_MASTER_VOLP();
        break;
    case Part::ProgramCommon:
        DumpReq_Module::ASK_PROGRAM_COMM(id, channel);
        break;
    case Part::ProgramSummary:
        DumpReq_Module::ASK_SUMMARY_PROGRAM(id, channel);
        break;
    case Part::ProgramPad:
        DumpReq_Module::ASK_PROGRAM_PAD(id, channel);
        break;
    case Part::ProgramFM:
        DumpReq_Module::ASK_PROGRAM_FM(id, channel, index);
        break;
    case Part::Algorithm:
        DumpReq_Module::ASK_ALG(id, channel, index);
        break;
    case Part::SetupBase:
        DumpReq_Module::ASK_SETUP_BASE(id);
        break;
    case Part::SetupSummary:
        DumpReq_Module::ASK_SUMMARY_SETUP(id);
        break;
    case Part::SetupZoneAdd:
        DumpReq_Module::ASK_SETUP_ZONE_ADD(id, index);
        break;
    case Part::ProgramCCS:
        DumpReq_Module::ASK_PROGRAM_CCS(id, channel);
        break;
    case Part::SetupCCS:
        DumpReq_Module::ASK_SETUP_CCS(id, index);
        break;
    case Part::MasterMidi:
        DumpReq_Module::ASK_MASTER_MIDI();
        break;
    case Part::MasterFX:
        DumpReq_Module::ASK_MASTER_FX();
        break;
    case Part::MasterEdit:
        DumpReq_Module::ASK_MASTER_EDIT();
        break;
    case Part::ProgramArp:
        DumpReq_Module::ASK_PROGRAM_ARP(id, channel);
        break;
    }
}

void MidiOutbound::askObject(int code, int64_t number) {
    if (auto fifo = NQ1_MIDI_Declarations_Module::FIFO)
        fifo->RequestOne(code, number);
}

void MidiOutbound::askChain(int channel, int64_t chain, int box) {
    if (box == kChainBlock)
        DumpReq_Module::ASK_FX_CHAIN(0, channel, chain);
    else if (box == kChainControlMap)
        DumpReq_Module::ASK_FX_VP(0, channel, chain);
    else if (box >= 0 && box <= 16)
        DumpReq_Module::ASK_FX_CHAINBOX(0, channel, box, chain);
}

bool MidiOutbound::sendBoxCommand(BoxCommand command, int64_t chain, int64_t box, int64_t preset) {
    if (box < 0 || box > 15 || chain < 0 || chain > 127)
        return false;
    switch (command) {
    case BoxCommand::Bypass:
        return Master_Module::COM_FXBOXbypass(chain, box);
    case BoxCommand::Unbypass:
        return Master_Module::COM_FXBOXunbypass(chain, box);
    case BoxCommand::Insert:
        // Its acknowledgement asks for the chain once more.
        return Master_Module::COM_FXBOXInsert(chain, box);
    case BoxCommand::Delete:
        return Master_Module::COM_FXBOXdelete(chain, box);
    case BoxCommand::Change:
        return preset >= 0 && preset <= 16383 && Master_Module::COM_FXBOXChange(chain, box, preset);
    }
    return false;
}

void MidiOutbound::readObject(int operation, int receive, int channel, int layer, int64_t number) {
    M_BAR_PN::Get()->ShowRecR(operation, receive, channel, layer, static_cast<int>(number));
}

void MidiOutbound::dropDeferredAlgorithmRequest() {
    ClockWin::instance().A_ALG().stop();
}

void MidiOutbound::deferAlgorithmRequest() {
    if (!ClockWin::instance().A_ALG().isActive())
        ClockWin::instance().A_ALG().start();
}

void MidiOutbound::newQueue() {
    Write_Module::SendSpool = std::make_shared<SpoolClass>();
}

bool MidiOutbound::hasQueue() const {
    return Write_Module::SendSpool != nullptr;
}

bool MidiOutbound::queueMessage(const QByteArray& message, const QString& description, int kind) {
    auto spool = Write_Module::SendSpool;
    if (!spool)
        return false;
    spool->Add(message, description, kind);
    return true;
}

bool MidiOutbound::queueObject(const ObjectWrite& w) {
    if (w.image == nullptr)
        return false;
    // A received name is kept blank-filled to its 20 bytes for the lists; the
    // padding never goes back to the instrument as part of the name.
    QByteArray name = w.name;
    while (!name.isEmpty() && (name.back() == ' ' || name.back() == '\0'))
        name.chop(1);
    return Write_Module::SpoolStored(
        w.type, w.id, *w.image, name, w.named, Write_Module::SpoolLabel(w.prefix, w.id, name),
        w.onlyChanged, w.secondImage ? Write_Module::Record::SecondImage : Write_Module::Record::Image);
}

bool MidiOutbound::queueRunning() const {
    return Write_Module::SendSpoolON;
}

bool MidiOutbound::instrumentConnected() const {
    return Global_Module::offline && !InstrumentPresence::Away;
}

bool MidiOutbound::runQueue() {
    // A local reference: the queue may be replaced while its window runs.
    auto spool = Write_Module::SendSpool;
    if (!spool)
        return false;
    spool->Start(1);
    return spool->Outcome() == SpoolClass::Result::Done;
}

ModelOutbound::QueueRun MidiOutbound::runQueueCallerTells() {
    auto spool = Write_Module::SendSpool;
    if (!spool)
        return {};
    spool->CallerTells = true;
    spool->Start(1);
    spool->CallerTells = false; // also when nothing was queued
    QueueRun run;
    run.sent = spool->Sent();
    switch (spool->Outcome()) {
    case SpoolClass::Result::Done:
        run.end = QueueRun::End::Acknowledged;
        break;
    case SpoolClass::Result::Failed:
        run.end = QueueRun::End::Refused;
        run.why = spool->OutcomeText();
        break;
    default:
        break;
    }
    return run;
}

void MidiOutbound::sendControlChange(int status, int number, int value) {
    MIDI_Module::Send_CC(status, number, value);
}
