/*
 * Sorts the SysEx messages that arrive from the instrument and hands their payloads to the edit
 * programs, the edit multi, the effect chains, the master object and the stored objects. Dispatch
 * realigns a message, gives statuses other than data to NQ1ERRORMESS, and splits data replies
 * between stored objects and edit buffers. Longer transfers are driven by the replies: StartRec
 * notes what is being received and sends the first request, and the handlers ask for the next part
 * as replies come in. RecType, FON, ChanX and Controls carry that state between replies, so they
 * must be set before the first request leaves. The start-up is walked the same way, from the
 * identity reply through the master blocks.
 */
#include "midi/FIFOClass.h"

#include "midi/Model_Module.h"
#include "state/Declaration_Module.h"
#include "state/NewMLTModule.h"
#include "model/EditChains.h"
#include "model/FXChainClass.h"
#include "files/NQ1Class.h"
#include "midi/Connection.h"
#include "midi/DumpReq_Module.h"
#include "midi/IOClass.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_codec_Module.h"
#include "midi/ObjectModule.h"
#include "midi/Opcode_Module.h"
#include "midi/ProtocolCodes.h"
#include "midi/ReplyHooks.h"
#include "midi/SpoolClass.h"
#include "midi/StartUpHandshake.h"
#include "midi/Write_Module.h"
#include "model/InstrumentPresence.h"
#include "model/InstrumentReplies.h"
#include "model/LayerIntClass.h"
#include "model/MasterClass.h"
#include "model/ChannelPrograms.h"
#include "model/ModBoxRows.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/ObjFXChainClass.h"
#include "model/MultiClass.h"
#include "model/MultiZoneWalk.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "platform/Bytes.h"
#include "platform/ErrorPolicy.h"
#include "platform/UserPrompt.h"
#include "ui/widgets/Global_Module.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// At most the first twelve bytes are logged, as hex. For a message with this instrument's layout
// that reaches up to the status byte, so a long dump leaves a short line that still tells what it
// was.
void logDrop(const char* why, const MemoryBlock& message) {
    Platform::LogError("receive",
                       (QByteArray(why) + ": " + Bytes::hex(message.toByteArray().left(12))).constData());
}

} // namespace

void FIFOClass::Receive(const MemoryBlock& message) {
    Dispatch(message, false);
}

// Same path as Receive, but with ownMessage set. Edit-buffer data is still stored, while the
// follow-up requests of an effect chain, the multi pop-up's handling, the chain control map and
// the effect preset announcement are left out.
void FIFOClass::Receive_OFF(const MemoryBlock& message) {
    Dispatch(message, true);
}

// The order of the checks matters: the identity reply does not carry the instrument's header, so
// it is picked out first, and the object protocol leaves before the length check because that
// check belongs to the address and status layout. A status other than data ends in NQ1ERRORMESS.
// What remains is split by the slot byte into stored objects and edit buffers.
void FIFOClass::Dispatch(const MemoryBlock& message, bool ownMessage) {
    // Byte 1 is the universal non-realtime ID and byte 3 the general information sub-ID. The size
    // test comes first so that neither read runs past a very short message.
    if (message.size() >= 4 && message.byteAt(3) == 0x06 && message.byteAt(1) == 0x7E) {
        // The version text is read from bytes 10 to 13, so fourteen bytes are the least DeviceInq
        // can work with.
        if (message.size() < 14) {
            logDrop("identity reply too short, dropped", message);
            return;
        }
        DeviceInq(message);
        return;
    }
    const QByteArray header = Model_Module::SYSEX_HEADER();
    if (message.size() < header.size() + 1 || message.toByteArray().left(header.size()) != header) {
        logDrop("not this instrument's header, dropped", message);
        return;
    }

    // Four filler bytes replace the first five wire bytes, so every reply index below is the wire
    // index less one: the area, wire byte 5, is reply byte 4. A 12-byte message becomes an 11-byte
    // reply whose last byte, at 10, is the status, which is why 12 is the least size accepted
    // further down.
    MemoryBlock reply(4);
    reply.append(message.mid(5, message.size() - 5));
    const int area = reply.byteAt(4);
    // The object engine gets the whole realigned reply and reads its own layout. Without an engine
    // the message is dropped silently.
    if (area == codeOf(Area::ObjectProtocol) || area == codeOf(Area::ObjectProtocolAlt)) {
        if (auto engine = ObjectModule::I_O_I)
            engine->Receive(reply);
        return;
    }
    // Address and status: wire bytes 5..11.
    if (message.size() < 12) {
        logDrop("reply too short for its address and status, dropped", message);
        return;
    }
    const int bank = reply.byteAt(5);
    const int program = reply.byteAt(6);
    const int slot = reply.byteAt(7);
    const int part = reply.byteAt(8);
    const int index = reply.byteAt(9);
    const int status = reply.byteAt(10);
    // Bank and program are 7-bit bytes that form one object number: bank 2 and program 5 give 2 *
    // 128 + 5 = 261.
    const int64_t number = bank * 128 + program;
    const QByteArray text = reply.toByteArray();
    const int64_t replySize = reply.size();

    if (status != codeOf(ReplyStatus::Data)) {
        NQ1ERRORMESS(text);
        return;
    }
    // A reply of 12 bytes holds a single byte after the status at index 10, which does not count
    // as data. Returning here also leaves ACK_OPCODE as it was.
    if (replySize <= 12)
        return; // no payload
    // Data has arrived, so a pending acknowledgement action below 2000 is cancelled; otherwise a
    // later status 0 would still run it through ACK_ACTION. Codes from 2000 upwards survive data
    // replies and go on waiting.
    if (Opcode_Module::ACK_OPCODE < 2000)
        Opcode_Module::ACK_OPCODE = 0;

    // FON decides who takes a stored object: while it is set the reply belongs to a transfer and
    // ReceiveROM may ask for the next object, otherwise ReceiveROMCur treats it as browsing. The
    // ownMessage flag plays no part for stored objects.
    if (slot == kStoredSlot) {
        if (FON)
            ReceiveROM(text, number, area, part, index, status);
        else
            ReceiveROMCur(text, number, area, part, index, status);
        return;
    }
    const QByteArray payload = text.mid(11);
    switch (static_cast<Area>(area)) {
    case Area::Program:
        ReceiveBUFR_Program(reply, slot, area, part, index, status);
        break;
    case Area::Master:
        ReceiveBUFR_Master(reply, part);
        break;
    case Area::Algorithm:
        if (replySize == 40)
            Receive_Edit_Alg(slot, index, payload);
        else
            SendAgain(number, area, part, index, status, replySize, 40);
        break;
    case Area::Multi:
        // While the multi pop-up receives, its handler stores the parts without asking for more.
        // Messages marked as own go to the ordinary handler even then.
        if (!ownMessage && NewMLTModule::RecMLT_ON)
            ReceiveFUN_Multi(reply, slot, area, part, index, status);
        else
            ReceiveBUFR_Setup(reply, slot, area, part, index, status);
        break;
    case Area::EffectPreset:
        if (!ownMessage)
            ReceiveROM_FXBox(text, number, area, part, index, status);
        break;
    case Area::EffectChain:
        if (part == codeOf(ChainPart::Chain)) {
            Receive_Edit_FX_Chain(payload, index);
            // The control map is asked for apart from the box walk, and its reply comes back
            // through the ControlMap branch below. It does not move the walk forward.
            if (!ownMessage && Declaration_Module::FXMODWin_Win == 1)
                DumpReq_Module::ASK_FX_VP(0, Declaration_Module::CUR_CHANNEL, ObjectModule::Cur_Chain);
            // The chain data has to be stored before this call, since askEditChainBox reads the
            // number of boxes from the edit chain to know where to stop.
            if (!ownMessage && RecType == codeOf(ReceiveCode::EditChain))
                askEditChainBox(0);
        } else if (IsChainBoxPart(part)) {
            // The part byte names the box: FirstBox is box 0, FirstBox + 2 is box 2. During an
            // EditChain receive the reply for box 2 therefore asks for box 3, or ends the receive
            // when there is none.
            Receive_Edit_FX_ChainBox(payload, part - codeOf(ChainPart::FirstBox));
            if (!ownMessage && RecType == codeOf(ReceiveCode::EditChain))
                askEditChainBox(part - codeOf(ChainPart::FirstBox) + 1);
        } else if (part == codeOf(ChainPart::ControlMap) && !ownMessage) {
            Receive_Edit_FX_VP(payload, index);
        }
        break;
    default:
        break;
    }
}

