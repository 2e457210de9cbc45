/*
 * Reads and writes numbered objects of the instrument by SysEx. A receive runs as a chain of
 * replies: StartReceive opens the first id, object information leads to chunk requests, the
 * finished object goes into the store, and ContinueScan opens the next id until the range is
 * passed. A refused or damaged object is noted in Failures and the scan moves on, while silence
 * ends the receive through GiveUp. Writing queues prepare, data and save messages on the transmit
 * queue, which each acknowledgement prompts to send. Receive_ON, cur_ID, Expected_Size and
 * Action_Type decide how the next reply is taken.
 */
#include "midi/IOClass.h"

#include "midi/Model_Module.h"
#include "state/Declaration_Module.h"
#include "state/MacModule.h"
#include "files/NQ1Class.h"
#include "midi/ClockWin.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_codec_Module.h"
#include "midi/M_BAR_PN.h"
#include "midi/ObjectModule.h"
#include "midi/Opcode_Module.h"
#include "midi/ProtocolCodes.h"
#include "midi/ReplyHooks.h"
#include "midi/SpoolClass.h"
#include "midi/Write_Module.h"
#include "model/ModelNotifications.h"
#include "model/ObjectKinds.h"
#include "platform/ErrorPolicy.h"

#include <QByteArray>

#include <memory>

namespace {

constexpr int kMarker = 0x5A;
// Command bytes, carried in wire byte 6. Data travels both ways; acknowledgement, refusal and
// information are only received here, and the rest are only sent.
constexpr int kCmdReadChunk = 0x00;
constexpr int kCmdData = 0x01;
constexpr int kCmdDataAck = 0x02;
constexpr int kCmdNack = 0x03;
constexpr int kCmdInfo = 0x05;
constexpr int kCmdPrepare = 0x06;
constexpr int kCmdDelete = 0x07;
constexpr int kCmdOpen = 0x20;
constexpr int kCmdSave = 0x21;
constexpr int kCmdSaveAs = 0x22;
constexpr int64_t kLastNamedId = 10000;

// Low septet first, 14 bits in all: 1000 becomes 104, 7, since 104 + 7 * 128 = 1000. Higher bits
// are lost.
void put2(QByteArray& m, int64_t value) {
    m.append(static_cast<char>(value % 128));
    m.append(static_cast<char>((value / 128) % 128));
}

// Three septets, low first, good for 0 to 2097151: 20000 gives g2 = 1, g1 = 28 and a low septet of
// 32.
void put3(QByteArray& m, int64_t value) {
    const int64_t g2 = value / 16384;
    const int64_t g1 = (value - 16384 * g2) / 128;
    m.append(static_cast<char>(value - 16384 * g2 - 128 * g1));
    m.append(static_cast<char>(g1));
    m.append(static_cast<char>(g2 % 128));
}

// The common start of every request. It leaves the message open: the caller appends its own fields
// and the closing F7. Replies are read by the same layout, with the type at wire byte 8 and the id
// at 10.
QByteArray frame(int command, int64_t type, int64_t id) {
    QByteArray m = Model_Module::SYSEX_HEADER();
    m.append(static_cast<char>(kMarker));
    m.append(static_cast<char>(command));
    m.append('\0');
    put2(m, type);
    put2(m, id);
    return m;
}

// Wire byte w of a handler buffer (buffer position w - 1).
int wire(const MemoryBlock& buffer, int64_t w) {
    // The handler buffer lacks wire byte 0, the F0. A buffer of n bytes therefore ends with wire
    // byte n, which is why the length tests below compare size() with the highest wire byte
    // needed.
    return buffer.byteAt(w - 1);
}
int64_t wire2(const MemoryBlock& buffer, int64_t w) {
    return wire(buffer, w) + 128 * wire(buffer, w + 1);
}
int64_t wire3(const MemoryBlock& buffer, int64_t w) {
    return wire2(buffer, w) + 16384 * wire(buffer, w + 2);
}

QString fourDigits(int64_t id) {
    return QString::number(id).rightJustified(4, '0');
}

void logDrop(const char* why, const MemoryBlock& buffer) {
    Platform::LogError(
        "object protocol",
        (QByteArray(why) + " (" + QByteArray::number(buffer.size() + 1) + " bytes)").constData());
}

} // namespace

