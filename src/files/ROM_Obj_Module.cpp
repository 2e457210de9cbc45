#include "files/ROM_Obj_Module.h"

#include "files/Load_Obj_from_File_Module.h"
#include "files/NQ1Class.h"
#include "model/ObjectKinds.h"

namespace ROM_Obj_Module {

void Initialize_ROM_Obj() {
    if (rom_OBJECT_intialized)
        return;
    rom_OBJECT = std::make_shared<NQ1Class>();
    rom_OBJECT_intialized = true;
    // Read straight from the factory sets: the shared loaded text of a load in
    // progress is left alone.
    for (const ObjectType type : {ObjectType::Algorithm, ObjectType::EffectChain}) {
        const ObjectKind& kind = ObjectKinds::Of(type);
        Load_Obj_from_File_Module::LoadKind(kind.typeId(), *rom_OBJECT, kind.factoryText());
    }
}

} // namespace ROM_Obj_Module