namespace {

// Effect catalogue replies go to the hub: the catalogue tool takes them while
// it is open, and its wait takes the one it asked for.
void announceCatalogue(const QByteArray& text) {
    if (text.size() < 11)
        return;
    // The number is built from bank and program as in Dispatch, followed by the part and index
    // bytes. The full text goes along, so a listener can read the status byte at 10 and the
    // payload for itself.
    emit InstrumentReplies::instance().catalogueReplied(
        {Bytes::at(text, 5) * 128 + Bytes::at(text, 6), Bytes::at(text, 8), Bytes::at(text, 9), text});
}

} // namespace

// Called for refusals that do not belong to a running spool. A refused effect preset is announced
// just like a delivered one, so a wait for that catalogue reply hears of the refusal as well;
// other areas are ignored.
void FIFOClass::EXCEPTION_CHECK(const QByteArray& text) {
    if (text.size() >= 5 && Bytes::at(text, 4) == codeOf(Area::EffectPreset))
        announceCatalogue(text);
}

// ---- identity ----

namespace {

// The version is four characters from byte 10. When the last one is zero the text has three
// characters, and a 0 is put in before the third to bring it back to four: the characters 1, 2, 3
// and a zero byte become 1203.
QString versionText(const MemoryBlock& message) {
    QByteArray v = message.mid(10, 4).toByteArray();
    if (message.byteAt(13) == 0)
        v = v.left(2) + "0" + v.mid(2, 1);
    return QString::fromLatin1(v);
}

// A model is known by the low bytes of both family and member. Families occur in several rows, so
// a match on the family alone does not settle the model.
struct ModelRow {
    int family; // family low byte
    int member; // member low byte
    const char* name;
};

constexpr ModelRow kModels[] = {
    {0x41, 1, "Tarvo"}, {0x41, 3, "NQ2 SE"}, {0x42, 1, "Tarvo SE"}, {0x44, 3, "TK3"},
    {0x46, 1, "NQ2"},   {0x46, 2, "W5160"},  {0x46, 3, "NQ2 SE"},
};

// These models share one family and are told apart by the high byte of the member code. A refused
// row makes DeviceInq_nq1 show a message and quit the program.
struct OlderModelRow {
    int member; // member high byte
    const char* name;
    bool refused;
};

constexpr OlderModelRow kOlderModels[] = {
    {0x01, "Tarvo", false}, {0x13, "Cobar", false}, {0x0F, "NQ1X", false}, {0x0A, "NQ1T", true},
    {0x0B, "TK1", true},    {0x10, "TK2", true},    {0x40, "NQ1", true},   {0x50, "N-Arc", false},
};

QString statusFor(const char* model, const MemoryBlock& message) {
    return QString(" Vantrell ") + model + " OS Software version: " + versionText(message);
}

// Both identity paths end here. Showing the text and answering the handshake belong together:
// without the answer the start-up would still count the identity request as open.
void setOnLine(const QString& text) {
    Connection::instance().Answered(text);
    StartUpHandshake::Answer(StartUpState::IdentityRequested);
}

} // namespace

// Family and member codes arrive low byte first, so byte 6 is the family's low byte and byte 7 its
// high byte. The high byte is tested first because 0x40 marks the older family, which has its own
// table and does not go on to the master requests made below.
void FIFOClass::DeviceInq(const MemoryBlock& message) {
    const int familyHigh = message.byteAt(7);
    const int family = message.byteAt(6);
    const int member = message.byteAt(8);
    if (familyHigh == 0x40) {
        DeviceInq_nq1(message);
        return;
    }
    QString text;
    bool listedFamily = false;
    for (const ModelRow& row : kModels) {
        if (row.family != family)
            continue;
        // Kept apart from the text because the family alone decides whether the program goes on
        // line; the member only picks the name shown.
        listedFamily = true;
        if (row.member == member)
            text = statusFor(row.name, message);
    }
    if (listedFamily) {
        // With the offline flag set the on-line state stays as it is, though the status text and
        // the handshake answer still follow.
        if (!Global_Module::offline)
            MIDI_Module::Set_OnOffLine(true);
    } else {
        text = "Connected - Device Unknown";
    }
    setOnLine(text);
    // Only an identity reply that the start-up is waiting for moves it on. One that arrives later
    // just renews the status text and does not fetch the master blocks again.
    if (MIDI_Module::ON_START_Sequence == codeOf(StartUpState::IdentityRequested)) {
        // The state changes before the request goes out, because startUpStep compares it when the
        // master MIDI block arrives; with the old state still in place the sequence would stop
        // there.
        MIDI_Module::ON_START_Sequence = codeOf(StartUpState::MasterMidiRequested);
        DumpReq_Module::ASK_MASTER_MIDI();
        StartUpHandshake::Ask(StartUpState::MasterMidiRequested);
    }
}

// The preset text stays when no row has the member's high byte. Each code occurs once in the
// table, so at most one row replaces the text or refuses the model.
void FIFOClass::DeviceInq_nq1(const MemoryBlock& message) {
    const int memberHigh = message.byteAt(9);
    QString text = "Vantrell NQ1 Family - Device Unknown";
    for (const OlderModelRow& row : kOlderModels) {
        if (row.member != memberHigh)
            continue;
        text = statusFor(row.name, message);
        if (row.refused) {
            const QString refusal = QString("This vesion will not work correctly with the ") + row.name + ".";
            Platform::RefuseAndQuit(Platform::NoWindow, refusal);
        }
    }
    setOnLine(text);
}

// ---- status replies ----

void FIFOClass::NQ1ERRORMESS(const QByteArray& text) {
    // The status is byte 10, so anything below eleven bytes cannot be read as a status reply and
    // is ignored without an announcement.
    if (text.size() < 11)
        return;
    const int area = Bytes::at(text, 4);
    const int64_t number = Bytes::at(text, 5) * 128 + Bytes::at(text, 6);
    const int slot = Bytes::at(text, 7);
    const int part = Bytes::at(text, 8);
    const int index = Bytes::at(text, 9);
    const int status = Bytes::at(text, 10);

    // Waits take their acknowledgement or refusal from the announcement
    // (the effect box commands' among them).
    emit InstrumentReplies::instance().statusReplied({area, number, slot, part, index, status});
    // A refusal goes to the running spool, which has to know that its message failed, or else to
    // the effect catalogue check. It never reaches the acknowledgement action or the spool's Send
    // below, so neither takes a refusal for success.
    if (status != 0) {
        if (Write_Module::SendSpoolON) {
            if (auto spool = Write_Module::SendSpool)
                spool->NQ1ERRORMESS(text);
        } else {
            EXCEPTION_CHECK(text);
        }
        return;
    }
    // A pending action has the first claim on an acknowledgement. It returns here, so a spool
    // running at the same time does not send on the strength of a reply meant for that action.
    if (Opcode_Module::ACK_OPCODE > 0) {
        Opcode_Module::ACK_ACTION(number, area, slot, part, index, 0);
        return;
    }
    // With no action pending, every acknowledgement leads to one Send, so the spool is paced by
    // the instrument's replies.
    if (Write_Module::SendSpoolON) {
        if (auto spool = Write_Module::SendSpool)
            spool->Send();
    }
    if (area == codeOf(Area::ChannelQuery)) {
        // The channel query answers with the instrument's channel in the status byte.
        if (status != Declaration_Module::CUR_CHANNEL)
            ReplyHooks::Call(ReplyHooks::Select_ProgramChannel, status);
    }
}