QString IOClass::NackName(int reason) {
    switch (reason) {
    case Nack_bad_checksum:
        return "bad checksum";
    case Nack_bad_type_or_id:
        return "bad type or id";
    case Nack_object_not_found:
        return "object not found";
    case Nack_object_not_prepared:
        return "object not prepared";
    case Nack_size_or_offset_bad:
        return "bad size or offset";
    case Nack_no_mem_to_process:
        return "no memory to process";
    case Nack_object_being_edited:
        return "object being edited";
    case Nack_mismatched_type_id:
        return "mismatched type and id";
    default:
        return "refused (reason " + QString::number(reason) + ")";
    }
}

// ---- messages ----

int IOClass::MakeCheckSum(const MemoryBlock& packed) {
    // The sum runs over the packed septets, not the original data, and is cut to 14 bits so that
    // put2 can carry it whole.
    int64_t sum = 0;
    for (int64_t i = 0; i < packed.size(); ++i)
        sum += packed.byteAt(i);
    return static_cast<int>(sum % 16384);
}

QByteArray IOClass::OpenMessage(int64_t type, int64_t id) {
    QByteArray m = frame(kCmdOpen, type, id);
    m.append(static_cast<char>(0xF7));
    return m;
}

QByteArray IOClass::ReadChunkMessage(int64_t type, int64_t id, int64_t offset, int64_t length) {
    // Offset and length count unpacked bytes of the object, not septets on the wire.
    QByteArray m = frame(kCmdReadChunk, type, id);
    put3(m, offset);
    put3(m, length);
    m.append(static_cast<char>(0xF7));
    return m;
}

QByteArray IOClass::Format_Object(const MemoryBlock& chunk, int64_t offset, int64_t type, int64_t id) {
    // Packed without its F7, because the checksum has to stand between the data and the end of the
    // message. The length field below still gives the unpacked size.
    const MemoryBlock packed = MIDI_codec_Module::Data_Pack_NoF7(chunk);
    const int checksum = MakeCheckSum(packed);
    QByteArray m = frame(kCmdData, type, id);
    put3(m, offset);
    put3(m, chunk.size());
    m.append(packed.toByteArray());
    put2(m, checksum);
    m.append(static_cast<char>(0xF7));
    return m;
}

QByteArray IOClass::PPREPARE_OBJECT(int64_t type, int64_t id, int64_t size, const QByteArray& name) {
    QByteArray m = frame(kCmdPrepare, type, id);
    put3(m, size);
    // Algorithms are announced under a fixed name; the name passed in is ignored for them.
    m.append(MacModule::FixName(type == codeOf(ObjectType::Algorithm) ? QByteArray("Alg") : name));
    m.append(static_cast<char>(0xF7));
    return m;
}

QByteArray IOClass::SAVE_OBJECT(int64_t type, int64_t id) {
    QByteArray m = frame(kCmdSave, type, id);
    m.append(static_cast<char>(0xF7));
    return m;
}

QByteArray IOClass::SAVE_OBJECT_AS(int64_t type, int64_t id, const QByteArray& name) {
    QByteArray m = frame(kCmdSaveAs, type, id);
    m.append(MacModule::FixName(name));
    m.append(static_cast<char>(0xF7));
    return m;
}

QByteArray IOClass::DELETE_OBJECT(int64_t type, int64_t id) {
    // Building the message also sets the state that lets Resp_Info accept the answer while no
    // receive is on. During a receive this would change the action of the running scan, so build
    // it only when none is under way.
    Action_Type = kActionDeleted;
    QByteArray m = frame(kCmdDelete, type, id);
    m.append(static_cast<char>(0xF7));
    return m;
}

