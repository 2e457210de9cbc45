#include "midi/Write_Module.h"

#include "midi/DumpReq_Module.h"
#include "state/Declaration_Module.h"
#include "state/MacModule.h"
#include "model/ObjCCSClass.h"
#include "files/NQ1Class.h"
#include "midi/FIFOClass.h"
#include "midi/IOClass.h"
#include "midi/Master_Module.h"
#include "midi/Model_Module.h"
#include "midi/NQ1_MIDI_Declarations_Module.h"
#include "midi/ObjectModule.h"
#include "midi/ProtocolCodes.h"
#include "midi/Sent_Module.h"
#include "midi/SpoolClass.h"
#include "model/LayerIntClass.h"
#include "model/ModelNotifications.h"
#include "model/ModelOutbound.h"
#include "model/MultiClass.h"
#include "model/NQ1ProgClass.h"
#include "model/Program_Banks_Module.h"
#include "platform/ErrorPolicy.h"
#include "platform/Progress.h"
#include "platform/UserPrompt.h"

#include <stdexcept>

namespace Write_Module {

namespace {

constexpr int kNameSize = 20;
const QString kIdZero = QStringLiteral("Cannot save object with ID# 0!");

// True when id addresses a stored slot; otherwise the user is told and nothing is written.
bool storedSlot(int64_t id) {
    if (id > 0)
        return true;
    Platform::TellUser(Platform::NoWindow, kIdZero);
    return false;
}

QByteArray fourDigits(int64_t id) {
    return QByteArray::number(static_cast<qlonglong>(id)).rightJustified(4, '0');
}

std::shared_ptr<SpoolClass> newSpool() {
    SendSpool = std::make_shared<SpoolClass>();
    return SendSpool;
}

void startSpool(int mode) {
    auto spool = SendSpool; // kept for the whole run: a sender may replace the global meanwhile
    if (spool)
        spool->Start(mode);
}

NQ1Class& mainStore() {
    if (!Declaration_Module::NQ1OBJ)
        throw std::logic_error("no object store");
    return *Declaration_Module::NQ1OBJ;
}

template <class T> T& storedAt(const NQ1Class::Array<T>& array, int64_t id) {
    T* object = NQ1Class::At(array, id);
    if (object == nullptr)
        throw std::out_of_range("no stored object " + std::to_string(id));
    return *object;
}

QByteArray nameCommand(const QByteArray& name) {
    return MacModule::FixName(name) + char(0xF7);
}

// One kind over a range of ids, ascending; ids outside the store are passed over.
template <class T>
void spoolRange(const NQ1Class::Array<T>& array, int64_t first, int64_t last, bool onlyChanged) {
    for (int64_t id = first; id <= last; ++id)
        if (T* object = NQ1Class::At(array, id))
            object->Spool_Object(id, onlyChanged);
}

template <class T> void spoolUser(const NQ1Class::Array<T>& array) {
    for (int64_t id = 1; id <= NQ1Class::kLastNumber; ++id) {
        T* object = NQ1Class::Filled(array, id);
        if (object != nullptr && !object->ROM)
            object->Spool_Object_USER(id);
    }
}

template <class T>
void spoolKind(const NQ1Class::Array<T>& array, int64_t first, int64_t last, bool onlyChanged) {
    newSpool();
    spoolRange(array, first, last, onlyChanged);
    startSpool(0);
}

// The walk of programs and multis with what they use: the send queues each
// object reached, the list names it.
struct DependentWalk {
    NQ1Class& store;
    bool send = false;
    bool onlyChanged = false;
    QStringList lines;

    void line(const char* kind, int64_t id, const QByteArray& name) {
        lines << QString::fromLatin1(QByteArray(kind) + fourDigits(id) + ' ' + name);
    }

    // The program, then its effect chains, then its algorithms.
    void program(int64_t id, bool redrawGrid) {
        ObjProgramClass* prg = NQ1Class::At(store.Program, id);
        if (prg == nullptr || !prg->OK())
            return;
        if (send)
            prg->Spool_Object(id, redrawGrid, onlyChanged);
        else
            line("PRG ", id, prg->Name());
        for (int c : prg->Get_ObjDep_PrgFX()) {
            ObjFXChainClass* chain = NQ1Class::At(store.FXXChain, c);
            if (chain == nullptr || !chain->OK())
                continue;
            if (send)
                chain->Spool_Object(c, onlyChanged);
            else
                line("FXC ", c, chain->Name());
        }
        for (int a : prg->Get_ObjDep_PrgAlg()) {
            ObjAlgClass* alg = NQ1Class::At(store.Alg, a); // numbers above the store name nothing
            if (alg == nullptr || !alg->OK())
                continue;
            if (send)
                alg->Spool_Object(a, onlyChanged);
            else
                lines << QStringLiteral("Alg ID# ") + QString::fromLatin1(fourDigits(a));
        }
    }