// ---- request bookkeeping ----

void FIFOClass::SetProgressValue(int64_t value) {
    // The link may be empty, since StartRec accepts a transfer without a progress object; the same
    // test therefore guards each use of Controls in this class.
    if (auto* controls = Controls.get())
        controls->SetValue(static_cast<int>(value));
}

void FIFOClass::SetStatus(const QString& text) {
    if (auto* controls = Controls.get())
        controls->SetStatusText(text);
}

// Tells the progress object that the transfer has ended, provided StartRec has armed it through
// TIMR_ON. RecType and FON are left alone here; callers that need them reset do so themselves or
// go through CloseMe.
void FIFOClass::FireClose() {
    if (TIMR_ON)
        if (auto* controls = Controls.get())
            controls->FireClose();
}

// Opens a transfer: the state is set first and one request is sent, and after that the replies
// drive the rest. The meaning of first and second depends on the code: together an object number
// for stored multis and chains, separately a channel with its layer or zone, or just a channel or
// box in second.
void FIFOClass::StartRec(int64_t code, int64_t first, int64_t second, TransferProgress* controls) {
    RecType = code;
    Controls = ProgressLink(controls);
    TIMR_ON = true;
    FON = true;
    // The two values are the 7-bit halves of an object number, so first 1 and second 3 give 131.
    // It is computed for all codes but used only where a single stored object is asked for by
    // number.
    const int number = static_cast<int>(first * 128 + second);
    const int channel = Declaration_Module::CUR_CHANNEL;
    const int chain = ObjectModule::Cur_Chain;
    using namespace ReplyHooks;
    switch (code) {
    case codeOf(ReceiveCode::EditProgram):
        // The replies are compared with ChanX, not with the current channel, so the user may
        // change channels while the program is coming in.
        ChanX = second;
        // Cleared so that a control map reply left from an earlier request cannot start the layer
        // walk; the info reply of this receive sets it again.
        FetchMapAsked = false;
        DumpReq_Module::ASK_PROGRAM_COMM(0, ChanX);
        break;
    case codeOf(ReceiveCode::StoredMultis):
        if (controls)
            controls->SetMaximum(8192);
        DumpReq_Module::ASK_SETUP_BASE(1);
        break;
    case codeOf(ReceiveCode::StoredMulti):
        DumpReq_Module::ASK_SETUP_BASE(number);
        break;
    case codeOf(ReceiveCode::EditMulti):
        DumpReq_Module::ASK_SETUP_BASE(0);
        break;
    case codeOf(ReceiveCode::StoredChain):
        DumpReq_Module::ASK_FX_CHAIN(number, 0, 0);
        break;
    case codeOf(ReceiveCode::EditChain):
        DumpReq_Module::ASK_FX_CHAIN(0, channel, chain);
        break;
    case codeOf(ReceiveCode::EditChainBox):
        DumpReq_Module::ASK_FX_CHAINBOX(0, channel, second, chain);
        break;
    case codeOf(ReceiveCode::StoredAlgorithm):
        DumpReq_Module::ASK_ALG(1, 0, 0);
        break;
    case codeOf(ReceiveCode::StoredAlgorithms):
    case codeOf(ReceiveCode::StoredChains):
        // The maximum goes with the object numbers that the reply handlers report as progress. The
        // walk starts at number 1, and each object received asks for the next.
        if (controls)
            controls->SetMaximum(8192);
        if (code == codeOf(ReceiveCode::StoredAlgorithms))
            DumpReq_Module::ASK_ALG(1, 0, 0);
        else
            DumpReq_Module::ASK_FX_CHAIN(1, 0, 0);
        break;
    case codeOf(ReceiveCode::EditLayer):
        ChanX = first;
        LrNo = second;
        // Layers count from 0 in requests and from 1 on the screen, so LrNo 0 is shown as Layer 1.
        // Zones are handled alike below.
        SetStatus("Requesting Layer " + QString::number(LrNo + 1) + "...");
        DumpReq_Module::ASK_PROGRAM_LAYER(0, ChanX, LrNo);
        break;
    case codeOf(ReceiveCode::EditZone):
        ChanX = first;
        ZoneNo = second;
        SetStatus("Requesting Zone " + QString::number(ZoneNo + 1) + "...");
        DumpReq_Module::ASK_SETUP_ZONE(0, ZoneNo);
        break;
    default:
        break;
    }
}

// A single request outside StartRec: Controls, TIMR_ON and ChanX keep their values, so a progress
// object linked earlier still gets the reports. A code other than the two below sets the state but
// sends nothing.
void FIFOClass::RequestOne(int64_t code, int64_t number) {
    RecType = code;
    FON = true;
    if (code == codeOf(ReceiveCode::StoredMultis))
        DumpReq_Module::ASK_SETUP_BASE(number);
    else if (code == codeOf(ReceiveCode::StoredAlgorithm))
        DumpReq_Module::ASK_ALG(number, 0, 0);
}

// Ends a single layer or zone receive. RecType goes back to None so that the next layer or zone
// reply is stored as an ordinary edit-buffer reply and does not close anything again. The
// arguments are not used.
void FIFOClass::CloseMe(int64_t, int64_t, int64_t) {
    FireClose();
    RecType = codeOf(ReceiveCode::None);
    FON = true;
}

// Reports a reply of the wrong size; nothing is requested here. The flag flips with every call, so
// after a message has been shown the next mismatch passes without one, and the one after that is
// shown again.
void FIFOClass::SendAgain(int64_t, int, int, int, int, int64_t received, int64_t expected) {
    if (!SendAgain_OK)
        Platform::TellUser(Platform::NoWindow, "Expected size : " + QString::number(expected) +
                           " Received: " + QString::number(received));
    SendAgain_OK = !SendAgain_OK;
}

// ---- program edit-buffer replies ----

namespace {

// The sizes are those of the whole realigned reply, not of the payload, which is 11 bytes shorter:
// a common part of 184 bytes carries 173. The summary record is measured differently, in unpacked
// bytes for each layer.
constexpr int kCommonReplySize = 184;
constexpr int kLayerReplySize = 376;
constexpr int kOrganReplySize = 118;
constexpr int kSummaryRecord = 52;

// The edit program of a reply's channel; none (with a log line) for a slot
// that is not a MIDI channel or before the edit programs exist.
std::shared_ptr<NQ1ProgClass> editProgram(int channel) {
    if (channel < 0 || channel > 15) {
        Platform::LogError("program reply", ("dropped: slot " + std::to_string(channel)).c_str());
        return nullptr;
    }
    auto program = Program_Banks_Module::NQ1EDIT[static_cast<size_t>(channel)];
    if (!program)
        Platform::LogError("program reply", "dropped: no edit program yet");
    return program;
}

// An index out of range throws here, so callers must have had the channel accepted by editProgram
// first. The same order holds for keptForAnswer, which is tested after the program in the
// handlers.
int64_t heldProgram(int channel) {
    return Declaration_Module::CUR_Prg.at(static_cast<size_t>(channel));
}

// Edits kept while the instrument was away wait for the user's answer: what
// the instrument's edit buffer holds meanwhile does not replace them.
bool keptForAnswer(int channel) {
    if (!InstrumentPresence::EditedWhileAway.test(static_cast<size_t>(channel)))
        return false;
    Platform::LogError("program reply",
                       "not taken: the edits kept while the instrument was away wait for the answer");
    return true;
}

} // namespace