QString IOClass::Open_Object_Test(int64_t type, int64_t id) {
    // Sends an open request outside any receive and returns its bytes as hex text for display. No
    // receive state is changed and no repeat is armed.
    const QByteArray m = OpenMessage(type, id);
    MIDI_Module::Send_sysex(m);
    QString text;
    for (char c : m)
        text += QString::asprintf("%02X  ", static_cast<unsigned char>(c));
    return text;
}

void IOClass::SPOOL_OBJECT(const MemoryBlock& data, const QByteArray& name, int64_t type, int64_t id,
                           const QString& description, std::function<void()> onSaved) {
    auto spool = Write_Module::SendSpool;
    if (!spool)
        throw std::logic_error("no transmit queue to spool on");
    const int64_t chunk = ObjectModule::Chunk_Size_OUT > 0 ? ObjectModule::Chunk_Size_OUT : 1024;
    const int64_t size = data.size();
    // Whole chunks first, then the remainder: 2500 bytes in chunks of 1024 give two full chunks at
    // offsets 0 and 1024 and one of 452 at 2048. An exact multiple has no remainder chunk.
    const int64_t full = size / chunk;
    spool->Add(PPREPARE_OBJECT(type, id, size, name), QString(), static_cast<int>(type));
    // Smaller than one chunk, an empty object included: one data message still goes between
    // prepare and save.
    if (full == 0) {
        spool->Add(Format_Object(data, 0, type, id), description, -1);
    } else {
        for (int64_t k = 0; k < full; ++k)
            spool->Add(Format_Object(data.mid(k * chunk, chunk), k * chunk, type, id), description, -1);
        const int64_t rest = size - full * chunk;
        if (rest > 0)
            spool->Add(Format_Object(data.mid(full * chunk, rest), full * chunk, type, id), description, -1);
    }
    spool->Add(SAVE_OBJECT(type, id), description, -1);
    if (onSaved)
        spool->OnAcknowledged(std::move(onSaved));
}

// ---- receive ----

void IOClass::Receive(MemoryBlock& buffer) {
    // Through the command byte and the type and id: wire bytes 0..11.
    if (buffer.size() < 11) {
        logDrop("object-protocol reply too short, dropped", buffer);
        return;
    }
    switch (wire(buffer, 6)) {
    case kCmdData:
        Receive_Load(buffer);
        break;
    case kCmdDataAck:
        // The repeat is disarmed before the queue is prompted, so a repeat armed by the next send
        // is not cancelled by this acknowledgement.
        RepeatReqestCancel();
        Resp_Dack();
        break;
    case kCmdNack:
        Resp_Nack(buffer);
        break;
    case kCmdInfo:
        Resp_Info(buffer);
        break;
    default:
        break; // echoes and unknown commands leave an armed repeat armed
    }
}

QString IOClass::Open_Object(int64_t type, int64_t id) {
    if (!Receive_ON)
        return {};
    // The end of every scan is found here: for the range 5 to 7 the caller arrives with id 8, and
    // the receive is closed instead of a request being sent. A range whose last id is below its
    // first ends at once in the same way.
    if (Range_Hi < id) {
        STOP_RECEIVE();
        RepeatReqestCancel();
        return "Done";
    }
    // Remembers what was asked last, so that GiveUp can name the object that stayed silent.
    mOb_Type = Ob_Type;
    mOb_ID = cur_ID;
    MIDI_Module::Send_sysex(OpenMessage(type, id));
    return {};
}

QString IOClass::Get_Opened_Obj(int64_t offset, int64_t length) {
    Ob_Offs = offset;
    MIDI_Module::Send_sysex(ReadChunkMessage(Ob_Type, cur_ID, offset, length));
    return {};
}

