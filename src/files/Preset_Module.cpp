/*
 * Fills the main object store with the built-in set of one object kind. The function taking a type
 * number does the work: it looks up the kind, fetches its factory text and hands both text and
 * store to the loader. The parameterless functions pass it a fixed type code and drop its result.
 * The text and the outcome of the walk stay in the loader module's shared variables after the
 * call.
 */
#include "files/Preset_Module.h"

#include "state/Declaration_Module.h"
#include "files/Load_Obj_from_File_Module.h"
#include "files/NQ1Class.h"
#include "model/ObjectKinds.h"

namespace Preset_Module {

bool Load_Factory_Presets(int typeId) {
    auto store = Declaration_Module::NQ1OBJ;
    const ObjectKind* kind = ObjectKinds::Find(typeId);
    // A kind may have no factoryText function, so the pointer is tested before it is called; a
    // return here leaves LoadedDATA and LastWalk as they were.
    if (!store || kind == nullptr || kind->factoryText == nullptr)
        return false;
    // The whole file: the loader finds each record wherever it stands.
    Load_Obj_from_File_Module::LoadedDATA = kind->factoryText();
    Load_Obj_from_File_Module::LastWalk =
        Load_Obj_from_File_Module::LoadKind(typeId, *store, Load_Obj_from_File_Module::LoadedDATA);
    // True means that the load was run; its outcome is kept in LastWalk.
    return true;
}

void Load_Factory_Presets_Programs() {
    Load_Factory_Presets(codeOf(ObjectType::Program));
}
void Load_Factory_Presets_Setups() {
    Load_Factory_Presets(codeOf(ObjectType::Multi));
}
void Load_Factory_Presets_FXChains() {
    Load_Factory_Presets(codeOf(ObjectType::EffectChain));
}
void Load_Factory_Presets_Songs() {
    Load_Factory_Presets(codeOf(ObjectType::Song));
}
void Load_Factory_Presets_KeyMaps() {
    Load_Factory_Presets(codeOf(ObjectType::KeyMap));
}
void Load_Factory_Presets_Algs() {
    Load_Factory_Presets(codeOf(ObjectType::Algorithm));
}
void Load_Factory_Presets_PatVel() {
    Load_Factory_Presets(codeOf(ObjectType::VelocityPattern));
}
void Load_Factory_Presets_PatShift() {
    Load_Factory_Presets(codeOf(ObjectType::ShiftPattern));
}
void Load_Factory_Presets_Arp() {
    Load_Factory_Presets(codeOf(ObjectType::ArpPreset));
}
void Load_Factory_Presets_CCS() {
    Load_Factory_Presets(codeOf(ObjectType::CCSPreset));
}
void Load_Factory_Presets_PatInt() {
    Load_Factory_Presets(codeOf(ObjectType::IntonationTable));
}

} // namespace Preset_Module