// A whole-program receive runs common part, info, control map, then the layers one by one, each
// reply asking for the next part. The same replies also come singly, from a window or another
// request, and then only the part is stored and shown. The fetching test separates the two, and
// every step of the chain depends on it.
void FIFOClass::ReceiveBUFR_Program(const MemoryBlock& reply, int slot, int area, int part, int index,
                                    int status) {
    const int channel = slot;
    const int layer = index;
    const QByteArray payload = reply.toByteArray().mid(11);
    const int64_t replySize = reply.size();
    const int current = Declaration_Module::CUR_CHANNEL;
    const auto fetching = [this](int channel) {
        return RecType == codeOf(ReceiveCode::EditProgram) && channel == ChanX;
    };
    // Read from the edit program each time, because a summary reply may change the count during a
    // receive. Without a program it gives 0, which ends the layer walk.
    const auto layerCount = [channel] {
        auto program = editProgram(channel);
        return program ? static_cast<int>(program->ProgramLayerNo) : 0;
    };
    switch (static_cast<ProgramPart>(part)) {
    case ProgramPart::Common:
        if (replySize != kCommonReplySize) {
            SendAgain(0, area, part, index, status, replySize, kCommonReplySize);
            return;
        }
        // When the data is refused or edits are waiting for the user's answer, nothing more is
        // asked for: the parts that would follow belong to a program that was not taken.
        if (!Receive_Edit_Prog_Comm(channel, payload))
            return;
        // The layers in its count come from the same program; a whole-program
        // receive asks them itself.
        if (!fetching(channel))
            ChannelPrograms::CommonArrived(channel);
        // A whole-program receive goes on with the info, then the layers, of
        // the channel it fetches (not of the current channel).
        if (fetching(channel)) {
            if (auto* controls = Controls.get())
                controls->SetMaximum(layerCount());
        }
        // Info follows each accepted common part, whether or not a whole program is being fetched.
        // In a fetch its reply is what leads on to the control map.
        DumpReq_Module::ASK_PROGRAM_INFO(0, channel);
        ChannelPrograms::CommonTaken(channel);
        emit InstrumentReplies::instance().programCommonTaken(channel);
        if (Declaration_Module::PrgCOMM_Win && channel == current)
            DumpReq_Module::ASK_PROGRAM_EXTRA(0, channel);
        break;
    case ProgramPart::Layer:
        if (replySize != kLayerReplySize) {
            SendAgain(0, area, part, index, status, replySize, kLayerReplySize);
            return;
        }
        if (!Receive_Edit_Layer(channel, layer, payload))
            return;
        if (fetching(channel)) {
            // Layers count from 0. With 4 layers, replies 0, 1 and 2 report progress and ask for
            // the next one, and reply 3 ends the receive.
            if (layer < layerCount() - 1) {
                SetProgressValue(layer);
                DumpReq_Module::ASK_PROGRAM_LAYER(0, channel, layer + 1);
            } else {
                FireClose();
            }
        } else if (RecType == codeOf(ReceiveCode::EditLayer)) {
            CloseMe(0, channel, layer);
        }
        break;
    case ProgramPart::Organ:
        if (replySize != kOrganReplySize) {
            SendAgain(0, area, part, index, status, replySize, kOrganReplySize);
            return;
        }
        Receive_Edit_RQ8(channel, payload);
        break;
    case ProgramPart::Summary:
        // There is no fixed size to test here, as the summary grows with the number of layers; the
        // handler compares the count with the record bytes instead.
        Receive_Edit_LayerSumary(channel, payload);
        break;
    case ProgramPart::Info:
        Receive_Edit_Prog_INFO(channel, payload);
        // A whole-program receive takes the control map too: a program made
        // from the edit buffer would otherwise keep a stale or empty one.
        if (fetching(channel))
            FetchMapAsked = true;
        if (Declaration_Module::VinfoP_Win == 1 || fetching(channel))
            DumpReq_Module::ASK_PROGRAM_VPT(0, channel);
        break;
    case ProgramPart::ControlMap:
        Receive_Edit_Prog_VPT(channel, payload);
        // The flag lets just one control map start the layer walk. The map can also be asked for
        // by a window, and a second reply during the fetch would otherwise begin again at layer 0.
        if (fetching(channel) && FetchMapAsked) {
            FetchMapAsked = false;
            if (auto* controls = Controls.get())
                controls->SetMaximum(layerCount());
            // A program without layers (an organ program) is whole with its control map.
            if (layerCount() < 1)
                FireClose();
            else
                DumpReq_Module::ASK_PROGRAM_LAYER(0, channel, 0);
        }
        break;
    case ProgramPart::Arp:
        Receive_Edit_Prog_ARP(channel, payload);
        break;
    case ProgramPart::Extra:
        Receive_Edit_Prog_EXTRA(channel, payload);
        break;
    case ProgramPart::FM:
        Receive_Edit_Prog_FM(channel, layer, payload);
        break;
    case ProgramPart::CCS:
        Receive_Edit_Prog_CCS(channel, payload);
        break;
    case ProgramPart::Pads:
        Receive_Edit_Prog_Pad(channel, payload);
        break;
    default:
        break;
    }
}

// Stores the common part, notes which program it came from, and only then displays it, so that the
// views find both up to date. False means that nothing was taken, and the caller then asks for no
// further parts.
bool FIFOClass::Receive_Edit_Prog_Comm(int channel, const QByteArray& payload) {
    auto program = editProgram(channel);
    if (!program || keptForAnswer(channel) || !program->Unpack_Common(payload))
        return false;
    // The edit buffer holds the program the channel holds.
    program->CommonTakenFrom(heldProgram(channel));
    {
        // The guard has its own block so that it covers the display alone and is gone before the
        // organ part is requested.
        const ChannelPrograms::TakingCommon taking(channel);
        program->Display_Common(channel);
    }
    // Outside a whole-program receive this begins a short chain on the current channel: the organ
    // reply asks for layer 0, and the layer reply asks for the control map.
    if (program->RQ8on)
        ModelOutbound::current().askPart(ModelOutbound::Part::ProgramRQ8, 0, channel);
    return true;
}

bool FIFOClass::Receive_Edit_Layer(int channel, int layer, const QByteArray& payload) {
    auto program = editProgram(channel);
    if (!program)
        return false;
    // The layer number is a byte from the wire and may be larger than the number of slots, so it
    // is checked before it is used as an index.
    if (layer < 0 || layer >= NQ1ProgClass::kLayerSlots) {
        Platform::LogError("program reply", ("dropped: layer " + std::to_string(layer)).c_str());
        return false;
    }
    if (keptForAnswer(channel) || !program->Unpack_Layer(layer, payload))
        return false;
    program->LayerTakenFrom(layer, heldProgram(channel));
    program->Display_Layer(channel, layer);
    // The organ window shows the organ's control map on its layer page; a
    // whole-program receive asks it in its own order.
    const bool fetched = RecType == codeOf(ReceiveCode::EditProgram) && channel == ChanX;
    if (program->RQ8on && channel == Declaration_Module::CUR_CHANNEL && !fetched)
        ModelOutbound::current().askPart(ModelOutbound::Part::ProgramVPT, 0, channel);
    return true;
}

// Returns false with nothing stored when there is no edit program, when kept edits wait for an
// answer, or when the data is refused.
bool FIFOClass::Receive_Edit_RQ8(int channel, const QByteArray& payload) {
    auto program = editProgram(channel);
    if (!program || keptForAnswer(channel) || !program->Unpack_RQ8(payload))
        return false;
    program->OrganTakenFrom(heldProgram(channel));
    program->Display_RQ8(channel);
    // A whole-program receive asks the layers itself, after the control map.
    const bool fetched = RecType == codeOf(ReceiveCode::EditProgram) && channel == ChanX;
    if (channel == Declaration_Module::CUR_CHANNEL && !fetched)
        ModelOutbound::current().askPart(ModelOutbound::Part::ProgramLayer, 0, channel, 0);
    return true;
}