void IOClass::StartReceive(int64_t type, int64_t first, int64_t last, int64_t action) {
    // The whole state is set before the first request because Open_Object tests Receive_ON and
    // Range_Hi. Expected_Size stays 0 until object information arrives, and until then data chunks
    // are dropped.
    Receive_ON = true;
    Cancelled = false;
    Failures.clear();
    Found = 0;
    cur_ID = first;
    Ob_Type = type;
    Ob_Offs = 0;
    Range_Lo = first;
    Range_Hi = last;
    Expected_Size = 0;
    // Progress counts from Range_Lo, so the range 5 to 7 has maximum 2 and its last object fills
    // the bar. PREPARE_CONTROLS must therefore come before the request, and again for each
    // receive, since STOP_RECEIVE clears Controls_ON.
    if (Controls_ON && Controls)
        Controls->SetMaximum(static_cast<int>(Range_Hi - Range_Lo));
    Action_Type = action;
    // A new receive has stayed silent nowhere yet: an object left silent by
    // the one before is not counted against it.
    ClockWin::instance().nOb_Type = ClockWin::instance().nOb_ID = -1;
    // A lost first reply is repeated like any other.
    RepeatReqest();
    MES = Open_Object(Ob_Type, cur_ID);
}

void IOClass::REQUEST_ROM_BANK(int64_t type, int64_t first, int64_t last, int64_t, int64_t) {
    StartReceive(type, first, last, kActionBankScan);
}

void IOClass::REQUEST_ROM_BANK_NAME(int64_t type, int64_t first, int64_t last, int64_t, int64_t) {
    // Opens each object for its name only; no data is requested, so stored contents are not
    // replaced.
    StartReceive(type, first, last, kActionNameScan);
}

void IOClass::REQUEST_ROM_ONE(int64_t type, int64_t first, int64_t last, int64_t, int64_t) {
    StartReceive(type, first, last, kActionSingle);
}

void IOClass::PREPARE_CONTROLS(TransferProgress* progress) {
    Controls = ProgressLink(progress);
    Controls_ON = progress != nullptr;
}

void IOClass::STOP_RECEIVE() {
    RepeatReqestCancel();
    // Receive_ON and Controls_ON are cleared before FireClose, so a CancelReceive called while the
    // window closes does nothing and the close is not fired twice.
    Receive_ON = false;
    ClockWin::instance().TimerRR().stop();
    Expected_Size = 0;
    if (Controls_ON) {
        Controls_ON = false;
        if (auto* progress = Controls.get())
            progress->FireClose();
    }
}

void IOClass::CancelReceive() {
    if (!Receive_ON)
        return;
    Cancelled = true;
    Controls_ON = false; // the window is going away by itself
    Platform::LogNote("object protocol", "receive cancelled by the user"); // the user's choice, no error
    STOP_RECEIVE();
}

void IOClass::GiveUp() {
    if (!Receive_ON)
        return;
    // mOb_ID is the object of the last open request. Unlike a refusal, silence ends the whole
    // receive and the remaining ids are not tried.
    const QString line = fourDigits(mOb_ID) + ": no reply from the instrument";
    Failures.append(line);
    Platform::LogError("object protocol", ("object " + line).toUtf8().constData());
    if (Controls_ON && Controls)
        Controls->ReportFailure(line);
    STOP_RECEIVE();
}

void IOClass::RepeatReqest() {
    RepeatReq = true;
    ClockWin::instance().TimerRR().start();
}

void IOClass::RepeatReqestCancel() {
    if (RepeatReq) {
        RepeatReq = false;
        ClockWin::instance().TimerRR().stop();
    }
}

void IOClass::Clean_Object(int64_t type, int64_t id) {
    if (auto store = Declaration_Module::NQ1OBJ)
        store->Renew(static_cast<int>(type), id);
}

