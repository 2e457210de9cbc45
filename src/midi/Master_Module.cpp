/*
 * Turns requests from the editor into messages for the instrument, by two routes. Most commands
 * are SysEx messages that Print_Command() checks and frames and MIDI_Module sends; algorithm edits
 * and the mode go out as NRPNs through NRPN_Module. Program changes, setup changes and deletions
 * also update the editor's own state, so both sides stay in step. Inserting a box and deleting by
 * area first leave ACK values in Opcode_Module, which must be set before the message leaves
 * because the follow-up to the reply depends on them.
 */
#include "midi/Master_Module.h"

#include "files/NQ1Class.h"
#include "midi/IOClass.h"
#include "midi/MIDI_Module.h"
#include "midi/Model_Module.h"
#include "midi/NRPN_Module.h"
#include "midi/ObjectModule.h"
#include "midi/Opcode_Module.h"
#include "midi/ProtocolCodes.h"
#include "model/ChannelPrograms.h"
#include "model/ModelNotifications.h"
#include "model/NQ1_Program_Setup_Module.h"
#include "model/ObjectKinds.h"
#include "model/WriteStore.h"
#include "platform/ErrorPolicy.h"
#include "platform/UserPrompt.h"
#include "state/Declaration_Module.h"

#include <QObject>
#include <QString>

#include <limits>