// A layer count above the program's 32 layers, or records the reply does not
// hold, refuse the whole summary: the count must never point past the layers.
void FIFOClass::Receive_Edit_LayerSumary(int channel, const QByteArray& payload) {
    auto program = editProgram(channel);
    if (!program || payload.isEmpty() || keptForAnswer(channel))
        return;
    const int n = Bytes::at(payload, 0);
    const MemoryBlock records = MIDI_codec_Module::Data_Unpack(MemoryBlock::fromByteArray(payload.mid(1)));
    // Both limits are tested before anything is stored. Three layers need 3 * 52 = 156 unpacked
    // bytes; with 155 the whole summary is refused and the old count stays.
    if (n > NQ1ProgClass::kMaxLayers || records.size() < int64_t{kSummaryRecord} * n) {
        Platform::LogError("layer summary", ("refused: " + std::to_string(n) + " layers in " +
                                             std::to_string(records.size()) + " record bytes")
                                                .c_str());
        return;
    }
    // The count is taken even when no window shows the summary, because the layer walk reads it.
    // The rows below are only for display on the current channel.
    program->ProgramLayerNo = n;
    if (!Declaration_Module::PrgCOMM_Win || channel != Declaration_Module::CUR_CHANNEL)
        return;
    for (int k = 0; k < n; ++k) {
        // Start of layer k's record: the third layer, k = 2, begins at byte 104. The offsets given
        // to u count from there.
        const int64_t r = int64_t{kSummaryRecord} * k;
        const auto u = [&records, r](int offset) { return records.byteAt(r + offset); };
        ModelNotifications::LayerSummary summary;
        summary.name = records.mid(r + 2, 20).toByteArray();
        // Keymap numbers are stored high byte first: 1 and 44 give 300.
        summary.keymap1 = u(44) * 256 + u(45);
        // Bit 5 of byte 43 tells whether the second keymap is in use. A value of 32 or 96 has it
        // set, 64 does not, and then 0 is reported whatever bytes 46 and 47 hold.
        summary.keymap2 = (u(43) / 32) % 2 == 1 ? u(46) * 256 + u(47) : 0;
        const int gain = u(40);
        // The gain is a signed byte: 250 stands for -6, while 0 to 127 stay as they are.
        summary.gain = gain < 128 ? gain : gain - 256;
        summary.fxMode = u(48);
        summary.alt = u(42);
        summary.keyLow = u(23);
        summary.keyHigh = u(22);
        const int asrOffsets[6] = {28, 29, 31, 36, 37, 38};
        for (int i = 0; i < 6; ++i)
            summary.asr[i] = u(asrOffsets[i]);
        emit ModelNotifications::instance().layerSummaryArrived(channel, k, summary);
    }
}

void FIFOClass::Receive_Edit_Prog_INFO(int channel, const QByteArray& payload) {
    if (auto program = editProgram(channel)) {
        // Unpacking comes before the hook and the signal, since both lead to readers of the
        // program's new info data. The control map handler below keeps the same order.
        program->Unpack_Info(payload);
        ReplyHooks::Call(ReplyHooks::Decode_IP, channel, program->DAT_I);
        emit ModelNotifications::instance().programPartChanged(channel,
                                                               ModelNotifications::ProgramPart::Info);
    }
}

void FIFOClass::Receive_Edit_Prog_VPT(int channel, const QByteArray& payload) {
    if (auto program = editProgram(channel)) {
        program->Unpack_VPTB(payload);
        ReplyHooks::Call(ReplyHooks::Decode_VP, channel, program->DAT_VPS);
        program->Display_VPT(channel);
    }
}

void FIFOClass::Receive_Edit_Prog_ARP(int channel, const QByteArray& payload) {
    if (auto program = editProgram(channel))
        program->Unpack_Arp(payload);
}

void FIFOClass::Receive_Edit_Prog_EXTRA(int channel, const QByteArray& payload) {
    if (auto program = editProgram(channel))
        program->Unpack_Extra(payload);
}

void FIFOClass::Receive_Edit_Prog_FM(int channel, int layer, const QByteArray& payload) {
    if (auto program = editProgram(channel))
        program->Unpack_FM(channel, layer, payload);
}

// Also reached from multi replies, where the index byte is passed as the channel. An index above
// 15 is dropped by editProgram with a log line.
void FIFOClass::Receive_Edit_Prog_CCS(int channel, const QByteArray& payload) {
    if (auto program = editProgram(channel))
        program->Unpack_CCS(channel, payload);
}

void FIFOClass::Receive_Edit_Prog_Pad(int channel, const QByteArray& payload) {
    if (auto program = editProgram(channel))
        program->Unpack_Pads(payload);
}

// A stored program's common part in browse mode: the shown bytes come from the
// object store, not from the payload.
void FIFOClass::Receive_ROM_Prog_Comm_Cur(int64_t number, const QByteArray&) {
    auto& hub = ModelNotifications::instance();
    // The store's change is announced for any program, while the panel and the channel caption
    // follow only if the current channel holds this very number. The early return below therefore
    // must not move above this signal.
    emit hub.storedObjectChanged(ObjProgramClass::kObjectType, static_cast<int>(number));
    const int channel = Declaration_Module::CUR_CHANNEL;
    if (Declaration_Module::CUR_Prg.at(static_cast<size_t>(channel)) != number)
        return;
    auto store = Declaration_Module::NQ1OBJ;
    // Covers both a store that does not exist yet and a number without an entry; either way the
    // name for the caption is missing and the panel stays as it is.
    const ObjProgramClass* program = store ? NQ1Class::At(store->Program, number) : nullptr;
    if (program == nullptr) {
        Platform::LogError("program reply", ("no stored program " + std::to_string(number)).c_str());
        return;
    }
    emit hub.programPanelChanged(number, ModelNotifications::PanelChange::CommonReceived);
    if (Declaration_Module::ProgProp_Win > 0)
        emit hub.programPropertiesChanged(static_cast<int>(number));
    emit hub.channelCaptionChanged(channel, {number, program->Name(), program->RQ8on()},
                                   ModelNotifications::CaptionChange::ProgramSelected);
}

// ---- multi replies ----

namespace {

// Returns an empty pointer, with a log line, until the edit multi exists. Handlers must test it
// before unpacking.
std::shared_ptr<MultiClass> editMulti() {
    auto multi = Program_Banks_Module::NQ1SET;
    if (!multi)
        Platform::LogError("receive", "no edit multi: multi reply dropped");
    return multi;
}

MemoryBlock payloadOf(const QByteArray& payload) {
    return MemoryBlock::fromByteArray(payload);
}

QByteArray replyPayload(const MemoryBlock& reply) {
    return reply.toByteArray().mid(11);
}

} // namespace

// Two sizes are accepted for each kind of part: 63 or 84 for the base, 377 or 463 for the effects.
// On a mismatch the message names just one of the two as expected, and the caller must store
// nothing.
bool FIFOClass::multiPartSizeOk(const MemoryBlock& reply, int area, int part, int index, int status) {
    const int64_t size = reply.size();
    const bool ok =
        part == codeOf(MultiPart::Base) ? (size == 63 || size == 84) : (size == 463 || size == 377);
    if (!ok)
        SendAgain(0, area, part, index, status, size, part == codeOf(MultiPart::Base) ? 63 : 377);
    return ok;
}