void IOClass::ShowStatus() {
    if (!Controls_ON || !Controls)
        return;
    // The bounds keep the index inside the range of names; an id outside it is shown without a
    // name.
    const QByteArray name = cur_ID >= 0 && cur_ID <= kLastNamedId ? oName[cur_ID] : QByteArray();
    Controls->SetStatusText("Receiving... " + fourDigits(cur_ID) + "  " + QString::fromLatin1(name));
    Controls->SetValue(static_cast<int>(cur_ID - Range_Lo));
}

void IOClass::Resp_Info(const MemoryBlock& buffer) {
    // Type, id, size, one spare byte and the 20 name bytes: wire bytes 8..35.
    if (buffer.size() < 36) {
        logDrop("object information too short, dropped", buffer);
        return;
    }
    const int64_t type = wire2(buffer, 8);
    const int64_t id = wire2(buffer, 10);
    // Two septets can carry ids up to 16383, so the id is checked before it is used as an index
    // into oName.
    if (id > NQ1Class::kLastNumber) {
        logDrop("object information for an id out of range, dropped", buffer);
        return;
    }
    const bool deleted = !Receive_ON && Action_Type == kActionDeleted;
    if (!Receive_ON && !deleted)
        return; // a late answer to a receive that has ended
    if (Receive_ON && (type != Ob_Type || id != cur_ID)) {
        logDrop("object information for another object, dropped", buffer);
        return;
    }
    ++Answers;
    if (Receive_ON)
        ++Found;
    RepeatReqestCancel();
    // In a receive these already match. For a deletion they are taken from the reply, and the
    // read-back below relies on them.
    Ob_Type = type;
    cur_ID = id;
    Ob_Len = wire3(buffer, 12);
    MemoryBlock nameBytes = buffer.mid(15, 20);
    oName[cur_ID] = Opcode_Module::TrimSpaceName(nameBytes);

    switch (Action_Type) {
    case kActionBankScan:
    case kActionSingle:
        // A nonzero size is what lets Receive_Load accept chunks; RecBlock must start empty
        // because its size is the offset expected next.
        Expected_Size = Ob_Len;
        RecBlock = MemoryBlock();
        if (Ob_Len == 0) {
            // Nothing to read: the slot is left as it is and the scan goes on.
            ShowStatus();
            ContinueScan();
            return;
        }
        MES = Get_Opened_Obj(0, Ob_Len < ObjectModule::Chunk_Size_IN ? Ob_Len : ObjectModule::Chunk_Size_IN);
        RepeatReqest();
        break;
    case kActionNameScan:
        if (Ob_Type == codeOf(ObjectType::Song)) {
            if (auto store = Declaration_Module::NQ1OBJ)
                if (auto* song = NQ1Class::At(store->Song, cur_ID))
                    song->ReName(oName[cur_ID]);
        }
        ShowStatus();
        ++cur_ID;
        // Armed before Open_Object on purpose: when the range is used up, Open_Object disarms it
        // again. In the other order the timer would go on running after the end of the scan.
        RepeatReqest();
        MES = Open_Object(Ob_Type, cur_ID);
        return;
    case kActionDeleted: {
        // Kinds with a read-back code have the deleted number passed on to be received again; for
        // the others nothing more happens.
        const ObjectKind* kind = ObjectKinds::Find(static_cast<int>(Ob_Type));
        if (kind == nullptr || !kind->readBack)
            return;
        const int code = codeOf(*kind->readBack);
        M_BAR_PN::Get()->ShowRecR(code, -1, 0, 0, static_cast<int>(cur_ID));
        return;
    }
    default:
        break;
    }
    ShowStatus();
}

