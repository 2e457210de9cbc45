/*
 * Builds copy records of programs, multis and effect chains, keeps them in lists, and fills the
 * single buffers for a zone and an effect box. A Format_ function reads the edit objects for
 * number 0 and the store for other numbers; the matching Copy_ function passes the result to
 * Store, which files it. TransferCompleted starts such copies when a transfer has ended, and the
 * commands registered in StartUp give other parts of the program access to the buffers. An empty
 * record means there was nothing to copy.
 */
#include "editors/layer/Copy_ModuleBuffers.h"

#include "state/MacModule.h"
#include "model/FXChainClass.h"
#include "editors/effects/FX_menu_Module.h"
#include "editors/layer/Copy_Module.h"
#include "files/NQ1Class.h"
#include "files/NQ1_File_Module.h"
#include "midi/ProtocolCodes.h"
#include "midi/ReplyHooks.h"
#include "model/LayerIntClass.h"
#include "model/MultiClass.h"
#include "model/NQ1ProgClass.h"
#include "model/StoredObjectLookup.h"
#include "platform/CommandNames.h"
#include "platform/Commands.h"
#include "platform/ErrorPolicy.h"

namespace Copy_Module {

namespace {

// Works on its own copy, so the caller's name stays unchanged.
QByteArray NameField(QByteArray name) {
    MacModule::NameStr(name, 20);
    return name;
}

// Stores a record at the list's count (from 0 on restart); a list that is
// full, or a record that could not be made, changes nothing.
template <size_t N>
bool Store(std::array<QByteArray, N>& list, int& count, bool restart, const QByteArray& record,
           const char* what) {
    // With count 2, a record goes to slot 2 and count becomes 3; with restart it goes to slot 0
    // and count becomes 1. Older records then stay in the later slots, beyond the count.
    const int at = restart ? 0 : count;
    // Tested before the list is touched, so a restart that has nothing to copy keeps the earlier
    // records and their count.
    if (record.isEmpty()) {
        Platform::LogError("Copy_Module", (QByteArray("nothing to copy: ") + what).constData());
        return false;
    }
    if (at < 0 || size_t(at) >= N) {
        Platform::LogError("Copy_Module", (QByteArray("the copy list is full: ") + what).constData());
        return false;
    }
    list[size_t(at)] = record;
    count = at + 1;
    return true;
}

// A stored object that holds data; null for number 0, an empty slot or no store.
template <class T> const T* Stored(NQ1Class::Array<T> NQ1Class::*array, int64_t number) {
    const NQ1Class* store = EditObjects::Read().store();
    if (!store || number < 1)
        return nullptr;
    // The member pointer selects the array, so one lookup serves programs, multis and chains.
    return NQ1Class::Filled(store->*array, number);
}

} // namespace

void Copy_ProgCom_Fun(const QByteArray& text) {
    Copy_ProgCom = text;
}

QByteArray Format_Program_Fun(int channel, int64_t number) {
    if (number == 0) {
        NQ1ProgClass* edit = EditObjects::Get().program(channel);
        if (!edit || edit->DAT_C.size() < NQ1ProgClass::kCommonSize)
            return {}; // nothing has arrived
        const QByteArray record = edit->Format_PRG(0);
        // Caught here because the name and category put in front would make an empty record look
        // filled to Store, which tests only for emptiness.
        if (record.isEmpty())
            return {};
        // The layout is name field, one category byte, record. The stored branch below builds the
        // same, so a reader need not know where the copy came from.
        return NameField(edit->ProgramName()) + char(edit->ProgramCatM) + record;
    }
    const ObjProgramClass* stored = Stored(&NQ1Class::Program, number);
    // The channel plays no part for a stored program.
    if (!stored)
        return {};
    return NameField(stored->Name()) + char(stored->CatM()) + stored->Format_PRG(int(number));
}

QByteArray Format_Setup_Fun(int64_t number) {
    if (number == 0) {
        MultiClass* edit = EditObjects::Get().multi();
        if (!edit)
            return {};
        const QByteArray record = edit->Format_STP(0);
        // A multi taken from the store, not received, has its name in its image only.
        const QByteArray name = edit->getName().isEmpty() ? edit->Name() : edit->getName();
        // As with programs, a name without a record must not pass for a copy.
        return record.isEmpty() ? QByteArray() : NameField(name) + record;
    }
    const ObjMultiClass* stored = Stored(&NQ1Class::Multi, number);
    if (!stored)
        return {};
    return NameField(stored->Name()) + stored->Format_STP(int(number));
}

// index chooses the edit chain when number is 0 and is ignored for a stored chain.
QByteArray Format_FXChain_Fun(int64_t index, int64_t number) {
    if (number == 0) {
        const FXChainClass* chain = EditObjects::Read().chain(index);
        if (!chain)
            return {};
        const QByteArray record = chain->Format_FXC(0);
        return record.isEmpty() ? QByteArray() : NameField(chain->ChainName()) + record;
    }
    const ObjFXChainClass* stored = Stored(&NQ1Class::FXXChain, number);
    if (!stored)
        return {};
    return NameField(stored->Name()) + stored->Format_FXC(0);
}

bool Copy_Program_Fun(int channel, int64_t number, bool restart) {
    return Store(Copy_Program, Copy_Program_count, restart, Format_Program_Fun(channel, number), "program");
}

bool Copy_Setup_Fun(int64_t number, bool restart) {
    return Store(Copy_Setup, Copy_Setup_count, restart, Format_Setup_Fun(number), "multi");
}

bool Copy_FXChain_Fun(int64_t index, int64_t number, bool restart) {
    // Chains go into the list and count of FX_menu_Module, not into buffers of this module.
    return Store(FX_menu_Module::Copy_FXChain, FX_menu_Module::Copy_FXChain_count, restart,
                 Format_FXChain_Fun(index, number), "effect chain");
}

void Copy_Zone_Fun(const QByteArray& name, const QByteArray& data) {
    QByteArray record = name;
    // Same layout as a copied layer: 20 bytes of name, then the framed block, which
    // CopiedZoneBlock finds at offset 20.
    MacModule::NameStrN(record, 20);
    Copy_Zone = record + NQ1_File_Module::Format_DATA(data);
}

QByteArray CopiedZoneName() {
    return Copy_Zone.left(20);
}

QByteArray CopiedZoneBlock() {
    return Copy_Zone.size() > 20 ? NQ1_File_Module::U_Format_DATA(Copy_Zone.mid(20)) : QByteArray();
}

bool Copy_FXBox_Fun(int64_t skip, int64_t box, ChainRef ref) {
    if (skip != 0)
        return false;
    const FXChainClass* chain = EditObjects::Read().chain(ref);
    // The box is checked before it indexes the chain's arrays below.
    if (!chain || box < 0 || box >= FXChainClass::kBoxes) {
        Platform::LogError("Copy_Module",
                           "effect box copy of a chain or box that is not there; nothing copied");
        return false;
    }
    // A single copied box uses entry 0 of each array.
    auto copy = std::make_shared<FXBoxObjClass>();
    copy->FromBX[0] = box;
    copy->FID[0] = chain->FXID[size_t(box)];
    // A preset that cannot be found gives an empty name; the box is copied all the same.
    copy->NameX[0] = StoredObjectLookup::PresetName(int(copy->FID[0])).value_or(QByteArray());
    // A copy of the block, so later edits of the chain leave the copied box as it was.
    copy->DATAX[0] = MemoryBlock::fromByteArray(chain->DAT_X[size_t(box)].toByteArray());
    // Replaced only once the new box is complete, so a refused copy leaves the earlier one in
    // place.
    FX_menu_Module::Copy_FXBox = std::move(copy);
    return true;
}

void CALL_Zone_Copy(int64_t skip, int64_t zone) {
    if (skip == 0)
        Commands::Run(Commands::Names::MultiCopyZone, int(zone));
}

void CALL_FXBox_Copy(int64_t skip, int64_t, int64_t box) {
    if (skip == 0)
        Commands::Run(Commands::Names::EffectsCopyBox, int(box));
}

// For programs and multis only slot 0 is handed out, the slot a restarted copy fills; later
// entries of the lists are not reachable here. An unknown kind gives an empty array.
QByteArray BufferOf(char kind) {
    switch (kind) {
    case 'P':
        return Copy_Program[0];
    case 'M':
        return Copy_Setup[0];
    case 'L':
        return Copy_Layer;
    case 'Z':
        return Copy_Zone;
    case 'A':
        return Copy_Alg;
    default:
        return {};
    }
}

// prNo changes meaning with the operation: a stored number for programs and multis, the index of
// an edit chain for CopyEditChain. The list copies restart, so the result lands in slot 0.
void TransferCompleted(int functionX, int chanX, int layerX, int prNo) {
    using Op = TransferOperation;
    switch (functionX) {
    case codeOf(Op::CopyEditProgram):
        Copy_Program_Fun(chanX, 0, true);
        break;
    case codeOf(Op::CopyStoredProgram):
        // prNo has to be 1 or more: 0 would select the edit program of channel 0 instead of a
        // stored one.
        Copy_Program_Fun(0, prNo, true);
        break;
    case codeOf(Op::CopyStoredMulti):
        Copy_Setup_Fun(prNo, true);
        break;
    case codeOf(Op::CopyEditChain):
        // Here prNo is the index, and the 0 after it selects the edit chain.
        Copy_FXChain_Fun(prNo, 0, true);
        break;
    case codeOf(Op::CopyEditLayer):
        // An empty slot leaves Copy_Layer as it was.
        if (const LayerIntClass* layer = EditObjects::Read().layerSlot(chanX, layerX))
            Copy_Layer_Fun(layer->Layer_Name(), layer->MLbL.toByteArray());
        break;
    // If no handler is bound to the library command, the transfer ends without further action.
    case codeOf(Op::AddProgramToLibrary):
        // The library files the program just read into the working copies (nothing when it is empty).
        if (Commands::IsBound(Commands::Names::ProgramAddStoredToLibrary))
            Commands::Run(Commands::Names::ProgramAddStoredToLibrary, int64_t(prNo));
        break;
    default:
        break;
    }
}

void StartUp() {
    namespace N = Commands::Names;
    Commands::Register(N::CopyBuffer, nullptr, &BufferOf);
    Commands::Register(N::ProgramCopiedText, nullptr, [] { return Copy_Program[0]; });
    Commands::Register(N::ProgramCopiedCommon, nullptr, [] { return Copy_ProgCom; });
    Commands::Register(N::ProgramSetCopiedCommon, nullptr, &Copy_ProgCom_Fun);
    // Has to be set before the first transfer ends, or the copy that transfer was made for would
    // not be taken.
    ReplyHooks::TransferCompleted = &TransferCompleted;
}

} // namespace Copy_Module
