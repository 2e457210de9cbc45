#include "files/ROM_Obj_Module.h"

#include "files/Load_Obj_from_File_Module.h"
#include "files/NQ1Class.h"
#include "files/Resource_Data_Module.h"

namespace ROM_Obj_Module {

void Initialize_ROM_Obj() {
    if (rom_OBJECT_intialized)
        return;
    rom_OBJECT = std::make_shared<NQ1Class>();
    rom_OBJECT_intialized = true;
    // Read straight from the factory sets: the shared loaded text of a load in
    // progress is left alone.
    Load_Obj_from_File_Module::LoadKind(149, *rom_OBJECT, Resource_Data_Module::NQ2SE_AlgData());
    Load_Obj_from_File_Module::LoadKind(156, *rom_OBJECT, Resource_Data_Module::NQ2SE_FXChainData());
}

} // namespace ROM_Obj_Module