// An EditMulti receive runs base, effects, then the zones from 0, each accepted reply asking for
// the next part. With another RecType the same parts are stored and displayed without a further
// request, apart from EditZone, which closes after its zone.
void FIFOClass::ReceiveBUFR_Setup(const MemoryBlock& reply, int, int area, int part, int index, int status) {
    const QByteArray payload = replyPayload(reply);
    using namespace ReplyHooks;
    switch (static_cast<MultiPart>(part)) {
    case MultiPart::Base: {
        if (!multiPartSizeOk(reply, area, part, index, status) || !Receive_Edit_Setup_Base(payload))
            return;
        if (RecType != codeOf(ReceiveCode::EditMulti))
            return;
        // No test for an empty pointer is made here: the base was just unpacked into this multi,
        // which proves that it exists.
        auto multi = editMulti();
        // Two steps are added for base and effects. With 8 zones the maximum is 10; the base sets
        // 1, the effects 2, and the last zone, index 7, sets 9.
        if (auto* controls = Controls.get())
            controls->SetMaximum(multi->read_ZONE_COUNT() + 2);
        SetProgressValue(1);
        DumpReq_Module::ASK_SETUP_FX(0);
        break;
    }
    case MultiPart::Effects:
        if (!multiPartSizeOk(reply, area, part, index, status) || !Receive_Edit_Setup_FX(payload))
            return;
        if (RecType == codeOf(ReceiveCode::EditMulti)) {
            SetProgressValue(2);
            DumpReq_Module::ASK_SETUP_ZONE(0, 0);
        }
        break;
    case MultiPart::Zone: {
        const bool stored = Receive_Edit_Setup_Zone(index, payload);
        if (RecType == codeOf(ReceiveCode::EditMulti)) {
            if (!stored) {
                // The chain stops here: a multi with a zone missing is not a finished receive.
                if (auto* controls = Controls.get())
                    controls->ReportFailure("Zone " + QString::number(index + 1) + " refused");
                return;
            }
            SetProgressValue(index + 2);
            auto multi = editMulti();
            // The count comes from the received base data, so it is capped at the number of zones
            // the walk allows. With a count of 3, zones 0 and 1 ask for the next one and zone 2
            // ends the receive.
            const int count = std::min(multi->read_ZONE_COUNT(), MultiZoneWalk::kMaxZones);
            if (index + 1 < count) {
                DumpReq_Module::ASK_SETUP_ZONE(0, index + 1);
            } else {
                // The signal goes out before FireClose, so the multi's views hear of the finished
                // zones before the transfer is reported as closed.
                if (Declaration_Module::Setup_Win)
                    emit ModelNotifications::instance().multiNoDump(true);
                FireClose();
            }
        } else if (RecType == codeOf(ReceiveCode::EditZone)) {
            CloseMe(0, 0, 0);
        }
        break;
    }
    case MultiPart::Summary:
        Receive_Edit_SetupSumary(payload);
        break;
    case MultiPart::CCS:
        Receive_Edit_Prog_CCS(index, payload);
        break;
    case MultiPart::ZoneAdditional:
        Receive_Edit_Setup_Additional(index, payload);
        break;
    default:
        break;
    }
}

// Stores the base, effects and zones like ReceiveBUFR_Setup but never asks for the next part
// itself. The base and the zones are announced through signals, which let the pop-up's receive go
// on.
void FIFOClass::ReceiveFUN_Multi(const MemoryBlock& reply, int, int area, int part, int index, int status) {
    if (!NewMLTModule::RecMLT_ON)
        return;
    const QByteArray payload = replyPayload(reply);
    switch (static_cast<MultiPart>(part)) {
    case MultiPart::Base:
        if (multiPartSizeOk(reply, area, part, index, status) && Receive_Edit_Setup_Base(payload))
            ReceiveFUN_Multi_Base();
        break;
    case MultiPart::Effects:
        if (multiPartSizeOk(reply, area, part, index, status))
            Receive_Edit_Setup_FX(payload);
        break;
    case MultiPart::Zone:
        // The zone copy takes the zone from its announcement.
        Receive_Edit_Setup_Zone(index, payload);
        break;
    default:
        break; // the summary, the CC sequencer and the additional data wait until the pop-up is down
    }
}

void FIFOClass::ReceiveFUN_Multi_Base() {
    emit ModelNotifications::instance().transferStatus(
        ModelNotifications::StatusLine::MultiReceive,
        {ModelNotifications::TransferStep::Kind::MultiBaseReceived, 0, 0});
}

// False means that there was no edit multi or that it refused the data; the receive chain stops on
// it, and neither the display nor the signal happens.
bool FIFOClass::Receive_Edit_Setup_Base(const QByteArray& payload) {
    auto multi = editMulti();
    if (!multi || !multi->Unpack_Base(payloadOf(payload)))
        return false;
    multi->Display_Base();
    emit ModelNotifications::instance().multiBaseReceived();
    return true;
}

bool FIFOClass::Receive_Edit_Setup_FX(const QByteArray& payload) {
    auto multi = editMulti();
    if (!multi || !multi->Unpack_FX(payloadOf(payload)))
        return false;
    multi->Display_FX();
    return true;
}

bool FIFOClass::Receive_Edit_Setup_Zone(int zone, const QByteArray& payload) {
    auto multi = editMulti();
    // Whether the zone number and its data are acceptable is left to Unpack_Zone. A refusal comes
    // back as false, which an EditMulti receive reports as a failure.
    if (!multi || !multi->Unpack_Zone(zone, payloadOf(payload)))
        return false;
    multi->Display_Zone(zone);
    if (Declaration_Module::Setup_Win)
        emit ModelNotifications::instance().transferStatus(
            ModelNotifications::StatusLine::Multi,
            {ModelNotifications::TransferStep::Kind::ZoneReceived, zone, payload.size()});
    return true;
}

void FIFOClass::Receive_Edit_Setup_Additional(int zone, const QByteArray& payload) {
    if (auto multi = editMulti())
        multi->Additional_Zone_Data(zone, payloadOf(payload));
}

namespace {

// The zone records of a summary payload: count byte, then 5 packed bytes a
// zone. At most 16 zones; records the payload does not hold are not shown.
ModelNotifications::ZoneSummary summaryRecords(const QByteArray& payload) {
    ModelNotifications::ZoneSummary rows;
    if (payload.isEmpty())
        return rows;
    const int count = Bytes::at(payload, 0);
    // This is the index of the last record, not a count: 0 and 1 both give index 0, and a count of
    // 40 is held at the last allowed zone.
    const int last = std::min(count == 0 ? 0 : count - 1, MultiZoneWalk::kMaxZones - 1);
    const MemoryBlock records = MIDI_codec_Module::Data_Unpack(MemoryBlock::fromByteArray(payload.mid(1)));
    for (int k = 0; k <= last; ++k) {
        // Record k takes bytes 5k to 5k + 4, so k = 2 needs 15 unpacked bytes. The rows read
        // before a shortfall are kept and returned.
        if (5 * k + 5 > records.size()) {
            Platform::LogError("receive", "multi summary shorter than its zone count: the rest not shown");
            break;
        }
        std::array<int64_t, 5> row{};
        for (int b = 0; b < 5; ++b)
            row[size_t(b)] = records.byteAt(5 * k + b);
        rows.push_back(row);
    }
    return rows;
}

} // namespace

void FIFOClass::Receive_Edit_SetupSumary(const QByteArray& payload) {
    const auto rows = summaryRecords(payload);
    // The channel a new zone gets: the first one no zone plays on (1-based), 0 when all are used.
    std::array<bool, 17> used{};
    for (const auto& row : rows) {
        // The record holds the channel from 1 upwards, so 0 becomes -1 and is skipped. The array
        // has 17 places and accepts an index of 16, but the search below looks at the first 16
        // only.
        const int64_t channel = row[4] - 1;
        if (channel >= 0 && channel <= 16)
            used[size_t(channel)] = true;
    }
    // Zero stays if all 16 channels are taken. With zones on channels 1, 2 and 4 the first free
    // place is index 2, so the result is 3.
    Declaration_Module::MSC_channel = 0;
    for (int c = 0; c < 16; ++c) {
        if (!used[size_t(c)]) {
            Declaration_Module::MSC_channel = c + 1;
            break;
        }
    }
    emit ModelNotifications::instance().multiSummaryChanged(rows);
}