namespace Master_Module {

namespace {

// True means the message was handed to MIDI_Module, not that the instrument accepted it; false
// means a byte was out of range and nothing left.
bool send(std::initializer_list<int64_t> bytes) {
    const QByteArray message = Print_Command(bytes);
    if (message.isEmpty())
        return false;
    MIDI_Module::Send_sysex(message);
    return true;
}

// Read anew for each command: the FXBOX commands address whichever channel is current at the call,
// while the solo, mute and algorithm commands take theirs as a parameter.
int64_t channel() {
    return Declaration_Module::CUR_CHANNEL;
}

// The callers differ only in a3, a4 and value. Those that take an n pass n + 1 as a3, which keeps
// 0 for the edits without one.
void algorithmEdit(int64_t ch, int64_t layer, int64_t a3, int64_t a4, int64_t value) {
    NRPN_Module::Send_NRPN_Any(ch, 11, layer, 0, a3, a4, value);
}

// The kind deleted as an object type; null for kinds without a delete command.
const ObjectKind* deleteKindOfType(int64_t type) {
    // Checked before the cast, since a 64-bit number cut down to int could land on a valid type.
    if (type < 0 || type > std::numeric_limits<int>::max())
        return nullptr;
    const ObjectKind* kind = ObjectKinds::Find(static_cast<int>(type));
    return kind != nullptr && kind->deleteArea ? kind : nullptr;
}

const ObjectKind* deleteKindOfArea(int64_t area) {
    if (area < 0 || area > std::numeric_limits<int>::max())
        return nullptr;
    return ObjectKinds::ByDeleteArea(static_cast<int>(area));
}

// Empties the slot and refreshes the windows of that kind.
void emptySlot(const ObjectKind* kind, int64_t number) {
    // A null kind, from a type or area without a delete command, leaves the store and the windows
    // untouched.
    auto store = Declaration_Module::NQ1OBJ;
    if (kind == nullptr || !store)
        return;
    if (kind->type == ObjectType::Sample) { // the store's own renewal keeps samples
        // A number for which At() finds no sample leaves the list as it is, so the index below is
        // not used for it.
        if (NQ1Class::At(store->Sample, number) != nullptr)
            store->Sample[static_cast<size_t>(number)] = std::make_shared<ObjSampleClass>();
    } else {
        store->Renew(kind->typeId(), number);
    }
    emit ModelNotifications::instance().storedObjectChanged(kind->typeId(), static_cast<int>(number));
}

} // namespace

// SysEx data bytes carry seven bits, and a byte above 127 would be read as a status byte. One bad
// value therefore refuses the whole message: {18, 0, 128} logs all three numbers and returns an
// empty array, which callers take as "do not send".
QByteArray Print_Command(std::initializer_list<int64_t> bytes) {
    QByteArray message = Model_Module::SYSEX_HEADER();
    for (int64_t b : bytes) {
        if (b < 0 || b > 127) {
            QString all;
            for (int64_t x : bytes)
                all += QString::number(x) + QLatin1Char(' ');
            Platform::LogError(
                "Master_Module",
                ("command not sent, a byte is out of range: " + all.trimmed()).toUtf8().constData());
            return {};
        }
        message.append(static_cast<char>(b));
    }
    // 0xF7 ends a SysEx message; it is added after the loop because the range check would refuse
    // it.
    message.append(static_cast<char>(0xF7));
    return message;
}

void COM_ChangeProgram(int64_t ch, int64_t number) {
    // A number no program change carries changes no channel's program either.
    if (number < 0 || Model_Module::GET_BANK_N(number) > 127) {
        Platform::LogError("Master_Module", QStringLiteral("program change not sent, no program change carries "
                                                           "program %1")
                                                .arg(number)
                                                .toUtf8()
                                                .constData());
        return;
    }
    // The old program is read before it is overwritten, because ChannelPrograms::Changed() is told
    // what the channel held. It stays -1 for a channel outside CUR_Prg.
    int64_t before = -1;
    if (ch >= 0 && ch < static_cast<int64_t>(Declaration_Module::CUR_Prg.size())) {
        before = Declaration_Module::CUR_Prg[static_cast<size_t>(ch)];
        Declaration_Module::CUR_Prg[static_cast<size_t>(ch)] = static_cast<int>(number);
    }
    send({32, ch, Model_Module::GET_BANK_N(number), Model_Module::GET_PROG_N(number)});
    if (ch == channel())
        NQ1_Program_Setup_Module::Select_Prg_Program(static_cast<int>(ch), number);
    else if (ch >= 0 && ch < 16)
        ChannelPrograms::Changed(static_cast<int>(ch), before); // that channel's edit program follows too
}

// A negative number is ignored without a log entry. Bring_Multi_Obj is a hook that may be unset;
// when set, it runs after the message has been sent.
void COM_ChangeSetup(int64_t number) {
    if (number < 0)
        return;
    Declaration_Module::CUR_SetNo = static_cast<int>(number);
    send({17, Model_Module::GET_BANK_N(number), Model_Module::GET_PROG_N(number)});
    if (Bring_Multi_Obj)
        Bring_Multi_Obj(number);
}

void COM_FXBOXenter(int64_t chain) {
    send({18, channel(), chain});
}
void COM_FXBOXleave(int64_t chain) {
    send({19, channel(), chain});
}

bool COM_FXBOXInsert(int64_t chain, int64_t box) {
    // Only the upper limit is tested here; a negative box is refused by Print_Command(), which
    // leaves 0 to 15.
    if (box > 15)
        return false;
    const QByteArray message = Print_Command({35, channel(), chain, box});
    if (message.isEmpty())
        return false; // refused: no follow-up is armed for a message that never left
    // Set before sending, so that a quick reply already finds the chain and box it belongs to.
    Opcode_Module::ACK_OPCODE = 1301;
    Opcode_Module::ACK_LayerPlus = chain;
    Opcode_Module::ACK_BoxPos = box;
    MIDI_Module::Send_sysex(message);
    return true;
}

bool COM_FXBOXdelete(int64_t chain, int64_t box) {
    return send({36, channel(), chain, box});
}
bool COM_FXBOXbypass(int64_t chain, int64_t box) {
    return send({37, channel(), chain, box});
}
bool COM_FXBOXunbypass(int64_t chain, int64_t box) {
    return send({38, channel(), chain, box});
}

bool COM_FXBOXChange(int64_t chain, int64_t box, int64_t preset) {
    // The preset travels as two seven-bit halves: 300 gives 2 and 44. The largest that fits is
    // 16383, as 127 and 127; 16384 gives a high part of 128, and a negative preset a negative
    // part, so both are refused.
    const int64_t high = preset / 128;
    return send({72, channel(), chain, box, high, preset - high * 128});
}

bool COM_SoloLayer(int64_t ch, int64_t layer, int64_t state) {
    return send({0x22, ch, layer, state});
}

bool COM_MuteLayer(int64_t ch, int64_t layer, int64_t kind) {
    return send({0x21, ch, layer, kind});
}

void COM_ChangeChannel(int64_t ch) {
    send({64, ch});
}
void COM_GetChannel() {
    send({51});
}

void COM_ALGEnter(int64_t ch, int64_t layer) {
    algorithmEdit(ch, layer, 0, 6, 0);
}
void COM_ALGLeave(int64_t ch, int64_t layer) {
    algorithmEdit(ch, layer, 0, 8, 0);
}
void COM_ALGSave(int64_t ch, int64_t layer, int64_t algorithm) {
    algorithmEdit(ch, layer, 0, 7, algorithm);
}

void AL_Input_no(int64_t ch, int64_t layer, int64_t n, int64_t state) {
    // The state goes out as 1 for on and -1 for off, and other states send nothing. For n = 2 and
    // state 0, a3 is 3 and the value -1.
    if (state == 0 || state == 1)
        algorithmEdit(ch, layer, n + 1, 1, state == 1 ? 1 : -1);
}

void AL_Output_no(int64_t ch, int64_t layer, int64_t n, int64_t state) {
    if (state == 0 || state == 1)
        algorithmEdit(ch, layer, n + 1, 3, state == 1 ? 1 : -1);
}

void AL_Connect_no(int64_t ch, int64_t layer, int64_t n, int64_t step) {
    algorithmEdit(ch, layer, n + 1, 5, step);
}
void AL_Out_Mode(int64_t ch, int64_t layer, int64_t mode) {
    algorithmEdit(ch, layer, 0, 4, mode);
}

void COM_Mode(int64_t mode) {
    COM_Mode_Tvo(mode);
}

void COM_Mode_Tvo(int64_t mode) {
    NRPN_Module::Reset_NRPNs(); // also in song mode, where nothing is sent
    // Modes 0 and 1 are sent as the values 1 and 2.
    if (mode == 0 || mode == 1)
        NRPN_Module::Send_NRPN_Any(0, 12, 0, 0, 0, 11, mode == 0 ? 1 : 2);
}

QString DeleteDescription(int64_t type, int64_t number) {
    const ObjectKind* kind = deleteKindOfType(type);
    // Falls back to the bare numbers, so the question can still be asked for a type without a
    // delete command.
    if (kind == nullptr)
        return QStringLiteral("Object ") + QString::number(type) + QLatin1Char(' ') + QString::number(number);
    // Padded to four digits: 57 becomes 0057, and a longer number stays whole.
    const QString digits = QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
    if (!kind->deleteNamed)
        return QString::fromLatin1(kind->deletePrefix) + digits + QStringLiteral("  Alg ");
    // Stays empty when there is no store or Visit() reaches no object; the text then ends after
    // the number.
    QByteArray name;
    if (auto store = Declaration_Module::NQ1OBJ)
        store->Visit(static_cast<int>(type), number, [&](auto& object) { name = object.Name(); });
    return QString::fromLatin1(kind->deletePrefix) + digits + QStringLiteral("   ") +
           QString::fromLatin1(name);
}

void COM_Delete(int64_t area, int64_t number) {
    if (number < 1)
        return;
    const QByteArray message = Print_Command({area, Model_Module::GET_BANK_N(number),
                                              Model_Module::GET_PROG_N(number), kStoredSlot, 0, 0, 18});
    // An area without a known kind empties nothing here, though its message is still sent.
    emptySlot(deleteKindOfArea(area), number);
    if (message.isEmpty())
        return; // refused (logged): no follow-up for a message that never left
    // The area is folded into the code, so area 5 would leave 3005.
    Opcode_Module::ACK_OPCODE = area + 3000;
    MIDI_Module::Send_sysex(message);
}

void COM_Delete_OBJ(QObject* owner, int64_t type, int64_t number) {
    if (number < 1)
        return;
    // Built while the slot is still filled, because the name in it comes from the stored object.
    const QString question =
        QStringLiteral("Delete ") + DeleteDescription(type, number).trimmed() + QLatin1Char('?');
    // Refused at once, as a write is: the slot would empty here while the
    // instrument, not there to take the request, keeps the object.
    if (WriteStore::RefusedOffline(owner,
                                   QObject::tr("%1 was not deleted")
                                       .arg(DeleteDescription(type, number).remove(QChar(0)).simplified())))
        return;
    // Runs before the question, so it has taken effect even when the user then declines.
    if (SetNoDump)
        SetNoDump();
    // An answer other than yes leaves both the slot and the instrument's object alone.
    if (Platform::AskInBox(owner, question, false) != Platform::UserPrompt::kBoxYes)
        return;
    emptySlot(deleteKindOfType(type), number);
    auto engine = ObjectModule::I_O_I;
    if (!engine)
        throw std::logic_error("no object-protocol engine");
    // The engine builds this message from type and number, so Print_Command() is not involved and,
    // unlike in COM_Delete(), ACK_OPCODE is not set here.
    MIDI_Module::Send_sysex(engine->DELETE_OBJECT(type, number));
}

} // namespace Master_Module