    void multi(int64_t id) {
        ObjMultiClass* set = NQ1Class::At(store.Multi, id);
        if (set == nullptr || !set->OK())
            return;
        if (send)
            set->Spool_Object(id, onlyChanged);
        else
            line("SET ", id, set->Name());
        for (int64_t p : set->Get_ObjDep_Setup())
            program(p, true);
    }
};

void showBar(Platform::StepProgress* bar, bool visible) {
    if (bar != nullptr)
        bar->showProgress(visible);
}

void stepBar(Platform::StepProgress* bar, int64_t id) {
    if (bar != nullptr)
        bar->stepTo(id);
}

// Every stored id in turn, the bar following the walk.
template <class Visit>
QStringList walkIds(DependentWalk& walk, Platform::StepProgress* bar, bool repaintPrograms, Visit visit) {
    showBar(bar, true);
    for (int64_t id = 1; id <= NQ1Class::kLastNumber; ++id) {
        stepBar(bar, id);
        visit(id);
    }
    if (repaintPrograms)
        emit ModelNotifications::instance().storedObjectChanged(ObjProgramClass::kObjectType, -1);
    showBar(bar, false);
    return walk.lines;
}

QStringList walkPrograms(DependentWalk& walk, Platform::StepProgress* bar) {
    return walkIds(walk, bar, walk.send, [&walk](int64_t id) { walk.program(id, false); });
}

QStringList walkMultis(DependentWalk& walk, Platform::StepProgress* bar) {
    return walkIds(walk, bar, false, [&walk](int64_t id) { walk.multi(id); });
}

} // namespace

// ---- stored objects on the transmit queue

QString SpoolLabel(const char* prefix, int64_t id, const QByteArray& name) {
    QByteArray text = QByteArray(prefix) + fourDigits(id);
    if (!name.isEmpty())
        text += ' ' + name;
    return QString::fromLatin1(text);
}

bool SpoolStored(int type, int64_t id, const MemoryBlock& image, const QByteArray& name, bool named,
                 const QString& description, bool onlyChanged, Record record) {
    auto spool = SendSpool;
    if (!spool)
        throw std::logic_error("no transmit queue to spool on");
    auto store = Declaration_Module::NQ1OBJ;
    if (!store)
        throw std::logic_error("no object store");
    const MemoryBlock* twin = store->ImageOf(type, id);
    if (twin == nullptr)
        throw std::out_of_range("object number outside the store");
    // A second reach of the same object in one walk finds it already on the queue.
    if (onlyChanged && (spool->Holds(type, id) || *twin == image))
        return false;
    auto engine = ObjectModule::I_O_I;
    if (!engine)
        throw std::logic_error("no object-protocol engine");
    const MemoryBlock data = !named                     ? image
                             : image.size() > kNameSize ? image.mid(kNameSize, image.size() - kNameSize)
                                                        : MemoryBlock();
    std::weak_ptr<NQ1Class> target = store;
    engine->SPOOL_OBJECT(data, name, type, id, description, [target, type, id, image, record] {
        auto main = target.lock();
        if (!main)
            return;
        main->Visit(type, id, [&](auto& object) {
            if (record == Record::Image)
                object.CopyFrom(image);
            else if constexpr (requires { object.mCopyFrom(image); })
                object.mCopyFrom(image);
        });
        main->MarkChanged(type);
    });
    spool->MarkQueued(type, id);
    return true;
}

// ---- parts of stored objects

QByteArray Write_ProgCom(int64_t id, const QByteArray& common, bool) {
    if (common.isEmpty() || !storedSlot(id))
        return {};
    DumpReq_Module::Dump_Send(id, 2, 32, 0, 0, common, 1);
    return {};
}

QByteArray Write_Prog_Info(int64_t id, const MemoryBlock& block, bool) {
    if (storedSlot(id))
        DumpReq_Module::Dump_Send(id, 2, 32, 4, 0, block.toByteArray(), 3);
    return {};
}

QByteArray Write_Prog_VPS(int64_t id, const MemoryBlock& block, bool) {
    if (storedSlot(id))
        DumpReq_Module::Dump_Send(id, 2, 32, 5, 0, block.toByteArray(), 3);
    return {};
}

QByteArray Write_SetupBase(int64_t id, const QByteArray& base, bool) {
    if (!storedSlot(id) || base.isEmpty())
        return {};
    storedAt(mainStore().Multi, id).IMPORT_Base(MemoryBlock::fromByteArray(base));
    DumpReq_Module::Dump_Send(id, 11, 32, 0, 0, base, 1);
    return {};
}

// ---- store commands

void Write_Prog_Obj(const QByteArray& name, int64_t channel, int64_t id) {
    if (storedSlot(id))
        DumpReq_Module::Dump_Send(id, 2, channel, 0, 0, nameCommand(name), 17);
}

void Write_Setup_Obj(const QByteArray& name, int64_t id) {
    if (storedSlot(id))
        DumpReq_Module::Dump_Send(id, 11, 0, 0, 0, nameCommand(name), 17);
}

void Write_FXChain_Obj(const QByteArray& name, int64_t id, int64_t chain) {
    if (!storedSlot(id))
        return;
    DumpReq_Module::Dump_Send(id, 13, 0, 0, chain, nameCommand(name), 17);
    Master_Module::COM_FXBOXleave(ObjectModule::Cur_Chain);
}

void Write_Alg_As(int64_t channel, int64_t layer, int64_t id) {
    if (!storedSlot(id))
        return;
    Master_Module::COM_ALGSave(channel, layer, id);
    if (PutLayerAlgorithm)
        PutLayerAlgorithm(static_cast<int>(channel), static_cast<int>(layer), static_cast<int>(id));
    if (auto fifo = NQ1_MIDI_Declarations_Module::FIFO)
        fifo->RequestOne(201, id);
}

// ---- names and categories

void Change_ProgNameEdit(int channel, const QByteArray& name) {
    Sent_Module::EditProgram(channel).pName = MacModule::FixName(name);
    Sent_Module::Send_Edit_ProgCom(channel, {}, 1, true);
}

void Change_ProgCatMEdit(int channel, int64_t category) {
    Sent_Module::EditProgram(channel).ProgramCatM = category;
    Sent_Module::Send_Edit_ProgCom(channel, {}, 1, true);
}

void Change_ProgCatSEdit(int channel, int64_t category) {
    Sent_Module::EditProgram(channel).ProgramCatS = category;
    Sent_Module::Send_Edit_ProgCom(channel, {}, 1, true);
}

void Change_ProgLayerNameEdit(int channel, int64_t layer, const QByteArray& name) {
    Sent_Module::EditLayer(channel, layer).RenameLayer(name);
    Sent_Module::Send_Edit_Layer(channel, layer, {}, 1);
}

void Change_SetupNameEdit(const QByteArray& name) {
    auto multi = Program_Banks_Module::NQ1SET;
    if (!multi)
        throw std::logic_error("no edit multi");
    multi->pName = name;
    multi->Send_Edit_SetupBase();
}

void Change_ProgNameRom(int64_t id, const QByteArray& name) {
    ObjProgramClass& program = storedAt(mainStore().Program, id);
    program.ReName(name);
    if (storedSlot(id))
        program.Write_ProgCom(static_cast<int>(id), true);
}

void Change_ProgCatMRom(int64_t id, int64_t category) {
    ObjProgramClass& program = storedAt(mainStore().Program, id);
    if (!program.OK())
        return;
    program.ReCatM(static_cast<int>(category));
    newSpool();
    program.Spool_Object(id, true, false);
    startSpool(1);
}

void Change_SetupNameRom(int64_t id, const QByteArray& name) {
    ObjMultiClass& multi = storedAt(mainStore().Multi, id);
    multi.ReName(name);
    Write_SetupBase(id, multi.EXPORT_Base().toByteArray(), true);
}

// ---- zero parts

namespace {
QByteArray zeros(int count) {
    return QByteArray(count, '\0') + char(0xF7);
}
const QByteArray kZeroLayer = zeros(364); // a 318-byte layer packed 7-in-8
const QByteArray kZeroRQ8 = zeros(106);   // the 92-byte organ part packed
} // namespace

QByteArray Print_ZeroLayer(int64_t id, int64_t layer) {
    return Model_Module::Dump_Print(id, 2, 32, 1, layer, kZeroLayer, 3);
}

QByteArray Print_ZeroRQ8(int64_t id) {
    return Model_Module::Dump_Print(id, 2, 32, 2, 0, kZeroRQ8, 3);
}

QByteArray Print_Edit_ZeroLayer(int64_t channel, int64_t layer, int64_t flag) {
    return Model_Module::Dump_Print(0, 2, channel, 1, layer, kZeroLayer, flag);
}

QByteArray Print_Edit_ZeroRQ8(int64_t channel, int64_t flag) {
    return Model_Module::Dump_Print(0, 2, channel, 2, 0, kZeroRQ8, flag);
}

MemoryBlock IPVP_Header(const MemoryBlock& block) {
    const int64_t size = block.size();
    return MemoryBlock{0, 0, static_cast<uint8_t>((size / 256) & 0xFF), static_cast<uint8_t>(size % 256)};
}

// ---- banks

void SpoolSetup_ALL(NQ1Class& store, int64_t first, int64_t last, bool onlyChanged) {
    spoolKind(store.Multi, first, last, onlyChanged);
}

void SpoolProgram_ALL(NQ1Class& store, int64_t first, int64_t last, bool onlyChanged) {
    newSpool();
    // The program grid is repainted once, with the last program.
    for (int64_t id = first; id <= last; ++id)
        if (ObjProgramClass* program = NQ1Class::At(store.Program, id))
            program->Spool_Object(id, id == last, onlyChanged);
    startSpool(0);
}

void SpoolFXChain_ALL(NQ1Class& store, int64_t first, int64_t last, bool onlyChanged) {
    spoolKind(store.FXXChain, first, last, onlyChanged);
}

void SpoolKeyMap_ALL(NQ1Class& store, int64_t first, int64_t last, bool onlyChanged) {
    spoolKind(store.KeyMap, first, last, onlyChanged);
}

void SpoolPattVel_ALL(NQ1Class& store, int64_t first, int64_t last, bool onlyChanged) {
    spoolKind(store.Patt_Vel, first, last, onlyChanged);
}

void SpoolPattShift_ALL(NQ1Class& store, int64_t first, int64_t last, bool onlyChanged) {
    spoolKind(store.Patt_Shift, first, last, onlyChanged);
}

void SpoolArp_ALL(NQ1Class& store, int64_t first, int64_t last, bool onlyChanged) {
    spoolKind(store.Arp_Obj, first, last, onlyChanged);
}

void SpoolPattInt_ALL(NQ1Class& store, int64_t first, int64_t last, bool onlyChanged) {
    spoolKind(store.Patt_Int, first, last, onlyChanged);
}

void SpoolSong_ALL(NQ1Class& store, int64_t first, int64_t last, bool onlyChanged) {
    spoolKind(store.Song, first, last, onlyChanged);
}

void SpoolSample_ALL(NQ1Class& store, int64_t first, int64_t last, bool onlyChanged) {
    spoolKind(store.Sample, first, last, onlyChanged);
}

void SpoolAlg_ALL(NQ1Class& store, int64_t first, int64_t last, bool onlyChanged) {
    spoolKind(store.Alg, first, last, onlyChanged);
}

void SpoolCCS_ALL(NQ1Class& store, int64_t first, int64_t last, bool onlyChanged) {
    newSpool();
    for (int64_t id = first; id <= last; ++id)
        if (ObjCCSClass* preset = NQ1Class::At(store.CCS_Obj, id))
            QueueStoredObject(*preset, codeOf(ObjectType::CCSPreset), "CCS Preset: ", true, id, onlyChanged);
    startSpool(0);
}

void Spool_ALL(NQ1Class& store, bool onlyChanged) {
    constexpr int64_t kLast = NQ1Class::kLastNumber;
    newSpool();
    spoolRange(store.Multi, 1, kLast, onlyChanged);
    for (int64_t id = 1; id <= kLast; ++id)
        if (ObjProgramClass* program = NQ1Class::At(store.Program, id))
            program->Spool_Object(id, false, onlyChanged);
    spoolRange(store.FXXChain, 1, kLast, onlyChanged);
    spoolRange(store.KeyMap, 1, kLast, onlyChanged);
    spoolRange(store.Patt_Vel, 1, kLast, onlyChanged);
    spoolRange(store.Patt_Shift, 1, kLast, onlyChanged);
    spoolRange(store.Arp_Obj, 1, kLast, onlyChanged);
    spoolRange(store.Patt_Int, 1, 132, onlyChanged); // the instrument's intonation tables end at 132
    spoolRange(store.Song, 1, kLast, onlyChanged);
    spoolRange(store.Alg, 1, kLast, onlyChanged);
    startSpool(0);
}

void Spool_USER_ALL(NQ1Class& store) {
    newSpool();
    spoolUser(store.Multi);
    spoolUser(store.Program);
    spoolUser(store.FXXChain);
    spoolUser(store.Alg);
    startSpool(2);
}

// ---- programs and multis with their dependent objects

void SpoolProgram_ALL_obj(NQ1Class& store, Platform::StepProgress* bar, bool onlyChanged) {
    newSpool();
    DependentWalk walk{store, true, onlyChanged, {}};
    walkPrograms(walk, bar);
    startSpool(0);
}

void SpoolSetup_ALL_obj(NQ1Class& store, Platform::StepProgress* bar, bool onlyChanged) {
    newSpool();
    DependentWalk walk{store, true, onlyChanged, {}};
    walkMultis(walk, bar);
    startSpool(0);
}

QStringList DisplayProgram_ALL_obj(NQ1Class& store, Platform::StepProgress* bar) {
    DependentWalk walk{store, false, false, {}};
    return walkPrograms(walk, bar);
}

QStringList DisplaylSetup_ALL_obj(NQ1Class& store, Platform::StepProgress* bar) {
    DependentWalk walk{store, false, false, {}};
    return walkMultis(walk, bar);
}

} // namespace Write_Module
