#include "model/ObjPatVelClass.h"


const StoredKind ObjPatVelClass::kKind = {"PatV*Dat*>", "<PatV*Dat*", 164, "Velocity Pattern: "};

ObjPatVelClass::ObjPatVelClass() : StoredObject(kKind) {}
