#pragma once

#include <memory>

class NQ1Class;

// The built-in store of the factory algorithms and effect chains, against
// which loaded arrangements are compared.
namespace ROM_Obj_Module {

inline std::shared_ptr<NQ1Class> rom_OBJECT;
inline bool rom_OBJECT_intialized = false;

// Creates and fills rom_OBJECT on its first call; later calls do nothing.
void Initialize_ROM_Obj();

} // namespace ROM_Obj_Module