void IOClass::Resp_Nack(const MemoryBlock& buffer) {
    // Type and id of the refused request, then the reason: wire bytes 8..12.
    if (buffer.size() < 12) {
        logDrop("negative acknowledgement too short, dropped", buffer);
        return;
    }
    const int64_t type = wire2(buffer, 8);
    const int64_t id = wire2(buffer, 10);
    const int reason = wire(buffer, 12);
    if (!Receive_ON) {
        RepeatReqestCancel();
        // A write refused by the instrument ends the transfer and says why.
        if (Write_Module::SendSpoolON)
            if (auto spool = Write_Module::SendSpool)
                spool->Refused(reason, NackName(reason));
        return;
    }
    // A late refusal for an earlier id must not advance cur_ID, or the current object would be
    // skipped.
    if (type != Ob_Type || id != cur_ID) {
        logDrop("negative acknowledgement for another object, dropped", buffer);
        return;
    }
    ++Answers;
    RepeatReqestCancel();
    Expected_Size = 0;
    // An empty slot is an ordinary result of a scan and is not listed in Failures.
    if (reason == Nack_object_not_found) {
        if (Controls_ON && Controls) {
            Controls->SetStatusText("Checking... " + fourDigits(cur_ID));
            Clean_Object(Ob_Type, cur_ID);
            Controls->SetValue(static_cast<int>(cur_ID - Range_Lo));
        }
    } else {
        // Refused for another reason: the local copy stays as it was.
        const QString line = fourDigits(cur_ID) + ": " + NackName(reason);
        Failures.append(line);
        if (Controls_ON && Controls)
            Controls->ReportFailure(line);
    }
    // Both cases go on with the next id. With a range of one object this step passes Range_Hi, and
    // Open_Object ends the receive.
    ++cur_ID;
    RepeatReqest();
    MES = Open_Object(Ob_Type, cur_ID);
}

void IOClass::Resp_Dack() {
    if (!Write_Module::SendSpoolON)
        return;
    if (auto spool = Write_Module::SendSpool)
        spool->Send();
}

void IOClass::FailObject(const QString& why) {
    const QString line = fourDigits(cur_ID) + ": " + why;
    Failures.append(line);
    Platform::LogError("object protocol", ("object " + line).toUtf8().constData());
    if (Controls_ON && Controls)
        Controls->ReportFailure(line);
    // The partial object is thrown away. StoreObject runs only on complete objects, so the stored
    // copy keeps its earlier contents.
    RecBlock = MemoryBlock();
    Expected_Size = 0;
    ContinueScan();
}

void IOClass::ContinueScan() {
    // Closes the gate for chunks again: a late one for the finished object is dropped in
    // Receive_Load.
    Expected_Size = 0;
    if (Action_Type == kActionBankScan || Action_Type == kActionNameScan) {
        ++cur_ID;
        RepeatReqest();
        MES = Open_Object(Ob_Type, cur_ID);
    } else if (Action_Type == kActionSingle) {
        STOP_RECEIVE();
    }
}