// A stored multi's summary is shown with the same signal, but MSC_channel is left alone: it
// describes the multi in the edit buffer.
void FIFOClass::Receive_ROM_SetupSumary(int64_t, const QByteArray& payload) {
    emit ModelNotifications::instance().multiSummaryChanged(summaryRecords(payload));
}

// ---- master replies ----

namespace {
std::shared_ptr<MasterClass> master() {
    auto m = Declaration_Module::NQ1MASTER;
    // Unlike the edit program and edit multi lookups, a missing master object throws. Callers can
    // use the result without a test, but the object has to exist before the first master reply is
    // handled.
    if (!m)
        throw std::logic_error("no master object");
    return m;
}
} // namespace

namespace {
// One step of the start-up: only from its own state, after the block was stored.
void startUpStep(StartUpState from, StartUpState to, void (*ask)()) {
    // Master blocks also arrive outside the start-up, or out of turn; then the sequence and its
    // requests are left untouched.
    if (MIDI_Module::ON_START_Sequence != codeOf(from))
        return;
    // The new state is set before the request, so that the reply finds it in place. The handshake
    // is told last, once the request has been made.
    MIDI_Module::ON_START_Sequence = codeOf(to);
    ask();
    StartUpHandshake::Ask(to);
}
} // namespace

// Each block is stored before the start-up moves on, so a missing master object, which throws,
// also keeps the next request from being sent. The start-up order is MIDI, edit, volumes; the
// effects and messages blocks take no part in it.
void FIFOClass::ReceiveBUFR_Master(const MemoryBlock& reply, int part) {
    const QByteArray payload = replyPayload(reply);
    switch (static_cast<MasterPart>(part)) {
    case MasterPart::MIDI:
        Receive_Edit_Master_MIDI(payload);
        startUpStep(StartUpState::MasterMidiRequested, StartUpState::MasterEditRequested,
                    DumpReq_Module::ASK_MASTER_EDIT);
        break;
    case MasterPart::Effects:
        Receive_Edit_Master_FX(payload);
        break;
    case MasterPart::Edit:
        Receive_Edit_Master_EDIT(payload);
        startUpStep(StartUpState::MasterEditRequested, StartUpState::MasterVolumesRequested,
                    DumpReq_Module::ASK_MASTER_VOLP);
        break;
    case MasterPart::Volumes:
        Receive_Edit_Master_VOLP(payload);
        StartUpHandshake::Answer(StartUpState::MasterVolumesRequested); // the last block of the start-up
        break;
    case MasterPart::Messages:
        Receive_Edit_Master_MESS(payload);
        break;
    default:
        break;
    }
}

void FIFOClass::Receive_Edit_Master_MIDI(const QByteArray& payload) {
    master()->SetMM(payload);
    emit ModelNotifications::instance().masterBlockChanged(ModelNotifications::MasterBlock::Midi);
}

void FIFOClass::Receive_Edit_Master_FX(const QByteArray& payload) {
    master()->SetFX(payload);
}

void FIFOClass::Receive_Edit_Master_EDIT(const QByteArray& payload) {
    auto m = master();
    m->setEDIT(payload);
    // Must follow setEDIT, because the value is read back from the block just stored.
    Global_Module::Change_Advanced_type(static_cast<int>(m->read_Master(205)));
    emit ModelNotifications::instance().masterBlockChanged(ModelNotifications::MasterBlock::Edit);
}

void FIFOClass::Receive_Edit_Master_VOLP(const QByteArray& payload) {
    auto m = master();
    // UnpackVolp takes no argument and works on the object's own data, so the payload has to be
    // put there first.
    m->VolpData = payload;
    m->UnpackVolp();
}

void FIFOClass::Receive_Edit_Master_MESS(const QByteArray& payload) {
    master()->SetMESS(payload);
}

// ---- stored-object replies ----

namespace {

// Boxes of stored chain number; 0 (the walk stops) off the store.
int boxCount(int64_t number) {
    auto store = Declaration_Module::NQ1OBJ;
    ObjFXChainClass* chain = store ? NQ1Class::At(store->FXXChain, number) : nullptr;
    return chain != nullptr ? chain->FUN_Box_Count() : 0;
}

} // namespace

// Browsing replies: each leads to at most one further request. A program's common part leads to
// its info and that to its control map, both only while VinfoP_Win is 1; an effect chain leads to
// box 0 and then to its other boxes in turn.
void FIFOClass::ReceiveROMCur(const QByteArray& text, int64_t number, int area, int part, int, int) {
    const QByteArray payload = text.mid(11);
    using namespace ReplyHooks;
    if (area == codeOf(Area::Program)) {
        if (part == codeOf(ProgramPart::Common)) {
            Receive_ROM_Prog_Comm_Cur(number, payload);
            if (Declaration_Module::VinfoP_Win == 1)
                DumpReq_Module::ASK_PROGRAM_INFO(number, 0);
        } else if (part == codeOf(ProgramPart::Summary)) {
            Receive_ROM_LayerSumary(number, payload);
        } else if (part == codeOf(ProgramPart::Info) && Declaration_Module::VinfoP_Win == 1) {
            DumpReq_Module::ASK_PROGRAM_VPT(number, 0);
        }
    } else if (area == codeOf(Area::Multi)) {
        if (part == codeOf(MultiPart::Summary))
            Receive_ROM_SetupSumary(number, payload);
    } else if (area == codeOf(Area::EffectChain)) {
        ZoneNo = part - codeOf(ChainPart::FirstBox);
        if (part == codeOf(ChainPart::Chain)) {
            Receive_ROM_FX_Chain_Cur(number, payload);
            DumpReq_Module::ASK_FX_CHAINBOX(number, 0, 0, 0);
        } else if (IsChainBoxPart(part)) {
            const int box = static_cast<int>(ZoneNo);
            Receive_ROM_FX_ChainBox_Cur(number, box, payload);
            // The number of boxes comes from the stored chain, not from the reply. A chain that is
            // not in the store counts 0 boxes, so the walk ends after the box just received.
            if (box < boxCount(number) - 1)
                DumpReq_Module::ASK_FX_CHAINBOX(number, 0, box + 1, 0);
        }
    }
}

void FIFOClass::ReceiveROM(const QByteArray& text, int64_t number, int area, int part, int index,
                           int status) {
    if (area == codeOf(Area::Algorithm))
        ReceiveROM_Alg(text, number, area, part, index, status);
    else if (area == codeOf(Area::EffectPreset))
        ReceiveROM_FXBox(text, number, area, part, index, status);
    else if (area == codeOf(Area::EffectChain) && part == codeOf(ChainPart::Chain))
        ReceiveROM_FXChain(text, number, area, part, index, status);
    else if (area == codeOf(Area::EffectChain) && IsChainBoxPart(part))
        ReceiveROM_FXChainBox(text, number, area, part, index, status);
}

void FIFOClass::ReceiveROM_Alg(const QByteArray& text, int64_t number, int area, int part, int index,
                               int status) {
    if (text.size() != 40) {
        SendAgain(number, area, part, index, status, text.size(), 40);
        return;
    }
    const QByteArray payload = text.mid(11);
    // A bulk receive asks for the next number after each reply, even if this algorithm could not
    // be stored and its status text came back empty.
    if (RecType == codeOf(ReceiveCode::StoredAlgorithms)) {
        SetProgressValue(number);
        SetStatus("Received: " + Receive_ROM_Alg(number, payload, false));
        DumpReq_Module::ASK_ALG(number + 1, 0, 0);
    } else if (RecType == codeOf(ReceiveCode::StoredAlgorithm)) {
        Receive_ROM_Alg(number, payload, true);
        // The single receive is over, so stored-object replies that come later are treated as
        // browsing by ReceiveROMCur again.
        FON = false;
        FireClose();
    }
}

