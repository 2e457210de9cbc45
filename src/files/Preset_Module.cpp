#include "files/Preset_Module.h"

#include "app/Declaration_Module.h"
#include "files/Load_Obj_from_File_Module.h"
#include "files/NQ1Class.h"
#include "files/Resource_Data_Module.h"

#include <array>

namespace Preset_Module {

namespace {

struct FactorySet {
    int typeId;
    QByteArray (*text)();
};

constexpr std::array<FactorySet, 11> kSets = {{
    {138, Resource_Data_Module::NQ2SE_ProgramData},
    {155, Resource_Data_Module::NQ2SE_SetupData},
    {156, Resource_Data_Module::NQ2SE_FXChainData},
    {112, Resource_Data_Module::NQ2SE_Song_Data},
    {133, Resource_Data_Module::NQ2SE_KeyMap_Data},
    {149, Resource_Data_Module::NQ2SE_AlgData},
    {164, Resource_Data_Module::NQ2SE_Pat_Vel_Data},
    {163, Resource_Data_Module::NQ2SE_Pat_Shift_Data},
    {168, Resource_Data_Module::NQ2SE_Arp_Data},
    {174, Resource_Data_Module::NQ2SE_CCS_Data},
    {103, Resource_Data_Module::NQ2SE_Pat_Int_Data},
}};

} // namespace

bool Load_Factory_Presets(int typeId) {
    auto store = Declaration_Module::NQ1OBJ;
    if (!store)
        return false;
    for (const FactorySet& set : kSets) {
        if (set.typeId != typeId)
            continue;
        // The whole file: the loader finds each record wherever it stands.
        Load_Obj_from_File_Module::LoadedDATA = set.text();
        Load_Obj_from_File_Module::LastWalk =
            Load_Obj_from_File_Module::LoadKind(typeId, *store, Load_Obj_from_File_Module::LoadedDATA);
        return true;
    }
    return false;
}

void Load_Factory_Presets_Programs() {
    Load_Factory_Presets(138);
}
void Load_Factory_Presets_Setups() {
    Load_Factory_Presets(155);
}
void Load_Factory_Presets_FXChains() {
    Load_Factory_Presets(156);
}
void Load_Factory_Presets_Songs() {
    Load_Factory_Presets(112);
}
void Load_Factory_Presets_KeyMaps() {
    Load_Factory_Presets(133);
}
void Load_Factory_Presets_Algs() {
    Load_Factory_Presets(149);
}
void Load_Factory_Presets_PatVel() {
    Load_Factory_Presets(164);
}
void Load_Factory_Presets_PatShift() {
    Load_Factory_Presets(163);
}
void Load_Factory_Presets_Arp() {
    Load_Factory_Presets(168);
}
void Load_Factory_Presets_CCS() {
    Load_Factory_Presets(174);
}
void Load_Factory_Presets_PatInt() {
    Load_Factory_Presets(103);
}

} // namespace Preset_Module
