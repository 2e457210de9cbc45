/*
 * Turns named requests into protocol messages. Most ASK_ functions pick the part and index, a
 * small helper picks the area and the channel byte from the id, and Dump_Request builds the bytes
 * and hands them to MIDI_Module. Dump_Send goes the same way with a data block. The ASK_ROM_
 * functions build no message here and go through the ShowRecR hook instead. The ASK_ functions
 * drop the result of Dump_Request, so their callers do not learn of a refusal.
 */
#include "midi/DumpReq_Module.h"

#include "midi/MIDI_Module.h"
#include "midi/Model_Module.h"
#include "midi/ProtocolCodes.h"

namespace DumpReq_Module {

namespace {

// Program-area requests: stored program (channel 32) or the channel's edit program.
void askProgram(int64_t id, int64_t ch, ProgramPart part, int64_t index) {
    // For a stored id the caller's ch has no effect; it counts only when id is 0.
    Dump_Request(id, codeOf(Area::Program), id != 0 ? kStoredObject : ch, codeOf(part), index);
}

// Multi-area requests: stored multi (channel 32) or the edit multi (channel 0).
void askSetup(int64_t id, MultiPart part, int64_t index) {
    Dump_Request(id, codeOf(Area::Multi), id != 0 ? kStoredObject : 0, codeOf(part), index);
}

// Effect-chain requests: a stored chain carries index 0, the edit buffer the chain.
void askChain(int64_t id, int64_t ch, int64_t part, int64_t chain) {
    // With id 0, ch 3 and chain 2 the request carries channel 3 and index 2; with id 500 it
    // carries channel 32 and index 0.
    Dump_Request(id, codeOf(Area::EffectChain), id != 0 ? kStoredObject : ch, part, id != 0 ? 0 : chain);
}

void readWhole(TransferOperation operation, int64_t id) {
    // The hook is tested first because calling an empty std::function throws.
    if (id > 0 && ShowRecR)
        ShowRecR(codeOf(operation), -1, 0, 0, id);
}

} // namespace

QByteArray Print_Request(int64_t id, int64_t area, int64_t channel, int64_t part, int64_t index) {
    QByteArray message = Model_Module::Dump_Address(id, area, channel, part, index);
    // A refusal arrives as an empty array and must leave before the appends; otherwise the two
    // closing bytes alone would look like a valid message and be sent.
    if (message.isEmpty())
        return {};
    message.append('\0');
    // F7 ends a MIDI system exclusive message. The cast picks the single-char overload of append.
    message.append(static_cast<char>(0xF7));
    return message;
}

bool Dump_Request(int64_t id, int64_t area, int64_t channel, int64_t part, int64_t index) {
    const QByteArray message = Print_Request(id, area, channel, part, index);
    if (message.isEmpty())
        return false;
    MIDI_Module::Send_sysex(message);
    return true;
}

bool Dump_Send(int64_t id, int64_t area, int64_t channel, int64_t part, int64_t index, const QByteArray& data,
               int64_t flag) {
    // Dump_Print has to return the complete message, since no closing bytes are added here as they
    // are in Print_Request.
    const QByteArray message = Model_Module::Dump_Print(id, area, channel, part, index, data, flag);
    if (message.isEmpty())
        return false;
    MIDI_Module::Send_sysex(message);
    return true;
}

bool Dump_Send_Slow(int64_t id, int64_t area, int64_t channel, int64_t part, int64_t index,
                    const QByteArray& data, int64_t flag) {
    // No pause is added, so timing and refusal are those of Dump_Send.
    return Dump_Send(id, area, channel, part, index, data, flag);
}

// The master requests use id, channel and index 0 and differ only in their part.
void ASK_MASTER_MIDI() {
    Dump_Request(0, codeOf(Area::Master), 0, codeOf(MasterPart::MIDI), 0);
}
void ASK_MASTER_FX() {
    Dump_Request(0, codeOf(Area::Master), 0, codeOf(MasterPart::Effects), 0);
}
void ASK_MASTER_EDIT() {
    Dump_Request(0, codeOf(Area::Master), 0, codeOf(MasterPart::Edit), 0);
}
void ASK_MASTER_VOLP() {
    Dump_Request(0, codeOf(Area::Master), 0, codeOf(MasterPart::Volumes), 0);
}

void ASK_PROGRAM_COMM(int64_t id, int64_t ch) {
    askProgram(id, ch, ProgramPart::Common, 0);
}
// The layer goes out unchanged as the index; its range is not checked here.
void ASK_PROGRAM_LAYER(int64_t id, int64_t ch, int64_t layer) {
    askProgram(id, ch, ProgramPart::Layer, layer);
}
void ASK_PROGRAM_RQ8(int64_t id, int64_t ch) {
    askProgram(id, ch, ProgramPart::Organ, 0);
}
void ASK_SUMMARY_PROGRAM(int64_t id, int64_t ch) {
    askProgram(id, ch, ProgramPart::Summary, 0);
}
void ASK_PROGRAM_INFO(int64_t id, int64_t ch) {
    askProgram(id, ch, ProgramPart::Info, 0);
}
void ASK_PROGRAM_VPT(int64_t id, int64_t ch) {
    askProgram(id, ch, ProgramPart::ControlMap, 0);
}
void ASK_PROGRAM_ARP(int64_t id, int64_t ch) {
    askProgram(id, ch, ProgramPart::Arp, 0);
}
void ASK_PROGRAM_EXTRA(int64_t id, int64_t ch) {
    askProgram(id, ch, ProgramPart::Extra, 0);
}
void ASK_PROGRAM_FM(int64_t id, int64_t ch, int64_t layer) {
    askProgram(id, ch, ProgramPart::FM, layer);
}
void ASK_PROGRAM_CCS(int64_t id, int64_t ch) {
    askProgram(id, ch, ProgramPart::CCS, 0);
}
void ASK_PROGRAM_PAD(int64_t id, int64_t ch) {
    askProgram(id, ch, ProgramPart::Pads, 0);
}

// Stored and edit algorithms differ in part as well as channel: id 0, ch 2, layer 3 asks for
// EditLayer on channel 2 with index 3, while id 700 asks for Stored on channel 32 with index 0,
// ignoring ch and layer.
void ASK_ALG(int64_t id, int64_t ch, int64_t layer) {
    if (id != 0)
        Dump_Request(id, codeOf(Area::Algorithm), kStoredObject, codeOf(AlgorithmPart::Stored), 0);
    else
        Dump_Request(0, codeOf(Area::Algorithm), ch, codeOf(AlgorithmPart::EditLayer), layer);
}

void ASK_SETUP_BASE(int64_t id) {
    askSetup(id, MultiPart::Base, 0);
}
void ASK_SETUP_FX(int64_t id) {
    askSetup(id, MultiPart::Effects, 0);
}
void ASK_SETUP_ZONE(int64_t id, int64_t zone) {
    askSetup(id, MultiPart::Zone, zone);
}
void ASK_SETUP_CCS(int64_t id, int64_t n) {
    // n selects only within the edit multi; a stored multi is asked with index 0, whereas the zone
    // requests keep their index in both cases.
    askSetup(id, MultiPart::CCS, id != 0 ? 0 : n);
}
void ASK_SETUP_ZONE_ADD(int64_t id, int64_t zone) {
    askSetup(id, MultiPart::ZoneAdditional, zone);
}

void ASK_SUMMARY_SETUP(int64_t id) {
    // An id of -1 neither shows nor requests anything. Id 0 skips the hook but still requests the
    // edit multi's summary.
    if (id == -1)
        return;
    if (id > 0 && ShowStoredMultiSummary)
        ShowStoredMultiSummary(id);
    askSetup(id, MultiPart::Summary, 0);
}

void ASK_FX_PRESET(int64_t id, int64_t part, int64_t index) {
    // Presets are requested by stored id only, yet with channel byte 0 instead of 32; an id of 0
    // or below sends nothing.
    if (id > 0)
        Dump_Request(id, codeOf(Area::EffectPreset), 0, part, index);
}

void ASK_FX_CHAIN(int64_t id, int64_t ch, int64_t chain) {
    askChain(id, ch, codeOf(ChainPart::Chain), chain);
}
void ASK_FX_CHAINBOX(int64_t id, int64_t ch, int64_t box, int64_t chain) {
    // Boxes have consecutive part codes, so box 0 gives FirstBox and box 2 gives FirstBox + 2. The
    // caller keeps box in range, as no limit is applied here.
    askChain(id, ch, codeOf(ChainPart::FirstBox) + box, chain);
}
void ASK_FX_VP(int64_t id, int64_t ch, int64_t chain) {
    askChain(id, ch, codeOf(ChainPart::ControlMap), chain);
}

void ASK_ROM_ALG(int64_t id) {
    readWhole(TransferOperation::ReadAlgorithm, id);
}
void ASK_ROM_FXCHAIN(int64_t id) {
    readWhole(TransferOperation::ReadChain, id);
}
void ASK_ROM_PROGRAM(int64_t id) {
    readWhole(TransferOperation::ReadProgram, id);
}
void ASK_ROM_SETUP(int64_t id) {
    readWhole(TransferOperation::ReadMulti, id);
}

void ASK_ROM_FXCHAIN_WRITE(int64_t id) {
    if (id > 0)
        readWhole(TransferOperation::ReadChain, id);
}

} // namespace DumpReq_Module