void FIFOClass::Receive_Edit_Alg(int channel, int layer, const QByteArray& packed) {
    // Slot and index bytes come from the wire: look nothing up out of range.
    if (channel < 0 || channel >= ModToVP_module::kChannels || layer < 0 ||
        layer >= NQ1ProgClass::kLayerSlots) {
        Platform::LogError("FIFOClass::Receive_Edit_Alg", "algorithm for no such channel or layer; dropped");
        return;
    }
    const auto program = Program_Banks_Module::NQ1EDIT[static_cast<size_t>(channel)];
    // The layer is looked up only when the program exists; one test below then covers a missing
    // program, a missing layer and a record of the wrong length.
    const auto layerX = program ? program->LAY_X[static_cast<size_t>(layer)] : nullptr;
    const MemoryBlock record = MIDI_codec_Module::Data_Unpack(MemoryBlock::fromByteArray(packed));
    if (!layerX || record.size() != 24) {
        Platform::LogError("FIFOClass::Receive_Edit_Alg", "no edit layer or not a 24-byte record; dropped");
        return;
    }
    // The program gets the packed bytes and the layer the unpacked record, so both forms have to
    // be updated together, and before the views are told.
    program->SetAlgData(layer, packed);
    layerX->UnPackAlg(record);
    // The algorithm views rebuild their diagram from the layer; the algorithm
    // window follows the current layer of any channel, the layer page only its own.
    emit ModelNotifications::instance().algorithmChanged(channel, layer);
}

// Returns a caption for the bulk receive's status line. The text is empty when the algorithm is
// missing or refused, and also when it goes to the editor, where it is copied to the current
// channel and layer.
QString FIFOClass::Receive_ROM_Alg(int64_t number, const QByteArray& packed, bool toEditor) {
    auto store = Declaration_Module::NQ1OBJ;
    ObjAlgClass* alg = store ? NQ1Class::At(store->Alg, number) : nullptr;
    if (alg == nullptr) {
        Platform::LogError("FIFOClass::Receive_ROM_Alg", "no stored algorithm under this number; dropped");
        return {};
    }
    if (!alg->Import_Old(MemoryBlock::fromByteArray(packed)))
        return {};
    if (!toEditor)
        return "Algorithm " + QString::number(number);
    Receive_Edit_Alg(Declaration_Module::CUR_CHANNEL, Declaration_Module::CUR_LAYER, packed);
    emit ModelNotifications::instance().storedObjectChanged(ObjAlgClass::kObjectType,
                                                            static_cast<int>(number));
    return {};
}

void FIFOClass::ReceiveROM_FXChain(const QByteArray& text, int64_t number, int area, int part, int index,
                                   int status) {
    if (text.size() != 300) {
        SendAgain(number, area, part, index, status, text.size(), 300);
        return;
    }
    const QByteArray payload = text.mid(11);
    SetProgressValue(number);
    // Both kinds of receive go on with box 0; they part only after the last box, where
    // ReceiveROM_FXChainBox either moves to the next chain or closes.
    if (RecType == codeOf(ReceiveCode::StoredChains)) {
        SetStatus("Received: " + Receive_ROM_FX_Chain(number, payload, false));
        DumpReq_Module::ASK_FX_CHAINBOX(number, 0, 0, 0);
    } else if (RecType == codeOf(ReceiveCode::StoredChain)) {
        Receive_ROM_FX_Chain(number, payload, true);
        SetProgressValue(number);
        DumpReq_Module::ASK_FX_CHAINBOX(number, 0, 0, 0);
    }
}

void FIFOClass::ReceiveROM_FXChainBox(const QByteArray& text, int64_t number, int, int part, int, int) {
    SetProgressValue(number);
    ZoneNo = part - codeOf(ChainPart::FirstBox);
    const int box = static_cast<int>(ZoneNo);
    SetStatus("Received: " + Receive_ROM_FX_ChainBox(number, box, text.mid(11), false));
    if (RecType != codeOf(ReceiveCode::StoredChains) && RecType != codeOf(ReceiveCode::StoredChain))
        return;
    // Boxes count from 0: with 3 boxes, replies 0 and 1 ask for the next one and reply 2 ends this
    // chain. A bulk receive then asks for the following chain number, a single one reports its
    // end.
    if (box < boxCount(number) - 1)
        DumpReq_Module::ASK_FX_CHAINBOX(number, 0, box + 1, 0);
    else if (RecType == codeOf(ReceiveCode::StoredChains))
        DumpReq_Module::ASK_FX_CHAIN(number + 1, 0, 0);
    else
        FireClose();
}

void FIFOClass::ReceiveROM_FXBox(const QByteArray& text, int64_t, int, int, int, int) {
    announceCatalogue(text);
}

// ---- effect chains ----

namespace {

// Looks up an edit chain for the handlers below, which store nothing when it is missing; the log
// line tells which chain was named.
FXChainClass* editChain(int64_t chain) {
    FXChainClass* edit = Declaration_Module::EditChain(chain);
    if (edit == nullptr) {
        Platform::LogError("FIFOClass: effect chain reply",
                           QStringLiteral("no edit chain %1; nothing stored").arg(chain).toUtf8().constData());
        return nullptr;
    }
    return edit;
}

QString storedChainName(int64_t number) {
    const auto store = Declaration_Module::NQ1OBJ;
    const ObjFXChainClass* chain = store ? NQ1Class::At(store->FXXChain, number) : nullptr;
    return chain ? QString::fromLatin1(chain->Name()) : QString();
}

} // namespace

// With 2 boxes the chain reply asks for box 0, that reply for box 1, and the next call, with box
// 2, finds no more and ends the receive. A chain without boxes, or one that does not exist, ends
// at once.
void FIFOClass::askEditChainBox(int box) {
    // The chain being edited is fetched whole, its boxes one after the other:
    // what waits for it (a save) needs every box.
    const FXChainClass* c = Declaration_Module::EditChain(ObjectModule::Cur_Chain);
    if (c && box < c->NoOfBoxes) {
        DumpReq_Module::ASK_FX_CHAINBOX(0, Declaration_Module::CUR_CHANNEL, box, ObjectModule::Cur_Chain);
        return;
    }
    // Clearing FON sends later stored-object replies back to browsing. It happens before
    // FireClose, so whatever reacts to the end already finds it cleared.
    FON = false;
    FireClose();
}

void FIFOClass::Receive_Edit_FX_Chain(const QByteArray& payload, int chain) {
    // A reply goes to the chain it names; the chain under edit stays the one being edited.
    if (FXChainClass* c = editChain(chain))
        c->SetChain(payload, chain);
}

// The reply's part byte has already been used up as the box number, and no chain is passed in. The
// box therefore goes to Cur_Chain, the same chain askEditChainBox names in its request, and
// Cur_Chain should not change between the two.
void FIFOClass::Receive_Edit_FX_ChainBox(const QByteArray& payload, int box) {
    if (FXChainClass* c = editChain(ObjectModule::Cur_Chain))
        c->SetChainBox(payload, box);
}

void FIFOClass::Receive_Edit_FX_VP(const QByteArray& payload, int chain) {
    if (FXChainClass* c = editChain(chain))
        c->Set_FVP(payload);
}

// Only builds the status caption: the payload and the flag are not used, and the chain's name is
// read from the store. If the chain is not there, the caption has the number alone.
QString FIFOClass::Receive_ROM_FX_Chain(int64_t number, const QByteArray&, bool) {
    return "No.  " + QString::number(number) + "   " + storedChainName(number);
}

// Like the chain caption, this stores nothing. The box is shown counting from 1, so box 0 of chain
// 12 ends in Box 1.
QString FIFOClass::Receive_ROM_FX_ChainBox(int64_t number, int box, const QByteArray&, bool) {
    return "No.  " + QString::number(number) + "   " + storedChainName(number) + " Box " + QString::number(box + 1);
}
