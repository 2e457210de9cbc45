#include "model/ObjPatShiftClass.h"


const StoredKind ObjPatShiftClass::kKind = {"PatS*Dat*>", "<PatS*Dat*", 163, "Shift Pattern: "};

ObjPatShiftClass::ObjPatShiftClass() : StoredObject(kKind) {}