void IOClass::Receive_Load(const MemoryBlock& buffer) {
    // Type, id, offset, length, then the checksum and F7: at least 21 wire bytes.
    if (buffer.size() < 20) {
        logDrop("data chunk too short, dropped", buffer);
        return;
    }
    const int64_t type = wire2(buffer, 8);
    const int64_t id = wire2(buffer, 10);
    if (!Receive_ON || Expected_Size == 0) {
        logDrop("data chunk while no object is being read, dropped", buffer);
        return;
    }
    if (type != Ob_Type || id != cur_ID) {
        logDrop("data chunk of another object, dropped", buffer);
        return;
    }
    ++Answers;
    RepeatReqestCancel();
    Ob_Offs = wire3(buffer, 12);
    Ob_Len = wire3(buffer, 15);
    const int64_t s = buffer.size();
    // Data starts at wire byte 18 and stops before two checksum septets and F7. With s = 36 there
    // are 16 packed bytes, the checksum is at wire bytes 34 and 35, and F7 is at 36.
    const MemoryBlock packed = buffer.mid(17, s - 20);
    const int checksum = static_cast<int>(wire2(buffer, s - 2));
    if (MakeCheckSum(packed) != checksum) {
        FailObject("bad checksum in the chunk at offset " + QString::number(Ob_Offs));
        return;
    }
    // Chunks must join without gap or overlap. With 1024 bytes collected, a second copy of the
    // chunk at offset 0 fails the object instead of being appended twice.
    if (Ob_Offs != RecBlock.size()) {
        FailObject("chunk at offset " + QString::number(Ob_Offs) + ", expected " +
                   QString::number(RecBlock.size()));
        return;
    }
    const MemoryBlock unpacked = MIDI_codec_Module::Data_Unpack(packed);
    // One byte short of the declared length is the instrument's own rounding;
    // more is a damaged chunk.
    if (Ob_Len - unpacked.size() >= 2) {
        FailObject("chunk declares " + QString::number(Ob_Len) + " bytes, carries " +
                   QString::number(unpacked.size()));
        return;
    }

    // The first chunk already holds the whole object. This is tested before the cut to the
    // declared length below, so that an algorithm can keep bytes beyond it.
    if (RecBlock.size() == 0 && unpacked.size() >= Expected_Size) {
        // An algorithm keeps every byte it brought; the other kinds their announced size.
        StoreObject(Ob_Type == codeOf(ObjectType::Algorithm) ? unpacked : unpacked.mid(0, Expected_Size));
        ContinueScan();
        return;
    }

    // Unpacking may yield more than was declared, and the surplus is cut. If 1024 are declared and
    // 1023 carried, 1023 are taken and the next request starts at offset 1023.
    const int64_t take = std::min<int64_t>(unpacked.size(), Ob_Len);
    // Without progress the same offset would be requested again and again.
    if (take <= 0) {
        FailObject("empty chunk at offset " + QString::number(Ob_Offs));
        return;
    }
    RecBlock.append(unpacked.mid(0, take));
    if (RecBlock.size() > Expected_Size) {
        FailObject("more data than the announced " + QString::number(Expected_Size) + " bytes");
        return;
    }
    if (RecBlock.size() == Expected_Size) {
        StoreObject(RecBlock);
        ContinueScan();
        return;
    }
    if (Controls_ON && Controls)
        Controls->SetStatusText(Controls->StatusText() + "-");
    const int64_t have = RecBlock.size();
    // A full chunk while more than that is missing, otherwise the remainder: for 2500 bytes in
    // chunks of 1024, 1024 are asked at offset 1024 and 452 at 2048.
    const int64_t length = have + ObjectModule::Chunk_Size_IN < Expected_Size ? ObjectModule::Chunk_Size_IN
                                                                              : Expected_Size - have;
    MES = Get_Opened_Obj(have, length);
    RepeatReqest();
}

void IOClass::StoreObject(const MemoryBlock& object) {
    auto store = Declaration_Module::NQ1OBJ;
    if (!store)
        return;
    const int type = static_cast<int>(Ob_Type);
    const MemoryBlock name =
        type == codeOf(ObjectType::Algorithm) ? MemoryBlock() : MemoryBlock::fromByteArray(oName[cur_ID]);
    const MemoryBlock* image = nullptr;
    // Slot types differ by kind, hence the generic lambda. The image pointer refers to the slot's
    // own data and is used only within this call.
    if (!store->Visit(type, cur_ID, [&](auto& slot) {
            slot.PUT(object, name);
            image = &slot.DATA;
        }))
        return; // a kind the store does not keep: the scan goes on
    store->MarkChanged(type);
    // A bank scan sends no signal for each object; it only marks the kind as changed.
    if (Action_Type != kActionBankScan)
        emit ModelNotifications::instance().storedObjectChanged(type, static_cast<int>(cur_ID));
    if (type == codeOf(ObjectType::Program) || type == codeOf(ObjectType::Multi) ||
        type == codeOf(ObjectType::EffectChain))
        ReplyHooks::Call(ReplyHooks::DebugObject, *image);
}
